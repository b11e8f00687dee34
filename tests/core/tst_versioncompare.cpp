/*
 * Checks the sign of compareVersions over a table of version pairs, in both argument orders. The
 * data slot fills the columns a, b and expected, and Qt Test then runs compares once for each row.
 */
#include "core/VersionCompare.h"

#include <QtTest>

class TestVersionCompare : public QObject
{
    Q_OBJECT

private slots:
    void compares_data();
    void compares();
};

void TestVersionCompare::compares_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("expected");   // sign of compareVersions(a, b)

    QTest::newRow("equal") << "2.2.0.0" << "2.2.0.0" << 0;
    QTest::newRow("last component newer") << "2.2.0.1" << "2.2.0.0" << 1;
    QTest::newRow("two digits beat one") << "2.10.0.0" << "2.9.0.0" << 1;
    QTest::newRow("two digits beat one, reversed") << "2.9.0.0" << "2.10.0.0" << -1;
    QTest::newRow("first component decides") << "3.0.0.0" << "2.99.99.99" << 1;
    QTest::newRow("leading zeros") << "2.010" << "2.10" << 0;
    QTest::newRow("missing components are zero") << "2.2" << "2.2.0.0" << 0;
    QTest::newRow("extra non-zero component") << "2.2.0.0.1" << "2.2" << 1;
    // The numbers differ only in their last digit and do not fit into 64 bits; read as doubles
    // they would come out equal.
    QTest::newRow("beyond 64 bits") << "1.99999999999999999999" << "1.99999999999999999998" << 1;
    QTest::newRow("surrounding spaces") << " 2.3.0.0 " << "2.3.0.0" << 0;
    QTest::newRow("empty is zero") << "" << "0.0" << 0;
    QTest::newRow("empty older than any") << "" << "0.0.1" << -1;
    QTest::newRow("suffix after equal number") << "1.0rc" << "1.0" << 1;
    QTest::newRow("number before suffix") << "1.2rc" << "1.10" << -1;
}

void TestVersionCompare::compares()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);
    const int result = compareVersions(a, b);
    // Only the sign of the result counts: 5 becomes 1 - 0 = 1, and -5 becomes 0 - 1 = -1.
    QCOMPARE((result > 0) - (result < 0), expected);
    const int reversed = compareVersions(b, a);
    QCOMPARE((reversed > 0) - (reversed < 0), -expected);
}

QTEST_GUILESS_MAIN(TestVersionCompare)
#include "tst_versioncompare.moc"
