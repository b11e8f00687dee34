/*
 * Checks that pictures stored by the demo company can still be reached when its database is served
 * again on another port. One database is made at the start and copied for each row;
 * writeFirstRun() serves the copy, performs the row's write and records the picture's path and
 * bytes. One test then reopens the file on a second server and follows the address it answers,
 * while another searches the database for the first server's address. The last two tests plant
 * addresses of an earlier run by SQL and expect opening and serving the company, as well as later
 * writes, to clear them.
 */
#include "tests/support/DemoStandin.h"
#include "tests/support/TestSupport.h"

#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using standin::DemoCompany;
using standin::StandinServer;

namespace {

using Fields = QList<QPair<QString, QString>>;

// The picture's bytes and status as the server under root answers them.
QPair<int, QByteArray> fetch(const QString &address)
{
    // Uses its own manager without a proxy and sends no login cookies, so it sees the file as a
    // plain request would.
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(address)));
    // The wait runs the event loop, without which the reply could not arrive. If no HTTP answer
    // comes the status attribute is missing and reads as 0, so callers that expect 200 fail.
    QTest::qWaitFor([reply] { return reply->isFinished(); }, kTestWaitMs);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray bytes = reply->readAll();
    reply->deleteLater();
    return {status, bytes};
}

// A picture uploaded through the client's own upload to path, with the
// form's other fields; its address as the server answered it, empty on failure.
QString uploaded(const QString &address, const QString &folder, const QList<QPair<QString, QString>> &fields)
{
    const QString file = folder + QStringLiteral("/face.png");
    QImage face(24, 24, QImage::Format_RGB32);
    face.fill(Qt::darkCyan);
    if (!face.save(file))
        return QString();
    NetRequestObjecet request;
    request.disableAlerts();
    // The spy has to be connected before the upload starts, so that the signal cannot be missed.
    QSignalSpy success(&request, &NetRequestObjecet::fileUploadSuccess);
    // A map keeps one value for each name and sorts by name, so a field given twice would be sent
    // once, with the last value.
    QMap<QString, QString> extra;
    for (const auto &field : fields)
        extra.insert(field.first, field.second);
    request.uploadFile(address, file, extra);
    // Just the success signal is watched. An upload that fails is noticed when the wait runs out,
    // and the caller gets the empty address.
    if (!success.wait(kTestWaitMs))
        return QString();
    return success.first().first().toString();
}

// Filled in by writeFirstRun(), partly before and partly after the row's write. A 0 means not
// looked up or not answered, and filled() would then insert a literal 0.
struct Ids
{
    int estate = 0;
    int listing = 0;
    int me = 0;
    int written = 0;
    int contract = 0;
    int certificateType = 0;
    // A custom app of the demo in picture mode, as the client loaded it.
    int app = 0;
    QString appContent;
};

// "%pic" the picture's address, "%estate" an estate's id, "%listing" a
// listing's, "%me" the signed-in manager's, "%id" the id the write answered,
// "%contract" a sale contract's and "%ctype" its first certificate type,
// "%app" a demo custom app's id and "%appcontent" its content as read.
Fields filled(const Fields &fields, const QString &picture, const Ids &ids)
{
    Fields out;
    for (const auto &field : fields) {
        QString value = field.second;
        // %appcontent must be replaced before %app, which is its beginning: with app 12 the other
        // order would turn it into "12content". The replacements run one after another over the
        // same text, so a new placeholder must not begin with one that is replaced before it.
        value.replace(QLatin1String("%appcontent"), ids.appContent)
            .replace(QLatin1String("%app"), QString::number(ids.app))
            .replace(QLatin1String("%pic"), picture)
            .replace(QLatin1String("%estate"), QString::number(ids.estate))
            .replace(QLatin1String("%listing"), QString::number(ids.listing))
            .replace(QLatin1String("%me"), QString::number(ids.me))
            .replace(QLatin1String("%contract"), QString::number(ids.contract))
            .replace(QLatin1String("%ctype"), QString::number(ids.certificateType))
            .replace(QLatin1String("%id"), QString::number(ids.written));
        out.append({field.first, value});
    }
    return out;
}

QByteArray body(const Fields &fields)
{
    // The fields keep their order, and a name that occurs twice is added twice.
    FormBody form;
    for (const auto &field : fields)
        form.add(field.first, field.second);
    return form;
}

QString textOf(const QJsonValue &value)
{
    // Qt writes slashes in JSON unescaped, so an address can be searched for in the result as it
    // is, even inside a text that itself holds JSON. A value that is neither object, array nor
    // text gives an empty string.
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return value.toString();
}

