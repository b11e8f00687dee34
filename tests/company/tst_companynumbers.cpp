// Every number field of the job rights pages says what it refuses and keeps its
// text; on the X server a click on the next field after a refusal puts the
// caret there (the kit of tests/support/NumberFields.h).
#include "../estate/FamilyNumbersTest.h"

#include "company/admin/AcountSet_StoreForms.h"
#include "company/admin/PersonManager_AddPeopleWidget.h"
#include "widgets/rights/PermissionCountPages.h"
#include "widgets/rights/PermissionHouseBookWidget.h"

#include <QtTest>

class TestCompanyNumbers : public FamilyNumbersTest
{
    Q_OBJECT

protected:
    void addForms() override;
};

void TestCompanyNumbers::addForms()
{
    using numberfields::pageForm;
    // The counts of the rights: "5.5" was stored as 55 and "-5" as 5.
    QTest::newRow("house book rights") << pageForm<PermissionHouseBookWidget>("房源权限", 3);
    QTest::newRow("cloud listing rights") << pageForm<PermissionCloudHouseWidget>("云房源权限", 1);
    QTest::newRow("city listing rights") << pageForm<PermissionCityHouseWidget>("城市房源权限", 1);
    // The store editor's manager phone took letters.
    QTest::newRow("store editor") << pageForm<AcountSet_StoreMessageEditWidget>("门店编辑", 1);
    QTest::newRow("new staff member") << pageForm<PersonManager_AddPeopleWidget>("添加员工", 1);
}

QTEST_MAIN(TestCompanyNumbers)
#include "tst_companynumbers.moc"
