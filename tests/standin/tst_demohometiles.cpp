/*
 * Compares each home page tile with the total of the list it opens, for three jobs and nine items.
 * One served company is shared by all rows, since the rows only read from it, and m_signedIn
 * carries the current session from one row to the next. A row finds the phone of a member with the
 * wanted job, signs in if the session belongs to someone else, asks for the tiles and then opens
 * the list behind each tile.
 */
#include "tests/support/DemoStandin.h"
#include "tests/support/TestSupport.h"

#include "core/FormBody.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QtTest>

#include <memory>



// A tile of the home page and the list it opens count the same records:
// whoever looks, the tile says the total its list shows.
class TestDemoHomeTiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void tileCountsItsList_data();
    void tileCountsItsList();

private:
    SessionOutcome call(const QString &path, const QByteArray &body)
    {
        return sessionCall(m_demo->server().rootUrl() + path, body);
    }

    std::unique_ptr<DemoServed> m_demo;
    // Phone of the account the session belongs to, empty before the first sign-in. It must change
    // together with every sign-in, or a row would run with another member's rights.
    QString m_signedIn;
};

void TestDemoHomeTiles::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    m_demo = std::make_unique<DemoServed>();
    QString error;
    QVERIFY2(m_demo->start({20240601, 300, 3, 6}, &error), qPrintable(error));
}

void TestDemoHomeTiles::cleanupTestCase()
{
    m_demo.reset();
}

void TestDemoHomeTiles::tileCountsItsList_data()
{
    QTest::addColumn<int>("job");
    QTest::addColumn<int>("item");
    // The manager (job 1) opens every record; the office clerk (job 6,
    // 行政文员) sees the company's figures, yet opens only the listings of
    // his store and no other member's customers.
    for (int item = 1; item <= 9; ++item) {
        QTest::addRow("manager, item %d", item) << 1 << item;
        QTest::addRow("clerk, item %d", item) << 6 << item;
        QTest::addRow("store manager, item %d", item) << 3 << item;
    }
}

void TestDemoHomeTiles::tileCountsItsList()
{
    QFETCH(int, job);
    QFETCH(int, item);
    QString phone = m_demo->company().demoAccount().phone;
    if (job != 1) {
        // The first member of the job in the company's staff list.
        if (m_signedIn.isEmpty()) {
            // The staff list needs a session, which is missing when a clerk's or store manager's
            // row runs first or alone. The demo account then provides it.
            QVERIFY(signInAt(m_demo->server().rootUrl(), phone, QStringLiteral("demo1234")));
            m_signedIn = phone;
        }
        const QJsonArray staff = call(QStringLiteral("workcenter/stafflist"), QByteArray()).data.toArray();
        phone.clear();
        for (const QJsonValue &member : staff) {
            if (member.toObject().value("jobid").toInt() == job) {
                phone = member.toObject().value("phone").toString();
                break;
            }
        }
        QVERIFY(!phone.isEmpty());
    }
    if (m_signedIn != phone) {
        QVERIFY(signInAt(m_demo->server().rootUrl(), phone, QStringLiteral("demo1234")));
        m_signedIn = phone;
    }
    // Puts the same wide range of dates on both requests; with different ranges, tile and list
    // could count different records.
    const auto days = [](FormBody body) {
        return body.add(QStringLiteral("range"), 1)
            .add(QStringLiteral("time1"), QStringLiteral("2000-1-1"))
            .add(QStringLiteral("time2"), QStringLiteral("2030-12-31"));
    };
    const SessionOutcome tiles = call(QStringLiteral("account/DataPosts"), days(FormBody().add("itemid", item)));
    QVERIFY2(tiles.success, qPrintable(tiles.message));
    int opened = 0;
    for (const QJsonValue &value : tiles.data.toArray()) {
        const QJsonObject tile = value.toObject();
        const int type = tile.value("type").toInt();
        // A tile whose type is zero, negative or missing names no list to open.
        if (type <= 0)
            continue;
        const SessionOutcome list = call(QStringLiteral("account/datadetail"), days(FormBody()
                                                                                        .add("itemid", type)
                                                                                        .add("storeid", 0)
                                                                                        .add("jobs", 0)
                                                                                        .add("pageindex", 1)));
        QVERIFY2(list.success, qPrintable(list.message));
        // The defaults differ on purpose: if both fields were missing, -1 against -2 still fails.
        QCOMPARE(tile.value("count").toDouble(-1), list.data.toObject().value("total").toDouble(-2));
        ++opened;
    }
    // Without this a reply with no usable tile would pass, having compared nothing.
    QVERIFY(opened > 0);
}

QTEST_MAIN(TestDemoHomeTiles)
#include "tst_demohometiles.moc"
