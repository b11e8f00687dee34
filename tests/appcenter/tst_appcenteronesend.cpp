/*
 * Supplies the rows for a table-driven test family that presses each writing action of the app
 * centre and counts what reaches the server. The name lists give the rows, and the matching
 * methods turn a name into callbacks that open a page, tell when it is ready, find its button and
 * name its request path. Readiness callbacks are polled, so several of them also drive the page
 * one step further and mark that step with a dynamic property. prepare() installs the top-up
 * opener and loads the local job list that the job action reads, and raiseBalance() tops the
 * account up once for the row that pays from the balance.
 */
#include "../estate/OneSendFamilyTest.h"

#include "appcenter/AppCenterApp.h"
#include "apphost/PurchaseOpeners.h"
#include "appcenter/AppCenterSetStackWidget.h"
#include "appcenter/PurchasedAppListWidget.h"
#include "appcenter/AppListCenterSetWidget.h"
#include "appcenter/PurchasedAppList_Model.h"
#include "appcenter/SoftWareTitleWidget.h"
#include "appcenter/purchase/AcountRechargeWidget.h"
#include "appcenter/purchase/AppPurchaseSurePayWidget.h"
#include "appcenter/purchase/AppContinueFeeWidget.h"
#include "appcenter/purchase/AppPurchaseItemView.h"
#include "appcenter/purchase/AppPurchase_CompanyWidget.h"
#include "appcenter/purchase/BalanceCouponPanel.h"
#include "appcenter/purchase/BaseAcountContinueFeeWidget.h"
#include "appcenter/purchase/ServiceContinueFeeWidget.h"
#include "DemoStandin.h"
#include "StandinPayments.h"
#include "standin/server/StandinServer.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/Money.h"
#include "core/NetRequestObjecet.h"
#include "storage/BaseSqlObject.h"
#include "widgets/rights/CustomTreeWidget.h"
#include "widgets/web/PaymentWindow.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include <QTabWidget>
#include <QMap>
#include <QtTest>

// Every writing action of the app centre sends once per press, by mouse or by key,
// while its request is out.
class TestAppCenterOneSend : public OneSendFamilyTest
{
    Q_OBJECT

protected:
    // These strings are keys compared literally in action(): a name added here without a branch
    // there yields an action that holds only its name, with no page to open. The three names
    // beginning with "renew " share one branch there, which looks the rest up in its own table.
    QStringList actionNames() const override { return {"app list settings", "software name", "apps of a job", "top up", "pay an order", "renew a service", "renew an app", "renew base accounts", "package of an app", "viewing machines", "purchase from balance and coupon"}; }
    onesend::Action action(const QString &name) override;
    QStringList blankRowNames() const override
    {
        return {"software name of blanks"};
    }
    // QMap::value() gives a default-constructed row for a name that is not in the table, so a new
    // entry in blankRowNames() needs its own entry here as well.
    BlankRow blankRow(const QString &name) override
    {
        static const QMap<QString, BlankRow> rows{
            {"software name of blanks", {"software name", "lineEdit_name", "请至少输入软件冠名的名称！"}}};
        return rows.value(name);
    }
    QStringList returnRowNames() const override { return {"software name", "pay an order"}; }
    bool checksTheKeyboard() const override { return true; }
    QStringList noWorkRowNames() const override { return {"software name once saved"}; }
    // The name is ignored because noWorkRowNames() lists a single row; a second one would need a
    // branch here.
    keyboard::NoWorkRow noWorkRow(const QString &) override
    {
        // 软件冠名: the name typed and saved, the page still open.
        keyboard::NoWorkRow row = keyboard::savedRow([](QWidget *host) { return new SoftWareTitleWidget(host); }, {},
                                                     "lineEdit_name", "pushButton_modifyname", fixture().server(),
                                                     QStringLiteral("app/guanming"), QStringLiteral("软件冠名"));
        row.text = QStringLiteral("助手");
        return row;
    }
    QStringList coverRowNames() const override { return {"top up", "an app's history"}; }
    // Whatever is not "top up" gets the history row, so a third name in coverRowNames() would
    // silently open the purchased list unless it has a branch of its own.
    keyboard::CoverRow coverRow(const QString &name) override
    {
        if (name == QLatin1String("top up")) {
            // 房币充值, as the purchase pages open it over themselves.
            keyboard::CoverRow row = keyboard::coverRow([](QWidget *host) { return new AppPurchase_CompanyWidget(host); },
                                                        "pushButton_acountRecharge");
            // The page loads its tiles and its price separately. Waiting for both keeps the
            // covering window from opening over a page that still changes underneath.
            row.ready = [](QWidget *page) {
                auto *purchase = static_cast<AppPurchase_CompanyWidget *>(page);
                return !purchase->tiles().isEmpty() && purchase->priceKnown();
            };
            return row;
        }
        // A bought service's 历史记录, as its row's button opens it.
        keyboard::CoverRow row;
        row.open = [](QWidget *host) { return new PurchasedAppListWidget(1, host); };
        row.ready = [](QWidget *page) {
            auto *list = static_cast<PurchasedAppListWidget *>(page);
            return list->isLoaded() && !list->records().isEmpty();
        };
        // Taking first() here relies on the readiness check above, which demands at least one
        // record; on an empty list first() is not allowed.
        row.cover = [](QWidget *page) {
            auto *list = static_cast<PurchasedAppListWidget *>(page);
            list->watchAppDetail(list->records().first());
        };
        return row;
    }
    keyboard::ReturnRow returnRow(const QString &name) override;
    bool prepare() override;

private:
    // The balance raised once by a top-up the provider's signed notice
    // settles, far above any order of the purchase page.
    bool raiseBalance();
    // Set only after the notice was accepted and the user data refreshed. A failed attempt
    // therefore leaves it false and the next call tries again, while later openings of the
    // purchase page add no second top-up.
    bool m_balanceRaised = false;
};

