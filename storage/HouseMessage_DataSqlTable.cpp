#include "HouseMessage_DataSqlTable.h"
#include "core/JsonFields.h"
#include "core/NumberText.h"

#include "CompanySQLConfig_DataSqltable.h"
#include "HouseQuerySupport.h"
#include "HouseMapFigures.h"
#include "HouseWordIndex.h"
#include "PreparedRows.h"
#include "StoreWriting.h"
#include "core/AppGlobals.h"
#include "core/Scrambler.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QSqlRecord>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>

#include <sqlite3.h>

#include <atomic>
#include <memory>
#include <vector>

namespace {
const QString kHouseTable = QStringLiteral("house");
const QString kListSeparator = QStringLiteral("dmkvx");

enum class ColumnKind { Id, Integer, Decimal, Flag, Text };
enum class StoredForm { Plain, Whole, List, People, Contacts };

const QVector<QPair<QString, StoredForm>> &scrambledColumns();

// The column list in table order with what every column holds. Built once:
// the list is fixed in the program.
struct HouseColumns
{
    QStringList keys;
    QStringList types;
    QVector<ColumnKind> kinds;
    QVector<StoredForm> forms;
    QSet<QString> keySet;
    int lasttime = -1;
};

const HouseColumns &houseColumns()
{
    static const HouseColumns columns = [] {
        // The records a listing names: the listing, its estate, building,
        // unit and room, its company and store. Their ids pass an int.
        static const QSet<QString> ids = {QStringLiteral("id"),        QStringLiteral("mycommunityid"), QStringLiteral("companyid"),
                                          QStringLiteral("storeid"),   QStringLiteral("roomid"),        QStringLiteral("dongid"),
                                          QStringLiteral("unitid")};
        static const QSet<QString> integers = {
            QStringLiteral("types"),     QStringLiteral("room"),        QStringLiteral("hall"),      QStringLiteral("floors"),
            QStringLiteral("allfloors"), QStringLiteral("unitprice"),   QStringLiteral("stype"),     QStringLiteral("housestatus"),
            QStringLiteral("huxingwei"), QStringLiteral("jindu")};
        static const QSet<QString> decimals = {QStringLiteral("price"), QStringLiteral("builtuparea")};
        static const QSet<QString> flags = {QStringLiteral("remarkshow"), QStringLiteral("havekeys"), QStringLiteral("havegarage"),
                                            QStringLiteral("sf"),         QStringLiteral("istop"),    QStringLiteral("suopan"),
                                            QStringLiteral("fengpan"),    QStringLiteral("hbdujia"),  QStringLiteral("havevideo")};
        HouseColumns c;
        for (const CompanyTableColumn &column : CompanySQLConfig_DataSqltable::houseColumns()) {
            const QString key = jsonfields::text(column.value(QStringLiteral("key")));
            c.keys << key;
            c.types << jsonfields::text(column.value(QStringLiteral("type")));
            c.kinds << (ids.contains(key)        ? ColumnKind::Id
                        : integers.contains(key) ? ColumnKind::Integer
                        : decimals.contains(key) ? ColumnKind::Decimal
                        : flags.contains(key)    ? ColumnKind::Flag
                                                 : ColumnKind::Text);
            c.keySet.insert(key);
            StoredForm form = StoredForm::Plain;
            for (const auto &scrambled : scrambledColumns()) {
                if (scrambled.first == key)
                    form = scrambled.second;
            }
            c.forms << form;
        }
        c.lasttime = c.keys.indexOf(QStringLiteral("lasttime"));
        return c;
    }();
    return columns;
}

const QVector<QPair<QString, StoredForm>> &scrambledColumns()
{
    static const QVector<QPair<QString, StoredForm>> columns = [] {
        QVector<QPair<QString, StoredForm>> c;
        for (const char *name :
             {"userphone", "name",     "buildingNo", "roomNo",   "district", "area",      "address",          "author",
              "primaryschool", "middleschool", "renovation", "property", "housetype", "remark", "follows",  "toward",
              "keys",     "seetime",  "ruzhutime",  "source",   "payway",   "rentway",   "photo",            "attribute",
              "garage",   "propertyquan", "state",  "hutype",   "unitNo",   "storename", "vrurl",            "zuunit",
              "tongbu",   "title",    "describes",  "describespicture", "quanjing", "newstate"})
            c.append({QString::fromLatin1(name), StoredForm::Whole});
        for (const char *name : {"tags", "peitao", "traffic"})
            c.append({QString::fromLatin1(name), StoredForm::List});
        c.append({QStringLiteral("contacts"), StoredForm::Contacts});
        for (const char *name : {"lururen", "weihuren", "weituoren", "shikanren", "yaoshiren", "dujiaren", "chengjiaoren"})
            c.append({QString::fromLatin1(name), StoredForm::People});
        return c;
    }();
    return columns;
}

// Text of a value; lists and objects have none.
QString plainText(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
        return QString();
    default:
        return value.toString();
    }
}

