// The keyword box against the demo company: what the store finds for a
// keyword is compared with what the company's own plain listings hold.

#include "../estate/EstateFixture.h"

#include "core/AppGlobals.h"
#include "core/Scrambler.h"
#include "standin/base/DemoCompany.h"
#include "storage/BaseSqlObject.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "storage/HouseQuerySupport.h"
#include "storage/HouseWordIndex.h"
#include "storage/UserMessage_DataSqlTable.h"

#include <QFile>
#include <QFutureWatcher>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QtTest>

#include <sqlite3.h>

#include <algorithm>
#include <memory>

namespace {

// Holds a single quote, the two wildcards of like and Chinese characters in one name. A keyword
// pasted into the statement or taken as a pattern would break or match too much here. The rows
// "quote", "percent" and "underscore" get a certain match from it.
const char *const kQuoted = "O'Neil%_花园";
// Gives the Latin rows a certain match: "Garden" and "B12" are parts of it, while "garden" differs
// in case only.
const char *const kLatin = "Sunny Garden B12";

// The plain texts a word is looked for in: the estate name, every contact's
// name and phone, and every element of the three lists.
QStringList containsTexts(const QVariantMap &listing)
{
    QStringList texts{listing.value("name").toString()};
    // Text that is not a JSON array parses to an empty one, so such a listing simply adds no
    // contact texts.
    const QJsonArray contacts = QJsonDocument::fromJson(listing.value("contacts").toString().toUtf8()).array();
    for (const QJsonValue &contact : contacts) {
        // Going through QVariant keeps a phone stored as a JSON number; QJsonValue::toString()
        // alone would give an empty string for it.
        texts << contact.toObject().value("name").toVariant().toString()
              << contact.toObject().value("phone").toVariant().toString();
    }
    // Each element is a text of its own, so a word cannot match across a comma: "铁,公" is not found
    // in "近地铁,公交".
    for (const char *list : {"peitao", "traffic", "tags"})
        texts << listing.value(list).toString().split(',', Qt::SkipEmptyParts);
    return texts;
}

// Whether the characters of word occur in text in the same order, with gaps allowed, as a pattern
// with a wildcard between the characters would match. "花园" fits "花城公园": 花 is found at 0, then 园 at
// 3. "园花" does not, since after 园 at 3 the search for 花 starts at 4. An empty word fits every
// text.
bool inOrder(const QString &text, const QString &word)
{
    int at = 0;
    for (const QChar c : word) {
        at = text.indexOf(c, at, Qt::CaseInsensitive);   // like ignores the case of ASCII letters
        if (at < 0)
            return false;
        // Steps past the character just used, so a doubled character in the word needs two of them
        // in the text.
        ++at;
    }
    return true;
}

// Whether one word matches a plain listing: any of the keyword search's tests.
bool wordMatches(const QVariantMap &l, const QString &word, const QSet<int> &estates)
{
    // These words stand for a state and are decided by their column alone. The return inside the
    // loop means a listing that merely has such a word in its name or tags does not match by it.
    // 待处理 asks for housestatus 0, the other four for a 1 in their column.
    static const QList<QPair<QString, QString>> replacing = {
        {"待处理", "housestatus"}, {"封盘", "fengpan"}, {"锁盘", "suopan"}, {"独家", "hbdujia"}, {"视频", "havevideo"}};
    for (const auto &entry : replacing) {
        if (word == entry.first)
            return l.value(entry.second).toInt() == (entry.second == "housestatus" ? 0 : 1);
    }
    // The caller has already worked out which estates fit this word, so a listing can match
    // through its estate even when none of its own texts hold the word.
    if (estates.contains(l.value("mycommunityid").toInt()))
        return true;
    // Unlike inOrder(), this needs the characters side by side and in the same case: "garden" is
    // not found in "Sunny Garden B12".
    for (const QString &text : containsTexts(l)) {
        if (text.contains(word))
            return true;
    }
    // These columns match only by their whole value, so part of a district name or of a date finds
    // nothing here.
    for (const char *column : {"district", "area", "buildingNo", "roomNo", "housetype", "hutype", "renovation", "toward",
                               "seetime", "ruzhutime", "rentway", "payway", "source", "attribute", "author", "userphone",
                               "newstate", "createtime", "lasttime", "followtime", "propertyquan", "property",
                               "storename"}) {
        if (!word.isEmpty() && l.value(column).toString() == word)
            return true;
    }
    // A word that is no number counts as 0 in both comparisons, so "地铁" matches a listing whose
    // floors or price is 0. "7" gives 7 and 7.0, while "12.5" gives 0 for the whole-number columns
    // and 12.5 for the others. The fallback must stay, or such listings would be missing from the
    // expected ids.
    bool ok = false;
    int n = word.trimmed().toInt(&ok);
    n = ok ? n : 0;
    double d = word.trimmed().toDouble(&ok);
    // An infinite or not-a-number result is treated like a failed conversion and becomes 0.
    d = ok && std::isfinite(d) ? d : 0.0;
    if (l.value("id").toInt() == n || l.value("floors").toInt() == n)
        return true;
    for (const char *column : {"builtuparea", "price", "unitprice"}) {
        if (l.value(column).toDouble() == d)
            return true;
    }
    const auto has = [&](const char *column) { return !l.value(column).toString().isEmpty(); };
    if (QStringList{"有钥匙", "钥匙"}.contains(word) && l.value("havekeys").toInt() == 1)
        return true;
    if (word == "无钥匙" && l.value("havekeys").toInt() == 0)
        return true;
    if (QStringList{"有图", "图片", "图"}.contains(word) && has("photo"))
        return true;
    if (word == "无图" && !has("photo"))
        return true;
    if (QStringList{"有跟进", "跟进"}.contains(word) && has("follows"))
        return true;
    if (word == "无跟进" && !has("follows"))
        return true;
    if (QStringList{"有学区", "学区"}.contains(word) && (has("primaryschool") || has("middleschool")))
        return true;
    // One missing school is enough here, and one present school is enough for the test above. A
    // listing with a primary school but no middle school therefore matches both 学区 and 无学区.
    if (word == "无学区" && (!has("primaryschool") || !has("middleschool")))
        return true;
    if (QStringList{"有车库", "车库"}.contains(word) && l.value("havegarage").toInt() == 1)
        return true;
    return word == "无车库" && l.value("havegarage").toInt() == 0;
}

} // namespace

