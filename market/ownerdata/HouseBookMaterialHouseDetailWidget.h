#pragma once

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include "core/RecordId.h"
#include "widgets/requests/RecordStep.h"

#include <memory>

namespace Ui {
class HouseBookMaterialHouseDetailWidget;
}

class HouseBookDetailFollowHistoryWidget;
class LatestRequest;
class QProgressIndicator;

// One owner data record as zb/detail gives it, stepping through the ids of
// the list's current page: its follow-ups, an edit in the entry form (its
// publisher or a manager), its place on the city map and a copy into the
// house book as a new sale listing (right item 7 or a manager). The record
// shown changes only when a new one has arrived whole.
class HouseBookMaterialHouseDetailWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HouseBookMaterialHouseDetailWidget(QWidget *parent = nullptr);
    ~HouseBookMaterialHouseDetailWidget() override;

    // Kind 0 sale, any other rent; shows the record at index of ids.
    void setHouseList(int kind, int index, const RecordIds &ids);

    QVariantMap record() const { return houseData; }
    QString lastMapAddress() const { return mapAddress; }

signals:
    void rowChange(int page);
    void addHouseToHouseBookSuccess();
    // The record was changed through the entry form.
    void recordChanged();

public slots:
    void setCurrentPage(int chooseIndex);
    void lastPage();
    void nextPage();
    void houseMapShow();
    void modifyHouseMaterial();
    void editToHouseBook();

private:
    void deal_HouseDetail(const QJsonValue &resultValue);
    void showData();
    void showData_Sale();

    std::unique_ptr<Ui::HouseBookMaterialHouseDetailWidget> ui;
    int houseType = 0;
    QVariantMap houseData;
    // The row and id shown, committed when a step's record arrives.
    RecordStep<RecordId> step;
    RecordIds idList;
    QString mapAddress;
    QPointer<HouseBookDetailFollowHistoryWidget> followWidget;
    LatestRequest *request = nullptr;
    QPointer<QProgressIndicator> busy;
};
