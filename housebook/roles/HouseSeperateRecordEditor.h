#pragma once

#include "core/RecordId.h"
#include "core/PhotosUploadObject.h"
#include "widgets/pickers/SaleOrRentPutUpChooseWidget.h"

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>

class PhotoCompressionPool;
class QProgressIndicator;
class ShowAdsWidget;

// What the entrust, exclusive and deal record editors share: pictures are
// compressed as soon as they are chosen, on at most as many threads as there
// are processors, and uploaded only when the agent submits; then the record
// is posted with the pictures' server addresses.
//
// An upload that fails stops the submission with a message and keeps every
// input; pictures that did arrive are remembered, so a second submission
// sends only what is still missing and never files an empty address.
// Closing the editor while pictures are being compressed stops the workers
// and drops their results.
class HouseSeperateRecordEditor : public QWidget
{
    Q_OBJECT

public:
    explicit HouseSeperateRecordEditor(QWidget *parent = nullptr);
    ~HouseSeperateRecordEditor() override;

    // The listing the record belongs to.
    void setItemId(RecordId id);
    // Pictures chosen but not yet compressed.
    int pendingCompressions() const { return pending; }
    // Whether a submission is on its way (further clicks are ignored).
    bool submitting() const { return busy; }
    // The fields of the last record posted.
    QMap<QString, QString> sentBody() const { return lastSent; }
    // The compressed contract photos of the strip, in the order they finished.
    QStringList contractPhotos() const { return stripPaths; }

signals:
    void submitSuccess();

protected:
    // Queues a picture for compression.
    void compress(const QString &file, const QVariant &value);
    // A compressed picture of a slot (the newest one chosen for it).
    virtual void compressed(const QString &path, int type) = 0;

    // The strip of contract photos (entrust and exclusive editors).
    void addStripPhotos(const QStringList &files, ShowAdsWidget *strip);
    void loadStrip(ShowAdsWidget *strip);

    // Uploads items (skipping pictures that arrived before) under the
    // editor's busy overlay; calls finish with the list once every picture
    // has a server address, or stops with a message.
    void uploadPictures(const QList<PhotosUploadObject::PhotosModel> &items, const QString &waitText,
                        std::function<void(const QList<PhotosUploadObject::PhotosModel> &)> finish);
    // Posts fields to path; submitSuccess() follows the server's yes.
    void postRecord(const QString &path, const QMap<QString, QString> &fields);
    // The picker of an existing contract in a pop-up.
    void openContractPicker(const QString &title, const SaleOrRentPutUpChooseWidget::ChooseData &data,
                            std::function<void(const QVariantMap &)> chosen);
    // Takes the contract a picker chose; false, said as a broken reply, for
    // a row without an id, which is never filed as contract 0.
    bool takeContract(const QVariantMap &model);
    // picturecontent of the body as a map, and written back compactly.
    QVariantMap pictureContent() const;
    void setPictureContent(const QVariantMap &map) { body.insert(QStringLiteral("picturecontent"), compactJson(map)); }
    static QString compactJson(const QVariantMap &map);
    // The pictures chosen one at a time: shows the busy overlay on the slot
    // while the picture is compressed.
    void compressInto(QWidget *slot, const QString &file, int type);

    static QString pictureFolder();
    static QStringList pickPictures(QWidget *parent, bool several);
    static QString joinAddresses(const QList<PhotosUploadObject::PhotosModel> &list, int index);

    // itemid, and the single pictures by their local files while editing.
    QMap<QString, QString> body;
    QMap<QString, QString> lastSent;
    int pending = 0;
    RecordId contractId;
    QStringList stripPaths;

private:
    PhotoCompressionPool *pool = nullptr;
    int stripPending = 0;
    QPointer<QProgressIndicator> stripOverlay;
    QPointer<ShowAdsWidget> stripWidget;
    QHash<int, QPointer<QProgressIndicator>> slotOverlays;
    QHash<int, int> slotSequence;
    int sequence = 0;
    QPointer<QProgressIndicator> submitOverlay;
    QHash<QString, QString> arrived;   // local picture -> its server address
    bool busy = false;
};
