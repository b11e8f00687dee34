/*
 * Builds a chooser with two tabs, a close button and a submit button, and holds one list of chosen
 * customers per tab. setCurrentPage makes a page the first time its tab is shown and gives it that
 * tab's list; from then on the page reports changes through chooseValueChange, which replaces the
 * list here and refreshes the counts on the button. submitBtnClick hands both lists out. The
 * widget does not close itself: it emits closeWidget and leaves the closing to the receiver.
 */
#include "customer/DayWorkCustomerTakeLookChooseStackWidget.h"

#include "customer/DayWorkCustomerTakeLookChooseWidget.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Both styles have a 3 pixel bottom border, so switching tabs does not move the text. The border
// colour of the unlit style equals the navWidget background, which makes the line disappear.
const char kTabOn[] = "border:0px;border-bottom:3px solid rgb(12, 145, 235);color: rgb(12, 145, 235);"
                      "font: 15px \"微软雅黑\";";
const char kTabOff[] = "border:0px;border-bottom:3px solid rgb(245, 245, 245);color: rgb(140, 140, 140);"
                       "font: 15px \"微软雅黑\";";

} // namespace

DayWorkCustomerTakeLookChooseStackWidget::DayWorkCustomerTakeLookChooseStackWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DayWorkCustomerTakeLookChooseStackWidget"));
    resize(427, 658);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#DayWorkCustomerTakeLookChooseStackWidget{background:white;}"
                                 "QWidget{font: 14px \"微软雅黑\";}"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *navWidget = new QWidget(this);
    navWidget->setObjectName(QStringLiteral("navWidget"));
    navWidget->setMinimumHeight(44);
    navWidget->setAttribute(Qt::WA_StyledBackground);
    navWidget->setStyleSheet(QStringLiteral("QWidget#navWidget{background-color: rgb(245, 245, 245);"
                                            "border-bottom:1px solid rgb(221, 221, 221);}"));
    auto *nav = new QHBoxLayout(navWidget);
    nav->setContentsMargins(0, 0, 10, 0);
    // An empty block 45 pixels wide that balances the close button's column on the right, so the
    // two stretches keep the tabs near the middle.
    auto *widget_3 = new QWidget(navWidget);
    widget_3->setMaximumWidth(45);
    widget_3->setMinimumWidth(45);
    nav->addWidget(widget_3);
    nav->addStretch();
    btn_1 = new QPushButton(QStringLiteral("购房客户"), navWidget);
    btn_1->setObjectName(QStringLiteral("btn_1"));
    btn_2 = new QPushButton(QStringLiteral("租房客户"), navWidget);
    btn_2->setObjectName(QStringLiteral("btn_2"));
    for (QPushButton *tab : {btn_1, btn_2}) {
        tab->setFlat(true);
        tab->setMinimumSize(80, 30);
        tab->setMaximumWidth(120);
        tab->setFixedHeight(44);
        tab->setCursor(Qt::PointingHandCursor);
        tab->setStyleSheet(QString::fromUtf8(kTabOff));
        nav->addWidget(tab);
    }
    // Inserted at the index of btn_2 itself: with widget_3 at 0, the stretch at 1, btn_1 at 2 and
    // btn_2 at 3, the gap takes 3 and btn_2 moves to 4.
    nav->insertSpacing(nav->indexOf(btn_2), 10);
    nav->addStretch();
    auto *widget_2 = new QWidget(navWidget);
    widget_2->setMaximumWidth(45);
    auto *closeLayout = new QHBoxLayout(widget_2);
    closeLayout->setContentsMargins(0, 0, 0, 0);
    closeBtn = new QPushButton(widget_2);
    closeBtn->setObjectName(QStringLiteral("closeBtn"));
    closeBtn->setFixedSize(20, 20);
    closeBtn->setCursor(Qt::PointingHandCursor);
    closeBtn->setStyleSheet(QStringLiteral("QPushButton{border:0px;border-image:url(:/res/icon_close.png);}"
                                           "QPushButton:hover{border-image:url(:/res/icon_main_window_close_pressed.png);}"));
    closeLayout->addWidget(closeBtn);
    nav->addWidget(widget_2);
    layout->addWidget(navWidget);
    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    layout->addWidget(stackedWidget, 1);
    layout->addSpacing(10);
    auto *widget_53 = new QWidget(this);
    widget_53->setFixedHeight(40);
    auto *bottom = new QHBoxLayout(widget_53);
    bottom->setContentsMargins(0, 0, 0, 0);
    submitButton = new QPushButton(QStringLiteral("确定(购房客户0组 租房客户0组)"), widget_53);
    submitButton->setObjectName(QStringLiteral("submitButton"));
    submitButton->setFixedHeight(34);
    submitButton->setMaximumWidth(300);
    submitButton->setMinimumWidth(260);
    submitButton->setCursor(Qt::PointingHandCursor);
    submitButton->setStyleSheet(QStringLiteral("border:0px;background-color: rgb(12, 145, 235);color:white;"
                                               "font: 15px \"微软雅黑\";border-radius:17px;"));
    bottom->addWidget(submitButton, 0, Qt::AlignHCenter);
    layout->addWidget(widget_53);
    layout->addSpacing(8);
    connect(closeBtn, &QPushButton::clicked, this, &DayWorkCustomerTakeLookChooseStackWidget::closeWidget);
    connect(submitButton, &QPushButton::clicked, this, &DayWorkCustomerTakeLookChooseStackWidget::submitBtnClick);
    childWidgetSwitch();
}

