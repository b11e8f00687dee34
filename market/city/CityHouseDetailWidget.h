#pragma once

#include "core/RecordId.h"
#include "widgets/requests/RecordStep.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class CityHouseDetailWidget;
}

class CityHouseDetailPhotosWidget;
class HouseBookDetailFollowHistoryWidget;
class LatestRequest;
class QProgressIndicator;
class TagChipRow;

// One public listing of the city with its follow-ups and photos, paged over
// the rows of the table it was opened from. The listing can be collected,
// found on the city map and copied into the house book (or, once copied,
// its house-book listing opened).
class CityHouseDetailWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CityHouseDetailWidget(QWidget *parent = nullptr);
    ~CityHouseDetailWidget() override;

    // Shows the listing of row currentRow of idList.
    void loadHouseIds(int currentRow, const RecordIds &idList);

    QVariantMap detail() const { return houseData; }
    RecordId currentId() const { return step.shown() ? step.id() : RecordId(); }
    int row() const { return step.row(); }
    QString lastMapAddress() const { return mapAddress; }

signals:
    void rowChange(int page);
    void editSuccess();

public slots:
    void deal_HouseDetail(const QJsonValue &resultValue);
    void collocteHouse();
    void houseEdit();
    void houseMapShow();
    void lastPage();
    void nextPage();

private:
    void showData();
    void collocteHousePicShow();
    // Turns the collect state shown, once the server turned it.
    void colloctHouseSuccess();
    void showPhotos();
    void setCurrentPage(int chooseIndex);

    std::unique_ptr<Ui::CityHouseDetailWidget> ui;
    QVariantMap houseData;
    RecordStep<RecordId> step;
    RecordIds ids;
    QString mapAddress;
    LatestRequest *request = nullptr;
    TagChipRow *chips = nullptr;
    QPointer<HouseBookDetailFollowHistoryWidget> followPage;
    QPointer<CityHouseDetailPhotosWidget> photoPage;
    QPointer<QProgressIndicator> busy;
    bool collecting = false;
};