// Qt Test runs the slots in the order they are declared, all on one fixture. The tests that call
// expected() compare with a snapshot taken in initTestCase(), so they have to come before those
// that write to the company or the store. The later tests name the ids they wait for, or take
// their baseline from the store itself.
class TestKeywordSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void findsWhatThePlainListingsHold_data();
    void findsWhatThePlainListingsHold();
    void sharedCodesShowNoWrongListing_data();
    void sharedCodesShowNoWrongListing();
    void plainTextsStayOffTheDisk();
    void indexFollowsEveryWrite();
    void writesWithoutTheIndexFunctionsCatchUp();
    void upgradeBuildsOffTheWindowThread();
    void tableCheckFollowsTheSchema();

private:
    // A word cut from the first listing whose column text is long enough.
    QString wordFrom(const QString &column, const QString &where, int length) const;
    QList<int> expected(const QString &keyword) const;
    QList<int> found(const QString &keyword) const;
    // Whether the list counts for keyword, in every category with and
    // without the state filter, equal one plain count of the same
    // condition; the first that differs into why.
    bool countsAgree(const QString &keyword, QString *why) const;

    // Owns the demo company and what was started with it; cleanupTestCase() lets it go after the
    // last test.
    std::unique_ptr<EstateFixture> m_fixture;
    // The company's listings as they were right after the first synchronisation. Later writes are
    // not carried over, so expected() describes only that moment.
    QList<QVariantMap> m_listings;
    // The estates of the same moment, searched by expected() for each word.
    QList<QVariantMap> m_estates;
};

void TestKeywordSearch::initTestCase()
{
    m_fixture = std::make_unique<EstateFixture>();
    QVERIFY(m_fixture->start());
    standin::DemoCompany &company = m_fixture->company();
    const QList<int> ids = company.listingIds();
    // Later tests pick listings by fixed positions up to 21, and a company with too few would make
    // those at() calls fail.
    QVERIFY(ids.size() > 100);
    // Both names are changed before sync(), so the store and the snapshot below hold the same
    // texts.
    QVERIFY(company.changeListing(ids.at(3), {{"name", QString::fromUtf8(kQuoted)}}));
    QVERIFY(company.changeListing(ids.at(4), {{"name", QString::fromUtf8(kLatin)}}));
    QVERIFY(m_fixture->sync());
    // expected() returns ids in this order while found() sorts its own, so the comparison of the
    // two lists relies on listingIds() being ascending.
    for (int id : company.listingIds())
        m_listings << company.listing(id);
    for (int id : company.estateIds())
        m_estates << company.estate(id);
}

void TestKeywordSearch::cleanupTestCase()
{
    m_fixture.reset();
}

