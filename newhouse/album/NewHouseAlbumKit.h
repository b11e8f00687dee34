#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class QWidget;

// What the album tab and its photo pages share: the section right and the
// question before a delete.
namespace newhousealbum {

// The section every album and house-type action is guarded by.
QString sectionName();

// Whether the signed-in user may do what permission item guards for the
// album section: a manager always, anyone else when the item is selected and
// its sub-items name the section whole.
bool sectionAllowed(QObject *owner, int item);


// Asks text with sure and cancel; onSure runs only after "确定".
void askThen(QWidget *parent, const QString &text, std::function<void()> onSure);

} // namespace newhousealbum
