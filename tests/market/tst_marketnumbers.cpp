// Every number field of the market family's forms says what it refuses and
// keeps its text; on the X server a click on the next field after a refusal
// puts the caret there (the kit of tests/support/NumberFields.h).
#include "../estate/EstateFixture.h"
#include "../widgets/ScriptedAlerts.h"
#include "NumberFields.h"

#include "market/housecircle/AddRentHouseCircleWidget.h"
#include "market/housecircle/AddSaleHouseCircleWidget.h"
#include "market/ownerdata/HouseBookAddSaleMaterialHouseWidget.h"
#include "market/pushportal/Add58SaleAnXuanHouseWidget.h"
#include "market/pushportal/PushHouseAccountBinding.h"

#include <QtTest>

#include <memory>

class TestMarketNumbers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyNumberField_data();
    void everyNumberField();

private:
    std::unique_ptr<EstateFixture> fixture;
};

namespace {

// The binding form takes its staff member first.
class BindingForm : public PushHouseAcountBindAddWidget
{
public:
    explicit BindingForm(QWidget *parent)
        : PushHouseAcountBindAddWidget(0, parent)
    {
    }
};

} // namespace

void TestMarketNumbers::initTestCase()
{
    fixture = std::make_unique<EstateFixture>();
    QVERIFY(fixture->start());
}

void TestMarketNumbers::cleanupTestCase()
{
    fixture.reset();
}

void TestMarketNumbers::everyNumberField_data()
{
    using numberfields::pageForm;
    QTest::addColumn<numberfields::Form>("form");
    // Owner data: rooms, halls, bathrooms, floors, area, price, phone.
    QTest::newRow("owner data entry") << pageForm<HouseBookAddSaleMaterialHouseWidget>("添加出售资料盘", 8);
    QTest::newRow("circle sale listing") << pageForm<AddSaleHouseCircleWidget>("房友圈出售", 2);
    QTest::newRow("circle rent listing") << pageForm<AddRentHouseCircleWidget>("房友圈出租", 2);
    QTest::newRow("58 listing") << pageForm<Add58SaleAnXuanHouseWidget>("58安选房源", 10);
    QTest::newRow("portal account binding") << pageForm<BindingForm>("绑定账号", 1);
}

void TestMarketNumbers::everyNumberField()
{
    QFETCH(numberfields::Form, form);
    ScriptedAlerts alerts;
    numberfields::hold(form);
}

QTEST_MAIN(TestMarketNumbers)
#include "tst_marketnumbers.moc"
