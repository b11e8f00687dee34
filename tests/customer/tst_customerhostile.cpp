#include "DemoStandin.h"
#include "HostileReplies.h"
#include "SaveAfterLoad.h"
#include "CustomerFixture.h"

#include "customer/CustomerBookListWidget.h"
#include "customer/CustomerBookLiuZhuanHistoryWidget.h"
#include "customer/CustomerBookTakeLookWidget.h"
#include "customer/NewHouseCustomerDetailWidget.h"
#include "customer/SaleCustomer_DetailWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "widgets/rights/BaseCustomerSetWidget.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkProxy>
#include <QtTest>

using namespace CustomerFixture;

// The customer book's list, details and the details' viewings and transfers
// against a server that answers them
// wrongly: every hostile reply is told, leaves what was shown and is dealt
// with quickly in little memory.
class TestCustomerHostile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pagesHold_data();
    void pagesHold();
    void savesWaitForTheirLoad();

private:
    int firstCustomer(const QString &type);
    std::unique_ptr<DemoServed> m_served;
};

void TestCustomerHostile::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    m_served = std::make_unique<DemoServed>();
    QString error;
    QVERIFY2(m_served->start({7, 30, 2, 3}, &error), qPrintable(error));
    initApiPaths(m_served->server().rootUrl());
    QVERIFY(m_served->signInManager());
    QVERIFY(openDatabases());
    signInAs(true, {});
    storeCustomerSettings();
    HouseBookSet_SqlTable set;   // makes the settings row
}

void TestCustomerHostile::cleanupTestCase()
{
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_served.reset();
}

int TestCustomerHostile::firstCustomer(const QString &type)
{
    const SessionOutcome outcome = sessionCall(api::app_clientposts,
                                               FormBody().add("type", type).add("pageindex", 1).add("pagesize", 5));
    return outcome.data.toObject().value("data").toArray().first().toObject().value("id").toInt();
}

namespace {
bool showsText(QWidget *page, const QString &text)
{
    const QList<QLabel *> labels = page->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (label->text().contains(text))
            return true;
    }
    return false;
}
} // namespace

void TestCustomerHostile::pagesHold_data()
{
    QTest::addColumn<int>("page");
    // false: a page whose mending is still to come; its faults are warned
    // of and expected, and the kinds that stall it are left out.
    QTest::addColumn<bool>("holds");
    QTest::newRow("list") << 0 << true;
    QTest::newRow("sale detail") << 1 << true;
    QTest::newRow("new-house detail") << 2 << true;
    QTest::newRow("viewings") << 3 << true;
    QTest::newRow("transfers") << 4 << true;
}

void TestCustomerHostile::pagesHold()
{
    QFETCH(int, page);
    hostile::Page under;
    if (page == 0) {
        under.name = QStringLiteral("customer list");
        under.open = [](QWidget *host) {
            auto *list = new CustomerBookListWidget(host);
            list->resize(1200, 700);
            list->setCustomerType(1);
            return list;
        };
        under.ready = [](QWidget *w) { return !static_cast<CustomerBookListWidget *>(w)->rows().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<CustomerBookListWidget *>(w)->downloadCustomerList(); };
    } else if (page == 1) {
        const int id = firstCustomer(QStringLiteral("3"));
        QVERIFY(id > 0);
        const QString name = sessionCall(api::app_clientdetails, FormBody().add("id", id)).data.toObject().value("name").toString();
        QVERIFY(!name.isEmpty());
        under.name = QStringLiteral("sale customer detail");
        under.open = [id](QWidget *host) {
            auto *detail = new SaleCustomer_DetailWidget(host);
            detail->resize(1000, 700);
            detail->setCustomerId(id, 1);
            return detail;
        };
        under.ready = [name](QWidget *w) { return showsText(w, name.left(1)); };
        under.reload = [id](QWidget *w) { static_cast<SaleCustomer_DetailWidget *>(w)->setCustomerId(id, 1); };
    } else if (page == 3) {
        const int id = firstCustomer(QStringLiteral("3"));
        QVERIFY(id > 0);
        under.name = QStringLiteral("customer viewings");
        hostile::readyOnAnswer(under, m_served->server(), QStringLiteral("app/clientdaikanposts"), [id](QWidget *host) {
            auto *viewings = new CustomerBookTakeLookWidget(host);
            viewings->resize(500, 600);
            viewings->setCustomer(id, QStringLiteral("客户"), {}, 1);
            return viewings;
        });
        under.reload = [id](QWidget *w) {
            static_cast<CustomerBookTakeLookWidget *>(w)->setCustomer(id, QStringLiteral("客户"), {}, 1);
        };
    } else if (page == 4) {
        const int id = firstCustomer(QStringLiteral("3"));
        QVERIFY(id > 0);
        under.name = QStringLiteral("customer transfers");
        hostile::readyOnAnswer(under, m_served->server(), QStringLiteral("app/clientchagerposts"), [id](QWidget *host) {
            auto *transfers = new CustomerBookLiuZhuanHistoryWidget(host);
            transfers->resize(500, 600);
            transfers->setCustomerId(id);
            return transfers;
        });
        under.reload = [id](QWidget *w) { static_cast<CustomerBookLiuZhuanHistoryWidget *>(w)->setCustomerId(id); };
    } else {
        const int id = firstCustomer(QStringLiteral("6"));
        QVERIFY(id > 0);
        const QString name = sessionCall(api::app_clientdetails, FormBody().add("id", id)).data.toObject().value("name").toString();
        QVERIFY(!name.isEmpty());
        under.name = QStringLiteral("new-house customer detail");
        under.open = [id](QWidget *host) {
            auto *detail = new NewHouseCustomerDetailWidget(host);
            detail->resize(1000, 700);
            detail->setCustomerId(id);
            return detail;
        };
        under.ready = [name](QWidget *w) { return showsText(w, name.left(1)); };
        under.reload = [id](QWidget *w) { static_cast<NewHouseCustomerDetailWidget *>(w)->setCustomerId(id); };
    }
    QFETCH(bool, holds);
    HOSTILE_VERIFY_HOLDS(m_served->server(), under, holds);
}

// The page whose save replaces what it loaded.
void TestCustomerHostile::savesWaitForTheirLoad()
{
    hostile::SavePage under;
    under.name = QStringLiteral("customer book base settings");
    under.open = [](QWidget *host) { return new BaseCustomerSetWidget(host); };
    under.ready = [](QWidget *w) { return static_cast<BaseCustomerSetWidget *>(w)->applyButton()->isEnabled(); };
    under.save = hostile::pressButton("pushButton_sure");
    under.savePaths = QStringList{QStringLiteral("app/clientbookbconfig")};
    const QStringList faults = hostile::refusesSaveAfterFailedLoad(m_served->server(), under);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestCustomerHostile)
#include "tst_customerhostile.moc"
