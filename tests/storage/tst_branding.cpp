/*
 * Checks which logo, company name and desktop icon BaseSqlObject gives, depending on the stored
 * settings and the pictures on disk. init makes a temporary root and caches two of the three test
 * addresses, so a data row chooses between cached and not cached by its address alone. A
 * configured logo is used when a usable copy is on disk, and a built-in resource takes its place
 * otherwise. The desktop icon is looked up in the photo folder instead, and it also depends on the
 * init JSON of the signed-in user.
 */
#include "TestSupport.h"
#include "core/AppGlobals.h"
#include "core/Branding.h"
#include "core/ConfigStore.h"
#include "core/PictureCache.h"
#include "platform/AppPaths.h"
#include "storage/UserMessage_DataSqlTable.h"

#include <QtTest>

#include <memory>

class TestBranding : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void bigLogo_data();
    void bigLogo();
    void whiteAndPlainLogo_data();
    void whiteAndPlainLogo();
    void logosTooLargeFallBack();
    void companyName_data();
    void companyName();
    void desktopIcon_data();
    void desktopIcon();
    void desktopIconKeepsExistingCopy();

private:
    std::unique_ptr<TempAppRoot> m_root;
};

namespace {
// init caches the first two; kMissingUrl is never stored, so it stands for a picture that is not
// on disk.
const QString kCachedUrl = QStringLiteral("http://img.domora-cdn.cn/brand/cached.png");
const QString kOtherCachedUrl = QStringLiteral("http://img.domora-cdn.cn/brand/other.png");
const QString kMissingUrl = QStringLiteral("http://img.domora-cdn.cn/brand/missing.png");

// Puts a picture for url into folder the way the image cache stores it.
QString cachePicture(const QString &url, const QString &folder)
{
    const PictureCache cache(folder);
    const QString path = cache.claim(url);
    return cache.store(url, path, "picture", PictureCache::Said()) ? path : QString();
}

// Only builds the path and does not look at the disk. It has to match the path that claim gives
// for the same address.
QString cachedPath(const QString &url)
{
    return AppPaths::cacheImgDir() + QLatin1Char('/') + pictureCacheName(url);
}
}

void TestBranding::init()
{
    m_root = std::make_unique<TempAppRoot>();
    userKey = QStringLiteral("13800000000");
    QVERIFY(!cachePicture(kCachedUrl, AppPaths::cacheImgDir()).isEmpty());
    QVERIFY(!cachePicture(kOtherCachedUrl, AppPaths::cacheImgDir()).isEmpty());
}

void TestBranding::cleanup()
{
    // The connection is removed as well as closed, so the next test does not find one that points
    // into a deleted folder. Where a test never opened it, removeDatabase does nothing.
    BaseSqlObject().closeDB(UserDB);
    QSqlDatabase::removeDatabase(BaseSqlObject::connectionName(UserDB));
    m_root.reset();
}

// A big_logo that is set decides alone: in the third row activity_logo is cached, but the built-in
// picture is shown. activity_logo counts only while big_logo is empty.
void TestBranding::bigLogo_data()
{
    QTest::addColumn<QString>("bigLogo");
    QTest::addColumn<QString>("activityLogo");
    QTest::addColumn<QString>("shown");   // the address whose cached picture is shown; empty: built-in

    QTest::newRow("nothing set") << "" << "" << "";
    QTest::newRow("big cached") << kCachedUrl << kOtherCachedUrl << kCachedUrl;
    QTest::newRow("big not cached, no fall back to activity") << kMissingUrl << kCachedUrl << "";
    QTest::newRow("activity cached") << "" << kOtherCachedUrl << kOtherCachedUrl;
    QTest::newRow("activity not cached") << "" << kMissingUrl << "";
}

void TestBranding::bigLogo()
{
    QFETCH(QString, bigLogo);
    QFETCH(QString, activityLogo);
    QFETCH(QString, shown);
    writeConfig(QStringLiteral("big_logo"), bigLogo);
    writeConfig(QStringLiteral("activity_logo"), activityLogo);
    QCOMPARE(BaseSqlObject().getCompanyBig_logo(), shown.isEmpty() ? QStringLiteral("://res/icon_bg_login.png") : cachedPath(shown));
}

void TestBranding::whiteAndPlainLogo_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("cached");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("not cached") << kMissingUrl << false;
    QTest::newRow("cached") << kCachedUrl << true;
}

// Both settings get the same address, but each has its own built-in picture to fall back on.
void TestBranding::whiteAndPlainLogo()
{
    QFETCH(QString, address);
    QFETCH(bool, cached);
    writeConfig(QStringLiteral("white_logo"), address);
    writeConfig(QStringLiteral("logo"), address);
    BaseSqlObject base;
    QCOMPARE(base.getCompanywhite_log(), cached ? cachedPath(address) : QStringLiteral("://res/logo3.png"));
    QCOMPARE(base.getCompanyLogo(), cached ? cachedPath(address) : QStringLiteral("://res/icon_logo.png"));
    // The free function and the member must give the same file in every row.
    QCOMPARE(base.getCompanyLogo(), companyLogoFile());
}

