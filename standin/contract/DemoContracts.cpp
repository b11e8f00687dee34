// The contract book's paths: the sale and rent contract lists with every
// criterion of the list's search panel, paging and the fee sums; entering and
// editing a contract; its detail, status marks, deletion, the protected number
// of a party and its picture materials. Steps, receipts, addresses and the
// settings are in DemoContractSteps.cpp. Rights are checked here as the
// client's pages check them, so a page that skips a check still gets refused.
//
// The table "contract" (made by prepareContracts once per database; the demo
// contracts come with the company, seedContractDemo):
//   id              int primary key   contract id, one range for both kinds
//   companyid       int
//   kind            int               0 sale, 1 rent
//   contractno      varchar           number, unique in the company
//   status          int               0 open, 1 terminated, 2 voided, 3 completed
//   storeid         int               signing store
//   qianrenid       int               signing agent (staff id)
//   qianren         varchar           his name
//   qianrenphone    varchar           his phone
//   qiantime        varchar           signing date as entered ("yyyy-M-d")
//   qiansort        varchar           the same as "yyyy/MM/dd", for ranges
//   district        int               district id ("" none: 0)
//   houseid         int               linked listing (0: provided by the signer)
//   community       varchar           the listing's estate name
//   buildingno      varchar           the listing's building number
//   roomno          varchar           the listing's room number
//   houseinfo       varchar           "<listing place>-<provider>"
//   fyrenid         int               listing provider (staff id, 0 unknown)
//   fyren           varchar           his name
//   houseaddress .. chanquanzhenghao  the form's texts, stored as sent
//   sellerinfo      varchar           party A (owners / lessors): JSON array of {"idcard","name","phone"}
//   buyerinfo       varchar           party B (buyers / lessees), the same
//   phones          varchar           every party phone joined with ",", for the phone criterion
//   clients         varchar           every party name joined with ",", for the name criterion
//   tags            varchar           tags joined with ","
//   deposit         varchar           rent: facilities joined with ","
//   equipment       varchar           rent: the deposit amount
//   endtime         varchar           rent: end date as entered; endsort as "yyyy/MM/dd"
//   xiezuo          int               1 when the listing's roles share the deal
//   itcid           int               electronic contract it was made from
//   createtime      varchar           "yyyy-MM-dd HH:mm"
// Beside it (DemoContractSteps.cpp serves them): "contractstep" (a contract's
// steps), "contractstepinfo" and "contractstepgroup" (the company's steps and
// step templates), "contractaddress" (the address book), "contractfinance"
// (receipts: "amount" the decimal text of a receipt, "money" the whole yuan of
// the demo's own) and "contractsetting" (tags, charge subjects, columns per kind).
// Amounts stay texts throughout and are summed exactly (amountUnits).
// Follow-ups (types 10, 11) and the change history (types 2, 3) live in the
// listing detail's tables "followup" and "modifylog".

#include "core/JsonFields.h"
#include "core/FieldRules.h"
#include "standin/base/DemoCompanyPrivate.h"
#include "core/NumberText.h"
#include "standin/contract/DemoContracts.h"
#include "standin/housebook/DemoHouseRoles.h"
#include "standin/base/DemoSettings.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace standin {

using namespace detail;

namespace contracts {

// The three keys of this group are handed to writeOnce, one for each one-time job: making the
// tables, writing the demo rows and adding the receipt amount column. The jobs stay apart because
// a database may have been through one of them and not yet through another.
const char kContractMeta[] = "contracts";
const char kContractDemoMeta[] = "contractdemo";
// Receipts keep their amount as typed ("amount"), to the cent; the whole
// yuan of "money" are what earlier receipts hold.
const char kReceiptAmountMeta[] = "contractfinanceamount";
// This number is both the limit on the listings read for the sale demo and the number of sale
// contracts made from them. Signings lie two days apart, so 150 contracts reach back (150 - 1) * 2
// = 298 days, and the 60 rent contracts 59 * 2 + 1 = 119 days.
const int kSaleContracts = 150;
const int kRentContracts = 60;
const int kMaxContractPage = 100;

// These names serve twice: as columns that contractList selects from the house table and as keys
// of the "xiezuo" object it answers. A name added here without the matching column in that select
// reads as empty text, and the role is silently left out of the answer.
const char *const kRoleKeys[] = {"lururen", "weihuren", "weituoren", "shikanren", "yaoshiren", "dujiaren",
                                 "chengjiaoren"};

// Reads one contract as a map from column name to value. An id of zero or less, a failed query and
// a missing row all give an empty map, so callers test isEmpty and cannot tell these cases apart.
// The company is not checked here; visibleContract does that.
QVariantMap contractRow(DemoConnection &connection, int id)
{
    QSqlQuery query(connection.database());
    if (id <= 0 || !runQuery(query, QStringLiteral("select * from contract where id = ?"), {id}) || !query.next())
        return QVariantMap();
    QVariantMap row;
    // The names come from the record of the result itself, so a column added to the table appears
    // in the map without a change here. contractSave relies on getting the complete row, because
    // an edit writes the complete row back.
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        row.insert(record.fieldName(i), query.value(i));
    return row;
}

// Decides whether the user may do one kind of thing (item) to a contract of this store and signer.
// A manager passes at once; others need the right to be selected and then the store or signer to
// fall within its range. The company is not looked at, so the caller must have settled that first.
bool mayAct(DemoConnection &connection, const QVariantMap &user, int item, int storeId, const QString &signerPhone)
{
    if (detailpages::isManagerUser(user))
        return true;
    const detailpages::RightGrant grant = detailpages::rightOf(connection, user, item);
    if (!grant.selected)
        return false;
    // The right to work on steps has no range: once it is selected it holds for the contract
    // whatever its store or signer. The test therefore has to stand before the switch, which would
    // otherwise apply a range to it.
    if (item == ItemSteps)
        return true;
    // Range 0 sets no bound, 1 asks for the user's own store, 2 for his own signature, known by
    // his phone, and 3 for a store of his area. The tests for a positive store and a non-empty
    // phone keep a user without a store (0) from matching a contract with store 0, and an empty
    // phone from matching an empty one. An unknown range refuses.
    switch (grant.range) {
    case 0: return true;
    case 1: return storeId > 0 && storeId == user.value(QStringLiteral("storeid")).toInt();
    case 2: return !signerPhone.isEmpty() && signerPhone == user.value(QStringLiteral("phone")).toString();
    case 3: return areaStores(user).contains(storeId);
    default: return false;
    }
}

// The signer sees his contract even when the viewing right is not selected for him or covers other
// stores only. contractList states the same rule as an SQL condition; the two must change
// together, or the list shows contracts whose detail is refused, or hides ones that would open.
bool mayView(DemoConnection &connection, const QVariantMap &user, const QVariantMap &contract)
{
    const QString signer = contract.value(QStringLiteral("qianrenphone")).toString();
    return signer == user.value(QStringLiteral("phone")).toString()
           || mayAct(connection, user, ItemView, contract.value(QStringLiteral("storeid")).toInt(), signer);
}

// The common gate of the paths that take a contract id: it loads the row, then checks company,
// kind and viewing right. An empty map means refused, with the reason in *message; on success
// *message is left as it was. The pointer is written without a test, so it must not be null. A
// negative kind accepts both kinds.
QVariantMap visibleContract(DemoConnection &connection, const QVariantMap &user, int id, int kind, QString *message)
{
    const QVariantMap contract = contractRow(connection, id);
    // A contract of another company, or of the other kind, gets the same answer as a missing one,
    // so the reply does not tell that the id exists elsewhere. This stands before the rights
    // check, whose message would admit it.
    if (contract.isEmpty() || contract.value(QStringLiteral("companyid")) != user.value(QStringLiteral("companyid"))
        || (kind >= 0 && contract.value(QStringLiteral("kind")).toInt() != kind)) {
        *message = QStringLiteral("该合同不存在或已被删除");
        return QVariantMap();
    }
    if (!mayView(connection, user, contract)) {
        *message = QStringLiteral("您没有权限查看该合同详情，如需查看请联系公司管理员修改权限！");
        return QVariantMap();
    }
    return contract;
}

// Reads the party list a form sends. One bad entry fails the whole text, and *parties is written
// only at the very end, so after a failure the caller still holds its own list. Name and phone
// must be JSON strings: {"name":"A","phone":139} fails, while a missing idcard passes. Empty text
// is not JSON and fails, but "[]" is accepted, and contractSave refuses that later.
bool readParties(const QString &text, QJsonArray *parties)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return false;
    QJsonArray list;
    for (const QJsonValue &value : document.array()) {
        const QJsonObject party = value.toObject();
        if (!value.isObject() || !party.value(QStringLiteral("name")).isString()
            || !party.value(QStringLiteral("phone")).isString())
            return false;
        // The object is built anew from the three known members, so whatever else the client put
        // into a party does not reach the stored column.
        list.append(QJsonObject{{"idcard", jsonfields::text(party.value(QStringLiteral("idcard")))},
                                {"name", jsonfields::text(party.value(QStringLiteral("name")))},
                                {"phone", jsonfields::text(party.value(QStringLiteral("phone")))}});
    }
    *parties = list;
    return true;
}

// Turns a date as entered into a key that sorts as text in the order of the calendar: "2024-3-5
// 10:20" loses its time, becomes "2024/3/5" and then "2024/03/05". Without the zeros "2024/10/1"
// would sort before "2024/3/5". Empty or unreadable text gives an empty key, which callers take as
// no date.
QString dateKey(const QString &text)
{
    QString date = text.trimmed().section(QLatin1Char(' '), 0, 0);
    date.replace(QLatin1Char('-'), QLatin1Char('/'));
    const QStringList parts = date.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return QString();
    bool y = false, m = false, d = false;
    const int year = parts.at(0).toInt(&y), month = parts.at(1).toInt(&m), day = parts.at(2).toInt(&d);
    // The three flags catch parts that are no numbers, and QDate catches days that do not exist,
    // such as 2024/2/30. Both are needed, as a failed toInt merely gives 0.
    if (!y || !m || !d || !QDate(year, month, day).isValid())
        return QString();
    return QDate(year, month, day).toString(QStringLiteral("yyyy/MM/dd"));
}

