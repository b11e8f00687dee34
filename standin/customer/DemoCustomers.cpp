// The customer book's paths: one page of a category with every criterion and
// sort of the list, one customer's detail, and the actions on a customer
// (assign, move into a pool, pick in, deal, change state, delete, match
// houses, the safe number). What an action changes is stored and comes back
// on the next read.
//
// The table "customer" (made by prepareCustomers once per database; the entry
// form's and the viewings' paths read and write it too):
//   id          int primary key   customer id
//   category    int               1 second-hand sale, 2 rent, 3 new house, 4 financial
//   companyid   int               owning company
//   name        varchar           customer name
//   sex         varchar           "男" or "女"
//   sexvalue    int               1 man, 2 woman
//   age         int
//   phone       varchar           the customer's main phone
//   contacts    varchar           JSON array of extra contacts, objects {"name","phone","relation"}
//   needcity    varchar           wanted city (a name of the city list)
//   needarea    varchar           wanted districts of that city, names joined with ","
//   mianji      varchar           area from (square metres)
//   tmianji     varchar           area to
//   price       varchar           price (ten thousand yuan) or monthly rent (yuan) from
//   tprice      varchar           price or rent to
//   floor       varchar           floor from
//   tfloor      varchar           floor to
//   source      varchar           where the customer came from
//   tags        varchar           tags joined with ","
//   fukuan      varchar           pay ways joined with ","
//   remark      varchar
//   state       varchar           "A" to "D"
//   ntype       int               0 an agent's, 1 the store's pool, 2 the company's pool
//   sike        int               1 a private customer
//   sikeday     varchar           remaining private time as shown ("12天")
//   staffid     int               owning agent (0 in a pool)
//   storeid     int               owning store (kept in the store's pool)
//   chengjiao   int               1 dealt
//   daikan      varchar           latest viewing text ("" none)
//   daikancount int               number of houses viewed
//   follows     varchar           latest follow-up text ("" none)
//   followtime  varchar           "yyyy/MM/dd HH:mm:ss" of the latest follow-up ("" none)
//   createtime  varchar           "yyyy/MM/dd HH:mm:ss" of the entry
//   newstate    int               1 new, 2 refreshed, 0 neither
//   matchhouse  varchar           matched listing (or project) ids joined with ","
// and "customerchange" (customerid int, time varchar, text varchar): what
// happened to a customer's ownership, newest last.

#include "core/GlobalHelpers.h"
#include "core/JsonFields.h"
#include "standin/base/DemoCompanyPrivate.h"

#include "standin/base/DemoGenerator.h"
#include "standin/customer/DemoCustomerRights.h"
#include "standin/housebook/DemoHouseRoles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace standin {

using namespace detail;
using customerrights::customerRecord;
using customerrights::mayManage;
using customerrights::ownCustomer;

