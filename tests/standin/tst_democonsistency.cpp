#include "tests/support/DemoStandin.h"
#include "tests/support/TestSupport.h"

#include "core/FormBody.h"
#include "housebook/forms/ListingFormRules.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/DemoSql.h"
#include "standin/server/StandinServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// Columns whose dates are plans or ends that lie ahead by their nature: a
// rent's end, a booked appointment, a reminder, a package's end.
const QSet<QString> &aheadByNature()
{
    static const QSet<QString> columns{
        QStringLiteral("contract.endtime"),     QStringLiteral("contract.endsort"),
        QStringLiteral("contract.guohutime"),   QStringLiteral("contractstep.appointtime"),
        QStringLiteral("viewing.tixingtime"),   QStringLiteral("callpackage.expire"),
        // An e-contract's terms: the transfer and the payments it plans.
        QStringLiteral("econtract.printcontent"),
    };
    return columns;
}

// The same for keys of stored JSON texts: a package's end, a project's
// validity and hand-over.
bool aheadByNature(const QString &text, int at)
{
    static const QRegularExpression key(QStringLiteral("\"(\\w+)\":\"[^\"]*$"));
    static const QSet<QString> keys{QStringLiteral("endtime"), QStringLiteral("youxiaoqiend"),
                                    QStringLiteral("jiaofangtime")};
    const QRegularExpressionMatch m = key.match(text.left(at).right(60));
    return m.hasMatch() && keys.contains(m.captured(1));
}

} // namespace

// The demo company as a new user meets it, read straight from the database
// it was made into after every part of it was asked for once: what it holds
// must add up as a real agency's records would.
class TestDemoConsistency : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void nothingLiesAfterTheCompanysDay_data();
    void nothingLiesAfterTheCompanysDay();
    void datesKeepTheirDistanceToTheCompanysDay();
    void contractLogsBeginAtTheirEntry();
    void contractNumbersFollowTheirSigning();
    void reportsGoToSomeoneElseAndNameTheirStoresCustomers();
    void listingsAreEnteredInTheirStore();
    void computersAreSpeltAsTheClientSendsIts();
    void storesAreLedByTheirStoreManagers();
    void areasHoldTheirManagersStores();
    void portalListingsLieInTheCompanysCity();
    void eContractAreasLieInTheirDistricts();
    void houseBookListingsPassTheirForm();
    void reportPhonesAreMobileNumbersMaskedAlike();
    void roleReportsNameTheirReporterAndHolder();
    void buildingsHoldTheUnitsTheirEstatesList();
    void callsOfAStoreAreItsMembers();
    void marketRecordsAreMembers();
    void remindedCloudItemsMeetTheReminders();
    void salesMarksAgreeWithTheirRooms();
    void financialCustomersAreListedAsFinancial();
    void textsOfBlanksAreRefused_data();
    void textsOfBlanksAreRefused();
    void olderCompanysMarksAndCustomersAreSettled();
    void followColumnsTellTheLatestFollowUp();

private:
    // One demo company made and asked for every part, its database opened
    // read-only under connection.
    struct Demo
    {
        QString connection;
        QDate day;
        QTemporaryDir dir;
        std::unique_ptr<standin::DemoCompany> company;
        std::unique_ptr<standin::DemoAccounts> accounts;
        std::unique_ptr<standin::StandinServer> server;
    };
    static bool make(Demo &demo, const QString &connection, const QDateTime &now, QString *error);
    // Per column (not planned ahead by nature) the days from its newest date
    // to the company's day, and in late the columns with a date after it.
    static QMap<QString, qint64> newestDates(const Demo &demo, QMap<QString, QPair<int, QString>> *late);

    QString url(const char *path) const { return m_today.server->rootUrl() + QLatin1String(path); }
    QSqlDatabase db() const { return QSqlDatabase::database(m_today.connection); }
    QList<QVariantMap> rows(const QString &statement, const QVariantList &values = QVariantList()) const;
    // The members of each store as the store's person filter lists them.
    QHash<int, QSet<int>> storeMembers() const;
    // The staff of rows' column who is no member of the store in
    // storeColumn (any store when that is empty), with his records' count.
    QHash<int, int> strangers(const QList<QVariantMap> &records, const char *column, const char *storeColumn) const;

    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    // A company whose day is fixed in the past, and one made today as
    // ./run.sh makes it, whose parts made from the clock take today too. The
    // tests of what is not about dates read today's.
    Demo m_past;
    Demo m_today;
    standin::DemoCompany *m_company = nullptr;
};

bool TestDemoConsistency::make(Demo &demo, const QString &connection, const QDateTime &now, QString *error)
{
    if (!demo.dir.isValid()) {
        *error = demo.dir.errorString();
        return false;
    }
    standin::DemoOptions options;
    options.listings = 600;
    options.now = now;
    demo.connection = connection;
    demo.day = now.isValid() ? now.date() : QDate::currentDate();
    const QString path = demo.dir.filePath(QStringLiteral("demo.sqlite"));
    demo.company = standin::DemoCompany::create(path, options, error);
    if (!demo.company)
        return false;
    demo.accounts = std::make_unique<standin::DemoAccounts>(*demo.company);
    demo.server = serveDemo(*demo.company, demo.accounts.get());
    if (!demo.server || !signInAt(demo.server->rootUrl(), demo.company->demoAccount().phone, QStringLiteral("demo1234"))) {
        *error = QStringLiteral("no sign-in at the demo of %1").arg(connection);
        return false;
    }
    // The parts made on their first request.
    for (const char *part : {"app/scontractposts", "app/scontractrentposts", "app/nissinPosts"}) {
        const SessionOutcome outcome = sessionCall(demo.server->rootUrl() + QLatin1String(part),
                                                   FormBody().add(QStringLiteral("pageindex"), 1));
        if (!outcome.success) {
            *error = QLatin1String(part) + QLatin1String(": ") + outcome.message;
            return false;
        }
    }
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    database.setDatabaseName(path);
    database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    *error = database.lastError().text();
    return database.open();
}

void TestDemoConsistency::initTestCase()
{
    m_root = std::make_unique<TempAppRoot>();
    m_ui = std::make_unique<RecordingRequestUi>();
    QString error;
    QVERIFY2(make(m_past, QStringLiteral("past"), QDateTime(QDate(2023, 3, 14), QTime(0, 0)), &error), qPrintable(error));
    // Made last, so its session is the one the other tests talk through.
    QVERIFY2(make(m_today, QStringLiteral("today"), QDateTime(), &error), qPrintable(error));
    m_company = m_today.company.get();
}

