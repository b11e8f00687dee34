/*
 * Checks the mapping between server ids and app numbers from a table of pairs. Each row is
 * converted to an app and back, so one wrong entry in either direction fails a row carrying its
 * number.
 */
#include "apphost/AppNames.h"

#include <QtTest>

class TestAppNames : public QObject
{
    Q_OBJECT
private slots:
    void idMapping_data();
    void idMapping();
};

void TestAppNames::idMapping_data()
{
    QTest::addColumn<int>("serverId");
    QTest::addColumn<int>("appName");
    QTest::addColumn<int>("back");
    // Every app that has a server id, both ways.
    const QList<QPair<int, int>> table{{0, 35},  {1, 34},  {2, 32},  {3, 31},  {4, 30},  {5, 29},  {6, 26},
                                       {7, 24},  {8, 23},  {9, 1},   {10, 22}, {11, 21}, {12, 20}, {13, 4},
                                       {14, 3},  {15, 13}, {17, 2},  {19, 33}, {20, 17}, {22, 9},  {23, 18},
                                       {24, 16}, {25, 15}, {26, 999}};
    for (const auto &[appValue, id] : table)
        QTest::addRow("app %d", appValue) << id << appValue << id;
    // An id that no app owns gives 27, one past the last app, 26. The way back gives -1 and not
    // the id: 5 becomes 27, then -1.
    QTest::newRow("unknown") << 5 << 27 << -1;
    QTest::newRow("zero") << 0 << 27 << -1;
    QTest::newRow("negative") << -1 << 27 << -1;
}

void TestAppNames::idMapping()
{
    QFETCH(int, serverId);
    QFETCH(int, appName);
    QFETCH(int, back);
    QCOMPARE(serverIdToAppName(serverId), appName);
    QCOMPARE(appNameToServerId(appName), back);
    QCOMPARE(appNameToServerId(APP_Message), -1);
    QCOMPARE(appNameToServerId(APP_InviteUser), -1);
    QCOMPARE(appNameToServerId(16), -1);
    QCOMPARE(appNameToServerId(-1), -1);
}

QTEST_GUILESS_MAIN(TestAppNames)
#include "tst_appnames.moc"
