// Every number field of the customer book's forms says what it refuses and
// keeps its text; on the X server a click on the next field after a refusal
// puts the caret there (总价 "3a", a click on the upper box, 5: the 5 went
// into the lower box). The kit of tests/support/NumberFields.h.
#include "../estate/FamilyNumbersTest.h"

#include "customer/SaleCustomer_AddWidget.h"

#include <QtTest>

class TestCustomerNumbers : public FamilyNumbersTest
{
    Q_OBJECT

protected:
    void addForms() override;
};

namespace {

// The entry form of a buying (0) or renting (1) customer.
template <int Type>
class CustomerForm : public SaleCustomer_AddWidget
{
public:
    explicit CustomerForm(QWidget *parent)
        : SaleCustomer_AddWidget(Type, parent)
    {
    }
};

} // namespace

void TestCustomerNumbers::addForms()
{
    using numberfields::pageForm;
    // The ranges (price, area, floors, rooms) and the phone.
    QTest::newRow("buying customer") << pageForm<CustomerForm<0>>("求购客户", 6);
    QTest::newRow("renting customer") << pageForm<CustomerForm<1>>("求租客户", 6);
}

QTEST_MAIN(TestCustomerNumbers)
#include "tst_customernumbers.moc"
