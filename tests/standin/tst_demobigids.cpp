/*
 * Checks the shift between the ids stored in the company's database and the ids on the wire, in
 * both directions. The first two tests run a WireIds of their own over hand-written replies and
 * requests. The others call the served company and hold its replies against each other, against
 * rows read straight from the database, or against fixed codes. init serves a new company on a
 * database file named after the running test and signs the manager in, and cleanup drops it, so
 * what one test writes is not seen by the next. Record ids are read through RecordId or as qint64,
 * since an int cannot hold them.
 */
#include "tests/support/DemoStandin.h"
#include "tests/support/TestSupport.h"

#include "core/FormBody.h"
#include "core/JsonFields.h"
#include "core/RecordId.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/DemoSql.h"
#include "standin/server/StandinServer.h"
#include "standin/server/WireIds.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// A demo company served with its ids from 3000000000, past what an int
// holds: every record the client sees carries such an id and every
// reference names one of them, the codes the client ships stay as they
// are, a write naming an id the company never gave is refused, and a write
// naming a whole id lands on its own record in the database, which keeps
// its ids from 1.
class TestDemoBigIds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest runs this before each row of a data-driven test as well, so rows do not build on each
    // other's writes.
    void init();
    void cleanup();

    void repliesCarryIdsShifted_data();
    void repliesCarryIdsShifted();
    void requestsReachTheRouteWithStoredIds_data();
    void requestsReachTheRouteWithStoredIds();

    void everyRecordIdPassesAnInt();
    void referencesNameTheRecordsListed();
    void codesStayAsShipped();
    void companyFileCarriesTheSameIds();
    void writeNamingAnIdNeverGivenIsRefused_data();
    void writeNamingAnIdNeverGivenIsRefused();
    void writeWithWholeIdsLandsOnItsRecords();

private:
    // The wire id of stored id 1; the others follow as kFrom + stored - 1, so 12 goes out as
    // 3000000011. It lies above 2147483647, the largest int, so a client that cuts an id to an int
    // cannot give the right one back.
    static constexpr qint64 kFrom = 3000000000LL;

    // The path is joined straight to the root address and so is given without a leading slash.
    // Without a body the call sends an empty form.
    SessionOutcome call(const QString &path, const FormBody &body = FormBody())
    {
        return sessionCall(m_demo->server().rootUrl() + path, body.toUtf8());
    }
    // The values of the first column of sql in the company's database.
    QList<qint64> column(const QString &sql) const;
    // Every positive whole number under an id key of value, with where it is.
    static void collectIds(const QJsonValue &value, const QString &where, QList<QPair<QString, qint64>> *ids);
    // Turns an id read from the database or from DemoCompany into the one a reply must show, such
    // as 5 into 3000000004. Compare replies only with its result, never with the stored id itself.
    qint64 wire(qint64 stored) const { return m_demo->company().wireId(stored); }

    // Declared before m_demo so that it is destroyed after it: the directory with the database
    // must outlive the company served from it.
    QTemporaryDir m_dir;
    std::unique_ptr<DemoServed> m_demo;
    // Database file of the company being served; column() opens it a second time beside the
    // running server.
    QString m_file;
};

void TestDemoBigIds::initTestCase()
{
    // Calls must go straight to the server this test starts; a proxy set up for the machine could
    // not be relied on to reach it.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    // init puts its database files here, so a missing directory has to stop the run before the
    // first test.
    QVERIFY(m_dir.isValid());
}

void TestDemoBigIds::init()
{
    // currentTestFunction gives the name without the data row, so all rows of one test use the
    // same file name.
    m_file = m_dir.filePath(QStringLiteral("%1.sqlite").arg(QTest::currentTestFunction()));
    // Takes away the file the previous row left behind, so that the new company does not start on
    // its records. For the first row there is no file and the failed removal does not matter.
    QFile::remove(m_file);
    m_demo = std::make_unique<DemoServed>();
    QString error;
    // The last value of the size is the first wire id, which turns the shift on for this company.
    // The file is passed by name so that column() can read the same database.
    QVERIFY2(m_demo->start({11, 120, 2, 4, kFrom}, &error, m_file), qPrintable(error));
    // The tests call routes as the manager, so the sign-in has to come after the start and before
    // any of them.
    QVERIFY(m_demo->signInManager());
}

