#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

namespace Ui {
class CloudCollectCollectWidget;
class CloudCollectHistoryWidget;
class CloudCollectNoticeWidget;
}

class CloudHouseListWidget;
class QLabel;
class QPushButton;
class QStackedWidget;

// A side page of the cloud collection: the four kinds in four tabs, each a
// list in the page's own mode (history, collected, notices). Each page has
// its own form; this holds what the three do alike with them.
class CloudCollectSideWidget : public QWidget
{
    Q_OBJECT

public:
    ~CloudCollectSideWidget() override;

    // Tab 1 to 4 shows (and on first use makes) its list; another value
    // leaves the shown list and marks no tab.
    void setCurrentPage(int tab);
    int currentTab() const { return m_current; }
    CloudHouseListWidget *list(int tab) const;
    // The server's record type of a tab (4, 3, 6, 5); 4 for no tab.
    static int recordType(int tab);

signals:
    void back_mainPage();

public slots:
    void refreshDeal();

protected:
    CloudCollectSideWidget(int mode, QWidget *parent);
    // Wires the form's back, tab and refresh buttons and opens tab 1.
    void bindForm(QPushButton *back, QPushButton *const (&tabs)[4], QPushButton *refresh, QStackedWidget *stack);

private:
    int m_mode;
    QPushButton *m_tabs[4] = {};
    QStackedWidget *m_stack = nullptr;
    int m_current = 1;
    QPointer<CloudHouseListWidget> m_lists[4];
};

// The items the user collected.
class CloudCollectCollectWidget : public CloudCollectSideWidget
{
    Q_OBJECT

public:
    explicit CloudCollectCollectWidget(QWidget *parent = nullptr);
    ~CloudCollectCollectWidget() override;

private:
    std::unique_ptr<Ui::CloudCollectCollectWidget> ui;
};

// The items the user opened; its history can be cleared kind by kind.
class CloudCollectHistoryWidget : public CloudCollectSideWidget
{
    Q_OBJECT

public:
    explicit CloudCollectHistoryWidget(QWidget *parent = nullptr);
    ~CloudCollectHistoryWidget() override;

public slots:
    void clearHistory();

private:
    std::unique_ptr<Ui::CloudCollectHistoryWidget> ui;
    bool m_clearing = false;
};

// The items of the user's notices, with their keywords marked; showing it
// takes the new-notice mark off.
class CloudCollectNoticeWidget : public CloudCollectSideWidget
{
    Q_OBJECT

public:
    explicit CloudCollectNoticeWidget(QWidget *parent = nullptr);
    ~CloudCollectNoticeWidget() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void noticeSet();

    std::unique_ptr<Ui::CloudCollectNoticeWidget> ui;
};
