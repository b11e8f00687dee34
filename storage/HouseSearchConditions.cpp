/*
 * Builds the SQL condition that decides which listings a list or count covers, from the user's
 * rights, the chosen category, a history list and the typed search criteria. searchCondition
 * collects these as separate parts in that order and joins them at the end; getSearchWhere is the
 * entry that opens the thread's connections and reads the user row for it. A keyword takes its own
 * path: it is split at spaces and getWordWhere turns each word into a group of alternatives around
 * the word index. getKeyWordLookups walks the same words but succeeds only when every one of them
 * can be answered by look-ups alone. Both paths must agree on which words are special, so the word
 * tables below serve both.
 */
#include "storage/CommunityMessage_DataSqlTable.h"
#include "core/JsonFields.h"
#include "core/RecordId.h"
#include "HouseMessage_DataSqlTable.h"

#include "HouseBookSet_SqlTable.h"
#include "HouseQuerySupport.h"
#include "HouseWordIndex.h"
#include "core/AppGlobals.h"
#include "core/Scrambler.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Stored texts are compared in their scrambled form; typed values only ever
// travel as bound values. Contains-tests on scrambled texts go through the
// word index (HouseWordIndex.h). Role people are found by their scrambled
// phone with instr(): the scrambled forms are Base64 text, so LIKE, which
// ignores the case of ASCII letters, could find another value's scrambled
// form. Length tests
// read NULL as empty: an empty text can arrive as NULL, and columns added by
// a schema update hold NULL.

