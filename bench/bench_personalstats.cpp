// Speed of the stand-in's home-page figures on a company of 1,000,000
// listings, 200,000 customers, 50,000 contracts and 500 staff, with their
// follow-ups and viewings: the dashboard's tiles of a month (DataPosts), the
// first page of the records behind each kind of tile (datadetail) and the
// staff rankings (paimingposts), each beside hand-written grouped statements
// for the same answer on the same file.
//
// The routes are called in the process, as the stand-in's server calls them,
// without the HTTP exchange around them: the figures are the route's own
// work, its statements and the reply it writes.

#include "bench/BenchSupport.h"
#include "bench/PersonalStatsBench.h"

#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QVector>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

namespace {

using namespace domorabench;
using standin::DemoCompany;
using standin::DemoOptions;
using standin::Reply;
using standin::Request;
using standin::StandinServer;

// Only this count is part of the database's file name. After a change to one of the other counts,
// or to what addRecords writes, an existing file with its marker is opened as it is, so the
// ".ready" file has to be deleted to get a company with the new numbers.
constexpr int kListings = 1000000;
// A total for the table, not a number to add: addRecords counts the rows already there and fills
// up to this figure. The same holds for kContracts.
constexpr int kCustomers = 200000;
constexpr int kContracts = 50000;
// The company's general manager, area manager and assistant and 71 stores of
// seven: 500 staff.
constexpr int kStores = 71;
constexpr int kStaffPerStore = 7;
// Follow-ups of listings and of customers, and viewings.
constexpr int kListingFollowUps = 500000;
constexpr int kCustomerFollowUps = 200000;
constexpr int kViewings = 100000;

// The month before the demo's day (2024-06-01), as the dashboard asks for it.
const QString kFrom = QStringLiteral("2024-5-1");
// The last day itself, as the route takes it. The hand-written statements use the day after as an
// open end instead, so the two forms of the month have to be changed together.
const QString kTo = QStringLiteral("2024-5-31");
// Zero-padded like the stored createtime and qiansort, because the statements compare them as
// text. With the open end, "2024/05/31 23:59:59" still sorts below "2024/06/01" and belongs to the
// month.
const QString kFirstDay = QStringLiteral("2024/05/01");
const QString kDayAfter = QStringLiteral("2024/06/01");
// The limit of the hand-written page. It has to equal the number of rows datadetail puts on a
// page, or the two id lists differ in length and checkEqual reports the case.
constexpr int kPageRows = 20;

// Fixed in UTC, and timeText formats in UTC too, so the generated dates don't shift with the time
// zone of the machine.
const QDateTime kNow(QDate(2024, 6, 1), QTime(0, 0), Qt::UTC);
// 63,072,000 seconds, or 730 days. A time is drawn as now - 1 - pick(span), so it lies between
// 2022-06-02 00:00:00 and 2024-05-31 23:59:59 and never on the demo's own day.
constexpr qint64 kSpanSeconds = 2 * 365 * 86400;   // activity over two years

using Fields = QList<QPair<QString, QString>>;

// --- The company ---

QString timeText(qint64 seconds, const QString &format)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(format);
}

// A staff row copied into memory, so that a random agent costs an index into a vector and not a
// query for each generated record.
struct Member
{
    int id;
    int store;
    QString name;
    QString phone;
};