void TestBranding::logosTooLargeFallBack()
{
    // Window icons and style sheets load these whole on the GUI thread.
    const QString bomb = QStringLiteral("http://img.domora-cdn.cn/brand/bomb.png");
    // The cache itself accepts the picture, so the built-in logos expected below can only come
    // from the lookup turning the file down.
    QVERIFY(PictureCache(AppPaths::cacheImgDir()).store(bomb, cachedPath(bomb), testfiles::pictureBomb(20000),
                                                        PictureCache::Said()));
    for (const char *key : {"logo", "white_logo", "big_logo"})
        writeConfig(QLatin1String(key), bomb);
    BaseSqlObject base;
    QCOMPARE(base.getCompanyLogo(), QStringLiteral("://res/icon_logo.png"));
    QCOMPARE(base.getCompanywhite_log(), QStringLiteral("://res/logo3.png"));
    QCOMPARE(base.getCompanyBig_logo(), QStringLiteral("://res/icon_bg_login.png"));
}

void TestBranding::companyName_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << "" << "Domora";
    QTest::newRow("stored") << "好房地产" << "好房地产";
}

void TestBranding::companyName()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    writeConfig(QStringLiteral("company_name"), stored);
    BaseSqlObject base;
    QCOMPARE(base.getCompanyName(), expected);
    // The variant with true must follow the same rule, including the default name for an empty
    // setting.
    QCOMPARE(base.getCompanyName(true), expected);
}

// The own icon needs everything at once: a signed-in user, an enterprise object with en and
// havedesktop both on, and ico_logo present in the photo folder. Each later row takes one of these
// away. In the first row, true and 1 both count as on.
void TestBranding::desktopIcon_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("enterprise");
    QTest::addColumn<QString>("icoLogo");
    QTest::addColumn<bool>("ownIcon");

    QTest::newRow("branded icon cached") << true << R"({"en":true,"havedesktop":1})" << kCachedUrl << true;
    QTest::newRow("branding without desktop") << true << R"({"en":true})" << kCachedUrl << false;
    QTest::newRow("desktop without branding") << true << R"({"en":false,"havedesktop":true})" << kCachedUrl << false;
    QTest::newRow("branded icon not cached") << true << R"({"en":1,"havedesktop":1})" << kMissingUrl << false;
    QTest::newRow("branded icon not set") << true << R"({"en":1,"havedesktop":1})" << "" << false;
    QTest::newRow("enterprise not an object") << true << R"("on")" << kCachedUrl << false;
    QTest::newRow("nobody signed in") << false << R"({"en":1,"havedesktop":1})" << kCachedUrl << false;
}

void TestBranding::desktopIcon()
{
    QFETCH(bool, signedIn);
    QFETCH(QString, enterprise);
    QFETCH(QString, icoLogo);
    QFETCH(bool, ownIcon);

    // The icon is looked up in the photo folder, not in the picture cache.
    const QString photo = cachePicture(kCachedUrl, AppPaths::photoDir());
    QVERIFY(!photo.isEmpty());
    writeConfig(QStringLiteral("ico_logo"), icoLogo);
    if (signedIn) {
        QVERIFY(BaseSqlObject().createDB(UserDB));
        // enterprise is pasted in as raw JSON, so the text "on" with its quotes gives valid JSON
        // whose value is not an object.
        UserMessage_DataSqlTable().updateValue(QStringLiteral("init"), QStringLiteral("{\"enterprise\":%1}").arg(enterprise));
    } else {
        userKey.clear();
    }

    const QString appIcon = AppPaths::dataDir() + QStringLiteral("/app.ico");
    // Must be absent beforehand, or the copy checked below might not come from this call.
    QVERIFY(!QFileInfo::exists(appIcon));
    const QString icon = BaseSqlObject().getDestopIcoPhoto();
    if (ownIcon) {
        QCOMPARE(icon, photo);
        // With an own icon, the built-in one must not be written out as a side effect.
        QVERIFY(!QFileInfo::exists(appIcon));
        return;
    }
    QCOMPARE(icon, appIcon);
    QFile builtIn(QStringLiteral("://res/app.ico"));
    if (!builtIn.exists())
        QEXPECT_FAIL("", "the built-in icon is not among the resources yet", Abort);
    QVERIFY(QFileInfo::exists(appIcon));
    QFile copy(appIcon);
    QVERIFY(builtIn.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), builtIn.readAll());
    // A file copied out of Qt resources is read-only at first, so write permission has to be added
    // or the copy could not be overwritten later.
    QVERIFY(copy.permissions() & QFile::WriteOwner);
}

// No branding is stored, so the lookup ends at app.ico. A copy that is already there must be
// returned with its content unchanged.
void TestBranding::desktopIconKeepsExistingCopy()
{
    const QString appIcon = AppPaths::ensureDir(AppPaths::dataDir()) + QStringLiteral("/app.ico");
    QFile file(appIcon);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("earlier icon");
    // Closing puts the text on disk before the lookup and lets the same QFile be opened again for
    // reading.
    file.close();
    QCOMPARE(BaseSqlObject().getDestopIcoPhoto(), appIcon);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("earlier icon"));
}

QTEST_MAIN(TestBranding)
#include "tst_branding.moc"
