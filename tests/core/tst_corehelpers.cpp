/*
 * Calls the core helpers with ordinary and odd input and compares the results: texts that are
 * scrambled, encoded or made into file names, numbers and flags read leniently from JSON or
 * variants, and shape checks over server replies. Many tests come in pairs, a _data slot that
 * fills a table and a slot of the same name that Qt Test runs once for each row. The readers that
 * fill an output leave it alone when they refuse a value, so the tests preset it and look at it
 * afterwards. The settings folder and the API root are shared by the whole program; a test that
 * touches them sets them up first.
 */
#include "TestSupport.h"

#include "core/ApiPaths.h"
#include "core/Branding.h"
#include "core/ConfigStore.h"
#include "core/FieldRules.h"
#include "core/FileNames.h"
#include "core/FormBody.h"
#include "core/GlobalHelpers.h"
#include "core/JsonFields.h"
#include "core/ListingRights.h"
#include "core/NumberText.h"
#include "core/ReplyShape.h"
#include "core/Scrambler.h"
#include "platform/AppPaths.h"

#include <QtTest>

#include <cmath>
#include <limits>

// A column is found by the name given to QFETCH, and its type must be the one declared in
// addColumn. A new column therefore has to be added in both slots of a pair and in each row.
class TestCoreHelpers : public QObject
{
    Q_OBJECT
private slots:
    void estateRightOfStoresPastAnInt_data();
    void estateRightOfStoresPastAnInt();
    void scramblerRoundTrip_data();
    void scramblerRoundTrip();
    void scramblerIsStable();
    void configStore();
    void directorySize();
    void formBodyEncoding_data();
    void formBodyEncoding();
    void formBodyFromMapIsOrdered();
    void safeFileNames_data();
    void safeFileNames();
    void freePathNeverOverwrites();
    void pictureCacheNames_data();
    void pictureCacheNames();
    void jsonFromText();
    void lenientNumbers_data();
    void lenientNumbers();
    void numbersReadFromText_data();
    void numbersReadFromText();
    void numbersReadFromValues();
    void amountsOfMoney_data();
    void amountsOfMoney();
    void lenientDecimals_data();
    void lenientDecimals();
    void lenientFlags_data();
    void lenientFlags();
    void recordsAndTexts();
    void shapeChecksTakePartsSpeltAsText();
    void listFields_data();
    void listFields();
    void formatTimestamps_data();
    void formatTimestamps();
    void macAddressChoice();
    void apiPathTable();
    void serverRootNormalised_data();
    void serverRootNormalised();
    void photoAddressesTakeTheServersScheme_data();
    void photoAddressesTakeTheServersScheme();
    void telephoneNumbers_data();
    void telephoneNumbers();
    void downPaymentAbovePrice();
    void shapeChecksTakeNumbersSpeltAsText_data();
    void shapeChecksTakeNumbersSpeltAsText();
};

void TestCoreHelpers::estateRightOfStoresPastAnInt_data()
{
    QTest::addColumn<QJsonValue>("editorStore");
    QTest::addColumn<QJsonValue>("listingStore");
    QTest::addColumn<bool>("may");
    // The same store once as a number and once as text must still count as one store. It is past
    // 2147483647, the largest int.
    QTest::newRow("his store past an int") << QJsonValue(3000000000.0) << QJsonValue(QStringLiteral("3000000000")) << true;
    // 7294967296 is 3000000000 and 2^32: an int takes the two for one store.
    QTest::newRow("another store an int would take for his")
        << QJsonValue(3000000000.0) << QJsonValue(7294967296.0) << false;
    // One apart, so ids that are close together must not be merged by rounding.
    QTest::newRow("a store near his") << QJsonValue(QStringLiteral("3000000000")) << QJsonValue(3000000001.0) << false;
}

// The estate of a listing of his own store, by a store range: the stores are
// told apart whole.
void TestCoreHelpers::estateRightOfStoresPastAnInt()
{
    QFETCH(QJsonValue, editorStore);
    QFETCH(QJsonValue, listingStore);
    QFETCH(bool, may);
    listingrights::Editor editor;
    // The editor's phone differs from the owner's, so the right cannot come from the listing being
    // his own; the stores alone decide.
    editor.phone = QStringLiteral("13800000001");
    editor.storeId = RecordId::of(editorStore);
    editor.estateRight = true;
    // With this range the right holds for listings of the editor's store, which makes the result
    // depend on comparing the two RecordId values.
    editor.estateRange = listingrights::OwnStore;
    listingrights::Listing listing;
    listing.ownerPhone = QStringLiteral("13800000002");
    listing.storeId = RecordId::of(listingStore);
    QCOMPARE(listingrights::mayChangeEstate(editor, listing), may);
}

void TestCoreHelpers::scramblerRoundTrip_data()
{
    QTest::addColumn<QString>("plain");
    QTest::newRow("empty") << QString();
    QTest::newRow("ascii") << QStringLiteral("13800138000");
    // The emoji take two UTF-16 units and four UTF-8 bytes each, so a scrambler that cut or moved
    // half a character would not give the text back.
    QTest::newRow("chinese and emoji") << QStringLiteral("北京市朝阳区😀🏠 房源");
    QTest::newRow("symbols") << QStringLiteral("a=b&c=%d+e \"' \\ /");
    QTest::newRow("json") << QStringLiteral("[\"13800138000\",\"13900139000\"]");
    // Lengths around both rearrangement tiers.
    for (int n : {1, 8, 9, 11, 12, 13, 30, 45, 46, 47, 48, 49, 200})
        QTest::newRow(qPrintable(QStringLiteral("length %1").arg(n))) << QString(n, QLatin1Char('x'));
}

void TestCoreHelpers::scramblerRoundTrip()
{
    QFETCH(QString, plain);
    // getMingWen must undo getMiWen for any of the rows; the scrambled form itself is not compared
    // with fixed text here.
    const QString scrambled = getMiWen(plain);
    QCOMPARE(getMingWen(scrambled), plain);
    // The written form leaves out Base64 padding; the reader copes with it all the same, as
    // scramblerIsStable shows.
    QVERIFY(!scrambled.contains(QLatin1Char('=')));
    // The empty text is held to the round trip alone, because the pattern below asks for at least
    // one character.
    if (!plain.isEmpty()) {
        QVERIFY(scrambled != plain);
        static const QRegularExpression base64(QStringLiteral("^[A-Za-z0-9+/]+$"));
        QVERIFY(base64.match(scrambled).hasMatch());
    }
}

