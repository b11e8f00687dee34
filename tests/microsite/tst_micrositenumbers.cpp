// Every number field of the micro website's forms says what it refuses and
// keeps its text; on the X server a click on the next field after a refusal
// puts the caret there (the kit of tests/support/NumberFields.h).
#include "../estate/EstateFixture.h"
#include "../widgets/ScriptedAlerts.h"
#include "NumberFields.h"

#include "microsite/MicroSiteApp.h"
#include "microsite/finance/AddFinancialProductWidget.h"
#include "microsite/finance/FinancialProductListWidget.h"
#include "microsite/projects/MicroWebSiteNewHouseListWidget.h"

#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

class TestMicroSiteNumbers : public QObject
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

namespace {


} // namespace

void TestMicroSiteNumbers::initTestCase()
{
    fixture = std::make_unique<EstateFixture>();
    QVERIFY(fixture->start());
    registerMicroSiteApp();
}

void TestMicroSiteNumbers::cleanupTestCase()
{
    fixture.reset();
}

void TestMicroSiteNumbers::everyNumberField_data()
{
    QTest::addColumn<numberfields::Form>("form");
    // The loan product editor: amount, rate, days, term and the phone.
    QTest::newRow("loan product") << numberfields::pageForm<AddFinancialProductWidget>("金融产品", 5);
    // The lists: their pagers' boxes and the price bounds.
    QTest::newRow("loan products list") << numberfields::pageForm<FinancialProductListWidget>("金融产品列表", 2);
    QTest::newRow("site's projects") << numberfields::pageForm<MicroWebSiteNewHouseListWidget>("微网站新房", 4);
}

void TestMicroSiteNumbers::everyNumberField()
{
    QFETCH(numberfields::Form, form);
    ScriptedAlerts alerts;
    numberfields::hold(form);
}

QTEST_MAIN(TestMicroSiteNumbers)
#include "tst_micrositenumbers.moc"
