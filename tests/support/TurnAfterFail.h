#pragma once

#include "HostileReplies.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
namespace standin {
class StandinServer;
struct Reply;
struct Request;
}

// A list that turns its pages ("下一页", "上一页"), held through "failed turn,
// good turn": for each hostile kind the kit opens the list on its first
// page, turns forward with the turn's path answering that kind, then turns
// forward again with the good server. The failed turn must be told and leave
// every text shown before (the rows, "第N页", "共N页") as it was; the good turn
// after it must ask for the page after the one shown, not the one after that,
// and show it. Where the list turns back too, the same is held backwards
// from the second page.
namespace hostile {

struct TurnPage
{
    QString name;
    // Makes the list under host and loads its first page, of at least three.
    std::function<QWidget *(QWidget *host)> open;
    // The list shows the rows of its first page.
    std::function<bool(QWidget *page)> ready;
    // "下一页" and, when not empty, "上一页", as the user presses them.
    std::function<void(QWidget *page)> forward;
    std::function<void(QWidget *page)> back;
    // The path a turn loads.
    QString turnPath;
    // The page a request of that path asks for; empty: its "pageindex".
    std::function<int(const standin::Request &request)> askedPage;
    // Texts that change by themselves (a clock): left out of those that stay.
    std::function<bool(const QString &text)> volatileText;
};

// Turns the list through its paging bar's buttons "上一页" and "下一页"
// (named "lastPage" and "nextPage", as the shared ListPager names them).
void turnByButtons(TurnPage &page);
// Turns the list through its own slots "lastPage" and "nextPage".
void turnBySlots(TurnPage &page);

// For a list whose demo data fill no second page: while it lives, path
// answers page n (of pages, as "pageindex" asks) with rowsPerPage rows made
// by row(n, i), as a list, or as {"total", "data"} when withTotal; then the
// path has its own handler back.
class ServedPages
{
public:
    ServedPages(standin::StandinServer &server, const QString &path, int pages, int rowsPerPage,
                std::function<QJsonObject(int page, int row)> row, bool withTotal);
    ~ServedPages();
    ServedPages(const ServedPages &) = delete;
    ServedPages &operator=(const ServedPages &) = delete;

private:
    standin::StandinServer &m_server;
    QString m_path;
    std::function<standin::Reply(const standin::Request &)> m_own;
};

// keepsPageOnFailedTurn over three pages served as ServedPages serves them.
QStringList keepsPageOnServedPages(standin::StandinServer &server, const TurnPage &page, int rowsPerPage,
                                   std::function<QJsonObject(int page, int row)> row, bool withTotal);

// A staff member of the company as the staff lists read it ("员工2-5" for
// the fifth row of page 2): for ServedPages.
QJsonObject staffRow(int page, int row);

// The kinds a turn is failed with: a refusal, a broken server, a wrong
// shape and silence.
QList<Kind> turnFailures();

// Empty when the list held; otherwise one line per fault, each also a
// warning.
QStringList keepsPageOnFailedTurn(standin::StandinServer &server, const TurnPage &page,
                                  const QList<Kind> &kinds = turnFailures());

} // namespace hostile

// Fails the test with the number of faults of the lists held, each told in
// a warning.
#define TURN_VERIFY_HELD(faults)                                                                                 \
    QVERIFY2((faults).isEmpty(), qPrintable(QStringLiteral("%1 faults, each in a warning above").arg((faults).size())))

// Holds a list to its page through a failed turn, as above.
#define TURN_VERIFY_KEEPS_PAGE(server, page) TURN_VERIFY_HELD(hostile::keepsPageOnFailedTurn((server), (page)))