// Every text value of the database in file that holds needle, as
// "table.column: text".
QStringList textsNaming(const QString &file, const QString &needle)
{
    QStringList found;
    // Connection names are global in Qt. The address of a local variable sets this one apart from
    // the connection the company uses.
    const QString name = QStringLiteral("scan-%1").arg(quintptr(&found));
    {
        // The handle and the query live in this block so that they are gone when removeDatabase()
        // runs below.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        // The file is being served while it is scanned, so the scan opens it read-only and cannot
        // alter what it inspects.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        // Failures are returned as entries of the list. Callers expect an empty list, so a scan
        // that could not look fails the test instead of passing for "nothing found".
        if (!db.open())
            return {QStringLiteral("cannot open %1: %2").arg(file, db.lastError().text())};
        QSqlQuery query(db);
        for (const QString &table : db.tables()) {
            const QSqlRecord columns = db.record(table);
            for (int i = 0; i < columns.count(); ++i) {
                const QString column = columns.fieldName(i);
                // Names of tables and columns cannot be bound as values and are therefore put into
                // the text in quotes, while the needle is bound. instr() compares literally, so a
                // % or _ in the needle is no wildcard as it would be with LIKE; typeof leaves out
                // numbers and blobs.
                query.prepare(QStringLiteral("select \"%2\" from \"%1\" where typeof(\"%2\") = 'text' and instr(\"%2\", ?) > 0")
                                  .arg(table, column));
                query.addBindValue(needle);
                // A failed query is listed too, for the same reason as a failed open.
                if (!query.exec())
                    found << QStringLiteral("%1.%2: %3").arg(table, column, query.lastError().text());
                while (query.next())
                    found << QStringLiteral("%1.%2: %3").arg(table, column, query.value(0).toString().left(300));
            }
        }
    }
    QSqlDatabase::removeDatabase(name);
    return found;
}

} // namespace

// Pictures saved through the demo company's routes lead to their files when
// the same company is opened again on a server with another port, as
// `./run.sh` does on every start.
class TestDemoPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void savedPictureSurvivesRestart_data();
    void savedPictureSurvivesRestart();
    void storedTextsNameNoAddress_data();
    void storedTextsNameNoAddress();
    void earlierRunsAddressesHeal();
    void earlierRootOfEveryServedFolderHeals_data();
    void earlierRootOfEveryServedFolderHeals();

private:
    // One demo company made once; every row starts from a copy of its file.
    QTemporaryDir m_folder;
    // Path of the database made by initTestCase(). The tests copy it and do not open it
    // themselves, so each of them starts from the same content.
    QString m_made;
    // It holds the app root and the recorded alerts for the whole row.
    struct FirstRun
    {
        // The order of the members counts: they are destroyed from the last to the first, so the
        // server stops before its accounts and company go, the company closes before its folder is
        // deleted, and the app root lasts longest.
        TempAppRoot root;
        RecordingRequestUi ui;
        QTemporaryDir folder;
        QString file;
        std::unique_ptr<DemoCompany> company;
        std::unique_ptr<standin::DemoAccounts> accounts;
        std::unique_ptr<StandinServer> server;
        QString phone;
        Ids ids;
        // Relative to the server's root, without a leading slash, so the same path can be appended
        // to the root of the first run and of the second.
        QString path;
        QPair<int, QByteArray> original;
    };
    // Reports failures through QVERIFY, which leaves this method but not its caller. A test has to
    // ask currentTestFailed() before it uses the run.
    void writeFirstRun(FirstRun &run);
};

