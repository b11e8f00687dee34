// Every number field of the micro website's forms says what it refuses and
// keeps its text; on the X server a click on the next field after a refusal
// puts the caret there (the kit of tests/support/NumberFields.h).
#include "../estate/FamilyNumbersTest.h"

#include "microsite/MicroSiteApp.h"
#include "microsite/finance/AddFinancialProductWidget.h"
#include "microsite/finance/FinancialProductListWidget.h"
#include "microsite/projects/MicroWebSiteNewHouseListWidget.h"

#include <QtTest>

class TestMicroSiteNumbers : public FamilyNumbersTest
{
    Q_OBJECT

protected:
    void addForms() override;
};

void TestMicroSiteNumbers::addForms()
{
    registerMicroSiteApp();
    // The loan product editor: amount, rate, days, term and the phone.
    QTest::newRow("loan product") << numberfields::pageForm<AddFinancialProductWidget>("金融产品", 5);
    // The lists: their pagers' boxes and the price bounds.
    QTest::newRow("loan products list") << numberfields::pageForm<FinancialProductListWidget>("金融产品列表", 4);
    QTest::newRow("site's projects") << numberfields::pageForm<MicroWebSiteNewHouseListWidget>("微网站新房", 4);
}

QTEST_MAIN(TestMicroSiteNumbers)
#include "tst_micrositenumbers.moc"
