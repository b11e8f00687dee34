#include "TypingPause.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>

namespace {

// How long no key must have been pressed: longer than a pause between the
// keys of one word typed in one go.
constexpr qint64 kPauseMs = 1000;

// Watches every key press of the program, to tell how long ago the last was.
class KeyClock : public QObject
{
public:
    static KeyClock *instance()
    {
        static KeyClock *clock = [] {
            auto *made = new KeyClock(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(made);
            return made;
        }();
        return clock;
    }

    qint64 sinceLastKey() const { return m_last.isValid() ? m_last.elapsed() : kPauseMs; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // A key press reaches the filter once for each object it is offered
        // to on its way up: restarting the clock each time changes nothing.
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
            m_last.restart();
        return false;
    }

private:
    using QObject::QObject;
    QElapsedTimer m_last;
};

void waitForPause(QObject *context, const std::function<void()> &act)
{
    const qint64 since = KeyClock::instance()->sinceLastKey();
    if (since >= kPauseMs) {
        act();
        return;
    }
    QTimer::singleShot(int(kPauseMs - since), context, [context, act] { waitForPause(context, act); });
}

// The clock runs from the program's start, so that the keys typed before the
// first late answer count.
void startKeyClock()
{
    KeyClock::instance();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startKeyClock)

void afterTypingPauses(QObject *context, std::function<void()> act)
{
    if (!context || !act)
        return;
    waitForPause(context, act);
}
