#include "../estate/OneSendFamilyTest.h"

#include "market/city/CityHouseSetWidget.h"
#include "market/cloud/CloudCollectSetWidget.h"
#include "storage/BaseMessage_SqlTable.h"

#include <QPushButton>

#include <QtTest>

// Every writing action of the market pages sends once per press, by mouse or by key,
// while its request is out.
class TestMarketOneSend : public OneSendFamilyTest
{
    Q_OBJECT

protected:
    QStringList actionNames() const override { return {"city listing settings", "cloud settings"}; }
    onesend::Action action(const QString &name) override;
};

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
        a.open = [](QWidget *host) {
            // The areas the sign-in brings: the company's districts.
            BaseMessage_SqlTable().updateValue(QStringLiteral("cloudarea"),
                                               QStringLiteral(R"([{"title":"蜀山区","choose":true}])"));
            return new CloudCollectSetWidget(host);
        };
        a.button = [](QWidget *page) {
            return page->findChild<QPushButton *>(QStringLiteral("surePushButton_basic"));
        };
        a.tips = 0;
        a.successSignal = SIGNAL(setSuccess());
    }
    return a;
}

QTEST_MAIN(TestMarketOneSend)
#include "tst_marketonesend.moc"