// Opens a top-up order under a fresh token and settles it with a signed notice for the same
// amount. It returns false when no order number comes back or the notice is not answered with
// "success".
bool TestAppCenterOneSend::raiseBalance()
{
    if (m_balanceRaised)
        return true;
    const QString fee = QStringLiteral("1234567.80");
    // The fee goes as text with two decimals and is used unchanged for both the order and the
    // notice, so the two amounts agree to the cent.
    const standinpay::Order order = standinpay::openTopUp(PaymentWindow::newToken(), 6, fee);
    if (order.number.isEmpty() || standinpay::signedNotice(order.number, fee) != QStringLiteral("success"))
        return false;
    standinpay::refreshUser();
    m_balanceRaised = true;
    return true;
}

bool TestAppCenterOneSend::prepare()
{
    // The purchase pages' 充值 opens the top-up window as the registered app centre does.
    setTopUpOpener(&openTopUpWindow);
    // The jobs whose apps are set come from the local job list.
    BaseSqlObject download;
    // The spy has to exist before the load starts, or a quick finish would be missed. The method
    // returns false if the signal has not come within kTestWaitMs.
    QSignalSpy done(&download, &BaseSqlObject::allLoadFinish);
    download.updataSqlData(4);
    return done.wait(kTestWaitMs);
}

// A name without a branch gets an empty row, so the two branches have to cover what
// returnRowNames() lists.
keyboard::ReturnRow TestAppCenterOneSend::returnRow(const QString &name)
{
    keyboard::ReturnRow row;
    if (name == QLatin1String("software name")) {
        row = keyboard::requestRow(
            [](QWidget *host) { return new SoftWareTitleWidget(host); },
            "lineEdit_name", "pushButton_modifyname", QStringLiteral("演示房产 & 助手"),
            fixture().server(), QStringLiteral("app/guanming"), QStringLiteral("name"));
    } else if (name == QLatin1String("pay an order")) {
        // No field: Return on the payment choice opens the payment page.
        row.open = [](QWidget *host) {
            AppPurchaseSurePayWidget::PayData order;
            // The same amount in two forms: 120000 cents for the dialog and "1200.00" yuan in the
            // order body. Changing one means changing the other.
            order.priceCents = 120000;
            order.body = FormBody().add(QStringLiteral("ntype"), 0).add(QStringLiteral("total_fee"), QStringLiteral("1200.00"));
            return new AppPurchaseSurePayWidget(order, host);
        };
        row.keyTarget = [](QWidget *page) { return page->findChild<QTabWidget *>(); };
        row.button = keyboard::buttonNamed("submitButton");
        // A payment window recorded by the dialog is the sign that Return had its effect; the row
        // needs no answer from the payment page for that.
        row.done = [](QWidget *page) { return static_cast<AppPurchaseSurePayWidget *>(page)->lastPayment() != nullptr; };
    }
    return row;
}

