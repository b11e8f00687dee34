#include "JingGenPiLiangModifyRoomWidget.h"
#include "ui_JingGenPiLiangModifyRoomWidget.h"

#include "JingGengAddRoomWidget.h"
#include "JingGengRoomState.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/AlertWidget.h"

JingGenPiLiangModifyRoomWidget::JingGenPiLiangModifyRoomWidget(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::JingGenPiLiangModifyRoomWidget>())
{
    ui->setupUi(this);
    ui->comboBox_houseType->setComboItemHeight(30);
    ui->comboBox_status->clear();
    ui->comboBox_status->addItem(QStringLiteral("不修改"));
    ui->comboBox_status->addItems(jingGengRoomStates().labels());
    ui->comboBox_status->setComboItemHeight(30);
    connect(ui->comboBox_houseType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &JingGenPiLiangModifyRoomWidget::huTypeClick);
    connect(ui->submitButton, &QPushButton::clicked, this, &JingGenPiLiangModifyRoomWidget::submitClick);
}

JingGenPiLiangModifyRoomWidget::~JingGenPiLiangModifyRoomWidget() = default;

void JingGenPiLiangModifyRoomWidget::setRoomData(int estate, const QString &rooms)
{
    estateId = estate;
    selectedRooms = rooms;
    downloadAllHutype();
}

void JingGenPiLiangModifyRoomWidget::downloadAllHutype()
{
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, &JingGenPiLiangModifyRoomWidget::dealDataList);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::jinggeng_huxingposts, FormBody().add(QStringLiteral("comid"), estateId), true, 0);
}

void JingGenPiLiangModifyRoomWidget::dealDataList(QJsonValue value)
{
    floorPlans = titledFloorPlans(value);
    ui->comboBox_houseType->clear();
    ui->comboBox_houseType->addItem(QStringLiteral("不修改"));
    for (const QVariantMap &plan : qAsConst(floorPlans))
        ui->comboBox_houseType->addItem(plan.value(QStringLiteral("title")).toString());
    ui->comboBox_houseType->setComboItemHeight(30);
}

void JingGenPiLiangModifyRoomWidget::huTypeClick(int index)
{
    selectedFloorPlan = index - 1;
}

void JingGenPiLiangModifyRoomWidget::submitClick()
{
    int plan = 0;
    if (selectedFloorPlan >= 0 && selectedFloorPlan < floorPlans.size())
        plan = floorPlans.at(selectedFloorPlan).value(QStringLiteral("id")).toInt();
    const int state = getJingGengRoomState(ui->comboBox_status->currentText()).code;
    if (plan == 0 && state == 0) {
        showWarning(QStringLiteral("请选择要批量修改的状态或户型至少一项！"));
        return;
    }
    QMap<QString, QString> fields{{QStringLiteral("sbody"), selectedRooms}};
    if (plan > 0)
        fields.insert(QStringLiteral("huxingid"), QString::number(plan));
    if (state > 0)
        fields.insert(QStringLiteral("state"), QString::number(state));
    QPointer<JingGenPiLiangModifyRoomWidget> self(this);
    sendGridRequest(this, this, api::jinggeng_pmodifyroomInfo, fields, [self](const QJsonValue &) {
        showTip(QStringLiteral("批量修改成功！"));
        if (self)
            emit self->opearateSuccess();
    });
}
