#include "newhouse/NewHouseXiaoKongWidget.h"
#include "ui_NewHouseXiaoKongWidget.h"

#include "newhouse/xiaokong/XiaoKongAddUnitWidget.h"
#include "newhouse/xiaokong/XiaoKongPiLiangModifyRoomWidget.h"
#include "newhouse/xiaokong/XiaoKongRoomState.h"
#include "newhouse/xiaokong/XiaoKongViews.h"

#include "widgets/AlertWidget.h"
#include "widgets/CommonAddWidget.h"

#include <QMouseEvent>
#include <QTimer>

NewHouseXiaoKongWidget::NewHouseXiaoKongWidget(QWidget *parent)
    : BuildingGridPage(xiaoKongGridSettings(), parent), ui(std::make_unique<Ui::NewHouseXiaoKongWidget>())
{
    ui->setupUi(this);
    attachContent(ui->horizontalLayout_content);
    ui->widget_detail->hide();
    ui->pushButton_modifyStatusOrHuType->hide();
    connect(ui->pushButton_addUnit, &QPushButton::clicked, this, &NewHouseXiaoKongWidget::addNewUnit);
    connect(ui->pushButton_addMoreUnit, &QPushButton::clicked, this, &NewHouseXiaoKongWidget::addNewUnit);
    connect(ui->widget_detail, &NewHouseRoomDetailMessageWidget::btnClick, this, &NewHouseXiaoKongWidget::detailClick);
    connect(ui->radioButton_moreChoose, &QRadioButton::clicked, this, &NewHouseXiaoKongWidget::moreChooseClick);
    connect(ui->pushButton_modifyStatusOrHuType, &QPushButton::clicked, this, &NewHouseXiaoKongWidget::piLiangModify);
    // Without the right the legend and the grids stay, the operations go.
    if (!mayEditSalesControl())
        ui->widget_operate->hide();
}

NewHouseXiaoKongWidget::~NewHouseXiaoKongWidget() = default;

void NewHouseXiaoKongWidget::setBuilding(int projectId, int buildingId)
{
    setIds(projectId, buildingId);
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &NewHouseXiaoKongWidget::download_UnitList);
    connect(timer, &QTimer::timeout, timer, &QObject::deleteLater);
    timer->start(100);
}

BuildingUnitView *NewHouseXiaoKongWidget::createUnitView(QWidget *parent)
{
    return new XiaoKongUnitView(parent);
}

void NewHouseXiaoKongWidget::openRoomDetail(int uid, JingGengLouDongMessage_Model::RoomModel model)
{
    detailUnitId = uid;
    detailRoom = model;
    ui->widget_detail->show();
    ui->widget_detail->setRoomAndLoad(uid, model.id);
}

bool NewHouseXiaoKongWidget::detailShown() const
{
    return !ui->widget_detail->isHidden();
}

void NewHouseXiaoKongWidget::reloadDetail()
{
    ui->widget_detail->reload();
}

void NewHouseXiaoKongWidget::detailClick(QString txt)
{
    BuildingUnitView *view = chosenUnitView();
    if (!view || ui->widget_detail->isHidden())
        return;
    if (txt == QStringLiteral("删除"))
        ui->widget_detail->hide();
    view->opearateClick(txt, detailRoom);
}

bool NewHouseXiaoKongWidget::clickOnView(int x, int)
{
    const int left = ui->widget_detail->x();
    return x > left && x < left + ui->widget_detail->width();
}

void NewHouseXiaoKongWidget::mousePressEvent(QMouseEvent *event)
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

void NewHouseXiaoKongWidget::moreChooseClick()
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

void NewHouseXiaoKongWidget::leaveCheckMode()
{
    setMoreChooseMode(false);
    ui->radioButton_moreChoose->setChecked(false);
    ui->pushButton_addUnit->show();
    ui->pushButton_addMoreUnit->show();
    ui->pushButton_modifyStatusOrHuType->hide();
}

void NewHouseXiaoKongWidget::piLiangModify()
{
    const QString rooms = checkedRoomsJson();
    if (rooms.isEmpty()) {
        showWarning(QStringLiteral("请至少选择一个房间再进行修改！"));
        return;
    }
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(450, 350);
    popup->showWidget(QStringLiteral("批量修改"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *editor = new XiaoKongPiLiangModifyRoomWidget(this);
    editor->setRoomData(estate(), rooms);
    popup->insertContent(0, editor);
    popup->show();
    connect(editor, &XiaoKongPiLiangModifyRoomWidget::opearateSuccess, this, [this, popup] {
        popup->closeWidget();
        leaveCheckMode();
        download_UnitList();
    });
}

void NewHouseXiaoKongWidget::addNewUnit()
{
    const QObject *from = sender();
    if (!from)
        return;
    const int batch = from->objectName() == QLatin1String("pushButton_addMoreUnit") ? 1 : 0;
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(500, 400);
    popup->showWidget(QStringLiteral("添加新单元"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *editor = new XiaoKongAddUnitWidget(this, batch);
    editor->setBuilding(estate(), building());
    connect(editor, &XiaoKongAddUnitWidget::addSuccess, popup, &CommonAddWidget::closeWidget);
    connect(editor, &XiaoKongAddUnitWidget::addSuccess, this, &NewHouseXiaoKongWidget::download_UnitList);
    popup->insertContent(0, editor);
    popup->show();
}
