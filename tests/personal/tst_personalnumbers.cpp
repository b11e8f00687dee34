// Every number field of the calculators' forms says what it refuses and keeps its
// text; on the X server a click on the next field after a refusal puts the
// caret there (the kit of tests/support/NumberFields.h).
#include "../estate/EstateFixture.h"
#include "../widgets/ScriptedAlerts.h"
#include "NumberFields.h"

#include "personal/calculators/CalculateForLoanWidget.h"
#include "personal/calculators/CalculateForSizeWidget.h"
#include "personal/calculators/Calculation_TaxWidget.h"

#include <QtTest>

#include <memory>

class TestPersonalNumbers : public QObject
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

void TestPersonalNumbers::initTestCase()
{
    fixture = std::make_unique<EstateFixture>();
    QVERIFY(fixture->start());
}

void TestPersonalNumbers::cleanupTestCase()
{
    fixture.reset();
}

void TestPersonalNumbers::everyNumberField_data()
{
    using numberfields::pageForm;
    QTest::addColumn<numberfields::Form>("form");
    QTest::newRow("loan by amount") << pageForm<CalculateForLoanWidget>("按贷款总额", 1);
    QTest::newRow("loan by area") << pageForm<CalculateForSizeWidget>("按面积", 2);
    QTest::newRow("taxes") << pageForm<Calculation_TaxWidget>("税费", 1);
}

void TestPersonalNumbers::everyNumberField()
{
    QFETCH(numberfields::Form, form);
    ScriptedAlerts alerts;
    numberfields::hold(form);
}

QTEST_MAIN(TestPersonalNumbers)
#include "tst_personalnumbers.moc"