QVariantMap objectOf(const QVariant &value)
{
    if (value.userType() == QMetaType::QVariantMap)
        return value.toMap();
    if (value.userType() == QMetaType::QString) {
        const QJsonDocument doc = QJsonDocument::fromJson(value.toString().toUtf8());
        if (doc.isObject())
            return doc.object().toVariantMap();
    }
    return QVariantMap();
}

QString compactJson(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString compactJson(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

using Convert = QString (*)(const QString &);

QString convertPeopleObject(QJsonObject object, Convert convert)
{
    for (const QString &key : {QStringLiteral("name"), QStringLiteral("phone")})
        object.insert(key, convert(object.value(key).toVariant().toString()));
    return compactJson(object);
}

QString convertPeople(const QString &people, Convert convert)
{
    if (people.isEmpty())
        return QString();
    return convertPeopleObject(QJsonDocument::fromJson(people.toUtf8()).object(), convert);
}

QString convertContactsArray(const QJsonArray &array, Convert convert)
{
    QJsonArray result;
    for (const QJsonValue &element : array) {
        if (!element.isObject())
            continue;
        QJsonObject object = element.toObject();
        for (const QString &key : {QStringLiteral("name"), QStringLiteral("phone"), QStringLiteral("level")})
            object.insert(key, convert(object.value(key).toVariant().toString()));
        result.append(object);
    }
    return compactJson(result);
}

QString convertContacts(const QString &contacts, Convert convert)
{
    return convertContactsArray(QJsonDocument::fromJson(contacts.toUtf8()).array(), convert);
}

QString convertList(const QString &list, const QString &separator, const QString &joiner, Convert convert)
{
    QStringList parts = list.split(separator, Qt::SkipEmptyParts);
    for (QString &part : parts)
        part = convert(part);
    return parts.join(joiner);
}

QString convertText(StoredForm form, const QString &text, bool scramble)
{
    const Convert whole = scramble ? &getMiWen : &getMingWen;
    switch (form) {
    case StoredForm::Whole:
        return whole(text);
    case StoredForm::List:
        return scramble ? HouseMessage_DataSqlTable::getMiWenList(text) : HouseMessage_DataSqlTable::getMingWenList(text);
    case StoredForm::People:
        return convertPeople(text, whole);
    case StoredForm::Contacts:
        return convertContacts(text, whole);
    case StoredForm::Plain:
        break;
    }
    return text;
}

QVariantMap convertMap(QVariantMap map, bool scramble)
{
    for (const auto &column : scrambledColumns()) {
        if (column.second == StoredForm::Plain)
            continue;
        auto it = map.find(column.first);
        if (it == map.end())
            map.insert(column.first, convertText(column.second, QString(), scramble));
        else
            *it = convertText(column.second, it->toString(), scramble);
    }
    return map;
}

bool isIdColumn(const QString &key)
{
    const HouseColumns &columns = houseColumns();
    const int at = columns.keys.indexOf(key);
    return at >= 0 && columns.kinds.at(at) == ColumnKind::Id;
}

QVariant boundValue(ColumnKind kind, const QVariant &value)
{
    switch (kind) {
    case ColumnKind::Id:
        // 0 for none, as the table has always held a missing one.
        return RecordId::of(value).value();
    case ColumnKind::Integer:
        return jsonfields::number(value);
    case ColumnKind::Decimal:
        // Double precision: a price of 999999.9999 or an area of 123.4567
        // must come back as entered, or an untouched edit rewrites it.
        // "inf" or "nan" from the server is stored as 0.
        return numbertext::valueOr(value);
    case ColumnKind::Flag:
        return jsonfields::flag(value) ? 1 : 0;
    case ColumnKind::Text:
        break;
    }
    // Empty, not NULL: length tests of the search conditions count on text.
    return StoreWriting::textValue(plainText(value));
}

// The bound values of a listing in column order.
using StoredRow = QVector<QVariant>;

// A listing of a synchronisation reply in its stored form, straight from the
// server's map: the nested picture list and role holders flattened, the
// text columns scrambled. The same result as flattenHouse, then getMiWenMap,
// then the conversion of every column, without building maps on the way.
template<typename ValueAt>
StoredRow storedRow(ValueAt valueAt, const QVariantMap &xiezuo)
{
    const HouseColumns &columns = houseColumns();
    StoredRow row(columns.keys.size());
    for (int i = 0; i < columns.keys.size(); ++i) {
        const QString &key = columns.keys.at(i);
        const QVariant &value = valueAt(i);
        QString text;
        switch (columns.forms.at(i)) {
        case StoredForm::Plain:
            row[i] = key == QLatin1String("jindu") ? QVariant(jsonfields::number(xiezuo.value(key))) : boundValue(columns.kinds.at(i), value);
            continue;
        case StoredForm::Whole:
            if (key == QLatin1String("describespicture") && value.userType() != QMetaType::QString) {
                QJsonArray pictures;
                const QVariantList list = value.toList();
                for (const QVariant &picture : list)
                    pictures.append(QJsonObject::fromVariantMap(picture.toMap()));
                text = pictures.isEmpty() ? QString() : getMiWen(compactJson(pictures));
            } else {
                text = getMiWen(plainText(value));
            }
            break;
        case StoredForm::List: {
            // A list, or a list written out as its JSON text, is kept as the
            // comma list it stands for; other text is that comma list already.
            bool listed = false;
            jsonfields::list(value, &listed);
            text = HouseMessage_DataSqlTable::getMiWenList(listed ? jsonfields::texts(value).join(QLatin1Char(','))
                                                                  : plainText(value));
            break;
        }
        case StoredForm::Contacts:
            text = convertContactsArray(value.userType() == QMetaType::QVariantList
                                            ? QJsonArray::fromVariantList(value.toList())
                                            : QJsonDocument::fromJson(plainText(value).toUtf8()).array(),
                                        &getMiWen);
            break;
        case StoredForm::People: {
            const QVariantMap holder = objectOf(xiezuo.value(key));
            if (!plainText(holder.value(QStringLiteral("phone"))).isEmpty())
                text = convertPeopleObject(QJsonObject::fromVariantMap(holder), &getMiWen);
            break;
        }
        }
        row[i] = StoreWriting::textValue(text);
    }
    return row;
}

PreparedRow preparedRowOf(const StoredRow &row)
{
    PreparedRow prepared;
    prepared.values.reserve(row.size());
    for (const QVariant &value : row)
        prepared.values << BoundValue::of(value);
    prepared.lasttime = row.value(houseColumns().lasttime).toString();
    return prepared;
}

StoredRow storedRowOf(const QVariantMap &house)
{
    const QStringList &keys = houseColumns().keys;
    QVector<QVariant> values(keys.size());
    for (int i = 0; i < keys.size(); ++i)
        values[i] = house.value(keys.at(i));
    return storedRow([&values](int i) -> const QVariant & { return values.at(i); },
                     objectOf(house.value(QStringLiteral("xiezuo"))));
}

// A listing map already in stored form.
StoredRow boundRowOf(const QVariantMap &house)
{
    const HouseColumns &columns = houseColumns();
    StoredRow row(columns.keys.size());
    for (int i = 0; i < columns.keys.size(); ++i)
        row[i] = boundValue(columns.kinds.at(i), house.value(columns.keys.at(i)));
    return row;
}

// Turns a page of listings into stored rows while the caller writes them:
// scrambling and JSON work would otherwise dominate a write. Idle pool
// threads prepare chunks ahead of the caller, which takes the rows in order
// and prepares a chunk itself when no helper has started on it. The database
// work stays on the calling thread.
class RowPreparer
{
public:
    explicit RowPreparer(const QList<QVariantMap> &list)
        : m_list(list), m_rows(size_t(list.size())), m_chunks((list.size() + kChunk - 1) / kChunk), m_state(size_t(m_chunks))
    {
        houseColumns();   // built before any helper reads it
        QThreadPool *pool = QThreadPool::globalInstance();
        // Only threads that are free now: a busy pool never holds the write up.
        for (int i = 1; i < qMin(m_chunks, QThread::idealThreadCount()); ++i) {
            auto helper = std::make_unique<Helper>(*this);
            if (!pool->tryStart(helper.get()))
                break;
            m_helpers.push_back(std::move(helper));
        }
    }

    ~RowPreparer()
    {
        m_stop = true;
        m_finished.acquire(int(m_helpers.size()));
    }

    const PreparedRow &row(int index)
    {
        const int chunk = index / kChunk;
        if (claim(chunk)) {
            prepare(chunk);
        } else if (m_state[size_t(chunk)].load() != Done) {
            QMutexLocker lock(&m_mutex);
            while (m_state[size_t(chunk)].load() != Done)
                m_prepared.wait(&m_mutex);
        }
        return m_rows[size_t(index)];
    }

private:
    static constexpr int kChunk = 32;
    enum State { Free, Working, Done };

    class Helper : public QRunnable
    {
    public:
        explicit Helper(RowPreparer &owner) : m_owner(owner) { setAutoDelete(false); }
        void run() override
        {
            for (int chunk = m_owner.m_next++; chunk < m_owner.m_chunks && !m_owner.m_stop; chunk = m_owner.m_next++) {
                if (m_owner.claim(chunk))
                    m_owner.prepare(chunk);
            }
            m_owner.m_finished.release();
        }

    private:
        RowPreparer &m_owner;
    };

    bool claim(int chunk)
    {
        int expected = Free;
        return m_state[size_t(chunk)].compare_exchange_strong(expected, Working);
    }

    void prepare(int chunk)
    {
        const int end = qMin(m_list.size(), (chunk + 1) * kChunk);
        for (int i = chunk * kChunk; i < end; ++i)
            m_rows[size_t(i)] = preparedRowOf(storedRowOf(m_list.at(i)));
        QMutexLocker lock(&m_mutex);
        m_state[size_t(chunk)].store(Done);
        m_prepared.wakeAll();
    }

    const QList<QVariantMap> &m_list;
    std::vector<PreparedRow> m_rows;   // no implicit sharing: helpers write distinct elements
    const int m_chunks;
    std::vector<std::atomic<int>> m_state;
    std::atomic<int> m_next{0};
    std::atomic<bool> m_stop{false};
    QMutex m_mutex;
    QWaitCondition m_prepared;
    QSemaphore m_finished;
    std::vector<std::unique_ptr<Helper>> m_helpers;
};

// lasttime of every row written, and the earliest lasttime of a row that was
// not (empty when none): the mark may not reach it, or the next
// synchronisation would skip that row.
struct WriteOutcome
{
    QStringList storedTimes;
    QString oldestFailed;
    bool allStored = true;

    void stored(const QString &lasttime) { storedTimes << lasttime; }
    void failed(const QString &lasttime)
    {
        allStored = false;
        if (!lasttime.isEmpty() && (oldestFailed.isEmpty() || lasttime < oldestFailed))
            oldestFailed = lasttime;
    }
};

// Writes count rows in one transaction (see writeRowsInTransaction) and
// notes which reached the store.
void writeRows(QSqlDatabase db, int count, const std::function<const PreparedRow &(int)> &rowAt, bool rewriteOnly,
               WriteOutcome &outcome)
{
    const QVector<bool> stored =
        writeRowsInTransaction(db, kHouseTable, houseColumns().keys, count, rowAt, rewriteOnly, [db] { HouseWordIndex::drain(db); });
    for (int i = 0; i < count; ++i) {
        if (stored.at(i))
            outcome.stored(rowAt(i).lasttime);
        else
            outcome.failed(rowAt(i).lasttime);
    }
}

// Connections on which the table and every index were found, with the file
// version they were found at. An entry goes when its connection closes:
// SQLite then calls the destructor of a function registered on it, so a
// later connection at the same address starts without one.
QMutex g_checkedMutex;
QHash<sqlite3 *, qint64> g_checkedSchemas;

void forgetCheckedConnection(void *handle)
{
    QMutexLocker lock(&g_checkedMutex);
    g_checkedSchemas.remove(static_cast<sqlite3 *>(handle));
}

void checkedMarker(sqlite3_context *context, int, sqlite3_value **)
{
    sqlite3_result_null(context);
}

bool findTableAndIndexes(QSqlDatabase db);

// Indexes of earlier versions that a later one replaced.
const QStringList &retiredIndexes()
{
    static const QStringList names{QStringLiteral("house_types_status")};
    return names;
}

// Whether db holds the listing table with every index of indexStatements()
// and none of the retired ones. Looked up again only after the file changed.
bool hasTableAndIndexes(QSqlDatabase db)
{
    if (!db.isValid() || !db.isOpen())
        return false;
    sqlite3 *handle = sqliteHandle(db);
    const qint64 version = HouseQuery::fileVersion(db);
    if (version >= 0) {
        QMutexLocker lock(&g_checkedMutex);
        if (g_checkedSchemas.value(handle, -1) == version)
            return true;
    }
    if (!findTableAndIndexes(db))
        return false;
    if (version >= 0) {
        QMutexLocker lock(&g_checkedMutex);
        if (g_checkedSchemas.contains(handle)
            || sqlite3_create_function_v2(handle, "domora_house_checked", 0, SQLITE_UTF8, handle, &checkedMarker, nullptr,
                                          nullptr, &forgetCheckedConnection)
                   == SQLITE_OK)
            g_checkedSchemas.insert(handle, version);
    }
    return true;
}

bool findTableAndIndexes(QSqlDatabase db)
{
    static const QStringList names = [] {
        QStringList list{kHouseTable};
        for (const QString &statement : HouseMessage_DataSqlTable::indexStatements()) {
            // "create index if not exists <name> on …"
            list << statement.section(QLatin1Char(' '), 5, 5);
        }
        return list;
    }();
    // Placeholders and values of a list of names, in statement order.
    QVariantList values;
    const auto marks = [&values](const QStringList &list) {
        QStringList texts;
        for (const QString &name : list) {
            texts << QStringLiteral("?");
            values << name;
        }
        return texts.join(QLatin1Char(','));
    };
    const QString present = marks(names);
    const QString retired = marks(retiredIndexes());
    values << kHouseTable;
    QList<QVariantList> rows;
    return HouseQuery::selectRows(db,
                                  QStringLiteral("select total(name in (%1)), total(name in (%2)) from sqlite_master"
                                                 " where tbl_name = ?")
                                      .arg(present, retired),
                                  values, &rows)
           && !rows.isEmpty() && rows.first().value(0).toInt() == names.size() && rows.first().value(1).toInt() == 0
           && HouseWordIndex::isInPlace(db) && !HouseMapFigures::isMissing(db);
}

void raiseMark(const WriteOutcome &outcome)
{
    StoreWriting::SyncMark mark;
    for (const QString &lasttime : outcome.storedTimes) {
        if (outcome.oldestFailed.isEmpty() || lasttime < outcome.oldestFailed)
            mark.noteStored(lasttime);
    }
    mark.raiseAfterCommit();
}

} // namespace

HouseMessage_DataSqlTable::HouseMessage_DataSqlTable(QObject *parent)
    : BaseSqlObject(parent)
{
    // The named connections belong to the GUI thread; objects made on the map
    // worker only read, through connections of their own.
    const QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread())
        return;
    // A list makes one of these for every page it reads: one look at the
    // schema spares the statements below when table and indexes are there.
    if (hasTableAndIndexes(database(CompanyDB)))
        return;
    if (!isHaveTable(kHouseTable, CompanyDB))
        createTable(QStringLiteral("create table %1(%2)").arg(quoted(kHouseTable), getColumnDefinitions()), CompanyDB);
    QSqlDatabase db = database(CompanyDB);
    if (!db.isValid())
        return;
    // Also brings older files, and tables rebuilt by a column removal, up to date.
    for (const QString &statement : indexStatements())
        QSqlQuery(db).exec(statement);
    // house_list begins with its columns and serves all its reads.
    for (const QString &name : retiredIndexes())
        QSqlQuery(db).exec(QStringLiteral("drop index if exists %1").arg(quoted(name)));
    // A store written before the word index gets it here, built once; not
    // while a synchronisation writes, which builds it itself after a first
    // run (until then the keyword search reads the listings' texts).
    if (!houseSyncRunning) {
        HouseWordIndex::ensure(db);
        HouseMapFigures::ensure(db);
    }
}