// storedTextsNameNoAddress_data() uses this table as well, so a new row adds a case to both tests.
// A row names a write, the read that must show the picture afterwards and, where needed, a second
// write in between.
void TestDemoPictures::savedPictureSurvivesRestart_data()
{
    // An upload sends a picture file with its fields; the other writes the
    // address of one of the stand-in's pictures ("%pic").
    QTest::addColumn<bool>("upload");
    QTest::addColumn<QString>("writePath");
    QTest::addColumn<Fields>("writeFields");
    QTest::addColumn<QString>("readPath");
    QTest::addColumn<Fields>("readFields");
    // What else the first run writes before the read shows the picture (none: "").
    QTest::addColumn<QString>("alsoPath");
    QTest::addColumn<Fields>("alsoFields");

    // Two addresses in one field, separated by a comma. The & in the second belongs to the address
    // and has to survive the form encoding.
    QTest::newRow("profile") << false << "mtore/companyinfoaddmod"
                             << Fields{{"content", "公司简介"}, {"address", "黄山路1号"}, {"tel", "0551-1234567"},
                                       {"photos", "%pic,%pic&hd=1"}}
                             << "mtore/companyinfo" << Fields{} << QString() << Fields{};
    QTest::newRow("advert") << false << "mtore/lunboadd"
                            << Fields{{"title", "广告"}, {"photo", "%pic"}, {"type", "0"}, {"itemid", "0"}}
                            << "mtore/lunboposts" << Fields{} << QString() << Fields{};
    QTest::newRow("app icon") << false << "mtore/customappadd" << Fields{{"name", "看房"}, {"photo", "%pic"}, {"content", "说明"}}
                              << "mtore/appposts" << Fields{} << QString() << Fields{};
    // Addresses inside stored texts: a custom app in picture mode keeps its
    // pictures in a JSON content, and a text may name a picture.
    QTest::newRow("custom app pictures")
        << false << "mtore/customappadd"
        << Fields{{"name", "图片"}, {"photo", "%pic"}, {"content", R"([{"photo":"%pic","sort":0}])"}}
        << "mtore/appposts" << Fields{} << QString() << Fields{};
    // Sends the app's content back just as it was read, so the addresses inside it carry this
    // run's root and must be recognised within a JSON text.
    QTest::newRow("demo custom app submitted untouched")
        << false << "mtore/CustomAppmodify"
        << Fields{{"id", "%app"}, {"name", "服务"}, {"photo", "%pic"}, {"content", "%appcontent"}}
        << "mtore/appposts" << Fields{} << QString() << Fields{};
    QTest::newRow("profile text naming a picture")
        << false << "mtore/companyinfoaddmod"
        << Fields{{"content", "门店照片见 %pic"}, {"address", "黄山路1号"}, {"tel", "0551-1234567"}, {"photos", "%pic"}}
        << "mtore/companyinfo" << Fields{} << QString() << Fields{};
    // The notice to read back is the one just written, so its id comes from the answer to the
    // write by way of %id.
    QTest::newRow("notice text naming a picture")
        << false << "workcenter/addnotice"
        << Fields{{"viewer", "%me"}, {"title", "门店照片"}, {"content", "照片在此：%pic"}}
        << "workcenter/infodetails" << Fields{{"id", "%id"}} << QString() << Fields{};
    QTest::newRow("new house introduction")
        << false << "nhouse/updatemaidian" << Fields{{"id", "3006"}, {"content", R"(<p><img src="%pic"/></p>)"}}
        << "nhouse/nhmaidian" << Fields{{"id", "3006"}} << QString() << Fields{};
    QTest::newRow("new house coupon")
        << false << "nhouse/updateyhqphoto" << Fields{{"nhid", "3006"}, {"yhqshow", "1"}, {"photo", "%pic"}, {"yhmoney", "100"}}
        << "nhouse/getyhqphoto" << Fields{{"nhid", "3006"}} << QString() << Fields{};
    QTest::newRow("new house site plan")
        << false << "nhouse/nhloudongphoto" << Fields{{"nhid", "3005"}, {"photo", "%pic"}, {"hdphoto", "%pic&hd=1"}}
        << "nhouse/nhloudongposts" << Fields{{"nhid", "3005"}} << QString() << Fields{};
    QTest::newRow("new house album")
        << false << "nhouse/nhphotoadd"
        << Fields{{"nhid", "3015"}, {"type", "9"}, {"photoinfo", R"([{"hdphoto":"%pic&hd=1","photo":"%pic","title":"t"}])"}}
        << "nhouse/nhphtotposts" << Fields{{"nhid", "3015"}, {"type", "9"}} << QString() << Fields{};
    QTest::newRow("product photo") << false << "apptwo/fiphoto" << Fields{{"id", "1"}, {"photos", "%pic"}}
                                   << "apptwo/fidetail" << Fields{{"id", "1"}} << QString() << Fields{};
    QTest::newRow("floor plan") << false << "jinggeng/huxingadd"
                                << Fields{{"comid", "%estate"}, {"title", "两室"}, {"photo", "%pic"}, {"mianji", "88"},
                                          {"shi", "2"}, {"ting", "1"}, {"wei", "1"}}
                                << "jinggeng/huxingposts" << Fields{{"comid", "%estate"}} << QString() << Fields{};
    QTest::newRow("circle listing photos")
        << false << "app/housegroupadd"
        << Fields{{"name", "测试小区"}, {"types", "0"}, {"address", "测试路1号"}, {"floors", "3"}, {"allfloors", "18"},
                  {"price", "120"}, {"builtuparea", "90"}, {"purl", "%pic,%pic&hd=1"}}
        << "app/housegrouppostst" << Fields{{"type", "0"}, {"mtype", "1"}, {"pageindex", "1"}} << QString() << Fields{};
    QTest::newRow("notice pictures")
        << false << "workcenter/addnotice"
        << Fields{{"viewer", "%me"}, {"title", "值班安排"}, {"content", "见图"}, {"picture", "%pic,%pic&hd=1"}}
        << "workcenter/infodetails" << Fields{{"id", "%id"}} << QString() << Fields{};
    // An upload row has no %pic: the server picks the address, and the test follows the one it
    // answers. The two head photo rows share the write and differ in the route that shows the
    // result.
    QTest::newRow("head photo on the administration card")
        << true << "workCenter/updateheaderphoto" << Fields{} << "workcenter/companyInfo" << Fields{} << QString() << Fields{};
    QTest::newRow("head photo in the staff list")
        << true << "workCenter/updateheaderphoto" << Fields{} << "workcenter/stafflist" << Fields{} << QString() << Fields{};
    // The field is a JSON list with three entries that all name the same picture, so all three
    // occurrences have to be rewritten for the old root to disappear from the answer.
    QTest::newRow("portal listing photos")
        << false << "anxuan/companyhousemodify"
        << Fields{{"id", "1"}, {"xiaoquId", "5801"}, {"title", "阳光花园 三室两厅 南北通透 诚心出售"}, {"jiage", "1200000"},
                  {"shi", "3"}, {"ting", "2"}, {"wei", "1"}, {"mianji", "89"}, {"zonglouceng", "18"}, {"suozailouceng", "5"},
                  {"pic", R"([{"category":1,"url":"%pic","iscover":1},{"category":1,"url":"%pic","iscover":0},)"
                          R"({"category":1,"url":"%pic","iscover":0}])"}}
        << "anxuan/companyhousedetail" << Fields{{"id", "1"}} << QString() << Fields{};
    QTest::newRow("estate photos") << false << "app/aloneupphoto" << Fields{{"id", "%estate"}, {"purl", "%pic"}}
                                   << "app/synchouseInfo" << Fields{{"communitykey", "picture"}} << QString() << Fields{};
    QTest::newRow("listing description pictures")
        << false << "app/housebookeditdes"
        << Fields{{"id", "%listing"}, {"describespicture", R"([{"frist":true,"url":"%pic"}])"}}
        << "app/synchouseInfo" << Fields{{"housekey", "describespicture"}} << QString() << Fields{};
    QTest::newRow("survey photos")
        << false << "fd/hbpictureadd"
        << Fields{{"itemid", "%listing"}, {"content", R"([{"type":1,"photo":[{"url":"%pic","title":"客厅"}]}])"}}
        << "fd/photonavigation" << Fields{{"itemid", "%listing"}} << QString() << Fields{};
    // %contract and %ctype have values here because writeFirstRun() looks them up for write paths
    // that begin with "itcontract/".
    QTest::newRow("certificates")
        << false << "itcontract/contractpictureadds"
        << Fields{{"addtype", "1"}, {"contractid", "%contract"}, {"type", "%ctype"},
                  {"content", R"([{"title":"身份证","usertype":1,"url":"%pic"}])"}}
        << "itcontract/contractpictureposts" << Fields{{"addtype", "1"}, {"contractid", "%contract"}} << QString() << Fields{};
    // The upload helper sends its small PNG here too; the row is about the address that is
    // answered and kept, not about playing a video.
    QTest::newRow("listing video") << true << "fd/uploadvod" << Fields{{"id", "%listing"}} << "fd/photonavigation"
                                   << Fields{{"itemid", "%listing"}} << QString() << Fields{};
    // %listing2 is no placeholder of its own: filled() replaces the %listing in it and the 2 stays
    // behind, so listing 7 is read as "72".
    QTest::newRow("entrust record pictures")
        << false << "fd/hbweituo"
        << Fields{{"itemid", "%listing"}, {"picturecontent", R"({"contract":"%pic"})"}, {"remark", "委托书"}}
        << "fd/hbfendandetail" << Fields{{"id", "%listing2"}} << QString() << Fields{};
    // Every route that answers a head photo, after an upload of the
    // signed-in manager's own.
    QTest::newRow("head photo on the signed-in user's card")
        << true << "workCenter/updateheaderphoto" << Fields{} << "account/initialize" << Fields{} << QString() << Fields{};
    // The extra write makes the signed-in manager the holder of a role on the listing; the read
    // looks at that listing, which has to show the photo uploaded just before.
    QTest::newRow("head photo of a listing's role holder")
        << true << "workCenter/updateheaderphoto" << Fields{} << "fd/Posts" << Fields{{"itemid", "%listing"}}
        << "fd/changeweihuren" << Fields{{"id", "%listing"}, {"staffid", "%me"}};
    QTest::newRow("head photo on the daily reports")
        << true << "workCenter/updateheaderphoto" << Fields{} << "app/nissinPosts" << Fields{{"type", "1"}, {"userid", "%me"}}
        << QString() << Fields{};
}

