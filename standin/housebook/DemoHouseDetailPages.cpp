// The paths of the listing detail's lower pages: follow-ups with their tags
// and call recordings, viewings with the agent's customers and reminders,
// the change history, and the logged reveal of masked details. Follow-ups
// and viewings of a listing raise its change time, so the next incremental
// synchronisation brings the listing to the client again. A revealed value
// is never stored: the reveal log keeps who looked at which kind of detail.

#include "core/FieldRules.h"
#include "core/JsonFields.h"
#include "core/RecordingRights.h"
#include "standin/base/DemoCompanyPrivate.h"
#include "standin/contract/DemoContracts.h"
#include "standin/housebook/DemoHouseRoles.h"

#include "standin/base/DemoGenerator.h"
#include "core/JoinedList.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QStringList>
#include <QtEndian>

#include <cmath>

namespace standin {

using namespace detail;

namespace detailpages {

// Meta key set as the last write of the seeding transaction in prepareHouseDetailPages. While it
// is absent the tables are created and the demo rows inserted; once it is there, a later start
// skips all of that and goes straight to agreeListingFollows, which keeps its own key below.
const char kMeta[] = "housedetailpages";
// Set once every listing's follow-up columns agree with its follow-ups.
const char kFollowsMeta[] = "listingfollows";
constexpr int kFollowPage = 20;
// Inserted as the company's tags of type 0, the type app/gettag falls back to when the field is
// missing. Each is two characters long and free of commas, so it meets the rules app/addtag puts
// on a new tag. The seeding indexes the list with f % 4, so the length and that modulus go
// together.
const char *const kDefaultTags[] = {"急售", "回访", "议价", "看房"};
// Picked with serial % 6 while customers are seeded; a shorter list with the same modulus would be
// read past its end.
const char *const kClientNames[] = {"王先生", "李女士", "张先生", "赵女士", "陈先生", "刘女士"};
// Picked with (i + f) % 4, so neighbouring listings start at different texts. The four entries and
// that modulus belong together.
const char *const kFollowTexts[] = {"业主表示价格可以小幅商量", "约了周末看房，客户比较满意",
                                    "电话回访业主，房子仍在售", "业主出差，下周再联系"};
// Kinds of detail a reveal names (app/showphone "itemtype"): 0 contacts,
// 1 building, unit and room number, 2 floor.
const char *const kRevealNames[] = {"联系方式", "房号", "楼层"};

// Reads an id or a choice from the request, with 0 standing for every unusable value: a missing
// field, "abc", "-3", "0" and a number too large for int all give 0, while " 12 " gives 12.
// Callers can therefore test one value for refusal, but a field in which 0 is a valid choice must
// be read another way, as app/showphone does with itemtype.
int positive(const Request &request, const QString &name)
{
    bool ok = false;
    const int value = request.field(name).trimmed().toInt(&ok);
    return ok && value > 0 ? value : 0;
}

QString nowText()
{
    return demotime::now().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// The listing's company and maintainer phone; false when there is none.
bool listingOf(DemoConnection &connection, int id, int *companyId)
{
    // The lookup goes by id alone, across companies, so a caller has to compare the returned
    // company with the user's before it acts on the listing. When no row is found, companyId keeps
    // the value the caller gave it.
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select companyid from house where id = ?"), {id}) || !query.next())
        return false;
    *companyId = query.value(0).toInt();
    return true;
}

// Moves lasttime whatever else has changed, unlike showLatestFollow, which moves it only together
// with the follow-up columns. Used where the listing's own columns stay the same but its lower
// pages have something new, such as a viewing.
bool raiseListing(DemoConnection &connection, int id, qint64 stamp)
{
    QSqlQuery query(connection.database());
    return runQuery(query, QStringLiteral("update house set lasttime = ? where id = ?"),
                    {QString::fromLatin1(demotime::fixed(stamp)), id});
}

namespace {

// The follow-up columns of a listing (the list's 跟进 and 跟进时间) show its
// latest follow-up, or nothing once it has none; a change raises the
// listing's change time, so the client's store follows.
bool showLatestFollow(DemoConnection &connection, int listingId, qint64 stamp, QString *error = nullptr)
{
    // Highest id means latest here. Types 1 and 2 are the follow-ups whose objectid is a listing;
    // without that condition a customer or contract with the same number would lend its follow-up
    // to the listing.
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select content, time from followup where objectid = ? and type in (1, 2) "
                                        "order by id desc limit 1"),
                  {listingId}, error))
        return false;
    QString content, time;
    if (query.next()) {
        content = query.value(0).toString();
        // Follow-ups are dated "yyyy-MM-dd HH:mm", the listing's columns
        // "yyyy/MM/dd HH:mm" as every other time of the listing.
        time = query.value(1).toString().replace(QLatin1Char('-'), QLatin1Char('/'));
    }
    // Ends the select before the same query object runs the update, so no half-read statement is
    // left open on the table's connection.
    query.finish();
    // Content and time are bound twice, first as the new values and again for the comparison. When
    // both columns already show the latest follow-up no row matches and lasttime stays put, so
    // deleting or editing an older follow-up does not make the client fetch the listing again.
    return runQuery(query, QStringLiteral("update house set follows = ?, followtime = ?, lasttime = ? where id = ? and "
                                          "(ifnull(follows, '') <> ? or ifnull(followtime, '') <> ?)"),
                    {content, time, QString::fromLatin1(demotime::fixed(stamp)), listingId, content, time}, error);
}

// The listing a follow-up record belongs to, or 0 for another kind of record.
int listingOfFollow(DemoConnection &connection, int followId)
{
    // For types other than 1 and 2 objectid is the id of something else, for instance a customer,
    // and could equal a listing's id by chance. The caller needs the record to exist still, so a
    // deletion has to ask before it deletes.
    QSqlQuery query(connection.database());
    if (runQuery(query, QStringLiteral("select objectid from followup where id = ? and type in (1, 2)"), {followId})
        && query.next())
        return query.value(0).toInt();
    return 0;
}

} // namespace

// Object ids of different kinds can coincide, so an entry is identified by objectId and type
// together: the calls here use type 0 for listings, and app/modifyrecord reads 2 and 3 as
// contracts. An empty time means now; the seeding passes its own times to date entries back.
bool logChange(DemoConnection &connection, int objectId, int type, const QString &name, const QString &content,
               const QString &time)
{
    QSqlQuery query(connection.database());
    return runQuery(query, QStringLiteral("insert into modifylog(objectid, type, name, content, time) "
                                          "values(?, ?, ?, ?, ?)"),
                    {objectId, type, name, content, time.isEmpty() ? nowText() : time});
}

// Only the value 1 counts. An absent key converts to 0, so an empty user record is never taken for
// a manager.
bool isManagerUser(const QVariantMap &user)
{
    return user.value(QStringLiteral("ismanager")).toInt() == 1;
}

// The position in this list is the role's type number: 0 is lururen, 1 weihuren, up to 6
// chengjiaoren. kRoleNames, the column order of the select in roleListing and the last digit of
// the record ids in the fd/ handlers all follow it, so a change of order has to be made in all of
// them.
const char *const kRoleColumns[] = {"lururen", "weihuren", "weituoren", "shikanren", "yaoshiren", "dujiaren",
                                    "chengjiaoren"};
// These are data as well as display text: fd/shenpi looks for the role's name among the entries of
// right 99, so rewording one here would take the review right from jobs whose stored list has the
// old wording.
const char *const kRoleNames[] = {"录入人", "维护人", "委托人", "实勘人", "钥匙人", "独家代理人", "成交人"};

// Looks up one right item for the user's job. Without a row the grant is returned as it was
// constructed, and nothing is reported to the caller.
RightGrant rightOf(DemoConnection &connection, const QVariantMap &user, int item)
{
    QSqlQuery query(connection.database());
    RightGrant grant;
    if (runQuery(query, QStringLiteral("select selected, range, sons from jobright where jobid = ? and itemid = ?"),
                 {user.value(QStringLiteral("jobid")), item})
        && query.next()) {
        grant.selected = query.value(0).toInt() == 1;
        // An unset range becomes -1 because a null would convert to 0, and 0 is the range that
        // fd/changeweihuren and app/housebookzhuangongpan accept for every store of the company.
        // With -1 a selected right without a range passes neither of their tests.
        grant.range = query.value(1).isNull() ? -1 : query.value(1).toInt();
        grant.sons = query.value(2).toString();
    }
    return grant;
}

