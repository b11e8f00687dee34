// Every number field of the job rights pages says what it refuses and keeps its
// text; on the X server a click on the next field after a refusal puts the
// caret there (the kit of tests/support/NumberFields.h).
#include "../estate/EstateFixture.h"
#include "../widgets/ScriptedAlerts.h"
#include "NumberFields.h"

#include "widgets/rights/PermissionCountPages.h"
#include "widgets/rights/PermissionHouseBookWidget.h"

#include <QtTest>

#include <memory>

class TestCompanyNumbers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyNumberField_data();
    void everyNumberField();

private:
    std::unique_ptr<EstateFixture> fixture;
};

void TestCompanyNumbers::initTestCase()
{
    fixture = std::make_unique<EstateFixture>();
    QVERIFY(fixture->start());
}

void TestCompanyNumbers::cleanupTestCase()
{
    fixture.reset();
}

void TestCompanyNumbers::everyNumberField_data()
{
    using numberfields::pageForm;
    QTest::addColumn<numberfields::Form>("form");
    // The counts of the rights: "5.5" was stored as 55 and "-5" as 5.
    QTest::newRow("house book rights") << pageForm<PermissionHouseBookWidget>("房源权限", 3);
    QTest::newRow("cloud listing rights") << pageForm<PermissionCloudHouseWidget>("云房源权限", 1);
    QTest::newRow("city listing rights") << pageForm<PermissionCityHouseWidget>("城市房源权限", 1);
}

void TestCompanyNumbers::everyNumberField()
{
    QFETCH(numberfields::Form, form);
    ScriptedAlerts alerts;
    numberfields::hold(form);
}

QTEST_MAIN(TestCompanyNumbers)
#include "tst_companynumbers.moc"
