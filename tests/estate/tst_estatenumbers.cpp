// Every number field of the estate archive's forms says what it refuses and keeps its
// text; on the X server a click on the next field after a refusal puts the
// caret there (the kit of tests/support/NumberFields.h).
#include "../estate/FamilyNumbersTest.h"

#include "widgets/building/BuildingUnitModifyWidget.h"
#include "widgets/building/BuildingRoomWidget.h"
#include "widgets/building/BuildingAddUnitWidget.h"
#include "estate/AddXiaoQuMessage.h"
#include "estate/BaseCommunityWidget.h"
#include "estate/MyCommunityWidget.h"
#include "estate/CommunityHuTypePhotoAddWidget.h"

#include <QtTest>

class TestEstateNumbers : public FamilyNumbersTest
{
    Q_OBJECT

protected:
    void addForms() override;

private slots:
    // The texts whose limit the server keeps.
    void textsKeepTheirLimits_data();
    void textsKeepTheirLimits();
};

namespace {

class HouseTypePhotoForm : public CommunityHuTypePhotoAddWidget
{
public:
    explicit HouseTypePhotoForm(QWidget *parent)
        : CommunityHuTypePhotoAddWidget(RecordId::stored(1), parent)
    {
    }
};

} // namespace

namespace {

class UnitAdding : public BuildingAddUnitWidget
{
public:
    explicit UnitAdding(QWidget *parent)
        : BuildingAddUnitWidget(QStringLiteral("fd/addunit"), parent)
    {
    }
};

class UnitRenaming : public BuildingUnitModifyWidget
{
public:
    explicit UnitRenaming(QWidget *parent)
        : BuildingUnitModifyWidget(QStringLiteral("fd/editunit"), parent)
    {
    }
};

class RoomEditing : public BuildingRoomWidget
{
public:
    explicit RoomEditing(QWidget *parent)
        : BuildingRoomWidget(BuildingRoomPaths(), RoomStateTable(), parent)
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
    // The lists: the bounds of the average price.
    QTest::newRow("my estates") << pageForm<MyCommunityWidget>("我的小区", 2);
    QTest::newRow("base estates") << pageForm<BaseCommunityWidget>("基础小区", 2);
}

void TestEstateNumbers::textsKeepTheirLimits_data()
{
    using numberfields::pageForm;
    QTest::addColumn<numberfields::TextLimit>("text");
    QTest::newRow("unit added") << numberfields::TextLimit{pageForm<UnitAdding>("添加单元", 0), "lineEdit_unit_name", 40, "单元名称"};
    QTest::newRow("unit renamed") << numberfields::TextLimit{pageForm<UnitRenaming>("修改单元", 0), "lineEdit_unit_name", 40, "单元名称"};
    QTest::newRow("room") << numberfields::TextLimit{pageForm<RoomEditing>("房间", 0), "lineEdit_roomName", 40, "房间名称"};
}

void TestEstateNumbers::textsKeepTheirLimits()
{
    QFETCH(numberfields::TextLimit, text);
    numberfields::holdText(text);
}

QTEST_MAIN(TestEstateNumbers)
#include "tst_estatenumbers.moc"
