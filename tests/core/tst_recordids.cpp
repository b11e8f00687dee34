/*
 * Scans the client's sources line by line for integers that hold record ids, and fails on those
 * its let-off list does not explain. Each line loses its trailing comment, four patterns pick out
 * declared names, reader calls and conversions, and naming rules decide which of these are ids.
 * What is left is looked up by file and name among the let-offs. The scan also notes which
 * let-offs it met, and idle ones fail the test afterwards, so the list and the sources have to
 * change together. A table of sample lines goes through the same line functions, which shows that
 * the patterns still catch something when the sources yield no finding.
 */
#include "SourceLines.h"

#include "core/ReplyShape.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

// A record id past what an int holds (3000000000) passes the reply's check
// whole; a page that then keeps it in an int, or reads its key with the int
// reader, turns it into 0 or into another record: two messages ticked and
// one marked read, an edit saved as a second record, a picker that makes
// many people one. Every id of a record is a RecordId (core/RecordId.h).
// This check finds, over the client's sources, each number that holds an id
// (an int, uint, short or 64-bit member, parameter, local, signal or slot
// argument named as an id, a list of such named as ids: a qint64 holds an id
// whole but is made by any reader, so 0, -5 or a rounded 12.5 pass unseen)
// and each id key of a reply read by the int reader or by toInt(). What the
// program makes itself and
// only names like an id is let off below with its reason; a let-off that no
// longer matches fails the check, so the list stays true.
class TestRecordIds : public QObject
{
    Q_OBJECT

private slots:
    // Passes when no finding is left over and no let-off is idle. A new finding is settled by
    // turning the number into a RecordId or, if it numbers no record, by an entry in kLetOff with
    // its reason.
    void noIntHoldsARecordId();
    // Qt Test pairs this with the slot of the same name without _data and runs that slot once per
    // row.
    void theCheckFindsWhatItMust_data();
    void theCheckFindsWhatItMust();
};

