#include "../estate/OneSendFamilyTest.h"

#include "market/city/CityHouseSetWidget.h"
#include "market/cloud/CloudCollectSetWidget.h"
#include "market/pushportal/AnXuan58HouseDetailWidget.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "DemoStandin.h"
#include "standin/server/StandinServer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>

#include <QtTest>

// Every writing action of the market pages sends once per press, by mouse or by key,
// while its request is out.
class TestMarketOneSend : public OneSendFamilyTest
{
    Q_OBJECT

protected:
    // The claim comes last: it opens its page as an agent.
    QStringList actionNames() const override { return {"city listing settings", "cloud settings", "claim a listing"}; }
    onesend::Action action(const QString &name) override;
    bool prepare() override;

private:
    QString m_openListing;   // the number of a listing nobody has claimed
};

bool TestMarketOneSend::prepare()
{
    const SessionOutcome list =
        sessionCall(api::anxuan_companyhouseposts, FormBody().add("pageindex", 1).add("pagesize", 40));
    for (const QJsonValue &row : list.data.toObject().value("data").toArray()) {
        const QJsonObject detail =
            sessionCall(api::anxuan_companyhousedetail, FormBody().add("id", row.toObject().value("id").toInt()))
                .data.toObject();
        if (!detail.value("renling").toBool() && !detail.value("chengjiao").toBool()) {
            m_openListing = detail.value("bianhao").toString();
            break;
        }
    }
    // Every way of pressing claims the same listing: the claim is answered
    // without being kept.
    fixture().server().script(QStringLiteral("anxuan/brokergethouse"), standin::Reply::envelope(200));
    return !m_openListing.isEmpty();
}

onesend::Action TestMarketOneSend::action(const QString &name)
{
    onesend::Action a;
    a.name = name;
    if (name == QLatin1String("city listing settings")) {
        a.path = QStringLiteral("app/publicofferconfig");
        a.open = [](QWidget *host) { return new CityHouseSetWidget(host); };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("surePushButton")); };
    } else if (name == QLatin1String("cloud settings")) {
        a.path = QStringLiteral("app/savecloudconfig");
        a.open = [](QWidget *host) { return new CloudCollectSetWidget(host); };
        a.button = [](QWidget *page) {
            return page->findChild<QPushButton *>(QStringLiteral("surePushButton_basic"));
        };
        a.tips = 0;
        a.successSignal = SIGNAL(setSuccess());
    } else if (name == QLatin1String("claim a listing")) {
        a.path = QStringLiteral("anxuan/brokergethouse");
        const QString number = m_openListing;
        a.open = [this, number](QWidget *host) {
            fixture().setUser(fixture().demoPhone(), false, {});
            auto *page = new AnXuan58HouseDetailWidget(1, host);
            page->resize(1100, 760);
            page->loadHouseIds(0, {number});
            return page;
        };
        a.ready = [](QWidget *page) { return static_cast<AnXuan58HouseDetailWidget *>(page)->detail().id > 0; };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("pushButton_renLing")); };
        a.confirms = true;
    }
    return a;
}

QTEST_MAIN(TestMarketOneSend)
#include "tst_marketonesend.moc"
