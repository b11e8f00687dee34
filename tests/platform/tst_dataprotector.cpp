/*
 * Seals texts with DataProtector, opens them again, and then spoils either the sealed value or the
 * key file to see that opening is refused. A sealed value is the prefix "dp1:" followed by a
 * base64 payload, which the helpers decode, change and encode again. init() and cleanup() give
 * every test function and data row an application root of its own, so no key exists until the
 * first text is sealed. A refusal shows as an empty string together with a false flag; the empty
 * string alone is also the regular result for empty input.
 */
#include "support/TestSupport.h"

#include "platform/AppPaths.h"
#include "platform/DataProtector.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtTest>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <sys/stat.h>

using Damage = std::function<QString(const QString &)>;
// Lets a function object be stored as a value in the test table.
Q_DECLARE_METATYPE(Damage)

namespace {

// A file that cannot be opened gives an empty array, just as an empty file does.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Has to return void, because QVERIFY and QCOMPARE leave a function with a plain return.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(data), qint64(data.size()));
}

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &b : bytes)
        b = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// Applies edit to the decoded payload (nonce and cipher text) of a sealed value.
QString editPayload(const QString &sealed, const std::function<void(QByteArray &)> &edit)
{
    // Skips the four characters of "dp1:". The result is encoded as valid base64 again, so a
    // refusal must come from the changed bytes and not from the form of the text.
    QByteArray payload = QByteArray::fromBase64(sealed.mid(4).toLatin1());
    edit(payload);
    return QStringLiteral("dp1:") + QString::fromLatin1(payload.toBase64());
}

} // namespace

class TestDataProtector : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void roundTrip_data();
    void roundTrip();
    void keyFileIsPrivateAndKept();
    void sealingTwiceGivesDifferentValues();
    void firstUseFromSeveralThreadsMakesOneKey();
    void damagedValuesAreRefused_data();
    void damagedValuesAreRefused();
    void valueOfAnotherKeyIsRefused_data();
    void valueOfAnotherKeyIsRefused();
    void unusableKeyFileIsLeftAlone_data();
    void unusableKeyFileIsLeftAlone();

private:
    // Owned for the length of one test function or data row; AppPaths answers from this root
    // meanwhile.
    std::unique_ptr<TempAppRoot> m_root;
};

void TestDataProtector::init()
{
    m_root = std::make_unique<TempAppRoot>();
}

void TestDataProtector::cleanup()
{
    // Removes the old root before init() builds the next one. Without this, the assignment there
    // would construct the new root while the old one still existed.
    m_root.reset();
}

void TestDataProtector::roundTrip_data()
{
    QTest::addColumn<QString>("plain");
    QTest::newRow("ascii") << QStringLiteral("s3cret!");
    QTest::newRow("chinese") << QStringLiteral("记住密码：张三123");
    QTest::newRow("control characters") << QStringLiteral("line1\nline2\t\x01end");
    // 20000 characters outside Latin-1, which make 60000 bytes as UTF-8.
    QTest::newRow("long") << QString(20000, QChar(0x623f));
}

void TestDataProtector::roundTrip()
{
    QFETCH(QString, plain);
    const QString sealed = DataProtector::protect(plain);
    QVERIFY(sealed.startsWith("dp1:"));
    QVERIFY(DataProtector::isProtected(sealed));
    QVERIFY(!sealed.contains(plain));

    // Starts as false, so unprotect() must set it; the tests for refusals start with true for the
    // same reason.
    bool ok = false;
    QCOMPARE(DataProtector::unprotect(sealed, &ok), plain);
    QVERIFY(ok);
}

void TestDataProtector::keyFileIsPrivateAndKept()
{
    const QString keyFile = AppPaths::protectorKeyFile();
    // Nothing to seal needs no key.
    QCOMPARE(DataProtector::protect(QString()), QString());
    bool ok = false;
    QCOMPARE(DataProtector::unprotect(QString(), &ok), QString());
    QVERIFY(ok);
    // Must stand before the first real text is sealed, since that creates the file.
    QVERIFY(!QFileInfo::exists(keyFile));

    const QString sealed = DataProtector::protect("secret");
    QVERIFY(!sealed.isEmpty());
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(keyFile).constData(), &st), 0);
    QVERIFY(S_ISREG(st.st_mode));
    // The mask also covers the set-id and sticky bits, so the mode is exactly read and write for
    // the owner.
    QCOMPARE(int(st.st_mode & 07777), 0600);
    const QByteArray key = readAll(keyFile);
    QCOMPARE(key.size(), 32);
    // No temporary file of the creation is left behind.
    QCOMPARE(QDir(AppPaths::configDir()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // A second call has to use the existing key; a new one would make the first sealed value
    // unreadable.
    QVERIFY(!DataProtector::protect("other").isEmpty());
    QCOMPARE(readAll(keyFile), key);
    QCOMPARE(DataProtector::unprotect(sealed, &ok), QStringLiteral("secret"));
    QVERIFY(ok);
}

void TestDataProtector::sealingTwiceGivesDifferentValues()
{
    const QString a = DataProtector::protect("same");
    const QString b = DataProtector::protect("same");
    // Equal texts must not be recognisable by equal sealed values, yet both still open with the
    // same key.
    QVERIFY(a != b);
    QCOMPARE(DataProtector::unprotect(a), QStringLiteral("same"));
    QCOMPARE(DataProtector::unprotect(b), QStringLiteral("same"));
}

void TestDataProtector::firstUseFromSeveralThreadsMakesOneKey()
{
    // Sized in advance: each thread writes an element of its own, so the vector neither grows nor
    // needs a lock.
    std::vector<QString> sealed(8);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&sealed, i] { sealed[size_t(i)] = DataProtector::protect(QString::number(i)); });
    for (std::thread &thread : threads)
        thread.join();

    // If two threads had each made a key, only one could be in the file, and values sealed with
    // the other would fail to open here.
    for (int i = 0; i < 8; ++i) {
        bool ok = false;
        QCOMPARE(DataProtector::unprotect(sealed[size_t(i)], &ok), QString::number(i));
        QVERIFY(ok);
    }
}

