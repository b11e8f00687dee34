/*
 * Runs one payment from opening the page to its settled result. open() shows the page with the
 * token in its query, and the window's closeWidget() starts check(), which asks the server about
 * that token. A paid answer emits paid() and deletes the object; any other outcome goes through
 * offerAgain(), whose box leads back into check() or ends the object. m_checking is shared by both
 * steps and tells whether a request is under way.
 */
#include "PaymentWindow.h"

#include "MyWeb.h"
#include "MyWebWidget.h"

#include "core/JsonFields.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/QProgressIndicator.h"

#include <QRandomGenerator>

#include <memory>

PaymentWindow::PaymentWindow(QWidget *member)
    : QObject(nullptr)
    , m_member(member)
    , m_token(newToken())
{
}

PaymentWindow::~PaymentWindow() = default;

QString PaymentWindow::newToken()
{
    QByteArray raw(16, Qt::Uninitialized);
    for (char &c : raw)
        c = char(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(raw.toHex());
}

bool PaymentWindow::raiseOpen(PaymentWindow *payment)
{
    if (!payment || !payment->m_window || !payment->m_window->isVisible())
        return false;
    payment->m_window->raise();
    payment->m_window->activateWindow();
    return true;
}

MyWebWidget *PaymentWindow::open(const QString &url, const QByteArray &query)
{
    QByteArray full = query;
    // The separator goes in only after existing fields: "type=0" becomes "type=0&token=...", while
    // an empty query becomes just "token=...".
    if (!full.isEmpty())
        full += '&';
    full += FormBody().add(QStringLiteral("token"), m_token).toUtf8();
    // The window has no parent and deletes itself on close, so m_window turns null then, which
    // raiseOpen() tests for.
    m_window = new MyWebWidget(nullptr);
    m_window->webView()->setBridgeOffered(false);
    m_window->setTitle(QStringLiteral("Domora充值"));
    connect(m_window, &MyWebWidget::closeWidget, this, &PaymentWindow::check);
    m_window->loadUrl(url + QLatin1Char('?') + QString::fromLatin1(full));
    m_window->show();
    return m_window;
}

void PaymentWindow::check()
{
    if (m_checking)
        return;
    m_checking = true;
    auto *request = new NetRequestObjecet(this);
    QPointer<QProgressIndicator> busy =
        m_member ? QProgressIndicator::showWaitOverlay(m_member, true, QString()) : nullptr;
    // Both handlers share this value. It stays 0 when loadSuccess never comes, so a failed request
    // ends up in the same branch as an unpaid answer.
    auto outcome = std::make_shared<int>(0);   // 1 paid, 2 not paid
    connect(request, &NetRequestObjecet::loadSuccess, this, [outcome](QJsonValue value) {
        *outcome = jsonfields::flag(value) ? 1 : 2;
    });
    connect(request, &NetRequestObjecet::loadFinish, this, [this, request, busy, outcome] {
        if (busy)
            busy->stopAnimation();
        request->deleteLater();
        // Cleared before offerAgain(), since a repeated check() would otherwise return at once.
        m_checking = false;
        if (*outcome == 1) {
            // With its page gone, nobody else can tell of the payment.
            if (!m_member)
                showTip(QStringLiteral("支付成功！"));
            emit paid();
            deleteLater();
        } else {
            emit notConfirmed();
            offerAgain();
        }
    });
    request->download(api::softpack_pay, FormBody().add(QStringLiteral("token"), m_token));
}

void PaymentWindow::offerAgain()
{
    auto *alert = new AlertWidget;
    alert->setSureText(QStringLiteral("再次查询"));
    alert->setCancelText(QStringLiteral("关闭"));
    connect(alert, &AlertWidget::sureClick, this, &PaymentWindow::check);
    // However the box closes, without a new check the payment is left.
    connect(alert, &AlertWidget::hasClosed, this, [this] {
        // "Check again" sets m_checking through check() first, so the object outlives the closing
        // box; this relies on sureClick arriving before hasClosed.
        if (!m_checking)
            deleteLater();
    });
    alert->showMessage(QStringLiteral("暂未确认到本次支付。如已完成付款，请稍候点击“再次查询”；"
                                      "未付款可关闭后重新支付。"),
                       0, 1);
}
