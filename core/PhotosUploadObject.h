#pragma once

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QString>

// Uploads a list of pictures to the server, one multipart request per local
// file and one after the other. Pictures whose path is empty or already an
// address on a server are not sent; their url becomes their path. When every
// picture is done, successful or not, photosUpFinish carries the list in the
// order given with the server addresses filled in. A picture whose upload
// failed keeps the url the caller gave it (as a rule empty) and is named by
// failedPositions().
class PhotosUploadObject : public QObject
{
    Q_OBJECT

public:
    struct PhotosModel
    {
        int index = 0;
        QString title;
        QString path;   // a local file, or an address already on a server
        QString url;    // the server address, filled in by the upload
        bool hd = false;
        bool chosen = false;   // carried for the caller
        bool frist = false;    // carried for the caller (the cover picture)
    };

    explicit PhotosUploadObject(QObject *parent = nullptr);

    // Starts a batch; a batch still running is abandoned (its late results
    // are dropped). fields go with every file.
    void uploadPhotos(const QString &url, const QList<PhotosUploadObject::PhotosModel> &list,
                      const QMap<QString, QString> &fields = QMap<QString, QString>());
    // Positions in the list of the last photosUpFinish whose upload failed.
    QList<int> failedPositions() const { return m_failed; }
    // From now on the uploads show no alert of their own: a caller that tells
    // a failed batch in one warning takes the server's reason for a refused
    // picture from refusalReason().
    void tellNothing() { m_quiet = true; }
    // The server's reason for the first picture it refused in the last batch;
    // empty when none was refused with one.
    QString refusalReason() const { return m_refusal; }

    // Whether the path names a local file to send (not empty, not an address
    // on the vendor's servers or any http(s) address).
    static bool needsUpload(const QString &path);

signals:
    void photosUpFinish(QList<PhotosUploadObject::PhotosModel> list);
    // Right after photosUpFinish when the list holds exactly one picture.
    void singlePhotoUpFinish(PhotosUploadObject::PhotosModel photo);

private:
    void uploadNext();
    void finishIfDone();

    int m_finished = 0;
    QList<PhotosModel> m_list;
    QList<int> m_failed;
    QString m_refusal;
    bool m_quiet = false;
    QString m_url;
    QMap<QString, QString> m_fields;
    int m_next = 0;
    quint64 m_batch = 0;
};

Q_DECLARE_METATYPE(PhotosUploadObject::PhotosModel)
Q_DECLARE_METATYPE(QList<PhotosUploadObject::PhotosModel>)
