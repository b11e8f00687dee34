// Every number field of the new-house forms says what it refuses and keeps its
// text; on the X server a click on the next field after a refusal puts the
// caret there (the kit of tests/support/NumberFields.h).
#include "../estate/FamilyNumbersTest.h"

#include "newhouse/AddNewHouseProductWidget.h"
#include "newhouse/album/NewHouseAlbumHuTypeAddWidget.h"
#include "newhouse/baobei/BaoBeiAddWidget.h"
#include "newhouse/baobei/BaoBeiEditWidget.h"
#include "newhouse/baobei/NewHouseBaoBeiListWidget.h"

#include <QtTest>

class TestNewHouseNumbers : public FamilyNumbersTest
{
    Q_OBJECT

protected:
    void addForms() override;
};

namespace {

class HouseTypeForm : public NewHouseAlbumHuTypeAddWidget
{
public:
    explicit HouseTypeForm(QWidget *parent)
        : NewHouseAlbumHuTypeAddWidget(RecordId::stored(1), parent)
    {
    }
};

// The managers' list of reports, searched by the reporting agent's phone.
class ManagedReports : public NewHouseBaoBeiListWidget
{
public:
    explicit ManagedReports(QWidget *parent)
        : NewHouseBaoBeiListWidget(parent, 1)
    {
    }
};

} // namespace

void TestNewHouseNumbers::addForms()
{
    using numberfields::pageForm;
    // Price, households, both phones, the rates and the areas.
    QTest::newRow("project") << pageForm<AddNewHouseProductWidget>("新房项目", 8);
    QTest::newRow("house type") << pageForm<HouseTypeForm>("户型", 3);
    QTest::newRow("report") << pageForm<BaoBeiAddWidget>("报备", 1);
    QTest::newRow("report edit") << pageForm<BaoBeiEditWidget>("报备修改", 1);
    // The agent's phone and the page bar's boxes.
    QTest::newRow("managed reports") << pageForm<ManagedReports>("报备管理", 3);
}

QTEST_MAIN(TestNewHouseNumbers)
#include "tst_newhousenumbers.moc"
