// Every number field of the market family's forms says what it refuses and
// keeps its text; on the X server a click on the next field after a refusal
// puts the caret there (the kit of tests/support/NumberFields.h).
#include "../estate/FamilyNumbersTest.h"

#include "market/housecircle/AddRentHouseCircleWidget.h"
#include "market/housecircle/AddSaleHouseCircleWidget.h"
#include "market/ownerdata/HouseBookAddSaleMaterialHouseWidget.h"
#include "market/pushportal/Add58SaleAnXuanHouseWidget.h"
#include "market/pushportal/AnxuanChengJiaoAddWidget.h"
#include "market/pushportal/PushHouseAccountBinding.h"

#include "TestIds.h"
#include <QtTest>

class TestMarketNumbers : public FamilyNumbersTest
{
    Q_OBJECT

protected:
    void addForms() override;
};

namespace {

// The binding form takes its staff member first.
class BindingForm : public PushHouseAcountBindAddWidget
{
public:
    explicit BindingForm(QWidget *parent)
        : PushHouseAcountBindAddWidget(RecordId(), parent)
    {
    }
};

// The deal of a 58 listing.
class DealForm : public AnxuanChengJiaoAddWidget
{
public:
    explicit DealForm(QWidget *parent)
        : AnxuanChengJiaoAddWidget(idOf(1), parent)
    {
    }
};

} // namespace

void TestMarketNumbers::addForms()
{
    using numberfields::pageForm;
    // Owner data: rooms, halls, bathrooms, floors, area, price, phone.
    QTest::newRow("owner data entry") << pageForm<HouseBookAddSaleMaterialHouseWidget>("添加出售资料盘", 8);
    // Circle listings: the floors, the area, the price and the contact's telephone.
    QTest::newRow("circle sale listing") << pageForm<AddSaleHouseCircleWidget>("房友圈出售", 5);
    QTest::newRow("circle rent listing") << pageForm<AddRentHouseCircleWidget>("房友圈出租", 5);
    QTest::newRow("58 listing") << pageForm<Add58SaleAnXuanHouseWidget>("58安选房源", 10);
    QTest::newRow("58 deal") << pageForm<DealForm>("成交", 1);
    QTest::newRow("portal account binding") << pageForm<BindingForm>("绑定账号", 1);
}

QTEST_MAIN(TestMarketNumbers)
#include "tst_marketnumbers.moc"
