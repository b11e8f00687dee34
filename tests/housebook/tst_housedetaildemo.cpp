#include "tests/support/DemoStandin.h"
#include "tests/support/TestIds.h"
#include "tests/support/TestSupport.h"

#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using standin::DemoAccounts;
using standin::DemoCompany;
using standin::StandinServer;

// The listing detail's paths of the demo company: what one saves is stored,
// comes back unchanged (also "& = + % #" and Chinese) and reaches the next
// synchronisation; a refused request changes nothing; the second demo
// account meets its rights.
class TestHouseDetailDemo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs init and cleanup around every data row as well as around plain tests, so a row
    // never sees what the row before it stored.
    void init();
    void cleanup();

    void evaluationRoundTrip();
    void descriptionRoundTripRaisesChangeTime();
    void photosAddedInTheDescriptionJoinTheListingsPhotos();
    void channelToggleWithPreviewPicture();
    void photosByCategoryWithVideoAndPictures();
    void photoCountsFollowThePhotoTab_data();
    void photoCountsFollowThePhotoTab();
    void refusedRequestsChangeNothing_data();
    void refusedRequestsChangeNothing();
    void secondAccountRights_data();
    void secondAccountRights();
    void photoChangesFollowThePhotoPagesRule_data();
    void photoChangesFollowThePhotoPagesRule();
    void estatePhotoAttachReachesSync();
    void deleteTheDatabaseRefusesIsAFailure_data();
    void deleteTheDatabaseRefusesIsAFailure();

private:
    // The root address already ends in a slash, so paths are given without a leading one:
    // "app/housepjadd", not "/app/housepjadd".
    QString url(const QString &path) const { return m_server->rootUrl() + path; }
    // Sends one request in the session that signIn opened, so a test signs in first. A request
    // without fields may leave the body out.
    SessionOutcome call(const QString &path, const QByteArray &body = QByteArray())
    {
        return sessionCall(url(path), body);
    }
    // A failed check in here returns from this helper only: the test is recorded as failed, but
    // the lines after the call still run.
    void signIn(const QString &phone)
    {
        QVERIFY2(signInAt(m_server->rootUrl(), phone, QStringLiteral("demo1234")), qPrintable(phone));
    }
    // The record a stored id of the demo company names on the wire.
    int find(const std::function<bool(const QVariantMap &)> &test) const
    {
        const QList<int> ids = m_company->listingIds();
        // Walks the ids from the back, so of several matching listings the last one in the list is
        // taken. No match gives 0, which is why callers check the id before they use it.
        for (auto it = ids.crbegin(); it != ids.crend(); ++it) {
            if (test(m_company->listing(*it)))
                return *it;
        }
        return 0;
    }

    // Owns the company, the accounts and the server. The three pointers below only point into it
    // and are valid from init until cleanup.
    std::unique_ptr<DemoServed> m_served;
    standin::DemoCompany *m_company = nullptr;
    standin::DemoAccounts *m_accounts = nullptr;
    standin::StandinServer *m_server = nullptr;
};

namespace {

// Holds the characters that have a meaning of their own in a form body. Sent unescaped, the text
// would end at the "&", leaving "采光好 ", and a "+" would be read back as a space.
const QString kAwkward = QStringLiteral("采光好 & 价格=390+5% #南北通透");

} // namespace

void TestHouseDetailDemo::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void TestHouseDetailDemo::init()
{
    m_served = std::make_unique<DemoServed>();
    QString error;
    // No file name is passed here, unlike in the two tests that need to open the database
    // themselves. Those use the same four numbers.
    QVERIFY2(m_served->start({17, 200, 2, 4}, &error), qPrintable(error));
    m_company = &m_served->company();
    m_accounts = &m_served->accounts();
    m_server = &m_served->server();
}

void TestHouseDetailDemo::cleanup()
{
    // The borrowed pointers go first, since they would dangle once the owner is reset. Calling
    // this twice does no harm: two tests call it in their body to restart the company, and Qt Test
    // calls it again afterwards.
    m_server = nullptr;
    m_accounts = nullptr;
    m_company = nullptr;
    m_served.reset();
}

