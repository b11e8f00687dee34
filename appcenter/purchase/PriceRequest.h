#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QObject>
#include <QString>

// The server's price of a page's current choice, one request at a time: a
// price asked for while one runs is asked for once after its answer, and
// an answer to an older request (the page's sums rewritten in between) is
// dropped.
class PriceRequest : public QObject
{
    Q_OBJECT

public:
    explicit PriceRequest(QObject *parent);

    // Whether the page should build and post a request now; false marks one
    // pending while another runs.
    bool begin();
    void post(const QString &url, const QByteArray &body);
    // The answer was dealt with; true when another price is due now.
    bool end();
    bool isRunning() const { return running; }

signals:
    void answered(QJsonValue value);
    void failed();

private:
    bool running = false;
    bool pending = false;
    int serial = 0;
};
