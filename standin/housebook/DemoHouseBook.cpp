// The house book's paths: a listing's attributes (top, lock, seal,
// exclusive), its state and its deletion from the row menu, the browse
// history (a read adds to it, the history page clears it) and the
// new-listing alert settings of each alert kind. Changes go into the listing
// rows with a new change time, deletions into the deleted table, so the next
// incremental synchronisation delivers both; the rights of the signed-in
// user's job decide what the row menu may do, as the client decides it.

#include "standin/base/DemoCompanyPrivate.h"
#include "standin/housebook/DemoHouseRoles.h"
#include "core/NumberText.h"

#include "standin/base/DemoGenerator.h"
#include "standin/base/DemoSettings.h"
#include "core/FieldRules.h"
#include "core/JsonFields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace standin {

using namespace detail;

namespace {

const char kHouseBookMeta[] = "housebook";
// Set once a database made before the owner-data tab and the collaboration
// column were in the demo settings has got both.
const char kHouseBookTabsMeta[] = "housebook-tabs";
// Alert kinds with a stored setting: the house book, the four kinds of
// collected listings and requests, the city's public listings.
const int kAlertKinds[] = {1, 3, 4, 5, 6, 7};
// The house book's own alert kind, whose matches the alert page lists.
constexpr int kHouseBookAlert = 1;
const char *const kBoundKeys[] = {"mianjione", "mianjitwo", "priceone", "pricetwo", "floorone", "floortwo"};
constexpr int kMaxAlertText = 2000;

// Right items of the row menu.
enum RightItem { DeleteRight = 36, SaleStateRight = 48, RentStateRight = 59, LockRight = 108, SealRight = 109,
                 TopRight = 110 };
enum Range { WholeCompany = 0, OwnStore = 1, SelfOnly = 2 };


struct Listing
{
    int id = 0;
    int types = 0;
    int housestatus = 1;
    int storeid = 0;
    QString userphone;
    int companyid = 0;
};

bool readListing(DemoConnection &connection, int id, Listing *listing)
{
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select id, types, housestatus, storeid, userphone, companyid from house where id = ?"),
              {id})
        || !query.next())
        return false;
    listing->id = query.value(0).toInt();
    listing->types = query.value(1).toInt();
    listing->housestatus = query.value(2).toInt();
    listing->storeid = query.value(3).toInt();
    listing->userphone = query.value(4).toString();
    listing->companyid = query.value(5).toInt();
    return true;
}

// The listing id when it belongs to the company of user; a listing of
// another company reads as one that does not exist.
bool readCompanyListing(DemoConnection &connection, const QVariantMap &user, int id, Listing *listing)
{
    return readListing(connection, id, listing)
           && listing->companyid == user.value(QStringLiteral("companyid")).toInt();
}

// Runs act with the signed-in user and the listing id of that user's
// company, inside the company database; a session that is not signed in and
// a listing that is not there (or of another company) are refused first.
template<typename Company, typename Act>
Reply onCompanyListing(const Company &company, const Request &request, int id, Act act)
{
    return company.withDb([&](DemoConnection &connection) {
        const QVariantMap user = company.userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        Listing listing;
        if (!readCompanyListing(connection, user, id, &listing))
            return refused(QStringLiteral("房源不存在或已删除"));
        return act(connection, user, listing);
    });
}

bool isManager(const QVariantMap &user)
{
    return user.value(QStringLiteral("ismanager")).toInt() == 1;
}

bool own(const QVariantMap &user, const Listing &listing)
{
    return !listing.userphone.isEmpty() && listing.userphone == user.value(QStringLiteral("phone")).toString();
}

bool sameStore(const QVariantMap &user, const Listing &listing)
{
    return listing.storeid == user.value(QStringLiteral("storeid")).toInt();
}