void TestDemoConsistency::cleanupTestCase()
{
    for (Demo *demo : {&m_past, &m_today}) {
        QSqlDatabase::database(demo->connection).close();
        QSqlDatabase::removeDatabase(demo->connection);
        demo->server.reset();
        demo->accounts.reset();
        demo->company.reset();
    }
}

QList<QVariantMap> TestDemoConsistency::rows(const QString &statement, const QVariantList &values) const
{
    QSqlQuery q(db());
    QString error;
    if (!standin::runQuery(q, statement, values, &error)) {
        qWarning() << statement << error;
        return QList<QVariantMap>();
    }
    return standin::remainingRows(q);
}

QMap<QString, qint64> TestDemoConsistency::newestDates(const Demo &demo, QMap<QString, QPair<int, QString>> *late)
{
    static const QRegularExpression date(QStringLiteral("(?<!\\d)(20\\d\\d)[-/年](\\d{1,2})[-/月](\\d{1,2})(?!\\d)"));
    QMap<QString, qint64> newest;
    const QSqlDatabase db = QSqlDatabase::database(demo.connection);
    for (const QString &table : db.tables()) {
        const QSqlRecord record = db.record(table);
        for (int c = 0; c < record.count(); ++c) {
            const QString column = record.fieldName(c);
            const QString name = table + QLatin1Char('.') + column;
            if (aheadByNature().contains(name))
                continue;
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("select rowid, \"%1\" from \"%2\" where typeof(\"%1\") = 'text'").arg(column, table))) {
                qWarning() << name << q.lastError().text();
                continue;
            }
            bool tooLate = false;
            while (q.next()) {
                const QString text = q.value(1).toString();
                auto match = date.globalMatch(text);
                while (match.hasNext()) {
                    const auto m = match.next();
                    const QDate day(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
                    if (!day.isValid() || aheadByNature(text, m.capturedStart()))
                        continue;
                    const qint64 before = day.daysTo(demo.day);
                    newest[name] = newest.contains(name) ? qMin(newest.value(name), before) : before;
                    if (before < 0 && !tooLate) {
                        tooLate = true;
                        auto &seen = (*late)[name];
                        if (!seen.first++)
                            seen.second = QStringLiteral("row %1: %2").arg(q.value(0).toString(),
                                                                          text.mid(qMax(0, m.capturedStart() - 30), 80));
                    }
                }
                tooLate = false;
            }
        }
    }
    return newest;
}

void TestDemoConsistency::nothingLiesAfterTheCompanysDay_data()
{
    QTest::addColumn<bool>("past");
    QTest::newRow("made today") << false;
    QTest::newRow("day in the past") << true;
}

// Every date in every table, also inside stored JSON texts: receipts,
// follow-ups, logs and records were made on or before the company's day,
// whether that day is today or fixed long ago.
void TestDemoConsistency::nothingLiesAfterTheCompanysDay()
{
    QFETCH(bool, past);
    QMap<QString, QPair<int, QString>> late;   // column: how many rows, the first
    newestDates(past ? m_past : m_today, &late);
    QStringList told;
    for (auto it = late.cbegin(); it != late.cend(); ++it)
        told << QStringLiteral("%1 (%2 rows) %3").arg(it.key()).arg(it.value().first).arg(it.value().second);
    for (const QString &line : qAsConst(told))
        qWarning().noquote() << line;
    QVERIFY2(late.isEmpty(), "dates after the company's day, listed above");
}

// The same company made on another day holds the same records moved by the
// days between: a column's newest date stands as far before its company's
// day in both, so no seed is dated from the clock or from a fixed date.
void TestDemoConsistency::datesKeepTheirDistanceToTheCompanysDay()
{
    QMap<QString, QPair<int, QString>> late;
    const QMap<QString, qint64> past = newestDates(m_past, &late);
    const QMap<QString, qint64> today = newestDates(m_today, &late);
    QStringList moved;
    for (auto it = today.cbegin(); it != today.cend(); ++it) {
        // The city's base catalogue of estates is older than any company.
        if (it.key().startsWith(QLatin1String("basecommunity.")))
            continue;
        // A month's and a year's length differ by a few days between the two.
        if (!past.contains(it.key()) || qAbs(past.value(it.key()) - it.value()) > 3)
            moved << QStringLiteral("%1: newest %2 days before today's day, %3 before the past day")
                         .arg(it.key()).arg(it.value()).arg(past.contains(it.key()) ? QString::number(past.value(it.key())) : QStringLiteral("none"));
    }
    for (const QString &line : qAsConst(moved))
        qWarning().noquote() << line;
    QVERIFY2(moved.isEmpty(), "dates that do not move with the company's day, listed above");
}

// A contract's first log line, its entry, carries the time it was entered.
void TestDemoConsistency::contractLogsBeginAtTheirEntry()
{
    const QList<QVariantMap> contracts = rows(QStringLiteral(
        "select contract.id, contract.createtime, (select modifylog.time from modifylog where modifylog.objectid = "
        "contract.id and modifylog.type = contract.kind + 2 order by modifylog.id limit 1) as logged from contract"));
    QVERIFY(contracts.size() >= 200);
    for (const QVariantMap &c : contracts)
        QVERIFY2(c.value("logged") == c.value("createtime"),
                 qPrintable(QStringLiteral("contract %1 entered %2, logged %3")
                                .arg(c.value("id").toString(), c.value("createtime").toString(), c.value("logged").toString())));
}

// A later contract number is never signed before an earlier one of its kind:
// the list, newest number first, reads newest signing first.
void TestDemoConsistency::contractNumbersFollowTheirSigning()
{
    const QList<QVariantMap> contracts =
        rows(QStringLiteral("select kind, contractno, qiansort from contract order by kind, id"));
    QVERIFY(contracts.size() >= 200);
    for (int i = 1; i < contracts.size(); ++i) {
        const QVariantMap &before = contracts.at(i - 1), &after = contracts.at(i);
        if (before.value("kind") != after.value("kind"))
            continue;
        QVERIFY2(before.value("qiansort").toString() <= after.value("qiansort").toString(),
                 qPrintable(QStringLiteral("%1 signed %2, the later %3 signed %4")
                                .arg(before.value("contractno").toString(), before.value("qiansort").toString(),
                                     after.value("contractno").toString(), after.value("qiansort").toString())));
    }
}

