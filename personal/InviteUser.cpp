/*
 * Switches between two pages in one stacked widget, each made when its tab is first opened. Each
 * tab slot marks the tabs, makes the page if it is missing, adds it to the stack and brings it to
 * the front. The history page's inviteNow signal runs the invite tab's slot, so it acts just like
 * a click there.
 */
#include "personal/InviteUser.h"
#include "ui_InviteUser.h"

#include "personal/InviteUserDialog.h"
#include "personal/InviteUserMyDisccount.h"

namespace {

const QString selectedTab = QStringLiteral(
    "border:0px;border-bottom:3px solid rgb(12, 145, 235);border-radius:0px;color: rgb(12, 145, 235);"
    "font: 15px \"微软雅黑\";");
// The unchosen tab keeps a 3 px underline in white, so its text does not shift when the tabs
// change.
const QString plainTab = QStringLiteral(
    "border:0px;border-bottom:3px solid rgb(255, 255, 255);border-radius:0px;color: rgb(140, 140, 140);"
    "font: 15px \"微软雅黑\";");

} // namespace

InviteUser::InviteUser(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::InviteUser>())
{
    ui->setupUi(this);
    // The bar's 设置 has no work on this page: kept in the form, not shown.
    ui->setPushButton->hide();
    on_pushButton_invite_clicked();
    connect(ui->toolButton_refresh, &QToolButton::clicked, this, [this] {
        // historyPage is null until its tab is first opened, and the button does nothing while the
        // invite form is in front.
        if (historyPage && ui->stackedWidget->currentWidget() == historyPage)
            historyPage->downloadData();
    });
}

InviteUser::~InviteUser() = default;

QWidget *InviteUser::currentPage() const
{
    return ui->stackedWidget->currentWidget();
}

void InviteUser::markTabs(bool inviteSelected)
{
    ui->pushButton_invite->setStyleSheet(inviteSelected ? selectedTab : plainTab);
    ui->pushButton_my_discount->setStyleSheet(inviteSelected ? plainTab : selectedTab);
}

// No connect names this slot: setupUi links it to the button by its name, so renaming either one
// breaks the link silently.
void InviteUser::on_pushButton_invite_clicked()
{
    markTabs(true);
    if (!invitePage)
        invitePage = new InviteUserDialog(this);
    if (ui->stackedWidget->indexOf(invitePage) < 0)
        ui->stackedWidget->addWidget(invitePage);
    ui->stackedWidget->setCurrentWidget(invitePage);
}

void InviteUser::on_pushButton_my_discount_clicked()
{
    markTabs(false);
    if (!historyPage) {
        historyPage = new InviteUserMyDisccount(this);
        // Connected in the branch that makes the page, so one signal gives one switch however
        // often the tab is opened.
        connect(historyPage, &InviteUserMyDisccount::inviteNow, this, &InviteUser::on_pushButton_invite_clicked);
    }
    if (ui->stackedWidget->indexOf(historyPage) < 0)
        ui->stackedWidget->addWidget(historyPage);
    ui->stackedWidget->setCurrentWidget(historyPage);
}
