#include "XieZuoItemView.h"

#include "widgets/controls/HoverTip.h"

#include "TableRowCellWidget.h"
#include "widgets/kit/FocusMark.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

XieZuoItemView::XieZuoItemView(QWidget *parent)
    : QLabel(parent)
{
    // A click opens the role's form (录入钥匙, 委托…): Tab reaches the icon and
    // Space or Return presses it, framed as the buttons are.
    setFocusPolicy(Qt::TabFocus);
    markFocusOf(this);
}

void XieZuoItemView::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool press = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!press || (event->modifiers() & ~Qt::KeypadModifier)) {
        QLabel::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!event->isAutoRepeat())
        emit clickItem();
}

void XieZuoItemView::setHoverText(const QString &text)
{
    m_hoverText = text;
}

void XieZuoItemView::enterEvent(QEvent *event)
{
    if (!m_hoverText.isEmpty())
        hovertip::show(this, plainToolTipText(m_hoverText));
    QLabel::enterEvent(event);
}

void XieZuoItemView::leaveEvent(QEvent *event)
{
    hovertip::hide(this);
    QLabel::leaveEvent(event);
}

void XieZuoItemView::mousePressEvent(QMouseEvent *event)
{
    if (event->buttons() == Qt::LeftButton)
        emit clickItem();
    // A label swallows presses; pass it on so the table cell sees it too.
    event->ignore();
}
