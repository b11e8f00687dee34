#pragma once

#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// The two local databases.
enum DBTYPE {
    UserDB = 0,     // per user key: settings, dictionaries, the user record, calculator history
    CompanyDB = 1   // per company: the synchronised listings and estates and their bookkeeping
};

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

signals:
    void loadDataFinish(int type);
    void loadDataSuccess(int type);
    void allLoadFinish();

public slots:
    QString getDBAddress(DBTYPE type);
    bool isHaveDB(DBTYPE type);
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
    QString getCompanyName(bool withEdition = false);
    // Icon file for the desktop shortcut.
    QString getDestopIcoPhoto();

protected:
    // "update <table> set <column>=? where id=1" for the single-row tables.
    bool setSingleRowValue(DBTYPE type, const QString &table, const QString &column, const QVariant &value);
    // The row with id 1 as a map of column name to value; empty when none.
    QVariantMap singleRow(DBTYPE type, const QString &table);

    int m_finishedDownloads = 0;
    int pageIndex = 1;
    bool authRefresh = true;
    bool isCanDownloadBD = true;
    QString syncLastTime = QStringLiteral("2018/01/01 00:00:00");
};