// Loads what the role handlers need to decide on a listing. The company is part of the condition,
// so a listing of another company looks the same as one that does not exist, and listing is left
// unfilled when false is returned.
bool roleListing(DemoConnection &connection, const QVariantMap &user, int id, RoleListing *listing)
{
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select id, storeid, sf, lururen, weihuren, weituoren, shikanren, yaoshiren, "
                                        "dujiaren, chengjiaoren from house where id = ? and companyid = ?"),
                  {id, user.value(QStringLiteral("companyid"))})
        || !query.next())
        return false;
    listing->id = query.value(0).toInt();
    listing->storeid = query.value(1).toInt();
    listing->sf = query.value(2).toInt();
    // The role columns start at index 3 of the select, so role 1, the maintainer, is read from
    // value(4). An empty or unreadable column parses to an empty object; it has no phone, and the
    // callers take a role without a phone as held by nobody.
    for (int i = 0; i < 7; ++i)
        listing->roles[i] = QJsonDocument::fromJson(query.value(3 + i).toString().toUtf8()).object();
    return true;
}

// Decides in a fixed order whether the user sees the listing: company, manager, store and seal,
// state, lock. The first test that fails ends it, so an agent's own listing is still out of sight
// once it is sealed, and ownership only helps with the state and lock tests further down.
bool listingInSight(DemoConnection &connection, const QVariantMap &user, int id)
{
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select types, userphone, storeid, stype, newstate, suopan, fengpan from house "
                                        "where id = ? and companyid = ?"),
                  {id, user.value(QStringLiteral("companyid"))})
        || !query.next())
        return false;
    // Managers are let through here, before the seal, state and lock tests, so none of these hides
    // a listing of their company from them.
    if (isManagerUser(user))
        return true;
    const QString phone = user.value(QStringLiteral("phone")).toString();
    // A user without a phone owns nothing. Without the first test he would match every listing
    // whose userphone is empty as well.
    const bool own = !phone.isEmpty() && query.value(1).toString() == phone;
    const bool sameStore = query.value(2).toInt() == user.value(QStringLiteral("storeid")).toInt();
    // Shared with the company or of the user's store; not sealed.
    if ((query.value(3).toInt() != 0 && !sameStore) || query.value(6).toInt() != 0)
        return false;
    // Of a state the states item names (114 sale, 115 rent), or his own.
    const RightGrant states = rightOf(connection, user, query.value(0).toInt() == 1 ? 115 : 114);
    // The states are compared as whole entries, so state 1 is not found in "11,12" as a plain text
    // search would find it.
    const QStringList named = states.sons.split(QLatin1Char(','));
    if (!own && !named.contains(query.value(4).toString()))
        return false;
    // Locked: seen with item 102 (for his store only when its range is the
    // store), else his own alone.
    if (query.value(5).toInt() != 0) {
        // Of the ranges only 1 is tied to the store; any other value, including -1 for an unset
        // one, lets the user see locked listings of other stores that passed the tests above.
        const RightGrant locked = rightOf(connection, user, 102);
        if (locked.selected)
            return locked.range != 1 || sameStore;
        return own;
    }
    return true;
}

// Returns the reason to refuse, or an empty string when the take-over may go ahead. It does not
// test whether the user sees the listing at all, so the caller has to ask listingInSight first.
QString takeOverRefusal(DemoConnection &connection, const QVariantMap &user, const RoleListing &listing)
{
    const QString phone = user.value(QStringLiteral("phone")).toString();
    const QString holder = jsonfields::text(listing.roles[1].value(QStringLiteral("phone")));
    // Index 1 is the maintainer. A holder still waiting for review counts as much as a reviewed
    // one, and the test stands before the manager's exemption, so a manager cannot take over a
    // held role this way either; reassigning goes through fd/changeweihuren.
    if (!holder.isEmpty())
        return holder == phone ? QStringLiteral("您已经是该房源的维护人") : QStringLiteral("该房源已有维护人，不能拣入");
    if (isManagerUser(user))
        return QString();
    // RoleListing carries sf but, as roleListing fills it, neither the agent's phone nor the lock,
    // so these two are read here.
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select userphone, suopan from house where id = ?"), {listing.id})
        || !query.next())
        return QStringLiteral("房源不存在或已删除");
    const bool own = !phone.isEmpty() && query.value(0).toString() == phone;
    // Another agent's private listing stays his; a locked one is held as it
    // stands until it is unlocked.
    if ((listing.sf == 1 && !own) || query.value(1).toInt() != 0)
        return QStringLiteral("您没有拣入该房源的权限");
    return QString();
}

// Writes one role and moves the listing's change time in the same statement, so the two cannot
// come apart. The type indexes kRoleColumns without a check: callers must pass 0 to 6. An empty
// role object clears the column.
bool setRole(DemoConnection &connection, int id, int type, const QJsonObject &role, qint64 stamp)
{
    // The column comes from this file's own list.
    QSqlQuery query(connection.database());
    // An empty object is stored as no text instead of "{}". Both read back as an unheld role,
    // since roleListing parses either to an object without a phone.
    const QString text = role.isEmpty() ? QString()
                                        : QString::fromUtf8(QJsonDocument(role).toJson(QJsonDocument::Compact));
    // A column name cannot be bound as a parameter, so it is put into the statement's text, while
    // the role, the time and the id are bound.
    return runQuery(query, QStringLiteral("update house set \"%1\" = ?, lasttime = ? where id = ?")
                               .arg(QLatin1String(kRoleColumns[type])),
                    {text, QString::fromLatin1(demotime::fixed(stamp)), id});
}

// Builds the object stored in a role column. With reviewed false, fd/Posts shows the holder as
// state 1 and fd/shenpi accepts a verdict on him; with true the record is settled from the start.
QJsonObject roleOf(const QVariantMap &staff, bool reviewed)
{
    return QJsonObject{{"name", jsonfields::text(staff.value(QStringLiteral("name")))},
                       {"phone", jsonfields::text(staff.value(QStringLiteral("phone")))},
                       {"review", reviewed}};
}

} // namespace detailpages

