#pragma once

#include "storage/HouseMessage_DataSqlTable.h"

#include "core/RecordId.h"

#include <QList>
#include <QWidget>

#include <memory>

class DayWorkHouseChooseItemView;
class HouseStoreSearch;
class QLineEdit;

namespace Ui {
class DayWorkChooseListForm;
}

// One tab of the daily report's house chooser: the first 30 valid listings
// of one kind (0 sale, 1 rent) that the user may see, searched in the local
// store off the GUI thread while the user types, each with a tick box. The
// chosen listings outlive every search and carry their row text in showText.
class DayWorkHouseChooseWidget : public QWidget
{
    Q_OBJECT

public:
    using Houses = QList<HouseMessage_DataSqlTable::HouseMessageData>;

    DayWorkHouseChooseWidget(int type, QWidget *parent = nullptr);
    ~DayWorkHouseChooseWidget() override;

    void setChooseList(const Houses &list);
    Houses chosenList() const { return chooseList; }
    QLineEdit *searchLine() const;
    QList<DayWorkHouseChooseItemView *> rows() const;
    bool isLoading() const;

    // The row title and info line of a listing as the chooser shows them.
    static QString titleOf(const HouseMessage_DataSqlTable::HouseMessageData &house);
    static QString infoOf(const HouseMessage_DataSqlTable::HouseMessageData &house);
    // The first 30 listings of kind (0 sale, 1 rent) matching the blank-
    // separated words of key, read on the calling thread.
    static Houses queryListings(int type, const QString &key);

signals:
    void chooseValueChange(DayWorkHouseChooseWidget::Houses list);
    // After the rows of a search were rebuilt.
    void rowsShown();

public slots:
    void downloadHouse(const QString &text);
    void showList();
    int judgeHouseIsChoose(RecordId id);

private:
    std::unique_ptr<Ui::DayWorkChooseListForm> ui;
    int houseType = 0;
    Houses houseList;
    Houses chooseList;
    HouseStoreSearch *storeSearch = nullptr;
};
