#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QObject>
#include <QString>

// The server's price of a page's current choice, one request at a time: a
// price asked for while one runs is asked for once after its answer, and
// an answer to an older request (the page's sums rewritten in between) is
// dropped. From the moment a price is asked for until one for that choice
// is accepted the price is unknown, a failure included: the page then shows
// no amount and orders nothing, instead of an earlier choice's price. A
// failure for the very choice priced last (a reload) keeps that price.
class PriceRequest : public QObject
{
    Q_OBJECT

public:
    explicit PriceRequest(QObject *parent);

    // Whether the page should build and post a request now; false marks one
    // pending while another runs.
    bool begin();
    void post(const QString &url, const QByteArray &body);
    // The answer was dealt with, priced when it gave the choice's price;
    // true when another price is due now.
    bool end(bool accepted = false);
    // Forgets the running request: the choice has no price to ask for, and
    // nothing is due for it.
    void drop();
    bool isRunning() const { return running; }
    bool isKnown() const { return known; }
    // The running request failed, or its answer was refused: true, with the
    // answer accepted last in standing, when it asked for the same choice.
    bool keepsLastPrice(QJsonValue *standing);

signals:
    void answered(QJsonValue value);
    void failed();

private:
    bool running = false;
    bool pending = false;
    bool known = true;
    int serial = 0;
    QByteArray askedBody;
    QByteArray answeredBody;
    QJsonValue answer;
    QByteArray pricedBody;
    QJsonValue priced;
};
