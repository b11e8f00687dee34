#include "shell/LoginInput.h"
#include "ui_LoginInput.h"

#include "widgets/controls/NumberInput.h"

#include "core/AppGlobals.h"
#include "core/ConfigStore.h"
#include "core/FormBody.h"
#include "core/GlobalHelpers.h"
#include "platform/DataProtector.h"
#include "shell/Account.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/requests/QProgressIndicator.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QListWidget>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>

namespace {

const char accountKey[] = "account";
const int firstTickMs = 200;
const int arrowWidth = 24;
const int rowHeight = 25;
const int dropDownHeight = 79;
// A number longer than this is complete enough to look up its password.
const int completionLength = 10;

// Passwords are stored under the phone number itself; only a number may
// become a key, so no typed text can reach another setting.
bool isPhoneKey(const QString &phone)
{
    static const QRegularExpression digits(QStringLiteral("^[1-9][0-9]*$"));
    return digits.match(phone).hasMatch();
}

} // namespace

LoginInput::LoginInput(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::LoginInput)
{
    ui->setupUi(this);
    acceptSignInPhone(ui->lineEdit_tel_num);
    connect(ui->lineEdit_tel_num, &AccountLineEdit::cursorPositionChange, this, [this](int, int) { completePhone(); });
    connect(ui->lineEdit_tel_num, &AccountLineEdit::contentDeleted, ui->lineEdit_password, &QLineEdit::clear);

    m_startTimer = new QTimer(this);
    m_startTimer->setInterval(firstTickMs);
    connect(m_startTimer, &QTimer::timeout, this, &LoginInput::firstTick);
    m_startTimer->start();
}

LoginInput::~LoginInput()
{
    delete ui;
}

void LoginInput::firstTick()
{
    m_startTimer->stop();

    m_dropDown = new QToolButton(ui->widget_tel_num);
    m_dropDown->setObjectName(QStringLiteral("tb_accountList"));
    m_dropDown->setIcon(QIcon(QStringLiteral(":/res/icon_payDown_1.png")));
    m_dropDown->setStyleSheet(QStringLiteral("QToolButton{background-color: rgba(255, 255, 255,0);}"));
    m_dropDown->setCursor(Qt::PointingHandCursor);
    m_dropDown->setFocusPolicy(Qt::NoFocus);
    setKeyboardWay(m_dropDown, QStringLiteral("Down in the number field opens the remembered numbers"),
                   ui->lineEdit_tel_num);
    m_dropDown->setGeometry(ui->widget_tel_num->width() - arrowWidth, 0, arrowWidth, ui->widget_tel_num->height());
    m_dropDown->show();
    connect(m_dropDown, &QToolButton::clicked, this, &LoginInput::toggleAccountList);
    ui->lineEdit_tel_num->installEventFilter(this);
    // The arrow stays over the end of the field when the page is laid out anew.
    ui->widget_tel_num->installEventFilter(this);

    readAccounts();
    // A number typed (or a sign-in started) in the first moments stays as it is.
    if (accountList.isEmpty() || !ui->lineEdit_tel_num->text().isEmpty())
        return;
    ui->lineEdit_tel_num->setText(accountList.first());
    fillPassword();
    if (ui->cb_remeber_password->isChecked())
        emit landOn();
}

bool LoginInput::listKeyEvent(QEvent *event)
{
    auto *key = static_cast<QKeyEvent *>(event);
    const int code = key->key();
    const bool listKey = code == Qt::Key_Up || code == Qt::Key_Down || code == Qt::Key_Return
        || code == Qt::Key_Enter || code == Qt::Key_Escape || code == Qt::Key_Space;
    if (!listKey)
        return false;
    // The open list has these keys to itself: no shortcut of the window and
    // no button beneath (the links under the fields) is pressed by them.
    event->accept();
    if (event->type() != QEvent::KeyPress)
        return true;
    const int count = accountListWidget->count();
    const int current = accountListWidget->currentRow();
    switch (code) {
    case Qt::Key_Down:
        if (count > 0)
            accountListWidget->setCurrentRow(current < 0 ? 0 : qMin(current + 1, count - 1));
        break;
    case Qt::Key_Up:
        if (count > 0)
            accountListWidget->setCurrentRow(current <= 0 ? 0 : current - 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (key->isAutoRepeat())
            break;
        if (current >= 0) {
            if (auto *row = qobject_cast<Account *>(accountListWidget->itemWidget(accountListWidget->item(current)))) {
                selectAccount(row->content());
                break;
            }
        }
        hideAccountList();
        break;
    case Qt::Key_Escape:
        hideAccountList();
        break;
    default:
        break;
    }
    return true;
}

bool LoginInput::eventFilter(QObject *watched, QEvent *event)
{
    const bool keyEvent = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease
        || event->type() == QEvent::ShortcutOverride;
    if (keyEvent && accountListWidget && accountListWidget->isVisible())
        return listKeyEvent(event);
    // Down in the number field opens the remembered numbers, as in a drop-down.
    if (watched == ui->lineEdit_tel_num && event->type() == QEvent::KeyPress && m_dropDown) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Down && !accountList.isEmpty()) {
            toggleAccountList();
            return true;
        }
    }
    // While the drop-down is open, a press anywhere but on it (or on its
    // arrow, which closes it itself) closes it without picking, so the press
    // meant for the field it covers does not pick another number next time.
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        && accountListWidget && accountListWidget->isVisible()) {
        auto *pressed = qobject_cast<QWidget *>(watched);
        if (pressed && pressed != accountListWidget && !accountListWidget->isAncestorOf(pressed)
            && pressed != m_dropDown)
            hideAccountList();
        return false;
    }
    if (watched == ui->widget_tel_num && event->type() == QEvent::Resize && m_dropDown)
        m_dropDown->setGeometry(ui->widget_tel_num->width() - arrowWidth, 0, arrowWidth, ui->widget_tel_num->height());
    return QWidget::eventFilter(watched, event);
}

