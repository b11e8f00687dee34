#pragma once

class QString;
class QWidget;

// A tooltip a widget shows by hand as the mouse comes over it (a cut text's
// whole text, a hint). The tip belongs to that widget: it goes when the mouse
// leaves it, when the widget or the pop-up holding it is hidden or closed, and
// when it is deleted. A tip shown for no widget stays on screen after the
// pop-up it came from has closed.
namespace hovertip {

void show(QWidget *owner, const QString &text);
// Takes the tip away if owner's is the one shown.
void hide(QWidget *owner);

} // namespace hovertip
