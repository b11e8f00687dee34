// Every number field of the house book's forms says what it refuses and keeps its
// text; on the X server a click on the next field after a refusal puts the
// caret there (the kit of tests/support/NumberFields.h).
#include "../estate/FamilyNumbersTest.h"

#include "housebook/HouseBookHighSeperateSetWidget.h"
#include "widgets/listing/HouseNoticeSetWidget.h"
#include "housebook/forms/AddRentHouseToBookWidget.h"
#include "housebook/forms/AddSaleHouseToBookWidget.h"

#include <QLineEdit>
#include <QtTest>

class TestHouseBookNumbers : public FamilyNumbersTest
{
    Q_OBJECT

protected:
    void addForms() override;
};

namespace {

// The new-listing alert settings of sales (1).
class SaleNoticeSettings : public HouseNoticeSetWidget
{
public:
    explicit SaleNoticeSettings(QWidget *parent)
        : HouseNoticeSetWidget(1, parent)
    {
    }
};

template <typename Form>
void withArea(Form *form)
{
    form->template findChild<QLineEdit *>(QStringLiteral("builtupareaLineEdit"))->setText(QStringLiteral("90"));
}

} // namespace

void TestHouseBookNumbers::addForms()
{
    using numberfields::pageForm;
    // The price boxes ask for the area first ("请先填写面积！"), as a user gives it.
    QTest::newRow("sale listing") << pageForm<AddSaleHouseToBookWidget>("出售房源", 8, withArea<AddSaleHouseToBookWidget>);
    QTest::newRow("rent listing") << pageForm<AddRentHouseToBookWidget>("出租房源", 7, withArea<AddRentHouseToBookWidget>);
    QTest::newRow("new-listing alerts") << pageForm<SaleNoticeSettings>("新房源提醒", 6);
    QTest::newRow("team rules") << pageForm<HouseBookHighSeperateSetWidget>("团队协作设置", 2);
}

QTEST_MAIN(TestHouseBookNumbers)
#include "tst_housebooknumbers.moc"
