#include "StyleSheetCheck.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

// Every style sheet of the program reads whole: the sheets of every form
// (.ui) and every sheet written out in the code, as one text.
class TestStyleSheets : public QObject
{
    Q_OBJECT

private slots:
    void checkerReadsAsQtDoes_data();
    void checkerReadsAsQtDoes();
    void everyFormSheetReads();
    void everyCodeSheetReads();
};

void TestStyleSheets::checkerReadsAsQtDoes_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("fault");
    QTest::newRow("one widget's declarations") << "color:red; font:14px \"微软雅黑\";" << "";
    QTest::newRow("rules") << "QLabel#a{color:red;}QPushButton:hover{image:url(\":/a{b}.png\");}" << "";
    QTest::newRow("a comment") << "/* the bar */ QWidget{font:13px;}" << "";
    QTest::newRow("a declaration after the rules")
        << "#widget{background:white;}font:14px \"微软雅黑\";" << "outside any rule";
    QTest::newRow("a declaration after the rules, no semicolon")
        << "#widget{background:white;}font:14px" << "stands after the last rule";
    QTest::newRow("declarations before a rule") << "font:14px;background:white;\nQLabel{color:red;}" << "outside any rule";
    QTest::newRow("a rule never closed") << "QLabel{color:red;" << "never closed";
    QTest::newRow("a brace too many") << "QLabel{color:red;}}" << "closes no rule";
    QTest::newRow("a declaration without a value") << "QLabel{color;}" << "is no declaration";
}

void TestStyleSheets::checkerReadsAsQtDoes()
{
    QFETCH(QString, sheet);
    QFETCH(QString, fault);
    const QStringList faults = styleSheetFaults(sheet);
    if (fault.isEmpty())
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    else
        QVERIFY2(faults.join(QStringLiteral("; ")).contains(fault), qPrintable(faults.join(QStringLiteral("; "))));
}

namespace {

QStringList sourceFiles(const QStringList &patterns)
{
    const QDir top(QStringLiteral(DOMORA_SOURCE_DIR));
    QStringList files;
    QDirIterator it(top.path(), patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = top.relativeFilePath(file);
        // The program's own sources: not the build, the tests or the tools.
        if (relative.startsWith(QLatin1String("build")) || relative.startsWith(QLatin1String("tests/"))
            || relative.startsWith(QLatin1String("tools/")) || relative.startsWith(QLatin1String(".")))
            continue;
        files << relative;
    }
    files.sort();
    return files;
}

QString read(const QString &relative)
{
    QFile file(QDir(QStringLiteral(DOMORA_SOURCE_DIR)).filePath(relative));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The text of adjacent C++ string literals, escapes read.
QString literalText(const QString &literals)
{
    static const QRegularExpression one(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));
    QString out;
    auto it = one.globalMatch(literals);
    while (it.hasNext()) {
        QString part = it.next().captured(1);
        part.replace(QLatin1String("\\\""), QLatin1String("\""));
        part.replace(QLatin1String("\\n"), QLatin1String("\n"));
        part.replace(QLatin1String("\\\\"), QLatin1String("\\"));
        out += part;
    }
    return out;
}

} // namespace

void TestStyleSheets::everyFormSheetReads()
{
    const QStringList forms = sourceFiles({QStringLiteral("*.ui")});
    QVERIFY(forms.size() > 100);
    QStringList faults;
    for (const QString &form : forms) {
        QXmlStreamReader xml(read(form));
        QStringList widgets;
        bool inSheet = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("widget"))
                widgets << xml.attributes().value(QStringLiteral("name")).toString();
            else if (xml.isEndElement() && xml.name() == QLatin1String("widget") && !widgets.isEmpty())
                widgets.removeLast();
            else if (xml.isStartElement() && xml.name() == QLatin1String("property"))
                inSheet = xml.attributes().value(QStringLiteral("name")) == QLatin1String("styleSheet");
            else if (inSheet && xml.isStartElement() && xml.name() == QLatin1String("string")) {
                inSheet = false;
                const QString where = QStringLiteral("%1 %2").arg(form, widgets.isEmpty() ? QString() : widgets.last());
                for (const QString &fault : styleSheetFaults(xml.readElementText()))
                    faults << QStringLiteral("%1: %2").arg(where, fault);
            }
        }
        if (xml.hasError())
            faults << QStringLiteral("%1: %2").arg(form, xml.errorString());
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestStyleSheets::everyCodeSheetReads()
{
    // A sheet written whole in one call or one named constant; sheets put
    // together from parts are read where they are shown.
    static const QRegularExpression call(QStringLiteral(
        "setStyleSheet\\(\\s*(?:QStringLiteral\\(|QString::fromUtf8\\(|QString::fromLatin1\\(|QLatin1String\\()?\\s*"
        "((?:\"(?:[^\"\\\\\\n]|\\\\.)*\"\\s*)+)\\)\\s*\\)?\\s*;"));
    static const QRegularExpression constant(QStringLiteral(
        "(?:const|constexpr)\\s+char\\s+(\\w+)\\[\\]\\s*=\\s*((?:\"(?:[^\"\\\\\\n]|\\\\.)*\"\\s*)+);"));
    const QStringList files = sourceFiles({QStringLiteral("*.cpp"), QStringLiteral("*.h")});
    QStringList faults;
    int sheets = 0;
    for (const QString &file : files) {
        const QString source = read(file);
        auto calls = call.globalMatch(source);
        while (calls.hasNext()) {
            const auto match = calls.next();
            ++sheets;
            const int line = source.leftRef(match.capturedStart()).count(QLatin1Char('\n')) + 1;
            for (const QString &fault : styleSheetFaults(literalText(match.captured(1))))
                faults << QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(fault);
        }
        auto constants = constant.globalMatch(source);
        while (constants.hasNext()) {
            const auto match = constants.next();
            const QString text = literalText(match.captured(2));
            // Only whole sheets: a fragment joined to others reads where shown.
            if (!text.contains(QLatin1Char('{')) || !text.trimmed().endsWith(QLatin1Char('}')))
                continue;
            ++sheets;
            const int line = source.leftRef(match.capturedStart()).count(QLatin1Char('\n')) + 1;
            for (const QString &fault : styleSheetFaults(text))
                faults << QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(fault);
        }
    }
    QVERIFY(sheets > 300);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestStyleSheets)
#include "tst_stylesheets.moc"
