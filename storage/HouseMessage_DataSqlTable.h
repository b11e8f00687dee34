#pragma once

// The listing store: the table "house" of the company database and every
// operation on it. The search criteria type lives in SearchParamValue.h and
// the bound-value condition type in SqlCondition.h.
//
// Sources: the table and columns, the stored form, the writes, deletes and
// the masking (maskRow, viewerFrom, currentViewer, hideHouseByAuth, rowMap,
// selectList) are in HouseMessage_DataSqlTable.cpp, the record conversion in
// HouseMessageData.cpp; search conditions, counts, reads and the map
// aggregation in the query sources of the same class.

#include "BaseSqlObject.h"
#include "PreparedRows.h"
#include "SearchParamValue.h"
#include "SqlCondition.h"
#include "UserMessage_DataSqlTable.h"

#include "core/RecordId.h"

#include <QJsonArray>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// One picture of a listing's description.
struct PictureItem
{
    bool frist = false;   // the cover picture (the key is spelled "frist")
    QString url;
};

namespace HouseWordIndex {
struct WordLookup;
}

class HouseMessage_DataSqlTable : public BaseSqlObject
{
    Q_OBJECT
public:
    // One role holder of a listing (entering, maintaining, entrusting,
    // surveying, key-holding, exclusive or dealing agent).
    struct XieZuoItemData
    {
        QString name;
        QString phone;          // the role counts as filled when not empty
        bool review = false;    // false: awaiting review
    };
    using RolePeople = XieZuoItemData;

    // A listing as the program passes it around. Members are named after the
    // keys they are read from; defaults are 0, empty and false.
    struct HouseMessageData
    {
        RecordId id;
        int types = 0;              // 0 sale, 1 rent
        QString userphone;          // the agent the listing belongs to
        RecordId mycommunityid;
        QString name;               // estate name
        QString buildingNo;
        RecordId roomid;
        RecordId dongid;
        RecordId unitid;
        QString roomNo;
        QString district;
        QString area;
        QString address;
        QString author;
        int room = 0;
        int hall = 0;
        int huxingwei = 0;          // bathrooms
        int floors = 0;
        int allfloors = 0;
        double price = 0.0;         // sale: ten thousand yuan; rent: per zuunit
        int unitprice = 0;          // yuan per square metre
        double builtuparea = 0.0;   // square metres
        QString primaryschool;
        QString middleschool;
        QString contacts;           // JSON array of {name, phone, level}
        QString renovation;
        QString property;
        QString housetype;
        QString remark;
        int remarkshow = 0;
        QStringList tags;
        QString follows;
        QString followtime;
        QString toward;
        int havekeys = 0;
        QString keys;
        QString seetime;
        QString ruzhutime;
        QString source;
        QString payway;
        QString rentway;
        QString peitao;             // comma-separated
        QString traffic;            // comma-separated
        QString createtime;
        QString lasttime;
        QString photo;
        QString attribute;
        int havegarage = 0;
        QString garage;
        int islike = 0;             // not a column: among the user's favourites
        int isread = 0;             // not a column: in the user's read history
        QString propertyquan;
        QString newstate;
        QString hutype;
        RecordId companyid;
        int sf = 0;                 // 1 private listing
        int stype = 0;              // 0 whole company, 1 its store
        int housestatus = 0;        // 0 pending
        QString unitNo;
        RecordId storeid;
        QString storename;
        QString vrurl;
        QString zuunit;
        QString tongbu;
        QString title;
        QString describes;
        QList<PictureItem> describespicture;
        QString quanjing;
        int istop = 0;
        int suopan = 0;
        int fengpan = 0;
        int hbdujia = 0;
        int jindu = 0;              // role assignments done, in percent
        XieZuoItemData lururen;
        XieZuoItemData weihuren;
        XieZuoItemData weituoren;
        XieZuoItemData shikanren;
        XieZuoItemData yaoshiren;
        XieZuoItemData dujiaren;
        XieZuoItemData chengjiaoren;
        bool havevideo = false;
        QVariantMap cellTexts;      // display texts by column key; filled by list tables
        QString showText;           // free display text; filled by choosers
    };

    // What decides the masking of private and exclusive listings for one
    // reader. Made once per read, not once per row.
    struct HouseViewer
    {
        bool ismanager = false;
        RecordId storeid;
        QString phone;
        // Rights items 31 (house number) and 32 (owner contacts); a missing
        // item is no right.
        bool houseNoSelected = false;
        int houseNoRange = UserMessage_DataSqlTable::AuthRangeNone;
        bool contactsSelected = false;
        int contactsRange = UserMessage_DataSqlTable::AuthRangeNone;
    };

