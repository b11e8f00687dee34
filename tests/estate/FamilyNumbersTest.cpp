#include "FamilyNumbersTest.h"

#include "EstateFixture.h"
#include "../widgets/ScriptedAlerts.h"

#include <QtTest>

FamilyNumbersTest::FamilyNumbersTest() = default;
FamilyNumbersTest::~FamilyNumbersTest() = default;

void FamilyNumbersTest::initTestCase()
{
    m_fixture = std::make_unique<EstateFixture>();
    QVERIFY(m_fixture->start());
}

void FamilyNumbersTest::cleanupTestCase()
{
    m_fixture.reset();
}

void FamilyNumbersTest::everyNumberField_data()
{
    QTest::addColumn<numberfields::Form>("form");
    addForms();
}

void FamilyNumbersTest::everyNumberField()
{
    QFETCH(numberfields::Form, form);
    ScriptedAlerts alerts;
    numberfields::hold(form);
}
