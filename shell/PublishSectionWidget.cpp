/*
 * Puts an editor, a list of published messages and a detail page behind a tree with two entries.
 * chooseMessageType() switches straight to the editor or the list, while the signals of list and
 * detail slide between those two pages. The kind given at construction is handed to the list
 * before each load.
 */
#include "shell/PublishSectionWidget.h"

#include "shell/FillContentWidget.h"
#include "shell/MessageCenterWidget.h"
#include "shell/MessageDetailLookWidegt.h"
#include "shell/MessageListWidget.h"
#include "widgets/controls/AnimationStackedWidget.h"

#include <QTreeWidget>

PublishSectionWidget::PublishSectionWidget(const QString &top, const QString &write, const QString &history,
                                           int kind, const QString &audienceLabel, QWidget *parent)
    : QWidget(parent)
    , listKind(kind)
{
    // Fills in treeWidget and stackedWidget through the pointers passed, so it has to run before
    // anything below uses them.
    buildMessageSectionFrame(this, 4, 13, 150, &treeWidget, &stackedWidget);
    auto *topItem = new QTreeWidgetItem(treeWidget, QStringList(top));
    // The order of these two items matters: chooseMessageType() picks the page by position, not by
    // text.
    new QTreeWidgetItem(topItem, QStringList(write));
    new QTreeWidgetItem(topItem, QStringList(history));
    topItem->setExpanded(true);

    fillContent = new FillContentWidget(this);
    messageList = new MessageListWidget(this);
    messageDetail = new MessageDetailLookWidegt(this);
    // An empty label leaves the editor's own text standing.
    if (!audienceLabel.isEmpty())
        fillContent->setToLabelText(audienceLabel);
    stackedWidget->addWidget(fillContent);
    stackedWidget->addWidget(messageList);
    stackedWidget->addWidget(messageDetail);
    stackedWidget->setCurrentWidget(fillContent);

    onSectionChosen(treeWidget, this, [this](QTreeWidgetItem *item, bool byReturn) {
        // The page is switched first, so the test below sees the page just chosen.
        chooseMessageType(item);
        // Return on the editor's item goes on into the editor.
        if (byReturn && stackedWidget->currentWidget() == fillContent)
            fillContent->focusFirstField();
    });
    connect(messageList, &MessageListWidget::itemClick, this, &PublishSectionWidget::enterDetailWidget);
    connect(messageDetail, &MessageDetailLookWidegt::backListWidget, this, &PublishSectionWidget::enterListWidget);
}

void PublishSectionWidget::chooseMessageType(QTreeWidgetItem *item)
{
    // The heading has no parent and opens no page.
    if (!item->parent())
        return;
    // Positions count from 0, so the editor's item gives 0 + 1 = 1 and the history's gives 2.
    switch (item->parent()->indexOfChild(item) + 1) {
    case 1:
        stackedWidget->setCurrentWidget(fillContent);
        break;
    case 2:
        // Both values are set before the load starts. Each choice of the history loads it anew,
        // even when the list is already showing.
        messageList->isHistory = true;
        messageList->messageType = listKind;
        messageList->downloadData();
        stackedWidget->setCurrentWidget(messageList);
        break;
    default:
        break;
    }
}

void PublishSectionWidget::enterDetailWidget(RecordId id)
{
    // The width is read on every call, so the slide follows a resized window. The load starts
    // before the slide does.
    stackedWidget->setAnimation(stackedWidget->width(), 3);
    messageDetail->downloadData(id);
    stackedWidget->animateTo(stackedWidget->indexOf(messageDetail));
}

// Goes back to the list as it stands, without loading it again.
void PublishSectionWidget::enterListWidget()
{
    stackedWidget->setAnimation(stackedWidget->width(), 2);
    stackedWidget->animateTo(stackedWidget->indexOf(messageList));
}
