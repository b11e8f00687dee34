#include "CustomComboBoxLineEdit.h"

#include "LiteralText.h"

#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>

CustomComboBoxLineEdit::CustomComboBoxLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Read-only too, so no key ever reaches its text (the read-only switch
    // sets its own cursor, hence first).
    setReadOnly(true);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QLineEdit::textChanged, this, &CustomComboBoxLineEdit::fitTip);
}

QRect CustomComboBoxLineEdit::textRoom() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QMargins margins = textMargins();
    // The two pixels a line edit keeps at each side of its text.
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this)
        .marginsRemoved(margins)
        .adjusted(2, 0, -2, 0);
}

bool CustomComboBoxLineEdit::isCut() const
{
    return fontMetrics().horizontalAdvance(text()) > textRoom().width();
}

void CustomComboBoxLineEdit::fitTip()
{
    // A tip the box's owner set (the ticked items of a multi-choice box)
    // stays; only the field's own follows its text.
    const QString own = isCut() ? literalToolTip(text()) : QString();
    if (toolTip().isEmpty() || toolTip() == m_ownTip)
        setToolTip(own);
    m_ownTip = own;
}

void CustomComboBoxLineEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    fitTip();
}

void CustomComboBoxLineEdit::paintEvent(QPaintEvent *event)
{
    if (!isCut()) {
        QLineEdit::paintEvent(event);
        return;
    }
    // The field's own drawing would scroll to the end and cut the start.
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    const QRect room = textRoom();
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(room, int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine,
                     fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
}

// The line edit's own mouse handling is skipped on purpose: it would place a
// caret or select text.
void CustomComboBoxLineEdit::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
}

void CustomComboBoxLineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    popupShown = !popupShown;
    QPointer<CustomComboBoxLineEdit> self(this);
    emit tapClick(popupShown);
    if (self)
        QWidget::mouseReleaseEvent(event);
}

void CustomComboBoxLineEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
}

void CustomComboBoxLineEdit::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
}
