/*
 * Reports three number fields as one comma-joined text under the item number given to setItem. An
 * edit in one field sends the texts of all three again, so the receiver can replace its stored
 * value instead of merging parts. Enter in a field is passed on as startSearch and carries no
 * value.
 */
#include "HouseSearch_EightWidget.h"
#include "core/JoinedList.h"
#include "ui_HouseSearch_EightWidget.h"

#include "widgets/controls/NumberInput.h"

HouseSearch_EightWidget::HouseSearch_EightWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HouseSearch_EightWidget)
{
    ui->setupUi(this);
    acceptWholeNumbers(ui->lineEdit_room);
    acceptWholeNumbers(ui->lineEdit_hall);
    acceptWholeNumbers(ui->lineEdit_huxingwei);
    // Plain containers paint their frames only when told to.
    ui->widget_huType->setAttribute(Qt::WA_StyledBackground);
    // Reads searchItem when it fires, not when connected, so wiring it up before setItem is fine.
    const auto report = [this] { emit lineTextValue(searchItem, valueText()); };
    connect(ui->lineEdit_room, &QLineEdit::textChanged, this, report);
    connect(ui->lineEdit_room, &QLineEdit::returnPressed, this, &HouseSearch_EightWidget::startSearch);
    connect(ui->lineEdit_hall, &QLineEdit::textChanged, this, report);
    connect(ui->lineEdit_hall, &QLineEdit::returnPressed, this, &HouseSearch_EightWidget::startSearch);
    connect(ui->lineEdit_huxingwei, &QLineEdit::textChanged, this, report);
    connect(ui->lineEdit_huxingwei, &QLineEdit::returnPressed, this, &HouseSearch_EightWidget::startSearch);
}

HouseSearch_EightWidget::~HouseSearch_EightWidget() = default;

void HouseSearch_EightWidget::setItem(int item, const QString &placeholder)
{
    searchItem = item;
    // Empty parts are kept so that positions hold: "a,,c" gives the hall field an empty prompt and
    // the third field "c". With fewer than three parts the remaining fields keep their prompts.
    const QStringList parts = placeholder.split(QLatin1Char(','), Qt::KeepEmptyParts);
    QLineEdit *lines[] = {ui->lineEdit_room, ui->lineEdit_hall, ui->lineEdit_huxingwei};
    for (int i = 0; i < 3 && i < parts.size(); ++i)
        lines[i]->setPlaceholderText(parts.at(i));
}

QString HouseSearch_EightWidget::valueText() const
{
    return joinedlist::joinWhole({ui->lineEdit_room->text(), ui->lineEdit_hall->text(), ui->lineEdit_huxingwei->text()});
}

void HouseSearch_EightWidget::setValue(const QString &)
{
}

void HouseSearch_EightWidget::clearValue()
{
    // Clearing a filled field reports at once, so "3,2,1" goes out as ",2,1", then ",,1", then
    // ",,".
    ui->lineEdit_room->clear();
    ui->lineEdit_hall->clear();
    ui->lineEdit_huxingwei->clear();
    // Also when every field was empty already, so the panel never keeps a stale text.
    emit lineTextValue(searchItem, QStringLiteral(",,"));
}
