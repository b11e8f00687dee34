#include "TurnAfterFail.h"
#include "DemoStandin.h"
#include "HostileReplies.h"
#include "OddNumbers.h"
#include "SpelledReplies.h"
#include "SaveAfterLoad.h"
#include "JobRightsSave.h"
#include "../widgets/ScriptedAlerts.h"

#include "appcenter/APPListWidget.h"
#include "appcenter/AppCenterSetStackWidget.h"
#include "appcenter/AppListCenterSetWidget.h"
#include "appcenter/PurchaseDetailSonDetailListWidget.h"
#include "appcenter/PurchaseHistoryWidget.h"
#include "appcenter/PurchasedAppListWidget.h"
#include "appcenter/purchase/AcountRechargeWidget.h"
#include "appcenter/purchase/AppPurchase_CompanyWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/AppGlobals.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "widgets/lists/SortWidget.h"
#include "widgets/rights/CustomTreeWidget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// The app centre's lists against a server that answers them wrongly: every
// hostile reply is told, leaves what was shown and is dealt with quickly in
// little memory.
class TestAppCenterHostile : public QObject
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
    void savesWaitForTheirLoad_data();
    void savesWaitForTheirLoad();
    void turnsKeepThePage();
    void editsSaveUntouchedAsStored();
    void jobAppsSaveUntouchedAsStored();

private:
    static hostile::Page pageOf(const QString &page);
    std::unique_ptr<DemoServed> m_served;
};

void TestAppCenterHostile::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    m_served = std::make_unique<DemoServed>();
    QString error;
    QVERIFY2(m_served->start({7, 40, 2, 4}, &error), qPrintable(error));
    initApiPaths(m_served->server().rootUrl());
    QVERIFY(m_served->openStoresOfManager({1, 2, 4, 5}));
}

void TestAppCenterHostile::cleanupTestCase()
{
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_served.reset();
}

void TestAppCenterHostile::pagesHold_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("app grid") << "grid";
    QTest::newRow("purchased services") << "purchased";
    QTest::newRow("purchase items") << "items";
    QTest::newRow("payment records") << "history";
    QTest::newRow("company purchase page") << "shop";
    QTest::newRow("top-up") << "topup";
}

// The page of a row of the tables; without open when it cannot be made.
hostile::Page TestAppCenterHostile::pageOf(const QString &page)
{
    hostile::Page under;
    under.name = page;
    if (page == QLatin1String("grid")) {
        under.open = [](QWidget *host) {
            auto *grid = new APPListWidget(host);
            grid->resize(1000, 800);
            return grid;
        };
        under.ready = [](QWidget *w) { return static_cast<APPListWidget *>(w)->isLoaded(); };
        under.reload = [](QWidget *w) { static_cast<APPListWidget *>(w)->refreshData(); };
    } else if (page == QLatin1String("purchased")) {
        under.open = [](QWidget *host) {
            auto *list = new PurchasedAppListWidget(1, host);
            list->resize(1000, 700);
            return list;
        };
        under.ready = [](QWidget *w) { return static_cast<PurchasedAppListWidget *>(w)->isLoaded(); };
        under.reload = [](QWidget *w) { static_cast<PurchasedAppListWidget *>(w)->refreshData(); };
    } else if (page == QLatin1String("items")) {
        RecordId id;
        {
            PurchasedAppListWidget list(1);
            if (!QTest::qWaitFor([&list] { return list.isLoaded(); }, kTestWaitMs) || list.records().size() < 4)
                return under;
            id = list.records().at(3).id;
        }
        under.open = [id](QWidget *host) {
            auto *items = new PurchaseDetailSonDetailListWidget(true, id, host);
            items->resize(700, 600);
            return items;
        };
        under.ready = [](QWidget *w) { return static_cast<PurchaseDetailSonDetailListWidget *>(w)->isLoaded(); };
        under.reload = [](QWidget *w) { static_cast<PurchaseDetailSonDetailListWidget *>(w)->download_ListData(); };
    } else if (page == QLatin1String("shop")) {
        under.open = [](QWidget *host) {
            auto *shop = new AppPurchase_CompanyWidget(host);
            shop->resize(1200, 800);
            return shop;
        };
        // Shown once the tiles and the price of their choice have come (on a
        // busy machine the price may come well after the tiles).
        under.ready = [](QWidget *w) {
            auto *shop = static_cast<AppPurchase_CompanyWidget *>(w);
            return !shop->tiles().isEmpty() && shop->priceKnown();
        };
        under.reload = [](QWidget *w) { static_cast<AppPurchase_CompanyWidget *>(w)->refreshData(); };
        // The wait word stands while a reload prices the choice again.
        under.volatileText = [](const QString &text) { return text == QStringLiteral("价格计算中..."); };
    } else if (page == QLatin1String("topup")) {
        under.open = [](QWidget *host) {
            auto *topUp = new AcountRechargeWidget(host);
            topUp->resize(600, 425);
            return topUp;
        };
        under.ready = [](QWidget *w) { return !static_cast<AcountRechargeWidget *>(w)->kinds().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<AcountRechargeWidget *>(w)->download_kindList(); };
    } else {
        under.open = [](QWidget *host) {
            auto *history = new PurchaseHistoryWidget(host);
            history->resize(1000, 700);
            return history;
        };
        under.ready = [](QWidget *w) { return static_cast<PurchaseHistoryWidget *>(w)->isLoaded(); };
        under.reload = [](QWidget *w) { static_cast<PurchaseHistoryWidget *>(w)->refreshData(); };
    }
    return under;
}

