#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QTimer;
class QToolButton;

namespace Ui {
class LoginInput;
}

// The phone/password page of the login window. It remembers the numbers a
// sign-in was started with (most recent first) and, for numbers signed in
// with "自动登录" ticked, the password, stored only in protected form. It
// completes typed numbers from that list and, about 200 ms after it was
// built, fills in the most recent number and asks for a sign-in (landOn) when
// a password is stored for it.
class LoginInput : public QWidget
{
    Q_OBJECT

public:
    explicit LoginInput(QWidget *parent = nullptr);
    ~LoginInput() override;

    // The encoded sign-in body (phone, password, mac), or empty when the
    // sign-in must not start: busy indicator shown, or a field empty (its tip
    // is emitted and it takes focus).
    QByteArray loginBody();
    QString phone() const;
    void hideAccountList();
    // The first and the last control of the input in the Tab chain: the
    // window opens in the first, and its 登陆 follows the last.
    QWidget *firstInTabChain() const;
    QWidget *lastInTabChain() const;
    // 自动登录, where Return signs in as 登陆 does.
    QWidget *rememberBox() const;
    // After a refused sign-in: the keyboard in the password, its text
    // selected, so that what is typed replaces it and Return does not send
    // the same password again unseen.
    void offerPasswordAgain();

    // Remembered accounts.
    void readAccounts();
    void saveAccount();
    void rememberPassword();
    void fillPassword();
    void fillAccountList();
    void toggleAccountList();
    void completePhone();

    QStringList accounts() const { return accountList; }
    QListWidget *accountListWidgetForTest() const { return accountListWidget; }
    QToolButton *dropDownButton() const { return m_dropDown; }

    // The remembered password of phone ("" when none). A legacy entry that
    // is not in protected form is used and stored again protected.
    static QString storedPassword(const QString &phone);
    // Drops the remembered password of phone: it no longer signs in.
    static void forgetPassword(const QString &phone);
    static QStringList storedAccounts();
    static void writeAccounts(const QStringList &accounts);

signals:
    void rotateWindow(int type);
    void landOn();
    void returnLandOn();
    void showTip(QString tip);

public slots:
    void selectAccount(QString content);
    void deleteAccount(QString content);
    void on_lineEdit_tel_num_returnPressed();
    void on_lineEdit_password_returnPressed();
    void on_lineEdit_tel_num_textChanged();
    void on_lineEdit_password_textChanged();
    void on_tb_findback_password_released();
    void on_tb_register_released();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void firstTick();
    // Up and Down mark a remembered number, Return picks it, Escape closes
    // the list; Space presses nothing while it is open.
    bool listKeyEvent(QEvent *event);

    Ui::LoginInput *ui;
    QListWidget *accountListWidget = nullptr;
    QStringList accountList;
    QList<QListWidgetItem *> accountItems;
    QTimer *m_startTimer = nullptr;
    QToolButton *m_dropDown = nullptr;
};
