#pragma once

#include "storage/HouseMessage_DataSqlTable.h"
#include "widgets/pickers/NewHouseList_Model.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class AddTakeLookHouseItemView;

class LatestRequest;
class HouseStoreSearch;
class QLabel;
class QLineEdit;
class QProgressIndicator;
class QToolButton;
class ScrollListWidget;

// The house clicked in the viewing house chooser.
struct ChooseItemModel
{
    RecordId id;
    QString title;
};
Q_DECLARE_METATYPE(ChooseItemModel)

// Picks the one house shown on a viewing: listings of the local store (house
// kind 1 sale, 2 rent) or new-house projects of the server (3), filtered by
// the search line while the user types. The local query runs on a worker
// thread and the server search keeps only its newest request, so typing
// never waits and an older answer never replaces a newer one.
class AddTakeLookHouseFromHouseBookWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AddTakeLookHouseFromHouseBookWidget(QWidget *parent = nullptr);
    ~AddTakeLookHouseFromHouseBookWidget() override;

    void setHouseType(int type);
    int houseType() const { return houseKind; }
    QLineEdit *searchLine() const { return lineEdit; }
    QList<AddTakeLookHouseItemView *> rows() const;

    // The row text of a listing: "翠湖苑 3-2-301室 89.5平 120万".
    static QString listingText(const HouseMessage_DataSqlTable::HouseMessageData &house);

signals:
    void chooseHouse(ChooseItemModel model);
    // After every rebuild of the rows (tests wait for it).
    void rowsShown();

public slots:
    void searcharKeyWord(const QString &txt);
    void dealNewHouseData(const QJsonValue &value);
    void showHouseBooKHouseList();
    void showNewHouseList();

private:
    int houseKind = 1;
    HouseStoreSearch *storeSearch = nullptr;
    QList<HouseMessage_DataSqlTable::HouseMessageData> houseList;
    QList<NewHouseList_Model::ListData> newHouseList;
    // What each shown row chooses, in the order shown.
    QList<ChooseItemModel> shownChoices;
    QLineEdit *lineEdit = nullptr;
    QToolButton *toolButton = nullptr;
    ScrollListWidget *resultListWidget = nullptr;
    LatestRequest *projectRequest = nullptr;
    QPointer<QProgressIndicator> overlay;
};