const QStringList &HouseMessage_DataSqlTable::roleColumns()
{
    static const QStringList roles = {QStringLiteral("lururen"),   QStringLiteral("weihuren"), QStringLiteral("weituoren"),
                                      QStringLiteral("shikanren"), QStringLiteral("yaoshiren"), QStringLiteral("dujiaren"),
                                      QStringLiteral("chengjiaoren")};
    return roles;
}

HouseMessage_DataSqlTable::~HouseMessage_DataSqlTable() = default;

QString HouseMessage_DataSqlTable::tableName()
{
    return kHouseTable;
}

QStringList HouseMessage_DataSqlTable::indexStatements()
{
    // The table's reads always limit to one category (types), usually with
    // housestatus, and order by "istop desc, id desc" unless the user sorts:
    //  - house_list: category lists 3/4 and the pickers (status flag) walk
    //    this index backwards and stop after one page, with no sort. Its
    //    other columns are every column the rights conditions and the state
    //    filter of a category list test (an agent's store sharing, states
    //    right, locked and sealed listings, his own listings): the count of
    //    such a list, and the pending count (housestatus = 0), is answered
    //    from the index alone, without reading a row of the table, and a
    //    page walk passes over the listings the agent may not see without
    //    reading them. Row look-ups of other counts (the keyword search) go
    //    in id order, close to the table's own.
    //  - house_userphone: "my rent/sale listings" (userphone equals the
    //    scrambled user key), the publisher and staff criteria.
    //  - house_community: the estate sale/rent counts (two per estate on the
    //    map and the estate pages), the map's per-building reads and the
    //    keyword's estate test "mycommunityid in(…)".
    //  - house_district: the map's district and area levels (one read per
    //    district and per area).
    // Contains-tests of the keyword search cannot use an index; they run over
    // the rows the category index leaves.
    static const QStringList statements = {
        QStringLiteral("create index if not exists house_list on house(types, housestatus, istop, id, fengpan, suopan,"
                       " stype, storeid, companyid, newstate, userphone)"),
        QStringLiteral("create index if not exists house_userphone on house(userphone, types)"),
        QStringLiteral("create index if not exists house_community on house(mycommunityid, types, housestatus)"),
        QStringLiteral("create index if not exists house_district on house(district, area)"),
    };
    return statements;
}

