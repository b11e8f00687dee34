/*
 * Keeps price requests to one at a time: begin claims the run, post sends the body, and end closes
 * the run and tells whether another was asked for meanwhile.
 */
#include "PriceRequest.h"

#include "core/NetRequestObjecet.h"
#include "widgets/requests/LatestRequest.h"

PriceRequest::PriceRequest(QObject *parent)
    : QObject(parent)
{
}

bool PriceRequest::begin()
{
    if (running) {
        // Several calls during a run collapse into one repeat, which end reports by returning
        // true.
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
    // The reply is compared with the serial of its own request, so one that arrives after drop or
    // a newer begin is ignored.
    const int asked = serial;
    askedBody = body;
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, asked, body](QJsonValue value) {
        if (asked != serial)
            return;
        answeredBody = body;
        answer = value;
        emit answered(value);
    });
    connect(request, &NetRequestObjecet::loadFail, this, [this, asked](int) {
        if (asked == serial)
            emit failed();
    });
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(url, body);
}

bool PriceRequest::end(bool accepted)
{
    running = false;
    known = accepted;
    if (accepted && answeredBody == askedBody) {
        pricedBody = answeredBody;
        priced = answer;
    }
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

bool PriceRequest::keepsLastPrice(QJsonValue *standing)
{
    // The last accepted answer stands in only for the very same request body; another body gets no
    // old price.
    if (priced.isUndefined() || pricedBody != askedBody)
        return false;
    // What the page accepts next is the standing answer, not the refused one.
    answeredBody = pricedBody;
    answer = priced;
    *standing = priced;
    return true;
}