void TestHouseDetailDemo::evaluationRoundTrip()
{
    signIn(m_company->demoAccount().phone);
    // The tests take a listing whose housestatus is 1 instead of a fixed id, so they do not depend
    // on how the demo company numbers its listings.
    const int id = find([](const QVariantMap &row) { return row.value("housestatus").toInt() == 1; });
    QVERIFY(id);
    const SessionOutcome first = call("app/housepjposts", FormBody().add("id", servedId(id)));
    QVERIFY2(first.success, qPrintable(first.message));
    // The number of evaluations the listing starts with. The later checks count from it, and it
    // must be above zero so that adding to a list that already has entries is what gets tested.
    const int seeded = first.data.toArray().size();
    QVERIFY(seeded > 0);

    QVERIFY(call("app/housepjadd", FormBody().add("id", servedId(id)).add("content", kAwkward)).success);
    const QJsonArray after = call("app/housepjposts", FormBody().add("id", servedId(id))).data.toArray();
    QCOMPARE(after.size(), seeded + 1);
    // The list comes newest first, so the evaluation just added is at the front, ahead of the
    // seeded ones.
    const QJsonObject mine = after.at(0).toObject();
    QCOMPARE(mine.value("content").toString(), kAwkward);

    // The id is taken from the reply, so it is a served id already and goes back without servedId.
    // Deleting it must bring the count back to where it began.
    QVERIFY(call("app/housepjdel", FormBody().add("id", RecordId::of(mine.value("id")))).success);
    QCOMPARE(call("app/housepjposts", FormBody().add("id", servedId(id))).data.toArray().size(), seeded);
}

void TestHouseDetailDemo::descriptionRoundTripRaisesChangeTime()
{
    signIn(m_company->demoAccount().phone);
    const int id = find([](const QVariantMap &row) { return row.value("housestatus").toInt() == 1; });
    QVERIFY(id);
    // Read before the save, because the synchronisation at the end asks for what changed after
    // this moment. Taken later, it would leave the saved listing out.
    const QString before = m_company->newestLastTime();
    // The second address carries "%20", "?", "&" and "=", so the list itself has to survive the
    // form encoding. It is compared as text further down, so even its spacing and key order must
    // come back the same. The key is spelled "frist" on the wire.
    const QString pictures = QStringLiteral("[{\"frist\":false,\"url\":\"http://x/a.png\"},"
                                            "{\"frist\":true,\"url\":\"http://x/b%20c.png?x=1&y=2\"}]");
    const SessionOutcome saved = call("app/housebookeditdes", FormBody()
                                                                  .add("types", 0)
                                                                  .add("id", servedId(id))
                                                                  .add("title", kAwkward)
                                                                  .add("describes", kAwkward + "\n第二行")
                                                                  .add("describespicture", pictures)
                                                                  .add("quanjing", "")
                                                                  .add("purl", "")
                                                                  .add("ptitle", "")
                                                                  .add("tags", "满五唯一,学区&地铁"));
    QVERIFY2(saved.success, qPrintable(saved.message));
    // A copy of the record as the first save left it. The checks on this copy therefore speak of
    // the first save, while those that ask the company again show that the refused request changed
    // nothing.
    const QVariantMap row = m_company->listing(id);
    QCOMPARE(row.value("title").toString(), kAwkward);
    // An empty title, which the editor never sends, is refused and the
    // description stays.
    const SessionOutcome untitled = call("app/housebookeditdes", FormBody()
                                                                     .add("types", 0)
                                                                     .add("id", servedId(id))
                                                                     .add("title", "")
                                                                     .add("describes", "")
                                                                     .add("describespicture", "[]"));
    QCOMPARE(untitled.message, QStringLiteral("请填写描述标题！"));
    QCOMPARE(m_company->listing(id).value("title").toString(), kAwkward);
    QCOMPARE(m_company->listing(id).value("describes").toString(), kAwkward + "\n第二行");
    QCOMPARE(row.value("describes").toString(), kAwkward + "\n第二行");
    QCOMPARE(row.value("describespicture").toString(), pictures);
    QCOMPARE(row.value("tags").toString(), QStringLiteral("满五唯一,学区&地铁"));

    // Asks for the first page of changes since the time noted before the save. Exactly one row
    // proves both that the save raised this listing's change time and that it touched no other
    // listing.
    const QJsonObject next =
        call("app/synchousebook", FormBody().add("pageindex", 1).add("lasttime", before)).data.toObject();
    const QJsonArray rows = next.value("housebook").toArray();
    QCOMPARE(rows.size(), 1);
    // The synchronised row carries a served id, so the stored id is converted before the two are
    // compared.
    QCOMPARE(RecordId::of(rows.at(0).toObject().value("id")), servedId(id));
    QCOMPARE(rows.at(0).toObject().value("title").toString(), kAwkward);
}

