#pragma once

#include "widgets/media/HouseBookPhotos_Model.h"

#include "storage/HouseMessage_DataSqlTable.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QWidget>

class FileExport;
class NewHouseAlbumBasePhotoView;
class QPushButton;
class QRadioButton;
class ScrollListWidget;

// The survey photos of a listing grouped by room category and its video,
// under a bar of category buttons; deletes, uploads a video, opens the photo
// editor and exports every picture and the video into a folder.
class HouseDetailSecondPageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HouseDetailSecondPageWidget(QWidget *parent = nullptr);

    void setHouseData(const HouseMessage_DataSqlTable::HouseMessageData &house, bool reload);

    QList<HouseBookPhotos_Model::Category> categories() const { return categoryList; }
    QRadioButton *categoryButton(int type) const;
    ScrollListWidget *listView() const { return m_listView; }
    // The addresses an export saves, in order.
    QStringList exportAddresses() const;
    // Exports into folder without asking (the dialog's answer).
    FileExport *exportTo(const QString &folder);
    bool mayEdit() const;
    bool mayExport() const;
    // The folder chooser, replaceable in tests.
    static std::function<QString(QWidget *)> &folderChooser();

public slots:
    void downloadPhotos();
    void dealData(const QJsonValue &result_value);
    void loadView();
    void deletePhoto(RecordId id, const QVariantMap &map);
    void clickItem(RecordId id, const QVariantMap &map);
    void addOrEditClick();
    void addHouseVideo();
    void addBasePhoto();
    void downloadPicToLocal();
    QWidget *getItemWidget(int type);

private:
    void styleButtons(bool enabled);
    void syncStore();

    HouseMessage_DataSqlTable::HouseMessageData houseData;
    QList<HouseBookPhotos_Model::Category> categoryList;
    QList<NewHouseAlbumBasePhotoView *> tileList;
    QList<QRadioButton *> buttons;   // by type 0..7
    QPushButton *pushButton_download = nullptr;
    QPushButton *pushButton_upPhoto = nullptr;
    ScrollListWidget *m_listView = nullptr;
};