namespace {

// Name of the mark that prepareCustomers looks for first and sets last. With another name the
// generator would run again on a filled table, and its plain inserts would fail on the ids already
// there.
const char kCustomerMeta[] = "customers";
const int kCustomerCount = 360;
const int kMaxCustomerPage = 100;

// The shown code uses the length of this list alone: one placeholder per entry in
// prepareCustomers. The insert there names no columns, so this list, the create table statement
// and the list of bound values must change together and keep the same order.
const char *const kCustomerColumns[] = {
    "id", "category", "companyid", "name", "sex", "sexvalue", "age", "phone", "contacts", "needcity", "needarea",
    "mianji", "tmianji", "price", "tprice", "floor", "tfloor", "source", "tags", "fukuan", "remark", "state",
    "ntype", "sike", "sikeday", "staffid", "storeid", "chengjiao", "daikan", "daikancount", "follows",
    "followtime", "createtime", "newstate", "matchhouse"};

// Labels for the states A to D in that order. stateLabel takes an entry by the letter's position,
// 0 to 3, so both lists must keep four entries.
QStringList customerStates(int category)
{
    // The labels the demo settings give the states of each category.
    return category == 2 ? QStringList{"急租", "有意向", "一般", "暂缓"} : QStringList{"强意向", "有意向", "一般", "暂缓"};
}

// Turns a stored state letter into the text shown: category 2 with "B" finds index 1 and gives
// "有意向(B)". Anything that is not exactly one of the four letters, an empty state included, comes
// back unchanged.
QString stateLabel(int category, const QString &letter)
{
    const int index = QStringLiteral("ABCD").indexOf(letter);
    // The length test is needed beside the search: indexOf finds an empty text at 0 and "AB" at 0
    // as well, and both would otherwise be labelled as state A.
    if (letter.size() != 1 || index < 0)
        return letter;
    return QStringLiteral("%1(%2)").arg(customerStates(category).at(index), letter);
}

// Deterministic picks for the generated customers.
struct Dice
{
    // Unsigned on purpose: the multiplication in pick wraps around at 32 bits, which is well
    // defined for unsigned numbers and part of the sequence.
    quint32 state;
    // Advances the state by one step and returns a number from 0 to n - 1; n must be above 0,
    // since it is the divisor. The upper half of the state is used because the low bits of such a
    // generator repeat quickly. Each call moves the sequence on, so an added, removed or reordered
    // roll changes the customers generated after it.
    int pick(int n) { state = state * 1103515245u + 12345u; return int((state >> 16) % quint32(n)); }
    // The list must not be empty, because its size becomes the divisor in pick. One roll is used
    // whatever the length, so a longer list of names changes the names but not the rolls that
    // follow.
    template<typename T>
    const T &of(const QList<T> &list) { return list.at(pick(list.size())); }
};

// The category a list asks for: "3" second-hand sale customers, with
// "jinrong" 1 the financial ones (both tabs ask with "3").
int categoryOfType(const Request &request)
{
    // Category 1 is also the answer for a missing or unknown type. "jinrong" counts in that case
    // alone: type "4" with "jinrong" 1 is still the rent list.
    const QString type = request.field(QStringLiteral("type"));
    if (type == QLatin1String("4"))
        return 2;
    if (type == QLatin1String("6"))
        return 3;
    return request.field(QStringLiteral("jinrong")) == QLatin1String("1") ? 4 : 1;
}

// Makes a "contains" pattern in which the user's own wildcards count as plain characters: 50%_a
// becomes %50\%\_a%. The statement must say escape '\' beside it, or the backslashes would be
// searched for as text.
QString likeText(const QString &text)
{
    QString escaped = text;
    // The backslash has to be doubled before the other two replacements; done later, it would
    // double the backslashes they have just put in.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

// Brings a day from the request into the form createtime begins with, year first and padded with
// zeros, so that the two can be compared as text: month "3" becomes "03", and "-" becomes "/".
// Text without exactly three parts gives an empty result, and customerPosts then sets no bound.
QString dateBound(const QString &text)
{
    QString date = text.trimmed();
    date.replace(QLatin1Char('-'), QLatin1Char('/'));
    const QStringList parts = date.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return QString();
    return QStringLiteral("%1/%2/%3")
        .arg(parts.at(0).toInt(), 4, 10, QLatin1Char('0'))
        .arg(parts.at(1).toInt(), 2, 10, QLatin1Char('0'))
        .arg(parts.at(2).toInt(), 2, 10, QLatin1Char('0'));
}

// Writes a listing's place in one line. Name "X", building 3, unit 2, room 501 gives "X3-2-501";
// with unit "-1" or no unit it gives "X3#501".
QString houseName(const QVariantMap &house)
{
    QString text = house.value(QStringLiteral("name")).toString() + house.value(QStringLiteral("buildingNo")).toString();
    const QString unit = house.value(QStringLiteral("unitNo")).toString();
    text += unit == QLatin1String("-1") || unit.isEmpty() ? QStringLiteral("#") : QStringLiteral("-%1-").arg(unit);
    return text + house.value(QStringLiteral("roomNo")).toString();
}

// Looks the stored ids up one by one, so the result keeps their stored order. A part that is no
// positive number, an id without a listing and a failed lookup are left out, which is why the
// result can be shorter than the stored list.
QJsonArray matchedHouses(DemoConnection &connection, const QString &ids)
{
    QJsonArray list;
    QSqlQuery query(connection.database());
    for (const QString &part : ids.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int id = part.toInt();
        if (id <= 0)
            continue;
        if (runQuery(query, QStringLiteral("select name, buildingNo, unitNo, roomNo from house where id = ?"), {id})
            && query.next()) {
            QVariantMap house{{"name", query.value(0)}, {"buildingNo", query.value(1)}, {"unitNo", query.value(2)},
                              {"roomNo", query.value(3)}};
            list.append(QJsonObject{{"id", id}, {"name", houseName(house)}});
        }
        // The same query object serves the next id, so its result is released first.
        query.finish();
    }
    return list;
}

// The list's 客配房 counts the houses the detail shows: a stored id that
// names no listing is no matched house.
QString matchedCountText(DemoConnection &connection, int category, const QString &ids)
{
    // Projects are counted as stored, without a lookup, as matchedProjects keeps unknown ids too.
    // For "12,15" a new-house customer shows 已配2套; a sale customer shows 已配1套 if 15 names no
    // listing. A count of 0 gives an empty text instead of a zero.
    const int count = category == 3 ? int(ids.split(QLatin1Char(','), Qt::SkipEmptyParts).size())
                                    : int(matchedHouses(connection, ids).size());
    return count > 0 ? QStringLiteral("已配%1套").arg(count) : QString();
}

// A new-house customer's matches are projects of the project list.
QJsonArray matchedProjects(const QJsonArray &projects, const QString &ids)
{
    QJsonArray list;
    for (const QString &part : ids.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int id = part.toInt();
        // The name an id keeps when the project list does not hold it: id 7 is then shown as 项目7.
        // Unlike an unknown listing in matchedHouses, it stays in the result.
        QString name = QStringLiteral("项目%1").arg(id);
        for (const QJsonValue &project : projects) {
            if (jsonfields::number(jsonfields::record(project).value(QStringLiteral("id"))) == id)
                name = jsonfields::text(jsonfields::record(project).value(QStringLiteral("name")));
        }
        if (id > 0)
            list.append(QJsonObject{{"id", id}, {"name", name}});
    }
    return list;
}

// Puts eight stars after the first three characters whatever the length, so an 11-digit number
// keeps its width. A text of three characters or fewer is returned as it is.
QString maskedPhone(const QString &phone)
{
    return phone.size() > 3 ? phone.left(3) + QStringLiteral("********") : phone;
}

// Joins district, area and price into the list's one-line demand. The price unit follows the
// category: a monthly rent for category 2, ten thousand yuan for the others.
QString demandText(const QVariantMap &c)
{
    const bool rent = c.value(QStringLiteral("category")).toInt() == 2;
    QStringList parts{c.value(QStringLiteral("needarea")).toString(),
                      wantRange(c.value(QStringLiteral("mianji")).toString(), c.value(QStringLiteral("tmianji")).toString(),
                                  QStringLiteral("平")),
                      wantRange(c.value(QStringLiteral("price")).toString(), c.value(QStringLiteral("tprice")).toString(),
                                  rent ? QStringLiteral("元/月") : QStringLiteral("万"))};
    // Drops the criteria the customer has not given, so that the join leaves no double or leading
    // spaces. A null QString equals an empty one, so both kinds are removed.
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}

// The customer's further contacts. Customers entered before the main
// contact was kept apart carry it first in the list as well: it is left out.
QJsonArray furtherContactsOf(const QVariantMap &c)
{
    // An empty or unreadable text parses to a null document, whose array is empty: such a customer
    // simply has no further contacts.
    QJsonArray contacts = QJsonDocument::fromJson(c.value(QStringLiteral("contacts")).toString().toUtf8()).array();
    if (!contacts.isEmpty()) {
        const QJsonObject first = jsonfields::record(contacts.first());
        // Name and phone must both agree before the first entry is dropped. A contact with the
        // same name and another number is a further contact and stays.
        if (jsonfields::text(first.value(QStringLiteral("name"))) == c.value(QStringLiteral("name")).toString()
            && jsonfields::text(first.value(QStringLiteral("phone"))) == c.value(QStringLiteral("phone")).toString())
            contacts.removeFirst();
    }
    return contacts;
}

// The current time for the "time" column of customerchange, made by the same function that
// prepareCustomers uses for createtime and followtime.
QString stampNow()
{
    return QString::fromLatin1(demotime::fixed(demotime::nowSeconds()));
}

// The safe number the phone-call service lends for one call to the
// customer's phone or a contact's, named by its half-masked form (first
// three and last four digits); the service's own number, never the phone.
Reply safeNumber(const QVariantMap &c, QString wanted)
{
    // Spaces are dropped here and from each stored number below, so a number grouped for reading
    // still matches its stored form.
    wanted.remove(QLatin1Char(' '));
    // The main phone is tried first, then the contacts in stored order; the first number with the
    // wanted form is used.
    QStringList phones{c.value(QStringLiteral("phone")).toString()};
    for (const QJsonValue &contact : QJsonDocument::fromJson(c.value(QStringLiteral("contacts")).toString().toUtf8()).array())
        phones << jsonfields::text(jsonfields::record(contact).value(QStringLiteral("phone")));
    // Taken by value, since the spaces are removed from the copy; qAsConst keeps the loop from
    // detaching the list.
    for (QString phone : qAsConst(phones)) {
        phone.remove(QLatin1Char(' '));
        // The three leading and four trailing digits together are seven, so a number needs more
        // than seven for the mask to hide anything. 13900001007 is matched by "139****1007".
        if (phone.size() > 7 && phone.left(3) + QStringLiteral("****") + phone.right(4) == wanted) {
            // The number is derived from the phone and the customer's id, so asking again for the
            // same pair lends the same one. The remainder has at most seven digits and is padded
            // to seven: 42 gives 0551-60000042.
            const uint digits = qHash(phone + c.value(QStringLiteral("id")).toString()) % 10000000u;
            return done(QJsonValue(QJsonValue::Null), QStringLiteral("0551-6%1").arg(digits, 7, 10, QLatin1Char('0')));
        }
    }
    return refused(QStringLiteral("该号码不是该客户的号码"));
}

// Why user may not do action to customer c; empty when he may. An agent
// moves his own customer into a pool and matches houses to it; picking in
// from the store's pool is for the store's members, from the company's for
// everyone; all else needs the management item and its sub-item.
QString actionRefusal(DemoConnection &connection, const QVariantMap &user, const QVariantMap &c, const QString &action)
{
    // Ownership opens two of the actions below, gongke and matchhouse. For fenpei, qianyue, delete
    // and changestate the owner too must pass mayManage with the word of that action.
    const bool own = ownCustomer(user, c);
    if (action == QLatin1String("fenpei"))
        return mayManage(connection, user, c, QStringLiteral("分配")) ? QString() : QStringLiteral("您没有分配该客户的权限！");
    if (action == QLatin1String("gongke"))
        return own || mayManage(connection, user, c, QStringLiteral("转为公客")) ? QString()
                                                                               : QStringLiteral("您没有将该客户转为公客的权限！");
    if (action == QLatin1String("qianyue"))
        return mayManage(connection, user, c, QStringLiteral("成交")) ? QString()
                                                                     : QStringLiteral("您没有将该客户改为成交的权限！");
    if (action == QLatin1String("delete"))
        return mayManage(connection, user, c, QStringLiteral("删除")) ? QString() : QStringLiteral("您没有删除该客户的权限！");
    if (action == QLatin1String("changestate"))
        return mayManage(connection, user, c, QStringLiteral("修改状态")) ? QString()
                                                                         : QStringLiteral("您没有修改该客户状态的权限！");
    if (action == QLatin1String("matchhouse"))
        return own || mayManage(connection, user, c, QString()) ? QString()
                                                                : QStringLiteral("您没有为该客户匹配房源的权限！");
    if (action == QLatin1String("jianru")) {
        // A customer that is no pool's is refused as such below.
        const bool storePool = c.value(QStringLiteral("ntype")).toInt() == 1;
        // A customer moved into a store's pool keeps its storeid (see gongke in customerAction),
        // so this compares the user's store with the one the customer came from. With storeid 5 in
        // the store's pool, a member of store 5 may pick in, while one of store 6 must pass
        // mayManage; with ntype 2 the stores do not matter.
        const bool member = c.value(QStringLiteral("storeid")).toInt() == user.value(QStringLiteral("storeid")).toInt();
        return !storePool || member || mayManage(connection, user, c, QString()) ? QString()
                                                                                  : QStringLiteral("只能拣入本门店的公客！");
    }
    // Reached by an action word without a branch above. A new action therefore needs its own rule
    // here before customerAction can carry it out.
    return QStringLiteral("您没有操作该客户的权限！");
}

// The rules of the customer book settings for c's category (kept per
// settings type: 0 sale and financial, 1 rent, 2 new house).
QJsonObject categoryRules(DemoConnection &connection, const QVariantMap &c)
{
    const int category = c.value(QStringLiteral("category")).toInt();
    const int type = category == 2 ? 1 : category == 3 ? 2 : 0;
    QSqlQuery query(connection.database());
    // All categories' rules lie in one setting as a JSON array. With no such setting, a failed
    // query, or no entry of the wanted type, the result is an empty object, and the callers go on
    // with their defaults.
    if (!runQuery(query, QStringLiteral("select data from setting where path = 'app/getclientbookconfig'"), {})
        || !query.next())
        return QJsonObject();
    for (const QJsonValue &rules : QJsonDocument::fromJson(query.value(0).toString().toUtf8()).array()) {
        if (jsonfields::number(jsonfields::record(rules).value(QStringLiteral("type"))) == type)
            return jsonfields::record(rules);
    }
    return QJsonObject();
}

// The private time a customer of c's category starts with, as shown: the
// protection period of the category's rules ("12天"), 30 days while the
// company has set none.
QString protectionText(DemoConnection &connection, const QVariantMap &c)
{
    const int days = jsonfields::number(categoryRules(connection, c).value(QStringLiteral("sikeday")));
    // The result is finished text that customerAction stores in sikeday on fenpei and jianru, so
    // either of them starts the protection again at its full length.
    return QStringLiteral("%1天").arg(days > 0 ? days : 30);
}

// Why user may not pick c in under the company's rules; empty when he may.
// "仅管理员分配" leaves the pools to those who assign; the private-customer
// limit (0: none) counts the customers of the category group he holds as
// private and has not dealt.
QString pickInRefusal(DemoConnection &connection, const QVariantMap &user, const QVariantMap &c)
{
    // Both rules are taken from one read of the settings. The assignment rule is tested first; it
    // asks mayManage only if the rule is set, so without it no management right is needed here.
    const QJsonObject rules = categoryRules(connection, c);
    if (jsonfields::number(rules.value(QStringLiteral("fenpei"))) == 1
        && !mayManage(connection, user, c, QStringLiteral("分配")))
        return QStringLiteral("该类客户仅限管理员分配，不能拣入");
    const int limit = jsonfields::number(rules.value(QStringLiteral("sikecount")));
    // No limit is set, so the count below can be spared.
    if (limit <= 0)
        return QString();
    const int category = c.value(QStringLiteral("category")).toInt();
    const bool sale = category == 1 || category == 4;
    QSqlQuery query(connection.database());
    // The fourth value is a switch: bound as 1 it makes categories 1 and 4 count together, bound
    // as 0 it leaves the customer's own category alone. With a limit of 3, two private sale
    // customers and one financial one fill the quota for both, while rent customers are counted
    // apart. If the count fails, the pick-in is refused, not let through.
    if (!runQuery(query,
                  QStringLiteral("select count(*) from customer where companyid = ? and staffid = ? and ntype = 0 "
                                 "and sike = 1 and chengjiao = 0 and (category = ? or (? and category in (1, 4)))"),
                  {c.value(QStringLiteral("companyid")), user.value(QStringLiteral("id")), category, sale ? 1 : 0})
        || !query.next())
        return QStringLiteral("保存失败");
    // Reaching the limit is enough to refuse, since the pick-in would add one more: with a limit
    // of 3, someone holding 2 may still take a third.
    if (query.value(0).toInt() >= limit)
        return QStringLiteral("您持有的私客已达上限（%1个），不能再拣入").arg(limit);
    return QString();
}

} // namespace

// Creates and fills the tables in one transaction, carrying "ok" from step to step so that a
// failed insert stops what follows and leads to the rollback. The staff and house tables must be
// filled beforehand: without active staff no customer is generated, yet the mark is set, and a
// later call then returns at once.
bool DemoCompany::Private::prepareCustomers(DemoConnection &connection, QString *error)
{
    QSqlQuery query(connection.database());
    // A prepared database is left as it is, so that changes stored by the actions survive the next
    // start.
    if (metaSet(connection, kCustomerMeta))
        return true;
    QSqlDatabase db = connection.database();
    beginWork(db);
    bool ok = runQuery(query,
                       QStringLiteral("create table if not exists customer(id int primary key, category int, "
                                      "companyid int, name varchar, sex varchar, sexvalue int, age int, phone varchar, "
                                      "contacts varchar, needcity varchar, needarea varchar, mianji varchar, "
                                      "tmianji varchar, price varchar, tprice varchar, floor varchar, tfloor varchar, "
                                      "source varchar, tags varchar, fukuan varchar, remark varchar, state varchar, "
                                      "ntype int, sike int, sikeday varchar, staffid int, storeid int, chengjiao int, "
                                      "daikan varchar, daikancount int, follows varchar, followtime varchar, "
                                      "createtime varchar, newstate int, matchhouse varchar)"),
                       {}, error)
              && runQuery(query, QStringLiteral("create index if not exists customer_list on customer(category, createtime)"),
                          {}, error)
              && runQuery(query,
                          QStringLiteral("create table if not exists customerchange(customerid int, time varchar, "
                                         "text varchar)"),
                          {}, error);

    // Agents of the company with their stores, and listings to match.
    struct Agent { int id; int storeid; QString name; };
    // Read in the order of their ids, because the dice choose by position: another order would
    // give the customers to other agents.
    QList<Agent> agents;
    if (ok && runQuery(query, QStringLiteral("select id, storeid, name from staff where companyid = ? and state = 1 "
                                             "order by id"), {companyId}, error)) {
        while (query.next())
            agents.append({query.value(0).toInt(), query.value(1).toInt(), query.value(2).toString()});
    }
    // Both lists come from the same 200 newest listings that qualify, types 0 going to sale and
    // the rest to rent, so either list may be short or empty. The loop below checks for an empty
    // one before it rolls.
    QList<int> saleHouses, rentHouses;
    if (ok && runQuery(query, QStringLiteral("select id, types from house where housestatus = 1 and buildingNo <> '' "
                                             "order by id desc limit 200"), {}, error)) {
        while (query.next())
            (query.value(1).toInt() == 0 ? saleHouses : rentHouses) << query.value(0).toInt();
    }
    query.finish();

    const QStringList surnames{"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐", "孙", "马", "朱", "胡"};
    const QStringList given{"伟", "芳", "娜", "敏", "静", "强", "磊", "洋", "艳", "勇", "军", "杰", "娟", "涛", "明"};
    const QStringList districts{"蜀山区", "包河区", "庐阳区", "瑶海区"};
    const QStringList sources{"来电", "来访", "网络", "朋友", "扫街", "委托"};
    // Indexed by category - 1, in the order sale, rent, new house; payWays below follows the same
    // order. A financial customer uses entry 0 for the rolls, and the result is thrown away when
    // the values are bound.
    const QList<QStringList> tagSets{{"首套", "改善", "学区", "全款", "急购", "投资"},
                                     {"整租", "合租", "近地铁", "拎包入住", "短租", "公司租"},
                                     {"刚需", "改善", "投资", "学区"}};
    const QList<QStringList> payWays{{"全款", "商业贷款", "公积金贷款", "组合贷款"},
                                     {"押一付一", "押一付三", "半年付", "年付"},
                                     {"全款", "商业贷款", "公积金贷款", "组合贷款"}};
    // A financial customer comes for the loan behind a purchase; the
    // company's settings give this category no tags or pay ways.
    const QStringList financeNeeds{"咨询按揭贷款，首付三成", "需办理赎楼垫资", "咨询房产抵押贷款",
                                   "公积金贷款额度评估", "组合贷款，月供不超过8000元", "咨询二手房过桥资金"};
    const QStringList follows{"电话回访，客户仍在看房", "约了周末看房", "客户预算有调整", "客户暂不考虑", "已发房源资料"};
    // Read once, so that the times of all generated customers are measured from the same moment.
    const qint64 now = demotime::nowSeconds();
    // The seed depends on the company id alone, 7936 for company 1, so with the same staff and
    // listings a company gets the same picks again. Only the times move along with the clock.
    Dice dice{quint32(companyId * 7919 + 17)};

    QStringList placeholders;
    for (size_t i = 0; i < sizeof kCustomerColumns / sizeof *kCustomerColumns; ++i)
        placeholders << QStringLiteral("?");
    QSqlQuery insert(connection.database());
    // Prepared once and executed for each customer with new values. It is a query of its own,
    // apart from the one used for the selects.
    ok = ok && insert.prepare(QStringLiteral("insert into customer values(%1)").arg(placeholders.join(QLatin1Char(','))));
    // Ends at the first insert that fails. The test for agents keeps dice.pick from being called
    // with an empty list's size.
    for (int i = 1; ok && i <= kCustomerCount && !agents.isEmpty(); ++i) {
        // The last digit of the id decides: 0 to 3 sale, 4 to 6 rent, 7 and 8 new house, 9
        // financial. Customer 27 is a new-house one, and the 360 customers split into 144, 108, 72
        // and 36.
        const int category = i % 10 < 4 ? 1 : i % 10 < 7 ? 2 : i % 10 < 9 ? 3 : 4;
        const bool financial = category == 4;
        // The dice roll alike for every category, so that one category's
        // picks never shift another's.
        const int set = financial ? 0 : category - 1;
        // An agent is picked for pooled customers as well, because the agent's store becomes the
        // customer's store.
        const Agent &agent = agents.at(dice.pick(agents.size()));
        const int owner = dice.pick(10);   // 0-5 an agent's, 6-7 store pool, 8-9 company pool
        const int ntype = owner < 6 ? 0 : owner < 8 ? 1 : 2;
        const bool woman = dice.pick(2) == 1;
        QStringList tags;
        for (const QString &tag : tagSets.at(set)) {
            if (dice.pick(3) == 0)
                tags << tag;
        }
        QStringList pays;
        pays << dice.of(payWays.at(set));
        QStringList areas{dice.of(districts)};
        // The roll stands before the test for a repeated district, so it is used up in either
        // case. The second district follows from the id and is left out if the dice have already
        // chosen it.
        if (dice.pick(3) == 0 && !areas.contains(districts.at(i % 4)))
            areas << districts.at(i % 4);
        // From 40 to 110 square metres in steps of 10; the upper end bound below lies 20 to 70
        // above it.
        const int areaFrom = 40 + dice.pick(8) * 10;
        // A rent runs from 1000 to 2900 yuan in steps of 100, a price from 60 to 350 ten thousand
        // in steps of 10; the upper end is 500 or 30 more. Either branch uses exactly one roll.
        const int priceFrom = category == 2 ? 1000 + dice.pick(20) * 100 : 60 + dice.pick(30) * 10;
        const QList<int> &pool = category == 2 ? rentHouses : saleHouses;
        QStringList matched;
        // New-house customers start without matches: their ids would have to name projects, while
        // the pools hold listings.
        if (category != 3 && !pool.isEmpty() && dice.pick(2) == 0) {
            matched << QString::number(dice.of(pool));
            if (dice.pick(2) == 0)
                matched << QString::number(dice.of(pool));
            // Both rolls can hit the same listing. The size of this list becomes the viewed count,
            // so a listing must not stand in it twice.
            matched.removeDuplicates();
        }
        // A viewing needs a matched house, so daikancount is above 0 only together with ids in
        // matchhouse, and the text 带看 names the same number.
        const bool viewed = !matched.isEmpty() && dice.pick(2) == 0;
        const bool followed = dice.pick(4) != 0;
        // Customers lie seven hours apart with less than an hour of jitter, so a higher id is
        // always an older entry, back to about 105 days for the last. This fits newstate, which
        // marks ids 1 to 6 as new and 7 to 10 as refreshed. The follow-up bound below comes 1 to
        // 48 hours later and is capped at now, since the newest entries are only some seven hours
        // old.
        const qint64 created = now - qint64(i) * 7 * 3600 - dice.pick(3600);
        QJsonArray contacts;
        // Every seventh customer gets one further contact, whose number is built from the id:
        // customer 7 has 13900001007.
        if (i % 7 == 0)
            contacts.append(QJsonObject{{"name", dice.of(surnames) + QStringLiteral("先生")},
                                        {"phone", QStringLiteral("1390000%1").arg(1000 + i, 4, 10, QLatin1Char('0'))},
                                        {"relation", QStringLiteral("配偶")}});
        // One value per column, in the order of the create table statement. A braced list is
        // evaluated from left to right, so moving an entry also moves its rolls. The phone is
        // "13", a digit from 5 to 9 and eight digits from the id: customer 1 ends in 10007919, and
        // different ids give different endings. Private state and remaining time are given to
        // agents' customers only.
        const QVariantList values{
            i, category, companyId,
            dice.of(surnames) + dice.of(given) + (dice.pick(2) ? dice.of(given) : QString()),
            woman ? QStringLiteral("女") : QStringLiteral("男"), woman ? 2 : 1, 22 + dice.pick(40),
            QStringLiteral("13%1%2").arg(5 + dice.pick(5)).arg(10000000 + i * 7919 % 89999999),
            QString::fromUtf8(QJsonDocument(contacts).toJson(QJsonDocument::Compact)),
            QStringLiteral("合肥"), areas.join(QLatin1Char(',')), QString::number(areaFrom),
            QString::number(areaFrom + 20 + dice.pick(6) * 10), QString::number(priceFrom),
            QString::number(priceFrom + (category == 2 ? 500 : 30)), QString::number(1 + dice.pick(5)),
            QString::number(6 + dice.pick(20)), dice.of(sources), financial ? QString() : tags.join(QLatin1Char(',')),
            financial ? QString() : pays.join(QLatin1Char(',')),
            financial ? financeNeeds.at(i / 10 % financeNeeds.size()) : i % 5 == 0 ? QStringLiteral("希望尽快看房") : QString(),
            QString(QChar(QLatin1Char('A').unicode() + dice.pick(4))), ntype,
            ntype == 0 && dice.pick(3) != 0 ? 1 : 0, ntype == 0 ? QStringLiteral("%1天").arg(1 + dice.pick(30)) : QString(),
            ntype == 2 ? 0 : agent.id, agent.storeid, ntype == 0 && dice.pick(12) == 0 ? 1 : 0,
            viewed ? QStringLiteral("带看%1套").arg(matched.size()) : QString(), viewed ? matched.size() : 0,
            followed ? dice.of(follows) : QString(),
            followed ? QString::fromLatin1(demotime::fixed(qMin(now, created + 3600 * (1 + dice.pick(48))))) : QString(),
            QString::fromLatin1(demotime::fixed(created)), i <= 6 ? 1 : i <= 10 ? 2 : 0,
            matched.join(QLatin1Char(','))};
        // Bound by position, so the index here is the column's place in the table.
        for (int v = 0; v < values.size(); ++v)
            insert.bindValue(v, values.at(v));
        ok = insert.exec();
        if (!ok && error)
            *error = insert.lastError().text();
    }
    insert.finish();

    // The agent job of the second demo account sees the number rules at
    // work: full numbers of rent customers and of pooled sale customers,
    // masked ones otherwise. Its data ranges stay the agent's own, so it
    // manages no other agent's customer and opens no other agent's private one.
    if (ok && runQuery(query, QStringLiteral("select id from job where name = '置业顾问'"), {}, error) && query.next()) {
        const int job = query.value(0).toInt();
        query.finish();
        // Item, selected flag, range and sub-items of each right. A range of -1 stands for none
        // and is bound as null below.
        const QList<QVariantList> grants{{53, 1, -1, QString()}, {113, 1, -1, QStringLiteral("购房")}};
        for (const QVariantList &g : grants) {
            ok = ok && runQuery(query,
                                QStringLiteral("insert or replace into jobright(jobid, itemid, selected, range, count, sons) "
                                               "values(?, ?, ?, ?, 0, ?)"),
                                {job, g.at(0), g.at(1), g.at(2).toInt() < 0 ? QVariant() : g.at(2), g.at(3)}, error);
        }
    }
    query.finish();
    // Set inside the transaction, so the mark and the data are stored together. After a rollback
    // the mark is missing as well, and the next call tries again.
    ok = ok && setMeta(connection, kCustomerMeta, error);
    if (ok)
        commitWork(db);
    else
        rollbackWork(db);
    return ok;
}

// Collects conditions in "where" and their values in "values", then runs a count and a page query
// with the same condition. Placeholders are bound by position: whoever adds a condition must
// append its values right there and in the same order, or the later criteria get the wrong ones.
Reply DemoCompany::Private::customerPosts(const Request &request)
{
    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        const int category = categoryOfType(request);
        const ListPage page = listPageOf(request, 20, kMaxCustomerPage);

        // The company and the category come first; listCondition then appends its text and its
        // values together. The criteria below are joined with "and", so they can narrow what the
        // user may see but not widen it.
        QStringList where{QStringLiteral("c.companyid = ?"), QStringLiteral("c.category = ?")};
        QVariantList values{user.value(QStringLiteral("companyid")), category};
        where << customerrights::listCondition(connection, user, category, &values);
        // Adds a text criterion unless its field is empty, and binds the pattern once for each
        // placeholder in the condition. "phone" and "key" look into two columns and so get it
        // twice.
        auto like = [&](const QString &field, const QString &sql) {
            const QString text = request.field(field).trimmed();
            if (text.isEmpty())
                return;
            where << sql;
            const int count = sql.count(QLatin1Char('?'));
            for (int i = 0; i < count; ++i)
                values << likeText(text);
        };
        like(QStringLiteral("name"), QStringLiteral("c.name like ? escape '\\'"));
        // The contacts column is JSON text and is searched as a whole, so a further contact's
        // number finds the customer too.
        like(QStringLiteral("phone"), QStringLiteral("(c.phone like ? escape '\\' or c.contacts like ? escape '\\')"));
        // The daily report's chooser: one text for the name or the number.
        like(QStringLiteral("key"), QStringLiteral("(c.name like ? escape '\\' or c.phone like ? escape '\\')"));
        like(QStringLiteral("followkey"), QStringLiteral("c.follows like ? escape '\\'"));
        // The column name goes into the statement as text, which is possible because it comes from
        // these two literals and not from the request.
        for (const QString &field : {QStringLiteral("tags"), QStringLiteral("fukuan")}) {
            const QString text = request.field(field).trimmed();
            if (text.isEmpty())
                continue;
            // One chosen entry of the comma list, matched whole.
            where << QStringLiteral("(',' || c.%1 || ',') like ? escape '\\'").arg(field);
            // Commas around both the column and the wanted entry make it match whole: ",首套,学区,"
            // contains ",学区,", whereas "学" finds nothing. The first and last entries match as
            // well, thanks to the added commas.
            values << likeText(QLatin1Char(',') + text + QLatin1Char(','));
        }
        const QString status = request.field(QStringLiteral("status"));
        if (status == QLatin1String("0"))
            where << QStringLiteral("c.daikancount = 0");
        else if (status == QLatin1String("1"))
            where << QStringLiteral("c.daikancount > 0");
        // The request's numbers are not those of ntype: "2" is the company's pool with ntype 2,
        // but "3" is the store's pool with ntype 1. "1" asks for private customers of all agents,
        // "4" for the user's own, private or not. Another value sets no condition.
        const QString kind = request.field(QStringLiteral("gongsitype"));
        if (kind == QLatin1String("1")) {
            where << QStringLiteral("c.ntype = 0 and c.sike = 1");
        } else if (kind == QLatin1String("2")) {
            where << QStringLiteral("c.ntype = 2");
        } else if (kind == QLatin1String("3")) {
            where << QStringLiteral("c.ntype = 1");
        } else if (kind == QLatin1String("4")) {
            where << QStringLiteral("c.ntype = 0 and c.staffid = ?");
            values << user.value(QStringLiteral("id"));
        }
        if (const int store = positiveIntId(request, QStringLiteral("searchstoreid"))) {
            where << QStringLiteral("c.storeid = ?");
            values << store;
        }
        if (const int staff = positiveIntId(request, QStringLiteral("userid"))) {
            where << QStringLiteral("c.staffid = ?");
            values << staff;
        }
        // The stored time begins with the day in year-first, zero-padded form, so comparing its
        // first ten characters as text gives the order of the days.
        const QString from = dateBound(request.field(QStringLiteral("fbtimeone")));
        if (!from.isEmpty()) {
            where << QStringLiteral("substr(c.createtime, 1, 10) >= ?");
            values << from;
        }
        // The last day is included whole, because the hour is cut off before the comparison: an
        // entry made late that evening still counts.
        const QString to = dateBound(request.field(QStringLiteral("fbtimetwo")));
        if (!to.isEmpty()) {
            where << QStringLiteral("substr(c.createtime, 1, 10) <= ?");
            values << to;
        }
        QStringList states;
        for (const QString &code : request.field(QStringLiteral("clientstate")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (code.trimmed().size() == 1 && QStringLiteral("ABCD").contains(code.trimmed()))
                states << code.trimmed();
        }
        // Tests the field as sent, not the letters that were accepted. "A,C" gives two
        // placeholders; a filter without one valid letter gives the condition 0 and an empty list,
        // where skipping it would show all states.
        if (!request.field(QStringLiteral("clientstate")).isEmpty()) {
            QStringList marks;
            for (const QString &state : qAsConst(states)) {
                marks << QStringLiteral("?");
                values << state;
            }
            where << (marks.isEmpty() ? QStringLiteral("0") : QStringLiteral("c.state in (%1)").arg(marks.join(QLatin1Char(','))));
        }

        // Column names cannot be bound as values, so the request sends a code and the statement
        // gets the name from this table. An unknown code falls back to the newest entries first.
        static const QMap<QString, QString> sortColumns{{"1", "c.createtime"}, {"2", "c.name"}, {"3", "c.followtime"},
                                                        {"4", "c.state"}};
        const QString field = request.field(QStringLiteral("field"));
        const QString direction = request.field(QStringLiteral("sort")) == QLatin1String("2") ? QStringLiteral("desc")
                                                                                              : QStringLiteral("asc");
        // The id at the end makes the order unambiguous. Rows with the same state or name could
        // otherwise change places between two requests and appear on two pages or on none.
        QString order = sortColumns.contains(field) ? QStringLiteral("%1 %2, c.id desc").arg(sortColumns.value(field), direction)
                                                    : QStringLiteral("c.createtime desc, c.id desc");

        const QString condition = where.join(QStringLiteral(" and "));
        QSqlQuery query(connection.database());
        if (!runQuery(query, QStringLiteral("select count(*) from customer c where ") + condition, values) || !query.next())
            return failed(query.lastError().text());
        const int total = query.value(0).toInt();
        query.finish();
        // A copy with two more values: limit and offset stand last in the page query, and the
        // count query has no placeholders for them.
        QVariantList pageValues = values;
        pageValues << page.size << page.offset();
        // The left join keeps customers without an agent, as in the pools; an inner join would
        // lose them, and the rows would no longer agree with the total.
        if (!runQuery(query,
                      QStringLiteral("select c.*, s.name, s.phone from customer c left join staff s on s.id = c.staffid "
                                     "where %1 order by %2 limit ? offset ?")
                          .arg(condition, order),
                      pageValues))
            return failed(query.lastError().text());
        QJsonArray rows;
        const QSqlRecord record = query.record();
        while (query.next()) {
            QVariantMap c;
            // The last two columns are the agent's name and phone. They stay out of the map, where
            // they would replace the customer's own "name" and "phone"; below they are read by
            // position.
            for (int i = 0; i < record.count() - 2; ++i)
                c.insert(record.fieldName(i), query.value(i));
            const int ntype = c.value(QStringLiteral("ntype")).toInt();
            // A pooled customer shows its pool in place of an agent, and its authorphone is left
            // empty.
            const QString author = ntype == 0 ? query.value(record.count() - 2).toString()
                                   : ntype == 1 ? QStringLiteral("门店公客") : QStringLiteral("公司公客");
            QStringList houses;
            const int cat = c.value(QStringLiteral("category")).toInt();
            // The phone goes out masked here, while customerDetails sends it in full. A financial
            // customer takes the state labels of category 1.
            rows.append(QJsonObject{
                {"id", c.value("id").toInt()},
                {"name", c.value("name").toString()},
                {"sex", c.value("sex").toString()},
                {"phone", maskedPhone(c.value("phone").toString())},
                {"demand", demandText(c)},
                {"cth", matchedCountText(connection, cat, c.value("matchhouse").toString())},
                {"daikan", c.value("daikan").toString()},
                {"follows", c.value("follows").toString()},
                {"status", c.value("daikancount").toInt() > 0 ? QStringLiteral("已带看") : QStringLiteral("未带看")},
                {"time", demotime::serverForm(c.value("createtime").toString())},
                {"qianyue", c.value("chengjiao").toInt() == 1},
                {"tag", QJsonArray::fromStringList(c.value("tags").toString().split(',', Qt::SkipEmptyParts))},
                {"fukuan", c.value("fukuan").toString()},
                {"sike", c.value("sike").toInt() == 1},
                {"author", author},
                {"authorphone", ntype == 0 ? query.value(record.count() - 1).toString() : QString()},
                {"storeid", c.value("storeid").toInt()},
                {"newstate", c.value("newstate").toInt()},
                {"followtime", demotime::serverForm(c.value("followtime").toString())},
                {"clientstate", stateLabel(cat == 4 ? 1 : cat, c.value("state").toString())},
            });
        }
        // The total is that of the whole condition, not of this page, so the pages can be counted
        // from it.
        return done(QJsonObject{{"total", total}, {"data", rows}});
    });
}

