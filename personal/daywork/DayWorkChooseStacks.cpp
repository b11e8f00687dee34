#include "DayWorkChooseStacks.h"

#include "DayWorkServerChooseWidget.h"

#include "DayWorkPeople.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

DayWorkChooseStackBase::DayWorkChooseStackBase(const QString &objectName, const QString &first, const QString &second,
                                               const QString &okPattern, QWidget *parent)
    : QWidget(parent)
    , m_okPattern(okPattern)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#%1{font: 14px \"微软雅黑\";\nbackground-color: rgb(255, 255, 255);}").arg(objectName));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QHBoxLayout *bar = daywork::navBar(this, layout);
    QWidget *nav = bar->parentWidget();
    bar->setContentsMargins(0, 0, 10, 0);
    bar->addSpacing(45);
    bar->addStretch();
    const QString texts[2] = {first, second};
    for (int i = 0; i < 2; ++i) {
        m_tabs[i] = new QPushButton(texts[i], nav);
        m_tabs[i]->setObjectName(QStringLiteral("btn_%1").arg(i + 1));
        m_tabs[i]->setMinimumSize(80, 30);
        m_tabs[i]->setMaximumWidth(120);
        m_tabs[i]->setFlat(true);
        m_tabs[i]->setCursor(Qt::PointingHandCursor);
        m_tabs[i]->setStyleSheet(daywork::tabStyle(false));
        bar->addWidget(m_tabs[i]);
    }
    bar->addStretch();
    QPushButton *close = daywork::closeButton(nav);
    bar->addWidget(close);
    bar->addSpacing(15);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    layout->addWidget(m_stack, 1);
    auto *band = new QWidget(this);
    band->setObjectName(QStringLiteral("widget_53"));
    band->setFixedHeight(50);
    auto *bandLayout = new QHBoxLayout(band);
    bandLayout->setContentsMargins(10, 3, 10, 10);
    m_submit = new QPushButton(band);
    m_submit->setObjectName(QStringLiteral("submitButton"));
    m_submit->setFixedHeight(34);
    m_submit->setMaximumWidth(300);
    m_submit->setCursor(Qt::PointingHandCursor);
    m_submit->setStyleSheet(QStringLiteral("background-color: rgb(12, 145, 235);\ncolor: rgb(255, 255, 255);\nborder:0px;\n"
                                           "font: 15px \"微软雅黑\";\nborder-radius:17px;"));
    bandLayout->addWidget(m_submit);
    layout->addWidget(band);
    m_submit->setText(m_okPattern.arg(0).arg(0));
    connect(close, &QPushButton::clicked, this, &DayWorkChooseStackBase::closeWidget);
    connect(m_submit, &QPushButton::clicked, this, &DayWorkChooseStackBase::submitBtnClick);
    childWidgetSwitch();
}

void DayWorkChooseStackBase::childWidgetSwitch()
{
    connect(m_tabs[0], &QPushButton::clicked, this, [this] { setCurrentPage(1); });
    connect(m_tabs[1], &QPushButton::clicked, this, [this] { setCurrentPage(2); });
}

int DayWorkChooseStackBase::currentTab() const
{
    QWidget *shown = m_stack->currentWidget();
    return shown && shown == firstPage ? 1 : shown && shown == secondPage ? 2 : 0;
}

void DayWorkChooseStackBase::setCurrentPage(int chooseIndex)
{
    m_tabs[0]->setStyleSheet(daywork::tabStyle(false));
    m_tabs[1]->setStyleSheet(daywork::tabStyle(false));
    if (chooseIndex > 2)
        return;
    const int tab = chooseIndex < 2 ? 1 : 2;
    m_tabs[tab - 1]->setStyleSheet(daywork::tabStyle(true));
    QWidget *&page = tab == 1 ? firstPage : secondPage;
    if (!page)
        page = makePage(tab);
    if (m_stack->indexOf(page) < 0)
        m_stack->addWidget(page);
    m_stack->setCurrentWidget(page);
}

void DayWorkChooseStackBase::updateSubmitText()
{
    m_submit->setText(m_okPattern.arg(chosenCount(1)).arg(chosenCount(2)));
}

DayWorkHouseChooseStackWidget::DayWorkHouseChooseStackWidget(QWidget *parent)
    : DayWorkChooseStackBase(QStringLiteral("DayWorkHouseChooseStackWidget"), QStringLiteral("出售房源"),
                             QStringLiteral("出租房源"), QStringLiteral("确定(已选售房%1套 已选租房%2套)"), parent)
{
}

void DayWorkHouseChooseStackWidget::setChooseData(const Houses &first, const Houses &second)
{
    firstList = first;
    secondList = second;
    updateSubmitText();
    setCurrentPage(1);
}

QWidget *DayWorkHouseChooseStackWidget::makePage(int tab)
{
    auto *page = new DayWorkHouseChooseWidget(tab == 1 ? 0 : 1, this);
    page->setChooseList(tab == 1 ? firstList : secondList);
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

void DayWorkRecordChooseStackWidget::adopt(int tab, DayWorkServerChooseWidget *page)
{
    page->setChooseList(tab == 1 ? firstList : secondList);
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
                                     QStringLiteral("租房客户"), QStringLiteral("确定(购房客户%1组 租房客户%2组)"), parent)
{
}

QWidget *DayWorkCustomerChooseStackWidget::makePage(int tab)
{
    auto *page = new DayWorkCustomerChooseWidget(tab == 1 ? 3 : 4, this);
    adopt(tab, page);
    return page;
}

DayWorkContractChooseStackWidget::DayWorkContractChooseStackWidget(QWidget *parent)
    : DayWorkRecordChooseStackWidget(QStringLiteral("DayWorkContractChooseStackWidget"), QStringLiteral("售房合同"),
                                     QStringLiteral("租房合同"), QStringLiteral("确定(购房合同%1笔 租房合同%2笔)"), parent)
{
}

QWidget *DayWorkContractChooseStackWidget::makePage(int tab)
{
    auto *page = new DayWorkContractChooseWidget(tab == 1 ? 0 : 1, this);
    adopt(tab, page);
    return page;
}
