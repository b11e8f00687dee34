#pragma once

class QWidget;

// A form's Tab chain is its fields in reading order, then the button that
// confirms them. Qt chains widgets in the order they were made, so a form
// that makes its button bar first, or adds rows later (a tick per step, a
// picture per slot), would put the button in the middle: Tab then circles
// the fields and never reaches it, or the form opens on it. Call this once
// the form's fields are all made (again after adding rows): confirm moves
// after the last control of form that Tab reaches.
void confirmLastInTabChain(QWidget *form, QWidget *confirm);

// group (a row added to a form) is read where it stands, not where it was
// made: its stops, in their own order, follow before in the Tab chain.
// Returns group's last stop (before when it has none), for the next row.
QWidget *followInTabChain(QWidget *before, QWidget *group);
