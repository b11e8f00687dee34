#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;
namespace standin {
class StandinServer;
}

// A page held against a server that answers it wrongly. The kit opens the
// page against the stand-in, notes every server path it used, then gives
// each of those paths in turn every hostile reply below and reloads the page
// (or opens it again, for a path the page asks only when it opens). After
// each one it checks:
//   - the event loop never went longer than maxStallMs without turning: a
//     watchdog against a hang, set where a busy machine never reaches it;
//   - the resident memory grew by at most maxGrowthBytes beyond three times
//     the hostile bodies it sent (the stand-in runs in the same process and
//     holds them and what it sends, and the page's reply holds its own bytes
//     while they are parsed; with twice, a 23 MB body of 200,000 rows left a
//     margin of a few per cent, crossed when the page's other replies came in
//     at the same moment on a busy machine), and with 200,000 rows never stood above
//     maxManyRowsPeakBytes (counted from what the process held when the kit
//     first measured, as if the case were its first); both are taken from the
//     kernel's high-water mark, so a page that holds the event loop while it
//     builds is measured at its worst (DOMORA_HOSTILE_MEMORY set prints each
//     case's figures);
//   - the failure was told: an alert box, a failure notice on the page, or a
//     refusal or prompt of the request object;
//   - every text the page showed before is still shown.
// A reply that only spells its numbers as text, or swaps the kind of parts
// below the top, may instead leave the page showing exactly what it showed:
// reading a number from its text, or never reading those parts, is no fault.
namespace hostile {

enum Kind {
    DataNull,          // "data": null
    TopSwapped,        // an object where a list was, and the reverse
    RowsSwapped,       // the same one level down: the rows or the record's parts
    NumbersAsText,     // every number sent as its decimal text
    ManyRows,          // the longest list of the reply grown to 200,000 rows
                       // within a page's reply limit, so that they reach the
                       // page: rows too long for that many are followed by lean
                       // copies, and fewer only when even those do not fit
    HugeStrings,       // the first record's first texts each 10 MB long
    DeepNesting,       // "data" nested 10,000 deep
    HtmlPage,          // a web server's error page with status 200
    ServerError,       // HTTP 500
    NoAnswer,          // the connection stays open and silent
};

QList<Kind> allKinds();
// Every kind but the huge ones: for a page still known to stall on them.
QList<Kind> smallKinds();
const char *kindName(Kind kind);

struct Bounds
{
    int maxStallMs = 20000;
    qint64 maxGrowthBytes = 150ll * 1024 * 1024;
    // The most resident memory the whole process (stand-in included) may
    // hold while a page deals with its 200,000 rows: what an agent's laptop
    // keeps for the program with room to spare.
    qint64 maxManyRowsPeakBytes = 400ll * 1024 * 1024;
    // How long a silent server is waited for: the kit sets the transfer
    // time-out of the requests made while it tries silence to this.
    int silenceMs = 1500;
};

// One page of a family, as its test opens it.
struct Page
{
    QString name;
    // Makes the page under host and starts its loading; null when it cannot.
    std::function<QWidget *(QWidget *host)> open;
    // The page shows what it loaded (its rows, its record).
    std::function<bool(QWidget *page)> ready;
    // Loads the page's data again as the user would (search, refresh, the
    // same record chosen again). Empty: the page is opened again instead.
    std::function<void(QWidget *page)> reload;
    // Paths the kit leaves alone (pictures, the page's own writes).
    QStringList skipPaths;
    // When not empty, the only paths the kit makes hostile: for a page
    // opened through another one whose paths its own test holds.
    QStringList onlyPaths;
    // Paths whose data null is an answer the server gives for what was never
    // set (a project without a sales policy): there the page shows none and
    // goes on, so a null answer is neither told nor keeps the texts before.
    QStringList nothingPaths;
    // Texts the page shows that change by themselves (a clock, a count of
    // seconds): left out of the texts that must stay.
    std::function<bool(const QString &text)> volatileText;
    // For a page reused for another record (a detail's "下一条", a frame
    // shown for another row, a tab loaded again for another id): moves it to
    // another record as the user does (reload where that is the same call
    // with the id given again). AnotherRecord.h holds such a page to show
    // nothing of the record before. Empty: never shown for another record.
    std::function<void(QWidget *page)> toAnother;
};

// Opens page with make and counts it ready once the server has answered path
// after that opening: for a sub-list that keeps nothing a test can read.
void readyOnAnswer(Page &page, standin::StandinServer &server, const QString &path,
                   std::function<QWidget *(QWidget *host)> make);

// Runs page against every kind for every path it used; empty when it held
// everywhere, otherwise one line per fault ("path, kind: what went wrong").
// A run takes one window, kept for all kinds of a path.
QStringList holdAgainst(standin::StandinServer &server, const Page &page,
                        const QList<Kind> &kinds = allKinds(), const Bounds &bounds = Bounds());

// Holds a page against every kind (or, for a page still to be mended
// (holds false), the kinds that do not stall it) and fails the test with the
// number of faults, each told in a warning; a page still to be mended is an
// expected failure.
#define HOSTILE_VERIFY_HOLDS(server, page, holds)                                                               \
    do {                                                                                                         \
        const QStringList hostileFaults =                                                                        \
            hostile::holdAgainst((server), (page), (holds) ? hostile::allKinds() : hostile::smallKinds());       \
        if (!(holds))                                                                                            \
            QEXPECT_FAIL("", "still to be mended", Continue);                                                    \
        QVERIFY2(hostileFaults.isEmpty(),                                                                        \
                 qPrintable(QStringLiteral("%1 faults, each in a warning above").arg(hostileFaults.size())));    \
    } while (false)

// The pieces under holdAgainst, for kits that hold a flow of a page (a save
// after a failed load, an action after a failed step) against the same
// hostile replies.

// A path of server answering with a hostile kind: its own answer made
// hostile (or, for a path the test scripts, a script of that kind). Gives the
// path its handler back when it goes.
class HostilePath
{
public:
    HostilePath(standin::StandinServer &server, const QString &path);
    ~HostilePath();
    HostilePath(const HostilePath &) = delete;
    HostilePath &operator=(const HostilePath &) = delete;

