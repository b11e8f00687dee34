/*
 * Draws one selectable tile and reports presses through clickItem. A press does not select the
 * tile by itself: the owner answers the signal with setSelected(), which lets it clear the tile
 * chosen before.
 */
#include "AcountRechargeItemView.h"
#include "ui_AcountRechargeItemView.h"

#include "widgets/keyboard/FocusMark.h"

#include <QKeyEvent>

AcountRechargeItemView::AcountRechargeItemView(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::AcountRechargeItemView>())
{
    ui->setupUi(this);
    setFocusPolicy(Qt::StrongFocus);
    markFocusOf(this);
    // The tile is what takes the press and the keyboard; its frame inside
    // only shows it.
    setCursor(Qt::PointingHandCursor);
    // Without a cursor of its own the inner frame inherits the tile's, so the hand shows over the
    // whole surface.
    ui->widget->unsetCursor();
    setSelected(false);
}

AcountRechargeItemView::~AcountRechargeItemView() = default;

void AcountRechargeItemView::setPriceText(const QString &text)
{
    ui->label_price->setText(text);
}

void AcountRechargeItemView::setDiscountText(const QString &text)
{
    ui->label_discount->setText(text);
}

void AcountRechargeItemView::setSelected(bool on)
{
    // The flag and both style sheets change together here, so isSelected() matches what is drawn.
    selected = on;
    ui->widget->setStyleSheet(on ? QStringLiteral("#widget{border:1px solid rgb(12,147,240);background-color: white;}")
                                 : QStringLiteral("#widget{border:1px solid rgb(212,212,212);background-color: white;}"));
    ui->label_price->setStyleSheet(on ? QStringLiteral("font:bold 17px;color: rgb(12,147,240);")
                                      : QStringLiteral("font:bold 17px;color: rgb(60, 60, 60);"));
}

void AcountRechargeItemView::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    emit clickItem();
}

void AcountRechargeItemView::keyPressEvent(QKeyEvent *event)
{
    if (!isPressKey(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A key held down repeats its press event. The repeats are still consumed or passed on below,
    // but the tile is chosen once.
    if (!event->isAutoRepeat())
        emit clickItem();
    // Return goes on to the window, which confirms the package now chosen.
    if (event->key() == Qt::Key_Space)
        event->accept();
    else
        event->ignore();
}
