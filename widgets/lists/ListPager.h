#pragma once

#include "widgets/lists/PageTurn.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The paging bar under the server-paged lists: the page size box, the page
// count and total, the page number box with "跳转", and back ten, back one,
// forward one and forward ten. It keeps the page, refuses the steps that
// lead nowhere with the list's warnings, and tells its list which page to
// load; the list reports the total of each reply it accepts back. The page
// on show moves only then: a turn whose reply failed leaves the page, its
// texts and the rows as they were, and the next step starts from there.
class ListPager : public QWidget
{
    Q_OBJECT

public:
    explicit ListPager(QWidget *parent = nullptr);

    // What a list may set where its pager speaks or reads otherwise: the
    // warnings of the steps that lead nowhere, whether "<<" on the first
    // page warns, whether a jump below page 1 goes to page 1, and the page
    // sizes a user may type into the size box (0 for none), taking effect
    // with the next load.
    struct Rules
    {
        QString firstPage = QStringLiteral("亲，当前已是第一页无法再翻到上一页了！");
        QString lastPage = QStringLiteral("亲，当前已是最后一页无法再翻到下一页了！");
        QString noTenMore = QStringLiteral("后面没有十页内容了！");
        QString badJump = QStringLiteral("请选择有效的页数！");
        bool warnBackTenOnFirst = false;
        bool jumpBelowOneIsFirst = false;
        int typedSizeMax = 0;
    };
    void setRules(const Rules &rules);

    // A label between the jump and the step buttons (a list's sums), once:
    // centred between them, or gapAfterJump pixels after the jump.
    QLabel *addMiddleLabel(const QString &objectName, int gapAfterJump = -1);

    // The page whose rows are on show.
    int pageIndex() const { return m_pages.shown(); }
    // For a load about to be sent: the page it asks for (the one chosen by
    // the last step or setNextPage(), else the page on show), remembered so
    // that the reply's total shows it.
    int askPage();
    // The size the next load asks with.
    int pageSize() const { return m_pageSize; }
    // For a load about to be sent: the size it asks with, remembered so its
    // reply is checked and counted by that size even when a smaller one is
    // typed while it is out.
    int askPageSize();
    // The size the newest load asked with (the current size for a list that
    // never asks through askPageSize()).
    int askedPageSize() const { return m_askedPageSize > 0 ? m_askedPageSize : m_pageSize; }
    // Counted in 64 bits: a total near what an int holds still has its
    // pages, and one past it is read whole.
    qint64 pageCount() const { return m_pageCount; }
    // After setTotal with a reply of no rows: the list's last page when the
    // page asked lies past the end (its last rows went meanwhile: deleted,
    // or moved out of the filter), so that it is asked instead of an empty
    // page; 0 when the reply stands.
    int lastPageInsteadOfNone(bool noRows) const
    {
        return noRows && m_pageCount > 0 && pageIndex() > m_pageCount ? static_cast<int>(m_pageCount) : 0;
    }
    qint64 totalCount() const { return m_totalCount; }

    // Sets and shows the page without loading it.
    void setPageIndex(int page);
    // The page the next load asks for (a new search's first page); shown
    // when that load's reply is accepted.
    void setNextPage(int page);
    // Sets and shows the page size (at least 1); the count follows.
    void setPageSize(int size);
    // The size the next load asks with (at least 1): the count on show stays
    // that of the rows shown until the next reply's total arrives.
    void setNextPageSize(int size);
    // An accepted reply's total: the page it asked for is now on show, and
    // the page count (by the size asked), the description and the page box
    // follow.
    void setTotal(qint64 total);

    QLineEdit *pageSizeEdit() const { return m_pageSizeEdit; }
    QLineEdit *pageIndexEdit() const { return m_pageIndexEdit; }
    QLabel *description() const { return m_description; }

public slots:
    void lastTenPage();
    void lastPage();
    void nextPage();
    void nextTenPage();
    // The page typed in the page box, when it exists.
    void jumpPage();

signals:
    // The page is set: the list loads it.
    void pageChosen(int page);

private:
    void showState();
    void recount();
    void moveTo(int page);

    Rules m_rules;
    PageTurn m_pages;
    int m_nextPage = 0;
    int m_pageSize = 20;
    int m_askedPageSize = 0;
    qint64 m_pageCount = 0;
    qint64 m_totalCount = 0;
    QLineEdit *m_pageSizeEdit = nullptr;
    QLineEdit *m_pageIndexEdit = nullptr;
    QLabel *m_description = nullptr;
    QLabel *m_middle = nullptr;
};
