#pragma once

#include "BaseSqlObject.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// The signed-in user's house-book settings: the single row (id 1) of
// "housebookset_7" in the user database, and the column and search sets that
// the listing, contract and customer tables build from it.
//
// Getters take the row as a cache, last: an empty map is filled from the
// table first, a filled one is used unchanged. Stored values of the wrong
// shape read as missing and give the getter's default.
//
// Column and search sets are never rewritten here: every read merges the
// stored set with what the kind offers now and refreshes each item from the
// catalogue, so titles, widths, types and options are always current.
class HouseBookSet_SqlTable : public BaseSqlObject
{
    Q_OBJECT
public:
    explicit HouseBookSet_SqlTable(QObject *parent = nullptr);

    static QString tableName();
    // The columns in table order; the row is read by this order.
    static QStringList columnNames();

    // Writes one column of row 1; true when the statement ran, also when
    // there is no row. False for a column the table does not know.
    static bool updateValue(const QString &column, const QVariant &value);
    QVariantMap readSet();
    void insertDefaultRow();

    QList<QVariantMap> getItemList(bool onlyChosen, QVariantMap &cache);

    // "label(A)" -> "A"; any other text unchanged.
    static QString takeBracketText(const QString &text);
    // Width of column `index`: its fixed width, or its share by rate of what
    // the fixed widths leave of totalWidth.
    static int getColumnWidths(int totalWidth, int index, const QList<QVariantMap> &columns);

    int getPageSize(QVariantMap &cache);
    // The page size the paged lists share holds the size of the page a list
    // shows: typing "31" passes through "3", which a list takes, before the
    // refused "31" stores 20 in its place. Written after a list's reply.
    static void keepPageSizeShown(int shown);
    int getEnterFresh(QVariantMap &cache);
    int getHousePush(QVariantMap &cache);
    QString getHouseRepeat(QVariantMap &cache);
    int getCompanyGState(QVariantMap &cache);
    int getCompanySState(QVariantMap &cache);
    int getStoreGState(QVariantMap &cache);
    int getStoreSState(QVariantMap &cache);
    int getCompanySaleStyle(QVariantMap &cache);
    int getCompanyRentStyle(QVariantMap &cache);
    bool getBookSetChoose(int item, QVariantMap &cache);
    // The company's label for a listing state title; empty when it has none.
    QString getBookSetStateTitles(bool sale, const QString &title, QVariantMap &cache);
    // "label(title)" for the states "A" to "D" that carry a label; any other
    // title unchanged.
    QString getStateTitle(bool sale, const QString &title, QVariantMap cache);
    // Listing ids separated by single commas, in stored order.
    QString getReadHistory(QVariantMap &cache);
    QString getLikeHistory(QVariantMap &cache);
    QString getNoticeHistory(QVariantMap &cache);

    // Catalogues and sets; lists hold one map per BookColumnItem,
    // BookSearchItem or category item.
    QList<QVariantMap> getColumnCatalogue();
    // With the option lists filled from the company dictionaries.
    QList<QVariantMap> getSearchCatalogue();
    QList<QVariantMap> getDefaultItemList();
    // Built-in category items whose ids are listed, in built-in order.
    QList<QVariantMap> getDefaultItemsByIds(const QList<int> &items);
    // Search catalogue items in the order of ids (an id listed twice comes twice).
    QList<QVariantMap> getChosenItems(const QList<int> &items);
    // Column catalogue items whose ids are listed, in catalogue order.
    QList<QVariantMap> getChosenColumns(const QList<int> &items);
    // The stored items the kind still offers, in stored order, then the
    // offered items the stored set lacks, in built-in order.
    static QList<QVariantMap> mergeItems(const QList<QVariantMap> &stored, const QList<QVariantMap> &builtIn);
    // Each item takes the catalogue's look and keeps its id and choice; items
    // the catalogue does not know are dropped. Compact JSON text.
    QString refreshSearchItems(const QList<QVariantMap> &list);
    QString refreshColumns(const QList<QVariantMap> &list);
    // kind: HouseBookCatalogue::Kind.
    QList<QVariantMap> getSearchItems(int kind, bool onlyChosen, QVariantMap &cache);
    QList<QVariantMap> getShowColumns(int kind, bool onlyChosen, bool dropAttached, QVariantMap &cache);

private:
    QList<QVariantMap> builtInSet(const QList<int> &items, const QList<QVariantMap> &catalogue);
    QVariantMap bookSet(QVariantMap &cache);
    QString history(const QString &column, QVariantMap &cache);
};
