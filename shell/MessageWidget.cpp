/*
 * Holds three sections in one stack under a bar of tabs, with a refresh button at the right end.
 * The tabs and outside callers both go through setCurrentPage(), which switches the stack,
 * recolours the tabs and records the section in currentPage; dealRefresh() reads that to decide
 * whether there is a list to reload. The constructor builds the bar and the empty stack first,
 * then the sections, and only then selects one.
 */
#include "shell/MessageWidget.h"

#include "shell/AnnounceWidget.h"
#include "shell/MessageBoardWidget.h"
#include "shell/MessageCenterWidget.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Both styles keep a 3px bottom border, white on the idle tabs, so a tab's text does not shift
// when it is selected.
const char *const currentTab = "QPushButton{color: rgb(12,145,235);border:0px;border-bottom:3px solid rgb(12,145,235);"
                               "border-radius:0px;font: 15px \"微软雅黑\";}";
const char *const otherTab = "QPushButton{color: rgb(140,140,140);border:0px;border-bottom:3px solid rgb(255,255,255);"
                             "border-radius:0px;font: 15px \"微软雅黑\";}";

} // namespace

MessageWidget::MessageWidget(QWidget *parent)
    : QWidget(parent)
{
    buildForm();
    // Only the tab is hidden: the notices section stays in the stack, and setCurrentPage(2, 0)
    // still opens it.
    btn_2->hide();
    messageCenter = new MessageCenterWidget(this);
    announce = new AnnounceWidget(this);
    messageBoard = new MessageBoardWidget(this);
    stackedWidget->addWidget(messageCenter);
    stackedWidget->addWidget(announce);
    stackedWidget->addWidget(messageBoard);
    // This needs the sections created and stacked, as it calls into messageCenter and switches the
    // stack to it.
    setCurrentPage(1, 0);
    connect(btn_1, &QPushButton::clicked, this, [this]() { setCurrentPage(1, 0); });
    connect(btn_2, &QPushButton::clicked, this, [this]() { setCurrentPage(2, 0); });
    connect(btn_3, &QPushButton::clicked, this, [this]() { setCurrentPage(3, 0); });
    connect(refreshPushButton, &QPushButton::clicked, this, &MessageWidget::dealRefresh);
}

void MessageWidget::buildForm()
{
    setObjectName(QStringLiteral("MessageWidget"));
    // The selector names the object, so the white background applies to this widget and is not
    // passed on to its children. It depends on the object name set above.
    setStyleSheet(QStringLiteral("QWidget#MessageWidget{background-color: rgb(255,255,255);}"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *navWidget = new QWidget(this);
    navWidget->setObjectName(QStringLiteral("navWidget"));
    navWidget->setMinimumHeight(44);
    navWidget->setStyleSheet(QStringLiteral("QWidget#navWidget{background-color: rgb(255,255,255);"
                                            "border-bottom:1px solid rgb(221,221,221);}"));
    auto *nav = new QHBoxLayout(navWidget);
    nav->setSpacing(10);
    // The bottom pixel is left free so that the children do not cover the bar's 1px bottom line.
    nav->setContentsMargins(0, 0, 0, 1);
    auto *setHolder = new QWidget(navWidget);
    setHolder->setMaximumWidth(75);
    auto *holderLayout = new QHBoxLayout(setHolder);
    holderLayout->setContentsMargins(10, 0, 0, 0);
    auto *setPushButton = new QPushButton(QStringLiteral("设置"), setHolder);
    setPushButton->setObjectName(QStringLiteral("setPushButton"));
    setPushButton->setFlat(true);
    setPushButton->setIcon(QIcon(QStringLiteral(":/res/icon_set.png")));
    setPushButton->setIconSize(QSize(15, 15));
    setPushButton->setCursor(Qt::PointingHandCursor);
    setPushButton->setStyleSheet(QStringLiteral("color: rgb(80,80,80);font: 14px;border:0px;"));
    holderLayout->addWidget(setPushButton);
    // The message centre has no settings of its own yet: 设置 keeps its place
    // in the bar, hidden, not a button that does nothing.
    setPushButton->hide();
    nav->addWidget(setHolder);
    // This stretch and the one after the tabs share the spare width, which keeps the tabs in the
    // middle of the bar.
    nav->addStretch();
    // Each call appends its button to the bar, so the order of the calls is the order of the tabs.
    const auto tab = [navWidget, nav](const QString &text, const char *name) {
        auto *button = new QPushButton(text, navWidget);
        button->setObjectName(QLatin1String(name));
        button->setMinimumWidth(80);
        button->setMaximumWidth(120);
        button->setMinimumHeight(40);
        button->setCursor(Qt::PointingHandCursor);
        nav->addWidget(button);
        return button;
    };
    btn_1 = tab(QStringLiteral("消息中心"), "btn_1");
    btn_2 = tab(QStringLiteral("发布公告"), "btn_2");
    btn_3 = tab(QStringLiteral("留言板"), "btn_3");
    nav->addStretch();
    refreshPushButton = new QPushButton(navWidget);
    refreshPushButton->setObjectName(QStringLiteral("refreshPushButton"));
    refreshPushButton->setMaximumWidth(40);
    refreshPushButton->setFlat(true);
    refreshPushButton->setCursor(Qt::PointingHandCursor);
    refreshPushButton->setIcon(QIcon(QStringLiteral(":/res/icon_refresh.png")));
    refreshPushButton->setIconSize(QSize(20, 20));
    refreshPushButton->setStyleSheet(QStringLiteral("border:0px;"));
    nav->addWidget(refreshPushButton);
    nav->addSpacing(10);
    layout->addWidget(navWidget);
    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    layout->addWidget(stackedWidget, 1);
}

void MessageWidget::setCurrentPage(int index, int secondIndex)
{
    // Index 0 or -1 opens section 1. An index above 3 is recorded as it is, but the stack keeps
    // its page and no tab is highlighted.
    currentPage = index < 1 ? 1 : index;
    // All tabs are reset first, so the chosen case has to highlight only its own.
    for (QPushButton *button : {btn_1, btn_2, btn_3})
        button->setStyleSheet(QLatin1String(otherTab));
    switch (currentPage) {
    case 1:
        stackedWidget->setCurrentWidget(messageCenter);
        // secondIndex matters only here; the other two sections ignore it. Clicking the first tab
        // passes 0, which returns the centre to that kind even if another was on show.
        messageCenter->showMessageType(secondIndex, true);
        btn_1->setStyleSheet(QLatin1String(currentTab));
        break;
    case 2:
        stackedWidget->setCurrentWidget(announce);
        btn_2->setStyleSheet(QLatin1String(currentTab));
        break;
    case 3:
        stackedWidget->setCurrentWidget(messageBoard);
        btn_3->setStyleSheet(QLatin1String(currentTab));
        break;
    default:
        break;
    }
}

void MessageWidget::dealRefresh()
{
    // Only the message centre is reloaded from here; in the other sections the click has no
    // effect.
    if (currentPage == 1)
        messageCenter->refreshMessageList();
}
