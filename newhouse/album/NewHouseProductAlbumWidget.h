#pragma once

#include "core/RecordId.h"
#include <QJsonValue>
#include <QMap>
#include <QStringList>
#include <QWidget>

class NewHouseAlbumBasePhotoWidget;
class NewHouseAlbumHuTypePhotoWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// The album tab of a project's detail: the house types and five photo
// albums, each kind behind a tab-like button with its count. "上传" opens
// the entry form of the kind shown; "下载" saves the kind's HD pictures into
// a folder the user picks, under free names made safe, never replacing a
// file, and says how many arrived.
class NewHouseProductAlbumWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NewHouseProductAlbumWidget(QWidget *parent = nullptr);

    void setProductId(RecordId id);
    RecordId productId() const { return m_id; }
    int currentPage() const { return m_page; }
    // The button of page 1 to 6.
    QRadioButton *kindButton(int page) const;
    NewHouseAlbumHuTypePhotoWidget *houseTypePage() const { return m_houseTypes; }
    // The photo list of page 2 to 6, or none while it was never shown.
    NewHouseAlbumBasePhotoWidget *photoPage(int page) const { return m_photoPages.value(page); }
    QPushButton *uploadButton() const { return m_upload; }
    QPushButton *downloadButton() const { return m_download; }
    // The album type of page 2 to 6 (0 for any other page).
    static int albumType(int page);

    // Saves the HD pictures of the current kind into folder; the files they
    // go to, in order.
    QStringList downloadPicsInto(const QString &folder);

public slots:
    void childWidgetSwitch();
    void setCurrentPage(int chooseIndex);
    void downloadCount();
    void dealData(QJsonValue result_value);
    void upPhoto();
    void addHuTypePhoto();
    void addBasePhoto();
    void downloadPicToLocal();

signals:
    // All downloads of one "下载" ended; arrived of total were saved.
    void downloadsEnded(int arrived, int total);

private:
    QStringList currentHdPhotos() const;

    RecordId m_id;
    int m_page = 1;
    QMap<int, QRadioButton *> m_buttons;
    NewHouseAlbumHuTypePhotoWidget *m_houseTypes = nullptr;
    QMap<int, NewHouseAlbumBasePhotoWidget *> m_photoPages;
    QStackedWidget *m_stack = nullptr;
    QPushButton *m_upload = nullptr;
    QPushButton *m_download = nullptr;
};
