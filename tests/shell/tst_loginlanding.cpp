#include "TestSupport.h"

#include "core/AppGlobals.h"
#include "platform/AppPaths.h"
#include "shell/LoginLanding.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/media/ImageShowLabel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QColor dot(71, 152, 255);

QImage solid(const QColor &color, int side = 100)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

QImage shown(LoginLanding &page)
{
    return page.header()->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage builtInHead()
{
    return QPixmap(QString::fromLatin1(LoginLanding::defaultHeadPicture)).toImage().convertToFormat(QImage::Format_ARGB32);
}

QPropertyAnimation *run(LoginLandingHeader *header)
{
    return header->findChild<QPropertyAnimation *>();
}

// Holds the header at angle and paints it.
QImage paintedAt(LoginLandingHeader *header, double angle)
{
    if (QPropertyAnimation *animation = run(header))
        animation->pause();
    header->setProperty("angle", angle);
    return header->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

bool near(QRgb pixel, const QColor &color)
{
    return qAbs(qRed(pixel) - color.red()) < 12 && qAbs(qGreen(pixel) - color.green()) < 12
        && qAbs(qBlue(pixel) - color.blue()) < 12 && qAlpha(pixel) > 240;
}

} // namespace

class TestLoginLanding : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void headerIsEmptyUntilItHasAPicture();
    void dotRingArcAndPicture_data();
    void dotRingArcAndPicture();
    void headerBecomesSquare();
    void angleRunsAndStartsAgain();

    void showUserHead_data();
    void showUserHead();
    void oldTablesAreDropped();

private:
    standin::StandinServer m_server;
    QTemporaryDir m_pictures;
    std::unique_ptr<TempAppRoot> m_root;
};

void TestLoginLanding::initTestCase()
{
    QVERIFY(m_server.start());
    QVERIFY(solid(Qt::red).save(m_pictures.filePath(QStringLiteral("head.png"))));
    QVERIFY(solid(Qt::blue).save(m_pictures.filePath(QStringLiteral("local.png"))));
    m_server.serveFiles(QStringLiteral("pics"), m_pictures.path());
}

void TestLoginLanding::init()
{
    m_root = std::make_unique<TempAppRoot>();
    userKey = QStringLiteral("13800000001");
}

void TestLoginLanding::cleanup()
{
    BaseSqlObject().closeDB(UserDB);
    userKey.clear();
    m_root.reset();
}

void TestLoginLanding::headerIsEmptyUntilItHasAPicture()
{
    LoginLanding page;
    QCOMPARE(page.objectName(), QStringLiteral("LoginLanding"));
    LoginLandingHeader *header = page.header();
    QCOMPARE(header->objectName(), QStringLiteral("label_header"));
    QCOMPARE(header->angle(), 270.0);
    QCOMPARE(header->property("angle").toDouble(), 270.0);
    header->resize(100, 100);
    const QImage image = paintedAt(header, 270);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            QVERIFY(!near(image.pixel(x, y), dot));
    }
}

void TestLoginLanding::dotRingArcAndPicture_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<QPoint>("dotCentre");
    QTest::addColumn<QPoint>("onArc");     // inner edge of the arc, clear of ring and picture
    QTest::addColumn<QPoint>("inGap");     // the same radius where no arc is
    // Ring radius 46 about (50, 50); arc 44..48; picture inside radius 41.
    QTest::newRow("top centre at 270") << 270.0 << QPoint(50, 4) << QPoint(5, 50) << QPoint(81, 18);
    QTest::newRow("right middle at 360") << 360.0 << QPoint(96, 50) << QPoint(50, 5) << QPoint(81, 81);
    QTest::newRow("one turn on, same place") << 630.0 << QPoint(50, 4) << QPoint(5, 50) << QPoint(81, 18);
}

void TestLoginLanding::dotRingArcAndPicture()
{
    QFETCH(double, angle);
    QFETCH(QPoint, dotCentre);
    QFETCH(QPoint, onArc);
    QFETCH(QPoint, inGap);

    QWidget holder;
    auto &header = *new LoginLandingHeader(&holder);
    header.setPixmap(QPixmap::fromImage(solid(Qt::green, 40)));
    header.resize(100, 100);
    const QImage image = paintedAt(&header, angle);

    QVERIFY(near(image.pixel(dotCentre), dot));
    QCOMPARE(header.angle(), angle);
    // Outside the ring only the background shows.
    const QRgb background = image.pixel(1, 1);
    QCOMPARE(image.pixel(98, 98), background);
    const QRgb arc = image.pixel(onArc);
    QVERIFY2(qBlue(arc) > qRed(arc) + 60, "arc trails the dot");
    QCOMPARE(image.pixel(inGap), background);
    // The picture fills the inner circle only.
    QVERIFY(near(image.pixel(50, 50), Qt::green));
    QVERIFY(near(image.pixel(12, 50), Qt::green));
}