// The customers, contracts, follow-ups and viewings beside the generated
// listings, in the stand-in's own tables: one transaction, one prepared
// statement a table.
void addRecords(const QString &path, int companyId)
{
    RawDb db(path);
    db.exec("PRAGMA journal_mode=MEMORY");
    db.exec("PRAGMA synchronous=OFF");
    db.exec("begin");
    // A fixed seed, so that a newly generated file holds the same company again. Each draw moves
    // the sequence on: a pick added or removed changes the records drawn after it.
    std::mt19937_64 dice(20241219);
    // Gives 0 to n - 1. n has to be above zero, because the remainder by zero is undefined.
    const auto pick = [&dice](qint64 n) { return qint64(dice() % quint64(n)); };
    const qint64 now = kNow.toSecsSinceEpoch();

    QVector<Member> members;
    {
        // People without a store are left out, since customers and contracts take their storeid
        // from the member. The order by id keeps the same draw on the same person.
        Statement staff(db.handle(), QStringLiteral("select id, storeid, name, phone from staff where companyid = ? and "
                                                    "state = 1 and storeid > 0 order by id"));
        staff.bind(1, companyId);
        while (staff.step())
            members.append({sqlite3_column_int(staff.get(), 0), sqlite3_column_int(staff.get(), 1),
                            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(staff.get(), 2))),
                            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(staff.get(), 3)))});
    }
    // With no members, pick(members.size()) further down would divide by zero.
    if (members.isEmpty())
        fail(QStringLiteral("the generated company has no staff"));
    // Returns the first free id and the number of rows present. A table with 12 rows and highest
    // id 12 gives {13, 12}; an empty one gives {1, 0}, because coalesce replaces the null of
    // max().
    const auto nextId = [&db](const char *table) {
        Statement last(db.handle(), QStringLiteral("select coalesce(max(id), 0), count(*) from %1").arg(QLatin1String(table)));
        last.step();
        return std::make_pair(sqlite3_column_int(last.get(), 0) + 1, sqlite3_column_int(last.get(), 1));
    };

    // Customers: second-hand, rental, new-house and shop buyers as the demo
    // spreads them; six in ten an agent's, the others in a pool.
    static const char *const surnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周"};
    static const char *const given[] = {"伟", "芳", "娜", "敏", "静", "强", "磊", "洋", "艳", "勇"};
    static const char *const districts[] = {"蜀山区", "包河区", "庐阳区", "瑶海区"};
    static const char *const sources[] = {"来电", "来访", "网络", "朋友", "扫街", "委托"};
    auto [customerId, customerCount] = nextId("customer");
    // Kept apart because customerId moves on in the loop. Follow-ups and viewings below draw their
    // customers from this id upwards.
    const int firstCustomer = customerId;
    {
        Statement insert(db.handle(),
                         QStringLiteral("insert into customer(id, category, companyid, name, sex, sexvalue, age, phone, "
                                        "needcity, needarea, mianji, tmianji, price, tprice, source, state, ntype, sike, "
                                        "staffid, storeid, chengjiao, createtime, newstate) values(?, ?, ?, ?, ?, ?, ?, ?, "
                                        "'合肥', ?, ?, ?, ?, ?, ?, 'A', ?, ?, ?, ?, ?, ?, 0)"));
        // Starts from the rows already present, so the table ends at kCustomers rows. Id and count
        // advance together, which keeps the new ids free of gaps.
        for (; customerCount < kCustomers; ++customerCount, ++customerId) {
            // The last digit of the id decides: 0 to 3 is category 1, 4 to 6 is 2, 7 and 8 is 3,
            // and 9 is 4, so 40, 30, 20 and 10 in a hundred. The follow-up loop works out its type
            // from the same digits without reading the customer, so the two rules have to stay in
            // step.
            const int category = customerId % 10 < 4 ? 1 : customerId % 10 < 7 ? 2 : customerId % 10 < 9 ? 3 : 4;
            const Member &agent = members.at(int(pick(members.size())));
            const int owner = int(pick(10));
            // Draws 0 to 5 give ntype 0, 6 and 7 give 1, 8 and 9 give 2. Only ntype 2 loses its
            // agent (staffid 0); ntype 1 keeps the staffid and so still counts for that person in
            // the figures.
            const int ntype = owner < 6 ? 0 : owner < 8 ? 1 : 2;
            const bool woman = pick(2) == 1;
            const int area = 40 + int(pick(8)) * 10;
            // Category 2 gets 1000 to 2900 in steps of 100, the others 60 to 350 in steps of 10.
            // The upper price is 500 or 30 above it.
            const int price = category == 2 ? 1000 + int(pick(20)) * 100 : 60 + int(pick(30)) * 10;
            // The order has to follow the 20 placeholders of the insert; city, state and newstate
            // are literals there. sike and chengjiao are set only for ntype 0, and their dice are
            // thrown only then, as && stops early. About one in twelve of those customers gets
            // chengjiao 1, which feeds the second figure of the customer tiles.
            const QVariantList values{
                customerId, category, companyId,
                QString::fromUtf8(surnames[pick(10)]) + QString::fromUtf8(given[pick(10)]),
                woman ? QStringLiteral("女") : QStringLiteral("男"), woman ? 2 : 1, int(22 + pick(40)),
                QStringLiteral("13%1%2").arg(5 + pick(5)).arg(10000000 + pick(89999999)),
                QString::fromUtf8(districts[pick(4)]), QString::number(area), QString::number(area + 30),
                QString::number(price), QString::number(price + (category == 2 ? 500 : 30)),
                QString::fromUtf8(sources[pick(6)]), ntype, ntype == 0 && pick(3) != 0 ? 1 : 0,
                ntype == 2 ? 0 : agent.id, agent.store, ntype == 0 && pick(12) == 0 ? 1 : 0,
                timeText(now - 1 - pick(kSpanSeconds), QStringLiteral("yyyy/MM/dd HH:mm:ss"))};
            // A statement that has been stepped has to be reset before SQLite accepts new bindings
            // for it.
            sqlite3_reset(insert.get());
            insert.bindAll(values);
            if (sqlite3_step(insert.get()) != SQLITE_DONE)
                fail(QStringLiteral("customer: %1").arg(QString::fromUtf8(sqlite3_errmsg(db.handle()))));
        }
    }

    // Contracts: six in ten sales, each of a generated listing of its kind,
    // signed on a day of the two years by an agent of the company.
    auto [contractId, contractCount] = nextId("contract");
    {
        // Finds the first listing of the wanted kind at or after a random id, a short walk along
        // the primary key instead of a sort by random over a million rows.
        Statement listing(db.handle(), QStringLiteral("select id, name, buildingNo, roomNo, builtuparea, price from house "
                                                      "where id >= ? and types = ? order by id limit 1"));
        Statement insert(db.handle(),
                         QStringLiteral("insert into contract(id, companyid, kind, contractno, status, storeid, qianrenid, "
                                        "qianren, qianrenphone, qiantime, qiansort, houseid, community, buildingno, roomno, "
                                        "builtuparea, price, heprice, selleryongjin, buyeryongjin, daikanfei, createtime) "
                                        "values(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (; contractCount < kContracts; ++contractCount, ++contractId) {
            // The same number is bound to the listing's types: 0 pairs a sale with a listing for
            // sale, 1 a rental contract with a rental listing.
            const int kind = pick(10) < 6 ? 0 : 1;
            sqlite3_reset(listing.get());
            listing.bind(1, qint64(1 + pick(kListings)));
            listing.bind(2, kind);
            if (!listing.step()) {
                // No listing of this kind follows the drawn id. Stepping both counters back
                // cancels the loop's own increment, so the round is repeated with new draws:
                // contract id 101 goes to 100 and returns as 101. Neither a number nor a row of
                // the total is lost.
                --contractCount;
                --contractId;
                continue;
            }
            // Copies the text out of the row, because SQLite's pointer lasts only until the
            // listing statement is stepped or reset again.
            const auto text = [&listing](int column) {
                return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(listing.get(), column)));
            };
            const Member &signer = members.at(int(pick(members.size())));
            const qint64 signedAt = now - 1 - pick(kSpanSeconds);
            const double price = sqlite3_column_double(listing.get(), 5);
            // Whole numbers, so that sums of fees compare exactly later. A sale priced 200 gives
            // 20000 from the seller and 40000 from the buyer; a rental priced 3000 gives 1500 from
            // each.
            const int sellerFee = kind == 0 ? int(price * 100) : int(price / 2);
            const int buyerFee = kind == 0 ? int(price * 200) : int(price / 2);
            // The status is 0 for seven in ten and 1, 2 or 3 for one in ten each; SIGNED_CONTRACT
            // drops 1 and 2, so about eight in ten count. The signing day is written twice:
            // qiantime without padding, where "2024-5-9" would sort after "2024-5-31", and
            // qiansort with padding, which the month's bounds and the page's order use.
            const QVariantList values{
                contractId, companyId, kind,
                QStringLiteral("%1%2").arg(kind == 0 ? "XS" : "ZL").arg(contractId, 6, 10, QLatin1Char('0')),
                int(pick(10)) < 7 ? 0 : int(pick(3)) + 1, signer.store, signer.id, signer.name, signer.phone,
                timeText(signedAt, QStringLiteral("yyyy-M-d")), timeText(signedAt, QStringLiteral("yyyy/MM/dd")),
                sqlite3_column_int(listing.get(), 0), text(1), text(2), text(3), text(4), QString::number(price),
                kind == 0 ? QString::number(price * 0.9) : QString(), QString::number(sellerFee),
                QString::number(buyerFee), kind == 0 ? QStringLiteral("3000") : QString(),
                timeText(signedAt, QStringLiteral("yyyy-MM-dd HH:mm"))};
            sqlite3_reset(insert.get());
            insert.bindAll(values);
            if (sqlite3_step(insert.get()) != SQLITE_DONE)
                fail(QStringLiteral("contract: %1").arg(QString::fromUtf8(sqlite3_errmsg(db.handle()))));
        }
    }

    // Follow-ups of listings and of customers, and viewings.
    {
        static const char *const texts[] = {"电话回访，客户仍在看房", "约了周末看房", "业主同意降价", "已发房源资料"};
        Statement follow(db.handle(), QStringLiteral("insert into followup(companyid, type, objectid, staffid, kind, "
                                                     "content, tags, media, time) values(?, ?, ?, ?, 0, ?, '', '', ?)"));
        // One loop and one statement for both kinds: the first 500,000 rounds write follow-ups of
        // listings, the remaining 200,000 those of customers.
        for (int i = 0; i < kListingFollowUps + kCustomerFollowUps; ++i) {
            const bool listing = i < kListingFollowUps;
            // The ids are drawn without a look at the tables, so this relies on listings numbered
            // from 1 to kListings and customers without gaps. With firstCustomer 13 the customers
            // drawn are 13 to 199,999. firstCustomer has to stay below kCustomers, or pick gets a
            // zero or negative range.
            const int object = listing ? int(1 + pick(kListings)) : int(firstCustomer + pick(kCustomers - firstCustomer));
            // A listing's type is 1 or 2 at random. A customer's follows the category by the last
            // digit of the id: 8 for category 1, 9 for category 2, and 16 for categories 3 and 4.
            const int type = listing ? int(1 + pick(2)) : (object % 10 < 4 ? 8 : object % 10 < 7 ? 9 : 16);
            sqlite3_reset(follow.get());
            follow.bindAll({companyId, type, object, members.at(int(pick(members.size()))).id,
                            QString::fromUtf8(texts[pick(4)]),
                            timeText(now - 1 - pick(kSpanSeconds), QStringLiteral("yyyy-MM-dd HH:mm"))});
            if (sqlite3_step(follow.get()) != SQLITE_DONE)
                fail(QStringLiteral("followup: %1").arg(QString::fromUtf8(sqlite3_errmsg(db.handle()))));
        }
        Statement viewing(db.handle(), QStringLiteral("insert into viewing(houseid, staffid, clientid, remark, time) "
                                                      "values(?, ?, ?, '客户觉得采光不错', ?)"));
        // Viewings carry no company of their own; they belong to it through the listing, the
        // member and the customer they name.
        for (int i = 0; i < kViewings; ++i) {
            sqlite3_reset(viewing.get());
            viewing.bindAll({int(1 + pick(kListings)), members.at(int(pick(members.size()))).id,
                             int(firstCustomer + pick(kCustomers - firstCustomer)),
                             timeText(now - 1 - pick(kSpanSeconds), QStringLiteral("yyyy-MM-dd HH:mm"))});
            if (sqlite3_step(viewing.get()) != SQLITE_DONE)
                fail(QStringLiteral("viewing: %1").arg(QString::fromUtf8(sqlite3_errmsg(db.handle()))));
        }
    }
    db.exec("commit");
}

