/*
 * Fills a small form with a unit's name and unit word and posts the changed values to the server
 * path given at construction. setUnitData has to run before a submit, because the two ids it
 * stores go out with the write. A successful write is announced through modifySuccess; the page
 * neither closes nor reloads anything itself.
 */
#include "widgets/building/BuildingUnitModifyWidget.h"
#include "ui_BuildingUnitModifyWidget.h"

#include "widgets/popups/AlertWidget.h"
#include "widgets/building/BuildingGrid.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/controls/StoredChoice.h"
#include "widgets/keyboard/ReturnPresses.h"
#include "core/FieldRules.h"

BuildingUnitModifyWidget::BuildingUnitModifyWidget(const QString &modifyPath, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::BuildingUnitModifyWidget>()), path(modifyPath)
{
    ui->setupUi(this);
    limitText(ui->lineEdit_unit_name, kMaxBuildingName, QStringLiteral("单元名称"));
    ui->comboBox_danwei->setComboItemHeight(30);
    connect(ui->submitButton, &QPushButton::clicked, this, &BuildingUnitModifyWidget::submitClick);
    pressOnReturn(ui->lineEdit_unit_name, ui->submitButton);
}

// Defined here because the unique_ptr needs the complete Ui class, which the header only
// forward-declares.
BuildingUnitModifyWidget::~BuildingUnitModifyWidget() = default;

void BuildingUnitModifyWidget::setUnitData(const JingGengLouDongMessage_Model::UnitModel &unit, RecordId building)
{
    unitId = unit.id;
    buildingId = building;
    ui->lineEdit_unit_name->setText(unit.name);
    // A unit word the list lacks ("号楼") keeps an entry of its own, so the
    // unit goes back with it unless the agent picks another.
    showStoredChoice(ui->comboBox_danwei, unit.unit);
}

void BuildingUnitModifyWidget::submitClick()
{
    const QString name = ui->lineEdit_unit_name->text();
    if (fieldrules::isBlank(name)) {
        warnAt(ui->lineEdit_unit_name, QStringLiteral("请填写单元名称"));
        return;
    }
    // The guarded pointer turns null if the widget is destroyed before the reply, so the handler
    // emits only on a living widget. The success tip needs no widget and is shown either way.
    QPointer<BuildingUnitModifyWidget> self(this);
    sendGridWrite(this, this, path,
                    {{QStringLiteral("name"), name},
                     {QStringLiteral("nhdongid"), buildingId.toString()},
                     {QStringLiteral("unit"), ui->comboBox_danwei->currentText()},
                     {QStringLiteral("unitid"), unitId.toString()}},
                    [self](const QJsonValue &) {
                        showTip(QStringLiteral("修改单元名称成功!"));
                        if (self)
                            emit self->modifySuccess();
                    },
                    {{ui->lineEdit_unit_name, {QStringLiteral("…已存在")}}});
}
