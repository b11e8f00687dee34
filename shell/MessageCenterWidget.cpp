#include "shell/MessageCenterWidget.h"

#include "shell/MessageDetailLookWidegt.h"
#include "shell/MessageListWidget.h"
#include "shell/MySuggestionListWidget.h"
#include "shell/MysuggestionDetailWidget.h"
#include "widgets/controls/AnimationStackedWidget.h"
#include "widgets/keyboard/TreeKeys.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const int slideForward = 3;
const int slideBack = 2;

void slide(AnimationStackedWidget *stack, int kind, QWidget *page)
{
    stack->setAnimation(stack->width(), kind);
    stack->animateTo(stack->indexOf(page));
}

} // namespace

QWidget *buildMessageSectionFrame(QWidget *section, int leftStretch, int rightStretch, int treeMaxHeight,
                                  QTreeWidget **tree, AnimationStackedWidget **stack)
{
    auto *grid = new QGridLayout(section);
    grid->setContentsMargins(0, 25, 0, 55);
    grid->addItem(new QSpacerItem(60, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
    auto *frame = new QWidget(section);
    frame->setObjectName(QStringLiteral("widget"));
    frame->setMaximumWidth(1200);
    frame->setStyleSheet(QStringLiteral("QWidget#widget{border:1px solid rgb(221,221,221);}"));
    grid->addWidget(frame, 0, 1);
    grid->setColumnStretch(1, 100);
    grid->addItem(new QSpacerItem(60, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);

    auto *row = new QHBoxLayout(frame);
    row->setSpacing(0);
    row->setContentsMargins(1, 1, 1, 1);
    auto *leftWidget = new QWidget(frame);
    leftWidget->setObjectName(QStringLiteral("leftWidget"));
    leftWidget->setStyleSheet(QStringLiteral("QWidget#leftWidget{background-color: rgb(244,246,248);"
                                             "border-right:1px solid rgb(221,221,221);}"));
    auto *left = new QVBoxLayout(leftWidget);
    left->setContentsMargins(10, 25, 10, 0);
    left->setSpacing(5);
    left->addSpacing(10);
    auto *treeWidget = new QTreeWidget(leftWidget);
    treeWidget->setObjectName(QStringLiteral("treeWidget"));
    treeWidget->setHeaderHidden(true);
    // Tab reaches the sections, as a click on one still leaves the keyboard
    // where it was.
    treeWidget->setFocusPolicy(Qt::TabFocus);
    treeWidget->setMaximumHeight(treeMaxHeight);
    // The rounded highlight is the selection; styles that also paint the
    // branch column of a selected row (Fusion does) would put a square block
    // beside it.
    treeWidget->setStyleSheet(QStringLiteral(
        "QTreeWidget{background-color: transparent;border:0px;font: 13px \"微软雅黑\";color: rgb(60,60,60);"
        "show-decoration-selected:0;}"
        "QTreeWidget::item{height:30px;margin:5px;border-radius:3px;}"
        "QTreeWidget::item:selected{background-color: rgb(12,145,235);color: rgb(255,255,255);}"
        "QTreeWidget::branch:closed:has-children{image: url(:/res/icon_tag_arrow_right.png);}"
        "QTreeWidget::branch:open:has-children{image: url(:/res/icon_payDown_1.png);}"));
    left->addWidget(treeWidget);
    auto *line = new QFrame(leftWidget);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color: rgb(200,200,200);"));
    left->addWidget(line);
    left->addStretch();
    row->addWidget(leftWidget, leftStretch);

    auto *rightWidget = new QWidget(frame);
    rightWidget->setObjectName(QStringLiteral("rightWidget"));
    auto *right = new QVBoxLayout(rightWidget);
    right->setContentsMargins(0, 0, 0, 0);
    auto *stackedWidget = new AnimationStackedWidget(rightWidget);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    right->addWidget(stackedWidget);
    row->addWidget(rightWidget, rightStretch);

    *tree = treeWidget;
    *stack = stackedWidget;
    return leftWidget;
}

void onSectionChosen(QTreeWidget *tree, QObject *context,
                     const std::function<void(QTreeWidgetItem *item, bool byReturn)> &choose)
{
    QObject::connect(tree, &QTreeWidget::itemClicked, context, [choose](QTreeWidgetItem *item, int) { choose(item, false); });
    chooseTreeItemsByKeys(tree, context, choose);
}

MessageCenterWidget::MessageCenterWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MessageCenterWidget"));
    QWidget *left = buildMessageSectionFrame(this, 223, 730, 210, &treeWidget, &stackedWidget);
    left->setMinimumWidth(200);

    rootItem = new QTreeWidgetItem(treeWidget, QStringList(QStringLiteral("全部")));
    rootItem->setExpanded(true);
    typeItems << rootItem;
    for (const QString &name : {QStringLiteral("系统消息"), QStringLiteral("公告"), QStringLiteral("留言板"), QStringLiteral("历史反馈")})
        typeItems << new QTreeWidgetItem(rootItem, QStringList(name));

    messageList = new MessageListWidget(this);
    suggestionList = new MySuggestionListWidget(this);
    messageDetail = new MessageDetailLookWidegt(this);
    suggestionDetail = new MysuggestionDetailWidget(this);
    stackedWidget->addWidget(messageList);
    stackedWidget->addWidget(suggestionList);
    stackedWidget->addWidget(messageDetail);
    stackedWidget->addWidget(suggestionDetail);
    messageList->downloadData();
    stackedWidget->setCurrentWidget(messageList);

    connect(messageList, &MessageListWidget::itemClick, this, &MessageCenterWidget::enterDetailWidget);
    connect(messageDetail, &MessageDetailLookWidegt::backListWidget, this, &MessageCenterWidget::enterListWidget);
    connect(suggestionList, &MySuggestionListWidget::enterDetailPage, this, &MessageCenterWidget::enterSuggestionDetail);
    connect(suggestionDetail, &MysuggestionDetailWidget::backList, this, &MessageCenterWidget::backSuggestList);
    onSectionChosen(treeWidget, this, [this](QTreeWidgetItem *item, bool) { chooseMessageType(item); });
}

void MessageCenterWidget::chooseMessageType(QTreeWidgetItem *item)
{
    const int type = item->parent() ? item->parent()->indexOfChild(item) + 1 : 0;
    showMessageType(type, false);
}

void MessageCenterWidget::showMessageType(int type, bool select)
{
    if (select && type >= 0 && type < typeItems.size())
        treeWidget->setCurrentItem(typeItems.at(type));
    if (type == 4) {
        suggestionList->downloadSuggestionData();
        stackedWidget->setCurrentWidget(suggestionList);
        return;
    }
    stackedWidget->setCurrentWidget(messageList);
    messageList->setMessageType(type);
}

void MessageCenterWidget::refreshMessageList()
{
    messageList->downloadData();
}

void MessageCenterWidget::enterDetailWidget(RecordId id)
{
    stackedWidget->setAnimation(stackedWidget->width(), slideForward);
    messageDetail->downloadData(id);
    stackedWidget->animateTo(stackedWidget->indexOf(messageDetail));
}

void MessageCenterWidget::enterListWidget()
{
    slide(stackedWidget, slideBack, messageList);
}

void MessageCenterWidget::enterSuggestionDetail(QVariantMap map)
{
    stackedWidget->setAnimation(stackedWidget->width(), slideForward);
    suggestionDetail->setData(map);
    stackedWidget->animateTo(stackedWidget->indexOf(suggestionDetail));
}

void MessageCenterWidget::backSuggestList()
{
    slide(stackedWidget, slideBack, suggestionList);
}