QString HouseMessage_DataSqlTable::getColumnDefinitions()
{
    const HouseColumns &columns = houseColumns();
    QStringList definitions;
    for (int i = 0; i < columns.keys.size(); ++i) {
        QString definition = columns.keys.at(i) + QLatin1Char(' ') + columns.types.at(i);
        if (columns.keys.at(i) == QLatin1String("id"))
            definition += QStringLiteral(" primary key");
        definitions << definition;
    }
    return definitions.join(QLatin1Char(','));
}

QString HouseMessage_DataSqlTable::getInsertPlaceholders()
{
    QStringList placeholders;
    for (int i = 0; i < houseColumns().keys.size(); ++i)
        placeholders << QStringLiteral("?");
    return placeholders.join(QLatin1Char(','));
}

QStringList HouseMessage_DataSqlTable::getColumnKeys()
{
    return houseColumns().keys;
}

QString HouseMessage_DataSqlTable::getUpdateSetList()
{
    QStringList items;
    for (const QString &key : houseColumns().keys) {
        if (key != QLatin1String("id"))
            items << key + QStringLiteral("=?");
    }
    return items.join(QLatin1Char(','));
}

bool HouseMessage_DataSqlTable::isHouseColumn(const QString &name)
{
    return houseColumns().keySet.contains(name);
}

