/*
 * Keeps the house-book settings in a one-row table of the user database and turns the JSON texts
 * in that row into item lists for search fields and columns. A stored set supplies the order and
 * the choices; titles, types, widths and options come from the program's catalogues at each read,
 * so a set passes from stored text through merging and refreshing to the optional filter on chosen
 * items. Getters share a map owned by the caller: an empty one is filled from the row, a filled
 * one is used as it is. Writes go straight to the table and leave such a map unchanged, so a
 * caller must empty it to see a new value.
 */
#include "HouseBookSet_SqlTable.h"

#include "core/JsonFields.h"
#include "BaseMessage_SqlTable.h"
#include "CityHouseSet_DataSqlTable.h"
#include "HouseBookCatalogue.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <climits>
#include <cmath>

namespace {

// Besides being a member of the JSON items, this text names the settings table's own id column in
// the constructor and in updateValue, so changing it affects both uses.
const QString kId = QStringLiteral("id");
const QString kTitle = QStringLiteral("title");
const QString kChoose = QStringLiteral("choose");
const QString kPlaceholder = QStringLiteral("placeholder");
const QString kAttach = QStringLiteral("attach");
const QString kFixed = QStringLiteral("fixed");
const QString kRate = QStringLiteral("rate");

// The class-level updateValue has no object of its own to write through.
class RowWriter : public BaseSqlObject
{
public:
    using BaseSqlObject::setSingleRowValue;
};

// An empty text that binds as '' rather than NULL.
QString emptyText()
{
    return QString(QLatin1String(""));
}

// Catalogue items are named by their numbers in the program's catalogue
// (HouseBookCatalogue), never by records of the server's.
QSet<int> numberSet(const QList<int> &numbers)
{
    return QSet<int>(numbers.cbegin(), numbers.cend());
}

// Duplicates collapse: the result tells which numbers occur, not how often or in what order.
QSet<int> numbersOf(const QList<QVariantMap> &items)
{
    QSet<int> numbers;
    for (const QVariantMap &item : items)
        numbers.insert(jsonfields::number(item.value(kId)));
    return numbers;
}

// The order comes from the items, not from the numbers: asking for 5 and 2 of a list 1, 2, 5 gives
// 2, 5. Numbers that no item has are passed over.
QList<QVariantMap> keptByNumbers(const QList<QVariantMap> &items, const QSet<int> &numbers)
{
    QList<QVariantMap> kept;
    for (const QVariantMap &item : items) {
        if (numbers.contains(jsonfields::number(item.value(kId))))
            kept << item;
    }
    return kept;
}

QList<QVariantMap> chosenOnly(const QList<QVariantMap> &items)
{
    QList<QVariantMap> chosen;
    for (const QVariantMap &item : items) {
        if (jsonfields::flag(item.value(kChoose)))
            chosen << item;
    }
    return chosen;
}

QString joinMember(const QList<QVariantMap> &entries, const QString &member)
{
    QStringList texts;
    for (const QVariantMap &entry : entries)
        texts << jsonfields::text(entry.value(member));
    return texts.join(QLatin1Char(','));
}

} // namespace

HouseBookSet_SqlTable::HouseBookSet_SqlTable(QObject *parent)
    : BaseSqlObject(parent)
{
    // An existing table is left untouched, so a name added to columnNames reaches only tables that
    // this constructor creates afterwards.
    if (isHaveTable(tableName(), UserDB))
        return;
    QStringList definitions;
    for (const QString &column : columnNames()) {
        // Four columns hold whole numbers; the others, including the JSON sets and the
        // comma-separated histories, are text. The pieces read like "page int" and "item varchar".
        const bool integer = column == QLatin1String("page") || column == QLatin1String("enterfresh")
                             || column == QLatin1String("housepush") || column == kId;
        definitions << column + (integer ? QStringLiteral(" int") : QStringLiteral(" varchar"));
    }
    // The row comes only with the table: a table left without one stays so.
    if (createTable(QStringLiteral("create table %1(%2)").arg(quoted(tableName()), definitions.join(QLatin1Char(','))),
                    UserDB))
        insertDefaultRow();
}

