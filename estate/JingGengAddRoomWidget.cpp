#include "JingGengAddRoomWidget.h"
#include "ui_JingGengAddRoomWidget.h"

#include "JingGengRoomState.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/AlertWidget.h"

#include <QJsonArray>
#include <QJsonObject>

QList<QVariantMap> titledFloorPlans(const QJsonValue &value)
{
    QList<QVariantMap> plans;
    if (!value.isArray())
        return plans;
    for (const QJsonValue &element : value.toArray()) {
        if (!element.isObject())
            continue;
        const QVariantMap plan = element.toObject().toVariantMap();
        if (!plan.value(QStringLiteral("title")).toString().isEmpty())
            plans.append(plan);
    }
    return plans;
}

JingGengAddRoomWidget::JingGengAddRoomWidget(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::JingGengAddRoomWidget>())
{
    ui->setupUi(this);
    ui->comboBox_houseType->setComboItemHeight(30);
    ui->comboBox_status->clear();
    ui->comboBox_status->addItem(QStringLiteral("请选择"));
    ui->comboBox_status->addItems(jingGengRoomStates().labels());
    ui->comboBox_status->setComboItemHeight(30);
    connect(ui->comboBox_houseType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &JingGengAddRoomWidget::huTypeClick);
    connect(ui->submitButton, &QPushButton::clicked, this, &JingGengAddRoomWidget::submitClick);
}

JingGengAddRoomWidget::~JingGengAddRoomWidget() = default;

void JingGengAddRoomWidget::setFloorData(int estate, int unit, int floor)
{
    estateId = estate;
    unitId = unit;
    floorId = floor;
    downloadAllHutype();
}

void JingGengAddRoomWidget::setRoomData(const JingGengLouDongMessage_Model::RoomModel &room)
{
    roomId = room.id;
    roomFloorPlanId = room.huxingid;
    ui->lineEdit_roomName->setText(room.name);
    const JingGengRoomState state = getJingGengRoomStateByCode(room.state);
    ui->comboBox_status->setCurrentText(state.text.isEmpty() ? QStringLiteral("请选择") : state.text);
    if (!floorPlans.isEmpty())
        selectRoomFloorPlan();
}

void JingGengAddRoomWidget::downloadAllHutype()
{
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, &JingGengAddRoomWidget::dealDataList);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::jinggeng_huxingposts, FormBody().add(QStringLiteral("comid"), estateId), true, 0);
}

void JingGengAddRoomWidget::selectRoomFloorPlan()
{
    for (int i = 0; i < floorPlans.size(); ++i) {
        if (floorPlans.at(i).value(QStringLiteral("id")).toInt() == roomFloorPlanId && roomFloorPlanId > 0) {
            ui->comboBox_houseType->setCurrentIndex(i + 1);
            return;
        }
    }
}

void JingGengAddRoomWidget::dealDataList(QJsonValue value)
{
    floorPlans = titledFloorPlans(value);
    floorPlansArrived = true;
    ui->comboBox_houseType->clear();
    ui->comboBox_houseType->addItem(QStringLiteral("请选择"));
    for (const QVariantMap &plan : qAsConst(floorPlans))
        ui->comboBox_houseType->addItem(plan.value(QStringLiteral("title")).toString());
    ui->comboBox_houseType->setComboItemHeight(30);
    selectRoomFloorPlan();
}

void JingGengAddRoomWidget::huTypeClick(int index)
{
    selectedFloorPlan = index - 1;
}

void JingGengAddRoomWidget::submitClick()
{
    const QString name = ui->lineEdit_roomName->text();
    if (name.isEmpty()) {
        showWarning(QStringLiteral("请添加房间名称！"));
        return;
    }
    int plan = 0;
    if (selectedFloorPlan >= 0 && selectedFloorPlan < floorPlans.size())
        plan = floorPlans.at(selectedFloorPlan).value(QStringLiteral("id")).toInt();
    else if (!floorPlansArrived && roomId > 0)
        plan = roomFloorPlanId;
    const int state = getJingGengRoomState(ui->comboBox_status->currentText()).code;
    QMap<QString, QString> fields{{QStringLiteral("huxingid"), QString::number(plan)},
                                  {QStringLiteral("roomname"), name},
                                  {QStringLiteral("state"), QString::number(state)},
                                  {QStringLiteral("unitid"), QString::number(unitId)}};
    const bool adding = roomId <= 0;
    if (adding)
        fields.insert(QStringLiteral("loucengid"), QString::number(floorId));
    else
        fields.insert(QStringLiteral("roomid"), QString::number(roomId));
    QPointer<JingGengAddRoomWidget> self(this);
    sendGridRequest(this, this, adding ? api::jinggeng_roomadd : api::jinggeng_roommodify, fields,
                    [self, adding](const QJsonValue &) {
                        showTip(adding ? QStringLiteral("添加房间成功！") : QStringLiteral("修改房间成功！"));
                        if (self)
                            emit self->opearateSuccess();
                    });
}