QString HouseMessage_DataSqlTable::selectList(const QStringList &columns)
{
    if (columns.isEmpty())
        return QStringLiteral("*");
    QStringList names;
    for (const QString &column : columns) {
        if (!isHouseColumn(column))
            return QString();
        names << quoted(column);
    }
    return names.join(QStringLiteral(", "));
}

// --- Stored form ---

QVariantMap HouseMessage_DataSqlTable::getMiWenMap(QVariantMap map)
{
    return convertMap(std::move(map), true);
}

QVariantMap HouseMessage_DataSqlTable::getMingWenMap(QVariantMap map)
{
    return convertMap(std::move(map), false);
}

QVariantMap HouseMessage_DataSqlTable::getMingWenColumns(QVariantMap row)
{
    // The row's keys looked up among the scrambled columns, not the other
    // way round: a list row holds fewer keys than there are such columns.
    static const QHash<QString, StoredForm> forms = [] {
        QHash<QString, StoredForm> hash;
        for (const auto &column : scrambledColumns())
            hash.insert(column.first, column.second);
        return hash;
    }();
    // The rows of a page share their key texts: a key is looked up by the
    // address of its text after the first row. The kept copy holds the text,
    // so no other text can take that address.
    thread_local QHash<const QChar *, QPair<QString, StoredForm>> byText;
    const auto formOf = [](const QString &key) {
        const auto known = byText.constFind(key.constData());
        if (known != byText.cend())
            return known->second;
        if (byText.size() > 1024)
            byText.clear();
        const StoredForm form = forms.value(key, StoredForm::Plain);
        byText.insert(key.constData(), qMakePair(key, form));
        return form;
    };
    bool contacts = false;
    for (auto it = row.begin(); it != row.end(); ++it) {
        const StoredForm form = formOf(it.key());
        contacts = contacts || form == StoredForm::Contacts;
        if (form != StoredForm::Plain)
            *it = convertText(form, it->toString(), false);
    }
    // What getMingWenMap adds for a missing column is empty but for these.
    static const QString noContacts = convertText(StoredForm::Contacts, QString(), false);
    if (!contacts)
        row.insert(QStringLiteral("contacts"), noContacts);
    return row;
}

