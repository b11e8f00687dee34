/*
 * Runs owner workbooks through ImportExcelDataObjecet and checks what its signals carry: the JSON
 * text, the messages, the rows with a bad unit and the refused cells. A test gets or builds a
 * workbook path, runImport() reads it on a worker thread and gathers the signals into a Run, and
 * the test compares that Run with what it expects. ownerRows() is the common table: it is written
 * out as .xlsx here and must agree with the ready-made owners.xls, because the same expectations
 * are applied to both formats.
 */
#include "support/TestSupport.h"

#include "market/ownerdata/ImportExcelDataObjecet.h"
#include "platform/XlsxWriter.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <functional>

using namespace xlsxfixture;

using Maker = std::function<QString(const QString &folder)>;
// Lets a Maker travel through a QtTest data column. The data rows hold functions rather than paths
// because the temporary folder exists only once the test function itself runs.
Q_DECLARE_METATYPE(Maker)

namespace {

// DOMORA_TEST_DATA must expand to a string literal, since it is joined to the path by literal
// concatenation.
const QString ownersXls = QStringLiteral(DOMORA_TEST_DATA "/workbooks/owners.xls");
const QString headingsXls = QStringLiteral(DOMORA_TEST_DATA "/workbooks/headings-only.xls");
// The fullwidth comma U+FF0C, which separates several contacts inside one S or T cell.
const QString fw(QChar(0xFF0C));

using Cells = QList<QPair<QString, QVariant>>;
using Rows = QList<QPair<int, Cells>>;

// The sheet of tests/tools/make-owner-workbooks.py, which wrote owners.xls.
Rows ownerRows()
{
    // Rows 1 to 3 are headings and data starts at row 4. Row 9 is left out on purpose, so list
    // positions and sheet rows drift apart: row 8 is at index 7, row 10 at index 8. Tests that
    // slice this list with mid() count positions, not sheet rows. Rows 5 and 6 have an empty phone
    // and a "0", which keeps them out of the import.
    return {
        {1, {{"A", "业主资料导入"}}},
        {2, {{"B", "小区名称"}, {"T", "联系电话"}}},
        {3, {{"B", "必填"}, {"T", "必填"}}},
        {4, {{"A", 1.0}, {"B", "阳光花园"}, {"C", "3栋"}, {"D", 3.0}, {"E", "1201"}, {"F", "天河区"},
             {"G", "体育西"}, {"H", "体育西路1号"}, {"I", 3.0}, {"J", 2.0}, {"K", 1.0}, {"L", "精装"},
             {"M", 12.0}, {"N", 30.0}, {"O", 85.456}, {"P", 12345.67}, {"Q", "满五唯一"}, {"R", "住宅"},
             {"S", "张 三" + fw + "李四"}, {"T", "138 0013 8000" + fw + "139 0000 0000"},
             {"U", "备注 & = + % #"}}},
        {5, {{"B", "没有电话"}, {"S", "周九"}}},
        {6, {{"B", "电话为零"}, {"S", "吴十"}, {"T", "0"}}},
        {7, {{"B", "单元有字"}, {"D", "3A"}, {"O", 100.0}, {"P", 12.345678}, {"S", "王五"},
             {"T", 13800138000.0}, {"V", "U之后不读"}, {"W", 99.0}}},
        {8, {{"B", "多个逗号"}, {"D", ""}, {"S", "赵六,钱七"}, {"T", "13700000000" + fw}}},
        {10, {{"B", "隔行稀疏"}, {"T", "13600000000"}}},
        {11, {{"B", "全角空格"}, {"D", 25.0}, {"I", 2.6}, {"S", " 孙 八 "}, {"T", QString("135\u30000000\t0000")}}},
    };
}

// Rows as the first sheet of an .xlsx; texts in column U and row 10 go
// inline, the others into the shared strings.
Sheet ownerSheet(const Rows &rows)
{
    Sheet sheet(QStringLiteral("业主"));
    for (const auto &row : rows) {
        sheet.row(row.first);
        for (const auto &cell : row.second)
            sheet.cell(cell.first + QString::number(row.first), cell.second, cell.first == "U" || row.first == 10);
    }
    return sheet;
}

// Gives an empty path when the archive could not be written. Pass stored when a test must find and
// change the sheet's markup in the raw bytes of the archive.
QString writeXlsx(const QString &path, const QList<Sheet> &sheets, bool stored = false)
{
    return writeZip(path, workbookEntries(sheets), stored) ? path : QString();
}

// Its row 4 has a name and a phone, so it would be imported if the reader went past the first
// sheet; rows() would then see an extra name.
Sheet secondSheet()
{
    Sheet sheet(QStringLiteral("其他"));
    sheet.row(4).cell("B4", "第二张表").cell("T4", "13500000000");
    return sheet;
}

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

// What one import emitted, in order of arrival. unitRows holds sheet row numbers counted from 1,
// and messageAfterData turns true if an errorTxt() arrives once excelData() has been seen.
struct Run
{
    QStringList messages;
    QStringList dataTexts;
    QList<int> unitRows;
    QStringList refusedCells;
    bool messageAfterData = false;
};

// Drives the reader as the import page does: its own thread, started by
// the thread's started(), ended by excelData().
Run runImport(const QString &path)
{
    Run run;
    // Context object of the lambdas below. It lives in the test's thread, so signals emitted by
    // the worker are queued to this thread and run is never touched from two threads. Declared
    // after run, it is destroyed first, and its connections go with it.
    QObject receiver;
    // Created without a parent, because moveToThread() refuses an object that has one. Deletion is
    // left to the finished() connection below.
    auto *reader = new ImportExcelDataObjecet;
    reader->setExcelPath(path);
    QThread thread;
    reader->moveToThread(&thread);
    QObject::connect(&thread, &QThread::started, reader, &ImportExcelDataObjecet::startGetData);
    // The QThread object belongs to the test's thread, so this quit() is queued there too: the
    // worker ends only while this thread processes events, which the wait below does.
    QObject::connect(reader, &ImportExcelDataObjecet::excelData, &thread, &QThread::quit);
    QObject::connect(reader, &ImportExcelDataObjecet::excelData, &receiver,
                     [&](const QString &json) { run.dataTexts << json; });
    QObject::connect(reader, &ImportExcelDataObjecet::errorTxt, &receiver, [&](const QString &text) {
        run.messageAfterData = run.messageAfterData || !run.dataTexts.isEmpty();
        run.messages << text;
    });
    QObject::connect(reader, &ImportExcelDataObjecet::unitNotNumberRows, &receiver,
                     [&](const QList<int> &rows) { run.unitRows << rows; });
    QObject::connect(reader, &ImportExcelDataObjecet::refusedCells, &receiver,
                     [&](const QStringList &cells) { run.refusedCells << cells; });
    QObject::connect(&thread, &QThread::finished, reader, &QObject::deleteLater);
    thread.start();
    // The QTRY macro leaves its function with a bare return on failure, which a function returning
    // a Run cannot do; the lambda gives it a void one. Waiting for both conditions means that the
    // data has arrived and that the worker can emit nothing more.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(!run.dataTexts.isEmpty() && thread.isFinished(), 20000); }();
    // Delivers signals still queued when the worker stopped, such as a message sent after the
    // data, so messageAfterData can notice it.
    QCoreApplication::processEvents();
    // Deferred deletions for this thread are sent explicitly, since processEvents() may leave them
    // pending.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return run;
}

// Malformed text and JSON that is no array both give an empty array, so a bad text shows up as a
// failed comparison. Where "[]" itself is expected, the tests compare the raw text instead.
QJsonArray parsed(const QString &json)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &error);
    return error.error == QJsonParseError::NoError && doc.isArray() ? doc.array() : QJsonArray();
}

