#pragma once

#include "core/NetRequestObjecet.h"
#include "widgets/kit/AlertWidget.h"

#include <QObject>

namespace contractdetail {

// The request object itself shows only the server's refusals and the prompt
// to sign in again; a dead network or any other failure is told here, so that
// no action of the contract pages fails silently.
inline void warnOfUnshownFailure(NetRequestObjecet *request)
{
    QObject::connect(request, &NetRequestObjecet::loadFail, request, [request](int code) {
        const QString message = request->lastMessage();
        if ((code == 405 || code == 400) && !message.isEmpty())
            return;
        showWarning(message.isEmpty() ? QStringLiteral("请求失败（%1），请稍后再试！").arg(code) : message);
    });
}

} // namespace contractdetail
