#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

class CodeCountdown;

namespace Ui {
class PasswordBack;
}

// Start-window page on which a user sets a new password after verifying the
// phone number with a code sent by SMS. Everything it has to say goes into
// its red tip line.
class PasswordBack : public QWidget
{
    Q_OBJECT
public:
    explicit PasswordBack(QWidget *parent = nullptr);
    ~PasswordBack() override;

    // Presets the phone field; a null or empty text empties it.
    void setPhoneNumber(const QString &phone);

signals:
    // Done with the page: the start window turns back to the login page.
    void display(QPoint pos);
    void minWindow();
    // The server took a new password for phone; its remembered one is
    // forgotten (before display).
    void passwordChanged(const QString &phone);

public slots:
    void showTip(const QString &msg);

private slots:
    void on_tb_min_released();
    void on_tb_close_released();
    void on_pushButton_2_released();
    void on_pushButton_released();
    void on_le_passwordback__tel_num_textChanged();
    void on_lineEdit_mobile_code_textChanged();
    void on_le_passwordback_password_textChanged();
    void on_le_passwordback_password_make_true_textChanged();
    void sendCode();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void leavePage();
    void clearPage();

    Ui::PasswordBack *ui;
    CodeCountdown *countdown = nullptr;
};