// Checks in a fixed order: the user is signed in, the customer exists in his company, and he may
// open it. The data is put together only after that.
Reply DemoCompany::Private::customerDetails(const Request &request)
{
    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        const QVariantMap c = customerRecord(connection, positiveIntId(request, QStringLiteral("id")));
        // A customer of another company gets the same answer as a missing one, so the reply does
        // not tell the two apart.
        if (c.isEmpty() || c.value(QStringLiteral("companyid")) != user.value(QStringLiteral("companyid")))
            return refused(QStringLiteral("该客户不存在或已被删除"));
        if (!customerrights::mayOpen(connection, user, c))
            return refused(QStringLiteral("您当前没有查看该客户详情页的权限！"));
        const int ntype = c.value(QStringLiteral("ntype")).toInt();
        QSqlQuery query(connection.database());
        QString author, authorPhone, storeName;
        // The ntype test keeps the agent's name and phone empty for a pooled customer, even if its
        // staffid names someone.
        if (runQuery(query, QStringLiteral("select name, phone from staff where id = ?"), {c.value("staffid")})
            && query.next() && ntype == 0) {
            author = query.value(0).toString();
            authorPhone = query.value(1).toString();
        }
        query.finish();
        // Looked up for pooled customers as well, since the storeid does not depend on there being
        // an agent.
        if (runQuery(query, QStringLiteral("select name from store where id = ?"), {c.value("storeid")}) && query.next())
            storeName = query.value(0).toString();
        query.finish();
        const int cat = c.value(QStringLiteral("category")).toInt();
        // The state goes out twice, as the bare letter and as its label. Matches are projects for
        // a new-house customer and listings for the others. "own" needs ntype 0 beside the agent's
        // id, so a pooled customer is nobody's own.
        QJsonObject data{
            {"id", c.value("id").toInt()},
            {"age", c.value("age").toInt()},
            {"sexvalue", c.value("sexvalue").toInt()},
            {"sex", c.value("sex").toString()},
            {"name", c.value("name").toString()},
            {"phone", c.value("phone").toString()},
            {"contacts", furtherContactsOf(c)},
            {"daikancount", c.value("daikancount").toInt()},
            {"demand", QJsonObject{{"needcity", c.value("needcity").toString()},
                                   {"needarea", c.value("needarea").toString()},
                                   {"mianji", c.value("mianji").toString()},
                                   {"tmianji", c.value("tmianji").toString()},
                                   {"price", c.value("price").toString()},
                                   {"tprice", c.value("tprice").toString()},
                                   {"floor", c.value("floor").toString()},
                                   {"tfloor", c.value("tfloor").toString()}}},
            {"matchhouse", cat == 3 ? matchedProjects(newHouseProjects, c.value("matchhouse").toString())
                                    : matchedHouses(connection, c.value("matchhouse").toString())},
            {"baobei", QJsonArray()},
            {"source", c.value("source").toString()},
            {"tag", QJsonArray::fromStringList(c.value("tags").toString().split(',', Qt::SkipEmptyParts))},
            {"fukuan", c.value("fukuan").toString()},
            {"remark", c.value("remark").toString()},
            {"state", c.value("state").toString()},
            {"sike", c.value("sike").toInt() == 1},
            {"sikeday", c.value("sikeday").toString()},
            {"author", author},
            {"storename", storeName},
            {"authorstoreid", c.value("storeid").toInt()},
            {"authorphone", authorPhone},
            {"chengjiao", c.value("chengjiao").toInt() == 1},
            {"ntype", ntype},
            {"own", ntype == 0 && c.value("staffid") == user.value("id")},
            {"clientstate", stateLabel(cat == 4 ? 1 : cat, c.value("state").toString())},
        };
        return done(data);
    });
}

