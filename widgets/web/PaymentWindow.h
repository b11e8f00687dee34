#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include "MyWebWidget.h"
class QWidget;

// One payment through the server's payment page. The page opens in a window
// of its own, titled "Domora充值", without the page bridge and with the
// server's pages alone (others go to the system browser); the client never
// handles payment data. Every window carries a fresh random token in its
// page's query, and when it closes the payment check sends the same token
// to softpack/pay, so a window confirms its own order and no other.
//
// A check answered with a set flag (true, 1 or "1", as every flag is read)
// is a payment. Anything else, or a failed check, says the payment is not
// confirmed yet and offers to check again.
// The object lives until its window's payment is settled, also when the
// page that opened it is gone: it then tells the user itself.
//
//   auto *payment = new PaymentWindow(this);
//   connect(payment, &PaymentWindow::paid, this, &Page::paySuccess);
//   payment->open(api::service_accountrecharge, FormBody().add("type", 0)...);
class PaymentWindow : public QObject
{
    Q_OBJECT

public:
    // member: the page that pays; the check's busy overlay covers it.
    explicit PaymentWindow(QWidget *member);
    ~PaymentWindow() override;

    // Opens url with query (built with FormBody) and the token.
    MyWebWidget *open(const QString &url, const QByteArray &query);
    QString token() const { return m_token; }
    MyWebWidget *window() const { return m_window; }
    // Brings payment's window forward while it is still open, so that a
    // second press of the page's pay button places no second order; false
    // (nothing done) when there is none open.
    static bool raiseOpen(PaymentWindow *payment);

    // A new token: 32 random hex digits.
    static QString newToken();

public slots:
    // Asks the server whether this window's order was paid.
    void check();

signals:
    void paid();
    // The check said no, or failed; the user was offered to check again.
    void notConfirmed();

private:
    void offerAgain();

    QPointer<QWidget> m_member;
    QPointer<MyWebWidget> m_window;
    QString m_token;
    bool m_checking = false;
};
