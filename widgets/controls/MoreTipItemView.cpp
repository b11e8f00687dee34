/*
 * A row that reports a choice as soon as the mouse is pressed, not on release, and swaps its whole
 * style sheet as the pointer enters and leaves.
 */
#include "MoreTipItemView.h"
#include "ui_MoreTipItemView.h"

MoreTipItemView::MoreTipItemView(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::MoreTipItemView>())
{
    ui->setupUi(this);
    // A QWidget subclass paints its style sheet's background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
}

MoreTipItemView::~MoreTipItemView() = default;

void MoreTipItemView::setText(const QString &text)
{
    ui->titleLabel->setText(text);
}

void MoreTipItemView::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    emit clickItem();
}

void MoreTipItemView::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    setStyleSheet(QStringLiteral("background-color: rgb(221, 221, 221);font: 14px \"微软雅黑\";"));
}

void MoreTipItemView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);font: 14px \"微软雅黑\";"));
}
