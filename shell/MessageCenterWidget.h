#pragma once

#include "core/RecordId.h"

#include <QList>
#include <functional>
#include <QVariantMap>
#include <QWidget>

class AnimationStackedWidget;
class MessageDetailLookWidegt;
class MessageListWidget;
class MySuggestionListWidget;
class MysuggestionDetailWidget;
class QTreeWidget;
class QTreeWidgetItem;

// Builds the bordered frame the message centre's sections share: a grey
// left column with a tree, and a sliding page stack at the right.
QWidget *buildMessageSectionFrame(QWidget *section, int leftStretch, int rightStretch, int treeMaxHeight,
                                  QTreeWidget **tree, AnimationStackedWidget **stack);

// Calls choose with the item of tree the user picks: by a click, by Down and
// Up (the current item changing while the tree has the keyboard), or by
// Return on it (byReturn true), once each.
void onSectionChosen(QTreeWidget *tree, QObject *context,
                     const std::function<void(QTreeWidgetItem *item, bool byReturn)> &choose);

// The message centre proper: the tree of message kinds beside the message
// list, its detail, and the user's suggestions with their detail.
class MessageCenterWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MessageCenterWidget(QWidget *parent = nullptr);

    void showMessageType(int type, bool select);
    void refreshMessageList();

    MessageListWidget *list() const { return messageList; }
    MessageDetailLookWidegt *detail() const { return messageDetail; }
    MySuggestionListWidget *suggestions() const { return suggestionList; }
    MysuggestionDetailWidget *suggestionDetailPage() const { return suggestionDetail; }
    AnimationStackedWidget *pages() const { return stackedWidget; }
    QTreeWidget *tree() const { return treeWidget; }

public slots:
    void chooseMessageType(QTreeWidgetItem *item);
    void enterDetailWidget(RecordId id);
    void enterListWidget();
    void enterSuggestionDetail(QVariantMap map);
    void backSuggestList();

private:
    QTreeWidget *treeWidget = nullptr;
    AnimationStackedWidget *stackedWidget = nullptr;
    MessageListWidget *messageList = nullptr;
    MessageDetailLookWidegt *messageDetail = nullptr;
    MySuggestionListWidget *suggestionList = nullptr;
    MysuggestionDetailWidget *suggestionDetail = nullptr;
    QTreeWidgetItem *rootItem = nullptr;
    QList<QTreeWidgetItem *> typeItems;
};
