#include "TestSupport.h"

#include "core/Branding.h"
#include "core/PictureCache.h"
#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

// The one place that says which cache file holds which address's picture,
// and a look over the program that every cache write goes through it.
class TestPictureCache : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void namesOfAddresses_data();
    void namesOfAddresses();
    void fileWithoutRecordIsNoAddresss();
    void twoFirstDownloadsGetTwoNames();
    void everyCacheWriteGoesThroughTheCache();

private:
    std::unique_ptr<TempAppRoot> root;
};

void TestPictureCache::init()
{
    root = std::make_unique<TempAppRoot>();
}

void TestPictureCache::cleanup()
{
    root.reset();
}

void TestPictureCache::namesOfAddresses_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("same folder and file") << "http://h/house/1201/06/front.png" << "http://h/house/3377/06/front.png";
    QTest::newRow("other hosts") << "http://a.cn/x/logo.jpg" << "https://b.cn/x/logo.jpg";
    QTest::newRow("percent signs dropped") << "http://h/1/a%20b.png" << "http://h/2/a%20b.png";
    QTest::newRow("very long") << "http://h/1/" + QString(300, 'x') + "/p.png"
                               << "http://h/2/" + QString(300, 'x') + "/p.png";
    QTest::newRow("hostile") << "http://h/1/../..\\a.png" << "http://h/2/../..\\a.png";
}

// The first address keeps the usual name; the other gets a name of its own,
// the same each time, sanitised, inside the folder, with the suffix kept.
void TestPictureCache::namesOfAddresses()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    const QString folder = AppPaths::cacheImgDir();
    const PictureCache cache(folder);
    const QString one = cache.claim(first);
    QCOMPARE(QFileInfo(one).fileName(), pictureCacheName(first));
    QVERIFY(cache.store(first, one, "first", PictureCache::Said()));
    const QString other = cache.claim(second);
    QVERIFY(other != one);
    QCOMPARE(QFileInfo(other).absolutePath(), QFileInfo(folder).absoluteFilePath());
    QVERIFY(QFileInfo(other).fileName().toUtf8().size() <= 200);
    QCOMPARE(QFileInfo(other).suffix(), QFileInfo(one).suffix());
    QCOMPARE(cache.claim(second), other);
    QVERIFY(cache.store(second, other, "second", PictureCache::Said()));

    // Found again, each its own, from another cache object (a restart).
    const PictureCache again(folder);
    QCOMPARE(again.find(first, false).path, one);
    QCOMPARE(again.find(second, false).path, other);
    QCOMPARE(again.claim(first), one);
    QCOMPARE(again.claim(second), other);
    QVERIFY(again.find(first, false).fresh);
}

// A file kept before records were (or whose record is gone) may be any
// address's: it is found for none, and the first to download replaces it.
void TestPictureCache::fileWithoutRecordIsNoAddresss()
{
    const QString folder = AppPaths::ensureDir(AppPaths::cacheImgDir());
    const QString address = "http://h/house/3377/06/front.png";
    const QString old = QDir(folder).filePath(pictureCacheName(address));
    testfiles::writeFile(old, "listing 1201's photo");
    const PictureCache cache(folder);
    QCOMPARE(cache.find(address).path, QString());
    QCOMPARE(cachedPicturePath(address, folder), QString());
    QCOMPARE(cache.claim(address), old);
    QVERIFY(cache.store(address, old, "3377", PictureCache::Said()));
    QCOMPARE(cache.find(address, false).path, old);
}

// Two addresses whose downloads run at once: the second asks before the
// first has stored, and still gets a name of its own.
void TestPictureCache::twoFirstDownloadsGetTwoNames()
{
    const PictureCache cache(AppPaths::cacheImgDir());
    const QString one = cache.claim("http://h/1/06/a.png");
    const QString two = cache.claim("http://h/2/06/a.png");
    QVERIFY(one != two);
    QCOMPARE(cache.claim("http://h/1/06/a.png"), one);
}

// Every file of the program that takes a picture cache's file (by its
// address, its folder or its name) and writes files: its writes into the
// cache are the cache's own, and the writes it makes with files of its own
// are named here with what they are.
void TestPictureCache::everyCacheWriteGoesThroughTheCache()
{
    const QRegularExpression takesCacheFile(
        QStringLiteral("getPath\\(|cachedPicturePath\\(|cacheImgDir\\(|downloadPicSuccess|cacheFolderPath\\(|"
                       "pictureCacheName\\(|\"cache/img\""));
    const QRegularExpression writes(QStringLiteral("QSaveFile\\s+\\w|QFile::rename|QFile::copy|QFile\\s+\\w+\\("));
    const QMap<QString, QString> ownWrites{
        {"core/PictureCache.cpp", "the cache itself"},
        {"storage/BaseSqlObject.cpp", "databases set aside, the built-in icon copied into the data folder"},
        {"econtract/PrintCommonObject.cpp", "contract QR pictures in the temporary folder, named by their content"},
        {"widgets/media/PhotoShowWidget.cpp", "turned copies of the user's own pictures in the temporary folder"},
    };
    // Only the cache names files by the usual name.
    const QStringList naming{"core/Branding.h", "core/Branding.cpp", "core/PictureCache.h", "core/PictureCache.cpp"};

    const QDir top(QStringLiteral(DOMORA_SOURCE_DIR));
    QStringList faults;
    QStringList seen;
    for (const QString &name : testfiles::programSources(top.path(), {QStringLiteral("standin")})) {
        QFile file(top.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        if (text.contains(QLatin1String("pictureCacheName(")) && !naming.contains(name))
            faults << name + ": names a cache file itself";
        if (!text.contains(takesCacheFile))
            continue;
        seen << name;
        if (text.contains(writes) && !ownWrites.contains(name))
            faults << name + ": writes files beside the picture cache's";
    }
    // The look finds the places that cache pictures by address.
    for (const QString &place : {"widgets/media/ImageShowLabel.cpp", "widgets/media/CustomTextEdit.cpp",
                                 "core/Branding.cpp", "econtract/PrintCommonObject.cpp", "shell/Login.cpp"})
        QVERIFY2(seen.contains(place), qPrintable(place));
    for (auto it = ownWrites.constBegin(); it != ownWrites.constEnd(); ++it)
        QVERIFY2(seen.contains(it.key()), qPrintable(it.key() + " no longer takes cache files: drop it here"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
}

QTEST_MAIN(TestPictureCache)
#include "tst_picturecache.moc"