// The company under test, made on the first run into the data folder and
// kept; its routes answered by a server that is never started (the bench
// calls the handlers itself).
class HomeCompany
{
public:
    // Built by the first case that asks, so a run filtered to other cases doesn't generate the
    // company. The cases call it before their timed loop, which keeps the generation out of the
    // figures.
    static HomeCompany &instance()
    {
        static HomeCompany company;
        return company;
    }

    // Lets the hand-written statements open a connection of their own on the file the routes
    // answer from.
    QString path() const { return m_path; }
    int companyId() const { return m_company->companyId(); }

    // The data of the route's reply to the fields, as the manager asks.
    QJsonValue call(const char *route, const Fields &fields) const
    {
        // Builds the request a client would send, with the route as its path. The route has to be
        // in m_handlers already. The cases call this inside their timed loop, so parsing the reply
        // back from JSON counts towards our side's time.
        Request request;
        request.method = "POST";
        request.path = QLatin1String(route);
        request.form = fields;
        const Reply reply = m_handlers.value(request.path)(request);
        const QJsonObject body = QJsonDocument::fromJson(reply.body).object();
        // Two codes are checked: the reply's status and the "code" inside its body, as a refusal
        // may come in a body sent with status 200.
        if (reply.status != 200 || body.value(QStringLiteral("code")).toInt() != 200)
            fail(QStringLiteral("%1 answered %2").arg(request.path, QString::fromUtf8(reply.body.left(200))));
        return body.value(QStringLiteral("data"));
    }

private:
    HomeCompany() : m_path(dataFolder() + QStringLiteral("/home-%1.db").arg(kListings))
    {
        const QString ready = m_path + QStringLiteral(".ready");
        QString error;
        // The marker is written last, so a database without it was interrupted and isn't opened.
        // If opening fails despite the marker, m_company stays empty and the block below generates
        // everything anew.
        if (QFileInfo::exists(ready))
            m_company = DemoCompany::open(m_path, &error);
        if (!m_company) {
            std::fprintf(stderr, "domora-bench: generating the home pages' company of %d listings...\n", kListings);
            // The marker goes before the database does: a run broken off from here on leaves no
            // marker beside an incomplete file.
            QFile::remove(ready);
            removeDatabaseFiles(m_path);
            DemoOptions options;
            options.listings = kListings;
            options.stores = kStores;
            options.staffPerStore = kStaffPerStore;
            options.now = QDateTime(QDate(2024, 6, 1), QTime(0, 0));
            {
                auto made = DemoCompany::create(m_path, options, &error);
                if (!made)
                    fail(QStringLiteral("cannot generate the company: %1").arg(error));
                // The stand-in's own contract demo comes with the first
                // figure of contracts; the generated records follow it.
                StandinServer server;
                // A temporary server, needed for the single call below. The lasting installation
                // on m_server follows once the finished file has been opened again.
                made->install(server);
                m_handlers.insert(QStringLiteral("account/DataPosts"), server.handler(QStringLiteral("account/DataPosts")));
                m_company = std::move(made);
                // Item 7 is the contracts' tile. The call has to come before addRecords, which
                // reads the highest contract id and the row count in order to number its own rows
                // after the demo's.
                call("account/DataPosts", {{"range", "1"}, {"itemid", "7"}, {"time1", kFrom}, {"time2", kTo}});
                // Read while the company is still open; the next line lets it go, so that
                // addRecords works on the file through its own connection. The handlers go too, as
                // they were made for that company.
                const int company = m_company->companyId();
                m_company.reset();
                m_handlers.clear();
                addRecords(m_path, company);
            }
            // Opened afresh after the bulk insert, the same way a later run opens the kept file,
            // so first and later runs measure the same state.
            m_company = DemoCompany::open(m_path, &error);
            if (!m_company)
                fail(QStringLiteral("cannot open the company: %1").arg(error));
            // Only the existence of this empty file matters. It is created once the completed
            // company has been opened successfully.
            QFile marker(ready);
            if (!marker.open(QIODevice::WriteOnly))
                fail(QStringLiteral("cannot write %1").arg(ready));
        }
        // Both ways, kept file and new one, meet here. Only the three routes under test are looked
        // up, once, so the timed calls don't pay for the server's lookup.
        m_company->install(m_server);
        for (const char *route : {"account/DataPosts", "account/datadetail", "account/paimingposts"})
            m_handlers.insert(QLatin1String(route), m_server.handler(QLatin1String(route)));
    }