// Builds the database once for all rows. The company returned by create() is a temporary that is
// destroyed at the end of the statement, so the file is closed before the first copy is taken.
void TestDemoPictures::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_made = m_folder.filePath(QStringLiteral("made.db"));
    QString error;
    QVERIFY2(DemoCompany::create(m_made, smallDemoOptions(), &error), qPrintable(error));
}

// The first run of a row: a demo company in a file, served and signed in,
// the row's write (and what else it needs) done with a picture of this run's
// address; path is that picture's, original its bytes.
void TestDemoPictures::writeFirstRun(FirstRun &run)
{
    // QFETCH reads the row of the test that is running, so this method can be called only from
    // tests whose table has these columns.
    QFETCH(bool, upload);
    QFETCH(QString, writePath);
    QFETCH(Fields, writeFields);
    QFETCH(QString, alsoPath);
    QFETCH(Fields, alsoFields);

    QVERIFY(run.folder.isValid());
    run.file = run.folder.filePath(QStringLiteral("company.db"));
    // Each run writes to its own copy, so the rows cannot influence each other and may run in any
    // order.
    QVERIFY(QFile::copy(m_made, run.file));
    QString error;
    run.company = DemoCompany::open(run.file, &error);
    QVERIFY2(run.company, qPrintable(error));
    run.accounts = std::make_unique<standin::DemoAccounts>(*run.company);
    run.server = serveDemo(*run.company, run.accounts.get());
    QVERIFY(run.server);
    run.phone = run.company->demoAccount().phone;
    Ids &ids = run.ids;
    // first() requires a non-empty list, so the demo options must produce at least one estate and
    // one listing.
    ids.estate = run.company->estateIds().first();
    ids.listing = run.company->listingIds().first();
    ids.me = run.company->demoAccount().staffId;
    const QString rootUrl = run.server->rootUrl();

    // A picture of the stand-in's own, under this run's address.
    run.path = QStringLiteral("files/kfjphoto.svg?n=%1").arg(700 + QString(QTest::currentDataTag()).size());
    QVERIFY(signInAt(rootUrl, run.phone, QStringLiteral("demo1234")));
    // Contracts and certificate types are asked for over the server's own routes, which needs the
    // sign-in above. The second request depends on the contract id found by the first.
    if (writePath.startsWith(QLatin1String("itcontract/"))) {
        const SessionOutcome contracts = sessionCall(rootUrl + QStringLiteral("app/scontractposts"),
                                                     FormBody().add(QStringLiteral("pageindex"), 1));
        QVERIFY2(contracts.success, qPrintable(contracts.message));
        // at(0) on an empty array gives an undefined value and the chain ends in 0, which the
        // check below the second request turns into a failure.
        ids.contract = contracts.data.toObject().value("data").toArray().at(0).toObject().value("id").toInt();
        const SessionOutcome types = sessionCall(rootUrl + QStringLiteral("itcontract/contractpictureposts"),
                                                 FormBody().add(QStringLiteral("addtype"), 1).add(QStringLiteral("contractid"), ids.contract));
        QVERIFY2(types.success, qPrintable(types.message));
        ids.certificateType = types.data.toArray().at(0).toObject().value("id").toInt();
        QVERIFY(ids.contract > 0 && ids.certificateType > 0);
    }
    // The comparison is case-sensitive, so it applies to "mtore/CustomAppmodify" and not to
    // "mtore/customappadd", which creates an app and needs none to exist.
    if (writePath.startsWith(QLatin1String("mtore/CustomApp"))) {
        // The demo's custom app in picture mode, as the settings page loads it.
        const SessionOutcome apps = sessionCall(rootUrl + QStringLiteral("mtore/appposts"));
        QVERIFY2(apps.success, qPrintable(apps.message));
        for (const QJsonValue &app : apps.data.toArray()) {
            if (app.toObject().value("title").toString() == QStringLiteral("服务")) {
                ids.app = app.toObject().value("id").toInt();
                ids.appContent = app.toObject().value("content").toString();
            }
        }
        // Besides finding the app, this makes sure that its content really carries addresses of
        // this run; otherwise sending it back untouched would prove nothing.
        QVERIFY2(ids.app > 0 && ids.appContent.contains(rootUrl), qPrintable(ids.appContent));
    }
    if (upload) {
        // The picture argument is empty, since an upload has no address until the server has
        // answered.
        const QString address = uploaded(rootUrl + writePath, run.folder.path(), filled(writeFields, QString(), ids));
        QVERIFY2(address.startsWith(rootUrl), qPrintable(address));
        run.path = address.mid(rootUrl.size());
    } else {
        const SessionOutcome saved = sessionCall(rootUrl + writePath, body(filled(writeFields, rootUrl + run.path, ids)));
        QVERIFY2(saved.success, qPrintable(saved.message));
        // Stays 0 when the answer is not an object or has no id, which is fine for rows that do
        // not use %id.
        ids.written = saved.data.toObject().value(QLatin1String("id")).toInt();
    }
    // Comes after the main write, so that a row can bring an uploaded picture into the place where
    // its read looks.
    if (!alsoPath.isEmpty()) {
        const SessionOutcome also = sessionCall(rootUrl + alsoPath, body(filled(alsoFields, QString(), ids)));
        QVERIFY2(also.success, qPrintable(also.message));
    }
    run.original = fetch(rootUrl + run.path);
    // The picture must load in the first run already, or the comparison after the restart would be
    // between two error answers.
    QCOMPARE(run.original.first, 200);
}

