#include "ChooseXiaoQuItemView.h"

#include "storage/HouseMessage_DataSqlTable.h"
#include "widgets/controls/OmitLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString kManualAdd = QStringLiteral("手动添加");

// Names are the server's and the users' text.
QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

ChooseXiaoQuItemView::ChooseXiaoQuItemView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ChooseXiaoQuItemView"));
    setFixedHeight(50);
    setAttribute(Qt::WA_StyledBackground);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 0);
    auto *left = new QWidget(this);
    left->setObjectName(QStringLiteral("widget_2"));
    auto *lines = new QVBoxLayout(left);
    lines->setSpacing(0);
    lines->setContentsMargins(0, 0, 0, 3);
    m_name = new QLabel(left);
    m_name->setObjectName(QStringLiteral("nameLabel"));
    m_name->setTextFormat(Qt::RichText);
    lines->addWidget(m_name);
    m_address = new OmitLabel(left);
    m_address->setObjectName(QStringLiteral("addressLabel"));
    m_address->setStyleSheet(QStringLiteral("color:rgb(121,121,121);font:12px \"微软雅黑\";"));
    lines->addWidget(m_address);
    row->addWidget(left, 1);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("countLabel"));
    m_count->setMaximumWidth(50);
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_count);
}

void ChooseXiaoQuItemView::setName(const QString &text)
{
    m_name->setText(escaped(text));
}

void ChooseXiaoQuItemView::setAddressLine(const QString &text)
{
    m_address->setOmitText(text, QString());
}

QString ChooseXiaoQuItemView::nameText() const
{
    return m_name->text();
}

QString ChooseXiaoQuItemView::countText() const
{
    return m_count->text();
}

void ChooseXiaoQuItemView::fillLines(const QVariantMap &map)
{
    const QString other = map.value(QStringLiteral("othername")).toString();
    const QString wrapped = other.isEmpty() ? QString() : QStringLiteral("(%1)").arg(other);
    // The names are the server's and the users' text: escaped.
    m_name->setText(QStringLiteral("<html><head/><body><div style=\" font-size:14px;\">%1<span style=\" font-size:12px; "
                                   "color:#787878;\">%2 %3</span>")
                        .arg(escaped(map.value(QStringLiteral("name")).toString()), escaped(wrapped),
                             escaped(map.value(QStringLiteral("complete")).toString())));
    m_address->setOmitText(QStringLiteral("%1-%2-%3")
                               .arg(map.value(QStringLiteral("districtname")).toString(),
                                    map.value(QStringLiteral("areaname")).toString(),
                                    map.value(QStringLiteral("address")).toString()),
                           QString());
}

void ChooseXiaoQuItemView::setItemData(const QVariantMap &map)
{
    m_item = map;
    fillLines(map);
    auto *houses = new HouseMessage_DataSqlTable(this);
    const int count = houses->getRangeHouseCount(
        SqlCondition(QStringLiteral("mycommunityid = ?"), {map.value(QStringLiteral("id")).toInt()}), true);
    houses->deleteLater();
    m_count->setText(QStringLiteral("%1套").arg(count));
}

void ChooseXiaoQuItemView::setSearchItemData(const QVariantMap &map)
{
    m_item = map;
    const QString name = map.value(QStringLiteral("name")).toString();
    if (name.contains(kManualAdd)) {
        m_address->hide();
        m_name->setStyleSheet(QStringLiteral("color:rgb(12,123,245);"));
        const QString other = map.value(QStringLiteral("othername")).toString();
        m_name->setText(escaped(QStringLiteral("%1%2 %3").arg(name, other.isEmpty() ? QString() : QStringLiteral("(%1)").arg(other),
                                                                          map.value(QStringLiteral("complete")).toString())));
        m_count->clear();
        return;
    }
    fillLines(map);
    m_count->setText(QStringLiteral("%1套").arg(map.value(QStringLiteral("housecount")).toInt()));
}

void ChooseXiaoQuItemView::mousePressEvent(QMouseEvent *event)
{
    emit clickItem(m_item);
    QWidget::mousePressEvent(event);
}

void ChooseXiaoQuItemView::enterEvent(QEvent *event)
{
    setStyleSheet(QStringLiteral("background-color:rgb(221,221,221);"));
    QWidget::enterEvent(event);
}

void ChooseXiaoQuItemView::leaveEvent(QEvent *event)
{
    setStyleSheet(QString());
    QWidget::leaveEvent(event);
}
