/*
 * Feeds hand-built JSON replies to the contract list model and compares the fields it ends up
 * with, then checks the cell texts the list widget derives from one row. The parsing tests go
 * through the model's constructor alone, while the cell tests skip JSON and fill a row by hand, so
 * a failure points at one half or the other. No state is kept between tests: each builds its own
 * models or row. No GUI application is needed, since cellValuesOf is a static function and no
 * widget is built.
 */
#include "contract/list/ContractListWidget.h"
#include "support/TestIds.h"
#include "contract/list/ContractManagerList_Model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// The contract list record: every key read as the shared readers read it (a
// number or its text, a flag as true, 1 or "1"), what they cannot read
// falling back to defaults, and the display texts of a row.
class TestContractRecords : public QObject
{
    Q_OBJECT
private slots:
    void notAnObject_data();
    void notAnObject();
    void sumsAndTotal();
    void mixedArrayAndTypes();
    void cooperation();
    void cellTexts_data();
    void cellTexts();
};

void TestContractRecords::notAnObject_data()
{
    QTest::addColumn<QJsonValue>("data");
    QTest::newRow("null") << QJsonValue();
    // The outermost value has to be the record itself: an array is refused even though it holds a
    // readable row, and id 1 must not reach the list.
    QTest::newRow("array") << QJsonValue(QJsonArray{QJsonObject{{"id", 1}}});
    // The text spells a good record with total 3, yet the total must stay 0. Text is not decoded
    // at this level, unlike the xiezuo record in cooperation().
    QTest::newRow("text") << QJsonValue(QStringLiteral("{\"total\":3}"));
}

void TestContractRecords::notAnObject()
{
    QFETCH(QJsonValue, data);
    ContractManagerList_Model model(data);
    // The values checked below are plain defaults, which alone would not show that the input was
    // refused. This flag does.
    QVERIFY(!model.wellShaped);
    QVERIFY(model.list.isEmpty());
    QCOMPARE(model.total, 0);
    QVERIFY(model.zprice.isEmpty() && model.zzhongjiefei.isEmpty() && model.zfuwufei.isEmpty());
}

void TestContractRecords::sumsAndTotal()
{
    // Sums sent as numbers are shown as their digits.
    ContractManagerList_Model numbers(QJsonObject{{"total", 45},
                                                  {"poststj", QJsonObject{{"zprice", 100}, {"zzhongjiefei", 5}}},
                                                  {"data", QJsonArray{QJsonObject{{"id", 1}}}}});
    QVERIFY(numbers.wellShaped);
    QCOMPARE(numbers.total, 45);
    QCOMPARE(numbers.list.size(), 1);
    QCOMPARE(numbers.zprice, QStringLiteral("100"));
    QCOMPARE(numbers.zzhongjiefei, QStringLiteral("5"));
    // poststj is there but has no zfuwufei key, so that sum stays empty instead of turning into
    // "0".
    QVERIFY(numbers.zfuwufei.isEmpty());
    // A total spelt as text is that total.
    ContractManagerList_Model missing(QJsonObject{{"total", "45"}, {"data", QJsonArray{}}});
    QCOMPARE(missing.total, 45);
    // Without any poststj the sum is just as empty as with one that lacks the key.
    QVERIFY(missing.zfuwufei.isEmpty());
    ContractManagerList_Model texts(QJsonObject{
        {"poststj", QJsonObject{{"zprice", "300"}, {"zzhongjiefei", "8000"}, {"zfuwufei", "1200"}}}});
    QCOMPARE(texts.zprice, QStringLiteral("300"));
    QCOMPARE(texts.zzhongjiefei, QStringLiteral("8000"));
    QCOMPARE(texts.zfuwufei, QStringLiteral("1200"));
}

void TestContractRecords::mixedArrayAndTypes()
{
    // Two of the five entries, 1 and "x", are no objects and are dropped, so three rows remain.
    // The indexes below count the kept rows: ids 7, 8 and 9 sit at 0, 1 and 2.
    const QJsonArray rows{1, QJsonObject{{"id", 7}}, QStringLiteral("x"),
                          QJsonObject{{"id", "8"}, {"sellprice", 120}, {"havexiezuo", 1}, {"status", 3}},
                          QJsonObject{{"id", 9}, {"sellprice", "120"}, {"havexiezuo", "true"}, {"contractno", "<b>x</b>"},
                                      {"tags", "学区,急售"}, {"status", 2.5}}};
    ContractManagerList_Model model(QJsonObject{{"data", rows}});
    QCOMPARE(model.list.size(), 3);
    const auto &first = model.list.at(0);
    QCOMPARE(first.id, idOf(7));
    QVERIFY(first.contractno.isEmpty() && first.sellprice.isEmpty() && !first.havexiezuo);
    QCOMPARE(first.status, 0);
    QCOMPARE(model.list.at(1).id, idOf(8));   // a string of digits is the id it spells
    QCOMPARE(model.list.at(1).sellprice, QStringLiteral("120"));   // a number is its digits
    QVERIFY(model.list.at(1).havexiezuo);   // a flag 1 is set
    QCOMPARE(model.list.at(1).status, 3);
    QCOMPARE(model.list.at(2).sellprice, QStringLiteral("120"));
    QVERIFY(model.list.at(2).havexiezuo);   // so is "true"
    QCOMPARE(model.list.at(2).contractno, QStringLiteral("<b>x</b>"));
    QCOMPARE(model.list.at(2).status, 0);   // not a whole number
    // Parsing leaves the cell values empty, also for rows with texts to show. cellValuesOf() works
    // them out separately.
    for (const auto &row : model.list)
        QVERIFY(row.cellValues.isEmpty());
}

