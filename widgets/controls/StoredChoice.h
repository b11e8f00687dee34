#pragma once

class QComboBox;
class QString;

// Shows a stored choice in its box. One the box's list does not hold (a
// state, a kind or a way the company's list no longer has) gets an entry of
// its own, chosen, so that a save that leaves the box alone sends it back as
// stored rather than the list's first. An empty stored value changes the box
// only where the list has an empty entry.
void showStoredChoice(QComboBox *box, const QString &stored);
