// The list paths behind the client's pickers: stores, new-house projects,
// houses on the micro website, job adverts and contracts. Rows the database
// holds come from it; the rest are made once, from the company's seed.

#include "standin/base/DemoCompanyPrivate.h"

#include <QDate>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

namespace standin {

using namespace detail;

namespace {

constexpr int kDefaultPageSize = 20;
constexpr int kMaxPageSize = 200;

// The rows whose field holds the search text; every row for an empty text.
QJsonArray matching(const QJsonArray &rows, const QString &field, const QString &searchText)
{
    const QString key = searchText.trimmed();
    if (key.isEmpty())
        return rows;
    QJsonArray found;
    for (const QJsonValue &row : rows) {
        if (row.toObject().value(field).toString().contains(key, Qt::CaseInsensitive))
            found.append(row);
    }
    return found;
}

// {"total": all rows, "data": the asked page}
Reply pagedList(const QJsonArray &rows, const Request &request)
{
    return Reply::envelope(200, QJsonObject{{"total", rows.size()}, {"data", rowsOf(rows, listPageOf(request, kDefaultPageSize, kMaxPageSize))}});
}

QJsonArray makeEntrustContracts(DemoConnection &connection, int companyId, const QDate &until)
{
    QSqlQuery query(connection.database());
    query.prepare(QStringLiteral("select staff.name, store.name from staff join store on store.id = staff.storeid "
                                 "where staff.state = 1 and staff.companyid = ? order by staff.id"));
    query.addBindValue(companyId);
    QList<QPair<QString, QString>> signers;   // name, store
    if (query.exec()) {
        while (query.next())
            signers.append({query.value(0).toString(), query.value(1).toString()});
    }
    const QStringList kinds{"房屋出售委托协议", "房屋出租委托协议", "独家委托协议"};
    QJsonArray list;
    for (int i = 0; i < 40; ++i) {
        const QDate signedOn = until.addDays(-9 * i);
        const QPair<QString, QString> signer = signers.isEmpty() ? QPair<QString, QString>()
                                                                 : signers.at((i * 7) % signers.size());
        list.append(QJsonObject{
            {"id", 6001 + i},
            {"contractno", QStringLiteral("HT%1%2").arg(signedOn.toString(QStringLiteral("yyyyMMdd"))).arg(101 + i)},
            {"typename", kinds.at(i % kinds.size())},
            {"qianyueren", signer.first},
            {"storename", signer.second},
            {"signdate", signedOn.toString(QStringLiteral("yyyy/M/d"))},
        });
    }
    return list;
}

} // namespace

Reply DemoCompany::Private::storePosts(const Request &request)
{
    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        QSqlQuery query(connection.database());
        // With the store page's columns: the management area's name, the
        // manager and whether it is the company's first store.
        query.prepare(QStringLiteral("select store.id, store.name, store.address, store.phone, "
                                     "coalesce(guanliquyu.name, ''), store.manager, store.managerphone, "
                                     "store.isdefault from store left join guanliquyu on guanliquyu.id = "
                                     "store.guanliquyu where store.companyid = ? order by store.id"));
        query.addBindValue(user.value(QStringLiteral("companyid")).toInt());
        if (!query.exec())
            return failed(query.lastError().text());
        QJsonArray stores;
        while (query.next()) {
            stores.append(QJsonObject{{"id", query.value(0).toLongLong()},
                                      {"name", query.value(1).toString()},
                                      {"address", query.value(2).toString()},
                                      {"phone", query.value(3).toString()},
                                      {"guanliquyu", query.value(4).toString()},
                                      {"manager", query.value(5).toString()},
                                      {"managerphone", query.value(6).toString()},
                                      {"isdefalut", query.value(7).toInt() == 1}});
        }
        // This list answers with the page alone.
        return Reply::envelope(200, rowsOf(matching(stores, QStringLiteral("name"),
                                                    request.field(QStringLiteral("key"))),
                                           listPageOf(request, kDefaultPageSize, kMaxPageSize)));
    });
}

Reply DemoCompany::Private::newHousePosts(const Request &request)
{
    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        if (!inDemoCompany(user))
            return pagedList(QJsonArray(), request);
        // The company's projects (DemoNewHouses.cpp), with the list's
        // filters and the pickers' search.
        return newHouseProjectPage(connection, user, request);
    });
}

Reply DemoCompany::Private::contractPosts(const Request &request)
{
    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        if (!inDemoCompany(user))
            return pagedList(QJsonArray(), request);
        if (entrustContracts.isEmpty())
            entrustContracts = makeEntrustContracts(connection, companyId, options.now.date());
        return pagedList(
            matching(entrustContracts, QStringLiteral("contractno"), request.field(QStringLiteral("htcode"))),
            request);
    });
}

} // namespace standin
