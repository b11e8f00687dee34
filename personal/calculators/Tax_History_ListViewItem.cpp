#include "Tax_History_ListViewItem.h"

#include "CalculatorKit.h"

#include "storage/TaxMessage_DataSqlTable.h"

#include <QLabel>

Tax_History_ListViewItem::Tax_History_ListViewItem(QWidget *parent) : HistoryRowWidget(parent)
{
    setObjectName(QStringLiteral("Tax_History_ListViewItem"));
    m_type = addColumn("houseTypeLabel");
    m_price = addColumn("priceLabel");
    m_size = addColumn("sizeLabel");
    m_year = addColumn("yearLabel");
    m_buy = addColumn("firstHouseLabel");
    m_sell = addColumn("sellLabel");
    m_time = addColumn("timeLabel");
    finishColumns();
}

void Tax_History_ListViewItem::setItemData(const QString &housetype, const QString &price, const QString &size,
                                           const QString &year, const QString &buy, const QString &sell,
                                           const QString &time, int id)
{
    m_type->setText(housetype);
    m_price->setText(QStringLiteral("%1万").arg(price));
    m_size->setText(QStringLiteral("%1平").arg(size));
    m_year->setText(year);
    m_buy->setText(buy);
    m_sell->setText(sell);
    m_time->setText(calc::stampText(time));
    setRecordId(id);
}

void Tax_History_ListViewItem::deleteRecord(int id)
{
    TaxMessage_DataSqlTable().deleteTax(id);
}
