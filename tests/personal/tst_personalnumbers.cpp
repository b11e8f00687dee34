// Every number field of the calculators' forms says what it refuses and keeps its
// text; on the X server a click on the next field after a refusal puts the
// caret there (the kit of tests/support/NumberFields.h).
#include "../estate/FamilyNumbersTest.h"

#include "personal/calculators/Alone_HouseLoan_CalculateWidget.h"
#include "personal/calculators/CalculateForLoanWidget.h"
#include "personal/calculators/CalculateForSizeWidget.h"
#include "personal/calculators/Calculation_TaxWidget.h"
#include "personal/calculators/Combinate_houseLoan_CalculateWidget.h"
#include "personal/calculators/GongJiJingLoan_CalculateWidget.h"
#include "personal/InviteUserDialog.h"
#include "widgets/pickers/CustomDateChooseWidghet.h"

#include <QtTest>

class TestPersonalNumbers : public FamilyNumbersTest
{
    Q_OBJECT

protected:
    void addForms() override;
};

void TestPersonalNumbers::addForms()
{
    using numberfields::pageForm;
    QTest::newRow("loan by amount") << pageForm<CalculateForLoanWidget>("按贷款总额", 1);
    QTest::newRow("loan by area") << pageForm<CalculateForSizeWidget>("按面积", 2);
    // The price and the size.
    QTest::newRow("taxes") << pageForm<Calculation_TaxWidget>("税费", 2);
    // The rate and the amount of each loan.
    QTest::newRow("commercial loan") << pageForm<Alone_HouseLoan_CalculateWidget>("商业贷款", 2);
    QTest::newRow("fund loan") << pageForm<GongJiJingLoan_CalculateWidget>("公积金贷款", 2);
    QTest::newRow("combined loan") << pageForm<Combinate_houseLoan_CalculateWidget>("组合贷款", 4);
    // The date chooser of the outing and home page forms: month, day, hour
    // and minute (its year is only stepped).
    QTest::newRow("invitation") << pageForm<InviteUserDialog>("邀请用户", 1);
    QTest::newRow("date chooser") << pageForm<CustomDateChooseWidghet>("日期选择", 4);
}

QTEST_MAIN(TestPersonalNumbers)
#include "tst_personalnumbers.moc"
