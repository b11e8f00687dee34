#include "HouseSearch_ThirdWidget.h"
#include "core/JoinedList.h"
#include "ui_HouseSearch_ThirdWidget.h"

#include "widgets/controls/NumberInput.h"

HouseSearch_ThirdWidget::HouseSearch_ThirdWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HouseSearch_ThirdWidget)
{
    ui->setupUi(this);
    acceptWholeNumbers(ui->firstLineEdit);
    acceptWholeNumbers(ui->secondLineEdit);
    const auto report = [this] { emit lineTextValue(searchItem, valueText()); };
    connect(ui->firstLineEdit, &QLineEdit::textChanged, this, report);
    connect(ui->firstLineEdit, &QLineEdit::returnPressed, this, &HouseSearch_ThirdWidget::startSearch);
    connect(ui->secondLineEdit, &QLineEdit::textChanged, this, report);
    connect(ui->secondLineEdit, &QLineEdit::returnPressed, this, &HouseSearch_ThirdWidget::startSearch);
}

HouseSearch_ThirdWidget::~HouseSearch_ThirdWidget() = default;

void HouseSearch_ThirdWidget::setItem(int item)
{
    searchItem = item;
}

QString HouseSearch_ThirdWidget::valueText() const
{
    return joinedlist::joinWhole({ui->firstLineEdit->text(), ui->secondLineEdit->text()});
}

void HouseSearch_ThirdWidget::setValue(const QString &)
{
}

void HouseSearch_ThirdWidget::clearValue()
{
    ui->firstLineEdit->clear();
    ui->secondLineEdit->clear();
    // Also when every field was empty already, so the panel never keeps a stale text.
    emit lineTextValue(searchItem, QStringLiteral(","));
}
