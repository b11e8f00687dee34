#include "TestIds.h"
#include "TurnAfterFail.h"
#include "housebook/roles/HouseSeperateOperateHistoryListWidget.h"
#include "widgets/listing/HouseBookDetailFollowHistoryWidget.h"
#include "../widgets/ScriptedAlerts.h"
#include "DemoStandin.h"
#include "DetailDemoFixture.h"
#include "HostileReplies.h"
#include "OddNumbers.h"
#include "SpelledReplies.h"
#include "AnotherRecord.h"
#include "EmptyAnswers.h"
#include "SaveAfterLoad.h"
#include "housebook/detail/HouseDetailDescribeEditWidget.h"
#include "JobRightsSave.h"

#include "housebook/HighSeperateReportHistoryWidget.h"
#include "housebook/HouseBookHighSeperateSetWidget.h"
#include "housebook/HouseBookListWidget.h"
#include "housebook/HouseBookNoticeWidget.h"
#include "housebook/HouseBookSetWidget.h"
#include "housebook/detail/HouseBookDescribeEvaluateWidget.h"
#include "housebook/forms/AddRentHouseToBookWidget.h"
#include "housebook/forms/AddSaleHouseToBookWidget.h"
#include "housebook/detail/HouseBookDetailSeperateWidget.h"
#include "housebook/detail/HouseBookDetailTakeLookHistoryWidget.h"
#include "housebook/detail/HouseDetailDescribesWidget.h"
#include "housebook/detail/HouseDetailFirstPageWidget.h"
#include "housebook/detail/HouseDetailSecondPageWidget.h"
#include "housebook/roles/HouseBookPhotosAddWidget.h"
#include "widgets/media/HouseBookPhotos_Model.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include "widgets/listing/HouseBookDetailModifyHistoryWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/search/HouseSearch_StoreStaffWidget.h"

#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "storage/HouseMessage_DataSqlTable.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QNetworkProxy>
#include <QtTest>

// The house book's list, its staff filter, the listing detail and the
// detail's sub-lists against a server that answers them wrongly: every hostile reply is told, leaves what
// was shown and is dealt with quickly in little memory.
class TestHouseBookHostile : public QObject, public DetailDemoFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pagesHold_data();
    void pagesHold();
    void oddNumbersShowWholeOrTold_data();
    void oddNumbersShowWholeOrTold();
    void spellingsShowTheSame_data();
    void spellingsShowTheSame();
    void anotherRecordShowsNothingOfTheLast_data();
    void anotherRecordShowsNothingOfTheLast();
    void savesWaitForTheirLoad_data();
    void savesWaitForTheirLoad();
    void editsSaveUntouchedAsStored_data();
    void editsSaveUntouchedAsStored();
    void photoKindsSaveUntouchedAsStored();
    void descriptionSavesUntouchedAsStored();
    void turnsKeepThePage();
    void evaluationsOfNoneShowNone_data();
    void evaluationsOfNoneShowNone();
    void evaluationsOfTheListingLeftStayAway();

private:
    hostile::Page pageOf(int page);
};

void TestHouseBookHostile::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    QVERIFY(startDemo(5, 40));
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    // The list reads the listing store, filled as the program fills it.
    HouseBookSet_SqlTable set;   // makes the settings row
    QVERIFY(HouseBookSet_SqlTable::updateValue("page", 20));
    BaseSqlObject sync;
    QSignalSpy synced(&sync, &BaseSqlObject::loadDataFinish);
    sync.download_house(false, false);
    QVERIFY(synced.count() > 0 || synced.wait(20000));
}

void TestHouseBookHostile::cleanupTestCase()
{
    stopDemo();
}

namespace {
enum Under { Detail, StaffFilter, List, Viewings, Photos, RoleRecords, Evaluations, Changes, Complaints, Alerts, Channels };
}