// Top, lock and seal: the range names whose listings the right covers.
bool attributeAllowed(DemoConnection &connection, const QVariantMap &user, const Listing &listing, int item)
{
    if (isManager(user))
        return true;
    const detailpages::RightGrant grant = detailpages::rightOf(connection, user, item);
    return grant.selected
           && (grant.range == WholeCompany || (grant.range == OwnStore && sameStore(user, listing))
               || (grant.range == SelfOnly && own(user, listing)));
}

// Deleting and changing the state: the agent's own listings always, others
// as the range says.
bool editAllowed(DemoConnection &connection, const QVariantMap &user, const Listing &listing, int item)
{
    if (isManager(user))
        return true;
    const detailpages::RightGrant grant = detailpages::rightOf(connection, user, item);
    return grant.selected
           && (own(user, listing) || grant.range == WholeCompany || (grant.range == OwnStore && sameStore(user, listing)));
}

bool touchListing(DemoConnection &connection, int id, const QString &column, const QVariant &value, qint64 stamp,
                  QString *error)
{
    // column comes from this file's own lists only.
    QSqlQuery query(connection.database());
    return runQuery(query, QStringLiteral("update house set \"%1\" = ?, lasttime = ? where id = ?").arg(column),
                {value, QString::fromLatin1(demotime::fixed(stamp)), id}, error)
           && query.numRowsAffected() == 1;
}

bool validState(const QString &state, bool rent)
{
    return (rent ? demosettings::rentStates() : demosettings::saleStates()).contains(state);
}

bool validBound(const QString &text, bool whole)
{
    bool ok = false;
    if (whole)
        text.toLongLong(&ok);
    else
        ok = numbertext::isNumber(text);
    return ok;
}

QString userListColumn(const QString &list)
{
    // One of the three columns of userlist; the name never comes from a request.
    if (list == QLatin1String("collection") || list == QLatin1String("history") || list == QLatin1String("newremind"))
        return list;
    return QString();
}

bool writeUserList(DemoConnection &connection, int staffId, const QString &list, const QString &value,
                   QString *error)
{
    QSqlQuery query(connection.database());
    const QString column = userListColumn(list);
    return runQuery(query, QStringLiteral("insert or ignore into userlist(staffid, collection, history, newremind) "
                                      "values(?, '', '', '')"),
                {staffId}, error)
           && runQuery(query, QStringLiteral("update userlist set \"%1\" = ? where staffid = ?").arg(column),
                   {value, staffId}, error);
}

// The stored house book settings with the owner-data tab among the
// categories and the collaboration column chosen in the sale lists, as the
// demo settings hold them now; everything else stays as stored.
QString withOwnerDataTabAndCollaboration(const QString &stored)
{
    QJsonObject settings = QJsonDocument::fromJson(stored.toUtf8()).object();
    if (settings.isEmpty())
        return QString();
    auto parsedArray = [](const QJsonValue &text) { return QJsonDocument::fromJson(text.toString().toUtf8()).array(); };
    auto compactText = [](const QJsonArray &array) {
        return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
    };
    QJsonArray items = parsedArray(settings.value(QStringLiteral("item")));
    bool hasOwnerData = false;
    for (const QJsonValue &item : qAsConst(items))
        hasOwnerData = hasOwnerData || jsonfields::number(item.toObject().value(QStringLiteral("id"))) == 5;
    if (!hasOwnerData)
        items.append(QJsonObject{{"id", 5}, {"title", "资料盘"}, {"choose", true}});
    settings.insert(QStringLiteral("item"), compactText(items));
    for (const char *key : {"mysaleshow", "storesaleshow"}) {
        QJsonArray columns = parsedArray(settings.value(QLatin1String(key)));
        for (int i = 0; i < columns.size(); ++i) {
            QJsonObject column = columns.at(i).toObject();
            if (jsonfields::number(column.value(QStringLiteral("id"))) == 61) {
                column.insert(QStringLiteral("choose"), true);
                columns.replace(i, column);
            }
        }
        settings.insert(QLatin1String(key), compactText(columns));
    }
    return QString::fromUtf8(QJsonDocument(settings).toJson(QJsonDocument::Compact));
}

