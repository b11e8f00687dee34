#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class DayWorkStackWidget;
}

class AddDayWorkWidget;
class AddManagerDayWorkWidget;
class DayWorkListWidget;
class QPushButton;

// The daily work page: "写日清" (the agent's form, or the manager's for form
// type 1), "未审批" and "已审批" (the two report lists). Each page is made
// on its first visit and kept while the page lives.
class DayWorkStackWidget : public QWidget
{
    Q_OBJECT

public:
    DayWorkStackWidget(int formType, int tab, QWidget *parent = nullptr);
    ~DayWorkStackWidget() override;

    // Opens the page in its shaded pop-up over the newest open one: from the
    // personal home page on tab 1, from the manager's on tab 2. The form type
    // comes from the signed-in user's record.
    static DayWorkStackWidget *open(QWidget *host, int tab);
    // 0 for a manager, else the range of right 51 (1 gives the manager's form).
    static int userFormType();

    int current() const { return currentIndex; }
    QWidget *currentPage() const;
    AddDayWorkWidget *agentForm() const { return m_agentForm; }
    AddManagerDayWorkWidget *managerForm() const { return m_managerForm; }
    DayWorkListWidget *list(int kind) const { return kind == 0 ? m_pending : m_approved; }
    QPushButton *tabButton(int tab) const;

signals:
    void closeWidget();
    void addDayWorkSuccess();

public slots:
    void setCurrentPage(int chooseIndex);
    void childWidgetSwitch();

private:
    std::unique_ptr<Ui::DayWorkStackWidget> ui;
    int formType = 0;
    int currentIndex = 1;
    AddDayWorkWidget *m_agentForm = nullptr;
    AddManagerDayWorkWidget *m_managerForm = nullptr;
    DayWorkListWidget *m_pending = nullptr;
    DayWorkListWidget *m_approved = nullptr;
    QPushButton *m_tabs[3] = {nullptr, nullptr, nullptr};
};
