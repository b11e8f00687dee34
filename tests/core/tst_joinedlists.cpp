#include "SourceLines.h"
#include "core/JoinedList.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QtTest>

// A list that goes out in one request field as its items joined ("客厅,卧室")
// splits an item that holds the separator: a photo titled "客厅,南向" became
// two titles, and every later photo took its neighbour's. Items the program
// makes (ids, codes, the server's addresses) never hold it; a list of items a
// user types goes out through joinedlist::join, and its form refuses such an
// item at its field first (core/JoinedList.h). This test finds every join
// that feeds a request field, directly or through the one name its result is
// kept under, and names each that is neither.
class TestJoinedLists : public QObject
{
    Q_OBJECT

private slots:
    void typedListsLeaveThroughTheJoiner();
    void theCheckFindsWhatItMust_data();
    void theCheckFindsWhatItMust();
    void keptListsComeBackWhole_data();
    void keptListsComeBackWhole();
};

namespace {

// Joins into request fields whose items no user types here, as
// "file|items": each says where its items come from.
const QStringList kNotTyped{
    // Ids and codes the program holds.
    "core/RecordId.cpp|texts(ids)",
    "market/housecircle/HouseCircleRules.cpp|districtIdsOf(s.districtNames, dictionary)",
    "shell/LeftNavAppListWidget.cpp|ids",
    "estate/CommunityFileWidget.cpp|m_chosen",
    "customer/CustomerDetailPage.cpp|list",
    "customer/CustomerBookListWidget.cpp|codes",
    "contract/settings/ContractStepGroupAddOrEditWidget.cpp|ids",
    "housebook/HouseBookBaseSetWidget.cpp|codes",
    "storage/BaseSqlObject_Sync.cpp|houseKeys",
    "storage/BaseSqlObject_Sync.cpp|communityKeys",
    // Addresses the server gave for uploaded pictures.
    "housebook/detail/HouseDetailDescribeEditWidget.cpp|urls",
    "estate/AddXiaoQuMessage.cpp|pictureUrls",
    "housebook/forms/ListingFormCore.cpp|photos",
    "market/housecircle/CircleFormRules.cpp|v.photoUrls",
    "housebook/roles/HouseSeperateRecordEditor.cpp|addresses",
    "personal/notices/AddGongGaoWidget.cpp|addresses",
    "microsite/profile/CompanyProfileEditWidget.cpp|urls",
    "microsite/leads/MicroWebsiteSaleOrRentWidget.cpp|row.imgurl",
    // Chosen in a picker from the program's catalogues or the company's
    // lists, whose editors refuse the separator where they are typed.
    "housebook/detail/HouseDetailDescribeEditWidget.cpp|ui->tagShowView->getTags()",
    "housebook/forms/ListingFormCore.cpp|w.tagShowView->getTags()",
    "housebook/forms/ListingFormCore.cpp|chipTitles(w.trafficWidget)",
    "housebook/forms/AddRentHouseToBookWidget.cpp|chipTitles(ui->peiTaoWidget)",
    "market/housecircle/CircleFormRules.cpp|v.tags",
    "market/housecircle/CircleFormRules.cpp|v.peitao",
    "market/housecircle/CircleFormRules.cpp|v.traffic",
    "contract/steps/EditContractStepWidget.cpp|names",
    "contract/list/ContractEntryForm.cpp|titles",
    "newhouse/AddNewHouseProductWidget.cpp|tags",
    "newhouse/album/NewHouseAlbumHuTypeAddWidget.cpp|titles",
    "estate/CommunityHuTypePhotoAddWidget.cpp|titles",
    "customer/SaleCustomer_AddWidget.cpp|chipTitles(quYuWidget)",
    "customer/SaleCustomer_AddWidget.cpp|chipTitles(tagsWidget)",
    "customer/SaleCustomer_AddWidget.cpp|chipTitles(payWayWidget)",
    // The server's own options of a contract field, one of them marked.
    "econtract/AddElectronicContractWidget.cpp|choices",
    // No list: a file's name put back together without its suffix, which
    // becomes one photo's title.
    "newhouse/album/NewHouseAlbumBasePhotoAddWidget.cpp|parts",
    "widgets/certificates/AddMoreEleContractCertificationPhotosWidget.cpp|parts",
    "housebook/roles/HouseBookPhotosAddWidget.cpp|parts",
};

struct Join
{
    QString file;
    int line = 0;
    QString text;
    QString items;
};

const QRegularExpression &joinCall()
{
    static const QRegularExpression re(QStringLiteral(
        R"re(\.join\(\s*(QLatin1Char\(\s*'[^']+'\s*\)|QStringLiteral\(\s*"[^"]*"\s*\)|QLatin1String\(\s*"[^"]*"\s*\)|'[^']+'|"[^"]*"|\w+)\s*\))re"));
    return re;
}

// The builders of a request's fields: the body builder's add(), the field
// lists and maps of the forms' rules (add("tags", …), set(…), put(…),
// body["tags"] = …, fields.insert("…", …), a table of {"tags", …} pairs).
const QRegularExpression &fieldContext()
{
    static const QRegularExpression re(QStringLiteral(
        R"re((\badd\(|\bset\(|\bput\(|\b\w+\[(QStringLiteral\(|QLatin1String\()?"[^"]*"\)?\]\s*=|\b(body|fields|values|params|form|m_fields)\.insert\(|\{\s*(QStringLiteral\(|QLatin1String\()?"[^"]*"\)?\s*,))re"));
    return re;
}

// A line without its string and character literals, so that a key ("tag")
// is never taken for the name of what goes in it.
QString withoutLiterals(const QString &line)
{
    static const QRegularExpression literal(QStringLiteral(R"re("([^"\\]|\\.)*"|'([^'\\]|\\.)*')re"));
    QString text = line;
    return text.replace(literal, QStringLiteral("\"\""));
}

// The expression joined: what stands before ".join(" back to the start of
// the expression, brackets kept whole.
QString itemsBefore(const QString &line, int at)
{
    int depth = 0;
    int i = at - 1;
    for (; i >= 0; --i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char(')') || c == QLatin1Char(']')) {
            ++depth;
        } else if (c == QLatin1Char('(') || c == QLatin1Char('[')) {
            if (depth == 0)
                break;
            --depth;
        } else if (depth == 0 && !(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.')
                                   || c == QLatin1Char(':') || c == QLatin1Char('>')
                                   || (c == QLatin1Char('-') && i + 1 < at && line.at(i + 1) == QLatin1Char('>')))) {
            break;
        }
    }
    return line.mid(i + 1, at - i - 1).trimmed();
}

// The function a line stands in: the name of the nearest definition above.
QString functionAbove(const QStringList &lines, int index)
{
    static const QRegularExpression definition(QStringLiteral(R"re(^[A-Za-z].*?(\w+)\s*\([^;]*\)\s*(const)?\s*(override)?\s*\{?\s*$)re"));
    for (int i = index; i >= 0; --i) {
        const auto match = definition.match(lines.at(i));
        if (match.hasMatch())
            return match.captured(1);
    }
    return QString();
}

// Every join of files (file → its lines) that feeds a request field.
QList<Join> joinsIntoFields(const QHash<QString, QStringList> &files)
{
    static const QRegularExpression assigned(QStringLiteral(R"re((\w+)\s*(\[[^\]]*\])?\s*\+?=\s*[^=])re"));
    // Lines that fill a field, without their literals, by file.
    QHash<QString, QStringList> fieldLines;
    QStringList allFieldLines;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        for (const QString &line : it.value()) {
            const auto context = fieldContext().match(line);
            if (context.hasMatch()) {
                const QString filled = withoutLiterals(line.mid(context.capturedStart()));
                fieldLines[it.key()] << filled;
                allFieldLines << filled;
            }
        }
    }
    auto named = [](const QStringList &lines, const QString &name, bool called) {
        const QRegularExpression word(QStringLiteral("\\b%1\\b%2").arg(QRegularExpression::escape(name),
                                                                      called ? QStringLiteral("\\s*\\(") : QString()));
        for (const QString &line : lines) {
            if (word.match(line).hasMatch())
                return true;
        }
        return false;
    };
    QList<Join> found;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QStringList &lines = it.value();
        for (int i = 0; i < lines.size(); ++i) {
            const QString &line = lines.at(i);
            auto calls = joinCall().globalMatch(line);
            while (calls.hasNext()) {
                const auto call = calls.next();
                const QString separator = call.captured(1);
                // join(QString()) only tests for emptiness.
                if (separator == QLatin1String("QString") || separator.isEmpty())
                    continue;
                const int at = call.capturedStart();
                const QString before = line.left(at);
                bool feeds = false;
                const auto context = fieldContext().match(before);
                if (context.hasMatch()) {
                    feeds = true;
                } else if (before.trimmed().startsWith(QLatin1String("return "))) {
                    const QString function = functionAbove(lines, i);
                    feeds = !function.isEmpty() && named(allFieldLines, function, true);
                } else {
                    // Kept under a name (a local, a member) that a field of
                    // the same file takes.
                    const auto assignment = assigned.match(before);
                    feeds = assignment.hasMatch() && named(fieldLines.value(it.key()), assignment.captured(1), false);
                }
                if (feeds)
                    found << Join{it.key(), i + 1, line.trimmed(), itemsBefore(line, at)};
            }
        }
    }
    return found;
}

// Joins of typed lists that go out past the joiner.
QStringList unguarded(const QList<Join> &joins, const QStringList &made)
{
    QStringList named;
    for (const Join &join : joins) {
        if (!made.contains(join.file + QLatin1Char('|') + join.items))
            named << QStringLiteral("%1:%2: %3").arg(join.file).arg(join.line).arg(join.text);
    }
    return named;
}

} // namespace

void TestJoinedLists::typedListsLeaveThroughTheJoiner()
{
    QHash<QString, QStringList> files;
    const int read = sourcelines::readSources({QStringLiteral("core/JoinedList.cpp")},
                                              [&](const QString &relative, int, const QString &line) {
                                                  files[relative] << line;
                                              });
    QVERIFY2(read > 1000, "the sources were not found");
    const QList<Join> joins = joinsIntoFields(files);
    // The check must see the joins it holds: the ids of the circle's search
    // and the photo addresses of the circle's form at least.
    QVERIFY2(joins.size() >= kNotTyped.size(), "the joins into request fields were not found");
    for (const QString &entry : kNotTyped) {
        bool seen = false;
        for (const Join &join : joins)
            seen = seen || join.file + QLatin1Char('|') + join.items == entry;
        QVERIFY2(seen, qPrintable(QStringLiteral("no longer a join into a field, drop it from the list: %1").arg(entry)));
    }
    const QStringList found = unguarded(joins, kNotTyped);
    for (const QString &line : found)
        qWarning("%s", qPrintable(line));
    QVERIFY2(found.isEmpty(),
             qPrintable(QStringLiteral("%1 lists of typed items joined past the joiner, each in a warning above").arg(found.size())));
}

// The check itself, on small sources: what it must name and what it must
// leave alone.
void TestJoinedLists::theCheckFindsWhatItMust_data()
{
    QTest::addColumn<QStringList>("source");
    QTest::addColumn<int>("named");
    QTest::newRow("body builder") << QStringList{"body.add(QStringLiteral(\"ptitle\"), titles.join(QLatin1Char(',')));"} << 1;
    QTest::newRow("rules' field list") << QStringList{"    add(\"tags\", v.tags.join(QLatin1Char(',')));"} << 1;
    QTest::newRow("table of fields") << QStringList{"        {QStringLiteral(\"fukuan\"), {fukuan, true}},",
                                                    "    fukuan = chipTitles(payWayWidget).join(QLatin1Char(','));"}
                                     << 1;
    QTest::newRow("body map") << QStringList{"    body[QStringLiteral(\"peitao\")] = chips.join(QLatin1Char(','));"} << 1;
    QTest::newRow("kept under a name") << QStringList{"    tag = chipTitles(tagsWidget).join(QLatin1Char(','));",
                                                      "    form.add(QStringLiteral(\"tag\"), tag);"}
                                       << 1;
    QTest::newRow("returned by a function") << QStringList{"QString Page::titlesText() const", "{",
                                                           "    return titles.join(QLatin1Char(','));", "}",
                                                           "    body.add(QStringLiteral(\"items\"), titlesText());"}
                                            << 1;
    QTest::newRow("through the joiner") << QStringList{"body.add(QStringLiteral(\"ptitle\"), joinedlist::join(titles));"} << 0;
    QTest::newRow("shown, not sent") << QStringList{"label->setText(names.join(QStringLiteral(\"、\")));"} << 0;
    QTest::newRow("key only names it") << QStringList{"    tags = shown.join(QLatin1Char(','));",
                                                      "    form.add(QStringLiteral(\"tags\"), other);"}
                                       << 0;
    QTest::newRow("made items") << QStringList{"FormBody().add(QStringLiteral(\"ids\"), ids.join(QLatin1Char(',')));"} << 0;
}

void TestJoinedLists::theCheckFindsWhatItMust()
{
    QFETCH(QStringList, source);
    QFETCH(int, named);
    const QList<Join> joins = joinsIntoFields({{QStringLiteral("x/Page.cpp"), source}});
    QCOMPARE(unguarded(joins, {QStringLiteral("x/Page.cpp|ids")}).size(), named);
}

// A list the program keeps for itself gives back each item as it was,
// separators and backslashes inside included; plain items read as the
// plain join.
void TestJoinedLists::keptListsComeBackWhole_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("joined");
    QTest::newRow("plain") << QStringList{"2号楼", "301"} << "," << "2号楼,301";
    QTest::newRow("empty parts") << QStringList{"", ""} << "," << ",";
    QTest::newRow("one empty item") << QStringList{""} << "," << "";
    QTest::newRow("separator inside") << QStringList{"3,4", "201"} << "," << "3\\,4,201";
    QTest::newRow("backslashes") << QStringList{"a\\", "\\,b", "\\"} << "," << "a\\\\,\\\\\\,b,\\\\";
    QTest::newRow("long separator") << QStringList{"1%_kvx_", "2%"} << "_kvx_" << "1%\\_kvx__kvx_2%";
}

void TestJoinedLists::keptListsComeBackWhole()
{
    QFETCH(QStringList, items);
    QFETCH(QString, separator);
    QFETCH(QString, joined);
    QCOMPARE(joinedlist::joinWhole(items, separator), joined);
    QCOMPARE(joinedlist::splitWhole(joined, separator), items);
}

QTEST_GUILESS_MAIN(TestJoinedLists)
#include "tst_joinedlists.moc"
