// Takes the screenshots of the new-house sales control in docs/newhouse/: a
// demo company is served in-process, the demo manager signs in and the sales
// control of a demo building is shown in a host window the size of the
// building marks' pop-up body. Run under an X server (Xvfb).
//
//   domora-salescontrol-shots OUTPUT_FOLDER

#include "newhouse/NewHouseXiaoKongWidget.h"
#include "newhouse/xiaokong/XiaoKongAddUnitWidget.h"
#include "newhouse/xiaokong/XiaoKongPiLiangModifyRoomWidget.h"

#include "storage/UserMessage_DataSqlTable.h"
#include "tools/shotsupport/ShotSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kProject = 3001;

void setUser(bool manager)
{
    UserMessage_DataSqlTable user;
    user.updateValue(QStringLiteral("init"),
                     QString::fromUtf8(QJsonDocument(QJsonObject{{"userinfo", QJsonObject{{"phone", userKey},
                                                                                           {"ismanager", manager}}}})
                                           .toJson(QJsonDocument::Compact)));
}

// The page in a window the size of the pop-up body that opens it.
struct Host
{
    QWidget window;
    NewHouseXiaoKongWidget *page = nullptr;

    explicit Host(int building)
    {
        window.setWindowTitle(QStringLiteral("%1号楼销控").arg(building % 10));
        window.resize(950, 750);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        page = new NewHouseXiaoKongWidget(&window);
        layout->addWidget(page);
        window.show();
        page->setBuilding(kProject, building);
        shots::waitFor([this] { return !page->unitList().isEmpty(); }, 10000);
        shots::settle(500);
    }
};

// The pop-up body a page opened last, as a window of its own for the picture.
QWidget *lastEditor(QWidget *page, const char *className)
{
    const auto pages = page->findChildren<QWidget *>();
    for (QWidget *found : pages) {
        if (found->inherits(className))
            return found;
    }
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);
    shots::DemoSession session;
    if (!session.start(200))
        return 2;
    setUser(true);
    int status = 0;
    {
        Host host(kProject * 10 + 2);
        host.page->findChild<QPushButton *>(QStringLiteral("pushButton_addMoreUnit"))->click();
        shots::settle(300);
        if (QWidget *adder = lastEditor(host.page, "XiaoKongAddUnitWidget")) {
            adder->findChild<QLineEdit *>(QStringLiteral("lineEdit_unit_piLiang_start"))->setText(QStringLiteral("4"));
            adder->findChild<QLineEdit *>(QStringLiteral("lineEdit_unit_piLiang_end"))->setText(QStringLiteral("6"));
            adder->findChild<QLineEdit *>(QStringLiteral("lineEdit_above_ground_count"))->setText(QStringLiteral("18"));
            adder->findChild<QLineEdit *>(QStringLiteral("lineEdit_above_ground_room_count"))->setText(QStringLiteral("4"));
            QWidget *popup = adder->window();
            status |= shots::save(popup, folder, QStringLiteral("salescontrol-addunits.png")) ? 0 : 1;
        }
    }
    {
        // A room's dialog from its menu "修改", the project's house types arrived.
        Host host(kProject * 10 + 4);
        const JingGengLouDongMessage_Model::RoomModel room = host.page->unitList().first().floors.at(1).rooms.at(1);
        host.page->unitViewList().first()->opearateClick(QStringLiteral("修改"), room);
        shots::settle(300);
        if (QWidget *dialog = lastEditor(host.page->unitViewList().first(), "XiaoKongAddRoomWidget")) {
            auto *types = dialog->findChild<QComboBox *>(QStringLiteral("comboBox_houseType"));
            shots::waitFor([types] { return types->count() > 1; }, 5000);
            status |= shots::save(dialog->window(), folder, QStringLiteral("salescontrol-room.png")) ? 0 : 1;
        }
    }
    setUser(false);
    {
        Host host(kProject * 10 + 3);
        status |= shots::save(&host.window, folder, QStringLiteral("salescontrol-readonly.png")) ? 0 : 1;
    }
    return status;
}
