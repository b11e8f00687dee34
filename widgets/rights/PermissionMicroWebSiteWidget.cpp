#include "PermissionMicroWebSiteWidget.h"

#include "core/JsonFields.h"
#include "ui_PermissionMicroWebSiteWidget.h"

#include "widgets/rights/RightsRange.h"
#include "widgets/controls/CustomComboBox.h"

#include <QCheckBox>

namespace {

struct SiteRightRow
{
    int id;
    const char *box;
    const char *range;   // null: no range box
};

const SiteRightRow kSiteRights[] = {
    {65, "checkBox_houseManager_upOrDown", "comboBox_houseManager_upOrDown"},
    {66, "checkBox_houseManager_delete", "comboBox_houseManager_delete"},
    {67, "checkBox_joinUs_manger", nullptr},
    {68, "checkBox_companyMessage_manger", nullptr},
    {69, "checkBox_scrollAds_manger", nullptr},
    {70, "checkBox_houseManager_newHouse_upOrDown", nullptr},
    {73, "checkBox_list_sort", nullptr},
    {82, "checkBox_houseManager_financial_upOrDown", nullptr},
    {83, "checkBox_list_financial_sort", nullptr},
    {93, "checkBox_houseManager_pushReview", "comboBox_houseManager_pushReview"},
    {98, "checkBox_houseManager_recommend", "comboBox_houseManager_recommend"},
    {97, "checkBox_houseManager_newHouse_recommend", nullptr},
};

} // namespace

PermissionMicroWebSiteWidget::PermissionMicroWebSiteWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::PermissionMicroWebSiteWidget>())
{
    ui->setupUi(this);
    // The form's rows stand in another order than the items.
    for (const SiteRightRow &row : kSiteRights) {
        boxes << findChild<QCheckBox *>(QLatin1String(row.box));
        auto *range = row.range ? findChild<CustomComboBox *>(QLatin1String(row.range)) : nullptr;
        if (range)
            range->setComboItemHeight(30);
        ranges << range;
        items << QVariantMap();
    }
    dealValueChange();
}

PermissionMicroWebSiteWidget::~PermissionMicroWebSiteWidget() = default;

QList<int> PermissionMicroWebSiteWidget::itemNumbers()
{
    QList<int> ids;
    for (const SiteRightRow &row : kSiteRights)
        ids << row.id;
    return ids;
}

void PermissionMicroWebSiteWidget::dealValueChange()
{
    for (int i = 0; i < boxes.size(); ++i) {
        connect(boxes.at(i), &QCheckBox::clicked, this, [this, i](bool on) {
            items[i].insert(QStringLiteral("selected"), on);
            emit valueChange(items);
        });
        if (QComboBox *range = ranges.at(i)) {
            connect(range, QOverload<int>::of(&QComboBox::activated), this, [this, i](int index) {
                items[i].insert(QStringLiteral("range"), index);
                emit valueChange(items);
            });
        }
    }
}

void PermissionMicroWebSiteWidget::setPermissionValue(const QVariantList &content)
{
    // A job shows its own rights only: what its list lacks starts unticked,
    // on "全公司" and unheld, never as the job shown before left it.
    for (int i = 0; i < boxes.size(); ++i) {
        items[i] = QVariantMap();
        boxes.at(i)->setChecked(false);
        if (ranges.at(i))
            ranges.at(i)->setCurrentIndex(0);
    }
    for (const QVariant &element : content) {
        const QVariantMap item = jsonfields::record(element);
        const int id = jsonfields::number(item.value(QStringLiteral("id")));
        for (int i = 0; i < boxes.size(); ++i) {
            if (kSiteRights[i].id != id)
                continue;
            items[i] = item;
            boxes.at(i)->setChecked(jsonfields::flag(item.value(QStringLiteral("selected"))));
            // A range beyond the box's entries leaves the box as it is, a
            // negative one shows none; the held item keeps what was sent.
            const int range = jsonfields::number(item.value(QStringLiteral("range")));
            if (ranges.at(i))
                showRangeByPosition(ranges.at(i), range);
        }
    }
}
