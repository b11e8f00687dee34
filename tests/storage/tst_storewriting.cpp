#include "TestSupport.h"
#include "core/AppGlobals.h"
#include "storage/CompanySQLConfig_DataSqltable.h"
#include "storage/StoreWriting.h"

#include <QtTest>

#include <memory>

class TestStoreWriting : public QObject
{
    Q_OBJECT

private slots:
    void idsFromText_data();
    void idsFromText();
    void syncMark_data();
    void syncMark();
};

void TestStoreWriting::idsFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<qint64>>("ids");
    QTest::addColumn<bool>("whole");

    QTest::newRow("plain") << "1,2,3" << QList<qint64>{1, 2, 3} << true;
    QTest::newRow("spaces and empty parts") << " 7 ,, 8" << QList<qint64>{7, 8} << true;
    QTest::newRow("empty") << "" << QList<qint64>() << true;
    QTest::newRow("beyond 32 bits") << "4294967296" << QList<qint64>{4294967296LL} << true;
    // A text with a piece that is no whole id gives no id at all.
    QTest::newRow("statement text") << "1,2,abc,3); drop table community;--" << QList<qint64>() << false;
    QTest::newRow("signs and words") << "-5,+6,x9" << QList<qint64>() << false;
    QTest::newRow("beyond 64 bits") << "99999999999999999999,4" << QList<qint64>() << false;
    QTest::newRow("fraction") << "12.5,7" << QList<qint64>() << false;
    QTest::newRow("exponent") << "3e2" << QList<qint64>() << false;
    QTest::newRow("exponent past a double") << "1e400" << QList<qint64>() << false;
    QTest::newRow("trailing letters") << "4abc" << QList<qint64>() << false;
    QTest::newRow("zero") << "0,5" << QList<qint64>() << false;
}

void TestStoreWriting::idsFromText()
{
    QFETCH(QString, text);
    QFETCH(QList<qint64>, ids);
    QFETCH(bool, whole);
    bool read = !whole;
    QList<qint64> numbers;
    for (const RecordId id : StoreWriting::idsFromText(text, &read))
        numbers << id.value();
    QCOMPARE(numbers, ids);
    QCOMPARE(read, whole);
}

void TestStoreWriting::syncMark_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("after");

    const QString start = QStringLiteral("2018/01/01 00:00:00");
    QTest::newRow("newest wins") << start << QStringList{"2024/02/01 00:00:00", "2024/03/01 00:00:00", "2024/01/01 00:00:00"}
                                 << "2024/03/01 00:00:00";
    QTest::newRow("nothing stored") << start << QStringList() << start;
    QTest::newRow("empty times") << start << QStringList{"", ""} << start;
    QTest::newRow("never backwards") << "2025/01/01 00:00:00" << QStringList{"2024/01/01 00:00:00"} << "2025/01/01 00:00:00";
}

void TestStoreWriting::syncMark()
{
    QFETCH(QString, before);
    QFETCH(QStringList, stored);
    QFETCH(QString, after);

    TempAppRoot root;
    userKey = QStringLiteral("13800000000");
    companyIdText = QStringLiteral("12");
    QVERIFY(BaseSqlObject().createDB(CompanyDB));
    QVERIFY(CompanySQLConfig_DataSqltable().setValue(QStringLiteral("lastupdatatime"), before));

    StoreWriting::SyncMark mark;
    for (const QString &time : stored)
        mark.noteStored(time);
    mark.raiseAfterCommit();
    QCOMPARE(CompanySQLConfig_DataSqltable().getLastUpdateTime(), after);
    BaseSqlObject().closeDB(CompanyDB);
}

QTEST_GUILESS_MAIN(TestStoreWriting)
#include "tst_storewriting.moc"