// A database made before the owner-data tab and the collaboration column
// were in the demo settings gets both, once.
bool upgradeHouseBookSettings(DemoConnection &connection, QString *error)
{
    QSqlQuery query(connection.database());
    if (metaSet(connection, kHouseBookTabsMeta))
        return true;
    const QString path = QStringLiteral("app/gethousebookconfig");
    QString upgraded;
    if (runQuery(query, QStringLiteral("select data from setting where path = ?"), {path}, error) && query.next())
        upgraded = withOwnerDataTabAndCollaboration(query.value(0).toString());
    query.finish();
    QSqlDatabase db = connection.database();
    beginWork(db);
    const bool ok = (upgraded.isEmpty()
                     || runQuery(query, QStringLiteral("update setting set data = ? where path = ?"), {upgraded, path},
                                 error))
                    && setMeta(connection, kHouseBookTabsMeta, error);
    if (!ok || !commitWork(db)) {
        rollbackWork(db);
        return false;
    }
    return true;
}

} // namespace

bool DemoCompany::Private::prepareHouseBook(DemoConnection &connection, QString *error)
{
    QSqlQuery query(connection.database());
    if (!upgradeHouseBookSettings(connection, error))
        return false;
    if (metaSet(connection, kHouseBookMeta))
        return true;
    QSqlDatabase db = connection.database();
    beginWork(db);
    bool ok = runQuery(query,
                   QStringLiteral("create table if not exists alertsetting(staffid int, type int, district varchar, "
                                  "keyword varchar, mianjione varchar, mianjitwo varchar, priceone varchar, "
                                  "pricetwo varchar, floorone varchar, floortwo varchar, primary key(staffid, type))"),
                   {}, error);

    // The demo account's newest own listings show every mark of the row menu
    // and of the cells: pending, pinned, locked, sealed, exclusive, private.
    const QString demoPhone = QString::fromLatin1(DemoGenerator::kDemoPhone);
    QList<int> mine;
    if (ok && runQuery(query, QStringLiteral("select id from house where userphone = ? order by id desc limit 12"),
                   {demoPhone}, error)) {
        while (query.next())
            mine << query.value(0).toInt();
    }
    const char *const marks[] = {"housestatus", "istop", "suopan", "fengpan", "hbdujia", "sf"};
    // A company just generated keeps its generation time, so the generated
    // rows stay the same on every run; an older database that clients may
    // have synchronised already gets a new change time they will fetch.
    qint64 generated = -1;
    if (ok && runQuery(query, QStringLiteral("select value from meta where key = 'now'"), {}, error) && query.next())
        generated = demotime::parse(query.value(0).toString());
    query.finish();
    const qint64 stamp = generated >= 0 && lastStamp <= generated ? generated : nextStamp();
    for (int i = 0; ok && i < int(sizeof marks / sizeof *marks) && i < mine.size(); ++i)
        ok = touchListing(connection, mine.at(i), QLatin1String(marks[i]), i == 0 ? 0 : 1, stamp, error);

    // Alert settings of the demo account for every kind.
    QStringList areas;
    if (ok && runQuery(query, QStringLiteral("select name from area order by districtid, sort limit 3"), {}, error)) {
        while (query.next())
            areas << query.value(0).toString();
    }
    QStringList districts;
    if (ok && runQuery(query, QStringLiteral("select name from district order by sort limit 2"), {}, error)) {
        while (query.next())
            districts << query.value(0).toString();
    }
    const int demoId = DemoGenerator::kDemoStaffId;
    for (int kind : kAlertKinds) {
        const bool rent = kind == 4 || kind == 6;
        const bool cloud = kind >= 3 && kind <= 6;
        ok = ok
             && runQuery(query, QStringLiteral("insert or replace into alertsetting values(?,?,?,?,?,?,?,?,?,?)"),
                     {demoId, kind, (cloud ? districts : areas).join(QLatin1Char(',')),
                      rent ? QStringLiteral("拎包入住,近地铁") : QStringLiteral("满五唯一,学区"),
                      QStringLiteral("60"), QStringLiteral("140"), rent ? QStringLiteral("2000") : QStringLiteral("150"),
                      rent ? QStringLiteral("6500") : QStringLiteral("450"), QStringLiteral("2"),
                      QStringLiteral("18")},
                     error);
    }
    ok = ok && setMeta(connection, kHouseBookMeta, error);
    if (!ok || !commitWork(db)) {
        rollbackWork(db);
        return false;
    }
    return true;
}