void TestHouseDetailDemo::photosAddedInTheDescriptionJoinTheListingsPhotos()
{
    signIn(m_company->demoAccount().phone);
    const int id = find([](const QVariantMap &row) { return row.value("housestatus").toInt() == 1; });
    QVERIFY(id);
    auto photos = [&] {
        QStringList shown;   // "title|address" of every photo, as the editor loads them
        // The reply nests photos in categories. Flattening them keeps the order of the categories
        // and of the photos within each, which the comparisons below rely on. Entries without a
        // photo address, such as a video, are passed over.
        const QJsonArray categories =
            call("fd/photonavigation", FormBody().add("itemid", servedId(id))).data.toObject().value("data").toArray();
        for (const QJsonValue &category : categories) {
            for (const QJsonValue &photo : category.toObject().value("content").toArray()) {
                if (!photo.toObject().value("photo").toString().isEmpty())
                    shown << photo.toObject().value("title").toString() + '|' + photo.toObject().value("photo").toString();
            }
        }
        return shown;
    };
    const QStringList before = photos();
    QVERIFY(!before.isEmpty());
    // The editor sends every photo it holds: those it loaded and one added there.
    QStringList urls, titles;
    for (const QString &photo : before) {
        // The title is what stands before the first "|", the address everything after it, so an
        // address holding a "|" of its own would stay whole.
        titles << photo.section('|', 0, 0);
        urls << photo.section('|', 1);
    }
    const QString added = QStringLiteral("http://x/added.png");
    // Photo addresses and titles travel as two comma-separated lists that are matched by position.
    // The other fields stay constant, so only the photos differ between the saves.
    auto saveWith = [&](const QString &purl, const QString &ptitle) {
        return call("app/housebookeditdes", FormBody()
                                                .add("types", 0)
                                                .add("id", servedId(id))
                                                .add("title", "t")
                                                .add("describes", "d")
                                                .add("describespicture", "[]")
                                                .add("quanjing", "")
                                                .add("purl", purl)
                                                .add("ptitle", ptitle)
                                                .add("tags", ""));
    };
    auto save = [&] {
        // One address and one title are appended together, which keeps both lists equally long.
        // With three photos loaded, four addresses and four titles are sent.
        return saveWith((urls + QStringList{added}).join(','), (titles + QStringList{QStringLiteral("阳台")}).join(','));
    };
    QVERIFY(save().success);
    // The photos sent back unchanged are recognised as the ones already stored: only the new one
    // is added, and it comes last.
    QCOMPARE(photos(), before + QStringList{QStringLiteral("阳台|") + added});
    QVERIFY(m_company->listing(id).value("photo").toString().split(',').contains(added));
    // Saved again, it is not added twice.
    QVERIFY(save().success);
    QCOMPARE(photos().size(), before.size() + 1);
    // A photo renamed in the editor keeps its new title; one sent blank keeps
    // its old one.
    QStringList renamed = titles;
    // The comma in this title is the full-width "，", not the "," that joins the list, so it
    // remains part of one title.
    renamed[0] = QStringLiteral("客厅，南向");
    // A listing with a single photo has no second title to blank. The expected list needs no case
    // for this, since the blank one keeps its old title anyway.
    if (renamed.size() > 1)
        renamed[1] = QStringLiteral(" ");
    // The photo added before is left out of this request, yet it is still expected afterwards:
    // saving the description adds and retitles photos but removes none.
    QVERIFY(saveWith(urls.join(','), renamed.join(',')).success);
    QStringList expected = before + QStringList{QStringLiteral("阳台|") + added};
    expected[0] = QStringLiteral("客厅，南向|") + urls.at(0);
    QCOMPARE(photos(), expected);
    // A title split on its "," gives one title more than photos: refused,
    // and no photo is added or retitled.
    const SessionOutcome split = saveWith(QStringLiteral("http://x/one.png,http://x/two.png"), QStringLiteral("客厅,南向,卧室"));
    QCOMPARE(split.success, false);
    QCOMPARE(split.message, QStringLiteral("图片标题与图片数量不一致"));
    QCOMPARE(photos().size(), before.size() + 1);
}

void TestHouseDetailDemo::channelToggleWithPreviewPicture()
{
    signIn(m_company->demoAccount().phone);
    const int id = find([](const QVariantMap &row) { return row.value("housestatus").toInt() == 1; });
    QVERIFY(id);
    const QJsonObject state = call("app/gethousebooktongbu", FormBody().add("id", servedId(id))).data.toObject();
    // The channel is toggled, not set, so the test starts from whatever state the listing has and
    // expects the opposite.
    const bool was = state.value("weidian").toBool();
    const SessionOutcome toggled = call("app/housebooktongbu", FormBody().add("id", servedId(id)).add("type", 1));
    QVERIFY2(toggled.success, qPrintable(toggled.message));
    QCOMPARE(call("app/gethousebooktongbu", FormBody().add("id", servedId(id))).data.toObject().value("weidian").toBool(), !was);
    // The record keeps its channels as comma-separated numbers, and type 1 is the one the state
    // reply calls weidian. Splitting first matters: a plain text search for "1" would also find it
    // in "10".
    QCOMPARE(m_company->listing(id).value("tongbu").toString().split(',').contains("1"), !was);
    if (!was) {
        // Published: the reply names the preview picture, which the stand-in serves.
        const QString address = toggled.data.toString();
        QVERIFY(address.startsWith(m_server->rootUrl()));
        QNetworkAccessManager manager;
        QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(address)));
        // The reply arrives through the event loop, which this macro keeps running while it waits.
        // Reading right after the request would find no data yet.
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), kTestWaitMs);
        // Data that is no picture gives a null image of width 0, so this also fails when the
        // address answers with an error page.
        QVERIFY(QImage::fromData(reply->readAll()).width() > 0);
        reply->deleteLater();
    }
}

