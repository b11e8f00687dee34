#include "AddSaleHouseToBookWidget.h"
#include "ui_AddSaleHouseToBookWidget.h"

#include "CommonWidgets.h"
#include "widgets/controls/StoredChoice.h"
#include "ListingFormRules.h"

#include "storage/BaseMessage_SqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/controls/NumberInput.h"
#include "core/NumberText.h"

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
    // A new area moves the unit price of the total shown, which the listing
    // is stored with; a unit price typed alone waits for its total.
    connect(ui->builtupareaLineEdit, &QLineEdit::textChanged, this, [this] {
        if (!ui->priceLineEdit->text().isEmpty() && !ui->unitPriceLineEdit->hasFocus())
            follow(ui->unitPriceLineEdit,
                   listingform::unitPriceFromTotal(ui->priceLineEdit->text(), ui->builtupareaLineEdit->text()),
                   QStringLiteral("单价"));
    });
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
    if (ui->unitPriceLineEdit->hasFocus())
        follow(ui->priceLineEdit, listingform::totalFromUnitPrice(ui->unitPriceLineEdit->text(), area),
               QStringLiteral("总价"));
    else
        follow(ui->unitPriceLineEdit, listingform::unitPriceFromTotal(ui->priceLineEdit->text(), area),
               QStringLiteral("单价"));
}

namespace {

bool fitsField(const QLineEdit *field, const QString &figure)
{
    QString text = figure;
    int pos = 0;
    return !field->validator() || field->validator()->validate(text, pos) == QValidator::Acceptable;
}

QString outOfRange(const QString &name)
{
    return QStringLiteral("按面积算出的%1超出范围，请核对面积和价格").arg(name);
}

} // namespace

void AddSaleHouseToBookWidget::follow(QLineEdit *field, const QString &figure, const QString &name)
{
    // Nothing is written when the area reads as 0, and a figure its box
    // cannot hold (a tiny area) is refused with a word, never written past
    // the box's limit; the save then refuses too.
    if (figure.isEmpty() || figure == field->text())
        return;
    if (!fitsField(field, figure)) {
        sayRefused(field, outOfRange(name));
        return;
    }
    field->setText(figure);
}

FieldRefusal AddSaleHouseToBookWidget::ownRefusal() const
{
    const QString stored = listingform::unitPriceFromTotal(listingform::numberFieldText(ui->priceLineEdit->text()),
                                                           listingform::numberFieldText(ui->builtupareaLineEdit->text()));
    if (stored.isEmpty())
        return FieldRefusal();
    if (!fitsField(ui->unitPriceLineEdit, stored))
        return fieldRefusal(ui->priceLineEdit, outOfRange(QStringLiteral("单价")));
    double shown = 0;
    if (numbertext::read(ui->unitPriceLineEdit->text(), &shown) && shown == stored.toDouble())
        return FieldRefusal();
    return fieldRefusal(ui->unitPriceLineEdit,
                        QStringLiteral("单价与总价、面积不符：按总价和面积为%1元/㎡，请核对").arg(stored));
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
        if (!text.isEmpty())
            showStoredChoice(box, text);
    };
    show(ui->comboBox_ChanZhen, data.property);
    show(ui->comboBox_chanQuan, data.propertyquan);
    ui->checkBox_carHouse->setChecked(data.havegarage == 1);
    ui->lineEdit_carHouse->setText(data.garage);
}
