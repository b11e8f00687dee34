// Every number field of the app centre's purchase pages says what it refuses
// and keeps its text; on the X server a click on the next field after a
// refusal puts the caret there (the kit of tests/support/NumberFields.h).
#include "../estate/FamilyNumbersTest.h"

#include "appcenter/PurchasedAppList_Model.h"
#include "appcenter/purchase/AppPurchase_CompanyWidget.h"
#include "appcenter/purchase/BaseAcountContinueFeeWidget.h"
#include "appcenter/purchase/ServiceContinueFeeWidget.h"
#include "appcenter/purchase/WatchMachinePurchaseConfigWidget.h"

#include <QtTest>

class TestAppCenterNumbers : public FamilyNumbersTest
{
    Q_OBJECT

protected:
    void addForms() override;
};

namespace {

PurchasedAppList_Model::ListData held(int ptype, int count)
{
    PurchasedAppList_Model::ListData record;
    record.id = RecordId::of("1");
    record.title = QStringLiteral("基础账号");
    record.ptype = ptype;
    record.count = count;
    return record;
}

} // namespace

void TestAppCenterNumbers::addForms()
{
    // The count of accounts (the change of their number) and the balance used.
    QTest::newRow("base accounts") << numberfields::pageForm<BaseAcountContinueFeeWidget>(
        "基础账号升降配", 2, [](BaseAcountContinueFeeWidget *page) { page->setAppData(held(0, 20), 2); });
    QTest::newRow("service renewal") << numberfields::pageForm<ServiceContinueFeeWidget>(
        "服务续费", 1, [](ServiceContinueFeeWidget *page) { page->setAppData(true, held(2, 0)); });
    QTest::newRow("company purchase") << numberfields::pageForm<AppPurchase_CompanyWidget>("软件充值", 2);
    QTest::newRow("watch machine") << numberfields::pageForm<WatchMachinePurchaseConfigWidget>("考勤机", 2);
}

QTEST_MAIN(TestAppCenterNumbers)
#include "tst_appcenternumbers.moc"
