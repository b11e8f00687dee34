#include "XiaoKongAddRoomWidget.h"
#include "ui_XiaoKongAddRoomWidget.h"

#include "XiaoKongRoomState.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/AlertWidget.h"

XiaoKongAddRoomWidget::XiaoKongAddRoomWidget(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::XiaoKongAddRoomWidget>())
{
    ui->setupUi(this);
    ui->comboBox_houseType->setComboItemHeight(30);
    ui->comboBox_status->clear();
    ui->comboBox_status->addItem(QStringLiteral("请选择"));
    ui->comboBox_status->addItems(xiaoKongRoomStates().labels());
    ui->comboBox_status->setComboItemHeight(30);
    connect(ui->comboBox_houseType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &XiaoKongAddRoomWidget::huTypeClick);
    connect(ui->submitButton, &QPushButton::clicked, this, &XiaoKongAddRoomWidget::submitClick);
}

XiaoKongAddRoomWidget::~XiaoKongAddRoomWidget() = default;

void XiaoKongAddRoomWidget::setFloorData(int project, int unit, int floor)
{
    projectId = project;
    unitId = unit;
    floorId = floor;
    downloadAllHutype();
}

void XiaoKongAddRoomWidget::setRoomData(const JingGengLouDongMessage_Model::RoomModel &room)
{
    roomId = room.id;
    roomHouseTypeId = room.huxingid;
    ui->lineEdit_roomName->setText(room.name);
    const XiaoKongRoomState state = getXiaoKongRoomState(room.state);
    ui->comboBox_status->setCurrentText(state.text.isEmpty() ? QStringLiteral("请选择") : state.text);
    selectRoomHouseType();
}

void XiaoKongAddRoomWidget::downloadAllHutype()
{
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, &XiaoKongAddRoomWidget::dealDataList);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::nhouse_nhhuxingposts, FormBody().add(QStringLiteral("nhid"), projectId), true, 0);
}

void XiaoKongAddRoomWidget::selectRoomHouseType()
{
    if (roomHouseTypeId <= 0)
        return;
    for (int i = 0; i < houseTypes.size(); ++i) {
        if (houseTypes.at(i).value(QStringLiteral("id")).toInt() == roomHouseTypeId) {
            filling = true;
            ui->comboBox_houseType->setCurrentIndex(i + 1);
            filling = false;
            chosenHouseType = i;
            return;
        }
    }
}

void XiaoKongAddRoomWidget::dealDataList(QJsonValue value)
{
    houseTypes = titledHouseTypes(value);
    filling = true;
    ui->comboBox_houseType->clear();
    ui->comboBox_houseType->addItem(QStringLiteral("请选择"));
    for (const QVariantMap &type : qAsConst(houseTypes))
        ui->comboBox_houseType->addItem(type.value(QStringLiteral("title")).toString());
    ui->comboBox_houseType->setComboItemHeight(30);
    filling = false;
    chosenHouseType = -1;
    userChoseHouseType = false;
    selectRoomHouseType();
}

void XiaoKongAddRoomWidget::huTypeClick(int index)
{
    chosenHouseType = index - 1;
    if (!filling)
        userChoseHouseType = true;
}

void XiaoKongAddRoomWidget::submitClick()
{
    const QString name = ui->lineEdit_roomName->text();
    if (name.isEmpty()) {
        showWarning(QStringLiteral("请添加房间名称！"));
        return;
    }
    int houseType = 0;
    if (chosenHouseType >= 0 && chosenHouseType < houseTypes.size())
        houseType = houseTypes.at(chosenHouseType).value(QStringLiteral("id")).toInt();
    else if (!userChoseHouseType && roomId > 0)
        houseType = roomHouseTypeId;   // 0 is sent only when the user picks "请选择"
    const int state = getXiaoKongRoomState(ui->comboBox_status->currentText()).state;
    QMap<QString, QString> fields{{QStringLiteral("huxingid"), QString::number(houseType)},
                                  {QStringLiteral("roomname"), name},
                                  {QStringLiteral("state"), QString::number(state)},
                                  {QStringLiteral("unitid"), QString::number(unitId)}};
    const bool adding = roomId <= 0;
    if (adding)
        fields.insert(QStringLiteral("loucengid"), QString::number(floorId));
    else
        fields.insert(QStringLiteral("roomid"), QString::number(roomId));
    QPointer<XiaoKongAddRoomWidget> self(this);
    sendGridRequest(this, this, adding ? api::nhxiaokong_roomadd : api::nhxiaokong_roommodify, fields,
                    [self, adding](const QJsonValue &) {
                        showTip(adding ? QStringLiteral("添加房间成功！") : QStringLiteral("修改房间成功！"));
                        if (self)
                            emit self->opearateSuccess();
                    });
}