Reply DemoCompany::Private::houseAttribute(const Request &request)
{
    const int id = positiveIntId(request, QStringLiteral("itemid"));
    bool numeric = false;
    const int type = request.field(QStringLiteral("type")).toInt(&numeric);
    const QString stateText = request.field(QStringLiteral("state"));
    if (!id || !numeric || type < 1 || type > 4 || (stateText != QLatin1String("0") && stateText != QLatin1String("1")))
        return refused(QStringLiteral("参数错误"));
    static const char *const columns[] = {"istop", "suopan", "fengpan", "hbdujia"};
    static const int items[] = {TopRight, LockRight, SealRight, 0};
    static const char *const names[] = {"置顶", "锁盘", "封盘", "独家"};
    return onCompanyListing(*this, request, id, [&](DemoConnection &connection, const QVariantMap &user,
                                                    const Listing &listing) -> Reply {
        const bool allowed = type == 4 ? isManager(user) : attributeAllowed(connection, user, listing, items[type - 1]);
        if (!allowed)
            return refused(QStringLiteral("您没有%1该房源的权限").arg(QString::fromUtf8(names[type - 1])));
        QString error;
        if (!touchListing(connection, id, QLatin1String(columns[type - 1]), stateText.toInt(), nextStamp(), &error))
            return failed(error);
        return done();
    });
}

Reply DemoCompany::Private::houseState(const Request &request)
{
    const int id = positiveIntId(request, QStringLiteral("id"));
    const QString state = request.field(QStringLiteral("state"));
    if (!id)
        return refused(QStringLiteral("参数错误"));
    return onCompanyListing(*this, request, id, [&](DemoConnection &connection, const QVariantMap &user,
                                                    const Listing &listing) -> Reply {
        const bool rent = listing.types == 1;
        if (!validState(state, rent))
            return refused(QStringLiteral("房源状态不正确"));
        if (listing.housestatus == 0)
            return refused(QStringLiteral("待处理房源不能修改状态"));
        if (!editAllowed(connection, user, listing, rent ? RentStateRight : SaleStateRight))
            return refused(QStringLiteral("您没有修改该房源状态的权限"));
        QString error;
        if (!touchListing(connection, id, QStringLiteral("newstate"), state, nextStamp(), &error))
            return failed(error);
        return done();
    });
}

Reply DemoCompany::Private::houseDelete(const Request &request)
{
    const int id = positiveIntId(request, QStringLiteral("id"));
    if (!id)
        return refused(QStringLiteral("参数错误"));
    return onCompanyListing(*this, request, id, [&](DemoConnection &connection, const QVariantMap &user,
                                                    const Listing &listing) -> Reply {
        // A pending listing is anyone's to delete who sees it, as its row menu
        // offers it.
        const bool allowed = listing.housestatus == 0 ? detailpages::listingInSight(connection, user, listing.id)
                                                      : editAllowed(connection, user, listing, DeleteRight);
        if (!allowed)
            return refused(QStringLiteral("您没有删除该房源的权限"));
        QSqlDatabase db = connection.database();
        beginWork(db);
        QSqlQuery query(db);
        QString error;
        const bool ok = runQuery(query, QStringLiteral("delete from house where id = ?"), {id}, &error)
                        && runQuery(query, QStringLiteral("insert into deleted values(?,?,?)"),
                                {int(ListingKind), id, QString::fromLatin1(demotime::fixed(nextStamp()))}, &error);
        if (!ok || !commitWork(db)) {
            rollbackWork(db);
            return failed(error);
        }
        return done();
    });
}