// The format is the one the demo contracts use for "createtime", so entered and generated rows
// hold the same kind of text.
QString nowMinutes()
{
    return demotime::now().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Writes a figure with at most two decimals and no idle zeros: 94.5 goes through "94.50" to
// "94.5", and 100 through "100.00" to "100". The loop asks for a point each time round, so it
// stops once the point itself is gone and leaves the zeros of 100 alone. A tiny negative value
// would end as "-0" and is given as "0".
QString decimalText(double value)
{
    QString text = QString::number(value, 'f', 2);
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// Reads a decimal text as a whole number of ten-thousandths, so that sums have no rounding: "12.5"
// gives 125000. Fourteen whole digits times 10000 stay below 10^18 and fit into qint64. A fifth
// decimal is refused rather than rounded off. When the result is false, *units is untouched, and
// feeUnits relies on that.
bool amountUnits(const QString &text, qint64 *units)
{
    static const QRegularExpression pattern(QStringLiteral("^(-?)([0-9]{1,14})(?:\\.([0-9]{0,4}))?$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return false;
    // The decimals are filled up on the right to four digits, so "5" counts as 5000 and "05" as
    // 500; none at all count as 0000. The sign is applied to the finished value, since "-0" alone
    // would lose it: "-0.5" gives -5000.
    const qint64 value = match.captured(2).toLongLong() * 10000
                         + match.captured(3).leftJustified(4, QLatin1Char('0')).toLongLong();
    *units = match.captured(1).isEmpty() ? value : -value;
    return true;
}

// The way back from amountUnits: 125000 gives "12.5", 120000 gives "12" and -5000 gives "-0.5".
// The sign is put on last because the whole part of -0.5 is a plain 0.
QString unitsText(qint64 units)
{
    const qint64 whole = (units < 0 ? -units : units) / 10000;
    // The remainder is padded on the left to four digits before zeros are cut from its end. For
    // 10050 it is 50, written "0050", which leads to "1.005"; unpadded it would read as "1.5".
    QString fraction = QStringLiteral("%1").arg((units < 0 ? -units : units) % 10000, 4, 10, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    QString text = QString::number(whole);
    if (!fraction.isEmpty())
        text += QLatin1Char('.') + fraction;
    return units < 0 ? QLatin1Char('-') + text : text;
}

// Stricter than amountUnits: no sign, ten whole digits and two decimals at most. What passes here
// can therefore also be read there and enters the sums. The text is not trimmed, so " 12" fails,
// and empty text fails too, which is why contractSave tests for emptiness first.
bool isMoneyText(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,10}(\\.[0-9]{0,2})?$"));
    return pattern.match(text).hasMatch();
}

// The second half of a message: the caller puts the field's name in front, as in "月租" followed by
// this text. The limits it names are those of the pattern in isMoneyText, so change both together.
QString moneyRule()
{
    return QStringLiteral("只能填写金额，最多10位整数、2位小数");
}

// Gives the contract settings of a company for one kind. The record of the company downloads
// supplies the starting values, and the company's own row in contractsetting, if there is one, is
// laid over it. A failed query looks like a missing row and leaves the starting values.
QVariantMap settingsOf(DemoConnection &connection, int companyId, int kind)
{
    const QString path = kind == SaleKind ? QStringLiteral("app/scontractSetting") : QStringLiteral("app/scontractrentsetting");
    QVariantMap record;
    for (const demosettings::Download &download : demosettings::companyDownloads()) {
        if (download.path == path)
            record = download.data.toObject().toVariantMap();
    }
    QSqlQuery query(connection.database());
    if (runQuery(query, QStringLiteral("select tags, chargetype, showtype from contractsetting where companyid = ? and "
                                       "kind = ?"), {companyId, kind})
        && query.next()) {
        // The three texts are taken from the row together, even when one is empty. A list the
        // company has emptied thus stays empty and does not fall back to the starting value.
        record.insert(QStringLiteral("tags"), query.value(0).toString());
        record.insert(QStringLiteral("chargetype"), query.value(1).toString());
        record.insert(QStringLiteral("showtype"), query.value(2).toString());
    }
    return record;
}

namespace {

// Deterministic picks for the generated contracts.
struct ContractDice
{
    quint32 state;
    // Gives a number from 0 to n - 1, and 0 when n is 0 or less, since qMax keeps the divisor at 1
    // or more. The state wraps at 32 bits by design, and the upper half is used because the low
    // bits of such a sequence repeat quickly. Each call moves the state on, so a pick added in the
    // middle changes the picks after it.
    int pick(int n) { state = state * 1103515245u + 12345u; return int((state >> 16) % quint32(qMax(1, n))); }
};

// Both the demo and contractSave store party lists through this one writer. The change history
// compares old and new text, so a second way of writing the same list would show up as a change of
// the parties.
QString partiesText(const QJsonArray &parties)
{
    return QString::fromUtf8(QJsonDocument(parties).toJson(QJsonDocument::Compact));
}

// Collects one member of all parties, those of a before those of b, into the comma-joined texts
// behind the "phones" and "clients" criteria. These columns are copies: whoever writes sellerinfo
// or buyerinfo must write them again as well, or the search finds the old parties.
QString joinedMember(const QJsonArray &a, const QJsonArray &b, const QString &key)
{
    QStringList values;
    for (const QJsonArray &list : {a, b}) {
        for (const QJsonValue &party : list)
            values << jsonfields::text(party.toObject().value(key));
    }
    return values.join(QLatin1Char(','));
}

// A listing's place in one line without "-": the detail's link text is the
// place, a "-" and the provider, and the entry form splits it at "-".
QString placeText(const QString &name, const QString &building, const QString &unit, const QString &room)
{
    // A unit that is empty, 0 or no number is left out: "花园", "3", "2", "501" give "花园3#2单元501",
    // and with unit "0" the result is "花园3#501". Hyphens inside the parts are still there at this
    // point; the callers pass the result through withoutHyphens.
    const int unitNo = unit.toInt();
    return name + building + QLatin1Char('#') + (unitNo > 0 ? unit + QStringLiteral("单元") : QString()) + room;
}

// Applied to the place and to the provider before they are joined with "-", so the stored
// "houseinfo" holds exactly one hyphen. A building called "A-3" would otherwise split the text in
// the wrong spot.
QString withoutHyphens(QString text)
{
    return text.replace(QLatin1Char('-'), QLatin1Char(' '));
}

struct ListingInfo
{
    int id = 0;
    QString community, building, unit, room, author, area, price;
    int storeid = 0;
};

// Looks up the listing a contract is linked to. Id, company and types must all agree, and callers
// pass the contract's kind as types, so a sale contract links to a sale listing and a rent
// contract to a rent listing. On false *info keeps its former content, and a failed query is not
// told apart from a missing listing.
bool listingInfo(DemoConnection &connection, int companyId, int id, int types, ListingInfo *info)
{
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select id, name, buildingNo, unitNo, roomNo, author, builtuparea, price, storeid "
                                        "from house where id = ? and companyid = ? and types = ?"),
                  {id, companyId, types})
        || !query.next())
        return false;
    // The positions follow the column order of the select above; a column put in between shifts
    // the ones after it.
    info->id = query.value(0).toInt();
    info->community = query.value(1).toString();
    info->building = query.value(2).toString();
    info->unit = query.value(3).toString();
    info->room = query.value(4).toString();
    info->author = query.value(5).toString();
    info->area = query.value(6).toString();
    info->price = query.value(7).toString();
    info->storeid = query.value(8).toInt();
    return true;
}

// Finds the staff id that belongs to a provider's name, as the listing holds the name alone. Of
// several active members with one name the lowest id is taken. An empty name, nobody found and a
// failed query all give 0, which "fyrenid" takes as unknown.
int staffIdNamed(DemoConnection &connection, int companyId, const QString &name)
{
    QSqlQuery query(connection.database());
    if (!name.isEmpty()
        && runQuery(query, QStringLiteral("select id from staff where companyid = ? and name = ? and state = 1 order by id "
                                          "limit 1"), {companyId, name})
        && query.next())
        return query.value(0).toInt();
    return 0;
}

// The list from which writeContract builds both the column names and the values. A column that
// exists in the table but not here would lose its content at every edit, because an edit replaces
// the row as a whole.
const char *const kInsertColumns[] = {
    "id", "companyid", "kind", "contractno", "status", "storeid", "qianrenid", "qianren", "qianrenphone", "qiantime",
    "qiansort", "district", "houseid", "community", "buildingno", "roomno", "houseinfo", "fyrenid", "fyren",
    "houseaddress", "builtuparea", "price", "heprice", "propertytime", "guohutime", "chanquanzhenghao", "uses",
    "fukuantype", "paydkvalue", "tuoguanvalue", "daikanfei", "selleryongjin", "buyeryongjin", "sellerinfo",
    "buyerinfo", "phones", "clients", "tags", "deposit", "equipment", "endtime", "endsort", "xiezuo", "itcid",
    "createtime"};

// Writes one complete contract row. With replace, SQLite removes the row of the same id and
// inserts the new one, so nothing of the old row survives unless the map carries it; contractSave
// therefore starts from the old row. Without replace an id already in use is an error.
bool writeContract(DemoConnection &connection, const QVariantMap &row, bool replace, QString *error)
{
    QStringList names, marks;
    QVariantList values;
    for (const char *column : kInsertColumns) {
        names << QLatin1String(column);
        marks << QStringLiteral("?");
        // A key the map lacks is stored as empty text, not as null. The demo's sale rows leave out
        // "deposit" and "endtime" this way.
        values << row.value(QLatin1String(column), QString());
    }
    QSqlQuery query(connection.database());
    return runQuery(query,
                    QStringLiteral("%1 into contract(%2) values(%3)")
                        .arg(replace ? QStringLiteral("insert or replace") : QStringLiteral("insert"),
                             names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                    values, error);
}

QString textOf(const QVariantMap &row, const char *key)
{
    return row.value(QLatin1String(key)).toString();
}

// A fee or price column as ten-thousandths; what is no amount counts as 0.
qint64 feeUnits(const QVariant &value)
{
    qint64 units = 0;
    return amountUnits(value.toString(), &units) ? units : 0;
}

// What the receipts of a contract's agency fee add up to, exactly.
qint64 agencyFeeCollected(DemoConnection &connection, int contractId)
{
    // The demo's receipts are inserted without "amount", so coalesce takes the whole yuan of their
    // "money" column. Each one is turned into ten-thousandths and added as an integer: receipts of
    // 1500 and 0.5 give 15000000 + 5000. The title in the query must be the one receipts are
    // written with. A failed query counts as nothing collected.
    QSqlQuery query(connection.database());
    qint64 sum = 0;
    if (runQuery(query, QStringLiteral("select coalesce(amount, money) from contractfinance where contractid = ? and "
                                       "title = '中介费'"),
                 {contractId})) {
        while (query.next())
            sum += feeUnits(query.value(0));
    }
    return sum;
}

} // namespace
} // namespace contracts

using namespace contracts;

// Makes the tables of the contract book in two steps under two keys. The second alters a table
// that the first creates, so their order is fixed, and a failure of the first keeps the second
// from running.
bool DemoCompany::Private::prepareContracts(DemoConnection &connection, QString *error)
{
    return writeOnce(connection, kContractMeta, error, [&connection, error] {
        QSqlQuery query(connection.database());
        auto run = [&query, error](const QString &sql, const QVariantList &values = QVariantList()) {
            return runQuery(query, sql, values, error);
        };
        // The statements are chained with &&, so the first failure ends the chain with its text in
        // *error. "if not exists" lets the chain run again over tables that are already there. The
        // index contract_list starts with company and kind and ends with the id, just as
        // contractList filters and sorts.
        return run(QStringLiteral("create table if not exists contract(id int primary key, companyid int, kind int, "
                                  "contractno varchar, status int, storeid int, qianrenid int, qianren varchar, "
                                  "qianrenphone varchar, qiantime varchar, qiansort varchar, district int, houseid int, "
                                  "community varchar, buildingno varchar, roomno varchar, houseinfo varchar, fyrenid int, "
                                  "fyren varchar, houseaddress varchar, builtuparea varchar, price varchar, heprice varchar, "
                                  "propertytime varchar, guohutime varchar, chanquanzhenghao varchar, uses varchar, "
                                  "fukuantype varchar, paydkvalue varchar, tuoguanvalue varchar, daikanfei varchar, "
                                  "selleryongjin varchar, buyeryongjin varchar, sellerinfo varchar, buyerinfo varchar, "
                                  "phones varchar, clients varchar, tags varchar, deposit varchar, equipment varchar, "
                                  "endtime varchar, endsort varchar, xiezuo int, itcid int, createtime varchar)"))
               && run(QStringLiteral("create index if not exists contract_list on contract(companyid, kind, id)"))
               && run(QStringLiteral("create table if not exists contractstep(id integer primary key autoincrement, "
                                     "contractid int, sort int, stepinfoid int, stepname varchar, state int, "
                                     "appointuser varchar, appointtime varchar, address varchar, remark varchar, "
                                     "appotarget int, caozuouser varchar, overtime varchar)"))
               && run(QStringLiteral("create index if not exists contractstep_of on contractstep(contractid, sort)"))
               && run(QStringLiteral("create table if not exists contractstepinfo(id integer primary key autoincrement, "
                                     "companyid int, sort int, name varchar)"))
               && run(QStringLiteral("create table if not exists contractstepgroup(id integer primary key autoincrement, "
                                     "companyid int, name varchar, steps varchar)"))
               && run(QStringLiteral("create table if not exists contractaddress(id integer primary key autoincrement, "
                                     "companyid int, name varchar, address varchar)"))
               && run(QStringLiteral("create table if not exists contractfinance(id integer primary key autoincrement, "
                                     "contractid int, clienttype int, title varchar, money int, status int, "
                                     "remark varchar, staffname varchar, time varchar)"))
               && run(QStringLiteral("create index if not exists contractfinance_of on contractfinance(contractid)"))
               && run(QStringLiteral("create table if not exists contractsetting(companyid int, kind int, tags varchar, "
                                     "chargetype varchar, showtype varchar, primary key(companyid, kind))"));
    }) && writeOnce(connection, kReceiptAmountMeta, error, [&connection, error] {
        // SQLite refuses to add a column twice, so this step needs a key of its own. Rows that
        // existed before get null in "amount", and agencyFeeCollected turns to "money" for them.
        QSqlQuery query(connection.database());
        return runQuery(query, QStringLiteral("alter table contractfinance add column amount varchar"), {}, error);
    });
}

// The demo company's steps, templates, address book and contracts, made
// with the company, so that the first look at a contract list writes nothing.
bool DemoCompany::Private::seedContractDemo(DemoConnection &connection, QString *error)
{
    // The contract tables must exist by now, since writeContractDemo only inserts. It also reads
    // staff, districts and listings, so those have to be written before it.
    return writeOnce(connection, kContractDemoMeta, error, [&] { return writeContractDemo(connection, error); });
}

// First writes the steps, templates and addresses, then gathers staff, districts and listings, and
// from these builds the contracts with their steps, receipts, follow-ups and first history entry.
// Everything follows from the loop index, the running id and the seeded dice, so the same data
// gives the same contracts. A failed write clears ok, which stops the loops. Without staff or
// listings there are simply no contracts.
bool DemoCompany::Private::writeContractDemo(DemoConnection &connection, QString *error)
{
    QSqlDatabase db = connection.database();
    QSqlQuery query(db);
    auto run = [&query, error](const QString &sql, const QVariantList &values = QVariantList()) {
        return runQuery(query, sql, values, error);
    };
    bool ok = true;
    // The company's steps, templates and address book.
    const QStringList stepNames{"网签备案", "资金监管", "贷款审批", "缴纳税费", "过户登记", "抵押登记", "领取新证", "物业交割"};
    // The ids are set by hand to 1 to 8 because the templates below and the contract steps refer
    // to them by number, and stepNames.at(id - 1) gives the name back. Reordering the names
    // changes what every template means.
    for (int i = 0; ok && i < stepNames.size(); ++i)
        ok = run(QStringLiteral("insert into contractstepinfo(id, companyid, sort, name) values(?, ?, ?, ?)"),
                 {i + 1, companyId, i + 1, stepNames.at(i)});
    // The template for a sale paid at once leaves out 3 and 6, the loan approval and the mortgage
    // registration. The contract loop repeats the first two lists as numbers, so a change here has
    // to be made there too.
    const QList<QPair<QString, QString>> groups{{"贷款流程", "1,2,3,4,5,6,7,8"},
                                                {"全款流程", "1,2,4,5,7,8"},
                                                {"公积金流程", "1,3,4,5,6,7"}};
    for (const auto &group : groups)
        ok = ok && run(QStringLiteral("insert into contractstepgroup(companyid, name, steps) values(?, ?, ?)"),
                       {companyId, group.first, group.second});
    const QList<QPair<QString, QString>> addresses{{"不动产登记中心", "合肥市蜀山区潜山路100号"},
                                                   {"公积金管理中心", "合肥市庐阳区阜南路66号"},
                                                   {"公司签约室", "合肥市包河区徽州大道1号3楼"}};
    for (const auto &address : addresses)
        ok = ok && run(QStringLiteral("insert into contractaddress(companyid, name, address) values(?, ?, ?)"),
                       {companyId, address.first, address.second});

    struct Member { int id; int storeid; QString name; QString phone; };
    QList<Member> members;
    // Only active members with a store can sign, because the signer's store becomes the contract's
    // store and the rights by store depend on it. The order by id keeps the assignment of signers
    // the same from run to run.
    if (ok && run(QStringLiteral("select id, storeid, name, phone from staff where companyid = ? and state = 1 and "
                                 "storeid > 0 order by id"), {companyId})) {
        while (query.next())
            members.append({query.value(0).toInt(), query.value(1).toInt(), query.value(2).toString(),
                            query.value(3).toString()});
    }
    QList<int> districts;
    if (ok && run(QStringLiteral("select id from district order by sort"))) {
        while (query.next())
            districts << query.value(0).toInt();
    }
    // The array index is the kind of contract and at once the "types" value of the listing, 0 for
    // sale and 1 for rent. As many listings are read as contracts are wanted; when there are
    // fewer, the loop below starts again at the first one.
    QList<int> listings[2];
    for (int types = 0; ok && types < 2; ++types) {
        if (run(QStringLiteral("select id from house where companyid = ? and types = ? and housestatus = 1 and "
                               "name <> '' order by id limit ?"),
                {companyId, types, types == 0 ? kSaleContracts : kRentContracts})) {
            while (query.next())
                listings[types] << query.value(0).toInt();
        }
    }
    query.finish();

    const QStringList surnames{"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐", "孙"};
    const QStringList given{"伟", "芳", "娜", "敏", "静", "强", "磊", "洋", "艳", "勇", "军", "杰"};
    const QStringList saleTags{"按揭", "全款", "急办", "税费包干", "带租约"};
    const QStringList rentTags{"年付", "押一付三", "公司租赁", "可续租"};
    const QStringList saleWays{"商业贷款", "一次性付款", "省直公积金", "市直公积金", "组合贷款"};
    const QStringList rentWays = demosettings::payWays();
    // Three of the five entries are the same on purpose of the count: with i % 5 the indexes 0, 1
    // and 2 all lead to "住宅", so three contracts in five are homes.
    const QStringList uses{"住宅", "住宅", "住宅", "店铺", "写字楼"};
    const QDate today = options.now.date();
    // The seed depends on the company id alone, which gives one company the same names and birth
    // dates each time.
    ContractDice dice{quint32(companyId * 104729 + 7)};
    // Counted up before use, so the first contract is 1001. The count runs on from sale to rent:
    // 150 sale contracts take 1001 to 1150 and rent starts at 1151. One id range for both kinds is
    // needed because steps and receipts refer to a contract by its id without its kind.
    int serial = 1000;
    // Makes one party. The salt fixes the phone and the end of the card number, the dice the name
    // and the birth date. Salt 3003 gives 10000000 + 23780757 and so the phone "13933780757"; the
    // sum stays at eight digits, so the phone has the eleven that contractSave asks for. Days stop
    // at 28, so every month has them.
    auto person = [&](int salt) {
        const QString name = surnames.at(dice.pick(surnames.size())) + given.at(dice.pick(given.size()))
                             + (dice.pick(2) ? given.at(dice.pick(given.size())) : QString());
        const QString phone = QStringLiteral("139%1").arg(10000000 + (salt * 7919) % 89999999, 8, 10, QLatin1Char('0'));
        const QString idcard = QStringLiteral("340104%1%2")
                                   .arg(QDate(1960 + dice.pick(40), 1 + dice.pick(12), 1 + dice.pick(28))
                                            .toString(QStringLiteral("yyyyMMdd")))
                                   .arg(1000 + salt % 9000);
        return QJsonObject{{"idcard", idcard}, {"name", name}, {"phone", phone}};
    };
    // Three statements prepared once and run for many contracts. Values are bound by position, so
    // the addBindValue calls further down must keep the order of these column lists.
    QSqlQuery step(db), finance(db), follow(db);
    ok = ok && step.prepare(QStringLiteral("insert into contractstep(contractid, sort, stepinfoid, stepname, state, "
                                           "appointuser, appointtime, address, remark, appotarget, caozuouser, overtime) "
                                           "values(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))
         && finance.prepare(QStringLiteral("insert into contractfinance(contractid, clienttype, title, money, status, "
                                           "remark, staffname, time) values(?, ?, ?, ?, ?, ?, ?, ?)"))
         && follow.prepare(QStringLiteral("insert into followup(companyid, type, objectid, staffid, kind, content, tags, "
                                          "media, time) values(?, ?, ?, ?, 0, ?, '', '', ?)"));
    for (int kind = 0; ok && kind < 2 && !members.isEmpty(); ++kind) {
        const QList<int> &pool = listings[kind];
        const int count = kind == SaleKind ? kSaleContracts : kRentContracts;
        // The listing is taken with i % pool.size(), and the empty pool is ruled out in the loop
        // condition, which keeps that division from being one by zero.
        for (int i = 0; ok && i < count && !pool.isEmpty(); ++i) {
            ListingInfo listing;
            // The row is skipped before the id is counted up, so a listing that cannot be read
            // leaves no gap in the contract numbers.
            if (!listingInfo(connection, companyId, pool.at(i % pool.size()), kind, &listing))
                continue;
            const int id = ++serial;
            // Steps of seven spread neighbouring contracts over the staff: with ten members the
            // sale contracts 0, 1 and 2 go to members 0, 7 and 4.
            const Member &signer = members.at((i * 7 + kind) % members.size());
            // Numbers follow the signing: the highest number is the newest contract.
            const QDate signed_ = today.addDays(-((count - 1 - i) * 2 + kind));
            // Seven contracts in ten stay open. For i % 10 of 7, 8 and 9 the result is 1, 2 and 3,
            // so each closing status occurs once in ten.
            const int status = i % 10 < 7 ? 0 : i % 10 - 6;
            // A price that is missing or very low is lifted to 50 for a sale, counted in 万, or to
            // 800 yuan for a rent. The fees below are shares of the price and would otherwise come
            // out at next to nothing.
            const double price = kind == SaleKind ? qMax(50.0, numbertext::valueOr(listing.price)) : qMax(800.0, numbertext::valueOr(listing.price));
            // Each party of a contract gets another salt, so their phones differ and a masked
            // number points to one of them. A second seller comes with i % 4 == 0 and a second
            // buyer with i % 6 == 1; the one needs an even index and the other an odd one, so no
            // contract has both.
            QJsonArray sellers{person(id * 3)}, buyers{person(id * 3 + 1)};
            if (i % 4 == 0)
                sellers.append(person(id * 3 + 2));
            if (i % 6 == 1)
                buyers.append(person(id * 5 + 2));
            QStringList tags;
            const QStringList &tagPool = kind == SaleKind ? saleTags : rentTags;
            // Picks every third tag, starting at a place that moves with i: contract 0 gets the
            // sale tags 0 and 3, contract 1 gets tag 2 and contract 2 gets tags 1 and 4. Each
            // contract has at least one tag, in both pools.
            for (int t = 0; t < tagPool.size(); ++t) {
                if ((i + t) % 3 == 0)
                    tags << tagPool.at(t);
            }
            // The list of rent payment ways comes from the settings and may be empty; the test
            // prevents a remainder by zero and leaves the way blank.
            const QString way = kind == SaleKind ? saleWays.at(i % saleWays.size())
                                                 : rentWays.isEmpty() ? QString() : rentWays.at(i % rentWays.size());
            const bool cash = way == QStringLiteral("一次性付款");
            // A sale price counts in 万, so price * 100 yuan is one percent of it and price * 200
            // two percent: 150 gives 15000 and 30000 yuan. In a rent contract each side pays half
            // a month.
            const int sellerFee = kind == SaleKind ? int(price * 100) : int(price / 2);
            const int buyerFee = kind == SaleKind ? int(price * 200) : int(price / 2);
            const QString place = placeText(listing.community, listing.building, listing.unit, listing.room);
            // Columns not named here are filled with empty text by writeContract. The number is
            // the kind's two letters and the id in six digits, such as "XS001001", the same form
            // contractSave gives to a contract entered without a number.
            QVariantMap row{
                {"id", id}, {"companyid", companyId}, {"kind", kind},
                {"contractno", QStringLiteral("%1%2").arg(kind == SaleKind ? "XS" : "ZL").arg(id, 6, 10, QLatin1Char('0'))},
                {"status", status}, {"storeid", signer.storeid}, {"qianrenid", signer.id}, {"qianren", signer.name},
                {"qianrenphone", signer.phone}, {"qiantime", signed_.toString(QStringLiteral("yyyy-M-d"))},
                {"qiansort", signed_.toString(QStringLiteral("yyyy/MM/dd"))},
                {"district", districts.isEmpty() ? 0 : districts.at(i % districts.size())},
                {"houseid", listing.id}, {"community", listing.community}, {"buildingno", listing.building},
                {"roomno", listing.room},
                {"houseinfo", withoutHyphens(place) + QLatin1Char('-') + withoutHyphens(listing.author)},
                {"fyrenid", staffIdNamed(connection, companyId, listing.author)}, {"fyren", listing.author},
                {"houseaddress", listing.community + listing.building + QLatin1Char('#') + listing.room},
                {"builtuparea", listing.area.isEmpty() ? QStringLiteral("89") : listing.area},
                {"price", decimalText(price)},
                {"uses", uses.at(i % uses.size())}, {"fukuantype", way},
                {"selleryongjin", QString::number(sellerFee)}, {"buyeryongjin", QString::number(buyerFee)},
                {"sellerinfo", partiesText(sellers)}, {"buyerinfo", partiesText(buyers)},
                {"phones", joinedMember(sellers, buyers, QStringLiteral("phone"))},
                {"clients", joinedMember(sellers, buyers, QStringLiteral("name"))},
                {"tags", tags.join(QLatin1Char(','))}, {"xiezuo", i % 5 == 0 ? 1 : 0}, {"itcid", 0},
                {"createtime", QDateTime(signed_, QTime(10, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm"))},
            };
            if (kind == SaleKind) {
                row.insert(QStringLiteral("heprice"), decimalText(price * 0.9));
                // First payment and loan add up to the price: at 150 they are 45 and 105. A sale
                // paid at once has the full price as first payment and no loan, and with it no
                // loan service fee.
                row.insert(QStringLiteral("tuoguanvalue"), decimalText(cash ? price : price * 0.3));
                row.insert(QStringLiteral("paydkvalue"), cash ? QStringLiteral("0") : decimalText(price * 0.7));
                row.insert(QStringLiteral("daikanfei"), cash ? QStringLiteral("0") : QStringLiteral("3000"));
                // Whole years of 365 days and months of 30 are close enough here. The youngest
                // title is 4 * 365 = 1460 days old.
                row.insert(QStringLiteral("propertytime"), today.addDays(-(4 + i % 15) * 365 - (i % 12) * 30).toString(QStringLiteral("yyyy-M-d")));
                row.insert(QStringLiteral("guohutime"), signed_.addDays(30).toString(QStringLiteral("yyyy-M-d")));
                row.insert(QStringLiteral("chanquanzhenghao"),
                           QStringLiteral("皖(%1)合肥市不动产权第%2号").arg(2008 + i % 15).arg(id * 37, 7, 10, QLatin1Char('0')));
            } else {
                const QDate end = signed_.addYears(1);
                row.insert(QStringLiteral("deposit"), i % 2 ? QStringLiteral("水,电,宽带,空调") : QStringLiteral("水,电,家具"));
                // This column holds the deposit as an amount, one month's rent for even i and two
                // for odd i, while "deposit" above holds the facilities.
                row.insert(QStringLiteral("equipment"), QString::number(int(price) * (1 + i % 2)));
                row.insert(QStringLiteral("endtime"), end.toString(QStringLiteral("yyyy-M-d")));
                row.insert(QStringLiteral("endsort"), end.toString(QStringLiteral("yyyy/MM/dd")));
            }
            ok = writeContract(connection, row, false, error);

            // Steps of a sale contract, by the template its payment needs.
            if (ok && kind == SaleKind) {
                const QList<int> ids = cash ? QList<int>{1, 2, 4, 5, 7, 8} : QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
                // A completed contract has all its steps done, a terminated or voided one two of
                // them, and an open one i % ids.size(), which is always less than all. Open
                // contract 3 thus has three steps done and five to go.
                const int doneSteps = status == 3 ? ids.size() : status ? 2 : i % ids.size();
                for (int s = 0; ok && s < ids.size(); ++s) {
                    // Steps before doneSteps are done (2) and the rest not begun (0). On some open
                    // contracts the next step is booked (1), and on some the last done step gets
                    // state 3 instead of 2. For i = 3 the fourth step is booked; for i = 5 the
                    // fifth gets state 3. contractList takes the first step in state 0 or 1 as the
                    // current one, so it passes over 2 and 3.
                    int state = s < doneSteps ? 2 : 0;
                    if (status == 0 && s == doneSteps && i % 3 == 0)
                        state = 1;
                    if (status == 0 && s == doneSteps - 1 && s > 0 && i % 4 == 1)
                        state = 3;
                    // A booked step carries an appointment, and so does every other done one, so
                    // the pages have steps with and without time, place and remark.
                    const bool booked = state == 1 || (state == 2 && s % 2 == 0);
                    const auto &address = addresses.at(s % addresses.size());
                    // A step done or booked for later; what was done was done by the company's day.
                    const QDate planned = signed_.addDays(3 * (s + 1));
                    const QDate when = state == 1 ? planned : qMin(planned, today);
                    step.addBindValue(id);
                    step.addBindValue(s + 1);
                    step.addBindValue(ids.at(s));
                    // Step ids begin at 1 and the list at 0, hence the minus one. The name is
                    // stored with the step, so it stays readable without a look at
                    // contractstepinfo.
                    step.addBindValue(stepNames.at(ids.at(s) - 1));
                    step.addBindValue(state);
                    step.addBindValue(state == 0 ? QString() : signer.name);
                    step.addBindValue(booked ? when.toString(QStringLiteral("yyyy-MM-dd 09:30")) : QString());
                    step.addBindValue(booked ? address.first + QStringLiteral("（%1）").arg(address.second) : QString());
                    step.addBindValue(booked ? QStringLiteral("请带好身份证原件") : QString());
                    step.addBindValue(0);
                    step.addBindValue(state == 0 ? QString() : signer.name);
                    step.addBindValue(state == 0 ? QString() : qMin(planned, today).toString(QStringLiteral("yyyy-MM-dd 16:00")));
                    ok = step.exec();
                }
            }
            // Receipts per party: the agency fee of party A in full, of party
            // B in full or in part, and the loan service fee of party B.
            auto receipt = [&](int party, const QString &title, int money, int full, const QString &remark) {
                // The receipt takes its id and signer from the contract now being made and is
                // bound in the order of the prepared columns. "amount" is not among them, so these
                // receipts count by their whole yuan.
                finance.addBindValue(id);
                finance.addBindValue(party);
                finance.addBindValue(title);
                finance.addBindValue(money);
                finance.addBindValue(full);
                finance.addBindValue(remark);
                finance.addBindValue(signer.name);
                finance.addBindValue(qMin(signed_.addDays(1), today).toString(QStringLiteral("yyyy-MM-dd 11:00")));
                return finance.exec();
            };
            // Open contracts may still owe; a completed one has paid in full.
            const bool owing = status != 3 && i % 2;
            // Every completed contract has receipts; of the others, those with i % 3 == 2 have
            // none and show a collected fee of 0. An owing contract at 150 万 has the 15000 of
            // party A and half of the 30000 of party B, so the list shows "30000/45000".
            if (ok && (status == 3 || i % 3 != 2)) {
                ok = receipt(0, QStringLiteral("中介费"), sellerFee, 1, QStringLiteral("转账"))
                     && receipt(1, QStringLiteral("中介费"), owing ? buyerFee / 2 : buyerFee, owing ? 0 : 1,
                                owing ? QStringLiteral("首期") : QStringLiteral("现金"));
                // The 3000 equals the loan service fee written to "daikanfei" above. Its title is
                // another one, so agencyFeeCollected does not count it towards the agency fee.
                if (ok && kind == SaleKind && !cash)
                    ok = receipt(1, QStringLiteral("贷款服务费"), 3000, 1, QString());
            }
            // The newest forty of each kind carry a follow-up, so the first
            // pages of the lists open on one.
            if (ok && i >= count - 40) {
                follow.addBindValue(companyId);
                follow.addBindValue(kind == SaleKind ? 10 : 11);
                follow.addBindValue(id);
                follow.addBindValue(signer.id);
                follow.addBindValue(kind == SaleKind ? QStringLiteral("已与买卖双方确认网签时间")
                                                     : QStringLiteral("已与租客确认入住时间"));
                // One on the company's day comes in the morning, after a signing at 10:00.
                const QDate followed = qMin(signed_.addDays(2), today);
                follow.addBindValue(followed.toString(followed == today ? QStringLiteral("yyyy-MM-dd 10:30")
                                                                        : QStringLiteral("yyyy-MM-dd 15:20")));
                ok = follow.exec();
            }
            // The time is given explicitly as 10:00 on the day of signing, the same as
            // "createtime", so the first history entry fits the contract and does not carry the
            // time the demo was made.
            ok = ok && detailpages::logChange(connection, id, kind == SaleKind ? 2 : 3, signer.name,
                                              QStringLiteral("录入合同"),
                                              QDateTime(signed_, QTime(10, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        }
    }
    if (ok && !step.lastError().text().isEmpty() && error)
        *error = step.lastError().text();
    step.finish();
    finance.finish();
    follow.finish();
    return ok;
}

// Answers one page of the list together with the count and the fee sums of all matches. Conditions
// and their values are gathered side by side in where and values; since the marks are bound by
// position, each piece must add its values in the order of its marks. A blank criterion adds
// nothing, while a filled one that cannot be read must find nothing instead of being ignored.
Reply DemoCompany::Private::contractList(const Request &request, int kind)
{
    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        const ListPage page = listPageOf(request, 20, kMaxContractPage);

        // Every condition names its column with "c.", because the page query joins store and
        // house, which have columns of the same names.
        QStringList where{QStringLiteral("c.companyid = ?"), QStringLiteral("c.kind = ?")};
        QVariantList values{user.value(QStringLiteral("companyid")), kind};
        // What the user may view: item 28 by its range, and what he signed.
        if (!detailpages::isManagerUser(user)) {
            const detailpages::RightGrant view = detailpages::rightOf(connection, user, ItemView);
            // "0" is false in SQL, so the starting scope leaves just the contracts the user
            // signed. That is also the outcome for a right not selected, for range 2 and for an
            // area without stores. The values of the scope go in before the phone, as their marks
            // stand before it in the condition.
            QString scope = QStringLiteral("0");
            if (view.selected && view.range == 0) {
                scope = QStringLiteral("1");
            } else if (view.selected && view.range == 1) {
                scope = QStringLiteral("c.storeid = ?");
                values << user.value(QStringLiteral("storeid"));
            } else if (view.selected && view.range == 3) {
                QStringList marks;
                for (int store : areaStores(user)) {
                    marks << QStringLiteral("?");
                    values << store;
                }
                if (!marks.isEmpty())
                    scope = QStringLiteral("c.storeid in (%1)").arg(marks.join(QLatin1Char(',')));
            }
            where << QStringLiteral("(%1 or c.qianrenphone = ?)").arg(scope);
            values << user.value(QStringLiteral("phone"));
        }
        // Makes the wildcards of like count as plain characters. The backslash has to be doubled
        // first; done last, it would double the ones just put before % and _. "5%" becomes "5\%"
        // and finds that text, not everything that starts with 5.
        auto like = [](const QString &text) {
            QString escaped = text;
            escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
            escaped.replace(QLatin1Char('%'), QStringLiteral("\\%"));
            escaped.replace(QLatin1Char('_'), QStringLiteral("\\_"));
            return escaped;
        };
        auto contains = [&](const QString &column, const QString &field) {
            const QString text = request.field(field).trimmed();
            if (text.isEmpty())
                return;
            where << QStringLiteral("%1 like ? escape '\\'").arg(column);
            values << QStringLiteral("%") + like(text) + QStringLiteral("%");
        };
        auto equals = [&](const QString &column, const QString &field) {
            const QString text = request.field(field).trimmed();
            if (text.isEmpty())
                return;
            where << QStringLiteral("%1 = ?").arg(column);
            values << text;
        };
        // A filled field that is no number, or is not above 0 where an id is wanted, is compared
        // with -1, a value these columns are not given, so the list comes back empty. Dropping the
        // criterion would show all contracts. Status is called with positive false because 0
        // stands for open there.
        auto number = [&](const QString &column, const QString &field, bool positive) {
            bool isNumber = false;
            const int value = request.field(field).trimmed().toInt(&isNumber);
            if (request.field(field).trimmed().isEmpty())
                return;
            where << QStringLiteral("%1 = ?").arg(column);
            values << (isNumber && (!positive || value > 0) ? value : -1);
        };
        // Compares the sortable key, not the date as entered. A date that cannot be read adds "0"
        // and so finds nothing, and in that case no value is added either, as there is no mark for
        // it. The operator comes from the calls below and goes straight into the SQL text.
        auto dateFrom = [&](const QString &column, const QString &field, const char *op) {
            if (request.field(field).trimmed().isEmpty())
                return;
            const QString key = dateKey(request.field(field));
            where << (key.isEmpty() ? QStringLiteral("0") : QStringLiteral("%1 %2 ?").arg(column, QLatin1String(op)));
            if (!key.isEmpty())
                values << key;
        };
        contains(QStringLiteral("c.community"), QStringLiteral("xiaoqu"));
        number(QStringLiteral("c.district"), QStringLiteral("district"), true);
        contains(QStringLiteral("c.contractno"), QStringLiteral("contractno"));
        contains(QStringLiteral("c.phones"), QStringLiteral("tel"));
        equals(QStringLiteral("c.fukuantype"), QStringLiteral("fukuantype"));
        // Only rent contracts have an end date; in sale rows "endsort" is empty, so these criteria
        // are not offered to them.
        if (kind == RentKind) {
            dateFrom(QStringLiteral("c.endsort"), QStringLiteral("endtime"), ">=");
            dateFrom(QStringLiteral("c.endsort"), QStringLiteral("toendtime"), "<=");
        }
        number(QStringLiteral("c.storeid"), QStringLiteral("storeid"), true);
        number(QStringLiteral("c.qianrenid"), QStringLiteral("qianrenid"), true);
        // Both ends are included: from 2024-3-5 to 2024-3-5 finds what was signed on that day.
        dateFrom(QStringLiteral("c.qiansort"), QStringLiteral("qiantime"), ">=");
        dateFrom(QStringLiteral("c.qiansort"), QStringLiteral("toqiantime"), "<=");
        number(QStringLiteral("c.status"), QStringLiteral("status"), false);
        equals(QStringLiteral("c.buildingno"), QStringLiteral("buildingNo"));
        equals(QStringLiteral("c.roomno"), QStringLiteral("roomNo"));
        // Fees and receipts are decimal texts: whether a contract's agency
        // fee is collected is worked out exactly here, not in SQL's numbers.
        const QString fee = request.field(QStringLiteral("zhongjiefei")).trimmed();
        if (!fee.isEmpty()) {
            // Goes through all contracts of the company and kind, whatever the other criteria say,
            // and joins the outcome as one more condition. The value "1" asks for fees fully
            // collected, another value for the rest. With 450 due and 300 received a contract
            // belongs to the rest; with nothing due it counts as collected. No match must become
            // "0", or the condition would drop out and show everything.
            QSqlQuery fees(connection.database());
            if (!runQuery(fees, QStringLiteral("select id, selleryongjin, buyeryongjin from contract where companyid = ? "
                                               "and kind = ?"),
                          {user.value(QStringLiteral("companyid")), kind}))
                return failed(fees.lastError().text());
            QStringList matching;
            while (fees.next()) {
                const int id = fees.value(0).toInt();
                const bool complete = agencyFeeCollected(connection, id) >= feeUnits(fees.value(1)) + feeUnits(fees.value(2));
                if (complete == (fee == QLatin1String("1")))
                    matching << QString::number(id);
            }
            where << (matching.isEmpty() ? QStringLiteral("0")
                                         : QStringLiteral("c.id in (%1)").arg(matching.join(QLatin1Char(','))));
        }
        // The field is called "fyren" but is matched as a staff id, not as a name.
        number(QStringLiteral("c.fyrenid"), QStringLiteral("fyren"), true);
        contains(QStringLiteral("c.clients"), QStringLiteral("client"));
        const QString tag = request.field(QStringLiteral("tag")).trimmed();
        if (!tag.isEmpty()) {
            where << QStringLiteral("(',' || c.tags || ',') like ? escape '\\'");
            // The commas round both the stored tags and the wanted one make it match whole tags:
            // ",按揭,急办," contains ",急办,", but a search for "急" finds nothing here.
            values << QStringLiteral("%,") + like(tag) + QStringLiteral(",%");
        }

        // The count, the sums and the page all use this one condition with the same values, so
        // they speak of the same contracts.
        const QString condition = where.join(QStringLiteral(" and "));
        QSqlQuery query(connection.database());
        if (!runQuery(query,
                      QStringLiteral("select c.price, c.selleryongjin, c.buyeryongjin, c.daikanfei from contract c where %1")
                          .arg(condition),
                      values))
            return failed(query.lastError().text());
        // Counted and added here, over every match and not just the page, since the amounts are
        // texts and must be summed as whole ten-thousandths. Texts that are no amounts count as 0.
        int total = 0;
        qint64 prices = 0, agencyFees = 0, serviceFees = 0;
        while (query.next()) {
            ++total;
            prices += feeUnits(query.value(0));
            agencyFees += feeUnits(query.value(1)) + feeUnits(query.value(2));
            serviceFees += feeUnits(query.value(3));
        }
        const QJsonObject sums{{"zprice", unitsText(prices)},
                               {"zzhongjiefei", unitsText(agencyFees)},
                               {"zfuwufei", unitsText(serviceFees)}};
        query.finish();

        // A copy with limit and offset at the end, where their marks stand in the page query.
        QVariantList pageValues = values;
        pageValues << page.size << page.offset();
        // Left joins keep contracts without a linked listing (houseid 0) or with a store that is
        // gone. The rows become maps by column name, so the joined columns have names the contract
        // table does not use; "storename" and "housejindu" are renamed for that reason. The inner
        // select finds the first step in state 0 or 1, and no such step gives an empty "stepname".
        if (!runQuery(query,
                      QStringLiteral("select c.*, s.name as storename, (select t.stepname from "
                                     "contractstep t where t.contractid = c.id and t.state in (0, 1) order by t.sort "
                                     "limit 1) as curstep, h.jindu as housejindu, h.lururen, h.weihuren, h.weituoren, "
                                     "h.shikanren, h.yaoshiren, h.dujiaren, h.chengjiaoren from contract c "
                                     "left join store s on s.id = c.storeid left join house h on h.id = c.houseid "
                                     "where %1 order by c.id desc limit ? offset ?")
                          .arg(condition),
                      pageValues))
            return failed(query.lastError().text());
        QJsonArray rows;
        const QSqlRecord record = query.record();
        while (query.next()) {
            QVariantMap c;
            for (int i = 0; i < record.count(); ++i)
                c.insert(record.fieldName(i), query.value(i));
            // Due is what both parties owe the agency. The answer joins the two figures as
            // collected/due, for example "30000/45000".
            const qint64 dueFee = feeUnits(c.value("selleryongjin")) + feeUnits(c.value("buyeryongjin"));
            const qint64 collectedFee = agencyFeeCollected(connection, c.value("id").toInt());
            QJsonObject row{
                {"id", c.value("id").toInt()},
                {"contractno", textOf(c, "contractno")},
                {"houseaddress", textOf(c, "houseaddress")},
                {"fangyuanren", textOf(c, "fyren")},
                {"community", textOf(c, "community")},
                {"buildarea", textOf(c, "builtuparea")},
                {"sellprice", textOf(c, "price")},
                {"fukuantype", textOf(c, "fukuantype")},
                {"zhongjiefei", QStringLiteral("%1/%2").arg(unitsText(collectedFee), unitsText(dueFee))},
                {"status", c.value("status").toInt()},
                {"store", textOf(c, "storename")},
                {"storeid", c.value("storeid").toInt()},
                {"qianyuren", textOf(c, "qianren")},
                {"qianrenphone", textOf(c, "qianrenphone")},
                {"qiantime", textOf(c, "qiantime")},
                {"stepname", textOf(c, "curstep")},
                {"daikanfei", textOf(c, "daikanfei")},
                {"tags", textOf(c, "tags")},
                {"havexiezuo", c.value("xiezuo").toInt() == 1},
                // The keys a deal-contract picker reads.
                {"houseid", c.value("houseid").toInt()},
                {"xiaoqu", textOf(c, "community")},
                {"price", numbertext::valueOr(textOf(c, "price"))},
            };
            // The end date is sent for rent contracts alone; a sale row comes without the key.
            if (kind == RentKind)
                row.insert(QStringLiteral("endtime"), textOf(c, "endtime"));
            if (c.value("xiezuo").toInt() == 1) {
                QJsonObject xiezuo{{"itemid", c.value("houseid").toInt()}, {"jindu", c.value("housejindu").toInt()}};
                // The listing keeps each role holder as JSON text. An empty or unreadable text
                // gives an empty object, and the role is then missing from the answer instead of
                // being sent blank.
                for (const char *key : kRoleKeys) {
                    const QJsonObject holder = QJsonDocument::fromJson(textOf(c, key).toUtf8()).object();
                    if (!holder.isEmpty())
                        xiezuo.insert(QLatin1String(key), holder);
                }
                // A shared deal needs somebody who closed it. When the listing names nobody, the
                // contract's signer takes that place, marked as reviewed.
                if (!xiezuo.contains(QStringLiteral("chengjiaoren")))
                    xiezuo.insert(QStringLiteral("chengjiaoren"),
                                  QJsonObject{{"name", textOf(c, "qianren")}, {"phone", textOf(c, "qianrenphone")},
                                              {"review", true}});
                row.insert(QStringLiteral("xiezuo"), xiezuo);
            }
            rows.append(row);
        }
        return done(QJsonObject{{"total", total}, {"poststj", sums}, {"data", rows}});
    });
}

// Serves both entering and editing. It checks rights, signer, form fields, parties and listing
// first, then opens a transaction for the id, the number check, the row, the history entry and a
// new sale's steps. A refusal before beginWork needs no clean-up; a return after it has to roll
// back first.
Reply DemoCompany::Private::contractSave(const Request &request, int kind, bool edit)
{
    const bool sale = kind == SaleKind;
    QJsonArray sellers, buyers;
    // The parties are read before the database is opened, but a failure is only kept in
    // partiesRead and reported further down, after the fields that come before the parties in the
    // checks.
    const bool partiesRead = readParties(request.field(QStringLiteral("sellerinfo")), &sellers)
                             && readParties(request.field(QStringLiteral("buyerinfo")), &buyers);
    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        const int company = user.value(QStringLiteral("companyid")).toInt();
        // Stays empty for a new contract, so later reads of it give 0 or empty text. The code
        // below uses that, for instance for the id.
        QVariantMap old;
        if (edit) {
            QString message;
            old = visibleContract(connection, user, positiveIntId(request, QStringLiteral("id")), kind, &message);
            if (old.isEmpty())
                return refused(message);
            // An edit is checked twice: here against the store and signer the contract has now,
            // and below against the ones the form asks for. With the first check alone, a user
            // whose right ends at his store could move a contract into another one.
            if (!mayAct(connection, user, ItemEdit, old.value("storeid").toInt(), textOf(old, "qianrenphone")))
                return refused(QStringLiteral("您当前职位不支持修改合同信息权限！"));
            // A mark is final. contractStatus refuses to change a status other than 0 as well, so
            // a marked contract can neither be edited nor opened again.
            if (old.value("status").toInt() != 0)
                return refused(QStringLiteral("该合同已标记，不能再修改"));
        }
        // A new contract's right itself is checked before every route
        // (DemoWriteRights.cpp); its range below.

        // The signer as the form chose him: a member of the chosen store who
        // has joined the company (an invited one signs nothing yet).
        const int storeId = positiveIntId(request, QStringLiteral("storeid"));
        QSqlQuery query(connection.database());
        // The store must belong to the user's company; a store id alone could name one of another
        // company.
        if (!storeId || !runQuery(query, QStringLiteral("select name from store where id = ? and companyid = ?"),
                                  {storeId, company})
            || !query.next())
            return refused(QStringLiteral("请选择签约门店"));
        query.finish();
        const QString signerPhone = request.field(QStringLiteral("qianrenphone"));
        // The phone finds the signer and the name sent must be the one on record, so a form whose
        // name and phone belong to different people is refused. Id and name are then taken from
        // the staff row.
        if (!runQuery(query, QStringLiteral("select id, name from staff where phone = ? and storeid = ? and companyid = ? "
                                            "and ") + joinedStaff(QString()), {signerPhone, storeId, company})
            || !query.next() || request.field(QStringLiteral("qianren")) != query.value(1).toString())
            return refused(QStringLiteral("请选择签约人"));
        const int signerId = query.value(0).toInt();
        const QString signerName = query.value(1).toString();
        query.finish();
        if (!mayAct(connection, user, edit ? ItemEdit : ItemEnter, storeId, signerPhone))
            return refused(edit ? QStringLiteral("您当前职位不支持修改合同信息权限！")
                                : QStringLiteral("您当前职位不支持录入新合同权限！"));

        // The checks stop at the first failure, so the user hears of one field at a time. Required
        // fields are tested for being empty here, their format further down; the format loops
        // therefore pass over empty text, which by then can only be an optional field.
        const QString address = request.field(QStringLiteral("houseaddress"));
        if (fieldrules::isBlank(address))
            return refused(sale ? QStringLiteral("请填写产证地址") : QStringLiteral("请填写房屋地址"));
        if (request.field(QStringLiteral("builtuparea")).isEmpty())
            return refused(sale ? QStringLiteral("请填写产证面积") : QStringLiteral("请填写房屋面积"));
        if (request.field(QStringLiteral("price")).isEmpty())
            return refused(sale ? QStringLiteral("请填写成交价格") : QStringLiteral("请填写月租"));
        if (!sale && request.field(QStringLiteral("equipment")).isEmpty())
            return refused(QStringLiteral("请填写押金"));
        // What the sale form asks for, in its order; it sends a loan of a
        // sale paid at once as 0.
        if (sale) {
            if (request.field(QStringLiteral("paydkvalue")).isEmpty()
                && request.field(QStringLiteral("fukuantype")) != QLatin1String("一次性付款"))
                return refused(QStringLiteral("请填写贷款金额"));
            const QList<QPair<const char *, const char *>> asked{{"tuoguanvalue", "请填写首付金额"},
                                                                 {"heprice", "请填写核价"},
                                                                 {"selleryongjin", "请填写甲方中介费"},
                                                                 {"buyeryongjin", "请填写乙方中介费"}};
            for (const auto &field : asked) {
                if (request.field(QLatin1String(field.first)).isEmpty())
                    return refused(QString::fromUtf8(field.second));
            }
        }
        // The area and the figures in 万 as the form's fields take them: no
        // sign, at most six whole digits and four decimals.
        const QList<QPair<const char *, QString>> figures =
            sale ? QList<QPair<const char *, QString>>{{"builtuparea", QStringLiteral("产证面积")},
                                                       {"price", QStringLiteral("成交价格")},
                                                       {"tuoguanvalue", QStringLiteral("首付款")},
                                                       {"heprice", QStringLiteral("核价")},
                                                       {"paydkvalue", QStringLiteral("贷款金额")}}
                 : QList<QPair<const char *, QString>>{{"builtuparea", QStringLiteral("房屋面积")}};
        for (const auto &figure : figures) {
            // Allows "0.5" and "120.25" but not "007", "12." or a sign. Whatever passes can be
            // read by amountUnits, so the price counts in the sums of the list.
            static const QRegularExpression decimal(QStringLiteral("^(0|[1-9][0-9]{0,5})(\\.[0-9]{1,4})?$"));
            const QString text = request.field(QLatin1String(figure.first));
            if (!text.isEmpty() && !decimal.match(text).hasMatch())
                return refused(figure.second + QStringLiteral("只能填写数字，最多6位整数、4位小数"));
        }
        // Amounts of yuan are kept to the cent and no further, as the form's
        // fields take them; an empty one is checked by the rules above.
        const QList<QPair<const char *, QString>> amounts =
            sale ? QList<QPair<const char *, QString>>{{"daikanfei", QStringLiteral("贷款服务费")},
                                                       {"selleryongjin", QStringLiteral("甲方中介费")},
                                                       {"buyeryongjin", QStringLiteral("乙方中介费")}}
                 : QList<QPair<const char *, QString>>{{"price", QStringLiteral("月租")},
                                                       {"equipment", QStringLiteral("押金")},
                                                       {"selleryongjin", QStringLiteral("甲方中介费")},
                                                       {"buyeryongjin", QStringLiteral("乙方中介费")}};
        for (const auto &amount : amounts) {
            const QString text = request.field(QLatin1String(amount.first));
            if (!text.isEmpty() && !isMoneyText(text))
                return refused(amount.second + moneyRule());
        }
        // Every party needs a name and a phone of eleven characters, and there must be at least
        // one party. Just the length of the phone is tested, and a missing card number is
        // accepted.
        auto complete = [](const QJsonArray &parties) {
            for (const QJsonValue &party : parties) {
                if (fieldrules::isBlank(jsonfields::text(party.toObject().value(QStringLiteral("name"))))
                    || jsonfields::text(party.toObject().value(QStringLiteral("phone"))).size() != 11)
                    return false;
            }
            return !parties.isEmpty();
        };
        if (!partiesRead || !complete(sellers))
            return refused(QStringLiteral("请填写完整甲方的信息"));
        if (!complete(buyers))
            return refused(QStringLiteral("请填写完整的乙方信息"));

        // Text that is no number gives 0, which means the signer provided the place and no listing
        // is linked. A given listing must exist in this company and be of this kind. That holds
        // for edits too: a contract whose listing has been removed cannot be saved with the old
        // link.
        const int houseId = request.field(QStringLiteral("houseid")).trimmed().toInt();
        ListingInfo listing;
        if (houseId > 0 && !listingInfo(connection, company, houseId, kind, &listing))
            return refused(QStringLiteral("关联房源不存在或已删除"));

        // An edit sent without a number keeps the old one, so forms that do not show the field
        // still save. Anyone who may edit can send the same number back, but a different one is
        // left to managers.
        QString number = request.field(QStringLiteral("contractnum"));
        if (edit && number.isEmpty())
            number = textOf(old, "contractno");
        if (edit && number != textOf(old, "contractno") && !detailpages::isManagerUser(user))
            return refused(QStringLiteral("只有管理员可以修改合同编号"));

        QSqlDatabase db = connection.database();
        // From here on the id, the number check and the writes belong to one transaction, so a
        // failure halfway leaves no contract without its steps or history.
        beginWork(db);
        int id = old.value("id").toInt();
        if (!edit) {
            QString idError;
            id = int(newRecordId(db, QStringLiteral("contract"), 1000, &idError));
            if (id <= 0) {
                rollbackWork(db);
                return failed(idError);
            }
            // Needs the id, so it comes after newRecordId: a sale with id 1211 gets "XS001211".
            // The check below covers this number as well, because someone may have typed it for
            // another contract.
            if (number.isEmpty())
                number = QStringLiteral("%1%2").arg(sale ? "XS" : "ZL").arg(id, 6, 10, QLatin1Char('0'));
        }
        // The number is unique across both kinds within the company. The contract's own id is left
        // out, otherwise an edit that keeps its number would collide with itself.
        if (!runQuery(query, QStringLiteral("select 1 from contract where companyid = ? and contractno = ? and id <> ?"),
                      {company, number, id})
            || query.next()) {
            rollbackWork(db);
            return refused(QStringLiteral("合同编号已存在"));
        }
        query.finish();

        // Without a listing the signer counts as the provider and the place is a fixed text, so
        // "houseinfo" reads "签约人提供-" and his name. With a listing both come from the listing.
        const QString provider = houseId > 0 ? listing.author : signerName;
        const QString place = houseId > 0 ? placeText(listing.community, listing.building, listing.unit, listing.room)
                                          : QStringLiteral("签约人提供");
        // Starts from the old row because writeContract replaces it whole: a column that neither
        // this map nor the fields of the kind set would otherwise come out empty.
        QVariantMap row = old;
        // Some entries are not typed by the user: an edit keeps status, shared-deal mark and
        // creation time, and the electronic contract stays linked when the request names none. The
        // search columns are derived anew: "2024-3-5" is kept as entered in "qiantime" and goes as
        // "2024/03/05" into "qiansort".
        const QVariantMap typed{
            {"id", id}, {"companyid", company}, {"kind", kind}, {"contractno", number},
            {"status", edit ? old.value("status").toInt() : 0}, {"storeid", storeId}, {"qianrenid", signerId},
            {"qianren", signerName}, {"qianrenphone", signerPhone},
            {"qiantime", request.field(QStringLiteral("qiantimes"))},
            {"qiansort", dateKey(request.field(QStringLiteral("qiantimes")))},
            {"district", qMax(0, request.field(QStringLiteral("district")).trimmed().toInt())},
            {"houseid", qMax(0, houseId)}, {"community", houseId > 0 ? listing.community : QString()},
            {"buildingno", houseId > 0 ? listing.building : QString()},
            {"roomno", houseId > 0 ? listing.room : QString()},
            {"houseinfo", withoutHyphens(place) + QLatin1Char('-') + withoutHyphens(provider)},
            {"fyrenid", houseId > 0 ? staffIdNamed(connection, company, listing.author) : signerId},
            {"fyren", provider}, {"houseaddress", address},
            {"builtuparea", request.field(QStringLiteral("builtuparea"))},
            {"price", request.field(QStringLiteral("price"))}, {"uses", request.field(QStringLiteral("uses"))},
            {"fukuantype", request.field(sale ? QStringLiteral("fukuantype") : QStringLiteral("paytype"))},
            {"selleryongjin", request.field(QStringLiteral("selleryongjin"))},
            {"buyeryongjin", request.field(QStringLiteral("buyeryongjin"))},
            {"sellerinfo", partiesText(sellers)}, {"buyerinfo", partiesText(buyers)},
            {"phones", joinedMember(sellers, buyers, QStringLiteral("phone"))},
            {"clients", joinedMember(sellers, buyers, QStringLiteral("name"))},
            {"tags", request.field(QStringLiteral("tags"))},
            {"xiezuo", edit ? old.value("xiezuo").toInt() : 0},
            {"itcid", positiveIntId(request, QStringLiteral("itcid")) ? positiveIntId(request, QStringLiteral("itcid"))
                                                                   : old.value("itcid").toInt()},
            {"createtime", edit ? textOf(old, "createtime") : nowMinutes()},
        };
        for (auto it = typed.constBegin(); it != typed.constEnd(); ++it)
            row.insert(it.key(), it.value());
        const QStringList saleFields{"heprice", "propertytime", "guohutime", "chanquanzhenghao", "paydkvalue",
                                     "tuoguanvalue", "daikanfei"};
        // Just the fields of the contract's own kind are set. The form's "endtimes" goes both as
        // entered into "endtime" and as a sortable key into "endsort", which the rent list's date
        // range reads.
        if (sale) {
            for (const QString &field : saleFields)
                row.insert(field, request.field(field));
        } else {
            row.insert(QStringLiteral("deposit"), request.field(QStringLiteral("deposit")));
            row.insert(QStringLiteral("equipment"), request.field(QStringLiteral("equipment")));
            row.insert(QStringLiteral("endtime"), request.field(QStringLiteral("endtimes")));
            row.insert(QStringLiteral("endsort"), dateKey(request.field(QStringLiteral("endtimes"))));
        }
        QString error;
        bool ok = writeContract(connection, row, edit, &error);
        // The change history names what changed, never the parties' numbers.
        static const QList<QPair<const char *, const char *>> labels{
            {"contractno", "合同编号"}, {"qianren", "签约人"}, {"qiantime", "签约日期"}, {"houseaddress", "地址"},
            {"builtuparea", "面积"}, {"price", "价格"}, {"fukuantype", "付款方式"}, {"selleryongjin", "甲方中介费"},
            {"buyeryongjin", "乙方中介费"}, {"sellerinfo", "甲方信息"}, {"buyerinfo", "乙方信息"}, {"tags", "标签"},
            {"houseid", "关联房源"}, {"equipment", "押金"}, {"deposit", "配套"}, {"endtime", "到期日期"},
            {"heprice", "核价"}, {"paydkvalue", "贷款金额"}, {"uses", "房屋用途"}, {"district", "区域"},
            {"propertytime", "产证日期"}, {"guohutime", "过户日期"}, {"chanquanzhenghao", "产权证号"},
            {"tuoguanvalue", "首付款"}, {"daikanfei", "贷款服务费"}, {"storeid", "签约门店"}};
        QStringList changed;
        for (const auto &label : labels) {
            // Compares as text, so a number read from the database and the same number from the
            // form are equal. Derived columns such as "phones" have no label, as the change of
            // their source is already named.
            if (edit && old.value(QLatin1String(label.first)).toString() != row.value(QLatin1String(label.first)).toString())
                changed << QString::fromUtf8(label.second);
        }
        // Saving without a change is recorded too, in words of its own, so the history shows every
        // save.
        const QString note = edit ? (changed.isEmpty() ? QStringLiteral("保存了合同，内容未变")
                                                       : QStringLiteral("修改了%1").arg(changed.join(QStringLiteral("、"))))
                                  : QStringLiteral("录入合同");
        ok = ok && detailpages::logChange(connection, id, sale ? 2 : 3, user.value(QStringLiteral("name")).toString(), note);
        // A contract a user enters starts without the demo's sample photos.
        ok = ok && (edit || fileWithoutDemoPhotos(connection, company, sale ? 1 : 2, id));
        // A new sale contract goes through the company's first template.
        if (ok && sale && !edit) {
            // Copies the company's steps into the contract, in state 0 and with their names. Steps
            // renamed in the company's list later do not alter contracts that already exist. Rent
            // contracts get no steps here.
            ok = runQuery(query, QStringLiteral("insert into contractstep(contractid, sort, stepinfoid, stepname, state, "
                                                "appointuser, appointtime, address, remark, appotarget, caozuouser, "
                                                "overtime) select ?, i.sort, i.id, i.name, 0, '', '', '', '', 0, '', '' "
                                                "from contractstepinfo i where i.companyid = ?"),
                          {id, company}, &error);
        }
        if (!ok) {
            // Takes back the row, the history entry and the steps together, so a failed save can
            // be sent again with the same number.
            rollbackWork(db);
            return failed(error);
        }
        commitWork(db);
        return done(QJsonObject{{"id", id}});
    });
}

// Gathers one contract for its page after the same visibility check as the other paths. The keys
// of the answer differ from the columns in places: the provider in "fyren" is sent as
// "fangyuanren".
Reply DemoCompany::Private::contractDetail(const Request &request, int kind)
{
    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        QString message;
        const QVariantMap c = visibleContract(connection, user, positiveIntId(request, QStringLiteral("id")), kind, &message);
        if (c.isEmpty())
            return refused(message);
        QSqlQuery query(connection.database());
        // Store, photo and district are extras: when one is not found or its query fails, its text
        // stays empty and the detail is still answered.
        QString storeName, photo, districtName;
        if (runQuery(query, QStringLiteral("select name from store where id = ?"), {c.value("storeid")}) && query.next())
            storeName = query.value(0).toString();
        query.finish();
        if (runQuery(query, QStringLiteral("select headerphoto from staff where id = ?"), {c.value("qianrenid")})
            && query.next())
            photo = query.value(0).toString();
        query.finish();
        if (runQuery(query, QStringLiteral("select name from district where id = ?"), {c.value("district")}) && query.next())
            districtName = query.value(0).toString();
        query.finish();
        QJsonObject data{
            {"id", c.value("id").toInt()},
            {"status", c.value("status").toInt()},
            {"storeid", c.value("storeid").toInt()},
            {"storename", storeName},
            {"qianren", textOf(c, "qianren")},
            {"qianrenphone", textOf(c, "qianrenphone")},
            {"qianrenphoto", photo},
            {"qiantime", textOf(c, "qiantime")},
            {"contractno", textOf(c, "contractno")},
            {"district", c.value("district").toInt()},
            {"districtname", districtName},
            {"uses", textOf(c, "uses")},
            {"builtuparea", textOf(c, "builtuparea")},
            {"houseaddress", textOf(c, "houseaddress")},
            {"price", textOf(c, "price")},
            {"fukuantype", textOf(c, "fukuantype")},
            {"selleryongjin", textOf(c, "selleryongjin")},
            {"buyeryongjin", textOf(c, "buyeryongjin")},
            {"houseinfo", textOf(c, "houseinfo")},
            {"houseid", c.value("houseid").toInt()},
            {"fangyuanren", textOf(c, "fyren")},
            {"tags", textOf(c, "tags")},
            {"sellerinfo", QJsonDocument::fromJson(textOf(c, "sellerinfo").toUtf8()).array()},
            {"buyerinfo", QJsonDocument::fromJson(textOf(c, "buyerinfo").toUtf8()).array()},
        };
        // Each kind gets its own fields and not those of the other, so the page can expect the
        // keys to be there for its kind even when their text is empty.
        if (kind == SaleKind) {
            for (const char *key : {"propertytime", "guohutime", "heprice", "paydkvalue", "daikanfei", "tuoguanvalue",
                                    "chanquanzhenghao"})
                data.insert(QLatin1String(key), textOf(c, key));
        } else {
            for (const char *key : {"equipment", "deposit", "endtime"})
                data.insert(QLatin1String(key), textOf(c, key));
        }
        return done(data);
    });
}

// Marks an open contract as terminated, voided or completed. The order of the checks decides which
// message the user gets: first whether he may see it, then whether he may mark it, then the value,
// then whether it is still open.
Reply DemoCompany::Private::contractStatus(const Request &request, int kind)
{
    bool numeric = false;
    const int type = request.field(QStringLiteral("type")).trimmed().toInt(&numeric);
    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        QString message;
        const QVariantMap c = visibleContract(connection, user, positiveIntId(request, QStringLiteral("id")), kind, &message);
        if (c.isEmpty())
            return refused(message);
        if (!mayAct(connection, user, ItemStatus, c.value("storeid").toInt(), textOf(c, "qianrenphone")))
            return refused(QStringLiteral("您当前职位不支持修改合同状态权限！"));
        // Text that is no number leaves numeric false and is refused together with values outside
        // 1 to 3. The range also guards the index into the names below; 0 is left out, so nothing
        // is set back to open.
        if (!numeric || type < 1 || type > 3)
            return refused(QStringLiteral("请选择合同状态"));
        if (c.value("status").toInt() != 0)
            return refused(QStringLiteral("该合同已标记，不能再修改"));
        QSqlQuery query(connection.database());
        if (!runQuery(query, QStringLiteral("update contract set status = ? where id = ?"), {type, c.value("id")}))
            return failed(query.lastError().text());
        // Indexed by the status value, so the first entry is a filler for 0, which does not get
        // this far.
        static const char *const names[] = {"", "解除", "作废", "完成"};
        detailpages::logChange(connection, c.value("id").toInt(), kind == SaleKind ? 2 : 3,
                               user.value(QStringLiteral("name")).toString(),
                               QStringLiteral("标记合同为%1").arg(QString::fromUtf8(names[type])));
        return done();
    });
}

// Managers alone may delete. A manager passes the viewing check anyway; visibleContract is called
// here to make sure that the contract exists and belongs to his company and to this kind.
Reply DemoCompany::Private::contractDelete(const Request &request, int kind)
{
    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        if (!detailpages::isManagerUser(user))
            return refused(QStringLiteral("只有管理员可以删除合同"));
        QString message;
        const QVariantMap c = visibleContract(connection, user, positiveIntId(request, QStringLiteral("id")), kind, &message);
        if (c.isEmpty())
            return refused(message);
        QSqlDatabase db = connection.database();
        beginWork(db);
        QSqlQuery query(db);
        const QVariantList id{c.value("id")};
        // Steps and receipts go before the contract they belong to, all in one transaction. If one
        // statement fails the rollback brings back the others, so no steps or receipts stay behind
        // without a contract.
        if (!runQuery(query, QStringLiteral("delete from contractstep where contractid = ?"), id)
            || !runQuery(query, QStringLiteral("delete from contractfinance where contractid = ?"), id)
            || !runQuery(query, QStringLiteral("delete from contract where id = ?"), id)) {
            rollbackWork(db);
            return failed(query.lastError().text());
        }
        commitWork(db);
        return done();
    });
}