// A daily report is approved by someone other than its writer, and the
// customers it names are of the writer's store.
void TestDemoConsistency::reportsGoToSomeoneElseAndNameTheirStoresCustomers()
{
    const QList<QVariantMap> reports = rows(QStringLiteral(
        "select daywork.id, daywork.staffid, daywork.shenpi, daywork.content, staff.storeid from daywork "
        "join staff on staff.id = daywork.staffid"));
    QVERIFY(reports.size() > 20);
    int customers = 0;
    for (const QVariantMap &report : reports) {
        const QString where = QStringLiteral("report %1").arg(report.value("id").toInt());
        QVERIFY2(report.value("shenpi").toString() != report.value("staffid").toString(), qPrintable(where));
        QVERIFY2(!rows(QStringLiteral("select 1 from staff where id = ?"), {report.value("shenpi").toInt()}).isEmpty(),
                 qPrintable(where));
        for (const QJsonValue &item : QJsonDocument::fromJson(report.value("content").toByteArray()).array()) {
            const int type = item.toObject().value("type").toInt();
            // Listings (新房源, 新带看, 维护, 实勘) and contracts (合同, 跟进) are
            // the writer's store's too.
            const bool listings = type == 1 || type == 3 || type == 5 || type == 8;
            const bool contracts = type == 4 || type == 6;
            for (const QJsonValue &entry : item.toObject().value("content").toArray()) {
                if (listings || contracts) {
                    const QList<QVariantMap> named = rows(
                        listings ? QStringLiteral("select storeid from house where id = ?")
                                 : QStringLiteral("select storeid from contract where id = ?"),
                        {entry.toObject().value("id").toVariant().toInt()});
                    QVERIFY2(named.size() == 1, qPrintable(where));
                    QVERIFY2(named.first().value("storeid") == report.value("storeid"),
                             qPrintable(QStringLiteral("%1, item %2").arg(where).arg(type)));
                    continue;
                }
                if (type != 2 && type != 7)
                    continue;
                QJsonObject customer = QJsonDocument::fromJson(entry.toObject().value("title").toString().toUtf8()).object();
                if (type == 7) {
                    // The houses shown on a viewing are the customer's store's.
                    const QJsonObject viewing = customer;
                    for (const QJsonValue &house :
                         QJsonDocument::fromJson(viewing.value("match_house").toString().toUtf8()).array()) {
                        const QList<QVariantMap> shown =
                            rows(QStringLiteral("select storeid from house where id = ?"), {house.toObject().value("id").toInt()});
                        QVERIFY2(shown.size() == 1 && shown.first().value("storeid") == report.value("storeid"),
                                 qPrintable(where));
                    }
                    customer = QJsonDocument::fromJson(viewing.value("post_title").toString().toUtf8()).object();
                }
                QCOMPARE(customer.value("storeid").toInt(), report.value("storeid").toInt());
                ++customers;
            }
        }
    }
    QVERIFY(customers > 10);
}

// 录入人 reads "name-store" with the listing's store: whoever entered a
// listing works in the store it is filed under.
void TestDemoConsistency::listingsAreEnteredInTheirStore()
{
    const QList<QVariantMap> strangers = rows(QStringLiteral(
        "select house.id, house.author, house.storename from house where house.author <> '' and not exists "
        "(select 1 from staff where staff.storeid = house.storeid and staff.name = house.author)"));
    QVERIFY2(strangers.isEmpty(), strangers.isEmpty() ? "" : qPrintable(QStringLiteral("listing %1: %2-%3")
                                                                        .arg(strangers.first().value("id").toString(),
                                                                             strangers.first().value("author").toString(),
                                                                             strangers.first().value("storename").toString())));
    QVERIFY(rows(QStringLiteral("select 1 from house where author <> ''")).size() > 10);
}

// The computers of 绑定电脑 are spelt as the client sends its own address
// (Qt's "3C:97:0E:10:20:31"): the machine signed in read as one of another kind.
void TestDemoConsistency::computersAreSpeltAsTheClientSendsIts()
{
    static const QRegularExpression spelling(QStringLiteral("^([0-9A-F]{2}:){5}[0-9A-F]{2}$"));
    const QList<QVariantMap> computers = rows(QStringLiteral("select mac from pcauth"));
    QVERIFY(computers.size() > 10);
    for (const QVariantMap &computer : computers)
        QVERIFY2(spelling.match(computer.value("mac").toString()).hasMatch(), qPrintable(computer.value("mac").toString()));
}

// A store's 负责人 is its 店长.
void TestDemoConsistency::storesAreLedByTheirStoreManagers()
{
    const QList<QVariantMap> stores = rows(QStringLiteral(
        "select store.id, store.manager, store.managerphone, (select staff.phone from staff join job on job.id = "
        "staff.jobid where staff.storeid = store.id and staff.state = 1 and job.name = '店长') as lead from store"));
    int led = 0;
    for (const QVariantMap &store : stores) {
        QCOMPARE(store.value("managerphone").toString(), store.value("lead").toString());
        led += store.value("lead").toString().isEmpty() ? 0 : 1;
    }
    QCOMPARE(led, 6);
}

// An area manager's stores lie in one management area, and his row on the
// staff page names it.
void TestDemoConsistency::areasHoldTheirManagersStores()
{
    const QList<QVariantMap> managers =
        rows(QStringLiteral("select id, quyustore from staff where state = 1 and quyustore <> ''"));
    QCOMPARE(managers.size(), 1);
    QSet<QString> areaNames;
    for (const QString &store : managers.first().value("quyustore").toString().split(',')) {
        const QList<QVariantMap> area = rows(QStringLiteral("select guanliquyu.name from store join guanliquyu on "
                                                            "guanliquyu.id = store.guanliquyu where store.id = ?"),
                                             {store.toInt()});
        QCOMPARE(area.size(), 1);
        areaNames.insert(area.first().value("name").toString());
    }
    QCOMPARE(areaNames.size(), 1);
    QString shown;
    for (int index = 1; index < 5 && shown.isEmpty(); ++index) {
        const SessionOutcome page = sessionCall(url("call/getstaffInfo"), FormBody().add(QStringLiteral("job"), 0)
                                                                             .add(QStringLiteral("pageindex"), index));
        QVERIFY2(page.success, qPrintable(page.message));
        for (const QJsonValue &row : page.data.toObject().value(QLatin1String("data")).toArray()) {
            if (row.toObject().value("id").toInt() == managers.first().value("id").toInt())
                shown = row.toObject().value("guanliquyu").toString();
            else if (!row.toObject().value("guanliquyu").toString().isEmpty())
                QFAIL("a member who manages no area shows one");
        }
    }
    QCOMPARE(shown, *areaNames.cbegin());
}

