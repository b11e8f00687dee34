#pragma once

#include "customer/CustomerBookDetail_Model.h"

#include <QList>
#include <QSize>
#include <QVariantMap>

#include <functional>

class CommonAddWidget;
class QWidget;

// The customer book's forms in their pop-ups, for the customer book page and
// its detail, and the openers other families use. Each opener returns the
// pop-up; its callback runs after the pop-up closed on success.

// The entry form "录入客户"/"修改客户" of kind (0 sale, 1 rent, 2 new house,
// 3 financial): record null adds; with a record, edit true edits it and edit
// false adds a customer pre-filled from it (sourceType/sourceId: the lead).
// title: the pop-up's title where the opener names it ("添加出租客户",
// "编辑出售客户", ...); empty gives "录入客户" or "修改客户". size: the pop-up's.
CommonAddWidget *openCustomerEntryForm(QWidget *host, int kind, const CustomerBookDetail_Model::DetailData *record,
                                       bool edit, std::function<void()> onSuccess, int sourceType = 0,
                                       RecordId sourceId = RecordId(), const QString &title = QString(),
                                       const QSize &size = QSize(805, 640));
// The viewing form "录入带看(name)"; houseKind 1 sale, 2 rent, 3 new house.
CommonAddWidget *openCustomerViewingForm(QWidget *host, RecordId customerId, const QString &name,
                                         const QList<CustomerBookDetail_Model::HouseItem> &houses, int houseKind,
                                         std::function<void()> onSuccess);
// The settings "客户本设置": onBaseSaved after the base settings were saved
// (the page updates its tabs), onRulesSaved after a category's rules were.
CommonAddWidget *openCustomerBookSettings(QWidget *host, std::function<void()> onBaseSaved,
                                          std::function<void()> onRulesSaved);
// The daily report's viewing chooser, preset with buy and rent.
CommonAddWidget *openDayWorkViewingChooser(
    QWidget *host, const QList<QVariantMap> &buy, const QList<QVariantMap> &rent,
    std::function<void(const QList<QVariantMap> &, const QList<QVariantMap> &)> submitted);

// A customer record from a map of the keys of app/clientdetails.
CustomerBookDetail_Model::DetailData customerRecordOf(const QVariantMap &record);

// Installs the entry form, viewing form and day-work chooser openers of
// apphost's CustomerOpeners; called from the customer book's registration.
void registerCustomerForms();
