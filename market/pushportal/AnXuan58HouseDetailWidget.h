#pragma once

#include "PortalRecords.h"

#include "widgets/requests/RecordStep.h"

#include <QJsonValue>
#include <QWidget>

#include <memory>

class QLabel;
class TagChipRow;

namespace Ui {
class AnXuan58HouseDetailWidget;
}

// One listing published on the portal: title, estate, address, links, the
// information lines, tags, the three texts and the photos. Anybody claims
// it and opens the house-book listing it came from; a manager records its
// deal and modifies it. "上一条" and "下一条" step through the list's page.
class AnXuan58HouseDetailWidget : public QWidget
{
    Q_OBJECT

public:
    AnXuan58HouseDetailWidget(int kind, QWidget *parent = nullptr);
    ~AnXuan58HouseDetailWidget() override;

    const AnXuan58HouseDetail_Model::DetailData &detail() const { return detailData; }
    int row() const { return step.row(); }
    // Links open in the system's browser.

public slots:
    void childWidgetSwitch();
    void setCurrentPage(int chooseIndex);
    void loadHouseIds(int currentRow, QStringList idList);
    void downloadDetailData();
    void dealDetailData(const QJsonValue &value);
    void urlClick(const QString &url);
    void showDetail();
    void showHouseTag(const QString &tags);
    void loadPhoto(const QList<AnXuan58HouseDetail_Model::PhotosItem> &list);
    void houseDetail();
    void editClick();
    void renLingClick();
    void rengLing();
    void chengjiaoClick();
    void chengjiao();
    void lastPage();
    void nextPage();

private:
    // Asks for the listing of the step's asked row.
    void requestDetail();

    std::unique_ptr<Ui::AnXuan58HouseDetailWidget> ui;
    int kind = 0;
    QStringList idList;
    RecordStep<QString> step;
    AnXuan58HouseDetail_Model::DetailData detailData;
    TagChipRow *tagChips = nullptr;
    QList<QWidget *> photoWidgets;
};
