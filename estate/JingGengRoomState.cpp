#include "JingGengRoomState.h"

#include "apphost/AppFlags.h"
#include "core/ApiPaths.h"
#include "storage/UserMessage_DataSqlTable.h"

namespace {

// The rights item of editing estate archives, building tables included.
constexpr int kEditEstateItem = 19;

JingGengRoomState fromInfo(const RoomStateInfo &info)
{
    return JingGengRoomState{info.code, info.text, info.style};
}

} // namespace

const RoomStateTable &jingGengRoomStates()
{
    static const RoomStateTable table(QList<RoomStateInfo>{
        {0, QString(), QStringLiteral("color: rgb(152, 176, 213);background-color: rgb(231, 235, 245);")},
        {1, QStringLiteral("待定"), QStringLiteral("color: rgb(255, 255, 255);background-color: rgb(123, 154, 198);")},
        {2, QStringLiteral("空置"), QStringLiteral("color: rgb(126, 190, 143);background-color: rgb(224, 238, 222);")},
        {3, QStringLiteral("出租中"), QStringLiteral("color: rgb(248, 187, 131);background-color: rgb(250, 233, 210);")},
        {4, QStringLiteral("自住"), QStringLiteral("color: rgb(173, 146, 88);background-color: rgb(236, 217, 175);")},
        {5, QStringLiteral("出售"), QStringLiteral("color: rgb(110, 88, 148);background-color: rgb(232, 216, 231);")},
        {6, QStringLiteral("出租"), QStringLiteral("color: rgb(234, 92, 90);background-color: rgb(250, 213, 211);")},
        {7, QStringLiteral("可租可售"), QStringLiteral("color: rgb(255, 255, 255);background-color: rgb(98, 197, 146);")},
    });
    return table;
}

JingGengRoomState getJingGengRoomState(const QString &text)
{
    return fromInfo(jingGengRoomStates().byText(text));
}

JingGengRoomState getJingGengRoomStateByCode(int code)
{
    return fromInfo(jingGengRoomStates().byCode(code));
}

bool mayEditBuildingTable()
{
    if (isManager)
        return true;
    UserMessage_DataSqlTable users;
    return users.getAuthSelected(kEditEstateItem);
}

BuildingGridSettingsPtr jingGengGridSettings()
{
    static const BuildingGridSettingsPtr settings = [] {
        auto made = std::make_shared<BuildingGridSettings>();
        made->states = jingGengRoomStates();
        made->mayEdit = &mayEditBuildingTable;
        made->paths.unitList = &api::jinggeng_unitInfo;
        made->paths.unitDelete = &api::jinggeng_unitdelete;
        made->paths.floorDelete = &api::jinggeng_loucengdelete;
        made->paths.floorModify = &api::jinggeng_loucengmodify;
        made->paths.floorMove = &api::jinggeng_loucengmove;
        made->paths.roomDelete = &api::jinggeng_roomdelete;
        made->paths.roomModify = &api::jinggeng_roommodify;
        made->paths.roomMove = &api::jinggeng_roommove;
        made->tileSize = QSize(70, 20);
        made->detail.path = &api::jinggeng_roomdetail;
        made->detail.listings = true;
        made->detail.coverWhileLoading = true;
        return std::shared_ptr<const BuildingGridSettings>(made);
    }();
    return settings;
}

BuildingRoomPaths jingGengRoomPaths()
{
    return BuildingRoomPaths{api::jinggeng_huxingposts, QStringLiteral("comid"), api::jinggeng_roomadd,
                             api::jinggeng_roommodify, api::jinggeng_pmodifyroomInfo};
}
