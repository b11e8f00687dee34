/*
 * Ties a written list of limits to the tests that hold them. One test reads the "Limits" section
 * of the Markdown page and compares its bold entry names, in both directions, with two tables:
 * cases() holds checks run here, and kElsewhere points to test functions in other files. The other
 * test runs each case as a data row of its own, found by its index in cases(). A case hands back
 * its fault as text, so an empty string means it passed.
 */
#include "core/ReplyShape.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/kit/ListCut.h"
#include "widgets/lists/ListPager.h"

#include "../ScriptedAlerts.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>

#include <functional>

// Every limit the program sets on what it reads, shows or prints is listed
// in docs/records-and-settings.md ("Limits") with what the user is told.
// This test holds the list and the program together: each entry is either a
// case here, driving its shared piece past the limit and checking what is
// told, or names the family test that drives its page past it.
class TestLimits : public QObject
{
    Q_OBJECT

private slots:
    void everyListedLimitIsHeld();
    void sharedPiecesTellPastTheirLimit_data();
    void sharedPiecesTellPastTheirLimit();
};

namespace {

// What a field refuses when text is typed into it, shown; empty when nothing
// was refused.
QString refusalOfTyping(const std::function<void(QLineEdit *)> &setUp, const QString &typed, QString *kept)
{
    // The window on the stack owns the edit, so both are gone on return. That is why the text is
    // handed out through kept rather than the edit itself.
    QWidget window;
    auto *edit = new QLineEdit(&window);
    setUp(edit);
    window.show();
    edit->setFocus();
    // Hidden before typing as well as after, so that a refusal left by one case is not read as the
    // answer to another.
    hideRefusal();
    QTest::keyClicks(edit, typed);
    *kept = edit->text();
    // Read before the refusal is hidden again.
    const QString said = shownRefusal();
    hideRefusal();
    return said;
}

// One case: empty when the piece told what it must past its limit, else the
// fault.
struct Case
{
    // Must match the bold name in the page letter for letter. It also names the data row in the
    // test output.
    const char *entry;
    // Returns at the first fault it meets, so later checks of the same case do not run after a
    // failure.
    std::function<QString()> fault;
};

// The list is built on the first call and kept, so an index taken while the data rows are made
// still fits when the test runs.
const QList<Case> &cases()
{
    static const QList<Case> all{
        {"List totals",
         [] {
             ListPager pager;
             pager.setPageSize(20);
             // The total is above the largest 32-bit int, 2147483647. At 20 a page, 5000000001 /
             // 20 is 250000000.05, which rounds up to 250000001 pages.
             pager.setTotal(5000000001);
             if (pager.description()->text() != QStringLiteral(" 条，共250000001页，共计5000000001条，当前第 "))
                 return pager.description()->text();
             qint64 total = 0;
             // The total arrives here as a string, not as a JSON number, and must still be read to
             // its last digit.
             if (!replyshape::readTotal(QJsonObject{{"total", "5000000001"}}, &total) || total != 5000000001)
                 return QStringLiteral("a total past an int was not read whole");
             // A fraction, a negative number and digits followed by text: both the reader and the
             // list check must refuse each of them.
             for (const QJsonValue &garbled : {QJsonValue(12.5), QJsonValue(-1), QJsonValue("12条")}) {
                 if (replyshape::readTotal(QJsonObject{{"total", garbled}}, &total)
                     || replyshape::isPagedList(QJsonObject{{"total", garbled}, {"data", QJsonArray()}}, 20))
                     return QStringLiteral("a total of no whole number was taken");
             }
             return QString();
         }},
        {"Page numbers and page sizes",
         [] {
             QString kept;
             // Two digits fit, so of "123" the field keeps "12" and the hint names the refused
             // "3".
             const QString size = refusalOfTyping(acceptPageSize, QStringLiteral("123"), &kept);
             if (kept != QLatin1String("12")
                 || size != refusedTextHint(QStringLiteral("3"), QStringLiteral("每页条数只能填写整数，最多2位")))
                 return QStringLiteral("page size: kept %1, said %2").arg(kept, size);
             // Nine digits are kept and the tenth, "0", is refused. The largest number of nine
             // digits, 999999999, still fits an int, while one of ten digits may not.
             const QString number = refusalOfTyping(acceptPageNumber, QStringLiteral("1234567890"), &kept);
             if (kept != QLatin1String("123456789")
                 || number != refusedTextHint(QStringLiteral("0"), QStringLiteral("页码只能填写整数")))
                 return QStringLiteral("page number: kept %1, said %2").arg(kept, number);
             QJsonArray rows;
             // Total and row count agree at 21, so the one thing out of bounds is the page size of
             // 20.
             for (int i = 0; i < 21; ++i)
                 rows.append(QJsonObject{{"id", i + 1}});
             if (replyshape::isPagedList(QJsonObject{{"total", 21}, {"data", rows}}, 20))
                 return QStringLiteral("a page of more rows than asked was taken");
             return QString();
         }},
        {"Unpaged lists",
         [] {
             int leftOut = 0;
             // Of five items three are kept, and the count of the other two comes back through the
             // pointer for the notice.
             const QList<int> shown = listcut::firstOf(QList<int>{1, 2, 3, 4, 5}, 3, &leftOut);
             if (shown.size() != 3 || leftOut != 2 || listcut::leftOutText(leftOut) != QStringLiteral("另有2条未显示"))
                 return QStringLiteral("kept %1, told %2").arg(shown.size()).arg(listcut::leftOutText(leftOut));
             return QString();
         }},
        {"Server text in labels and cells",
         [] {
             // One character over the limit. The ellipsis counts towards the limit, so the result
             // is exactly maxShownChars long and ends in U+2026.
             const QString shown = replyshape::shown(QString(replyshape::maxShownChars + 1, QLatin1Char('a')));
             if (shown.size() != replyshape::maxShownChars || !shown.endsWith(QChar(0x2026)))
                 return QStringLiteral("a long text was cut to %1 without its ellipsis").arg(shown.size());
             // The other side of the boundary: a text of exactly the limit must come back
             // unchanged.
             const QString whole(replyshape::maxShownChars, QLatin1Char('a'));
             return replyshape::shown(whole) == whole ? QString() : QStringLiteral("a text at the limit was cut");
         }},
        {"Text fields",
         [] {
             QString kept;
             const QString said = refusalOfTyping([](QLineEdit *edit) { limitText(edit, 4, QStringLiteral("名称")); },
                                                  QStringLiteral("abcde"), &kept);
             if (kept != QLatin1String("abcd") || said != QStringLiteral("名称不能超过4个字"))
                 return QStringLiteral("kept %1, said %2").arg(kept, said);
             return QString();
         }},
        {"Number fields",
         [] {
             QString kept;
             const QString said = refusalOfTyping(acceptCounts, QStringLiteral("1234567890"), &kept);
             if (kept != QLatin1String("123456789") || said != refusedTextHint(QStringLiteral("0"), countHint()))
                 return QStringLiteral("kept %1, said %2").arg(kept, said);
             return QString();
         }},
    };
    return all;
}

// Entries held by a family's test, which drives its page past the limit:
// the file and the test function.
struct Elsewhere
{
    const char *entry;
    // Path from the root of the source tree.
    const char *file;
    // Bare name of the function; the check looks for it in the file's text as "::name()".
    const char *function;
};

// An entry may stand here several times, and in cases() too, as "List totals" and "Text fields"
// do. The comparison asks only whether a name is present, so repeats do no harm.
const QList<Elsewhere> kElsewhere{
    {"Deletions of the synchronisation", "tests/storage/tst_storewriting.cpp", "idsFromText"},
    {"PDF viewer", "tests/widgets/media/tst_pdfviewer.cpp", "printsPastWhatTheViewShows"},
    {"Statistics tiles", "tests/personal/tst_personalhome.cpp", "figuresShowAsSent"},
    {"List totals", "tests/customer/tst_customerhostile.cpp", "listsShowATotalPastAnInt"},
    {"Amounts to pay", "tests/appcenter/tst_appcenterpayments.cpp", "amountsPastTheCentAreRefused"},
    {"Tiles and rows a page lays out", "tests/estate/tst_estatedemo.cpp", "floorPlansOfManyAreCutWithANotice"},
    {"Tiles and rows a page lays out", "tests/housebook/tst_housedetail.cpp", "photoCategoryOfManyPhotosIsCutWithANotice"},
    {"Tiles and rows a page lays out", "tests/housebook/tst_housedetail.cpp", "evaluationsOfManyAreCutWithANotice"},
    {"Tiles and rows a page lays out", "tests/personal/tst_daywork.cpp", "longReportsShowCut"},
    {"Tiles and rows a page lays out", "tests/personal/tst_daywork.cpp", "rowCountsLikersPastItsStrip"},
    {"Text fields", "tests/appcenter/tst_appcenterpayments.cpp", "viewingMachineLastAddressShownWhole"},
    {"Server replies", "tests/core/tst_netrequest.cpp", "silentServerTimesOut"},
    {"Pictures", "tests/widgets/media/tst_imageshowlabel.cpp", "brokenAndLargePictures"},
    {"Photos added at once", "tests/housebook/tst_roleeditors.cpp", "surveySendsFortyAndRefusesFortyOne"},
    {"The left bar", "tests/shell/tst_functionhome.cpp", "barAddRespectsDuplicatesAndLimit"},
};

// The entries of the page's "Limits" section: the bold name each begins with.
QStringList listedLimits(QString *problem)
{
    QFile page(QStringLiteral(DOMORA_SOURCE_DIR "/docs/records-and-settings.md"));
    if (!page.open(QIODevice::ReadOnly)) {
        *problem = QStringLiteral("docs/records-and-settings.md not found");
        return {};
    }
    const QString text = QString::fromUtf8(page.readAll());
    // The line breaks on both sides make this match a whole heading line and not a mention within
    // a sentence.
    const int start = text.indexOf(QStringLiteral("\n## Limits\n"));
    if (start < 0) {
        *problem = QStringLiteral("no section \"Limits\"");
        return {};
    }
    // Searching from start + 1 steps past the break that opens this heading; from start itself the
    // search would find the same heading and leave an empty section. A "### " heading does not end
    // the section, since its third character is not a space.
    const int end = text.indexOf(QStringLiteral("\n## "), start + 1);
    // With no later heading the length is -1, which makes mid() take the rest of the page.
    const QString section = text.mid(start, end < 0 ? -1 : end - start);
    // The multiline option lets ^ match at the start of each line. A line beginning "- **List
    // totals**" yields "List totals".
    static const QRegularExpression entry(QStringLiteral("^- \\*\\*([^*]+)\\*\\*"), QRegularExpression::MultilineOption);
    QStringList names;
    auto it = entry.globalMatch(section);
    while (it.hasNext())
        names << it.next().captured(1);
    return names;
}

} // namespace

