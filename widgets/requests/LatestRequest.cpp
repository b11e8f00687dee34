#include "LatestRequest.h"

#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/PopupHosts.h"
#include "widgets/popups/Tip.h"
#include "widgets/controls/NumberInput.h"

#include "core/NetRequestObjecet.h"
#include "core/RequestTrail.h"
#include "core/ReplyShape.h"

#include <QPointer>
#include <QVariant>

LatestRequest::LatestRequest(QObject *parent)
    : QObject(parent)
{
}

LatestRequest::~LatestRequest() = default;

void LatestRequest::post(const QString &url, const QByteArray &body)
{
    // A newer load in place of one a row's press led to (a filter changed
    // while the write's reload ran) is that press's reload now.
    const RequestTrail::Scope inherited(RequestTrail::of(m_current.data()));
    cancel();
    auto *request = new NetRequestObjecet(this);
    m_current = request;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, request](const QJsonValue &data) {
        if (request == m_current)
            emit succeeded(data);
    });
    connect(request, &NetRequestObjecet::loadFail, this, [this, request](int code) {
        if (request != m_current)
            return;
        emit failed(code, requestFailureReason(code, request->lastMessage()));
    });
    connect(request, &NetRequestObjecet::loadFinish, this, [this, request] {
        request->deleteLater();
        if (request != m_current)
            return;
        m_current.clear();
        emit finished();
    });
    if (m_lateField) {
        request->setRefusalShower([field = m_lateField](const QString &message) {
            if (field)
                sayLateAt(field, message);
            return true;
        });
    }
    request->download(url, body);
}

void warnOnFailure(LatestRequest *request)
{
    if (!request)
        return;
    QObject::connect(request, &LatestRequest::failed, request, [](int, const QString &reason) {
        if (!reason.isEmpty())
            showWarning(reason);
    });
}

void LatestRequest::tellRefusalsAt(QWidget *field)
{
    m_lateField = field;
}

void LatestRequest::cancel()
{
    if (!m_current)
        return;
    m_current->disableAlerts();
    // Deleting the request aborts its transfer; later, since cancel() may run
    // inside one of its own signals.
    m_current->deleteLater();
    m_current.clear();
}

QString requestFailureReason(int code, const QString &message)
{
    if (code == 0)
        return message.isEmpty() ? QStringLiteral("网络连接失败，请检查网络后重试！") : message;
    if ((code == 405 || code == 400) && !message.isEmpty())
        return QString();
    return message.isEmpty() ? QStringLiteral("加载失败（%1）").arg(code) : message;
}

void warnOnRequestFailure(NetRequestObjecet *request)
{
    if (!request)
        return;
    QObject::connect(request, &NetRequestObjecet::loadFail, request, [request](int code) {
        const QString reason = requestFailureReason(code, request->lastMessage());
        if (!reason.isEmpty())
            showWarning(reason);
    });
}

namespace {
const char *const failureNoticeName = "requestFailureNotice";
// On a notice shown for a page elsewhere: the page it tells of.
const char *const noticePageProperty = "failureNoticeOf";

// Where a page's notice is seen: on the page, unless a pop-up opened since
// (a settings box over the list that reloads itself) covers the page's
// window; then over that pop-up, at once rather than when it closes.
QWidget *noticeSurface(QWidget *page)
{
    QWidget *top = newestPopupFrame();
    if (!top || !top->isVisible() || !page->isVisible() || top->window() == page->window())
        return page;
    return top;
}
}

void tellLoadFailureOn(QWidget *page, NetRequestObjecet *request)
{
    if (!page || !request)
        return;
    QPointer<QWidget> target(page);
    QObject::connect(request, &NetRequestObjecet::loadFail, page, [target, request](int code) {
        if (target)
            showRequestFailureOn(target, requestFailureReason(code, request->lastMessage()));
    });
}

void tellWrongShapeOn(QWidget *page, const char *notice)
{
    showRequestFailureOn(page, replyshape::wrongShapeText(), notice);
}

void showRequestFailureOn(QWidget *page, const QString &reason, const char *notice)
{
    if (!page || reason.isEmpty())
        return;
    clearRequestFailureOn(page, notice);
    QWidget *surface = noticeSurface(page);
    // Two loads of one window that fail for one cause (a dead network takes
    // the rows and the filter's lists at once) tell it once.
    const QList<Tip *> shown = surface->window()->findChildren<Tip *>();
    for (const Tip *tip : shown) {
        if (tip->isVisible() && tip->text() == reason)
            return;
    }
    showToastOn(surface, reason);
    const QList<Tip *> tips = surface->findChildren<Tip *>(QString(), Qt::FindDirectChildrenOnly);
    if (tips.isEmpty())
        return;
    Tip *tip = tips.last();
    tip->setObjectName(QLatin1String(notice ? notice : failureNoticeName));
    if (surface != page) {
        tip->setProperty(noticePageProperty, QVariant::fromValue(reinterpret_cast<quintptr>(page)));
        // A notice of a page gone tells of nothing.
        QObject::connect(page, &QObject::destroyed, tip, &QObject::deleteLater);
    }
}

void clearRequestFailureOn(QWidget *page, const char *notice)
{
    if (!page)
        return;
    const QString name = QLatin1String(notice ? notice : failureNoticeName);
    QList<Tip *> tips = page->findChildren<Tip *>(name, Qt::FindDirectChildrenOnly);
    // And the page's notice shown over a pop-up.
    for (const QPointer<QWidget> &frame : qAsConst(openPopupFrames())) {
        if (!frame || frame == page)
            continue;
        for (Tip *tip : frame->findChildren<Tip *>(name, Qt::FindDirectChildrenOnly)) {
            if (tip->property(noticePageProperty).value<quintptr>() == reinterpret_cast<quintptr>(page))
                tips << tip;
        }
    }
    for (Tip *tip : qAsConst(tips)) {
        tip->setObjectName(QString());
        tip->hide();
        tip->deleteLater();
    }
}
