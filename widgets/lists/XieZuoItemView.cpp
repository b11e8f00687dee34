#include "XieZuoItemView.h"

#include "widgets/controls/HoverTip.h"

#include "widgets/controls/LiteralText.h"
#include "widgets/keyboard/TileKeys.h"

#include <QCursor>
#include <QMouseEvent>
#include <QToolTip>

XieZuoItemView::XieZuoItemView(QWidget *parent)
    : QLabel(parent)
{
    // A click opens the role's form (录入钥匙, 委托…): Tab reaches the icon and
    // Space or Return presses it, framed as the buttons are; a detail opening
    // passes over it, as over a button.
    pressTileByKeys(this, [this] { emit clickItem(); });
}

void XieZuoItemView::setHoverText(const QString &text)
{
    m_hoverText = text;
}

void XieZuoItemView::enterEvent(QEvent *event)
{
    if (!m_hoverText.isEmpty())
        hovertip::show(this, literalToolTip(m_hoverText));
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
