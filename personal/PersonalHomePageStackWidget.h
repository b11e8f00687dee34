#pragma once

#include <QJsonValue>
#include <QWidget>

namespace Ui {
class PersonalHomePageStackWidget;
}
class LatestRequest;
class ManagerHomePageWidget;
class MyHomePageWidget;
class QTimer;

// The home page app: the agent's dashboard and, for managers and holders of
// item 57, the manager's dashboard, each made the first time its tab is
// chosen. It decides which statistics blocks both show (the user's home page
// settings on the server) and refreshes the user's rights every four minutes.
class PersonalHomePageStackWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PersonalHomePageStackWidget(QWidget *parent = nullptr);
    ~PersonalHomePageStackWidget() override;

    int currentPage() const { return m_current; }
    MyHomePageWidget *agentDashboard() const { return m_agent; }
    ManagerHomePageWidget *managerDashboard() const { return m_manager; }
    bool showsBlock(int block) const { return block == 1 ? m_housebook : block == 2 ? m_customerBook : m_contractBook; }

    // Whether the signed-in user may see the manager's dashboard.
    static bool mayManage();
    static constexpr int kRightsRefreshMs = 240000;

public slots:
    void downloadSetData();
    void deal_setData(const QJsonValue &data);
    void childWidgetSwitch();
    void setCurrentPage(int chooseIndex);
    void refresh();
    void openSetWidget();

private:
    void refreshRights();

    Ui::PersonalHomePageStackWidget *ui;
    int m_current = 1;
    MyHomePageWidget *m_agent = nullptr;
    ManagerHomePageWidget *m_manager = nullptr;
    bool m_housebook = true;
    bool m_customerBook = true;
    bool m_contractBook = true;
    LatestRequest *m_setting = nullptr;
    QTimer *m_rightsTimer = nullptr;
};