Reply DemoCompany::Private::clearHistory(const Request &request)
{
    if (request.field(QStringLiteral("type")) != QLatin1String("1"))
        return refused(QStringLiteral("参数错误"));
    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        QString error;
        if (!writeUserList(connection, user.value(QStringLiteral("id")).toInt(), QStringLiteral("history"), QString(),
                           &error))
            return failed(error);
        return done();
    });
}

Reply DemoCompany::Private::addView(const Request &request)
{
    const int id = positiveIntId(request, QStringLiteral("id"));
    if (!id)
        return refused(QStringLiteral("参数错误"));
    // Opening a listing is a read: the reader's browse history is the
    // client's own, and nothing of the company changes for a look.
    return onCompanyListing(*this, request, id,
                            [](DemoConnection &, const QVariantMap &, const Listing &) -> Reply { return done(); });
}

Reply DemoCompany::Private::alertSetting(const Request &request)
{
    bool numeric = false;
    const int kind = request.field(QStringLiteral("type")).toInt(&numeric);
    if (!numeric || !std::count(std::begin(kAlertKinds), std::end(kAlertKinds), kind))
        return refused(QStringLiteral("提醒类型不正确"));
    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        QSqlQuery query(connection.database());
        QJsonObject data{{"type", kind}, {"district", ""}, {"keyword", ""}};
        if (!runQuery(query,
                  QStringLiteral("select district, keyword, mianjione, mianjitwo, priceone, pricetwo, floorone, "
                                 "floortwo from alertsetting where staffid = ? and type = ?"),
                  {user.value(QStringLiteral("id")), kind}))
            return failed(query.lastError().text());
        if (query.next()) {
            data.insert(QStringLiteral("district"), query.value(0).toString());
            data.insert(QStringLiteral("keyword"), query.value(1).toString());
            // Bounds travel as numbers, an unset one as an empty text.
            for (int i = 0; i < 6; ++i) {
                const QString text = query.value(2 + i).toString();
                const bool whole = i >= 4;
                data.insert(QLatin1String(kBoundKeys[i]),
                            text.isEmpty() ? QJsonValue(QString())
                                           : (whole ? QJsonValue(text.toLongLong()) : QJsonValue(numbertext::valueOr(text))));
            }
        }
        return Reply::envelope(200, data);
    });
}

QString DemoCompany::Private::alertListings(DemoConnection &connection, const QVariantMap &user) const
{
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select district, keyword, mianjione, mianjitwo, priceone, pricetwo, floorone, "
                                        "floortwo from alertsetting where staffid = ? and type = ?"),
                  {user.value(QStringLiteral("id")), kHouseBookAlert})
        || !query.next())
        return QString();
    // Every part of the setting that is stated must hold; a setting that
    // states nothing alerts nothing.
    QStringList conditions{QStringLiteral("companyid = ?"), QStringLiteral("housestatus = 1")};
    QVariantList values{user.value(QStringLiteral("companyid"))};
    const auto anyOf = [&](const QString &text, const QString &test, int binds) {
        QStringList either;
        for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (part.trimmed().isEmpty())
                continue;
            either << test;
            for (int i = 0; i < binds; ++i)
                values << part.trimmed();
        }
        if (!either.isEmpty())
            conditions << QLatin1Char('(') + either.join(QStringLiteral(" or ")) + QLatin1Char(')');
    };
    // The places name areas (or whole districts).
    anyOf(query.value(0).toString(), QStringLiteral("area = ? or district = ?"), 2);
    // A keyword is found in the estate, the address, the tags or the remark.
    anyOf(query.value(1).toString(),
          QStringLiteral("instr(ifnull(name, '') || ifnull(address, '') || ifnull(tags, '') || ifnull(remark, ''), ?) > 0"),
          1);
    // Prices are in ten thousand yuan: only sale listings have one to meet.
    const char *const bounds[] = {"builtuparea >= ?", "builtuparea <= ?", "types = 0 and price >= ?",
                                  "types = 0 and price <= ?", "floors >= ?", "floors <= ?"};
    for (int i = 0; i < 6; ++i) {
        const QString text = query.value(2 + i).toString().trimmed();
        if (text.isEmpty())
            continue;
        conditions << QLatin1String(bounds[i]);
        values << numbertext::valueOr(text);
    }
    if (values.size() == 1)
        return QString();
    query.finish();
    QStringList ids;
    if (runQuery(query, QStringLiteral("select id from house where %1 order by id desc").arg(conditions.join(" and ")),
                 values)) {
        while (query.next())
            ids << query.value(0).toString();
    }
    return ids.join(QLatin1Char(','));
}