QString HouseBookSet_SqlTable::tableName()
{
    return QStringLiteral("housebookset_7");
}

// The order matters: the constructor creates the columns in it and insertDefaultRow supplies its
// values by position. The list is also what updateValue checks names against.
QStringList HouseBookSet_SqlTable::columnNames()
{
    return {QStringLiteral("item"),           QStringLiteral("page"),            QStringLiteral("enterfresh"),
            QStringLiteral("housepush"),      QStringLiteral("houserepeat"),     QStringLiteral("myrentsearch"),
            QStringLiteral("myrentshow"),     QStringLiteral("mysalesearch"),    QStringLiteral("mysaleshow"),
            QStringLiteral("storerentsearch"), QStringLiteral("storerentshow"),  QStringLiteral("storesalesearch"),
            QStringLiteral("storesaleshow"),  QStringLiteral("readhistory"),     QStringLiteral("likehistory"),
            QStringLiteral("noticehistory"),  QStringLiteral("bookset"),         QStringLiteral("id")};
}

// An unknown column name, or the id of the row, gives false before anything is written.
bool HouseBookSet_SqlTable::updateValue(const QString &column, const QVariant &value)
{
    if (column == kId || !columnNames().contains(column))
        return false;
    RowWriter writer;
    return writer.setSingleRowValue(UserDB, tableName(), column, value);
}

QVariantMap HouseBookSet_SqlTable::readSet()
{
    return singleRow(UserDB, tableName());
}

// Building the search items reads this table through getSearchCatalogue while it has no row yet,
// so no state has a label and the options show the bare letters A to D. That does no lasting harm,
// because getSearchItems replaces the stored option texts with current ones at each read.
void HouseBookSet_SqlTable::insertDefaultRow()
{
    QSqlDatabase db = database(UserDB);
    if (!db.isValid())
        return;
    namespace C = HouseBookCatalogue;
    const QString item = mapVectorToJson(getDefaultItemsByIds(C::defaultCategories()));
    const QString rentSearch = mapVectorToJson(getChosenItems(C::defaultRentSearchFields()));
    const QString rentShow = mapVectorToJson(getChosenColumns(C::defaultRentColumns()));
    const QString saleSearch = mapVectorToJson(getChosenItems(C::defaultSaleSearchFields()));
    const QString saleShow = mapVectorToJson(getChosenColumns(C::defaultSaleColumns()));

    QStringList placeholders;
    // One question mark for each column, since the statement names no columns and therefore needs
    // a value for all of them.
    for (int i = 0; i < columnNames().size(); ++i)
        placeholders << QStringLiteral("?");
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("insert into %1 values(%2)").arg(quoted(tableName()), placeholders.join(QLatin1Char(','))))) {
        reportFailure(query);
        return;
    }
    // Values follow columnNames one for one: item, page 20, enterfresh 1, housepush 1, an empty
    // houserepeat, then the four sets for the "my" columns and the same four again for the "store"
    // columns, four empty texts and id 1. A column inserted in the middle of that list needs its
    // value at the same place here.
    const QVariantList values{item,       20,       1,          1,        emptyText(),  rentSearch,
                              rentShow,   saleSearch, saleShow, rentSearch, rentShow,   saleSearch,
                              saleShow,   emptyText(), emptyText(), emptyText(), emptyText(), 1};
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        reportFailure(query);
}

// Categories are returned just as stored. Unlike search fields and columns they are not merged
// with the catalogue, so a category new to the catalogue does not appear in an existing row by
// itself.
QList<QVariantMap> HouseBookSet_SqlTable::getItemList(bool onlyChosen, QVariantMap &cache)
{
    // An empty map counts as not read yet, so a read that finds nothing is repeated by the next
    // call.
    if (cache.isEmpty())
        cache = readSet();
    const QList<QVariantMap> items = jsonToMapVector(cache.value(QStringLiteral("item")).toString());
    return onlyChosen ? chosenOnly(items) : items;
}

