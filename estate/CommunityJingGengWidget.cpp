#include "CommunityJingGengWidget.h"
#include "ui_CommunityJingGengWidget.h"

#include "JingGenPiLiangModifyRoomWidget.h"
#include "JingGengAddUnitWidget.h"
#include "JingGengRoomState.h"
#include "JingGengViews.h"

#include "core/ApiPaths.h"
#include "core/NetRequestObjecet.h"
#include "widgets/AlertWidget.h"
#include "widgets/CommonAddWidget.h"

#include <QMouseEvent>
#include <QTimer>

CommunityJingGengWidget::CommunityJingGengWidget(QWidget *parent)
    : BuildingGridPage(jingGengGridSettings(), parent), ui(std::make_unique<Ui::CommunityJingGengWidget>())
{
    ui->setupUi(this);
    attachContent(ui->horizontalLayout_content);
    ui->widget_detail->hide();
    ui->pushButton_modifyStatusOrHuType->hide();
    connect(ui->pushButton_addUnit, &QPushButton::clicked, this, &CommunityJingGengWidget::addNewUnit);
    connect(ui->pushButton_addMoreUnit, &QPushButton::clicked, this, &CommunityJingGengWidget::addNewUnit);
    connect(ui->widget_detail, &RoomDetailMessageWidget::btnClick, this, &CommunityJingGengWidget::detailClick);
    connect(ui->radioButton_moreChoose, &QRadioButton::clicked, this, &CommunityJingGengWidget::moreChooseClick);
    connect(ui->pushButton_modifyStatusOrHuType, &QPushButton::clicked, this, &CommunityJingGengWidget::piLiangModify);
    connect(ui->widget_switch, &QSwitchButton::clickItem, this, &CommunityJingGengWidget::changeJingGengState);
    if (!mayEditBuildingTable())
        ui->widget_operate->hide();
}

CommunityJingGengWidget::~CommunityJingGengWidget() = default;

void CommunityJingGengWidget::setBuilding(int estate, int building)
{
    setIds(estate, building);
    downloadJingGengIsOpen();
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &CommunityJingGengWidget::download_UnitList);
    connect(timer, &QTimer::timeout, timer, &QObject::deleteLater);
    timer->start(100);
}

void CommunityJingGengWidget::downloadJingGengIsOpen()
{
    const quint64 ticket = ++stateRequest;
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, ticket](const QJsonValue &data) {
        if (ticket == stateRequest)
            dealIsOpen(data);
    });
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->downloadForm(api::jinggeng_getloudongJinggenstate,
                          {{QStringLiteral("comid"), QString::number(estate())},
                           {QStringLiteral("loudongid"), QString::number(building())}},
                          false);
}

void CommunityJingGengWidget::dealIsOpen(QJsonValue value)
{
    ui->widget_switch->setChecked(value.isBool() && value.toBool());
}

void CommunityJingGengWidget::changeJingGengState()
{
    const bool on = ui->widget_switch->isChecked();
    if (unitList().isEmpty() && on) {
        showWarning(QStringLiteral("当前尚未添加单元号，无法开启精耕！"));
        ui->widget_switch->setChecked(false);
        return;
    }
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadFail, this, [this](int) {
        showTip(QStringLiteral("修改出错了！"));
        ui->widget_switch->setChecked(!ui->widget_switch->isChecked());
    });
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->downloadForm(api::jinggeng_loudongjinggeng,
                          {{QStringLiteral("comid"), QString::number(estate())},
                           {QStringLiteral("jinggeng"), on ? QStringLiteral("1") : QStringLiteral("0")},
                           {QStringLiteral("loudongid"), QString::number(building())}},
                          true);
}

BuildingUnitView *CommunityJingGengWidget::createUnitView(QWidget *parent)
{
    return new JingGengUnitView(parent);
}

void CommunityJingGengWidget::openRoomDetail(int uid, JingGengLouDongMessage_Model::RoomModel model)
{
    detailUnitId = uid;
    detailRoom = model;
    ui->widget_detail->show();
    ui->widget_detail->setRoomAndLoad(uid, model.id);
}

bool CommunityJingGengWidget::detailShown() const
{
    return !ui->widget_detail->isHidden();
}

void CommunityJingGengWidget::reloadDetail()
{
    ui->widget_detail->reload();
}

void CommunityJingGengWidget::detailClick(QString txt)
{
    BuildingUnitView *view = chosenUnitView();
    if (!view || ui->widget_detail->isHidden())
        return;
    if (txt == QStringLiteral("删除"))
        ui->widget_detail->hide();
    view->opearateClick(txt, detailRoom);
}

bool CommunityJingGengWidget::clickOnView(int x, int)
{
    const int left = ui->widget_detail->x();
    return x > left && x < left + ui->widget_detail->width();
}

void CommunityJingGengWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint at = event->pos();
    if (clickOnView(at.x(), at.y()))
        return;
    ui->widget_detail->hide();
    unchooseTile();
}

void CommunityJingGengWidget::moreChooseClick()
{
    ui->radioButton_moreChoose->setEnabled(false);
    ui->widget_detail->hide();
    unchooseTile();
    const bool on = ui->radioButton_moreChoose->isChecked();
    setMoreChooseMode(on);
    ui->pushButton_addUnit->setVisible(!on);
    ui->pushButton_addMoreUnit->setVisible(!on);
    ui->pushButton_modifyStatusOrHuType->setVisible(on);
    loadUnitView();
    ui->radioButton_moreChoose->setEnabled(true);
}

void CommunityJingGengWidget::piLiangModify()
{
    const QString rooms = checkedRoomsJson();
    if (rooms.isEmpty()) {
        showWarning(QStringLiteral("请至少选择一个房间再进行修改！"));
        return;
    }
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(450, 350);
    popup->showWidget(QStringLiteral("批量修改"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *editor = new JingGenPiLiangModifyRoomWidget(this);
    editor->setRoomData(estate(), rooms);
    popup->insertContent(0, editor);
    popup->show();
    connect(editor, &JingGenPiLiangModifyRoomWidget::opearateSuccess, this, [this, popup] {
        popup->closeWidget();
        setMoreChooseMode(false);
        ui->radioButton_moreChoose->setChecked(false);
        ui->pushButton_addUnit->show();
        ui->pushButton_addMoreUnit->show();
        ui->pushButton_modifyStatusOrHuType->hide();
        download_UnitList();
    });
}

void CommunityJingGengWidget::addNewUnit()
{
    const QObject *from = sender();
    if (!from)
        return;
    const int batch = from->objectName() == QLatin1String("pushButton_addMoreUnit") ? 1 : 0;
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(500, 400);
    popup->showWidget(QStringLiteral("添加新单元"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *editor = new JingGengAddUnitWidget(this, batch);
    editor->setBuilding(estate(), building());
    connect(editor, &JingGengAddUnitWidget::addSuccess, popup, &CommonAddWidget::closeWidget);
    connect(editor, &JingGengAddUnitWidget::addSuccess, this, &CommunityJingGengWidget::download_UnitList);
    popup->insertContent(0, editor);
    popup->show();
}
