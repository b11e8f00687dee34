#include "CustomerBookPendingForms.h"

#include "CustomerBookLiuZhuanHistoryWidget.h"
#include "CustomerBookTakeLookWidget.h"
#include "CustomerFenPeiStaffChooseWidget.h"
#include "CustomerForms.h"

#include "widgets/CommonAddWidget.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

// The forms the customer book page and its details open, in one place.
namespace customerforms {

namespace {

QWidget *comingSoonPage(QWidget *parent, const QString &objectName)
{
    auto *page = new QWidget(parent);
    page->setObjectName(objectName);
    auto *layout = new QVBoxLayout(page);
    auto *label = new QLabel(QStringLiteral("敬请期待"), page);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: rgb(140,140,140); font: 14px \"微软雅黑\";"));
    layout->addWidget(label);
    return page;
}

} // namespace

void openEntryForm(QWidget *page, int formKind, const QString &, const CustomerBookDetail_Model::DetailData *edit,
                   std::function<void()> done)
{
    // The form names itself ("录入客户" or "修改客户").
    openCustomerEntryForm(page, formKind, edit, edit != nullptr, std::move(done));
}

void openSettings(QWidget *page, std::function<void()> settingsSaved, std::function<void()> baseSaved)
{
    openCustomerBookSettings(page, std::move(baseSaved), std::move(settingsSaved));
}

void openStaffChooser(QWidget *page, std::function<void(const QVariantMap &)> chosen)
{
    auto *popup = new CommonAddWidget(page, true);
    popup->resize(420, 520);
    popup->showWidget(QStringLiteral("选择要分配的员工"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *chooser = new CustomerFenPeiStaffChooseWidget(page);
    popup->insertContent(0, chooser);
    popup->show();
    QPointer<CommonAddWidget> frame = popup;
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
    return comingSoonPage(parent, QStringLiteral("pendingFollowPage"));
}

void setFollowTarget(QWidget *, int, int)
{
}

void setFollowAddShown(QWidget *, bool)
{
}

QWidget *createTakeLookPage(QWidget *parent)
{
    return new CustomerBookTakeLookWidget(parent);
}

void setTakeLookCustomer(QWidget *page, int id, const QString &name,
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

QWidget *createHistoryPage(QWidget *parent)
{
    return new CustomerBookLiuZhuanHistoryWidget(parent);
}

void setHistoryCustomer(QWidget *page, int id)
{
    if (auto *history = qobject_cast<CustomerBookLiuZhuanHistoryWidget *>(page))
        history->setCustomerId(id);
}

} // namespace customerforms