void TestHouseDetailDemo::photosByCategoryWithVideoAndPictures()
{
    signIn(m_company->demoAccount().phone);
    const int id = find([](const QVariantMap &row) { return row.value("housestatus").toInt() == 1; });
    const QJsonObject data = call("fd/photonavigation", FormBody().add("itemid", servedId(id))).data.toObject();
    const QJsonArray categories = data.value("data").toArray();
    // The photo tab shows a fixed set of categories, which other checks rely on by position: the
    // first holds the video and the second holds photos.
    QCOMPARE(categories.size(), 8);
    int videos = 0;
    int photos = 0;
    for (const QJsonValue &c : categories) {
        const QJsonArray content = c.toObject().value("content").toArray();
        // Each category states its own count, which must agree with the entries it lists.
        QCOMPARE(c.toObject().value("count").toInt(), content.size());
        for (const QJsonValue &e : content) {
            // Category type 7 holds the videos, whose entries carry their address in "video" and
            // not in "photo".
            if (c.toObject().value("type").toInt() == 7) {
                ++videos;
                QVERIFY(!e.toObject().value("video").toString().isEmpty());
            } else {
                ++photos;
            }
        }
    }
    QCOMPARE(videos, 1);
    QVERIFY(photos >= 7);
    // The listing comes with description pictures with one cover, and its
    // estate with pictures of its own.
    const QJsonArray described =
        QJsonDocument::fromJson(m_company->listing(id).value("describespicture").toString().toUtf8()).array();
    // The cover is the first of the two pictures, and only one picture may be marked as cover.
    QCOMPARE(described.size(), 2);
    QVERIFY(described.at(0).toObject().value("frist").toBool());
    QVERIFY(!described.at(1).toObject().value("frist").toBool());
    const int estate = m_company->listing(id).value("mycommunityid").toInt();
    QCOMPARE(m_company->estate(estate).value("picture").toString().split(',', Qt::SkipEmptyParts).size(), 3);

    // A deleted photo is gone from the list and the listing's change time rises.
    const QString before = m_company->newestLastTime();
    // Taken from the second category, since the first holds the video, which is deleted through
    // another path.
    const RecordId photoId = RecordId::of(categories.at(1).toObject().value("content").toArray().at(0).toObject().value("id"));
    QVERIFY(call("fd/hbpicturedel", FormBody().add("id", photoId)).success);
    // The change times are compared as text, so this holds only while their format sorts in the
    // order of time.
    QVERIFY(m_company->newestLastTime() > before);
    const QJsonArray again = call("fd/photonavigation", FormBody().add("itemid", servedId(id))).data.toObject().value("data").toArray();
    // A category keeps its place in the reply when a photo goes, so the same position can be
    // compared before and after.
    QCOMPARE(again.at(1).toObject().value("count").toInt(), categories.at(1).toObject().value("count").toInt() - 1);
}

void TestHouseDetailDemo::photoCountsFollowThePhotoTab_data()
{
    QTest::addColumn<QString>("change");
    // The number of photos a listing starts with is not fixed here, so the delete row can only
    // state the difference. The survey row knows its total, because the photos sent take the place
    // of the old ones.
    QTest::addColumn<int>("photos");   // after the change; -1: one fewer than before
    QTest::addColumn<int>("videos");
    QTest::newRow("a photo and the video deleted") << "delete" << -1 << 0;
    // The survey's photos replace the tab's photos; the video stays.
    QTest::newRow("sixteen survey photos sent") << "survey" << 16 << 1;
}

