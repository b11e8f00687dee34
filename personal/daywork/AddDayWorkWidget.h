#pragma once

#include "storage/HouseMessage_DataSqlTable.h"

#include "DayWorkPeople.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class AddDayWorkWidget;
}

// The agent's daily report: eight items picked in choosers (new listings,
// new customers, viewing customers, accompanied viewings, hosted and key
// listings, signed contracts, contract follow-up steps), three texts, the
// approvers and the copy recipients; sent to app/nissinadd as a report of
// type 0 whose content holds fifteen item groups in a fixed order.
class AddDayWorkWidget : public QWidget
{
    Q_OBJECT

public:
    using Houses = QList<HouseMessage_DataSqlTable::HouseMessageData>;
    explicit AddDayWorkWidget(QWidget *parent = nullptr);
    ~AddDayWorkWidget() override;

    // The report content as sent: the compact JSON array of the fifteen groups.
    QString reportContent() const;
    QList<QVariantMap> approvers() const { return people.approvers; }
    QList<QVariantMap> copies() const { return people.copies; }

signals:
    void addDayWorkSuccess();

public slots:
    void defalutValueSet();
    void chooseAddNewHouse() { chooseHouse(1); }
    void chooseKeyHouse() { chooseHouse(2); }
    void chooseHouseHosting() { chooseHouse(3); }
    void chooseAccompanyLook() { chooseHouse(4); }
    void chooseHouse(int type);
    void chooseAddNewCustomer() { chooseCustomer(); }
    void chooseCustomer();
    void chooseTakeLookHouse() { chooseCustomerTakeLook(1); }
    void chooseCustomerTakeLook(int type);
    void chooseSignContract() { chooseContract(); }
    void chooseContract();
    void chooseContractFollow() { chooseContractStep(); }
    void chooseContractStep();
    void chooseReviewPeople() { choosePeople(1); }
    void chooseCopyPeople() { choosePeople(2); }
    void choosePeople(int type);
    void submitClick();
    void submitSuccess();

private:
    void showCounts();

    std::unique_ptr<Ui::AddDayWorkWidget> ui;
    Houses newHouseSaleList, newHouseRentList;
    QList<QVariantMap> newCustomerSaleList, newCustomerRentList;
    Houses keyHouseSaleList, keyHouseRentList;
    QList<QVariantMap> signContractSaleList, signContractRentList;
    Houses houseHostingSaleList, houseHostingRentList;
    QList<QVariantMap> takeLookSaleList, takeLookRentList;
    Houses accompanyLookSaleList, accompanyLookRentList;
    QList<QVariantMap> contractFollowList;
    daywork::PeopleChoice people;

    bool m_sending = false;
};
