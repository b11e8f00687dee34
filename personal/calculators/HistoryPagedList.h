#pragma once

#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class HistoryRowWidget;
class QPushButton;
class ScrollListWidget;

// A calculator history list: newest first, 17 records a page, paged in
// memory with "上一页" and "下一页". The page number survives every reload
// and deletion; a page beyond the last shows no rows. Each list builds its
// own form (its column captions) and hands its row area and paging buttons
// to attachForm().
class HistoryPagedList : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 17;
    using RowMaker = std::function<HistoryRowWidget *(const QVariantMap &record, QWidget *parent)>;

    void setHistoryList(const QList<QVariantMap> &records);
    void showPage();
    int currentPage() const { return m_currentPage; }
    int pageCount() const { return m_pageCount; }
    QList<HistoryRowWidget *> rows() const;
    // When set, a deleted row reloads through this instead of leaving the
    // records held here.
    void setReload(std::function<void()> reload) { m_reload = std::move(reload); }

signals:
    void chooseItemMap(QVariantMap map);

protected:
    HistoryPagedList(RowMaker makeRow, QWidget *parent);
    void attachForm(ScrollListWidget *list, QPushButton *last, QPushButton *next);

private:
    void previousPage();
    void nextPage();
    void recount();
    void removeRecord(const QVariantMap &record);

    RowMaker m_makeRow;
    ScrollListWidget *m_list = nullptr;
    QList<QPointer<HistoryRowWidget>> m_rows;
    QList<QVariantMap> m_records;
    std::function<void()> m_reload;
    int m_currentPage = 1;
    int m_pageCount = 0;
};