namespace {
using HouseQuery::decimalOf;
using HouseQuery::decimalText;
using HouseQuery::integerOf;

// The column name goes into the statement text as it stands, so callers pass fixed names from the
// code; only the scrambled value is bound.
SqlCondition equalsScrambled(const QString &column, const QString &plain)
{
    return SqlCondition(column + QStringLiteral(" = ?"), {getMiWen(plain)});
}

// For columns compared with unscrambled text, such as createtime, or for a value the caller has
// already scrambled, such as ownKey.
SqlCondition equalsText(const QString &column, const QString &text)
{
    return SqlCondition(column + QStringLiteral(" = ?"), {text});
}

// The plain text of a scrambled column holds plain. The scrambled form of a
// part of a text is not a part of the text's scrambled form, so the test
// goes through the word index and the listings' plain texts.
SqlCondition containsPlain(const QString &column, const QString &plain)
{
    // The connection is the calling thread's own, so off the GUI thread a ThreadConnections scope
    // must be alive in some caller.
    return HouseWordIndex::containsWord(HouseQuery::database(CompanyDB), plain, {column});
}

// An in-test over the scrambled non-empty pieces; none matches nothing.
SqlCondition inScrambled(const QString &column, const QString &list)
{
    // Marks and values grow in step, one "?" for each bound value. Two usable pieces give
    // "district in(?,?)" with two values.
    QStringList marks;
    QVariantList values;
    const QStringList parts = list.split(QLatin1Char(','), Qt::KeepEmptyParts);
    for (const QString &part : parts) {
        const QString value = getMiWen(part);
        // The check is on the scrambled value, not on the piece, so a piece that scrambles to
        // nothing takes neither a mark nor a value.
        if (value.isEmpty())
            continue;
        marks << QStringLiteral("?");
        values << value;
    }
    // With no marks left the text is "column in()", which SQLite accepts and which is true for no
    // row. The test therefore narrows to nothing instead of dropping out.
    return SqlCondition(QStringLiteral("%1 in(%2)").arg(column, marks.join(QLatin1Char(','))), values);
}

// The member is turned into a number before it enters the statement text, so no typed characters
// reach the SQL. "3" in "hall = %1" gives "hall = 3", and a text that is no number gives "hall =
// 0".
SqlCondition integerTest(const QString &test, const QString &member)
{
    return SqlCondition(test.arg(integerOf(member)));
}

// Works as integerTest does, for fractions: "12.50" in "price >= %1" becomes "price >= 12.5".
// Going through decimalText keeps all the digits of the bound, where the default number formatting
// of arg() would round to six.
SqlCondition decimalTest(const QString &test, const QString &member)
{
    return SqlCondition(test.arg(decimalText(decimalOf(member))));
}

// Listings of the estates whose name, other names, address or pinyin match
// the pattern. One statement: the estates are a subquery.
SqlCondition estateTest(const QString &pattern)
{
    // A select from a table that does not exist would fail the whole statement. The empty in-test
    // matches nothing instead, so the tests that callers join to it with "or" still work.
    if (!HouseQuery::hasCompanyTable(QStringLiteral("community")))
        return SqlCondition(QStringLiteral("mycommunityid in()"));
    const SqlCondition texts = CommunityMessage_DataSqlTable::textsLike(pattern);
    return SqlCondition(QStringLiteral("mycommunityid in(select id from community where %1)").arg(texts.text), texts.values);
}

// The results are written into the statement unbound, so this is the gate for them: a piece that
// RecordId cannot read is dropped, and what goes on is the text made from the parsed id, not the
// stored piece.
QStringList recordTexts(const QStringList &pieces)
{
    QStringList numbers;
    for (const QString &piece : pieces) {
        RecordId id;
        if (RecordId::read(piece, &id))
            numbers << id.toString();
    }
    return numbers;
}

// "(sf = 0 and stype = 0)", then one length test per role word the member holds.
void addRoleTests(QList<SqlCondition> &parts, const QString &member, const QStringList &words, const QString &comparison)
{
    // Added whenever the member is set, even if it holds none of the words. Word i belongs to role
    // column i, so words must follow the order of roleColumns() and must not be longer than it. A
    // member holding the first and fifth words with "> 0" adds length tests on columns 0 and 4.
    parts << SqlCondition(QStringLiteral("(sf = 0 and stype = 0)"));
    for (int i = 0; i < words.size(); ++i) {
        if (member.contains(words.at(i)))
            parts << SqlCondition(QStringLiteral("length(ifnull(%1, '')) %2").arg(HouseMessage_DataSqlTable::roleColumns().at(i), comparison));
    }
}

// Looks the name up in the staff list of the company dictionary. The loop runs to the end, so
// among staff of the same name the last one wins; an unknown name gives an empty phone.
QString staffPhone(HouseMessage_DataSqlTable &table, const QString &name)
{
    QString phone;
    const QList<QVariantMap> staff = table.jsonToMapVector(HouseQuery::dictionaryText(QStringLiteral("stafflist")));
    for (const QVariantMap &member : staff) {
        if (jsonfields::text(member.value(QStringLiteral("name"))) == name)
            phone = jsonfields::text(member.value(QStringLiteral("phone")));
    }
    return phone;
}
} // namespace