    QString m_path;
    // Declared before the company and the handlers, so it is destroyed after them: members go in
    // reverse order, the handlers first.
    StandinServer m_server;
    std::unique_ptr<DemoCompany> m_company;
    QHash<QString, standin::Handler> m_handlers;
};

// The item's number goes in as text, like the other form fields. The bounds are kFrom and kTo, the
// route's inclusive form of the month that bindMonth gives to the statements.
Fields monthFields(const char *item, int value)
{
    return {{"range", "1"}, {"time1", kFrom}, {"time2", kTo}, {QLatin1String(item), QString::number(value)}};
}

// Binds the company and the month's bounds as ?1, ?2 and ?3.
void bindMonth(Statement &statement, int companyId)
{
    // Numbered parameters are bound once even where a statement names them twice, as the ranking
    // does with ?1 in its inner and its outer query.
    statement.bind(1, companyId);
    statement.bind(2, kFirstDay);
    statement.bind(3, kDayAfter);
}

// Called after the timed loop, so neither the hand-written answer nor the comparison is measured.
// On a difference the case is reported as an error instead of a time, because a fast wrong answer
// says nothing.
void checkEqual(benchmark::State &state, const char *what, const QString &ours, const QString &baseline)
{
    if (ours == baseline)
        return;
    // Both from a little before the first character where they part: the
    // answers are long and alike up to there.
    int at = 0;
    // If one answer is the beginning of the other, this stops at the end of the shorter one, and
    // the excerpt shows what the longer has in addition.
    while (at < ours.size() && at < baseline.size() && ours.at(at) == baseline.at(at))
        ++at;
    // With the first difference at 500 the excerpts run from 440 for 240 characters; at 20 they
    // start at 0. Two ';' before the difference make it part 3. The tiles are joined by ',' alone,
    // so for them the part is always 1.
    const int from = qMax(0, at - 60);
    // The answers of the items or types are joined by ';': which one parts.
    state.SkipWithError(qPrintable(QStringLiteral("%1 differ in part %2: …%3 against …%4")
                                       .arg(QLatin1String(what))
                                       .arg(ours.left(at).count(QLatin1Char(';')) + 1)
                                       .arg(ours.mid(from, 240), baseline.mid(from, 240))));
}

