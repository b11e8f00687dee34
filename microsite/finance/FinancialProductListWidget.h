#pragma once

#include "widgets/lists/AppliedFilters.h"
#include "microsite/finance/FinancialModels.h"

#include <QJsonValue>
#include <QPointer>
#include <QWidget>

#include <memory>

class CustomComboBox;
class LatestRequest;
class ListPager;
class LocalSocketServerObject;
class QLineEdit;
class QProgressIndicator;
class ScrollListWidget;

namespace Ui {
class FinancialProductListWidget;
class MircroWebSiteFinancialListWidget;
}

// The agency's loan products as cards, one server page at a time, filtered
// by loan type, repayment way, name and amount. From a card the user opens
// the detail, reorders or deletes the product. Any change of a product on
// this or another client of the user (the LAN's financial notice) reloads
// the page.
class FinancialProductListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit FinancialProductListWidget(QWidget *parent = nullptr);
    ~FinancialProductListWidget() override;

    QList<FinancialProductList_Model::ListData> records() const { return m_records; }
    QList<QWidget *> cards() const;
    ListPager *pager() const { return m_pager; }
    // The filters as typed, for 搜索 to apply; false (said at the field when
    // warn) when a typed amount is no amount or the range is the wrong way
    // round.
    bool typedFilters(bool warn, AppliedFilters::Fields *fields) const;
    // The body of the list request for page with the filters last searched.
    QByteArray listBody(int page) const;

public slots:
    void refresh();
    void showAlert(QString text);
    void downloadComboxList();
    void deal_comboboxData(QJsonValue value);
    void downloadData();
    // A new search or filter: its first page.
    void search();
    void deal_ListData(QJsonValue value);
    void showListView();
    void clickItem(FinancialProductList_Model::ListData model);
    void deleteItem(FinancialProductList_Model::ListData model);
    void listSort(RecordId id, int type);

protected:
    // The site's list: the same page on its own form, with the site-state
    // filter and put up / take down in place of delete.
    FinancialProductListWidget(QWidget *parent, bool site);
    void putDownOrUpHouse(FinancialProductList_Model::ListData model);

private:
    void setUp();

    const bool m_site;
    std::unique_ptr<Ui::FinancialProductListWidget> ui;
    std::unique_ptr<Ui::MircroWebSiteFinancialListWidget> siteUi;
    CustomComboBox *m_loanType = nullptr;
    CustomComboBox *m_way = nullptr;
    CustomComboBox *m_shangJia = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_priceUp = nullptr;
    QLineEdit *m_priceDown = nullptr;
    ScrollListWidget *m_list = nullptr;
    ListPager *m_pager = nullptr;
    QList<FinancialProductList_Model::ListData> m_records;
    AppliedFilters m_applied;
    LatestRequest *m_listRequest = nullptr;
    // The product a move was asked for: its card made anew gets the keyboard.
    RecordId m_moved;
    LatestRequest *m_choicesRequest = nullptr;
    LocalSocketServerObject *m_bus = nullptr;
    QPointer<QProgressIndicator> m_busy;
};

// The products of the micro website: which of them the public site shows
// and in which order.
class MircroWebSiteFinancialListWidget : public FinancialProductListWidget
{
    Q_OBJECT

public:
    explicit MircroWebSiteFinancialListWidget(QWidget *parent = nullptr);
    void refreshList() { refresh(); }
};