void TestHouseDetailDemo::photoCountsFollowThePhotoTab()
{
    QFETCH(QString, change);
    QFETCH(int, photos);
    QFETCH(int, videos);
    signIn(m_company->demoAccount().phone);
    const int id = find([](const QVariantMap &row) { return row.value("housestatus").toInt() == 1; });
    // The first tab's counts and the photo tab tell the same numbers.
    const auto tab = [&] {
        QPair<int, int> counted{0, 0};
        const QJsonArray categories =
            call("fd/photonavigation", FormBody().add("itemid", servedId(id))).data.toObject().value("data").toArray();
        for (const QJsonValue &c : categories)
            (c.toObject().value("type").toInt() == 7 ? counted.second : counted.first) += c.toObject().value("count").toInt();
        return counted;
    };
    const auto counts = [&] {
        const QJsonObject o = call("app/housebookdetailInfo", FormBody().add("id", servedId(id))).data.toObject();
        return qMakePair(o.value("photocount").toInt(), o.value("videocount").toInt());
    };
    // The first tab asks for the counts before the photo tab was ever shown.
    const QPair<int, int> first = counts();
    const QPair<int, int> shown = tab();
    QVERIFY(shown.first >= 7);
    // Sixteen is what the survey row expects in the end. A listing that began with sixteen photos
    // would pass that row even if nothing had been replaced.
    QVERIFY(shown.first != 16);
    QCOMPARE(shown.second, 1);
    QCOMPARE(first, shown);
    QCOMPARE(counts(), shown);

    if (change == QLatin1String("delete")) {
        const QJsonArray categories =
            call("fd/photonavigation", FormBody().add("itemid", servedId(id))).data.toObject().value("data").toArray();
        // The video sits in the first category and the photo comes from the second. Each has its
        // own delete path, so the two ids must not be swapped.
        const RecordId videoId = RecordId::of(categories.at(0).toObject().value("content").toArray().at(0).toObject().value("id"));
        const RecordId photoId = RecordId::of(categories.at(1).toObject().value("content").toArray().at(0).toObject().value("id"));
        QVERIFY(call("fd/hbpicturedel", FormBody().add("id", photoId)).success);
        QVERIFY(call("fd/hbvoddel", FormBody().add("id", videoId)).success);
    } else {
        QJsonArray sent;
        for (int i = 0; i < photos; ++i)
            sent.append(QJsonObject{{"url", url(QStringLiteral("files/survey%1.png").arg(i))}, {"title", "客厅"}});
        // All the photos go into one category of type 1. The "photo" list of a single request
        // therefore makes up the listing's complete set of photos afterwards.
        const QJsonArray content{QJsonObject{{"type", 1}, {"photo", sent}}};
        const SessionOutcome sentOutcome = call(
            "fd/hbpictureadd",
            FormBody().add("itemid", servedId(id)).add("content", QString::fromUtf8(QJsonDocument(content).toJson(QJsonDocument::Compact))));
        QVERIFY2(sentOutcome.success, qPrintable(sentOutcome.message));
    }
    // With nine photos and one video at the start, the delete row expects 8 and 0, while the
    // survey row expects 16 and 1 whatever the start was.
    const QPair<int, int> expected{photos < 0 ? shown.first - 1 : photos, videos};
    QCOMPARE(counts(), expected);
    QCOMPARE(tab(), expected);
    // The listing's record, which the client's store synchronises, agrees too.
    QCOMPARE(m_company->listing(id).value("photo").toString().split(',', Qt::SkipEmptyParts).size(), expected.first);
    QCOMPARE(m_company->listing(id).value("havevideo").toInt(), expected.second);
}

void TestHouseDetailDemo::refusedRequestsChangeNothing_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::newRow("description without pictures list") << "app/housebookeditdes" << "describespicture" << "not json";
    // The "31" is only a mark for the test, which builds a list of that many pictures and sends it
    // in place of the mark.
    QTest::newRow("31 pictures") << "app/housebookeditdes" << "describespicture" << "31";
    QTest::newRow("unknown channel") << "app/housebooktongbu" << "type" << "9";
    QTest::newRow("empty evaluation") << "app/housepjadd" << "content" << "";
}

void TestHouseDetailDemo::refusedRequestsChangeNothing()
{
    QFETCH(QString, path);
    QFETCH(QString, field);
    QFETCH(QString, value);
    signIn(m_company->demoAccount().phone);
    const int id = find([](const QVariantMap &row) { return row.value("housestatus").toInt() == 1; });
    // Three things are noted before the request: the whole record, the company's newest change
    // time and the number of evaluations. The last is kept apart because evaluations are read
    // through a request of their own.
    const QVariantMap before = m_company->listing(id);
    const QString stamp = m_company->newestLastTime();
    const int evaluations = call("app/housepjposts", FormBody().add("id", servedId(id))).data.toArray().size();
    QString fieldValue = value;
    if (value == QLatin1String("31")) {
        QJsonArray many;
        // The list is well formed and has one cover, so its length is what sets it apart from a
        // list that is accepted.
        for (int i = 0; i < 31; ++i)
            many.append(QJsonObject{{"frist", i == 0}, {"url", QStringLiteral("http://x/%1.png").arg(i)}});
        fieldValue = QString::fromUtf8(QJsonDocument(many).toJson(QJsonDocument::Compact));
    }
    FormBody body;
    // One body serves all the paths, so some requests carry fields meant for another. The field
    // under test is none of these three and is therefore sent only once.
    body.add("id", servedId(id)).add("types", 0).add("title", "x");
    body.add(field, fieldValue);
    const SessionOutcome outcome = call(path, body);
    QVERIFY(!outcome.success);
    QCOMPARE(outcome.code, 405);
    QCOMPARE(m_company->listing(id), before);
    // The change time must stay as well. If it rose, the next synchronisation would bring a
    // listing in which nothing had changed.
    QCOMPARE(m_company->newestLastTime(), stamp);
    QCOMPARE(call("app/housepjposts", FormBody().add("id", servedId(id))).data.toArray().size(), evaluations);
}

