#pragma once

// The record a detail page shows out of its list page's ids, and the one it
// has asked the server for. A step to another row ("上一条", "下一条") is
// committed only when its reply is accepted: after a failed or wrong reply
// the page's actions, reloads and further steps still go to the record
// shown. Before the first reply the page starts from the row asked for.
template<typename Id>
class RecordStep
{
public:
    // The page asks the server for the record of row.
    void ask(int row, const Id &id)
    {
        m_askedRow = row;
        m_askedId = id;
        if (!m_shown) {
            m_row = row;
            m_id = id;
        }
    }
    // The reply of the last ask was accepted and is shown.
    void accept()
    {
        m_row = m_askedRow;
        m_id = m_askedId;
        m_shown = true;
        ++m_records;
    }
    // The record of id arrived readable, from a step or a reload: the step
    // is committed when id is the one asked for last. True when that changed
    // the row or the record shown (a step, not a reload).
    bool arrived(const Id &id)
    {
        if (!(id == m_askedId))
            return false;
        const bool moved = m_row != m_askedRow || !(m_id == m_askedId);
        accept();
        return moved;
    }
    // The record shown as an action that turns its state over (收藏) is
    // sent. Its answer says the server turned that state; the page may turn
    // it over itself only on the very record it was sent from.
    struct Sent
    {
        Id id{};
        int records = -1;
    };
    Sent sent() const { return {m_id, m_records}; }
    // What the page does with the answer to an action sent at sent:
    // Turn the state shown (no record came in meanwhile); Reload the record
    // shown (the same one came in again, from a step away and back or a
    // reload, and may already hold the new state or not); Keep what is shown
    // (another record is shown, or one is on its way: the server holds the
    // change and it shows when that record is loaded again).
    enum class Answer { Turn, Reload, Keep };
    Answer answerTo(const Sent &sent) const
    {
        if (!m_shown || !(m_id == sent.id))
            return Answer::Keep;
        if (m_records == sent.records)
            return Answer::Turn;
        // A step under way brings its own record; a reload now would
        // take its place.
        return m_askedId == m_id ? Answer::Reload : Answer::Keep;
    }
    // The answer to an action sent at sent, acted on: turn() turns the state
    // shown over, reload() asks for the record shown again; nothing else
    // when another record is shown or on its way.
    template<typename Turn, typename Reload>
    void answer(const Sent &sent, Turn turn, Reload reload) const
    {
        switch (answerTo(sent)) {
        case Answer::Turn:
            turn();
            break;
        case Answer::Reload:
            reload();
            break;
        case Answer::Keep:
            break;
        }
    }
    // Whether a reply has been accepted yet.
    bool shown() const { return m_shown; }
    int row() const { return m_row; }
    const Id &id() const { return m_id; }
    const Id &askedId() const { return m_askedId; }

private:
    int m_row = 0;
    Id m_id{};
    int m_askedRow = 0;
    Id m_askedId{};
    bool m_shown = false;
    int m_records = 0;
};