void TestDemoPictures::savedPictureSurvivesRestart()
{
    QFETCH(QString, readPath);
    QFETCH(Fields, readFields);

    FirstRun run;
    writeFirstRun(run);
    // A failed check inside writeFirstRun() returned from that method alone. Going on would use a
    // company or server that may be null.
    if (QTest::currentTestFailed())
        return;

    // The next run: the same file on another port (the first still holds its own).
    QString error;
    // The second server starts while the first still occupies its port, which forces a different
    // port. With the same one, addresses stored with the old root would keep working and the test
    // would show nothing.
    std::unique_ptr<DemoCompany> second = DemoCompany::open(run.file, &error);
    QVERIFY2(second, qPrintable(error));
    standin::DemoAccounts secondAccounts(*second);
    std::unique_ptr<StandinServer> after = serveDemo(*second, &secondAccounts);
    QVERIFY(after);
    QVERIFY(after->port() != run.server->port());
    // The root is copied before the server is destroyed. The first run is then shut down in
    // dependency order, so nothing at the old address can answer for the second.
    const QString oldRoot = run.server->rootUrl();
    run.server.reset();
    run.accounts.reset();
    run.company.reset();

    // A new sign-in is needed because the second server has its own accounts object, and the
    // address to sign in at has changed as well.
    QVERIFY(signInAt(after->rootUrl(), run.phone, QStringLiteral("demo1234")));
    const SessionOutcome read = sessionCall(after->rootUrl() + readPath, body(filled(readFields, QString(), run.ids)));
    QVERIFY2(read.success, qPrintable(read.message));
    const QString text = textOf(read.data);
    // Three checks on the same answer: the old root is gone, the marker {root} has been replaced
    // before reaching the client, and the address under the new root is there.
    QVERIFY2(!text.contains(oldRoot), qPrintable(text.left(2000)));
    QVERIFY2(!text.contains(QLatin1String("{root}")), qPrintable(text.left(2000)));
    const QString address = after->rootUrl() + run.path;
    QVERIFY2(text.contains(address), qPrintable(text.left(2000)));
    const QPair<int, QByteArray> again = fetch(address);
    QCOMPARE(again.first, 200);
    // A status of 200 alone could come with a different picture, so the bytes are compared with
    // those of the first run.
    QCOMPARE(again.second, run.original.second);
}

