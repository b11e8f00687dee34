/*
 * Checks which contracts a viewer may act on and which numbers and status texts go with sale and
 * rent contracts. allows() builds the same viewer for each table row and varies only the Edit
 * right and the contract's store and signer, so a failing row names the rule that broke.
 */
#include "contract/ContractKinds.h"
#include "contract/ContractRights.h"

#include <QtTest>

class TestContractRights : public QObject
{
    Q_OBJECT
private slots:
    void allows_data();
    void allows();
    void managerPassesEverything();
    void kindNumbers();
};

void TestContractRights::allows_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("range");
    QTest::addColumn<QString>("store");
    QTest::addColumn<QString>("signer");
    QTest::addColumn<bool>("expected");

    // The user's store and one of the managed area pass an int.
    QTest::newRow("not selected") << false << 0 << "3000000005" << "13800000003" << false;
    QTest::newRow("company") << true << 0 << "99" << "139" << true;
    QTest::newRow("own store") << true << 1 << "3000000005" << "139" << true;
    // The signer is the viewer, but range 1 looks at the store only.
    QTest::newRow("other store") << true << 1 << "6" << "13800000003" << false;
    QTest::newRow("store of contract unknown") << true << 1 << "" << "" << false;
    QTest::newRow("self, signed") << true << 2 << "6" << "13800000003" << true;
    // The reverse case: range 2 looks at the signer only, and the viewer's own store does not
    // help.
    QTest::newRow("self, another signer") << true << 2 << "3000000005" << "139" << false;
    QTest::newRow("area store") << true << 3 << "3000000007" << "" << true;
    // The viewer's own store is not among areaStores, and range 3 does not add it.
    QTest::newRow("outside area") << true << 3 << "3000000005" << "" << false;
    QTest::newRow("no range") << true << -1 << "3000000005" << "13800000003" << false;
}

void TestContractRights::allows()
{
    QFETCH(bool, selected);
    QFETCH(int, range);
    QFETCH(QString, store);
    QFETCH(QString, signer);
    QFETCH(bool, expected);

    ContractViewer viewer;
    viewer.storeid = RecordId::of("3000000005");
    viewer.phone = QStringLiteral("13800000003");
    viewer.areaStores = {RecordId::of("3000000007"), RecordId::of("8")};
    viewer.rights.insert(ContractViewer::Edit, ContractViewer::Right{selected, range});
    QCOMPARE(viewer.allows(ContractViewer::Edit, RecordId::of(store), signer), expected);
    // has() knows no contract and ignores the range: it is true for "other store", where allows()
    // is false.
    QCOMPARE(viewer.has(ContractViewer::Edit), selected);
    // ChangeStatus was never inserted, and a right that is absent refuses like one not selected.
    QVERIFY(!viewer.allows(ContractViewer::ChangeStatus, RecordId::of(store), signer));
}

void TestContractRights::managerPassesEverything()
{
    // Rights, store, phone and area all stay unset, so only the manager flag can let these pass.
    ContractViewer viewer;
    viewer.manager = true;
    QVERIFY(viewer.has(ContractViewer::EditSteps));
    QVERIFY(viewer.allows(ContractViewer::ChangeStatus, RecordId::of("42"), QStringLiteral("x")));
}

void TestContractRights::kindNumbers()
{
    using namespace contractkinds;
    const ContractKind sale = ContractKind::Sale, rent = ContractKind::Rent;
    QCOMPARE(QList<int>({receiptType(sale), photoKind(sale), revealType(sale), historyType(sale), followType(sale),
                         callBookType(sale)}),
             QList<int>({0, 1, 2, 2, 10, 8}));
    // Each rent number is one above its sale counterpart, so the sets overlap: 1 is photoKind for
    // sale but receiptType for rent.
    QCOMPARE(QList<int>({receiptType(rent), photoKind(rent), revealType(rent), historyType(rent), followType(rent),
                         callBookType(rent)}),
             QList<int>({1, 2, 3, 3, 11, 9}));
    QCOMPARE(statusText(3), QStringLiteral("完成"));
    QCOMPARE(statusText(7), QStringLiteral("正常"));
}

QTEST_GUILESS_MAIN(TestContractRights)
#include "tst_contractrights.moc"
