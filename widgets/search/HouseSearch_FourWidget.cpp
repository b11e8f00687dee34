/*
 * Reports two decimal fields as one joined range under the item number. An edit on either side
 * sends both texts, and Enter on either side asks for a search. The order of the bounds is not
 * checked here: "5,3" goes out as typed, and lowField gives the caller the field where that can be
 * corrected.
 */
#include "HouseSearch_FourWidget.h"
#include "core/JoinedList.h"
#include "ui_HouseSearch_FourWidget.h"

#include "widgets/controls/NumberInput.h"

HouseSearch_FourWidget::HouseSearch_FourWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HouseSearch_FourWidget)
{
    ui->setupUi(this);
    acceptDecimals(ui->firstLineEdit);
    acceptDecimals(ui->secondLineEdit);
    // Plain containers paint their frames only when told to.
    ui->widget_2->setAttribute(Qt::WA_StyledBackground);
    const auto report = [this] { emit lineTextValue(searchItem, valueText()); };
    connect(ui->firstLineEdit, &QLineEdit::textChanged, this, report);
    connect(ui->firstLineEdit, &QLineEdit::returnPressed, this, &HouseSearch_FourWidget::startSearch);
    connect(ui->secondLineEdit, &QLineEdit::textChanged, this, report);
    connect(ui->secondLineEdit, &QLineEdit::returnPressed, this, &HouseSearch_FourWidget::startSearch);
}

HouseSearch_FourWidget::~HouseSearch_FourWidget() = default;

void HouseSearch_FourWidget::setItem(int item, const QString &title)
{
    searchItem = item;
    ui->titleLabel->setText(title);
}

QWidget *HouseSearch_FourWidget::lowField() const
{
    return ui->firstLineEdit;
}

QString HouseSearch_FourWidget::valueText() const
{
    return joinedlist::joinWhole({ui->firstLineEdit->text(), ui->secondLineEdit->text()});
}

void HouseSearch_FourWidget::setValue(const QString &)
{
}

void HouseSearch_FourWidget::clearValue()
{
    // A filled range empties in steps, each reported: "100,200" becomes ",200" and then ",".
    ui->firstLineEdit->clear();
    ui->secondLineEdit->clear();
    // Also when every field was empty already, so the panel never keeps a stale text.
    emit lineTextValue(searchItem, QStringLiteral(","));
}
