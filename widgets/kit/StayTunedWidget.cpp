/*
 * Shows the form's picture until setClosedStyle() puts another in its place through the content
 * widget's style sheet.
 */
#include "StayTunedWidget.h"
#include "ui_StayTunedWidget.h"

StayTunedWidget::StayTunedWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::StayTunedWidget>())
{
    ui->setupUi(this);
}

StayTunedWidget::~StayTunedWidget() = default;

void StayTunedWidget::setClosedStyle()
{
    ui->widget_content->setStyleSheet(QStringLiteral("border-image: url(:/res/ktt.png);"));
}