// Creates the tables of the lower pages and fills them with demo data once per company database,
// then brings the listings' follow-up columns into line. The rows depend only on counters, the
// company's staff and listings, and its configured day, so the same inputs give the same data
// again.
bool DemoCompany::Private::prepareHouseDetailPages(DemoConnection &connection, QString *error)
{
    using namespace detailpages;
    QSqlDatabase db = connection.database();
    QSqlQuery query(db);
    if (metaSet(connection, kMeta))
        return agreeListingFollows(connection, error);
    // Tables, rows and the kMeta mark share one transaction. The steps are chained through ok:
    // after the first failure no further insert runs, everything is rolled back, including the new
    // tables, and the next start begins afresh without doubled rows.
    beginWork(db);
    bool ok = runQuery(query, QStringLiteral("create table if not exists followtag(companyid int, type int, "
                                             "tag varchar, primary key(companyid, type, tag))"), {}, error)
              && runQuery(query, QStringLiteral("create table if not exists followup(id integer primary key "
                                                "autoincrement, companyid int, type int, objectid int, staffid int, "
                                                "kind int, content varchar, tags varchar, media varchar, "
                                                "hidden int default 0, time varchar)"), {}, error)
              && runQuery(query, QStringLiteral("create table if not exists democlient(id integer primary key "
                                                "autoincrement, staffid int, type int, name varchar, phone varchar)"),
                          {}, error)
              && runQuery(query, QStringLiteral("create table if not exists viewing(id integer primary key "
                                                "autoincrement, houseid int, staffid int, clientid int, "
                                                "remark varchar, time varchar, tixing int default 0, "
                                                "tixingtime varchar, tixinguserid int, contents varchar)"), {}, error)
              && runQuery(query, QStringLiteral("create table if not exists modifylog(id integer primary key "
                                                "autoincrement, objectid int, type int, name varchar, "
                                                "content varchar, time varchar)"), {}, error);
    // The primary key over company, type and tag lets "insert or ignore" pass over a tag that is
    // already there.
    for (const char *tag : kDefaultTags) {
        ok = ok && runQuery(query, QStringLiteral("insert or ignore into followtag values(?, 0, ?)"),
                            {companyId, QString::fromUtf8(tag)}, error);
    }
    // Customers for every active member of the company: two sale, two rent.
    QList<QPair<int, QString>> staff;
    // The result is read into a list before anything is inserted, because the inserts below reuse
    // the same query object and would end the select. The listings, full-role ids and people
    // further down are collected first for the same reason.
    if (ok && runQuery(query, QStringLiteral("select id, name from staff where companyid = ? and state = 1 "
                                             "order by id"), {companyId}, error)) {
        while (query.next())
            staff << qMakePair(query.value(0).toInt(), query.value(1).toString());
    }
    // Counts customers across all members, so names and numbers go on from one member to the next.
    // The second member's first customer has serial 4 and gets the fifth name; with serial 6 the
    // names start over, but the phone still differs.
    int serial = 0;
    for (const auto &member : qAsConst(staff)) {
        for (int c = 0; c < 4 && ok; ++c, ++serial) {
            // c % 2 gives the types 0, 1, 0, 1, hence two customers of each kind per member. The
            // phone's last eight digits are 10000000 + serial * 7919, so serial 1 ends in
            // 10007919.
            ok = runQuery(query, QStringLiteral("insert into democlient(staffid, type, name, phone) values(?, ?, ?, ?)"),
                          {member.first, c % 2, QString::fromUtf8(kClientNames[serial % 6]),
                           QStringLiteral("139%1").arg(10000000 + serial * 7919, 8, 10, QLatin1Char('0'))}, error);
        }
    }
    // Follow-ups, recordings, viewings and history for the first listings.
    QList<QPair<int, int>> listings;   // id, types
    if (ok && runQuery(query, QStringLiteral("select id, types from house where companyid = ? order by id limit 60"),
                       {companyId}, error)) {
        while (query.next())
            listings << qMakePair(query.value(0).toInt(), query.value(1).toInt());
    }
    // Dated back from the company's day: nothing was done after it.
    const QDate day = options.now.date();
    // Without an active member there is no author to give the records to, and staff.size() would
    // be a zero divisor in the index below, so the whole loop is skipped.
    for (int i = 0; i < listings.size() && ok && !staff.isEmpty(); ++i) {
        const int id = listings.at(i).first;
        // Maps the listing's types column to the follow-up type: 0, a sale listing, becomes 1 and
        // a rent listing becomes 2.
        const int type = listings.at(i).second ? 2 : 1;
        const auto &author = staff.at(i % staff.size());
        // Other listings get one to three follow-ups. The first gets 1 + 0 + 22 = 23, three more
        // than the kFollowPage of 20.
        const int count = 1 + i % 3 + (i == 0 ? 22 : 0);   // the first listing pages
        for (int f = 0; f < count && ok; ++f) {
            // The follow-ups with f = 1, 4, 7 and so on are recordings, so a listing with a single
            // follow-up has none. Their media stays empty, which makes call/getrecordfileX answer
            // with the built-in sound.
            const bool recording = f % 3 == 1;
            // The time is put together from f: f = 12 lies 1 + 12 % 15 = 13 days back, at hour "1"
            // followed by 12 % 10, and minute 10 + 12, so 12:22. Hours stay within 10 to 19 and,
            // with f at most 22, minutes within 10 to 32, so each text is a valid time.
            ok = runQuery(query, QStringLiteral("insert into followup(companyid, type, objectid, staffid, kind, content, "
                                                "tags, media, time) values(?, ?, ?, ?, ?, ?, ?, '', ?)"),
                          {companyId, type, id, author.first, recording ? 1 : 0,
                           QString::fromUtf8(kFollowTexts[(i + f) % 4]),
                           f % 2 ? QString::fromUtf8(kDefaultTags[f % 4]) : QString(),
                           QStringLiteral("%1 1%2:%3").arg(day.addDays(-(1 + f % 15)).toString(QStringLiteral("yyyy-MM-dd")))
                               .arg(f % 10).arg(10 + f, 2, 10, QLatin1Char('0'))}, error);
        }
        // The viewing is copied from a customer row, so its agent is the one the customer belongs
        // to. type - 1 turns the follow-up types 1 and 2 into the customer types 0 and 1. With
        // fewer matching customers than the offset i % 5 asks for, the select is empty and the
        // listing simply gets no viewing; that is no error.
        ok = ok && runQuery(query, QStringLiteral("insert into viewing(houseid, staffid, clientid, remark, time, tixing, "
                                                  "tixingtime, tixinguserid, contents) select ?, staffid, id, ?, ?, ?, "
                                                  "?, staffid, ? from democlient where type = ? order by id limit 1 "
                                                  "offset ?"),
                            {id, QStringLiteral("客户觉得采光不错"), day.addDays(-9).toString(QStringLiteral("yyyy-MM-dd 15:00")),
                             i % 2, day.addDays(1).toString(QStringLiteral("yyyy-MM-dd 10:00")),
                             QStringLiteral("回访客户意向"), type - 1, i % 5},
                            error);
        // Type 0 files the entry under the listing, where app/modifyrecord finds it.
        ok = ok && logChange(connection, id, 0, author.second, QStringLiteral("修改了价格"),
                             day.addDays(-(i % 20)).toString(QStringLiteral("yyyy-MM-dd 09:40")));
    }
    // A few public company-level sale listings with all seven roles: some
    // held by the demo manager, some waiting for review.
    QList<int> fullRoles;
    if (ok && runQuery(query, QStringLiteral("select id from house where companyid = ? and sf = 0 and stype = 0 and "
                                             "types = 0 order by id limit 6"), {companyId}, error)) {
        while (query.next())
            fullRoles << query.value(0).toInt();
    }
    QList<QPair<QString, QString>> people;   // name, phone
    if (ok && runQuery(query, QStringLiteral("select name, phone from staff where companyid = ? and state = 1 "
                                             "order by id limit 4"), {companyId}, error)) {
        while (query.next())
            people << qMakePair(query.value(0).toString(), query.value(1).toString());
    }
    for (int i = 0; i < fullRoles.size() && ok && !people.isEmpty(); ++i) {
        for (int type = 0; type < 7 && ok; ++type) {
            const auto &holder = people.at((i + type) % people.size());
            // Every fourth combination waits for review: for the first listing types 2 and 6, for
            // the second types 1 and 5. The pending maintainer of the second listing gives
            // fd/shenpi something to decide on, while the first has a reviewed one.
            const bool reviewed = !((i + type) % 4 == 2);
            const QString role = QString::fromUtf8(QJsonDocument(QJsonObject{{"name", holder.first},
                                                                             {"phone", holder.second},
                                                                             {"review", reviewed}})
                                                       .toJson(QJsonDocument::Compact));
            ok = runQuery(query, QStringLiteral("update house set \"%1\" = ?, jindu = 100 where id = ?")
                                     .arg(QLatin1String(kRoleColumns[type])),
                          {role, fullRoles.at(i)}, error);
        }
    }
    // The mark is written last, and only when each step before it succeeded; set earlier, it would
    // have to be taken back after a failure.
    ok = ok && setMeta(connection, kMeta, error);
    if (!ok) {
        rollbackWork(db);
        return false;
    }
    // The commit comes first because agreeListingFollows opens a transaction of its own.
    return commitWork(db) && agreeListingFollows(connection, error);
}