// Fills an action by its name. The callbacks outlive this call, so they capture values or the
// server's address, not references to locals of this method.
onesend::Action TestAppCenterOneSend::action(const QString &name)
{
    onesend::Action a;
    a.name = name;
    if (name == QLatin1String("app list settings")) {
        a.path = QStringLiteral("softpack/appconfig");
        a.open = [](QWidget *host) { return new AppListCenterSetWidget(host); };
        // Loaded once the request of its settings is gone.
        a.ready = [](QWidget *page) { return page->findChildren<NetRequestObjecet *>().isEmpty(); };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("pushButton_sure")); };
        a.tips = 0;
        // SIGNAL() makes a string that is matched at run time. Renaming the signal in the page
        // still compiles here and shows only when the test connects to it.
        a.successSignal = SIGNAL(setSuccess());
    } else if (name == QLatin1String("software name")) {
        a.path = QStringLiteral("app/guanming");
        a.open = [](QWidget *host) {
            auto *page = new SoftWareTitleWidget(host);
            // The ampersand separates fields in a form body, so this name arrives whole only if it
            // is encoded. It is filled in while opening, which is why this action needs no
            // readiness callback.
            page->findChild<QLineEdit *>(QStringLiteral("lineEdit_name"))->setText(QStringLiteral("演示房产 & 助手"));
            return page;
        };
        a.button = [](QWidget *page) {
            return page->findChild<QPushButton *>(QStringLiteral("pushButton_modifyname"));
        };
    } else if (name == QLatin1String("apps of a job")) {
        a.path = QStringLiteral("softpack/companyappconfig");
        a.open = [](QWidget *host) { return new AppCenterSetStackWidget(host); };
        // Ready once the first job is chosen and its apps are shown.
        a.ready = [](QWidget *page) {
            auto *window = static_cast<AppCenterSetStackWidget *>(page);
            if (window->jobs().isEmpty())
                return false;
            const RecordId first = RecordId::of(window->jobs().first().value("id"));
            if (window->shownJobId() == first)
                return true;
            // This callback is polled, and the choice takes effect later than the signal. The
            // property makes the click on row 0 happen once; the polls after it only wait until
            // the shown job is the first one.
            if (!window->property("jobChosen").toBool()) {
                window->setProperty("jobChosen", true);
                emit window->jobTree()->clickIndex(0);
            }
            return false;
        };
        // The job page's own button: the app list page under it has one of the same name.
        a.button = [](QWidget *page) -> QAbstractButton * {
            for (QPushButton *button : page->findChildren<QPushButton *>(QStringLiteral("pushButton_sure"))) {
                if (button->isVisible())
                    return button;
            }
            // With no visible button of that name the result is null instead of the hidden one of
            // the other page.
            return nullptr;
        };
    } else if (name == QLatin1String("top up")) {
        // The press opens the server's payment page for the chosen package:
        // one order, however the button is pressed while it loads.
        a.path = QStringLiteral("service/accountrecharge");
        a.open = [](QWidget *host) { return new AcountRechargeWidget(host); };
        a.ready = [](QWidget *page) { return !static_cast<AcountRechargeWidget *>(page)->kinds().isEmpty(); };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("submitButton")); };
        a.tips = 0;
    } else if (name == QLatin1String("pay an order")) {
        a.path = QStringLiteral("service/buygoods");
        a.open = [](QWidget *host) {
            AppPurchaseSurePayWidget::PayData order;
            order.priceCents = 120000;
            order.body = FormBody().add(QStringLiteral("ntype"), 0).add(QStringLiteral("total_fee"), QStringLiteral("1200.00"));
            return new AppPurchaseSurePayWidget(order, host);
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("submitButton")); };
        a.tips = 0;
    } else if (name == QLatin1String("package of an app") || name == QLatin1String("viewing machines")) {
        // The pop-up of a tile of the company purchase page: "确认" hands
        // the package back once, which the cloud app's page prices and the
        // viewing machines' order keeps the delivery address of.
        const bool machines = name == QLatin1String("viewing machines");
        const int tileIndex = machines ? 0 : 1;
        a.path = machines ? QStringLiteral("softpack/addaddress") : QStringLiteral("softpack/computing");
        a.open = [](QWidget *host) { return new AppPurchase_CompanyWidget(host); };
        standin::StandinServer *server = &fixture().server();
        // Works as a small state machine over repeated polls: wait for the tile, click it once,
        // wait for its price, then fill the machine order. Each unfinished step returns false, so
        // the next poll starts again from the top and passes the steps already done.
        a.ready = [server, tileIndex, machines](QWidget *page) {
            auto *purchase = static_cast<AppPurchase_CompanyWidget *>(page);
            if (purchase->tiles().size() <= tileIndex)
                return false;
            AppPurchaseItemView *tile = purchase->tiles().at(tileIndex);
            if (!tile->configDialog()) {
                // No dialog although the tile was clicked: it is still coming or has been closed.
                // Returning false here keeps the next poll from clicking the tile a second time.
                if (tile->property("popupOpened").toBool())
                    return false;
                tile->setProperty("popupOpened", true);
                QTest::mouseClick(tile, Qt::LeftButton);
                return false;
            }
            // The price of the choice so far has come back, and none is
            // asked for again.
            const QString computing = QStringLiteral("softpack/computing");
            // Fewer answers than requests means a price is still on its way. The label is checked
            // too, since a failed price has an answer but no text beginning with "¥ ".
            if (server->answerCount(computing) < server->requestsTo(computing).size()
                || !page->findChild<QLabel *>(QStringLiteral("label_realPrice"))->text().startsWith(QStringLiteral("¥ ")))
                return false;
            if (!machines)
                return true;
            // Two machines to the contact the last order kept.
            QWidget *order = tile->configDialog();
            // The phone field fills when the last order's contact arrives. Writing the other
            // fields before that could have them replaced by the arriving data.
            if (order->findChild<QLineEdit *>(QStringLiteral("lineEdit_phone"))->text().isEmpty())
                return false;
            order->findChild<QLineEdit *>(QStringLiteral("lineEdit_count"))->setText(QStringLiteral("2"));
            auto *address = order->findChild<QLineEdit *>(QStringLiteral("lineEdit_address"));
            if (address->text().isEmpty())
                address->setText(QStringLiteral("合肥市蜀山区一楼门店"));
            return true;
        };
        a.button = [tileIndex](QWidget *page) -> QAbstractButton * {
            QWidget *dialog = static_cast<AppPurchase_CompanyWidget *>(page)->tiles().at(tileIndex)->configDialog();
            return dialog ? dialog->findChild<QPushButton *>(QStringLiteral("submitButton")) : nullptr;
        };
        a.tips = 0;
        a.successSignal = SIGNAL(priceCouldChange());
        // The signal belongs to the tile, not to the page that holds it, so the sender has to be
        // named.
        a.successFrom = [tileIndex](QWidget *page) -> QObject * {
            return static_cast<AppPurchase_CompanyWidget *>(page)->tiles().at(tileIndex);
        };
    } else if (name == QLatin1String("purchase from balance and coupon")) {
        // The accounts bought out, paid by a counting coupon and the balance
        // for the rest: the order is placed without a payment page. The
        // stand-in answers it as settled and keeps the balance and the
        // coupon for the next way of pressing.
        a.path = QStringLiteral("service/buygoods");
        // The path is copied into the capture because the action it comes from is a local that is
        // returned. A null page reports that the balance could not be raised.
        a.open = [this, path = a.path](QWidget *host) -> QWidget * {
            if (!raiseBalance())
                return nullptr;
            fixture().server().script(path, standin::Reply::envelope(200, true));
            return new AppPurchase_CompanyWidget(host);
        };
        a.ready = [](QWidget *page) {
            auto *purchase = static_cast<AppPurchase_CompanyWidget *>(page);
            if (purchase->tiles().isEmpty())
                return false;
            // Count and purchase type are set on one poll only; the price that follows is awaited
            // on later ones. Setting them on each poll would start the choice over.
            if (!purchase->property("accountsChosen").toBool()) {
                purchase->setProperty("accountsChosen", true);
                purchase->findChild<QLineEdit *>(QStringLiteral("lineEdit_acountNum"))->setText(QStringLiteral("1"));
                purchase->chooseBuyType(2);
                return false;
            }
            const qint64 due = purchase->panel()->due();
            auto *coupons = purchase->findChild<QComboBox *>(QStringLiteral("comboBox_ticket"));
            const int counting = coupons->findText(QStringLiteral("满300减50"));
            // The coupon asks for 300 yuan, hence more than 30000 cents due. findText() gives -1
            // when the coupon is missing, and index 0 is the entry for no coupon, so the index has
            // to be at least 1.
            if (due <= 30000 || counting < 1
                || !purchase->findChild<QLabel *>(QStringLiteral("label_realPrice"))->text().startsWith(QStringLiteral("¥ ")))
                return false;
            coupons->setCurrentIndex(counting);
            purchase->findChild<QRadioButton *>(QStringLiteral("radioButton_money"))->setChecked(true);
            // The coupon takes 5000 cents and the balance the rest: with 120000 due the field gets
            // "1150.00", and nothing is left to pay. Anything left would lead to a payment page
            // instead.
            purchase->findChild<QLineEdit *>(QStringLiteral("lineEdit_useMoney"))->setText(money::centsText(due - 5000));
            return purchase->panel()->toPay() == 0;
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("pushButton_pay")); };
        // "购买成功！"
        a.tips = 1;
        a.successSignal = SIGNAL(pushToDetailPageAndRefresh());
    } else if (name.startsWith(QLatin1String("renew "))) {
        // A renewal of what the company bought, by the year, at its price.
        struct Renewal
        {
            const char *name;
            QString title;
            QString price;
        };
        const Renewal renewals[] = {
            {"renew a service", QStringLiteral("短信服务"), QStringLiteral("¥ 1200.00")},
            {"renew an app", QStringLiteral("电子合同"), QStringLiteral("¥ 2388.00")},
            {"renew base accounts", QStringLiteral("基础账号"), QStringLiteral("¥ 7200.00")},
        };
        QString title, price;
        for (const Renewal &renewal : renewals) {
            if (name == QLatin1String(renewal.name)) {
                title = renewal.title;
                price = renewal.price;
            }
        }
        a.path = QStringLiteral("service/buygoods");
        // Looks the purchase up by its title in the company's current list and opens the renewal
        // page that fits it. The result is null if the company does not hold that service.
        a.open = [title](QWidget *host) -> QWidget * {
            for (const QJsonValue &row : sessionCall(api::softpack_comapnybuypack).data.toArray()) {
                if (row.toObject().value(QStringLiteral("title")).toString() != title)
                    continue;
                const PurchasedAppList_Model::ListData record = PurchasedAppList_Model::fromObject(row.toObject());
                if (title == QStringLiteral("短信服务")) {
                    auto *page = new ServiceContinueFeeWidget(host);
                    page->setAppData(true, record);
                    return page;
                }
                if (title == QStringLiteral("基础账号")) {
                    auto *page = new BaseAcountContinueFeeWidget(host);
                    // Mode 1 renews by period; mode 2 of the same page changes the number of
                    // accounts.
                    page->setAppData(record, 1);
                    return page;
                }
                auto *page = new AppContinueFeeWidget(host);
                page->setAppData(true, record, 1);
                return page;
            }
            return nullptr;
        };
        // Comparing with the full price does two jobs: it waits for the price to arrive and pins
        // it to the yearly amount in the table.
        a.ready = [price](QWidget *page) {
            return page->findChild<QLabel *>(QStringLiteral("label_price"))->text() == price;
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("pushButton_pay")); };
        a.tips = 0;
    }
    return a;
}

QTEST_MAIN(TestAppCenterOneSend)
#include "tst_appcenteronesend.moc"