// The contacts field is a string that holds JSON, not a nested array, so it has to be parsed a
// second time.
QJsonArray contactsOf(const QJsonObject &row)
{
    return parsed(row.value("contacts").toString());
}

} // namespace

class TestOwnerDataImport : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this first and skips the test functions if it fails, so a missing fixture is
    // reported once, here.
    void initTestCase()
    {
        QVERIFY(QFile::exists(ownersXls));
        QVERIFY(QFile::exists(headingsXls));
    }

    // Four ways to deliver the same rows; rows() holds one set of expectations for them all.
    void rows_data()
    {
        QTest::addColumn<Maker>("make");
        QTest::newRow("xls") << Maker([](const QString &) { return ownersXls; });
        QTest::newRow("xlsx") << Maker([](const QString &f) {
            return writeXlsx(f + "/owners.xlsx", {ownerSheet(ownerRows()), secondSheet()});
        });
        // A path with Chinese characters, a space and fullwidth brackets must open like a plain
        // one.
        QTest::newRow("xls under a Chinese name") << Maker([](const QString &f) {
            const QString path = f + QStringLiteral("/业主 资料（三月）.xls");
            return QFile::copy(ownersXls, path) ? path : QString();
        });
        // Told by content: an .xlsx under the other name still reads.
        QTest::newRow("xlsx named .xls") << Maker([](const QString &f) {
            return writeXlsx(f + "/owners.xls", {ownerSheet(ownerRows()), secondSheet()});
        });
    }
    void rows()
    {
        QFETCH(Maker, make);
        QTemporaryDir dir;
        const Run run = runImport(make(dir.path()));
        QCOMPARE(run.messages, QStringList());
        QCOMPARE(run.dataTexts.size(), 1);
        // Row 7 has the unit "3A" and is reported. Rows 8 and 10 have an empty unit, which also
        // reads "0" but is not reported.
        QCOMPARE(run.unitRows, QList<int>({7}));
        const QString text = run.dataTexts.first();
        const QJsonArray rows = parsed(text);

        QStringList names;
        for (const QJsonValue &row : rows)
            names << row.toObject().value("name").toString();
        // Sheet order is kept, and rows 5 and 6 are gone for want of a phone. Indexes 1 to 4 below
        // are therefore sheet rows 7, 8, 10 and 11.
        QCOMPARE(names, QString("阳光花园 单元有字 多个逗号 隔行稀疏 全角空格").split(' '));

        // The first record in full, as the server receives it; its price keeps
        // all its decimals.
        QVERIFY2(text.startsWith(QStringLiteral(
                     "[{\"address\":\"体育西路1号\",\"allfloors\":30,\"area\":\"体育西\",\"buildingNo\":\"3栋\","
                     "\"builtuparea\":85.456,\"contacts\":\"[{\\\"level\\\":\\\"先生\\\",\\\"name\\\":\\\"张三\\\","
                     "\\\"phone\\\":\\\"13800138000\\\"},{\\\"level\\\":\\\"先生\\\",\\\"name\\\":\\\"李四\\\","
                     "\\\"phone\\\":\\\"13900000000\\\"}]\",\"district\":\"天河区\",\"floors\":12,\"hall\":2,"
                     "\"housetype\":\"住宅\",\"huxingwei\":1,\"name\":\"阳光花园\",\"price\":12345.67,"
                     "\"property\":\"满五唯一\",\"remark\":\"备注 & = + % #\",\"renovation\":\"精装\",\"room\":3,"
                     "\"roomNo\":\"1201\",\"unitNo\":\"3\"},")),
                 qPrintable(text.left(700)));

        // A unit that is no number reads "0"; a phone typed as a number keeps
        // its digits; the price keeps four decimals; columns after U are gone.
        const QJsonObject textUnit = rows.at(1).toObject();
        QCOMPARE(textUnit.value("unitNo").toString(), QStringLiteral("0"));
        QCOMPARE(textUnit.value("price").toDouble(), 12.3457);
        QCOMPARE(textUnit.value("builtuparea").toDouble(), 100.0);
        // Columns B to U are 20, and S and T merge into contacts, which leaves 19 keys. Row 7
        // fills few of these columns, so keys are present for empty cells too.
        QCOMPARE(textUnit.keys().size(), 19);
        QCOMPARE(contactsOf(textUnit),
                 parsed(R"([{"level":"先生","name":"王五","phone":"13800138000"}])"));

        // Only the fullwidth comma separates; a trailing one adds an empty contact.
        const QJsonObject commas = rows.at(2).toObject();
        QCOMPARE(commas.value("unitNo").toString(), QStringLiteral("0"));
        // The ASCII comma leaves "赵六,钱七" as one name, while the phone cell splits into a number
        // and an empty part. The longer list sets the number of contacts, and the missing name is
        // filled with an empty one.
        QCOMPARE(contactsOf(commas), parsed(R"([{"level":"先生","name":"赵六,钱七","phone":"13700000000"},)"
                                            R"({"level":"先生","name":"","phone":""}])"));

        // Cells after a gap stay in their columns; empty ones convert to nothing.
        const QJsonObject sparse = rows.at(3).toObject();
        QCOMPARE(sparse.value("unitNo").toString(), QStringLiteral("0"));
        // The fallbacks -1 and "x" differ from the expected values, so a missing key or a wrong
        // JSON type fails instead of passing for an empty value.
        QCOMPARE(sparse.value("room").toInt(-1), 0);
        QCOMPARE(sparse.value("price").toDouble(-1), 0.0);
        QCOMPARE(sparse.value("roomNo").toString("x"), QString());
        QCOMPARE(contactsOf(sparse), parsed(R"([{"level":"先生","name":"","phone":"13600000000"}])"));

        // Only U+0020 spaces go; a fullwidth space and a tab stay.
        const QJsonObject spaces = rows.at(4).toObject();
        QCOMPARE(spaces.value("unitNo").toString(), QStringLiteral("25"));
        // The cell holds 2.6, so room counts are rounded, not cut off.
        QCOMPARE(spaces.value("room").toInt(), 3);
        const QJsonObject contact = contactsOf(spaces).at(0).toObject();
        QCOMPARE(contact.value("name").toString(), QStringLiteral("孙八"));
        QCOMPARE(contact.value("phone").toString(), QString("135\u30000000\t0000"));
    }

    // Texts and numbers reach the server exactly as Qt's JSON writer spells
    // them: escapes, characters outside the BMP, signs and exponents.
    void textsAsJsonWritesThem_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("cell");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("sent");
        const QString quoted = QStringLiteral("a\"b\\c\td\nf/g");
        // An emoji that needs a surrogate pair, then U+2028 and, in mid-text, U+FEFF. The adjacent
        // <&> must arrive as it is.
        const QString wide = QString::fromUtf8("😀\xE2\x80\xA8<&>\xEF\xBB\xBFx");
        QTest::newRow("quotes and controls") << "B" << QVariant(quoted) << "name" << QJsonValue(quoted);
        QTest::newRow("beyond the BMP") << "U" << QVariant(wide) << "remark" << QJsonValue(wide);
        QTest::newRow("building as a fraction") << "C" << QVariant(3.5) << "buildingNo" << QJsonValue("3.5");
        QTest::newRow("building too long for digits") << "C" << QVariant(1e15) << "buildingNo" << QJsonValue("1e+15");
        QTest::newRow("largest price") << "P" << QVariant(999999.9999) << "price" << QJsonValue(999999.9999);
        // Rounding to four decimals gives zero but keeps the sign, and the row is not refused as
        // negative, unlike the -5 further down.
        QTest::newRow("price below a decimal") << "P" << QVariant(-0.00001) << "price" << QJsonValue(-0.0);
        QTest::newRow("price with decimals") << "P" << QVariant(123456.7891) << "price" << QJsonValue(123456.7891);
        // A whole number typed as a double must be spelled like the integer, without a decimal
        // part.
        QTest::newRow("whole area") << "O" << QVariant(999999.0) << "builtuparea" << QJsonValue(999999);
        QTest::newRow("negative floor") << "M" << QVariant(-2.0) << "floors" << QJsonValue(-2);
        QTest::newRow("unit as text number") << "D" << QVariant(" 12 ") << "unitNo" << QJsonValue("12");
        QJsonObject contact{{"level", QStringLiteral("先生")}, {"name", "a\"b\\"}, {"phone", "1\t2"}};
        // The space in the name goes, the tab in the phone stays. The inner JSON is already
        // escaped once, and the outer writer escapes its quotes and backslashes again.
        QTest::newRow("contacts escaped twice")
            << "S" << QVariant("a \"b\\") << "contacts"
            << QJsonValue(QString::fromUtf8(QJsonDocument(QJsonArray{contact}).toJson(QJsonDocument::Compact)));
    }
    void textsAsJsonWritesThem()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, cell);
        QFETCH(QString, key);
        QFETCH(QJsonValue, sent);
        QTemporaryDir dir;
        Sheet sheet(QStringLiteral("s"));
        // T4 is always filled, since a row without a phone would be dropped before its text could
        // be checked.
        sheet.row(4).cell(column + "4", cell).cell("T4", column == "S" ? "1\t2" : "13800138000");
        const Run run = runImport(writeXlsx(dir.path() + "/j.xlsx", {sheet}));
        QCOMPARE(run.dataTexts.size(), 1);
        // A QJsonDocument takes an array or object at the top, so the value is written inside an
        // array and the brackets are cut off: ["12"] becomes "12". The search below is in the raw
        // text, because parsing would hide differences in spelling.
        const QByteArray value = QJsonDocument(QJsonArray{sent}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
        const QString expected = QString::fromUtf8("\"" + key.toUtf8() + "\":" + value);
        QVERIFY2(run.dataTexts.first().contains(expected), qPrintable(run.dataTexts.first() + "\n" + expected));
    }

    // An area or a price the entry form would refuse keeps its row out of
    // the import and is named; the other rows go on as they are.
    void refusedCellsAreNamedAndLeftOut_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("cell");
        QTest::addColumn<QString>("named");
        // Seven whole digits are too many, whether typed as a number or as text; 999999.0 in the
        // good row of the test passes. The expected name gives the sheet row, the column letter
        // and the field.
        QTest::newRow("price of seven whole digits") << "P" << QVariant(1234567.89) << "第4行P列（价格）";
        QTest::newRow("price of seven digits as text") << "P" << QVariant("1234567.89") << "第4行P列（价格）";
        QTest::newRow("huge price") << "P" << QVariant(1e20) << "第4行P列（价格）";
        QTest::newRow("negative price") << "P" << QVariant(-5.0) << "第4行P列（价格）";
        QTest::newRow("price in words") << "P" << QVariant("面议") << "第4行P列（价格）";
        QTest::newRow("area of sixteen digits") << "O" << QVariant(1e15) << "第4行O列（面积）";
        QTest::newRow("negative area") << "O" << QVariant("-80") << "第4行O列（面积）";
    }
    void refusedCellsAreNamedAndLeftOut()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, cell);
        QFETCH(QString, named);
        QTemporaryDir dir;
        Sheet sheet(QStringLiteral("s"));
        sheet.row(4).cell("B4", "坏行").cell(column + "4", cell).cell("T4", "13800138000");
        // The good row follows the refused one, so the test also shows that reading goes on after
        // a refusal.
        sheet.row(5).cell("B5", "好行").cell("O5", 88.5).cell("P5", 999999.0).cell("T5", "13900139000");
        const Run run = runImport(writeXlsx(dir.path() + "/r.xlsx", {sheet}));
        QCOMPARE(run.refusedCells, QStringList{named});
        QVERIFY(run.messages.isEmpty());
        QCOMPARE(run.dataTexts.size(), 1);
        const QJsonArray rows = parsed(run.dataTexts.first());
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().toObject().value("name").toString(), QStringLiteral("好行"));
        QCOMPARE(rows.first().toObject().value("price").toDouble(), 999999.0);

        // A sheet whose every row is refused imports nothing and says why,
        // not that it holds no data.
        Sheet bad(QStringLiteral("s"));
        bad.row(4).cell("B4", "坏行").cell(column + "4", cell).cell("T4", "13800138000");
        const Run none = runImport(writeXlsx(dir.path() + "/n.xlsx", {bad}));
        QCOMPARE(none.refusedCells, QStringList{named});
        QVERIFY(none.messages.isEmpty());
        QCOMPARE(none.dataTexts, QStringList{"[]"});
    }

    // Compares the raw texts, so key order and number spelling must agree as well. A change to
    // ownerRows() alone, without owners.xls, breaks this.
    void bothFormatsGiveTheSameText()
    {
        QTemporaryDir dir;
        const Run xls = runImport(ownersXls);
        const Run xlsx = runImport(writeXlsx(dir.path() + "/owners.xlsx", {ownerSheet(ownerRows())}));
        QCOMPARE(xlsx.dataTexts, xls.dataTexts);
    }

    // Each failure shows its messages, in order, then ends the run with "[]".
    void failures_data()
    {
        QTest::addColumn<Maker>("make");
        QTest::addColumn<QStringList>("messages");
        // The texts are taken from the reader itself, so rewording a message does not break these
        // tests; which messages come, and in what order, still counts.
        const QString path = ImportExcelDataObjecet::pathErrorText();
        const QString format = ImportExcelDataObjecet::formatErrorText();
        const QString noData = ImportExcelDataObjecet::noDataText();

        QTest::newRow("missing file") << Maker([](const QString &f) { return f + "/none.xlsx"; })
                                      << QStringList{path};
        QTest::newRow("empty file") << Maker([](const QString &f) { return writeBytes(f + "/e.xlsx", {}); })
                                    << QStringList{format, noData};
        QTest::newRow("renamed text file") << Maker([](const QString &f) {
            return writeBytes(f + "/owners.xls", "阳光花园,13800138000\n");
        }) << QStringList{format, noData};
        // A zip archive keeps its directory at the end, so cutting off the last third removes it.
        QTest::newRow("truncated xlsx") << Maker([](const QString &f) {
            const QByteArray d = readAll(writeXlsx(f + "/a.xlsx", {ownerSheet(ownerRows())}));
            return writeBytes(f + "/b.xlsx", d.left(d.size() * 2 / 3));
        }) << QStringList{format, noData};
        QTest::newRow("encrypted xls") << Maker([](const QString &f) {
            QByteArray d = readAll(ownersXls);
            // The four bytes are a record header: type 0x0012 and length 2, both little-endian.
            // Changing the low type byte to 0x2F marks the workbook as encrypted and keeps all
            // offsets. The length 4 is passed because the literal contains zero bytes.
            d[d.indexOf(QByteArray("\x12\x00\x02\x00", 4))] = '\x2F'; // PROTECT -> FILEPASS
            return writeBytes(f + "/enc.xls", d);
        }) << QStringList{format, noData};
        // Three hundred good rows, then one changed byte late in the sheet:
        // nothing of the file is imported.
        QTest::newRow("broken half-way") << Maker([](const QString &f) {
            Rows rows = ownerRows().mid(0, 3);
            // Rows 4 to 303. The number is padded to four digits, so row 4 gets the phone
            // 13800000004.
            for (int r = 4; r < 304; ++r)
                rows.append({r, {{"B", QString("小区%1").arg(r)}, {"T", QString("1380000%1").arg(r, 4, 10, QChar('0'))}}});
            QByteArray d = readAll(writeXlsx(f + "/a.xlsx", {ownerSheet(rows)}, true));
            // Offset 8 is the first digit after the quote, so row 250 becomes 350 and the 251
            // after it is out of order. The search works because the archive is written with
            // stored set.
            d[d.indexOf("<row r=\"250\"") + 8] = '3';
            return writeBytes(f + "/b.xlsx", d);
        }) << QStringList{format, noData};
        QTest::newRow("headings only, xls") << Maker([](const QString &) { return headingsXls; })
                                            << QStringList{noData};
        QTest::newRow("headings only, xlsx") << Maker([](const QString &f) {
            return writeXlsx(f + "/h.xlsx", {ownerSheet(ownerRows().mid(0, 3))});
        }) << QStringList{noData};
        QTest::newRow("every phone empty or 0") << Maker([](const QString &f) {
            const Rows all = ownerRows();
            return writeXlsx(f + "/p.xlsx", {ownerSheet(all.mid(0, 3) + all.mid(4, 2))}); // rows 1-3, 5, 6
        }) << QStringList{noData};
        // No cell reaches column T here; S is the last one filled.
        QTest::newRow("sheet ends before the phones") << Maker([](const QString &f) {
            Sheet sheet(QStringLiteral("s"));
            for (int r = 4; r < 8; ++r)
                sheet.row(r).cell(QString("B%1").arg(r), "小区").cell(QString("S%1").arg(r), "张三");
            return writeXlsx(f + "/s.xlsx", {sheet});
        }) << QStringList{noData};
        // The reader must not fall back to the second sheet when the first is empty.
        QTest::newRow("empty first sheet, data on the second") << Maker([](const QString &f) {
            return writeXlsx(f + "/2.xlsx", {Sheet(QStringLiteral("空")), ownerSheet(ownerRows())});
        }) << QStringList{noData};
    }
    void failures()
    {
        QFETCH(Maker, make);
        QFETCH(QStringList, messages);
        QTemporaryDir dir;
        const Run run = runImport(make(dir.path()));
        QCOMPARE(run.messages, messages);
        // The data signal comes even after a failure, since it is what ends the worker thread;
        // without it runImport() would wait until its timeout.
        QCOMPARE(run.dataTexts, QStringList{QStringLiteral("[]")});
        QVERIFY(!run.messageAfterData);
        QCOMPARE(run.unitRows, QList<int>());
    }
};

QTEST_MAIN(TestOwnerDataImport)
#include "tst_ownerdataimport.moc"
