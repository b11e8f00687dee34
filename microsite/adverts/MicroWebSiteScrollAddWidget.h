#pragma once

#include "microsite/adverts/MicroWebSite_ScrollAds_Model.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class PhotoCompressionPool;
class QProgressIndicator;
class SaleOrRentPutUpChooseWidget;

namespace Ui {
class MicroWebSiteScrollAddWidget;
}

// Adds a carousel advert, or changes one after setEditData(): a picture
// and a link (none, a new-house project, a sale or rent listing of the
// site, a job posting, each or its list page, or the company profile). The
// picture is compressed on the dialog's own pool and uploaded on submit;
// a picture already on the server is not sent again.
class MicroWebSiteScrollAddWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MicroWebSiteScrollAddWidget(QWidget *parent = nullptr);
    ~MicroWebSiteScrollAddWidget() override;

    void setEditData(const MicroWebSite_ScrollAds_Model::ListData &advert);
    // Compresses file as a pick does.
    void pickPicture(const QString &file);
    // Opens the chooser of link kind type (1 to 4); null for any other.
    SaleOrRentPutUpChooseWidget *openChooser(int type);

    RecordId advertId() const { return id; }
    int linkType() const { return type; }
    RecordId linkItem() const { return itemid; }
    QString linkTitle() const { return title; }
    QString picture() const { return photo; }
    bool chooserRowShown() const;

signals:
    void addSuccess();

public slots:
    void choosePhoto();
    void compressionResult(QString path);
    void typeActivedIndex(int index);
    void chooseClick();
    void chooseNewHouse();
    void chooseSaleHouse();
    void chooseRentHouse();
    void chooseZhaoPin();
    void submitData();

private:
    void submitAdvert();
    void setChooserText(const QString &text);

    std::unique_ptr<Ui::MicroWebSiteScrollAddWidget> ui;
    bool compressing = false;
    QPointer<QProgressIndicator> photoIndicator;
    QPointer<QProgressIndicator> submitIndicator;
    RecordId id;
    QString photo;
    int type = 0;
    RecordId itemid;
    QString title;
    PhotoCompressionPool *pool = nullptr;
    bool saving = false;
};