// --- The dashboard's tiles of a month: the nine items ---

// A signed contract: neither terminated nor voided, and signed by a member
// who has joined the company (the demo invites two of its staff, whose
// generated contracts are nobody's).
#define SIGNED_CONTRACT                                                                                             \
    " and coalesce(status, 0) not in (1, 2) and qianrenid in (select j.id from staff j where j.state = 1 and j.id " \
    "not in (select staffid from staffadmin where status <> '已加入'))"

// A listing or customer of a member who has joined the company: a listing by
// the phone of its entering agent, a customer by its keeper. A record of a
// member still invited or gone, or a customer in the pool, is nobody's in the
// figures, so the company's tile is the sum of the ranking's rows.
#define JOINED_AGENT                                                                                              \
    " and json_extract(lururen, '$.phone') in (select j.phone from staff j where j.state = 1 and j.id not in " \
    "(select staffid from staffadmin where status <> '已加入'))"
// Starts with " and", so it has to follow a condition. Customers of ntype 2 have staffid 0 and
// match no member here. The status is Chinese text, which is why the statements built from these
// macros are read with fromUtf8 and not as Latin-1.
#define JOINED_KEEPER                                                                                         \
    " and staffid in (select j.id from staff j where j.state = 1 and j.id not in (select staffid from staffadmin " \
    "where status <> '已加入'))"

// Each item's tiles by hand: one statement over its table, the tiles' own
// conditions as sums within the month.
const char *const kItemStatements[] = {
    "select count(*), count(case when havekeys = 1 then 1 end), count(case when hbdujia = 1 then 1 end) from house "
    "where companyid = ?1 and types = 0 and createtime >= ?2 and createtime < ?3" JOINED_AGENT,
    "select count(*), count(case when havekeys = 1 then 1 end), count(case when hbdujia = 1 then 1 end) from house "
    "where companyid = ?1 and types = 1 and createtime >= ?2 and createtime < ?3" JOINED_AGENT,
    "select count(*) from house where companyid = ?1 and createtime >= ?2 and createtime < ?3 and "
    "(coalesce(weituoren, '') != '' or coalesce(shikanren, '') != '' or coalesce(yaoshiren, '') != '')" JOINED_AGENT,
    "select count(*), count(case when chengjiao = 1 then 1 end) from customer where companyid = ?1 and category = 3 "
    "and createtime >= ?2 and createtime < ?3" JOINED_KEEPER,
    "select count(*), count(case when chengjiao = 1 then 1 end) from customer where companyid = ?1 and category = 1 "
    "and createtime >= ?2 and createtime < ?3" JOINED_KEEPER,
    "select count(*), count(case when chengjiao = 1 then 1 end) from customer where companyid = ?1 and category = 2 "
    "and createtime >= ?2 and createtime < ?3" JOINED_KEEPER,
    "select count(case when kind = 0 then 1 end), count(case when kind = 1 then 1 end) from contract where "
    "companyid = ?1 and kind in (0, 1) and qiansort >= ?2 and qiansort < ?3" SIGNED_CONTRACT,
    "select count(*), total(cast(selleryongjin as real) + cast(buyeryongjin as real)) from contract where "
    "companyid = ?1 and kind = 0 and qiansort >= ?2 and qiansort < ?3" SIGNED_CONTRACT,
    "select count(*), total(cast(selleryongjin as real) + cast(buyeryongjin as real)) from contract where "
    "companyid = ?1 and kind = 1 and qiansort >= ?2 and qiansort < ?3" SIGNED_CONTRACT,
};

// Asks the items 1 to 9 in the order of kItemStatements and strings all their counts into one
// comma-separated line, the form figuresBaseline produces. Going through QVariant accepts a count
// sent as a number or as digits in a string.
QString figuresOurs()
{
    QStringList figures;
    for (int item = 1; item <= 9; ++item) {
        const QJsonArray tiles = HomeCompany::instance().call("account/DataPosts", monthFields("itemid", item)).toArray();
        for (const QJsonValue &tile : tiles)
            figures << QString::number(tile.toObject().value(QStringLiteral("count")).toVariant().toLongLong());
    }
    return figures.join(QLatin1Char(','));
}

