#include "../estate/OneSendFamilyTest.h"

#include "market/city/CityHouseSetWidget.h"

#include <QPushButton>

#include <QtTest>

// Every writing action of the market pages sends once per press, by mouse or by key,
// while its request is out.
class TestMarketOneSend : public OneSendFamilyTest
{
    Q_OBJECT

protected:
    QStringList actionNames() const override { return {"city listing settings"}; }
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
    }
    return a;
}

QTEST_MAIN(TestMarketOneSend)
#include "tst_marketonesend.moc"
