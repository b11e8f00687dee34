#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <functional>

class CustomTreeWidget;
class JobRightsEditor;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QWidget;
class SettingsTabKeys;

// The frame the settings windows of the books share: a grey column on the
// left with the page tabs above the tree of jobs, and the pages on the right.
// The first page holds the rights of the job chosen in the tree, with "取消"
// and "保存设置" under them; a notice stands in for the rights while a job's
// rights load, when it has none or when they could not be loaded.
class SettingsWindowFrame : public QObject
{
    Q_OBJECT

public:
    // Builds into window, which has no layout yet; rightsView fills the rights page.
    SettingsWindowFrame(QWidget *window, QWidget *rightsView);

    // A tab at the end of the column's tabs, above the job tree.
    QPushButton *addTab(const QString &objectName, const QString &text);
    // Shows current as the open tab and the others plain; null: all plain.
    void markTab(QPushButton *current);
    // The same for the tabs of a window with its own form.
    static void markTabs(const QList<QPushButton *> &tabs, QPushButton *current);
    // The tabs of a window with its own form take the keys as the frame's
    // do: Tab reaches them, framed while they have the keyboard; Space or
    // Return opens one as a click does, Up and Down open the tab above or
    // below. Hidden tabs are passed over.
    static void takeTabKeys(const QList<QPushButton *> &tabs);
    // The save waits for a job's rights; showRights puts arrived rights into
    // the rights view, a job without any gets noRightsText.
    void attachRights(JobRightsEditor *rights, const QString &noRightsText,
                      const std::function<void(const QVariantList &)> &showRights);
    // Hides the rights view and shows text in its place.
    void showNotice(const QString &text);

    // The same tie for a window that lays out its rights page itself.
    static void connectRightsPage(JobRightsEditor *rights, QWidget *rightsView, QLabel *notice, QPushButton *save,
                                  const QString &noRightsText,
                                  const std::function<void(const QVariantList &)> &showRights);

    CustomTreeWidget *jobTree() const { return m_jobTree; }
    QStackedWidget *pages() const { return m_pages; }
    QLabel *notice() const { return m_notice; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *saveButton() const { return m_save; }

private:
    QWidget *m_column = nullptr;
    QVBoxLayout *m_columnLayout = nullptr;
    QList<QPushButton *> m_tabs;
    SettingsTabKeys *m_tabKeys = nullptr;
    CustomTreeWidget *m_jobTree = nullptr;
    QStackedWidget *m_pages = nullptr;
    QWidget *m_rightsView = nullptr;
    QLabel *m_notice = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_save = nullptr;
};
