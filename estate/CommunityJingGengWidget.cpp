/*
 * Drives the page for one building's rooms: setBuilding stores the ids, asks the server for the
 * switch state and schedules the loading of the units. A click on the switch posts the wanted
 * state, and the switch is put back when the change is refused, cannot be sent or fails. The base
 * page does the table work and gets its unit views and editors from the three create methods at
 * the end.
 */
#include "CommunityJingGengWidget.h"
#include "ui_CommunityJingGengWidget.h"

#include "JingGenPiLiangModifyRoomWidget.h"
#include "JingGengAddUnitWidget.h"
#include "JingGengRoomState.h"
#include "JingGengViews.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/JsonFields.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"

CommunityJingGengWidget::CommunityJingGengWidget(QWidget *parent)
    : BuildingEditPage(jingGengGridSettings(), parent), ui(std::make_unique<Ui::CommunityJingGengWidget>())
{
    ui->setupUi(this);
    // setupUi has to run first, because the layout and controls handed to the base page here do
    // not exist before it.
    attachContent(ui->horizontalLayout_content);
    attachControls({ui->widget_operate, ui->pushButton_addUnit, ui->pushButton_addMoreUnit, ui->radioButton_moreChoose,
                    ui->pushButton_modifyStatusOrHuType, ui->widget_detail});
    connect(ui->widget_switch, &QSwitchButton::clickItem, this, &CommunityJingGengWidget::changeJingGengState);
}

CommunityJingGengWidget::~CommunityJingGengWidget() = default;

void CommunityJingGengWidget::setBuilding(RecordId estate, RecordId building)
{
    // The ids go in first, since the state request below reads them back through estate() and
    // building().
    setIds(estate, building);
    downloadJingGengIsOpen();
    loadUnitsSoon();
}

void CommunityJingGengWidget::downloadJingGengIsOpen()
{
    // Every call takes a new number, and a reply counts only while its number is still the newest.
    // If one building asks with ticket 1 and the next with ticket 2, a late reply to 1 is dropped
    // and cannot set the switch for the wrong building.
    const quint64 ticket = ++stateRequest;
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, ticket](const QJsonValue &data) {
        if (ticket == stateRequest)
            dealIsOpen(data);
    });
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->downloadForm(api::jinggeng_getloudongJinggenstate,
                          {{QStringLiteral("comid"), estate().toString()},
                           {QStringLiteral("loudongid"), building().toString()}},
                          false);
}

void CommunityJingGengWidget::dealIsOpen(QJsonValue value)
{
    ui->widget_switch->setChecked(jsonfields::flag(value));
}

void CommunityJingGengWidget::changeJingGengState()
{
    // The click has already moved the switch, so isChecked() is the state the user wants. That is
    // why the early returns below have to move it back.
    const bool on = ui->widget_switch->isChecked();
    if (unitList().isEmpty() && on) {
        showWarning(QStringLiteral("当前尚未添加单元号，无法开启精耕！"));
        ui->widget_switch->setChecked(false);
        return;
    }
    const QByteArray body = FormBody::fromMap({{QStringLiteral("comid"), estate().toString()},
                                               {QStringLiteral("jinggeng"), on ? QStringLiteral("1") : QStringLiteral("0")},
                                               {QStringLiteral("loudongid"), building().toString()}});
    auto *request = FormSender(this, &m_switching).withoutWarning().post(api::jinggeng_loudongjinggeng, body);
    if (!request) {
        // The switch stays as the running change will leave it.
        ui->widget_switch->setChecked(!on);
        return;
    }
    connect(request, &NetRequestObjecet::loadFail, this, [this](int) {
        showTip(QStringLiteral("修改出错了！"));
        ui->widget_switch->setChecked(!ui->widget_switch->isChecked());
    });
}

BuildingUnitView *CommunityJingGengWidget::createUnitView(QWidget *parent)
{
    return new JingGengUnitView(parent);
}

BuildingAddUnitWidget *CommunityJingGengWidget::createAddUnitEditor(int mode)
{
    return new JingGengAddUnitWidget(this, mode);
}

BuildingBatchRoomWidget *CommunityJingGengWidget::createBatchEditor()
{
    return new JingGenPiLiangModifyRoomWidget(this);
}
