#pragma once

#include "BaseSqlObject.h"
#include "core/RecordId.h"

// The one-row bookkeeping table "company_config" of the company database:
// how far the listing and estate store is synchronised, whose and which
// version's file it is, the columns a schema update added without values yet,
// and the number sent with the database check. It also owns the column lists
// of the store tables "house" and "community".
class CompanySQLConfig_DataSqltable : public BaseSqlObject
{
    Q_OBJECT
public:
    explicit CompanySQLConfig_DataSqltable(QObject *parent = nullptr);

    // "company_config" and its seven columns in table order.
    static QString tableName();
    static QStringList columnNames();

    void insertDefaultConfig();
    // The row by position under its seven column names; empty without a row.
    QVariantMap getConfig();
    QString getLastUpdateTime();
    // The mark of a store that holds nothing yet: a run from it brings every row.
    static QString startTime();
    QString getVersion();
    RecordId getCompanyId();
    QString getHouseAddKey();
    QString getCommunityAddKey();
    int getBuilding();
    // column: one of the table's columns other than "id"; any other name is refused.
    bool setValue(const QString &column, const QVariant &value);

    // The server root the store was filled from, kept in a table of its own
    // ("company_source") so that "company_config" keeps the shape of the
    // server's company file; empty when not known (a store of an earlier
    // version, a file taken whole).
    QString filledFrom();
    bool setFilledFrom(const QString &root);

    // Column lists of "house" (80) and "community" (29) in table order; the
    // first column, id, is the primary key.
    static QList<CompanyTableColumn> houseColumns();
    static QList<CompanyTableColumn> communityColumns();
    // Columns compare by key only; the results carry SQLite's INT, TEXT and
    // REAL as int, varchar and float.
    static QList<CompanyTableColumn> getAddColumns(const QList<CompanyTableColumn> &current,
                                                   const QList<CompanyTableColumn> &wanted);
    static QList<CompanyTableColumn> getDeleteColumns(const QList<CompanyTableColumn> &current,
                                                      const QList<CompanyTableColumn> &wanted);
    // Brings existing "house" and "community" tables into line with the
    // lists: removed columns first, then added ones, whose list goes to
    // "house_add_key" / "community_add_key" for the later backfill.
    void updateTableColumns();
};
