#include "PermissionMicroWebSiteWidget.h"

#include "widgets/rights/RightsRange.h"
#include "RightsPageRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

struct SiteRightRow
{
    int id;
    const char *box;
    const char *text;
    const char *range;   // null: no range box
    int entries;         // of the range box
};

const SiteRightRow kSiteRights[] = {
    {65, "checkBox_houseManager_upOrDown", "二手房/租房-上下架", "comboBox_houseManager_upOrDown", 3},
    {66, "checkBox_houseManager_delete", "二手房/租房-删除", "comboBox_houseManager_delete", 3},
    {67, "checkBox_joinUs_manger", "加入我们管理", nullptr, 0},
    {68, "checkBox_companyMessage_manger", "公司介绍管理", nullptr, 0},
    {69, "checkBox_scrollAds_manger", "轮播广告管理", nullptr, 0},
    {70, "checkBox_houseManager_newHouse_upOrDown", "新房管理-上下架", nullptr, 0},
    {73, "checkBox_list_sort", "新房管理排序", nullptr, 0},
    {82, "checkBox_houseManager_financial_upOrDown", "金融管理-上下架", nullptr, 0},
    {83, "checkBox_list_financial_sort", "金融管理排序", nullptr, 0},
    {93, "checkBox_houseManager_pushReview", "二手房/租房-推送审核", "comboBox_houseManager_pushReview", 2},
    {98, "checkBox_houseManager_recommend", "二手房/租房-推荐至官网", "comboBox_houseManager_recommend", 3},
    {97, "checkBox_houseManager_newHouse_recommend", "新房管理-推荐至官网", nullptr, 0},
};


} // namespace

PermissionMicroWebSiteWidget::PermissionMicroWebSiteWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PermissionMicroWebSiteWidget"));
    resize(729, 660);
    QWidget *contents = nullptr;
    QVBoxLayout *rows = buildRightsRows(
        this, QStringLiteral("QComboBox{border:1px solid rgb(221,221,221);border-radius:3px;padding-left:6px;}"),
        &contents);
    for (const SiteRightRow &row : kSiteRights) {
        auto *line = new QWidget(contents);
        line->setFixedHeight(40);
        auto *layout = new QHBoxLayout(line);
        layout->setSpacing(10);
        layout->setContentsMargins(30, 0, 10, 0);
        auto *box = new QCheckBox(QString::fromUtf8(row.text), line);
        box->setObjectName(QLatin1String(row.box));
        box->setCursor(Qt::PointingHandCursor);
        box->setMinimumWidth(220);
        layout->addWidget(box);
        QComboBox *range = nullptr;
        if (row.range) {
            range = new QComboBox(line);
            range->setObjectName(QLatin1String(row.range));
            range->setFixedSize(110, 28);
            addRangeEntries(range, row.entries);
            layout->addWidget(range);
        }
        layout->addStretch(1);
        rows->addWidget(line);
        boxes << box;
        ranges << range;
        items << QVariantMap();
    }
    rows->addStretch(1);
    dealValueChange();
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
        const QVariantMap item = element.toMap();
        const int id = item.value(QStringLiteral("id")).toInt();
        for (int i = 0; i < boxes.size(); ++i) {
            if (kSiteRights[i].id != id)
                continue;
            items[i] = item;
            boxes.at(i)->setChecked(item.value(QStringLiteral("selected")).toBool());
            // A range beyond the box's entries leaves the box as it is, a
            // negative one shows none; the held item keeps what was sent.
            const int range = item.value(QStringLiteral("range")).toInt();
            if (ranges.at(i))
                showRangeByPosition(ranges.at(i), range);
        }
    }
}