// The listings pushed to the portal lie in districts of the company's city.
void TestDemoConsistency::portalListingsLieInTheCompanysCity()
{
    QSet<QString> districts;
    for (const QVariantMap &d : rows(QStringLiteral("select name from district where cityid = (select value from meta "
                                                    "where key = 'cityid')")))
        districts.insert(d.value("name").toString());
    QVERIFY(districts.size() > 3);
    const QList<QVariantMap> listings = rows(QStringLiteral("select id, data from anxuanhouse"));
    QVERIFY(!listings.isEmpty());
    for (const QVariantMap &listing : listings) {
        const QJsonObject data = QJsonDocument::fromJson(listing.value("data").toByteArray()).object();
        QVERIFY2(districts.contains(data.value("quyu").toString()),
                 qPrintable(QStringLiteral("listing %1 in %2").arg(listing.value("id").toInt()).arg(data.value("quyu").toString())));
        QVERIFY2(!data.value("certificateNo").toString().contains(QStringLiteral("成都")), qPrintable(data.value("certificateNo").toString()));
    }
}

// An e-contract's 片区 is its own district with one of that district's areas
// in the city's table.
void TestDemoConsistency::eContractAreasLieInTheirDistricts()
{
    QHash<QString, QSet<QString>> areas;
    for (const QVariantMap &row : rows(QStringLiteral("select d.name as district, a.name as area from area a "
                                                      "join district d on a.districtid = d.id")))
        areas[row.value("district").toString()].insert(row.value("area").toString());
    QVERIFY(areas.size() > 3);
    int placed = 0;
    for (const QVariantMap &row : rows(QStringLiteral("select contractno, printcontent from econtract"))) {
        const QJsonObject v = QJsonDocument::fromJson(row.value("printcontent").toByteArray()).object();
        if (!v.contains("pianqu"))
            continue;
        ++placed;
        const QString district = v.value("quyu").toString();
        const QString where = QStringLiteral("%1: %2, %3/%4")
                                  .arg(row.value("contractno").toString(), district, v.value("pianqu").toString(),
                                       v.value("pianqu2").toString());
        QVERIFY2(areas.contains(district) && v.value("pianqu").toString() == district
                     && areas.value(district).contains(v.value("pianqu2").toString()),
                 qPrintable(where));
    }
    QVERIFY(placed > 3);
}

// Every listing of the house book passes the save checks of its form
// untouched: an agent who opens one and saves it is not refused.
void TestDemoConsistency::houseBookListingsPassTheirForm()
{
    const QList<QVariantMap> config = rows(QStringLiteral("select data from setting where path = 'app/gethousebookconfig'"));
    QCOMPARE(config.size(), 1);
    const QJsonObject settings = QJsonDocument::fromJson(config.first().value("data").toByteArray()).object();
    const bool unitRequired = listingform::unitRequired(settings.value("setrepeat").toString());
    const QList<QVariantMap> listings = rows(QStringLiteral(
        "select id, name, buildingNo, unitNo, roomNo, address, room, hall, huxingwei, floors, allfloors, price, "
        "builtuparea, contacts from house"));
    QVERIFY(listings.size() >= 600);
    for (const QVariantMap &l : listings) {
        listingform::CheckValues v;
        v.estate = l.value("name").toString();
        v.buildingNo = l.value("buildingNo").toString();
        v.unitNo = l.value("unitNo").toString();
        v.unitRequired = unitRequired;
        v.roomNo = l.value("roomNo").toString();
        v.address = l.value("address").toString();
        v.room = l.value("room").toInt();
        v.hall = l.value("hall").toInt();
        v.bathrooms = l.value("huxingwei").toInt();
        v.floor = l.value("floors").toInt();
        v.allFloors = l.value("allfloors").toInt();
        v.price = l.value("price").toDouble();
        v.area = l.value("builtuparea").toDouble();
        v.priceText = l.value("price").toString();
        v.areaText = l.value("builtuparea").toString();
        QList<QVariantMap> contacts;
        for (const QJsonValue &c : QJsonDocument::fromJson(l.value("contacts").toByteArray()).array())
            contacts << c.toObject().toVariantMap();
        v.contactMessage = listingform::contactFailure(contacts);
        const QString failure = listingform::firstFailure(v).message;
        QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("listing %1: %2").arg(l.value("id").toInt()).arg(failure)));
    }
}

// The phones of the customers reported to new-house projects are mainland
// mobile numbers, all shown the one way the demo's projects ask: the first
// three and the last four digits.
void TestDemoConsistency::reportPhonesAreMobileNumbersMaskedAlike()
{
    static const QRegularExpression masked(
        QStringLiteral("^1(3\\d|4[5-9]|5[0-35-9]|6[2567]|7[0-8]|8\\d|9[0-35-9])\\*{4}\\d{4}$"));
    const QList<QVariantMap> reports = rows(QStringLiteral("select id, cphone from nhbaobei"));
    QVERIFY(reports.size() >= 60);
    for (const QVariantMap &report : reports)
        QVERIFY2(masked.match(report.value("cphone").toString()).hasMatch(),
                 qPrintable(QStringLiteral("report %1: %2").arg(report.value("id").toInt()).arg(report.value("cphone").toString())));
}

