#pragma once

#include <QString>

#include <functional>

class QWidget;

// Asks for one new entry of a list that travels joined by "," (contract
// tags, charge subjects, step names): the one-line input pop-up over page.
// An empty text changes nothing; a text holding "," is refused with
// commaWarning, since the list would split it when it comes back; any other
// text closes the pop-up and goes to accepted, as typed.
void askForListEntry(QWidget *page, const QString &title, const QString &placeholder, const QString &commaWarning,
                     const std::function<void(const QString &)> &accepted);