QByteArray LoginInput::loginBody()
{
    if (isBusyIndicatorVisible())
        return QByteArray();
    if (ui->lineEdit_tel_num->text().isEmpty()) {
        ui->lineEdit_tel_num->setFocus();
        emit showTip(ui->lineEdit_tel_num->placeholderText());
        return QByteArray();
    }
    if (ui->lineEdit_password->text().isEmpty()) {
        ui->lineEdit_password->setFocus();
        emit showTip(ui->lineEdit_password->placeholderText());
        return QByteArray();
    }
    return FormBody()
        .add(QStringLiteral("phone"), ui->lineEdit_tel_num->text())
        .add(QStringLiteral("password"), ui->lineEdit_password->text())
        .add(QStringLiteral("mac"), firstMacAddress())
        .toUtf8();
}

QString LoginInput::phone() const
{
    return ui->lineEdit_tel_num->text();
}

void LoginInput::hideAccountList()
{
    if (!accountListWidget || !accountListWidget->isVisible())
        return;
    accountListWidget->hide();
    qApp->removeEventFilter(this);
}

// --- remembered accounts ---

QStringList LoginInput::storedAccounts()
{
    QStringList accounts;
    const QJsonArray array = jsonArrayFromText(readConfig(QLatin1String(accountKey)));
    for (const QJsonValue &element : array)
        accounts << element.toString();
    return accounts;
}

void LoginInput::writeAccounts(const QStringList &accounts)
{
    const QByteArray json = QJsonDocument(QJsonArray::fromStringList(accounts)).toJson();
    writeConfig(QLatin1String(accountKey), QString::fromUtf8(json.constData()));
}

QString LoginInput::storedPassword(const QString &phone)
{
    if (!isPhoneKey(phone))
        return QString();
    const QString stored = readConfig(phone);
    if (stored.isEmpty())
        return QString();
    if (DataProtector::isProtected(stored)) {
        bool ok = false;
        const QString plain = DataProtector::unprotect(stored, &ok);
        return ok ? plain : QString();
    }
    // Written by an older version in the clear (scrambled only): used this
    // once and stored again sealed, or dropped when it cannot be sealed.
    const QString sealed = DataProtector::protect(stored);
    if (sealed.isEmpty())
        removeConfig(phone);
    else
        writeConfig(phone, sealed);
    return stored;
}

void LoginInput::forgetPassword(const QString &phone)
{
    if (isPhoneKey(phone))
        removeConfig(phone);
}

void LoginInput::readAccounts()
{
    accountList = storedAccounts();
}

void LoginInput::saveAccount()
{
    hideAccountList();
    QStringList accounts = storedAccounts();
    const QString number = phone();
    accounts.removeOne(number);
    accounts.prepend(number);
    writeAccounts(accounts);
}

void LoginInput::rememberPassword()
{
    const QString number = phone();
    userKey = number;
    if (!isPhoneKey(number))
        return;
    const QString sealed =
        ui->cb_remeber_password->isChecked() ? DataProtector::protect(ui->lineEdit_password->text()) : QString();
    if (sealed.isEmpty())
        removeConfig(number);
    else
        writeConfig(number, sealed);
}

void LoginInput::fillPassword()
{
    const QString password = storedPassword(phone());
    if (password.isEmpty()) {
        ui->lineEdit_password->clear();
        ui->cb_remeber_password->setChecked(false);
    } else {
        ui->lineEdit_password->setText(password);
        ui->cb_remeber_password->setChecked(true);
    }
}

