// Every number field of the estate archive's forms says what it refuses and keeps its
// text; on the X server a click on the next field after a refusal puts the
// caret there (the kit of tests/support/NumberFields.h).
#include "../estate/EstateFixture.h"
#include "../widgets/ScriptedAlerts.h"
#include "NumberFields.h"

#include "estate/CommunityHuTypePhotoAddWidget.h"

#include <QtTest>

#include <memory>

class TestEstateNumbers : public QObject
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

class HouseTypePhotoForm : public CommunityHuTypePhotoAddWidget
{
public:
    explicit HouseTypePhotoForm(QWidget *parent)
        : CommunityHuTypePhotoAddWidget(1, parent)
    {
    }
};

} // namespace

void TestEstateNumbers::initTestCase()
{
    fixture = std::make_unique<EstateFixture>();
    QVERIFY(fixture->start());
}

void TestEstateNumbers::cleanupTestCase()
{
    fixture.reset();
}

void TestEstateNumbers::everyNumberField_data()
{
    using numberfields::pageForm;
    QTest::addColumn<numberfields::Form>("form");
    QTest::newRow("house type photo") << pageForm<HouseTypePhotoForm>("户型图", 3);
}

void TestEstateNumbers::everyNumberField()
{
    QFETCH(numberfields::Form, form);
    ScriptedAlerts alerts;
    numberfields::hold(form);
}

QTEST_MAIN(TestEstateNumbers)
#include "tst_estatenumbers.moc"
