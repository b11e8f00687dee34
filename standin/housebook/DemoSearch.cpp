// The search panel's paths: estate names for the estate item's suggestions.
// (The store-and-staff item reads "workcenter/allstaff", served with the
// company's stores.)

#include "standin/base/DemoCompanyPrivate.h"

#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>

namespace standin {

using namespace detail;

namespace {

constexpr int kEstateSuggestions = 20;

// Typed text inside a LIKE pattern stands for itself.
QString estateKeyPattern(QString key)
{
    // The backslash goes first, since the two lines below add backslashes of their own that a
    // later doubling would spoil. A typed "5%_a" becomes "5\%\_a" and leaves here as "%5\%\_a%",
    // which finds that text anywhere in a name or address. The query must keep its escape '\'
    // clauses for this to work.
    key.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    key.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    key.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + key + QLatin1Char('%');
}

} // namespace

Reply DemoCompany::Private::estateNames(const Request &request)
{
    const QString key = request.field(QStringLiteral("key")).trimmed();
    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        QJsonArray list;
        // An empty key would turn into the pattern "%%" and match any name, so it gets an empty
        // list instead. A user outside the demo company gets the same empty list with code 200,
        // not an error.
        if (key.isEmpty() || !inDemoCompany(user))
            return Reply::envelope(200, list);
        const QString pattern = estateKeyPattern(key);
        QSqlQuery query(connection.database());
        if (!runQuery(query,
                      QStringLiteral("select id, name, address from community where name like ? escape '\\' "
                                     "or address like ? escape '\\' order by id desc limit ?"),
                      {pattern, pattern, kEstateSuggestions}))
            return failed(query.lastError().text());
        // Ordering by id downwards before the limit means the 20 estates with the highest ids are
        // kept when more match.
        while (query.next()) {
            list.append(QJsonObject{{"id", query.value(0).toInt()},
                                    {"name", query.value(1).toString()},
                                    {"address", query.value(2).toString()}});
        }
        return Reply::envelope(200, list);
    });
}

void DemoCompany::Private::installSearch(StandinServer &server)
{
    Private *p = this;
    server.setHandler(QStringLiteral("app/publicoffersearch"), [p](const Request &r) { return p->estateNames(r); });
}

} // namespace standin
