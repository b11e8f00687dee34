#include "DemoStandin.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/JsonFields.h"
#include "core/RecordId.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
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
    void markedContractsLeaveTheFees_data();
    void markedContractsLeaveTheFees();

private:
    QTemporaryDir m_dir;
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

// The month's agency-fee receipts of the company as pageshouyong lists them:
// the amount per contract id.
QMap<qint64, double> monthReceipts(int kind)
{
    QMap<qint64, double> received;
    for (int page = 1; page < 200; ++page) {
        const QJsonArray rows = sessionCall(api::account_pageshouyong,
                                            FormBody().add("range", 1).add("type", kind).add("pageindex", page))
                                    .data.toArray();
        if (rows.isEmpty())
            break;
        for (const QJsonValue &row : rows) {
            QString des = row.toObject().value("des").toString();
            des = des.mid(des.indexOf(QStringLiteral("收取中介费")) + 5);
            received[RecordId::of(row.toObject().value("id")).value()] += des.left(des.indexOf(QStringLiteral("元"))).toDouble();
        }
    }
    return received;
}

// The month's fees of the tile (personalpageyeji) and of the ranking's rows
// summed, for all business (kind 0), sale (1) or rent (2).
QPair<qint64, qint64> monthFees(int kind)
{
    const char *const keys[] = {"monthyeji", "shoufangyeji", "zufangyeji"};
    const qint64 tile = sessionCall(api::account_personalpageyeji, FormBody().add("range", 1))
                            .data.toObject().value(QLatin1String(keys[kind])).toObject().value("shouyong")
                            .toVariant().toLongLong();
    // The ranking's business kind: 0 sale, 1 rent, 2 both.
    const int business = kind == 0 ? 2 : kind - 1;
    qint64 ranked = 0;
    for (const QJsonValue &row : sessionCall(api::account_personalyejiposts,
                                             FormBody().add("type2", business).add("type", 0)).data.toArray())
        ranked += row.toObject().value("shouyong").toVariant().toLongLong();
    return {tile, ranked};
}

} // namespace

void TestPersonalDemoFigures::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    m_served = std::make_unique<DemoServed>();
    const standin::DemoOptions demo;
    QString error;
    QVERIFY(m_dir.isValid());
    // In a file, so that a test can date a receipt into the company's month.
    QVERIFY2(m_served->start({demo.seed, demo.listings, demo.stores, demo.staffPerStore}, &error,
                             m_dir.filePath(QStringLiteral("demo.sqlite"))),
             qPrintable(error));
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

void TestPersonalDemoFigures::markedContractsLeaveTheFees_data()
{
    QTest::addColumn<int>("kind");     // 1 sale, 2 rent
    QTest::addColumn<int>("status");   // what the contract is marked
    QTest::newRow("sale contract 作废") << 1 << 2;
    QTest::newRow("sale contract 解除") << 1 << 1;
    QTest::newRow("rent contract 作废") << 2 << 2;
}

// The month's commission tile, the ranking beside it and the receipt list
// behind it count the fees of the contracts that stand, as the count of
// signed contracts does: once an open contract with a receipt this month is
// marked 作废 or 解除, its fees leave all three.
void TestPersonalDemoFigures::markedContractsLeaveTheFees()
{
    QFETCH(int, kind);
    QFETCH(int, status);
    // The fixture: an open contract of the kind whose agency fee was received
    // this month (the demo's receipts of open contracts lie in earlier ones).
    const QString connection = QStringLiteral("fixture-%1-%2").arg(kind).arg(status);
    qint64 contract = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(m_dir.filePath(QStringLiteral("demo.sqlite")));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("select value from meta where key = 'now'")) && q.next());
        const QString day = q.value(0).toString().left(10).replace(QLatin1Char('/'), QLatin1Char('-'));
        QVERIFY(q.prepare(QStringLiteral("select f.id, c.id from contractfinance f join contract c on c.id = f.contractid "
                                         "where c.kind = ? and coalesce(c.status, 0) = 0 and f.title = '中介费' and "
                                         "substr(f.time, 1, 7) != ? order by c.id desc limit 1")));
        q.addBindValue(kind - 1);
        q.addBindValue(day.left(7));
        QVERIFY(q.exec() && q.next());
        const int receipt = q.value(0).toInt();
        // The contract as the replies name it.
        contract = m_served->company().wireId(q.value(1).toLongLong());
        QVERIFY(q.prepare(QStringLiteral("update contractfinance set time = ? where id = ?")));
        q.addBindValue(day + QStringLiteral(" 09:00"));
        q.addBindValue(receipt);
        QVERIFY(q.exec());
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);

    const QMap<qint64, double> before = monthReceipts(kind);
    QVERIFY(before.value(contract) > 0);
    const QPair<qint64, qint64> all = monthFees(0);
    const QPair<qint64, qint64> ofKind = monthFees(kind);
    QCOMPARE(all.second, all.first);
    QCOMPARE(ofKind.second, ofKind.first);

    const SessionOutcome marked = sessionCall(kind == 1 ? api::app_scontractstatus : api::app_scontractrentstatus,
                                              FormBody().add("id", contract).add("type", status));
    QVERIFY2(marked.success, qPrintable(marked.message));

    QVERIFY(!monthReceipts(kind).contains(contract));
    const qint64 fee = qRound64(before.value(contract));
    const QPair<qint64, qint64> allAfter = monthFees(0);
    const QPair<qint64, qint64> ofKindAfter = monthFees(kind);
    // Fees are summed before they are rounded to the yuan: one yuan either way.
    QVERIFY2(qAbs(all.first - allAfter.first - fee) <= 1,
             qPrintable(QStringLiteral("tile %1 -> %2, fee %3").arg(all.first).arg(allAfter.first).arg(fee)));
    QVERIFY2(qAbs(ofKind.first - ofKindAfter.first - fee) <= 1,
             qPrintable(QStringLiteral("tile %1 -> %2, fee %3").arg(ofKind.first).arg(ofKindAfter.first).arg(fee)));
    QCOMPARE(allAfter.second, allAfter.first);
    QCOMPARE(ofKindAfter.second, ofKindAfter.first);
}

QTEST_MAIN(TestPersonalDemoFigures)
#include "tst_personaldemofigures.moc"