// Prepares each statement anew on every call, so the time of the baseline includes SQLite's
// preparation as well as the scan.
QString figuresBaseline(sqlite3 *db, int companyId)
{
    QStringList figures;
    for (const char *sql : kItemStatements) {
        Statement item(db, QString::fromUtf8(sql));
        bindMonth(item, companyId);
        // An aggregate without "group by" yields exactly one row even when nothing matches, so the
        // result of the step needs no check.
        item.step();
        // The number of tiles follows from the statement's columns: 3, 3, 1 and then six times 2,
        // 19 figures in all. Reading them as double serves counts and fee totals alike; whole
        // numbers of this size are exact in a double.
        for (int i = 0; i < sqlite3_column_count(item.get()); ++i)
            figures << QString::number(qint64(sqlite3_column_double(item.get(), i)));
    }
    return figures.join(QLatin1Char(','));
}

// Times nine route calls a round, then compares the last round's line with the hand-written one.
// The raw connection is opened only after the loop, so it plays no part in the timing.
void figuresOurs(benchmark::State &state)
{
    HomeCompany &company = HomeCompany::instance();
    QString ours;
    for (auto _ : state) {
        ours = figuresOurs();
        benchmark::DoNotOptimize(ours.size());
    }
    RawDb db(company.path());
    checkEqual(state, "tiles", ours, figuresBaseline(db.handle(), company.companyId()));
}

void figuresBaseline(benchmark::State &state)
{
    HomeCompany &company = HomeCompany::instance();
    RawDb db(company.path());
    QString figures;
    for (auto _ : state) {
        figures = figuresBaseline(db.handle(), company.companyId());
        benchmark::DoNotOptimize(figures.size());
    }
    // Puts the figures beside the time in the report, so that a month without records would show.
    state.SetLabel(figures.toStdString());
}

// --- The records behind each kind of tile: page 1 with the total ---

struct DetailKind
{
    // datadetail's own numbering, sent as "itemid"; it isn't the numbering of DataPosts. The
    // entrusted listings are item 3 there but type 11 here, while type 3 here means rental
    // listings.
    int type;
    const char *table;
    const char *condition;
};

// Types 12 and 13 share one condition and so list the same sales: one stands behind the count of
// contracts, the other behind their fees. Each condition is placed after the company's test and
// before the month's bounds.
const DetailKind kDetailKinds[] = {
    {1, "house", "types = 0" JOINED_AGENT},
    {2, "house", "types = 0 and havekeys = 1" JOINED_AGENT},
    {3, "house", "types = 1" JOINED_AGENT},
    {4, "house", "types = 1 and havekeys = 1" JOINED_AGENT},
    {5, "customer", "category = 3" JOINED_KEEPER},
    {6, "customer", "category = 3 and chengjiao = 1" JOINED_KEEPER},
    {7, "customer", "category = 1" JOINED_KEEPER},
    {8, "customer", "category = 1 and chengjiao = 1" JOINED_KEEPER},
    {9, "customer", "category = 2" JOINED_KEEPER},
    {10, "customer", "category = 2 and chengjiao = 1" JOINED_KEEPER},
    {11, "house",
     "(coalesce(weituoren, '') != '' or coalesce(shikanren, '') != '' or coalesce(yaoshiren, '') != '')" JOINED_AGENT},
    {12, "contract", "kind = 0" SIGNED_CONTRACT},
    {13, "contract", "kind = 0" SIGNED_CONTRACT},
    {14, "contract", "kind = 1" SIGNED_CONTRACT},
};

// The count and the page's rows by hand: the columns the rows are written
// from, newest first.
QString detailBaseline(sqlite3 *db, int companyId, const DetailKind &kind, quint64 *touched)
{
    const QString table = QLatin1String(kind.table);
    // Contracts count by the day they were signed, listings and customers by when they were
    // entered. The same column bounds the month and orders the page.
    const QString day = table == QLatin1String("contract") ? QStringLiteral("qiansort") : QStringLiteral("createtime");
    // Shared by the count and the page, so the total and the rows always speak of the same
    // records.
    const QString where = QStringLiteral("t.companyid = ?1 and %1 and t.%2 >= ?2 and t.%2 < ?3")
                              .arg(QString::fromUtf8(kind.condition), day);
    Statement count(db, QStringLiteral("select count(*) from %1 t where %2").arg(table, where));
    bindMonth(count, companyId);
    count.step();
    // The answer starts with the total and goes on with the page's ids: 812 records with 950 and
    // 947 on top give "812,950,947,…".
    QStringList result{QString::number(sqlite3_column_int64(count.get(), 0))};
    QString columns;
    if (table == QLatin1String("house"))
        columns = QStringLiteral("t.id, t.title, t.name, t.buildingNo, t.roomNo, t.createtime, t.lururen, t.author, "
                                 "t.district, t.area, t.room, t.hall, t.builtuparea, t.storeid");
    else if (table == QLatin1String("customer"))
        columns = QStringLiteral("t.id, t.name, t.needarea, t.createtime, (select s.name from staff s where s.id = "
                                 "t.staffid), t.price, t.tprice, t.mianji, t.tmianji, t.staffid, t.storeid, t.ntype");
    else
        columns = QStringLiteral("t.id, t.community, t.buildingno, t.roomno, t.qiantime, t.qianren, t.heprice, t.price, "
                                 "t.qianrenid, t.storeid, t.contractno");
    // The id settles ties. It matters most for contracts, whose qiansort holds a day without a
    // time: 50,000 over 730 days are about 68 a day, and without a second key their order on the
    // page would be open.
    Statement page(db, QStringLiteral("select %1 from %2 t where %3 order by t.%4 desc, t.id desc limit %5")
                           .arg(columns, table, where, day)
                           .arg(kPageRows));
    bindMonth(page, companyId);
    while (page.step()) {
        result << QString::number(sqlite3_column_int(page.get(), 0));
        *touched += touchRow(page.get());
    }
    return result.join(QLatin1Char(','));
}