// The where text may carry a prefix, as in "phone middle": the prefix picks the contact's field,
// the ending picks the place. For the lists only the first element is used. With length 2,
// "近地铁站,公交" gives "近地" at the start, "地铁" in the middle and "铁站" at the end. The result is empty
// when no listing has a text long enough, which the calling test reports as a failure.
QString TestKeywordSearch::wordFrom(const QString &column, const QString &where, int length) const
{
    for (const QVariantMap &listing : m_listings) {
        QString text = listing.value(column).toString();
        if (column == "contacts") {
            // Without contacts, first() yields an undefined value and the text ends up empty, so
            // the length check below passes over the listing.
            const QJsonObject first = QJsonDocument::fromJson(text.toUtf8()).array().first().toObject();
            text = first.value(where.startsWith("phone") ? "phone" : "name").toVariant().toString();
        } else if (column != "name") {
            text = text.split(',', Qt::SkipEmptyParts).value(0);
        }
        // Two characters more than the word leave at least one on each side of a middle cut, so
        // the three positions give different cuts of the text.
        if (text.size() < length + 2)
            continue;
        if (where.endsWith("start"))
            return text.left(length);
        if (where.endsWith("end"))
            return text.right(length);
        return text.mid(1, length);
    }
    return QString();
}

// A listing is expected when each word of the keyword matches it, though different words may match
// in different columns. The estates for a word are looked up once, before the listings are gone
// through. A keyword of blanks alone has no words and would expect the whole snapshot.
QList<int> TestKeywordSearch::expected(const QString &keyword) const
{
    const QStringList words = keyword.split(' ', Qt::SkipEmptyParts);
    QList<QSet<int>> estates;
    for (const QString &word : words) {
        QSet<int> ids;
        for (const QVariantMap &estate : m_estates) {
            for (const char *column : {"name", "othrename", "address", "pinyin"}) {
                if (inOrder(estate.value(column).toString(), word))
                    ids << estate.value("id").toInt();
            }
        }
        estates << ids;
    }
    QList<int> ids;
    for (const QVariantMap &listing : m_listings) {
        bool all = true;
        for (int i = 0; i < words.size() && all; ++i)
            all = wordMatches(listing, words.at(i), estates.at(i));
        if (all)
            ids << listing.value("id").toInt();
    }
    return ids;
}