// Runs on each start but does its main work once: it gives a follow-up record to listings that
// only had the text, then rewrites the columns from the records. After that showLatestFollow keeps
// the two in agreement one listing at a time.
bool DemoCompany::Private::agreeListingFollows(DemoConnection &connection, QString *error)
{
    using namespace detailpages;
    QSqlDatabase db = connection.database();
    QSqlQuery query(db);
    // A listing's follow-ups are looked up by the listing on every change.
    if (!runQuery(query, QStringLiteral("create index if not exists followup_object on followup(objectid, type)"), {},
                  error))
        return false;
    // Tested after the index statement, so a database that already has the mark still gets the
    // index if it lacks it.
    if (metaSet(connection, kFollowsMeta))
        return true;
    // A company just generated keeps its generation time; an older one that
    // clients may have synchronised gets a new change time they will fetch.
    qint64 generated = -1;
    // Without the row, or when the query fails, generated stays -1 and the choice below falls to a
    // new stamp.
    if (runQuery(query, QStringLiteral("select value from meta where key = 'now'"), {}, error) && query.next())
        generated = demotime::parse(query.value(0).toString());
    query.finish();
    // With generated 1000 and lastStamp 1000 no later stamp has been handed out, so 1000 is used
    // again and the listings do not look changed. With lastStamp 1500, or no known generation
    // time, nextStamp() gives a new one.
    const qint64 stamp = generated >= 0 && lastStamp <= generated ? generated : nextStamp();
    // The order of the two steps matters. Were the columns rewritten first, a listing with a text
    // but no record would have its columns emptied, and there would be nothing left to build the
    // record from. Records whose agent's phone matches no staff row get staffid 0.
    beginWork(db);
    // A listing whose column tells of a follow-up without a record of it
    // gets that record, by its agent at the column's time.
    bool ok = runQuery(query, QStringLiteral("insert into followup(companyid, type, objectid, staffid, kind, content, "
                                             "tags, media, time) select h.companyid, case h.types when 1 then 2 "
                                             "else 1 end, h.id, ifnull((select s.id from staff s where s.phone = "
                                             "h.userphone), 0), 0, h.follows, '', '', replace(h.followtime, '/', '-') "
                                             "from house h where ifnull(h.follows, '') <> '' and ifnull(h.followtime, "
                                             "'') <> '' and not exists(select 1 from followup f where f.objectid = "
                                             "h.id and f.type in (1, 2)) order by h.id"),
                       {}, error);
    // Then every listing's columns show its latest record, or nothing: in
    // one pass over the listings, a company holds a hundred thousand.
    // (SQLite takes a grouped row's other columns from its max() row.)
    ok = ok
         && runQuery(query, QStringLiteral("create temp table latestfollow(id integer primary key, content varchar, "
                                           "time varchar)"), {}, error)
         && runQuery(query, QStringLiteral("insert into latestfollow select objectid, content, replace(time, '-', '/') "
                                           "from (select objectid, content, time, max(id) from followup where type in "
                                           "(1, 2) group by objectid)"), {}, error)
         && runQuery(query, QStringLiteral("update house set follows = ifnull((select content from latestfollow l where "
                                           "l.id = house.id), ''), followtime = ifnull((select time from latestfollow l "
                                           "where l.id = house.id), ''), lasttime = ? where ifnull(follows, '') <> "
                                           "ifnull((select content from latestfollow l where l.id = house.id), '') or "
                                           "ifnull(followtime, '') <> ifnull((select time from latestfollow l where "
                                           "l.id = house.id), '')"),
                     {QString::fromLatin1(demotime::fixed(stamp))}, error)
         && runQuery(query, QStringLiteral("drop table latestfollow"), {}, error)
         && setMeta(connection, kFollowsMeta, error);
    if (!ok) {
        // The rollback also removes the temporary table if it was created, and the mark stays
        // unset, so the next start tries again. The index was created outside the transaction and
        // remains.
        rollbackWork(db);
        return false;
    }
    return commitWork(db);
}