void LoginInput::fillAccountList()
{
    readAccounts();
    if (!accountListWidget)
        return;
    for (QListWidgetItem *item : qAsConst(accountItems)) {
        // Rows go with deleteLater: this may run inside a row's own signal.
        accountListWidget->removeItemWidget(item);
        delete item;
    }
    accountItems.clear();

    for (const QString &number : qAsConst(accountList)) {
        auto *row = new Account(this);
        row->setContent(number);
        connect(row, &Account::deleteData, this, &LoginInput::deleteAccount);
        connect(row, &Account::selectData, this, &LoginInput::selectAccount);
        auto *item = new QListWidgetItem(accountListWidget, QListWidgetItem::UserType);
        item->setBackground(Qt::white);
        item->setSizeHint(QSize(0, rowHeight));
        accountListWidget->setItemWidget(item, row);
        accountItems << item;
    }
}

void LoginInput::toggleAccountList()
{
    if (!accountListWidget) {
        accountListWidget = new QListWidget(this);
        accountListWidget->setObjectName(QStringLiteral("accountListWidget"));
        accountListWidget->setFocusPolicy(Qt::NoFocus);
        // The row the arrow keys mark.
        accountListWidget->setStyleSheet(
            QStringLiteral("QListWidget::item:selected{background:rgb(229,241,251);}"));
        accountListWidget->hide();
    }
    if (accountListWidget->isVisible()) {
        hideAccountList();
        return;
    }
    fillAccountList();
    const QPoint fieldAt = ui->lineEdit_tel_num->mapTo(this, QPoint(0, 0));
    const QPoint rowAt = ui->widget_tel_num->mapTo(this, QPoint(0, 0));
    accountListWidget->move(fieldAt.x(), rowAt.y() + ui->widget_tel_num->height());
    accountListWidget->resize(ui->lineEdit_tel_num->width(), dropDownHeight);
    accountListWidget->show();
    accountListWidget->raise();
    qApp->installEventFilter(this);
}

void LoginInput::selectAccount(QString content)
{
    if (!content.isEmpty())
        ui->lineEdit_tel_num->setText(content);
    fillPassword();
    hideAccountList();
    // The number is chosen: what the user types next is the password.
    ui->lineEdit_password->setFocus(Qt::OtherFocusReason);
}

void LoginInput::deleteAccount(QString content)
{
    QStringList accounts = storedAccounts();
    accounts.removeOne(content);
    writeAccounts(accounts);
    fillAccountList();
}

void LoginInput::completePhone()
{
    const QString typed = phone();
    if (typed.isEmpty())
        return;
    if (typed.size() > completionLength) {
        fillPassword();
        return;
    }
    ui->lineEdit_password->clear();
    readAccounts();
    for (const QString &number : qAsConst(accountList)) {
        if (!number.startsWith(typed, Qt::CaseSensitive))
            continue;
        // Moves the cursor forward, which completes the password of a full number.
        ui->lineEdit_tel_num->setText(number);
        ui->lineEdit_tel_num->setSelection(typed.size(), number.size() - typed.size());
        return;
    }
}

// --- field slots ---

void LoginInput::on_lineEdit_tel_num_returnPressed()
{
    hideAccountList();
    QLineEdit *field = ui->lineEdit_tel_num;
    if (field->text().isEmpty())
        return;
    if (field->selectedText().isEmpty()) {
        ui->lineEdit_password->setFocus();
    } else {
        field->deselect();
        field->setCursorPosition(field->text().size());
    }
    fillPassword();
}

QWidget *LoginInput::firstInTabChain() const
{
    return ui->lineEdit_tel_num;
}

QWidget *LoginInput::lastInTabChain() const
{
    return ui->tb_register;
}

QWidget *LoginInput::rememberBox() const
{
    return ui->cb_remeber_password;
}

void LoginInput::offerPasswordAgain()
{
    ui->lineEdit_password->setFocus(Qt::OtherFocusReason);
    ui->lineEdit_password->selectAll();
}

void LoginInput::on_lineEdit_password_returnPressed()
{
    hideAccountList();
    if (ui->lineEdit_password->text().isEmpty())
        return;
    emit returnLandOn();
}

void LoginInput::on_lineEdit_tel_num_textChanged()
{
    emit showTip(QString());
}

void LoginInput::on_lineEdit_password_textChanged()
{
    emit showTip(QString());
}

void LoginInput::on_tb_findback_password_released()
{
    emit rotateWindow(0);
}

void LoginInput::on_tb_register_released()
{
    emit rotateWindow(1);
}
