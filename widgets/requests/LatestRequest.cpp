#include "LatestRequest.h"

#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/Tip.h"
#include "widgets/controls/NumberInput.h"

#include "core/NetRequestObjecet.h"
#include "core/RequestTrail.h"
#include "core/ReplyShape.h"

#include <QPointer>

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
    // Two loads of one window that fail for one cause (a dead network takes
    // the rows and the filter's lists at once) tell it once.
    const QList<Tip *> shown = page->window()->findChildren<Tip *>();
    for (const Tip *tip : shown) {
        if (tip->isVisible() && tip->text() == reason)
            return;
    }
    showToastOn(page, reason);
    const QList<Tip *> tips = page->findChildren<Tip *>(QString(), Qt::FindDirectChildrenOnly);
    if (!tips.isEmpty())
        tips.last()->setObjectName(QLatin1String(notice ? notice : failureNoticeName));
}

void clearRequestFailureOn(QWidget *page, const char *notice)
{
    if (!page)
        return;
    const QList<Tip *> tips = page->findChildren<Tip *>(QLatin1String(notice ? notice : failureNoticeName),
                                                        Qt::FindDirectChildrenOnly);
    for (Tip *tip : tips) {
        tip->setObjectName(QString());
        tip->hide();
        tip->deleteLater();
    }
}
