// Every number field of the new-house forms says what it refuses and keeps its
// text; on the X server a click on the next field after a refusal puts the
// caret there (the kit of tests/support/NumberFields.h).
#include "../estate/EstateFixture.h"
#include "../widgets/ScriptedAlerts.h"
#include "NumberFields.h"

#include "newhouse/AddNewHouseProductWidget.h"
#include "newhouse/album/NewHouseAlbumHuTypeAddWidget.h"
#include "newhouse/baobei/BaoBeiAddWidget.h"

#include <QtTest>

#include <memory>

class TestNewHouseNumbers : public QObject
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

class HouseTypeForm : public NewHouseAlbumHuTypeAddWidget
{
public:
    explicit HouseTypeForm(QWidget *parent)
        : NewHouseAlbumHuTypeAddWidget(1, parent)
    {
    }
};

} // namespace

void TestNewHouseNumbers::initTestCase()
{
    fixture = std::make_unique<EstateFixture>();
    QVERIFY(fixture->start());
}

void TestNewHouseNumbers::cleanupTestCase()
{
    fixture.reset();
}

void TestNewHouseNumbers::everyNumberField_data()
{
    using numberfields::pageForm;
    QTest::addColumn<numberfields::Form>("form");
    QTest::newRow("project") << pageForm<AddNewHouseProductWidget>("新房项目", 2);
    QTest::newRow("house type") << pageForm<HouseTypeForm>("户型", 3);
    QTest::newRow("report") << pageForm<BaoBeiAddWidget>("报备", 1);
}

void TestNewHouseNumbers::everyNumberField()
{
    QFETCH(numberfields::Form, form);
    ScriptedAlerts alerts;
    numberfields::hold(form);
}

QTEST_MAIN(TestNewHouseNumbers)
#include "tst_newhousenumbers.moc"
