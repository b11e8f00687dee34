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
    void reportsGoToSomeoneElseAndNameTheirStoresCustomers();
    void storesAreLedByTheirStoreManagers();
    void areasHoldTheirManagersStores();
    void portalListingsLieInTheCompanysCity();
    void houseBookListingsPassTheirForm();
    void reportPhonesAreMobileNumbersMaskedAlike();
    void roleReportsNameTheirReporterAndHolder();
    void buildingsHoldTheUnitsTheirEstatesList();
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
            if (type != 2 && type != 7)
                continue;
            for (const QJsonValue &entry : item.toObject().value("content").toArray()) {
                QJsonObject customer = QJsonDocument::fromJson(entry.toObject().value("title").toString().toUtf8()).object();
                if (type == 7)
                    customer = QJsonDocument::fromJson(customer.value("post_title").toString().toUtf8()).object();
                QCOMPARE(customer.value("storeid").toInt(), report.value("storeid").toInt());
                ++customers;
            }
        }
    }
    QVERIFY(customers > 10);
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
        const QString failure = listingform::firstFailure(v);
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

QTEST_MAIN(TestDemoConsistency)
#include "tst_democonsistency.moc"