void TestDemoPictures::storedTextsNameNoAddress_data()
{
    savedPictureSurvivesRestart_data();
}

// Whatever a write keeps, no text of the database names the server's address
// of this run: an address stored so dies with the port.
void TestDemoPictures::storedTextsNameNoAddress()
{
    FirstRun run;
    writeFirstRun(run);
    if (QTest::currentTestFailed())
        return;
    // The needle leaves out the scheme and its slashes, so an address kept in JSON with escaped
    // slashes, as in http:\/\/, is found too.
    const QStringList cells = textsNaming(run.file, QStringLiteral("127.0.0.1:%1").arg(run.server->port()));
    QVERIFY2(cells.isEmpty(), qPrintable(cells.join(QLatin1Char('\n'))));
}

// A database kept by an earlier stand-in holds its addresses under that
// run's port, in picture fields and inside texts: the next start marks them
// once, so they lead to the files again, and so does a write that still
// sends them; an address of another local site stays as the user gave it.
void TestDemoPictures::earlierRunsAddressesHeal()
{
    // Both are declared first so that they outlive the company and the server created further
    // down.
    TempAppRoot root;
    RecordingRequestUi ui;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("company.db"));
    QVERIFY(QFile::copy(m_made, file));
    const QString earlier = QStringLiteral("http://127.0.0.1:1/");
    // The two entries spell the address differently, one plainly and one with the escaped slashes
    // that JSON allows. Both have to be recognised inside the stored text.
    const QString pictures = QStringLiteral(R"([{"photo":"http://127.0.0.1:1/files/kfjphoto.svg?n=771","sort":0},)"
                                            R"({"photo":"http:\/\/127.0.0.1:1\/files\/kfjphoto.svg?n=772","sort":1}])");
    // Same host but another port and a path of its own, so a rule that rewrote every local address
    // would change it.
    const QString ownSite = QStringLiteral("http://127.0.0.1:8080/index.html");
    {
        // As an earlier stand-in left it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("earlier"));
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery query(db);
        // Both values go into a single arg() call, which fills the places at once and does not
        // search inserted text for further markers. The texts hold no single quote, which would
        // end the SQL literal.
        QVERIFY(query.exec(QStringLiteral("update msapp set content = '%1', url = '%2files/kfjphoto.svg?n=607' "
                                          "where title = '服务'").arg(pictures, earlier)));
        QVERIFY(query.exec(QStringLiteral("update msapp set content = '%1' where itemid = -3").arg(ownSite)));
        // The meta entry records that the marking has been done. Without this deletion the next
        // open would treat the file as finished and leave the planted addresses alone.
        QVERIFY(query.exec(QStringLiteral("delete from meta where key = 'earlieraddresses'")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("earlier"));

    QString error;
    std::unique_ptr<DemoCompany> company = DemoCompany::open(file, &error);
    QVERIFY2(company, qPrintable(error));
    standin::DemoAccounts accounts(*company);
    std::unique_ptr<StandinServer> server = serveDemo(*company, &accounts);
    QVERIFY(server);
    const QStringList cells = textsNaming(file, QStringLiteral("127.0.0.1:1/"));
    QVERIFY2(cells.isEmpty(), qPrintable(cells.join(QLatin1Char('\n'))));

    QVERIFY(signInAt(server->rootUrl(), company->demoAccount().phone, QStringLiteral("demo1234")));
    const SessionOutcome apps = sessionCall(server->rootUrl() + QStringLiteral("mtore/appposts"));
    QVERIFY2(apps.success, qPrintable(apps.message));
    // Both stay empty if their app is missing from the answer, and the comparisons below then
    // fail.
    QJsonObject served, site;
    for (const QJsonValue &app : apps.data.toArray()) {
        if (app.toObject().value("title").toString() == QStringLiteral("服务"))
            served = app.toObject();
        if (app.toObject().value("itemid").toInt() == -3)
            site = app.toObject();
    }
    QCOMPARE(served.value("url").toString(), server->rootUrl() + QStringLiteral("files/kfjphoto.svg?n=607"));
    // The content is a JSON text inside the JSON answer and has to be parsed a second time.
    // Parsing also removes the escaped slashes, so both pictures can be compared in the same form.
    const QJsonArray shown = QJsonDocument::fromJson(served.value("content").toString().toUtf8()).array();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(0).toObject().value("photo").toString(), server->rootUrl() + QStringLiteral("files/kfjphoto.svg?n=771"));
    QCOMPARE(shown.at(1).toObject().value("photo").toString(), server->rootUrl() + QStringLiteral("files/kfjphoto.svg?n=772"));
    // The address of the user's own site must come back unchanged, character for character.
    QCOMPARE(site.value("content").toString(), ownSite);

    // A client that still holds the earlier addresses sends them back.
    const SessionOutcome saved = sessionCall(server->rootUrl() + QStringLiteral("mtore/CustomAppmodify"),
                                             body({{"id", QString::number(served.value("id").toInt())},
                                                   {"name", QStringLiteral("服务")},
                                                   {"photo", earlier + QStringLiteral("files/kfjphoto.svg?n=607")},
                                                   {"content", pictures}}));
    QVERIFY2(saved.success, qPrintable(saved.message));
    // Healing at the start is not enough on its own: this write brought the old addresses in
    // again, so they have to be marked on the way into the database as well.
    const QStringList kept = textsNaming(file, QStringLiteral("127.0.0.1:1/"));
    QVERIFY2(kept.isEmpty(), qPrintable(kept.join(QLatin1Char('\n'))));
}