Reply DemoCompany::Private::saveAlertSetting(const Request &request)
{
    bool numeric = false;
    const int kind = request.field(QStringLiteral("type")).toInt(&numeric);
    if (!numeric || !std::count(std::begin(kAlertKinds), std::end(kAlertKinds), kind))
        return refused(QStringLiteral("提醒类型不正确"));
    const QString district = request.field(QStringLiteral("district"));
    const QString keyword = request.field(QStringLiteral("keyword"));
    if (fieldrules::characterCount(district) > kMaxAlertText || fieldrules::characterCount(keyword) > kMaxAlertText)
        return refused(QStringLiteral("提醒设置过长"));
    QVariantList bounds;
    for (int i = 0; i < 6; ++i) {
        const QString key = QLatin1String(kBoundKeys[i]);
        const QString text = request.hasField(key) ? request.field(key).trimmed() : QString();
        if (!text.isEmpty() && !validBound(text, i >= 4))
            return refused(QStringLiteral("请填写正确的数字"));
        bounds << text;
    }
    // Kinds 4 and 6 are rents, as the form's wording says.
    const QString rangeProblem = fieldrules::rangesProblem(
        {{QStringLiteral("面积"), bounds.at(0).toString(), bounds.at(1).toString()},
         {kind == 4 || kind == 6 ? QStringLiteral("月租") : QStringLiteral("价格"), bounds.at(2).toString(),
          bounds.at(3).toString()},
         {QStringLiteral("楼层"), bounds.at(4).toString(), bounds.at(5).toString()}});
    if (!rangeProblem.isEmpty())
        return refused(rangeProblem);
    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        QSqlQuery query(connection.database());
        QVariantList values{user.value(QStringLiteral("id")), kind, district, keyword};
        values << bounds;
        // A save states the whole setting: a bound left out is no bound.
        if (!runQuery(query, QStringLiteral("insert or replace into alertsetting values(?,?,?,?,?,?,?,?,?,?)"), values))
            return failed(query.lastError().text());
        return done();
    });
}

void DemoCompany::Private::installHouseBook(StandinServer &server)
{
    Private *p = this;
    server.setHandler(QStringLiteral("app/houseshuxing"), [p](const Request &r) { return p->houseAttribute(r); });
    server.setHandler(QStringLiteral("app/housebooknewstate"), [p](const Request &r) { return p->houseState(r); });
    server.setHandler(QStringLiteral("app/housebookdel"), [p](const Request &r) { return p->houseDelete(r); });
    server.setHandler(QStringLiteral("app/clearhistory"), [p](const Request &r) { return p->clearHistory(r); });
    server.setHandler(QStringLiteral("app/addviews"), [p](const Request &r) { return p->addView(r); });
    server.setHandler(QStringLiteral("app/messagepromptposts"), [p](const Request &r) { return p->alertSetting(r); });
    server.setHandler(QStringLiteral("app/messagepromptadd"), [p](const Request &r) { return p->saveAlertSetting(r); });
}

} // namespace standin
