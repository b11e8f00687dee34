#include "contract/steps/OverlayPost.h"

#include "core/NetRequestObjecet.h"
#include "widgets/kit/QProgressIndicator.h"

#include <QWidget>

NetRequestObjecet *postUnderOverlay(QWidget *page, bool *busy, bool dim, const QString &text, const QString &url,
                                    const QByteArray &body)
{
    if (*busy)
        return nullptr;
    *busy = true;
    auto *request = new NetRequestObjecet(page);
    QProgressIndicator *overlay = QProgressIndicator::showWaitOverlay(page, dim, text);
    QObject::connect(request, &NetRequestObjecet::loadFinish, overlay, &QProgressIndicator::stopAnimation);
    QObject::connect(request, &NetRequestObjecet::loadFinish, page, [busy] { *busy = false; });
    request->download(url, body);
    return request;
}
