#include "StatusChooseWidget.h"
#include "ui_StatusChooseWidget.h"

StatusChooseWidget::StatusChooseWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::StatusChooseWidget>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    ui->hasChooseLabel->hide();
}

StatusChooseWidget::~StatusChooseWidget() = default;

void StatusChooseWidget::setText(const QString &text)
{
    ui->nameLabel->setText(text);
}

void StatusChooseWidget::hasChoose()
{
    ui->hasChooseLabel->show();
}

void StatusChooseWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    emit clickItem();
}

void StatusChooseWidget::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    setStyleSheet(QStringLiteral("background-color:rgb(221,221,221);"));
}

void StatusChooseWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    setStyleSheet(QString());
}
