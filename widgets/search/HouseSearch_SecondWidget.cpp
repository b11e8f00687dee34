/*
 * Joins two free text fields into one value and reports it under the item number on each edit.
 * Enter in either field is passed on as startSearch. The fields get no number filter here, so
 * commas can be typed, and the value is therefore built by the joinedlist helper and not by plain
 * concatenation.
 */
#include "HouseSearch_SecondWidget.h"
#include "core/JoinedList.h"
#include "ui_HouseSearch_SecondWidget.h"

HouseSearch_SecondWidget::HouseSearch_SecondWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HouseSearch_SecondWidget)
{
    ui->setupUi(this);
    const auto report = [this] { emit lineTextValue(searchItem, valueText()); };
    connect(ui->firstLineEdit, &QLineEdit::textChanged, this, report);
    connect(ui->firstLineEdit, &QLineEdit::returnPressed, this, &HouseSearch_SecondWidget::startSearch);
    connect(ui->secondLineEdit, &QLineEdit::textChanged, this, report);
    connect(ui->secondLineEdit, &QLineEdit::returnPressed, this, &HouseSearch_SecondWidget::startSearch);
}

HouseSearch_SecondWidget::~HouseSearch_SecondWidget() = default;

void HouseSearch_SecondWidget::setItem(int item, const QString &placeholder)
{
    searchItem = item;
    // A plain split at commas: "a,b" prompts both fields, while "a" alone sets the first and
    // leaves the second as it was.
    const QStringList parts = placeholder.split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (parts.size() > 0)
        ui->firstLineEdit->setPlaceholderText(parts.at(0));
    if (parts.size() > 1)
        ui->secondLineEdit->setPlaceholderText(parts.at(1));
}

QString HouseSearch_SecondWidget::valueText() const
{
    // A building typed as "3,4" stays one building beside its room.
    return joinedlist::joinWhole({ui->firstLineEdit->text(), ui->secondLineEdit->text()});
}

void HouseSearch_SecondWidget::setValue(const QString &)
{
}

void HouseSearch_SecondWidget::clearValue()
{
    // Each field that held text reports as it empties, so receivers see the half-cleared value
    // first.
    ui->firstLineEdit->clear();
    ui->secondLineEdit->clear();
    // Also when every field was empty already, so the panel never keeps a stale text.
    emit lineTextValue(searchItem, QStringLiteral(","));
}