void TestCoreHelpers::scramblerIsStable()
{
    // Stored files depend on the exact form.
    QCOMPARE(getMiWen(QStringLiteral("ok")), getMiWen(QStringLiteral("ok")));
    // No text gives no text, so a caller need not test for it before unscrambling.
    QCOMPARE(getMingWen(QString()), QString());
    // Foreign text gives some text, never a crash.
    getMingWen(QStringLiteral("!!!not scrambled at all==="));
    // Padding, which the program never writes, is read as Base64 reads it.
    QCOMPARE(getMingWen(getMiWen(QStringLiteral("ok")) + QStringLiteral("==")), QStringLiteral("ok"));
}

void TestCoreHelpers::configStore()
{
    // Must stand before the first read or write: it gives the test a program folder of its own, so
    // that the settings of the machine are not touched.
    TempAppRoot root;
    // A key that was never written reads as empty text, not as an error.
    QCOMPARE(readConfig(QStringLiteral("never_written")), QString());

    const QString value = QStringLiteral("公司名称 ✓ a=b&c");
    writeConfig(QStringLiteral("company_name"), value);
    QCOMPARE(readConfig(QStringLiteral("company_name")), value);

    // The value on disk is never the plain text.
    QFile file(AppPaths::settingsFile());
    // Reads the raw bytes past readConfig, because the test is about what lies on disk. The value
    // is searched for as UTF-8, and the key is found in plain, so keys are not hidden.
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray raw = file.readAll();
    QVERIFY(!raw.contains(value.toUtf8()));
    QVERIFY(raw.contains("company_name"));

    // Writing an empty value reads back the same as a key that was never written; a reader cannot
    // tell the two apart.
    writeConfig(QStringLiteral("company_name"), QString());
    QCOMPARE(readConfig(QStringLiteral("company_name")), QString());
    // A key made of digits alone, like a phone number, must work for writing and removing as any
    // other does.
    writeConfig(QStringLiteral("13800138000"), QStringLiteral("x"));
    removeConfig(QStringLiteral("13800138000"));
    // Removing a key that does not exist has to pass quietly.
    removeConfig(QStringLiteral("missing"));
    QCOMPARE(readConfig(QStringLiteral("13800138000")), QString());
}

void TestCoreHelpers::directorySize()
{
    QTemporaryDir dir;
    // The leading :: is needed, since inside the class the plain name means this test slot. A
    // folder that does not exist counts as 0, the same as an empty one.
    QCOMPARE(::directorySize(dir.filePath(QStringLiteral("missing"))), quint64(0));
    QCOMPARE(::directorySize(dir.path()), quint64(0));
    auto write = [](const QString &path, int size) {
        // The folders in the name are made first, because opening a file for writing does not
        // create them.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(size, 'a'));
    };
    write(dir.filePath(QStringLiteral("a.bin")), 100);
    write(dir.filePath(QStringLiteral("sub/b.bin")), 50);
    write(dir.filePath(QStringLiteral("sub/deeper/c.bin")), 7);
    // 100 + 50 + 7: files are counted at each depth, and the folders themselves add nothing.
    QCOMPARE(::directorySize(dir.path()), quint64(157));
}

void TestCoreHelpers::formBodyEncoding_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("ampersand and equals") << QStringLiteral("a&b=c");
    QTest::newRow("percent and plus") << QStringLiteral("100% + 1");
    QTest::newRow("spaces") << QStringLiteral("  two  spaces ");
    QTest::newRow("chinese") << QStringLiteral("朝阳区 三室两厅");
    QTest::newRow("quotes and newline") << QStringLiteral("'\"\n\\");
    // A field without a value is still sent with its equals sign; the test needs two parts on
    // splitting it.
    QTest::newRow("empty") << QString();
}

void TestCoreHelpers::formBodyEncoding()
{
    QFETCH(QString, value);
    // The key holds a space and an ampersand, so it has to be encoded as well as the value.
    const QByteArray body = FormBody().add(QStringLiteral("k ey&"), value).add(QStringLiteral("n"), 7).toUtf8();
    // Exactly two fields, each decoding to what was put in.
    const QList<QByteArray> pairs = body.split('&');
    // An ampersand left bare in a value would make a third pair, and a bare equals sign a third
    // part further down. For a&b=c both signs must therefore be encoded.
    QCOMPARE(pairs.size(), 2);
    const QList<QByteArray> first = pairs.at(0).split('=');
    QCOMPARE(first.size(), 2);
    QCOMPARE(QString::fromUtf8(QByteArray::fromPercentEncoding(first.at(0))), QStringLiteral("k ey&"));
    // fromPercentEncoding leaves a plus sign as it is, so a space has to be sent as %20 and a real
    // plus must survive. A form that wrote spaces as plus signs would fail here.
    QCOMPARE(QString::fromUtf8(QByteArray::fromPercentEncoding(first.at(1))), value);
    QCOMPARE(pairs.at(1), QByteArray("n=7"));
}

void TestCoreHelpers::formBodyFromMapIsOrdered()
{
    QMap<QString, QString> fields;
    // pagesize goes in first and comes out last: QMap sorts by key, which keeps the body the same
    // whatever the order of insertion.
    fields.insert(QStringLiteral("pagesize"), QStringLiteral("20"));
    fields.insert(QStringLiteral("name"), QStringLiteral("A&B"));
    QCOMPARE(FormBody::fromMap(fields), QByteArray("name=A%26B&pagesize=20"));
    QCOMPARE(FormBody::fromMap({}), QByteArray());
}

void TestCoreHelpers::safeFileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "photo.jpg" << "photo.jpg";
    QTest::newRow("chinese") << "合同.pdf" << "合同.pdf";
    // Names made of dots alone have nothing left once their leading dots are gone, and like the
    // empty name they become the stand-by name file.
    QTest::newRow("parent") << ".." << "file";
    QTest::newRow("dot") << "." << "file";
    QTest::newRow("empty") << "" << "file";
    // The result is as if separators turned into underscores first and leading dots were then
    // dropped: ../../etc/passwd becomes .._.._etc_passwd and then _.._etc_passwd. The dots further
    // in are harmless without a separator beside them.
    QTest::newRow("traversal") << "../../etc/passwd" << "_.._etc_passwd";
    QTest::newRow("backslash") << "..\\..\\boot.ini" << "_.._boot.ini";
    QTest::newRow("absolute") << "/tmp/x" << "_tmp_x";
    // A leading dot would make the file hidden on Unix-like systems, so it goes.
    QTest::newRow("hidden") << ".bashrc" << "bashrc";
    // Newline, tab and the control character each become one underscore, the last one too.
    QTest::newRow("control") << QStringLiteral("a\nb\tc\x01") << "a_b_c_";
    // The colon is replaced because Windows reads C: as a drive.
    QTest::newRow("drive") << "C:evil.exe" << "C_evil.exe";
}