    // From now on the path answers with kind, until answerGood().
    void answerWith(Kind kind);
    void answerGood();
    // Whether the kind needs a good body that this path cannot give (a
    // scripted path has none): nothing to try.
    bool cannotMake(Kind kind) const;
    // The kind had nothing to work on in the good answer, which then went
    // unchanged.
    bool inapplicable() const;
    // Bytes of the last hostile body sent, and of all sent since answerWith.
    qint64 lastBodyBytes() const;
    qint64 sentBodyBytes() const;

private:
    struct State;
    standin::StandinServer &m_server;
    QString m_path;
    std::shared_ptr<State> m_state;
    bool m_scripted;
};

// Whatever tells the user of a failure while it lives: an alert box, a
// failure notice shown in window, a refusal or prompt of the request object.
class Telling
{
public:
    explicit Telling(QWidget *window);
    ~Telling();
    Telling(const Telling &) = delete;
    Telling &operator=(const Telling &) = delete;

    // Forgets what was told so far.
    void mark();
    // Something was told since mark().
    bool told() const;
    int alertCount() const;
    // Closes the alert boxes shown.
    void closeAlerts();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The window a kit opens its pages in: shown, 1280 x 800, with what tells of
// failures in it, and every request's transfer time-out at bounds.silenceMs,
// all for as long as it lives.
class Stage
{
public:
    explicit Stage(const Bounds &bounds = Bounds());
    ~Stage();
    Stage(const Stage &) = delete;
    Stage &operator=(const Stage &) = delete;

    QWidget *host() const { return m_host.get(); }
    Telling &telling() { return *m_telling; }
    // Requests made from now on give up after the bounds' silence when a
    // silent server is tried, else after the program's own time-out: a
    // good reply that a busy machine holds up for a second or two is no
    // silence.
    void expectSilence(bool silent);

private:
    int m_savedTimeout;
    int m_silenceMs;
    std::unique_ptr<QWidget> m_host;
    std::unique_ptr<Telling> m_telling;
};

// Opens page under the stage's host in place of current (deleted first, the
// alerts shown so far closed) and waits until it shows what it loaded; false
// when it cannot be made or never does.
bool openPageOn(Stage &stage, const Page &page, QPointer<QWidget> &current);

// Requests of each path the server has not answered yet (a silent one
// never is).
QHash<QString, int> unansweredByPath(const standin::StandinServer &server);

// Waits until every request has its answer, but those unanswered in before
// (empty: those unanswered now) and those to silentPath, and every call of the
// program has ended: what a press or a reply sets going, however long a busy
// machine takes.
void waitForQuiet(standin::StandinServer &server, const QHash<QString, int> &before = {},
                  const QString &silentPath = QString());

// What look() gives once every request the server was sent is answered and
// it held still for a while (a page's own timer may draw a little later).
QStringList steadyLook(standin::StandinServer &server, const std::function<QStringList()> &look);

// The paths of the server's log that a kit answers for page: no files, none
// the page skips, only those it names when it names some and, with
// routesOnly, only the stand-in's own routes (a scripted path has no answer
// of its own to change).
QStringList pathsOfPage(const standin::StandinServer &server, const Page &page, bool routesOnly);

// The texts a user sees in window: labels, the cells of item views (their
// first hundred rows), line edits. Exposed for tests that check one page.
QSet<QString> shownTexts(QWidget *window);

// Resident memory of this process in bytes (0 when it cannot be read).
qint64 residentBytes();
// The most resident memory this process held since it started or since the
// last resetPeakResident(), in bytes (0 when it cannot be read).
qint64 peakResidentBytes();
// Starts the high-water mark afresh at the present resident size; false
// where the system does not let a process do that.
bool resetPeakResident();

} // namespace hostile
