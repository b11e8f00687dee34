#pragma once

#include "widgets/keyboard/TypedWork.h"

// The page of a list that turns its own pages ("上一页", "下一页"): the page
// whose rows are on show and the page the newest load asked for. The page on
// show moves only when that load's reply is accepted, so a failed turn leaves
// the page, its text and the rows as they were, and the next turn starts from
// the page still on show.
class PageTurn
{
public:
    // The page whose rows are on show.
    int shown() const { return m_shown; }
    // The page the newest load asked for.
    int asked() const { return m_asked; }
    // For a load about to be sent: it asks for page (at least 1).
    int ask(int page)
    {
        // A field whose change asks for the list again only filters it.
        noteListReload();
        ++m_loads;
        m_asked = page < 1 ? 1 : page;
        return m_asked;
    }
    // The number of the newest load: a reply to an older one (sent before
    // the last ask) is not shown.
    int newest() const { return m_loads; }
    // For a reload of the page on show.
    int askShown() { return ask(m_shown); }
    // The newest load's reply was accepted: its page is on show now.
    void accept() { m_shown = m_asked; }
    // Shows page at once, without a load (a list made on a known page).
    void show(int page) { m_shown = ask(page); }

private:
    int m_shown = 1;
    int m_asked = 1;
    int m_loads = 0;
};