void TestCoreHelpers::safeFileNames()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(safeFileName(name), expected);
}

void TestCoreHelpers::freePathNeverOverwrites()
{
    QTemporaryDir dir;
    // freeFilePathInside only works out a path and creates nothing, so the file has to be made
    // before the next call can find the name taken.
    const QString first = freeFilePathInside(dir.path(), QStringLiteral("a.txt"));
    QCOMPARE(first, dir.filePath(QStringLiteral("a.txt")));
    QFile(first).open(QIODevice::WriteOnly);
    // The counter starts at 2 and stands before the extension, which keeps the file type.
    QCOMPARE(freeFilePathInside(dir.path(), QStringLiteral("a.txt")), dir.filePath(QStringLiteral("a (2).txt")));
    // A "%" in the name is part of it, not a placeholder for the counter.
    QFile(dir.filePath(QStringLiteral("b%1.txt"))).open(QIODevice::WriteOnly);
    QCOMPARE(freeFilePathInside(dir.path(), QStringLiteral("b%1.txt")), dir.filePath(QStringLiteral("b%1 (2).txt")));

    // Each of these characters takes three bytes in UTF-8, so the name has about 15000 bytes. The
    // limit is checked in bytes, not in characters, and the extension has to survive the cut.
    const QString longName = QString(5000, QChar(0x623F)) + QStringLiteral(".jpg");
    const QString safe = safeFileName(longName);
    QVERIFY(safe.toUtf8().size() <= 200);
    QVERIFY(safe.endsWith(QLatin1String(".jpg")));
    // The file must land directly in the given folder, whatever the name holds.
    QCOMPARE(QFileInfo(filePathInside(dir.path(), longName)).absolutePath(), QDir(dir.path()).absolutePath());
}

void TestCoreHelpers::pictureCacheNames_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");
    // The name is built from the last two parts of the address, joined by a dash: 06 and abc.jpg.
    // Pictures of the same name in different folders are told apart by the first part.
    QTest::newRow("dated folder") << "img/2019/06/abc.jpg" << "06-abc.jpg";
    // With no folder in the path, the host takes the place of the second part.
    QTest::newRow("under host") << "https://pic.example/abc.jpg" << "pic.example-abc.jpg";
    // Spaces and percent signs are dropped without decoding, so c%20d.png becomes c20d.png.
    QTest::newRow("percent and spaces") << "http://h/a b/c%20d.png" << "ab-c20d.png";
    // Because %2F is not decoded, it cannot turn into a separator; just the percent sign goes.
    QTest::newRow("traversal stays inside") << "http://h/x/..%2F..%2Fevil" << "x-..2F..2Fevil";
    // The address is cut at slashes even within the query, so the last two parts are .. and y. The
    // leading dots are then gone from the name, which leaves -y.
    QTest::newRow("query string") << "http://h/p/a.jpg?x=/../../y" << "-y";
}

void TestCoreHelpers::pictureCacheNames()
{
    QFETCH(QString, url);
    QFETCH(QString, name);
    QCOMPARE(pictureCacheName(url), name);
    QVERIFY(!pictureCacheName(url).contains(QLatin1Char('/')));
}

void TestCoreHelpers::jsonFromText()
{
    // Valid JSON of the other kind gives an empty result, just as broken text does, so a caller
    // cannot tell a wrong reply from an empty one by the result alone.
    QCOMPARE(jsonObjectFromText(QStringLiteral("[1,2]")), QJsonObject());
    QCOMPARE(jsonArrayFromText(QStringLiteral("{\"a\":1}")), QJsonArray());
    QCOMPARE(jsonArrayFromText(QStringLiteral("[\"1\"]")).size(), 1);
    QCOMPARE(jsonObjectFromText(QStringLiteral("{\"a\":1}")).value(QLatin1String("a")).toInt(), 1);
    QCOMPARE(jsonObjectFromText(QStringLiteral("not json")), QJsonObject());
    QVERIFY(isEmptyText(QString()));
    QVERIFY(isEmptyText(QLatin1String("")));
    // Blanks are not trimmed: a single space counts as text.
    QVERIFY(!isEmptyText(QStringLiteral(" ")));
}

void TestCoreHelpers::numbersReadFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");
    QTest::newRow("whole") << "1200" << true << 1200.0;
    QTest::newRow("decimal, spaced") << " -0.5 " << true << -0.5;
    QTest::newRow("leading plus") << "+5" << true << 5.0;
    // An exponent is taken here, while whole64 refuses 1e3 in recordsAndTexts.
    QTest::newRow("exponent in range") << "1e3" << true << 1000.0;
    // The limit of 1e15 is itself allowed; one more is refused further down.
    QTest::newRow("at the limit") << "1000000000000000" << true << 1e15;
    QTest::newRow("inf") << "inf" << false << 0.0;
    QTest::newRow("-inf") << "-inf" << false << 0.0;
    QTest::newRow("nan") << "nan" << false << 0.0;
    // Too large for a double, so it must be refused and not become infinity.
    QTest::newRow("1e400") << "1e400" << false << 0.0;
    QTest::newRow("400 digits") << QString(400, QLatin1Char('9')) << false << 0.0;
    QTest::newRow("beyond the limit") << "1000000000000001" << false << 0.0;
    QTest::newRow("grouped") << "1,000" << false << 0.0;
    // Full-width digits are not read as 123, so text typed with a Chinese input method in that
    // mode is no number here.
    QTest::newRow("full-width digits") << QStringLiteral("１２３") << false << 0.0;
    QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
}

void TestCoreHelpers::numbersReadFromText()
{
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(double, value);
    // A value no row uses, which shows whether a refused text left the output untouched.
    double read = -42.0;
    QCOMPARE(numbertext::read(text, &read), isNumber);
    QCOMPARE(read, isNumber ? value : -42.0);
    // 7 is the fallback; a refused text must give it back and not 0, or a caller could not tell a
    // missing number from a real zero.
    QCOMPARE(numbertext::valueOr(text, 7.0), isNumber ? value : 7.0);
    // The same text held in a variant or a JSON member reads the same.
    QCOMPARE(numbertext::valueOr(QVariant(text), 7.0), isNumber ? value : 7.0);
    QCOMPARE(numbertext::valueOr(QJsonValue(text), 7.0), isNumber ? value : 7.0);
}