namespace HouseQuery {

// The order of the parts matters: everything that rights, category and history impose comes first,
// and the typed criteria follow from fixedParts on. Several parts read the databases while being
// built, so a worker thread must hold a ThreadConnections scope around the call.
SqlCondition searchCondition(HouseMessage_DataSqlTable &table, const UserMessage_DataSqlTable::UserMessageRow &user,
                             const SearchParamValue &param, int category, int idListKind, bool statusOnly,
                             bool *criteria)
{
    const UserMessage_DataSqlTable::UserMessageData &record = user.data;
    const QString storeId = record.userinfo.storeid.toString();
    // Scrambled once here because userphone and the role columns are compared in scrambled form.
    // It is bound wherever a test asks for the user's own listings.
    const QString ownKey = getMiWen(userKey);
    QList<SqlCondition> parts;

    // Rows with company 0 pass for every company. The brackets keep the "or" inside this part when
    // the parts are joined.
    parts << SqlCondition(QStringLiteral("(companyid = %1 or companyid = 0)").arg(record.companyid.toString()));

    // A manager skips this whole block and is limited by company, category and criteria only.
    if (!record.userinfo.ismanager) {
        const QList<UserMessage_DataSqlTable::AuthItem> rights = rightsOf(user.userauth);
        // Listings with stype 0 are visible across stores, the others only within the user's own
        // store.
        parts << SqlCondition(QStringLiteral("(stype = 0 or storeid = %1)").arg(storeId));
        // The right consulted follows the kind of listing: categories 2, 4 and 5 are the ones with
        // types = 0 below, and 1, 3 and 6 the ones with types = 1. Any other category keeps 0 and
        // gets no test on newstate.
        int statesRight = 0;
        if (category == 2 || category == 4 || category == 5)
            statesRight = 114;
        else if (category == 1 || category == 3 || category == 6)
            statesRight = 115;
        if (statesRight) {
            // The right's sons are the states the user may see. The user's own listings are joined
            // with "or", so they stay visible in any state; if the right yields no state, they are
            // all that is left.
            SqlCondition states = inScrambled(QStringLiteral("newstate"), findRight(rights, statesRight).sons);
            states.append(equalsText(QStringLiteral("userphone"), ownKey), QStringLiteral(" or "));
            parts << states.bracketed();
        }
        // There are three outcomes for listings with suopan = 1: a selected right with store range
        // shows those of the user's store, a selected right with another range adds no test and
        // shows them all, and without the right only the user's own remain.
        const UserMessage_DataSqlTable::AuthItem locked = findRight(rights, 102);
        if (locked.selected) {
            if (locked.range == UserMessage_DataSqlTable::AuthRangeStore)
                parts << SqlCondition(QStringLiteral("((suopan = 1 and storeid = %1) or suopan = 0)").arg(storeId));
        } else {
            parts << SqlCondition(QStringLiteral("(suopan = 0 or (suopan = 1 and userphone = ?))"), {ownKey});
        }
        // No right lifts this one: listings with fengpan = 1 never reach a user who is not a
        // manager.
        parts << SqlCondition(QStringLiteral("(fengpan = 0)"));
    }

    const SqlCondition status(QStringLiteral("housestatus = 1"));
    // Categories 3 and 4 demand housestatus = 1 in any case; 1, 2, 5 and 6 do so only with
    // statusOnly. A category outside 1 to 6 adds no test here.
    switch (category) {
    case 1:
        parts << SqlCondition(QStringLiteral("types = 1")) << equalsText(QStringLiteral("userphone"), ownKey);
        if (statusOnly)
            parts << status;
        break;
    case 2: {
        // A listing counts as the user's own if the user published it or stands in one of its role
        // columns. A role column holds more than the bare phone, hence instr() instead of
        // equality. The key is bound once for userphone and once more for each role column.
        SqlCondition own = equalsText(QStringLiteral("userphone"), ownKey);
        for (const QString &role : HouseMessage_DataSqlTable::roleColumns())
            own.append(SqlCondition(QStringLiteral("instr(%1, ?) > 0").arg(role), {ownKey}), QStringLiteral(" or "));
        parts << SqlCondition(QStringLiteral("types = 0")) << own.bracketed();
        if (statusOnly)
            parts << status;
        break;
    }
    case 3:
        parts << SqlCondition(QStringLiteral("types = 1")) << status;
        break;
    case 4:
        parts << SqlCondition(QStringLiteral("types = 0")) << status;
        break;
    case 5:
    case 6:
        parts << SqlCondition(category == 5 ? QStringLiteral("types = 0") : QStringLiteral("types = 1"));
        if (statusOnly)
            parts << status;
        break;
    default:
        break;
    }

    // Kinds 1 to 3 pick the column at index kind - 1; any other value means no restriction to a
    // history.
    if (idListKind >= 1 && idListKind <= 3) {
        static const char *const columns[] = {"readhistory", "likehistory", "noticehistory"};
        const QStringList ids = recordTexts(historyIds(QString::fromLatin1(columns[idListKind - 1])));
        // An empty history gives "id in()" and so an empty list, not the full one.
        parts << SqlCondition(QStringLiteral("id in(%1)").arg(ids.join(QLatin1Char(','))));
    }

    // Marks where the typed criteria begin. Parts that do not come from the search form must be
    // added above this line, or the criteria result at the end would report them as a search.
    const int fixedParts = parts.size();
    const SearchParamValue &p = param;
    if (!p.keyword.isEmpty())
        parts << table.getKeyWordWhere(p.keyword);
    if (!p.communityName.isEmpty()) {
        // An estate can match through the community table or through the name stored with the
        // listing itself. Both are alternatives of one part, so they are bracketed together.
        SqlCondition estate = estateTest(sqllike::containing(p.communityName));
        estate.append(containsPlain(QStringLiteral("name"), p.communityName), QStringLiteral(" or "));
        parts << estate.bracketed();
    }
    if (!p.districtNames.isEmpty())
        parts << inScrambled(QStringLiteral("district"), p.districtNames);
    if (!p.buildingNumber.isEmpty())
        parts << equalsScrambled(QStringLiteral("buildingNo"), p.buildingNumber);
    if (!p.roomNumber.isEmpty())
        parts << equalsScrambled(QStringLiteral("roomNo"), p.roomNumber);
    // A text that is no id becomes "id = 0", which finds nothing, so a mistyped number does not
    // widen the search.
    if (!p.houseNumber.isEmpty())
        parts << SqlCondition(QStringLiteral("id = %1").arg(HouseQuery::listingIdOf(p.houseNumber)));
    if (!p.contactPhone.isEmpty())
        parts << containsPlain(QStringLiteral("contacts"), p.contactPhone);
    if (!p.houseTypeName.isEmpty())
        parts << equalsScrambled(QStringLiteral("housetype"), p.houseTypeName);
    if (!p.hallCount.isEmpty())
        parts << integerTest(QStringLiteral("hall = %1"), p.hallCount);
    if (!p.roomCount.isEmpty())
        parts << integerTest(QStringLiteral("room = %1"), p.roomCount);
    if (!p.bathCount.isEmpty())
        parts << integerTest(QStringLiteral("huxingwei = %1"), p.bathCount);
    if (!p.renovationName.isEmpty())
        parts << equalsScrambled(QStringLiteral("renovation"), p.renovationName);
    if (!p.towardName.isEmpty())
        parts << equalsScrambled(QStringLiteral("toward"), p.towardName);
    // Any text other than the "has keys" one selects havekeys = 0. The photo, follow, school and
    // garage states below are read in the same two-way manner.
    if (!p.keyState.isEmpty())
        parts << SqlCondition(QStringLiteral("havekeys = %1").arg(p.keyState == QStringLiteral("有钥匙") ? 1 : 0));
    if (!p.photoState.isEmpty())
        parts << SqlCondition(QStringLiteral("length(ifnull(photo, '')) %1 0").arg(p.photoState == QStringLiteral("有图") ? QStringLiteral(">") : QStringLiteral("<=")));
    if (!p.facilityName.isEmpty())
        parts << containsPlain(QStringLiteral("peitao"), p.facilityName);
    if (!p.trafficName.isEmpty())
        parts << containsPlain(QStringLiteral("traffic"), p.trafficName);
    if (!p.viewingTimeName.isEmpty())
        parts << equalsScrambled(QStringLiteral("seetime"), p.viewingTimeName);
    if (!p.moveInTimeName.isEmpty())
        parts << equalsScrambled(QStringLiteral("ruzhutime"), p.moveInTimeName);
    if (!p.rentWayName.isEmpty())
        parts << equalsScrambled(QStringLiteral("rentway"), p.rentWayName);
    if (!p.payWayName.isEmpty())
        parts << equalsScrambled(QStringLiteral("payway"), p.payWayName);
    if (!p.tagName.isEmpty())
        parts << containsPlain(QStringLiteral("tags"), p.tagName);
    if (!p.sourceName.isEmpty())
        parts << equalsScrambled(QStringLiteral("source"), p.sourceName);
    // The rent bounds and the price bounds further down test the same price column. When both
    // pairs are set, all of their bounds are added.
    if (!p.rentMin.isEmpty())
        parts << decimalTest(QStringLiteral("price >= %1"), p.rentMin);
    if (!p.rentMax.isEmpty())
        parts << decimalTest(QStringLiteral("price <= %1"), p.rentMax);
    // The two halves of the name are read independently: "公司公盘" gives stype = 0 and sf = 0, and a
    // text with neither word gives stype = 1 and sf = 1.
    if (!p.visibilityName.isEmpty())
        parts << SqlCondition(QStringLiteral("stype = %1 and sf = %2")
                                  .arg(p.visibilityName.contains(QStringLiteral("公司")) ? 0 : 1)
                                  .arg(p.visibilityName.contains(QStringLiteral("公盘")) ? 0 : 1));
    if (!p.followState.isEmpty())
        parts << SqlCondition(QStringLiteral("length(ifnull(follows, '')) %1 0").arg(p.followState == QStringLiteral("有跟进") ? QStringLiteral(">") : QStringLiteral("=")));
    // Having a school needs only one of the two columns filled; having none needs both empty.
    if (!p.schoolState.isEmpty())
        parts << SqlCondition(p.schoolState == QStringLiteral("有学区")
                                  ? QStringLiteral("(length(ifnull(primaryschool, '')) > 0 or length(ifnull(middleschool, '')) > 0)")
                                  : QStringLiteral("(length(ifnull(primaryschool, '')) = 0 and length(ifnull(middleschool, '')) = 0)"));
    if (!p.storeStaffJson.isEmpty()) {
        // The member is a JSON object with a store name and a staff phone. Each key is used on its
        // own, so a pick of a store without a person tests storename alone.
        const QVariantMap picked = table.jsonToVariantMap(p.storeStaffJson);
        const QString storeName = picked.value(QStringLiteral("store_name")).toString();
        // This local name hides the staffPhone() function, but only inside this block; the
        // publisher test below calls the function again.
        const QString staffPhone = picked.value(QStringLiteral("staff_phone")).toString();
        if (!storeName.isEmpty())
            parts << equalsScrambled(QStringLiteral("storename"), storeName);
        if (!staffPhone.isEmpty())
            parts << equalsScrambled(QStringLiteral("userphone"), staffPhone);
    }
    // The form gives a name while the listing holds a phone, so the name is translated first. The
    // test is added even when no staff member has that name.
    if (!p.publisherName.isEmpty())
        parts << equalsScrambled(QStringLiteral("userphone"), staffPhone(table, p.publisherName));
    if (!p.publishStoreName.isEmpty())
        parts << equalsScrambled(QStringLiteral("storename"), p.publishStoreName);
    if (!p.areaMin.isEmpty())
        parts << decimalTest(QStringLiteral("builtuparea >= %1"), p.areaMin);
    if (!p.areaMax.isEmpty())
        parts << decimalTest(QStringLiteral("builtuparea <= %1"), p.areaMax);
    if (!p.stateNames.isEmpty()) {
        // Each title is first reduced by takeBracketText. The names are then joined with commas
        // again because inScrambled does its own splitting.
        QStringList names;
        const QStringList titles = p.stateNames.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString &title : titles)
            names << HouseBookSet_SqlTable::takeBracketText(title);
        parts << inScrambled(QStringLiteral("newstate"), names.join(QLatin1Char(',')));
    }
    if (!p.floorMin.isEmpty())
        parts << integerTest(QStringLiteral("floors >= %1"), p.floorMin);
    if (!p.floorMax.isEmpty())
        parts << integerTest(QStringLiteral("floors <= %1"), p.floorMax);
    // The times are compared as text. A lower bound that is a bare day sorts before every time of
    // that day, but as an upper bound it would shut the whole day out, so the last second is
    // appended to the "to" members.
    const QString endOfDay = QStringLiteral(" 23:59:59");
    if (!p.publishFrom.isEmpty())
        parts << SqlCondition(QStringLiteral("createtime >= ?"), {p.publishFrom});
    if (!p.publishTo.isEmpty())
        parts << SqlCondition(QStringLiteral("createtime <= ?"), {p.publishTo + endOfDay});
    if (!p.updateFrom.isEmpty())
        parts << SqlCondition(QStringLiteral("lasttime >= ?"), {p.updateFrom});
    if (!p.updateTo.isEmpty())
        parts << SqlCondition(QStringLiteral("lasttime <= ?"), {p.updateTo + endOfDay});
    if (!p.followFrom.isEmpty())
        parts << SqlCondition(QStringLiteral("followtime >= ?"), {p.followFrom});
    if (!p.followTo.isEmpty())
        parts << SqlCondition(QStringLiteral("followtime <= ?"), {p.followTo + endOfDay});
    if (!p.priceMin.isEmpty())
        parts << decimalTest(QStringLiteral("price >= %1"), p.priceMin);
    if (!p.priceMax.isEmpty())
        parts << decimalTest(QStringLiteral("price <= %1"), p.priceMax);
    if (!p.unitPriceMin.isEmpty())
        parts << decimalTest(QStringLiteral("unitprice >= %1"), p.unitPriceMin);
    if (!p.unitPriceMax.isEmpty())
        parts << decimalTest(QStringLiteral("unitprice <= %1"), p.unitPriceMax);
    if (!p.propertyRightName.isEmpty())
        parts << equalsScrambled(QStringLiteral("propertyquan"), p.propertyRightName);
    if (!p.certificateName.isEmpty())
        parts << equalsScrambled(QStringLiteral("property"), p.certificateName);
    if (!p.garageState.isEmpty())
        parts << SqlCondition(QStringLiteral("havegarage = %1").arg(p.garageState == QStringLiteral("有车库") ? 1 : 0));
    // The seven words stand in the order of roleColumns(), here and in the pending list below. A
    // role added to or moved in the columns needs the same change in both lists.
    if (!p.rolesDone.isEmpty())
        addRoleTests(parts, p.rolesDone,
                     {QStringLiteral("已录入"), QStringLiteral("已维护"), QStringLiteral("已委托"), QStringLiteral("已实勘"),
                      QStringLiteral("已钥匙"), QStringLiteral("已独家代理"), QStringLiteral("已成交")},
                     QStringLiteral("> 0"));
    if (!p.rolesPending.isEmpty())
        addRoleTests(parts, p.rolesPending,
                     {QStringLiteral("待录入"), QStringLiteral("待维护"), QStringLiteral("待委托"), QStringLiteral("待实勘"),
                      QStringLiteral("待钥匙"), QStringLiteral("待独家代理"), QStringLiteral("待成交")},
                     QStringLiteral("= 0"));