void TestHouseDetailDemo::secondAccountRights_data()
{
    QTest::addColumn<QString>("path");
    // Whether the listing is handed to the caller before the request. Together with the path it
    // decides the outcome: publishing is allowed on her own listing and refused on a colleague's.
    QTest::addColumn<bool>("own");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("description, own") << "app/housebookeditdes" << true << true;
    QTest::newRow("description, colleague's") << "app/housebookeditdes" << false << false;
    QTest::newRow("publish, own") << "app/housebooktongbu" << true << true;
    QTest::newRow("publish, colleague's") << "app/housebooktongbu" << false << false;
    QTest::newRow("evaluate, colleague's (item 64)") << "app/housepjadd" << false << true;
    QTest::newRow("assign, own: managers only") << "app/housefenpei" << true << false;
}

void TestHouseDetailDemo::secondAccountRights()
{
    QFETCH(QString, path);
    QFETCH(bool, own);
    QFETCH(bool, allowed);
    signIn(m_company->invitedAccount().phone);
    // The invited account belongs to no company at first. Its staff entry and store are read only
    // after it has joined.
    const SessionOutcome joined =
        call("workcenter/joincompany", FormBody().add("companyid", servedId(m_company->companyId())));
    QVERIFY2(joined.success, qPrintable(joined.message));
    const QString phone = m_company->invitedAccount().phone;
    const int store = m_company->staff(phone).storeId;
    // She owns nothing before she joined: her own listing is one handed to
    // her in her store.
    int id = find([&](const QVariantMap &row) {
        const bool mine = row.value("userphone").toString() == phone;
        // The listing has to lie in her own store and belong to someone else, so that a refusal
        // comes from who holds the listing and not from the store it is in.
        return row.value("housestatus").toInt() == 1 && !mine && row.value("storeid").toInt() == store;
    });
    QVERIFY(id);
    if (own)
        QVERIFY(m_company->changeListing(id, {{"userphone", phone}, {"author", m_company->staff(phone).name}}));
    // Noted after the hand-over, so that a refused request is compared with the listing as the
    // request found it.
    const QVariantMap before = m_company->listing(id);
    FormBody body;
    body.add("id", servedId(id));
    if (path == QLatin1String("app/housebookeditdes"))
        body.add("types", 0).add("title", kAwkward).add("describespicture", "[]");
    else if (path == QLatin1String("app/housebooktongbu"))
        body.add("type", 2);
    else if (path == QLatin1String("app/housepjadd"))
        body.add("content", kAwkward);
    else
        body.add("userid", servedId(m_company->staff(m_company->demoAccount().phone).id));
    const SessionOutcome outcome = call(path, body);
    QCOMPARE(outcome.success, allowed);
    if (!allowed) {
        // A refusal has to carry this code and leave the record as it was. For an allowed request,
        // success alone is checked.
        QCOMPARE(outcome.code, 405);
        QCOMPARE(m_company->listing(id), before);
    }
}

void TestHouseDetailDemo::photoChangesFollowThePhotoPagesRule_data()
{
    QTest::addColumn<int>("sf");
    QTest::addColumn<int>("holder");   // the surveying agent: 0 none, 1 the caller, 2 a colleague
    // The numbers of the rights given to the caller's job for this row. Items 8 and 10 are taken
    // away first, so an empty list means that she has neither.
    QTest::addColumn<QList<int>>("items");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<bool>("surveyAllowed");
    QTest::newRow("surveying agent, no item") << 0 << 1 << QList<int>() << true << true;
    // Together with the next row this shows what sf does: item 10 alone is enough when sf is 0,
    // but not when it is 1.
    QTest::newRow("private listing, item 10 alone") << 1 << 0 << QList<int>{10} << false << true;
    QTest::newRow("public listing, item 10") << 0 << 0 << QList<int>{10} << true << true;
    QTest::newRow("colleague's, item 8 only") << 0 << 0 << QList<int>{8} << false << true;
    QTest::newRow("colleague's, nothing") << 0 << 0 << QList<int>() << false << true;
    // A survey another agent holds is his to send again, or the photo page's.
    QTest::newRow("colleague surveyed, nothing") << 0 << 2 << QList<int>() << false << false;
    QTest::newRow("colleague surveyed, item 10") << 0 << 2 << QList<int>{10} << true << true;
}

