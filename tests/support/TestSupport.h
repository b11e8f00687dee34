#pragma once

#include "core/RequestUi.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

class QObject;
class QWidget;
#include <QTemporaryDir>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Files of a test's own folders; in a namespace, since older tests keep
// helpers of these names of their own.
namespace testfiles {
// Writes bytes to path, making its folders first; executable adds the owner's
// run and read rights. A file that cannot be opened fails the running test.
void writeFile(const QString &path, const QByteArray &bytes, bool executable = false);
// The whole file, or nothing when it cannot be read.
QByteArray readFile(const QString &path);
// Every file below folder (hidden ones too), relative and sorted.
QStringList filesBelow(const QString &folder);
// The program's own sources (*.cpp, *.h) below top, relative to it: every
// folder but the builds, tests, tools, benchmarks, hidden ones and those
// of also.
QStringList programSources(const QString &top, const QStringList &also = {});
// A black grey PNG of side × side pixels: a download of a few megabytes (for
// 20000, about 2.5 MB) that takes side² bytes and more once decoded.
QByteArray pictureBomb(int side);
} // namespace testfiles

// Fails the running test unless all four corner pixels of image are opaque
// and light: what a pop-up drawn without a compositor must show instead of
// the black of an unfilled translucent corner.
void verifyOpaqueLightCorners(const QImage &image);

// Answers every file chooser that shows while owner lives with path, as a
// user typing it into the chooser's name field and accepting would. The
// field, not selectFile(), takes the path: selectFile() leaves a focused
// name field as it was, and the chooser would wait for ever. Choosers are
// looked for among all windows, since an alert coming up while one is open
// sits above it.
void answerFileChoosers(QObject *owner, const QString &path);

// Types typed into the line edit called field below page and checks that it
// kept exactly kept: with an empty hint nothing may be refused; otherwise the
// field must refuse what it did not keep and say hint in its tooltip.
void verifyTypedField(QWidget *page, const QString &field, const QString &typed, const QString &kept,
                      const QString &hint);

// CPU time the calling thread has used, in milliseconds. A bound on the
// work a call does is put on this rather than on the clock on the wall: a
// busy machine stretches the second many times over, the first hardly.
qint64 threadCpuMs();

// How many pixels of image differ from the one at the middle of its right
// edge: 0 for a widget that draws nothing but its background.
int pixelsOffGround(const QImage &image);

// Where each of widgets stands in its window, in order: to show that a
// change (a message line appearing) moved none of them.
QList<QPoint> placesInWindow(const QList<QWidget *> &widgets);

// Types letters one by one (a few hundredths of a second apart, as a user
// types) into whatever has the keyboard, until arrived() holds and then
// keysAfter more, or for at most maxKeys: the keys of a user who types on
// while a late answer comes. Answers what was typed; longestGapMs, when
// given, is the longest time between two keys (a busy machine may stretch
// it past a pause a test relies on).
QString typeWhileWaiting(const std::function<bool()> &arrived, int keysAfter = 5, int maxKeys = 1500,
                         qint64 *longestGapMs = nullptr);

// Types text into widget as keys that carry it, also letters QTest's
// keyClicks cannot name (Chinese ones).
void typeText(QWidget *widget, const QString &text);

// What a label or a tool tip of format shows of text, as people read it:
// rich text (or text a label left to guess takes for rich) as its document's
// plain text, else the text itself. A tool tip guesses (Qt::AutoText).
QString shownAs(const QString &text, Qt::TextFormat format = Qt::AutoText);

// Where object stands inside form (shown) and the place a form's table gives
// it (wanted), each -1 of place read as "whatever is shown".
struct FormPlace
{
    QRect shown;
    QRect wanted;
};
FormPlace formPlace(const QWidget *form, const QWidget *object, const QRect &place);

// Points every program folder (AppPaths) at a fresh temporary folder for the
// life of the object and switches Qt's standard paths to test mode, so tests
// never touch the user's files.
class TempAppRoot
{
public:
    TempAppRoot();
    ~TempAppRoot();
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// Moves this process's LAN bus to ports nobody uses on the loopback network
// for the life of the object, broadcast, so that every bus object bound to a
// port hears a message; bus objects made before it keep their ports.
class LanOnLoopback
{
public:
    LanOnLoopback();
    ~LanOnLoopback();
};

// Records what the request objects would show to the user, in order.
// Entries read "warning:TEXT", "error:TEXT", "relogin:TEXT" and "hideBusy".
class RecordingRequestUi : public RequestUi
{
public:
    RecordingRequestUi();   // installs itself
    ~RecordingRequestUi() override;   // uninstalls itself
    void showWarning(const QString &text) override;
    void showError(const QString &text) override;
    void showReloginPrompt(const QString &text) override;
    void hideBusyIndicator() override;

    QStringList events;
    // When set, a relogin prompt is answered (closed) at once.
    bool answerRelogin = false;
};

// Another program's hold on a database file: an exclusive lock taken on a
// connection of its own thread, kept until released or for holdMs (less than
// 0: until released). Its write is rolled back, so the file is left as it was.
class LockHolder
{
public:
    LockHolder(const QString &path, int holdMs);
    ~LockHolder();
    bool locked() const { return m_locked; }
    void release();

private:
    int m_holdMs;
    bool m_locked = false;
    bool m_released = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
};