void TestLoginLanding::headerBecomesSquare()
{
    LoginLandingHeader header;
    header.setPixmap(QPixmap::fromImage(solid(Qt::green)));
    header.resize(120, 80);
    paintedAt(&header, 270);
    QCOMPARE(header.size(), QSize(80, 80));
}

void TestLoginLanding::angleRunsAndStartsAgain()
{
    LoginLandingHeader header;
    QTRY_VERIFY(run(&header));
    QPropertyAnimation *first = run(&header);
    QVERIFY(header.animationRunning());
    QCOMPARE(first->duration(), 120000);
    QCOMPARE(first->startValue().toDouble(), 270.0);
    QCOMPARE(first->endValue().toDouble(), 36270.0);
    QTRY_VERIFY(header.property("angle").toDouble() > 270.0);

    // The end of a run: back to 270, and the next run follows at once.
    QSignalSpy finished(first, &QAbstractAnimation::finished);
    first->setCurrentTime(120000);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!header.animationRunning());
    QCOMPARE(header.angle(), 270.0);
    QTRY_VERIFY(header.animationRunning());
    QTRY_COMPARE(header.findChildren<QPropertyAnimation *>().size(), 1);
    QPropertyAnimation *second = run(&header);
    QCOMPARE(second->state(), QAbstractAnimation::Running);
    QCOMPARE(second->startValue().toDouble(), 270.0);
}

void TestLoginLanding::showUserHead_data()
{
    QTest::addColumn<QString>("photo");     // "cached", "uncached", "local", "missing", "" or "nodb"
    QTest::addColumn<QColor>("expected");   // invalid: the built-in picture
    QTest::newRow("first sign-in on this computer") << "" << QColor();
    QTest::newRow("web picture in the cache") << "cached" << QColor(Qt::red);
    QTest::newRow("web picture not cached") << "uncached" << QColor();
    QTest::newRow("local picture") << "local" << QColor(Qt::blue);
    QTest::newRow("local picture gone") << "missing" << QColor();
    QTest::newRow("user database cannot open") << "nodb" << QColor();
}

void TestLoginLanding::showUserHead()
{
    QFETCH(QString, photo);
    QFETCH(QColor, expected);

    const QString pictures = m_pictures.path();

    QString address;
    if (photo == QLatin1String("cached") || photo == QLatin1String("uncached"))
        address = m_server.rootUrl() + QStringLiteral("pics/head.png");
    else if (photo == QLatin1String("local"))
        address = pictures + QStringLiteral("/local.png");
    else if (photo == QLatin1String("missing"))
        address = pictures + QStringLiteral("/gone.png");

    if (photo == QLatin1String("cached")) {
        ImageShowLabel cache;
        QSignalSpy stored(&cache, &ImageShowLabel::downloadPicSuccess);
        cache.downloadPic(address);
        QTRY_COMPARE(stored.count(), 1);
    }
    if (!address.isEmpty()) {
        QVERIFY(BaseSqlObject().createDB(UserDB));
        UserMessage_DataSqlTable table;
        const QJsonObject init{{"userinfo", QJsonObject{{"headerphoto", address}}}};
        table.updateValue(QStringLiteral("init"), QString::fromUtf8(QJsonDocument(init).toJson()));
        QCOMPARE(table.getUserMessage().userinfo.headerphoto, address);
        BaseSqlObject().closeDB(UserDB);
    }
    if (photo == QLatin1String("nodb"))
        userKey.clear();

    LoginLanding page;
    page.showUserHead();
    const QImage image = shown(page);
    if (expected.isValid()) {
        QVERIFY(near(image.pixel(image.width() / 2, image.height() / 2), expected));
    } else {
        QCOMPARE(image, builtInHead());
    }
}

void TestLoginLanding::oldTablesAreDropped()
{
    QVERIFY(BaseSqlObject().createDB(UserDB));
    {
        QSqlQuery query(BaseSqlObject::database(UserDB));
        for (const char *table : {"user_5", "house_20", "community_7", "house_23"})
            QVERIFY(query.exec(QStringLiteral("create table \"%1\"(id integer)").arg(QLatin1String(table))));
        // The current user table as the program makes it (another shape would set the file aside).
        QVERIFY(query.exec(QStringLiteral("create table user_8(phone varchar primary key,init varchar,userauth varchar)")));
    }
    LoginLanding page;
    page.showUserHead();
    BaseSqlObject sql;
    for (const char *gone : {"user_5", "house_20", "community_7"})
        QVERIFY2(!sql.isHaveTable(QLatin1String(gone), UserDB), gone);
    for (const char *kept : {"house_23", "user_8"})
        QVERIFY2(sql.isHaveTable(QLatin1String(kept), UserDB), kept);
}

QTEST_MAIN(TestLoginLanding)
#include "tst_loginlanding.moc"
