#pragma once

#include "core/RecordId.h"
#include "core/PhotosUploadObject.h"
#include "storage/HouseMessage_DataSqlTable.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class HouseDescribeChoosePhotoView;
class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressIndicator;
class QPushButton;
class QStackedWidget;
class QTextEdit;
class ShowAdsWidget;
class TagShowView;

namespace Ui {
class HouseDetailDescribeEditWidget;
}

// One entry of the description editor's photo list.
struct DescribePhotoItem
{
    bool frist = false;    // the cover of the description
    bool chosen = false;   // part of the description
    QString title;
    QString url;           // a server address, or a local file not yet uploaded
};

// The editor of a listing's title, description text, tags and description
// photos with one cover. Saving uploads the local photos, saves the
// description and synchronises the local store before it reports success.
class HouseDetailDescribeEditWidget : public QWidget
{
    Q_OBJECT

public:
    HouseDetailDescribeEditWidget(int types, QWidget *parent = nullptr);
    ~HouseDetailDescribeEditWidget() override;

    void setHouseData(const HouseMessage_DataSqlTable::HouseMessageData &house);

    static constexpr int kMaxPhotos = 30;

    QList<DescribePhotoItem> photoList() const { return photos; }
    int pendingCompressions() const { return pending; }
    bool photoListLoaded() const { return photosLoaded; }
    QList<DescribePhotoItem> chosenPhotos() const;
    // The JSON text of the chosen photos as the save sends it.
    static QString describesPictureJson(const QList<PhotosUploadObject::PhotosModel> &list);
    QList<HouseDescribeChoosePhotoView *> tiles() const { return chooseTiles; }
    // Adds a local picture as compression would.
    void appendLocalPhoto(const QString &path, const QString &title);
    // Compresses the chosen files off the GUI thread and adds them.
    void addLocalFiles(const QStringList &files);
    // The title a chosen file takes.
    static QString photoNameOf(const QString &path);

signals:
    void editSuccess();

public slots:
    void downloadHousePic();
    void dealHousePhotosData(const QJsonValue &value);
    void choosePic();
    void compressionResult(const QString &address, const QVariant &value);
    void deal_addTag();
    void coverSet(int index);
    void showQuanJinTutorial();
    void submitPhoto();

private:
    void refreshPhotoGrid();
    void refreshDescribePhotos();
    int indexOfPhoto(const DescribePhotoItem &item) const;
    void markPhotoChosen(const PictureItem &picture);
    void submitDescription(const QList<PhotosUploadObject::PhotosModel> &list);
    void stopOverlay(QPointer<QProgressIndicator> &overlay);

    int types = 0;
    RecordId houseId;
    HouseMessage_DataSqlTable::HouseMessageData houseData;
    QList<DescribePhotoItem> photos;
    int pending = 0;
    bool photosLoaded = false;
    // A save runs (photos going up, then the description): a second press
    // waits for it.
    bool saving = false;
    QList<HouseDescribeChoosePhotoView *> chooseTiles;
    QList<QWidget *> gridFillers;
    QPointer<QProgressIndicator> rightOverlay;
    QPointer<QProgressIndicator> wholeOverlay;
    std::unique_ptr<Ui::HouseDetailDescribeEditWidget> ui;

};
