#include "AddRentHouseToBookWidget.h"
#include "ui_AddRentHouseToBookWidget.h"

#include "CommonWidgets.h"

#include "storage/BaseMessage_SqlTable.h"
#include "widgets/tags/ApplicationItemChooseView.h"

#include <QToolButton>

AddRentHouseToBookWidget::AddRentHouseToBookWidget(QWidget *parent)
    : ListingFormCore(parent, true)
    , ui(new Ui::AddRentHouseToBookWidget)
{
    ui->setupUi(this);
    BaseMessage_SqlTable base;
    QVariantMap row;
    ui->comboBox_payWay->addItems(base.getPayWayList(row));
    setUpCommon(commonWidgetsOf(ui));
    followChipHeight(ui->peiTaoWidget, ui->widget_peitao);
    connect(ui->peiTaoToolButton, &QToolButton::clicked, this, &AddRentHouseToBookWidget::deal_addPeiTao);
    connect(ui->peiTaoWidget, &ApplicationItemChooseView::click, this, &AddRentHouseToBookWidget::deal_addPeiTao);
}

QStringList AddRentHouseToBookWidget::facilityList()
{
    return {QStringLiteral("水"),        QStringLiteral("有线电视"),  QStringLiteral("空调"),
            QStringLiteral("暖气"),      QStringLiteral("电梯"),      QStringLiteral("家具"),
            QStringLiteral("物业管理"),  QStringLiteral("电"),        QStringLiteral("冰箱"),
            QStringLiteral("微波炉"),    QStringLiteral("宽带"),      QStringLiteral("储藏/地下室"),
            QStringLiteral("露台/花园"), QStringLiteral("商务中心"),  QStringLiteral("煤气/天然气"),
            QStringLiteral("洗衣机"),    QStringLiteral("热水器"),    QStringLiteral("电话"),
            QStringLiteral("灶具"),      QStringLiteral("停车位"),    QStringLiteral("健身设备")};
}

void AddRentHouseToBookWidget::deal_addPeiTao()
{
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
    auto show = [](QComboBox *box, const QString &text) {
        if (text.isEmpty())
            return;
        if (box->findText(text) < 0)
            box->addItem(text);
        box->setCurrentText(text);
    };
    show(ui->comboBox_zuunit, data.zuunit);
    show(ui->comboBox_payWay, data.payway);
    show(ui->comboBox_inHouseTime, data.ruzhutime);
    show(ui->comboBox_rentWay, data.rentway);
    ui->peiTaoWidget->setAddHousePeiTao(chipItems(data.peitao.split(QLatin1Char(','))), 4);
}