void TestAppCenterHostile::pagesHold()
{
    QFETCH(QString, page);
    const hostile::Page under = pageOf(page);
    QVERIFY(under.open);
    HOSTILE_VERIFY_HOLDS(m_served->server(), under, true);
}

// Every id and figure past an int, of sixteen digits, 12.5, "1e400" or not
// finite: each page shows it whole or tells the reply is malformed, and sends
// no id read as 0 and no add in place of an edit.
void TestAppCenterHostile::oddNumbersShowWholeOrTold_data()
{
    pagesHold_data();
}

void TestAppCenterHostile::oddNumbersShowWholeOrTold()
{
    QFETCH(QString, page);
    const hostile::Page under = pageOf(page);
    if (!under.open)
        QSKIP("no record to open the page on");
    ODD_NUMBERS_HOLD(m_served->server(), under, true);
}

void TestAppCenterHostile::spellingsShowTheSame_data()
{
    // The pages of pagesHold: each shows the same whichever way the server
    // spells its values.
    pagesHold_data();
}

// Every number as its text, every flag as 1 or "1", every list of a record
// as its JSON text: each page shows what it shows for the plain reply.
void TestAppCenterHostile::spellingsShowTheSame()
{
    QFETCH(QString, page);
    const hostile::Page under = pageOf(page);
    QVERIFY(under.open);
    SPELLINGS_VERIFY_HOLDS(m_served->server(), under, true);
}

// The pages whose save replaces what they loaded: the company's quick bar and
// the apps of a job.
void TestAppCenterHostile::savesWaitForTheirLoad_data()
{
    QTest::addColumn<bool>("job");
    QTest::newRow("quick bar") << false;
    QTest::newRow("job apps") << true;
}

