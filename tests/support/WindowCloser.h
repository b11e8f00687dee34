#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <functional>

// Answers the windows a page opens over itself the way a user closes them, so
// that a test goes down every path of a page and never waits on a window: a
// modal window as soon as it is the active modal widget, and the other
// windows the test names (alsoClose) as soon as they show. Windows that were
// open when the closer was made are left alone. What it closed is recorded.
//
//   WindowCloser closer;                     // close() as the title bar's × does
//   closer.onSeen([](QWidget *w) { ... });   // look at a window before it goes
//   QTest::mouseClick(tile, Qt::LeftButton);
//   QTRY_COMPARE(closer.count("PhotoShowWidget"), 1);
//
// Alerts (AlertWidget) are left to ScriptedAlerts, which answers them.
class WindowCloser : public QObject
{
    Q_OBJECT

public:
    enum class Way {
        Close,    // QWidget::close(), what the window manager's × asks for
        Escape,   // the Escape key to the window
    };

    struct Seen
    {
        QString className;
        QString title;
        bool modal = false;
    };

    explicit WindowCloser(Way way = Way::Close);
    ~WindowCloser() override;

    // Modeless windows of class W are closed too.
    template<class W>
    void alsoClose()
    {
        m_modeless.append([](QWidget *w) { return qobject_cast<W *>(w) != nullptr; });
    }
    // Called with each window just before the closer closes it.
    void onSeen(std::function<void(QWidget *)> look) { m_look = std::move(look); }
    // Stops closing (a test that wants to look at a window itself).
    void pause(bool paused) { m_paused = paused; }

    const QList<Seen> &seen() const { return m_seen; }
    int count(const QString &className) const;

private:
    void poll();
    bool wanted(QWidget *window) const;
    void closeWindow(QWidget *window);

    Way m_way;
    QTimer m_timer;
    QSet<QWidget *> m_before;
    QSet<QWidget *> m_closing;
    QList<std::function<bool(QWidget *)>> m_modeless;
    std::function<void(QWidget *)> m_look;
    QList<Seen> m_seen;
    bool m_paused = false;
};

// Takes the links the program hands to the system browser (http, https),
// so that a test sees them and no browser starts.
class BrowserLinks : public QObject
{
    Q_OBJECT

public:
    BrowserLinks();
    ~BrowserLinks() override;

    const QList<QUrl> &opened() const { return m_opened; }

public slots:
    void open(const QUrl &url) { m_opened.append(url); }

private:
    QList<QUrl> m_opened;
};

// Presses open (what the user does to open a window: a click on the page's
// own button or tile) twice, closing what comes up first by close() (the
// title bar's ×) and then by Escape, and tells what went wrong: empty when
// each time one window of className came up and went, and page is still
// there and shown.
QString opensAndCloses(QWidget *page, const std::function<void()> &open, const QString &className);

// A left click on w at at (its centre when null), as the user clicks.
void userClick(QWidget *w, QPoint at = QPoint());

// Runs xdotool with args (real pointer and keys on the X server), the event
// loop turning meanwhile; false when it is missing or failed.
bool runPointer(const QStringList &args);

// Whether the real pointer can be used: the xcb platform and xdotool.
bool realPointerAvailable();

// A left click with the real pointer at global, through the window manager
// as the user's; false when it could not be sent.
bool realClickAt(QPoint global);

// count pictures of width x height written into folder, their paths.
QStringList writePictures(const QString &folder, int count, int width = 300, int height = 200);

// Where the first item a picture carousel (ShowAdsWidget) shows stands, in
// the carousel's own coordinates, for a click as the user's; a null point
// when it shows none.
QPoint firstCarouselItem(QWidget *carousel);
