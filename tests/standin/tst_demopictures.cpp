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
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(address)));
    QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000);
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
    QSignalSpy success(&request, &NetRequestObjecet::fileUploadSuccess);
    QMap<QString, QString> extra;
    for (const auto &field : fields)
        extra.insert(field.first, field.second);
    request.uploadFile(address, file, extra);
    if (!success.wait(10000))
        return QString();
    return success.first().first().toString();
}

struct Ids
{
    int estate = 0;
    int listing = 0;
    int me = 0;
    int written = 0;
    int contract = 0;
    int certificateType = 0;
};

// "%pic" the picture's address, "%estate" an estate's id, "%listing" a
// listing's, "%me" the signed-in manager's, "%id" the id the write answered,
// "%contract" a sale contract's and "%ctype" its first certificate type.
Fields filled(const Fields &fields, const QString &picture, const Ids &ids)
{
    Fields out;
    for (const auto &field : fields) {
        QString value = field.second;
        value.replace(QLatin1String("%pic"), picture)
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
    FormBody form;
    for (const auto &field : fields)
        form.add(field.first, field.second);
    return form;
}

QString textOf(const QJsonValue &value)
{
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return value.toString();
}

} // namespace

// Pictures saved through the demo company's routes lead to their files when
// the same company is opened again on a server with another port, as
// `./run.sh` does on every start.
class TestDemoPictures : public QObject
{
    Q_OBJECT

private slots:
    void savedPictureSurvivesRestart_data();
    void savedPictureSurvivesRestart();
};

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

    QTest::newRow("profile") << false << "mtore/companyinfoaddmod"
                             << Fields{{"content", "公司简介"}, {"address", "黄山路1号"}, {"tel", "0551-1234567"},
                                       {"photos", "%pic,%pic&hd=1"}}
                             << "mtore/companyinfo" << Fields{} << QString() << Fields{};
    QTest::newRow("advert") << false << "mtore/lunboadd"
                            << Fields{{"title", "广告"}, {"photo", "%pic"}, {"type", "0"}, {"itemid", "0"}}
                            << "mtore/lunboposts" << Fields{} << QString() << Fields{};
    QTest::newRow("app icon") << false << "mtore/customappadd" << Fields{{"name", "看房"}, {"photo", "%pic"}, {"content", "说明"}}
                              << "mtore/appposts" << Fields{} << QString() << Fields{};
    QTest::newRow("product photo") << false << "apptwo/fiphoto" << Fields{{"id", "1"}, {"photos", "%pic"}}
                                   << "apptwo/fidetail" << Fields{{"id", "1"}} << QString() << Fields{};
    QTest::newRow("floor plan") << false << "jinggeng/huxingadd"
                                << Fields{{"comid", "%estate"}, {"title", "两室"}, {"photo", "%pic"}, {"mianji", "88"},
                                          {"shi", "2"}, {"ting", "1"}, {"wei", "1"}}
                                << "jinggeng/huxingposts" << Fields{{"comid", "%estate"}} << QString() << Fields{};
    QTest::newRow("circle listing photos")
        << false << "app/housegroupadd"
        << Fields{{"name", "测试小区"}, {"types", "0"}, {"price", "120"}, {"builtuparea", "90"}, {"purl", "%pic,%pic&hd=1"}}
        << "app/housegrouppostst" << Fields{{"type", "0"}, {"mtype", "1"}, {"pageindex", "1"}} << QString() << Fields{};
    QTest::newRow("notice pictures")
        << false << "workcenter/addnotice"
        << Fields{{"viewer", "%me"}, {"title", "值班安排"}, {"content", "见图"}, {"picture", "%pic,%pic&hd=1"}}
        << "workcenter/infodetails" << Fields{{"id", "%id"}} << QString() << Fields{};
    QTest::newRow("head photo on the administration card")
        << true << "workCenter/updateheaderphoto" << Fields{} << "workcenter/companyInfo" << Fields{} << QString() << Fields{};
    QTest::newRow("head photo in the staff list")
        << true << "workCenter/updateheaderphoto" << Fields{} << "workcenter/stafflist" << Fields{} << QString() << Fields{};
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
    QTest::newRow("certificates")
        << false << "itcontract/contractpictureadds"
        << Fields{{"addtype", "1"}, {"contractid", "%contract"}, {"type", "%ctype"},
                  {"content", R"([{"title":"身份证","usertype":1,"url":"%pic"}])"}}
        << "itcontract/contractpictureposts" << Fields{{"addtype", "1"}, {"contractid", "%contract"}} << QString() << Fields{};
    QTest::newRow("listing video") << true << "fd/uploadvod" << Fields{{"id", "%listing"}} << "fd/photonavigation"
                                   << Fields{{"itemid", "%listing"}} << QString() << Fields{};
    QTest::newRow("entrust record pictures")
        << false << "fd/hbweituo"
        << Fields{{"itemid", "%listing"}, {"picturecontent", R"({"contract":"%pic"})"}, {"remark", "委托书"}}
        << "fd/hbfendandetail" << Fields{{"id", "%listing2"}} << QString() << Fields{};
    // Every route that answers a head photo, after an upload of the
    // signed-in manager's own.
    QTest::newRow("head photo on the signed-in user's card")
        << true << "workCenter/updateheaderphoto" << Fields{} << "account/initialize" << Fields{} << QString() << Fields{};
    QTest::newRow("head photo of a listing's role holder")
        << true << "workCenter/updateheaderphoto" << Fields{} << "fd/Posts" << Fields{{"itemid", "%listing"}}
        << "fd/changeweihuren" << Fields{{"id", "%listing"}, {"staffid", "%me"}};
    QTest::newRow("head photo on the daily reports")
        << true << "workCenter/updateheaderphoto" << Fields{} << "app/nissinPosts" << Fields{{"type", "1"}, {"userid", "%me"}}
        << QString() << Fields{};
}