QString HouseMessage_DataSqlTable::getMiWenList(const QString &list)
{
    return convertList(list, QStringLiteral(","), kListSeparator, &::getMiWen);
}

QString HouseMessage_DataSqlTable::getMingWenList(const QString &list)
{
    return convertList(list, kListSeparator, QStringLiteral(","), &::getMingWen);
}

QString HouseMessage_DataSqlTable::getMiWenPeople(const QString &people)
{
    return convertPeople(people, &::getMiWen);
}

QString HouseMessage_DataSqlTable::getMingWenPeople(const QString &people)
{
    return convertPeople(people, &::getMingWen);
}

QString HouseMessage_DataSqlTable::getMiWenContacts(const QString &contacts)
{
    return convertContacts(contacts, &::getMiWen);
}

QString HouseMessage_DataSqlTable::getMingWenContacts(const QString &contacts)
{
    return convertContacts(contacts, &::getMingWen);
}

// --- Synchronisation writes ---

QVariantMap HouseMessage_DataSqlTable::flattenHouse(QVariantMap house)
{
    const QVariant pictures = house.value(QStringLiteral("describespicture"));
    if (pictures.userType() != QMetaType::QString) {
        QJsonArray array;
        const QVariantList list = pictures.toList();
        for (const QVariant &picture : list)
            array.append(QJsonObject::fromVariantMap(picture.toMap()));
        house.insert(QStringLiteral("describespicture"), array.isEmpty() ? QString() : compactJson(array));
    }

    // Contacts and lists that arrive as JSON arrays keep their content.
    const QVariant contacts = house.value(QStringLiteral("contacts"));
    if (contacts.userType() == QMetaType::QVariantList)
        house.insert(QStringLiteral("contacts"), compactJson(QJsonArray::fromVariantList(contacts.toList())));
    // A list, or a list written out as its JSON text, becomes the comma list
    // it stands for; a comma text is one already.
    for (const QString &key : {QStringLiteral("tags"), QStringLiteral("peitao"), QStringLiteral("traffic")}) {
        const QVariant value = house.value(key);
        bool listed = false;
        jsonfields::list(value, &listed);
        if (listed)
            house.insert(key, jsonfields::texts(value).join(QLatin1Char(',')));
    }

    const QVariantMap xiezuo = objectOf(house.value(QStringLiteral("xiezuo")));
    house.insert(QStringLiteral("jindu"), jsonfields::number(xiezuo.value(QStringLiteral("jindu"))));
    for (const QString &role : HouseMessage_DataSqlTable::roleColumns()) {
        const QVariantMap holder = objectOf(xiezuo.value(role));
        const QString phone = plainText(holder.value(QStringLiteral("phone")));
        house.insert(role, phone.isEmpty() ? QString() : compactJson(QJsonObject::fromVariantMap(holder)));
    }
    return house;
}

bool HouseMessage_DataSqlTable::insertHouses(QList<QVariantMap> list)
{
    if (list.isEmpty())
        return true;
    QSqlDatabase db = database(CompanyDB);
    if (!db.isValid())
        return false;
    RowPreparer rows(list);
    WriteOutcome outcome;
    writeRows(db, list.size(), [&rows](int index) -> const PreparedRow & { return rows.row(index); }, false, outcome);
    raiseMark(outcome);
    return outcome.allStored;
}

