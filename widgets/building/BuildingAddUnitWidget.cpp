/*
 * Collects the fields for one new unit or a numbered batch, checks them in order and sends a
 * single request. The mode given at construction picks the form page shown, the checks that apply
 * and the keys that are sent, while the floor and room fields are common to both. setBuilding()
 * must supply both ids before submitData() runs, because they are part of the request. A
 * successful reply shows a tip and emits addSuccess().
 */
#include "widgets/building/BuildingAddUnitWidget.h"
#include "ui_BuildingAddUnitWidget.h"

#include "core/FieldRules.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/FieldRefusal.h"
#include "widgets/keyboard/ReturnPresses.h"
#include "widgets/building/BuildingGrid.h"
#include "widgets/controls/NumberInput.h"

#include <QRegularExpressionValidator>

BuildingAddUnitWidget::BuildingAddUnitWidget(const QString &addPath, QWidget *parent, int mode)
    : QWidget(parent), ui(std::make_unique<Ui::BuildingAddUnitWidget>()), path(addPath), addMode(mode)
{
    ui->setupUi(this);
    for (QLineEdit *edit : {ui->lineEdit_unit_piLiang_end, ui->lineEdit_unit_piLiang_start,
                            ui->lineEdit_above_ground_count, ui->lineEdit_above_ground_room_count,
                            ui->lineEdit_underground_count, ui->lineEdit_underground_room_count,
                            ui->lineEdit_room_start_num})
        acceptCounts(edit);
    limitText(ui->lineEdit_unit_name, kMaxBuildingName, QStringLiteral("单元名称"));
    ui->comboBox_danwei->setComboItemHeight(30);
    connect(ui->submitButton, &QPushButton::clicked, this, &BuildingAddUnitWidget::submitData);
    // A small pop-up: Return in any of its fields is 提交.
    pressOnReturn(findChildren<QLineEdit *>(), ui->submitButton);
    showAddView();
}

BuildingAddUnitWidget::~BuildingAddUnitWidget() = default;

void BuildingAddUnitWidget::setBuilding(RecordId owner, RecordId building)
{
    ownerId = owner;
    buildingId = building;
}

void BuildingAddUnitWidget::showAddView()
{
    // Any mode other than 0 counts as a batch here, as it does in submitData().
    ui->stackedWidget->setCurrentIndex(addMode == 0 ? 0 : 1);
}

void BuildingAddUnitWidget::submitData()
{
    const QString name = ui->lineEdit_unit_name->text();
    const QString word = ui->comboBox_danwei->currentText();
    // Blank or unreadable numbers become 0 through toInt(), so each test for less than 1 below
    // also means that the field was not filled in.
    const int start = ui->lineEdit_unit_piLiang_start->text().toInt();
    const int end = ui->lineEdit_unit_piLiang_end->text().toInt();
    const int firstRoom = ui->lineEdit_room_start_num->text().toInt();
    const int above = ui->lineEdit_above_ground_count->text().toInt();
    const int abovePerFloor = ui->lineEdit_above_ground_room_count->text().toInt();
    const int below = ui->lineEdit_underground_count->text().toInt();
    const int belowPerFloor = ui->lineEdit_underground_room_count->text().toInt();

    // Only the first failing check is kept, so the user is sent to one field at a time. The batch
    // limit counts both ends: units 3 to 12 give a difference of 9, which is ten units and passes,
    // while 3 to 13 is refused. Floors below ground are optional: a blank count reads as 0 and
    // then no rooms per floor are asked for.
    FieldRefusal refusal;
    // A name of blanks names no unit, as in the unit's own dialog.
    if (addMode == 0 && fieldrules::isBlank(name))
        refusal = fieldRefusal(ui->lineEdit_unit_name, QStringLiteral("请填写单元名称！"));
    else if (addMode != 0 && (start < 1 || end < 1))
        refusal = fieldRefusal(start < 1 ? ui->lineEdit_unit_piLiang_start : ui->lineEdit_unit_piLiang_end,
                               QStringLiteral("请填写批量添加的起始和结束单元！"));
    else if (addMode != 0 && end - start > 9)
        refusal = fieldRefusal(ui->lineEdit_unit_piLiang_end, QStringLiteral("一次批量增加的单元数最多10个"));
    else if (firstRoom < 1)
        refusal = fieldRefusal(ui->lineEdit_room_start_num, QStringLiteral("房间号起始值需大于0"));
    else if (above < 1)
        refusal = fieldRefusal(ui->lineEdit_above_ground_count, QStringLiteral("请填写地上楼层！"));
    else if (abovePerFloor < 1)
        refusal = fieldRefusal(ui->lineEdit_above_ground_room_count, QStringLiteral("请填写地上楼层一层几户！"));
    else if (below >= 1 && belowPerFloor < 1)
        refusal = fieldRefusal(ui->lineEdit_underground_room_count, QStringLiteral("请填写地下楼层一层几户！"));
    // A refusal that no check has filled in lets the request go ahead.
    if (refuse(refusal))
        return;

    // These keys are sent in both modes. Without floors below ground, xialouceng goes out as 0
    // rather than being left out.
    QMap<QString, QString> fields{{QStringLiteral("nhdongid"), buildingId.toString()},
                                  {QStringLiteral("nhid"), ownerId.toString()},
                                  {QStringLiteral("roomstartnum"), QString::number(firstRoom)},
                                  {QStringLiteral("shanghu"), QString::number(abovePerFloor)},
                                  {QStringLiteral("shanglouceng"), QString::number(above)},
                                  {QStringLiteral("xiahu"), QString::number(belowPerFloor)},
                                  {QStringLiteral("xialouceng"), QString::number(below)}};
    // The two modes send different keys: one unit goes by its name and the word chosen in the
    // combo box, a batch by its first and last number.
    if (addMode == 0) {
        fields.insert(QStringLiteral("unit"), word);
        fields.insert(QStringLiteral("unitname"), name);
    } else {
        fields.insert(QStringLiteral("unitstart"), QString::number(start));
        fields.insert(QStringLiteral("unitend"), QString::number(end));
    }
    // A unit the building already has ("1单元已存在") is the name's to mend,
    // or in a batch the range's, at its first unit.
    QWidget *named = addMode == 0 ? static_cast<QWidget *>(ui->lineEdit_unit_name) : ui->lineEdit_unit_piLiang_start;
    // The form may be gone when the reply arrives; the tip is shown all the same, the signal only
    // from a form that still exists.
    QPointer<BuildingAddUnitWidget> self(this);
    sendGridWrite(
        this, this, path, fields,
        [self](const QJsonValue &) {
            showTip(QStringLiteral("添加单元成功！"));
            if (self)
                emit self->addSuccess();
        },
        {{named, {QStringLiteral("…已存在")}}});
}
