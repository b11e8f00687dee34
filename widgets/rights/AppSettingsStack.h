#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>

class CustomTreeWidget;
class JobRightsEditor;
class QPushButton;

namespace Ui {
class AppSettingsStack;
}

// The settings window of one app: its settings pages under their tabs and,
// for the job chosen in the tree, the job's rights for the app's module on
// the app's permission page ("保存<job>设置"). The rights are loaded, merged
// and saved by JobRightsEditor, so one job's list is never saved under
// another's id and a job without the module shows nothing of another job.
class AppSettingsStack : public QWidget
{
    Q_OBJECT

public:
    struct SettingsPage
    {
        QString objectName;   // of its tab, "pushButton_1", ...
        QString text;         // of its tab, "基本设置", ...
        std::function<QWidget *(QWidget *parent)> create;
    };
    struct PermissionPage
    {
        int module = 0;
        QWidget *page = nullptr;   // signals valueChange(QList<QVariantMap>)
        std::function<void(const QVariantList &content)> fill;
        QString noRightsText;
    };

    // gated: only managers see the tree of jobs.
    // At most two settings pages, on the form's two tabs.
    // columnColour: the text colour of the left column where it is not the
    // form's (the estates' form writes it darker than the other apps').
    AppSettingsStack(const QList<SettingsPage> &pages, const PermissionPage &permissions, bool gated,
                     QWidget *parent = nullptr, const QString &columnColour = QString());
    ~AppSettingsStack() override;

    // 1 .. number of settings pages; one more: the permission page.
    void switchPage(int kind);
    QWidget *settingsPage(int kind) const;
    CustomTreeWidget *jobTree() const;
    QPushButton *saveButton() const;
    JobRightsEditor *rights() const { return editor; }

signals:
    void closeWidget();
    void setSuccess();

public slots:
    void loadjob();
    void submitModify();

private slots:
    void mergeRights(QList<QVariantMap> items);

private:
    void chooseJob(int index);

    QList<SettingsPage> pageList;
    QList<QWidget *> made;
    QList<QPushButton *> tabs;
    std::unique_ptr<Ui::AppSettingsStack> ui;
    JobRightsEditor *editor = nullptr;
};
