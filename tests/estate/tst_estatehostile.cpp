#include "TurnAfterFail.h"
#include "DemoStandin.h"
#include "EstateFixture.h"
#include "HostileReplies.h"
#include "SaveAfterLoad.h"

#include "estate/BaseCommunityMessageDetailWidget.h"
#include "estate/BaseCommunityWidget.h"
#include "estate/CommunityBaseSetWidget.h"
#include "estate/CommunityHuTypePhotoListWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "standin/server/StandinServer.h"
#include "widgets/tags/ApplicationItemChooseView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

// The estate catalogue and estate detail against a server that answers them
// wrongly: every hostile reply is told, leaves what was shown and is dealt
// with quickly in little memory.
class TestEstateHostile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pagesHold_data();
    void pagesHold();
    void savesWaitForTheirLoad();
    void turnsKeepThePage();

private:
    std::unique_ptr<EstateFixture> m_fixture;
};

void TestEstateHostile::initTestCase()
{
    m_fixture = std::make_unique<EstateFixture>();
    QVERIFY(m_fixture->start());
}

void TestEstateHostile::cleanupTestCase()
{
    m_fixture.reset();
}

void TestEstateHostile::pagesHold_data()
{
    QTest::addColumn<int>("page");
    // false: a page whose mending is still to come; its faults are warned
    // of and expected, and the kinds that stall it are left out.
    QTest::addColumn<bool>("holds");
    QTest::newRow("catalogue") << 0 << true;
    QTest::newRow("estate detail") << 1 << true;
    QTest::newRow("floor plans") << 2 << true;
}

void TestEstateHostile::pagesHold()
{
    QFETCH(int, page);
    hostile::Page under;
    if (page == 0) {
        under.name = QStringLiteral("estate catalogue");
        under.open = [](QWidget *host) {
            auto *list = new BaseCommunityWidget(host);
            list->resize(1200, 700);
            return list;
        };
        under.ready = [](QWidget *w) { return static_cast<BaseCommunityWidget *>(w)->paging().count > 0; };
        under.reload = [](QWidget *w) { static_cast<BaseCommunityWidget *>(w)->downloadList(); };
    } else {
        const int id = sessionCall(api::app_communityPosts, FormBody().add("pageindex", 1).add("pagesize", 5))
                           .data.toObject().value("data").toArray().first().toObject().value("id").toInt();
        QVERIFY(id > 0);
        if (page == 2) {
            under.name = QStringLiteral("floor plans");
            hostile::readyOnAnswer(under, m_fixture->server(), QStringLiteral("jinggeng/huxingposts"), [id](QWidget *host) {
                auto *plans = new CommunityHuTypePhotoListWidget(host);
                plans->resize(900, 600);
                plans->setTypeAndLoad(id);
                return plans;
            });
            under.reload = [id](QWidget *w) { static_cast<CommunityHuTypePhotoListWidget *>(w)->setTypeAndLoad(id); };
            QFETCH(bool, holds);
            HOSTILE_VERIFY_HOLDS(m_fixture->server(), under, holds);
            return;
        }
        under.name = QStringLiteral("estate detail");
        under.open = [id](QWidget *host) {
            auto *detail = new BaseCommunityMessageDetailWidget(host);
            detail->resize(1000, 700);
            detail->downloadCommunityDetail(id);
            return detail;
        };
        under.ready = [id](QWidget *w) {
            return static_cast<BaseCommunityMessageDetailWidget *>(w)->record().value("id").toInt() == id;
        };
        under.reload = [id](QWidget *w) { static_cast<BaseCommunityMessageDetailWidget *>(w)->downloadCommunityDetail(id); };
    }
    QFETCH(bool, holds);
    HOSTILE_VERIFY_HOLDS(m_fixture->server(), under, holds);
}

// The floor-plan tags: "应用" sends the whole list back.
void TestEstateHostile::savesWaitForTheirLoad()
{
    hostile::SavePage under;
    under.name = QStringLiteral("floor-plan tags");
    under.open = [](QWidget *host) { return new CommunityBaseSetWidget(host); };
    under.ready = [](QWidget *w) { return !static_cast<CommunityBaseSetWidget *>(w)->tagTitles().isEmpty(); };
    under.edit = [](QWidget *w) {
        const QString added = QStringLiteral("近地铁");
        if (!static_cast<CommunityBaseSetWidget *>(w)->tagTitles().contains(added))
            w->findChild<ApplicationItemChooseView *>(QStringLiteral("huTypeTagsWidget"))
                ->insertHouseBookItemMap(QVariantMap{{QStringLiteral("title"), added}});
    };
    under.save = hostile::pressButton("surePushButton");
    under.savePaths = QStringList{QStringLiteral("app/xiaoquconfig")};
    const QStringList faults = hostile::refusesSaveAfterFailedLoad(m_fixture->server(), under);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A failed page turn keeps the page.
void TestEstateHostile::turnsKeepThePage()
{
    hostile::TurnPage catalogue;
    catalogue.name = QStringLiteral("estate catalogue");
    catalogue.open = [](QWidget *host) {
        auto *list = new BaseCommunityWidget(host);
        list->resize(1200, 700);
        return list;
    };
    catalogue.ready = [](QWidget *w) { return static_cast<BaseCommunityWidget *>(w)->paging().count > 0; };
    hostile::turnByButtons(catalogue);
    catalogue.turnPath = QStringLiteral("app/communityPosts");
    TURN_VERIFY_KEEPS_PAGE(m_fixture->server(), catalogue);
}

QTEST_MAIN(TestEstateHostile)
#include "tst_estatehostile.moc"