void TestCoreHelpers::amountsOfMoney_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("perUnit");
    QTest::addColumn<bool>("isAmount");
    QTest::addColumn<double>("yuan");
    QTest::newRow("yuan") << "1200.5" << 1.0 << true << 1200.5;
    // perUnit is the worth of one unit in yuan: 1.5 times 10000 is 15000. The result is in yuan in
    // each row.
    QTest::newRow("万") << "1.5" << 10000.0 << true << 15000.0;
    QTest::newRow("zero") << "0" << 1.0 << true << 0.0;
    // One below 1e15, the last whole amount that passes. read() takes 1e15 itself, but as an
    // amount it is refused.
    QTest::newRow("fifteen digits of yuan") << "999999999999999" << 1.0 << true << 999999999999999.0;
    QTest::newRow("negative") << "-5" << 1.0 << false << 0.0;
    QTest::newRow("negative 万") << "-5" << 10000.0 << false << 0.0;
    QTest::newRow("sixteen digits of yuan") << "1000000000000000" << 1.0 << false << 0.0;
    // The number alone is below the limit; it is refused because 99999999999999 times 10000 is far
    // past it. The limit therefore applies to the amount in yuan and not to the text.
    QTest::newRow("fourteen digits of 万") << "99999999999999" << 10000.0 << false << 0.0;
    QTest::newRow("no number") << "inf" << 1.0 << false << 0.0;
}

void TestCoreHelpers::amountsOfMoney()
{
    QFETCH(QString, text);
    QFETCH(double, perUnit);
    QFETCH(bool, isAmount);
    QFETCH(double, yuan);
    double read = -42.0;
    QCOMPARE(numbertext::readAmount(text, &read, perUnit), isAmount);
    QCOMPARE(read, isAmount ? yuan : -42.0);
    QCOMPARE(numbertext::refusedAmount(text, perUnit), !isAmount);
    // A blank field is not a refused amount although it holds no number, so a form has to check by
    // itself whether the field is required.
    QVERIFY(!numbertext::refusedAmount(QStringLiteral("  "), perUnit));
}

void TestCoreHelpers::numbersReadFromValues()
{
    // A number that is already one must be finite and within the limit too.
    const double inf = std::numeric_limits<double>::infinity();
    QCOMPARE(numbertext::valueOr(QVariant(inf), 7.0), 7.0);
    QCOMPARE(numbertext::valueOr(QVariant(std::nan("")), 7.0), 7.0);
    // Finite, but past the limit of 1e15, so being a double is not enough.
    QCOMPARE(numbertext::valueOr(QVariant(1e300), 7.0), 7.0);
    QCOMPARE(numbertext::valueOr(QVariant(qlonglong(42)), 7.0), 42.0);
    QCOMPARE(numbertext::valueOr(QJsonValue(2.5), 7.0), 2.5);
    // A flag is no number here, although QVariant would turn true into 1.
    QCOMPARE(numbertext::valueOr(QVariant(true), 7.0), 7.0);
    QCOMPARE(numbertext::valueOr(QJsonValue(), 7.0), 7.0);
    QCOMPARE(numbertext::valueOr(QVariant(), 7.0), 7.0);
    // A caller's own limit.
    QVERIFY(numbertext::isNumber(QStringLiteral("180"), 180.0));
    QVERIFY(!numbertext::isNumber(QStringLiteral("180.5"), 180.0));
}

void TestCoreHelpers::lenientNumbers_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<int>("number");
    // What text() gives for the same value. It does not depend on whole: a value that is no whole
    // number may still have a text.
    QTest::addColumn<QString>("text");
    QTest::newRow("number") << QJsonValue(2) << true << 2 << "2";
    QTest::newRow("number as text") << QJsonValue(QStringLiteral("2")) << true << 2 << "2";
    // The number is read past the blanks, but text() hands them on as they came.
    QTest::newRow("negative text, spaced") << QJsonValue(QStringLiteral(" -7 ")) << true << -7 << " -7 ";
    QTest::newRow("fraction") << QJsonValue(2.5) << false << 0 << "2.5";
    QTest::newRow("fraction as text") << QJsonValue(QStringLiteral("2.5")) << false << 0 << "2.5";
    // An int ends at 2147483647, so this must be refused rather than cut. Its text has plain
    // digits and no exponent.
    QTest::newRow("past int") << QJsonValue(3000000000.0) << false << 0 << "3000000000";
    QTest::newRow("no number") << QJsonValue(QStringLiteral("两")) << false << 0 << "两";
    // A flag, a null and a list have neither a number nor a text; true is not read as 1.
    QTest::newRow("flag") << QJsonValue(true) << false << 0 << "";
    QTest::newRow("null") << QJsonValue() << false << 0 << "";
    QTest::newRow("list") << QJsonValue(QJsonArray{1}) << false << 0 << "";
}

void TestCoreHelpers::lenientNumbers()
{
    QFETCH(QJsonValue, value);
    QFETCH(bool, whole);
    QFETCH(int, number);
    QFETCH(QString, text);
    int read = -99;
    QCOMPARE(jsonfields::readWhole(value, &read), whole);
    QCOMPARE(read, whole ? number : -99);
    // number() gives 0 for what readWhole refuses, so 0 may mean a real zero or an unreadable
    // value; readWhole tells them apart.
    QCOMPARE(jsonfields::number(value), number);
    QCOMPARE(jsonfields::text(value), text);
    // The 64-bit reader takes what the int reader takes, and more.
    qint64 read64 = -99;
    // Asked only for rows the int reader takes, since the 64-bit reader may also take a value this
    // one refuses, such as 3000000000.
    if (whole) {
        QVERIFY(jsonfields::readWhole64(value, &read64));
        QCOMPARE(read64, qint64(number));
    }
}

void TestCoreHelpers::lenientDecimals_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<bool>("read");
    QTest::addColumn<double>("number");
    QTest::newRow("number") << QJsonValue(12.5) << true << 12.5;
    QTest::newRow("number as text") << QJsonValue(QStringLiteral(" 12.5 ")) << true << 12.5;
    QTest::newRow("whole as text") << QJsonValue(QStringLiteral("12")) << true << 12.0;
    // C++ and Qt number parsers know inf and nan as spellings, so these have to be refused on
    // purpose. Let through, they would spoil sums and comparisons later.
    QTest::newRow("infinite text") << QJsonValue(QStringLiteral("inf")) << false << 0.0;
    QTest::newRow("not a number text") << QJsonValue(QStringLiteral("nan")) << false << 0.0;
    QTest::newRow("past double") << QJsonValue(QStringLiteral("1e999")) << false << 0.0;
    QTest::newRow("words") << QJsonValue(QStringLiteral("十二")) << false << 0.0;
    QTest::newRow("flag") << QJsonValue(true) << false << 0.0;
}

