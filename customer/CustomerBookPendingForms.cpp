#include "CustomerBookPendingForms.h"

#include "widgets/AlertWidget.h"

#include <QLabel>
#include <QVBoxLayout>

// PENDING FORMS: see the header. Every function below is a stand-in for a
// form of this folder that is still being built.
namespace customerforms {

namespace {

void comingSoon(const QString &what)
{
    showTip(QStringLiteral("%1暂未开放，敬请期待！").arg(what));
}

QWidget *placeholderPage(QWidget *parent, const QString &objectName)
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

void openEntryForm(QWidget *, int, const QString &title, const CustomerBookDetail_Model::DetailData *,
                   std::function<void()>)
{
    comingSoon(title);
}

void openSettings(QWidget *, std::function<void()>, std::function<void()>)
{
    comingSoon(QStringLiteral("客户本设置"));
}

void openStaffChooser(QWidget *, std::function<void(const QVariantMap &)>)
{
    comingSoon(QStringLiteral("选择要分配的员工"));
}

QWidget *createFollowPage(QWidget *parent)
{
    return placeholderPage(parent, QStringLiteral("pendingFollowPage"));
}

void setFollowTarget(QWidget *, int, int)
{
}

void setFollowAddShown(QWidget *, bool)
{
}

QWidget *createTakeLookPage(QWidget *parent)
{
    return placeholderPage(parent, QStringLiteral("pendingTakeLookPage"));
}

void setTakeLookCustomer(QWidget *, int, const QString &, const QList<CustomerBookDetail_Model::HouseItem> &, int)
{
}

void setTakeLookAddVisible(QWidget *, bool)
{
}

QWidget *createHistoryPage(QWidget *parent)
{
    return placeholderPage(parent, QStringLiteral("pendingHistoryPage"));
}

void setHistoryCustomer(QWidget *, int)
{
}

} // namespace customerforms
