#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class QPushButton;

// The spinning busy sign: twelve rounded spokes, the leading one opaque and
// the others fading behind it, with an optional wait word under them.
class QProgressIndicator : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int delay READ animationDelay WRITE setAnimationDelay)
    Q_PROPERTY(bool displayedWhenStopped READ isDisplayedWhenStopped WRITE setDisplayedWhenStopped)
    Q_PROPERTY(QColor color READ color WRITE setColor)

public:
    explicit QProgressIndicator(QWidget *parent = nullptr);
    ~QProgressIndicator() override;

    int animationDelay() const { return m_delay; }
    bool isAnimated() const;
    bool isDisplayedWhenStopped() const;
    const QColor &color() const { return m_color; }
    QString waitWord() const { return m_waitWord; }
    QColor waitWordColor() const { return m_waitWordColor; }
    int angle() const { return m_angle; }

    QSize sizeHint() const override;
    int heightForWidth(int w) const override;

    // The spoke measures painted into a widget of the given size.
    struct SpokeGeometry
    {
        int side;
        int outerRadius;
        int innerRadius;
        int length;
        int width;
        int cornerRadius;
    };
    static SpokeGeometry spokeGeometry(const QSize &size);

    // Covers widget with a click-catching cover (dimmed or clear) and turns an
    // indicator with waitWord in its middle. Stopping the returned indicator
    // removes it and the cover; both are children of widget.
    static QProgressIndicator *showWaitOverlay(QWidget *widget, bool dim, const QString &waitWord);

signals:
    void stop();

public slots:
    void startAnimation();
    void stopAnimation();
    void setAnimationDelay(int delay);
    void setDisplayedWhenStopped(bool state);
    void setColor(const QColor &color);
    void setWaitWord(const QString &txt);
    void setWaitWordColor(const QColor &color);
    void setWaitWord(const QString &txt, const QColor &color);

protected:
    void timerEvent(QTimerEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_angle = 0;
    int m_timer = -1;
    int m_delay = 40;
    bool m_displayedWhenStopped = false;
    QColor m_color = Qt::black;
    QString m_waitWord;
    QColor m_waitWordColor = Qt::lightGray;
    // Cleared first on destruction: a stop that arrives while the indicator
    // is being torn down neither repaints nor emits.
    QWidget *aliveMarker = nullptr;
};

// The one process-wide busy indicator of the start-up screens: 40 x 40,
// turning in the middle of a window, without a cover.
void showBusyIndicatorOn(QWidget *widget);
void showBusyIndicator();
bool isBusyIndicatorVisible();
void hideBusyIndicator();
// The current global indicator, or null (tests).
QProgressIndicator *currentBusyIndicator();