void TestCoreHelpers::lenientDecimals()
{
    QFETCH(QJsonValue, value);
    QFETCH(bool, read);
    QFETCH(double, number);
    // Negative and in no row, so a refused value that still wrote to the output would be seen.
    double got = -99;
    QCOMPARE(jsonfields::readDecimal(value, &got), read);
    QCOMPARE(got, read ? number : -99.0);
    QCOMPARE(jsonfields::decimal(value), number);
}

void TestCoreHelpers::lenientFlags_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<bool>("read");
    QTest::addColumn<bool>("set");
    QTest::newRow("true") << QJsonValue(true) << true << true;
    QTest::newRow("false") << QJsonValue(false) << true << false;
    QTest::newRow("one") << QJsonValue(1) << true << true;
    QTest::newRow("zero") << QJsonValue(0) << true << false;
    QTest::newRow("one as text") << QJsonValue(QStringLiteral("1")) << true << true;
    QTest::newRow("zero as text") << QJsonValue(QStringLiteral("0")) << true << false;
    QTest::newRow("true as text") << QJsonValue(QStringLiteral("true")) << true << true;
    QTest::newRow("false as text") << QJsonValue(QStringLiteral("false")) << true << false;
    // Empty text counts as read and means false, whereas null counts as not read. A default kept
    // by the caller is thus replaced by the one and not by the other.
    QTest::newRow("empty text") << QJsonValue(QString()) << true << false;
    // Only 0 and 1 are flags among numbers; 2 is refused and not taken as true, as a C++
    // conversion would.
    QTest::newRow("two") << QJsonValue(2) << false << false;
    QTest::newRow("half") << QJsonValue(0.5) << false << false;
    QTest::newRow("words") << QJsonValue(QStringLiteral("是")) << false << false;
    QTest::newRow("null") << QJsonValue() << false << false;
    QTest::newRow("list") << QJsonValue(QJsonArray{true}) << false << false;
}

void TestCoreHelpers::lenientFlags()
{
    QFETCH(QJsonValue, value);
    QFETCH(bool, read);
    QFETCH(bool, set);
    // Untouched when unread, so a caller can keep a default of its own.
    bool got = true;
    QCOMPARE(jsonfields::readFlag(value, &got), read);
    QCOMPARE(got, read ? set : true);
    // flag() has no way to report a refusal and gives false for it.
    QCOMPARE(jsonfields::flag(value), set);
    // A reply turned into maps reads the same.
    QCOMPARE(jsonfields::flag(value.toVariant()), set);
}

void TestCoreHelpers::recordsAndTexts()
{
    const QJsonObject record{{QStringLiteral("id"), 12}};
    QJsonObject got;
    QVERIFY(jsonfields::readRecord(record, &got));
    QCOMPARE(got, record);
    // The record may also arrive as JSON text inside a string; both spellings must give equal
    // objects.
    QVERIFY(jsonfields::readRecord(QStringLiteral(R"({"id":12})"), &got));
    QCOMPARE(got, record);
    QCOMPARE(jsonfields::record(QVariant(QStringLiteral(R"({"id":12})"))).value("id").toInt(), 12);
    // The output may be null when the caller just wants to know whether the value is a record. A
    // list is none, even when it holds one record.
    QVERIFY(!jsonfields::readRecord(QStringLiteral("[1]"), nullptr));
    QVERIFY(!jsonfields::readRecord(QJsonArray{record}, nullptr));
    QVERIFY(jsonfields::record(QJsonValue(QStringLiteral("{"))).isEmpty());

    // A number where a text belongs is read as its digits; a phone number
    // sent as a number shows as the phone number.
    QCOMPARE(jsonfields::text(QJsonValue(13800000000.0)), QStringLiteral("13800000000"));
    QCOMPARE(jsonfields::text(QJsonValue(2.5)), QStringLiteral("2.5"));
    QCOMPARE(jsonfields::text(QVariant(7)), QStringLiteral("7"));
    QString text = QStringLiteral("kept");
    // A flag and a null are refused and the text stays as it was, so a caller may set a default
    // first.
    QVERIFY(!jsonfields::readText(QJsonValue(true), &text));
    QVERIFY(!jsonfields::readText(QJsonValue(), &text));
    QCOMPARE(text, QStringLiteral("kept"));

    // The variant forms read a number as the JSON forms do: a fraction is no
    // whole number, whatever QVariant would round it to.
    QCOMPARE(jsonfields::number(QVariant(12.7)), 0);
    QCOMPARE(jsonfields::number(QVariant(QStringLiteral(" 12 "))), 12);
    QCOMPARE(jsonfields::decimal(QVariant(QStringLiteral("12.5"))), 12.5);
    QCOMPARE(jsonfields::decimal(QVariant(QStringLiteral("inf"))), 0.0);

    // Amounts past an int's range, however spelt; no fraction, nothing past
    // what a JSON number holds exactly.
    QCOMPARE(jsonfields::whole64(QJsonValue(3000000000.0)), 3000000000LL);
    QCOMPARE(jsonfields::whole64(QJsonValue(QStringLiteral(" 3000000000 "))), 3000000000LL);
    // Already refused, although it lies a little below 2^53, which is 9007199254740992. The
    // fifteen digits of the next line pass unchanged.
    QCOMPARE(jsonfields::whole64(QVariant(qlonglong(9000000000000001LL))), 0LL);
    QCOMPARE(jsonfields::whole64(QVariant(qlonglong(123456789012345LL))), 123456789012345LL);
    QCOMPARE(jsonfields::whole64(QJsonValue(2.5)), 0LL);
    QCOMPARE(jsonfields::whole64(QJsonValue(QStringLiteral("1e3"))), 0LL);
}

void TestCoreHelpers::listFields_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("list");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("maps");
    // An object, a text and a number in one list, so that the readers for texts and for maps each
    // meet entries that are not theirs.
    const QString text = QStringLiteral(R"([{"name":"3"},"A座",7])");
    const QJsonArray array = QJsonDocument::fromJson(text.toUtf8()).array();
    // texts() keeps a place for each entry: the object gives an empty text, so index 1 is still
    // the second entry. maps() instead leaves out what is no object, hence 1.
    QTest::newRow("array") << QVariant::fromValue(QJsonValue(array)) << true << QStringList{"", "A座", "7"} << 1;
    QTest::newRow("array as JSON text") << QVariant(text) << true << QStringList{"", "A座", "7"} << 1;
    QTest::newRow("variant list") << QVariant(array.toVariantList()) << true << QStringList{"", "A座", "7"} << 1;
    QTest::newRow("string list") << QVariant(QStringList{"1", "2"}) << true << QStringList{"1", "2"} << 0;
    // Empty text stands for an empty list and is reported as good, while an empty variant is
    // reported as no list. Both give no entries, and just ok tells them apart.
    QTest::newRow("empty text") << QVariant(QString()) << true << QStringList() << 0;
    QTest::newRow("object as text") << QVariant(QStringLiteral(R"({"name":"3"})")) << false << QStringList() << 0;
    // Text with commas is not split; it must be a JSON list.
    QTest::newRow("plain text") << QVariant(QStringLiteral("1,2")) << false << QStringList() << 0;
    QTest::newRow("number") << QVariant(3) << false << QStringList() << 0;
    QTest::newRow("nothing") << QVariant() << false << QStringList() << 0;
}