// A report on a listing's role names who reported and who holds the role,
// and the role record's detail tells when it was filed.
void TestDemoConsistency::roleReportsNameTheirReporterAndHolder()
{
    const SessionOutcome page = sessionCall(url("fd/jubaoposts"), FormBody().add(QStringLiteral("pageindex"), 1));
    QVERIFY2(page.success, qPrintable(page.message));
    const QJsonArray reports = page.data.toObject().value("data").toArray();
    QVERIFY(!reports.isEmpty());
    for (const QJsonValue &value : reports) {
        const QJsonObject report = value.toObject();
        const QString role = report.value("fdstepname").toString();
        QVERIFY2(!report.value("author").toString().isEmpty() && report.value("author").toString() != QStringLiteral("系统"),
                 qPrintable(report.value("author").toString()));
        QVERIFY2(role.startsWith(QStringLiteral("（录入人）")) && role.size() > 5, qPrintable(role));
        if (!report.value("shenpiren").toString().isEmpty())
            QVERIFY(report.value("shenpiren").toString() != QStringLiteral("系统"));

        const SessionOutcome detail = sessionCall(url("fd/hbfendandetail"),
                                                  FormBody().add(QStringLiteral("id"), report.value("fdid").toInt()));
        QVERIFY2(detail.success, qPrintable(detail.message));
        const QString entered = m_company->listing(report.value("itemid").toInt()).value("createtime").toString();
        QCOMPARE(detail.data.toObject().value("time").toString(),
                 QDateTime::fromString(entered, QStringLiteral("yyyy/MM/dd HH:mm:ss")).toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    }
}

// A building that its estate's record (and so the estate map) lists with
// units holds as many in its building table.
void TestDemoConsistency::buildingsHoldTheUnitsTheirEstatesList()
{
    QHash<int, int> held;   // building: units in its table
    for (const QVariantMap &row : rows(QStringLiteral("select buildingid, count(*) n from jg_unit group by buildingid")))
        held.insert(row.value("buildingid").toInt(), row.value("n").toInt());
    int listed = 0;
    for (const QVariantMap &estate : rows(QStringLiteral("select id, name, building from community"))) {
        for (const QJsonValue &value : QJsonDocument::fromJson(estate.value("building").toByteArray()).array()) {
            const QJsonObject building = value.toObject();
            const int units = building.value("unit").toVariant().toInt();
            if (units <= 0)
                continue;
            ++listed;
            QVERIFY2(held.value(building.value("id").toInt()) == units,
                     qPrintable(QStringLiteral("%1 %2栋: %3 单元 listed, %4 in its table")
                                    .arg(estate.value("name").toString(), building.value("name").toString())
                                    .arg(units).arg(held.value(building.value("id").toInt()))));
        }
    }
    QVERIFY(listed > 100);
}

// Every call a store's record list holds was made or taken by a member of
// that store, as the store's person filter lists them.
QHash<int, QSet<int>> TestDemoConsistency::storeMembers() const
{
    QHash<int, QSet<int>> members;
    const SessionOutcome stores = sessionCall(url("workcenter/allstaff"), FormBody().add(QStringLiteral("type"), 0));
    for (const QJsonValue &store : stores.data.toArray()) {
        for (const QJsonValue &member : store.toObject().value("staff").toArray())
            members[store.toObject().value("id").toInt()].insert(member.toObject().value("id").toInt());
    }
    return members;
}

QHash<int, int> TestDemoConsistency::strangers(const QList<QVariantMap> &records, const char *column,
                                               const char *storeColumn) const
{
    const QHash<int, QSet<int>> members = storeMembers();
    QSet<int> everyone;
    for (const QSet<int> &store : members)
        everyone += store;
    QHash<int, int> found;
    for (const QVariantMap &record : records) {
        const int staff = record.value(QLatin1String(column)).toInt();
        const bool member = storeColumn ? members.value(record.value(QLatin1String(storeColumn)).toInt()).contains(staff)
                                        : everyone.contains(staff);
        if (!member)
            ++found[staff];
    }
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        const QList<QVariantMap> who = rows(QStringLiteral("select name from staff where id = ?"), {it.key()});
        qWarning("%s: %d records of %s", column, it.value(), qPrintable(who.value(0).value("name").toString()));
    }
    return found;
}

// Every call a store's record list holds was made or taken by a member of
// that store, as the store's person filter lists them.
void TestDemoConsistency::callsOfAStoreAreItsMembers()
{
    const QHash<int, QSet<int>> members = storeMembers();
    QVERIFY(!members.isEmpty());
    const QList<QVariantMap> calls = rows(QStringLiteral("select staffid, storeid from callrecord"));
    QVERIFY(calls.size() >= 600);
    QVERIFY(strangers(calls, "staffid", "storeid").isEmpty());
    // The service's staff page counts the members too.
    int count = 0;
    for (const QSet<int> &store : members)
        count += store.size();
    const SessionOutcome page = sessionCall(url("call/getstaffInfo"), FormBody().add(QStringLiteral("pageindex"), 1));
    QVERIFY2(page.success, qPrintable(page.message));
    QVERIFY2(page.data.toObject().value("telbindinfo").toString().endsWith(QStringLiteral("/%1人").arg(count)),
             qPrintable(page.data.toObject().value("telbindinfo").toString()));
}

// The market's records of the company (owner data, its own house-circle
// listings, the portal's listings and claims) are its members'.
void TestDemoConsistency::marketRecordsAreMembers()
{
    const QList<QVariantMap> owners = rows(QStringLiteral("select staffid, storeid from ownerdata"));
    const QList<QVariantMap> circle = rows(QStringLiteral("select staffid from hcircle where companyid = (select "
                                                          "companyid from staff where id = ?)"),
                                           {m_company->demoAccount().staffId});
    const QList<QVariantMap> portal = rows(QStringLiteral("select staffid, claimer from anxuanhouse"));
    QList<QVariantMap> claims;
    for (const QVariantMap &listing : portal) {
        if (listing.value("claimer").toInt() != 0)
            claims << listing;
    }
    QVERIFY(owners.size() >= 300 && !circle.isEmpty() && !portal.isEmpty() && !claims.isEmpty());
    QVERIFY(strangers(owners, "staffid", "storeid").isEmpty());
    QVERIFY(strangers(circle, "staffid", nullptr).isEmpty());
    QVERIFY(strangers(portal, "staffid", nullptr).isEmpty());
    QVERIFY(strangers(claims, "claimer", nullptr).isEmpty());
}

namespace {

double leadingNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*(\\d+(?:\\.\\d+)?)"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

// Why value lies outside the bounds of setting's keys from and to; empty
// when it lies within (an empty bound is none).
QString outside(double value, const QJsonObject &setting, const char *from, const char *to)
{
    const QString low = setting.value(QLatin1String(from)).toVariant().toString();
    const QString high = setting.value(QLatin1String(to)).toVariant().toString();
    if ((!low.isEmpty() && value < low.toDouble()) || (!high.isEmpty() && value > high.toDouble()))
        return QStringLiteral("%1 not within %2 to %3").arg(value).arg(low, high);
    return QString();
}

} // namespace

