#include "AccountForm.h"

#include "core/HttpRequestObject.h"
#include "widgets/requests/QProgressIndicator.h"

#include <QAbstractButton>
#include <QPointer>
#include <QSizePolicy>
#include <QTimer>
#include <QWidget>

void postAccountForm(QWidget *page, QAbstractButton *submit, const QString &url, const QByteArray &body,
                     const QString &successText, const std::function<void(const QString &)> &showTip,
                     const std::function<void()> &done)
{
    submit->setEnabled(false);
    const QPointer<QAbstractButton> button(submit);
    const auto release = [button] {
        if (button)
            button->setEnabled(true);
    };

    auto *request = new HttpRequestObject(page);
    showBusyIndicator();
    QObject::connect(request, &HttpRequestObject::loadSuccess, page, [page, successText, showTip, done, release] {
        showTip(successText);
        QTimer::singleShot(1000, page, [done, release] {
            done();
            release();
        });
    });
    QObject::connect(request, &HttpRequestObject::loadFail, page, [showTip, release](const QString &msg) {
        release();
        showTip(msg);
    });
    // A refusal with code 403 would otherwise leave the indicator turning
    // and the user without an answer.
    QObject::connect(request, &HttpRequestObject::loginLimit, page, [showTip, release](const QString &msg) {
        hideBusyIndicator();
        release();
        showTip(msg);
    });
    for (auto signal : {&HttpRequestObject::loadFail, &HttpRequestObject::loginLimit})
        QObject::connect(request, signal, request, &QObject::deleteLater);
    QObject::connect(request, &HttpRequestObject::loadSuccess, request, &QObject::deleteLater);
    request->post(url, body);
}

void keepTipLinePlace(QWidget *tipLine)
{
    QSizePolicy policy = tipLine->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    tipLine->setSizePolicy(policy);
}

QWidget *refusedFieldOf(const QString &message, QWidget *phone, QWidget *code, QWidget *password)
{
    if (message.contains(QStringLiteral("验证码")))
        return code;
    if (message.contains(QStringLiteral("密码")))
        return password;
    if (message.contains(QStringLiteral("手机")) || message.contains(QStringLiteral("号码"))
        || message.contains(QStringLiteral("账号")))
        return phone;
    return nullptr;
}

void openInFirstField(QWidget *first)
{
    // After the start window's flip has shown the page and put back the
    // focus it kept.
    QPointer<QWidget> field(first);
    QTimer::singleShot(0, first, [field] {
        if (field && field->isVisible() && field->isEnabled())
            field->setFocus(Qt::TabFocusReason);
    });
}