void TestCoreHelpers::listFields()
{
    QFETCH(QVariant, value);
    QFETCH(bool, list);
    QFETCH(QStringList, texts);
    QFETCH(int, maps);
    // Read as a variant (a stored row, a reply turned into maps) and as
    // JSON (a reply read as it came), the same list.
    bool ok = !list;
    QCOMPARE(jsonfields::list(value, &ok).size(), texts.size());
    QCOMPARE(ok, list);
    QCOMPARE(jsonfields::texts(value), texts);
    QCOMPARE(jsonfields::maps(value).size(), maps);
    // The first row's variant holds a QJsonValue already and is unpacked; the others are
    // converted, so that the overloads for JSON see the same data.
    const QJsonValue json = value.userType() == qMetaTypeId<QJsonValue>() ? value.value<QJsonValue>()
                                                                           : QJsonValue::fromVariant(value);
    ok = !list;
    QCOMPARE(jsonfields::list(json, &ok).size(), texts.size());
    QCOMPARE(ok, list);
    QCOMPARE(jsonfields::texts(json), texts);
    QCOMPARE(jsonfields::maps(json).size(), maps);
    // first() must not be called on an empty list, so rows without an object skip this.
    if (maps)
        QCOMPARE(jsonfields::maps(value).first().value("name").toString(), QString("3"));
}

void TestCoreHelpers::formatTimestamps_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("format");
    // The text holds milliseconds, and the first ten digits, 1546300800, are the seconds.
    QTest::newRow("minutes") << "/Date(1546300800000)/" << 1 << qint64(1546300800) << "yyyy-MM-dd hh:mm";
    QTest::newRow("date only") << "/Date(1546300800000)/" << 2 << qint64(1546300800) << "yyyy-MM-dd";
    QTest::newRow("seconds") << "/Date(1546300800000)/" << 3 << qint64(1546300800) << "yyyy-MM-dd hh:mm:ss";
    // A kind other than 1, 2 or 3 falls back to the form with minutes.
    QTest::newRow("unknown kind") << "/Date(1546300800000)/" << 9 << qint64(1546300800) << "yyyy-MM-dd hh:mm";
    // The digits are taken as seconds and not divided by 1000: 15 gives fifteen seconds after the
    // epoch, where a division would give 0.
    QTest::newRow("short") << "/Date(15" << 3 << qint64(15) << "yyyy-MM-dd hh:mm:ss";
    // Text that is no number gives the epoch itself, so a bad date shows as a day in 1970 and not
    // as an empty field.
    QTest::newRow("not a number") << "/Date(abcdefghij)/" << 1 << qint64(0) << "yyyy-MM-dd hh:mm";
}

void TestCoreHelpers::formatTimestamps()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(qint64, seconds);
    QFETCH(QString, format);
    // The expected text is made in local time as well, so the test passes in any time zone.
    QCOMPARE(formatTimestamp(text, kind), QDateTime::fromSecsSinceEpoch(seconds).toLocalTime().toString(format));
}

void TestCoreHelpers::macAddressChoice()
{
    NetworkCardInfo loop{true, true, false, true, true, QStringLiteral("00:00:00:00:00:00"), true};
    // vm1 has the same flags as real and differs just in its address, so it can be passed over for
    // nothing else than the address.
    NetworkCardInfo vm1{true, true, true, true, false, QStringLiteral("00:50:56:C0:00:01"), true};
    // Differs from real, apart from the address, in the last flag alone; down differs in the first
    // two.
    NetworkCardInfo v6only{true, true, true, true, false, QStringLiteral("AA:AA:AA:AA:AA:AA"), false};
    NetworkCardInfo down{false, false, true, true, false, QStringLiteral("BB:BB:BB:BB:BB:BB"), true};
    NetworkCardInfo real{true, true, true, true, false, QStringLiteral("CC:CC:CC:CC:CC:01"), true};
    // With no suitable card the result is a null text, not the address of the least bad one.
    QVERIFY(pickMacAddress({loop, vm1}).isNull());
    // The wanted card stands last, so each of the four before it has to be passed over for the
    // choice to reach it.
    QCOMPARE(pickMacAddress({loop, vm1, v6only, down, real}), QStringLiteral("CC:CC:CC:CC:CC:01"));
    firstMacAddress(); // the real machine: must not crash
}

void TestCoreHelpers::apiPathTable()
{
    // Must come first: the api:: addresses compared below are built from this root.
    initApiPaths(QStringLiteral("https://srv.example/"));
    const QStringList paths = api::allPaths();
    // A lower bound, so adding paths does not break the test while losing some may.
    QVERIFY(paths.size() >= 459);
    // A set drops duplicates, so equal sizes mean that no path is listed twice. Paths that differ
    // in case count as different.
    QCOMPARE(QSet<QString>(paths.begin(), paths.end()).size(), paths.size());
    for (const QString &path : paths) {
        // One slash, neither first nor last, means two non-empty parts. As the root ends in a
        // slash, a path that began with one would give a double slash in the address.
        QVERIFY2(path.count(QLatin1Char('/')) == 1 && !path.startsWith(QLatin1Char('/'))
                     && !path.endsWith(QLatin1Char('/')) && !path.contains(QLatin1Char('?')),
                 qPrintable(path));
    }
    QCOMPARE(api::app_synchousebook, QStringLiteral("https://srv.example/app/synchousebook"));
    // Case is kept: workCenter and workcenter both occur and must not be brought to one spelling.
    QCOMPARE(api::workCenter_updateheaderphoto, QStringLiteral("https://srv.example/workCenter/updateheaderphoto"));
    QCOMPARE(api::workcenter_leavecompany, QStringLiteral("https://srv.example/workcenter/leavecompany"));
    QCOMPARE(api::account_DataPosts, QStringLiteral("https://srv.example/account/DataPosts"));
    QCOMPARE(pageRootUrl, serverRootUrl);
}

void TestCoreHelpers::serverRootNormalised_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("expected");
    // A root without a scheme gets https and the closing slash; one that names http keeps it, as
    // the next row shows.
    QTest::newRow("bare host") << "srv.example" << "https://srv.example/";
    QTest::newRow("no slash") << "http://127.0.0.1:8080" << "http://127.0.0.1:8080/";
    QTest::newRow("complete") << "https://srv.example/" << "https://srv.example/";
    QTest::newRow("empty") << "" << "https://api.domora.cn/";
}