void TestDemoPictures::savedPictureSurvivesRestart()
{
    QFETCH(bool, upload);
    QFETCH(QString, writePath);
    QFETCH(Fields, writeFields);
    QFETCH(QString, readPath);
    QFETCH(Fields, readFields);
    QFETCH(QString, alsoPath);
    QFETCH(Fields, alsoFields);

    TempAppRoot root;
    RecordingRequestUi ui;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("company.db"));
    standin::DemoOptions options;
    options.seed = 7;
    options.listings = 60;
    options.stores = 2;
    options.staffPerStore = 3;
    options.now = QDateTime(QDate(2024, 6, 1), QTime(12, 0));
    QString error;
    std::unique_ptr<DemoCompany> first = DemoCompany::create(file, options, &error);
    QVERIFY2(first, qPrintable(error));
    auto firstAccounts = std::make_unique<standin::DemoAccounts>(*first);
    std::unique_ptr<StandinServer> before = serveDemo(*first, firstAccounts.get());
    QVERIFY(before);
    const QString phone = first->demoAccount().phone;
    Ids ids;
    ids.estate = first->estateIds().first();
    ids.listing = first->listingIds().first();
    ids.me = first->demoAccount().staffId;

    // A picture of the stand-in's own, under this run's address.
    QString path = QStringLiteral("files/kfjphoto.svg?n=%1").arg(700 + QString(QTest::currentDataTag()).size());
    QVERIFY(signInAt(before->rootUrl(), phone, QStringLiteral("demo1234")));
    if (writePath.startsWith(QLatin1String("itcontract/"))) {
        const SessionOutcome contracts = sessionCall(before->rootUrl() + QStringLiteral("app/scontractposts"),
                                                     FormBody().add(QStringLiteral("pageindex"), 1));
        QVERIFY2(contracts.success, qPrintable(contracts.message));
        ids.contract = contracts.data.toObject().value("data").toArray().at(0).toObject().value("id").toInt();
        const SessionOutcome types = sessionCall(before->rootUrl() + QStringLiteral("itcontract/contractpictureposts"),
                                                 FormBody().add(QStringLiteral("addtype"), 1).add(QStringLiteral("contractid"), ids.contract));
        QVERIFY2(types.success, qPrintable(types.message));
        ids.certificateType = types.data.toArray().at(0).toObject().value("id").toInt();
        QVERIFY(ids.contract > 0 && ids.certificateType > 0);
    }
    if (upload) {
        const QString address = uploaded(before->rootUrl() + writePath, folder.path(), filled(writeFields, QString(), ids));
        QVERIFY2(address.startsWith(before->rootUrl()), qPrintable(address));
        path = address.mid(before->rootUrl().size());
    } else {
        const SessionOutcome saved =
            sessionCall(before->rootUrl() + writePath, body(filled(writeFields, before->rootUrl() + path, ids)));
        QVERIFY2(saved.success, qPrintable(saved.message));
        ids.written = saved.data.toObject().value(QLatin1String("id")).toInt();
    }
    if (!alsoPath.isEmpty()) {
        const SessionOutcome also = sessionCall(before->rootUrl() + alsoPath, body(filled(alsoFields, QString(), ids)));
        QVERIFY2(also.success, qPrintable(also.message));
    }
    const QPair<int, QByteArray> original = fetch(before->rootUrl() + path);
    QCOMPARE(original.first, 200);

    // The next run: the same file on another port (the first still holds its own).
    std::unique_ptr<DemoCompany> second = DemoCompany::open(file, &error);
    QVERIFY2(second, qPrintable(error));
    standin::DemoAccounts secondAccounts(*second);
    std::unique_ptr<StandinServer> after = serveDemo(*second, &secondAccounts);
    QVERIFY(after);
    QVERIFY(after->port() != before->port());
    const QString oldRoot = before->rootUrl();
    before.reset();
    firstAccounts.reset();
    first.reset();

    QVERIFY(signInAt(after->rootUrl(), phone, QStringLiteral("demo1234")));
    const SessionOutcome read = sessionCall(after->rootUrl() + readPath, body(filled(readFields, QString(), ids)));
    QVERIFY2(read.success, qPrintable(read.message));
    const QString text = textOf(read.data);
    QVERIFY2(!text.contains(oldRoot), qPrintable(text.left(2000)));
    QVERIFY2(!text.contains(QLatin1String("{root}")), qPrintable(text.left(2000)));
    const QString address = after->rootUrl() + path;
    QVERIFY2(text.contains(address), qPrintable(text.left(2000)));
    const QPair<int, QByteArray> again = fetch(address);
    QCOMPARE(again.first, 200);
    QCOMPARE(again.second, original.second);
}

QTEST_MAIN(TestDemoPictures)
#include "tst_demopictures.moc"
