#pragma once

#include "microsite/adverts/MicroWebSite_ScrollAds_Model.h"

#include <QJsonValue>
#include <QPointer>
#include <QWidget>

#include <memory>

class LatestRequest;
class QProgressIndicator;

namespace Ui {
class MicroWebsiteScrollAdsWidget;
}

// The carousel adverts of the micro website in the server's order; a
// manager or a holder of item 69 adds, modifies, deletes and moves them.
// Every change reloads the list.
class MicroWebsiteScrollAdsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MicroWebsiteScrollAdsWidget(QWidget *parent = nullptr);
    ~MicroWebsiteScrollAdsWidget() override;

    QList<MicroWebSite_ScrollAds_Model::ListData> adverts() const { return adList; }
    QList<QWidget *> rows() const;
    void deleteScrollPhoto(RecordId id);
    void modifyScrollPhoto(MicroWebSite_ScrollAds_Model::ListData advert);
    void moveUp(RecordId id);
    void moveDown(RecordId id);

public slots:
    void addScrollPhoto();
    void downloadDataList();
    void deal_dataList(QJsonValue value);
    void showListview();

private:
    void move(RecordId id, int direction);
    // The advert last moved, kept in view when the list comes back.
    RecordId movedId;

    std::unique_ptr<Ui::MicroWebsiteScrollAdsWidget> ui;
    QList<MicroWebSite_ScrollAds_Model::ListData> adList;
    LatestRequest *request = nullptr;
    QPointer<QProgressIndicator> busy;
};
