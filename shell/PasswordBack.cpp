/*
 * Runs the page for setting a new password: sendCode() requests the SMS code,
 * on_pushButton_released() checks the fields and posts them, and leavePage() or a success turns
 * back to the login page and empties the fields. The on_... slots are bound by setupUi() through
 * the widgets' object names, so renaming a widget or a slot breaks the link at run time. One tip
 * line carries the messages, and an edit in any of the four fields hides it.
 */
#include "PasswordBack.h"
#include "AccountForm.h"
#include "CodeCountdown.h"
#include "LoginInput.h"
#include "ui_PasswordBack.h"

#include "widgets/controls/NumberInput.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/HttpRequestObject.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/keyboard/ReturnPresses.h"
#include "widgets/keyboard/KeyboardKeeper.h"

#include <QGraphicsDropShadowEffect>
#include <QTimer>

PasswordBack::PasswordBack(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::PasswordBack)
{
    ui->setupUi(this);
    // The title bar's buttons take no focus: the start window would give
    // the keyboard to the first of them. The page's own way back does ×'s work.
    setKeyboardWay(ui->tb_close, QStringLiteral("the page's way back does the same"), ui->pushButton_2);
    countdown = new CodeCountdown(ui->toolButton_send, this);
    setAttribute(Qt::WA_TranslucentBackground);

    auto *shadow = new QGraphicsDropShadowEffect(ui->widget);
    shadow->setOffset(0, 0);
    shadow->setColor(Qt::black);
    shadow->setBlurRadius(5);
    ui->widget->setGraphicsEffect(shadow);

    keepTipLinePlace(ui->widget_tip);
    acceptSignInPhone(ui->le_passwordback__tel_num);
    acceptSmsCode(ui->lineEdit_mobile_code);
    connect(ui->toolButton_send, &QToolButton::clicked, this, &PasswordBack::sendCode);
    // Return in any field confirms as 确定 does.
    pressOnReturn({ui->le_passwordback__tel_num, ui->lineEdit_mobile_code, ui->le_passwordback_password,
                   ui->le_passwordback_password_make_true},
                  ui->pushButton);
    showTip(QString());
}

PasswordBack::~PasswordBack()
{
    delete ui;
}

void PasswordBack::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    openInFirstField(ui->le_passwordback__tel_num);
}

// A text that differs from the present one fires textChanged, so this also hides a tip that is
// showing.
void PasswordBack::setPhoneNumber(const QString &phone)
{
    ui->le_passwordback__tel_num->setText(phone);
}

// An empty message hides the line and leaves the label's old text in place; the next message
// overwrites it before the line shows again.
void PasswordBack::showTip(const QString &msg)
{
    if (msg.isEmpty()) {
        ui->widget_tip->hide();
        return;
    }
    ui->label_tip->setText(msg);
    ui->widget_tip->show();
}

void PasswordBack::on_tb_min_released()
{
    emit minWindow();
}

void PasswordBack::on_tb_close_released()
{
    leavePage();
}

void PasswordBack::on_pushButton_2_released()
{
    leavePage();
}

// textChanged fires for changes made by code as well as by typing. Whoever changes a field and
// wants to show a tip must call showTip() last, or the tip is hidden again.
void PasswordBack::on_le_passwordback__tel_num_textChanged()
{
    showTip(QString());
}

void PasswordBack::on_lineEdit_mobile_code_textChanged()
{
    showTip(QString());
}

void PasswordBack::on_le_passwordback_password_textChanged()
{
    showTip(QString());
}

void PasswordBack::on_le_passwordback_password_make_true_textChanged()
{
    showTip(QString());
}

// An empty phone field ends here, with neither countdown nor request. Otherwise the countdown
// starts before the post and does not depend on its outcome.
void PasswordBack::sendCode()
{
    const QString phone = ui->le_passwordback__tel_num->text();
    if (phone.isEmpty())
        return;
    const QByteArray body = FormBody().add(QStringLiteral("phone"), phone).add(QStringLiteral("type"), 1);
    countdown->start();

    // Whether the SMS went out is not told: the countdown is all the user sees.
    auto *request = new HttpRequestObject(this);
    // Set before post(), so that it holds from the start of the request.
    request->setReportNetError(false);
    request->post(api::userinfo_getphonecode, body);
}

void PasswordBack::on_pushButton_released()
{
    // A new password is on its way.
    if (!ui->pushButton->isEnabled())
        return;
    // One row per check: whether it failed, the field to go back to and the text for the tip.
    struct Check
    {
        bool failed;
        QLineEdit *field;
        QString message;
    };
    QLineEdit *phone = ui->le_passwordback__tel_num;
    QLineEdit *code = ui->lineEdit_mobile_code;
    QLineEdit *password = ui->le_passwordback_password;
    QLineEdit *confirm = ui->le_passwordback_password_make_true;
    const Check checks[] = {
        {phone->text().isEmpty(), phone, phone->placeholderText()},
        {code->text().isEmpty(), code, code->placeholderText()},
        {password->text().isEmpty(), password, password->placeholderText()},
        {password->text().size() < 6, password, QStringLiteral("密码长度不应低于6位")},
        {confirm->text().isEmpty(), confirm, confirm->placeholderText()},
        {confirm->text() != password->text(), confirm, QStringLiteral("密码确认错误")},
    };
    // The first failed row wins, so the table's order is the order in which the user is told. With
    // password "abc" and an empty confirmation, the length check (3 < 6) comes first: the keyboard
    // goes to the password field and the confirmation is not mentioned yet. The mismatch row comes
    // last, when both texts are known to be filled.
    for (const Check &check : checks) {
        if (check.failed) {
            check.field->setFocus();
            showTip(check.message);
            return;
        }
    }

    const QByteArray body = FormBody()
                                .add(QStringLiteral("phone"), phone->text())
                                .add(QStringLiteral("password"), password->text())
                                .add(QStringLiteral("code"), code->text());
    // A refusal of the server gives the keyboard to the field it is about.
    const auto told = [this, phone, code, password](const QString &msg) {
        // The message is shown even when refusedFieldOf() finds no field for it; the keyboard then
        // stays where it is.
        showTip(msg);
        if (QWidget *field = refusedFieldOf(msg, phone, code, password))
            field->setFocus(Qt::OtherFocusReason);
    };
    // The number is copied when the form is posted, because the user can edit the field while the
    // answer is awaited and clearPage() empties it afterwards.
    postAccountForm(this, ui->pushButton, api::userinfo_newPassword, body, QStringLiteral("找回成功,请前去登陆"), told,
                    [this, number = phone->text()] {
                        // The old password would sign in by itself, and fail, at the next start.
                        LoginInput::forgetPassword(number);
                        // Listeners get the number before display() turns the page, and the fields
                        // are emptied only after both signals.
                        emit passwordChanged(number);
                        emit display(pos());
                        clearPage();
                    });
}

// The page sets no delete-on-close, so close() merely hides it and the members used afterwards are
// still there. The countdown is stopped so that it does not run on into the next visit.
void PasswordBack::leavePage()
{
    close();
    emit display(pos());
    clearPage();
    countdown->stop();
}

// Also keeps typed passwords from lingering in the hidden page. The tip is hidden explicitly
// because clear() on an already empty field fires no textChanged.
void PasswordBack::clearPage()
{
    ui->le_passwordback__tel_num->clear();
    ui->lineEdit_mobile_code->clear();
    ui->le_passwordback_password->clear();
    ui->le_passwordback_password_make_true->clear();
    showTip(QString());
}
