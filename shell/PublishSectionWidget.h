#pragma once

#include "core/RecordId.h"

#include <QWidget>

class AnimationStackedWidget;
class FillContentWidget;
class MessageDetailLookWidegt;
class MessageListWidget;
class QTreeWidget;
class QTreeWidgetItem;

// A section of the message centre in which the user publishes: the editor,
// the history of what was published and its detail. Notices and board posts
// differ only in their texts, the editor's mode and the kind listed.
class PublishSectionWidget : public QWidget
{
    Q_OBJECT

public:
    PublishSectionWidget(const QString &top, const QString &write, const QString &history, int listKind,
                         const QString &audienceLabel, QWidget *parent);

    FillContentWidget *editor() const { return fillContent; }
    MessageListWidget *list() const { return messageList; }
    MessageDetailLookWidegt *detail() const { return messageDetail; }
    AnimationStackedWidget *pages() const { return stackedWidget; }
    QTreeWidget *tree() const { return treeWidget; }

public slots:
    void chooseMessageType(QTreeWidgetItem *item);
    void enterDetailWidget(RecordId id);
    void enterListWidget();

private:
    int listKind;
    QTreeWidget *treeWidget = nullptr;
    AnimationStackedWidget *stackedWidget = nullptr;
    FillContentWidget *fillContent = nullptr;
    MessageListWidget *messageList = nullptr;
    MessageDetailLookWidegt *messageDetail = nullptr;
};