bool HouseMessage_DataSqlTable::updateHouses(QList<QVariantMap> list)
{
    if (list.isEmpty())
        return true;
    QSqlDatabase db = database(CompanyDB);
    if (!db.isValid())
        return false;
    PreparedRows rows;
    rows.reserve(list.size());
    for (const QVariantMap &house : qAsConst(list))
        rows << preparedRowOf(boundRowOf(house));
    WriteOutcome outcome;
    writeRows(db, rows.size(), [&rows](int index) -> const PreparedRow & { return rows.at(index); }, true, outcome);
    raiseMark(outcome);
    return outcome.allStored;
}

PreparedRows HouseMessage_DataSqlTable::prepareSyncedHouses(const QJsonArray &array)
{
    const HouseColumns &columns = houseColumns();
    static const QHash<QString, int> columnOf = [&columns] {
        QHash<QString, int> index;
        for (int i = 0; i < columns.keys.size(); ++i)
            index.insert(columns.keys.at(i), i);
        return index;
    }();
    const int idColumn = columnOf.value(QStringLiteral("id"));
    const QVector<QPair<int, bool>> times{{columnOf.value(QStringLiteral("lasttime")), true},
                                          {columnOf.value(QStringLiteral("createtime")), true},
                                          {columnOf.value(QStringLiteral("followtime")), false}};
    const QString xiezuoKey = QStringLiteral("xiezuo");

    PreparedRows rows;
    rows.reserve(array.size());
    // The object is read once, member by member: looking every column up by
    // name, or building a map of it first, costs more than the write.
    QVector<QVariant> values(columns.keys.size());
    for (const QJsonValue &element : array) {
        if (!element.isObject())
            continue;
        const QJsonObject house = element.toObject();
        values.fill(QVariant());
        QVariantMap xiezuo;
        for (auto member = house.constBegin(); member != house.constEnd(); ++member) {
            const QString key = member.key();
            const auto column = columnOf.constFind(key);
            if (column != columnOf.constEnd())
                values[column.value()] = member.value().toVariant();
            else if (key == xiezuoKey)
                xiezuo = objectOf(member.value().toVariant());
        }
        if (!RecordId::read(values.at(idColumn), nullptr))
            continue;
        for (const auto &time : times)
            values[time.first] = StoreWriting::fixedWidthTime(values.at(time.first), time.second);
        rows << preparedRowOf(storedRow([&values](int i) -> const QVariant & { return values.at(i); }, xiezuo));
    }
    return rows;
}

// --- Column updates and deletes ---

bool HouseMessage_DataSqlTable::updateHouseValue(RecordId id, const QString &column, const QVariant &value)
{
    QSqlDatabase db = database(CompanyDB);
    if (!db.isValid() || !isHouseColumn(column) || column == QLatin1String("id"))
        return false;
    return HouseWordIndex::inTransaction(db, [&] {
        QSqlQuery query(db);
        if (!query.prepare(QStringLiteral("update %1 set %2=? where id=?").arg(quoted(kHouseTable), quoted(column))))
            return false;
        query.addBindValue(value.userType() == QMetaType::QString ? StoreWriting::textValue(value) : value);
        query.addBindValue(id.value());
        return query.exec();
    });
}

bool HouseMessage_DataSqlTable::deleteHouse(RecordId id)
{
    QSqlDatabase db = database(CompanyDB);
    if (!db.isValid())
        return false;
    return HouseWordIndex::inTransaction(db, [&] {
        QSqlQuery query(db);
        if (!query.prepare(QStringLiteral("delete from %1 where id=?").arg(quoted(kHouseTable))))
            return false;
        query.addBindValue(id.value());
        return query.exec();
    });
}

bool HouseMessage_DataSqlTable::deleteHouses(const QString &ids)
{
    if (!database(CompanyDB).isValid())
        return false;
    // Only whole numbers reach the statement, each as a bound value; a text
    // with a piece that is none deletes nothing.
    bool whole = false;
    const RecordIds numbers = StoreWriting::idsFromText(ids, &whole);
    if (!whole)
        return false;
    return numbers.isEmpty()
           || StoreWriting::deleteRowsById(CompanyDB, kHouseTable, numbers, [](QSqlDatabase &db) { HouseWordIndex::drain(db); });
}