void TestHouseBookHostile::pagesHold_data()
{
    QTest::addColumn<int>("page");
    // false: a page whose mending is still to come; its faults are warned
    // of and expected, and the kinds that stall it are left out.
    QTest::addColumn<bool>("holds");
    QTest::newRow("listing detail") << int(Detail) << true;
    QTest::newRow("list's staff filter") << int(StaffFilter) << true;
    QTest::newRow("list") << int(List) << true;
    QTest::newRow("viewings") << int(Viewings) << true;
    QTest::newRow("photos") << int(Photos) << true;
    QTest::newRow("role records") << int(RoleRecords) << true;
    QTest::newRow("evaluations") << int(Evaluations) << true;
    QTest::newRow("changes") << int(Changes) << true;
    QTest::newRow("complaints") << int(Complaints) << true;
    QTest::newRow("alert keywords") << int(Alerts) << true;
    QTest::newRow("publishing channels") << int(Channels) << true;
}

// The page of a row of pagesHold and spellingsShowTheSame as the user opens it.
hostile::Page TestHouseBookHostile::pageOf(int page)
{
    hostile::Page under;
    standin::StandinServer *server = m_server.get();
    const int listing = m_company->listingIds().value(0);
    const HouseMessage_DataSqlTable::HouseMessageData house =
        HouseMessage_DataSqlTable::houseFromJson(m_company->listing(listing));
    under.name = QString::fromLatin1(QTest::currentDataTag());
    switch (Under(page)) {
    case Detail:
        hostile::readyOnAnswer(under, *server, QStringLiteral("app/housebookdetailInfo"), [house](QWidget *host) {
            auto *detail = new HouseDetailFirstPageWidget(host, 1);
            detail->resize(1000, 700);
            detail->setHouseData(house, 0, false);
            return detail;
        });
        under.reload = [house](QWidget *w) { static_cast<HouseDetailFirstPageWidget *>(w)->setHouseData(house, 0, true); };
        // A listing without photos or videos is counted with none; one
        // opened without follow-ups lists none.
        under.nothingPaths = QStringList{QStringLiteral("app/housebookdetailInfo"), QStringLiteral("app/followposts")};
        break;
    case StaffFilter:
        under.open = [](QWidget *host) {
            auto *filter = new HouseSearch_StoreStaffWidget(host);
            filter->setItem(1, QStringLiteral("选择门店,选择员工"));
            return filter;
        };
        under.ready = [](QWidget *w) { return static_cast<HouseSearch_StoreStaffWidget *>(w)->storeBox()->count() > 1; };
        under.reload = [](QWidget *w) { static_cast<HouseSearch_StoreStaffWidget *>(w)->download_allStaffList(); };
        break;
    case List: {
        // The list reads the listing store; what reaches it from the server
        // comes through the store's synchronisation, after which the list
        // reads its page again, as the house book's refresh does.
        const auto syncThenRead = [](HouseBookListWidget *list) {
            QPointer<HouseBookListWidget> alive(list);
            HouseBookListWidget::syncFromServer(list, [alive] {
                if (alive)
                    alive->refreshPage();
            });
        };
        hostile::readyOnAnswer(under, *server, QStringLiteral("app/synchousebook"), [syncThenRead](QWidget *host) {
            auto *list = new HouseBookListWidget(host);
            list->resize(1200, 750);
            list->setListKind(2, 0);
            syncThenRead(list);
            return list;
        });
        under.reload = [syncThenRead](QWidget *w) { syncThenRead(static_cast<HouseBookListWidget *>(w)); };
        // Its answer only offers a whole database file or not; whatever it
        // says, the listings come page by page after it.
        under.skipPaths = QStringList{QStringLiteral("sw/checkhousedb")};
        break;
    }
    case Viewings:
        hostile::readyOnAnswer(under, *server, QStringLiteral("app/housebookdaikanposts"), [listing, house](QWidget *host) {
            auto *viewings = new HouseBookDetailTakeLookHistoryWidget(host);
            viewings->resize(400, 600);
            viewings->setHouseData(RecordId::of(QVariant(listing)), house.types);
            return viewings;
        });
        under.reload = [listing, house](QWidget *w) {
            static_cast<HouseBookDetailTakeLookHistoryWidget *>(w)->setHouseData(RecordId::of(QVariant(listing)), house.types);
        };
        break;
    case Photos:
        hostile::readyOnAnswer(under, *server, QStringLiteral("fd/photonavigation"), [house](QWidget *host) {
            auto *photos = new HouseDetailSecondPageWidget(host);
            photos->resize(1000, 700);
            photos->setHouseData(house, true);
            return photos;
        });
        under.reload = [house](QWidget *w) { static_cast<HouseDetailSecondPageWidget *>(w)->setHouseData(house, true); };
        break;
    case RoleRecords:
        hostile::readyOnAnswer(under, *server, QStringLiteral("fd/Posts"), [house](QWidget *host) {
            auto *roles = new HouseBookDetailSeperateWidget(host);
            roles->resize(400, 600);
            roles->setHouseData(house, true);
            return roles;
        });
        under.reload = [house](QWidget *w) { static_cast<HouseBookDetailSeperateWidget *>(w)->setHouseData(house, true); };
        break;
    case Evaluations:
        hostile::readyOnAnswer(under, *server, QStringLiteral("app/housepjposts"), [listing](QWidget *host) {
            auto *evaluations = new HouseBookDescribeEvaluateWidget(host);
            evaluations->resize(600, 500);
            evaluations->setHouseId(idOf(listing), true);
            return evaluations;
        });
        under.reload = [listing](QWidget *w) { static_cast<HouseBookDescribeEvaluateWidget *>(w)->setHouseId(idOf(listing), true); };
        // A listing nobody has evaluated may come back with no list at all.
        under.nothingPaths = QStringList{QStringLiteral("app/housepjposts")};
        break;
    case Changes:
        hostile::readyOnAnswer(under, *server, QStringLiteral("app/modifyrecord"), [listing](QWidget *host) {
            auto *changes = new HouseBookDetailModifyHistoryWidget(host);
            changes->setHouseData(RecordId::of(QVariant(listing)), 0);
            return changes;
        });
        under.reload = [listing](QWidget *w) { static_cast<HouseBookDetailModifyHistoryWidget *>(w)->setHouseData(RecordId::of(QVariant(listing)), 0); };
        break;
    case Complaints:
        hostile::readyOnAnswer(under, *server, QStringLiteral("fd/jubaoposts"), [](QWidget *host) {
            auto *complaints = new HighSeperateReportHistoryWidget(host);
            complaints->resize(900, 600);
            return complaints;
        });
        under.reload = [](QWidget *w) { static_cast<HighSeperateReportHistoryWidget *>(w)->download_list(); };
        break;
    case Channels:
        hostile::readyOnAnswer(under, *server, QStringLiteral("app/gethousebooktongbu"), [house](QWidget *host) {
            auto *describes = new HouseDetailDescribesWidget(host);
            describes->resize(1000, 700);
            describes->setHouseData(house);
            return describes;
        });
        under.reload = [house](QWidget *w) { static_cast<HouseDetailDescribesWidget *>(w)->setHouseData(house); };
        // Its evaluation side page: a listing nobody has evaluated may come
        // back with no list at all.
        under.nothingPaths = QStringList{QStringLiteral("app/housepjposts")};
        break;
    case Alerts:
        hostile::readyOnAnswer(under, *server, QStringLiteral("app/messagepromptposts"), [](QWidget *host) {
            auto *alerts = new HouseBookNoticeWidget(host);
            alerts->resize(1000, 600);
            alerts->downloadKeyWord();
            return alerts;
        });
        under.reload = [](QWidget *w) { static_cast<HouseBookNoticeWidget *>(w)->downloadKeyWord(); };
        // A user who never saved an alert setting has none: nothing is marked.
        under.nothingPaths = QStringList{QStringLiteral("app/messagepromptposts")};
        break;
    }
    // The listing detail and its lower pages are loaded again for another
    // listing by the same call that reloads them.
    const HouseMessage_DataSqlTable::HouseMessageData next =
        HouseMessage_DataSqlTable::houseFromJson(m_company->listing(m_company->listingIds().value(1)));
    switch (Under(page)) {
    case Detail:
        under.toAnother = [next](QWidget *w) { static_cast<HouseDetailFirstPageWidget *>(w)->setHouseData(next, 0, false); };
        break;
    case Viewings:
    case Photos:
    case RoleRecords:
    case Evaluations:
    case Changes:
    case Channels:
        under.toAnother = under.reload;
        break;
    default:
        break;
    }
    return under;
}

