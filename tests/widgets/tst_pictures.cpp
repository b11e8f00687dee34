/*
 * Loads each listed picture from the compiled-in resources and compares its size, so a picture
 * that is missing or has another size fails under its own row name.
 */
#include <QImage>
#include <QtTest>

// The pictures the forms name are compiled in and open under both spellings
// of the resource root the forms use.
class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void picturesOpen_data();
    void picturesOpen();
};

void TestPictures::picturesOpen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("warning icon") << "icon_alert_warn" << QSize(80, 80);
    QTest::newRow("error icon") << "icon_alert_error" << QSize(80, 80);
    QTest::newRow("tip icon") << "icon_alert_club" << QSize(80, 80);
    QTest::newRow("close") << "icon_close" << QSize(30, 30);
    QTest::newRow("close pressed") << "icon_main_window_close_pressed" << QSize(30, 30);
    QTest::newRow("logo") << "icon_logo" << QSize(64, 64);
    QTest::newRow("white logo") << "logo3" << QSize(64, 64);
    QTest::newRow("login background") << "icon_bg_login" << QSize(400, 300);
}

void TestPictures::picturesOpen()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    for (const QString &prefix : {QStringLiteral(":/res/"), QStringLiteral("://res/")}) {
        const QImage image(prefix + name + ".png");
        // A null image means that the resource is absent or cannot be decoded. Checking this first
        // makes the failure name the path instead of reporting a size that does not match.
        QVERIFY2(!image.isNull(), qPrintable(prefix + name));
        QCOMPARE(image.size(), size);
    }
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
