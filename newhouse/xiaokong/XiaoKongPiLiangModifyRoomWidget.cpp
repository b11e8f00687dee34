#include "XiaoKongPiLiangModifyRoomWidget.h"
#include "ui_XiaoKongPiLiangModifyRoomWidget.h"

#include "XiaoKongRoomState.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/AlertWidget.h"

XiaoKongPiLiangModifyRoomWidget::XiaoKongPiLiangModifyRoomWidget(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::XiaoKongPiLiangModifyRoomWidget>())
{
    ui->setupUi(this);
    ui->comboBox_houseType->setComboItemHeight(30);
    ui->comboBox_status->clear();
    ui->comboBox_status->addItem(QStringLiteral("不修改"));
    ui->comboBox_status->addItems(xiaoKongRoomStates().labels());
    ui->comboBox_status->setComboItemHeight(30);
    connect(ui->comboBox_houseType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &XiaoKongPiLiangModifyRoomWidget::huTypeClick);
    connect(ui->submitButton, &QPushButton::clicked, this, &XiaoKongPiLiangModifyRoomWidget::submitClick);
}

XiaoKongPiLiangModifyRoomWidget::~XiaoKongPiLiangModifyRoomWidget() = default;

void XiaoKongPiLiangModifyRoomWidget::setRoomData(int project, const QString &rooms)
{
    projectId = project;
    selectedRooms = rooms;
    downloadAllHutype();
}

void XiaoKongPiLiangModifyRoomWidget::downloadAllHutype()
{
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, &XiaoKongPiLiangModifyRoomWidget::dealDataList);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::nhouse_nhhuxingposts, FormBody().add(QStringLiteral("nhid"), projectId), true, 0);
}

void XiaoKongPiLiangModifyRoomWidget::dealDataList(QJsonValue value)
{
    houseTypes = titledHouseTypes(value);
    ui->comboBox_houseType->clear();
    ui->comboBox_houseType->addItem(QStringLiteral("不修改"));
    for (const QVariantMap &houseType : qAsConst(houseTypes))
        ui->comboBox_houseType->addItem(houseType.value(QStringLiteral("title")).toString());
    ui->comboBox_houseType->setComboItemHeight(30);
}

void XiaoKongPiLiangModifyRoomWidget::huTypeClick(int index)
{
    chosenHouseType = index - 1;
}

void XiaoKongPiLiangModifyRoomWidget::submitClick()
{
    int houseType = 0;
    if (chosenHouseType >= 0 && chosenHouseType < houseTypes.size())
        houseType = houseTypes.at(chosenHouseType).value(QStringLiteral("id")).toInt();
    const int state = getXiaoKongRoomState(ui->comboBox_status->currentText()).state;
    if (houseType == 0 && state == 0) {
        showWarning(QStringLiteral("请选择要批量修改的状态或户型至少一项！"));
        return;
    }
    QMap<QString, QString> fields{{QStringLiteral("sbody"), selectedRooms}};
    if (houseType > 0)
        fields.insert(QStringLiteral("huxingid"), QString::number(houseType));
    if (state > 0)
        fields.insert(QStringLiteral("state"), QString::number(state));
    QPointer<XiaoKongPiLiangModifyRoomWidget> self(this);
    sendGridRequest(this, this, api::nhxiaokong_pmodifyroomInfo, fields, [self](const QJsonValue &) {
        showTip(QStringLiteral("批量修改成功！"));
        if (self)
            emit self->opearateSuccess();
    });
}