void TestHouseBookHostile::anotherRecordShowsNothingOfTheLast_data()
{
    pagesHold_data();
}

// A page reused for another record, moved from a full one to one with every
// optional part missing, shows nothing of the first.
void TestHouseBookHostile::anotherRecordShowsNothingOfTheLast()
{
    QFETCH(int, page);
    const hostile::Page under = pageOf(page);
    QVERIFY(under.open);
    ANOTHER_RECORD_VERIFY_HOLDS(*m_server, under);
}

void TestHouseBookHostile::pagesHold()
{
    QFETCH(int, page);
    QFETCH(bool, holds);
    const hostile::Page under = pageOf(page);
    HOSTILE_VERIFY_HOLDS(*m_server, under, holds);
}

// Every id and figure past an int, of sixteen digits, 12.5, "1e400" or not
// finite: each page shows it whole or tells the reply is malformed, and sends
// no id read as 0 and no add in place of an edit.
void TestHouseBookHostile::oddNumbersShowWholeOrTold_data()
{
    pagesHold_data();
}

void TestHouseBookHostile::oddNumbersShowWholeOrTold()
{
    QFETCH(int, page);
    const hostile::Page under = pageOf(page);
    if (!under.open)
        QSKIP("no record to open the page on");
    ODD_NUMBERS_HOLD(*m_server, under, true);
}