    // A criterion that was filled in can still produce an empty condition, so the parts themselves
    // are checked, not just their number.
    if (criteria) {
        *criteria = false;
        for (int i = fixedParts; i < parts.size(); ++i)
            *criteria = *criteria || !parts.at(i).isEmpty();
    }
    return SqlCondition::join(parts);
}

} // namespace HouseQuery

SqlCondition HouseMessage_DataSqlTable::getSearchWhere(SearchParamValue param, int category, int idListKind, bool statusOnly)
{
    // Must stand before the user row is read: on a worker thread both that read and the look-ups
    // inside searchCondition need the open connections.
    HouseQuery::ThreadConnections connections;
    return HouseQuery::searchCondition(*this, HouseQuery::readUserRow(), param, category, idListKind, statusOnly);
}

// Gives the pieces as quoted SQL literals for a caller that writes them into an in-test itself,
// unlike inScrambled, which binds them. Pieces that scramble to nothing are skipped, so the result
// can be an empty text.
QString HouseMessage_DataSqlTable::getMiWenInList(const QString &list)
{
    QStringList values;
    const QStringList parts = list.split(QLatin1Char(','), Qt::KeepEmptyParts);
    for (const QString &part : parts) {
        QString value = ::getMiWen(part);
        if (value.isEmpty())
            continue;
        // Quotes inside the value are doubled before the outer ones are added: a'b becomes 'a''b'.
        value.replace(QLatin1Char('\''), QStringLiteral("''"));
        values << QLatin1Char('\'') + value + QLatin1Char('\'');
    }
    return values.join(QLatin1Char(','));
}

