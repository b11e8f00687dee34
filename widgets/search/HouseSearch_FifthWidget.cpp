/*
 * Keeps a date range in the texts of two buttons, with no separate date fields behind them. A
 * click opens a calendar pop-up for that side, and the picked date becomes the button's text.
 * Picking, pre-filling and clearing all end in sendValue, which reads both buttons back and
 * reports them as one joined text.
 */
#include "HouseSearch_FifthWidget.h"
#include "core/JoinedList.h"
#include "ui_HouseSearch_FifthWidget.h"

#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/pickers/CustomDateChooseWidghet.h"

#include <QDateTime>
#include <QPointer>

namespace {
// Both the prompt on a button and the mark of a side not chosen: sendValue compares against this
// exact text, so the two uses must stay the same string.
const QString kNoDateChosen = QStringLiteral("请选择");
// Used to read a button's text back and given to the chooser as its format, so that a picked date
// can be shown again when the pop-up is reopened.
const QString kSearchDateFormat = QStringLiteral("yyyy/MM/dd");
} // namespace

HouseSearch_FifthWidget::HouseSearch_FifthWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HouseSearch_FifthWidget)
{
    ui->setupUi(this);
    // Plain containers paint their frames only when told to.
    ui->widget->setAttribute(Qt::WA_StyledBackground);
    ui->widget_start->setAttribute(Qt::WA_StyledBackground);
    ui->widget_end->setAttribute(Qt::WA_StyledBackground);
    ui->pushButton_startDate->setText(kNoDateChosen);
    ui->pushButton_endDate->setText(kNoDateChosen);
    connect(ui->pushButton_startDate, &QPushButton::clicked, this, [this] { chooseDate(1); });
    servedByItsField(ui->pushButton_startDate_right, ui->pushButton_startDate);
    connect(ui->pushButton_endDate, &QPushButton::clicked, this, [this] { chooseDate(2); });
    servedByItsField(ui->pushButton_endDate_right, ui->pushButton_endDate);
}

HouseSearch_FifthWidget::~HouseSearch_FifthWidget() = default;

void HouseSearch_FifthWidget::setItem(int item, const QString &title)
{
    searchItem = item;
    // Two characters a line: "发布时间" shows as "发布" over "时间".
    const QString padded = title.leftJustified(2, QLatin1Char(' '));
    // The line break is added whatever the length, so a title of two characters or fewer gets an
    // empty second line.
    ui->titleLabel->setText(padded.left(2) + QLatin1Char('\n') + padded.mid(2));
}

QWidget *HouseSearch_FifthWidget::startField() const
{
    return ui->pushButton_startDate;
}

void HouseSearch_FifthWidget::chooseDate(int side)
{
    // Any side other than 1 counts as the end.
    QPushButton *button = side == 1 ? ui->pushButton_startDate : ui->pushButton_endDate;
    // The prompt does not parse as a date, so a side not yet chosen gives an invalid value here.
    const QDateTime shown = QDateTime::fromString(button->text(), kSearchDateFormat);

    auto *popup = new CommonAddWidget(this, true);
    popup->resize(462, 262);
    popup->showWidget(QStringLiteral("选择日期"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *chooser = new CustomDateChooseWidghet(popup);
    chooser->setObjectName(QStringLiteral("searchDateChooser"));
    popup->insertContent(0, chooser);
    popup->show();
    chooser->setDateTime(shown);   // an invalid value keeps today
    chooser->setFormat(kSearchDateFormat);
    QPointer<QPushButton> target(button);
    // The lambda writes to the button of the side that was clicked. That button is held by a
    // QPointer and checked after the pop-up closes, before its text is set.
    connect(chooser, &CustomDateChooseWidghet::resultDate, this, [this, popup, target](const QString &date) {
        popup->closeWidget();
        if (!target)
            return;
        target->setText(date);
        sendValue();
    });
}

void HouseSearch_FifthWidget::sendValue()
{
    // With only the start picked, the prompt on the end button turns into an empty part, as in
    // "2024/03/05,".
    QString start = ui->pushButton_startDate->text();
    if (start == kNoDateChosen)
        start.clear();
    QString end = ui->pushButton_endDate->text();
    if (end == kNoDateChosen)
        end.clear();
    emit dateValue(searchItem, joinedlist::joinWhole({start, end}));
}

void HouseSearch_FifthWidget::setValue(const QString &value)
{
    const QStringList parts = joinedlist::splitWhole(value);
    if (parts.size() == 2) {
        ui->pushButton_startDate->setText(parts.at(0));
        ui->pushButton_endDate->setText(parts.at(1));
    }
    // Sent even when the value did not have two parts; the report then repeats what the buttons
    // already show.
    sendValue();
}

void HouseSearch_FifthWidget::clearValue()
{
    ui->pushButton_startDate->setText(kNoDateChosen);
    ui->pushButton_endDate->setText(kNoDateChosen);
    sendValue();
}
