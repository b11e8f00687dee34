#include "core/FormBody.h"
#include "core/RecordId.h"
#include "core/ReplyShape.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

// A record id is read whole or not at all: an id past an int, as a number or
// as its text, keeps every digit through a view's data and into a request;
// anything that is no whole positive number below 2^53 is no id, never 0 or
// a rounded neighbour.
class TestRecordId : public QObject
{
    Q_OBJECT

private slots:
    void readsAReplyValue_data();
    void readsAReplyValue();
    void keepsItsDigitsThroughVariantsAndBodies();
    void joinedListsAreWholeOrRefused();
    void rowsThatNameNoRecordAreRefused();
};

void TestRecordId::readsAReplyValue_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<qint64>("id");   // 0: no id

    QTest::newRow("small number") << QJsonValue(12) << qint64(12);
    QTest::newRow("past an int") << QJsonValue(3000000000.0) << qint64(3000000000LL);
    QTest::newRow("past an int as text") << QJsonValue("3000000000") << qint64(3000000000LL);
    QTest::newRow("text with spaces") << QJsonValue(" 42 ") << qint64(42);
    QTest::newRow("last exact") << QJsonValue("9007199254740991") << qint64(9007199254740991LL);
    QTest::newRow("past exact") << QJsonValue("9007199254740992") << qint64(0);
    QTest::newRow("past exact as number") << QJsonValue(1e20) << qint64(0);
    QTest::newRow("zero") << QJsonValue(0) << qint64(0);
    QTest::newRow("negative") << QJsonValue(-5) << qint64(0);
    QTest::newRow("negative text") << QJsonValue("-5") << qint64(0);
    QTest::newRow("fraction") << QJsonValue(12.5) << qint64(0);
    QTest::newRow("fraction text") << QJsonValue("12.5") << qint64(0);
    QTest::newRow("exponent text") << QJsonValue("3e9") << qint64(0);
    QTest::newRow("word") << QJsonValue("12号") << qint64(0);
    QTest::newRow("empty text") << QJsonValue("") << qint64(0);
    QTest::newRow("flag") << QJsonValue(true) << qint64(0);
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << qint64(0);
    QTest::newRow("list") << QJsonValue(QJsonArray{12}) << qint64(0);
}

void TestRecordId::readsAReplyValue()
{
    QFETCH(QJsonValue, value);
    QFETCH(qint64, id);
    RecordId read = RecordId::of("77");
    QCOMPARE(RecordId::read(value, &read), id > 0);
    QCOMPARE(read.value(), id > 0 ? id : 77);   // left as it was when none
    QCOMPARE(RecordId::of(value).value(), id);
    // A reply turned into a map reads the same.
    QCOMPARE(RecordId::of(value.toVariant()).value(), id);
    // And the same reply as a parsed document.
    const QJsonObject parsed =
        QJsonDocument::fromJson(QJsonDocument(QJsonObject{{"id", value}}).toJson()).object();
    QCOMPARE(RecordId::of(parsed.value("id")).value(), id);
}

void TestRecordId::keepsItsDigitsThroughVariantsAndBodies()
{
    const RecordId big = RecordId::of(QJsonValue(3000000001.0));
    QVERIFY(big.isValid());
    QCOMPARE(big.toString(), QStringLiteral("3000000001"));

    // Item data holds the id itself; a view shows its digits.
    const QVariant held = big.toVariant();
    QCOMPARE(RecordId::of(held), big);
    QCOMPARE(held.toString(), QStringLiteral("3000000001"));
    QCOMPARE(held.toLongLong(), 3000000001LL);
    // An SQLite column of the program's own.
    QCOMPARE(RecordId::of(QVariant(qlonglong(3000000001LL))), big);
    QCOMPARE(RecordId::stored(3000000001LL), big);
    QVERIFY(!RecordId::stored(0).isValid());

    // Into a request whole; no id goes out as the server's none.
    QCOMPARE(FormBody().add("id", big).add("store", RecordId()).toUtf8(), QByteArray("id=3000000001&store=0"));

    // Ids as keys of sets and maps.
    QSet<RecordId> set{big, RecordId::of("3000000001"), RecordId::of("12")};
    QCOMPARE(set.size(), 2);
    QVERIFY(RecordId::of("12") < big);
}

void TestRecordId::joinedListsAreWholeOrRefused()
{
    RecordIds ids;
    QVERIFY(recordids::split(QStringLiteral("12,3000000000"), &ids));
    QCOMPARE(recordids::join(ids), QStringLiteral("12,3000000000"));
    QCOMPARE(FormBody().add("viewer", ids).toUtf8(), QByteArray("viewer=12%2C3000000000"));

    RecordIds kept{RecordId::of("5")};
    QVERIFY(!recordids::split(QStringLiteral("12,,3"), &kept));
    QVERIFY(!recordids::split(QStringLiteral("12,0"), &kept));
    QCOMPARE(kept, RecordIds{RecordId::of("5")});
    QVERIFY(recordids::split(QString(), &kept));
    QVERIFY(kept.isEmpty());

    QVERIFY(recordids::readList(QJsonValue(QJsonArray{3000000000.0, "7"}), &ids));
    QCOMPARE(recordids::texts(ids), QStringList({"3000000000", "7"}));
    QVERIFY(recordids::readList(QJsonValue("[1,\"2\"]"), &ids));
    QCOMPARE(ids.size(), 2);
    QVERIFY(!recordids::readList(QJsonValue(QJsonArray{1, 12.5}), &ids));
}

// A row a page acts on names its record; one that names none is a reply of
// the wrong shape, where a reference to no record (a store of 0) is not.
void TestRecordId::rowsThatNameNoRecordAreRefused()
{
    const auto rows = [](const QJsonValue &id) {
        QJsonObject row{{"storeid", 0}};
        if (!id.isUndefined())
            row.insert("id", id);
        return QJsonValue(QJsonArray{QJsonObject{{"id", 7}}, row});
    };
    for (const QJsonValue &id : {QJsonValue(3000000000.0), QJsonValue("3000000000")})
        QVERIFY(replyshape::isRowList(rows(id), 10, {replyshape::recordKey(), "storeid"}));
    for (const QJsonValue &id : {QJsonValue(0), QJsonValue(-5), QJsonValue(12.5), QJsonValue("abc"),
                                 QJsonValue(QJsonValue::Null), QJsonValue(QJsonValue::Undefined)}) {
        QString why;
        QVERIFY2(!replyshape::isRowList(rows(id), 10, {replyshape::recordKey(), "storeid"}, &why),
                 qPrintable(QJsonDocument(QJsonArray{id}).toJson()));
        QVERIFY(!replyshape::isRecord(rows(id).toArray().at(1), {replyshape::recordKey()}));
    }
}

QTEST_GUILESS_MAIN(TestRecordId)
#include "tst_recordid.moc"
