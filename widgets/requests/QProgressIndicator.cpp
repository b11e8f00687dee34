/*
 * Paints a turning ring of spokes from m_angle, which a widget timer moves on, and puts it on
 * screen in two ways. showWaitOverlay() sets an indicator over a cover, and its stop() signal
 * closes both. showBusyIndicatorOn() keeps a single shared indicator in busyIndicator, which
 * hideBusyIndicator() stops and hides but does not delete; the next show closes it and makes a new
 * one. m_timer is the running state throughout: -1 means stopped.
 */
#include "QProgressIndicator.h"
#include "widgets/keyboard/KeyboardKeeper.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QTimerEvent>

namespace {
// Cleared by itself when the window holding the indicator destroys it.
QPointer<QProgressIndicator> busyIndicator;
}

QProgressIndicator::QProgressIndicator(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QProgressIndicator"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    // close() therefore deletes the indicator, while hide() leaves it alive for another start.
    setAttribute(Qt::WA_DeleteOnClose);
    aliveMarker = new QWidget(this);
    aliveMarker->hide();
}

QProgressIndicator::~QProgressIndicator()
{
    delete aliveMarker;
    aliveMarker = nullptr;
}

bool QProgressIndicator::isAnimated() const
{
    return m_timer != -1;
}

bool QProgressIndicator::isDisplayedWhenStopped() const
{
    return m_displayedWhenStopped;
}

// With the fixed size policy a layout gives it 20 x 20. Being square matters: spokeGeometry()
// reads the side only from a square widget.
QSize QProgressIndicator::sizeHint() const
{
    return QSize(20, 20);
}

int QProgressIndicator::heightForWidth(int w) const
{
    return w;
}

void QProgressIndicator::startAnimation()
{
    // A start while it already turns only puts the angle back to 0; a second timer would double
    // the speed and leave one that stopAnimation() could not kill.
    m_angle = 0;
    if (m_timer == -1)
        m_timer = startTimer(m_delay);
}

void QProgressIndicator::stopAnimation()
{
    if (!aliveMarker)
        return;
    if (m_timer != -1)
        killTimer(m_timer);
    // Reset before the repaint, since paintEvent() asks isAnimated() whether to leave the widget
    // empty. stop() is emitted even when no timer was running.
    m_timer = -1;
    update();
    emit stop();
}

void QProgressIndicator::setAnimationDelay(int delay)
{
    m_delay = delay;
    // A running Qt timer keeps the interval it was started with, so it is replaced. A stopped
    // indicator just uses the new delay at its next start.
    if (m_timer != -1) {
        killTimer(m_timer);
        m_timer = startTimer(m_delay);
    }
}

void QProgressIndicator::setDisplayedWhenStopped(bool state)
{
    m_displayedWhenStopped = state;
    update();
}

void QProgressIndicator::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void QProgressIndicator::setWaitWord(const QString &txt)
{
    m_waitWord = txt;
    update();
}

void QProgressIndicator::setWaitWordColor(const QColor &color)
{
    m_waitWordColor = color;
    update();
}

void QProgressIndicator::setWaitWord(const QString &txt, const QColor &color)
{
    m_waitWord = txt;
    m_waitWordColor = color;
    update();
}

void QProgressIndicator::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer) {
        QWidget::timerEvent(event);
        return;
    }
    // One tick moves the ring by one spoke, 360 / 12 = 30 degrees. At the default delay of 40 ms a
    // full turn takes 12 ticks, about 480 ms; 330 goes on to 0.
    m_angle = (m_angle + 30) % 360;
    update();
}

QProgressIndicator::SpokeGeometry QProgressIndicator::spokeGeometry(const QSize &size)
{
    // A widget that is not square keeps the default spinner instead of
    // growing it to the smaller side.
    SpokeGeometry g;
    // For 40 x 40: side 40, outer radius int(19.5) = 19, inner int(7.41) = 7, length 12, width
    // int(2.76) = 2, corner 1. The 300 x 130 overlay is not square and takes side 50: radii 24 and
    // 9, length 15, width 3. Small spinners get the larger width factor, or their spokes would
    // round down to a hairline: at side 20 the length is 6 and the width int(2.1) = 2.
    g.side = size.width() == size.height() ? size.height() : 50;
    g.outerRadius = int((g.side - 1) * 0.5);
    g.innerRadius = int((g.side - 1) * 0.5 * 0.38);
    g.length = g.outerRadius - g.innerRadius;
    g.width = int(g.length * (g.side > 32 ? 0.23 : 0.35));
    g.cornerRadius = g.width / 2;
    return g;
}

