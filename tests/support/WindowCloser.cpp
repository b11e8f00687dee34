/*
 * Closes windows that a page opens during a test, and holds helpers for clicks, browser links,
 * pictures and the real pointer. A timer polls the top-level windows, picks those that are new and
 * modal or asked for, records each and then closes it by close() or Escape. The open-and-close
 * check builds on this: it starts a closer, opens the window, waits until it has come and gone,
 * and then looks at whether the page survived.
 */
#include "WindowCloser.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

WindowCloser::WindowCloser(Way way)
    : m_way(way)
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        // Hidden windows are not noted, so one that exists already but is first shown later counts
        // as new.
        if (window->isVisible())
            m_before.insert(window);
    }
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, &WindowCloser::poll);
    m_timer.start();
}

WindowCloser::~WindowCloser()
{
    m_timer.stop();
    // What is still closing goes now, before the test's fixtures do.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int WindowCloser::count(const QString &className) const
{
    int n = 0;
    for (const Seen &seen : m_seen)
        n += seen.className == className;
    return n;
}

bool WindowCloser::wanted(QWidget *window) const
{
    // A window being closed stays out until it is destroyed or merely hidden, so a slow deletion
    // does not get it recorded twice.
    if (!window->isVisible() || m_before.contains(window) || m_closing.contains(window))
        return false;
    // The system's alerts are ScriptedAlerts' to answer.
    if (window->inherits("AlertWidget"))
        return false;
    if (window->isModal())
        return true;
    for (const auto &match : m_modeless) {
        if (match(window))
            return true;
    }
    return false;
}

void WindowCloser::poll()
{
    // The timer keeps running during a pause, so a window still open afterwards is taken on the
    // next tick.
    if (m_paused)
        return;
    // The top modal window first, as the user must close it first.
    QWidget *modal = QApplication::activeModalWidget();
    // At most one modal window goes per tick. If the active one is not wanted, such as an alert,
    // the loop below still runs.
    if (modal && wanted(modal)) {
        closeWindow(modal);
        return;
    }
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->isWindow() && wanted(window))
            closeWindow(window);
    }
}

void WindowCloser::closeWindow(QWidget *window)
{
    // The look callback, the key press and close() may each delete the window, so the guard is
    // asked again after them.
    QPointer<QWidget> guard(window);
    m_closing.insert(window);
    m_seen.append(Seen{QString::fromLatin1(window->metaObject()->className()), window->windowTitle(),
                       window->isModal()});
    if (m_look)
        m_look(window);
    if (!guard)
        return;
    // Forgets the address on destruction; otherwise a later window allocated at the same address
    // would be taken for one already closing.
    connect(window, &QObject::destroyed, this, [this, window] { m_closing.remove(window); });
    if (m_way == Way::Escape) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &press);
        if (guard)
            QCoreApplication::sendEvent(window, &release);
    } else {
        window->close();
    }
    // A window that only hides on close may be shown again later.
    if (guard && !guard->testAttribute(Qt::WA_DeleteOnClose))
        m_closing.remove(window);
}

BrowserLinks::BrowserLinks()
{
    // Qt calls the handler by its name through the meta-object, so open() must stay an invokable
    // slot taking a QUrl. Handlers are process-wide, hence the unsetting in the destructor.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
}

BrowserLinks::~BrowserLinks()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

namespace {

QString openAndClose(QWidget *page, const std::function<void()> &open, const QString &className,
                     WindowCloser::Way way)
{
    QPointer<QWidget> guard(page);
    QPointer<QWidget> window;
    // Must exist before open() runs: a modal exec() inside open() returns only when its window is
    // closed, and the closer's timer does that from the dialog's own event loop.
    WindowCloser closer(way);
    closer.onSeen([&](QWidget *w) {
        if (QString::fromLatin1(w->metaObject()->className()) == className)
            window = w;
    });
    open();
    if (!QTest::qWaitFor([&] { return !closer.seen().isEmpty(); }, 10000))
        return QStringLiteral("no window came up");
    // Exactly one window in all may have come up, and it must be of className; a second one of the
    // same class fails too.
    if (closer.count(className) != 1 || closer.seen().size() != 1)
        return QStringLiteral("came up: %1").arg(closer.seen().first().className);
    // Null covers a window that was deleted on closing, not visible covers one that only hid.
    if (!QTest::qWaitFor([&] { return window.isNull() || !window->isVisible(); }, 10000))
        return QStringLiteral("the %1 stayed open").arg(className);
    // Carries out pending deleteLater() calls now, so a page deleted along with its window shows
    // up in the guard below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!guard)
        return QStringLiteral("the page went with the window");
    if (!guard->isVisible())
        return QStringLiteral("the page is no longer shown");
    return QString();
}

} // namespace

QString opensAndCloses(QWidget *page, const std::function<void()> &open, const QString &className)
{
    // The Escape round reuses the same page, so it runs only if the page came through the first
    // round.
    const QString byClose = openAndClose(page, open, className, WindowCloser::Way::Close);
    if (!byClose.isEmpty())
        return QStringLiteral("closed by its ×: ") + byClose;
    const QString byEscape = openAndClose(page, open, className, WindowCloser::Way::Escape);
    if (!byEscape.isEmpty())
        return QStringLiteral("closed by Escape: ") + byEscape;
    return QString();
}

void userClick(QWidget *w, QPoint at)
{
    // QPoint(0, 0) is a null point, so asking for the top left corner clicks the centre instead.
    QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
}

bool runPointer(const QStringList &args)
{
    QProcess xdotool;
    xdotool.start(QStandardPaths::findExecutable(QStringLiteral("xdotool")), args);
    // An xdotool that was not found gives an empty program name, which fails to start and ends
    // here.
    if (!xdotool.waitForStarted(10000))
        return false;
    // The event loop turns while xdotool runs, so the events it sends arrive.
    const bool ended = QTest::qWaitFor([&xdotool] { return xdotool.state() == QProcess::NotRunning; }, 20000);
    return ended && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

bool realPointerAvailable()
{
    return QGuiApplication::platformName() == QLatin1String("xcb")
           && !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

bool realClickAt(QPoint global)
{
    return runPointer({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                       QStringLiteral("click"), QStringLiteral("1")});
}

QStringList writePictures(const QString &folder, int count, int width, int height)
{
    QStringList files;
    for (int i = 0; i < count; ++i) {
        // Widths differ so the pictures can be told apart: by default 300, 320, 340 and so on. The
        // red part wraps to stay a valid colour, 240 for the fifth picture and 300 % 256 = 44 for
        // the sixth.
        QImage image(width + 20 * i, height, QImage::Format_RGB32);
        image.fill(QColor(60 * i % 256, 140, 200));
        const QString file = QDir(folder).filePath(QStringLiteral("picture%1.png").arg(i));
        if (!image.save(file))
            return QStringList();
        files << file;
    }
    return files;
}

QPoint firstCarouselItem(QWidget *carousel)
{
    if (!carousel || !carousel->isVisible())
        return QPoint();
    auto *contents = carousel->findChild<QWidget *>(QStringLiteral("scrollAreaWidgetContents"));
    if (!contents)
        return QPoint();
    // The carousel lays its items out in pages, one widget a page.
    const auto pages = contents->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *page : pages) {
        if (!page->isVisible())
            continue;
        const auto items = page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget *item : items) {
            // The pointing hand cursor is what marks a child as a clickable item; other visible
            // children are passed over.
            if (item->isVisible() && item->cursor().shape() == Qt::PointingHandCursor)
                return item->mapTo(carousel, item->rect().center());
        }
    }
    return QPoint();
}
