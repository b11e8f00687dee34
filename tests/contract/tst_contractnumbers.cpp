// Every number field of the contract book's forms says what it refuses and
// keeps its text; on the X server a click on the next field after a refusal
// puts the caret there (面积 "99999999.99", a click on 价格, 0: the 0 went
// into 面积). The kit of tests/support/NumberFields.h.
#include "../estate/FamilyNumbersTest.h"

#include "contract/AddContractWidget.h"
#include "contract/AddRentHouseContractWidget.h"
#include "contract/detail/AddContractGetMoneyWidget.h"

#include <QtTest>

class TestContractNumbers : public FamilyNumbersTest
{
    Q_OBJECT

protected:
    void addForms() override;
};

namespace {

class SaleContractForm : public AddContractWidget
{
public:
    explicit SaleContractForm(QWidget *parent)
        : AddContractWidget(parent)
    {
    }
};

class RentContractForm : public AddRentHouseContractWidget
{
public:
    explicit RentContractForm(QWidget *parent)
        : AddRentHouseContractWidget(QVariantMap(), 0, parent)
    {
    }
};

} // namespace

void TestContractNumbers::addForms()
{
    using numberfields::pageForm;
    QTest::newRow("sale contract") << pageForm<SaleContractForm>("出售合同", 3);
    QTest::newRow("rent contract") << pageForm<RentContractForm>("出租合同", 3);
    QTest::newRow("receipt") << pageForm<AddContractGetMoneyWidget>("收款", 1);
}

QTEST_MAIN(TestContractNumbers)
#include "tst_contractnumbers.moc"