DayWorkCustomerTakeLookChooseStackWidget::~DayWorkCustomerTakeLookChooseStackWidget() = default;

// The constructor calls this once. A further call would connect the buttons again, and each click
// would then run setCurrentPage twice.
void DayWorkCustomerTakeLookChooseStackWidget::childWidgetSwitch()
{
    connect(btn_1, &QPushButton::clicked, this, [this] { setCurrentPage(1); });
    connect(btn_2, &QPushButton::clicked, this, [this] { setCurrentPage(2); });
}

void DayWorkCustomerTakeLookChooseStackWidget::setChooseData(const QList<QVariantMap> &buy,
                                                             const QList<QVariantMap> &rent)
{
    // Stored before setCurrentPage, because a page is given its list only when it is made there.
    // For the same reason this has to be called before a tab has been shown.
    buyChoice = buy;
    rentChoice = rent;
    refreshOkText();
    setCurrentPage(1);
}

void DayWorkCustomerTakeLookChooseStackWidget::refreshOkText()
{
    submitButton->setText(QStringLiteral("确定(购房客户%1组 租房客户%2组)").arg(buyChoice.size()).arg(rentChoice.size()));
}

void DayWorkCustomerTakeLookChooseStackWidget::setCurrentPage(int chooseIndex)
{
    // Zero and negative indexes open the first tab. A value above 2 is kept in currentPage, but
    // both tabs are then unlit and the page on show stays.
    currentPage = chooseIndex <= 0 ? 1 : chooseIndex;
    btn_1->setStyleSheet(QString::fromUtf8(kTabOff));
    btn_2->setStyleSheet(QString::fromUtf8(kTabOff));
    if (currentPage > 2)
        return;
    const bool buying = currentPage == 1;
    (buying ? btn_1 : btn_2)->setStyleSheet(QString::fromUtf8(kTabOn));
    // A reference to the member pointer, so the page made below is stored in buyPage or rentPage
    // and found again at the next switch.
    DayWorkCustomerTakeLookChooseWidget *&tab = buying ? buyPage : rentPage;
    if (!tab) {
        tab = new DayWorkCustomerTakeLookChooseWidget(buying ? 3 : 4, this);
        // This also starts the page's first download, so a tab that is never opened costs no
        // request.
        tab->setChooseList(buying ? buyChoice : rentChoice);
        // buying is a local and is captured by value, so each page keeps writing to its own list
        // whichever tab is on show. The page sends its full choice, which is why the list is
        // replaced and not merged.
        connect(tab, &DayWorkCustomerTakeLookChooseWidget::chooseValueChange, this,
                [this, buying](const QList<QVariantMap> &list) {
                    (buying ? buyChoice : rentChoice) = list;
                    refreshOkText();
                });
    }
    // indexOf gives -1 for a page that is not in the stack, so a page is added only once.
    if (stackedWidget->indexOf(tab) < 0)
        stackedWidget->addWidget(tab);
    stackedWidget->setCurrentWidget(tab);
}

void DayWorkCustomerTakeLookChooseStackWidget::submitBtnClick()
{
    // Both lists are read from this object after closeWidget has gone out, so a slot connected to
    // closeWidget must not delete the widget on the spot; deleteLater leaves it alive long enough.
    emit closeWidget();
    emit submitChooseList(buyChoice, rentChoice);
}
