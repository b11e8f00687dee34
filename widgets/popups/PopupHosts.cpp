#include "PopupHosts.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWindow>

QList<QPointer<QWidget>> &openPopupFrames()
{
    static QList<QPointer<QWidget>> frames;
    return frames;
}

QWidget *newestPopupFrame()
{
    const auto &frames = openPopupFrames();
    for (auto it = frames.crbegin(); it != frames.crend(); ++it) {
        if (*it)
            return it->data();
    }
    return nullptr;
}

namespace {
MainWindowLookup mainWindowLookup = nullptr;
}

void setPopupMainWindowLookup(MainWindowLookup lookup)
{
    mainWindowLookup = lookup;
}

QWidget *popupMainWindow()
{
    if (mainWindowLookup) {
        if (QWidget *window = mainWindowLookup())
            return window;
    }
    for (const QPointer<QWidget> &frame : qAsConst(openPopupFrames())) {
        if (frame && frame->isWindow())
            return frame.data();
    }
    return QApplication::activeWindow();
}

void centreOnPopupMainWindow(QWidget *window)
{
    if (!window)
        return;
    const QWidget *host = popupMainWindow();
    if (host == window || (host && !host->isVisible()))
        host = nullptr;
    // Before the main window exists (the start window's own check), or with
    // no window active, the program's window on screen is the one meant.
    if (!host) {
        const auto windows = QApplication::topLevelWidgets();
        for (const QWidget *candidate : windows) {
            if (candidate != window && candidate->isVisible() && candidate->windowType() == Qt::Window
                && !candidate->testAttribute(Qt::WA_DontShowOnScreen)) {
                host = candidate;
                break;
            }
        }
    }
    centreOverWindow(window, host);
}

namespace {

void placeOver(QWidget *window, const QWidget *host);

// A window just shown stands where Qt last put it until the window manager
// has placed it, and on a busy machine Qt may hear of that place only after
// the window is drawn: a box centred over it then would open over that
// corner. The box moves with the host's moves until the user moves the box
// or it closes.
class PlacementFollower : public QObject
{
public:
    PlacementFollower(QWidget *window, QWidget *host)
        : QObject(window)
        , m_window(window)
        , m_host(host)
        , m_given(window->pos())
    {
        setObjectName(QString::fromLatin1(name));
        host->installEventFilter(this);
    }

    static constexpr const char *name = "placementFollower";

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_host || event->type() != QEvent::Move || !m_window)
            return false;
        m_shown = m_shown || m_window->isVisible();
        const bool closed = m_shown && !m_window->isVisible();
        if (closed || m_window->pos() != m_given) {
            m_host->removeEventFilter(this);
            deleteLater();
            return false;
        }
        placeOver(m_window, m_host);
        m_given = m_window->pos();
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_host;
    QPoint m_given;
    bool m_shown = false;
};

} // namespace

void centreOverWindow(QWidget *window, const QWidget *host)
{
    if (!window)
        return;
    if (host && (host == window || !host->isVisible()))
        host = nullptr;
    placeOver(window, host);
    const bool following =
        window->findChild<QObject *>(QString::fromLatin1(PlacementFollower::name), Qt::FindDirectChildrenOnly);
    if (host && host->windowHandle() && !following)
        new PlacementFollower(window, const_cast<QWidget *>(host));
}

namespace {

void placeOver(QWidget *window, const QWidget *host)
{
    QScreen *screen = host ? host->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    const QRect area = host ? host->frameGeometry() : available;
    if (!area.isValid())
        return;
    QRect frame(QPoint(0, 0), window->frameGeometry().size());
    frame.moveCenter(area.center());
    if (available.isValid()) {
        frame.moveLeft(qMax(available.left(), qMin(frame.left(), available.right() + 1 - frame.width())));
        frame.moveTop(qMax(available.top(), qMin(frame.top(), available.bottom() + 1 - frame.height())));
    }
    window->move(frame.topLeft());
}

} // namespace

void removePopupFrame(QWidget *frame)
{
    auto &frames = openPopupFrames();
    for (int i = frames.size() - 1; i >= 0; --i) {
        if (!frames.at(i) || frames.at(i).data() == frame)
            frames.removeAt(i);
    }
}
