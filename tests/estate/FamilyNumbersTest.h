#pragma once

#include "NumberFields.h"

#include <QObject>

#include <memory>

class EstateFixture;

// The test of one family's number fields: the demo company served and its
// account signed in, then the kit over every form of the family's table.
// A family's test derives from it and adds one row per form.
class FamilyNumbersTest : public QObject
{
    Q_OBJECT

public:
    FamilyNumbersTest();
    ~FamilyNumbersTest() override;

protected:
    // QTest::newRow("name") << numberfields::pageForm<Page>(...), once a form.
    virtual void addForms() = 0;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyNumberField_data();
    void everyNumberField();

private:
    std::unique_ptr<EstateFixture> m_fixture;
};
