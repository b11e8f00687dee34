#include "widgets/kit/TabChain.h"

#include <QList>
#include <QWidget>

namespace {

bool takesTab(const QWidget *w)
{
    return w->focusPolicy() & Qt::TabFocus;
}

// The inner field of an editable drop-down hands its focus to the box, and
// Qt's setTabOrder then places what follows the box after that field, which
// stands in the chain where it was made (often after the form's last
// button). While second is placed, the inner fields of both count as none.
void placeAfter(QWidget *first, QWidget *second)
{
    QList<QWidget *> lifted;
    for (QWidget *owner : {first, second}) {
        for (QObject *child : owner->children()) {
            auto *inner = qobject_cast<QWidget *>(child);
            if (inner && inner->focusProxy() == owner) {
                inner->setFocusProxy(nullptr);
                lifted << inner;
            }
        }
    }
    QWidget::setTabOrder(first, second);
    for (QWidget *inner : qAsConst(lifted))
        inner->setFocusProxy(inner->parentWidget());
}

} // namespace

void confirmLastInTabChain(QWidget *form, QWidget *confirm)
{
    if (!form || !confirm)
        return;
    QWidget *lastField = nullptr;
    for (QWidget *w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain()) {
        if (w != confirm && !confirm->isAncestorOf(w) && form->isAncestorOf(w) && takesTab(w) && !w->focusProxy())
            lastField = w;
    }
    if (lastField)
        placeAfter(lastField, confirm);
}

QWidget *chainAfter(QWidget *after, QWidget *part)
{
    if (!after || !part || after == part || part->isAncestorOf(after))
        return after;
    // The part's controls in the order Tab walks them now; the inner field of
    // an editable box goes with its box.
    QList<QWidget *> controls;
    for (QWidget *w = part->nextInFocusChain(); w && w != part; w = w->nextInFocusChain()) {
        if (part->isAncestorOf(w) && takesTab(w) && !w->focusProxy() && !controls.contains(w))
            controls << w;
    }
    QWidget *previous = after;
    for (QWidget *control : qAsConst(controls)) {
        placeAfter(previous, control);
        previous = control;
    }
    return previous;
}
