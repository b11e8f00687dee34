#include "DemoStandin.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QtTest>

// The home pages' figures of the demo company at the size the demo runs
// with: there a member still invited (邀请中) holds listings and customers
// of his own, which no ranking lists.
class TestPersonalDemoFigures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void tilesAddUpOverJoinedMembers_data();
    void tilesAddUpOverJoinedMembers();

private:
    std::unique_ptr<DemoServed> m_served;
};

namespace {

const char kFrom[] = "2000-1-1";
const char kTo[] = "2030-12-31";

// The member of the company still invited, as the staff pages list him.
QJsonObject invitedMember()
{
    for (int page = 1; page < 50; ++page) {
        const QJsonArray rows = sessionCall(api::call_getstaffInfo,
                                            FormBody().add("storeid", 0).add("job", 0).add("pageindex", page))
                                    .data.toObject().value("data").toArray();
        if (rows.isEmpty())
            break;
        for (const QJsonValue &row : rows) {
            if (row.toObject().value("statusname").toString() == QStringLiteral("邀请中"))
                return row.toObject();
        }
    }
    return QJsonObject();
}

} // namespace

void TestPersonalDemoFigures::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    m_served = std::make_unique<DemoServed>();
    const standin::DemoOptions demo;
    QString error;
    QVERIFY2(m_served->start({demo.seed, demo.listings, demo.stores, demo.staffPerStore}, &error), qPrintable(error));
    initApiPaths(m_served->server().rootUrl());
    QVERIFY(m_served->signInManager());

    // What makes the case: the invited member entered listings of the demo.
    const QJsonObject invited = invitedMember();
    QVERIFY(!invited.isEmpty());
    const QString marker = QStringLiteral("\"phone\":\"%1\"").arg(invited.value("phone").toString());
    int entered = 0;
    for (int id : m_served->company().listingIds())
        entered += m_served->company().listing(id).value("lururen").toString().contains(marker) ? 1 : 0;
    QVERIFY2(entered > 0, qPrintable(invited.value("name").toString()));
}

void TestPersonalDemoFigures::cleanupTestCase()
{
    m_served.reset();
}

void TestPersonalDemoFigures::tilesAddUpOverJoinedMembers_data()
{
    QTest::addColumn<int>("item");
    QTest::newRow("sale listings") << 1;
    QTest::newRow("rent listings") << 2;
    QTest::newRow("listings with helpers") << 3;
    QTest::newRow("new-house customers") << 4;
    QTest::newRow("second-hand customers") << 5;
    QTest::newRow("rent customers") << 6;
    QTest::newRow("signed contracts") << 7;
}

// The manager's tile of the company is the sum of the ranking's rows, one a
// joined member, and its drill-down holds as many records.
void TestPersonalDemoFigures::tilesAddUpOverJoinedMembers()
{
    QFETCH(int, item);
    const SessionOutcome tiles = sessionCall(
        api::account_DataPosts, FormBody().add("range", 1).add("time1", kFrom).add("time2", kTo).add("itemid", item));
    QVERIFY2(tiles.success, qPrintable(tiles.message));
    const QJsonArray categories = sessionCall(api::account_paixucategory, FormBody().add("itemid", item)).data.toArray();
    QVERIFY(!categories.isEmpty());
    const SessionOutcome ranking = sessionCall(api::account_paimingposts, FormBody()
                                                                              .add("itemid", item)
                                                                              .add("time1", kFrom)
                                                                              .add("time2", kTo)
                                                                              .add("categorys", categories.first().toString()));
    QVERIFY2(ranking.success, qPrintable(ranking.message));
    QMap<QString, qint64> sums;
    for (const QJsonValue &row : ranking.data.toArray()) {
        for (const QJsonValue &stat : row.toObject().value("content").toArray())
            sums[stat.toObject().value("title").toString()] += stat.toObject().value("num").toVariant().toLongLong();
    }
    QVERIFY(!tiles.data.toArray().isEmpty());
    for (const QJsonValue &tile : tiles.data.toArray()) {
        const QJsonObject o = tile.toObject();
        const QString title = o.value("title").toString();
        const qint64 count = o.value("count").toVariant().toLongLong();
        QVERIFY2(sums.value(title) == count,
                 qPrintable(QStringLiteral("%1: ranked %2, tile %3").arg(title).arg(sums.value(title)).arg(count)));
        const int type = o.value("type").toInt();
        if (type > 0) {
            const SessionOutcome records = sessionCall(api::account_datadetail, FormBody()
                                                                                    .add("pageindex", 1)
                                                                                    .add("time1", kFrom)
                                                                                    .add("time2", kTo)
                                                                                    .add("itemid", type)
                                                                                    .add("range", 1));
            QCOMPARE(records.data.toObject().value("total").toVariant().toLongLong(), count);
        }
    }
}

QTEST_MAIN(TestPersonalDemoFigures)
#include "tst_personaldemofigures.moc"
