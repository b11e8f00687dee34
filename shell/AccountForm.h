#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QAbstractButton;
class QWidget;

// Sends an account form of the start window's side pages (registration, a
// new password) and answers it on the page: the busy indicator while it is on
// its way, the server's refusal or successText in the page's tip (showTip),
// and a second after a success, done (back to the sign-in page). The submit
// button is disabled from the press until the refusal arrives or done has
// run, so that a double click sends the form once.
void postAccountForm(QWidget *page, QAbstractButton *submit, const QString &url, const QByteArray &body,
                     const QString &successText, const std::function<void(const QString &)> &showTip,
                     const std::function<void()> &done);

// The tip line of a side page keeps its place while hidden, so that showing
// or hiding a message moves no input away from under the pointer.
void keepTipLinePlace(QWidget *tipLine);

// The field of an account form a refusal is about, by what it names (the
// code, a password, the phone): null when it names none. The server's
// "请先获取验证码" is about the code.
QWidget *refusedFieldOf(const QString &message, QWidget *phone, QWidget *code, QWidget *password);

// A side page shown again (after 取消, or after a sign-in page turned to it)
// has the keyboard in first, not on the button last pressed there: called
// from its showEvent.
void openInFirstField(QWidget *first);
