/*
 * Offers a house type and a state for a set of rooms chosen elsewhere and sends only what is to
 * change. setRoomData() stores the rooms and starts loading the house types, whose reply fills the
 * combo box through dealDataList(). Both combo boxes begin with a "不修改" entry, and submitClick()
 * refuses a request in which neither has been changed.
 */
#include "widgets/building/BuildingBatchRoomWidget.h"
#include "core/JsonFields.h"
#include "ui_BuildingBatchRoomWidget.h"

#include "widgets/popups/AlertWidget.h"
#include "widgets/building/BuildingGrid.h"

BuildingBatchRoomWidget::BuildingBatchRoomWidget(const BuildingRoomPaths &roomPaths, const RoomStateTable &stateTable,
                                                 QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::BuildingBatchRoomWidget>()), paths(roomPaths), states(stateTable)
{
    ui->setupUi(this);
    ui->comboBox_houseType->setComboItemHeight(30);
    ui->comboBox_status->clear();
    ui->comboBox_status->addItem(QStringLiteral("不修改"));
    ui->comboBox_status->addItems(states.labels());
    ui->comboBox_status->setComboItemHeight(30);
    connect(ui->comboBox_houseType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &BuildingBatchRoomWidget::huTypeClick);
    connect(ui->submitButton, &QPushButton::clicked, this, &BuildingBatchRoomWidget::submitClick);
}

BuildingBatchRoomWidget::~BuildingBatchRoomWidget() = default;

void BuildingBatchRoomWidget::setRoomData(RecordId owner, const QString &rooms)
{
    ownerId = owner;
    selectedRooms = rooms;
    // The owner id has to be stored before this call, which sends it with the request.
    downloadAllHutype();
}

void BuildingBatchRoomWidget::downloadAllHutype()
{
    QPointer<BuildingBatchRoomWidget> self(this);
    requestHouseTypes(this, paths, ownerId, [self](const QJsonValue &value) {
        if (self)
            self->dealDataList(value);
    });
}

void BuildingBatchRoomWidget::dealDataList(const QJsonValue &value)
{
    houseTypes = titledHouseTypes(value);
    // Clearing and refilling the box makes it report its index again, so huTypeClick() runs and a
    // choice from the earlier list is dropped.
    ui->comboBox_houseType->clear();
    ui->comboBox_houseType->addItem(QStringLiteral("不修改"));
    for (const QVariantMap &type : qAsConst(houseTypes))
        ui->comboBox_houseType->addItem(jsonfields::text(type.value(QStringLiteral("title"))));
    ui->comboBox_houseType->setComboItemHeight(30);
}

void BuildingBatchRoomWidget::huTypeClick(int index)
{
    // The first entry is "不修改", so entry 3 stands for houseTypes.at(2), and entry 0 gives -1, no
    // house type. An emptied box reports -1, which becomes -2 and fails the range check in
    // submitClick() too.
    chosenHouseType = index - 1;
}

void BuildingBatchRoomWidget::submitClick()
{
    // Stays invalid when no house type is chosen, which is what the tests below look for.
    RecordId houseType;
    if (chosenHouseType >= 0 && chosenHouseType < houseTypes.size())
        houseType = RecordId::of(houseTypes.at(chosenHouseType).value(QStringLiteral("id")));
    const int state = states.byText(ui->comboBox_status->currentText()).code;
    if (!houseType.isValid() && state == 0) {
        warnAt(ui->comboBox_status, QStringLiteral("请选择要批量修改的状态或户型至少一项！"));
        return;
    }
    // A value that is not to change is left out of the request rather than sent empty.
    QMap<QString, QString> fields{{QStringLiteral("sbody"), selectedRooms}};
    if (houseType.isValid())
        fields.insert(QStringLiteral("huxingid"), houseType.toString());
    if (state > 0)
        fields.insert(QStringLiteral("state"), QString::number(state));
    QPointer<BuildingBatchRoomWidget> self(this);
    sendGridWrite(this, this, paths.batchModify, fields, [self](const QJsonValue &) {
        showTip(QStringLiteral("批量修改成功！"));
        if (self)
            emit self->opearateSuccess();
    });
}
