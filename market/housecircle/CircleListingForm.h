#pragma once

#include "CircleFormRules.h"

#include "core/PhotosUploadObject.h"
#include "core/RecordId.h"
#include "widgets/popups/FieldRefusal.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class AddLinkPeopleView;
class CustomComboBox;
class HouseDetailPictureListWidget;
class PhotoCompressionPool;
class QProgressIndicator;

// What the circle's sale and rent publishing forms share: the estate, the
// building, location and contact rows, the pickers, the photos and the
// submission. The two forms build their designer forms and hand over here;
// the widgets are reached by their object names, which both forms share
// (the sale form adds certificate, ownership and garage, the rent form
// payment, rent way, move-in time and facilities).
class CircleListingForm : public QWidget
{
    Q_OBJECT

public:
    struct Photo
    {
        QString name;
        QString url;   // a local file until it is uploaded, then the server address
    };

    // Fills the form from a circle listing record; with edit the form saves
    // the listing (its id) instead of publishing a new one.
    void setEditData(const QVariantMap &record, bool edit, bool reselectEstate = false);

    bool isRent() const { return rent; }
    bool isEdit() const { return edit; }
    const QList<Photo> &photos() const { return photoList; }
    int pendingCompressions() const { return pending; }
    // The values a submission would send now.
    circleform::Values collectValues() const;
    // Photos the last upload could not send (by name).
    QStringList failedPhotos() const { return failedNames; }
    // Adds photos as if chosen in the file dialog (compressed first).
    void addPhotoFiles(const QStringList &chosen);

signals:
    void addHouseCircleSuccess();

public slots:
    void deal_chooseXiaoQu();
    void sureButtonClick();
    void choosePic();

public:
    ~CircleListingForm() override;

protected:
    CircleListingForm(bool rent, QWidget *parent);
    // After the designer form is built.
    void setUpForm();

private:
    template<typename T>
    T *w(const char *name) const { return findChild<T *>(QLatin1String(name)); }
    void fillCombos();
    void setDistricts(const QList<QVariantMap> &districts);
    void areaChosen(int index);
    void estateChosen(const QVariantMap &estate);
    void fillBuildings(const QStringList &buildings, const QString &keep);
    static QStringList archiveBuildings(RecordId myid);
    // The names the building box offers for an estate: its own list (an
    // array or its JSON text), else its archive's.
    static QStringList estateBuildings(const QVariantMap &chosen);
    void addBuildingByHand();
    void kindChosen(int kind);
    void addContactRow(const QVariantMap &contact);
    void openPicker(const QString &title, const QStringList &options, const QStringList &chosen,
                    const std::function<void(const QStringList &)> &done);
    void photoCompressed(const QString &address, const QVariant &value);
    // counted: the title says how many photos there are; a new form keeps
    // the form's bare title until its first photos are laid out.
    void showPhotos(bool counted = true);
    void uploadPhotos();
    void photosUploaded(const QList<PhotosUploadObject::PhotosModel> &list);
    void submitData();
    void stopBusy();
    // The first field values cannot be published with, as the form shows it.
    FieldRefusal refusal(const circleform::Values &values) const;

    bool rent = false;
    bool edit = false;
    RecordId listingId;
    QString recordUnit;
    bool unitChanged = false;
    QString shownBuilding;   // the building shown before "手动添加" was picked
    QVariantMap estate;
    QList<QVariantMap> districtList;
    QList<AddLinkPeopleView *> contactRows;
    QList<Photo> photoList;
    QList<QPointer<HouseDetailPictureListWidget>> tiles;
    // Holds the right half of the grid while one photo shows.
    QPointer<QWidget> tileFiller;
    QStringList failedNames;
    int pending = 0;
    int photoSerial = 0;
    bool sending = false;
    PhotoCompressionPool *compression = nullptr;
    PhotosUploadObject *uploader = nullptr;
    QPointer<QProgressIndicator> busy;
    QPointer<QProgressIndicator> photoBusy;
};
