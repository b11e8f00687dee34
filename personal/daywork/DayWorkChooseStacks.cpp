/*
 * Builds the two-tab choosers for listings, customers and contracts on one shared frame. The
 * derived classes hold the two chosen lists: setChooseData stores them, renews the OK text and
 * opens tab 1. The first visit to a tab calls makePage, which presets the new page from the stored
 * list and connects its changes back to that list and to the OK text. OK sends the stored lists,
 * so a tab that was never opened returns its preset as it came.
 */
#include "DayWorkChooseStacks.h"
#include "ui_DayWorkChooseStackBase.h"

#include "DayWorkServerChooseWidget.h"

#include "DayWorkPeople.h"

#include "widgets/keyboard/TabChain.h"

#include <QPushButton>

DayWorkChooseStackBase::DayWorkChooseStackBase(const QString &objectName, const QString &first, const QString &second,
                                               const QString &okPattern, const QSize &size, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::DayWorkChooseStackBase)
    , m_okPattern(okPattern)
{
    // One form serves the three choosers; each keeps its own name and size.
    ui->setupUi(this);
    setObjectName(objectName);
    resize(size);
    setAttribute(Qt::WA_StyledBackground);
    ui->navWidget->setAttribute(Qt::WA_StyledBackground);
    ui->btn_1->setText(first);
    ui->btn_2->setText(second);
    ui->btn_1->setStyleSheet(daywork::tabStyle(false));
    ui->btn_2->setStyleSheet(daywork::tabStyle(false));
    // Zeros for now: chosenCount is pure virtual and cannot be called from this constructor.
    ui->submitButton->setText(m_okPattern.arg(0).arg(0));
    connect(ui->closeBtn, &QPushButton::clicked, this, &DayWorkChooseStackBase::closeWidget);
    // Connected to the virtual slot, so a click runs the submitBtnClick of the derived class.
    connect(ui->submitButton, &QPushButton::clicked, this, &DayWorkChooseStackBase::submitBtnClick);
    // Only the buttons are connected, no tab is opened: that would call makePage before the
    // derived object exists. The first page comes with setChooseData.
    childWidgetSwitch();
}

DayWorkChooseStackBase::~DayWorkChooseStackBase() = default;

QPushButton *DayWorkChooseStackBase::submitButton() const
{
    return ui->submitButton;
}

QPushButton *DayWorkChooseStackBase::tabButton(int tab) const
{
    return tab == 1 ? ui->btn_1 : tab == 2 ? ui->btn_2 : nullptr;
}

// The constructor calls this once; a further call would connect the buttons again and run
// setCurrentPage twice for a click.
void DayWorkChooseStackBase::childWidgetSwitch()
{
    connect(ui->btn_1, &QPushButton::clicked, this, [this] { setCurrentPage(1); });
    connect(ui->btn_2, &QPushButton::clicked, this, [this] { setCurrentPage(2); });
}

int DayWorkChooseStackBase::currentTab() const
{
    // Both tests need a page to be shown: in an empty stack currentWidget() is null and would
    // equal a page not made yet. The result is then 0.
    QWidget *shown = ui->stackedWidget->currentWidget();
    return shown && shown == firstPage ? 1 : shown && shown == secondPage ? 2 : 0;
}

void DayWorkChooseStackBase::setCurrentPage(int chooseIndex)
{
    ui->btn_1->setStyleSheet(daywork::tabStyle(false));
    ui->btn_2->setStyleSheet(daywork::tabStyle(false));
    if (chooseIndex > 2)
        return;
    // Index 1 and anything below it open the first tab.
    const int tab = chooseIndex < 2 ? 1 : 2;
    tabButton(tab)->setStyleSheet(daywork::tabStyle(true));
    // A reference to the member, so the page made below is found again on the next visit.
    QWidget *&page = tab == 1 ? firstPage : secondPage;
    if (!page)
        page = makePage(tab);
    if (ui->stackedWidget->indexOf(page) < 0)
        ui->stackedWidget->addWidget(page);
    ui->stackedWidget->setCurrentWidget(page);
    keepSubmitLast();
}

void DayWorkChooseStackBase::keepSubmitLast()
{
    confirmLastInTabChain(this, ui->submitButton);
}

// Counts the stored lists and not the pages, so a tab not opened yet is included. With 2 sale and
// 1 rent listings the listing chooser reads 确定(已选售房2套 已选租房1套).
void DayWorkChooseStackBase::updateSubmitText()
{
    ui->submitButton->setText(m_okPattern.arg(chosenCount(1)).arg(chosenCount(2)));
}