// Undoes the "label(letter)" form that getStateTitle builds: "Urgent(A)" splits into "Urgent" and
// "A)", and the second part into "A" and an empty text, giving "A". A text without exactly one
// opening bracket, and one closing bracket after it, comes back whole.
QString HouseBookSet_SqlTable::takeBracketText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('('));
    if (parts.size() == 2) {
        const QStringList inner = parts.at(1).split(QLatin1Char(')'));
        if (inner.size() == 2)
            return inner.at(0);
    }
    return text;
}

// Columns with a fixed width take it first and the others share what is left by their rates. With
// a total of 1000, one fixed column of 200 and rates 1 and 3, the shares are 200 and 600.
int HouseBookSet_SqlTable::getColumnWidths(int totalWidth, int index, const QList<QVariantMap> &columns)
{
    // The sums are kept in 64 bits because adding up several int values could overflow an int.
    qint64 remaining = totalWidth;
    qint64 rateSum = 0;
    for (const QVariantMap &column : columns) {
        const int fixed = jsonfields::number(column.value(kFixed));
        if (fixed != 0)
            remaining -= fixed;
        else
            rateSum += jsonfields::number(column.value(kRate));
    }
    // Fixed widths may exceed the total; the columns with rates then get 0 rather than a negative
    // width.
    const qint64 available = qMax<qint64>(remaining, 0);
    // No rates and no space taken by fixed widths means there is nothing to share out. A total of
    // 0 without any rates also ends here, so even a fixed column gets 0 then.
    if (available >= totalWidth && rateSum <= 0)
        return 0;
    if (index < 0 || index >= columns.size())
        return 0;
    const QVariantMap &column = columns.at(index);
    const int fixed = jsonfields::number(column.value(kFixed));
    if (fixed != 0)
        return fixed;
    // Guards the division below.
    if (rateSum == 0)
        return 0;
    // Each column is rounded on its own, so the widths need not add up to the total: 100 shared by
    // three equal rates gives 33 three times, 99 in all.
    const double width = jsonfields::number(column.value(kRate)) * (double(available) / double(rateSum));
    // The bound comes before the cast because converting a double outside the int range is
    // undefined.
    return int(qBound<double>(INT_MIN, std::round(width), INT_MAX));
}

// The result is at least 1, whatever the row holds, so it can serve as a divisor when counting
// pages.
int HouseBookSet_SqlTable::getPageSize(QVariantMap &cache)
{
    if (cache.isEmpty())
        cache = readSet();
    return qMax(1, jsonfields::number(cache.value(QStringLiteral("page"))));
}

// Stores a page size only if it is positive and differs from the current one, which spares a write
// when nothing changed. The map starts empty, so the comparison uses the value now in the table.
// As getPageSize raises a stored 0 to 1, a shown size of 1 is not written over that 0.
void HouseBookSet_SqlTable::keepPageSizeShown(int shown)
{
    QVariantMap cache;
    if (shown > 0 && HouseBookSet_SqlTable().getPageSize(cache) != shown)
        updateValue(QStringLiteral("page"), shown);
}

int HouseBookSet_SqlTable::getEnterFresh(QVariantMap &cache)
{
    if (cache.isEmpty())
        cache = readSet();
    return jsonfields::number(cache.value(QStringLiteral("enterfresh")));
}

int HouseBookSet_SqlTable::getHousePush(QVariantMap &cache)
{
    if (cache.isEmpty())
        cache = readSet();
    return jsonfields::number(cache.value(QStringLiteral("housepush")));
}

QString HouseBookSet_SqlTable::getHouseRepeat(QVariantMap &cache)
{
    if (cache.isEmpty())
        cache = readSet();
    return cache.value(QStringLiteral("houserepeat")).toString();
}

