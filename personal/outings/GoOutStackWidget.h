/*
 * Hosts the outing form and the two lists in one stack, where a page number counted from 1 picks
 * both the tab and the page.
 */
#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class AddGoOutWidget;
class GoOutListWidget;
class QPushButton;
class QStackedWidget;

namespace Ui {
class GoOutStackWidget;
}

// The outing pages: "写外出", "未审批" and "已审批", each built on its first
// showing and kept.
class GoOutStackWidget : public QWidget
{
    Q_OBJECT

public:
    GoOutStackWidget(int firstPage, QWidget *parent = nullptr);
    ~GoOutStackWidget() override;

    int currentPage() const { return m_current; }
    // This getter and the next two return null until their page has first been shown.
    AddGoOutWidget *registration() const { return m_add; }
    GoOutListWidget *pendingList() const { return m_pending; }
    GoOutListWidget *approvedList() const { return m_approved; }
    QStackedWidget *stack() const { return stackedWidget; }

signals:
    void closeWidget();
    void addGoOutSuccess();

public slots:
    // A number of 0 or less is taken as 1.
    void setCurrentPage(int chooseIndex);
    // Connects the tabs and shows m_current; the constructor calls it once, as a second call would
    // connect them twice.
    void childWidgetSwitch();

private:
    int m_current = 1;
    std::unique_ptr<Ui::GoOutStackWidget> ui;
    QPushButton *m_tabs[3] = {nullptr, nullptr, nullptr};
    QStackedWidget *stackedWidget = nullptr;
    AddGoOutWidget *m_add = nullptr;
    GoOutListWidget *m_pending = nullptr;
    GoOutListWidget *m_approved = nullptr;
};
