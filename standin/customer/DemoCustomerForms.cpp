// The customer book's forms: customers entered and edited, viewings with
// reminders, the transfer history, the staff to assign to, new-house
// projects for a viewing, and the customer book settings (base settings and
// each category's rules). Whatever is saved comes back on the next read;
// settings are written by managers only.

#include "standin/base/DemoCompanyPrivate.h"
#include "core/JsonFields.h"
#include "standin/customer/DemoCustomerRights.h"
#include "core/FieldRules.h"

#include <QDateTime>

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace standin {

using namespace detail;

namespace {

// Key of the row in the setting table that holds the category rules: one JSON array with an object
// per rules type. app/clientbookconfig writes it, and app/ClientBookAdd reads "sikeday" from it.
const char kClientConfigPath[] = "app/getclientbookconfig";
// Key of the base settings: a single JSON object, of which app/clientbookbconfig replaces two
// members and leaves the rest alone.
const char kClientBaseConfigPath[] = "app/getclientbookbconfig";
// Counted in characters for one text, not for the whole form: each demand field on its own, and
// the content of a follow-up.
constexpr int kMaxCustomerText = 2000;
// The form asks for no state: a new customer starts in the first of the
// four, as a new sale listing does.
const char kNewCustomerState[] = "A";

// The demand and contact texts the entry form sends, in the columns of the
// customer record.
const char *const kDemandFields[] = {"needcity", "needarea", "mianji", "tmianji", "price", "tprice",
                                     "source",   "remark",   "tag",    "fukuan"};

// A user row without "ismanager", the empty row of somebody not signed in included, reads as 0 and
// is no manager.
bool formsManager(const QVariantMap &user)
{
    return user.value(QStringLiteral("ismanager")).toInt() == 1;
}

// The fixed text form that demotime::parse reads back. Viewings, history entries and creation
// times are stored like this; recordTime gives the shorter form without seconds.
QString formsNow()
{
    return QString::fromLatin1(demotime::fixed(demotime::nowSeconds()));
}

// Whatever is not an array is written as an object, so a null or plain value ends up as "{}" and
// never as empty text. The settings and the stored contacts rely on getting valid JSON.
QString formsCompact(const QJsonValue &value)
{
    return value.isArray() ? QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact))
                           : QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

// Empty text passes, and the later toInt reads it as 0. Nine digits at most keep the value (up to
// 999999999) inside an int, so that conversion cannot overflow.
bool isDigits(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{0,9}$"));
    return digits.match(text).hasMatch();
}

// The price or monthly rent of a demand is an amount: cents allowed.
bool isAmount(const QString &text)
{
    // Empty text passes here too. "1500.5" and "1500.25" are taken; "1500.", ".5" and "1500.255"
    // are not, because digits must stand on both sides of the point and at most two may follow it.
    static const QRegularExpression amount(QStringLiteral("^([0-9]{1,9}(\\.[0-9]{1,2})?)?$"));
    return amount.match(text).hasMatch();
}

// The demand's bounds as the entry form sends them; an empty text is no
// refusal (a field left out or sent empty). A low end above its high end is
// refused as the form refuses it; an end an edit leaves out is the one the
// customer keeps (stored, empty for a new customer).
QString rangeRefusal(const Request &request, bool rent, const QVariantMap &stored = QVariantMap())
{
    // A value sent back as the customer holds it is kept, even one the
    // form's typing would not take (an area of 107.5 entered elsewhere).
    auto asStored = [&](const char *field, const char *column) {
        // With no stored customer nothing is exempt. The comparison is made on text, so a stored
        // "107.5" excuses "107.5" but not "107.50". Form field and column are passed separately
        // because the floors are named differently in the table.
        return !stored.isEmpty() && request.field(QLatin1String(field)) == stored.value(QLatin1String(column)).toString();
    };
    // Pairs of form field and customer column. Only the floor names differ, in the same way as
    // customerColumn maps them.
    for (const auto &[field, column] : {std::pair{"mianji", "mianji"}, {"tmianji", "tmianji"}, {"floors", "floor"},
                                        {"tfloors", "tfloor"}}) {
        if (!isDigits(request.field(QLatin1String(field))) && !asStored(field, column))
            return QStringLiteral("需求范围只能填写数字");
    }
    for (const char *range : {"price", "tprice"}) {
        if (!isAmount(request.field(QLatin1String(range))) && !asStored(range, range))
            return QStringLiteral("需求价格只能填写数字，最多两位小数");
    }
    // hasField decides here, not emptiness: an end sent empty is open, while an end left out takes
    // the stored value. If the customer keeps 80 to 100 and an edit sends only a low end of 120,
    // the check sees 120 against 100 and not 120 against nothing.
    auto end = [&](const char *field, const char *column) {
        return request.hasField(QLatin1String(field)) ? request.field(QLatin1String(field))
                                                      : stored.value(QLatin1String(column)).toString();
    };
    // The result is the refusal text itself; both callers take an empty one as consent. The rent
    // flag changes only the label of the price range, not the check.
    return fieldrules::rangesProblem(
        {{QStringLiteral("面积"), end("mianji", "mianji"), end("tmianji", "tmianji")},
         {rent ? QStringLiteral("月租") : QStringLiteral("总价"), end("price", "price"), end("tprice", "tprice")},
         {QStringLiteral("楼层"), end("floors", "floor"), end("tfloors", "tfloor")}});
}

// The contacts of clientinfo (the main one first), or an empty array when
// one of them is incomplete or the text is no array of contacts.
QJsonArray contactsOf(const Request &request, bool *sent)
{
    // An empty result can mean "not sent" as well as "sent but unusable". The sent flag tells the
    // two apart for app/clientedit, which keeps the stored contacts in the first case and refuses
    // in the second. app/ClientBookAdd refuses both and passes no pointer.
    const bool given = request.hasField(QStringLiteral("clientinfo"));
    if (sent)
        *sent = given;
    // Missing or malformed JSON gives a document that is no array, so it takes the same way out as
    // an object would.
    const QJsonDocument info = QJsonDocument::fromJson(request.field(QStringLiteral("clientinfo")).toUtf8());
    if (!info.isArray())
        return QJsonArray();
    // One contact with a blank name or a bad phone voids the whole list, so a partly usable list
    // is never saved. A list sent as "[]" passes the loop but is returned empty, which both
    // callers refuse.
    for (const QJsonValue &contact : info.array()) {
        const QJsonObject c = jsonfields::record(contact);
        if (fieldrules::isBlank(jsonfields::text(c.value(QStringLiteral("name"))))
            || !fieldrules::isMobileNumber(jsonfields::text(c.value(QStringLiteral("phone")))))
            return QJsonArray();
    }
    // The array goes back as it was sent, so members that are not checked here, such as "sex", are
    // still there for the caller and for storage.
    return info.array();
}

// The further contacts a customer keeps: every contact but the main one.
QJsonArray furtherContacts(QJsonArray contacts)
{
    // The array is taken by value, so the caller's copy still has its main contact, whose name and
    // phone go into columns of their own. The check is needed because removeFirst must not be
    // called on an empty array. Three contacts sent leave two to store.
    if (!contacts.isEmpty())
        contacts.removeFirst();
    return contacts;
}

QJsonArray commaList(const QString &text)
{
    // Empty parts are dropped, so "a,,b," gives two entries and empty text gives an empty list.
    // Parts are not trimmed, and repeated ones stay.
    QJsonArray list;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        list.append(part);
    return list;
}

bool writeSetting(DemoConnection &connection, const QString &path, const QJsonValue &data, QString *error)
{
    // The stored document is replaced as a whole, never merged. A caller that wants to change one
    // part has to read the setting, alter it and write all of it back, as both settings handlers
    // do.
    QSqlQuery query(connection.database());
    return runQuery(query, QStringLiteral("insert or replace into setting(path, data) values(?, ?)"),
                    {path, formsCompact(data)}, error);
}

// A missing row and a failed query both give a null value, and text that is no JSON array comes
// back as an object, empty if it cannot be parsed. Callers therefore treat "nothing set yet" and
// "not readable" alike and fall back on their defaults.
QJsonValue readSetting(DemoConnection &connection, const QString &path)
{
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select data from setting where path = ?"), {path}) || !query.next())
        return QJsonValue();
    const QJsonDocument document = QJsonDocument::fromJson(query.value(0).toString().toUtf8());
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

// The column of the customer table a form field is stored in.
QString customerColumn(const QString &field)
{
    // The result is put into the SQL text of the update in app/clientedit, because a column name
    // cannot be bound. Names without a mapping pass through unchanged, so only names from the
    // fixed field lists may be given here, never text taken from a request.
    if (field == QLatin1String("tag"))
        return QStringLiteral("tags");
    if (field == QLatin1String("floors"))
        return QStringLiteral("floor");
    if (field == QLatin1String("tfloors"))
        return QStringLiteral("tfloor");
    return field;
}

bool hasColumn(DemoConnection &connection, const QString &table, const QString &column)
{
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select 1 from pragma_table_info(?) where name = ?"), {table, column}))
        return false;
    return query.next();
}

// The listing detail's demo clients share the viewing and follow-up records
// with the customers: their ids are moved clear of the customers' once, so
// that a record names one or the other, never both.
constexpr int kDemoClientIdBase = 1000000;
// Marks in the meta store, one for each single-run step. prepareCustomerForms sets a mark in the
// same transaction as the step's changes, so a mark that is present means the step was completed.
const char kClientIdsMeta[] = "customerclientids";
// The customers' viewings and follow-ups, once, as their list rows tell.
const char kCustomerActivityMeta[] = "customeractivity";
// Demo customers of older databases were seeded with twelve-digit numbers
// ("13" and a digit, then a zero before eight digits), which no form takes:
// the zero goes, once.
const char kCustomerPhonesMeta[] = "customerphones11";

// Older databases entered customers without a state and seeded financial
// customers with the sale customers' tags and pay ways, which no financial
// form can give: both are settled once.
const char kCustomerStatesMeta[] = "customerstates";

bool settleStatesAndFinancialCustomers(DemoConnection &connection, QString *error)
{
    // coalesce makes a null state count as an empty one, so both are filled with the starting
    // state. Customers that already have a state are left alone. Category 4 is the financial one,
    // as app/ClientBookAdd assigns it.
    QSqlQuery query(connection.database());
    return runQuery(query, QStringLiteral("update customer set state = ? where coalesce(state, '') = ''"),
                    {QString::fromLatin1(kNewCustomerState)}, error)
           && runQuery(query, QStringLiteral("update customer set tags = '', fukuan = '' where category = 4"), {}, error);
}

bool shortenSeededPhones(DemoConnection &connection, QString *error)
{
    // The first three characters are joined to everything from the fifth on, which drops the
    // fourth: "135" + "0" + "12345678" becomes "135" + "12345678", eleven digits. The length test
    // keeps proper eleven-digit numbers out, and a shortened number no longer matches.
    QSqlQuery query(connection.database());
    return runQuery(query,
                    QStringLiteral("update customer set phone = substr(phone, 1, 3) || substr(phone, 5) "
                                   "where length(phone) = 12 and phone glob '13[5-9]0[0-9]*'"),
                    {}, error);
}

bool moveDemoClientIds(DemoConnection &connection, QString *error)
{
    // Gives every low demo client a new id by adding kDemoClientIdBase: client 7 becomes 1000007,
    // and its viewings and follow-ups move along. Afterwards ids below the base are left to
    // customers, which app/ClientBookAdd respects when it picks a new one.
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select count(*) from democlient where id < ?"), {kDemoClientIdBase}, error)
        || !query.next())
        return false;
    // Nothing to move is a success, so the mark is still set and the step is not tried again.
    if (query.value(0).toInt() == 0)
        return true;
    // Releases the finished select before the same query object runs the updates.
    query.finish();
    const QString ids = QStringLiteral("(select id from democlient where id < %1)").arg(kDemoClientIdBase);
    // The order matters: the subselect finds the clients by their old ids, so the records that
    // refer to them must be changed before democlient itself. With democlient first, the subselect
    // would come up empty and the records would keep the old ids. Follow-ups are limited to type
    // 8, because the object ids of other types name other things.
    return runQuery(query, QStringLiteral("update viewing set clientid = clientid + ? where clientid in %1").arg(ids),
                    {kDemoClientIdBase}, error)
           && runQuery(query, QStringLiteral("update followup set objectid = objectid + ? where type = 8 and objectid in %1")
                                  .arg(ids),
                       {kDemoClientIdBase}, error)
           && runQuery(query, QStringLiteral("update democlient set id = id + ? where id < ?"),
                       {kDemoClientIdBase, kDemoClientIdBase}, error);
}

// The follow-up type of a customer category: 8 sale and financial, 9 rent,
// 16 new house.
int followTypeOfCategory(int category)
{
    return category == 2 ? 9 : category == 3 ? 16 : 8;
}

// "yyyy/MM/dd HH:mm:ss" as the follow-up and viewing records write times.
QString recordTime(const QString &fixedText)
{
    // Text that cannot be read as a time is handed back as it came instead of turning into a wrong
    // date.
    const qint64 seconds = demotime::parse(fixedText);
    if (seconds < 0)
        return fixedText;
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// A customer's viewing count and latest-viewing text from its viewings.
bool countViewings(DemoConnection &connection, int customerId, QString *error = nullptr)
{
    // Counts different houses, not viewings: three viewings of two houses give 2 and "带看2套".
    // Without a viewing, "having" yields no row and coalesce makes the text empty. A customerId of
    // 0 recounts every customer, which is why the id is bound twice. The figures are worked out
    // afresh from the records, so running this again does no harm.
    QSqlQuery query(connection.database());
    return runQuery(query,
                    QStringLiteral("update customer set daikancount = (select count(distinct houseid) from viewing "
                                   "where clientid = customer.id), daikan = coalesce((select '带看' || count(distinct houseid) "
                                   "|| '套' from viewing where clientid = customer.id having count(*) > 0), '') "
                                   "where id = ? or ? = 0"),
                    {customerId, customerId}, error);
}

// Viewings of the matched houses for every customer the list shows as
// viewed (some with reminders, a few of them past), and the follow-ups that
// end in the latest follow-up the list shows.
bool seedCustomerActivity(DemoConnection &connection, QString *error)
{
    // Invents the records behind the list rows of the demo customers. It inserts without looking
    // for existing records, so running it twice would double them; the mark kCustomerActivityMeta
    // prevents that.
    QSqlQuery query(connection.database());
    // All customers are read into memory first, because the same query object is needed for the
    // inserts and would lose its place in the select.
    struct Row { int id, category, staffid, storeid, viewed; QString matched, follows, followtime, created; };
    QList<Row> rows;
    if (!runQuery(query, QStringLiteral("select id, category, staffid, storeid, daikancount, matchhouse, follows, "
                                        "followtime, createtime from customer order by id"), {}, error))
        return false;
    while (query.next())
        rows.append({query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt(), query.value(3).toInt(),
                     query.value(4).toInt(), query.value(5).toString(), query.value(6).toString(),
                     query.value(7).toString(), query.value(8).toString()});
    query.finish();
    static const char *const earlier[] = {"首次电话沟通，了解需求", "发送了几套房源资料", "客户表示会再考虑"};
    const qint64 now = demotime::nowSeconds();
    for (const Row &row : qAsConst(rows)) {
        // A pooled customer's records were made by an agent of its store.
        int staff = row.staffid;
        // Staff id 0 means the customer is in the pool. The active staff member with the lowest id
        // in the customer's store stands in as author; if the store has none, the records keep 0.
        if (staff == 0 && runQuery(query, QStringLiteral("select id from staff where storeid = ? and state = 1 order by id "
                                                         "limit 1"), {row.storeid})
            && query.next())
            staff = query.value(0).toInt();
        query.finish();
        const qint64 created = demotime::parse(row.created);
        // The matched houses are kept as comma-separated ids; an empty text gives no houses and so
        // no viewings.
        const QStringList houses = row.matched.split(QLatin1Char(','), Qt::SkipEmptyParts);
        // A viewing needs a house, so the number is limited by the matched ones: a customer shown
        // with three viewings but two matched houses gets two. The recount at the end brings the
        // shown figure into line. Viewings lie 26 hours apart from the day of entry, the second
        // one 52 hours after it, and none later than now.
        for (int i = 0; i < qMin(row.viewed, houses.size()); ++i) {
            // A viewing was made by the time the demo was.
            const qint64 seen = qMin(now, (created > 0 ? created : now) + qint64(i + 1) * 26 * 3600);
            // The sum of customer id and index spreads the cases. For first viewings, customer 6
            // gets a reminder two days from now (6 is even and divisible by three), customer 4 one
            // a day after the viewing, and customer 5 none. Without a reminder, its time, person
            // and text are stored as empty or 0.
            const bool reminder = (row.id + i) % 2 == 0;
            // Every third reminder lies ahead, the others have passed.
            const qint64 remind = (row.id + i) % 3 == 0 ? now + qint64(2 + i) * 86400 : seen + 86400;
            if (!runQuery(query,
                          QStringLiteral("insert into viewing(houseid, staffid, clientid, remark, time, tixing, tixingtime, "
                                         "tixinguserid, contents) values(?,?,?,?,?,?,?,?,?)"),
                          {houses.at(i).toInt(), staff, row.id, QStringLiteral("客户对户型比较满意"),
                           QString::fromLatin1(demotime::fixed(seen)), reminder ? 1 : 0,
                           reminder ? QDateTime::fromSecsSinceEpoch(remind, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                                    : QString(),
                           reminder ? staff : 0, reminder ? QStringLiteral("回访客户看房感受") : QString()},
                          error))
                return false;
        }
        // A customer whose row shows no latest follow-up gets no follow-up records at all, so list
        // and detail agree.
        if (row.follows.isEmpty())
            continue;
        const qint64 last = demotime::parse(row.followtime);
        // Between no and two earlier follow-ups come before the latest one, depending on the id.
        const int before = row.id % 3;
        // Counts down so that the oldest is inserted first and the latest gets the highest id. For
        // customer 5 this makes three records: two stock texts dated four and two days before the
        // last follow-up, then the text the list shows.
        for (int i = before; i >= 0; --i) {
            const QString content = i == 0 ? row.follows : QString::fromUtf8(earlier[(row.id + i) % 3]);
            // The last record carries the time of the list row. If that time cannot be read there
            // is nothing to count back from, and the earlier ones take the same text.
            const QString time = i == 0 || last < 0 ? recordTime(row.followtime)
                                                    : QDateTime::fromSecsSinceEpoch(last - qint64(i) * 2 * 86400, Qt::UTC)
                                                          .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
            // insert ... select takes the company from the customer's own row, so the record
            // cannot end up under another company.
            if (!runQuery(query,
                          QStringLiteral("insert into followup(companyid, type, objectid, staffid, kind, content, tags, "
                                         "media, time) select companyid, ?, id, ?, 0, ?, '', '', ? from customer where id = ?"),
                          {followTypeOfCategory(row.category), staff, content, time, row.id}, error))
                return false;
        }
    }
    // Only now are all viewings in place. With 0 it recounts every customer, including those whose
    // seeded figure was higher than the number of their matched houses.
    return countViewings(connection, 0, error);
}

// A customer views a house that is there: a new-house customer a project of
// the project list, any other customer a listing of the company.
bool viewableHouse(DemoConnection &connection, const QJsonArray &projects, const QVariantMap &customer, int houseId)
{
    const int category = customer.value(QStringLiteral("category")).toInt();
    // The house id of a viewing has two meanings: for category 3 it is a project id from the list
    // in memory, otherwise an id of the house table. The same number may exist in both, so the
    // category has to be looked at before the id.
    if (category == 3) {
        for (const QJsonValue &project : projects) {
            if (jsonfields::number(jsonfields::record(project).value(QStringLiteral("id"))) == houseId)
                return true;
        }
        return false;
    }
    // The listing must belong to the customer's company, which is read from his record and not
    // from the request. A failed query counts as "not there", so the viewing is refused.
    QSqlQuery query(connection.database());
    return runQuery(query, QStringLiteral("select 1 from house where id = ? and companyid = ?"),
                    {houseId, customer.value(QStringLiteral("companyid"))})
           && query.next();
}

} // namespace

// Brings the tables to the state the handlers below expect. It can run at every start: an existing
// column and a set mark are skipped. The tables it changes (customer, viewing, followup,
// democlient) must exist by then.
bool DemoCompany::Private::prepareCustomerForms(DemoConnection &connection, QString *error)
{
    // The customer table and its transfer history are the customer book's
    // (prepareCustomers makes them); the entry form adds where a customer
    // was entered from, once per database.
    QSqlQuery query(connection.database());
    // Adds each column separately, so a database that has only one of them gets the other.
    // Customers already stored read 0 through the default. The name is put into the text because
    // identifiers cannot be bound.
    for (const char *column : {"sourcetype", "sourceid"}) {
        if (hasColumn(connection, QStringLiteral("customer"), QLatin1String(column)))
            continue;
        if (!runQuery(query, QStringLiteral("alter table customer add column %1 int default 0").arg(QLatin1String(column)),
                      {}, error))
            return false;
    }
    query.finish();
    // The order is part of the work: demo clients leave the low ids before seedCustomerActivity
    // writes viewings under customer ids. The other way round, a new viewing of customer 7 would
    // be moved along with demo client 7.
    for (const char *key : {kClientIdsMeta, kCustomerActivityMeta, kCustomerPhonesMeta, kCustomerStatesMeta}) {
        if (metaSet(connection, key))
            continue;
        // Each step has its own transaction, so a failure undoes that step alone; the ones before
        // it stay done and marked.
        QSqlDatabase db = connection.database();
        beginWork(db);
        // The keys are compared by address, not by text. That works because the loop runs over
        // these very constants; an equal string from elsewhere would fall through to the last
        // branch. setMeta runs only after the step succeeded, and inside the same transaction.
        const bool ok = (key == kClientIdsMeta         ? moveDemoClientIds(connection, error)
                         : key == kCustomerActivityMeta ? seedCustomerActivity(connection, error)
                         : key == kCustomerPhonesMeta   ? shortenSeededPhones(connection, error)
                                                        : settleStatesAndFinancialCustomers(connection, error))
                        && setMeta(connection, key, error);
        // commitWork is tried only when everything before it went well. Either failure rolls back
        // changes and mark together, so the next start tries this step again.
        if (!ok || !commitWork(db)) {
            rollbackWork(db);
            return false;
        }
    }
    return true;
}

// Three paths here wrap a handler that is already registered (app/daikanadd, app/followadd,
// app/followposts) and pick it up while installing. The books those belong to must be installed
// first; otherwise nothing is there to pass a request on to and these paths answer with a refusal.
void DemoCompany::Private::installCustomerForms(StandinServer &server)
{
    // The handlers keep this bare pointer, so the object has to live as long as the server may
    // call them.
    Private *p = this;

    // Enters a customer. All checks come before the transaction, which then writes the customer
    // and the first line of his history together. The answer carries the new id.
    server.setHandler(QStringLiteral("app/ClientBookAdd"), [p](const Request &request) {
        return p->withDb([&](DemoConnection &connection) {
            const QVariantMap user = p->userOf(connection, request);
            if (user.isEmpty())
                return notSignedIn();
            // The right itself is checked before every route (DemoWriteRights.cpp).
            if (!p->inDemoCompany(user))
                return refused(QStringLiteral("您当前职位不支持录入新客源权限！"));
            // Either way of being empty, not sent or not usable, is refused here, so the sent flag
            // is not asked for.
            const QJsonArray contacts = contactsOf(request, nullptr);
            if (contacts.isEmpty())
                return refused(QStringLiteral("请输入完整正确的客户姓名或电话"));
            // Text that is no number reads as 0. That is refused as a type, but is valid as ntype,
            // where 0 stands for a private customer.
            const int type = request.field(QStringLiteral("type")).toInt();
            const int ntype = request.field(QStringLiteral("ntype")).toInt();
            if (type < 1 || type > 3 || ntype < 0 || ntype > 2)
                return refused(QStringLiteral("客户类型有误"));
            // The financial form sends the sale type and says it is financial.
            const int category = type == 1 && request.field(QStringLiteral("jinrong")) == QLatin1String("1") ? 4 : type;
            // Collected in the order of kDemandFields and bound by position below, so that list
            // and the columns from needcity to fukuan in the insert must keep the same order.
            QVariantList values;
            for (const char *field : kDemandFields) {
                const QString value = request.field(QLatin1String(field));
                if (fieldrules::characterCount(value) > kMaxCustomerText)
                    return refused(QStringLiteral("内容过长"));
                values << value;
            }
            // No stored customer is passed: a new one has no earlier values that could excuse a
            // text the form would not take, and an end left out is an open one.
            const QString rangeError = rangeRefusal(request, category == 2);
            if (!rangeError.isEmpty())
                return refused(rangeError);
            // The first contact is the customer himself; his name and phone fill the columns, and
            // only the others go into "contacts".
            const QJsonObject main = jsonfields::record(contacts.first());
            // Form and table use different codes: the form sends 1 for a woman, while the table
            // keeps sexvalue 2 for a woman and 1 for a man.
            const bool woman = jsonfields::number(main.value(QStringLiteral("sex"))) == 1;
            // A private customer starts with the protection period of its
            // category's rules (30 days while the company has set none).
            int protectDays = 30;
            // The rules have their own numbering: 0 for sale and financial (categories 1 and 4), 1
            // for rent (category 2), 2 for new house (category 3). app/clientbookconfig stores
            // them under these numbers.
            const int rulesType = category == 2 ? 1 : category == 3 ? 2 : 0;
            const QJsonArray allRules = jsonfields::list(readSetting(connection, QLatin1String(kClientConfigPath)));
            // An entry counts only with a protection period above 0, so a missing or zero value
            // leaves the 30 days in place.
            for (const QJsonValue &rules : allRules) {
                const QJsonObject set = jsonfields::record(rules);
                if (jsonfields::number(set.value(QStringLiteral("type"))) == rulesType
                    && jsonfields::number(set.value(QStringLiteral("sikeday"))) > 0)
                    protectDays = jsonfields::number(set.value(QStringLiteral("sikeday")));
            }
            QSqlDatabase db = connection.database();
            QSqlQuery query(db);
            // One customer of a side for one phone: a second press, or a
            // visitor's request saved again, finds the one already entered.
            const QString phone = jsonfields::text(main.value(QStringLiteral("phone")));
            // The category is part of the comparison, so one phone may stand for both a sale and a
            // rent customer. Only the main contact's phone is compared, and only with main phones.
            // A failed query stops here and is not taken for "no duplicate".
            if (!runQuery(query, QStringLiteral("select 1 from customer where companyid = ? and category = ? and phone = ?"),
                          {user.value(QStringLiteral("companyid")).toInt(), category, phone}))
                return failed(QStringLiteral("保存失败"));
            if (query.next())
                return refused(QStringLiteral("该电话的客户已在客户本中，请勿重复录入！"));
            // Closes the select before the transaction begins on the same connection.
            query.finish();
            beginWork(db);
            // The listing detail's clients share the viewing and follow-up
            // records; their ids lie far above the customers'.
            qint64 nextId = newRecordId(db, QStringLiteral("customer"));
            // An id of 1000000 or more, or one a demo client already has, would mix up the two
            // groups' viewings and follow-ups. Setting it to 0 marks the failure, and the check
            // below then writes nothing.
            if (nextId >= kDemoClientIdBase
                || (runQuery(query, QStringLiteral("select 1 from democlient where id = ?"), {nextId}) && query.next()))
                nextId = 0;
            QString error;
            // Values are bound by position: eight for the person, ten demand fields, then the
            // rest. With ntype 0 the customer is private: sike is 1, sikeday reads "30天" for 30
            // days, and the user becomes his agent. Otherwise these are 0, empty and staff 0,
            // which means the pool. The user's store is recorded in both cases.
            const bool ok = nextId > 0
                            && runQuery(
                                query,
                                QStringLiteral("insert into customer(id, category, companyid, name, phone, sex, sexvalue, "
                                               "age, contacts, needcity, needarea, mianji, tmianji, price, tprice, source, "
                                               "remark, tags, fukuan, floor, tfloor, state, ntype, sike, sikeday, staffid, "
                                               "storeid, chengjiao, daikan, daikancount, follows, followtime, createtime, "
                                               "newstate, matchhouse, sourcetype, sourceid) "
                                               "values(?,?,?,?,?,?,?,0,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,0,'',0,'','',?,"
                                               "1,'',?,?)"),
                                QVariantList{nextId, category, user.value(QStringLiteral("companyid")).toInt(),
                                             jsonfields::text(main.value(QStringLiteral("name"))),
                                             jsonfields::text(main.value(QStringLiteral("phone"))),
                                             woman ? QStringLiteral("女") : QStringLiteral("男"), woman ? 2 : 1,
                                             formsCompact(furtherContacts(contacts))}
                                    + values
                                    + QVariantList{request.field(QStringLiteral("floors")),
                                                   request.field(QStringLiteral("tfloors")),
                                                   QString::fromLatin1(kNewCustomerState), ntype, ntype == 0 ? 1 : 0,
                                                   ntype == 0 ? QStringLiteral("%1天").arg(protectDays) : QString(),
                                                   ntype == 0 ? user.value(QStringLiteral("id")).toInt() : 0,
                                                   user.value(QStringLiteral("storeid")).toInt(), formsNow(),
                                                   request.field(QStringLiteral("sourcetype")).toInt(),
                                                   request.field(QStringLiteral("sourceid")).toInt()},
                                &error)
                            && runQuery(query, QStringLiteral("insert into customerchange(customerid, time, text) values(?,?,?)"),
                                        {nextId, formsNow(),
                                         QStringLiteral("%1：录入客户").arg(user.value(QStringLiteral("name")).toString())},
                                        &error);
            // Without an id no query has run and the error is still empty, hence the general text
            // as a fallback.
            if (!ok || !commitWork(db)) {
                rollbackWork(db);
                return failed(error.isEmpty() ? QStringLiteral("保存失败") : error);
            }
            // The id is below kDemoClientIdBase at this point, so nothing is lost in the narrower
            // type.
            const int id = nextId;
            return done(QJsonObject{{"id", id}});
        });
    });

    // Changes a customer. Only columns named in the request are written, and category, state,
    // agent and store are not among them, so an edit cannot change whose customer this is.
    server.setHandler(QStringLiteral("app/clientedit"), [p](const Request &request) {
        return p->withDb([&](DemoConnection &connection) {
            const QVariantMap user = p->userOf(connection, request);
            if (user.isEmpty())
                return notSignedIn();
            const int id = positiveIntId(request, QStringLiteral("id"));
            QSqlQuery query(connection.database());
            const QVariantMap customer = customerrights::customerRecord(connection, id);
            // A customer of another company gets the same answer as one that does not exist, so
            // the reply does not tell which ids are taken elsewhere. This comes before the check
            // of rights for the same reason.
            if (customer.isEmpty()
                || customer.value(QStringLiteral("companyid")).toInt() != user.value(QStringLiteral("companyid")).toInt())
                return refused(QStringLiteral("该客户不存在或已被删除"));
            if (!p->inDemoCompany(user) || !customerrights::mayEdit(connection, user, customer))
                return refused(QStringLiteral("您没有修改该客户的权限！"));
            // Name and phone have to come with every edit; unlike the other fields, leaving them
            // out does not mean keeping them.
            if (fieldrules::isBlank(request.field(QStringLiteral("name")))
                || !fieldrules::isMobileNumber(request.field(QStringLiteral("phone"))))
                return refused(QStringLiteral("请输入完整正确的客户姓名或电话"));
            bool contactsSent = false;
            const QJsonArray contacts = contactsOf(request, &contactsSent);
            // Contacts that were sent but cannot be used stop the edit. Without this the stored
            // ones would be overwritten with an empty list.
            if (contactsSent && contacts.isEmpty())
                return refused(QStringLiteral("请输入完整正确的客户姓名或电话"));
            // The stored row supplies the ends that were not sent and excuses values that come
            // back unchanged. The category is read from it as well, since an edit does not change
            // it.
            const QString rangeError =
                rangeRefusal(request, customer.value(QStringLiteral("category")).toInt() == 2, customer);
            if (!rangeError.isEmpty())
                return refused(rangeError);
            // sets and values grow side by side, one placeholder for each value in the same order;
            // whatever is added to one must be added to the other at once.
            QStringList sets{QStringLiteral("name = ?"), QStringLiteral("phone = ?")};
            QVariantList values{request.field(QStringLiteral("name")), request.field(QStringLiteral("phone"))};
            // Like the demand fields, a form of address left out is kept.
            if (request.hasField(QStringLiteral("sex"))) {
                // The same translation as on entry: 1 from the form is a woman, stored as 2. Text
                // and number are written together so that they cannot disagree.
                const bool woman = request.field(QStringLiteral("sex")).toInt() == 1;
                sets << QStringLiteral("sex = ?") << QStringLiteral("sexvalue = ?");
                values << (woman ? QStringLiteral("女") : QStringLiteral("男")) << (woman ? 2 : 1);
            }
            // The contacts are replaced when sent; an edit without them keeps them.
            if (contactsSent) {
                // The first contact sent is dropped, because name and phone of the customer come
                // from their own fields in this form.
                sets << QStringLiteral("contacts = ?");
                values << formsCompact(furtherContacts(contacts));
            }
            // A field sent empty clears it; a field left out keeps its value.
            QStringList optional;
            // The floors are not in kDemandFields, since entry binds them in another place of its
            // insert; here they join the same loop.
            for (const char *field : kDemandFields)
                optional << QLatin1String(field);
            optional << QStringLiteral("floors") << QStringLiteral("tfloors");
            for (const QString &field : optional) {
                if (!request.hasField(field))
                    continue;
                if (fieldrules::characterCount(request.field(field)) > kMaxCustomerText)
                    return refused(QStringLiteral("内容过长"));
                // The column name comes from the fixed list by way of customerColumn; from the
                // request comes only the bound value.
                sets << QStringLiteral("%1 = ?").arg(customerColumn(field));
                values << request.field(field);
            }
            // The id belongs to the placeholder in the where clause and so has to be the last
            // value.
            values << id;
            QString error;
            if (!runQuery(query, QStringLiteral("update customer set %1 where id = ?").arg(sets.join(QStringLiteral(", "))),
                          values, &error))
                return failed(error);
            // Written only after the update went through, so the history holds no entry for an
            // edit that failed.
            runQuery(query, QStringLiteral("insert into customerchange(customerid, time, text) values(?,?,?)"),
                     {id, formsNow(), QStringLiteral("%1：修改客户信息").arg(user.value(QStringLiteral("name")).toString())});
            return done();
        });
    });

    // One viewing path for the listing detail's clients and the customer
    // book's customers: a customer of the book is recorded here (a listing or,
    // for a new-house customer, a project), anything else goes on as before.
    const Handler listingViewing = server.handler(QStringLiteral("app/daikanadd"));
    // Decides first whose client the id names, then either passes the untouched request on to the
    // listing's handler or records the viewing here. Both groups end up in the same viewing table.
    server.setHandler(QStringLiteral("app/daikanadd"), [p, listingViewing](const Request &request) {
        const int clientId = positiveIntId(request, QStringLiteral("clientid"));
        // The listing detail offers only the agent's own clients: one of those
        // goes to the listing's path even where a customer has the same id.
        const bool ours = p->withDb([&](DemoConnection &connection) {
            // Every doubtful case answers "not ours": no id, nobody signed in, a failed query. The
            // request then goes to the earlier handler, which gives its own answer.
            const QVariantMap user = p->userOf(connection, request);
            QSqlQuery query(connection.database());
            if (clientId == 0 || user.isEmpty())
                return false;
            // Asked before the customer table, because a match there would otherwise hide the
            // agent's own demo client with the same id. Clients of other agents do not count.
            if (runQuery(query, QStringLiteral("select 1 from democlient where id = ? and staffid = ?"),
                         {clientId, user.value(QStringLiteral("id")).toInt()})
                && query.next())
                return false;
            return runQuery(query, QStringLiteral("select 1 from customer where id = ? and companyid = ?"),
                            {clientId, user.value(QStringLiteral("companyid")).toInt()})
                   && query.next();
        });
        // Where no earlier handler was registered, the refusal stands in for it.
        if (!ours) {
            if (listingViewing)
                return listingViewing(request);
            return refused(QStringLiteral("该客户不存在或已被删除"));
        }
        // A database call of its own, so user and customer are read again and checked again
        // instead of being carried over from the first one.
        return p->withDb([&](DemoConnection &connection) {
            const QVariantMap user = p->userOf(connection, request);
            if (user.isEmpty())
                return notSignedIn();
            if (!p->inDemoCompany(user))
                return refused(QStringLiteral("该客户不存在或已被删除"));
            const QVariantMap customer = customerrights::customerRecord(connection, clientId);
            if (customer.isEmpty())
                return refused(QStringLiteral("该客户不存在或已被删除"));
            if (!customerrights::mayRecord(connection, user, customer))
                return refused(QStringLiteral("您没有为该客户录入带看的权限"));
            // positiveIntId gives 0 for an unusable value, which is refused before any lookup.
            // Despite the field's name, one house is recorded per call.
            const int houseId = positiveIntId(request, QStringLiteral("houseids"));
            if (houseId == 0 || !viewableHouse(connection, p->newHouseProjects, customer, houseId))
                return refused(QStringLiteral("请选择带看房源"));
            const bool reminder = request.field(QStringLiteral("tixing")) == QLatin1String("1");
            QString remindTime;
            // viewingReminderProblem checks the reminder and fills in remindTime. Without a
            // reminder it is not called, the text stays empty, and the reminder's person and
            // contents sent along are ignored by the insert below.
            if (reminder) {
                // A real time and a colleague to remind, as for a listing's viewings.
                const QString problem =
                    viewingReminderProblem(connection, request, user.value(QStringLiteral("companyid")).toInt(), &remindTime);
                if (!problem.isEmpty())
                    return refused(problem);
            }
            QSqlQuery query(connection.database());
            QString error;
            if (!runQuery(query,
                          QStringLiteral("insert into viewing(houseid, staffid, clientid, remark, time, tixing, "
                                         "tixingtime, tixinguserid, contents) values(?,?,?,?,?,?,?,?,?)"),
                          {houseId, user.value(QStringLiteral("id")).toInt(), clientId,
                           request.field(QStringLiteral("remark")), formsNow(), reminder ? 1 : 0, remindTime,
                           reminder ? request.field(QStringLiteral("tixinguserid")).toInt() : 0,
                           reminder ? request.field(QStringLiteral("contents")) : QString()},
                          &error))
                return failed(error);
            // The list's and the detail's viewing count follow the viewings.
            countViewings(connection, clientId);
            return done();
        });
    });

    // Follow-ups of the customer book's customers (types 8 sale and financial,
    // 9 rent, 16 new house) are checked here, and the latest follow-up the
    // list shows follows them; a listing's or a demo client's go on as before.
    const Handler otherFollowAdd = server.handler(QStringLiteral("app/followadd"));
    // Sorts a follow-up by type and id before anything is checked: the book's own customers are
    // handled here, rent and new-house ids without a record are refused, and the rest goes to the
    // earlier handler.
    server.setHandler(QStringLiteral("app/followadd"), [p, otherFollowAdd](const Request &request) {
        const int type = request.field(QStringLiteral("type")).toInt();
        const int id = positiveIntId(request, QStringLiteral("id"));
        const bool customerType = type == 8 || type == 9 || type == 16;
        // The database is asked only when the type is one of the three and the id is usable;
        // follow-ups of listings skip this lookup.
        const bool ours = customerType && id > 0 && p->withDb([&](DemoConnection &connection) {
            const QVariantMap user = p->userOf(connection, request);
            QSqlQuery query(connection.database());
            return !user.isEmpty()
                   && runQuery(query, QStringLiteral("select 1 from customer where id = ? and companyid = ?"),
                               {id, user.value(QStringLiteral("companyid")).toInt()})
                   && query.next();
        });
        // A rent or new-house customer is the customer book's alone: one it
        // has no record of is missing, not a record of another book. A sale
        // customer may still be a listing page's demo client.
        if (!ours && customerType && type != 8)
            return refused(QStringLiteral("客户不存在或已删除"));
        if (!ours) {
            if (otherFollowAdd)
                return otherFollowAdd(request);
            return refused(QStringLiteral("客户不存在或已删除"));
        }
        // Checked only after the request is known to stay here, so that what is passed on meets
        // the rules of its own handler.
        const QString content = request.field(QStringLiteral("content"));
        if (fieldrules::isBlank(content))
            return refused(QStringLiteral("请填入跟进内容后再提交！"));
        if (fieldrules::characterCount(content) > kMaxCustomerText)
            return refused(QStringLiteral("内容过长"));
        return p->withDb([&](DemoConnection &connection) {
            const QVariantMap user = p->userOf(connection, request);
            if (user.isEmpty())
                return notSignedIn();
            QSqlQuery query(connection.database());
            const QVariantMap customer = customerrights::customerRecord(connection, id);
            if (customer.isEmpty())
                return refused(QStringLiteral("客户不存在或已删除"));
            if (!p->inDemoCompany(user) || !customerrights::mayRecord(connection, user, customer))
                return refused(QStringLiteral("您没有跟进该客户的权限"));
            // Taken once and used twice: in full as the customer's followtime, shortened by
            // recordTime in the record. Reading the clock twice could put list and detail a minute
            // apart.
            const QString stamp = QString::fromLatin1(demotime::fixed(demotime::nowSeconds()));
            QSqlDatabase db = connection.database();
            // The record and the customer's latest follow-up belong together. Were only one of
            // them written, the list would show a text the detail does not have, or the other way
            // round.
            beginWork(db);
            QString error;
            const bool ok =
                runQuery(query, QStringLiteral("insert into followup(companyid, type, objectid, staffid, kind, content, tags, "
                                               "media, time) values(?, ?, ?, ?, 0, ?, ?, '', ?)"),
                         {user.value(QStringLiteral("companyid")).toInt(), type, id, user.value(QStringLiteral("id")).toInt(),
                          content, request.field(QStringLiteral("tag")), recordTime(stamp)},
                         &error)
                && runQuery(query, QStringLiteral("update customer set follows = ?, followtime = ? where id = ?"),
                            {content, stamp, id}, &error);
            if (!ok || !commitWork(db)) {
                rollbackWork(db);
                return failed(error.isEmpty() ? QStringLiteral("保存失败") : error);
            }
            return done();
        });
    });

    // Reading a customer's follow-ups is opening his detail: another agent's
    // private customer shows them only to whom the detail opens.
    const Handler otherFollowPosts = server.handler(QStringLiteral("app/followposts"));
    // Adds only a lock in front of the earlier handler, which still does all the reading.
    server.setHandler(QStringLiteral("app/followposts"), [p, otherFollowPosts](const Request &request) {
        const int type = request.field(QStringLiteral("type")).toInt();
        const int id = positiveIntId(request, QStringLiteral("id"));
        if ((type == 8 || type == 9 || type == 16) && id > 0) {
            // True only for a customer of the user's own company whose detail does not open for
            // him. Somebody not signed in, an unknown id or another company's customer gives false
            // and is left to the earlier handler.
            const bool refusedHere = p->withDb([&](DemoConnection &connection) {
                const QVariantMap user = p->userOf(connection, request);
                if (user.isEmpty())
                    return false;
                const QVariantMap customer = customerrights::customerRecord(connection, id);
                return !customer.isEmpty()
                       && customer.value(QStringLiteral("companyid")).toInt() == user.value(QStringLiteral("companyid")).toInt()
                       && !customerrights::mayOpen(connection, user, customer);
            });
            if (refusedHere)
                return refused(QStringLiteral("您当前没有查看该客户详情页的权限！"));
        }
        if (otherFollowPosts)
            return otherFollowPosts(request);
        return refused(QStringLiteral("参数错误"));
    });

    // Lists a customer's viewings, newest first, each with the name of its house and its reminder,
    // if it has one.
    server.setHandler(QStringLiteral("app/clientdaikanposts"), [p](const Request &request) {
        return p->withDb([&](DemoConnection &connection) {
            const QVariantMap user = p->userOf(connection, request);
            if (user.isEmpty())
                return notSignedIn();
            const int id = positiveIntId(request, QStringLiteral("id"));
            // Type "1" says that the house ids are project ids. They have to be looked up in
            // another place, as in viewableHouse.
            const bool projects = request.field(QStringLiteral("type")) == QLatin1String("1");
            QJsonArray records;
            // Without a usable id the answer is an empty list and no refusal, so the page simply
            // shows no viewings.
            if (id == 0 || !p->inDemoCompany(user))
                return done(records);
            // The viewings are the detail's: another agent's private customer
            // shows them only to whom his detail opens.
            const QVariantMap customer = customerrights::customerRecord(connection, id);
            if (!customer.isEmpty() && !customerrights::mayOpen(connection, user, customer))
                return refused(QStringLiteral("您当前没有查看该客户详情页的权限！"));
            QSqlQuery query(connection.database());
            // Staff is joined twice: s made the viewing, t is to be reminded. Left joins keep
            // viewings whose staff record is missing or whose reminder person is 0. The values are
            // read by position, and the constant 0 in place 7 is counted though not read: place 8
            // is the reminded person's id, place 12 his name.
            runQuery(query,
                     QStringLiteral("select v.id, v.staffid, v.houseid, v.remark, v.time, v.tixing, v.tixingtime, "
                                    "0, v.tixinguserid, v.contents, s.name, s.headerphoto, t.name "
                                    "from viewing v left join staff s on s.id = v.staffid "
                                    "left join staff t on t.id = v.tixinguserid where v.clientid = ? order by v.id desc"),
                     {id});
            while (query.next()) {
                const int houseId = query.value(2).toInt();
                QString houseName;
                if (projects) {
                    for (const QJsonValue &project : p->newHouseProjects) {
                        if (jsonfields::number(jsonfields::record(project).value(QStringLiteral("id"))) == houseId)
                            houseName = jsonfields::text(jsonfields::record(project).value(QStringLiteral("name")));
                    }
                } else {
                    // Needs a query of its own, because the outer one is still being stepped
                    // through.
                    QSqlQuery house(connection.database());
                    if (runQuery(house, QStringLiteral("select name from house where id = ?"), {houseId}) && house.next())
                        houseName = house.value(0).toString();
                }
                // A house that is no longer found keeps its viewing in the list under a made-up
                // name, "房源42" for id 42.
                if (houseName.isEmpty())
                    houseName = QStringLiteral("房源%1").arg(houseId);
                // Every record stands for one viewing of one house, so lookcount is fixed at 1 and
                // matchhouse holds a single entry. "own" tells whether the user made the viewing
                // himself.
                QJsonObject record{
                    {"userface", query.value(11).toString()},
                    {"username", query.value(10).toString()},
                    {"remark", query.value(3).toString()},
                    {"lookcount", 1},
                    {"time", query.value(4).toString()},
                    {"own", query.value(1).toInt() == user.value(QStringLiteral("id")).toInt()},
                    {"matchhouse", QJsonArray{QJsonObject{{"id", houseId}, {"name", houseName}}}},
                };
                // "tixing" is present only when a reminder was set, so its absence means there is
                // none.
                if (query.value(5).toInt() == 1) {
                    // The format must match the one reminders are stored in. Hours are shown
                    // without a leading zero, so "09:05" becomes "9:05".
                    const QDateTime when =
                        QDateTime::fromString(query.value(6).toString(), QStringLiteral("yyyy-MM-dd HH:mm"));
                    QString time = when.toString(QStringLiteral("yyyy-MM-dd H:mm"));
                    // Decided anew at each reading, so nothing has to be updated in the table when
                    // a reminder's time goes by.
                    if (when < demotime::now())
                        time += QStringLiteral("已过期");
                    record.insert(QStringLiteral("tixing"), QJsonObject{{"id", query.value(0).toInt()},
                                                                        {"time", time},
                                                                        {"contents", query.value(9).toString()},
                                                                        {"tixinguser", query.value(12).toString()},
                                                                        {"userid", query.value(8).toInt()}});
                }
                records.append(record);
            }
            return done(records);
        });
    });

    // Returns the history lines written on entry and on edit.
    server.setHandler(QStringLiteral("app/clientchagerposts"), [p](const Request &request) {
        return p->withDb([&](DemoConnection &connection) {
            const QVariantMap user = p->userOf(connection, request);
            if (user.isEmpty())
                return notSignedIn();
            QJsonArray entries;
            QSqlQuery query(connection.database());
            const QVariantMap customer =
                customerrights::customerRecord(connection, positiveIntId(request, QStringLiteral("id")));
            // The history is held back by the same rule as the detail, its viewings and its
            // follow-ups.
            if (!customer.isEmpty() && !customerrights::mayOpen(connection, user, customer))
                return refused(QStringLiteral("您当前没有查看该客户详情页的权限！"));
            // The join with customer ties the history to the user's company, as customerchange
            // itself is not asked for one. Sorting by rowid puts the last written first even when
            // two entries carry the same second.
            if (p->inDemoCompany(user)
                && runQuery(query,
                            QStringLiteral("select h.time, h.text from customerchange h join customer c on c.id = h.customerid "
                                           "where h.customerid = ? and c.companyid = ? order by h.rowid desc"),
                            {positiveIntId(request, QStringLiteral("id")), user.value(QStringLiteral("companyid")).toInt()})) {
                while (query.next())
                    entries.append(QJsonObject{{"time", query.value(0).toString()}, {"content", query.value(1).toString()}});
            }
            return done(entries);
        });
    });

    // Finds the active staff to assign a customer to, at most 200 of them in order of id.
    server.setHandler(QStringLiteral("workcenter/clientsimplestaffInfo"), [p](const Request &request) {
        return p->withDb([&](DemoConnection &connection) {
            const QVariantMap user = p->userOf(connection, request);
            if (user.isEmpty())
                return notSignedIn();
            QJsonArray staff;
            QSqlQuery query(connection.database());
            // instr looks for the key as plain text, so "%" and "_" typed by a user are ordinary
            // characters, which they would not be with "like". The left join keeps staff without a
            // store, with an empty store name.
            if (p->inDemoCompany(user)
                && runQuery(query, QStringLiteral("select staff.id, staff.name, store.name from staff "
                                                  "left join store on store.id = staff.storeid "
                                                  "where staff.state = 1 and staff.companyid = ? and instr(staff.name, ?) > 0 "
                                                  "order by staff.id limit 200"),
                            {p->companyId, request.field(QStringLiteral("key")).trimmed()})) {
                while (query.next())
                    staff.append(QJsonObject{{"id", query.value(0).toInt()},
                                             {"name", query.value(1).toString()},
                                             {"storename", query.value(2).toString()}});
            }
            return done(staff);
        });
    });

    // The viewing form's project search (by "name", unpaged: every match)
    // and the micro website's projects (paged, with the list's filters and
    // the site state "wstore").
    server.setHandler(QStringLiteral("mtore/newhouseposts"), [p](const Request &request) {
        // The request is constant, so a copy gets the extra field. newHousePosts searches by
        // "key", while this form sends "name"; all other fields stay as they were.
        Request byKey = request;
        byKey.form.append({QStringLiteral("key"), request.field(QStringLiteral("name"))});
        return p->newHousePosts(byKey);
    });

    // Saves the rules of one customer type. Everything is checked before the stored list is read,
    // so a refused form changes nothing.
    server.setHandler(QStringLiteral("app/clientbookconfig"), [p](const Request &request) {
        return p->withDb([&](DemoConnection &connection) {
            const QVariantMap user = p->userOf(connection, request);
            if (user.isEmpty())
                return notSignedIn();
            // The settings are stored by path alone, without a company. This check is what keeps
            // users of other companies from writing them.
            if (!p->inDemoCompany(user) || !formsManager(user))
                return refused(QStringLiteral("您没有权限修改公司设置，请联系管理员！"));
            // Here 0 is sale and financial, 1 rent and 2 new house, the numbering
            // app/ClientBookAdd translates its categories into. A missing type reads as 0.
            const int type = request.field(QStringLiteral("type")).toInt();
            if (type < 0 || type > 2)
                return refused(QStringLiteral("客户类别有误"));
            // Built from nothing on every save, so a field the form leaves out becomes 0 or empty
            // and does not keep its former value.
            QJsonObject config{{"type", type}};
            for (const char *number : {"backday", "daoqi", "fenpei", "setrepeat", "si_chengjiao", "si_genjin",
                                       "si_genjindays", "sikecount", "sikeday"}) {
                const QString text = request.field(QLatin1String(number));
                // An empty text passes and is stored as 0. Whether 0 is allowed is decided by the
                // checks after the loop.
                if (!isDigits(text))
                    return refused(QStringLiteral("设置内容有误"));
                config.insert(QLatin1String(number), text.toInt());
            }
            // The rules form's choices are switches and pairs: 0 or 1 only.
            for (const char *flag : {"daoqi", "fenpei", "setrepeat", "si_chengjiao", "si_genjin"}) {
                // The values are already numbers here and cannot be negative, as only digits got
                // through, so looking for more than 1 is enough.
                if (jsonfields::number(config.value(QLatin1String(flag))) > 1)
                    return refused(QStringLiteral("设置内容有误"));
            }
            // Catches an empty field as well, since that was stored as 0. A period of 0 would also
            // be passed over when a customer is entered, which would give him 30 days and not what
            // was set.
            if (jsonfields::number(config.value(QStringLiteral("sikeday"))) == 0)
                return refused(QStringLiteral("请设置私客保护期"));
            if (jsonfields::number(config.value(QStringLiteral("sikecount"))) == 0)
                return refused(QStringLiteral("请设置持有私客上限"));
            // At least one of the two rules must be on; both together are allowed.
            if (jsonfields::number(config.value(QStringLiteral("si_chengjiao"))) == 0
                && jsonfields::number(config.value(QStringLiteral("si_genjin"))) == 0)
                return refused(QStringLiteral("请至少选择一种私客掉出规则"));
            config.insert(QStringLiteral("tags"), commaList(request.field(QStringLiteral("tags"))));
            config.insert(QStringLiteral("fukuan"), commaList(request.field(QStringLiteral("fukuan"))));
            // The states come as JSON text within the form. An empty array is accepted, a missing
            // field is not.
            const QJsonDocument states = QJsonDocument::fromJson(request.field(QStringLiteral("state")).toUtf8());
            if (!states.isArray())
                return refused(QStringLiteral("客户状态有误"));
            // A state names one of the levels A to D; a name holding a round
            // bracket is refused, as the rules form refuses it.
            for (const QJsonValue &state : states.array()) {
                const QJsonObject level = jsonfields::record(state);
                const QString title = jsonfields::text(level.value(QStringLiteral("title")));
                QString name;
                // The length is tested as well because contains alone would also accept an empty
                // title or "AB". The member is read under the name "lable", just as the client
                // sends it; corrected spelling here would refuse every state.
                if (!state.isObject() || title.size() != 1 || !QStringLiteral("ABCD").contains(title)
                    || !jsonfields::readText(level.value(QStringLiteral("lable")), &name))
                    return refused(QStringLiteral("客户状态有误"));
                if (name.contains(QLatin1Char('(')) || name.contains(QLatin1Char(')')))
                    return refused(QStringLiteral("客户状态名称不能包含)和(两个字符，请重新修改后再提交！"));
            }
            // Stored as sent, with any further members the states may have.
            config.insert(QStringLiteral("state"), states.array());
            QJsonArray all = jsonfields::list(readSetting(connection, QLatin1String(kClientConfigPath)));
            bool replaced = false;
            // Keeps one entry for each type: with types 0 and 2 stored, saving 2 replaces the
            // second entry, while saving 1 finds none and is appended. Entries of the other types
            // are written back unchanged.
            for (int i = 0; i < all.size(); ++i) {
                if (jsonfields::number(jsonfields::record(all.at(i)).value(QStringLiteral("type"))) == type) {
                    all.replace(i, config);
                    replaced = true;
                    break;
                }
            }
            if (!replaced)
                all.append(config);
            QString error;
            if (!writeSetting(connection, QLatin1String(kClientConfigPath), all, &error))
                return failed(error);
            return done();
        });
    });

    // Saves the base settings, which hold for all categories together.
    server.setHandler(QStringLiteral("app/clientbookbconfig"), [p](const Request &request) {
        return p->withDb([&](DemoConnection &connection) {
            const QVariantMap user = p->userOf(connection, request);
            if (user.isEmpty())
                return notSignedIn();
            if (!p->inDemoCompany(user) || !formsManager(user))
                return refused(QStringLiteral("您没有权限修改公司设置，请联系管理员！"));
            const QJsonDocument items = QJsonDocument::fromJson(request.field(QStringLiteral("item")).toUtf8());
            const QJsonDocument columns = QJsonDocument::fromJson(request.field(QStringLiteral("liebiaoitem")).toUtf8());
            // Both lists must be there and be arrays; sending just one of them is refused, so the
            // two are always saved together.
            if (!items.isArray() || !columns.isArray())
                return refused(QStringLiteral("设置内容有误"));
            // Starts from what is stored, so members other than the two set below survive. When
            // nothing has been saved yet, it starts from an empty object.
            QJsonObject config = jsonfields::record(readSetting(connection, QLatin1String(kClientBaseConfigPath)));
            // Both lists are kept as text that itself holds JSON, not as nested arrays, so whoever
            // reads them has to parse them once more.
            config.insert(QStringLiteral("item"), formsCompact(items.array()));
            config.insert(QStringLiteral("liebiaoitem"), formsCompact(columns.array()));
            QString error;
            if (!writeSetting(connection, QLatin1String(kClientBaseConfigPath), config, &error))
                return failed(error);
            return done();
        });
    });
}

} // namespace standin
