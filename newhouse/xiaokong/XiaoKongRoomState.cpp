/*
 * Gives the shared building widgets what is particular to the sales control: the room states with
 * their colours, the request paths, the right to edit and the grid settings. The state table and
 * the settings are local statics, built on first use and shared from then on. Both
 * getXiaoKongRoomState overloads and the grid read the same table, so a state is changed in one
 * place.
 */
#include "XiaoKongRoomState.h"

#include "core/ApiPaths.h"
#include "storage/UserMessage_DataSqlTable.h"

namespace {

// The rights item of the new-house projects and its section for buildings.
constexpr int kXiaoKongRightItem = 60;
const char kXiaoKongBuildingSection[] = "楼栋信息";

XiaoKongRoomState xiaoKongStateOf(const RoomStateInfo &info)
{
    return XiaoKongRoomState{info.code, info.text, info.style};
}

} // namespace

const RoomStateTable &xiaoKongRoomStates()
{
    // Built once and kept until the program ends, so callers may hold the returned reference.
    static const RoomStateTable table(QList<RoomStateInfo>{
        {0, QString(), QStringLiteral("color: rgb(152, 176, 213);background-color: rgb(231, 235, 245);")},
        {1, QStringLiteral("在售"), QStringLiteral("color: rgb(255, 255, 255);background-color: rgb(123, 154, 198);")},
        {2, QStringLiteral("未售"), QStringLiteral("color: rgb(126, 190, 143);background-color: rgb(224, 238, 222);")},
        {3, QStringLiteral("预订"), QStringLiteral("color: rgb(248, 187, 131);background-color: rgb(250, 233, 210);")},
        {4, QStringLiteral("他订"), QStringLiteral("color: rgb(173, 146, 88);background-color: rgb(236, 217, 175);")},
        {5, QStringLiteral("主推"), QStringLiteral("color: rgb(110, 88, 148);background-color: rgb(232, 216, 231);")},
        {6, QStringLiteral("已售"), QStringLiteral("color: rgb(234, 92, 90);background-color: rgb(250, 213, 211);")},
        {7, QStringLiteral("自持"), QStringLiteral("color: rgb(255, 255, 255);background-color: rgb(98, 197, 146);")},
        {8, QStringLiteral("停售"), QStringLiteral("color: rgb(255, 255, 255);background-color: rgb(255, 0, 0);")},
    });
    return table;
}

XiaoKongRoomState getXiaoKongRoomState(int state)
{
    return xiaoKongStateOf(xiaoKongRoomStates().byCode(state));
}

XiaoKongRoomState getXiaoKongRoomState(const QString &text)
{
    return xiaoKongStateOf(xiaoKongRoomStates().byText(text));
}

// The user record is read anew on each call; nothing is cached here. A manager passes before the
// rights are looked up.
bool mayEditSalesControl()
{
    UserMessage_DataSqlTable users;
    if (users.getUserMessage().userinfo.ismanager)
        return true;
    if (!users.getAuthSelected(kXiaoKongRightItem))
        return false;
    // Splitting first makes contains compare whole section names, so a longer name that merely
    // includes this one does not count.
    return users.getAuthSons(kXiaoKongRightItem).split(QLatin1Char(',')).contains(QString::fromUtf8(kXiaoKongBuildingSection));
}

BuildingRoomPaths xiaoKongRoomPaths()
{
    // The values are matched by position, so their order must follow the fields of
    // BuildingRoomPaths.
    return BuildingRoomPaths{api::nhouse_nhhuxingposts, QStringLiteral("nhid"), api::nhxiaokong_roomadd,
                             api::nhxiaokong_roommodify, api::nhxiaokong_pmodifyroomInfo};
}

BuildingGridSettingsPtr xiaoKongGridSettings()
{
    static const BuildingGridSettingsPtr settings = [] {
        auto made = std::make_shared<BuildingGridSettings>();
        made->states = xiaoKongRoomStates();
        // The function itself is stored, not its answer, so the right is determined at the time of
        // the call.
        made->mayEdit = &mayEditSalesControl;
        made->paths.unitList = &api::nhxiaokong_unitInfo;
        made->paths.unitDelete = &api::nhxiaokong_unitdelete;
        made->paths.floorDelete = &api::nhxiaokong_loucengdelete;
        made->paths.floorModify = &api::nhxiaokong_loucengmodify;
        made->paths.floorMove = &api::nhxiaokong_loucengmove;
        made->paths.roomDelete = &api::nhxiaokong_roomdelete;
        made->paths.roomModify = &api::nhxiaokong_roommodify;
        made->paths.roomMove = &api::nhxiaokong_roommove;
        made->tileSize = QSize(100, 22);
        made->tileName = QStringLiteral("XiaoKongRoomView");
        made->floorDeletedTip = QStringLiteral("删除楼层成功!");
        made->detail.path = &api::nhxiaokong_roomdetail;
        made->detail.houseType = true;
        made->detail.warnOnFailure = true;
        // Filled through a writable pointer, then handed out as const, so that no view can alter
        // the settings all of them share.
        return std::shared_ptr<const BuildingGridSettings>(made);
    }();
    return settings;
}
