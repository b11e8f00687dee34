#include "Translucency.h"

#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <QX11Info>

namespace {

std::optional<bool> &compositingOverride()
{
    static std::optional<bool> forced;
    return forced;
}

bool isOpaqueFill(const QBrush &brush)
{
    return brush.style() == Qt::SolidPattern && brush.color().alpha() == 255;
}

// Paints the window's background in the frame's colour before the window
// paints itself. An event filter rather than a palette: a style sheet on the
// window (often "background: transparent") would override the palette again
// each time it is polished.
class OpaqueFrameFill : public QObject
{
public:
    OpaqueFrameFill(QWidget *window, QWidget *frame)
        : QObject(window)
        , m_window(window)
        , m_frame(frame)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint) {
            QPainter painter(m_window);
            painter.fillRect(static_cast<QPaintEvent *>(event)->rect(), fillColour());
        }
        return false;
    }

private:
    // The first opaque colour of the frame, the window and the application.
    // Style sheets reach the palette when the widget is polished.
    QColor fillColour() const
    {
        for (QWidget *widget : {m_frame.data(), m_window}) {
            if (!widget)
                continue;
            widget->ensurePolished();
            const QBrush brush = widget->palette().brush(widget->backgroundRole());
            if (isOpaqueFill(brush))
                return brush.color();
        }
        const QColor application = QApplication::palette().color(QPalette::Window);
        return application.alpha() == 255 ? application : QColor(Qt::white);
    }

    QWidget *m_window;
    QPointer<QWidget> m_frame;
};

} // namespace

bool compositingAvailable()
{
    if (compositingOverride())
        return *compositingOverride();
    if (QX11Info::isPlatformX11())
        return QX11Info::isCompositingManagerRunning();
    const QString platform = QGuiApplication::platformName();
    return platform.startsWith(QLatin1String("wayland")) || platform == QLatin1String("windows")
           || platform == QLatin1String("cocoa") || platform == QLatin1String("offscreen");
}

void setCompositingOverride(std::optional<bool> available)
{
    compositingOverride() = available;
}

void applyTranslucentFrame(QWidget *window, QWidget *frame)
{
    if (!window)
        return;
    if (compositingAvailable()) {
        window->setAttribute(Qt::WA_TranslucentBackground);
        return;
    }
    window->setAttribute(Qt::WA_TranslucentBackground, false);
    new OpaqueFrameFill(window, frame);
}