void TestHouseBookHostile::spellingsShowTheSame_data()
{
    // The pages of pagesHold, and holds says of each whether it is mended.
    pagesHold_data();
}

// Every number as its text, every flag as 1 or "1", every list of a record
// as its JSON text: each page shows what it shows for the plain reply.
void TestHouseBookHostile::spellingsShowTheSame()
{
    QFETCH(int, page);
    QFETCH(bool, holds);
    const hostile::Page under = pageOf(page);
    SPELLINGS_VERIFY_HOLDS(*m_server, under, holds);
}

// The pages whose save replaces what they loaded.
void TestHouseBookHostile::savesWaitForTheirLoad_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("collaboration rules") << 0;
}

void TestHouseBookHostile::savesWaitForTheirLoad()
{
    hostile::SavePage under;
    under.name = QStringLiteral("collaboration rules");
    under.open = [](QWidget *host) { return new HouseBookHighSeperateSetWidget(host); };
    under.ready = [](QWidget *w) { return w->findChild<QWidget *>(QStringLiteral("pushButton_sure"))->isEnabled(); };
    under.save = hostile::pressButton("pushButton_sure");
    under.savePaths = QStringList{QStringLiteral("fd/fendanguize")};
    // A company that never set its rules is answered with none. The save
    // after it enters new rules, which later kinds would load: it goes last.
    under.nullIsNothingStored = true;
    QList<hostile::Kind> kinds = hostile::allKinds();
    kinds.removeAll(hostile::DataNull);
    kinds.append(hostile::DataNull);
    const QStringList faults = hostile::refusesSaveAfterFailedLoad(*m_server, under, kinds);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A listing opened for editing and saved untouched goes back as stored,
// also where the form's lists lack what it holds.
void TestHouseBookHostile::editsSaveUntouchedAsStored_data()
{
    QTest::addColumn<int>("types");      // -1: a job's house book rights, -2: the same of values the pages lack
    QTest::addColumn<QString>("unit");   // empty: the listing's own
    QTest::newRow("sale") << 0 << QString();
    QTest::newRow("rent") << 1 << QString();
    QTest::newRow("sale in unit 0") << 0 << QStringLiteral("0");
    QTest::newRow("job's house book rights") << -1 << QString();
    QTest::newRow("job's house book rights of values the pages lack") << -2 << QString();
}

void TestHouseBookHostile::editsSaveUntouchedAsStored()
{
    QFETCH(int, types);
    QFETCH(QString, unit);
    if (types < 0) {
        ScriptedAlerts alerts;
        const int houseBookRights = 2;   // the rights module of the house book's settings window
        const QStringList faults = hostile::jobRightsSavedUntouched(
            *m_server, QStringLiteral("house book rights"),
            [](QWidget *host) -> QWidget * { return new HouseBookSetWidget(host, 1); }, 1,
            types == -2 ? houseBookRights : 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        return;
    }
    HouseMessage_DataSqlTable::HouseMessageData house;
    for (int id : m_company->listingIds()) {
        const HouseMessage_DataSqlTable::HouseMessageData candidate = HouseMessage_DataSqlTable::houseFromJson(m_company->listing(id));
        if (candidate.types == types && !candidate.buildingNo.isEmpty()) {
            house = candidate;
            break;
        }
    }
    QVERIFY(house.id.isValid());
    if (!unit.isNull())
        house.unitNo = unit;
    // A remark as other clients leave it goes back byte for byte.
    house.remark = hostile::awkwardText(house.remark);
    ScriptedAlerts alerts;
    hostile::UntouchedSave under;
    under.name = types == 0 ? QStringLiteral("sale listing") : QStringLiteral("rent listing");
    under.open = [house](QWidget *host) -> QWidget * {
        ListingFormCore *form = house.types == 0 ? static_cast<ListingFormCore *>(new AddSaleHouseToBookWidget(host))
                                                 : new AddRentHouseToBookWidget(host);
        form->setEditData(house, true);
        return form;
    };
    under.ready = [](QWidget *) { return true; };
    under.save = hostile::pressButton("submitButton");
    under.savePath = QStringLiteral("fd/hbInfomodify");
    under.stored = [house] {
        return QVariantMap{{"id", house.id.value()},
                           {"types", house.types},
                           {"address", house.address},
                           {"buildingNo", house.buildingNo},
                           {"unitNo", house.unitNo},
                           {"roomNo", house.roomNo},
                           {"room", house.room},
                           {"hall", house.hall},
                           {"huxingwei", house.huxingwei},
                           {"floors", house.floors},
                           {"allfloors", house.allfloors},
                           {"price", house.price},
                           {"builtuparea", house.builtuparea},
                           {"renovation", house.renovation},
                           {"houseType", house.housetype},
                           {"toward", house.toward},
                           {"havekeys", house.havekeys},
                           {"keys", house.keys},
                           {"seetime", house.seetime},
                           {"source", house.source},
                           {"remark", house.remark},
                           {"remarkshow", house.remarkshow},
                           {"tags", house.tags.join(QLatin1Char(','))},
                           {"traffic", house.traffic},
                           {"sf", house.sf},
                           {"stype", house.stype}};
    };
    under.texts = QStringList{"remark"};
    const QStringList faults = hostile::savesUntouchedAsStored(*m_server, under);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A listing's photos opened on the page that gives them their kinds and
// saved untouched go back as stored: each kind with its photos, their
// captions and addresses, in order; the video stays apart.
void TestHouseBookHostile::photoKindsSaveUntouchedAsStored()
{
    int listing = 0;
    QList<HouseBookPhotos_Model::Category> stored;
    for (int id : m_company->listingIds()) {
        const SessionOutcome photos = sessionCall(api::fd_photonavigation, FormBody().add("itemid", id));
        QVERIFY(photos.success);
        int count = 0;
        for (const auto &group : HouseBookPhotos_Model::parse(photos.data))
            count += group.type == 7 ? 0 : group.content.size();
        if (count >= 2) {
            listing = id;
            stored = HouseBookPhotos_Model::parse(photos.data);
            break;
        }
    }
    QVERIFY2(listing > 0, "a demo listing has photos");
    ScriptedAlerts alerts;
    hostile::UntouchedSave under;
    under.name = QStringLiteral("photo kinds");
    under.open = [listing, stored](QWidget *host) -> QWidget * {
        auto *page = new HouseBookPhotosAddWidget(RecordId::of(QVariant(listing)), host);
        page->setPhotoList(stored);
        return page;
    };
    under.ready = [](QWidget *w) {
        auto *page = static_cast<HouseBookPhotosAddWidget *>(w);
        return page->pendingCompressions() == 0 && page->photoTiles().size() == page->photoEntries().size();
    };
    under.save = hostile::pressButton("pushButton_submit");
    under.savePath = QStringLiteral("fd/hbpictureadd");
    under.stored = [listing, stored] {
        QJsonArray groups;
        for (const auto &group : stored) {
            if (group.type == 7 || group.content.isEmpty())
                continue;
            QJsonArray photos;
            for (const auto &photo : group.content)
                photos.append(QJsonObject{{"title", photo.title}, {"url", photo.photo}});
            groups.append(QJsonObject{{"photo", photos}, {"type", group.type}});
        }
        return QVariantMap{{"itemid", listing},
                           {"content", QString::fromUtf8(QJsonDocument(groups).toJson(QJsonDocument::Compact))}};
    };
    const QStringList faults = hostile::savesUntouchedAsStored(*m_server, under);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A listing's description opened and saved untouched goes back byte for
// byte: its non-breaking spaces and CR LF line ends stay.
void TestHouseBookHostile::descriptionSavesUntouchedAsStored()
{
    HouseMessage_DataSqlTable::HouseMessageData house =
        HouseMessage_DataSqlTable::houseFromJson(m_company->listing(m_company->listingIds().first()));
    QVERIFY(house.id.isValid());
    // The description's pictures as the demo stores them are no server
    // addresses yet: left out, the save uploads nothing and sends its texts.
    house.describespicture.clear();
    house.describes = hostile::awkwardText(house.describes);
    house.title = hostile::awkwardText(house.title);
    ScriptedAlerts alerts;
    hostile::UntouchedSave under;
    under.name = QStringLiteral("listing description");
    under.open = [house](QWidget *host) -> QWidget * {
        auto *editor = new HouseDetailDescribeEditWidget(house.types, host);
        editor->setHouseData(house);
        return editor;
    };
    under.ready = [](QWidget *page) { return static_cast<HouseDetailDescribeEditWidget *>(page)->photoListLoaded(); };
    under.save = hostile::pressButton("submitButton");
    under.savePath = QStringLiteral("app/housebookeditdes");
    under.stored = [house] { return QVariantMap{{"id", house.id.value()}, {"describes", house.describes}, {"title", house.title}}; };
    under.texts = QStringList{"describes", "title"};
    const QStringList faults = hostile::savesUntouchedAsStored(*m_server, under);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A failed page turn keeps the page.
void TestHouseBookHostile::turnsKeepThePage()
{
    // The demo listing's histories fill no second page: three pages are
    // served for each, their rows named by page.
    const int listing = m_company->listingIds().value(0);
    const int types = HouseMessage_DataSqlTable::houseFromJson(m_company->listing(listing)).types;
    const auto line = [](int page, int row) { return QStringLiteral("第%1页第%2条").arg(page).arg(row + 1); };
    QStringList faults;
    const auto hold = [&](hostile::TurnPage under, int rowsPerPage, bool withTotal,
                          std::function<QJsonObject(int, int)> row) {
        hostile::turnBySlots(under);
        faults << hostile::keepsPageOnServedPages(*m_server, under, rowsPerPage, row, withTotal);
    };

    hostile::TurnPage reports;
    reports.name = QStringLiteral("report history");
    reports.turnPath = QStringLiteral("fd/jubaoposts");
    reports.open = [](QWidget *host) {
        auto *page = new HighSeperateReportHistoryWidget(host);
        page->resize(900, 600);
        return page;
    };
    reports.ready = [](QWidget *w) { return static_cast<HighSeperateReportHistoryWidget *>(w)->rows().size() == 20; };
    hold(reports, 20, true, [line, listing](int page, int row) {
        return QJsonObject{{"id", page * 100 + row}, {"state", QStringLiteral("待处理")}, {"itemid", listing},
                           {"fdid", 1}, {"content", line(page, row)}, {"author", QStringLiteral("三里庵店-陈志远")},
                           {"time", QStringLiteral("2026-12-01 10:00")}};
    });

    hostile::TurnPage follows;
    follows.name = QStringLiteral("follow-ups");
    follows.turnPath = QStringLiteral("app/followposts");
    follows.open = [listing](QWidget *host) {
        auto *page = new HouseBookDetailFollowHistoryWidget(host);
        page->resize(500, 700);
        page->setHouseData(idOf(listing), 0, 1);
        return page;
    };
    follows.ready = [](QWidget *w) { return static_cast<HouseBookDetailFollowHistoryWidget *>(w)->entries().size() == 20; };
    hold(follows, 20, false, [line](int page, int row) {
        return QJsonObject{{"id", page * 100 + row}, {"type", 0}, {"username", QStringLiteral("陈志远")},
                           {"time", QStringLiteral("2026-12-01 10:00")}, {"content", line(page, row)}};
    });

    hostile::TurnPage changes;
    changes.name = QStringLiteral("changes");
    changes.turnPath = QStringLiteral("app/modifyrecord");
    changes.open = [listing](QWidget *host) {
        auto *page = new HouseBookDetailModifyHistoryWidget(host);
        page->setHouseData(RecordId::of(QVariant(listing)), 0);
        return page;
    };
    changes.ready = [](QWidget *w) { return static_cast<HouseBookDetailModifyHistoryWidget *>(w)->rows().size() == 15; };
    hold(changes, 15, false, [line](int page, int row) {
        return QJsonObject{{"name", QStringLiteral("陈志远")}, {"time", QStringLiteral("2026-12-01")}, {"content", line(page, row)}};
    });

    hostile::TurnPage viewings;
    viewings.name = QStringLiteral("viewings");
    viewings.turnPath = QStringLiteral("app/housebookdaikanposts");
    viewings.open = [listing, types](QWidget *host) {
        auto *page = new HouseBookDetailTakeLookHistoryWidget(host);
        page->resize(400, 600);
        page->setHouseData(RecordId::of(QVariant(listing)), types);
        return page;
    };
    viewings.ready = [](QWidget *w) { return static_cast<HouseBookDetailTakeLookHistoryWidget *>(w)->items().size() == 15; };
    hold(viewings, 15, false, [line](int page, int row) {
        return QJsonObject{{"username", QStringLiteral("陈志远")}, {"time", QStringLiteral("2026-12-01")},
                           {"clientname", line(page, row)}, {"clientphone", QStringLiteral("13800000001")},
                           {"clientid", 0}, {"remark", line(page, row)}};
    });

    hostile::TurnPage operations;
    operations.name = QStringLiteral("role record operations");
    operations.turnPath = QStringLiteral("fd/fendanrecord");
    operations.open = [](QWidget *host) {
        auto *page = new HouseSeperateOperateHistoryListWidget(RecordId::of("7"), host);
        page->resize(500, 600);
        return page;
    };
    operations.ready = [](QWidget *w) { return static_cast<HouseSeperateOperateHistoryListWidget *>(w)->rows().size() == 20; };
    hold(operations, 20, false, [line](int page, int row) {
        return QJsonObject{{"time", QStringLiteral("2026-12-01")}, {"author", QStringLiteral("陈志远")}, {"content", line(page, row)}};
    });
    TURN_VERIFY_HELD(faults);
}

QTEST_MAIN(TestHouseBookHostile)
// A listing nobody has evaluated yet: the server may answer no list at all,
// or an empty one. The page shows no evaluation and tells no failure.
void TestHouseBookHostile::evaluationsOfNoneShowNone_data()
{
    QTest::addColumn<QJsonValue>("answer");
    QTest::newRow("data null") << QJsonValue(QJsonValue::Null);
    QTest::newRow("empty text") << QJsonValue(QString());
    QTest::newRow("empty list") << QJsonValue(QJsonArray());
}

void TestHouseBookHostile::evaluationsOfNoneShowNone()
{
    QFETCH(QJsonValue, answer);
    const int listing = m_company->listingIds().value(0);
    hostile::NothingPage under;
    under.open = [listing](QWidget *host) {
        auto *evaluations = new HouseBookDescribeEvaluateWidget(host);
        evaluations->resize(600, 500);
        evaluations->setHouseId(idOf(listing), true);
        return evaluations;
    };
    under.none = [](QWidget *w) { return static_cast<HouseBookDescribeEvaluateWidget *>(w)->evaluations().isEmpty(); };
    const QString fault = hostile::showsNoneFor(*m_server, under, QStringLiteral("app/housepjposts"), answer);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// The description page hands its evaluation page each listing it pages to.
// A slow answer for the listing left must not show its evaluations under
// the listing now shown.
void TestHouseBookHostile::evaluationsOfTheListingLeftStayAway()
{
    const int left = m_company->listingIds().value(0);
    const int shown = m_company->listingIds().value(1);
    QVERIFY(left > 0 && shown > 0);
    const QString path = QStringLiteral("app/housepjposts");
    const QJsonArray oldRows{QJsonObject{{"id", 9001}, {"username", "慢回答"}, {"time", "2026-01-01"},
                                         {"content", "上一套房源的评价"}}};
    // The listing left is answered slowly, the one shown at once.
    const QByteArray slowBody = standin::Reply::envelope(200, oldRows).body;
    m_server->setReplyFilter([path, left, slowBody](const standin::Request &request, standin::Reply &reply) {
        if (request.path == path && request.field(QStringLiteral("id")).toInt() == left) {
            reply.body = slowBody;
            reply.withDelay(1500);
        }
    });
    const auto unfilter = qScopeGuard([this] { m_server->setReplyFilter(nullptr); });
    const int before = m_server->answerCount(path);
    QWidget host;
    auto *evaluations = new HouseBookDescribeEvaluateWidget(&host);
    evaluations->setHouseId(idOf(left), true);
    evaluations->setHouseId(idOf(shown), true);
    // The listing shown answered; then a request of the test's own for the
    // listing left, answered as slowly but sent later: once it is back, the
    // page's slow answer has come in too if it ever comes.
    QTRY_VERIFY_WITH_TIMEOUT(m_server->answerCount(path) >= before + 1, 20000);
    auto *marker = new NetRequestObjecet(&host);
    QSignalSpy markerDone(marker, &NetRequestObjecet::loadFinish);
    marker->download(api::app_housepjposts, FormBody().add("id", left).add("marker", 1));
    QVERIFY(markerDone.count() > 0 || markerDone.wait(20000));
    QCoreApplication::processEvents();
    for (const HouseDescribeList_Model::ListData &row : evaluations->evaluations())
        QVERIFY2(row.content != QStringLiteral("上一套房源的评价"), "the evaluations of the listing left are shown");
}

#include "tst_housebookhostile.moc"