// The photo page offers deleting a photo by one rule; the server keeps to the
// same rule, so a press the page offers is not refused and one it withholds
// is not stored.
void TestHouseDetailDemo::photoChangesFollowThePhotoPagesRule()
{
    QFETCH(int, sf);
    QFETCH(int, holder);
    QFETCH(QList<int>, items);
    QFETCH(bool, allowed);
    QFETCH(bool, surveyAllowed);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("company.sqlite"));
    // Drops the company that init started and starts another on a file, so that the test can open
    // the same database through a second connection. The pointers have to be fetched again, as the
    // old ones point into the company just dropped.
    cleanup();
    m_served = std::make_unique<DemoServed>();
    QString error;
    QVERIFY2(m_served->start({17, 200, 2, 4}, &error, file), qPrintable(error));
    m_company = &m_served->company();
    m_server = &m_served->server();
    const QString phone = m_company->invitedAccount().phone;
    signIn(phone);
    QVERIFY(call("workcenter/joincompany", FormBody().add("companyid", servedId(m_company->companyId()))).success);
    const int id = find([&](const QVariantMap &row) {
        // A listing held by someone else, so that being its holder cannot give the caller the
        // right to change its photos.
        return row.value("housestatus").toInt() == 1 && row.value("userphone").toString() != phone;
    });
    QVERIFY(id);
    const QJsonArray categories =
        call("fd/photonavigation", FormBody().add("itemid", servedId(id))).data.toObject().value("data").toArray();
    const RecordId photoId = RecordId::of(categories.at(1).toObject().value("content").toArray().at(0).toObject().value("id"));
    QVERIFY(photoId.isValid());
    const auto photoStored = [&] {
        // Opens a connection of its own for each look, so it reads what has been written to the
        // file and not what the server holds in memory. A database that cannot be opened counts as
        // not stored.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rights"));
        db.setDatabaseName(file);
        bool stored = false;
        if (db.open()) {
            QSqlQuery query(db);
            // The photo's id came from a reply and is a served one, so it is turned back into the
            // stored id that the table uses.
            stored = query.exec(QStringLiteral("select 1 from housephoto where id = %1").arg(m_company->storedId(photoId.value()))) && query.next();
        }
        // Qt wants no handle or query left on a connection when it is removed. The query has ended
        // with its block above, and this assignment lets go of the handle. The name is then free
        // for the next look.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("rights"));
        return stored;
    };
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rights"));
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.prepare(QStringLiteral("select jobid from staff where phone = ?")));
        query.addBindValue(phone);
        QVERIFY2(query.exec() && query.next(), qPrintable(query.lastError().text()));
        const int job = query.value(0).toInt();
        // Clears both items first, so that rights which the job had from the start cannot decide a
        // row.
        QVERIFY(query.exec(QStringLiteral("update jobright set selected = 0 where jobid = %1 and itemid in (8, 10)").arg(job)));
        for (int item : items) {
            // Any row for this item goes before the new one is written, so the job ends up with
            // one selected entry for it and not with a cleared and a selected one side by side.
            QVERIFY(query.exec(QStringLiteral("delete from jobright where jobid = %1 and itemid = %2").arg(job).arg(item)));
            QVERIFY2(query.exec(QStringLiteral("insert into jobright(jobid, itemid, selected, range) values(%1, %2, 1, 0)")
                                    .arg(job)
                                    .arg(item)),
                     qPrintable(query.lastError().text()));
        }
        // The surveying agent is stored as a small JSON text, and the phone in it says who that
        // is. Without one the text stays empty.
        const QString role = holder == 0 ? QString()
                             : QStringLiteral("{\"name\":\"实勘\",\"phone\":\"%1\",\"review\":true}")
                                   .arg(holder == 1 ? phone : m_company->demoAccount().phone);
        QVERIFY(query.prepare(QStringLiteral("update house set sf = ?, shikanren = ? where id = ?")));
        query.addBindValue(sf);
        query.addBindValue(role);
        // The id found through the company is the stored one already, so it goes into the
        // statement unconverted.
        query.addBindValue(id);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        db.close();
    }
    // Stands outside the block because the handle and the query have to be gone before the
    // connection is removed. The look that follows opens one under the same name.
    QSqlDatabase::removeDatabase(QStringLiteral("rights"));
    // Shows that the photo is there before the request. Without this, a photo missing from the
    // start would pass for a successful delete.
    QVERIFY(photoStored());
    const SessionOutcome outcome = call("fd/hbpicturedel", FormBody().add("id", photoId));
    QCOMPARE(outcome.success, allowed);
    // The table must agree with the reply: a permitted delete removes the row and a refused one
    // keeps it.
    QCOMPARE(photoStored(), !allowed);

    // The survey photos, which replace the listing's photos.
    const QJsonArray content{QJsonObject{{"type", 1}, {"photo", QJsonArray{QJsonObject{{"url", url("files/s.png")}, {"title", "客厅"}}}}}};
    // Sent in every row, also after a refused delete, because sending a survey follows a rule of
    // its own. With item 8 only, the delete is refused and the survey is still accepted.
    const SessionOutcome survey = call("fd/hbpictureadd", FormBody().add("itemid", servedId(id)).add(
                                                              "content", QString::fromUtf8(QJsonDocument(content).toJson(QJsonDocument::Compact))));
    QCOMPARE(survey.success, surveyAllowed);
    if (!surveyAllowed)
        QCOMPARE(survey.message, QStringLiteral("您不是该角色的操作人"));
}