// The map holds only the JSON text of this column, so each call parses it again; a caller that
// needs several members does better to keep the result.
QVariantMap HouseBookSet_SqlTable::bookSet(QVariantMap &cache)
{
    if (cache.isEmpty())
        cache = readSet();
    return jsonToVariantMap(cache.value(QStringLiteral("bookset")).toString());
}

int HouseBookSet_SqlTable::getCompanyGState(QVariantMap &cache)
{
    return jsonfields::number(bookSet(cache).value(QStringLiteral("companyGstate")));
}

int HouseBookSet_SqlTable::getCompanySState(QVariantMap &cache)
{
    return jsonfields::number(bookSet(cache).value(QStringLiteral("companySstate")));
}

int HouseBookSet_SqlTable::getStoreGState(QVariantMap &cache)
{
    return jsonfields::number(bookSet(cache).value(QStringLiteral("storeGstate")));
}

int HouseBookSet_SqlTable::getStoreSState(QVariantMap &cache)
{
    return jsonfields::number(bookSet(cache).value(QStringLiteral("storeSstate")));
}

int HouseBookSet_SqlTable::getCompanySaleStyle(QVariantMap &cache)
{
    return jsonfields::number(bookSet(cache).value(QStringLiteral("company_sale_style")));
}

int HouseBookSet_SqlTable::getCompanyRentStyle(QVariantMap &cache)
{
    return jsonfields::number(bookSet(cache).value(QStringLiteral("company_rent_style")));
}

// The first record with the wanted id decides; an id that is not listed counts as not chosen.
bool HouseBookSet_SqlTable::getBookSetChoose(int item, QVariantMap &cache)
{
    // The member holds JSON text; an array stored directly is not read.
    const QList<QVariantMap> records = jsonfields::maps(bookSet(cache).value(QStringLiteral("viewrecord")));
    for (const QVariantMap &record : records) {
        // A missing or unreadable id converts to 0, so without this check it would match a request
        // for item 0.
        bool ok = false;
        if (record.value(kId).toInt(&ok) == item && ok)
            return jsonfields::flag(record.value(kChoose));
    }
    return false;
}

// Gives an empty text when the state has no entry, which getStateTitle takes as having no label.
// The member name "lable" must stay spelled as it is to match the stored JSON.
QString HouseBookSet_SqlTable::getBookSetStateTitles(bool sale, const QString &title, QVariantMap &cache)
{
    const QString member = sale ? QStringLiteral("chushoustate") : QStringLiteral("chuzustate");
    const QList<QVariantMap> states = jsonfields::maps(bookSet(cache).value(member));
    for (const QVariantMap &state : states) {
        if (jsonfields::text(state.value(kTitle)) == title)
            return jsonfields::text(state.value(QStringLiteral("lable")));
    }
    return QString();
}

