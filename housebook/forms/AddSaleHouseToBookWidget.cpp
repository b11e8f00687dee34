#include "AddSaleHouseToBookWidget.h"
#include "ui_AddSaleHouseToBookWidget.h"

#include "CommonWidgets.h"
#include "ListingFormRules.h"

#include "storage/BaseMessage_SqlTable.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/controls/NumberInput.h"

#include <QMouseEvent>
#include <QRegExpValidator>

AddSaleHouseToBookWidget::AddSaleHouseToBookWidget(QWidget *parent)
    : ListingFormCore(parent, false)
    , ui(new Ui::AddSaleHouseToBookWidget)
{
    ui->setupUi(this);
    acceptDecimals(ui->unitPriceLineEdit);
    BaseMessage_SqlTable base;
    QVariantMap row;
    ui->comboBox_ChanZhen->addItems(base.getProperty2List(row));
    ui->comboBox_chanQuan->addItems(base.getProperty1List(row));
    ui->lineEdit_carHouse->setEnabled(false);
    connect(ui->checkBox_carHouse, &QCheckBox::stateChanged, this, [this](int state) {
        if (state != Qt::Checked)
            ui->lineEdit_carHouse->clear();
        ui->lineEdit_carHouse->setEnabled(state == Qt::Checked);
    });
    setUpCommon(commonWidgetsOf(ui));
    ui->unitPriceLineEdit->installEventFilter(this);
    ui->priceLineEdit->installEventFilter(this);
    connect(ui->unitPriceLineEdit, &QLineEdit::textChanged, this, [this] { priceCalculate(1); });
    connect(ui->priceLineEdit, &QLineEdit::textChanged, this, [this] { priceCalculate(2); });
}

AddSaleHouseToBookWidget::~AddSaleHouseToBookWidget()
{
    delete ui;
}

void AddSaleHouseToBookWidget::priceCalculate(int)
{
    const QString area = ui->builtupareaLineEdit->text();
    if (area.isEmpty())
        return;
    // The field with the focus is the one being typed; the other follows.
    // Nothing is written when the area reads as 0.
    if (ui->unitPriceLineEdit->hasFocus()) {
        const QString total = listingform::totalFromUnitPrice(ui->unitPriceLineEdit->text(), area);
        if (!total.isEmpty() && total != ui->priceLineEdit->text())
            ui->priceLineEdit->setText(total);
    } else {
        const QString unit = listingform::unitPriceFromTotal(ui->priceLineEdit->text(), area);
        if (!unit.isEmpty() && unit != ui->unitPriceLineEdit->text())
            ui->unitPriceLineEdit->setText(unit);
    }
}

bool AddSaleHouseToBookWidget::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == ui->priceLineEdit || watched == ui->unitPriceLineEdit) && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && ui->builtupareaLineEdit->text().isEmpty())
        showWarning(QStringLiteral("请先填写面积！"));
    return ListingFormCore::eventFilter(watched, event);
}

void AddSaleHouseToBookWidget::addOwnFields(QMap<QString, QString> &body) const
{
    body[QStringLiteral("property")] = ui->comboBox_ChanZhen->currentText();
    body[QStringLiteral("propertyquan")] = ui->comboBox_chanQuan->currentText();
    body[QStringLiteral("havegarage")] = ui->checkBox_carHouse->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    body[QStringLiteral("garage")] = ui->lineEdit_carHouse->text();
}

void AddSaleHouseToBookWidget::fillOwnFields(const HouseData &data)
{
    auto show = [](QComboBox *box, const QString &text) {
        if (text.isEmpty())
            return;
        if (box->findText(text) < 0)
            box->addItem(text);
        box->setCurrentText(text);
    };
    show(ui->comboBox_ChanZhen, data.property);
    show(ui->comboBox_chanQuan, data.propertyquan);
    ui->checkBox_carHouse->setChecked(data.havegarage == 1);
    ui->lineEdit_carHouse->setText(data.garage);
}
