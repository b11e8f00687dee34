#include "DemoStandin.h"
#include "DetailDemoFixture.h"
#include "HostileReplies.h"

#include "econtract/EleChoosePrintContractTypeView.h"
#include "econtract/EleChoosePrintContractTypeWidget.h"
#include "econtract/EleContractList_Model.h"
#include "econtract/EleContractListWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"

#include <QNetworkProxy>
#include <QtTest>

// The e-contract list and print page against a server that answers them
// wrongly: every hostile reply is told, leaves what was shown and is dealt
// with quickly in little memory.
class TestEContractHostile : public QObject, public DetailDemoFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pagesHold_data();
    void pagesHold();
};

void TestEContractHostile::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    QVERIFY(startDemo(5, 30));
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
}

void TestEContractHostile::cleanupTestCase()
{
    stopDemo();
}

void TestEContractHostile::pagesHold_data()
{
    QTest::addColumn<int>("page");
    // false: a page whose mending is still to come; its faults are warned
    // of and expected, and the kinds that stall it are left out.
    QTest::addColumn<bool>("holds");
    QTest::newRow("list") << 0 << true;
    QTest::newRow("print page") << 1 << true;
}

void TestEContractHostile::pagesHold()
{
    QFETCH(int, page);
    hostile::Page under;
    if (page == 0) {
        under.name = QStringLiteral("e-contract list");
        under.open = [](QWidget *host) {
            auto *list = new EleContractListWidget(host);
            list->resize(1200, 800);
            list->initList(1);
            return list;
        };
        under.ready = [](QWidget *w) { return !static_cast<EleContractListWidget *>(w)->rows().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<EleContractListWidget *>(w)->refreshList(); };
    } else {
        const SessionOutcome list = sessionCall(api::itcontract_posts, FormBody().add("type", 0).add("pageindex", 1).add("pagesize", 20));
        EleContractList_Model model(list.data);
        QVERIFY(!model.list.isEmpty());
        const EleContractList_Model::ListData record = model.list.first();
        under.name = QStringLiteral("e-contract print page");
        under.open = [record](QWidget *host) {
            auto *chooser = new EleChoosePrintContractTypeWidget(host);
            chooser->setContractListData(record);
            return chooser;
        };
        under.ready = [](QWidget *w) { return !w->findChildren<EleChoosePrintContractTypeView *>().isEmpty(); };
        under.reload = [record](QWidget *w) { static_cast<EleChoosePrintContractTypeWidget *>(w)->setContractListData(record); };
    }
    QFETCH(bool, holds);
    HOSTILE_VERIFY_HOLDS(*m_server, under, holds);
}

QTEST_MAIN(TestEContractHostile)
#include "tst_econtracthostile.moc"
