#pragma once

#include <QString>
#include <QStringList>

// What is wrong with a Qt style sheet as Qt reads it, one line each; empty
// when it reads whole. A sheet is either the declarations of one widget
// ("color:red; font:14px;") or a list of rules ("QLabel#x{color:red;}"),
// never both: Qt drops a sheet, or the part after a rule, where a
// declaration stands outside any rule, so what it was meant to style shows
// in the default font and colours.
QStringList styleSheetFaults(const QString &sheet);

class QWidget;

// A form gives a panel a font for what it holds: every label, field and
// button under panel, shown, whose own sheet names no font of its own, must
// show pixelSize px. The faults name each one that does not.
QStringList panelFontFaults(QWidget *panel, int pixelSize);

// Whether control, disabled, is drawn otherwise than enabled: a sheet's own
// colours stay on a disabled control, so one the user may not use can look
// ready. It is enabled for a moment to be drawn live, then disabled again.
bool drawnDisabled(QWidget *control);
