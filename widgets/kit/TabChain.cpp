#include "widgets/kit/TabChain.h"

#include <QList>
#include <QWidget>

void confirmLastInTabChain(QWidget *form, QWidget *confirm)
{
    if (!form || !confirm)
        return;
    QWidget *lastField = nullptr;
    for (QWidget *w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain()) {
        if (w != confirm && !confirm->isAncestorOf(w) && form->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            lastField = w;
    }
    if (lastField)
        QWidget::setTabOrder(lastField, confirm);
}

QWidget *followInTabChain(QWidget *before, QWidget *group)
{
    if (!before || !group)
        return before;
    QList<QWidget *> stops;
    for (QWidget *w = group->nextInFocusChain(); w && w != group; w = w->nextInFocusChain()) {
        if (group->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            stops << w;
    }
    QWidget *previous = before;
    for (QWidget *stop : qAsConst(stops)) {
        QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
    return previous;
}