void TestLimits::everyListedLimitIsHeld()
{
    QString problem;
    const QStringList listed = listedLimits(&problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // A floor on the count, so a section from which hardly any entries could be read fails here,
    // before names are compared.
    QVERIFY(listed.size() >= 10);
    QStringList held;
    for (const Case &one : cases())
        held << QLatin1String(one.entry);
    for (const Elsewhere &one : kElsewhere) {
        held << QLatin1String(one.entry);
        QFile test(QStringLiteral(DOMORA_SOURCE_DIR "/") + QLatin1String(one.file));
        QVERIFY2(test.open(QIODevice::ReadOnly), one.file);
        // This proves that the named function stands in the file, not that it passes; running it
        // is left to its own test program.
        QVERIFY2(QString::fromUtf8(test.readAll()).contains(QStringLiteral("::%1()").arg(QLatin1String(one.function))),
                 qPrintable(QStringLiteral("%1 has no test %2").arg(QLatin1String(one.file), QLatin1String(one.function))));
    }
    // Both directions are needed: the first loop finds a listed limit without a test, the second a
    // test whose entry was renamed or dropped from the page.
    for (const QString &name : listed)
        QVERIFY2(held.contains(name), qPrintable(QStringLiteral("\"%1\" is listed but held by no test").arg(name)));
    for (const QString &name : qAsConst(held))
        QVERIFY2(listed.contains(name), qPrintable(QStringLiteral("\"%1\" is held but not listed").arg(name)));
}

void TestLimits::sharedPiecesTellPastTheirLimit_data()
{
    // An index travels in the column because a Case would first have to be declared as a Qt meta
    // type.
    QTest::addColumn<int>("index");
    for (int i = 0; i < cases().size(); ++i)
        QTest::newRow(cases().at(i).entry) << i;
}

void TestLimits::sharedPiecesTellPastTheirLimit()
{
    QFETCH(int, index);
    ScriptedAlerts alerts;
    const QString fault = cases().at(index).fault();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_MAIN(TestLimits)
#include "tst_limits.moc"