// Runs after each row too, so the server is gone before the next init removes the file and starts
// on the same name.
void TestDemoBigIds::cleanup()
{
    m_demo.reset();
}

// Reads the stored ids, without any shift: callers put them through wire() or compare them with
// storedId(). A statement that fails gives an empty list instead of an error, the same as one that
// finds no rows.
QList<qint64> TestDemoBigIds::column(const QString &sql) const
{
    standin::DemoConnection connection(m_file);
    // Declared after the connection so that it is destroyed first; a query must not outlive the
    // connection it runs on.
    QSqlQuery query(connection.database());
    QList<qint64> values;
    if (query.exec(sql)) {
        while (query.next())
            values << query.value(0).toLongLong();
    }
    return values;
}

// Walks value depth first and appends to ids, which the caller owns and which is not cleared. The
// path grows on the way down, as in "app/clientposts.data[0].id", so that a failed check can say
// which field was wrong.
void TestDemoBigIds::collectIds(const QJsonValue &value, const QString &where, QList<QPair<QString, qint64>> *ids)
{
    // The codes of the city list and the vendor's app catalogue are no ids.
    static const QSet<QString> codes{QStringLiteral("areaid"), QStringLiteral("districtid"), QStringLiteral("cityid"),
                                     QStringLiteral("appid")};
    // Only the elements are visited here, with their index added to the path. Bare numbers in a
    // list, as under "houseids", are not collected, because there is no key left to judge them by.
    if (value.isArray()) {
        const QJsonArray list = value.toArray();
        for (int i = 0; i < list.size(); ++i)
            collectIds(list.at(i), where + QStringLiteral("[%1]").arg(i), ids);
        return;
    }
    // toObject gives an empty object for a plain value, so the recursion ends here without a case
    // of its own.
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // The key is compared in lower case, since both "staffId" and "staffid" occur; the path
        // keeps the key as it was sent.
        const QString key = it.key().toLower();
        const QString at = where + QLatin1Char('.') + it.key();
        // The ending also catches words such as "paid". Those drop out only when RecordId::read
        // finds no id in their value.
        if ((key == QLatin1String("id") || key.endsWith(QLatin1String("id"))) && !codes.contains(key)) {
            RecordId id;
            if (RecordId::read(it.value(), &id))
                ids->append({at, id.value()});
        } else if (it.value().isArray() || it.value().isObject()) {
            collectIds(it.value(), at, ids);
        }
    }
}

