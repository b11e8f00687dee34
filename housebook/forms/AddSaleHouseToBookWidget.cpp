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
    connect(ui->checkBox_carHouse, &QCheckBox::stateChanged, this, [this](int state) {
        if (state != Qt::Checked)
            ui->lineEdit_carHouse->clear();
        ui->lineEdit_carHouse->setEnabled(state == Qt::Checked);
    });
    ListingFormCore::Common common = commonWidgetsOf(ui);
    // Only the sale form has the ownership hint line.
    common.label_tip = ui->label_tip;
    setUpCommon(common);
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
    // Nothing is written when the area reads as 0, and a figure its box
    // cannot hold (a tiny area) is refused with a word, never written past
    // the box's limit.
    const auto follow = [](QLineEdit *field, const QString &figure, const QString &name) {
        if (figure.isEmpty() || figure == field->text())
            return;
        QString text = figure;
        int pos = 0;
        if (field->validator() && field->validator()->validate(text, pos) != QValidator::Acceptable) {
            sayRefused(field, QStringLiteral("按面积算出的%1超出范围，请核对面积和价格").arg(name));
            return;
        }
        field->setText(figure);
    };
    if (ui->unitPriceLineEdit->hasFocus())
        follow(ui->priceLineEdit, listingform::totalFromUnitPrice(ui->unitPriceLineEdit->text(), area),
               QStringLiteral("总价"));
    else
        follow(ui->unitPriceLineEdit, listingform::unitPriceFromTotal(ui->priceLineEdit->text(), area),
               QStringLiteral("单价"));
}

bool AddSaleHouseToBookWidget::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == ui->priceLineEdit || watched == ui->unitPriceLineEdit) && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && ui->builtupareaLineEdit->text().isEmpty()) {
        // The press stops here: the price box would take the keyboard from
        // the area the warning sends the user to.
        warnAt(ui->builtupareaLineEdit, QStringLiteral("请先填写面积！"));
        return true;
    }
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
