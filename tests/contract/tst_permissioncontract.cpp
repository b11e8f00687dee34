#include "widgets/controls/CustomComboBox.h"
#include "widgets/rights/PermissionContractWidget.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QtTest>

// The contract page of a job's rights: filling, what a user's change
// reports, and rows the job's rights do not name.
class TestPermissionContract : public QObject
{
    Q_OBJECT
private slots:
    void fillsRanges_data();
    void fillsRanges();
    void reportsUserChanges();
};

void TestPermissionContract::fillsRanges_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("range");
    QTest::addColumn<QString>("shown");
    QTest::newRow("own store") << 21 << 1 << "所在门店";
    QTest::newRow("self") << 22 << 2 << "仅自己";
    QTest::newRow("area") << 23 << 3 << "所在管理区域";
    QTest::newRow("company") << 21 << 0 << "全公司";
    QTest::newRow("unknown code reads as company") << 22 << 9 << "全公司";
    // The view item offers no "仅自己": the box stays where it was, on the
    // widest reach it starts with.
    QTest::newRow("self on the view item") << 28 << 2 << "全公司";
}

void TestPermissionContract::fillsRanges()
{
    QFETCH(int, id);
    QFETCH(int, range);
    QFETCH(QString, shown);
    PermissionContractWidget page;
    QSignalSpy changes(&page, &PermissionContractWidget::valueChange);
    page.setPermissionList({QVariantMap{{"id", id}, {"selected", true}, {"range", range}}, QVariantMap{{"id", 99}}});
    QCOMPARE(page.rangeBox(id)->currentText(), shown);
    QVERIFY(page.itemBox(id)->isChecked());
    QVERIFY(!page.rangeBox(89));
    QCOMPARE(changes.size(), 0);
}

void TestPermissionContract::reportsUserChanges()
{
    PermissionContractWidget page;
    page.setPermissionList({QVariantMap{{"id", 89}, {"selected", false}, {"x", "kept"}},
                            QVariantMap{{"id", 28}, {"selected", true}, {"range", 1}}});
    QSignalSpy changes(&page, &PermissionContractWidget::valueChange);
    page.itemBox(89)->click();
    QCOMPARE(changes.size(), 1);
    QList<QVariantMap> list = changes.at(0).at(0).value<QList<QVariantMap>>();
    QCOMPARE(list.size(), 5);
    QCOMPARE(list.at(4), (QVariantMap{{"id", 89}, {"selected", true}, {"x", "kept"}}));
    // Rows never filled report a map without id.
    QVERIFY(!list.at(0).contains("id") && !list.at(1).contains("id") && !list.at(2).contains("id"));

    emit page.rangeBox(28)->activated(page.rangeBox(28)->findText("所在管理区域"));
    list = changes.at(1).at(0).value<QList<QVariantMap>>();
    QCOMPARE(list.at(3).value("range"), QVariant(3));
    // A later fill (another job) that lacks a row shows it as a new page
    // does, unticked and on the widest reach, and holds nothing of it.
    page.setPermissionList({QVariantMap{{"id", 21}, {"selected", true}, {"range", 2}}});
    QVERIFY(!page.itemBox(89)->isChecked());
    QCOMPARE(page.rangeBox(28)->currentText(), QStringLiteral("全公司"));
    QCOMPARE(page.valueList().at(3), QVariantMap());
    QCOMPARE(page.valueList().at(4), QVariantMap());
    QCOMPARE(changes.size(), 2);
}

QTEST_MAIN(TestPermissionContract)
#include "tst_permissioncontract.moc"