// One file from each folder the server serves, with and without a query string. A folder the
// healing does not know would keep its old address, so a newly served folder needs a row here.
void TestDemoPictures::earlierRootOfEveryServedFolderHeals_data()
{
    QTest::addColumn<QString>("file");   // a file the stand-in serves, below its root
    QTest::newRow("listing and estate picture") << "detailfiles/room.png?n=3&k=105";
    QTest::newRow("listing video") << "detailfiles/video.mp4";
    QTest::newRow("kept photo") << "files/estatephoto.png?id=1&key=a";
    QTest::newRow("app icon") << "appicon/house.png";
    QTest::newRow("notice picture") << "notice/sprint.png";
    QTest::newRow("map page") << "map/residence.html";
    QTest::newRow("contract file") << "econtractfiles/banner.png";
    QTest::newRow("role file") << "rolefiles/deed.pdf";
    QTest::newRow("recording") << "demo/recording.wav";
}

// An estate saved by a client that still shows its pictures under the port
// of an earlier run (the stand-in started again on another) is stored under
// no port, so that it leads to the files again for every user; the same for
// a database an earlier stand-in left with such addresses in it.
void TestDemoPictures::earlierRootOfEveryServedFolderHeals()
{
    QFETCH(QString, file);
    TempAppRoot root;
    RecordingRequestUi ui;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("company.db"));
    QVERIFY(QFile::copy(m_made, path));
    const QString earlier = QStringLiteral("http://127.0.0.1:1/") + file;
    {
        // As an earlier stand-in left it, marked once before.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("earlier"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        // The picture field gets the address twice, once plainly and once with escaped slashes.
        // replace() works on a copy, because earlier is used again further down.
        QVERIFY(query.exec(QStringLiteral("update community set picture = '%1' where id = (select min(id) from community)")
                               .arg(earlier + QLatin1Char(',') + QString(earlier).replace("/", "\\/"))));
        // An update that matches no row still succeeds in SQL, so the count is what shows that the
        // old address was really planted.
        QCOMPARE(query.numRowsAffected(), 1);
        // Marked by a stand-in that left the listing pages' folder out.
        QVERIFY(query.exec(QStringLiteral("delete from meta where key = 'earlieraddresses-detailfiles'")));
    }
    // Runs after the block above has released its handle and query, and before the company opens
    // the same file.
    QSqlDatabase::removeDatabase(QStringLiteral("earlier"));
    QString error;
    std::unique_ptr<DemoCompany> company = DemoCompany::open(path, &error);
    QVERIFY2(company, qPrintable(error));
    standin::DemoAccounts accounts(*company);
    std::unique_ptr<StandinServer> server = serveDemo(*company, &accounts);
    QVERIFY(server);
    // Looks before any request is sent, so what is found here can only have been left by opening
    // and serving the company.
    QStringList left = textsNaming(path, QStringLiteral("127.0.0.1:1/"));
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));

    QVERIFY(signInAt(server->rootUrl(), company->demoAccount().phone, QStringLiteral("demo1234")));
    // The new estate names the file under the earlier root and under the present one, so a single
    // write covers both kinds of address.
    const SessionOutcome saved = sessionCall(
        server->rootUrl() + QStringLiteral("app/communityadd"),
        body({{"name", QStringLiteral("翠湖天地")},
              {"address", QStringLiteral("湖滨路 8 号")},
              {"lng", "121.5"},
              {"lat", "31.2"},
              {"building", R"([{"id":1,"name":"1","lng":"121.5","lat":"31.2","unit":"2"}])"},
              {"picture", earlier + QLatin1Char(',') + server->rootUrl() + file}}));
    QVERIFY2(saved.success, qPrintable(saved.message));
    left = textsNaming(path, QStringLiteral("127.0.0.1:1/"));
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
    // The present port must not be stored either. It works today but would be the outdated address
    // of the next run.
    const QStringList current = textsNaming(path, QStringLiteral("127.0.0.1:%1").arg(server->port()));
    QVERIFY2(current.isEmpty(), qPrintable(current.join(QLatin1Char('\n'))));
}

// The moc output follows here because TestDemoPictures is declared in this source file.
QTEST_MAIN(TestDemoPictures)
#include "tst_demopictures.moc"