void TestContractRecords::cooperation()
{
    const QJsonObject row{{"id", 1}, {"havexiezuo", true},
                          {"xiezuo", QJsonObject{{"lururen", QJsonObject{{"name", "张三"}, {"phone", "138"}, {"review", true}}}}}};
    ContractManagerList_Model model(QJsonObject{{"data", QJsonArray{row}}});
    const auto &x = model.list.first().xiezuo;
    QVERIFY(model.list.first().havexiezuo);
    QCOMPARE(x.lururen.name, QStringLiteral("张三"));
    QVERIFY(x.lururen.review);
    // Only lururen was sent. The other people are still there as empty records, so they can be
    // read without asking first whether they came.
    QVERIFY(x.weihuren.name.isEmpty() && !x.weihuren.review && x.chengjiaoren.phone.isEmpty());
    QVERIFY(!x.itemid.isValid());
    // A missing jindu reads as the text "0", whereas a missing sum in sumsAndTotal() reads as
    // empty.
    QCOMPARE(x.jindu, QStringLiteral("0"));
    // The cooperation record and its people may come as their JSON text, a
    // review flag as 1.
    const QJsonObject spelt{{"id", 2}, {"havexiezuo", "1"},
                            {"xiezuo", QStringLiteral(R"({"jindu":"40","lururen":{"name":"张三","review":1}})")}};
    ContractManagerList_Model text(QJsonObject{{"data", QJsonArray{spelt}}});
    QVERIFY(text.list.first().havexiezuo);
    QCOMPARE(text.list.first().xiezuo.jindu, QStringLiteral("40"));
    QCOMPARE(text.list.first().xiezuo.lururen.name, QStringLiteral("张三"));
    QVERIFY(text.list.first().xiezuo.lururen.review);
    // Cooperation is read even when the flag says there is none.
    const QJsonObject other{{"xiezuo", QJsonObject{{"jindu", 40}, {"dujiaren", "x"}}}};
    ContractManagerList_Model second(QJsonObject{{"data", QJsonArray{other}}});
    QCOMPARE(second.list.first().xiezuo.jindu, QStringLiteral("40"));
    QVERIFY(second.list.first().xiezuo.dujiaren.name.isEmpty());
}

// A fee is the amount collected, a slash and the amount due. It counts as complete when the first
// is not below the second: 5000/3000 is, 2000/3000 is not.
void TestContractRecords::cellTexts_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("fee");
    QTest::addColumn<QString>("statusText");
    QTest::addColumn<bool>("complete");
    QTest::newRow("open, all collected") << 0 << "3000/3000" << "正常" << true;
    QTest::newRow("terminated, more than due") << 1 << "5000/3000" << "解除" << true;
    QTest::newRow("voided, part collected") << 2 << "2000/3000" << "作废" << false;
    // A lone number has no amount due to compare with, so it is not complete.
    QTest::newRow("completed, one number") << 3 << "3000" << "完成" << false;
    // A state outside the known ones takes the text of state 0.
    QTest::newRow("unknown state, empty fee") << 7 << "" << "正常" << false;
    // Fees past what an int holds and fees with cents compare exactly.
    QTest::newRow("owing past 2^31") << 0 << "5/9999999999" << "正常" << false;
    QTest::newRow("collected past 2^31") << 0 << "9999999999.01/9999999999" << "正常" << true;
    // Rounded to whole numbers this would be 3000/3000 and pass as complete.
    QTest::newRow("a cent short") << 0 << "2999.99/3000" << "正常" << false;
    // With the cents cut off this would be 0/0, and equal amounts count as complete.
    QTest::newRow("cents owing") << 0 << "0.5/0.75" << "正常" << false;
}

void TestContractRecords::cellTexts()
{
    QFETCH(int, status);
    QFETCH(QString, fee);
    QFETCH(QString, statusText);
    QFETCH(bool, complete);
    ContractManagerList_Model::ListData row;
    row.status = status;
    row.zhongjiefei = fee;
    row.houseaddress = QStringLiteral("翠湖苑3#501");
    const QVariantMap cells = ContractListWidget::cellValuesOf(row);
    QCOMPARE(cells.value("key_status").toString(), statusText);
    QCOMPARE(cells.value("key_name").toString(), QStringLiteral("翠湖苑3#501"));
    const QStringList parts = cells.value("key_serviceFee").toString().split(QStringLiteral("<HouseTableItemWidget>"));
    // The size comes first: QCOMPARE leaves the function on a mismatch, so at(1) and at(3) below
    // stay within the list.
    QCOMPARE(parts.size(), 4);
    QCOMPARE(parts.at(1), fee);
    // Comparing the match with the flag checks both directions: the label is there when complete
    // and something else stands there when not.
    QCOMPARE(parts.at(3) == QStringLiteral("收费收齐"), complete);
    // A row on which no cooperation was set has no such key at all, rather than an empty value.
    QVERIFY(!cells.contains("key_xiezuo"));
}

QTEST_GUILESS_MAIN(TestContractRecords)
#include "tst_contractrecords.moc"
