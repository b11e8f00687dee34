/*
 * Opens the customer book's pop-ups and creates its detail tabs behind plain functions, so that
 * callers handle a tab as a bare QWidget and need not know its class. The open functions pass the
 * caller's callbacks on to the form. The create functions return a page, and the setters and on…
 * functions cast it back to the class it was made with before using it.
 */
#include "CustomerBookPendingForms.h"

#include "CustomerBookLiuZhuanHistoryWidget.h"
#include "CustomerBookTakeLookWidget.h"
#include "CustomerFenPeiStaffChooseWidget.h"
#include "CustomerForms.h"

#include "widgets/popups/CommonAddWidget.h"
#include "widgets/listing/HouseBookDetailFollowHistoryWidget.h"

#include <QPointer>

// The forms the customer book page and its details open, in one place.
namespace customerforms {

void openEntryForm(QWidget *page, int formKind, const QString &title, const CustomerBookDetail_Model::DetailData *edit,
                   std::function<void()> done)
{
    // The presence of edit alone decides between the two modes: null adds a customer, anything
    // else edits the one it points to.
    openCustomerEntryForm(page, formKind, edit, edit != nullptr, std::move(done), 0, RecordId(), title);
}

void openSettings(QWidget *page, std::function<void()> settingsSaved, std::function<void()> baseSaved)
{
    // The two callbacks change places here: openCustomerBookSettings takes the base one first.
    // Both have the same type, so the compiler would not notice a mix-up.
    openCustomerBookSettings(page, std::move(baseSaved), std::move(settingsSaved));
}

void openStaffChooser(QWidget *page, std::function<void(const QVariantMap &)> chosen)
{
    auto *popup = new CommonAddWidget(page, true);
    popup->resize(350, 580);
    popup->showWidget(QStringLiteral("选择要分配的员工"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *chooser = new CustomerFenPeiStaffChooseWidget(page);
    popup->insertContent(0, chooser);
    popup->show();
    QPointer<CommonAddWidget> frame = popup;
    // popup is the context object, so the connection ends with it. The pop-up is closed before
    // chosen runs, so whatever chosen opens does not appear beneath it; the QPointer covers a
    // frame that is already gone, and an empty chosen is skipped.
    QObject::connect(chooser, &CustomerFenPeiStaffChooseWidget::chooseStaff, popup,
                     [frame, chosen](const QVariantMap &staff) {
                         if (frame)
                             frame->closeWidget();
                         if (chosen)
                             chosen(staff);
                     });
}

QWidget *createFollowPage(QWidget *parent)
{
    auto *page = new CustomerFollowHistoryWidget(parent);
    page->setObjectName(QStringLiteral("customerFollowPage"));
    return page;
}

void setFollowTarget(QWidget *page, RecordId id, int type)
{
    // qobject_cast gives null for a null page or one of another class, and the call then does
    // nothing. The other setters here follow the same rule.
    if (auto *follows = qobject_cast<CustomerFollowHistoryWidget *>(page))
        follows->setTarget(id, type, 0);
}

void setFollowAddShown(QWidget *page, bool shown)
{
    if (auto *follows = qobject_cast<CustomerFollowHistoryWidget *>(page))
        follows->setAddButtonShown(shown);
}

QWidget *createTakeLookPage(QWidget *parent)
{
    return new CustomerBookTakeLookWidget(parent);
}

void setTakeLookCustomer(QWidget *page, RecordId id, const QString &name,
                         const QList<CustomerBookDetail_Model::HouseItem> &houses, int kind)
{
    if (auto *viewings = qobject_cast<CustomerBookTakeLookWidget *>(page))
        viewings->setCustomer(id, name, houses, kind);
}

void setTakeLookAddVisible(QWidget *page, bool visible)
{
    if (auto *viewings = qobject_cast<CustomerBookTakeLookWidget *>(page))
        viewings->setAddVisible(visible);
}

// added is called without a test, so it must hold a function. Each call makes a further
// connection: registering twice for the same page runs added twice per viewing.
void onTakeLookAdded(QWidget *page, QObject *receiver, std::function<void()> added)
{
    if (auto *viewings = qobject_cast<CustomerBookTakeLookWidget *>(page))
        QObject::connect(viewings, &CustomerBookTakeLookWidget::takeLookAdded, receiver, [added] { added(); });
}

void onFollowAdded(QWidget *page, QObject *receiver, std::function<void()> added)
{
    if (auto *follows = qobject_cast<CustomerFollowHistoryWidget *>(page))
        QObject::connect(follows, &CustomerFollowHistoryWidget::followSuccess, receiver, [added] { added(); });
}

QWidget *createHistoryPage(QWidget *parent)
{
    return new CustomerBookLiuZhuanHistoryWidget(parent);
}

void setHistoryCustomer(QWidget *page, RecordId id)
{
    if (auto *history = qobject_cast<CustomerBookLiuZhuanHistoryWidget *>(page))
        history->setCustomerId(id);
}

} // namespace customerforms
