/*
 * Turns the server's request log into fault lines by comparing what each request sent with what
 * its route read or demanded. Unread fields pass through the table of declared exceptions first;
 * missing ones are reported without it.
 */
#include "FieldsRead.h"

#include "standin/server/StandinServer.h"

namespace fieldsread {

namespace {

// Fields a route knowingly leaves unread, each with its reason. A path of
// "*" stands for every route.
struct Ignored
{
    const char *path;
    const char *field;
    // Why reading it would change nothing the user sees.
    const char *reason;
};

const Ignored kIgnored[] = {
    {"sw/checkhousedb", "version", "the company file the stand-in offers opens in every program version"},
    {"nhouse/kfjlunboadAdd", "type", "always 0: the path itself names the carousel"},
    {"app/housebookeditdes", "types", "the listing is found by its id, which holds its kind"},
    {"app/addviews", "type", "the listing is found by its id, which holds its kind"},
    {"app/aloneupphoto", "type", "always 0: an estate has one kind of picture"},
    {"app/aloneupphoto", "ptitle", "an estate keeps its pictures as addresses only, without titles"},
};

// Path and field must both match: "type" is excused for app/addviews, yet still a fault on a path
// without an entry of its own.
bool ignored(const QString &path, const QString &field)
{
    for (const Ignored &entry : kIgnored) {
        if ((QLatin1String(entry.path) == QLatin1String("*") || path == QLatin1String(entry.path))
            && field == QLatin1String(entry.field))
            return true;
    }
    return false;
}

} // namespace

QStringList faultsOf(const QList<standin::Request> &requests)
{
    QStringList faults;
    for (const standin::Request &request : requests) {
        for (const QString &field : request.unreadFields()) {
            if (!ignored(request.path, field))
                faults << QStringLiteral("%1: sent \"%2\", never read").arg(request.path, field);
        }
        for (const QString &field : request.missingFields())
            faults << QStringLiteral("%1: refused without \"%2\", which was not sent").arg(request.path, field);
    }
    // A page that repeats a request would repeat its line; the first of each stays, in the order
    // of the log.
    faults.removeDuplicates();
    return faults;
}

QStringList faultsSince(const standin::StandinServer &server, int first)
{
    // With five requests logged and first at 3, those at positions 3 and 4 are judged; first equal
    // to the log's size leaves none and gives no faults.
    return faultsOf(server.requests().mid(first));
}

} // namespace fieldsread
