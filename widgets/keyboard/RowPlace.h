#pragma once

#include "core/RecordId.h"

#include <QByteArray>
#include <QList>
#include <QPointer>

class QWidget;

// The rows of a list that its page makes anew after an action (the reload
// after 绑定, 点击完成 or 修改, the cards after a move) name their place in the
// list and, where they show one, their record. What the keys held on a row
// goes over to the rows made anew by them: the keyboard of a control that goes
// with its row (KeyboardKeeper) goes to the row of the same record, else to the
// row now in the old one's place; the mark of a list whose rows the keys open
// (openRowsByKeys) goes to the row of the same record only.
//
// ScrollListWidget places its rows itself; a page gives each row its record
// (setRowRecord) and a list laid out by the page (a grid of tiles) its places.
void setRowPlace(QWidget *row, int place);
void setRowRecord(QWidget *row, RecordId record);
RecordId rowRecordOf(const QWidget *row);

// Where a row stood in its list, found again among the rows made anew.
class RowPlace
{
public:
    RowPlace() = default;
    // The place of the row that is widget or holds it; none when widget
    // stands in no row.
    explicit RowPlace(const QWidget *widget);

    bool isValid() const { return !m_holder.isNull(); }
    RecordId record() const { return m_record; }

    // The row that stands for this one now: the row itself while it stands,
    // else the row of the same record, else the row now in its place (the
    // last where the list has become shorter); null when the list has none.
    QWidget *rowNow() const;
    // Where the keyboard goes in the rows now: in rowNow(), the control of
    // the name that had it, else the row's first stop; a row with no stop
    // (a step done, its buttons gone) gives way to the nearest row after it
    // that has one, else before it.
    QWidget *stopNow() const;
    // Gives the keyboard to stopNow(), scrolled into view; false when there
    // is no stop to give it to.
    bool giveKeyboard() const;

private:
    QPointer<QWidget> m_holder;
    QPointer<QWidget> m_row;
    RecordId m_record;
    int m_place = -1;
    // The name of the control inside the row that had the keyboard; empty
    // when the row itself had it.
    QByteArray m_control;
};

// Whether Tab can give widget the keyboard now: it takes Tab, is shown and
// enabled, and hands the keyboard to no proxy.
bool isKeyboardStop(const QWidget *widget);

// The rows of the list holder holds, in their places, as they stand now.
QList<QWidget *> rowsStandingIn(const QWidget *holder);
// The stop of row named name (else its first stop, else the row itself where
// it is one); null when the row has none.
QWidget *keyboardStopIn(QWidget *row, const QByteArray &name = QByteArray());
