#pragma once

#include <QString>

// Buttons, check boxes, menu actions and tabs read "&" as the mark of a
// keyboard shortcut: a state named "急售&<b>" would show as "急售<b>" with
// "<" underlined. Texts from the server or a user go into such widgets
// through literalAmpersands, and are read back with shownText.
//
//   box->setText(literalAmpersands(state));
//   const QString state = shownText(box->text());

// text with every "&" doubled, so that each shows as itself.
QString literalAmpersands(const QString &text);
// The text a widget shows for label (a literalAmpersands result): "&&" back
// to "&".
QString shownText(const QString &label);
