#pragma once

#include "core/RecordId.h"
#include "BaseSqlObject.h"
#include "PreparedRows.h"
#include "SqlCondition.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// One estate keyed by the column keys of "community". Records handed to the
// writers are the server's JSON objects; records handed out hold plain
// values: integers for the int columns, texts for the others, "building" as
// JSON array text.
using CommunityRecord = QVariantMap;

// What selects estates in the local table; an empty text sets no condition.
// extra1 and extra2 travel along and select nothing.
struct CommunitySearchParam
{
    QString keyWord;       // occurs in name, othrename, address or pinyin
    QString districtName;  // equals the district name
    QString areaName;      // equals the area name
    QString fuzzyText;     // its characters occur in this order in one of the four texts
    QString minPrice;      // price at least this number (no number: 0)
    QString maxPrice;      // price at most this number
    QString extra1;
    QString extra2;
};
Q_DECLARE_METATYPE(CommunitySearchParam)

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
    // An estate's average price in yuan per square metre as it is stored and
    // shown: a plain decimal, never rounded to a few digits nor written in
    // exponent form ("5800.5", "1234567", "12345678.5"), a whole price of
    // more digits than a double holds exactly with every digit it came with
    // ("1234567890123456"); 0 for no number.
    static QString priceText(const QVariant &value);
    // After a schema upgrade added columns: writes the server's values of
    // those columns into the rows the records name. Always 0.
    int updateCommunity(const QList<CompanyTableColumn> &columns, const QList<CommunityRecord> &rows);
    bool deleteCommunity(RecordId id);
    // ids: comma-separated, as the server sends them; a text with a piece
    // that is no whole id deletes nothing (StoreWriting::idsFromText).
    bool deleteCommunities(const QString &ids);
    // The plain record of the estate; empty for no id, no signed-in user or no row.
    CommunityRecord getCommunity(RecordId id);

    CommunityRecord encodeCommunity(CommunityRecord record);
    CommunityRecord decodeCommunity(CommunityRecord record);

    // --- Reads of many estates (every value bound) ---
    // The in-order character match on the four searched texts: "%a%b%".
    SqlCondition getFuzzyCondition(const QString &text);
    // The estates whose name, other names, address or pinyin match the like
    // pattern (see sqllike).
    static SqlCondition textsLike(const QString &pattern);
    // The conditions of the set members joined by AND; empty when none is set.
    SqlCondition getSearchCondition(CommunitySearchParam param);
    // 0 without a signed-in user, a company database or on a failed statement.
    int getCommunityCount(CommunitySearchParam param);
    // One page (page from 1) of the matching estates, highest id first; page
    // or pageSize 0 reads them all. columns empty: every column. The records
    // hold the read columns plus every scrambled key (empty when not read),
    // plain. An unknown column reads nothing.
    QList<CommunityRecord> getCommunityList(CommunitySearchParam param, int page, int pageSize, QStringList columns);
    // The estate with its buildings as the map pages take it: compact JSON
    // of id, name, lng, lat and children (id, name, lng, lat, unit). Empty
    // for an empty record.
    QString getBuildingTree(const CommunityRecord &record);
    // The indexes of the table ("create index if not exists"): the district
    // and area tests and the numeric price bounds. Made with the table and
    // added to older files by every access object.
    static QStringList indexStatements();

    QString getColumnDefinitions();
    QString getInsertPlaceholders();
    QStringList getColumnKeys();
    QString getUpdateSetText();
};
