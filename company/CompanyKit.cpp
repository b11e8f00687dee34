#include "company/CompanyKit.h"

#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/kit/CommonAddWidget.h"
#include "widgets/kit/LatestRequest.h"
#include "widgets/kit/QProgressIndicator.h"

#include <QColor>

#include <climits>

namespace company {

bool isManager()
{
    return UserMessage_DataSqlTable().getUserMessage().userinfo.ismanager;
}

bool mayManage(int item)
{
    UserMessage_DataSqlTable user;
    return user.getUserMessage().userinfo.ismanager || user.getAuthSelected(item);
}

CommonAddWidget *openPopup(QWidget *opener, const QSize &size, const QString &title)
{
    auto *popup = new CommonAddWidget(opener, true);
    popup->resize(size);
    popup->showWidget(title, nullptr, QColor(0, 0, 0, 30), 1, true);
    return popup;
}

int jsonInt(const QJsonValue &value)
{
    if (value.isString()) {
        bool ok = false;
        const int number = value.toString().toInt(&ok);
        return ok ? number : 0;
    }
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (number != double(qint64(number)) || number < double(INT_MIN) || number > double(INT_MAX))
        return 0;
    return int(number);
}

QString jsonText(const QJsonValue &value)
{
    if (value.isDouble())
        return QString::number(value.toDouble());
    return value.isString() ? value.toString() : QString();
}

PageLoad::PageLoad(QWidget *page, QWidget *cover, bool dim, const char *notice)
    : QObject(page)
    , m_page(page)
    , m_cover(cover)
    , m_dim(dim)
    , m_notice(notice)
    , m_request(new LatestRequest(this))
{
    connect(m_request, &LatestRequest::succeeded, this, &PageLoad::succeeded);
    connect(m_request, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(m_page, reason, m_notice); });
    connect(m_request, &LatestRequest::finished, this, [this] {
        if (m_busy)
            m_busy->stopAnimation();
    });
}

void PageLoad::post(const QString &url, const QByteArray &body)
{
    if (m_cover && !m_busy)
        m_busy = QProgressIndicator::showWaitOverlay(m_cover, m_dim, QString());
    m_request->post(url, body);
}

bool PageLoad::isWaiting() const
{
    return m_request->isWaiting();
}

void refreshDictionaries(const QList<int> &ids)
{
    auto *download = new BaseSqlObject;
    QObject::connect(download, &BaseSqlObject::allLoadFinish, download, &QObject::deleteLater);
    download->updataSqlData(ids);
}

} // namespace company