namespace {

// A rights item, a rights module or a range is named by the program's own
// fixed list of rights, whose pages it builds item by item.
#define kRightsItem "|a rights item's or module's number of the program's fixed list of rights, no record"

// Names of things the program makes itself, as "file|name|reason".
const QStringList kLetOff{
    "core/LanDatagram.cpp|invalidTypeId|the QMetaType number of a payload on the LAN bus, part of its datagram format",
    "core/LanDatagram.cpp|textTypeId|the QMetaType number of a payload on the LAN bus, part of its datagram format",
    "core/LanDatagram.cpp|typeId|the QMetaType number of a payload on the LAN bus, part of its datagram format",
    "core/LocalSocketServerObject.h|getUpID|the LAN bus's port for a message type, not a record",
    "market/city/CityHouseSetWidget.cpp|read:id|the number of a column of the program's own option grid",
    "market/pushportal/Add58SaleAnXuanHouseWidget.cpp|read:id|a tag chip's code in the portal's own tag list, no record",
    "market/pushportal/PushHouseAccountBinding.h|getJobId|the portal's number of a job title of its fixed list",
    "market/housecircle/HouseCircleListWidget.h|searchItemIds|the program's own numbers of the search fields it offers",
    "market/cloud/CloudHouseListWidget.h|searchItemIds|the program's own numbers of the search fields it offers",
    "storage/UserMessage_DataSqlTable.h|id" kRightsItem,
    "storage/UserMessage_DataSqlTable.h|cityid|the user's city, a code of the city list the program ships",
    "storage/BaseMessage_SqlTable.cpp|read:id|a district's code of the city list the server's district download answers",
    "shell/Login.cpp|read:cityid|the user's city, a code of the city list the program ships",
    "shell/LeftNavAppListWidget.cpp|read:id|an app's code in the server's list of the program's apps (apphost/AppNames.h)",
    "shell/LeftNavAppItemView.cpp|read:id|an app's code in the server's list of the program's apps (apphost/AppNames.h)",
    "customer/CustomerBookWidget.cpp|read:id|a customer category of the base settings (1 to 4), the program's own tab, no record",
    "estate/AddXiaoQuMessage.cpp|read:id|a district's or area's code of the city list the program ships",
    "estate/AddXiaoQuMessage.cpp|read:areaid|an area's code of the city list the program ships",
    "estate/BaseCommunityWidget.cpp|read:id|a district's or area's code of the city list the program ships",
    "core/RecordId.cpp|id|the id type's own readers, where a whole number becomes a RecordId",
    "storage/HouseWordIndex.cpp|id|a listing's number as the word index reads and writes it in bulk in the program's own SQLite (a million rows), no reply's",
    "storage/HouseWordIndex.cpp|ids|the listings' numbers the word index reads in bulk from the program's own SQLite",
    "storage/HouseWordIndex.cpp|rowId|an SQLite rowid of the word index's own table",
    "storage/HouseWordIndex.h|ownId|a listing's number as the word index reads it from the program's own SQLite",
    "appcenter/AppList_Model.h|id|an app of the vendor's catalogue, which the program maps to its own apps (apphost/AppNames.h)",
    "appcenter/AppList_Model.cpp|read:id|an app of the vendor's catalogue, which the program maps to its own apps (apphost/AppNames.h)",
    "apphost/AppNames.cpp|serverId|the vendor's number of an app of its catalogue, mapped to the program's own apps",
    "apphost/AppNames.cpp|id|the vendor's number of an app of its catalogue, mapped to the program's own apps",
    "apphost/AppNames.cpp|appNameToServerId|the vendor's number of an app of its catalogue, mapped to the program's own apps",
    "apphost/AppNames.h|id|the vendor's number of an app of its catalogue, mapped to the program's own apps",
    "apphost/AppNames.h|appNameToServerId|the vendor's number of an app of its catalogue, mapped to the program's own apps",
    "company/permission/PermissionManageWidget.cpp|read:id|a module of the rights the program knows (1 to 14), each its own page",
    "microsite/home/MircroWebsiteOperateList_Model.cpp|read:itemid|the code of the page a built-in home tile opens (-3 a web address), of the site's fixed list of pages",
    "housebook/HouseBookWidget.cpp|read:id|a category tab's code of the house book's own list (1 to 5), no record",
    "housebook/HouseBookListSetWidget.cpp|read:id|a search field's or list column's number of the house book's own settings, no record",
    "housebook/forms/ListingFormCore.cpp|read:id|a district's or area's code of the city list the program ships, no record",
    "housebook/forms/ListingFormCore.cpp|read:areaid|an area's code of the city list the program ships, no record",
    "contract/list/ContractEntryForm.cpp|read:id|a district's code of the city list the program offers, no record",
    "contract/settings/ContractKindSetWidget.cpp|read:id|a column of the contract list the program offers to show (its own list, each with its choice)",
    "personal/InviteUserDialog.cpp|read:id|a city's code of the city list the program offers, no record",
    "personal/PersonalHomePageStackWidget.cpp|read:id|a block of the home page's own list (1 listings, 2 customers, 3 contracts) the setting shows or hides",
    "personal/calculators/HistoryRowWidget.cpp|read:id|a record's key in the program's own calculator history table, which SQLite numbers",
    "newhouse/album/NewHouseProductAlbumWidget.cpp|read:id|a count row's album kind (0 the house types, 7 to 11 the photo kinds), a code the app ships",
    "widgets/pickers/CityMessage_Model.h|cityid|a city's code in the city list the program ships (340100 for 合肥), no record",
    "widgets/pickers/Province_Model.h|id|a province's place in the program's own list of 34, the city list's pid",
    "widgets/pickers/Province_Model.cpp|id|a province's place in the program's own list of 34, the city list's pid",
    "widgets/search/HouseSearchView.cpp|read:id|the program's own number of a search field it offers (1 to 74 search)",
    "widgets/lists/SortWidget.cpp|read:id|the code of a module of the site's page the program offers to sort (its own list), no record",
    "widgets/media/PhotoShowWidget.h|id|never a record: every viewer makes it 0 and none reads it",
    "widgets/rights/JobRightsEditor.cpp|id" kRightsItem,
    "widgets/rights/JobRightsEditor.cpp|ids" kRightsItem,
    "widgets/rights/JobRightsEditor.cpp|read:id" kRightsItem,
    "widgets/rights/PermissionCommunityWidget.cpp|id" kRightsItem,
    "widgets/rights/PermissionCommunityWidget.cpp|read:id" kRightsItem,
    "widgets/rights/PermissionCommunityWidget.h|id" kRightsItem,
    "widgets/rights/PermissionContractWidget.cpp|id" kRightsItem,
    "widgets/rights/PermissionCountPages.cpp|read:id" kRightsItem,
    "widgets/rights/PermissionCountPages.h|id" kRightsItem,
    "widgets/rights/PermissionCustomerBookWidget.cpp|id" kRightsItem,
    "widgets/rights/PermissionCustomerBookWidget.cpp|ids" kRightsItem,
    "widgets/rights/PermissionCustomerBookWidget.cpp|read:id" kRightsItem,
    "widgets/rights/PermissionCustomerBookWidget.h|id" kRightsItem,
    "widgets/rights/PermissionFinancialWidget.cpp|id" kRightsItem,
    "widgets/rights/PermissionFinancialWidget.cpp|ids" kRightsItem,
    "widgets/rights/PermissionFinancialWidget.cpp|read:id" kRightsItem,
    "widgets/rights/PermissionHouseBookWidget.cpp|id" kRightsItem,
    "widgets/rights/PermissionHouseBookWidget.cpp|ids" kRightsItem,
    "widgets/rights/PermissionHouseBookWidget.cpp|read:id" kRightsItem,
    "widgets/rights/PermissionHouseBookWidget.h|id" kRightsItem,
    "widgets/rights/PermissionMicroWebSiteWidget.cpp|id" kRightsItem,
    "widgets/rights/PermissionMicroWebSiteWidget.cpp|ids" kRightsItem,
    "widgets/rights/PermissionMicroWebSiteWidget.cpp|read:id" kRightsItem,
    "widgets/rights/PermissionNewHouseProductWidget.cpp|id" kRightsItem,
    "widgets/rights/PermissionNewHouseProductWidget.cpp|read:id" kRightsItem,
    "widgets/rights/PermissionNewHouseProductWidget.h|id" kRightsItem,
    "widgets/rights/PermissionRingletWidget.cpp|id" kRightsItem,
    "widgets/rights/PermissionRingletWidget.cpp|ids" kRightsItem,
    "widgets/rights/PermissionRingletWidget.cpp|read:id" kRightsItem,
    "widgets/rights/RangeRightsPage.cpp|id" kRightsItem,
    "widgets/rights/RangeRightsPage.cpp|ids" kRightsItem,
    "widgets/rights/RangeRightsPage.cpp|read:id" kRightsItem,
    "widgets/rights/RangeRightsPage.h|id" kRightsItem,
    "widgets/rights/RightsRange.cpp|ids" kRightsItem,
    "widgets/rights/RightsRange.cpp|read:id" kRightsItem,
    "widgets/rights/RightsRange.h|ids" kRightsItem,
};

// Words ending in "id" that name no id.
const QSet<QString> kNotIds{"pid", "valid", "invalid", "paid", "unpaid", "prepaid", "grid", "hid", "did", "void", "avoid",
                            "android", "rapid", "fluid", "solid", "humid", "liquid", "hybrid", "pyramid", "amid",
                            "acid", "rigid", "vivid", "timid", "aid", "laid", "said", "mid", "overlaid"};

// The last word of a name: "m_storeId" → "id", "storeid" → "storeid",
// "isValid" → "valid".
QString lastWord(const QString &name)
{
    // Walks back from the last character to where the last word begins.
    int start = name.size() - 1;
    if (start >= 0 && name.at(start).isUpper()) {
        while (start > 0 && name.at(start - 1).isUpper())
            --start;
        // Lower case, because the words in kNotIds and the endings compared in namesAnId are
        // written that way.
        return name.mid(start).toLower();
    }
    // Stops after an underscore or on a capital, which belongs to the word: "m_storeId" stops on
    // the I. An all lower-case name has no such border and comes back whole, so "storeid" is
    // judged by its ending.
    while (start > 0 && name.at(start - 1) != QLatin1Char('_') && !name.at(start).isUpper())
        --start;
    return name.mid(start).toLower();
}

// Judges by the name alone and knows nothing of the type. Declared variables, reply keys and
// converted variables all pass through here, so a change to these rules shifts every kind of
// finding.
bool namesAnId(const QString &name)
{
    // Here the id stands first and the last word says nothing of it: "id_house" would be judged as
    // "house" and missed.
    if (name.startsWith(QLatin1String("id_")))
        return true;
    const QString word = lastWord(name);
    // Has to come before the test of the ending, since "valid" and "grid" end in "id" as well. The
    // whole last word is compared, so "m_mainPid" is let go as "pid", while a run-together word
    // needs an entry of its own, as "unpaid" has beside "paid".
    if (kNotIds.contains(word))
        return false;
    // Plurals count too, for lists such as "checkedIds".
    return word.endsWith(QLatin1String("id")) || word.endsWith(QLatin1String("ids"));
}

// The text from the opening bracket at open to the one that closes it.
QString bracketed(const QString &line, int open)
{
    // The character at open is itself a bracket, so depth becomes 1 on the first step and returns
    // to 0 at its partner. Inner calls such as row.value(...) go to 2 and back without ending the
    // text.
    int depth = 0;
    for (int i = open; i < line.size(); ++i) {
        if (line.at(i) == QLatin1Char('('))
            ++depth;
        else if (line.at(i) == QLatin1Char(')') && --depth == 0)
            return line.mid(open, i - open + 1);
    }
    // The call goes on past this line. The scan sees one line at a time, so the rest of the line
    // is what can be searched for keys.
    return line.mid(open);
}

// A key must pass both tests: the reply check has to class it as an id, and its name has to read
// as one. A change in how replyshape sorts keys can therefore add findings here or leave let-offs
// idle.
bool isIdKey(const QString &key)
{
    return replyshape::kindOfKey(key) == replyshape::NumberKind::Id && namesAnId(key);
}

// What the check finds on one line: "name" of each int holding an id, or
// "read:key" of each id key read as an int.
QStringList findingsOf(const QString &code)
{
    // Takes the name after an integer type or a container of integers, with an optional & or *
    // between. The name must be followed by a separator, an equals sign, a bracket or the line's
    // end. An opening bracket is among these, so a function that returns an integer is caught by
    // its own name, as getUpID is in the let-offs. The patterns are static so that they are built
    // once and not again for each source line.
    static const QRegularExpression declared(QStringLiteral(
        R"((?:\b(?:unsigned\s+int|unsigned|int|uint|short|quint32|qint32|quint16|qint16|qint64|quint64|qlonglong|long\s+long)|(?:QList|QVector|QSet|std::vector)<\s*(?:int|uint|short|qint64|qlonglong)\s*>)\s*[&*]?\s*(\w+)\s*(?=[,;=)({\[]|$))"));
    // The bare names count only when no word character, colon or dot stands before them. This
    // keeps out QString::number(), which makes text, and members of other objects that happen to
    // share the name.
    static const QRegularExpression intReader(QStringLiteral(R"((?:jsonfields::|(?<![\w:.]))(?:number|readWhole)\s*\()"));
    // A quoted key looked up by .value() or square brackets and turned into an int on the spot,
    // with or without a QStringLiteral or QLatin1String around the key.
    static const QRegularExpression keyed(QStringLiteral(
        R"re((?:\.value\(|\[)(?:QStringLiteral\(|QLatin1String\()?"(\w+)"\)?[)\]]\s*\.to(?:U)?Int\()re"));
    static const QRegularExpression literal(QStringLiteral(R"re("(\w+)")re"));
    // A variable converted by toInt() or toUInt(), directly or through one element: in
    // "ids.at(i).toInt()" the captured name is "ids".
    static const QRegularExpression namedToInt(QStringLiteral(R"(\b(\w+)(?:\.at\(\w+\)|\[\w+\])?\.to(?:U)?Int\()"));

    // Findings are gathered pattern by pattern, not by their place in the line, and the sample
    // rows compare the list in this order.
    QStringList found;
    auto match = declared.globalMatch(code);
    while (match.hasNext()) {
        const QString name = match.next().captured(1);
        if (namesAnId(name))
            found << name;
    }
    // Reader calls are taken in two steps, as the key may sit at any depth inside the argument:
    // first the call, then the quoted words between its brackets.
    match = intReader.globalMatch(code);
    while (match.hasNext()) {
        const auto reader = match.next();
        // The match ends with the opening bracket, so one before its end is where bracketed() has
        // to start.
        const QString argument = bracketed(code, reader.capturedEnd() - 1);
        auto key = literal.globalMatch(argument);
        while (key.hasNext()) {
            const QString name = key.next().captured(1);
            // An argument may quote words that are no id keys, such as "num", so each is judged by
            // itself.
            if (isIdKey(name))
                found << QStringLiteral("read:") + name;
        }
    }
    match = keyed.globalMatch(code);
    while (match.hasNext()) {
        const QString name = match.next().captured(1);
        if (isIdKey(name))
            found << QStringLiteral("read:") + name;
    }
    // Only a variable's name is known here, no reply key, so namesAnId decides alone. The finding
    // still gets the "read:" mark, since it is the conversion that is reported and not a
    // declaration.
    match = namedToInt.globalMatch(code);
    while (match.hasNext()) {
        const QString name = match.next().captured(1);
        if (namesAnId(name))
            found << QStringLiteral("read:") + name;
    }
    return found;
}

// A line without its comment and the texts of its strings that are no keys.
QString codeOf(const QString &line)
{
    // Cut before matching, so that an example such as "int storeId" in a remark is no finding.
    // Quoted text stays in, because the patterns for reply keys look for it.
    const int comment = line.indexOf(QLatin1String("//"));
    return comment >= 0 ? line.left(comment) : line;
}

} // namespace

