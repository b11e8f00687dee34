/*
 * Feeds JSON literals to StaffManagerList_Model::fromJson() and compares the page it returns: the
 * totals and texts at the top and the list of rows. Each literal wraps the reply under the key
 * "v", which json() takes out again, so a reply can be any JSON value and not just an object. The
 * tests run from a complete page through replies of the wrong shape to single values of the wrong
 * type.
 */
#include "widgets/lists/StaffManagerList_Model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// The staff page parser: a whole row, the strictness of every type, and what
// survives a reply of the wrong shape.
class TestStaffManagerListModel : public QObject
{
    Q_OBJECT

private slots:
    void readsAWholePage();
    void wrongShapesGiveAnEmptyPage_data();
    void wrongShapesGiveAnEmptyPage();
    void valuesAreReadAsTheReadersReadThem();
};

namespace {
// A literal that does not parse gives an undefined value and no error, and that could pass for a
// legitimately empty page. Check the syntax when adding a case.
QJsonValue json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object().value(QStringLiteral("v"));
}
} // namespace

void TestStaffManagerListModel::readsAWholePage()
{
    const auto page = StaffManagerList_Model::fromJson(json(R"({"v": {
        "total": 41, "telbindinfo": "已绑定3人", "anquanhaocount": "隐号5个",
        "data": [
          {"id": 7, "name": "李&lt;四", "phone": "13800000003", "storeid": 2, "storename": "一店",
           "job": "经纪人", "pcstatus": true, "mobilestatus": false, "statusname": "已加入",
           "isboss": false, "isyinhao": true, "yinhao": "17100001111", "anxuanaccount": "58abc",
           "anxuan": true, "guanliquyu": "蜀山区"},
          3, null, [1], "x",
          {"id": 8, "name": "王五"}
        ]}})"));
    // The total is taken from the reply and not counted: 41 is reported although two rows arrive.
    QCOMPARE(page.total, 41);
    QCOMPARE(page.telbindinfo, QStringLiteral("已绑定3人"));
    QCOMPARE(page.anquanhaocount, QStringLiteral("隐号5个"));
    // Six elements were sent, and the number, null, array and string among them yield no row, not
    // even an empty one.
    QCOMPARE(page.list.size(), 2);
    const auto &first = page.list.at(0);
    QCOMPARE(first.id.value(), qint64(7));
    // The entity stays as it was sent, so whoever displays the name has to deal with it.
    QCOMPARE(first.name, QStringLiteral("李&lt;四"));
    QCOMPARE(first.phone, QStringLiteral("13800000003"));
    QCOMPARE(first.storeid.value(), qint64(2));
    QCOMPARE(first.storename, QStringLiteral("一店"));
    QCOMPARE(first.job, QStringLiteral("经纪人"));
    QVERIFY(first.pcstatus);
    QVERIFY(!first.mobilestatus);
    QCOMPARE(first.statusname, QStringLiteral("已加入"));
    QVERIFY(!first.isboss);
    QVERIFY(first.isyinhao);
    QCOMPARE(first.yinhao, QStringLiteral("17100001111"));
    QCOMPARE(first.anxuanaccount, QStringLiteral("58abc"));
    QVERIFY(first.anxuan);
    QCOMPARE(first.guanliquyu, QStringLiteral("蜀山区"));
    // Elements that are no objects are passed over, the order kept; a row
    // with missing keys keeps the defaults for them.
    const auto &second = page.list.at(1);
    QCOMPARE(second.id.value(), qint64(8));
    QCOMPARE(second.name, QStringLiteral("王五"));
    QVERIFY(second.phone.isEmpty());
    QCOMPARE(second.storeid.value(), qint64(0));
    QVERIFY(!second.pcstatus);
}

void TestStaffManagerListModel::wrongShapesGiveAnEmptyPage_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("texts");
    QTest::newRow("null") << R"({"v": null})" << 0 << "";
    QTest::newRow("number") << R"({"v": 5})" << 0 << "";
    QTest::newRow("string") << R"({"v": "data"})" << 0 << "";
    QTest::newRow("array") << R"({"v": [{"id": 1}]})" << 0 << "";
    QTest::newRow("no rows") << R"({"v": {"total": 3, "telbindinfo": "t"}})" << 3 << "t";
    // Rows of the wrong type cost just the rows: the total and the text beside them are still
    // read.
    QTest::newRow("rows an object") << R"({"v": {"total": 3, "data": {"id": 1}, "telbindinfo": "t"}})" << 3 << "t";
    QTest::newRow("empty rows") << R"({"v": {"total": 9, "data": [], "telbindinfo": "t"}})" << 9 << "t";
    // Text is accepted when the whole of it is a number. "12人" gives 0 and not 12, and the
    // fraction 12.5 gives 0 instead of being cut to 12.
    QTest::newRow("total as text") << R"({"v": {"total": "12", "data": []}})" << 12 << "";
    QTest::newRow("total as text that is no number") << R"({"v": {"total": "12人", "data": []}})" << 0 << "";
    QTest::newRow("total a fraction") << R"({"v": {"total": 12.5, "data": []}})" << 0 << "";
}

void TestStaffManagerListModel::wrongShapesGiveAnEmptyPage()
{
    QFETCH(QString, reply);
    QFETCH(int, total);
    QFETCH(QString, texts);
    // The temporary byte array lives until the end of this full expression, so the pointer stays
    // valid while json() copies the text.
    const auto page = StaffManagerList_Model::fromJson(json(reply.toUtf8().constData()));
    QVERIFY(page.list.isEmpty());
    QCOMPARE(page.total, total);
    QCOMPARE(page.telbindinfo, texts);
    QVERIFY(page.anquanhaocount.isEmpty());
}

void TestStaffManagerListModel::valuesAreReadAsTheReadersReadThem()
{
    const auto page = StaffManagerList_Model::fromJson(json(R"({"v": {"data": [
        {"id": "12", "storeid": 2.5, "isyinhao": 1, "pcstatus": "true", "anxuan": null,
         "yinhao": 17100001111, "name": true, "job": null}]}})"));
    // Values of the wrong type do not cost the row; each field falls back by itself.
    QCOMPARE(page.list.size(), 1);
    const auto &row = page.list.at(0);
    // Each value as the program's readers read it: a number spelt as text,
    // a flag as 1 or "true", a protected number sent as a number; a
    // fraction is no id and a flag is no name.
    QCOMPARE(row.id.value(), qint64(12));
    // 2.5 falls back to 0 and is not rounded to 2 or 3, which could name a different store.
    QCOMPARE(row.storeid.value(), qint64(0));
    QVERIFY(row.isyinhao);
    QVERIFY(row.pcstatus);
    QVERIFY(!row.anxuan);
    // The value is too large for a 32-bit integer, and all its digits must come back without an
    // exponent.
    QCOMPARE(row.yinhao, QStringLiteral("17100001111"));
    QVERIFY(row.name.isEmpty());
    QVERIFY(row.job.isEmpty());
}

// Runs on a QCoreApplication, which is enough because no widget is created, so no display is
// needed.
QTEST_GUILESS_MAIN(TestStaffManagerListModel)
#include "tst_staffmanagerlistmodel.moc"
