/*
 * Uploads a batch of pictures one at a time: uploadNext() walks the list, passes over entries with
 * nothing to send, starts one request and returns. That request's loadFinish counts the picture
 * and queues the next uploadNext(), until the list runs out and finishIfDone() emits the results.
 * The batch number, raised by uploadPhotos(), lets callbacks left from an abandoned batch
 * recognise themselves and start nothing.
 */
#include "core/PhotosUploadObject.h"

#include "core/ApiPaths.h"
#include "core/Branding.h"
#include "core/NetRequestObjecet.h"

#include <QPointer>
#include <QTimer>

#include <memory>

PhotosUploadObject::PhotosUploadObject(QObject *parent)
    : QObject(parent)
{
    static const bool registered = [] {
        qRegisterMetaType<PhotosUploadObject::PhotosModel>("PhotosUploadObject::PhotosModel");
        qRegisterMetaType<QList<PhotosUploadObject::PhotosModel>>("QList<PhotosUploadObject::PhotosModel>");
        return true;
    }();
    Q_UNUSED(registered)
}

bool PhotosUploadObject::needsUpload(const QString &path)
{
    return !path.isEmpty() && !isNetworkPictureAddress(path);
}

void PhotosUploadObject::uploadPhotos(const QString &url, const QList<PhotosUploadObject::PhotosModel> &list,
                                      const QMap<QString, QString> &fields)
{
    // Disconnecting the old requests below does not cancel a timer already queued for
    // uploadNext(); the new number does.
    ++m_batch;
    const auto stale = findChildren<NetRequestObjecet *>(QString(), Qt::FindDirectChildrenOnly);
    for (NetRequestObjecet *request : stale) {
        request->disconnect(this);
        request->deleteLater();
    }
    m_finished = 0;
    m_next = 0;
    m_list = list;
    m_failed.clear();
    m_refusal.clear();
    m_url = url;
    m_fields = fields;
    // An empty list, or one with no local file, emits photosUpFinish before this call returns, so
    // connect to it first.
    if (m_list.isEmpty()) {
        emit photosUpFinish(m_list);
        return;
    }
    uploadNext();
}

void PhotosUploadObject::uploadNext()
{
    // With a local file, a server address and a local file, the first call sends 0, the second
    // passes over 1 and sends 2, and the third finds m_next at 3 and finishes.
    while (m_next < m_list.size()) {
        const int position = m_next++;
        const QString path = m_list.at(position).path;
        if (!needsUpload(path)) {
            m_list[position].url = path;
            ++m_finished;
            continue;
        }

        auto *request = new NetRequestObjecet(this);
        if (m_quiet)
            request->disableAlerts();
        connect(request, &NetRequestObjecet::loadFail, this, [this, request](int code) {
            if (code == 405 && m_refusal.isEmpty())
                m_refusal = request->lastMessage();
        });
        // Shared by both handlers: fileUploadSuccess has to come before loadFinish, or the picture
        // is listed as failed.
        auto uploaded = std::make_shared<bool>(false);
        connect(request, &NetRequestObjecet::fileUploadSuccess, this, [this, position, uploaded](const QString &address) {
            // A success without an address leaves nothing to send on.
            if (address.isEmpty())
                return;
            m_list[position].url = withServerScheme(address);
            *uploaded = true;
        });
        const quint64 batch = m_batch;
        connect(request, &NetRequestObjecet::loadFinish, this, [this, request, position, uploaded, batch] {
            request->deleteLater();
            if (batch != m_batch)
                return;
            // A failed picture keeps the url the caller gave it.
            if (!*uploaded)
                m_failed << position;
            ++m_finished;
            // The next upload starts from the event loop: a request that ends
            // inside uploadFile() must not start another one inside itself.
            QTimer::singleShot(0, this, [this, batch] {
                if (batch == m_batch)
                    uploadNext();
            });
        });
        request->uploadFile(m_url, path, m_fields);
        return;
    }
    finishIfDone();
}

void PhotosUploadObject::finishIfDone()
{
    if (m_finished != m_list.size())
        return;
    m_finished = 0;
    // A slot on photosUpFinish may delete this object, so m_list is read again only if it still
    // exists.
    QPointer<PhotosUploadObject> self(this);
    emit photosUpFinish(m_list);
    if (self && m_list.size() == 1)
        emit singlePhotoUpFinish(m_list.first());
}
