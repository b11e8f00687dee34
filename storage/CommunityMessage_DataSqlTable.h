#pragma once

#include "BaseSqlObject.h"
#include "PreparedRows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// One estate keyed by the column keys of "community". Records handed to the
// writers are the server's JSON objects; records handed out hold plain
// values: integers for the int columns, texts for the others, "building" as
// JSON array text.
using CommunityRecord = QVariantMap;

// What an estate query asks for; an empty text sets no condition. So far the
// name key is the one condition read: it matches the estates whose name,
// other names, address or pinyin contain it, as plain text.
struct CommunitySearchParam
{
    QString keyWord;
    QString districtName;
    QString areaName;
    QString fuzzyText;
    QString minPrice;
    QString maxPrice;
    QString extra1;
    QString extra2;
};

// The company's local estate archive, table "community" of the company
// database. The synchronisation fills and prunes it; pages read it through
// short-lived objects. Eighteen columns are stored scrambled; callers only
// ever see plain values.
class CommunityMessage_DataSqlTable : public BaseSqlObject
{
    Q_OBJECT
public:
    explicit CommunityMessage_DataSqlTable(QObject *parent = nullptr);

    // Stores server records in one transaction: new ids are inserted,
    // existing ids get every column replaced. The company's last update time
    // rises to the newest "lasttime" stored, once the batch is committed.
    void insertCommunities(const QList<CommunityRecord> &list);
    // Rewrites every column but id of the rows the records name; the records
    // are already in stored (scrambled) form.
    void updateExistingCommunities(const QList<CommunityRecord> &list);
    // Server records (as insertCommunities takes them) in stored form, in the
    // order of getColumnKeys(), for writes of the synchronisation's own.
    // Touches no database: safe on any thread.
    static PreparedRows prepareCommunities(const QList<CommunityRecord> &list);
    // After a schema upgrade added columns: writes the server's values of
    // those columns into the rows the records name. Always 0.
    int updateCommunity(const QList<CompanyTableColumn> &columns, const QList<CommunityRecord> &rows);
    bool deleteCommunity(int id);
    // ids: comma-separated, as the server sends them.
    bool deleteCommunities(const QString &ids);
    // The plain record of the estate; empty for id 0, no signed-in user or no row.
    CommunityRecord getCommunity(int id);
    // The columns (every column for an empty list; unknown names are
    // dropped) of the estates matching param, newest id first; one page of
    // pageSize rows when page and pageSize are both non-zero, else every
    // match. Empty without a signed-in user, an open company database or on
    // a failed statement.
    QList<QVariantMap> getCommunityList(CommunitySearchParam param, int page, int pageSize, QStringList columns);

    CommunityRecord encodeCommunity(CommunityRecord record);
    CommunityRecord decodeCommunity(CommunityRecord record);

    QString getColumnDefinitions();
    QString getInsertPlaceholders();
    QStringList getColumnKeys();
    QString getUpdateSetText();
};
