/*
 * Shows one of two scannable pictures with its title; a click on a radio button, or a direct call
 * of its slot, changes both together.
 */
#include "MobileDownloadCodeWidget.h"
#include "ui_MobileDownloadCodeWidget.h"

MobileDownloadCodeWidget::MobileDownloadCodeWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::MobileDownloadCodeWidget)
{
    ui->setupUi(this);
    ui->widget_switch->hide();
    connect(ui->radioButton_wechat, &QRadioButton::clicked, this, &MobileDownloadCodeWidget::wechatApp);
    connect(ui->radioButton_android, &QRadioButton::clicked, this, &MobileDownloadCodeWidget::androidApp);
}

// Defined here, where the generated header makes the Ui class complete, which unique_ptr needs in
// order to delete it.
MobileDownloadCodeWidget::~MobileDownloadCodeWidget() = default;

void MobileDownloadCodeWidget::wechatApp()
{
    ui->label_img->setStyleSheet(QStringLiteral("border-image: url(:/res/wechatApp.png);"));
    ui->label_title->setText(QStringLiteral("微信小程序"));
}

void MobileDownloadCodeWidget::androidApp()
{
    ui->label_img->setStyleSheet(QStringLiteral("border-image: url(:/res/androidApp.png);"));
    ui->label_title->setText(QStringLiteral("安卓手机"));
}