void QProgressIndicator::paintEvent(QPaintEvent *)
{
    if (!m_displayedWhenStopped && !isAnimated())
        return;

    const SpokeGeometry g = spokeGeometry(size());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The spoke stands upright above the origin. At 40 x 40 it starts 19 above the centre and is
    // 12 long, which leaves a hole of radius 7.
    const QRect spoke(-int(g.width * 0.5), -g.outerRadius, g.width, g.length);
    for (int i = 0; i < 12; ++i) {
        QColor color = m_color;
        // Spoke 0 is opaque, spoke 6 half transparent, and spoke 11 still has 1/12 of the colour.
        color.setAlphaF(1.0 - i / 12.0);
        painter.setBrush(color);
        // Without save and restore the shift and rotation of each spoke would add up on the next.
        painter.save();
        painter.translate(rect().center());
        // Positive angles turn clockwise, so spoke i lies 30 * i degrees behind the leading one
        // and the tail fades against the direction of travel.
        painter.rotate(m_angle - 30 * i);
        painter.drawRoundedRect(spoke, g.cornerRadius, g.cornerRadius);
        painter.restore();
    }

    if (!m_waitWord.isEmpty()) {
        QFont font(QStringLiteral("微软雅黑"));
        font.setPixelSize(12);
        font.setBold(true);
        painter.setFont(font);
        // The spokes were drawn without a pen; text needs one to show at all.
        painter.setPen(m_waitWordColor);
        const int textWidth = QFontMetrics(font).horizontalAdvance(m_waitWord);
        // The y value is the text's baseline. In the overlay's height of 130 it lies at 115, clear
        // of the ring, which ends near 89.
        painter.drawText((width() - textWidth) / 2, height() - 15, m_waitWord);
    }
}

QProgressIndicator *QProgressIndicator::showWaitOverlay(QWidget *widget, bool dim,
                                                        const QString &waitWord)
{
    // widget must not be null. A child not yet laid out has Qt's default size of 100 x 30, and
    // cover and indicator take their geometry from it just once, below.
    if (widget->width() <= 100 && widget->height() <= 100)
        widget->resize(1000, 650);

    auto *cover = new QPushButton(widget);
    cover->setAttribute(Qt::WA_DeleteOnClose);
    // A click on the cover leaves the focus where it was; it is no control
    // to reach, only what keeps the clicks off while a page loads.
    cover->setFocusPolicy(Qt::NoFocus);
    setKeyboardWay(cover, QStringLiteral("none: it only covers what loads"));
    keepKeysOffCovered(cover);
    cover->setGeometry(0, 0, widget->width(), widget->height());
    // rgba(): Qt's style sheets warn on an alpha given to rgb().
    cover->setStyleSheet(dim ? QStringLiteral("background-color:rgba(0,0,0,70);border:0px;")
                             : QStringLiteral("background-color:rgba(0,0,0,0);border:0px;"));

    // Made after the cover, so it is stacked above it.
    auto *indicator = new QProgressIndicator(widget);
    indicator->resize(300, 130);
    indicator->setColor(dim ? Qt::white : Qt::lightGray);
    if (!waitWord.isEmpty()) {
        indicator->setWaitWordColor(dim ? Qt::white : Qt::gray);
        indicator->setWaitWord(waitWord);
    }
    indicator->move(widget->width() / 2 - 150, widget->height() / 2 - 65);

    QPointer<QProgressIndicator> indicatorGuard(indicator);
    QPointer<QPushButton> coverGuard(cover);
    // Both are deleted on close, and either may already be gone with the parent, hence the guards.
    // Qt defers that deletion, so stopAnimation() can still finish after emitting the signal.
    connect(indicator, &QProgressIndicator::stop, indicator, [indicatorGuard, coverGuard] {
        if (indicatorGuard)
            indicatorGuard->close();
        if (coverGuard)
            coverGuard->close();
    });

    // Children added to a parent that is already visible stay hidden until shown.
    cover->show();
    indicator->show();
    indicator->startAnimation();
    return indicator;
}

void showBusyIndicatorOn(QWidget *widget)
{
    if (busyIndicator) {
        busyIndicator->close();
        // close() deletes only later, so the pointer is cleared by hand; otherwise it would still
        // name the old indicator when no window is found below.
        busyIndicator.clear();
    }
    if (!widget)
        widget = QApplication::activeWindow();
    // Nothing to turn over: the start-up screens simply stay usable.
    if (!widget)
        return;

    auto *indicator = new QProgressIndicator(widget);
    busyIndicator = indicator;
    indicator->setColor(Qt::lightGray);
    indicator->resize(40, 40);
    indicator->move((widget->width() - 40) / 2, (widget->height() - 40) / 2);
    indicator->show();
    indicator->startAnimation();
}

void showBusyIndicator()
{
    showBusyIndicatorOn(nullptr);
}

bool isBusyIndicatorVisible()
{
    return busyIndicator && busyIndicator->isAnimated();
}

void hideBusyIndicator()
{
    if (!busyIndicator)
        return;
    if (busyIndicator->isAnimated())
        busyIndicator->stopAnimation();
    if (!busyIndicator->isHidden())
        busyIndicator->hide();
}

QProgressIndicator *currentBusyIndicator()
{
    return busyIndicator;
}
