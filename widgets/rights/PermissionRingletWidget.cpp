#include "widgets/rights/PermissionRingletWidget.h"
#include "core/JsonFields.h"
#include "widgets/rights/RightsRange.h"
#include "ui_PermissionRingletWidget.h"

PermissionRingletWidget::PermissionRingletWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::PermissionRingletWidget)
{
    ui->setupUi(this);
    ui->comboBox_watchRange->setComboItemHeight(30);
    dealValueChange();
}

PermissionRingletWidget::~PermissionRingletWidget() = default;

void PermissionRingletWidget::dealValueChange()
{
    // clicked and activated come from the user only: filling the page
    // reports nothing.
    const auto tick = [this](QCheckBox *box, QVariantMap *item) {
        connect(box, &QCheckBox::clicked, this, [this, item](bool checked) {
            item->insert(QStringLiteral("selected"), checked);
            emit valueChange(combineResultMap());
        });
    };
    tick(ui->checkBox_watchRange, &watchRangeItem);
    connect(ui->comboBox_watchRange, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        watchRangeItem.insert(QStringLiteral("range"), index);
        emit valueChange(combineResultMap());
    });
    tick(ui->checkBox_watch_cost, &watchCostItem);
    tick(ui->checkBox_download_record, &downloadRecordItem);
    tick(ui->checkBox_look_realPhone, &lookRealPhoneItem);
}

QList<QVariantMap> PermissionRingletWidget::combineResultMap() const
{
    return {watchRangeItem, watchCostItem, downloadRecordItem, lookRealPhoneItem};
}

const QList<int> &PermissionRingletWidget::itemNumbers()
{
    static const QList<int> ids{105, 106, 107, 111};
    return ids;
}

void PermissionRingletWidget::loadValue(const QVariantList &list)
{
    QList<int> lacked;
    for (const QVariant &element : withLackedItems(list, itemNumbers(), &lacked)) {
        const QVariantMap item = jsonfields::record(element);
        const int id = jsonfields::number(item.value(QStringLiteral("id")));
        const bool selected = jsonfields::flag(item.value(QStringLiteral("selected")));
        switch (id) {
        case 105: {
            watchRangeItem = item;
            ui->checkBox_watchRange->setChecked(selected);
            const int range = jsonfields::number(item.value(QStringLiteral("range")));
            showRangeByPosition(ui->comboBox_watchRange, range);
            break;
        }
        case 106:
            watchCostItem = item;
            ui->checkBox_watch_cost->setChecked(selected);
            break;
        case 107:
            downloadRecordItem = item;
            ui->checkBox_download_record->setChecked(selected);
            break;
        case 111:
            lookRealPhoneItem = item;
            ui->checkBox_look_realPhone->setChecked(selected);
            break;
        default:
            break;
        }
    }
    QVariantMap *held[] = {&watchRangeItem, &watchCostItem, &downloadRecordItem, &lookRealPhoneItem};
    for (int slot : qAsConst(lacked))
        *held[slot] = QVariantMap();
}
