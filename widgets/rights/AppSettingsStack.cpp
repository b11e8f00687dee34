#include "AppSettingsStack.h"

#include "CustomTreeWidget.h"
#include "JobRightsEditor.h"
#include "SettingsWindowFrame.h"

#include "storage/UserMessage_DataSqlTable.h"

#include <QPushButton>
#include <QStackedWidget>

AppSettingsStack::AppSettingsStack(const QList<SettingsPage> &pages, const PermissionPage &permissions, bool gated,
                                   QWidget *parent)
    : QWidget(parent)
    , pageList(pages)
{
    setObjectName(QStringLiteral("AppSettingsStack"));
    resize(800, 650);
    // An app whose rights page is not there yet offers its settings pages
    // only: no job can be chosen, so no rights are loaded or saved.
    QWidget *rightsView = permissions.page ? permissions.page : new QWidget;
    frame = new SettingsWindowFrame(this, rightsView);
    for (const SettingsPage &page : qAsConst(pageList)) {
        QPushButton *tab = frame->addTab(page.objectName, page.text);
        const int kind = tabs.size() + 1;
        connect(tab, &QPushButton::clicked, this, [this, kind] { switchPage(kind); });
        tabs << tab;
        made << nullptr;
    }
    if (!permissions.page) {
        frame->jobTree()->hide();
    } else if (gated) {
        UserMessage_DataSqlTable table;
        frame->jobTree()->setVisible(table.getUserMessage().userinfo.ismanager);
    }
    editor = new JobRightsEditor(permissions.module, frame->pages(), this);
    frame->attachRights(editor, permissions.noRightsText, permissions.fill);
    if (permissions.page)
        connect(permissions.page, SIGNAL(valueChange(QList<QVariantMap>)), this, SLOT(mergeRights(QList<QVariantMap>)));
    connect(frame->jobTree(), &CustomTreeWidget::clickIndex, this, &AppSettingsStack::chooseJob);
    connect(frame->cancelButton(), &QPushButton::clicked, this, &AppSettingsStack::closeWidget);
    connect(frame->saveButton(), &QPushButton::clicked, this, &AppSettingsStack::submitModify);
    loadjob();
    switchPage(1);
}

QWidget *AppSettingsStack::settingsPage(int kind) const
{
    return kind >= 1 && kind <= made.size() ? made.at(kind - 1) : nullptr;
}

CustomTreeWidget *AppSettingsStack::jobTree() const
{
    return frame->jobTree();
}

QPushButton *AppSettingsStack::saveButton() const
{
    return frame->saveButton();
}

void AppSettingsStack::loadjob()
{
    frame->jobTree()->setSonTrees(editor->loadJobs(), false);
}

void AppSettingsStack::switchPage(int kind)
{
    frame->markTab(nullptr);
    frame->jobTree()->chooseIndex(-1);
    if (kind >= 1 && kind <= pageList.size()) {
        frame->markTab(tabs.at(kind - 1));
        QWidget *&page = made[kind - 1];
        if (!page) {
            page = pageList.at(kind - 1).create ? pageList.at(kind - 1).create(this) : nullptr;
            if (!page)
                return;
            if (page->metaObject()->indexOfSignal("closeWidget()") >= 0)
                connect(page, SIGNAL(closeWidget()), this, SIGNAL(closeWidget()));
            if (page->metaObject()->indexOfSignal("setSuccess()") >= 0)
                connect(page, SIGNAL(setSuccess()), this, SIGNAL(setSuccess()));
        }
        if (frame->pages()->indexOf(page) < 0)
            frame->pages()->addWidget(page);
        frame->pages()->setCurrentWidget(page);
    } else if (kind == pageList.size() + 1) {
        frame->jobTree()->chooseIndex(editor->currentJobIndex());
        frame->pages()->setCurrentIndex(0);
    }
}

void AppSettingsStack::chooseJob(int index)
{
    const QString name = editor->chooseJob(index);
    if (!name.isEmpty())
        frame->saveButton()->setText(QStringLiteral("保存<%1>设置").arg(name));
    switchPage(pageList.size() + 1);
}

void AppSettingsStack::mergeRights(QList<QVariantMap> items)
{
    editor->merge(items);
}

void AppSettingsStack::submitModify()
{
    editor->save();
}
