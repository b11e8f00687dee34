/*
 * Supplies the rent-only part of a form whose filling, checks and save run in ListingFormCore. The
 * core calls fillOwnFields near the end of setEditData and addOwnFields at the end of collect, so
 * both must cover the same five body keys. Facilities live as chips in peiTaoWidget, which the
 * picker, the fill and the save all go through.
 */
#include "AddRentHouseToBookWidget.h"
#include "ui_AddRentHouseToBookWidget.h"

#include "CommonWidgets.h"
#include "widgets/controls/StoredChoice.h"

#include "storage/BaseMessage_SqlTable.h"
#include "storage/HouseBookCatalogue.h"
#include "widgets/tags/ApplicationItemChooseView.h"

#include <QToolButton>

AddRentHouseToBookWidget::AddRentHouseToBookWidget(QWidget *parent)
    : ListingFormCore(parent, true)
    , ui(new Ui::AddRentHouseToBookWidget)
{
    // Must come first: commonWidgetsOf copies the widget pointers that setupUi creates, and
    // setUpCommon uses them at once.
    ui->setupUi(this);
    BaseMessage_SqlTable base;
    QVariantMap row;
    ui->comboBox_payWay->addItems(base.getPayWayList(row));
    setUpCommon(commonWidgetsOf(ui));
    followChipHeight(ui->peiTaoWidget, ui->widget_peitao);
    connect(ui->peiTaoToolButton, &QToolButton::clicked, this, &AddRentHouseToBookWidget::deal_addPeiTao);
    connect(ui->peiTaoWidget, &ApplicationItemChooseView::click, this, &AddRentHouseToBookWidget::deal_addPeiTao);
    ui->peiTaoWidget->setPickerButton(ui->peiTaoToolButton);
}

QStringList AddRentHouseToBookWidget::facilityList()
{
    return HouseBookCatalogue::facilities();
}

void AddRentHouseToBookWidget::deal_addPeiTao()
{
    // The picker opens with the chips shown already chosen; the confirmed list replaces them all.
    openPicker(QStringLiteral("选择配套"), facilityList(), chipTitles(ui->peiTaoWidget),
               [this](const QStringList &list) { ui->peiTaoWidget->setAddHousePeiTao(chipItems(list), 4); });
}

AddRentHouseToBookWidget::~AddRentHouseToBookWidget()
{
    delete ui;
}

void AddRentHouseToBookWidget::addOwnFields(QMap<QString, QString> &body) const
{
    body[QStringLiteral("zuunit")] = ui->comboBox_zuunit->currentText();
    body[QStringLiteral("payway")] = ui->comboBox_payWay->currentText();
    body[QStringLiteral("ruzhutime")] = ui->comboBox_inHouseTime->currentText();
    body[QStringLiteral("rentway")] = ui->comboBox_rentWay->currentText();
    body[QStringLiteral("peitao")] = chipTitles(ui->peiTaoWidget).join(QLatin1Char(','));
}

void AddRentHouseToBookWidget::fillOwnFields(const HouseData &data)
{
    // An empty stored value leaves the box on the choice it was set up with.
    auto show = [](QComboBox *box, const QString &text) {
        if (!text.isEmpty())
            showStoredChoice(box, text);
    };
    show(ui->comboBox_zuunit, data.zuunit);
    show(ui->comboBox_payWay, data.payway);
    show(ui->comboBox_inHouseTime, data.ruzhutime);
    show(ui->comboBox_rentWay, data.rentway);
    // An empty peitao splits into one empty part, which chipItems drops, so the row ends up
    // without chips.
    ui->peiTaoWidget->setAddHousePeiTao(chipItems(data.peitao.split(QLatin1Char(','))), 4);
}
