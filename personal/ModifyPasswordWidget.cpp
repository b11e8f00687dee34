/*
 * Takes a password change from the three entry fields to the server. A submit reads the fields,
 * runs them through the static checkEntries, and posts only when no problem comes back;
 * modifySuccess follows from the request's loadSuccess.
 */
#include "personal/ModifyPasswordWidget.h"
#include "ui_ModifyPasswordWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/FieldRefusal.h"
#include "widgets/requests/FormSender.h"

ModifyPasswordWidget::ModifyPasswordWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::ModifyPasswordWidget>())
{
    ui->setupUi(this);
    connect(ui->submitButton, &QPushButton::clicked, this, &ModifyPasswordWidget::deal_submitData);
}

ModifyPasswordWidget::~ModifyPasswordWidget()
{
    // The fields still exist here: ui and the child widgets are destroyed only after this body has
    // run.
    clearEntries();
}

FieldProblem ModifyPasswordWidget::checkEntries(const QString &oldPassword, const QString &newPassword,
                                                const QString &again)
{
    if (oldPassword.isEmpty())
        return {QStringLiteral("old"), QStringLiteral("请输入旧密码！")};
    // size() counts UTF-16 units and both bounds are allowed: 5 is refused, 6 and 12 pass. The
    // checks run in field order, so a new password of 5 is reported under "new" whatever the
    // repeat holds.
    if (newPassword.size() < 6 || newPassword.size() > 12)
        return {QStringLiteral("new"), QStringLiteral("请输入6-12位的新密码！")};
    if (again.size() < 6 || again.size() > 12)
        return {QStringLiteral("again"), QStringLiteral("请输入6-12位的确认密码！")};
    if (newPassword != again)
        return {QStringLiteral("again"), QStringLiteral("两次密码不一样，请检查重新填写！")};
    return {};
}

void ModifyPasswordWidget::deal_submitData()
{
    // The same flag is handed to FormSender by address below; while it is set, another submit does
    // nothing.
    if (sending)
        return;
    const QString oldPassword = ui->oldPasswordLineEdit->text();
    const QString newPassword = ui->newPasswordLineEdit->text();
    const FieldProblem problem = checkEntries(oldPassword, newPassword, ui->againPasswordLineEdit->text());
    // These keys have to match the ones checkEntries returns, since they tie a problem to its
    // field.
    if (refuse(fieldRefusal(problem, {{QStringLiteral("old"), ui->oldPasswordLineEdit},
                                      {QStringLiteral("new"), ui->newPasswordLineEdit},
                                      {QStringLiteral("again"), ui->againPasswordLineEdit}})))
        return;
    // Encoded like the login's body, so a password with "&", "+" or "%"
    // set here is the one the next sign-in sends.
    const QByteArray body =
        FormBody().add(QStringLiteral("password"), oldPassword).add(QStringLiteral("newpassword"), newPassword);
    // The post can yield a null pointer; then nothing is connected and modifySuccess is not
    // emitted.
    if (auto *request = FormSender(this, &sending).post(api::workcenter_editpass, body))
        connect(request, &NetRequestObjecet::loadSuccess, this, [this] { emit modifySuccess(); });
}

void ModifyPasswordWidget::clearEntries()
{
    for (QLineEdit *field : {ui->oldPasswordLineEdit, ui->newPasswordLineEdit, ui->againPasswordLineEdit})
        field->clear();
}
