#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

class FileExport;
class ImageShowLabel;
class OmitLabel;
class QLabel;
class QProgressIndicator;
class QPushButton;
class QStackedWidget;
class ShowAdsWidget;

// The estate of the shown listing as the local estate table holds it: its
// facts, listing counts, gallery and, on the right, the building map and the
// estate's history. Edits, deletes (or merges), uploads and exports photos.
class HouseDetailThirdPageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HouseDetailThirdPageWidget(QWidget *parent = nullptr);

    void hideTurnButtons();
    QVariantMap record() const { return m_record; }
    QStringList pictureList() const;
    QString nameText() const;
    QString labelText(const char *objectName) const;
    // Exports the gallery into folder without asking.
    FileExport *exportTo(const QString &folder);
    static QString markerFor(const QVariantMap &estate);
    static QString escapedName(const QVariantMap &estate);

signals:
    void lastHouse();
    void nextHouse();
    void deleteSuccess();

public slots:
    void loadCommunity(RecordId id);
    void deal_DownloadPic();
    void deal_UpPic();
    void chooseUpdatePhoto(const QString &file);
    void compressionResult(const QString &file);
    void createEditWidget();
    bool haveLoudongUnMark();
    void clickCommunityPhoto(int index);
    void updataLocalSuccess(int type);
    void deleteButtonClick();
    void downloadCommunityHouseCount(RecordId id);
    void dealHouseCount(const QJsonValue &value);
    void deleteCommunity(RecordId id);
    void chooseDealCommunity(RecordId id);
    void reloadRecord();
    void tellDeleted();

private:
    void showCommunityMessage();
    void showCommunityPhotos();
    void setCurrentPage(int page);
    void stopBusy();

    QVariantMap m_record;
    // The estate a delete was confirmed for and the estate a photo was chosen
    // for: the page may show another one by the time the count or the
    // compressed photo arrives.
    RecordId m_deletingId;
    QString m_deletingName;
    RecordId m_photoEstateId;
    QPointer<QProgressIndicator> busy;
    QWidget *mapPage = nullptr;
    QWidget *historyPage = nullptr;
    bool canEdit = false;
    bool canDelete = false;

    QLabel *nameLabel = nullptr;
    QLabel *onameLabel = nullptr;
    QPushButton *pushButton_delete = nullptr;
    QPushButton *editPushButton = nullptr;
    QLabel *desLabel = nullptr;
    OmitLabel *adressLabel = nullptr;
    QLabel *factLabels[12] = {};
    QLabel *label_remark = nullptr;
    QPushButton *downloadPushButton = nullptr;
    QPushButton *upPicPushButton = nullptr;
    ShowAdsWidget *communityPhotoWidget = nullptr;
    QPushButton *lastPushButton = nullptr;
    QPushButton *nextPushButton = nullptr;
    QPushButton *btn_1 = nullptr;
    QPushButton *btn_2 = nullptr;
    QStackedWidget *stackedWidget = nullptr;
};