void TestDataProtector::damagedValuesAreRefused_data()
{
    QTest::addColumn<Damage>("damage");

    // XOR with a non-zero mask changes the byte whatever it held, while a fixed new value could
    // equal the old one.
    QTest::newRow("cipher text byte flipped") << Damage([](const QString &s) {
        return editPayload(s, [](QByteArray &p) { p[p.size() - 5] = char(p[p.size() - 5] ^ 0x01); });
    });
    QTest::newRow("nonce byte flipped") << Damage([](const QString &s) {
        return editPayload(s, [](QByteArray &p) { p[0] = char(p[0] ^ 0x80); });
    });
    QTest::newRow("truncated") << Damage([](const QString &s) {
        return editPayload(s, [](QByteArray &p) { p.chop(1); });
    });
    // The sealed text must give more than 30 bytes of payload, or truncate() would change nothing;
    // the comparison in the test would notice that.
    QTest::newRow("shorter than nonce and tag") << Damage([](const QString &s) {
        return editPayload(s, [](QByteArray &p) { p.truncate(30); });
    });
    QTest::newRow("payload only") << Damage([](const QString &) { return QStringLiteral("dp1:"); });
    // The payload stays intact, so the prefix alone has to cause the refusal.
    QTest::newRow("other prefix") << Damage([](const QString &s) { return "dp2:" + s.mid(4); });
    QTest::newRow("no prefix") << Damage([](const QString &s) { return s.mid(4); });
    // By default QByteArray::fromBase64() skips characters outside the alphabet and would return
    // the original payload, so the value has to be decoded strictly.
    QTest::newRow("not base64") << Damage([](const QString &s) { return s + "*"; });
    QTest::newRow("legacy scrambled text") << Damage([](const QString &) {
        return QStringLiteral("MTIzNDU2");
    });
}

void TestDataProtector::damagedValuesAreRefused()
{
    QFETCH(Damage, damage);
    const QString sealed = DataProtector::protect("the password");
    QVERIFY(!sealed.isEmpty());
    const QString damaged = damage(sealed);
    // Guards the table: a damage that left the value as it was would prove nothing.
    QVERIFY(damaged != sealed);

    bool ok = true;
    QCOMPARE(DataProtector::unprotect(damaged, &ok), QString());
    QVERIFY(!ok);
}

void TestDataProtector::valueOfAnotherKeyIsRefused_data()
{
    QTest::addColumn<bool>("replaceKey");
    QTest::newRow("key file deleted") << false;
    QTest::newRow("key file replaced") << true;
}

void TestDataProtector::valueOfAnotherKeyIsRefused()
{
    QFETCH(bool, replaceKey);
    const QString sealed = DataProtector::protect("the password");
    QVERIFY(!sealed.isEmpty());
    const QString keyFile = AppPaths::protectorKeyFile();
    QVERIFY(QFile::remove(keyFile));
    // 32 bytes is the size of a real key, so the file itself is acceptable and the refusal comes
    // from the key not matching the value.
    if (replaceKey)
        writeFile(keyFile, randomBytes(32));

    bool ok = true;
    QCOMPARE(DataProtector::unprotect(sealed, &ok), QString());
    QVERIFY(!ok);
    // The new key works for new values.
    QCOMPARE(DataProtector::unprotect(DataProtector::protect("next"), &ok), QStringLiteral("next"));
    QVERIFY(ok);
}

void TestDataProtector::unusableKeyFileIsLeftAlone_data()
{
    QTest::addColumn<int>("size");   // -1: a folder stands at the key's place
    // A key has 32 bytes, so 31 and 33 are the nearest wrong sizes: a short key is not filled up
    // and a long one is not cut.
    QTest::newRow("empty") << 0;
    QTest::newRow("short") << 31;
    QTest::newRow("long") << 33;
    QTest::newRow("folder") << -1;
}

void TestDataProtector::unusableKeyFileIsLeftAlone()
{
    QFETCH(int, size);
    // Sealed with a working key, so the later refusal is due to the key file and not to the value.
    const QString sealed = DataProtector::protect("the password");
    QVERIFY(!sealed.isEmpty());

    const QString keyFile = AppPaths::protectorKeyFile();
    QVERIFY(QFile::remove(keyFile));
    // For the folder row, qMax(-1, 0) gives 0 and the content stays unused.
    const QByteArray content = randomBytes(qMax(size, 0));
    if (size < 0)
        QVERIFY(QDir().mkpath(keyFile));
    else
        writeFile(keyFile, content);

    // QtTest fails a test whose announced message does not arrive, so both calls must warn, not
    // just the first.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("key file .* is unusable"));
    QCOMPARE(DataProtector::protect("new secret"), QString());
    bool ok = true;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("key file .* is unusable"));
    QCOMPARE(DataProtector::unprotect(sealed, &ok), QString());
    QVERIFY(!ok);

    // The object at the key's place must survive byte for byte; replacing it with a new key would
    // make the older values unreadable for good.
    if (size < 0)
        QVERIFY(QFileInfo(keyFile).isDir());
    else
        QCOMPARE(readAll(keyFile), content);
}

QTEST_MAIN(TestDataProtector)
#include "tst_dataprotector.moc"
