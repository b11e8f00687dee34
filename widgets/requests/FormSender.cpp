#include "FormSender.h"

#include "widgets/popups/FieldRefusal.h"
#include "LatestRequest.h"
#include "QProgressIndicator.h"
#include "WidgetRequestUi.h"

#include "core/NetRequestObjecet.h"
#include "widgets/keyboard/TypedWork.h"

#include <QPointer>
#include <QTextDocument>
#include <QVariant>
#include <QWidget>

FormSender::FormSender(QObject *page, bool *sending)
    : m_page(page)
    , m_sending(sending)
    , m_cover(qobject_cast<QWidget *>(page))
{
}

FormSender &FormSender::clearCover()
{
    m_dim = false;
    return *this;
}

FormSender &FormSender::waitWord(const QString &word)
{
    m_waitWord = word;
    return *this;
}

FormSender &FormSender::coverOn(QWidget *cover)
{
    m_cover = cover;
    return *this;
}

FormSender &FormSender::withoutWarning()
{
    m_warn = false;
    return *this;
}

FormSender &FormSender::refusedAt(QWidget *field, const QStringList &messages)
{
    m_refusedFields << qMakePair(QPointer<QWidget>(field), messages);
    return *this;
}

FormSender &FormSender::saves(QWidget *part)
{
    if (part)
        m_saved << part;
    return *this;
}

FormSender &FormSender::keepRequest()
{
    m_release = false;
    return *this;
}

FormSender &FormSender::once()
{
    m_once = true;
    return *this;
}

namespace {

// The page's property marking a running once() request, followed by its url.
const QByteArray kSendingMark = QByteArrayLiteral("domoraSending:");

} // namespace

bool FormSender::isSending(const QObject *page)
{
    if (!page)
        return false;
    for (const QByteArray &name : page->dynamicPropertyNames()) {
        if (name.startsWith(kSendingMark) && page->property(name.constData()).toBool())
            return true;
    }
    for (const QObject *part : page->children()) {
        if (isSending(part))
            return true;
    }
    return false;
}

NetRequestObjecet *FormSender::post(const QString &url, const QByteArray &body) const
{
    NetRequestObjecet *request = start(url, m_sending || m_once);
    if (request)
        request->download(url, body);
    return request;
}

NetRequestObjecet *FormSender::upload(const QString &url, const QString &filePath,
                                      const QMap<QString, QString> &fields) const
{
    NetRequestObjecet *request = start(url, true);
    if (request)
        request->uploadFile(url, filePath, fields);
    return request;
}

namespace {

// A message listed, or one that begins as a listed one ending in "…" does
// (the server names an amount after it), or ends as a listed one beginning
// with "…" does (the server names the value refused before it).
bool refusalMatches(const QStringList &listed, const QString &message)
{
    const QChar more(0x2026);
    for (const QString &entry : listed) {
        if (entry == message)
            return true;
        if (entry.size() > 1 && entry.endsWith(more) && message.startsWith(entry.chopped(1)))
            return true;
        if (entry.size() > 1 && entry.startsWith(more) && message.endsWith(entry.mid(1)))
            return true;
    }
    return false;
}

} // namespace

NetRequestObjecet *FormSender::start(const QString &url, bool write) const
{
    if (m_sending && *m_sending)
        return nullptr;
    // The page's own mark of a running request to url, gone with the page.
    const QByteArray runningMark = kSendingMark + url.toUtf8();
    if (m_once && m_page) {
        if (m_page->property(runningMark.constData()).toBool())
            return nullptr;
    }
    auto *request = new NetRequestObjecet(m_page);
    if (m_once && m_page) {
        m_page->setProperty(runningMark.constData(), true);
        QPointer<QObject> page = m_page;
        QObject::connect(request, &NetRequestObjecet::loadFinish, m_page, [page, runningMark] {
            if (page)
                page->setProperty(runningMark.constData(), QVariant());
        });
    }
    if (m_warn)
        warnOnRequestFailure(request);
    if (!m_refusedFields.isEmpty()) {
        const auto fields = m_refusedFields;
        request->setRefusalShower([fields](const QString &message) {
            for (const auto &field : fields) {
                if (!field.first || !refusalMatches(field.second, message))
                    continue;
                // What the server says may carry the value typed ("<b>1单元已存在"):
                // shown as the text it is, as the request's own warnings are.
                return refuse(fieldRefusal(field.first, Qt::mightBeRichText(message)
                                                            ? WidgetRequestUi::plainTextAsHtml(message)
                                                            : message));
            }
            return false;
        });
    }
    if (m_cover) {
        QProgressIndicator *overlay = QProgressIndicator::showWaitOverlay(m_cover, m_dim, m_waitWord);
        QObject::connect(request, &NetRequestObjecet::loadFinish, overlay, &QProgressIndicator::stopAnimation);
    }
    if (bool *sending = m_sending) {
        *sending = true;
        // The flag is the page's: the connection goes with the page.
        QObject::connect(request, &NetRequestObjecet::loadFinish, m_page, [sending] { *sending = false; });
    }
    // Connected first: whoever hears the success after it (a page closing,
    // a value shown anew) finds the work saved.
    QList<QPointer<QWidget>> saved = m_saved;
    auto *page = qobject_cast<QWidget *>(m_page);
    if (saved.isEmpty() && write && userSaves(page))
        saved << page;
    // A tick whose click sends the write stores itself: Escape on its window
    // asks nothing about a like that is stored already.
    if (write) {
        if (QWidget *choice = choiceBeingPressed(page))
            saved << choice;
    }
    for (const QPointer<QWidget> &part : qAsConst(saved)) {
        if (part)
            QObject::connect(request, &NetRequestObjecet::loadSuccess, part, typedWorkBeingSaved(part));
    }
    if (m_release)
        QObject::connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    return request;
}