// Returns the same "total,id,id,…" line as detailBaseline, with the rows in the order of the
// reply, so a wrong sort shows up as well as a wrong row.
QString detailOurs(int type)
{
    const QJsonObject page = HomeCompany::instance().call("account/datadetail", monthFields("itemid", type)
                                                                                    << qMakePair(QStringLiteral("pageindex"),
                                                                                                 QStringLiteral("1")))
                                 .toObject();
    QStringList result{QString::number(page.value(QStringLiteral("total")).toVariant().toLongLong())};
    for (const QJsonValue &row : page.value(QStringLiteral("data")).toArray())
        result << QString::number(row.toObject().value(QStringLiteral("id")).toInt());
    return result.join(QLatin1Char(','));
}

void detailOurs(benchmark::State &state)
{
    HomeCompany &company = HomeCompany::instance();
    QStringList pages;
    for (auto _ : state) {
        // Without this the second round would add its 14 pages to those of the first, and the
        // comparison after the loop would fail.
        pages.clear();
        for (const DetailKind &kind : kDetailKinds)
            pages << detailOurs(kind.type);
        benchmark::DoNotOptimize(pages.size());
    }
    RawDb db(company.path());
    // Needed only because detailBaseline demands it; the sum is of no use outside the timed
    // baseline.
    quint64 touched = 0;
    QStringList baseline;
    for (const DetailKind &kind : kDetailKinds)
        baseline << detailBaseline(db.handle(), company.companyId(), kind, &touched);
    checkEqual(state, "pages", pages.join(QLatin1Char(';')), baseline.join(QLatin1Char(';')));
}

void detailBaseline(benchmark::State &state)
{
    HomeCompany &company = HomeCompany::instance();
    RawDb db(company.path());
    quint64 touched = 0;
    for (auto _ : state) {
        for (const DetailKind &kind : kDetailKinds)
            benchmark::DoNotOptimize(detailBaseline(db.handle(), company.companyId(), kind, &touched).size());
    }
    // Uses the sum gathered from the rows, so the compiler can't drop the work of reading them.
    benchmark::DoNotOptimize(touched);
}

// --- The staff rankings: the seven items, one row a person ---

// Each item's figures per person by hand, joined to the company's active
// staff and ordered by the first figure: one statement an item.
struct RankingItem
{
    // Listings name their agent by phone inside the JSON of lururen, so they join on "phone";
    // customers and contracts hold the staff id and join on "id".
    const char *key;        // the staff column the grouped figures join on
    // Has to name its columns k, f1, f2 and f3, because the outer statement reads them by these
    // names. An item with fewer figures fills the rest with 0.
    const char *grouped;    // its first column the person's key
};

// Indexed by item - 1. Listings and customers need no test for joined members here, since the
// outer statement joins only to such staff; the contracts carry SIGNED_CONTRACT for its test of
// the status.
const RankingItem kRankingItems[] = {
    {"phone", "select json_extract(lururen, '$.phone') k, count(*) f1, count(case when havekeys = 1 then 1 end) f2, "
              "count(case when hbdujia = 1 then 1 end) f3 from house where companyid = ?1 and types = 0 and "
              "createtime >= ?2 and createtime < ?3 group by 1"},
    {"phone", "select json_extract(lururen, '$.phone') k, count(*) f1, count(case when havekeys = 1 then 1 end) f2, "
              "count(case when hbdujia = 1 then 1 end) f3 from house where companyid = ?1 and types = 1 and "
              "createtime >= ?2 and createtime < ?3 group by 1"},
    {"phone", "select json_extract(lururen, '$.phone') k, count(*) f1, 0 f2, 0 f3 from house where companyid = ?1 and "
              "createtime >= ?2 and createtime < ?3 and (coalesce(weituoren, '') != '' or coalesce(shikanren, '') != '' "
              "or coalesce(yaoshiren, '') != '') group by 1"},
    {"id", "select staffid k, count(*) f1, count(case when chengjiao = 1 then 1 end) f2, 0 f3 from customer where "
           "companyid = ?1 and category = 3 and createtime >= ?2 and createtime < ?3 group by 1"},
    {"id", "select staffid k, count(*) f1, count(case when chengjiao = 1 then 1 end) f2, 0 f3 from customer where "
           "companyid = ?1 and category = 1 and createtime >= ?2 and createtime < ?3 group by 1"},
    {"id", "select staffid k, count(*) f1, count(case when chengjiao = 1 then 1 end) f2, 0 f3 from customer where "
           "companyid = ?1 and category = 2 and createtime >= ?2 and createtime < ?3 group by 1"},
    {"id", "select qianrenid k, count(case when kind = 0 then 1 end) f1, count(case when kind = 1 then 1 end) f2, 0 f3 "
           "from contract where companyid = ?1 and kind in (0, 1) and qiansort >= ?2 and qiansort < ?3" SIGNED_CONTRACT
           " group by 1"},
};
// Runs parallel to kRankingItems: how many of f1 to f3 the item really has. Entry 3 is 1, so the
// zeros standing in for its f2 and f3 aren't compared.
constexpr int kRankingTiles[] = {3, 3, 1, 2, 2, 2, 2};