// The notice list of each cloud kind holds the items that meet the demo
// account's reminder of that kind, some of them, and the tray notice counts
// as many.
void TestDemoConsistency::remindedCloudItemsMeetTheReminders()
{
    struct Kind
    {
        const char *path;
        int type;
    };
    const Kind kinds[] = {{"app/rentposts", 4}, {"app/sellposts", 3}, {"app/wantrentposts", 6}, {"app/wantbuyposts", 5}};
    QHash<int, int> shown;   // type: items on its notice list
    for (const Kind &kind : kinds) {
        const SessionOutcome reminder =
            sessionCall(url("app/messagepromptposts"), FormBody().add(QStringLiteral("type"), kind.type));
        QVERIFY2(reminder.success, qPrintable(reminder.message));
        const QJsonObject setting = reminder.data.toObject();
        const QStringList places = setting.value("district").toString().split(',', Qt::SkipEmptyParts);
        const QStringList words = setting.value("keyword").toString().split(',', Qt::SkipEmptyParts);
        QVERIFY(!places.isEmpty() && !words.isEmpty());
        int total = -1;
        for (int index = 1; total < 0 || (index - 1) * 100 < total; ++index) {
            const SessionOutcome page = sessionCall(url(kind.path), FormBody()
                                                                        .add(QStringLiteral("pagesize"), 100)
                                                                        .add(QStringLiteral("pageindex"), index)
                                                                        .add(QStringLiteral("searchcontent"), "prompt"));
            QVERIFY2(page.success, qPrintable(page.message));
            total = page.data.toObject().value("total").toInt();
            for (const QJsonValue &value : page.data.toObject().value("data").toArray()) {
                const QJsonObject item = value.toObject();
                const QString text = item.value("name").toString() + item.value("village").toString()
                                     + item.value("address").toString() + item.value("remark").toString();
                QStringList faults;
                if (!places.contains(item.value("district").toString()))
                    faults << item.value("district").toString();
                if (std::none_of(words.begin(), words.end(), [&text](const QString &w) { return text.contains(w); }))
                    faults << QStringLiteral("none of %1").arg(words.join(','));
                faults << outside(leadingNumber(item.value("builtuparea").toString()), setting, "mianjione", "mianjitwo")
                       << outside(leadingNumber(item.value("price").toString()), setting, "priceone", "pricetwo");
                // A request names no floor.
                if (!item.value("floor").toString().isEmpty())
                    faults << outside(leadingNumber(item.value("floor").toString()), setting, "floorone", "floortwo");
                faults.removeAll(QString());
                QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 %2: %3").arg(QLatin1String(kind.path),
                                                                                      item.value("name").toString(),
                                                                                      faults.join("; "))));
                ++shown[kind.type];
            }
        }
        QCOMPARE(shown.value(kind.type), total);
        QVERIFY2(total > 0, kind.path);
    }
    const SessionOutcome prompts = sessionCall(url("app/newhousepromptposts"));
    QVERIFY2(prompts.success, qPrintable(prompts.message));
    QSet<int> told;
    for (const QJsonValue &value : prompts.data.toArray()) {
        const int type = value.toObject().value("type").toInt();
        if (type < 3 || type > 6)
            continue;
        QCOMPARE(value.toObject().value("des").toString(),
                 QStringLiteral("%1条云采集信息符合您的提醒条件").arg(shown.value(type)));
        told.insert(type);
    }
    QCOMPARE(told, (QSet<int>{3, 4, 5, 6}));
}

// A building's mark on a project's site plan names the units and floors its
// sales control holds, and the sales state its rooms stand in: 售罄 only
// when every room is sold, 在售 while a room is on sale, booked or sold,
// else 待售. A project is 售罄 or 待售 when all its buildings are, else 在售.
void TestDemoConsistency::salesMarksAgreeWithTheirRooms()
{
    QHash<int, QSet<QString>> buildingStates;   // project: its marks' states
    static const QRegularExpression shape(QStringLiteral("(\\d+)个单元，地上(\\d+)层、地下(\\d+)层"));
    const QList<QVariantMap> marks =
        rows(QStringLiteral("select m.id, m.nhid, m.state, m.jieshao from nhmark m join nhproject p on p.id = m.nhid "
                            "where p.companyid = ? order by m.id"),
             {m_company->companyId()});
    QVERIFY(marks.size() >= 100);
    QSet<QString> shown;
    for (const QVariantMap &mark : marks) {
        const int building = mark.value("id").toInt();
        const QString name = QStringLiteral("building %1").arg(building);
        const SessionOutcome grid = sessionCall(url("nhxiaokong/unitInfo"),
                                                FormBody().add("nhid", mark.value("nhid").toInt()).add("nhdongid", building));
        QVERIFY2(grid.success, qPrintable(name + QLatin1String(": ") + grid.message));
        QHash<int, QPair<QSet<int>, QSet<int>>> levels;   // unit: floors above and below ground
        int rooms = 0, sold = 0, started = 0;
        for (const QVariantMap &room : rows(QStringLiteral("select u.id unit, f.level, r.state from nhxk_unit u "
                                                            "join nhxk_floor f on f.unitid = u.id "
                                                            "join nhxk_room r on r.floorid = f.id where u.nhdongid = ?"),
                                             {building})) {
            const int level = room.value("level").toInt();
            auto &unit = levels[room.value("unit").toInt()];
            (level > 0 ? unit.first : unit.second).insert(level);
            const int state = room.value("state").toInt();
            ++rooms;
            sold += state == 6;
            started += QList<int>{1, 3, 4, 5, 6}.contains(state);
        }
        QVERIFY2(rooms > 0, qPrintable(name));
        const QString expected = sold == rooms ? QStringLiteral("售罄") : started > 0 ? QStringLiteral("在售") : QStringLiteral("待售");
        QVERIFY2(mark.value("state").toString() == expected,
                 qPrintable(QStringLiteral("%1 is %2, its %3 rooms (%4 sold) make it %5")
                                .arg(name, mark.value("state").toString()).arg(rooms).arg(sold).arg(expected)));
        shown.insert(expected);
        buildingStates[mark.value("nhid").toInt()].insert(expected);

        const QRegularExpressionMatch told = shape.match(mark.value("jieshao").toString());
        QVERIFY2(told.hasMatch(), qPrintable(name + QLatin1String(": ") + mark.value("jieshao").toString()));
        QVERIFY2(levels.size() == told.captured(1).toInt(),
                 qPrintable(QStringLiteral("%1: %2 units, the mark says %3").arg(name).arg(levels.size()).arg(told.captured(1))));
        for (auto unit = levels.cbegin(); unit != levels.cend(); ++unit) {
            QVERIFY2(unit.value().first.size() == told.captured(2).toInt() && unit.value().second.size() == told.captured(3).toInt(),
                     qPrintable(QStringLiteral("%1 unit %2: %3 floors above and %4 below ground, the mark says %5 and %6")
                                    .arg(name).arg(unit.key()).arg(unit.value().first.size()).arg(unit.value().second.size())
                                    .arg(told.captured(2), told.captured(3))));
        }
    }
    // The demo shows every state a mark can take.
    QCOMPARE(shown.size(), 3);
    QSet<QString> projectStates;
    for (const QVariantMap &project : rows(QStringLiteral("select id, json_extract(data, '$.zhuangtai') zhuangtai from nhproject where companyid = ?"),
                                           {m_company->companyId()})) {
        const QSet<QString> states = buildingStates.value(project.value("id").toInt());
        if (states.isEmpty())
            continue;
        const QString expected = states.size() == 1 && !states.contains(QStringLiteral("在售")) ? *states.cbegin()
                                                                                                : QStringLiteral("在售");
        QVERIFY2(project.value("zhuangtai").toString() == expected,
                 qPrintable(QStringLiteral("project %1 is %2, its buildings %3")
                                .arg(project.value("id").toInt())
                                .arg(project.value("zhuangtai").toString(), QStringList(states.values()).join(','))));
        projectStates.insert(expected);
    }
    QCOMPARE(projectStates.size(), 3);
}

