#include "widgets/listing/HouseStoreSearch.h"

#include <QAtomicInt>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

// The listing store searched off the GUI thread: one read at a time, and
// only the newest text's answer arrives.
class TestHouseStoreSearch : public QObject
{
    Q_OBJECT

private slots:
    void onlyNewestAnswerArrives();
    void readsOffTheGuiThread();
    void cancelDropsTheAnswer();
    void goesWhileReading();
};

namespace {

// A read that takes as many tens of milliseconds as the text is long and
// answers one listing whose name is the text.
HouseStoreSearch::Query slowEcho(QAtomicInt *running = nullptr, QAtomicInt *most = nullptr)
{
    return [running, most](const QString &key) {
        if (running) {
            const int now = running->fetchAndAddOrdered(1) + 1;
            if (most && now > most->loadAcquire())
                most->storeRelease(now);
        }
        QThread::msleep(10 * (key.size() + 1));
        if (running)
            running->fetchAndAddOrdered(-1);
        HouseMessage_DataSqlTable::HouseMessageData house;
        house.name = key;
        return HouseStoreSearch::Houses{house};
    };
}

} // namespace

void TestHouseStoreSearch::onlyNewestAnswerArrives()
{
    QAtomicInt running, most;
    HouseStoreSearch search(slowEcho(&running, &most));
    QSignalSpy found(&search, &HouseStoreSearch::found);
    for (const QString &text : {QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("abc"), QStringLiteral("ab")})
        search.search(text);
    QTRY_COMPARE(found.count(), 1);
    // No read runs or waits any more: nothing else can be delivered.
    QVERIFY(testwaits::holds([&search] { return !search.isWaiting(); }));
    QCOMPARE(found.count(), 1);
    QCOMPARE(found.at(0).at(0).toString(), QStringLiteral("ab"));
    QCOMPARE(found.at(0).at(1).value<HouseStoreSearch::Houses>().value(0).name, QStringLiteral("ab"));
    QCOMPARE(most.loadAcquire(), 1);
    QVERIFY(!search.isWaiting());
}

void TestHouseStoreSearch::readsOffTheGuiThread()
{
    QThread *reader = nullptr;
    HouseStoreSearch search([&reader](const QString &) {
        reader = QThread::currentThread();
        return HouseStoreSearch::Houses();
    });
    QSignalSpy found(&search, &HouseStoreSearch::found);
    search.search(QStringLiteral("x"));
    QTRY_COMPARE(found.count(), 1);
    QVERIFY(reader && reader != QThread::currentThread());
}

void TestHouseStoreSearch::cancelDropsTheAnswer()
{
    HouseStoreSearch search(slowEcho());
    QSignalSpy found(&search, &HouseStoreSearch::found);
    search.search(QStringLiteral("abcdef"));
    search.cancel();
    // The read under way has ended and its answer was handed back (dropped).
    QVERIFY(testwaits::holds([&search] { return !search.isWaiting(); }));
    QCOMPARE(found.count(), 0);
    search.search(QStringLiteral("b"));
    QTRY_COMPARE(found.count(), 1);
}

void TestHouseStoreSearch::goesWhileReading()
{
    QAtomicInt running;
    {
        HouseStoreSearch search(slowEcho(&running));
        search.search(QStringLiteral("abcdefghij"));
        QTRY_COMPARE(running.loadAcquire(), 1);
    }
    // The read was waited for: nothing runs on after the search went.
    QCOMPARE(running.loadAcquire(), 0);
    // Whatever was posted to the gone search runs, and finds nothing.
    QVERIFY(testwaits::settle());
}

QTEST_MAIN(TestHouseStoreSearch)
#include "tst_housestoresearch.moc"
