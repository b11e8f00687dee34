// Every number field of the micro website's forms says what it refuses and
// keeps its text; on the X server a click on the next field after a refusal
// puts the caret there (the kit of tests/support/NumberFields.h).
#include "../estate/FamilyNumbersTest.h"

#include "microsite/MicroSiteApp.h"
#include "microsite/finance/AddFinancialProductWidget.h"
#include "microsite/finance/FinancialProductListWidget.h"
#include "microsite/jobs/JoinUsAddEditWidget.h"
#include "microsite/profile/CompanyProfileEditWidget.h"
#include "microsite/projects/MicroWebSiteNewHouseListWidget.h"

#include <QtTest>

class TestMicroSiteNumbers : public FamilyNumbersTest
{
    Q_OBJECT

protected:
    void addForms() override;
};

namespace {

class ProfileForm : public CompanyProfileEditWidget
{
public:
    explicit ProfileForm(QWidget *parent)
        : CompanyProfileEditWidget({QString(), QString(), QStringLiteral("0571-88886666"), {}}, parent)
    {
    }
};

} // namespace

void TestMicroSiteNumbers::addForms()
{
    registerMicroSiteApp();
    // The loan product editor: amount, rate, days, term and the phone.
    QTest::newRow("loan product") << numberfields::pageForm<AddFinancialProductWidget>("金融产品", 5);
    // The lists: their pagers' boxes and the price bounds.
    QTest::newRow("loan products list") << numberfields::pageForm<FinancialProductListWidget>("金融产品列表", 4);
    // The company's and a job posting's telephone: a landline takes its "-".
    QTest::newRow("company profile") << numberfields::pageForm<ProfileForm>("公司信息编辑", 1);
    QTest::newRow("job posting") << numberfields::pageForm<JoinUsAddEditWidget>("职位编辑", 1);
    QTest::newRow("site's projects") << numberfields::pageForm<MicroWebSiteNewHouseListWidget>("微网站新房", 4);
}

QTEST_MAIN(TestMicroSiteNumbers)
#include "tst_micrositenumbers.moc"
