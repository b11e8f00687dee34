#include "ChooseXiaoQuItemView.h"
#include "ui_ChooseXiaoQuItemView.h"

#include "storage/HouseMessage_DataSqlTable.h"
#include "widgets/controls/OmitLabel.h"

#include <QLabel>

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
    , ui(std::make_unique<Ui::ChooseXiaoQuItemView>())
{
    ui->setupUi(this);
    // A widget class of its own paints its style sheet's background only when asked.
    setAttribute(Qt::WA_StyledBackground);
}

ChooseXiaoQuItemView::~ChooseXiaoQuItemView() = default;

void ChooseXiaoQuItemView::setName(const QString &text)
{
    ui->nameLabel->setText(escaped(text));
}

void ChooseXiaoQuItemView::setAddressLine(const QString &text)
{
    ui->addressLabel->setOmitText(text, QString());
}

QString ChooseXiaoQuItemView::nameText() const
{
    return ui->nameLabel->text();
}

QString ChooseXiaoQuItemView::countText() const
{
    return ui->countLabel->text();
}

void ChooseXiaoQuItemView::fillLines(const QVariantMap &map)
{
    const QString other = map.value(QStringLiteral("othername")).toString();
    const QString wrapped = other.isEmpty() ? QString() : QStringLiteral("(%1)").arg(other);
    // The names are the server's and the users' text: escaped.
    ui->nameLabel->setText(QStringLiteral("<html><head/><body><div style=\" font-size:14px;\">%1<span style=\" font-size:12px; "
                                   "color:#787878;\">%2 %3</span>")
                        .arg(escaped(map.value(QStringLiteral("name")).toString()), escaped(wrapped),
                             escaped(map.value(QStringLiteral("complete")).toString())));
    ui->addressLabel->setOmitText(QStringLiteral("%1-%2-%3")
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
    ui->countLabel->setText(QStringLiteral("%1套").arg(count));
}

void ChooseXiaoQuItemView::setSearchItemData(const QVariantMap &map)
{
    m_item = map;
    const QString name = map.value(QStringLiteral("name")).toString();
    if (name.contains(kManualAdd)) {
        ui->addressLabel->hide();
        ui->nameLabel->setStyleSheet(QStringLiteral("color:rgb(12,123,245);"));
        const QString other = map.value(QStringLiteral("othername")).toString();
        ui->nameLabel->setText(escaped(QStringLiteral("%1%2 %3").arg(name, other.isEmpty() ? QString() : QStringLiteral("(%1)").arg(other),
                                                                          map.value(QStringLiteral("complete")).toString())));
        ui->countLabel->clear();
        return;
    }
    fillLines(map);
    ui->countLabel->setText(QStringLiteral("%1套").arg(map.value(QStringLiteral("housecount")).toInt()));
}

void ChooseXiaoQuItemView::mousePressEvent(QMouseEvent *event)
{
    emit clickItem(m_item);
    QWidget::mousePressEvent(event);
}

void ChooseXiaoQuItemView::setCurrent(bool current)
{
    setStyleSheet(current ? QStringLiteral("background-color:rgb(221,221,221);") : QString());
}

void ChooseXiaoQuItemView::enterEvent(QEvent *event)
{
    setCurrent(true);
    QWidget::enterEvent(event);
}

void ChooseXiaoQuItemView::leaveEvent(QEvent *event)
{
    setCurrent(false);
    QWidget::leaveEvent(event);
}
