// Every number field of the estate archive's forms says what it refuses and keeps its
// text; on the X server a click on the next field after a refusal puts the
// caret there (the kit of tests/support/NumberFields.h).
#include "../estate/FamilyNumbersTest.h"

#include "estate/AddXiaoQuMessage.h"
#include "estate/CommunityHuTypePhotoAddWidget.h"

#include <QtTest>

class TestEstateNumbers : public FamilyNumbersTest
{
    Q_OBJECT

protected:
    void addForms() override;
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

void TestEstateNumbers::addForms()
{
    using numberfields::pageForm;
    // The room counts and the size.
    QTest::newRow("house type photo") << pageForm<HouseTypePhotoForm>("户型图", 4);
    // The green ratio and the property fee.
    QTest::newRow("estate") << pageForm<AddXiaoQuMessage>("小区", 2);
}

QTEST_MAIN(TestEstateNumbers)
#include "tst_estatenumbers.moc"
