#pragma once

#include "core/RequestTrail.h"

#include <QList>
#include <QPointer>
#include <QSet>

#include <memory>

class QWidget;

// The presses of a list whose rows act. A row's button that writes (审批,
// 删除, 置顶, 上移 …) has the page reload the list, and while the old rows go
// and the new ones are laid out a press meant for one row lands on another:
// the second click of a double click on 审批 approved the outing that moved
// into the place of the one approved. So a press on a row's button is one
// act on its own record:
// - the server calls the press sends (and those their answers send, the
//   reload) are its trail; until the last has ended and the rows it made anew
//   have been painted, the rows take no press (mouse, Space, Return);
// - a confirmation or form the press opens acts for the row: what its buttons
//   send holds the rows the same way;
// - the second press of a double click is none of its own when the first
//   acted (sent a call, made rows anew) or the rows were made anew between;
//   when the first acted in a window the row's press opened (an item of its
//   menu), the second is none on any widget of the rows it comes to.
// Nothing is held while a press sends nothing; a call the press sends that
// belongs to another window (a detail it opens) holds nothing.
//
// The kit's lists (ScrollListWidget, HoverTableWidget) hold their rows so
// themselves; another list holds its own with one line:
//   new RowPressHold(rowsContainer);
class RowPressHold : public RequestTrail
{
    Q_OBJECT

public:
    // rows: the widget every row of the list stands in; the hold is its child.
    explicit RowPressHold(QWidget *rows);
    ~RowPressHold() override;
    // The hold of the rows in rows (a ScrollListWidget, a HoverTableWidget's
    // viewport), or null.
    static RowPressHold *of(const QWidget *rows);

    // Rows the page is making anew are held until this is false.
    bool isHeld() const { return m_held; }
    // The rows were made anew: the kit's lists tell it as they refill (row:
    // the row just made; null: rows went). Other lists need not: children
    // coming and going inside the rows while a press is handled or held are
    // seen.
    void rowsRebuilt(QWidget *row = nullptr);

signals:
    // Presses count again.
    void released();

protected:
    bool joinRequest(QObject *request) override;
    void leaveRequest(QObject *request) override;

private:
    friend class RowPressGate;

    // A press on a row's button (or on a button of a window it opened) is
    // being handled: what it sends until the event loop turns is its trail.
    // inFollower: the press is in a window a row's press opened.
    void arm(bool inFollower);
    void disarm();
    void beginHold();
    // The trail has ended: presses count again once the rows made anew are
    // painted (at once when none were or the list is not on screen).
    void settle();
    void release();
    void releaseLater(int afterMs);
    void follow(QWidget *window);
    bool concerns(const QWidget *widget) const;
    bool painted(const QWidget *widget) const;
    // Whether the gate looks at rows coming and going and at paints for it.
    void countActive();

    QPointer<QWidget> m_rows;
    bool m_held = false;
    bool m_waitingForPaint = false;
    bool m_rebuilt = false;
    bool m_counted = false;
    int m_generation = 0;
    std::unique_ptr<RequestTrail::Scope> m_scope;
    // A press is being handled; the presses counted then, at the last press
    // that acted, and at the last making anew of the rows.
    bool m_armed = false;
    quint64 m_armedPress = 0;
    quint64 m_actedAt = 0;
    quint64 m_rebuiltAt = 0;
    // The press that acted (and the one being handled) was in a window a
    // row's press opened, not on the rows.
    bool m_armedInFollower = false;
    bool m_actedInFollower = false;
    QSet<QObject *> m_requests;
    // Rows made since the hold began: the paint of one shows them.
    QList<QPointer<QWidget>> m_newRows;
    // Windows a row's press opened (a confirmation, a form).
    QList<QPointer<QWidget>> m_followers;
};