void TestDemoBigIds::repliesCarryIdsShifted_data()
{
    // The expected text is compared byte by byte. QJsonObject writes its keys in sorted order, so
    // in a row whose ids change the expected keys must be sorted too, while a row without a change
    // expects its bytes back as they came, in whatever order.
    QTest::addColumn<QByteArray>("data");   // a reply's data as the route gives it
    QTest::addColumn<QByteArray>("wire");   // ... and as the client receives it
    QTest::newRow("number") << QByteArray(R"({"id":12,"storeid":101})") << QByteArray(R"({"id":3000000011,"storeid":3000000100})");
    QTest::newRow("text") << QByteArray(R"({"staffId":"1001"})") << QByteArray(R"({"staffId":"3000001000"})");
    // 0 stands for no record and must not become an id; shifting it would give 2999999999.
    // Negative, fractional, textual and empty values pass through as well.
    QTest::newRow("none, no whole number, no number")
        << QByteArray(R"({"id":0,"houseid":-5,"roomid":12.5,"userid":"abc","unitid":""})")
        << QByteArray(R"({"id":0,"houseid":-5,"roomid":12.5,"userid":"abc","unitid":""})");
    // Each part is shifted by itself and the empty part after the last comma stays empty: "7,"
    // becomes "3000000006,". The keys change places because the changed object is written anew.
    QTest::newRow("joined by ,") << QByteArray(R"({"viewer":"1001,1002","ids":"7,"})")
                                 << QByteArray(R"({"ids":"3000000006,","viewer":"3000001000,3000001001"})");
    QTest::newRow("a list") << QByteArray(R"({"houseids":[3,4]})") << QByteArray(R"({"houseids":[3000000002,3000000003]})");
    // A string that holds JSON is opened, its ids shifted, and packed into a string again, so the
    // inner quotes must come out escaped as before.
    QTest::newRow("JSON text in a value")
        << QByteArray(R"({"content":"[{\"id\":2,\"name\":\"x\"}]"})")
        << QByteArray(R"({"content":"[{\"id\":3000000001,\"name\":\"x\"}]"})");
    // "district" and "price" do not end in "id", "cityid", "areaid" and "appid" are codes although
    // they do, and "paid" does but holds a word.
    QTest::newRow("codes and numbers that are no ids")
        << QByteArray(R"({"cityid":340100,"areaid":34010203,"district":340102,"appid":24,"price":238,"page":2,"paid":"paid"})")
        << QByteArray(R"({"cityid":340100,"areaid":34010203,"district":340102,"appid":24,"price":238,"page":2,"paid":"paid"})");
    // Not each "id" within JSON text is a record: 35 stays here, while the 2 in the "JSON text in
    // a value" row is shifted.
    QTest::newRow("a catalogue item") << QByteArray(R"({"showtype":"[{\"choose\":true,\"id\":35}]"})")
                                      << QByteArray(R"({"showtype":"[{\"choose\":true,\"id\":35}]"})");
    // The id=4 is part of an address, not a field of the reply, so the string must come through
    // whole.
    QTest::newRow("an address") << QByteArray(R"({"photo":"{root}files/estatephoto.jpg?id=4&key=k"})")
                                << QByteArray(R"({"photo":"{root}files/estatephoto.jpg?id=4&key=k"})");
}

void TestDemoBigIds::repliesCarryIdsShifted()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, wire);
    // Works on a translator of its own and not on the served company, so a failure here points at
    // the translation and not at a route.
    const standin::WireIds ids(kFrom);
    // replyBody takes the whole reply, so the data is wrapped in the usual envelope. Its keys
    // already stand in sorted order, and the envelope therefore reads the same whether or not it
    // is written anew.
    const QByteArray envelope = R"({"code":200,"data":)" + data + R"(,"message":""})";
    QCOMPARE(ids.replyBody(QStringLiteral("app/any"), envelope), R"({"code":200,"data":)" + wire + R"(,"message":""})");
}

void TestDemoBigIds::requestsReachTheRouteWithStoredIds_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("read");   // what the route reads
    // What a route reads in place of an id outside the given range. It must match no record, or a
    // wrong id would reach somebody's row.
    const QString none = QString::number(standin::WireIds::neverIssued);
    QTest::newRow("an id") << "id" << "3000000004" << "5";
    QTest::newRow("the first") << "storeid" << "3000000000" << "1";
    // 5 would be a valid stored id. It must not pass through unchanged, because then a cut or
    // unshifted id would quietly hit record 5.
    QTest::newRow("below the first") << "id" << "5" << none;
    QTest::newRow("past what the rows hold") << "id" << "9000000000000" << none;
    // 0 means no record in both directions, so it is not taken for an id below the first one.
    QTest::newRow("none stays none") << "storeid" << "0" << "0";
    QTest::newRow("joined") << "viewer" << "3000001000,3000001001" << "1001,1002";
    // Only the wrong part is replaced: 3000001000 still becomes 1001, while 12 becomes the id
    // never issued and leaves the refusal to the route.
    QTest::newRow("joined, one never given") << "shenpi" << "3000001000,12" << "1001," + none;
    QTest::newRow("JSON text") << "content" << R"([{"houseid":3000000009}])" << R"([{"houseid":10}])";
    // The value looks like a wire id, but the field is none, so a price of that size must arrive
    // unchanged.
    QTest::newRow("no id") << "price" << "3000000004" << "3000000004";
}

void TestDemoBigIds::requestsReachTheRouteWithStoredIds()
{
    QFETCH(QString, field);
    QFETCH(QString, sent);
    QFETCH(QString, read);
    standin::Request request;
    request.path = QStringLiteral("app/any");
    request.form.append({field, sent});
    // The same pair goes into the form and into the query, as a route may read either. It is
    // percent-encoded here because the JSON row holds quotes and brackets that cannot stand raw in
    // a query.
    request.query = QUrl::toPercentEncoding(field) + '=' + QUrl::toPercentEncoding(sent);
    // toStored changes the request in place, so the reads below see the translated values.
    standin::WireIds(kFrom).toStored(request);
    QCOMPARE(request.field(field), read);
    QCOMPARE(request.queryField(field), read);
}

void TestDemoBigIds::everyRecordIdPassesAnInt()
{
    const standin::DemoAccount manager = m_demo->company().demoAccount();
    const SessionOutcome signIn = call(QStringLiteral("userinfo/signin"),
                                       FormBody().add("phone", manager.phone).add("password", manager.password));
    QVERIFY2(signIn.success, qPrintable(signIn.message));
    // The reply has to name the same person and company as the stored records, each shifted once;
    // being large is not enough.
    QCOMPARE(RecordId::of(signIn.data.toObject().value("userid")).value(), wire(manager.staffId));
    QCOMPARE(RecordId::of(signIn.data.toObject().value("companyid")).value(), wire(m_demo->company().companyId()));

    const struct
    {
        const char *path;
        FormBody body;
    } pages[] = {
        {"app/synchousebook", FormBody().add("lasttime", "").add("pageindex", 1)},
        {"app/clientposts", FormBody().add("type", "3").add("pageindex", 1).add("pagesize", 20)},
        {"workcenter/stafflist", FormBody()},
        {"workcenter/allstaff", FormBody()},
    };
    for (const auto &page : pages) {
        const SessionOutcome outcome = call(QLatin1String(page.path), page.body);
        QVERIFY2(outcome.success, page.path);
        QList<QPair<QString, qint64>> ids;
        collectIds(outcome.data, QLatin1String(page.path), &ids);
        // Without enough ids the loop below would have nothing to check and the page would pass
        // unread.
        QVERIFY2(ids.size() > 10, page.path);
        for (const auto &id : qAsConst(ids))
            QVERIFY2(id.second >= kFrom, qPrintable(QStringLiteral("%1 = %2").arg(id.first).arg(id.second)));
    }

    // A customer's page opens by the id its list gave.
    const QJsonObject first = call(QStringLiteral("app/clientposts"),
                                   FormBody().add("type", "3").add("pageindex", 1).add("pagesize", 1))
                                  .data.toObject().value("data").toArray().first().toObject();
    // Sends back the id exactly as the list gave it. The reply must repeat that id and also show
    // the same name, which proves that the right record was opened and the number not merely
    // echoed.
    const qint64 customer = RecordId::of(first.value("id")).value();
    const SessionOutcome detail = call(QStringLiteral("app/clientdetails"), FormBody().add("id", customer));
    QVERIFY2(detail.success, qPrintable(detail.message));
    QCOMPARE(RecordId::of(detail.data.toObject().value("id")).value(), customer);
    QCOMPARE(detail.data.toObject().value("name").toString(), first.value("name").toString());
}

void TestDemoBigIds::referencesNameTheRecordsListed()
{
    // The staff list names the stores and jobs the company has, each by the
    // id its own list gives it, and every member once by his own id.
    QSet<qint64> stores;
    for (const QJsonValue &store : call(QStringLiteral("workcenter/allstaff")).data.toArray())
        stores.insert(RecordId::of(store.toObject().value("id")).value());
    QSet<qint64> storedStores;
    for (qint64 id : column(QStringLiteral("select id from store where companyid = %1").arg(m_demo->company().companyId())))
        storedStores.insert(wire(id));
    // Equal sets mean that no store is missing and none is added, and that each stored id went
    // through the same shift once.
    QCOMPARE(stores, storedStores);

    QSet<qint64> staff;
    for (const QJsonValue &member : call(QStringLiteral("workcenter/stafflist")).data.toArray()) {
        const QJsonObject row = member.toObject();
        // stores was filled from another reply, so a reference shifted differently from the
        // record's own id would not be found in it.
        QVERIFY2(stores.contains(RecordId::of(row.value("storeid")).value()), qPrintable(row.value("name").toString()));
        staff.insert(RecordId::of(row.value("id")).value());
    }
    QVERIFY(staff.contains(wire(m_demo->company().demoAccount().staffId)));
    QSet<qint64> jobs;
    for (const QJsonValue &job : call(QStringLiteral("workcenter/jobposts")).data.toArray())
        jobs.insert(RecordId::of(job.toObject().value("id")).value());
    for (const QJsonValue &member : call(QStringLiteral("workcenter/stafflist")).data.toArray())
        QVERIFY(jobs.contains(RecordId::of(member.toObject().value("jobid")).value()));

    // A listing names its estate and building as the estate list gives them,
    // and a user's favourites, joined by ",", name listings of the page.
    const QJsonObject sync = call(QStringLiteral("app/synchousebook"), FormBody().add("lasttime", "").add("pageindex", 1))
                                 .data.toObject();
    QSet<qint64> estates;
    QSet<qint64> buildings;
    for (const QJsonValue &estate : sync.value("community").toArray()) {
        estates.insert(RecordId::of(estate.toObject().value("id")).value());
        for (const QJsonValue &building : estate.toObject().value("building").toArray())
            buildings.insert(RecordId::of(building.toObject().value("id")).value());
    }
    QSet<qint64> listings;
    for (const QJsonValue &listing : sync.value("housebook").toArray()) {
        const QJsonObject row = listing.toObject();
        listings.insert(RecordId::of(row.value("id")).value());
        QVERIFY(estates.contains(RecordId::of(row.value("mycommunityid")).value()));
        // The buildings come nested in their estates, and a listing names one by "dongid"; both
        // sides must have been shifted alike for the lookup to succeed.
        QVERIFY(buildings.contains(RecordId::of(row.value("dongid")).value()));
        QVERIFY(stores.contains(RecordId::of(row.value("storeid")).value()));
    }
    const QString favourites = sync.value("collection").toString();
    // Splitting an empty string would still give one part, which reads as 0, so the demo user
    // needs at least one favourite for this check.
    QVERIFY(!favourites.isEmpty());
    // The parts are read as 64-bit numbers; toInt would give 0 for ids of this size.
    for (const QString &id : favourites.split(QLatin1Char(',')))
        QVERIFY2(listings.contains(id.toLongLong()), qPrintable(favourites));
}

void TestDemoBigIds::codesStayAsShipped()
{
    // Stores keep the city list's codes; a job's rights keep the vendor's
    // right items, which the client knows by number.
    const QJsonObject store = call(QStringLiteral("workcenter/allstaff")).data.toArray().first().toObject();
    QVERIFY(jsonfields::number(store.value("districtid")) > 340000);
    QVERIFY(jsonfields::number(store.value("areaid")) > 34000000);
    const QJsonObject district = call(QStringLiteral("app/getdistric")).data.toArray().first().toObject();
    QVERIFY(jsonfields::number(district.value("id")) > 340000);
    QVERIFY(jsonfields::number(district.value("area").toArray().first().toObject().value("id")) > 34000000);
    const QJsonArray modules = call(QStringLiteral("workcenter/currentauth")).data.toArray();
    QVERIFY(!modules.isEmpty());
    const QJsonObject first = modules.first().toObject();
    // Exact numbers are compared: shifted by mistake, either 1 would read 3000000000.
    QCOMPARE(jsonfields::number(first.value("id")), 1);
    QCOMPARE(jsonfields::number(first.value("content").toArray().first().toObject().value("id")), 1);

    // The left bar, the app centre's catalogue and the apps a company or a
    // job shows name the vendor's apps, which the client knows by number;
    // what the client saves back names them alike.
    const QJsonArray bar = call(QStringLiteral("app/appnavigation")).data.toArray();
    QVERIFY(!bar.isEmpty());
    for (const QJsonValue &app : bar)
        QVERIFY2(jsonfields::number(app.toObject().value("id")) > 0, qPrintable(QJsonDocument(app.toObject()).toJson()));
    // One known app is looked for by its exact number, since a shifted 21 would come as
    // 3000000020.
    QVERIFY(std::any_of(bar.begin(), bar.end(), [](const QJsonValue &app) { return app.toObject().value("id") == 21; }));
    const QJsonArray catalogue = call(QStringLiteral("softpack/pcappposts")).data.toArray();
    // all_of is true for an empty list, so the list must be shown to hold something first.
    QVERIFY(!catalogue.isEmpty());
    QVERIFY(std::all_of(catalogue.begin(), catalogue.end(),
                        [](const QJsonValue &app) { return jsonfields::number(app.toObject().value("id")) > 0; }));
    // The items come as JSON text within the reply, so they are parsed a second time before their
    // ids can be read.
    const QString items = call(QStringLiteral("softpack/getappconfig")).data.toObject().value("appitem").toString();
    const QJsonArray shown = QJsonDocument::fromJson(items.toUtf8()).array();
    QVERIFY(!shown.isEmpty());
    QVERIFY(std::all_of(shown.begin(), shown.end(),
                        [](const QJsonValue &app) { return jsonfields::number(app.toObject().value("id")) > 0; }));
    // Sends the text back just as it came and expects to read the same again. An item translated
    // in one direction only would come back with another number.
    QVERIFY(call(QStringLiteral("softpack/appconfig"), FormBody().add("appitem", items)).success);
    QCOMPARE(call(QStringLiteral("softpack/getappconfig")).data.toObject().value("appitem").toString(), items);
    // "21,1" has the form of a joined id list but names apps. Taken for record ids, both numbers
    // would lie below the first one given and be lost.
    QVERIFY(call(QStringLiteral("app/appnavigationset"), FormBody().add("apps", "21,1")).success);
    QCOMPARE(call(QStringLiteral("app/appnavigation")).data.toArray().first().toObject().value("id"), QJsonValue(21));
}

void TestDemoBigIds::companyFileCarriesTheSameIds()
{
    // The file a far-behind client takes as its company database names its
    // listings, estates, buildings and company as the replies do.
    const QString path = m_dir.filePath(QStringLiteral("client.db"));
    QString error;
    QVERIFY2(m_demo->company().writeCompanyFile(path, &error), qPrintable(error));
    const QJsonObject sync = call(QStringLiteral("app/synchousebook"), FormBody().add("lasttime", "").add("pageindex", 1))
                                 .data.toObject();
    QSet<qint64> listings;
    for (const QJsonValue &listing : sync.value("housebook").toArray())
        listings.insert(RecordId::of(listing.toObject().value("id")).value());
    QSet<qint64> estates;
    for (const QJsonValue &estate : sync.value("community").toArray())
        estates.insert(RecordId::of(estate.toObject().value("id")).value());

    standin::DemoConnection file(path);
    QSqlQuery query(file.database());
    QVERIFY(query.exec(QStringLiteral("select id, mycommunityid from house")));
    QSet<qint64> filed;
    while (query.next()) {
        filed.insert(query.value(0).toLongLong());
        QVERIFY(estates.contains(query.value(1).toLongLong()));
    }
    // The file and the reply must name the same listings. This needs the first page of the sync to
    // carry them all, so a demo size that spills onto a second page would break the comparison.
    QCOMPARE(filed, listings);
    // exec leaves the query before its first row, so next has to succeed before a value can be
    // read.
    QVERIFY(query.exec(QStringLiteral("select companyid from company_config")) && query.next());
    QCOMPARE(query.value(0).toLongLong(), wire(m_demo->company().companyId()));
}

void TestDemoBigIds::writeNamingAnIdNeverGivenIsRefused_data()
{
    QTest::addColumn<qint64>("id");
    // The stored id of a customer: what a client that cut the id would send.
    QTest::newRow("below the first id") << qint64(5);
    // 2999999999 would turn into stored id 0, one step under the first record.
    QTest::newRow("just below") << kFrom - 1;
    // 3900000000 lies in the shifted range and would turn into 900000001, which no customer has.
    QTest::newRow("past every record") << kFrom + 900000000LL;
}

void TestDemoBigIds::writeNamingAnIdNeverGivenIsRefused()
{
    QFETCH(qint64, id);
    // Counted before the call, so that the comparison at the end shows that the refused write left
    // no row behind.
    const QList<qint64> before = column(QStringLiteral("select count(*) from followup"));
    const SessionOutcome added =
        call(QStringLiteral("app/followadd"), FormBody().add("id", id).add("type", 9).add("content", QStringLiteral("回访")));
    QVERIFY(!added.success);
    // The message says that the customer does not exist or was deleted. Checking it keeps a
    // refusal for some other reason from passing as this one.
    QCOMPARE(added.message, QStringLiteral("客户不存在或已删除"));
    QCOMPARE(column(QStringLiteral("select count(*) from followup")), before);
}

void TestDemoBigIds::writeWithWholeIdsLandsOnItsRecords()
{
    // A follow-up of a rent customer, by the id its list gave.
    const QJsonObject customer = call(QStringLiteral("app/clientposts"),
                                      FormBody().add("type", "4").add("pageindex", 1).add("pagesize", 1))
                                     .data.toObject().value("data").toArray().first().toObject();
    const qint64 id = RecordId::of(customer.value("id")).value();
    QVERIFY(id >= kFrom);
    const SessionOutcome added =
        call(QStringLiteral("app/followadd"), FormBody().add("id", id).add("type", 9).add("content", QStringLiteral("回访一次")));
    QVERIFY2(added.success, qPrintable(added.message));
    // The row is found by its text, so no other follow-up may have the same content: a second
    // match would make the list longer than the one expected.
    QCOMPARE(column(QStringLiteral("select objectid from followup where content = '回访一次'")),
             QList<qint64>{m_demo->company().storedId(id)});
    // The write also has to reach the customer's own row, which keeps the text of the follow-up,
    // so both tables are checked against the same stored id.
    QCOMPARE(column(QStringLiteral("select count(*) from customer where id = %1 and follows = '回访一次'")
                        .arg(m_demo->company().storedId(id))),
             QList<qint64>{1});

    // A notice to two chosen colleagues, their ids joined by ",".
    QList<qint64> chosen;
    for (const QJsonValue &member : call(QStringLiteral("workcenter/stafflist")).data.toArray())
        chosen << RecordId::of(member.toObject().value("id")).value();
    // Leaves out the first member and takes the next two. mid returns fewer when the list is
    // short, which the size check catches before at() is used.
    chosen = chosen.mid(1, 2);
    QCOMPARE(chosen.size(), 2);
    const SessionOutcome sent = call(QStringLiteral("workcenter/addnotice"),
                                     FormBody()
                                         .add("viewer", QStringLiteral("%1,%2").arg(chosen.at(0)).arg(chosen.at(1)))
                                         .add("title", QStringLiteral("周会通知"))
                                         .add("content", QStringLiteral("周五下午三点开会")));
    QVERIFY2(sent.success, qPrintable(sent.message));
    // A member given another job, the job named by its id under "job".
    qint64 job = 0;
    // The loop does not stop at a match, so the last fitting job counts; if none fits, job stays 0
    // and the check after the loop fails.
    for (const QJsonValue &row : call(QStringLiteral("workcenter/jobposts")).data.toArray()) {
        if (jsonfields::number(row.toObject().value("ismanager")) == 0 && row.toObject().value("name").toString() == QStringLiteral("置业顾问"))
            job = RecordId::of(row.toObject().value("id")).value();
    }
    QVERIFY(job >= kFrom);
    const SessionOutcome moved =
        call(QStringLiteral("workcenter/staffjobedit"), FormBody().add("id", chosen.at(1)).add("job", job));
    QVERIFY2(moved.success, qPrintable(moved.message));
    QCOMPARE(column(QStringLiteral("select jobid from staff where id = %1").arg(m_demo->company().storedId(chosen.at(1)))),
             QList<qint64>{m_demo->company().storedId(job)});

    // The query returns the receivers in ascending order of their stored ids, so the expected ids
    // are sorted before the comparison.
    QList<qint64> stored{m_demo->company().storedId(chosen.at(0)), m_demo->company().storedId(chosen.at(1))};
    std::sort(stored.begin(), stored.end());
    // The newest message is taken to be the notice sent above, so no call between that one and
    // this query may create another message.
    QCOMPARE(column(QStringLiteral("select staffid from recipient where messageid = "
                                   "(select max(id) from message) order by staffid")),
             stored);
}

QTEST_MAIN(TestDemoBigIds)
#include "tst_demobigids.moc"