// Asks the store as the keyword box does: the keyword becomes a condition, the condition selects
// the listings, and only their id is read.
QList<int> TestKeywordSearch::found(const QString &keyword) const
{
    HouseMessage_DataSqlTable table;
    QList<int> ids;
    for (const auto &record : table.getHouseListByWhere(table.getKeyWordWhere(keyword), {QStringLiteral("id")}))
        ids << int(record.id.value());
    // The store's own order says nothing about the match, so it is removed before the lists are
    // compared.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Compares 28 pairs of numbers for a keyword: two accounts, seven categories, with and without the
// state filter. Each account is written to the user table first, and the conditions are then built
// under it. On the first difference it returns false and leaves the account, category and both
// numbers in why; on success why is not touched.
bool TestKeywordSearch::countsAgree(const QString &keyword, QString *why) const
{
    const standin::DemoCompany &company = m_fixture->company();
    // The signed-in account seen as an agent of another store, so the
    // rights and the store range cut the lists; then as the manager it is.
    QString agent;
    for (const int id : company.listingIds()) {
        const standin::DemoStaff staff = company.staff(company.listing(id).value("userphone").toString());
        if (staff.id && !staff.manager && staff.storeId != company.staff(m_fixture->demoPhone()).storeId) {
            agent = staff.phone;
            break;
        }
    }
    // Without such an agent only the manager's view would be compared and the limits of an agent
    // would go untested, so this counts as a failure.
    if (agent.isEmpty()) {
        *why = QStringLiteral("no agent of another store holds a listing");
        return false;
    }
    HouseMessage_DataSqlTable table;
    SearchParamValue param;
    param.keyword = keyword;
    // The manager comes last, so after a complete run the user table again describes the account
    // the fixture signed in with.
    for (const QString &phone : {agent, m_fixture->demoPhone()}) {
        const standin::DemoStaff staff = company.staff(phone);
        const bool manager = phone == m_fixture->demoPhone();
        UserMessage_DataSqlTable user;
        user.updateValue("init", QString::fromUtf8(QJsonDocument(QJsonObject{
                                                       {"companyid", company.companyId()},
                                                       {"userinfo", QJsonObject{{"phone", phone},
                                                                                {"storeid", staff.storeId},
                                                                                {"ismanager", manager}}}})
                                                       .toJson(QJsonDocument::Compact)));
        for (int category = 0; category <= 6; ++category) {
            for (const bool statusOnly : {false, true}) {
                // The condition keeps its text apart from its values, so the query has to be
                // prepared with the text before bindTo() and run after it.
                const SqlCondition where = table.getSearchWhere(param, category, 0, statusOnly);
                QSqlQuery query(BaseSqlObject::database(CompanyDB));
                query.prepare("select count(*) from house where " + where.text);
                where.bindTo(query);
                if (!query.exec() || !query.next()) {
                    *why = query.lastError().text();
                    return false;
                }
                const int plain = query.value(0).toInt();
                // As a list counts: its first view, then the keyword typed.
                table.getHouseCount(category, 0, statusOnly, SearchParamValue());
                // This is the number under test. The call before it, with an empty search, lets
                // the count start from the state a list is in when someone begins to type.
                const int counted = table.getHouseCount(category, 0, statusOnly, param);
                if (counted != plain) {
                    *why = QStringLiteral("\"%1\" for %2 in category %3%4: %5 counted, %6 held")
                               .arg(keyword, manager ? "the manager" : "an agent")
                               .arg(category)
                               .arg(statusOnly ? " (valid only)" : "")
                               .arg(counted)
                               .arg(plain);
                    return false;
                }
            }
        }
    }
    return true;
}

// Each row gives either a column and a place to cut a word from, or a fixed keyword with an empty
// column and an unused length of 0. someMatch is true where the data must hold a match, and false
// where an empty result is just as valid.
void TestKeywordSearch::findsWhatThePlainListingsHold_data()
{
    QTest::addColumn<QString>("column");   // empty: the keyword is the position text itself
    QTest::addColumn<QString>("position");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("someMatch");

    for (const char *column : {"name", "peitao", "traffic", "tags"}) {
        for (const char *position : {"start", "middle", "end"})
            QTest::addRow("%s %s", column, position) << column << position << 2 << true;
    }
    // Names are short, so one character is cut and three are enough to cut from; a phone gives
    // four digits and needs at least six.
    for (const char *position : {"name start", "name middle", "name end", "phone start", "phone middle", "phone end"})
        QTest::addRow("contacts %s", position) << "contacts" << position << (QString(position).startsWith("phone") ? 4 : 1) << true;
    QTest::newRow("one character") << "name" << "end" << 1 << true;
    QTest::newRow("one digit") << QString() << "7" << 0 << true;
    QTest::newRow("latin") << QString() << "Garden" << 0 << true;
    QTest::newRow("latin and digits") << QString() << "B12" << 0 << true;
    // The listing named in kLatin does not match by its name in this case, so the row does not
    // insist on a match.
    QTest::newRow("latin case") << QString() << "garden" << 0 << false;
    QTest::newRow("quote") << QString() << "'" << 0 << true;
    QTest::newRow("percent") << QString() << "%" << 0 << true;
    QTest::newRow("underscore") << QString() << "_" << 0 << true;
    QTest::newRow("quote inside") << QString() << "O'Neil%_花" << 0 << true;
    QTest::newRow("in two columns") << QString() << "地铁" << 0 << true;
    QTest::newRow("two words") << QString() << "地铁 号线" << 0 << true;
    // The leading and the doubled blank must not turn into empty words: three words are left, and
    // a listing has to match all of them.
    QTest::newRow("three words, blanks") << QString() << " 地铁  花园 3" << 0 << false;
    QTest::newRow("in no listing") << QString() << "无此词语" << 0 << false;
    // Keywords decided by states and flags instead of by texts; the last one joins two states,
    // which must both hold.
    for (const char *fixed : {"有钥匙", "无图", "无学区", "有跟进", "车库", "待处理", "封盘", "待处理 封盘"})
        QTest::newRow(fixed) << QString() << fixed << 0 << false;
}

void TestKeywordSearch::findsWhatThePlainListingsHold()
{
    QFETCH(QString, column);
    QFETCH(QString, position);
    QFETCH(int, length);
    QFETCH(bool, someMatch);
    const QString keyword = column.isEmpty() ? position : wordFrom(column, position, length);
    // Catches a word that could not be cut from any listing, which would otherwise search for
    // nothing.
    QVERIFY(!keyword.trimmed().isEmpty());
    const QList<int> wanted = expected(keyword);
    // Two empty lists are equal, so without this check a search that finds nothing would pass.
    if (someMatch)
        QVERIFY2(!wanted.isEmpty(), qPrintable(keyword));
    QCOMPARE(found(keyword), wanted);
    QString why;
    QVERIFY2(countsAgree(keyword, &why), qPrintable(why));
}

void TestKeywordSearch::sharedCodesShowNoWrongListing_data()
{
    QTest::addColumn<QString>("keyword");
    for (const char *keyword : {"地铁", "花", "号线", "O'Neil%_花", "Garden", "B12", "7", "无此词语"})
        QTest::newRow(keyword) << QString::fromUtf8(keyword);
}

// With so few codes the index alone would let nearly every listing through, so right results show
// that candidates are checked against the real texts. The argument 3 gives two to the power of 3,
// thus 8 codes.
void TestKeywordSearch::sharedCodesShowNoWrongListing()
{
    QFETCH(QString, keyword);
    // Eight codes for every gram there is: nearly every listing shares a
    // code with any word.
    QVERIFY(HouseWordIndex::rebuild(BaseSqlObject::database(CompanyDB), 3));
    // The search and the counts must run before the index is rebuilt at 64, or they would no
    // longer meet the shared codes.
    const QList<int> shared = found(keyword);
    QString why;
    QVERIFY2(countsAgree(keyword, &why), qPrintable(why));
    // Rebuilt before the ids are compared, because a failing QCOMPARE leaves the function at once
    // and the tests after it would run on the narrow index.
    QVERIFY(HouseWordIndex::rebuild(BaseSqlObject::database(CompanyDB), 64));
    QCOMPARE(shared, expected(keyword));
}

namespace {

// Runs one statement on the company connection. A failure is logged with its statement and
// returned as false, so that callers can put it into QVERIFY or stop a chain.
bool exec(const QString &statement)
{
    QSqlQuery query(BaseSqlObject::database(CompanyDB));
    if (query.exec(statement))
        return true;
    qWarning("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
    return false;
}

// Whether the index holds the same terms for the same listings as one built
// afresh from the stored listings with the same key.
bool indexIsFresh()
{
    // The second index lives in the temp schema with the same fts5 options and is filled from the
    // stored listings. fts5vocab then lists the terms of both as rows, which makes them comparable
    // with plain SQL even though the index keeps no content.
    const bool made =
        exec("create virtual table temp.fresh using fts5(words, content='', detail=none, columnsize=0, tokenize='ascii')")
        && exec(QStringLiteral("insert into temp.fresh(rowid, words) select h.id, %1 from house h, house_words_key k")
                    .arg(HouseWordIndex::termsExpression("h")))
        && exec("create virtual table temp.live_terms using fts5vocab(main, house_words, instance)")
        && exec("create virtual table temp.fresh_terms using fts5vocab(temp, fresh, instance)");
    QSqlQuery query(BaseSqlObject::database(CompanyDB));
    // The difference is taken both ways, since one direction alone would miss surplus terms on the
    // other side. If the live index held a and b and the fresh one a and c, both counts would be
    // 1. The third count keeps two empty indexes from passing as equal.
    const bool same = made
                      && query.exec("select (select count(*) from (select term, doc from temp.live_terms except"
                                    " select term, doc from temp.fresh_terms)), (select count(*) from (select term, doc"
                                    " from temp.fresh_terms except select term, doc from temp.live_terms)),"
                                    " (select count(*) from temp.live_terms)")
                      && query.next() && query.value(0).toInt() == 0 && query.value(1).toInt() == 0
                      && query.value(2).toInt() > 0;
    // An unfinished select still reads these tables, and SQLite refuses to drop a table in use.
    query.finish();
    // The names must be free for the next call on this connection. The results are ignored, as
    // some of the tables do not exist when a creation above failed.
    exec("drop table temp.live_terms");
    exec("drop table temp.fresh_terms");
    exec("drop table temp.fresh");
    return same;
}

// A file that cannot be opened gives no bytes, which suits a write-ahead log that does not exist
// at the moment.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestKeywordSearch::plainTextsStayOffTheDisk()
{
    const QString name = QStringLiteral("ZQXJ秘密花园");
    const QString contacts = QStringLiteral("[{\"name\":\"WQYZ贾某\",\"phone\":\"13987650123\",\"level\":\"1\"}]");
    HouseMessage_DataSqlTable table;
    // The Latin letters in front make these texts unlike anything else, so a hit in the file can
    // only come from this listing.
    QVERIFY(table.insertHouses({{{"id", 990001}, {"name", name}, {"contacts", contacts}, {"tags", "UVXQ标签,急售"},
                                 {"traffic", "近地铁,公交"}, {"lasttime", "2020/01/01 00:00:00"}}}));
    QCOMPARE(found("秘密花"), QList<int>{990001});
    // One word comes from the contact's name and one from inside the phone number 13987650123, so
    // both have to be searchable although neither may be readable on disk.
    QCOMPARE(found("WQYZ 8765"), QList<int>{990001});
    QCOMPARE(found("Q标签"), QList<int>{990001});

    const QString path = BaseSqlObject().getDBAddress(CompanyDB);
    // Recent commits may still sit in the write-ahead log and not in the main file, so both are
    // searched.
    const QByteArray disk = fileBytes(path) + fileBytes(path + "-wal");
    // Nothing can be found in an empty read, so the check below is worth something only once real
    // pages were loaded.
    QVERIFY(disk.size() > 4096);
    for (const QString &plain : {name, QStringLiteral("秘密花园"), QStringLiteral("WQYZ"), QStringLiteral("13987650123"),
                                 QStringLiteral("UVXQ标签")})
        QVERIFY2(!disk.contains(plain.toUtf8()), qPrintable(plain));
    QVERIFY(table.deleteHouse(RecordId::stored(990001)));
}

void TestKeywordSearch::indexFollowsEveryWrite()
{
    standin::DemoCompany &company = m_fixture->company();
    QVERIFY(indexIsFresh());

    // Synchronisation: new, changed and deleted listings.
    const QList<int> ids = company.listingIds();
    // The counts keep what the lists held before the writes, and must not
    // answer with it after them.
    QString why;
    // These calls fill the kept counts on purpose. Without them the later comparison would start
    // from nothing and could not show an outdated answer.
    QVERIFY2(countsAgree(QString(), &why) && countsAgree("地铁", &why), qPrintable(why));
    HouseMessage_DataSqlTable counter;
    const int before = counter.getHouseCount(0, 0, false, {});
    QVERIFY(before > 0);
    QVERIFY(!company.addListings(3).isEmpty());
    // The rare characters occur in no other listing, so the searches below can name exactly one
    // id.
    QVERIFY(company.changeListing(ids.at(10), {{"traffic", "鬱9号线"}, {"name", "新名花苑"}}));
    QVERIFY(company.deleteListing(ids.at(11)));
    QVERIFY(m_fixture->sync());
    // Three listings were added and one deleted; the changed one stays in the count.
    QCOMPARE(counter.getHouseCount(0, 0, false, {}), before + 3 - 1);
    QVERIFY(indexIsFresh());
    QCOMPARE(found("鬱9"), QList<int>{ids.at(10)});
    QVERIFY2(countsAgree(QString(), &why) && countsAgree("地铁", &why) && countsAgree("鬱9 新名", &why), qPrintable(why));

    // The store's own writes.
    HouseMessage_DataSqlTable table;
    // updateHouseValue() is handed the getMiWen() form and updateHouseColumns() below the plain
    // text. The searches further down must find both by the plain word.
    QVERIFY(table.updateHouseValue(RecordId::stored(ids.at(12)), "name", getMiWen("别名龘靐")));
    QVERIFY(table.deleteHouse(RecordId::stored(ids.at(13))));
    // A district matches by its whole value only, so its search below uses the full text and not a
    // part of it.
    QVERIFY(table.updateHouseValue(RecordId::stored(ids.at(16)), "district", getMiWen("鼗鼙区")));
    table.updateHouseColumns({{{"key", "tags"}}, {{"key", "name"}}},
                             {{{"id", ids.at(14)}, {"tags", "换齉齾标签"}}, {{"id", ids.at(15)}, {"name", "只改爨灪"}}});
    QVERIFY(indexIsFresh());
    QCOMPARE(found("龘靐"), QList<int>{ids.at(12)});
    QCOMPARE(found("齉齾"), QList<int>{ids.at(14)});
    QCOMPARE(found("爨灪"), QList<int>{ids.at(15)});
    QCOMPARE(found("鼗鼙区"), QList<int>{ids.at(16)});

    // A store written before the index: opening it builds the index once.
    for (const QString &statement : {QStringLiteral("drop trigger house_words_insert"), QStringLiteral("drop trigger house_words_delete"),
                                     QStringLiteral("drop trigger house_words_update"), QStringLiteral("drop table house_words"),
                                     QStringLiteral("drop table house_words_key"), QStringLiteral("drop table house_words_queue")})
        QVERIFY(exec(statement));
    // Creating the table object opens the store, and that opening is the step that has to notice
    // the missing index and build it.
    HouseMessage_DataSqlTable reopened;
    QVERIFY(indexIsFresh());
    // An index of an earlier form is made anew.
    QVERIFY(exec("update house_words_key set version = 1"));
    HouseMessage_DataSqlTable again;
    QVERIFY(indexIsFresh());
    QSqlQuery version(BaseSqlObject::database(CompanyDB));
    QVERIFY(version.exec("select version from house_words_key") && version.next());
    QVERIFY(version.value(0).toInt() > 1);
    QCOMPARE(found("龘靐"), QList<int>{ids.at(12)});
    QVERIFY(!found("地铁").isEmpty());
}

namespace {

// A connection to the company file as a build of the program without the
// word index opens it: none of the index's SQL functions on it.
struct OlderBuild
{
    // Owned by this object. Each method finalizes its statements before it returns, because
    // sqlite3_close() refuses a connection with open ones.
    sqlite3 *db = nullptr;

    explicit OlderBuild(const QString &path)
    {
        // Without the create flag a wrong path fails instead of leaving a new, empty database
        // behind.
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // The program's own connections have the same file open, so a write waits up to five
        // seconds for a lock before it gives up.
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt *list = nullptr;
        QList<QPair<QByteArray, int>> ours;
        // A fresh connection may already carry the functions, so they are listed with their
        // argument counts and then removed. Functions of one name with different counts are
        // separate entries, and each has to be named exactly.
        sqlite3_prepare_v2(db, "select name, narg from pragma_function_list where name like 'domora%'", -1, &list, nullptr);
        while (list && sqlite3_step(list) == SQLITE_ROW)
            ours << qMakePair(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(list, 0))), sqlite3_column_int(list, 1));
        // The listing must be over before the removal, since SQLite does not change a function
        // while statements are running on the connection.
        sqlite3_finalize(list);
        // Passing null for all the callbacks deletes the function of that name, argument count and
        // encoding.
        for (const auto &function : ours)
            sqlite3_create_function_v2(db, function.first.constData(), function.second, SQLITE_UTF8, nullptr, nullptr, nullptr,
                                       nullptr, nullptr);
    }
    ~OlderBuild() { sqlite3_close(db); }

    // Confirms that the removal worked; otherwise the writes of the test would have the functions
    // at hand and prove nothing.
    bool hasFunctions() const
    {
        sqlite3_stmt *list = nullptr;
        sqlite3_prepare_v2(db, "select count(*) from pragma_function_list where name like 'domora%'", -1, &list, nullptr);
        const bool any = list && sqlite3_step(list) == SQLITE_ROW && sqlite3_column_int(list, 0) > 0;
        sqlite3_finalize(list);
        return any;
    }

    // Runs one statement that returns no rows. A text that is not null is bound to its first
    // placeholder, while the default null text binds nothing.
    bool exec(const QString &statement, const QString &text = QString())
    {
        sqlite3_stmt *query = nullptr;
        bool ok = sqlite3_prepare_v2(db, statement.toUtf8().constData(), -1, &query, nullptr) == SQLITE_OK;
        const QByteArray bytes = text.toUtf8();
        if (ok && !text.isNull())
            sqlite3_bind_text(query, 1, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
        ok = ok && sqlite3_step(query) == SQLITE_DONE;
        // The message is read before the statement is finalized, while it still belongs to the
        // failed step.
        if (!ok)
            qWarning("%s: %s", qPrintable(statement), sqlite3_errmsg(db));
        sqlite3_finalize(query);
        return ok;
    }
};

} // namespace

void TestKeywordSearch::writesWithoutTheIndexFunctionsCatchUp()
{
    HouseMessage_DataSqlTable opened;
    QVERIFY(indexIsFresh());
    const QList<int> ids = m_fixture->company().listingIds();
    const QString path = BaseSqlObject().getDBAddress(CompanyDB);
    {
        // The inner block closes this connection before the searches begin, as if the other
        // program had ended.
        OlderBuild older(path);
        QVERIFY(older.db);
        QVERIFY(!older.hasFunctions());
        QVERIFY(older.exec("insert into house(id, types, housestatus, companyid, name, lasttime)"
                           " values(990201, 0, 1, 0, ?, '2021/01/01 00:00:00')",
                           getMiWen("旧版本鸂鶒苑")));
        QVERIFY(older.exec(QStringLiteral("update house set name = ? where id = %1").arg(ids.at(20)), getMiWen("旧版改名鸀鳿")));
        QVERIFY(older.exec(QStringLiteral("delete from house where id = %1").arg(ids.at(21))));
        // A second write to the same new listing: only its last name may count, so 鸂鶒苑 must be
        // gone and 鸂鶒园 found.
        QVERIFY(older.exec(QStringLiteral("update house set name = ? where id = 990201"), getMiWen("旧版再改鸂鶒园")));
    }
    // While the notes wait, the search still finds what the listings hold.
    QCOMPARE(found("鸂鶒"), QList<int>{990201});
    QCOMPARE(found("鸀鳿"), QList<int>{ids.at(20)});
    QVERIFY(found("鸂鶒苑").isEmpty());
    QString why;
    QVERIFY2(countsAgree("鸂鶒", &why) && countsAgree("鸀鳿", &why) && countsAgree("地铁", &why), qPrintable(why));

    // This build's next opening takes the notes in: the index equals a rebuild.
    HouseMessage_DataSqlTable reopened;
    QVERIFY(HouseWordIndex::isInPlace(BaseSqlObject::database(CompanyDB)));
    QVERIFY(indexIsFresh());
    QCOMPARE(found("鸂鶒"), QList<int>{990201});
    QCOMPARE(found("鸀鳿"), QList<int>{ids.at(20)});
    // Removes the inserted listing and shows that an ordinary delete keeps the index right after
    // the catch-up.
    QVERIFY(HouseMessage_DataSqlTable().deleteHouse(RecordId::stored(990201)));
    QVERIFY(indexIsFresh());
}

void TestKeywordSearch::upgradeBuildsOffTheWindowThread()
{
    QSqlDatabase db = BaseSqlObject::database(CompanyDB);
    // The store differs from the company by the writes of the tests before.
    const QList<int> held = found("地铁");
    QVERIFY(!held.isEmpty());
    // A store written before the index.
    for (const char *statement : {"drop trigger house_words_insert", "drop trigger house_words_delete",
                                  "drop trigger house_words_update", "drop table house_words", "drop table house_words_key",
                                  "drop table house_words_queue"})
        QVERIFY(exec(statement));
    QVERIFY(HouseWordIndex::needsBuild(db));

    // Watcher and spy are set up before setFuture(), so even a build that ends at once cannot
    // finish unnoticed.
    QFutureWatcher<bool> building;
    QSignalSpy finished(&building, &QFutureWatcher<bool>::finished);
    building.setFuture(HouseWordIndex::buildInBackground(BaseSqlObject().getDBAddress(CompanyDB)));
    // While it builds, the window's own openings leave the building to it,
    // and the keyword search still finds what the listings hold.
    QVERIFY(HouseWordIndex::isBuilding() || building.isFinished());
    HouseMessage_DataSqlTable opened;
    QCOMPARE(found("地铁"), held);
    // The signal may have arrived already, and then wait() would sit out its full minute for a
    // second one. While waiting it runs the event loop, which the watcher needs to deliver the
    // signal.
    QVERIFY(finished.count() == 1 || finished.wait(60000));
    QVERIFY(building.result());
    QVERIFY(!HouseWordIndex::isBuilding());
    QVERIFY(!HouseWordIndex::needsBuild(db));
    QVERIFY(HouseWordIndex::isInPlace(db));
    QVERIFY(indexIsFresh());
    QCOMPARE(found("地铁"), held);
}

// Each keyword word asks whether the estate table is there; the kept answer
// follows the schema as it changes.
void TestKeywordSearch::tableCheckFollowsTheSchema()
{
    QSqlDatabase db = HouseQuery::database(CompanyDB);
    QVERIFY(db.isValid());
    QVERIFY(HouseQuery::hasCompanyTable(QStringLiteral("community")));
    QSqlQuery query(db);
    // This answer has to be asked for before the table exists: it gives the check a "no" to keep,
    // which the creation below must overturn. The drop then tests the same for a kept "yes".
    QVERIFY(!HouseQuery::hasCompanyTable(QStringLiteral("probe_table")));
    QVERIFY(query.exec(QStringLiteral("create table probe_table(id int)")));
    QVERIFY(HouseQuery::hasCompanyTable(QStringLiteral("probe_table")));
    QVERIFY(query.exec(QStringLiteral("drop table probe_table")));
    QVERIFY(!HouseQuery::hasCompanyTable(QStringLiteral("probe_table")));
}

// Provides the main function with an application object. The class with Q_OBJECT is declared in a
// source file, so its moc output is included below instead of being compiled on its own.
QTEST_MAIN(TestKeywordSearch)
#include "tst_keywordsearch.moc"