// Builds the lookup from kLetOff, scans, prints what was found and then checks for idle let-offs
// before leftover findings. The checks return from the function when they fail, so their order
// decides which message is seen.
void TestRecordIds::noIntHoldsARecordId()
{
    QMap<QString, QString> letOff;   // "file|name" → reason
    for (const QString &entry : kLetOff) {
        const QStringList parts = entry.split(QLatin1Char('|'));
        // An entry splits into file, name and reason, so a reason cannot hold a | of its own. The
        // entries ending in kRightsItem get their second | from that macro, which is pasted on as
        // a string literal.
        QCOMPARE(parts.size(), 3);
        QVERIFY2(!parts.at(2).trimmed().isEmpty(), qPrintable(entry + QStringLiteral(": a let-off says why")));
        // The key leaves out the line number, so one entry covers every finding of that name in
        // the file and survives edits that move the code.
        letOff.insert(parts.at(0) + QLatin1Char('|') + parts.at(1), parts.at(2));
    }
    // Filled by the callback during the scan; a set, since one let-off may match many lines.
    QSet<QString> used;
    QStringList found;
    const int files = sourcelines::readSources({}, [&](const QString &relative, int number, const QString &line) {
        const QString code = codeOf(line);
        for (const QString &name : findingsOf(code)) {
            // The "read:" mark is part of the key: a let-off for "id" does not cover "read:id",
            // which is why JobRightsEditor.cpp has an entry for each.
            const QString key = relative + QLatin1Char('|') + name;
            if (letOff.contains(key)) {
                used.insert(key);
                continue;
            }
            // The source line is filled in last and together with the name, so a %1 in its text is
            // printed as it stands and not taken for a place to fill.
            found << QStringLiteral("%1:%2: %3 in: %4").arg(relative).arg(number).arg(name, line.trimmed());
        }
    });
    // Comes first because a scan that reached no sources would leave every let-off unused, and the
    // failure would then blame the list.
    QVERIFY2(files > 1000, "the sources were not found");
    // Printed before the checks below, so the findings are shown even when an idle let-off ends
    // the test. The text goes in as an argument, as source lines may hold percent signs that a
    // format would interpret.
    for (const QString &line : found)
        qWarning("%s", qPrintable(line));
    QStringList stale;
    for (auto it = letOff.cbegin(); it != letOff.cend(); ++it) {
        // The code was changed, renamed or moved to another file, or the entry was mistyped;
        // either way it excuses nothing now.
        if (!used.contains(it.key()))
            stale << it.key();
    }
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("let-offs that no longer match: ") + stale.join(", ")));
    QVERIFY2(found.isEmpty(),
             qPrintable(QStringLiteral("%1 ints holding a record id, each in a warning above").arg(found.size())));
}

