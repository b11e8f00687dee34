/*
 * Draws an on/off switch whose knob slides between two ends, and tells its page about changes. A
 * press or key goes through toggleByUser, a program's change through setChecked; both flip the
 * state first, emit their signals, then set a target and start a timer. Each tick moves sliderPos
 * by one step and repaints, and paintEvent draws track, knob and caption from the state and that
 * position. A resize works out step and position afresh.
 */
#include "QSwitchButton.h"

#include "widgets/keyboard/TileKeys.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

QSwitchButton::QSwitchButton(QWidget *parent)
    : QWidget(parent)
{
    step = widthStep();
    slideTimer = new QTimer(this);
    slideTimer->setInterval(5);
    connect(slideTimer, &QTimer::timeout, this, &QSwitchButton::updateValue);
    setFont(QFont(QStringLiteral("Microsoft Yahei"), 10));
    // Tab reaches it and Space (or Return) presses it as the mouse does.
    pressTileByKeys(this, [this] { toggleByUser(); });
}

// True from the start of a slide until the tick that finds the knob at or past its target. During
// the signals of a change the new slide has not started yet.
bool QSwitchButton::isSliding() const
{
    return slideTimer->isActive();
}

int QSwitchButton::widthStep() const
{
    // Below 10 pixels a tenth of the width is 0 and a slide would never end.
    return qMax(1, width() / 10);
}

// The knob's x when on; off is 0. A picture has no knob, so its target stays as it is. Block uses
// w - w / 2 so that an odd width keeps its gap: at w 61 and space 2 the knob starts at 31 + 2 and
// is 26 wide, ending at 59, two short of the edge.
int QSwitchButton::onEnd() const
{
    const int w = width();
    const int h = height();
    switch (buttonStyle) {
    case ButtonStyle_Block:
        return w - w / 2;
    case ButtonStyle_InnerCircle:
        return w - h;
    case ButtonStyle_OuterCircle:
        return w - h + space;
    case ButtonStyle_Picture:
        break;
    }
    return sliderTarget;
}

void QSwitchButton::mousePressEvent(QMouseEvent *)
{
    toggleByUser();
}

void QSwitchButton::toggleByUser()
{
    checked = !checked;
    // A page may delete the switch from its slot.
    const QPointer<QSwitchButton> alive(this);
    // The state is already flipped here, so a slot reads the new one. clickItem comes only from
    // the user's toggle, never from setChecked.
    emit clickItem();
    if (!alive)
        return;
    emit checkedChanged(checked);
    if (!alive)
        return;
    step = widthStep();
    // Read from the member after the signals: a slot that turned the switch back sends the knob
    // back too.
    sliderTarget = checked ? onEnd() : 0;
    slideTimer->start();
}

void QSwitchButton::setChecked(bool checked)
{
    // The same state again emits nothing, so a slot that sets the value it was just told does not
    // loop.
    if (this->checked == checked)
        return;
    this->checked = checked;
    const QPointer<QSwitchButton> alive(this);
    emit checkedChanged(checked);
    if (!alive)
        return;
    sliderTarget = checked ? onEnd() : 0;
    slideTimer->start();
}

// The last tick snaps to the target, as steps rarely add up to it: with step 6 and target 34 the
// knob goes 6, 12 ... 36, then 34, and the timer stops. Toggled midway, it turns round where it
// stands.
void QSwitchButton::updateValue()
{
    if (checked) {
        if (sliderPos < sliderTarget) {
            sliderPos += step;
        } else {
            sliderPos = sliderTarget;
            slideTimer->stop();
        }
    } else {
        if (sliderPos > sliderTarget) {
            sliderPos -= step;
        } else {
            sliderPos = sliderTarget;
            slideTimer->stop();
        }
    }
    update();
}

// The knob is put at its end without a slide, since both the end and the step depend on the size.
void QSwitchButton::resizeEvent(QResizeEvent *event)
{
    step = widthStep();
    if (!checked)
        sliderPos = 0;
    else if (buttonStyle != ButtonStyle_Picture)
        sliderPos = onEnd();
    update();
    QWidget::resizeEvent(event);
}

void QSwitchButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int w = width();
    const int h = height();
    const int s = space;
    const int x = sliderPos;
    // A switch the user may not turn is drawn in the greys of the disabled
    // palette, as Qt draws its own disabled controls; the knob still stands
    // where the state puts it. Its colours would otherwise offer a press
    // that does nothing.
    const bool live = isEnabled();
    const QPalette &colours = palette();

    if (buttonStyle == ButtonStyle_Picture) {
        QPixmap pixmap(checked ? imageOn : imageOff);
        if (pixmap.isNull())
            return;
        if (!live) {
            QStyleOption option;
            option.initFrom(this);
            pixmap = style()->generatedIconPixmap(QIcon::Disabled, pixmap, &option);
        }
        painter.drawPixmap((w - 1) / 2 - pixmap.width() / 2, (h - 1) / 2 - pixmap.height() / 2, pixmap);
        return;
    }

    painter.setPen(Qt::NoPen);
    if (live)
        painter.setBrush(checked ? bgColorOn : bgColorOff);
    else
        painter.setBrush(colours.color(QPalette::Disabled, checked ? QPalette::Mid : QPalette::Button));
    switch (buttonStyle) {
    case ButtonStyle_Block:
        painter.drawRoundedRect(QRect(0, 0, w, h), rectRadius, rectRadius);
        break;
    // A pill: half circles of diameter h at both ends, joined by straight edges.
    case ButtonStyle_InnerCircle: {
        QPainterPath path;
        path.moveTo(h / 2, 0);
        path.arcTo(QRectF(0, 0, h, h), 90, 180);
        path.lineTo(w - h / 2, h);
        path.arcTo(QRectF(w - h, 0, h, h), 270, 180);
        path.lineTo(h / 2, 0);
        painter.drawPath(path);
        break;
    }
    case ButtonStyle_OuterCircle:
        painter.drawRoundedRect(QRect(s, s, w - 2 * s, h - 2 * s), rectRadius, rectRadius);
        break;
    case ButtonStyle_Picture:
        break;
    }

    if (live)
        painter.setBrush(checked ? sliderColorOn : sliderColorOff);
    else
        painter.setBrush(colours.color(QPalette::Disabled, checked ? QPalette::Light : QPalette::Mid));
    switch (buttonStyle) {
    case ButtonStyle_Block:
        painter.drawRoundedRect(QRect(s + x, s, w / 2 - 2 * s, h - 2 * s), rectRadius, rectRadius);
        break;
    case ButtonStyle_InnerCircle:
        painter.drawEllipse(QRect(x + s, s, h - 2 * s, h - 2 * s));
        break;
    case ButtonStyle_OuterCircle:
        // Larger than its track by space, and flush with the widget's edge at either end.
        painter.drawEllipse(QRect(x, s / 2, h - s, h - s));
        break;
    case ButtonStyle_Picture:
        break;
    }

    QFont textFont(QStringLiteral("微软雅黑"));
    textFont.setPixelSize(12);
    textFont.setWeight(75);
    painter.setFont(textFont);
    // The room the knob leaves: at w 60, h 24 and space 2 it is 20, from 12 to 32 when on, before
    // the knob at 38.
    const int textWidth = w - h - h / 2 - s - 2;
    const QColor greyText = colours.color(QPalette::Disabled, QPalette::ButtonText);
    if (checked) {
        painter.setPen(live ? textColorOn : greyText);
        painter.drawText(QRect(h / 2, 0, textWidth, h), Qt::AlignCenter, textOn);
    } else {
        painter.setPen(live ? textColorOff : greyText);
        painter.drawText(QRect(h + 2, 0, textWidth, h), Qt::AlignCenter, textOff);
    }
}

void QSwitchButton::setButtonStyle(QSwitchButton::ButtonStyle buttonStyle)
{
    this->buttonStyle = buttonStyle;
    update();
}

void QSwitchButton::setBgColor(QColor bgColorOff, QColor bgColorOn)
{
    this->bgColorOff = bgColorOff;
    this->bgColorOn = bgColorOn;
    update();
}

void QSwitchButton::setSliderColor(QColor sliderColorOff, QColor sliderColorOn)
{
    this->sliderColorOff = sliderColorOff;
    this->sliderColorOn = sliderColorOn;
    update();
}

void QSwitchButton::setTextColor(QColor textColorOff, QColor textColorOn)
{
    this->textColorOff = textColorOff;
    this->textColorOn = textColorOn;
    update();
}

void QSwitchButton::setText(QString textOff, QString textOn)
{
    this->textOff = textOff;
    this->textOn = textOn;
    update();
}

void QSwitchButton::setImage(QString imageOff, QString imageOn)
{
    this->imageOff = imageOff;
    this->imageOn = imageOn;
    update();
}

void QSwitchButton::setSpace(int space)
{
    this->space = space;
    update();
}

// For Block and OuterCircle; InnerCircle rounds its ends by its height.
void QSwitchButton::setRectRadius(int rectRadius)
{
    this->rectRadius = rectRadius;
    update();
}
