#include "../estate/EstateFixture.h"
#include "DemoStandin.h"
#include "HostileReplies.h"

#include "company/CompanyApp.h"
#include "company/admin/AcountSet_CompanyView.h"
#include "company/admin/ManagerMainPageWidget.h"
#include "company/admin/PersonManagerWidget.h"

#include <QLabel>
#include <QtTest>

#include <memory>

// The administration pages against a server that answers them wrongly:
// every hostile reply leaves what was shown and is dealt with quickly in
// little memory.
class TestCompanyHostile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pagesHold_data();
    void pagesHold();

private:
    std::unique_ptr<EstateFixture> m_fixture;
};

void TestCompanyHostile::initTestCase()
{
    m_fixture = std::make_unique<EstateFixture>();
    QVERIFY(m_fixture->start());
    registerCompanyApp();
    m_fixture->setUser(m_fixture->demoPhone(), true, {});
}

void TestCompanyHostile::cleanupTestCase()
{
    m_fixture.reset();
}

void TestCompanyHostile::pagesHold_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("home page") << 0;
    QTest::newRow("staff") << 1;
    QTest::newRow("company card") << 2;
}

void TestCompanyHostile::pagesHold()
{
    QFETCH(int, page);
    hostile::Page under;
    switch (page) {
    case 0:
        under.name = QStringLiteral("home page");
        under.open = [](QWidget *host) { return new ManagerMainPageWidget(host); };
        under.ready = [](QWidget *w) {
            return !w->findChild<QLabel *>(QStringLiteral("companynName"))->text().isEmpty()
                   && w->findChild<QLabel *>(QStringLiteral("companynName"))->text() != QStringLiteral("公司名");
        };
        under.reload = [](QWidget *w) {
            auto *home = static_cast<ManagerMainPageWidget *>(w);
            home->downloadAdsData();
            home->downloadMainData();
        };
        break;
    case 2:
        under.name = QStringLiteral("company card");
        under.open = [](QWidget *host) { return new AcountSet_CompanyView(host); };
        under.ready = [](QWidget *w) { return !static_cast<AcountSet_CompanyView *>(w)->companyData().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<AcountSet_CompanyView *>(w)->downloadCompanyData(); };
        break;
    default:
        under.name = QStringLiteral("staff");
        under.open = [](QWidget *host) { return new PersonManagerWidget(host); };
        under.ready = [](QWidget *w) { return !static_cast<PersonManagerWidget *>(w)->rows().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<PersonManagerWidget *>(w)->download_StaffList(); };
        break;
    }
    HOSTILE_VERIFY_HOLDS(m_fixture->server(), under, true);
}

QTEST_MAIN(TestCompanyHostile)
#include "tst_companyhostile.moc"