void TestAppCenterHostile::savesWaitForTheirLoad()
{
    QFETCH(bool, job);
    hostile::SavePage under;
    under.name = QString::fromUtf8(QTest::currentDataTag());
    if (job) {
        under.open = [](QWidget *host) {
            auto *window = new AppCenterSetStackWidget(host);
            emit window->jobTree()->clickIndex(0);
            return window;
        };
        under.ready = [](QWidget *w) { return static_cast<AppCenterSetStackWidget *>(w)->shownJobId().isValid(); };
        under.save = [](QWidget *w) { static_cast<AppCenterSetStackWidget *>(w)->submitModify(); };
        under.savePaths = QStringList{QStringLiteral("softpack/companyappconfig")};
        under.onlyPaths = QStringList{QStringLiteral("softpack/getcompanyappconfig")};
    } else {
        under.open = [](QWidget *host) { return new AppListCenterSetWidget(host); };
        under.ready = [](QWidget *w) {
            return !static_cast<AppListCenterSetWidget *>(w)->sortWidget()->storedItems().isEmpty();
        };
        under.save = hostile::pressButton("pushButton_sure");
        under.savePaths = QStringList{QStringLiteral("softpack/appconfig")};
    }
    const QStringList faults = hostile::refusesSaveAfterFailedLoad(m_served->server(), under);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A failed page turn keeps the page.
void TestAppCenterHostile::turnsKeepThePage()
{
    // The demo company's purchases fill no second page: three are served.
    hostile::TurnPage history;
    history.name = QStringLiteral("purchase history");
    history.open = [](QWidget *host) {
        auto *page = new PurchaseHistoryWidget(host);
        page->resize(1000, 700);
        return page;
    };
    history.ready = [](QWidget *w) { return static_cast<PurchaseHistoryWidget *>(w)->isLoaded(); };
    hostile::turnBySlots(history);
    history.turnPath = QStringLiteral("softpack/payrecorde");
    hostile::ServedPages pages(m_served->server(), history.turnPath, 3, PurchaseHistoryWidget::pageSize, [](int page, int row) {
        return QJsonObject{{"ordernum", QStringLiteral("D%1%2").arg(page).arg(row, 3, 10, QLatin1Char('0'))},
                           {"type", QStringLiteral("应用购买")}, {"total_fee", QStringLiteral("10.00")},
                           {"pay_type", QStringLiteral("余额")},
                           {"time", QStringLiteral("2026-12-01 10:00")}};
    }, false);
    TURN_VERIFY_KEEPS_PAGE(m_served->server(), history);
}

// The user's app bar saved untouched goes back as stored.
void TestAppCenterHostile::editsSaveUntouchedAsStored()
{
    const SessionOutcome config = sessionCall(api::softpack_getappconfig);
    QVERIFY2(config.success, qPrintable(config.message));
    const QString stored = config.data.toObject().value("appitem").toString();
    QVERIFY(!BaseSqlObject().jsonToMapVector(stored).isEmpty());
    hostile::UntouchedSave under;
    under.name = QStringLiteral("app bar");
    under.open = [](QWidget *host) -> QWidget * { return new AppListCenterSetWidget(host); };
    under.ready = [](QWidget *w) { return !static_cast<AppListCenterSetWidget *>(w)->sortWidget()->getItemList().isEmpty(); };
    under.save = hostile::pressButton("pushButton_sure");
    under.savePath = QStringLiteral("softpack/appconfig");
    // The list as the program writes its lists, item by item as stored.
    under.stored = [stored] {
        BaseSqlObject json;
        return QVariantMap{{"appitem", json.mapVectorToJson(json.jsonToMapVector(stored))}};
    };
    const QStringList faults = hostile::savesUntouchedAsStored(m_served->server(), under);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A job's apps in the app centre's settings window saved untouched go back
// as stored.
void TestAppCenterHostile::jobAppsSaveUntouchedAsStored()
{
    ScriptedAlerts alerts;
    {
        // The company's jobs, for the window's job tree.
        BaseSqlObject jobs;
        QSignalSpy done(&jobs, &BaseSqlObject::allLoadFinish);
        jobs.updataSqlData(4);
        QVERIFY(done.wait(20000));
    }
    const RecordId job = hostile::localJobId(1);
    QVERIFY(job.isValid());
    const SessionOutcome config = sessionCall(api::softpack_getcompanyappconfig, FormBody().add("id", job));
    QVERIFY2(config.success, qPrintable(config.message));
    const QString stored = config.data.toObject().value("appitem").toString();
    QVERIFY(!BaseSqlObject().jsonToMapVector(stored).isEmpty());
    hostile::UntouchedSave under;
    under.name = QStringLiteral("job's apps");
    under.open = [](QWidget *host) -> QWidget * {
        auto *window = new AppCenterSetStackWidget(host);
        emit window->findChild<CustomTreeWidget *>()->clickIndex(1);
        return window;
    };
    under.ready = [](QWidget *w) {
        return !w->findChild<SortWidget *>(QStringLiteral("widget_chooseAndSort_app"))->getItemList().isEmpty();
    };
    // The window's own save button, not the hidden one of its settings tab.
    under.save = [](QWidget *w) {
        for (QPushButton *button : w->findChildren<QPushButton *>(QStringLiteral("pushButton_sure"))) {
            if (button->isVisible()) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
    };
    under.savePath = QStringLiteral("softpack/companyappconfig");
    under.stored = [stored, job] {
        // As the program writes its lists, item by item as stored, the
        // chosen apps first as the sorted list gives them.
        BaseSqlObject json;
        QList<QVariantMap> chosen;
        QList<QVariantMap> others;
        for (const QVariantMap &item : json.jsonToMapVector(stored))
            (item.value("choose").toBool() ? chosen : others) << item;
        return QVariantMap{{"id", job.value()}, {"appitem", json.mapVectorToJson(chosen + others)}};
    };
    const QStringList faults = hostile::savesUntouchedAsStored(m_served->server(), under);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestAppCenterHostile)
#include "tst_appcenterhostile.moc"
