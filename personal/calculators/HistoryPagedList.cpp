/*
 * Holds all records in memory but builds row widgets for the current page only. New records, page
 * turns and removals end in showPage(), which drops the old rows and makes new ones. attachForm()
 * must run before rows are shown, because showPage() works on the list it stores.
 */
#include "HistoryPagedList.h"

#include "HistoryRowWidget.h"

#include "widgets/popups/AlertWidget.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QPushButton>

HistoryPagedList::HistoryPagedList(RowMaker makeRow, QWidget *parent)
    : QWidget(parent), m_makeRow(std::move(makeRow))
{
}

void HistoryPagedList::attachForm(ScrollListWidget *list, QPushButton *last, QPushButton *next)
{
    m_list = list;
    m_list->setMoreButtonVisible(false);
    connect(last, &QPushButton::clicked, this, &HistoryPagedList::previousPage);
    connect(next, &QPushButton::clicked, this, &HistoryPagedList::nextPage);
}

void HistoryPagedList::setHistoryList(const QList<QVariantMap> &records)
{
    m_records = records;
    recount();
    showPage();
}

void HistoryPagedList::recount()
{
    // Rounds up: 18 records give (18 + 16) / 17 = 2 pages, and an empty list gives 0.
    m_pageCount = (m_records.size() + kPageSize - 1) / kPageSize;
}

QList<HistoryRowWidget *> HistoryPagedList::rows() const
{
    QList<HistoryRowWidget *> out;
    for (const QPointer<HistoryRowWidget> &row : m_rows) {
        // A QPointer becomes null when its row is destroyed, so such rows are skipped.
        if (row)
            out << row.data();
    }
    return out;
}

void HistoryPagedList::showPage()
{
    for (const QPointer<HistoryRowWidget> &row : qAsConst(m_rows)) {
        if (row)
            m_list->removeItem(row);
    }
    m_rows.clear();
    // Page 2 starts at index 17. If that lies past the end, the loop body does not run.
    const int first = (m_currentPage - 1) * kPageSize;
    for (int k = 0; k < kPageSize && first + k < m_records.size(); ++k) {
        const QVariantMap record = m_records.at(first + k);
        HistoryRowWidget *row = m_makeRow(record, this);
        m_list->addItem(k, row);
        m_rows << row;
        // The handler keeps its own copy of the record, so it stays valid when m_records changes.
        connect(row, &HistoryRowWidget::deleteSuccess, this, [this, record] {
            if (m_reload)
                m_reload();
            else
                removeRecord(record);
        });
        connect(row, &HistoryRowWidget::clickItem, this, [this, record] { emit chooseItemMap(record); });
    }
}

void HistoryPagedList::removeRecord(const QVariantMap &record)
{
    // Searches by content because positions shift as records are removed.
    const int at = m_records.indexOf(record);
    if (at >= 0)
        m_records.removeAt(at);
    recount();
    showPage();
}

void HistoryPagedList::previousPage()
{
    if (m_currentPage <= 1) {
        showWarning(QStringLiteral("当前已是第一页无法继续向上翻页！"));
        return;
    }
    --m_currentPage;
    showPage();
}

void HistoryPagedList::nextPage()
{
    // With no records m_pageCount is 0, so page 1 already counts as the last.
    if (m_currentPage < m_pageCount) {
        ++m_currentPage;
        showPage();
        return;
    }
    showWarning(QStringLiteral("当前已是最后一页无法继续向下翻页！"));
}
