#pragma once

#include <QLabel>

// A unit label drawn inside a field's box ("元" after a price): a click on it
// puts the caret in its field, as a click anywhere in the box would, rather
// than leaving the focus where it was.
inline void unitFocusesField(QLabel *unit, QWidget *field)
{
    unit->setFocusPolicy(Qt::ClickFocus);
    unit->setFocusProxy(field);
}
