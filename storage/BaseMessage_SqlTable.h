#pragma once

#include "BaseSqlObject.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// The company's dictionaries and module settings: the single row (id 1) of
// "basemessage_16" in the user database, mostly JSON texts.
//
// Every getter takes the row map last: an empty map is first filled from the
// table, a filled one is used unchanged, so a caller that passes one map to
// several getters reads the table once. A stored value of the wrong shape
// gives the getter's empty result, never an error.
class BaseMessage_SqlTable : public BaseSqlObject
{
    Q_OBJECT
public:
    explicit BaseMessage_SqlTable(QObject *parent = nullptr);

    static QString tableName();
    // The columns in table order; readMessage names values by this order.
    static QStringList columnNames();

    // Writes one column of row 1; false for a column the table does not know.
    bool updateValue(QString column, QVariant value);
    // Row 1 as column name -> value; empty when there is no such row.
    QVariantMap readMessage();

    QList<QVariantMap> getZhuangXiuList(QVariantMap &row);
    QList<QVariantMap> getFangChanList(QVariantMap &row);
    QList<QVariantMap> getHouseTypeList(QVariantMap &row);
    QList<QVariantMap> getTagList(QVariantMap &row);
    QList<QVariantMap> getHuTypeList(QVariantMap &row);
    QList<QVariantMap> getAreaList(QVariantMap &row);
    // Every district's areas in one list, each tagged with area_id,
    // area_name, area_lng and area_lat of its district.
    QList<QVariantMap> getAllAreaList(QVariantMap &row);
    QList<QVariantMap> getJobList(QVariantMap &row);

    // Comma-separated columns: empty parts are kept, so an empty column
    // gives a list of one empty text.
    QStringList getProperty1List(QVariantMap &row);
    QStringList getProperty2List(QVariantMap &row);
    QStringList getTrafficList(QVariantMap &row);
    QStringList getRentTagList(QVariantMap &row);
    QStringList getSaleTagList(QVariantMap &row);
    QStringList getPayWayList(QVariantMap &row);

    QList<QVariantMap> getStoreList(QVariantMap &row);
    QList<QVariantMap> getStaffList(QVariantMap &row);

    int getCloudRefreshTime(QVariantMap &row);
    QList<QVariantMap> getCloudArea(QVariantMap &row);
    QList<QVariantMap> getLeftAppList(QVariantMap &row);
    QStringList getCloudDistrictList(QVariantMap &row);

    QVariantMap getEleContractSet(QVariantMap &row);
    QStringList getSaleContractTags(QVariantMap &row);
    QStringList getRentContractTags(QVariantMap &row);

    QStringList getCustomerSaleTags(QVariantMap &row);
    QStringList getCustomerRentTags(QVariantMap &row);
    QStringList getCustomerNewHouseTags(QVariantMap &row);
    QStringList getCustomerSalePayWays(QVariantMap &row);
    QStringList getCustomerRentPayWays(QVariantMap &row);
    QStringList getCustomerNewHousePayWays(QVariantMap &row);

    QList<QVariantMap> getCustomerBaseSetItem(bool onlyChosen, QVariantMap &row);
    // customerType 0 buying, 1 renting, 2 new-house customers; "label(state)"
    // when the state has a label, else the state itself.
    QString getCustomerSetStates(int customerType, QString state, QVariantMap &row);

    bool isRingletOpen(QVariantMap &row);
    // kind 0-3 sale listings of letter A-D, 4 rent listings, 5-7 buying,
    // renting and new-house customers, 8-9 sale and rent contracts; any
    // other kind is off.
    bool getRingletSet(int kind, QVariantMap &row);

    // Column sets of the sale-contract (3), rent-contract (4) and customer (5)
    // lists; defined beside the house-book catalogues they are merged with.
    QList<QVariantMap> getShowColumnsKind3(bool onlyChosen);
    QList<QVariantMap> getShowColumnsKind4(bool onlyChosen);
    QList<QVariantMap> getShowColumnsKind5(bool onlyChosen);

private:
    void ensureRow(QVariantMap &row);
    QList<QVariantMap> mapList(const QString &column, QVariantMap &row);
    QStringList splitColumn(const QString &column, QVariantMap &row);
    QStringList contractTags(const QString &column, QVariantMap &row);
    QStringList customerTexts(const QString &column, const QString &key, QVariantMap &row);
};
