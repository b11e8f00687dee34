#pragma once

#include <QMainWindow>
#include <QString>

namespace Ui {
class Lock;
}

// The lock screen: a small frameless window with the company's logo and the
// user's photo that asks for the login password. The server checks it
// ("account/unlock"); on success openLockSuccess() is emitted and the caller
// builds a fresh main window. The password field has the keyboard when the
// window shows, and Return in it checks as the arrow does. Its close button
// ends the program.
class Lock : public QMainWindow
{
    Q_OBJECT

public:
    explicit Lock(QWidget *parent = nullptr);
    ~Lock() override;

    // Sends the unlock request for password.
    void netCheckCode(const QString &password);

signals:
    void openLockSuccess();

public slots:
    void slot_netCheckCodeSuccess();
    void slot_netCheckCodeFail();

private slots:
    void on_toolButton_entrance_base_close_clicked();

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void startCheck();
    void showRefusal(const QString &text);

    Ui::Lock *ui;
    bool m_pressed = false;
    int m_dragX = 0;
    int m_dragY = 0;
};
