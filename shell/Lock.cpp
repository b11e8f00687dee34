#include "shell/Lock.h"
#include "widgets/popups/WindowDrag.h"
#include "ui_Lock.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/NetRequestObjecet.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/popups/Translucency.h"
#include "core/FormBody.h"
#include "widgets/requests/FormSender.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>

Lock::Lock(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::Lock)
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint | Qt::WindowStaysOnTopHint);
    applyTranslucentFrame(this, ui->widget_contain_option);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(300, 415);

    auto *sql = new BaseSqlObject(this);
    setWindowTitle(sql->getCompanyName(false));
    // The header is blue: the logo's white version, as the login window shows it.
    ui->pushButton->setIcon(QIcon(sql->getCompanywhite_log()));
    ui->pushButton->setIconSize(QSize(16, 16));
    sql->deleteLater();

    currentWindowName = QStringLiteral("Lock");

    auto *shadow = new QGraphicsDropShadowEffect(ui->frame);
    shadow->setOffset(0, 0);
    shadow->setColor(Qt::black);
    shadow->setBlurRadius(12);
    ui->frame->setGraphicsEffect(shadow);

    ui->label_goto->setCheckedStyleSheet(
        QStringLiteral("background:rgba(0,70,120,180);border-top-right-radius:4px;border-bottom-right-radius:4px;"));
    ui->label_goto->setUncheckedStyleSheet(
        QStringLiteral("background:rgb(0,70,120);border-top-right-radius:4px;border-bottom-right-radius:4px;"));

    auto *user = new UserMessage_DataSqlTable(this);
    const QString photo = user->getUserMessage().userinfo.headerphoto;
    user->deleteLater();
    if (photo.isEmpty())
        ui->label_headPhoto->setStyleSheet(QStringLiteral("border-image:url(%1);").arg(QStringLiteral("://res/icon_img_header.png")));
    else
        ui->label_headPhoto->setBackgroundImage(photo, true, 48);

    // Red on the window's blue could hardly be read: the message keeps its
    // red on a white ground of its own, as white as the field above, and the
    // ground shows only while a message stands there.
    ui->tipLabel->setStyleSheet(
        QStringLiteral("QLabel{color:rgb(255,0,0);background:rgb(255,255,255);border-radius:4px;padding:2px 0px;}"));
    QSizePolicy keepsItsPlace = ui->tipLabel->sizePolicy();
    keepsItsPlace.setRetainSizeWhenHidden(true);
    ui->tipLabel->setSizePolicy(keepsItsPlace);
    ui->tipLabel->hide();

    connect(ui->label_goto, &ClickableLabel::mouseRelease, this, &Lock::startCheck);
    // The window is the only one left while locked: a keyboard user must be
    // able to type the password and unlock without reaching for the arrow.
    connect(ui->lineEdit_password, &QLineEdit::returnPressed, this, &Lock::startCheck);
    setKeyboardWay(ui->label_goto, QStringLiteral("Return in the password field unlocks as the arrow does"),
                   ui->lineEdit_password);
}

Lock::~Lock()
{
    delete ui;
}

void Lock::startCheck()
{
    // The password is sent exactly as typed: blanks can be part of it.
    const QString password = ui->lineEdit_password->text();
    if (password.isEmpty()) {
        showRefusal(QStringLiteral("请输入登录密码！"));
        return;
    }
    netCheckCode(password);
}

void Lock::netCheckCode(const QString &password)
{
    // The lock tells its refusals in its own line.
    auto *request = FormSender(this).once().withoutWarning().post(
        api::account_unlock, FormBody::fromMap({{QStringLiteral("password"), password}}));
    if (!request)
        return;
    request->disableAlerts();
    connect(request, &NetRequestObjecet::loadSuccess, this, &Lock::slot_netCheckCodeSuccess);
    connect(request, &NetRequestObjecet::loadFail, this, &Lock::slot_netCheckCodeFail);
}

void Lock::slot_netCheckCodeSuccess()
{
    emit openLockSuccess();
}

void Lock::slot_netCheckCodeFail()
{
    showRefusal(QStringLiteral("密码错误！"));
}

void Lock::showRefusal(const QString &text)
{
    ui->tipLabel->setOmitText(text, QString());
    ui->tipLabel->setVisible(!text.isEmpty());
}

void Lock::on_toolButton_entrance_base_close_clicked()
{
    QCoreApplication::quit();
}

void Lock::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    ui->lineEdit_password->setFocus(Qt::ActiveWindowFocusReason);
}

void Lock::mousePressEvent(QMouseEvent *event)
{
    QMainWindow::mousePressEvent(event);
    m_pressed = true;
    const QPoint offset = WindowDrag::grabOffset(this, event);
    m_dragX = offset.x();
    m_dragY = offset.y();
}

void Lock::mouseMoveEvent(QMouseEvent *event)
{
    QMainWindow::mouseMoveEvent(event);
    if (!m_pressed || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint target = event->globalPos() - QPoint(m_dragX, m_dragY);
    if (target.manhattanLength() > QApplication::startDragDistance()) {
        move(target);
        const QPoint offset = event->globalPos() - pos();
        m_dragX = offset.x();
        m_dragY = offset.y();
    }
}

void Lock::mouseReleaseEvent(QMouseEvent *event)
{
    QMainWindow::mouseReleaseEvent(event);
    m_pressed = false;
}
