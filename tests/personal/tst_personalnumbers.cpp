// Every number field of the calculators' forms says what it refuses and keeps its
// text; on the X server a click on the next field after a refusal puts the
// caret there (the kit of tests/support/NumberFields.h).
#include "../estate/FamilyNumbersTest.h"

#include "personal/outings/NotPassGoOutWidget.h"
#include "personal/outings/AddGoOutWidget.h"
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

private slots:
    // The texts whose limit the server keeps.
    void textsKeepTheirLimits_data();
    void textsKeepTheirLimits();
};

namespace {

class Rejection : public NotPassGoOutWidget
{
public:
    explicit Rejection(QWidget *parent)
        : NotPassGoOutWidget(RecordId::of("1"), parent)
    {
    }
};

} // namespace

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

void TestPersonalNumbers::textsKeepTheirLimits_data()
{
    using numberfields::pageForm;
    QTest::addColumn<numberfields::TextLimit>("text");
    QTest::newRow("outing") << numberfields::TextLimit{pageForm<AddGoOutWidget>("外出登记", 0), "textEdit", 500, "外出事项"};
    QTest::newRow("outing rejected") << numberfields::TextLimit{pageForm<Rejection>("驳回外出", 0), "textEdit", 200, "驳回理由"};
    QTest::newRow("invitation") << numberfields::TextLimit{pageForm<InviteUserDialog>("邀请用户", 0), "lineEdit_name", 20, "对方称呼"};
}

void TestPersonalNumbers::textsKeepTheirLimits()
{
    QFETCH(numberfields::TextLimit, text);
    numberfields::holdText(text);
}

QTEST_MAIN(TestPersonalNumbers)
#include "tst_personalnumbers.moc"
