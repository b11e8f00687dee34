#pragma once

#include "widgets/lists/PageTurn.h"

#include <QWidget>

#include <memory>

class LatestRequest;
class QProgressIndicator;
class QTreeWidgetItem;

namespace Ui {
class InviteUserMyDisccount;
}

// The history tab of the invitation page: the invitations the agent sent,
// filtered by their state in the tree on the left ("已邀请" 0, "邀请成功" 1,
// "邀请失败" 2) and fetched a page at a time. Only the newest load's answer
// is shown.
class InviteUserMyDisccount : public QWidget
{
    Q_OBJECT

public:
    explicit InviteUserMyDisccount(QWidget *parent = nullptr);
    ~InviteUserMyDisccount() override;

    // Loads the current page with the current filter again; its rows replace
    // the list's when they arrive.
    void downloadData();
    int status() const { return m_status; }
    int pageIndex() const { return m_pages.shown(); }

signals:
    // 立即邀请 in the header: the invitation page shows its invite tab.
    void inviteNow();

private slots:
    void on_pushButton_pre_clicked();
    void on_pushButton_nest_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void load(int status, int pageIndex);
    void chooseFilter(QTreeWidgetItem *item, int column);
    void showRows(const QJsonValue &data);
    void markAll(int state);

    std::unique_ptr<Ui::InviteUserMyDisccount> ui;
    int m_status = 0;
    PageTurn m_pages;
    int m_wantedStatus = 0;
    bool m_shownOnce = false;
    LatestRequest *m_request = nullptr;
    QProgressIndicator *m_indicator = nullptr;
};