// Only the letters A to D can carry a label: A labelled "Urgent" becomes "Urgent(A)", and without
// a label it stays "A". The map is taken by value, so a row read here is lost to the caller;
// passing a filled map avoids a read at every call.
QString HouseBookSet_SqlTable::getStateTitle(bool sale, const QString &title, QVariantMap cache)
{
    static const QStringList letters{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
    if (!letters.contains(title))
        return title;
    const QString label = getBookSetStateTitles(sale, title, cache);
    return label.isEmpty() ? title : QStringLiteral("%1(%2)").arg(label, title);
}

QString HouseBookSet_SqlTable::history(const QString &column, QVariantMap &cache)
{
    if (cache.isEmpty())
        cache = readSet();
    QStringList ids = cache.value(column).toString().split(QLatin1Char(','));
    // Null and empty texts compare equal in Qt, so this drops every empty part: "3,,5," becomes
    // "3,5", and an empty column gives an empty text instead of one blank id.
    ids.removeAll(QString());
    return ids.join(QLatin1Char(','));
}

QString HouseBookSet_SqlTable::getReadHistory(QVariantMap &cache)
{
    return history(QStringLiteral("readhistory"), cache);
}

QString HouseBookSet_SqlTable::getLikeHistory(QVariantMap &cache)
{
    return history(QStringLiteral("likehistory"), cache);
}

QString HouseBookSet_SqlTable::getNoticeHistory(QVariantMap &cache)
{
    return history(QStringLiteral("noticehistory"), cache);
}

// ---- Catalogues and sets

QList<QVariantMap> HouseBookSet_SqlTable::getColumnCatalogue()
{
    return jsonToMapVector(HouseBookCatalogue::columnCatalogueText());
}

// Completes the fixed catalogue with the options that depend on the user's dictionaries and state
// labels. They are collected anew at each call, so a caller that looks up several items should
// fetch the list once.
QList<QVariantMap> HouseBookSet_SqlTable::getSearchCatalogue()
{
    BaseMessage_SqlTable dictionary;
    QVariantMap row;
    // Read once here for the eight state titles below.
    QVariantMap houseBookRow = readSet();

    // The four letters come first with their labels, followed by the fixed end states, which
    // differ between sale and rent in the first and fourth entry.
    const auto states = [&](bool sale) {
        QStringList texts;
        for (const QString &letter : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")})
            texts << getStateTitle(sale, letter, houseBookRow);
        if (sale) {
            texts << QStringLiteral("暂不售") << QStringLiteral("电话无效") << QStringLiteral("成交")
                  << QStringLiteral("已售") << QStringLiteral("无效");
        } else {
            texts << QStringLiteral("暂不租") << QStringLiteral("电话无效") << QStringLiteral("成交")
                  << QStringLiteral("已租") << QStringLiteral("无效");
        }
        return texts.join(QLatin1Char(','));
    };
    const auto customerStates = [&](int customerType) {
        QStringList texts;
        for (const QString &letter : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")})
            texts << dictionary.getCustomerSetStates(customerType, letter, row);
        return texts.join(QLatin1Char(','));
    };
    const auto comma = [](const QStringList &texts) { return texts.join(QLatin1Char(',')); };
    const QString name = QStringLiteral("name");

    // Unlike the other dictionary lists, this one offers only the entries marked as chosen.
    QStringList cloudAreas;
    for (const QVariantMap &area : dictionary.getCloudArea(row)) {
        if (jsonfields::flag(area.value(kChoose)))
            cloudAreas << jsonfields::text(area.value(kTitle));
    }
    // These three are joined ahead of the table because several fields share them: areas serve 2
    // and 55, staff 24, 43 and 66, stores 42 and 56.
    const QString areaNames = joinMember(dictionary.getAreaList(row), name);
    const QString staffNames = joinMember(dictionary.getStaffList(row), name);
    const QString storeNames = joinMember(dictionary.getStoreList(row), name);

    // Options go into the parsed items, never into JSON text, so whatever a
    // dictionary holds (quotes, backslashes) stays a plain value.
    const QHash<int, QString> options{
        {2, areaNames},
        {6, joinMember(dictionary.getHouseTypeList(row), name)},
        {8, joinMember(dictionary.getZhuangXiuList(row), name)},
        {13, comma(dictionary.getTrafficList(row))},
        {17, comma(dictionary.getPayWayList(row))},
        {19, comma(dictionary.getSaleTagList(row))},
        {20, states(true)},
        {24, staffNames},
        {31, comma(dictionary.getProperty1List(row))},
        {32, comma(dictionary.getProperty2List(row))},
        {37, states(false)},
        {38, comma(dictionary.getRentTagList(row))},
        {42, storeNames},
        {43, staffNames},
        {66, staffNames},
        {53, cloudAreas.join(QLatin1Char(','))},
        {55, areaNames},
        {56, storeNames},
        {63, comma(dictionary.getCustomerSaleTags(row))},
        {64, comma(dictionary.getCustomerRentTags(row))},
        {68, comma(dictionary.getSaleContractTags(row))},
        {69, comma(dictionary.getRentContractTags(row))},
        {71, comma(dictionary.getCustomerNewHouseTags(row))},
        {72, comma(dictionary.getCustomerSalePayWays(row))},
        {73, comma(dictionary.getCustomerRentPayWays(row))},
        {74, comma(dictionary.getCustomerNewHousePayWays(row))},
        {75, joinMember(dictionary.getHuTypeList(row), name)},
        {78, customerStates(0)},
        {79, customerStates(1)},
        {80, customerStates(2)},
    };

    QList<QVariantMap> catalogue = jsonToMapVector(HouseBookCatalogue::searchCatalogueText());
    for (QVariantMap &item : catalogue) {
        const auto option = options.constFind(jsonfields::number(item.value(kId)));
        // The options are appended, so a text the catalogue already has in the placeholder stays
        // in front of them. Items whose number is not in the table keep their placeholder
        // unchanged.
        if (option != options.constEnd())
            item.insert(kPlaceholder, jsonfields::text(item.value(kPlaceholder)) + *option);
    }
    return catalogue;
}

QList<QVariantMap> HouseBookSet_SqlTable::getDefaultItemList()
{
    return jsonToMapVector(HouseBookCatalogue::categoryItemsText());
}

QList<QVariantMap> HouseBookSet_SqlTable::getDefaultItemsByIds(const QList<int> &items)
{
    return keptByNumbers(getDefaultItemList(), numberSet(items));
}

// The order of the numbers decides here: 8, 2 gives item 8 before item 2, where getChosenColumns
// would follow the catalogue. Unknown numbers are skipped, and a repeated number gives its item
// twice.
QList<QVariantMap> HouseBookSet_SqlTable::getChosenItems(const QList<int> &numbers)
{
    const QList<QVariantMap> catalogue = getSearchCatalogue();
    QList<QVariantMap> items;
    for (int number : numbers) {
        for (const QVariantMap &item : catalogue) {
            if (jsonfields::number(item.value(kId)) == number) {
                items << item;
                break;
            }
        }
    }
    return items;
}

QList<QVariantMap> HouseBookSet_SqlTable::getChosenColumns(const QList<int> &items)
{
    return keptByNumbers(getColumnCatalogue(), numberSet(items));
}

// Brings a stored set in line with what the program offers while keeping the user's order and
// choices. Stored 3, 1, 9 against built-in 1, 2, 3 gives 3, 1, 2: item 9 is no longer offered and
// 2 is added at the end.
QList<QVariantMap> HouseBookSet_SqlTable::mergeItems(const QList<QVariantMap> &stored, const QList<QVariantMap> &builtIn)
{
    const QSet<int> offered = numbersOf(builtIn);
    const QSet<int> known = numbersOf(stored);
    QList<QVariantMap> merged = keptByNumbers(stored, offered);
    for (const QVariantMap &item : builtIn) {
        if (!known.contains(jsonfields::number(item.value(kId))))
            merged << item;
    }
    return merged;
}

// Stored items keep their order, their choice and any member not set below; the rest is
// overwritten from the catalogue, so changed titles and options reach existing sets. Items the
// catalogue does not know are dropped.
QString HouseBookSet_SqlTable::refreshSearchItems(const QList<QVariantMap> &list)
{
    QHash<int, QVariantMap> catalogue;
    const QList<QVariantMap> items = getSearchCatalogue();
    for (auto it = items.crbegin(); it != items.crend(); ++it)
        catalogue.insert(jsonfields::number(it->value(kId)), *it);   // the first of an id wins

    QList<QVariantMap> refreshed;
    // Taken by value on purpose: the inserts change this copy and leave the caller's list alone.
    for (QVariantMap item : list) {
        const auto source = catalogue.constFind(jsonfields::number(item.value(kId)));
        if (source == catalogue.constEnd())
            continue;
        item.insert(kTitle, jsonfields::text(source->value(kTitle)));
        item.insert(QStringLiteral("type"), jsonfields::number(source->value(QStringLiteral("type"))));
        item.insert(QStringLiteral("SingleLine"), jsonfields::flag(source->value(QStringLiteral("SingleLine"))));
        item.insert(kPlaceholder, jsonfields::text(source->value(kPlaceholder)));
        item.insert(QStringLiteral("content"), jsonfields::text(source->value(QStringLiteral("content"))));
        refreshed << item;
    }
    return mapVectorToJson(refreshed);
}

// Does for columns what refreshSearchItems does for search fields, with the members that columns
// have.
QString HouseBookSet_SqlTable::refreshColumns(const QList<QVariantMap> &list)
{
    QHash<int, QVariantMap> catalogue;
    const QList<QVariantMap> columns = getColumnCatalogue();
    // Inserting from the back lets an earlier item overwrite a later one with the same number.
    for (auto it = columns.crbegin(); it != columns.crend(); ++it)
        catalogue.insert(jsonfields::number(it->value(kId)), *it);

    QList<QVariantMap> refreshed;
    for (QVariantMap item : list) {
        const auto source = catalogue.constFind(jsonfields::number(item.value(kId)));
        if (source == catalogue.constEnd())
            continue;
        item.insert(kTitle, jsonfields::text(source->value(kTitle)));
        item.insert(QStringLiteral("sort"), jsonfields::flag(source->value(QStringLiteral("sort"))));
        item.insert(kAttach, jsonfields::flag(source->value(kAttach)));
        // getColumnWidths works from this rate and the fixed width, so widths follow the catalogue
        // even for sets stored long before.
        item.insert(kRate, jsonfields::number(source->value(kRate)));
        item.insert(kFixed, jsonfields::number(source->value(kFixed)));
        item.insert(QStringLiteral("key"), jsonfields::text(source->value(QStringLiteral("key"))));
        refreshed << item;
    }
    return mapVectorToJson(refreshed);
}

// Makes bare items for mergeItems to add. They start as not chosen, so a newly offered field or
// column appears in an existing set without being switched on. A number missing from the catalogue
// gets an empty title and is dropped by the refresh.
QList<QVariantMap> HouseBookSet_SqlTable::builtInSet(const QList<int> &items, const QList<QVariantMap> &catalogue)
{
    QHash<int, QString> titles;
    for (auto it = catalogue.crbegin(); it != catalogue.crend(); ++it)
        titles.insert(jsonfields::number(it->value(kId)), jsonfields::text(it->value(kTitle)));
    QList<QVariantMap> set;
    for (int number : items)
        set << QVariantMap{{kChoose, false}, {kId, number}, {kTitle, titles.value(number)}};
    return set;
}

// Reads the stored set of the kind, merges in what the program offers, refreshes the details and
// filters last. A kind without a stored set here starts from an empty list and can return only
// built-in items, none of them chosen.
QList<QVariantMap> HouseBookSet_SqlTable::getSearchItems(int kind, bool onlyChosen, QVariantMap &cache)
{
    if (cache.isEmpty())
        cache = readSet();
    QString stored;
    switch (kind) {
    case HouseBookCatalogue::SaleListings:
        stored = cache.value(QStringLiteral("mysalesearch")).toString();
        break;
    case HouseBookCatalogue::RentListings:
        stored = cache.value(QStringLiteral("myrentsearch")).toString();
        break;
    // City listings keep their sets in a table of their own, so the caller's map plays no part in
    // this case.
    case HouseBookCatalogue::CityListings: {
        CityHouseSet_DataSqlTable city;
        stored = city.readSet().value(QStringLiteral("searchsort")).toString();
        break;
    }
    default:
        break;
    }
    QList<QVariantMap> items = jsonToMapVector(stored);
    const QList<int> offered = HouseBookCatalogue::builtInSearchFields(kind);
    // An empty list means the kind has no built-in set; merging with it would drop every stored
    // item.
    if (!offered.isEmpty()) {
        // Titles of the raw catalogue suffice here: the refresh replaces them.
        items = mergeItems(items, builtInSet(offered, jsonToMapVector(HouseBookCatalogue::searchCatalogueText())));
    }
    // Refreshing after the merge gives stored and added items alike their current options.
    items = jsonToMapVector(refreshSearchItems(items));
    return onlyChosen ? chosenOnly(items) : items;
}

// Works like getSearchItems, with two more sources: the contract and customer kinds take their
// sets from the dictionary row. The house-book row is read into an empty map for every kind, even
// where the set comes from elsewhere.
QList<QVariantMap> HouseBookSet_SqlTable::getShowColumns(int kind, bool onlyChosen, bool dropAttached, QVariantMap &cache)
{
    if (cache.isEmpty())
        cache = readSet();
    QString stored;
    switch (kind) {
    case HouseBookCatalogue::SaleListings:
        stored = cache.value(QStringLiteral("mysaleshow")).toString();
        break;
    case HouseBookCatalogue::RentListings:
        stored = cache.value(QStringLiteral("myrentshow")).toString();
        break;
    case HouseBookCatalogue::CityListings: {
        CityHouseSet_DataSqlTable city;
        stored = city.readSet().value(QStringLiteral("showsort")).toString();
        break;
    }
    case HouseBookCatalogue::SaleContracts:
    case HouseBookCatalogue::RentContracts:
    case HouseBookCatalogue::Customers: {
        // The customer set lies one level deeper than the contract sets: the column holds a JSON
        // object, and its member must in turn be JSON text, because an array stored directly would
        // turn into an empty text.
        BaseMessage_SqlTable dictionary;
        const QVariantMap row = dictionary.readMessage();
        if (kind == HouseBookCatalogue::SaleContracts)
            stored = row.value(QStringLiteral("salecontractshowsort")).toString();
        else if (kind == HouseBookCatalogue::RentContracts)
            stored = row.value(QStringLiteral("rentcontractshowsort")).toString();
        else
            stored = jsonToVariantMap(row.value(QStringLiteral("customerbaseset")).toString())
                         .value(QStringLiteral("liebiaoitem"))
                         .toString();
        break;
    }
    default:
        break;
    }
    const QList<QVariantMap> catalogue = getColumnCatalogue();
    QList<QVariantMap> columns = jsonToMapVector(stored);
    const QList<int> offered = HouseBookCatalogue::builtInColumns(kind);
    if (!offered.isEmpty())
        columns = mergeItems(columns, builtInSet(offered, catalogue));
    columns = jsonToMapVector(refreshColumns(columns));
    if (onlyChosen)
        columns = chosenOnly(columns);
    // This has to follow the refresh, which sets the attach flag from the catalogue; bare items
    // added by the merge do not have it before.
    if (dropAttached) {
        QList<QVariantMap> kept;
        for (const QVariantMap &column : qAsConst(columns)) {
            if (!jsonfields::flag(column.value(kAttach)))
                kept << column;
        }
        columns = kept;
    }
    return columns;
}

// The dictionary table's column sets live with the catalogues they merge with.

QList<QVariantMap> BaseMessage_SqlTable::getShowColumnsKind3(bool onlyChosen)
{
    // Creating this object also creates the house-book table if it is missing. The map starts
    // empty, so each call reads the rows afresh and shows the latest stored set.
    HouseBookSet_SqlTable houseBook;
    QVariantMap cache;
    return houseBook.getShowColumns(HouseBookCatalogue::SaleContracts, onlyChosen, false, cache);
}

// Attached columns stay in the list, since dropAttached is false; a caller that does not want them
// calls getShowColumns itself.
QList<QVariantMap> BaseMessage_SqlTable::getShowColumnsKind4(bool onlyChosen)
{
    HouseBookSet_SqlTable houseBook;
    QVariantMap cache;
    return houseBook.getShowColumns(HouseBookCatalogue::RentContracts, onlyChosen, false, cache);
}

QList<QVariantMap> BaseMessage_SqlTable::getShowColumnsKind5(bool onlyChosen)
{
    HouseBookSet_SqlTable houseBook;
    QVariantMap cache;
    return houseBook.getShowColumns(HouseBookCatalogue::Customers, onlyChosen, false, cache);
}
