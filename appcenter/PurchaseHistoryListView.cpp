/*
 * Puts the five texts of one payment record into their labels. The setters are independent of each
 * other; each one sets the plain text format first, then the text as replyshape::shown returns it.
 */
#include "PurchaseHistoryListView.h"
#include "ui_PurchaseHistoryListView.h"

#include "core/ReplyShape.h"

PurchaseHistoryListView::PurchaseHistoryListView(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::PurchaseHistoryListView>())
{
    // Makes the labels that the setters write to.
    ui->setupUi(this);
}

PurchaseHistoryListView::~PurchaseHistoryListView() = default;

void PurchaseHistoryListView::setOrderNum(const QString &text)
{
    ui->label_orderNum->setTextFormat(Qt::PlainText);
    ui->label_orderNum->setText(replyshape::shown(text));
}

void PurchaseHistoryListView::setType(const QString &text)
{
    ui->label_type->setTextFormat(Qt::PlainText);
    ui->label_type->setText(replyshape::shown(text));
}

void PurchaseHistoryListView::setTotalFee(const QString &text)
{
    // The fee stays a text: it is not parsed, rounded or given a currency here.
    ui->label_total_fee->setTextFormat(Qt::PlainText);
    ui->label_total_fee->setText(replyshape::shown(text));
}

void PurchaseHistoryListView::setPayType(const QString &text)
{
    ui->label_pay_type->setTextFormat(Qt::PlainText);
    ui->label_pay_type->setText(replyshape::shown(text));
}

void PurchaseHistoryListView::setTime(const QString &text)
{
    ui->label_time->setTextFormat(Qt::PlainText);
    ui->label_time->setText(replyshape::shown(text));
}

