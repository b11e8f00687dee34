#pragma once

#include "core/RecordId.h"
#include "widgets/requests/RecordStep.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class HouseCircleDetailWidget;
}

#include "widgets/listing/HouseBookDetailFollowHistoryWidget.h"
#include "widgets/media/CityHouseDetailPhotosWidget.h"

class TagChipRow;

// The detail of one house-circle listing: title and address lines, nineteen
// values, tag chips, contacts, commission share and remark; on the right the
// follow-ups (read only) and the photos. "上一条" and "下一条" page through
// the rows of the list's page, and the list follows through rowChange. The
// title line's buttons collect the listing, open its map, and edit an own
// listing or copy another agency's into the house book.
class HouseCircleDetailWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HouseCircleDetailWidget(QWidget *parent = nullptr);
    ~HouseCircleDetailWidget() override;

    // Shows the listing at row of ids (the list's page): type 0 sale, else rent.
    void setHouseList(int type, int row, const RecordIds &ids);

    QVariantMap record() const { return houseData; }
    int currentRow() const { return step.row(); }
    RecordId currentId() const { return step.id(); }
    HouseBookDetailFollowHistoryWidget *followView() const { return followWidget; }
    CityHouseDetailPhotosWidget *photoStrip() const { return photoWidget; }
    const TagChipRow *tagChips() const { return chips; }
    // The map page last opened (its address), for tests.
    QString lastMapUrl() const { return mapUrl; }

    // Opens the edit form of an own listing (sale or rent); installed by the
    // family's registration, so the detail does not depend on the forms.
    using EditOpener = std::function<QWidget *(QWidget *host, const QVariantMap &record, int type,
                                               std::function<void()> saved)>;
    static void setEditOpener(EditOpener opener);

signals:
    void rowChange(int page);
    void addHouseToHouseBookSuccess();

public slots:
    void setCurrentPage(int chooseIndex);
    void lastPage();
    void nextPage();
    void collocteHouse();
    void houseMapShow();
    void editButtonClick();
    void modifyHouseCircle();
    void editToHouseBook();

private:
    void dealHouseDetail(const QJsonValue &value);
    void showData();
    void showHouseTag(const QString &tags);
    void collocteHousePicShow();
    void dealPhotodata();
    int objectType() const;

    std::unique_ptr<Ui::HouseCircleDetailWidget> ui;
    int listType = 0;
    QVariantMap houseData;
    RecordStep<RecordId> step;
    RecordIds ids;
    QPointer<HouseBookDetailFollowHistoryWidget> followWidget;
    QPointer<CityHouseDetailPhotosWidget> photoWidget;
    TagChipRow *chips = nullptr;
    bool collecting = false;
    QString mapUrl;
};

// The house-book record of a circle listing (what the copy hands the house
// book's form): the listing's keys, district and area by name, contacts as
// JSON text and the photos joined with ",".
QVariantMap houseBookRecordOf(const QVariantMap &circleRecord);
