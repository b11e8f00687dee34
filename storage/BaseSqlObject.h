#pragma once

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// The two local databases.
enum DBTYPE {
    UserDB = 0,     // per user key: settings, dictionaries, the user record, calculator history
    CompanyDB = 1   // per company: the synchronised listings and estates and their bookkeeping
};

class NetRequestObjecet;

// One column of a table: {"key": name, "type": SQL type}.
using CompanyTableColumn = QVariantMap;

// Base of every local table class and a cheap helper object in its own right:
// it names, opens and closes the two databases, offers the schema helpers and
// the JSON conversions, and carries the signals of the table downloads.
// Objects hold no connection of their own; both databases are reached through
// process-wide named connections.
class BaseSqlObject : public QObject
{
    Q_OBJECT
public:
    explicit BaseSqlObject(QObject *parent = nullptr);
    ~BaseSqlObject() override;

    static QString connectionName(DBTYPE type);
    // The named connection when it is registered and open (opening it again
    // after closeDB); an invalid database otherwise.
    static QSqlDatabase database(DBTYPE type);
    // Double-quoted SQL identifier; only names from the program's own lists
    // reach statements, this keeps them names whatever they hold.
    static QString quoted(const QString &identifier);
    // Opens path under the connection name on the calling thread, with the
    // settings of the program's own connections (replacing a connection of
    // that name).
    static bool openConnection(const QString &name, const QString &path);
    // Logs a statement that failed on a local database, so that a write that
    // did not happen is never silent; the caller then reports false.
    static void reportFailure(const QSqlQuery &query);
    // How long opening a database, and a statement on a connection opened
    // afterwards, waits for another program's lock (5 s). Tests shorten it;
    // 0 or less restores the default.
    static int busyTimeout();
    static void setBusyTimeout(int ms);

signals:
    void loadDataFinish(int type);
    void loadDataSuccess(int type);
    void allLoadFinish();

public slots:
    QString getDBAddress(DBTYPE type);
    bool isHaveDB(DBTYPE type);
    // Opens the database of type under its connection. False, with the file
    // left as it is, while another program holds it or it cannot be read. A
    // damaged file, or one with another program's tables under our names, is
    // set aside (kept) and an empty one takes its place; columns that an
    // older version's tables lack are added.
    bool createDB(DBTYPE type);
    void closeDB(DBTYPE type);

    bool addNewTableColumn(DBTYPE type, QString table_name, QList<QVariantMap> list);
    bool deleteTableColumns(DBTYPE type, QString table_name, QStringList beforeKeyList, QStringList deleteKeyList);
    bool copyTable(DBTYPE type, QString from_table_name, QString to_table_name, QStringList newKeyList);
    bool renameTable(DBTYPE type, QString old_table_name, QString new_table_name);
    QList<QVariantMap> getTableColumns(DBTYPE type, QString table_name);
    bool createTable(QString createSqlString, DBTYPE type);
    bool deleteTable(QString tableName, DBTYPE type, bool resetTime = true);
    void deleteAllTable();
    bool isHaveTable(QString tableName, DBTYPE type);

    QList<QVariantMap> jsonToMapVector(QString jsonstr);
    QString mapVectorToJson(QList<QVariantMap> list);
    QVariantMap jsonToVariantMap(QString jsonstr);
    QString mapToJson(QVariantMap map);

    QString getMiWen(QString mingWen);
    QString getMingWen(QString miWen);

    // The company's own branding where the program would show its built-in
    // pictures and name: a cached picture file, or a "://res/" picture.
    QString getCompanyBig_logo();
    QString getCompanywhite_log();
    QString getCompanyLogo();
    // The stored company name, else "Domora". The edition's word is the
    // shell's to add (it alone knows how it was built): withEdition changes
    // nothing here.
    QString getCompanyName(bool withEdition = false);
    // Icon file for the desktop shortcut.
    QString getDestopIcoPhoto();

    // Table downloads by download id: every id of the list starts at once;
    // loadDataFinish(id) follows each, loadDataSuccess(id) each stored reply,
    // allLoadFinish() once when all of the call have ended. A reply of the
    // wrong shape writes nothing and does not count as success, nor does one
    // whose writes failed (they are logged).
    void updataSqlData(QList<int> download_idList);
    void updataSqlData(int download);

