#pragma once

#include <QList>
#include <QString>

class QLabel;
class QWidget;

// What a page shows a user whose rights let him look but not change: the
// controls he may not use are disabled and drawn so, and one line beside
// them says why, in the words the server refuses with. A reason in a tip
// alone is seen only by one who hovers.
namespace rightsnotice {

// The line of reason: plain text in the red of the program's other such
// lines, named "label_noRight", 10 px clear on its left. The caller places
// it.
QLabel *makeLine(QWidget *parent, const QString &reason);

// Each control disabled and drawn disabled, its own sheet's colours
// notwithstanding.
void holdBack(const QList<QWidget *> &controls);

} // namespace rightsnotice