DayWorkHouseChooseStackWidget::DayWorkHouseChooseStackWidget(QWidget *parent)
    : DayWorkChooseStackBase(QStringLiteral("DayWorkHouseChooseStackWidget"), QStringLiteral("出售房源"),
                             QStringLiteral("出租房源"), QStringLiteral("确定(已选售房%1套 已选租房%2套)"),
                             QSize(324, 627), parent)
{
}

void DayWorkHouseChooseStackWidget::setChooseData(const Houses &first, const Houses &second)
{
    // Stored before the tab is opened, because makePage reads the lists while it builds a page.
    firstList = first;
    secondList = second;
    updateSubmitText();
    setCurrentPage(1);
}

QWidget *DayWorkHouseChooseStackWidget::makePage(int tab)
{
    auto *page = new DayWorkHouseChooseWidget(tab == 1 ? 0 : 1, this);
    // Preset before the signals are connected, so that filling the page is not taken for a change
    // of the choice.
    page->setChooseList(tab == 1 ? firstList : secondList);
    connect(page, &DayWorkHouseChooseWidget::rowsShown, this, &DayWorkHouseChooseStackWidget::keepSubmitLast);
    connect(page, &DayWorkHouseChooseWidget::chooseValueChange, this, [this, tab](const Houses &list) {
        (tab == 1 ? firstList : secondList) = list;
        updateSubmitText();
    });
    return page;
}

int DayWorkHouseChooseStackWidget::chosenCount(int tab) const
{
    return tab == 1 ? firstList.size() : secondList.size();
}

void DayWorkHouseChooseStackWidget::submitBtnClick()
{
    // Copied before closeWidget() goes out, so nothing its receivers do to the lists can alter
    // what is submitted.
    const Houses first = firstList;
    const Houses second = secondList;
    emit closeWidget();
    emit submitChooseList(first, second);
}

void DayWorkRecordChooseStackWidget::setChooseData(const QList<QVariantMap> &first, const QList<QVariantMap> &second)
{
    firstList = first;
    secondList = second;
    updateSubmitText();
    setCurrentPage(1);
}

// Shared by the makePage of customers and contracts. The preset comes before the connections here
// too, and the captured tab number decides which of the two lists a change replaces.
void DayWorkRecordChooseStackWidget::adopt(int tab, DayWorkServerChooseWidget *page)
{
    page->setChooseList(tab == 1 ? firstList : secondList);
    connect(page, &DayWorkServerChooseWidget::rowsShown, this, &DayWorkRecordChooseStackWidget::keepSubmitLast);
    connect(page, &DayWorkServerChooseWidget::chooseValueChange, this, [this, tab](const QList<QVariantMap> &list) {
        (tab == 1 ? firstList : secondList) = list;
        updateSubmitText();
    });
}

int DayWorkRecordChooseStackWidget::chosenCount(int tab) const
{
    return tab == 1 ? firstList.size() : secondList.size();
}

void DayWorkRecordChooseStackWidget::submitBtnClick()
{
    const QList<QVariantMap> first = firstList;
    const QList<QVariantMap> second = secondList;
    emit closeWidget();
    emit submitChooseList(first, second);
}

DayWorkCustomerChooseStackWidget::DayWorkCustomerChooseStackWidget(QWidget *parent)
    : DayWorkRecordChooseStackWidget(QStringLiteral("DayWorkCustomerChooseStackWidget"), QStringLiteral("购房客户"),
                                     QStringLiteral("租房客户"), QStringLiteral("确定(购房客户%1组 租房客户%2组)"),
                                     QSize(336, 657), parent)
{
}

QWidget *DayWorkCustomerChooseStackWidget::makePage(int tab)
{
    // Tab 1 asks for customers of kind 3, tab 2 for those of kind 4.
    auto *page = new DayWorkCustomerChooseWidget(tab == 1 ? 3 : 4, this);
    adopt(tab, page);
    return page;
}

DayWorkContractChooseStackWidget::DayWorkContractChooseStackWidget(QWidget *parent)
    : DayWorkRecordChooseStackWidget(QStringLiteral("DayWorkContractChooseStackWidget"), QStringLiteral("售房合同"),
                                     QStringLiteral("租房合同"), QStringLiteral("确定(购房合同%1笔 租房合同%2笔)"),
                                     QSize(385, 607), parent)
{
}

QWidget *DayWorkContractChooseStackWidget::makePage(int tab)
{
    // The contract page counts its kinds from 0: sale for tab 1, rent for tab 2.
    auto *page = new DayWorkContractChooseWidget(tab == 1 ? 0 : 1, this);
    adopt(tab, page);
    return page;
}
