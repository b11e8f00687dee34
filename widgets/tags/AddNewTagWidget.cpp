#include "AddNewTagWidget.h"
#include "ui_AddNewTagWidget.h"

#include "widgets/keyboard/ReturnPresses.h"

AddNewTagWidget::AddNewTagWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::AddNewTagWidget>())
{
    ui->setupUi(this);
    ui->unitLabel->hide();
    // The keyboard handed to the page (its text refused) goes to its line.
    setFocusProxy(ui->lineEdit);
    connect(ui->sureButton, &QPushButton::clicked, this, &AddNewTagWidget::sureClick);
    connect(ui->cancleButton, &QPushButton::clicked, this, &AddNewTagWidget::closeWidget);
    pressOnReturn(ui->lineEdit, ui->sureButton);
}

AddNewTagWidget::~AddNewTagWidget() = default;

QString AddNewTagWidget::getText() const
{
    return ui->lineEdit->text();
}

void AddNewTagWidget::setUnitText(const QString &unit)
{
    ui->unitLabel->setText(unit);
    ui->unitLabel->show();
}

void AddNewTagWidget::setPlaceholderText(const QString &text)
{
    ui->lineEdit->setPlaceholderText(text);
}

void AddNewTagWidget::setText(const QString &text)
{
    ui->lineEdit->setText(text);
}
