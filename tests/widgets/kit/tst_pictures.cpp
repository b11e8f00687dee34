/*
 * Checks that pictures compiled into the program's resources can be opened. One test opens a fixed
 * set under two spellings of the root and compares their sizes. The other gathers picture names
 * from source files, adds names composed from a table, and tries to decode each. The sources are
 * read from disk at run time, so the source tree must be present.
 */
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QtTest>

// The pictures the forms name are compiled in and open under both spellings
// of the resource root the forms use.
class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void picturesOpen_data();
    void picturesOpen();
    void referencedPicturesOpen_data();
    void referencedPicturesOpen();
};

namespace {
// Sources whose picture paths are checked: the house book and its list-table widgets.
QStringList checkedSources()
{
    const QDir root(QString::fromUtf8(DOMORA_SOURCE_DIR));
    QStringList files;
    // entryList() gives bare names from this one folder, without its subfolders, so the folder is
    // put back in front to make paths from the root.
    for (const QString &name : QDir(root.filePath(QStringLiteral("housebook"))).entryList({"*.cpp", "*.h", "*.ui"}))
        files << QStringLiteral("housebook/") + name;
    const char *widgets[] = {"HoverTableWidget", "HouseTableItemWidget", "HouseTableTagItemWidget", "MoreTagPushButton",
                             "MoreTableHouseTagView", "HouseListTableHeadView", "XieZuoItemView",
                             "HouseBookXieZuoItemView", "HouseNoticeSetWidget", "StatusChooseWidget"};
    for (const char *widget : widgets) {
        for (const QString &ext : {QStringLiteral(".cpp"), QStringLiteral(".h"), QStringLiteral(".ui")}) {
            const QString path = QStringLiteral("widgets/") + QLatin1String(widget) + ext;
            // A widget need not have all three files; those that do not exist are passed over.
            if (QFile::exists(root.filePath(path)))
                files << path;
        }
    }
    return files;
}
} // namespace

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
    // Both spellings must lead to the same picture, so the size is compared under each.
    for (const QString &prefix : {QStringLiteral(":/res/"), QStringLiteral("://res/")}) {
        const QImage image(prefix + name + ".png");
        QVERIFY2(!image.isNull(), qPrintable(prefix + name));
        QCOMPARE(image.size(), size);
    }
}

// Every picture a checked source names, literally or composed from the
// collaboration roles and their states, is compiled in.
void TestPictures::referencedPicturesOpen_data()
{
    QTest::addColumn<QString>("path");
    const QDir root(QString::fromUtf8(DOMORA_SOURCE_DIR));
    // The group captures the bare file name, such as "icon_close.png" from ":/res/icon_close.png".
    // A "%" is not among the allowed characters, so names built with %1 are not found here and
    // come from the table below.
    const QRegularExpression literal(QStringLiteral(R"(:{1,2}/res/([A-Za-z0-9_]+\.(?:png|gif)))"));
    int found = 0;
    for (const QString &source : checkedSources()) {
        QFile file(root.filePath(source));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(source));
        const QString text = QString::fromUtf8(file.readAll());
        // A picture named several times in one source gives one row. The row name includes the
        // source, so the same picture in two sources stays apart.
        QSet<QString> names;
        for (auto it = literal.globalMatch(text); it.hasNext();)
            names.insert(it.next().captured(1));
        for (const QString &name : names) {
            QTest::newRow(qPrintable(source + " " + name)) << QStringLiteral(":/res/") + name;
            ++found;
        }
    }
    // Guards against a file list or pattern that finds next to nothing. It stands before the
    // composed rows, which are added whatever the sources hold.
    QVERIFY(found > 20);
    for (const char *role : {"add", "modify", "weituo", "shikan", "key", "dujia", "complete"}) {
        // Seven roles times five forms give 35 rows; "key" with the first form becomes
        // ":/res/xiezuo_key_null.png".
        for (const char *form : {"xiezuo_%1_null", "xiezuo_%1", "xiezuo_my_%1", "xiezuo_%1_review", "xiezuo_my_%1_review"}) {
            const QString name = QString::fromLatin1(form).arg(QLatin1String(role));
            QTest::newRow(qPrintable(name)) << QStringLiteral(":/res/%1.png").arg(name);
        }
    }
}

void TestPictures::referencedPicturesOpen()
{
    QFETCH(QString, path);
    // A reader rather than a plain QImage, for its error text and frame count.
    QImageReader reader(path);
    QVERIFY2(reader.canRead(), qPrintable(path + ": " + reader.errorString()));
    // canRead() can pass on a file whose data is damaged further on, so the picture is decoded
    // too.
    QVERIFY(!reader.read().isNull());
    // A GIF of a single frame would open well but stand still.
    if (path.endsWith(QLatin1String(".gif")))
        QVERIFY2(reader.imageCount() > 1, qPrintable(path + " is not animated"));
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
