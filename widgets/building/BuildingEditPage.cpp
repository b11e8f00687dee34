/*
 * Drives the operation bar and the room detail panel of a building page. A derived page passes its
 * widgets to attachControls() before any units are loaded, because the reload asks the panel
 * whether it is shown. Clicking a tile opens the panel through openRoomDetail(), and the panel's
 * buttons go back to the unit view that owns the chosen room. Changes made in the pop-ups end in a
 * fresh unit list, from which the grid is shown again.
 */
#include "widgets/building/BuildingEditPage.h"

#include "widgets/popups/AlertWidget.h"
#include "widgets/building/BuildingAddUnitWidget.h"
#include "widgets/building/BuildingBatchRoomWidget.h"
#include "widgets/building/BuildingRoomDetailPanel.h"
#include "widgets/popups/CommonAddWidget.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

BuildingEditPage::BuildingEditPage(BuildingGridSettingsPtr settings, QWidget *parent)
    : BuildingGridPage(std::move(settings), parent)
{
}

void BuildingEditPage::attachControls(const BuildingEditControls &controls)
{
    bar = controls;
    // The panel gets the page's settings before openRoomDetail() first asks it to load a room.
    bar.detail->setSettings(m_settings);
    bar.detail->hide();
    bar.batchModify->hide();
    connect(bar.addUnit, &QPushButton::clicked, this, &BuildingEditPage::addNewUnit);
    connect(bar.addMoreUnit, &QPushButton::clicked, this, &BuildingEditPage::addNewUnit);
    connect(bar.moreChoose, &QRadioButton::clicked, this, &BuildingEditPage::moreChooseClick);
    connect(bar.batchModify, &QPushButton::clicked, this, &BuildingEditPage::piLiangModify);
    connect(bar.detail, &BuildingRoomDetailPanel::btnClick, this, &BuildingEditPage::detailClick);
    // Without the right the legend and the grids stay, the operations go.
    if (!m_settings->mayEdit || !m_settings->mayEdit())
        bar.operateBar->hide();
}

void BuildingEditPage::loadUnitsSoon()
{
    // The timer belongs to the page, so a page closed within the 100 milliseconds is not called;
    // after firing once it deletes itself.
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &BuildingEditPage::download_UnitList);
    connect(timer, &QTimer::timeout, timer, &QObject::deleteLater);
    timer->start(100);
}

void BuildingEditPage::openRoomDetail(RecordId uid, JingGengLouDongMessage_Model::RoomModel model)
{
    // Unit and room are remembered so that reloadDetail() can look for them in the next list and
    // detailClick() can pass the room on.
    detailUnitId = uid;
    detailRoom = model;
    bar.detail->show();
    bar.detail->setRoomAndLoad(uid, model.id);
}

bool BuildingEditPage::detailShown() const
{
    // isHidden() tells whether the panel itself was hidden, so it still counts as shown while the
    // whole page is not visible.
    return !bar.detail->isHidden();
}

void BuildingEditPage::reloadDetail()
{
    // A room deleted (alone, with its floor or with its unit) is not asked
    // for again: the server would refuse it, and the panel would go on
    // showing a room that is gone.
    for (const JingGengLouDongMessage_Model::UnitModel &unit : unitList()) {
        if (unit.id != detailUnitId)
            continue;
        for (const JingGengLouDongMessage_Model::FloorModel &floor : unit.floors) {
            for (const JingGengLouDongMessage_Model::RoomModel &room : floor.rooms) {
                if (room.id == detailRoom.id) {
                    bar.detail->reload();
                    return;
                }
            }
        }
    }
    bar.detail->hide();
    // The tile loses its border along with the panel; otherwise the next rebuild would choose it
    // again.
    unchooseTile();
}

void BuildingEditPage::detailClick(QString txt)
{
    BuildingUnitView *view = chosenUnitView();
    if (!view || bar.detail->isHidden())
        return;
    // The panel closes before the question is asked; the unit view still gets the remembered room.
    if (txt == QStringLiteral("删除"))
        bar.detail->hide();
    view->opearateClick(txt, detailRoom);
}

bool BuildingEditPage::clickOnView(int x, int)
{
    // Only the horizontal position counts: anywhere above or below the panel but within its width
    // is taken as a click on it.
    const int left = bar.detail->x();
    return x > left && x < left + bar.detail->width();
}

void BuildingEditPage::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    // Tiles accept their own presses, so what arrives here comes from the space around them.
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint at = event->pos();
    if (clickOnView(at.x(), at.y()))
        return;
    bar.detail->hide();
    unchooseTile();
}

void BuildingEditPage::moreChooseClick()
{
    // The button is disabled while the grid is rebuilt, so it cannot be clicked again halfway.
    bar.moreChoose->setEnabled(false);
    bar.detail->hide();
    unchooseTile();
    const bool on = bar.moreChoose->isChecked();
    setMoreChooseMode(on);
    bar.addUnit->setVisible(!on);
    bar.addMoreUnit->setVisible(!on);
    bar.batchModify->setVisible(on);
    // The units already loaded are shown again without asking the server. Their mode has changed,
    // so canReload() turns the old views down and each unit gets a new one.
    loadUnitView();
    bar.moreChoose->setEnabled(true);
}

void BuildingEditPage::leaveCheckMode()
{
    setMoreChooseMode(false);
    // setChecked() does not emit clicked(), so moreChooseClick() does not run; the caller has to
    // reload the units itself.
    bar.moreChoose->setChecked(false);
    bar.addUnit->show();
    bar.addMoreUnit->show();
    bar.batchModify->hide();
}

void BuildingEditPage::piLiangModify()
{
    // An empty string means that no room is ticked.
    const QString rooms = checkedRoomsJson();
    if (rooms.isEmpty()) {
        showWarning(QStringLiteral("请至少选择一个房间再进行修改！"));
        return;
    }
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(450, 350);
    popup->showWidget(QStringLiteral("批量修改"), nullptr, QColor(0, 0, 0, 30), 1, true);
    BuildingBatchRoomWidget *editor = createBatchEditor();
    editor->setRoomData(estate(), rooms);
    popup->insertContent(0, editor);
    popup->show();
    connect(editor, &BuildingBatchRoomWidget::opearateSuccess, this, [this, popup] {
        popup->closeWidget();
        // The mode is left before the list is requested, so the reply builds the ordinary tiles
        // without check boxes.
        leaveCheckMode();
        download_UnitList();
    });
}

void BuildingEditPage::addNewUnit()
{
    // Both add buttons share this slot and the sender tells them apart, so a direct call, which
    // has no sender, does nothing.
    const QObject *from = sender();
    if (!from)
        return;
    const int batch = from == bar.addMoreUnit ? 1 : 0;
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(500, 400);
    popup->showWidget(QStringLiteral("添加新单元"), nullptr, QColor(0, 0, 0, 30), 1, true);
    BuildingAddUnitWidget *editor = createAddUnitEditor(batch);
    editor->setBuilding(estate(), building());
    connect(editor, &BuildingAddUnitWidget::addSuccess, popup, &CommonAddWidget::closeWidget);
    connect(editor, &BuildingAddUnitWidget::addSuccess, this, &BuildingEditPage::download_UnitList);
    popup->insertContent(0, editor);
    popup->show();
}