    explicit HouseMessage_DataSqlTable(QObject *parent = nullptr);
    ~HouseMessage_DataSqlTable() override;

    static QString tableName();   // "house"

    // --- Table and columns ---
    // "id int primary key,types int,…" in table order.
    static QString getColumnDefinitions();
    // One "?" per column, joined with ",".
    static QString getInsertPlaceholders();
    // Column names in table order, "id" first.
    static QStringList getColumnKeys();
    // "types=?,…,newstate=?": every column but id.
    static QString getUpdateSetList();
    static bool isHouseColumn(const QString &name);
    // The columns naming the agents who hold a role on a listing (entered by,
    // kept by, ...), in table order.
    static const QStringList &roleColumns();
    // The column names joined for a select list: quoted names for the given
    // ones, "*" for none. Empty when a name is not a column.
    static QString selectList(const QStringList &columns);

    // --- Listing record ---
    // Never fails: missing keys keep defaults, malformed values give
    // defaults; keys that are not members are ignored.
    static HouseMessageData houseFromJson(const QVariantMap &map);

    // --- Stored form of the text columns ---
    // The 49 scrambled columns converted (and added when missing); every
    // other key unchanged.
    static QVariantMap getMiWenMap(QVariantMap map);
    static QVariantMap getMingWenMap(QVariantMap map);
    // The scrambled columns the row holds converted, "contacts" "[]" at
    // least; no other key added, so a row of a few columns (a list page)
    // costs only those. Gives the same record as getMingWenMap.
    static QVariantMap getMingWenColumns(QVariantMap row);
    // "a,,b" <-> scrambled elements joined with "dmkvx".
    static QString getMiWenList(const QString &list);
    static QString getMingWenList(const QString &list);
    // Role holder JSON object: name and phone scrambled.
    static QString getMiWenPeople(const QString &people);
    static QString getMingWenPeople(const QString &people);
    // Contacts JSON array: name, phone and level of each object scrambled; "[]" at least.
    static QString getMiWenContacts(const QString &contacts);
    static QString getMingWenContacts(const QString &contacts);

    // --- Synchronisation writes ---
    // One page of server listings: inserted in one transaction, rows whose id
    // is stored already rewritten in the same transaction. The
    // synchronisation mark ("lastupdatatime") moves only after a commit, only
    // to the lasttime of a stored row, and never up to or past the lasttime of
    // a row that could not be stored. True when every listing was stored: a
    // run that goes on with later pages after false would let the mark pass
    // the failed rows.
    bool insertHouses(QList<QVariantMap> list);
    // Listings already flattened and scrambled, rewritten by id in one
    // transaction; the mark as above. True when every listing was stored.
    bool updateHouses(QList<QVariantMap> list);
    // The listings of a synchronisation reply's array in stored form, in the
    // order of getColumnKeys(), for writes of the synchronisation's own:
    // objects with an integer id only, their times in fixed-width form
    // (empty when missing or unreadable). Touches no database: safe on any
    // thread.
    static PreparedRows prepareSyncedHouses(const QJsonArray &array);

    // --- Column updates and deletes ---
    // column: one of the table's columns other than id; text columns take
    // the value scrambled already.
    bool updateHouseValue(RecordId id, const QString &column, const QVariant &value);
    bool deleteHouse(RecordId id);
    // ids: joined with ","; every piece a whole id, or nothing is deleted and
    // false comes back (StoreWriting::idsFromText). Nothing to delete
    // succeeds.
    static bool deleteHouses(const QString &ids);
    // Backfill of columns a schema update added: columns by their "key".
    void updateHouseColumns(const QList<QVariantMap> &columns, const QList<QVariantMap> &houses);
    // The same, under the name the synchronisation uses.
    void updateHouse(const QList<CompanyTableColumn> &columns, const QList<QVariantMap> &houses);

    // --- Search conditions (without "where"; values bound) ---
    SqlCondition getSearchWhere(SearchParamValue param, int category, int idListKind, bool statusOnly);
    // "'s1','s2'" of the scrambled non-empty pieces of a comma-separated list.
    static QString getMiWenInList(const QString &list);
    SqlCondition getKeyWordWhere(const QString &keyWord);
    SqlCondition getWordWhere(const QString &word);
    // The word index's look-ups of keyWord's words, each as getWordWhere
    // tests it; false when a word is tested otherwise (a word standing for
    // a fixed test or a keyword group) or there is no index.
    bool getKeyWordLookups(const QString &keyWord, QList<HouseWordIndex::WordLookup> *lookups);

