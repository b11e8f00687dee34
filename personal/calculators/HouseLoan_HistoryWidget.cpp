/*
 * Splits the saved loan records into two paged lists, by amount and by area, and lets the tree
 * pick which one is shown. Loading runs during construction and again through the reload callback
 * both lists hold, so the rows come from the table each time. A record chosen in either list goes
 * out unchanged through calculateMap.
 */
#include "HouseLoan_HistoryWidget.h"
#include "ui_HouseLoan_HistoryWidget.h"

#include "Houseloan_History_ForLoanWidget.h"
#include "Houseloan_History_ForSizeWidget.h"

#include "storage/LoanMessage_DataSqlTable.h"
#include "widgets/keyboard/TreeKeys.h"

#include <QTreeWidget>

HouseLoan_HistoryWidget::HouseLoan_HistoryWidget(QWidget *parent) : QWidget(parent), ui(new Ui::HouseLoan_HistoryWidget)
{
    ui->setupUi(this);
    auto *top = new QTreeWidgetItem(ui->treeWidget, {QStringLiteral("历史计算")});
    auto *byAmount = new QTreeWidgetItem(top, {QStringLiteral("按贷款额度计算")});
    new QTreeWidgetItem(top, {QStringLiteral("按面积计算")});
    top->setExpanded(true);
    ui->treeWidget->setCurrentItem(byAmount);
    m_loanList = new Houseloan_History_ForLoanWidget(this);
    m_sizeList = new Houseloan_History_ForSizeWidget(this);
    ui->stackedWidget->addWidget(m_loanList);
    ui->stackedWidget->addWidget(m_sizeList);
    ui->stackedWidget->setCurrentWidget(m_loanList);
    // As on the tax page, a deleted row reloads both lists from the table: a
    // delete that failed leaves its row where it is.
    m_loanList->setReload([this] { loadHistory(); });
    m_sizeList->setReload([this] { loadHistory(); });
    connect(m_loanList, &HistoryPagedList::chooseItemMap, this, &HouseLoan_HistoryWidget::calculateMap);
    connect(m_sizeList, &HistoryPagedList::chooseItemMap, this, &HouseLoan_HistoryWidget::calculateMap);
    loadHistory();
    // The heading has no parent and is ignored, so pressing it leaves the page as it is. The
    // children are told apart by position, so the order they were added in above must stay amount,
    // then area.
    const auto choose = [this](QTreeWidgetItem *item) {
        if (!item || !item->parent())
            return;
        const int at = item->parent()->indexOfChild(item);
        if (at == 0)
            ui->stackedWidget->setCurrentWidget(m_loanList);
        else if (at == 1)
            ui->stackedWidget->setCurrentWidget(m_sizeList);
    };
    connect(ui->treeWidget, &QTreeWidget::itemPressed, this, choose);
    chooseTreeItemsByKeys(ui->treeWidget, this, [choose](QTreeWidgetItem *item, bool) { choose(item); });
}

HouseLoan_HistoryWidget::~HouseLoan_HistoryWidget() = default;

void HouseLoan_HistoryWidget::loadHistory()
{
    QList<QVariantMap> byAmount, byArea;
    const QList<QVariantMap> saved = LoanMessage_DataSqlTable().getLoanList();
    // Walking backwards puts the record returned last at the head: A(1), B(2), C(1) gives C, A by
    // amount and B by area.
    for (int i = saved.size() - 1; i >= 0; --i) {
        bool ok = false;
        // Only a number equal to 1 goes to the amount list; an empty or non-numeric text falls to
        // the area list with the rest.
        const int method = saved.at(i).value(QStringLiteral("calculate")).toString().toInt(&ok, 10);
        (ok && method == 1 ? byAmount : byArea) << saved.at(i);
    }
    m_loanList->setHistoryList(byAmount);
    m_sizeList->setHistoryList(byArea);
}