namespace {

// Words that stand for one fixed test alone.
const QList<QPair<QString, QString>> &fixedWords()
{
    // Matched against the whole word, and the test then replaces the search for that word in
    // names, tags and the other columns. Entries are plain SQL without bound values, built once on
    // first use.
    static const QList<QPair<QString, QString>> words = {
        {QStringLiteral("待处理"), QStringLiteral("housestatus = 0")}, {QStringLiteral("封盘"), QStringLiteral("fengpan = 1")},
        {QStringLiteral("锁盘"), QStringLiteral("suopan = 1")},        {QStringLiteral("独家"), QStringLiteral("hbdujia = 1")},
        {QStringLiteral("视频"), QStringLiteral("havevideo = 1")}};
    return words;
}

// The keyword groups: words whose test goes beside the word's own.
const char *const kKeyWords[] = {"有钥匙", "无钥匙", "钥匙"};
// In each group the word beginning with 无 asks for listings without the thing; all the others, the
// bare noun included, ask for listings that have it. Comparison is by whole word, so "图" here does
// not catch longer words containing it.
const char *const kPictureWords[] = {"有图", "无图", "图片", "图"};
const char *const kFollowWords[] = {"有跟进", "无跟进", "跟进"};
const char *const kSchoolWords[] = {"有学区", "无学区", "学区"};
const char *const kGarageWords[] = {"有车库", "无车库", "车库"};

// The array is taken by reference so that its length is deduced. The words are UTF-8 literals and
// must be decoded as such to compare equal.
template<size_t N>
bool isAmong(const QString &word, const char *const (&words)[N])
{
    for (const char *candidate : words) {
        if (word == QString::fromUtf8(candidate))
            return true;
    }
    return false;
}

// Tells getKeyWordLookups which words carry a test that is no look-up. A group added to
// getWordWhere must be added here too, or the look-ups would leave out its matches.
bool isGroupWord(const QString &word)
{
    return isAmong(word, kKeyWords) || isAmong(word, kPictureWords) || isAmong(word, kFollowWords)
           || isAmong(word, kSchoolWords) || isAmong(word, kGarageWords);
}

} // namespace