    // --- Counts ---
    int getHouseCount(int category, int idListKind, bool statusOnly, SearchParamValue param);
    int getRangeHouseCount(SqlCondition where, bool statusOnly);
    int getCommunitySaleCount(RecordId communityId);
    int getCommunityRentCount(RecordId communityId);
    // Listings of kind types (0 sale, 1 rent) of the estate whose building
    // number is buildingName, valid ones only when validOnly, within the
    // signed-in user's range (as getRangeHouseCount). Every value is bound.
    int countBuildingHouses(RecordId communityId, const QString &buildingName, int types, bool validOnly);
    // The same counts for every building of the estate at once, by plain
    // building name: (sale, rent). One grouped read; a name without
    // listings is missing.
    QHash<QString, QPair<int, int>> countHousesByBuilding(RecordId communityId, const QStringList &buildingNames, bool validOnly);

    // --- Reads: unscrambled, masked, marked, converted ---
    QList<HouseMessageData> getHouseList(int category, int idListKind, bool statusOnly, int pageIndex, int pageSize,
                                         SearchParamValue param, QString sortColumn, bool desc, QStringList columns);
    // The first pageSize listings of the same list, for a chooser that shows
    // them without a count: read by walking the sort order's index wherever
    // one gives it, stopping after the page, so a common keyword costs a page
    // of rows rather than a pass over all its matches. columns: those to read
    // (all for none); the ones the masking decides on are added.
    QList<HouseMessageData> getFirstHouses(int category, bool statusOnly, int pageSize, SearchParamValue param,
                                           QString sortColumn, bool desc, QStringList columns);
    // hideByAuth: mask for the signed-in viewer; markHistory: set isread and
    // islike from the user's read history and favourites.
    HouseMessageData getHouse(RecordId id, bool hideByAuth, bool markHistory = true);
    QList<HouseMessageData> getHouseListByWhere(SqlCondition where, QStringList columns);
    // The masking for the signed-in viewer (reads the user's row).
    QVariantMap hideHouseByAuth(QVariantMap row);

    // --- Map aggregation (map worker thread) ---
    QString buildMapData();
    QString buildDistrictMapData();
    QString buildAreaMapData();
    QString buildResidenceMapData();
    // What the map page gets first: buildMapData's text with every estate's
    // buildings left out (its "children" empty, its counts kept). Read from
    // the figures the writes keep, without reading a listing or an estate's
    // building list.
    QString buildMapOverviewData();
    // The buildings of one estate with their counts and listing objects, as
    // buildMapData puts them under it: a compact JSON array text, "[]" for an
    // estate the store does not hold. For the map page when it opens an
    // estate.
    QString buildEstateMapData(RecordId residenceId);

    // --- Helpers shared by the readers ---
    // The viewer of a user row (record and "userauth" text); pure, usable on
    // any thread.
    static HouseViewer viewerFrom(const UserMessage_DataSqlTable::UserMessageRow &row);
    // The signed-in user as viewer, read through the user database's named
    // connection (GUI thread).
    static HouseViewer currentViewer();
    // Masks a plain row for viewer: private listings of other agents lose
    // the house number (buildingNo, roomNo empty, unitNo "0") and the
    // contacts unless the viewer holds the right for the listing's store;
    // exclusive listings of other agents always lose the contacts. Managers
    // and the listing's own agent see everything.
    static QVariantMap maskRow(QVariantMap row, const HouseViewer &viewer);
    // Value i of the current row under names[i], for as many as both have.
    static QVariantMap rowMap(const QSqlQuery &query, const QStringList &names);
    // The same for a statement whose rows have columns values: the row's
    // record, read for each row, costs more than its values.
    static QVariantMap rowMap(const QSqlQuery &query, const QStringList &names, int columns);

    // The index statements of the table ("create index if not exists").
    static QStringList indexStatements();
    // describespicture, jindu and the role columns from their nested forms.
    static QVariantMap flattenHouse(QVariantMap house);
};

Q_DECLARE_METATYPE(HouseMessage_DataSqlTable::HouseMessageData)
Q_DECLARE_METATYPE(PictureItem)
