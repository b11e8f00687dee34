#pragma once

#include <QWidget>

#include <memory>

class InviteUserDialog;
class InviteUserMyDisccount;

namespace Ui {
class InviteUser;
}

// The invitation page (app 21): the invite form and the history of the
// invitations sent, under two tabs; the refresh button reloads the history
// while it is shown. Tab pages are made on first use and kept.
class InviteUser : public QWidget
{
    Q_OBJECT

public:
    explicit InviteUser(QWidget *parent = nullptr);
    ~InviteUser() override;

    InviteUserDialog *invitePageWidget() const { return invitePage; }
    InviteUserMyDisccount *historyPageWidget() const { return historyPage; }
    QWidget *currentPage() const;

private slots:
    void on_pushButton_invite_clicked();
    void on_pushButton_my_discount_clicked();

private:
    void markTabs(bool inviteSelected);

    std::unique_ptr<Ui::InviteUser> ui;
    InviteUserDialog *invitePage = nullptr;
    InviteUserMyDisccount *historyPage = nullptr;
};
