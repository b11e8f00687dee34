#include "widgets/kit/TabChain.h"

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