// Registers the handlers of the lower pages. A handler first turns the request's fields into
// numbers, then works inside withDb, where the user is looked up again for each request and his
// company, role or authorship is put against the record. Refusals are returned as replies, so a
// lambda can end at the first test that fails.
void DemoCompany::Private::installHouseDetailPages(StandinServer &server)
{
    using namespace detailpages;
    // The lambdas copy this pointer, not the object, so the object has to live as long as the
    // server may call them.
    Private *p = this;

    server.setHandler(QStringLiteral("demo/recording.wav"), [](const Request &) {
        // Built on the first request and kept for the later ones, since the sound is the same each
        // time.
        static const QByteArray wav = detail::toneWav(440.0, 1);
        return Reply::raw(200, wav, "audio/wav");
    });

    server.setHandler(QStringLiteral("app/gettag"), [p](const Request &r) {
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            QSqlQuery q(c.database());
            QJsonArray tags;
            // Ordering by rowid lists the tags as they were added, so a tag that is deleted and
            // added again moves to the end. If the query fails the client gets an empty list, not
            // an error.
            if (runQuery(q, QStringLiteral("select tag from followtag where companyid = ? and type = ? order by rowid"),
                         {user.value(QStringLiteral("companyid")), r.field(QStringLiteral("type")).toInt()})) {
                while (q.next())
                    tags.append(q.value(0).toString());
            }
            return done(tags);
        });
    });
    // Adding and deleting share the sign-in and length tests and differ only in the flag. The
    // comma test applies to adding alone, because only a new tag can upset the joined lists; the
    // wide comma "，" is refused along with the separator.
    auto tagChange = [p](const Request &r, bool add) {
        const QString tag = r.field(QStringLiteral("tag"));
        if (fieldrules::isBlank(tag) || fieldrules::characterCount(tag) > 4)
            return refused(QStringLiteral("标签名最多4个字符！"));
        // Follow-ups keep their tags joined with ",".
        if (add && (joinedlist::holdsSeparator(tag) || tag.contains(QStringLiteral("，"))))
            return refused(QStringLiteral("标签名不能包含逗号！"));
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            QSqlQuery q(c.database());
            // Both statements take company, type and tag in this order, which is what lets them
            // share one list of values. Adding a tag that exists or deleting one that does not
            // changes no row and is still answered as done.
            const QVariantList values{user.value(QStringLiteral("companyid")), r.field(QStringLiteral("type")).toInt(), tag};
            if (!runQuery(q, add ? QStringLiteral("insert or ignore into followtag values(?, ?, ?)")
                                 : QStringLiteral("delete from followtag where companyid = ? and type = ? and tag = ?"),
                          values))
                return failed(QStringLiteral("保存失败"));
            return done();
        });
    };
    server.setHandler(QStringLiteral("app/addtag"), [tagChange](const Request &r) { return tagChange(r, true); });
    server.setHandler(QStringLiteral("app/deltag"), [tagChange](const Request &r) { return tagChange(r, false); });

    server.setHandler(QStringLiteral("app/followposts"), [p](const Request &r) {
        const int id = positive(r, QStringLiteral("id"));
        const int type = positive(r, QStringLiteral("type"));
        const ListPage page = listPageOf(r, kFollowPage, kFollowPage);
        if (!id || !type)
            return refused(QStringLiteral("参数错误"));
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            const bool manager = isManagerUser(user);
            const int me = user.value(QStringLiteral("id")).toInt();
            QSqlQuery q(c.database());
            QJsonArray rows;
            // The left join keeps follow-ups whose author has no staff row, such as those
            // agreeListingFollows files under staffid 0; they are returned with an empty name and
            // photo.
            if (!runQuery(q, QStringLiteral("select followup.id, kind, content, tags, media, hidden, time, staffid, "
                                            "staff.name, staff.headerphoto from followup left join staff on "
                                            "staff.id = staffid where followup.companyid = ? and type = ? and "
                                            "objectid = ? order by followup.id desc limit ? offset ?"),
                          {user.value(QStringLiteral("companyid")), type, id, page.size, page.offset()}))
                return failed(QStringLiteral("读取失败"));
            while (q.next()) {
                const bool hidden = q.value(5).toInt() == 1;
                const bool own = q.value(7).toInt() == me;
                // A hidden recording is seen by managers and its author only.
                if (hidden && !manager && !own)
                    continue;
                QJsonArray tags;
                for (const QString &tag : q.value(3).toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
                    tags.append(tag);
                rows.append(QJsonObject{{"id", q.value(0).toInt()}, {"type", q.value(1).toInt()},
                                        {"content", q.value(2).toString()}, {"tag", tags},
                                        {"media", q.value(4).toString()}, {"recordhidden", hidden ? 1 : 0},
                                        {"time", q.value(6).toString()}, {"userid", q.value(7).toInt()},
                                        {"username", q.value(8).toString()}, {"userface", q.value(9).toString()},
                                        {"own", own}});
            }
            return done(rows);
        });
    });

    server.setHandler(QStringLiteral("app/followadd"), [p](const Request &r) {
        const int id = positive(r, QStringLiteral("id"));
        const int type = positive(r, QStringLiteral("type"));
        const QString content = r.field(QStringLiteral("content"));
        if (!id || !type)
            return refused(QStringLiteral("参数错误"));
        if (fieldrules::isBlank(content))
            return refused(QStringLiteral("请填入跟进内容后再提交！"));
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            const int company = user.value(QStringLiteral("companyid")).toInt();
            QSqlQuery q(c.database());
            // The meaning of id depends on the type: a listing for 1 and 2, a customer for 8, a
            // contract for 10 and 11. Each branch therefore asks its own table, and with its own
            // rule, whether this user may write about the object.
            if (type == 1 || type == 2) {
                if (!listingInSight(c, user, id))
                    return refused(QStringLiteral("房源不存在或已删除"));
            } else if (type == 8) {
                if (!runQuery(q, QStringLiteral("select staffid from democlient where id = ?"), {id}) || !q.next())
                    return refused(QStringLiteral("客户不存在或已删除"));
                // A customer belongs to one agent; besides him only a manager may add a follow-up.
                if (q.value(0).toInt() != user.value(QStringLiteral("id")).toInt() && !isManagerUser(user))
                    return refused(QStringLiteral("您没有跟进该客户的权限"));
            } else if (type == 10 || type == 11) {
                // The contract side decides and words the refusal itself; an empty text means the
                // follow-up may be written.
                const QString refusal = p->contractFollowRefusal(c, user, id, type);
                if (!refusal.isEmpty())
                    return refused(refusal);
            }
            // Kind 0 marks a written follow-up as opposed to a recording, and app/followdel
            // deletes only this kind. The tag field is stored as it comes, joined with commas, and
            // app/followposts splits it again.
            if (!runQuery(q, QStringLiteral("insert into followup(companyid, type, objectid, staffid, kind, content, "
                                            "tags, media, time) values(?, ?, ?, ?, 0, ?, ?, '', ?)"),
                          {company, type, id, user.value(QStringLiteral("id")), content, r.field(QStringLiteral("tag")),
                           nowText()}))
                return failed(QStringLiteral("保存失败"));
            if (type == 1 || type == 2) {
                // Both calls share one stamp. The second is needed when the same text is entered
                // twice within a minute: the columns then already match, showLatestFollow changes
                // nothing, and only raiseListing moves the change time.
                const qint64 stamp = p->nextStamp();
                showLatestFollow(c, id, stamp);
                raiseListing(c, id, stamp);
            }
            return done();
        });
    });

    server.setHandler(QStringLiteral("app/followdel"), [p](const Request &r) {
        const int id = positive(r, QStringLiteral("id"));
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            // Has to come before the delete, since the record itself is the only link to its
            // listing.
            const int listing = listingOfFollow(c, id);
            QSqlQuery q(c.database());
            // The conditions sit in the statement, and the count of deleted rows tells the
            // outcome: a missing record, another author's and a recording all delete nothing and
            // get the same refusal. Managers have no exemption here.
            if (!runQuery(q, QStringLiteral("delete from followup where id = ? and staffid = ? and kind = 0"),
                          {id, user.value(QStringLiteral("id"))}) || q.numRowsAffected() != 1)
                return refused(QStringLiteral("只能删除自己的跟进"));
            // If the deleted follow-up was the latest, the one before it moves up into the
            // listing's columns; if it was an older one, the columns already match and the listing
            // is left alone.
            if (listing)
                showLatestFollow(c, listing, p->nextStamp());
            return done();
        });
    });

    server.setHandler(QStringLiteral("call/recordhidden"), [p](const Request &r) {
        const int id = positive(r, QStringLiteral("id"));
        const int state = positive(r, QStringLiteral("state"));
        // The choice is coded 1 for hide and 2 for show. As positive() returns 0 for a missing
        // field, a request without a state is refused instead of being read as "show".
        if (!id || (state != 1 && state != 2))
            return refused(QStringLiteral("参数错误"));
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            if (!recordingrights::mayHide(isManagerUser(user)))
                return refused(recordingrights::hideRefusal());
            QSqlQuery q(c.database());
            // Kind and company are part of the condition, so a written follow-up or another
            // company's recording changes no row and is answered as not found.
            if (!runQuery(q, QStringLiteral("update followup set hidden = ? where id = ? and kind = 1 and companyid = ?"),
                          {state == 1 ? 1 : 0, id, user.value(QStringLiteral("companyid"))})
                || q.numRowsAffected() != 1)
                return refused(QStringLiteral("录音不存在"));
            return done();
        });
    });

    server.setHandler(QStringLiteral("call/getrecordfileX"), [p](const Request &r) {
        const int id = positive(r, QStringLiteral("id"));
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            QSqlQuery q(c.database());
            if (!runQuery(q, QStringLiteral("select media from followup where id = ? and kind = 1 and companyid = ?"),
                          {id, user.value(QStringLiteral("companyid"))}) || !q.next())
                return refused(QStringLiteral("录音不存在"));
            // An address stored with the recording goes first. The seeded recordings have none, so
            // for them the address is built from the request's Host header, the name under which
            // the client has just reached this server.
            const QString stored = q.value(0).toString();
            if (!stored.isEmpty())
                return done(stored);
            // The demo's recordings are served by the stand-in itself; the
            // address names no scheme, as the real server's often do not.
            return done(QString::fromUtf8(r.header("Host")) + QStringLiteral("/demo/recording.wav"));
        });
    });

    server.setHandler(QStringLiteral("call/followcall"), [p](const Request &r) {
        const int id = positive(r, QStringLiteral("id"));
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            QSqlQuery q(c.database());
            // The note replaces the recording's content in place instead of adding a follow-up,
            // and only the recording's own author may write it.
            if (!runQuery(q, QStringLiteral("update followup set content = ? where id = ? and kind = 1 and staffid = ?"),
                          {r.field(QStringLiteral("content")), id, user.value(QStringLiteral("id"))})
                || q.numRowsAffected() != 1)
                return refused(QStringLiteral("只能跟进自己的录音"));
            // If this recording is the listing's latest follow-up, its new text also belongs in
            // the listing's columns. An older recording leaves them as they are, and 0 means the
            // recording is not about a listing.
            if (const int listing = listingOfFollow(c, id))
                showLatestFollow(c, listing, p->nextStamp());
            return done();
        });
    });

    server.setHandler(QStringLiteral("app/showphone"), [p](const Request &r) {
        const int id = positive(r, QStringLiteral("id"));
        // positive() cannot be used for itemtype because 0, the contacts, is a valid kind. The
        // flag tells a real 0 from a missing or unreadable field, which also converts to 0.
        bool numeric = false;
        const int item = r.field(QStringLiteral("itemtype")).toInt(&numeric);
        if (!id || !numeric || item < 0 || item > 2)
            return refused(QStringLiteral("参数错误"));
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            int owner = 0;
            // listingOf finds listings of any company, so the comparison with the user's company
            // is what keeps the others out. Both cases give the same reply, which does not tell
            // whether the id exists elsewhere.
            if (!listingOf(c, id, &owner) || owner != user.value(QStringLiteral("companyid")).toInt())
                return refused(QStringLiteral("房源不存在或已删除"));
            // Who looked and at what kind of detail; never the value itself.
            if (!logChange(c, id, 0, user.value(QStringLiteral("name")).toString(),
                           QStringLiteral("查看了%1").arg(QString::fromUtf8(kRevealNames[item]))))
                return failed(QStringLiteral("记录失败"));
            return done();
        });
    });

    // A protected number for one contact of a listing or a customer: the
    // service's own number, never the contact's.
    server.setHandler(QStringLiteral("call/getPhonex"), [p](const Request &r) {
        // Type 4 is a listing's contact, 2 and 3 a sale or rent contract's
        // party; the other types are customers'.
        const QString kind = r.field(QStringLiteral("type"));
        // Only an account joined to the service dials through it.
        const QString unbound = p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            // A user who is not signed in yields an empty text here and so passes the test below;
            // the listing branch looks him up again and answers that he is not signed in.
            return user.isEmpty() ? QString() : p->safeNumberRefusal(c, user);
        });
        if (!unbound.isEmpty())
            return refused(unbound);
        // The kinds are told apart after the first withDb call has returned, so the request is
        // handed over whole and no connection is held meanwhile.
        if (kind == QLatin1String("2") || kind == QLatin1String("3"))
            return p->contractPhone(r);
        if (kind != QLatin1String("4"))
            return p->customerAction(r, QStringLiteral("phonex"));
        const int id = positive(r, QStringLiteral("itemid"));
        const QString wanted = r.field(QStringLiteral("wphone"));
        if (!id || wanted.isEmpty())
            return refused(QStringLiteral("参数错误"));
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            int owner = 0;
            if (!listingOf(c, id, &owner) || owner != user.value(QStringLiteral("companyid")).toInt())
                return refused(QStringLiteral("房源不存在或已删除"));
            // The row names its contact by the half-masked number (first
            // three and last four digits): one of the listing's contacts, or
            // its agent, the one entry shown to those who may not see the
            // contacts.
            QSqlQuery q(c.database());
            bool known = false;
            // Turns "138 1234 5678" into "138****5678", the form in which the client names the
            // contact. Seven digits or fewer would be shown whole by this pattern, so they give an
            // empty string, and that never matches because an empty wanted was refused above.
            const auto masked = [](QString phone) {
                phone.remove(QLatin1Char(' '));
                return phone.size() > 7 ? phone.left(3) + QStringLiteral("****") + phone.right(4) : QString();
            };
            // If the listing cannot be read, known stays false and the request ends in the refusal
            // below.
            if (runQuery(q, QStringLiteral("select contacts, userphone from house where id = ?"), {id}) && q.next()) {
                const QJsonArray contacts = QJsonDocument::fromJson(q.value(0).toString().toUtf8()).array();
                for (const QJsonValue &contact : contacts)
                    known = known || masked(jsonfields::text(contact.toObject().value(QStringLiteral("phone")))) == wanted;
                known = known || masked(q.value(1).toString()) == wanted;
            }
            if (!known)
                return refused(QStringLiteral("该号码不是该房源联系人的号码"));
            // The service answers with the number as the envelope's message;
            // the listing's contact row reads it from the data as well.
            const uint digits = qHash(wanted + QString::number(id)) % 100000000u;
            // The remainder is padded to eight digits, so 4711 becomes "17000004711" and the
            // number always has eleven digits. It is computed from the masked phone and the
            // listing's id, so asking again for the same contact within a run gives the same
            // number without anything being stored.
            const QString number = QStringLiteral("170%1").arg(digits, 8, 10, QLatin1Char('0'));
            return done(number, number);
        });
    });

    server.setHandler(QStringLiteral("app/modifyrecord"), [p](const Request &r) {
        const int id = positive(r, QStringLiteral("id"));
        // A missing or unreadable type becomes 0, the type under which the handlers here log
        // listing changes.
        const int type = r.field(QStringLiteral("type")).toInt();
        const ListPage page = listPageOf(r, 20, 100);
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            // A contract's history (types 2 sale, 3 rent) is shown to those who see the contract.
            QString message;
            // An empty result from visibleContract means the user may not see the contract, and
            // message then holds the text for the refusal. Other types pass by this test.
            if ((type == 2 || type == 3)
                && contracts::visibleContract(c, user, id, type == 2 ? contracts::SaleKind : contracts::RentKind,
                                              &message).isEmpty())
                return refused(message);
            QSqlQuery q(c.database());
            QJsonArray rows;
            if (runQuery(q, QStringLiteral("select name, time, content from modifylog where objectid = ? and type = ? "
                                           "order by id desc limit ? offset ?"),
                         {id, type, page.size, page.offset()})) {
                while (q.next())
                    rows.append(QJsonObject{{"name", q.value(0).toString()}, {"time", q.value(1).toString()},
                                            {"content", q.value(2).toString()}});
            }
            return done(rows);
        });
    });

    server.setHandler(QStringLiteral("app/myclientposts"), [p](const Request &r) {
        // 0 and 1 are the customer types the seeding uses for sale and rent; a missing field reads
        // as 0.
        const int type = r.field(QStringLiteral("type")).toInt();
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            QSqlQuery q(c.database());
            QJsonArray rows;
            if (runQuery(q, QStringLiteral("select id, name, phone from democlient where staffid = ? and type = ? "
                                           "order by id"), {user.value(QStringLiteral("id")), type})) {
                while (q.next())
                    rows.append(QJsonObject{{"id", q.value(0).toInt()}, {"name", q.value(1).toString()},
                                            {"phone", q.value(2).toString()}});
            }
            return done(rows);
        });
    });

    server.setHandler(QStringLiteral("app/daikanadd"), [p](const Request &r) {
        const int client = positive(r, QStringLiteral("clientid"));
        // Despite its plural name the field is read as one number: a list such as "12,13" does not
        // convert, gives 0 and is refused.
        const int house = positive(r, QStringLiteral("houseids"));
        if (!client || !house)
            return refused(QStringLiteral("参数错误"));
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            int owner = 0;
            if (!listingOf(c, house, &owner) || owner != user.value(QStringLiteral("companyid")).toInt())
                return refused(QStringLiteral("房源不存在或已删除"));
            QSqlQuery q(c.database());
            // The customer must belong to the user himself. There is no exemption for managers,
            // because the viewing is entered under the user's own id.
            if (!runQuery(q, QStringLiteral("select id from democlient where id = ? and staffid = ?"),
                          {client, user.value(QStringLiteral("id"))}) || !q.next())
                return refused(QStringLiteral("只能为自己的客户录入带看"));
            const bool remind = r.field(QStringLiteral("tixing")) == QLatin1String("1");
            // A reminder is kept only for a real time and a colleague to remind,
            // as the customer book's viewings are.
            QString remindTime;
            // The helper checks the reminder's fields and hands the time back through remindTime.
            // Without a reminder it is not called and the time stays empty.
            if (remind) {
                const QString problem =
                    viewingReminderProblem(c, r, user.value(QStringLiteral("companyid")).toInt(), &remindTime);
                if (!problem.isEmpty())
                    return refused(problem);
            }
            // The reminded colleague and the contents are stored as sent even when tixing is 0;
            // app/housebookdaikanposts shows them only for viewings whose tixing is 1.
            if (!runQuery(q, QStringLiteral("insert into viewing(houseid, staffid, clientid, remark, time, tixing, "
                                            "tixingtime, tixinguserid, contents) values(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {house, user.value(QStringLiteral("id")), client, r.field(QStringLiteral("remark")), nowText(),
                           remind ? 1 : 0, remindTime, r.field(QStringLiteral("tixinguserid")).toInt(),
                           r.field(QStringLiteral("contents"))}))
                return failed(QStringLiteral("保存失败"));
            // A viewing leaves the follow-up columns as they are, so the change time is raised
            // directly.
            raiseListing(c, house, p->nextStamp());
            return done();
        });
    });

    server.setHandler(QStringLiteral("app/housebookdaikanposts"), [p](const Request &r) {
        const int id = positive(r, QStringLiteral("id"));
        const ListPage page = listPageOf(r, 20, 100);
        return p->withDb([&](DemoConnection &c) {
            if (p->userOf(c, r).isEmpty())
                return notSignedIn();
            QSqlQuery q(c.database());
            QJsonArray rows;
            // The staff table is joined twice, as the agent who showed the listing and as the
            // colleague to be reminded, and the store is the agent's. The left joins keep a
            // viewing whose customer, agent or colleague is gone. The columns are read by position
            // below, so inserting one in the middle shifts the rest.
            if (runQuery(q, QStringLiteral("select viewing.id, viewing.remark, viewing.time, viewing.tixing, "
                                           "viewing.tixingtime, viewing.contents, democlient.id, democlient.name, "
                                           "democlient.phone, agent.name, agent.phone, agent.headerphoto, store.name, "
                                           "reminded.name from viewing "
                                           "left join democlient on democlient.id = viewing.clientid "
                                           "left join staff agent on agent.id = viewing.staffid "
                                           "left join store on store.id = agent.storeid "
                                           "left join staff reminded on reminded.id = viewing.tixinguserid "
                                           "where viewing.houseid = ? order by viewing.id desc limit ? offset ?"),
                         {id, page.size, page.offset()})) {
                while (q.next()) {
                    QJsonObject row{{"remark", q.value(1).toString()}, {"time", q.value(2).toString()},
                                    {"clientid", q.value(6).toInt()}, {"clientname", q.value(7).toString()},
                                    {"clientphone", q.value(8).toString()}, {"username", q.value(9).toString()},
                                    {"agentphone", q.value(10).toString()}, {"userface", q.value(11).toString()},
                                    {"storename", q.value(12).toString()}, {"content", QString()}};
                    // The key is added only when a reminder was set, so a client can tell by its
                    // presence.
                    if (q.value(3).toInt() == 1) {
                        // A reminder set for 10:00 gets the expired mark from 10:01 on, or within
                        // the minute if the clock carries seconds. A text that does not parse
                        // gives an invalid time and is shown unmarked.
                        const QDateTime when = QDateTime::fromString(q.value(4).toString(), QStringLiteral("yyyy-MM-dd HH:mm"));
                        const QString time = when.isValid() && when < demotime::now()
                                                 ? q.value(4).toString() + QStringLiteral(" 已过期")
                                                 : q.value(4).toString();
                        row.insert(QStringLiteral("tixing"),
                                   QJsonObject{{"id", q.value(0).toInt()}, {"time", time},
                                               {"contents", q.value(5).toString()},
                                               {"tixinguser", q.value(13).toString()}});
                    }
                    rows.append(row);
                }
            }
            return done(rows);
        });
    });

    // Role records: one row per role, the record id standing for the
    // listing and the role (0 while nobody holds it).
    server.setHandler(QStringLiteral("fd/Posts"), [p](const Request &r) {
        const int id = positive(r, QStringLiteral("itemid"));
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            RoleListing listing;
            if (!roleListing(c, user, id, &listing))
                return refused(QStringLiteral("房源不存在或已删除"));
            QJsonArray rows;
            // All seven roles are returned, in the order of their type numbers, so a role without
            // a holder still has its row.
            for (int type = 0; type < 7; ++type) {
                const QJsonObject role = listing.roles[type];
                const QString phone = jsonfields::text(role.value(QStringLiteral("phone")));
                // The role column keeps only what was stored with the role; the holder's store and
                // photo are looked up by his phone at each request and so follow later changes.
                // For an empty role the lookup is skipped and these fields come out empty.
                const QVariantMap holder = phone.isEmpty() ? QVariantMap() : p->staffRecord(c, phone);
                // Listing 57 and role 1 give the record id 571. The types go no further than 6, so
                // one decimal digit holds them, and fd/shenpi takes the id apart the same way.
                rows.append(QJsonObject{{"id", phone.isEmpty() ? 0 : id * 10 + type},
                                        {"type", type},
                                        // The row's heading: the holder and his role, "张三（维护人）".
                                        {"title", QStringLiteral("%1（%2）")
                                                      .arg(phone.isEmpty() ? QStringLiteral("暂无")
                                                                           : jsonfields::text(role.value(QStringLiteral("name"))),
                                                           QString::fromUtf8(kRoleNames[type]))},
                                        // 0 nobody, 1 waiting for review, 2 reviewed, 4 reviewed
                                        // with a second remark
                                        {"state", phone.isEmpty() ? 0
                                                  : !jsonfields::flag(role.value(QStringLiteral("review"))) ? 1
                                                  : jsonfields::number(role.value(QStringLiteral("state"))) == 4 ? 4 : 2},
                                        {"phone", phone},
                                        {"store", jsonfields::text(holder.value(QStringLiteral("storename")))},
                                        {"info", jsonfields::text(role.value(QStringLiteral("info")))},
                                        {"remark", jsonfields::flag(role.value(QStringLiteral("review")))
                                                       && jsonfields::number(role.value(QStringLiteral("state"))) == 4
                                                       ? jsonfields::text(role.value(QStringLiteral("remark"))) : QString()},
                                        {"own", !phone.isEmpty() && phone == user.value(QStringLiteral("phone")).toString()},
                                        {"headerphoto", jsonfields::text(holder.value(QStringLiteral("headerphoto")))}});
            }
            return done(rows);
        });
    });

    // Taking over the maintainer role: a manager's take-over stands at
    // once, an agent's waits for review (and gives him no edit right
    // before it). Only a role nobody holds is taken, of a listing the user
    // sees and may act on.
    server.setHandler(QStringLiteral("fd/hbweihuren"), [p](const Request &r) {
        const int id = positive(r, QStringLiteral("itemid"));
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            RoleListing listing;
            // A listing that exists but is out of the user's sight gets the same reply as a
            // missing one, so the reply does not give it away.
            if (!roleListing(c, user, id, &listing) || !listingInSight(c, user, id))
                return refused(QStringLiteral("房源不存在或已删除"));
            const QString refusal = takeOverRefusal(c, user, listing);
            if (!refusal.isEmpty())
                return refused(refusal);
            // Type 1 is the maintainer. The flag passed to roleOf decides whether the role stands
            // at once: true for a manager, false for an agent, whose record then waits for
            // fd/shenpi.
            if (!setRole(c, id, 1, roleOf(user, isManagerUser(user)), p->nextStamp()))
                return failed(QStringLiteral("保存失败"));
            logChange(c, id, 0, user.value(QStringLiteral("name")).toString(), QStringLiteral("拣入成为维护人"));
            return done();
        });
    });

    server.setHandler(QStringLiteral("fd/changeweihuren"), [p](const Request &r) {
        const int id = positive(r, QStringLiteral("id"));
        const int staffId = positive(r, QStringLiteral("staffid"));
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            RoleListing listing;
            if (!roleListing(c, user, id, &listing))
                return refused(QStringLiteral("房源不存在或已删除"));
            const RightGrant grant = rightOf(c, user, 104);
            // Range 0 covers the whole company and range 1 the listings of the user's own store. A
            // selected right with an unset range reads as -1 and allows neither.
            const bool allowed = isManagerUser(user) || (grant.selected && grant.range == 0)
                                 || (grant.selected && grant.range == 1
                                     && listing.storeid == user.value(QStringLiteral("storeid")).toInt());
            if (!allowed)
                return refused(QStringLiteral("您没有分配维护人的权限"));
            QSqlQuery q(c.database());
            // Only an active member of the user's own company can be given the role. The phone
            // found here is the key under which staffRecord loads the rest.
            if (!runQuery(q, QStringLiteral("select phone from staff where id = ? and companyid = ? and state = 1"),
                          {staffId, user.value(QStringLiteral("companyid"))}) || !q.next())
                return refused(QStringLiteral("员工不存在"));
            const QVariantMap staff = p->staffRecord(c, q.value(0).toString());
            // Written over whoever holds the role at present and marked as reviewed, since the
            // assignment is itself the decision of someone entitled to it.
            if (!setRole(c, id, 1, roleOf(staff, true), p->nextStamp()))
                return failed(QStringLiteral("保存失败"));
            logChange(c, id, 0, user.value(QStringLiteral("name")).toString(),
                      QStringLiteral("分配维护人给%1").arg(jsonfields::text(staff.value(QStringLiteral("name")))));
            return done();
        });
    });

    server.setHandler(QStringLiteral("fd/JieChu"), [p](const Request &r) {
        const int record = positive(r, QStringLiteral("id"));
        const int id = positive(r, QStringLiteral("itemid"));
        const int type = r.field(QStringLiteral("type")).toInt();
        // The three fields have to agree: for listing 57 and type 2 the record must be 572. That
        // refuses a stale or mixed-up request before anything is read. Type 0, the one who entered
        // the listing, cannot be released, and a missing type converts to 0 and is refused with
        // it.
        if (record != id * 10 + type || type < 1 || type > 6)
            return refused(QStringLiteral("参数错误"));
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            if (!isManagerUser(user))
                return refused(QStringLiteral("只有管理员可以解除操作人"));
            RoleListing listing;
            if (!roleListing(c, user, id, &listing))
                return refused(QStringLiteral("房源不存在或已删除"));
            // The empty object clears the column; fd/Posts then shows the role as unheld with
            // record id 0, and it can be taken again.
            if (!setRole(c, id, type, QJsonObject(), p->nextStamp()))
                return failed(QStringLiteral("保存失败"));
            logChange(c, id, 0, user.value(QStringLiteral("name")).toString(),
                      QStringLiteral("解除了%1").arg(QString::fromUtf8(kRoleNames[type])));
            return done();
        });
    });

    server.setHandler(QStringLiteral("fd/shenpi"), [p](const Request &r) {
        const int record = positive(r, QStringLiteral("id"));
        const int state = positive(r, QStringLiteral("state"));
        // Takes the record id apart: 571 is listing 57 and type 1. Anything below 10, including
        // the 0 of a role nobody holds, leaves no listing id and is refused.
        const int id = record / 10;
        const int type = record % 10;
        if (!id || type < 1 || type > 6 || (state != 1 && state != 2))
            return refused(QStringLiteral("参数错误"));
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            const RightGrant grant = rightOf(c, user, 99);
            // Right 99 lists the roles a job may review by name, so the type is turned into its
            // entry in kRoleNames before the comparison. Its range is not looked at.
            const bool allowed = isManagerUser(user)
                                 || (grant.selected && grant.sons.split(QLatin1Char(',')).contains(
                                                           QString::fromUtf8(kRoleNames[type])));
            if (!allowed)
                return refused(QStringLiteral("您没有审核权限，如有需要请联系管理员！"));
            RoleListing listing;
            if (!roleListing(c, user, id, &listing))
                return refused(QStringLiteral("房源不存在或已删除"));
            QJsonObject role = listing.roles[type];
            // Only a held role that still waits can be judged. A second verdict on the same
            // record, or one on a role released in the meantime, ends here.
            if (jsonfields::text(role.value(QStringLiteral("phone"))).isEmpty() || jsonfields::flag(role.value(QStringLiteral("review"))))
                return refused(QStringLiteral("该记录无需审核"));
            // The flag is set in the copy of the stored object, so an approval keeps the holder
            // and any other fields of the record. For a rejection the copy is dropped and the
            // column cleared.
            role.insert(QStringLiteral("review"), true);
            if (!setRole(c, id, type, state == 1 ? role : QJsonObject(), p->nextStamp()))
                return failed(QStringLiteral("保存失败"));
            const QString reviewer = user.value(QStringLiteral("name")).toString();
            const QString remark = r.field(QStringLiteral("remark"));
            // The three texts are filled in by one arg call, so a remark that itself contains "%1"
            // or "%2" is taken literally; chained calls would replace it.
            logChange(c, id, 0, reviewer,
                      QStringLiteral("%1%2：%3").arg(state == 1 ? QStringLiteral("审核通过") : QStringLiteral("驳回"),
                                                    QString::fromUtf8(kRoleNames[type]), remark));
            // The verdict stays with the record: a rejected holder is gone
            // from the role, the reason is in the record's history.
            QSqlQuery history(c.database());
            runQuery(history, QStringLiteral("insert into roleoperation(recordid, time, author, content) values(?, ?, ?, ?)"),
                     {record, demotime::now().toString(QStringLiteral("yyyy-MM-dd HH:mm")), reviewer,
                      state == 1 ? QStringLiteral("审核通过") : QStringLiteral("驳回：%1").arg(remark)});
            return done();
        });
    });

    // The move to the public pool: managers, or right 103 for the range.
    server.setHandler(QStringLiteral("app/housebookzhuangongpan"), [p](const Request &r) {
        const int id = positive(r, QStringLiteral("id"));
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            RoleListing listing;
            if (!roleListing(c, user, id, &listing))
                return refused(QStringLiteral("房源不存在或已删除"));
            // The move goes one way: only a listing with sf 1 can be moved, and a second request
            // is told that it is public already.
            if (listing.sf != 1)
                return refused(QStringLiteral("该房源已是公盘"));
            // The range is read as for right 104 in fd/changeweihuren: 0 for the whole company, 1
            // for the user's own store, and neither when it is unset.
            const RightGrant grant = rightOf(c, user, 103);
            const bool allowed = isManagerUser(user) || (grant.selected && grant.range == 0)
                                 || (grant.selected && grant.range == 1
                                     && listing.storeid == user.value(QStringLiteral("storeid")).toInt());
            if (!allowed)
                return refused(QStringLiteral("您没有转为公盘的权限"));
            QSqlQuery q(c.database());
            // The change time is set in the same statement, so no client can miss the move between
            // two updates.
            if (!runQuery(q, QStringLiteral("update house set sf = 0, lasttime = ? where id = ?"),
                          {QString::fromLatin1(demotime::fixed(p->nextStamp())), id}))
                return failed(QStringLiteral("保存失败"));
            logChange(c, id, 0, user.value(QStringLiteral("name")).toString(), QStringLiteral("转为公盘"));
            return done();
        });
    });

    server.setHandler(QStringLiteral("app/collection"), [p](const Request &r) {
        const int id = positive(r, QStringLiteral("id"));
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            RoleListing listing;
            if (!roleListing(c, user, id, &listing))
                return refused(QStringLiteral("房源不存在或已删除"));
            QSqlQuery q(c.database());
            QStringList list;
            // Each member has one row with the ids of his collected listings joined by commas. No
            // row yet, or a failed read, leaves the list empty.
            if (runQuery(q, QStringLiteral("select collection from userlist where staffid = ?"), {user.value("id")})
                && q.next())
                list = q.value(0).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
            // The call is a switch: with "12,57" stored, a request for 57 leaves "12", and the
            // next one makes it "12,57" again. Whole entries are compared, so 5 is not found in
            // 57. The listing's change time is not raised, as the mark belongs to the user and not
            // to the listing.
            const QString text = QString::number(id);
            if (list.contains(text))
                list.removeAll(text);
            else
                list << text;
            // Inserts the member's first row or replaces the list in the existing one. The
            // conflict clause works only with a unique constraint on userlist.staffid, which the
            // table has to provide.
            if (!runQuery(q, QStringLiteral("insert into userlist(staffid, collection) values(?, ?) on conflict(staffid) "
                                            "do update set collection = excluded.collection"),
                          {user.value("id"), list.join(QLatin1Char(','))}))
                return failed(QStringLiteral("保存失败"));
            return done();
        });
    });

    server.setHandler(QStringLiteral("app/housebookdetailInfo"), [p](const Request &r) {
        const int id = positive(r, QStringLiteral("id"));
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            QSqlQuery q(c.database());
            if (!runQuery(q, QStringLiteral("select photo, havevideo from house where id = ? and companyid = ?"),
                          {id, user.value(QStringLiteral("companyid"))}) || !q.next())
                return refused(QStringLiteral("房源不存在或已删除"));
            const QString photo = q.value(0).toString();
            // Empty parts are skipped, so "a.jpg,,b.jpg," counts as two photos. Videos are not
            // counted: havevideo only says whether there is one, hence 1 or 0.
            const int photos = photo.isEmpty() ? 0 : photo.split(QLatin1Char(','), Qt::SkipEmptyParts).size();
            return done(QJsonObject{{"photocount", photos}, {"videocount", q.value(1).toInt() ? 1 : 0}});
        });
    });
}

} // namespace standin
