#include "PriceRequest.h"

#include "core/NetRequestObjecet.h"
#include "widgets/kit/LatestRequest.h"

PriceRequest::PriceRequest(QObject *parent)
    : QObject(parent)
{
}

bool PriceRequest::begin()
{
    if (running) {
        pending = true;
        return false;
    }
    pending = false;
    running = true;
    known = false;
    ++serial;
    return true;
}

void PriceRequest::post(const QString &url, const QByteArray &body)
{
    const int asked = serial;
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, asked](QJsonValue value) {
        if (asked == serial)
            emit answered(value);
    });
    connect(request, &NetRequestObjecet::loadFail, this, [this, asked](int) {
        if (asked == serial)
            emit failed();
    });
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(url, body);
}

bool PriceRequest::end(bool priced)
{
    running = false;
    known = priced;
    const bool again = pending;
    pending = false;
    return again;
}

void PriceRequest::drop()
{
    ++serial;
    running = false;
    pending = false;
    known = true;
}