// Finds the party behind a masked number and answers with a substitute number to call. Type "2"
// stands for a sale contract, and any other value is taken as a rent contract.
Reply DemoCompany::Private::contractPhone(const Request &request)
{
    const int kind = request.field(QStringLiteral("type")) == QLatin1String("2") ? SaleKind : RentKind;
    const QString wanted = request.field(QStringLiteral("wphone")).remove(QLatin1Char(' '));
    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        QString message;
        const QVariantMap c = visibleContract(connection, user, positiveIntId(request, QStringLiteral("itemid")), kind,
                                              &message);
        if (c.isEmpty())
            return refused(message);
        // The masked number names a party: its first three and last four digits.
        for (const char *side : {"sellerinfo", "buyerinfo"}) {
            for (const QJsonValue &party : jsonfields::list(QJsonValue(textOf(c, side)))) {
                // Blanks are removed on both sides, so "139 3378 0757" on record still matches
                // "139****0757" from the page. The length must be above 7 because three and four
                // digits of a shorter number would overlap. If two parties share the same mask,
                // the first one found is used, sellers before buyers.
                const QString phone = jsonfields::text(party.toObject().value(QStringLiteral("phone"))).remove(QLatin1Char(' '));
                if (phone.size() > 7 && phone.left(3) + QStringLiteral("****") + phone.right(4) == wanted) {
                    // The service's own number for this call, never the party's.
                    const uint digits = qHash(phone + QString::number(c.value("id").toInt())) % 100000000u;
                    // The hash of phone and contract id is cut to eight digits and padded, so 4321
                    // gives "17000004321". The number travels in the second argument, and the data
                    // part is null.
                    return done(QJsonValue(QJsonValue::Null),
                                QStringLiteral("170%1").arg(digits, 8, 10, QLatin1Char('0')));
                }
            }
        }
        return refused(QStringLiteral("该号码不是本合同的当事人号码"));
    });
}