// True means that the look-ups stand for the whole keyword. A blank keyword, a fixed word, a group
// word or a word that wordLookup refuses gives false. Look-ups are appended as the words are read,
// so after false the list may already hold those of earlier words: in "abc 有图" the first is added
// before the second fails.
bool HouseMessage_DataSqlTable::getKeyWordLookups(const QString &keyWord, QList<HouseWordIndex::WordLookup> *lookups)
{
    const QStringList parts = keyWord.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return false;
    HouseQuery::ThreadConnections connections;
    const QSqlDatabase db = HouseQuery::database(CompanyDB);
    // Asked once for all the words. Without the table a null pattern is passed, so no estate
    // look-up is requested.
    const bool haveEstates = HouseQuery::hasCompanyTable(QStringLiteral("community"));
    for (const QString &word : parts) {
        if (isGroupWord(word))
            return false;
        for (const auto &entry : fixedWords()) {
            if (word == entry.first)
                return false;
        }
        const QString pattern = sqllike::inOrder(word);
        HouseWordIndex::WordLookup lookup;
        if (!HouseWordIndex::wordLookup(db, word, haveEstates ? &pattern : nullptr, &lookup))
            return false;
        *lookups << lookup;
    }
    return true;
}

// Each word gets a condition of its own, so the words may match in different columns: one in the
// estate's name, another in the district.
SqlCondition HouseMessage_DataSqlTable::getKeyWordWhere(const QString &keyWord)
{
    QList<SqlCondition> words;
    const QStringList parts = keyWord.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The words are looked up on one connection, which keeps the index's state for its version.
    HouseQuery::ThreadConnections connections;
    for (const QString &word : parts)
        words << getWordWhere(word);
    return SqlCondition::join(words).bracketed();
}

