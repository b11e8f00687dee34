/*
 * Fills the cells of one bought item's row. Each setter passes its text through replyshape::shown
 * and touches one label, so the order of calls does not matter.
 */
#include "PurchaseDetailSonDetailListView.h"
#include "ui_PurchaseDetailSonDetailListView.h"

#include "core/ReplyShape.h"

PurchaseDetailSonDetailListView::PurchaseDetailSonDetailListView(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::PurchaseDetailSonDetailListView>())
{
    // setupUi creates the labels, so it must run before any setter.
    ui->setupUi(this);
}

PurchaseDetailSonDetailListView::~PurchaseDetailSonDetailListView() = default;

void PurchaseDetailSonDetailListView::setName(const QString &text)
{
    ui->label_name->setOmitText(replyshape::shown(text));
}

void PurchaseDetailSonDetailListView::setNum(const QString &text)
{
    // Plain text keeps a count that holds tags from being parsed as rich text.
    ui->label_num->setTextFormat(Qt::PlainText);
    ui->label_num->setText(replyshape::shown(text));
}

void PurchaseDetailSonDetailListView::setTime(const QString &text)
{
    ui->label_time->setTextFormat(Qt::PlainText);
    ui->label_time->setText(replyshape::shown(text));
}

void PurchaseDetailSonDetailListView::setPeople(const QString &text)
{
    ui->label_people->setOmitText(replyshape::shown(text));
}

void PurchaseDetailSonDetailListView::setAddress(const QString &text)
{
    ui->label_address->setOmitText(replyshape::shown(text));
}