void TestRecordIds::theCheckFindsWhatItMust_data()
{
    // The names and types here must agree with the QFETCH lines of the test.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("findings");

    QTest::newRow("member") << "    int m_storeId = 0;" << QStringList{"m_storeId"};
    QTest::newRow("lower-case key name") << "    int storeid;" << QStringList{"storeid"};
    // One line may give several findings, listed from left to right within a pattern.
    QTest::newRow("parameter and signal") << "    void itemClick(int id, uint companyID);"
                                          << QStringList{"id", "companyID"};
    QTest::newRow("prefix") << "    short id_house = 0;" << QStringList{"id_house"};
    QTest::newRow("list of ids") << "    QList<int> checkedIds;" << QStringList{"checkedIds"};
    QTest::newRow("int reader of an id key") << "x = jsonfields::number(row.value(QStringLiteral(\"userid\")));"
                                             << QStringList{"read:userid"};
    QTest::newRow("toInt of an id key") << "x = map.value(\"houseId\").toInt();" << QStringList{"read:houseId"};
    QTest::newRow("toInt of an id") << "body.add(\"id\", ids.at(i).toInt());" << QStringList{"read:ids"};
    QTest::newRow("a record id") << "    RecordId m_storeId;" << QStringList{};
    // RecordId::read is not among the int readers, and &id follows no integer type, so neither the
    // key nor the variable is reported.
    QTest::newRow("an id read whole") << "RecordId::read(row.value(QStringLiteral(\"id\")), &id)" << QStringList{};
    // Both m_valid and grid follow an int and are captured, then let go by kNotIds; isValid
    // follows a bool and is never captured.
    QTest::newRow("words that are no ids") << "    int m_valid = 0; bool isValid(int grid);" << QStringList{};
    QTest::newRow("a count") << "int n = jsonfields::number(row.value(\"num\"));" << QStringList{};
    // A 64-bit number holds an id whole, but is made by any reader: 0, -5 or
    // a rounded 12.5 pass unseen. The id type is the one holder.
    QTest::newRow("64 bits") << "    qint64 m_contractId = 0; void load(const QList<qint64> &ids);"
                             << QStringList{"m_contractId", "ids"};
    QTest::newRow("a process") << "    qint64 m_mainPid = 0;" << QStringList{};
}

void TestRecordIds::theCheckFindsWhatItMust()
{
    QFETCH(QString, line);
    QFETCH(QStringList, findings);
    // Goes through codeOf first, as the real scan does, and wants the exact list: an extra finding
    // fails a row just as a missed one does.
    QCOMPARE(findingsOf(codeOf(line)), findings);
}

// The test only reads text, so it runs on a core application and needs no display.
QTEST_GUILESS_MAIN(TestRecordIds)
#include "tst_recordids.moc"