    void download_DistricAndArea();
    void dealData_DistricAndArea(QJsonValue resultValue);
    void finshData_DistricAndArea();
    void download_PublicCategory();
    void dealData_PublicCategory(QJsonValue resultValue);
    void finshData_PublicCategory();
    void download_JobList();
    void dealData_JobList(QJsonValue resultValue);
    void finshData_JobList();
    void download_userInit();
    void download_HouseBookSet();
    void dealData_HouseBookSet(QJsonValue resultValue);
    void finshData_HouseBookSet();
    void download_HouseBookCategory();
    void dealData_HouseBookCategory(QJsonValue resultValue);
    void finshData_HouseBookCategory();
    void download_allStoreList();
    void dealData_allStoreList(QJsonValue resultValue);
    void finshData_allStoreList();
    void download_allStaffList();
    void dealData_allStaffList(QJsonValue resultValue);
    void finshData_allStaffList();
    void download_userAuth();
    void dealData_userAuth(QJsonValue resultValue);
    void finshData_userAuth();
    void download_cityHouseSet();
    void dealData_cityHouseSet(QJsonValue resultValue);
    void finshData_cityHouseSet();
    void download_cloudDistrict();
    void dealData_cloudDistrict(QJsonValue resultValue);
    void finshData_cloudDistrict();
    void download_customerBookSet();
    void dealData_customerBookSet(QJsonValue resultValue);
    void finshData_customerBookSet();
    void download_customerBookBaseSet();
    void dealData_customerBookBaseSet(QJsonValue resultValue);
    void finshData_customerBookBaseSet();
    void download_saleContractSet();
    void dealData_saleContractSet(QJsonValue resultValue);
    void finshData_saleContractSet();
    void download_rentContractSet();
    void dealData_rentContractSet(QJsonValue resultValue);
    void finshData_rentContractSet();
    void download_ringletBaseSet();
    void dealData_ringletBaseSet(QJsonValue resultValue);
    void finshData_ringletBaseSet();

    // Listing and estate store synchronisation (GUI thread). One run at a
    // time in the process: a run started while another is active ends at once
    // with loadDataFinish(1). Every run ends with loadDataFinish(1), preceded
    // by loadDataSuccess(1) when the last page was stored. isCanDownloadBD
    // lets the server offer a whole database file, which is checked before
    // it replaces the store.
    void download_house(bool authRefresh, bool isCanDownloadBD);
    void download_house(bool authRefresh);   // (authRefresh, false)
    void download_house();                   // (true, false)
    // download_house(true, false) on an object of its own that goes when the
    // synchronisation has ended: for pages that changed listings or estates
    // on the server and may close before it ends.
    static void syncInBackground();
    void download_first_house();
    void downloadDB(QString url);
    void deal_UpdateData(QJsonValue resultValue);
    void first_house_download_fail();
    void first_house_download_finish();
    // Fills columns that a schema update added (each map a CompanyTableColumn)
    // from the server's rows: loadDataSuccess(18) once applied,
    // loadDataFinish(18) when the request has ended.
    void download_keyHouse(QList<QVariantMap> house_add_list, QList<QVariantMap> community_add_list);
    void dealData_keyHouse(QJsonValue resultValue, QList<QVariantMap> house_add_list,
                           QList<QVariantMap> community_add_list);
    void finshData_keyHouse();

protected:
    // "update <table> set <column>=? where id=1" for the single-row tables.
    bool setSingleRowValue(DBTYPE type, const QString &table, const QString &column, const QVariant &value);
    // The row with id 1 as a map of column name to value (the last such row
    // when there are several); empty when none.
    QVariantMap singleRow(DBTYPE type, const QString &table);

    int m_finishedDownloads = 0;
    int pageIndex = 1;
    bool authRefresh = true;
    bool isCanDownloadBD = true;
    QString syncLastTime = QStringLiteral("2018/01/01 00:00:00");

private:
    // Connected after the caller's own connections: the request lets go of
    // them and is released after its first loadFinish(), so each request of
    // this object reports exactly one outcome.
    static void releaseAfterFirstFinish(NetRequestObjecet *request);
    // Posts one table download with an empty body.
    void postDownload(const QString &url, void (BaseSqlObject::*reply)(QJsonValue), void (BaseSqlObject::*end)());

    // The run this object owns, if any: a child that clears houseSyncRunning
    // when it goes, also when this object is destroyed mid-run.
    QPointer<QObject> m_syncRun;

    bool claimSyncRun();
    void beginSyncRun();
    void endSyncRun();
    // Stores the received pages whose rows are prepared, in page order, and
    // asks for the next page or ends the run.
    void storeReadyPages();
    void announceStoreChange();
    bool installCompanyDatabase(const QString &downloadedPath);
};