// Lets code that handles something attached to a contract ask whether the user may see it. Empty
// text means yes, anything else is the message to show. An addtype of 1 is a sale contract and any
// other value a rent contract, so the caller must have checked the value.
QString DemoCompany::Private::contractVisibleRefusal(DemoConnection &connection, const QVariantMap &user, int id,
                                                     int addtype)
{
    QString message;
    if (visibleContract(connection, user, id, addtype == 1 ? SaleKind : RentKind, &message).isEmpty())
        return message;
    return QString();
}

// The same answer for follow-ups, with one more rule: a marked contract takes none. The visibility
// check comes first, so a user who may not see the contract does not learn its status. Type 10
// means sale, other values rent.
QString DemoCompany::Private::contractFollowRefusal(DemoConnection &connection, const QVariantMap &user, int id, int type)
{
    QString message;
    const QVariantMap c = visibleContract(connection, user, id, type == 10 ? SaleKind : RentKind, &message);
    if (c.isEmpty())
        return message;
    if (c.value("status").toInt() != 0)
        return QStringLiteral("该合同已标记，不能再跟进");
    return QString();
}

// Ties the routes of both kinds to the methods above. The base name carries the kind, so
// "app/scontractposts" lists sales and "app/scontractrentposts" rents, and a contract id sent to
// the route of the other kind is answered as missing.
void DemoCompany::Private::installContracts(StandinServer &server)
{
    Private *p = this;
    // Each handler copies the pointer and the kind. The kind has to be a copy because the loop
    // variable is gone when a request arrives; the object behind the pointer must live as long as
    // the server may call the handlers.
    for (int kind : {int(SaleKind), int(RentKind)}) {
        const QString base = kind == SaleKind ? QStringLiteral("app/scontract") : QStringLiteral("app/scontractrent");
        server.setHandler(base + QStringLiteral("posts"), [p, kind](const Request &r) { return p->contractList(r, kind); });
        server.setHandler(base + QStringLiteral("add"), [p, kind](const Request &r) { return p->contractSave(r, kind, false); });
        server.setHandler(base + QStringLiteral("edit"), [p, kind](const Request &r) { return p->contractSave(r, kind, true); });
        server.setHandler(base + QStringLiteral("details"), [p, kind](const Request &r) { return p->contractDetail(r, kind); });
        server.setHandler(base + QStringLiteral("status"), [p, kind](const Request &r) { return p->contractStatus(r, kind); });
        server.setHandler(base + QStringLiteral("delete"), [p, kind](const Request &r) { return p->contractDelete(r, kind); });
    }
    installContractSteps(server);
}

} // namespace standin
