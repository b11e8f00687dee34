/*
 * Checks the numbers typed for new floors and sends them to the path given at construction. The
 * submit button and the Return key both lead to submitClick(), which stops at the first wrong
 * field with a warning beside it. The unit id goes out with the request, so setUnitId() has to be
 * called before the first submit. On success a tip is shown and addSuccess() tells the owner.
 */
#include "widgets/building/BuildingAddFloorsWidget.h"
#include "ui_BuildingAddFloorsWidget.h"

#include "widgets/popups/AlertWidget.h"
#include "widgets/keyboard/ReturnPresses.h"
#include "widgets/building/BuildingGrid.h"
#include "widgets/controls/NumberInput.h"

#include <QRegularExpressionValidator>

BuildingAddFloorsWidget::BuildingAddFloorsWidget(const QString &addPath, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::BuildingAddFloorsWidget>()), path(addPath)
{
    ui->setupUi(this);
    for (QLineEdit *edit : {ui->lineEdit_floor, ui->lineEdit_room_count, ui->lineEdit_room_start_num})
        acceptCounts(edit);
    connect(ui->submitButton, &QPushButton::clicked, this, &BuildingAddFloorsWidget::submitClick);
    // A small pop-up: Return in any of its fields is 提交.
    pressOnReturn(findChildren<QLineEdit *>(), ui->submitButton);
}

BuildingAddFloorsWidget::~BuildingAddFloorsWidget() = default;

void BuildingAddFloorsWidget::setUnitId(RecordId id)
{
    unitId = id;
}

void BuildingAddFloorsWidget::submitClick()
{
    // The server takes 2 for floors below ground and 1 for those above.
    const int type = ui->radioButton_under->isChecked() ? 2 : 1;
    // toInt() gives 0 for an empty or unreadable text, so the checks for less than 1 below also
    // catch fields left blank.
    const int floors = ui->lineEdit_floor->text().toInt();
    const int perFloor = ui->lineEdit_room_count->text().toInt();
    const int firstRoom = ui->lineEdit_room_start_num->text().toInt();
    if (floors < 1) {
        warnAt(ui->lineEdit_floor, QStringLiteral("请输入要添加的楼层层次"));
        return;
    }
    if (firstRoom < 1) {
        warnAt(ui->lineEdit_room_start_num, QStringLiteral("房间号起始值需大于0"));
        return;
    }
    if (perFloor < 1) {
        warnAt(ui->lineEdit_room_count, QStringLiteral("请输入该楼层有几户"));
        return;
    }
    // The reply may come after the pop-up has been closed and deleted. The tip needs no widget of
    // this form, but the signal does, hence the guarded pointer.
    QPointer<BuildingAddFloorsWidget> self(this);
    sendGridWrite(this, this, path,
                    {{QStringLiteral("cengci"), QString::number(floors)},
                     {QStringLiteral("hu"), QString::number(perFloor)},
                     {QStringLiteral("roomstartnum"), QString::number(firstRoom)},
                     {QStringLiteral("type"), QString::number(type)},
                     {QStringLiteral("unitid"), unitId.toString()}},
                    [self](const QJsonValue &) {
                        showTip(QStringLiteral("添加楼层成功！"));
                        if (self)
                            emit self->addSuccess();
                    },
                    {{ui->lineEdit_floor, {QStringLiteral("该楼层已存在")}}});
}