void TestHouseDetailDemo::estatePhotoAttachReachesSync()
{
    signIn(m_company->demoAccount().phone);
    // An empty list gives 0 here instead of failing, and the check on the next line catches that.
    const int estate = m_company->estateIds().value(0);
    QVERIFY(estate);
    const QString before = m_company->newestLastTime();
    // The address lies under the server's own root, which is what lets the company store it with
    // the mark in place of the root.
    const QString address = m_server->rootUrl() + QStringLiteral("detailfiles/up_1.png");
    const SessionOutcome attached = call("app/aloneupphoto", FormBody()
                                                                 .add("id", servedId(estate))
                                                                 .add("purl", address)
                                                                 .add("ptitle", "小区&门口 #1.png")
                                                                 .add("type", 0));
    QVERIFY2(attached.success, qPrintable(attached.message));
    // Kept with the mark for the server's own root, which a restart may change.
    QVERIFY(m_company->estate(estate).value("picture").toString().split(',').contains(
        QStringLiteral("{root}detailfiles/up_1.png")));
    // The estate's new picture has to raise the company's change time too, or the next
    // synchronisation would have no reason to fetch it.
    QVERIFY(m_company->newestLastTime() > before);
}

void TestHouseDetailDemo::deleteTheDatabaseRefusesIsAFailure_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("table");
    QTest::newRow("evaluation") << "app/housepjdel" << "houseeval";
    QTest::newRow("picture") << "fd/hbpicturedel" << "housephoto";
}

// A delete the database refuses is answered as a failure: the detail keeps
// showing what is stored instead of dropping a row that is still there.
void TestHouseDetailDemo::deleteTheDatabaseRefusesIsAFailure()
{
    QFETCH(QString, path);
    QFETCH(QString, table);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The database has to be a file, because the trigger is set through a second connection while
    // the server goes on using the same data.
    const QString file = folder.filePath(QStringLiteral("company.sqlite"));
    cleanup();
    m_served = std::make_unique<DemoServed>();
    QString error;
    QVERIFY2(m_served->start({17, 200, 2, 4}, &error, file), qPrintable(error));
    m_company = &m_served->company();
    m_server = &m_served->server();
    signIn(m_company->demoAccount().phone);
    // The detail tables are made with the first detail request.
    const int listing = find([](const QVariantMap &row) { return row.value("housestatus").toInt() == 1; });
    QVERIFY(listing);
    QVERIFY(call("app/housepjposts", FormBody().add("id", servedId(listing))).success);
    // Makes sure that the evaluation table holds at least one row to delete, whatever the demo
    // company starts with.
    QVERIFY(call("app/housepjadd", FormBody().add("id", servedId(listing)).add("content", kAwkward)).success);
    QVERIFY(call("fd/photonavigation", FormBody().add("itemid", servedId(listing))).success);

    int id = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("refusing"));
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery query(db);
        // Takes the row with the lowest id from the table. Videos, type 7, are left out for the
        // photo table, since the request under test deletes pictures. The evaluation table needs
        // no such filter, so its condition is simply "1", which is true for every row.
        QVERIFY2(query.exec(QStringLiteral("select id from %1 where %2 order by id limit 1")
                                .arg(table, table == QLatin1String("housephoto") ? QStringLiteral("type <> 7")
                                                                                  : QStringLiteral("1")))
                     && query.next(),
                 qPrintable(query.lastError().text()));
        id = query.value(0).toInt();
        // The trigger fires before a delete on this table and aborts the statement, so the row
        // stays. It is part of the database file and not of this connection, so it also stops the
        // deletes that the server sends.
        QVERIFY2(query.exec(QStringLiteral("create trigger keep_rows before delete on %1 "
                                           "begin select raise(abort, 'kept'); end")
                                .arg(table)),
                 qPrintable(query.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("refusing"));
    QVERIFY(id > 0);
    const auto stored = [&] {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reading"));
        db.setDatabaseName(file);
        // Stays at -1 when the file cannot be opened or read, so a failed look is not mistaken for
        // a row that is gone, which gives 0.
        int count = -1;
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("select count(*) from %1 where id = %2").arg(table).arg(id)) && query.next())
                count = query.value(0).toInt();
            db.close();
        }
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("reading"));
        return count;
    };

    // The id was read straight from the table, so it has to become a served id before it goes into
    // a request.
    const SessionOutcome refused = call(path, FormBody().add("id", servedId(id)));
    QVERIFY(!refused.success);
    // The row must still be there. Together with the refusal above, this shows that the reply
    // tells what really happened in the database.
    QCOMPARE(stored(), 1);
}

// Supplies main with an application object and its event loop, which the network requests need.
// The generated moc code is included below it because the test class is declared in this source
// and not in a header.
QTEST_MAIN(TestHouseDetailDemo)
#include "tst_housedetaildemo.moc"
