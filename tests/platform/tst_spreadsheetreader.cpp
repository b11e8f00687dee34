/*
 * Feeds SpreadsheetReader generated .xlsx files, a stored .xls with patched copies of it, and
 * plain junk. The reading tests go through readFile, which opens the file, takes the first sheet's
 * rows from a callback and turns each into one string with render, so that whole sheets compare as
 * string lists. The failures table keeps two stages apart: files that open refuses, and files that
 * open but fail during reading, after a known number of rows has been handed over.
 */
#include "support/TestSupport.h"

#include "platform/SpreadsheetReader.h"
#include "platform/XlsxWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace xlsxfixture;

// Builds a file in the folder and returns its path.
using Maker = std::function<QString(const QString &folder)>;
// Needed for Maker to be a test data column and to be fetched with QFETCH; it has to stand outside
// any namespace.
Q_DECLARE_METATYPE(Maker)

namespace {

// The macro must expand to a string literal, since it is joined with the path after it at compile
// time.
const QString ownersXls = QStringLiteral(DOMORA_TEST_DATA "/workbooks/owners.xls");

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

// "row: cell|cell|..." with "_" for an empty cell, "n:" numbers, "b:" booleans.
QString render(int row, const QVector<QVariant> &cells)
{
    QStringList out;
    for (const QVariant &c : cells) {
        // Validity is asked first: an invalid variant is an empty cell, while an empty string
        // would show as nothing between the bars. Numbers get 17 significant digits, enough to
        // tell any two doubles apart, so 85.456 shows as 85.456000000000003.
        if (!c.isValid())
            out << QStringLiteral("_");
        else if (c.type() == QVariant::Double)
            out << QStringLiteral("n:") + QString::number(c.toDouble(), 'g', 17);
        else if (c.type() == QVariant::Bool)
            out << QStringLiteral("b:") + (c.toBool() ? "true" : "false");
        else
            out << c.toString();
    }
    // The row number goes in first, so a "%1" within a cell's text is not taken for a place to
    // fill.
    return QStringLiteral("%1: %2").arg(row).arg(out.join(QLatin1Char('|')));
}

// The defaults describe a file that never opened. After a failed read whole stays false, but rows
// keeps what arrived before the failure.
struct Read
{
    SpreadsheetReader::OpenResult opened = SpreadsheetReader::CannotOpen;
    bool whole = false;
    QStringList rows;
};

Read readFile(const QString &path, int columns)
{
    Read read;
    SpreadsheetReader reader(path);
    read.opened = reader.open();
    if (read.opened == SpreadsheetReader::Opened) {
        // The callback accepts each row, so a short list of rows comes from the file or the
        // reader, not from a stop asked for here.
        read.whole = reader.readFirstSheet(columns, [&](int row, const QVector<QVariant> &cells) {
            read.rows << render(row, cells);
            return true;
        });
    }
    return read;
}

// A first sheet with many rows and a second one, written without compression.
Entries longBook()
{
    // Row r holds 700000 + r, so each value occurs in one row only: 700100 belongs to row 100. The
    // failure cases search for such text to damage a chosen place.
    Sheet first(QStringLiteral("长表"));
    for (int r = 1; r <= 200; ++r)
        first.row(r).cell(QStringLiteral("A%1").arg(r), double(700000 + r));
    Sheet second(QStringLiteral("第二"));
    second.row(1).cell(QStringLiteral("A1"), QStringLiteral("x"));
    return workbookEntries({first, second});
}

// Gives an empty path when the zip could not be written; the reader answers that with CannotOpen,
// so the calling test fails. The file name is fixed: a second call in the same folder writes over
// the first. With stored set, the parts lie uncompressed in the file and can be patched as plain
// bytes.
QString xlsxPath(const QString &folder, const Entries &entries, bool stored = false)
{
    const QString path = folder + QStringLiteral("/book.xlsx");
    return writeZip(path, entries, stored) ? path : QString();
}

// Works on its own copy of the entries; a name that matches none leaves them as they were.
Entries replacedPart(Entries entries, const QString &name, const QByteArray &data)
{
    for (auto &e : entries) {
        if (e.first == name)
            e.second = data;
    }
    return entries;
}

} // namespace

class TestSpreadsheetReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(QFile::exists(ownersXls)); }

    // Cells go where their reference puts them, whatever the file's extras.
    void xlsxCellsByReference_data()
    {
        QTest::addColumn<bool>("withDimension");
        QTest::newRow("no dimension element") << false;
        QTest::newRow("a dimension that is wrong") << true;
    }
    void xlsxCellsByReference()
    {
        QFETCH(bool, withDimension);
        Sheet first(QStringLiteral("业主"));
        // C2 follows A2 directly, so B must be filled in as empty. D2 has a style but no value and
        // counts as empty too. The two text runs of F2 are joined, while its phonetic text (rPh)
        // is left out.
        first.row(2)
            .cell(QStringLiteral("A2"), QStringLiteral("甲 & <乙>"))
            .cell(QStringLiteral("C2"), 85.456)
            .raw(QStringLiteral("<c r=\"D2\" s=\"3\"/>"))
            .cell(QStringLiteral("E2"), true)
            .raw(QStringLiteral("<c r=\"F2\" t=\"inlineStr\"><is><r><t>富</t></r><r><t xml:space=\"preserve\">文 本</t></r>"
                                "<rPh sb=\"0\" eb=\"1\"><t>ふ</t></rPh></is></c>"))
            .raw(QStringLiteral("<c r=\"G2\" t=\"str\"><f>A2</f><v>beyond the limit</v></c>"));
        // Cells without a reference follow the one before; so do rows.
        first.row(7)
            .cell(QString(), QStringLiteral("x"))
            .cell(QString(), 13800138000.0)
            .cell(QStringLiteral("D7"), QStringLiteral("内联"), true)
            .cell(QString(), false)
            .raw(QStringLiteral("<c r=\"F7\" t=\"str\"><f>1+1</f><v>2</v></c>"))
            .cell(QStringLiteral("Z7"), QStringLiteral("beyond"));
        first.row(0).cell(QStringLiteral("B8"), -0.5);
        // A style alone is no content: row 9 is missing from the expected rows.
        first.row(9).raw(QStringLiteral("<c r=\"B9\" s=\"1\"/>"));
        Sheet second(QStringLiteral("第二张"));
        second.row(1).cell(QStringLiteral("A1"), QStringLiteral("不该读到"));

        QTemporaryDir dir;
        // Six columns are A to F, so G2 and Z7 fall away, and shorter rows are filled up to six
        // cells.
        const Read read = readFile(xlsxPath(dir.path(), workbookEntries({first, second}, withDimension)), 6);
        QCOMPARE(read.opened, SpreadsheetReader::Opened);
        QVERIFY(read.whole);
        // In row 7 the cell after B has the reference D7, which leaves C empty, and the one after
        // it lands in E. F7 is a formula result typed as text, so its 2 shows without "n:".
        QCOMPARE(read.rows, QStringList({
                                QStringLiteral("2: 甲 & <乙>|_|n:85.456000000000003|_|b:true|富文 本"),
                                QStringLiteral("7: x|n:13800138000|_|内联|b:false|2"),
                                QStringLiteral("8: _|n:-0.5|_|_|_|_"),
                            }));
    }

    // A chart sheet ahead of the first worksheet holds no cells to read.
    void xlsxChartSheetFirst()
    {
        Sheet chart(QStringLiteral("图表"));
        Sheet data(QStringLiteral("数据"));
        data.row(4).cell(QStringLiteral("B4"), QStringLiteral("读到"));
        Entries entries = workbookEntries({chart, data});
        // Only the relationship's type changes; the target still lies under worksheets, so the
        // path cannot give the chart away.
        for (auto &e : entries) {
            if (e.first == QLatin1String("xl/_rels/workbook.xml.rels")) // the chart is rId2
                e.second.replace("relationships/worksheet\" Target=\"worksheets/sheet2",
                                 "relationships/chartsheet\" Target=\"worksheets/sheet2");
        }
        QTemporaryDir dir;
        const Read read = readFile(xlsxPath(dir.path(), entries), 3);
        QCOMPARE(read.opened, SpreadsheetReader::Opened);
        QCOMPARE(read.rows, QStringList{QStringLiteral("4: _|读到|_")});
    }

    void xlsFirstSheet()
    {
        const Read read = readFile(ownersXls, 21);
        QCOMPARE(read.opened, SpreadsheetReader::Opened);
        QVERIFY(read.whole);
        QStringList numbers;
        for (const QString &row : read.rows)
            numbers << row.section(QLatin1Char(':'), 0, 0);
        // No row 9 is delivered, yet the next is numbered 10: the numbers are the sheet's own, not
        // a count of the rows handed over.
        QCOMPARE(numbers, QString("1 2 3 4 5 6 7 8 10 11").split(' '));
        // Field 0 holds the row number and column A, so fields 1 to 4 are columns B to E. Index 3
        // is row 4; below, index 6 is row 7 and fields 19 and 20 are columns T and U.
        QCOMPARE(read.rows.at(3).section(QLatin1Char('|'), 1, 4),
                 QStringLiteral("阳光花园|3栋|n:3|1201"));
        QCOMPARE(read.rows.at(6).section(QLatin1Char('|'), 19, 20), QStringLiteral("n:13800138000|_"));
        QVERIFY(!read.rows.join(QString()).contains(QStringLiteral("第二张表")));
    }

    // Files that are no readable workbook, and workbooks that turn out
    // damaged after some rows were handed over.
    void failures_data()
    {
        // The rows carry functions instead of paths because the temporary folder exists only once
        // failures() runs. The row count is compared only for files that open; the others carry 0.
        QTest::addColumn<Maker>("make");
        QTest::addColumn<int>("opened");
        QTest::addColumn<int>("rowsBeforeDamage");

        // The column is of type int and the values streamed into it must match that type exactly,
        // hence these copies of the enum values.
        const int cannotOpen = SpreadsheetReader::CannotOpen;
        const int notWorkbook = SpreadsheetReader::NotWorkbook;
        const int opened = SpreadsheetReader::Opened;
        auto bytes = [](const QByteArray &data) {
            // The data is captured by value: the function is called after failures_data() has
            // returned.
            return Maker([data](const QString &folder) { return writeBytes(folder + "/file.xlsx", data); });
        };
        auto xlsPatched = [](std::function<QByteArray(QByteArray)> patch) {
            return Maker([patch](const QString &folder) {
                return writeBytes(folder + "/file.xls", patch(readAll(ownersXls)));
            });
        };

        QTest::newRow("missing") << Maker([](const QString &f) { return f + "/none.xls"; }) << cannotOpen << 0;
        QTest::newRow("a folder") << Maker([](const QString &f) { return f; }) << cannotOpen << 0;
        QTest::newRow("empty path") << Maker([](const QString &) { return QString(); }) << cannotOpen << 0;
        QTest::newRow("empty file") << bytes(QByteArray()) << notWorkbook << 0;
        QTest::newRow("text named .xlsx") << bytes("name,phone\n张三,138\n") << notWorkbook << 0;
        QTest::newRow("zip magic only") << bytes("PK\x03\x04") << notWorkbook << 0;
        QTest::newRow("xls truncated") << xlsPatched([](QByteArray d) { return d.left(d.size() / 2); })
                                       << notWorkbook << 0;
        QTest::newRow("xls header only") << xlsPatched([](QByteArray d) { return d.left(512); }) << notWorkbook << 0;
        // The first PROTECT record of the globals becomes a FILEPASS record.
        QTest::newRow("xls encrypted") << xlsPatched([](QByteArray d) {
            // Record numbers are stored low byte first, so this finds type 0x0012 with a length of
            // 2, and writing one byte makes it type 0x002F. The explicit 4 is needed because the
            // pattern contains zero bytes.
            const int at = d.indexOf(QByteArray("\x12\x00\x02\x00", 4));
            d[at] = '\x2F';
            return d;
        }) << notWorkbook << 0;
        // An encrypted .xlsx is an OLE container without a workbook stream.
        QTest::newRow("OLE without workbook stream") << xlsPatched([](QByteArray d) {
            // Stream names are UTF-16, two bytes a character. Both names take 16 bytes, so the
            // replacement moves nothing else in the container.
            const QByteArray name = QByteArray("W\0o\0r\0k\0b\0o\0o\0k\0", 16);
            d.replace(d.indexOf(name), name.size(), QByteArray("E\0n\0c\0r\0y\0p\0t\0d\0", 16));
            return d;
        }) << notWorkbook << 0;
        QTest::newRow("xlsx truncated") << Maker([](const QString &f) {
            // A zip ends with the record that locates its directory, 22 bytes when it has no
            // comment; cutting 30 bytes removes it.
            const QByteArray d = readAll(xlsxPath(f, longBook()));
            return writeBytes(f + "/cut.xlsx", d.left(d.size() - 30));
        }) << notWorkbook << 0;
        QTest::newRow("zip without workbook") << Maker([](const QString &f) {
            return xlsxPath(f, {{QStringLiteral("readme.txt"), QByteArray("hello")}});
        }) << notWorkbook << 0;
        QTest::newRow("first sheet's part missing") << Maker([](const QString &f) {
            Entries e = longBook();
            // Counts on the order in which workbookEntries lists the parts. The relationship stays
            // and now points at nothing.
            e.removeAt(3); // xl/worksheets/sheet2.xml, the first sheet's part
            return xlsxPath(f, e);
        }) << notWorkbook << 0;
        QTest::newRow("first sheet without relationship") << Maker([](const QString &f) {
            const Entries e = longBook();
            QByteArray rels;
            for (const auto &p : e) {
                if (p.first == QLatin1String("xl/_rels/workbook.xml.rels"))
                    rels = p.second;
            }
            // The workbook still asks for rId2, which no relationship answers any more.
            return xlsxPath(f, replacedPart(e, "xl/_rels/workbook.xml.rels", rels.replace("rId2", "rId9")));
        }) << notWorkbook << 0;
        QTest::newRow("shared strings damaged") << Maker([](const QString &f) {
            // The sst element is never closed. NotWorkbook is expected, so the shared strings have
            // to be read during open(), before any row.
            return xlsxPath(f, replacedPart(longBook(), "xl/sharedStrings.xml", "<sst><si><t>a</si>"));
        }) << notWorkbook << 0;
        // One digit changed inside the sheet: the XML still reads to its
        // end, only the entry's checksum tells.
        QTest::newRow("xlsx changed half-way") << Maker([](const QString &f) {
            // Stored without compression, the digits can be found in the file: 700100 becomes
            // 800100. All 200 rows arrive before the mismatch shows, so readFirstSheet can report
            // it only by its result.
            QByteArray d = readAll(xlsxPath(f, longBook(), true));
            d[d.indexOf("700100")] = '8';
            return writeBytes(f + "/changed.xlsx", d);
        }) << opened << 200;
        QTest::newRow("sheet XML ends in a row") << Maker([](const QString &f) {
            Entries e = longBook();
            // Cutting before row 51 leaves 50 complete rows and no closing tags. The zip is
            // written anew around the cut part, so its checksum fits and only the XML is wrong.
            const QByteArray sheet = e.at(3).second; // the first sheet's part
            return xlsxPath(f, replacedPart(e, "xl/worksheets/sheet2.xml", sheet.left(sheet.indexOf("<row r=\"51\""))));
        }) << opened << 50;
        QTest::newRow("shared string index beyond the table") << Maker([](const QString &f) {
            Sheet s(QStringLiteral("s"));
            // Index 7 has no string behind it: row 1 is delivered, then reading fails at row 2.
            s.row(1).cell("A1", 1.0).row(2).raw("<c r=\"A2\" t=\"s\"><v>7</v></c>");
            return xlsxPath(f, workbookEntries({s}));
        }) << opened << 1;
    }
    void failures()
    {
        QFETCH(Maker, make);
        QFETCH(int, opened);
        QFETCH(int, rowsBeforeDamage);
        QTemporaryDir dir;
        const Read read = readFile(make(dir.path()), 3);
        QCOMPARE(int(read.opened), opened);
        // Rows handed over do not prove a good file: a caller has to wait for the result of
        // readFirstSheet before relying on them.
        if (opened == SpreadsheetReader::Opened) {
            QVERIFY(!read.whole);
            QCOMPARE(read.rows.size(), rowsBeforeDamage);
        }
    }

    void references_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        // Columns count from 0, rows from 1. Letters are digits in base 26 with A as 1: AA is 26 +
        // 1 - 1 = 26, and XFD is 24 * 676 + 6 * 26 + 4 - 1 = 16383. Without letters the column is
        // -1, but the row is still read.
        QTest::newRow("A1") << "A1" << 0 << 1;
        QTest::newRow("U4") << "U4" << 20 << 4;
        QTest::newRow("AA10") << "AA10" << 26 << 10;
        QTest::newRow("XFD1048576") << "XFD1048576" << 16383 << 1048576;
        QTest::newRow("no letters") << "12" << -1 << 12;
    }
    void references()
    {
        QFETCH(QString, reference);
        QFETCH(int, column);
        QFETCH(int, row);
        // No expected row is -1, so a row that was never written is noticed.
        int r = -1;
        QCOMPARE(SpreadsheetReader::columnOfReference(reference, &r), column);
        QCOMPARE(r, row);
    }
};

QTEST_MAIN(TestSpreadsheetReader)
#include "tst_spreadsheetreader.moc"
