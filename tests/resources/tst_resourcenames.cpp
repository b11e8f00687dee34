#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QTextStream>
#include <QtTest>

// Every picture and file that a form, a style sheet or the code names in the
// program's resources is there: a missing one draws nothing, silently.
class TestResourceNames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyNamedResourceExists();
};

namespace {

// The program's own folders; tests, documents, tools and the build are not
// the program.
bool isProgramFolder(const QString &name)
{
    static const QStringList others{QStringLiteral("build"), QStringLiteral("tests"), QStringLiteral("docs"),
                                    QStringLiteral("tools"), QStringLiteral("bench"), QStringLiteral("cmake"),
                                    QStringLiteral("resources")};
    return !name.startsWith(QLatin1Char('.')) && !name.startsWith(QLatin1String("build")) && !others.contains(name);
}

} // namespace

// The stand-in's pages live in its own library's resources.
static void registerStandinResources()
{
    Q_INIT_RESOURCE(www);
    Q_INIT_RESOURCE(workbenchwww);
}

void TestResourceNames::initTestCase()
{
    registerStandinResources();
}

void TestResourceNames::everyNamedResourceExists()
{
    // A resource name with a file ending, after a quote, a bracket, a tag's
    // end, a blank or "qrc"; names built with arg() ("%1") are not whole.
    static const QRegularExpression named(
        QStringLiteral("(?:^|[\"'(>\\s]|qrc)(:/{1,2}[A-Za-z0-9_][A-Za-z0-9_./-]*\\.[A-Za-z0-9]+)(?![%A-Za-z0-9_])"));
    const QDir top(QStringLiteral(DOMORA_SOURCE_DIR));
    QStringList missing;
    int names = 0;
    for (const QString &folder : top.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!isProgramFolder(folder))
            continue;
        QDirIterator files(top.filePath(folder), {QStringLiteral("*.ui"), QStringLiteral("*.cpp"),
                                                  QStringLiteral("*.h"), QStringLiteral("*.qss")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QTextStream in(&file);
            in.setCodec("UTF-8");
            int line = 0;
            while (!in.atEnd()) {
                const QString text = in.readLine();
                ++line;
                QRegularExpressionMatchIterator found = named.globalMatch(text);
                while (found.hasNext()) {
                    const QString name = found.next().captured(1);
                    ++names;
                    // A picture must also read as one (a PNG may stand under
                    // another picture name: Qt reads by content).
                    const bool picture = QImageReader::imageFormat(name).size() > 0
                                         || QImageReader::supportedImageFormats().contains(
                                             QFileInfo(name).suffix().toLower().toLatin1());
                    if (!QFile::exists(name) || (picture && QImageReader(name).read().isNull()))
                        missing << QStringLiteral("%1:%2 %3").arg(top.relativeFilePath(file.fileName())).arg(line).arg(name);
                }
            }
        }
    }
    QVERIFY2(names > 100, "the program's resource names were found");
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestResourceNames)
#include "tst_resourcenames.moc"
