#pragma once

#include "CustomerBookDetail_Model.h"

#include <QVariantMap>

class QObject;

#include <functional>

class QWidget;

// ---------------------------------------------------------------------------
// PENDING FORMS: the one place where the customer book opens forms that are
// not in this folder yet (the entry form, the settings dialog, the staff
// chooser, the viewing and transfer-history tabs). Until they arrive each
// says "敬请期待" or shows a placeholder page; when a form lands, replace its
// function body here and nothing else changes.
// ---------------------------------------------------------------------------
namespace customerforms {

// The entry form in its pop-up: adding (edit null) a customer of formKind
// (0 to 3) or editing *edit. done runs once the server accepted it.
void openEntryForm(QWidget *page, int formKind, const QString &title,
                   const CustomerBookDetail_Model::DetailData *edit, std::function<void()> done);
// The customer book settings ("客户本设置"). settingsSaved runs after the
// category settings were saved, baseSaved after the base settings were.
void openSettings(QWidget *page, std::function<void()> settingsSaved, std::function<void()> baseSaved);
// The staff chooser of "分配他人"; chosen gets the staff row (id, name, storename).
void openStaffChooser(QWidget *page, std::function<void(const QVariantMap &)> chosen);
// The follow-up tab of a customer (type 8 sale, 9 rent, 16 new house).
QWidget *createFollowPage(QWidget *parent);
void setFollowTarget(QWidget *page, RecordId id, int type);
void setFollowAddShown(QWidget *page, bool shown);
// The viewing-record tab of a customer and the transfer-history tab; the
// setters retarget a page made here.
QWidget *createTakeLookPage(QWidget *parent);
void setTakeLookCustomer(QWidget *page, qint64 id, const QString &name,
                         const QList<CustomerBookDetail_Model::HouseItem> &houses, int kind);
void setTakeLookAddVisible(QWidget *page, bool visible);
// added runs, in receiver's context, each time a viewing was entered on page.
void onTakeLookAdded(QWidget *page, QObject *receiver, std::function<void()> added);
// added runs, in receiver's context, each time a follow-up was entered on page.
void onFollowAdded(QWidget *page, QObject *receiver, std::function<void()> added);
QWidget *createHistoryPage(QWidget *parent);
void setHistoryCustomer(QWidget *page, qint64 id);

} // namespace customerforms