SqlCondition HouseMessage_DataSqlTable::getWordWhere(const QString &word)
{
    for (const auto &entry : fixedWords()) {
        // Returns before anything is scrambled or looked up, as these words have no other meaning.
        if (word == entry.first)
            return SqlCondition(entry.second).bracketed();
    }

    // Inside getKeyWordWhere this scope is nested and reuses the connections already open; it
    // matters when the method is called by itself on a worker thread.
    HouseQuery::ThreadConnections connections;
    QList<SqlCondition> tests;
    const QString pattern = sqllike::inOrder(word);
    const SqlCondition estates = estateTest(pattern);
    const bool haveEstates = HouseQuery::hasCompanyTable(QStringLiteral("community"));

    // Number columns are not scrambled, so the word is also tried as a number. "120" finds
    // listings with an area, floor, price or unit price of 120.
    const QString number = QString::number(integerOf(word));
    const QString decimal = decimalText(decimalOf(word));
    // The scrambled form is the same for every column: made once.
    const QString scrambled = getMiWen(word);
    // Both helpers append to tests by reference and are called only while building the list below.
    const auto equal = [&](const char *column) { tests << equalsText(QLatin1String(column), scrambled); };
    const auto fixedTest = [&](const QString &text) { tests << SqlCondition(text); };

    // The five contains-tests (name, contacts, peitao, traffic, tags), the
    // estates and the id are parts of wordCondition; these are the
    // equalities.
    equal("district");
    equal("area");
    equal("buildingNo");
    equal("roomNo");
    equal("housetype");
    equal("hutype");
    equal("renovation");
    equal("toward");
    equal("seetime");
    equal("ruzhutime");
    equal("rentway");
    equal("payway");
    equal("source");
    equal("attribute");
    equal("author");
    equal("userphone");
    fixedTest(QStringLiteral("builtuparea = %1").arg(decimal));
    equal("newstate");
    fixedTest(QStringLiteral("floors = %1").arg(number));
    // These columns hold plain text, so the word is bound unscrambled. The test is equality: only
    // the complete stored time matches, not a part of it.
    tests << equalsText(QStringLiteral("createtime"), word) << equalsText(QStringLiteral("lasttime"), word)
          << equalsText(QStringLiteral("followtime"), word);
    fixedTest(QStringLiteral("price = %1").arg(decimal));
    fixedTest(QStringLiteral("unitprice = %1").arg(decimal));
    equal("propertyquan");
    equal("property");
    equal("storename");

    // The keyword groups' tests are no look-up and stand beside.
    const SqlCondition looked = HouseWordIndex::wordCondition(HouseQuery::database(CompanyDB), word, estates,
                                                              haveEstates ? &pattern : nullptr,
                                                              SqlCondition::join(tests, QStringLiteral(" or ")));
    // The equalities are already inside the condition that wordCondition returned, so the list
    // starts afresh with that alone. Keeping the old entries would test them twice.
    tests = {looked};

    // A group word is still searched as ordinary text above; its own test is one more alternative,
    // so "有钥匙" finds listings with havekeys = 1 as well as those that mention the word.
    if (isAmong(word, kKeyWords))
        fixedTest(QStringLiteral("havekeys = %1").arg(word == QStringLiteral("无钥匙") ? 0 : 1));
    if (isAmong(word, kPictureWords))
        fixedTest(QStringLiteral("length(ifnull(photo, '')) %1 0").arg(word == QStringLiteral("无图") ? QStringLiteral("=") : QStringLiteral(">")));
    if (isAmong(word, kFollowWords))
        fixedTest(QStringLiteral("length(ifnull(follows, '')) %1 0").arg(word == QStringLiteral("无跟进") ? QStringLiteral("=") : QStringLiteral(">")));
    if (isAmong(word, kSchoolWords)) {
        const QString comparison = word == QStringLiteral("无学区") ? QStringLiteral("=") : QStringLiteral(">");
        fixedTest(QStringLiteral("length(ifnull(primaryschool, '')) %1 0").arg(comparison));
        fixedTest(QStringLiteral("length(ifnull(middleschool, '')) %1 0").arg(comparison));
    }
    if (isAmong(word, kGarageWords))
        fixedTest(QStringLiteral("havegarage = %1").arg(word == QStringLiteral("无车库") ? 0 : 1));

    // The brackets keep this chain of alternatives together when the word is joined with others.
    return SqlCondition::join(tests, QStringLiteral(" or ")).bracketed();
}