// The 金融客户 tab lists the financial customers, all of them and only them,
// and the 二手房客户 tab none of them. A financial customer comes for a loan:
// its remark says which, and it carries no tag or pay way, as the company's
// settings give this category none to choose from.
void TestDemoConsistency::financialCustomersAreListedAsFinancial()
{
    QSet<int> financial;
    for (const QVariantMap &c : rows(QStringLiteral("select id, tags, fukuan, remark from customer "
                                                    "where category = 4 and companyid = ?"),
                                     {m_company->companyId()})) {
        financial.insert(c.value("id").toInt());
        QVERIFY2(c.value("tags").toString().isEmpty() && c.value("fukuan").toString().isEmpty()
                     && !c.value("remark").toString().isEmpty(),
                 qPrintable(QStringLiteral("customer %1: %2 / %3 / %4")
                                .arg(c.value("id").toInt())
                                .arg(c.value("tags").toString(), c.value("fukuan").toString(), c.value("remark").toString())));
    }
    QVERIFY(financial.size() >= 30);
    auto listed = [this](const FormBody &asked) {
        QSet<int> ids;
        for (int page = 1; page < 20; ++page) {
            FormBody body = asked;
            const SessionOutcome outcome =
                sessionCall(url("app/clientposts"), body.add(QStringLiteral("pageindex"), page).add(QStringLiteral("pagesize"), 100));
            const QJsonArray data = outcome.data.toObject().value("data").toArray();
            for (const QJsonValue &row : data)
                ids.insert(row.toObject().value("id").toInt());
            if (!outcome.success || data.isEmpty() || ids.size() >= outcome.data.toObject().value("total").toInt())
                break;
        }
        return ids;
    };
    QCOMPARE(listed(FormBody().add(QStringLiteral("type"), 3).add(QStringLiteral("jinrong"), 1)), financial);
    const QSet<int> secondHand = listed(FormBody().add(QStringLiteral("type"), 3));
    QVERIFY(secondHand.size() > 100);
    QVERIFY(!secondHand.intersects(financial));
}

// A company stored by an older stand-in: customers entered without a state,
// financial customers seeded with the sale customers' tags and pay ways, a
// sold-out building whose rooms are not all sold, a building's note of
// another height, a building on sale in a project awaiting sale. The next start settles each and keeps what was saved.
void TestDemoConsistency::olderCompanysMarksAndCustomersAreSettled()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("older.sqlite"));
    standin::DemoOptions options;
    options.listings = 60;
    QString error;
    auto company = standin::DemoCompany::create(path, options, &error);
    QVERIFY2(company, qPrintable(error));
    const int soldOut = 30014, awaiting = 30013;
    {
        standin::DemoAccounts accounts(*company);
        const auto server = serveDemo(*company, &accounts);
        QVERIFY(server && signInAt(server->rootUrl(), company->demoAccount().phone, QStringLiteral("demo1234")));
        const SessionOutcome grid = sessionCall(server->rootUrl() + QStringLiteral("nhxiaokong/unitInfo"),
                                                FormBody().add("nhid", soldOut / 10).add("nhdongid", soldOut));
        QVERIFY2(grid.success, qPrintable(grid.message));
    }
    company.reset();
    const QString name = QStringLiteral("older");
    QString note;
    {
        QSqlDatabase older = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        older.setDatabaseName(path);
        QVERIFY(older.open());
        QSqlQuery q(older);
        QVERIFY(q.exec(QStringLiteral("select jieshao from nhmark where id = %1").arg(awaiting)) && q.next());
        note = q.value(0).toString();
        for (const QString &statement :
             {QStringLiteral("update nhxk_room set state = 1 where id = (select min(r.id) from nhxk_room r "
                             "join nhxk_unit u on u.id = r.unitid where u.nhdongid = %1)").arg(soldOut),
              QStringLiteral("update nhmark set jieshao = '3号楼，2个单元，地上99层、地下1层，南北通透。' where id = %1").arg(awaiting),
              // A building of a project awaiting sale, marked as the project's
              // first building was before.
              QStringLiteral("update nhmark set state = '在售' where id = 30021"),
              QStringLiteral("update customer set state = '' where id in (1, 2)"),
              QStringLiteral("update customer set tags = '学区', fukuan = '全款' where category = 4"),
              QStringLiteral("delete from meta where key in ('newhousesalesmarks', 'customerstates')")})
            QVERIFY2(q.exec(statement) && q.numRowsAffected() > 0, qPrintable(statement));
    }
    QSqlDatabase::removeDatabase(name);

    company = standin::DemoCompany::open(path, &error);
    QVERIFY2(company, qPrintable(error));
    company.reset();
    {
        QSqlDatabase settled = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        settled.setDatabaseName(path);
        QVERIFY(settled.open());
        QSqlQuery q(settled);
        QVERIFY(q.exec(QStringLiteral("select state from nhmark where id = %1").arg(soldOut)) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("在售"));
        QVERIFY(q.exec(QStringLiteral("select jieshao from nhmark where id = %1").arg(awaiting)) && q.next());
        QCOMPARE(q.value(0).toString(), note);
        QVERIFY(q.exec(QStringLiteral("select state from nhmark where id = 30021")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("待售"));
        QVERIFY(q.exec(QStringLiteral("select count(*) from customer where state = 'A' and id in (1, 2)")) && q.next());
        QCOMPARE(q.value(0).toInt(), 2);
        QVERIFY(q.exec(QStringLiteral("select count(*) from customer where category = 4 and (tags <> '' or fukuan <> '')"))
                && q.next());
        QCOMPARE(q.value(0).toInt(), 0);
    }
    QSqlDatabase::removeDatabase(name);
    // The other tests talk through today's company again.
    QVERIFY(signInAt(m_today.server->rootUrl(), m_company->demoAccount().phone, QStringLiteral("demo1234")));
}

