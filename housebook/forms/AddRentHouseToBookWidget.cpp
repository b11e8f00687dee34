#include "AddRentHouseToBookWidget.h"
#include "ui_AddRentHouseToBookWidget.h"

#include "CommonWidgets.h"

#include "storage/BaseMessage_SqlTable.h"

AddRentHouseToBookWidget::AddRentHouseToBookWidget(QWidget *parent)
    : ListingFormCore(parent, true)
    , ui(new Ui::AddRentHouseToBookWidget)
{
    ui->setupUi(this);
    BaseMessage_SqlTable base;
    QVariantMap row;
    ui->comboBox_payWay->addItems(base.getPayWayList(row));
    setUpCommon(commonWidgetsOf(ui));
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
    QStringList peitao = ui->peiTaoLineEdit->text().split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString &p : peitao)
        p = p.trimmed();
    body[QStringLiteral("peitao")] = peitao.join(QLatin1Char(','));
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
    ui->peiTaoLineEdit->setText(data.peitao);
}
