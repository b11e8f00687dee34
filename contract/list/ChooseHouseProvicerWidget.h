#pragma once

#include "storage/HouseMessage_DataSqlTable.h"

#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class ScrollListWidget;

// One listing in the linked-listing chooser: the listing's place and who
// provided it, and a button to look at the listing.
class ChooseHouseProvicerItemView : public QWidget
{
    Q_OBJECT
public:
    using House = HouseMessage_DataSqlTable::HouseMessageData;

    explicit ChooseHouseProvicerItemView(QWidget *parent = nullptr);
    void setHouseData(const House &model);

    QLabel *nameLabelWidget() const { return nameLabel; }
    QPushButton *detailButton() const { return pushButton; }
    House houseData() const { return house; }

signals:
    void clickItem(HouseMessage_DataSqlTable::HouseMessageData model);
    void goToHouseDetail(HouseMessage_DataSqlTable::HouseMessageData model);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    House house;
    QLabel *nameLabel = nullptr;
    QPushButton *pushButton = nullptr;
};

// The chooser of the listing a contract is linked to: a search over the
// local listing copy (kind 5 sale, 6 rent listings) and the matches, then
// the entry "签约人提供" for a listing the signing agent provided.
class ChooseHouseProvicerWidget : public QWidget
{
    Q_OBJECT
public:
    using House = HouseMessage_DataSqlTable::HouseMessageData;

    ChooseHouseProvicerWidget(int houseKind, QWidget *parent = nullptr);
    ~ChooseHouseProvicerWidget() override;

    // The entry standing for a listing the signing agent provided.
    static House signerEntry();
    // "%1%2%3%4" of estate, building, unit part and room: the unit part is
    // "-unit-", or "#" for the unit -1 (no unit).
    static QString houseText(const House &house);
    static QString unitPart(const QString &unitNo);

    QList<House> results() const { return resultList; }
    QLineEdit *searchEdit() const { return lineEdit; }
    ScrollListWidget *listWidget() const { return resultListWidget; }

public slots:
    void deal_textChange(const QString &txt);

signals:
    void choosePeople(HouseMessage_DataSqlTable::HouseMessageData model);

private:
    // Hands the listing back; the form it goes into holds it as work.
    void choose(const HouseMessage_DataSqlTable::HouseMessageData &house);
    void openDetail(const House &house);

    int kind;
    QList<House> resultList;
    QLineEdit *lineEdit = nullptr;
    QToolButton *toolButton = nullptr;
    ScrollListWidget *resultListWidget = nullptr;
};
