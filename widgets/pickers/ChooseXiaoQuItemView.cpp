#include "ChooseXiaoQuItemView.h"
#include "core/JsonFields.h"
#include "core/RecordId.h"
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
    const QString other = jsonfields::text(map.value(QStringLiteral("othername")));
    const QString wrapped = other.isEmpty() ? QString() : QStringLiteral("(%1)").arg(other);
    // The names are the server's and the users' text: escaped.
    ui->nameLabel->setText(QStringLiteral("<html><head/><body><div style=\" font-size:14px;\">%1<span style=\" font-size:12px; "
                                   "color:#787878;\">%2 %3</span>")
                        .arg(escaped(jsonfields::text(map.value(QStringLiteral("name")))), escaped(wrapped),
                             escaped(jsonfields::text(map.value(QStringLiteral("complete"))))));
    ui->addressLabel->setOmitText(QStringLiteral("%1-%2-%3")
                               .arg(jsonfields::text(map.value(QStringLiteral("districtname"))),
                                    jsonfields::text(map.value(QStringLiteral("areaname"))),
                                    jsonfields::text(map.value(QStringLiteral("address")))),
                           QString());
}

void ChooseXiaoQuItemView::setItemData(const QVariantMap &map)
{
    m_item = map;
    fillLines(map);
    auto *houses = new HouseMessage_DataSqlTable(this);
    const int count = houses->getRangeHouseCount(
        SqlCondition(QStringLiteral("mycommunityid = ?"), {RecordId::of(map.value(QStringLiteral("id"))).value()}), true);
    houses->deleteLater();
    ui->countLabel->setText(QStringLiteral("%1套").arg(count));
}

void ChooseXiaoQuItemView::setSearchItemData(const QVariantMap &map)
{
    m_item = map;
    const QString name = jsonfields::text(map.value(QStringLiteral("name")));
    if (name.contains(kManualAdd)) {
        ui->addressLabel->hide();
        ui->nameLabel->setStyleSheet(QStringLiteral("color:rgb(12,123,245);"));
        const QString other = jsonfields::text(map.value(QStringLiteral("othername")));
        ui->nameLabel->setText(escaped(QStringLiteral("%1%2 %3").arg(name, other.isEmpty() ? QString() : QStringLiteral("(%1)").arg(other),
                                                                          jsonfields::text(map.value(QStringLiteral("complete"))))));
        ui->countLabel->clear();
        return;
    }
    fillLines(map);
    ui->countLabel->setText(QStringLiteral("%1套").arg(jsonfields::number(map.value(QStringLiteral("housecount")))));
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