void HouseMessage_DataSqlTable::updateHouseColumns(const QList<QVariantMap> &columns, const QList<QVariantMap> &houses)
{
    QSqlDatabase db = database(CompanyDB);
    if (!db.isValid() || houses.isEmpty())
        return;
    QMap<QString, QString> typeOf;
    for (const CompanyTableColumn &column : CompanySQLConfig_DataSqltable::houseColumns())
        typeOf.insert(jsonfields::text(column.value(QStringLiteral("key"))), jsonfields::text(column.value(QStringLiteral("type"))));
    // Only columns of the table, never its key.
    QStringList keys;
    for (const QVariantMap &column : columns) {
        const QString key = jsonfields::text(column.value(QStringLiteral("key")));
        if (isHouseColumn(key) && key != QLatin1String("id") && !keys.contains(key))
            keys << key;
    }
    if (keys.isEmpty())
        return;
    // A column the server's row does not carry keeps its stored value.
    QStringList items;
    for (const QString &key : qAsConst(keys))
        items << QStringLiteral("%1=coalesce(?,%1)").arg(quoted(key));

    if (!db.transaction())
        return;
    QSqlQuery query(db);
    if (query.prepare(QStringLiteral("update %1 set %2 where id=?").arg(quoted(kHouseTable), items.join(QLatin1Char(','))))) {
        for (const QVariantMap &house : houses) {
            // The columns are filled from the row, each in its stored form.
            const QVariantMap stored = getMiWenMap(house);
            int position = 0;
            for (const QString &key : qAsConst(keys)) {
                QVariant bound;
                if (house.contains(key)) {
                    const QVariant value = stored.value(key);
                    const QString type = typeOf.value(key);
                    if (key == QLatin1String("havevideo")) {
                        bound = jsonfields::flag(value) ? 1 : 0;
                    } else if (isIdColumn(key)) {
                        bound = RecordId::of(value).value();
                    } else if (type == QLatin1String("int")) {
                        // A number, or a flag kept in a whole-number column.
                        int number = 0;
                        bound = jsonfields::readWhole(value, &number) ? number : (jsonfields::flag(value) ? 1 : 0);
                    } else if (type == QLatin1String("float")) {
                        bound = numbertext::valueOr(value);
                    } else {
                        bound = StoreWriting::textValue(value);
                    }
                } else {
                    bound = QVariant(QVariant::String);
                }
                query.bindValue(position++, bound);
            }
            const RecordId id = RecordId::of(house.value(QStringLiteral("id")));
            if (!id.isValid())
                continue;
            query.bindValue(position, id.value());
            query.exec();
        }
    }
    query.finish();
    HouseWordIndex::drain(db);
    StoreWriting::commitBatch(db);
}

void HouseMessage_DataSqlTable::updateHouse(const QList<CompanyTableColumn> &columns, const QList<QVariantMap> &houses)
{
    updateHouseColumns(columns, houses);
}

// --- Masking ---

HouseMessage_DataSqlTable::HouseViewer HouseMessage_DataSqlTable::viewerFrom(const UserMessage_DataSqlTable::UserMessageRow &row)
{
    HouseViewer viewer;
    viewer.ismanager = row.data.userinfo.ismanager;
    viewer.storeid = row.data.userinfo.storeid;
    viewer.phone = row.data.userinfo.phone;

    bool haveHouseNo = false, haveContacts = false;
    const QList<UserMessage_DataSqlTable::AuthItem> rights = HouseQuery::rightsOf(row.userauth);
    for (const UserMessage_DataSqlTable::AuthItem &item : rights) {
        // The first item with an id counts.
        if (item.id == 31 && !haveHouseNo) {
            haveHouseNo = true;
            viewer.houseNoSelected = item.selected;
            viewer.houseNoRange = item.range;
        } else if (item.id == 32 && !haveContacts) {
            haveContacts = true;
            viewer.contactsSelected = item.selected;
            viewer.contactsRange = item.range;
        }
    }
    return viewer;
}

HouseMessage_DataSqlTable::HouseViewer HouseMessage_DataSqlTable::currentViewer()
{
    UserMessage_DataSqlTable user;
    return viewerFrom(user.readUserMessage());
}

QVariantMap HouseMessage_DataSqlTable::maskRow(QVariantMap row, const HouseViewer &viewer)
{
    if (viewer.ismanager)
        return row;
    // A viewer without a phone owns no listing.
    if (!viewer.phone.isEmpty() && row.value(QStringLiteral("userphone")).toString() == viewer.phone)
        return row;

    const RecordId storeid = RecordId::of(row.value(QStringLiteral("storeid")));
    const auto granted = [&](bool selected, int range) {
        return selected
               && (range == UserMessage_DataSqlTable::AuthRangeCompany
                   || (range == UserMessage_DataSqlTable::AuthRangeStore && storeid == viewer.storeid));
    };
    if (jsonfields::number(row.value(QStringLiteral("sf"))) == 1) {
        if (!granted(viewer.houseNoSelected, viewer.houseNoRange)) {
            row.insert(QStringLiteral("buildingNo"), QString());
            row.insert(QStringLiteral("roomNo"), QString());
            row.insert(QStringLiteral("unitNo"), QStringLiteral("0"));
        }
        if (!granted(viewer.contactsSelected, viewer.contactsRange))
            row.insert(QStringLiteral("contacts"), QString());
    }
    if (jsonfields::number(row.value(QStringLiteral("hbdujia"))) == 1)
        row.insert(QStringLiteral("contacts"), QString());
    return row;
}

QVariantMap HouseMessage_DataSqlTable::hideHouseByAuth(QVariantMap row)
{
    return maskRow(std::move(row), currentViewer());
}

QVariantMap HouseMessage_DataSqlTable::rowMap(const QSqlQuery &query, const QStringList &names)
{
    return rowMap(query, names, query.record().count());
}

QVariantMap HouseMessage_DataSqlTable::rowMap(const QSqlQuery &query, const QStringList &names, int columns)
{
    QVariantMap row;
    const int count = qMin(columns, names.size());
    for (int i = 0; i < count; ++i)
        row.insert(names.at(i), query.value(i));
    return row;
}