void TestCoreHelpers::serverRootNormalised()
{
    QFETCH(QString, root);
    QFETCH(QString, expected);
    QCOMPARE(normalizedServerRoot(root), expected);
}

void TestCoreHelpers::photoAddressesTakeTheServersScheme_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("expected");
    QTest::newRow("https server") << "https://srv.example/" << "img.example.com/1.jpg"
                                  << "https://img.example.com/1.jpg";
    // The root is completed to https first, and the photo then takes its scheme from there.
    QTest::newRow("server without scheme") << "srv.example" << "img.example.com/1.jpg"
                                           << "https://img.example.com/1.jpg";
    QTest::newRow("local http server") << "http://127.0.0.1:8080/" << "img.example.com/1.jpg"
                                       << "http://img.example.com/1.jpg";
    // An address that names its scheme keeps it, even where the server uses the other one.
    QTest::newRow("http address kept") << "https://srv.example/" << "http://img.example.com/1.jpg"
                                       << "http://img.example.com/1.jpg";
    QTest::newRow("https address kept") << "http://127.0.0.1:8080/" << "https://img.example.com/1.jpg"
                                        << "https://img.example.com/1.jpg";
    // Blanks go within the address as well as at its ends, so a b.jpg becomes ab.jpg.
    QTest::newRow("spaces dropped") << "https://srv.example/" << " img.example.com/a b.jpg"
                                    << "https://img.example.com/ab.jpg";
}

void TestCoreHelpers::photoAddressesTakeTheServersScheme()
{
    QFETCH(QString, root);
    QFETCH(QString, address);
    QFETCH(QString, expected);
    // The root is shared by the whole program. It is put back before the comparisons, because a
    // failing QCOMPARE leaves the function at once and later tests would run with this row's root.
    const QString before = serverRootUrl;
    initApiPaths(root);
    const QString picture = pictureDownloadAddress(address);
    const QString plain = withServerScheme(address.trimmed());
    initApiPaths(before);
    QCOMPARE(picture, expected);
    // Just the part before :// is compared here: this call gets a trimmed address whose inner
    // blanks are still there, so the rest may differ from the picture address.
    QCOMPARE(plain.left(plain.indexOf(QStringLiteral("://"))), expected.left(expected.indexOf(QStringLiteral("://"))));
}

// Expands to main() and needs only the class declaration, so the tests defined further down are
// run as well.
QTEST_MAIN(TestCoreHelpers)
void TestCoreHelpers::telephoneNumbers_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("mobile");
    QTest::addColumn<bool>("telephone");
    // A mobile number has eleven digits and starts with 1; it also counts as a telephone number.
    QTest::newRow("mobile") << "13800000001" << true << true;
    QTest::newRow("three digits") << "123" << false << false;
    QTest::newRow("short mobile") << "138" << false << false;
    // Seven digits would do for a landline, but a number that starts with 1 is taken as a mobile
    // number and must have its full length.
    QTest::newRow("seven digits starting with 1") << "1381234" << false << false;
    QTest::newRow("twelve digits starting with 1") << "138000000012" << false << false;
    // Seven digits are the fewest for a landline and twelve the most, as the rows around each end
    // show.
    QTest::newRow("local landline, seven digits") << "8888888" << false << true;
    QTest::newRow("six digits") << "888888" << false << false;
    // The dash does not count towards the length: 0571-88888888 has twelve digits. It may stand
    // between digits, but not at an end or twice in a row.
    QTest::newRow("landline with area code") << "0571-88888888" << false << true;
    QTest::newRow("twelve digits with area code") << "057188888888" << false << true;
    QTest::newRow("thirteen digits") << "0571888888881" << false << false;
    QTest::newRow("dash first") << "-88888888" << false << false;
    QTest::newRow("dash last") << "88888888-" << false << false;
    QTest::newRow("two dashes together") << "0571--8888888" << false << false;
    QTest::newRow("letters") << "0571-8888888a" << false << false;
    QTest::newRow("spaces") << "0571 88888888" << false << false;
}

void TestCoreHelpers::telephoneNumbers()
{
    QFETCH(QString, number);
    QFETCH(bool, mobile);
    QFETCH(bool, telephone);
    QCOMPARE(fieldrules::isMobileNumber(number), mobile);
    QCOMPARE(fieldrules::isTelephoneNumber(number), telephone);
    // The refusals name the field; an empty number is the field's own check.
    QCOMPARE(fieldrules::mobileProblem(QStringLiteral("客服手机号码"), number).isEmpty(), mobile);
    QCOMPARE(fieldrules::telephoneProblem(QStringLiteral("联系电话"), number).isEmpty(), telephone);
    if (!telephone)
        QVERIFY(fieldrules::telephoneProblem(QStringLiteral("联系电话"), number).startsWith(QStringLiteral("联系电话")));
    // An empty number gives no message, so a form that requires the field has to say so itself.
    QVERIFY(fieldrules::mobileProblem(QStringLiteral("x"), QString()).isEmpty());
    QVERIFY(fieldrules::telephoneProblem(QStringLiteral("x"), QString()).isEmpty());
}

void TestCoreHelpers::downPaymentAbovePrice()
{
    // One yuan above the whole is refused with a message naming both fields; the next check shows
    // that an equal amount passes.
    QCOMPARE(fieldrules::partAboveWholeProblem(QStringLiteral("首付"), 1000001, QStringLiteral("售价"), 1000000),
             QStringLiteral("首付不能大于售价"));
    QVERIFY(fieldrules::partAboveWholeProblem(QStringLiteral("首付"), 1000000, QStringLiteral("售价"), 1000000).isEmpty());
    // Not given: the fields' own checks speak.
    QVERIFY(fieldrules::partAboveWholeProblem(QStringLiteral("首付"), -1, QStringLiteral("售价"), 1000000).isEmpty());
    QVERIFY(fieldrules::partAboveWholeProblem(QStringLiteral("首付"), 5, QStringLiteral("售价"), -1).isEmpty());
}