// "id:figure/figure…" of every ranked person, in the person's id order.
QString rankingBaseline(sqlite3 *db, int companyId, int item)
{
    const RankingItem &ranking = kRankingItems[item - 1];
    // The left join keeps people without a record in the month, and coalesce turns their missing
    // figures into 0, so each active, joined member gets a row. The sort by the first figure is
    // part of the measured work, though the comparison doesn't look at it.
    Statement rows(db, QStringLiteral("select s.id, s.name, coalesce(s.headerphoto, ''), s.storeid, coalesce(f.f1, 0), "
                                      "coalesce(f.f2, 0), coalesce(f.f3, 0) from staff s left join (%1) f on f.k = s.%2 "
                                      "where s.companyid = ?1 and s.state = 1 and s.id not in (select staffid from "
                                      "staffadmin where status <> '已加入') order by 5 desc, s.id")
                           .arg(QString::fromUtf8(ranking.grouped), QLatin1String(ranking.key)));
    bindMonth(rows, companyId);
    // Sorts the people by id, so people with equal figures may stand in a different order in the
    // two answers without counting as a difference.
    QMap<int, QString> people;
    while (rows.step()) {
        QStringList figures;
        // The figures start at column 4, after id, name, photo and store. A person with 30, 4 and
        // 1 becomes "12:30/4/1" for id 12.
        for (int i = 0; i < kRankingTiles[item - 1]; ++i)
            figures << QString::number(sqlite3_column_int64(rows.get(), 4 + i));
        touchRow(rows.get());
        people.insert(sqlite3_column_int(rows.get(), 0), figures.join(QLatin1Char('/')));
    }
    QStringList result;
    for (auto it = people.constBegin(); it != people.constEnd(); ++it)
        result << QStringLiteral("%1:%2").arg(it.key()).arg(it.value());
    return result.join(QLatin1Char(','));
}

// Brings the route's rows into the text form of rankingBaseline. The number of figures comes from
// the reply's own "content", so a missing or extra tile shows as a difference.
QString rankingOurs(int item)
{
    const QJsonArray rows = HomeCompany::instance().call("account/paimingposts", monthFields("itemid", item)).toArray();
    QMap<int, QString> people;
    for (const QJsonValue &row : rows) {
        QStringList figures;
        for (const QJsonValue &tile : row.toObject().value(QStringLiteral("content")).toArray())
            figures << QString::number(tile.toObject().value(QStringLiteral("num")).toVariant().toLongLong());
        people.insert(row.toObject().value(QStringLiteral("user")).toObject().value(QStringLiteral("userid")).toInt(),
                      figures.join(QLatin1Char('/')));
    }
    QStringList result;
    for (auto it = people.constBegin(); it != people.constEnd(); ++it)
        result << QStringLiteral("%1:%2").arg(it.key()).arg(it.value());
    return result.join(QLatin1Char(','));
}

// Times the seven rankings one after another and checks the last round's. They are joined by ';'
// so that checkEqual can tell which item differs.
void rankingOurs(benchmark::State &state)
{
    HomeCompany &company = HomeCompany::instance();
    QStringList rankings;
    for (auto _ : state) {
        rankings.clear();
        for (int item = 1; item <= 7; ++item)
            rankings << rankingOurs(item);
        benchmark::DoNotOptimize(rankings.size());
    }
    RawDb db(company.path());
    QStringList baseline;
    for (int item = 1; item <= 7; ++item)
        baseline << rankingBaseline(db.handle(), company.companyId(), item);
    checkEqual(state, "rankings", rankings.join(QLatin1Char(';')), baseline.join(QLatin1Char(';')));
    // People are separated by ',' and their figures by '/', so the commas of the first ranking
    // plus one give the number of people: 499 commas are 500.
    state.counters["people"] = rankings.value(0).count(QLatin1Char(',')) + 1;
}

void rankingBaseline(benchmark::State &state)
{
    HomeCompany &company = HomeCompany::instance();
    RawDb db(company.path());
    for (auto _ : state) {
        for (int item = 1; item <= 7; ++item)
            benchmark::DoNotOptimize(rankingBaseline(db.handle(), company.companyId(), item).size());
    }
}

} // namespace

namespace domorabench {

// Only registers the cases and has to be called before the library runs its benchmarks. The
// company isn't touched until a case starts.
void registerPersonalCases()
{
    using Fn = void (*)(benchmark::State &);
    // Each of these names is overloaded, once for the work and once for the benchmark; the type Fn
    // picks the one that takes the state.
    const std::pair<const char *, Fn> cases[] = {
        {"HomeFigures/Ours", figuresOurs}, {"HomeFigures/Baseline", figuresBaseline},
        {"HomeDetail/Ours", detailOurs},   {"HomeDetail/Baseline", detailBaseline},
        {"HomeRanking/Ours", rankingOurs}, {"HomeRanking/Baseline", rankingBaseline},
    };
    for (const auto &entry : cases) {
        // The size becomes part of the name, as in "HomeFigures/Ours/1000000", so results for
        // different numbers of listings stay apart.
        const std::string name = std::string(entry.first) + "/" + std::to_string(kListings);
        // The minimum is taken over the repetitions of a case, which makes it the value least
        // disturbed by other load on the machine. The test for an empty list keeps min_element's
        // end iterator from being read.
        benchmark::RegisterBenchmark(name.c_str(), entry.second)
            ->Unit(benchmark::kMillisecond)
            ->ComputeStatistics("min", [](const std::vector<double> &values) {
                return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
            });
    }
}

} // namespace domorabench
