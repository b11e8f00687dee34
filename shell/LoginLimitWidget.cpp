#include "LoginLimitWidget.h"
#include "ui_LoginLimitWidget.h"

#include "core/ApiPaths.h"
#include "core/NetRequestObjecet.h"
#include "storage/BaseSqlObject.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"

#include <QIcon>
#include <QPointer>

LoginLimitWidget::LoginLimitWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::LoginLimitWidget)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // Without the customise hint X11 keeps its default decorations, the
    // minimise and maximise buttons among them: name the ones the window has.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("登录受限"));
    setWindowIcon(QIcon(BaseSqlObject().getCompanyLogo()));

    connect(ui->quitPushButton, &QPushButton::clicked, this, &LoginLimitWidget::quitCompany);
    connect(ui->knowButton, &QPushButton::clicked, this, &QWidget::close);
}

LoginLimitWidget::~LoginLimitWidget()
{
    delete ui;
}

QString LoginLimitWidget::confirmationSentence()
{
    return QStringLiteral("我自愿退出该公司，此账户中已上传的房源及客户资料将会被清空。");
}

void LoginLimitWidget::setContent(const QString &content)
{
    ui->contentLabel->setText(content);
}

void LoginLimitWidget::quitCompany()
{
    auto *box = new AlertWidget(this);
    const QString prompt = QStringLiteral("您确定要退出所在公司吗？如确定退出，请抄写以下内容确认退出公司：")
        + QStringLiteral("【<span style=\" font-size:13px; color:#ff0000;\">")
        + confirmationSentence().toHtmlEscaped() + QStringLiteral("</span>】");
    box->setInputMode(prompt, QStringLiteral("请输入以上【】内容"), QString());
    box->setTitle(QStringLiteral("退出公司"));
    box->setSureText(QStringLiteral("退出公司"));
    box->resize(382, 230);

    connect(box, &AlertWidget::cancleClick, box, &AlertWidget::closeWidget);
    QPointer<AlertWidget> guard(box);
    connect(box, &AlertWidget::sureClick, this, [this, guard] {
        if (!guard)
            return;
        if (guard->inputText() != confirmationSentence()) {
            guard->setSubText(QStringLiteral("抄写内容与【】部分不一致！"));
            return;
        }
        guard->closeWidget();

        auto *request =
            FormSender(this).once().coverOn(nullptr).withoutWarning().post(api::workcenter_leavecompany, QByteArray());
        if (!request)
            return;
        // Asked before any answer can arrive.
        request->disableAlerts();
        connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
            emit quitSuccess();
            close();
        });
    });

    box->showMessage(QString(), 0, 1);
}