// Carries out one action word: finds the customer, asks actionRefusal, checks the state the action
// needs, then writes. The branches return early on a refusal or a failed update, so reaching the
// end means the change is stored.
Reply DemoCompany::Private::customerAction(const Request &request, const QString &action)
{
    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        QSqlQuery query(connection.database());
        // The phone-call service names the customer as "itemid", beside the
        // listings and contracts it serves.
        const QString idField = action == QLatin1String("phonex") ? QStringLiteral("itemid") : QStringLiteral("id");
        const QVariantMap c = customerRecord(connection, positiveIntId(request, idField));
        if (c.isEmpty() || c.value("companyid") != user.value("companyid"))
            return refused(QStringLiteral("该客户不存在或已被删除"));
        // Answered ahead of actionRefusal, which has no branch for this word and would refuse it.
        // Nothing is stored.
        if (action == QLatin1String("phonex"))
            return safeNumber(c, request.field(QStringLiteral("wphone")));
        const QString refusal = actionRefusal(connection, user, c, action);
        if (!refusal.isEmpty())
            return refused(refusal);
        if (action == QLatin1String("matchhouse")) {
            // A matched house is a listing of the company; a new-house
            // customer's projects are the project list's.
            const int category = c.value(QStringLiteral("category")).toInt();
            // All ids are checked before anything is written, so one wrong id leaves the old
            // matches untouched. "12, 15,12" is stored as "12,15"; an empty field passes the loop
            // and clears the matches.
            QStringList ids;
            for (const QString &part : request.field(QStringLiteral("ids")).split(',', Qt::SkipEmptyParts)) {
                bool ok = false;
                const int id = part.trimmed().toInt(&ok);
                if (!ok || id <= 0)
                    return refused(QStringLiteral("房源编号不正确"));
                // Only listings are looked up here. A project id is stored unchecked, and
                // matchedProjects gives it a substitute name if the list does not know it.
                if (category != 3) {
                    QSqlQuery house(connection.database());
                    if (!runQuery(house, QStringLiteral("select 1 from house where id = ? and companyid = ?"),
                                  {id, c.value(QStringLiteral("companyid"))})
                        || !house.next())
                        return refused(QStringLiteral("房源编号不正确"));
                }
                ids << QString::number(id);
            }
            // A repeated id would be shown twice in the detail and counted twice in the list's 已配
            // text.
            ids.removeDuplicates();
            if (!runQuery(query, QStringLiteral("update customer set matchhouse = ? where id = ?"),
                          {ids.join(','), c.value("id")}))
                return failed(query.lastError().text());
            return done();
        }
        const int id = c.value("id").toInt();
        // Notes a change of ownership or a deal under the acting user's name, such as "name：拣入".
        // It uses its own query and is called after the update has succeeded; its own failure does
        // not turn the action into an error.
        auto log = [&](const QString &text) {
            QSqlQuery note(connection.database());
            runQuery(note, QStringLiteral("insert into customerchange values(?, ?, ?)"),
                     {id, stampNow(), QStringLiteral("%1：%2").arg(user.value("name").toString(), text)});
        };
        if (action == QLatin1String("fenpei")) {
            QSqlQuery staff(connection.database());
            // The new owner must be active and of the user's company. A missing or wrong staffid
            // finds no row and is refused.
            if (!runQuery(staff, QStringLiteral("select id, storeid, name from staff where id = ? and companyid = ? and state = 1"),
                          {positiveIntId(request, QStringLiteral("staffid")), user.value("companyid")})
                || !staff.next())
                return refused(QStringLiteral("请选择有效的员工"));
            // The customer moves to the new agent's store and, through ntype 0, out of any pool.
            // The private flag sike is not touched, unlike in jianru, which sets it.
            if (!runQuery(query, QStringLiteral("update customer set staffid = ?, storeid = ?, ntype = 0, sikeday = ? "
                                                "where id = ?"),
                          {staff.value(0), staff.value(1), protectionText(connection, c), id}))
                return failed(query.lastError().text());
            log(QStringLiteral("分配给%1").arg(staff.value(2).toString()));
        } else if (action == QLatin1String("gongke")) {
            const QString type = request.field(QStringLiteral("type"));
            if (type != QLatin1String("0") && type != QLatin1String("1"))
                return refused(QStringLiteral("请选择公客类型"));
            // A pooled customer cannot be moved on to the other pool directly; it has to be
            // assigned or picked in first.
            if (c.value("ntype").toInt() != 0)
                return refused(QStringLiteral("该客户已是公客"));
            // Type "0" becomes ntype 1, the store's pool, and "1" becomes ntype 2, the company's.
            // The storeid is kept on purpose: actionRefusal compares it when someone picks the
            // customer in.
            if (!runQuery(query, QStringLiteral("update customer set ntype = ?, sike = 0, sikeday = '', staffid = 0 "
                                                "where id = ?"),
                          {type == QLatin1String("0") ? 1 : 2, id}))
                return failed(query.lastError().text());
            log(type == QLatin1String("0") ? QStringLiteral("转入门店公客") : QStringLiteral("转入公司公客"));
        } else if (action == QLatin1String("jianru")) {
            // actionRefusal lets a customer with ntype 0 pass, so this test is what keeps an
            // agent's customer from being taken over by picking in.
            if (c.value("ntype").toInt() == 0)
                return refused(QStringLiteral("该客户不在公客池中"));
            const QString ruleRefusal = pickInRefusal(connection, user, c);
            if (!ruleRefusal.isEmpty())
                return refused(ruleRefusal);
            // Makes the customer private to the user with a full protection period. The store is
            // replaced as well, since a customer from the company's pool may have come from
            // another store.
            if (!runQuery(query, QStringLiteral("update customer set ntype = 0, sike = 1, sikeday = ?, staffid = ?, "
                                                "storeid = ? where id = ?"),
                          {protectionText(connection, c), user.value("id"), user.value("storeid"), id}))
                return failed(query.lastError().text());
            log(QStringLiteral("拣入"));
        } else if (action == QLatin1String("qianyue")) {
            // Dealt once: a second mark would stand twice in its transfers.
            if (c.value("chengjiao").toInt() == 1)
                return refused(QStringLiteral("该客户已成交"));
            if (!runQuery(query, QStringLiteral("update customer set chengjiao = 1 where id = ?"), {id}))
                return failed(query.lastError().text());
            log(QStringLiteral("标记成交"));
        } else if (action == QLatin1String("delete")) {
            // Removes the customer's row alone; no note is written for it.
            if (!runQuery(query, QStringLiteral("delete from customer where id = ?"), {id}))
                return failed(query.lastError().text());
        } else if (action == QLatin1String("changestate")) {
            const QString state = request.field(QStringLiteral("state"));
            // The length has to be tested too, because contains is true for an empty text and for
            // "AB".
            if (state.size() != 1 || !QStringLiteral("ABCD").contains(state))
                return refused(QStringLiteral("请选择客户状态"));
            if (!runQuery(query, QStringLiteral("update customer set state = ? where id = ?"), {state, id}))
                return failed(query.lastError().text());
        }
        return done();
    });
}

// The handlers keep a plain pointer to this object, so it must live as long as the server may call
// them.
void DemoCompany::Private::installCustomers(StandinServer &server)
{
    Private *p = this;
    server.setHandler(QStringLiteral("app/clientposts"), [p](const Request &r) { return p->customerPosts(r); });
    server.setHandler(QStringLiteral("app/clientdetails"), [p](const Request &r) { return p->customerDetails(r); });
    // The second word of each pair is what actionRefusal and customerAction compare with. A word
    // spelled differently in one place would be answered with the general refusal.
    const QList<QPair<QString, QString>> actions{{"app/clientfenpei", "fenpei"},       {"app/clientgongke", "gongke"},
                                                 {"app/clientjianru", "jianru"},       {"app/clientqianyue", "qianyue"},
                                                 {"app/clientdelete", "delete"},       {"app/clientchangestate", "changestate"},
                                                 {"app/matchhouse", "matchhouse"}};
    for (const auto &action : actions) {
        // Copied into the handler, because the list is gone by the time a request arrives.
        const QString name = action.second;
        server.setHandler(action.first, [p, name](const Request &r) { return p->customerAction(r, name); });
    }
}

} // namespace standin
