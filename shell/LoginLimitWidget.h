#pragma once

#include <QString>
#include <QWidget>

namespace Ui {
class LoginLimitWidget;
}

// Shown when the server refuses a sign-in because of a login limit: the
// server's message, "我知道了" to close, and leaving the company after the
// user has copied a confirmation sentence by hand. A top-level window that
// deletes itself when it closes.
class LoginLimitWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LoginLimitWidget(QWidget *parent = nullptr);
    ~LoginLimitWidget() override;

    // The server's message, shown as plain text.
    void setContent(const QString &content);

    // The sentence the user has to copy before leaving the company.
    static QString confirmationSentence();

signals:
    // The server confirmed that the user left the company.
    void quitSuccess();

public slots:
    void quitCompany();

private:
    Ui::LoginLimitWidget *ui;
};
