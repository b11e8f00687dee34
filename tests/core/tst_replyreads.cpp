#include "SourceLines.h"

#include <QRegularExpression>
#include <QtTest>

// Every value of a server's reply is read through the readers of
// core/JsonFields.h, which take each spelling the server uses. A member read
// by key and turned straight into a number, a flag or a list
// (`row.value("status").toInt()`, `o["pic"].toArray()`) takes one spelling
// only: on a QJsonValue "2" reads 0 and 1 reads false, and on a map made of
// a reply 2.7 is rounded and "abc" is a set flag. This test holds the
// client's sources to the readers.
class TestReplyReads : public QObject
{
    Q_OBJECT

private slots:
    void repliesAreReadThroughTheReaders();
    void listTotalsAreReadThroughOneReader();
    void addressesLeaveThroughOneOpener();
    void failureReasonsAreMadeOnce();
};

namespace {

// The readers themselves.
const QStringList kReaders{"core/JsonFields.cpp", "core/NumberText.cpp"};

// Reads by key of values that come from no reply, as "file|text on the
// line": the program's own settings, SQLite's own answers, a widget's own
// properties.
const QStringList kNotReplies{
    // SQLite's answer to "PRAGMA table_info": pk is the column's key order.
    "storage/BaseSqlObject.cpp|column.value(QStringLiteral(\"pk\")).toBool()",
    // The listing form's own request body, texts the form wrote.
    "housebook/forms/ListingFormCore.cpp|body.value(QStringLiteral(",
    // The updater's own start arguments, written by the main program.
    "updater/UpdaterArguments.cpp|map.value(QStringLiteral(\"auto_start\")).toBool()",
};

} // namespace

using sourcelines::readSources;

void TestReplyReads::repliesAreReadThroughTheReaders()
{
    static const QRegularExpression direct(
        QStringLiteral(R"((\.value\((QStringLiteral\(|QLatin1String\()?"[^"]*"\)?\)|\[(QStringLiteral\(|QLatin1String\()?"[^"]*"\)?\])\.to(Int|Double|Bool|LongLong|UInt|Array)\(\))"));
    QStringList found;
    const int files = readSources(kReaders, [&](const QString &relative, int number, const QString &line) {
        auto match = direct.globalMatch(line);
        while (match.hasNext()) {
            match.next();
            bool known = false;
            for (const QString &entry : kNotReplies) {
                const QStringList parts = entry.split(QLatin1Char('|'));
                known = known || (parts.at(0) == relative && line.contains(parts.at(1)));
            }
            if (!known)
                found << QStringLiteral("%1:%2: %3").arg(relative).arg(number).arg(line.trimmed());
        }
    });
    QVERIFY2(files > 1000, "the sources were not found");
    for (const QString &line : found)
        qWarning("%s", qPrintable(line));
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 reads of reply values past the readers, each in a warning above")
                                             .arg(found.size())));
}

// A list's total read as an int showed "共0页" for a total past what an int
// holds, or a negative page count near it: every list reads its total with
// replyshape::readTotal or totalOf, in 64 bits.
void TestReplyReads::listTotalsAreReadThroughOneReader()
{
    static const QRegularExpression byKey(QStringLiteral(
        R"re(((value|number|Int|IdOf|Of)\((QStringLiteral\(|QLatin1String\()?"(total|totla)")|\w+\(\w+, "(total|totla)"\))re"));
    QStringList found;
    const int files = readSources({QStringLiteral("core/ReplyShape.cpp")},   // the reader
                                  [&](const QString &relative, int number, const QString &line) {
                                      if (byKey.match(line).hasMatch())
                                          found << QStringLiteral("%1:%2: %3").arg(relative).arg(number).arg(line.trimmed());
                                  });
    QVERIFY2(files > 1000, "the sources were not found");
    for (const QString &line : found)
        qWarning("%s", qPrintable(line));
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 totals read past the reader, each in a warning above")
                                             .arg(found.size())));
}

// An address handed to the desktop where no program takes it did nothing to
// be seen: every page hands it through the one opener, which tells the user.
void TestReplyReads::addressesLeaveThroughOneOpener()
{
    QStringList found;
    const int files = readSources({QStringLiteral("widgets/kit/VendorSite.cpp")},   // the opener
                                  [&](const QString &relative, int number, const QString &line) {
                                      if (line.contains(QLatin1String("QDesktopServices::openUrl")))
                                          found << QStringLiteral("%1:%2: %3").arg(relative).arg(number).arg(line.trimmed());
                                  });
    QVERIFY2(files > 1000, "the sources were not found");
    for (const QString &line : found)
        qWarning("%s", qPrintable(line));
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 addresses opened past the opener, each in a warning above")
                                             .arg(found.size())));
}

// A failure's reason is made once, from the request's own message: made
// again from the reason LatestRequest::failed carries, a refusal the request
// had shown came a second time as "加载失败（405）".
void TestReplyReads::failureReasonsAreMadeOnce()
{
    QStringList found;
    const int files = readSources({QStringLiteral("widgets/requests/LatestRequest.h")},   // its declaration
                                  [&](const QString &relative, int number, const QString &line) {
                                      if (line.contains(QLatin1String("requestFailureReason("))
                                          && !line.contains(QLatin1String("lastMessage()"))
                                          && !line.contains(QLatin1String("QString requestFailureReason(int code")))
                                          found << QStringLiteral("%1:%2: %3").arg(relative).arg(number).arg(line.trimmed());
                                  });
    QVERIFY2(files > 1000, "the sources were not found");
    for (const QString &line : found)
        qWarning("%s", qPrintable(line));
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 reasons made again, each in a warning above")
                                             .arg(found.size())));
}

QTEST_GUILESS_MAIN(TestReplyReads)
#include "tst_replyreads.moc"