// The house book's 跟进 and 跟进时间 columns of a listing tell of its latest
// follow-up, the one its detail's follow-up page shows first, and stay empty
// for a listing nobody followed up.
void TestDemoConsistency::followColumnsTellTheLatestFollowUp()
{
    QHash<int, QPair<QString, QString>> latest;   // listing: content, time
    for (const QVariantMap &row : rows(QStringLiteral(
             "select objectid, content, time from followup f where type in (1, 2) and id = "
             "(select max(id) from followup g where g.objectid = f.objectid and g.type in (1, 2))")))
        latest.insert(row.value("objectid").toInt(), {row.value("content").toString(), row.value("time").toString()});
    const QList<QVariantMap> listings = rows(QStringLiteral("select id, follows, followtime from house"));
    int followed = 0;
    for (const QVariantMap &l : listings) {
        const int id = l.value("id").toInt();
        const QPair<QString, QString> shown{l.value("follows").toString(), l.value("followtime").toString()};
        const QPair<QString, QString> record = latest.value(id);
        const QPair<QString, QString> expected{record.first, QString(record.second).replace('-', '/')};
        QVERIFY2(shown == expected, qPrintable(QStringLiteral("listing %1 shows \"%2\" %3, its latest follow-up is \"%4\" %5")
                                                   .arg(id).arg(shown.first, shown.second, record.first, record.second)));
        followed += latest.contains(id);
    }
    // Most listings were followed up: the column is no empty one.
    QVERIFY2(followed > listings.size() / 2, qPrintable(QString::number(followed)));
}

// A name, title or required text of blanks alone is refused with the words
// of an empty one, as the forms refuse it.
void TestDemoConsistency::textsOfBlanksAreRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    const QString wide = QStringLiteral(" \u3000\t");
    QTest::newRow("门店名称") << "workcenter/storeadd"
                          << FormBody().add("name", wide).add("address", QStringLiteral("潜山路1号")).toUtf8()
                          << "请填写门店名称";
    QTest::newRow("门店地址") << "workcenter/storeadd"
                          << FormBody().add("name", QStringLiteral("新门店")).add("address", wide).toUtf8()
                          << "请填写门店地址";
    QTest::newRow("职位名称") << "workcenter/jobadd"
                          << FormBody().add("name", wide).add("describe", QStringLiteral("带看")).toUtf8()
                          << "请填写职位名称";
    QTest::newRow("职位描述") << "workcenter/jobadd"
                          << FormBody().add("name", QStringLiteral("新职位")).add("describe", wide).toUtf8()
                          << "请填写职位描述";
    QTest::newRow("公司简称") << "workcenter/companyedit"
                          << FormBody().add("name", QStringLiteral("演示房产")).add("sname", wide).toUtf8()
                          << "请填写公司名称和简称";
    QTest::newRow("招聘职位") << "mtore/joinusadd"
                          << FormBody()
                                 .add("title", wide)
                                 .add("xinzi", QStringLiteral("面议"))
                                 .add("xueli", QStringLiteral("博士"))
                                 .add("jingyan", QStringLiteral("5年以上"))
                                 .add("address", QStringLiteral("潜山路"))
                                 .add("content", QStringLiteral("描述"))
                                 .add("tags", QString())
                                 .add("tel", QStringLiteral("13900001111"))
                                 .toUtf8()
                          << "请输入职位名称！";
    QTest::newRow("软件冠名") << "app/guanming" << FormBody().add("name", wide).toUtf8() << "请至少输入软件冠名的名称！";
    QTest::newRow("证件种类") << "itcontract/cateadd" << FormBody().add("name", wide).toUtf8() << "请填写内容";
    QTest::newRow("证件种类改名") << "itcontract/catemodify" << FormBody().add("id", 1).add("name", wide).toUtf8()
                            << "请填写内容";
    QTest::newRow("户型图标签") << "app/xiaoquconfig" << FormBody().add("tags", QStringLiteral("复式,") + wide).toUtf8()
                           << "请填写内容";
    QTest::newRow("新房标签") << "nhouse/newhouseconfig"
                          << FormBody().add("nhtags", QStringLiteral("学区,") + wide).add("hxtags", QStringLiteral("三房")).toUtf8()
                          << "请填写内容";
    // A room and a floor of a building under refined management.
    const QList<QVariantMap> rooms = rows(QStringLiteral("select r.id, r.floorid, r.unitid, u.buildingid from jg_room r "
                                                         "join jg_unit u on u.id = r.unitid limit 1"));
    const QVariantMap room = rooms.value(0);
    QTest::newRow("房间名称") << "jinggeng/roomadd"
                          << FormBody()
                                 .add("unitid", room.value("unitid").toInt())
                                 .add("loucengid", room.value("floorid").toInt())
                                 .add("roomname", wide)
                                 .add("state", 0)
                                 .add("huxingid", 0)
                                 .toUtf8()
                          << "请添加房间名称！";
    QTest::newRow("房间改名") << "jinggeng/roommodify"
                          << FormBody()
                                 .add("unitid", room.value("unitid").toInt())
                                 .add("roomid", room.value("id").toInt())
                                 .add("roomname", wide)
                                 .add("state", 0)
                                 .toUtf8()
                          << "请添加房间名称！";
    QTest::newRow("单元名称") << "jinggeng/unitmodify"
                          << FormBody()
                                 .add("unitid", room.value("unitid").toInt())
                                 .add("nhdongid", room.value("buildingid").toInt())
                                 .add("name", wide)
                                 .add("unit", QStringLiteral("单元"))
                                 .toUtf8()
                          << "请填写单元名称";
    QTest::newRow("楼层名称") << "jinggeng/loucengmodify"
                          << FormBody()
                                 .add("unitid", room.value("unitid").toInt())
                                 .add("loucengid", room.value("floorid").toInt())
                                 .add("name", wide)
                                 .toUtf8()
                          << "请输入楼层名称";
}

void TestDemoConsistency::textsOfBlanksAreRefused()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    const SessionOutcome outcome = sessionCall(m_today.server->rootUrl() + path, body);
    QVERIFY(!outcome.success);
    QCOMPARE(outcome.message, message);
}

QTEST_MAIN(TestDemoConsistency)
#include "tst_democonsistency.moc"
