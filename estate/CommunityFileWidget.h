#pragma once

#include <QStringList>
#include <QWidget>

class BaseCommunityWidget;
class MyCommunityWidget;
class QPushButton;
class QStackedWidget;
class QToolButton;

// The estate archive app page (小区档案): tab "我的小区" (the company's
// estates from the local table) and tab "基础小区" (the server's catalogue),
// with the settings, add, batch import and refresh buttons.
class CommunityFileWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CommunityFileWidget(QWidget *parent = nullptr);

    void changeTab(int type);
    int currentTab() const { return m_currentTab; }
    QStringList chosenIds() const { return m_chosen; }
    MyCommunityWidget *ownEstates() const { return m_own; }
    BaseCommunityWidget *catalogue() const { return m_catalogue; }

public slots:
    void openSet();
    void addCommunity();
    void refreshDeal();
    void startImportModel();
    void endImportModel();
    void updataChoose(QStringList ids);
    void submitChooseData();

private:
    void showTabPage(QWidget *page);

    MyCommunityWidget *m_own = nullptr;
    BaseCommunityWidget *m_catalogue = nullptr;
    int m_currentTab = 1;
    QStringList m_chosen;
    bool m_importing = false;
    QPushButton *m_setButton = nullptr;
    QPushButton *m_myButton = nullptr;
    QPushButton *m_baseButton = nullptr;
    QWidget *m_baseImport = nullptr;
    QWidget *m_normal = nullptr;
    QWidget *m_import = nullptr;
    QPushButton *m_importSure = nullptr;
    QStackedWidget *m_stack = nullptr;
};
