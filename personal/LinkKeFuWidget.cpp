/*
 * Fills a panel of contact details once, in the constructor, from the stored user record, and
 * turns a click on the number button into a chat link handed to openQqChat.
 */
#include "personal/LinkKeFuWidget.h"
#include "widgets/controls/LiteralText.h"
#include "ui_LinkKeFuWidget.h"

#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/kit/VendorSite.h"

#include <QUrl>

#ifndef DOMORA_SERVICE_CHAT_TOKEN
#define DOMORA_SERVICE_CHAT_TOKEN ""
#endif

LinkKeFuWidget::LinkKeFuWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::LinkKeFuWidget>())
{
    ui->setupUi(this);
    const UserMessage_DataSqlTable::ServiceInfo service = UserMessage_DataSqlTable(this).getUserMessage().serviceinfo;
    setLiteralText(ui->companyQQPushButton, service.companyqq);
    // Plain text keeps a stored value containing markup from being rendered as rich text, which a
    // label would otherwise detect by itself.
    for (QLabel *label : {ui->companyPhoneLabel, ui->companySuggestLabel, ui->workTimeLabel})
        label->setTextFormat(Qt::PlainText);
    ui->companyPhoneLabel->setText(service.companytel);
    ui->companySuggestLabel->setText(service.complainttel);
    ui->workTimeLabel->setText(service.working);
    // The lambda keeps its own copy, so a click uses the number read at construction; an empty one
    // opens nothing.
    const QString number = service.companyqq;
    connect(ui->companyQQPushButton, &QPushButton::clicked, this, [number] {
        if (!number.isEmpty())
            openQqChat(QUrl(chatLink(number), QUrl::StrictMode), number);
    });
}

LinkKeFuWidget::~LinkKeFuWidget() = default;

QString LinkKeFuWidget::chatLink(const QString &number)
{
    return QStringLiteral("tencent://message/?Menu=yes&amp;uin=%1&amp;Service=200&amp;sigT=")
               .arg(QString::fromLatin1(QUrl::toPercentEncoding(number)))
           + QLatin1String(DOMORA_SERVICE_CHAT_TOKEN);
}
