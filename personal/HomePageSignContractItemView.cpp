/*
 * Shows four texts as one row and reports a press by the index given at construction, so the owner
 * maps the press back to its own data and the row holds none. The pointer entering or leaving
 * swaps the row between grey and white.
 */
#include "HomePageSignContractItemView.h"
#include "ui_HomePageSignContractItemView.h"

HomePageSignContractItemView::HomePageSignContractItemView(int index, QWidget *parent)
    : QWidget(parent), ui(new Ui::HomePageSignContractItemView), m_index(index)
{
    ui->setupUi(this);
    // A QWidget subclass does not paint a style sheet background without this attribute, so the
    // hover colours would not show.
    setAttribute(Qt::WA_StyledBackground);
}

HomePageSignContractItemView::~HomePageSignContractItemView() = default;

void HomePageSignContractItemView::setData(const QString &leftTop, const QString &rightTop, const QString &leftBottom,
                                           const QString &rightBottom)
{
    ui->label_leftTop->setText(leftTop);
    ui->label_rightTop->setText(rightTop);
    ui->label_leftBottom->setText(leftBottom);
    ui->label_rightBottom->setText(rightBottom);
}

void HomePageSignContractItemView::mousePressEvent(QMouseEvent *event)
{
    emit clickItem(m_index);
    QWidget::mousePressEvent(event);
}

void HomePageSignContractItemView::enterEvent(QEvent *event)
{
    setStyleSheet(QStringLiteral("background-color: rgb(245, 245, 245);"));
    QWidget::enterEvent(event);
}

void HomePageSignContractItemView::leaveEvent(QEvent *event)
{
    setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    QWidget::leaveEvent(event);
}