// The pages read an id, a count or a figure sent as "12" as 12; their shape
// check lets it through and refuses text that holds no number. An id or a
// count is a whole number the page holds in 64 bits: 12.5 is none (read as
// an int it was 12 or 0, and a write acted on another record), 3000000000 is
// one.
void TestCoreHelpers::shapeChecksTakeNumbersSpeltAsText_data()
{
    // One value is judged in four roles, which differ in whether they allow a fraction and a value
    // below 0.
    QTest::addColumn<QJsonValue>("number");
    QTest::addColumn<bool>("takenAsId");
    QTest::addColumn<bool>("takenAsCount");
    QTest::addColumn<bool>("takenAsFigure");
    // A list's total is a count of rows: a whole number, never below 0.
    QTest::addColumn<bool>("takenAsTotal");
    QTest::newRow("number") << QJsonValue(12) << true << true << true << true;
    QTest::newRow("whole text") << QJsonValue(QStringLiteral("12")) << true << true << true << true;
    QTest::newRow("decimal text") << QJsonValue(QStringLiteral("12.5")) << false << false << true << false;
    QTest::newRow("fraction") << QJsonValue(12.5) << false << false << true << false;
    // A whole number below 0 may be an id or a figure, but no count of anything.
    QTest::newRow("negative text") << QJsonValue(QStringLiteral("-3")) << true << false << true << false;
    QTest::newRow("past an int") << QJsonValue(3000000000.0) << true << true << true << true;
    QTest::newRow("past an int as text") << QJsonValue(QStringLiteral("3000000000")) << true << true << true << true;
    // Below 2^53, so a double holds it exactly and it still passes as an id.
    QTest::newRow("sixteen digits") << QJsonValue(1234567890123456.0) << true << true << true << true;
    // Past 2^53 neighbouring whole numbers share one double, so an id could mean another record. A
    // figure need not be exact and is let through.
    QTest::newRow("past what a JSON number holds whole") << QJsonValue(1e17) << false << false << true << false;
    QTest::newRow("1e400") << QJsonValue(QStringLiteral("1e400")) << false << false << false << false;
    QTest::newRow("empty text") << QJsonValue(QString()) << false << false << false << false;
    QTest::newRow("text with a unit") << QJsonValue(QStringLiteral("12号")) << false << false << false << false;
    QTest::newRow("inf") << QJsonValue(QStringLiteral("inf")) << false << false << false << false;
    QTest::newRow("nan") << QJsonValue(QStringLiteral("nan")) << false << false << false << false;
    // A flag is refused in each role, so true is never taken as the id 1.
    QTest::newRow("true") << QJsonValue(true) << false << false << false << false;
    QTest::newRow("list") << QJsonValue(QJsonArray{12}) << false << false << false << false;
    QTest::newRow("record") << QJsonValue(QJsonObject{{QStringLiteral("id"), 12}}) << false << false << false << false;
}

void TestCoreHelpers::shapeChecksTakeNumbersSpeltAsText()
{
    QFETCH(QJsonValue, number);
    QFETCH(bool, takenAsId);
    QFETCH(bool, takenAsCount);
    QFETCH(bool, takenAsFigure);
    // The same value stands under keys of different kinds, so each check below picks the role by
    // the key it asks for.
    const QJsonObject row{{QStringLiteral("id"), number},      {QStringLiteral("storeid"), number},
                          {QStringLiteral("phonecount"), number}, {QStringLiteral("price"), number},
                          {QStringLiteral("name"), QStringLiteral("a")}};
    // Each key's kind by its name, or as the check names it.
    QCOMPARE(replyshape::isRecord(row, {QStringLiteral("id")}), takenAsId);
    QCOMPARE(replyshape::isRecord(row, {QStringLiteral("storeid")}), takenAsId);
    QCOMPARE(replyshape::isRowList(QJsonArray{row}, 10, {QStringLiteral("id")}), takenAsId);
    // This page has no total and can still pass, so the result depends on the row alone.
    QCOMPARE(replyshape::isPagedList(QJsonObject{{QStringLiteral("data"), QJsonArray{row}}}, 10, QStringList{"storeid"}),
             takenAsId);
    // By their names id and storeid are taken as ids, phonecount as a count and price as a figure.
    QCOMPARE(replyshape::isRecord(row, {QStringLiteral("phonecount")}), takenAsCount);
    // countKey and figureKey override what the name suggests: price must then be a count, and id
    // may have a fraction.
    QCOMPARE(replyshape::isRecord(row, {replyshape::countKey(QStringLiteral("price"))}), takenAsCount);
    QCOMPARE(replyshape::isRecord(row, {QStringLiteral("price")}), takenAsFigure);
    QCOMPARE(replyshape::isRecord(row, {replyshape::figureKey(QStringLiteral("id"))}), takenAsFigure);
    // The shape check and the reader must agree. If the check let through what the reader refuses,
    // a page would go on with the id 0.
    QCOMPARE(jsonfields::readWhole64(number, nullptr), takenAsId);
    // The digits must come through unchanged: 1234567890123456 has to read the same as a number
    // and as text.
    if (takenAsId)
        QCOMPARE(QString::number(jsonfields::whole64(number)), jsonfields::text(number));
    // The list is empty, so nothing but the total can make this page fail.
    const QJsonObject page{{QStringLiteral("total"), number}, {QStringLiteral("data"), QJsonArray{}}};
    QTEST(replyshape::isPagedList(page, 10), "takenAsTotal");
}

// A record's lists and records pass the check in either spelling the readers
// take, and the bound counts the entries the reader gives.
void TestCoreHelpers::shapeChecksTakePartsSpeltAsText()
{
    const QJsonObject record{{QStringLiteral("tag"), QStringLiteral(R"(["学区","满五"])")},
                             {QStringLiteral("owner"), QStringLiteral(R"({"name":"王"})")},
                             {QStringLiteral("staff"), QStringLiteral(R"([{"id":1}])")}};
    // Two entries within a bound of 2 pass, and the bound of 1 in the next check refuses them. The
    // text is therefore parsed before it is counted.
    QVERIFY(replyshape::hasParts(record, {QStringLiteral("tag")}, 2, {QStringLiteral("owner")}));
    QVERIFY(!replyshape::hasParts(record, {QStringLiteral("tag")}, 1));
    // The bound of 10 is wide enough, so the refusal comes from the text being no JSON list.
    QVERIFY(!replyshape::hasParts(QJsonObject{{QStringLiteral("tag"), QStringLiteral("学区,满五")}},
                                  {QStringLiteral("tag")}, 10));
    // A bare name is no record; the owner has to be an object or the JSON text of one.
    QVERIFY(!replyshape::hasParts(QJsonObject{{QStringLiteral("owner"), QStringLiteral("王")}}, {}, 0,
                                  {QStringLiteral("owner")}));
    QVERIFY(replyshape::isStoresWithStaff(QJsonArray{record}));
    // 1 is valid JSON but no list, so parsing without an error is not enough.
    QVERIFY(!replyshape::isStoresWithStaff(QJsonArray{QJsonObject{{QStringLiteral("staff"), QStringLiteral("1")}}}));
}

#include "tst_corehelpers.moc"
