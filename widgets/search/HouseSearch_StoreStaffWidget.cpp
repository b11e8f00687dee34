#include "HouseSearch_StoreStaffWidget.h"
#include "core/JsonFields.h"
#include "core/RecordId.h"

#include "widgets/controls/CustomComboBox.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "widgets/requests/LatestRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVBoxLayout>

namespace {
const QString kStoreStaffBoxStyle = QStringLiteral(
    "QComboBox{border:1px solid rgb(221,221,221);border-radius:3px;color: rgb(60, 60, 60);font-size:14px;"
    "padding-left:4px;}"
    "QComboBox::drop-down{subcontrol-origin: padding;subcontrol-position: top right;width:20px;"
    "border-left:1px solid rgb(235,235,235);}"
    "QComboBox::down-arrow{image: url(://res/icon_xiala.png);}"
    "QScrollBar:vertical{background:white;width:4px;border-radius:2px;}"
    "QScrollBar::handle:vertical{background: rgb(181, 181, 181);min-height:20px;border-radius:2px;}");

// The row's id as a JSON number: ids stay below 2^53, which a JSON number
// holds exactly, so a store past an int goes out as itself.
QJsonValue wholeId(const QVariantMap &row)
{
    return double(RecordId::of(row.value(QStringLiteral("id"))).value());
}
} // namespace

HouseSearch_StoreStaffWidget::HouseSearch_StoreStaffWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HouseSearch_StoreStaffWidget"));
    resize(150, 73);
    setMaximumWidth(180);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(5);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    QFont font(QStringLiteral("微软雅黑"));
    font.setBold(false);
    comboBox_store = new CustomComboBox(this);
    comboBox_store->setObjectName(QStringLiteral("comboBox_store"));
    comboBox_staff = new CustomComboBox(this);
    comboBox_staff->setObjectName(QStringLiteral("comboBox_staff"));
    for (CustomComboBox *box : {comboBox_store, comboBox_staff}) {
        box->setMinimumSize(0, 0);
        box->setFont(font);
        box->setStyleSheet(kStoreStaffBoxStyle);
        verticalLayout->addWidget(box);
    }
    // Only a pick by the user counts.
    connect(comboBox_store, QOverload<int>::of(&QComboBox::activated), this, &HouseSearch_StoreStaffWidget::storeChooseDeal);
    connect(comboBox_staff, QOverload<int>::of(&QComboBox::activated), this, &HouseSearch_StoreStaffWidget::staffChooseDeal);
}

void HouseSearch_StoreStaffWidget::setItem(int item, const QString &placeholder)
{
    searchItem = item;
    const QStringList parts = placeholder.split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (parts.size() == 2) {
        storePrompt = parts.at(0);
        staffPrompt = parts.at(1);
    }
    download_allStaffList();
}

void HouseSearch_StoreStaffWidget::download_allStaffList()
{
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, [this](const QJsonValue &stores) {
        // Never more stores than a company has, each a record with its staff
        // as a list, every store and member named by its id: anything else
        // leaves the boxes as they were.
        if (replyshape::isStoresWithStaffRecords(stores)) {
            deal_staffList(stores);
            return;
        }
        tellWrongShapeOn(window());
        // Stores shown stay; with none shown yet the boxes get their prompts,
        // so the search panel still works without this filter.
        if (comboBox_store->count() == 0)
            deal_staffList(QJsonArray());
    });
    // Told on the window: the filter itself is one line of a search panel.
    connect(request, &NetRequestObjecet::loadFail, this, [this, request](int code) {
        const QString reason = requestFailureReason(code, request->lastMessage());
        showRequestFailureOn(window(), reason);
        // A broken or silent server, as a wrong shape: with no stores shown
        // yet the boxes get their prompts. A refusal the request told fills
        // nothing.
        if (!reason.isEmpty() && comboBox_store->count() == 0)
            deal_staffList(QJsonArray());
    });
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::workcenter_allstaff, FormBody().add(QStringLiteral("type"), 0));
}

void HouseSearch_StoreStaffWidget::deal_staffList(QJsonValue resultValue)
{
    stores.clear();
    if (resultValue.isArray()) {
        const QJsonArray array = resultValue.toArray();
        for (const QJsonValue &entry : array) {
            if (entry.isObject())
                stores << entry.toObject().toVariantMap();
        }
    }
    comboBox_store->clear();
    comboBox_store->addItem(storePrompt);
    for (const QVariantMap &store : stores)
        comboBox_store->addItem(jsonfields::text(store.value(QStringLiteral("name"))));
    comboBox_store->setComboItemHeight(35);
    storeChooseDeal(0);
}

QList<QVariantMap> HouseSearch_StoreStaffWidget::staffOfStore(int store) const
{
    QList<QVariantMap> staff;
    if (store < 0 || store >= stores.size())
        return staff;
    const QVariantList members = jsonfields::list(stores.at(store).value(QStringLiteral("staff")));
    for (const QVariant &member : members)
        staff << jsonfields::record(member);
    return staff;
}

void HouseSearch_StoreStaffWidget::storeChooseDeal(int index)
{
    storeIndex = index - 1;
    staffIndex = -1;
    QStringList rows{staffPrompt};
    for (const QVariantMap &member : staffOfStore(storeIndex))
        rows << jsonfields::text(member.value(QStringLiteral("name")));
    comboBox_staff->clear();
    comboBox_staff->addItems(rows);
    comboBox_staff->setComboItemHeight(35);
    sendChange();
}

void HouseSearch_StoreStaffWidget::staffChooseDeal(int index)
{
    staffIndex = index - 1;
    sendChange();
}

void HouseSearch_StoreStaffWidget::sendChange()
{
    QJsonObject value;
    if (storeIndex >= 0 && storeIndex < stores.size()) {
        const QVariantMap &store = stores.at(storeIndex);
        value.insert(QStringLiteral("store_id"), wholeId(store));
        value.insert(QStringLiteral("store_name"), jsonfields::text(store.value(QStringLiteral("name"))));
        const QList<QVariantMap> staff = staffOfStore(storeIndex);
        if (staffIndex >= 0 && staffIndex < staff.size()) {
            const QVariantMap &member = staff.at(staffIndex);
            value.insert(QStringLiteral("staff_id"), wholeId(member));
            value.insert(QStringLiteral("staff_name"), jsonfields::text(member.value(QStringLiteral("name"))));
            value.insert(QStringLiteral("staff_phone"), jsonfields::text(member.value(QStringLiteral("phone"))));
        }
    }
    // QJsonObject keeps its keys in ascending order.
    emit comboboxValue(searchItem, QString::fromUtf8(QJsonDocument(value).toJson(QJsonDocument::Compact)));
}

void HouseSearch_StoreStaffWidget::setValue(const QString &)
{
}

void HouseSearch_StoreStaffWidget::clearValue()
{
    storeIndex = -1;
    staffIndex = -1;
    comboBox_store->setCurrentIndex(0);
    comboBox_staff->setCurrentIndex(0);
    sendChange();
}
