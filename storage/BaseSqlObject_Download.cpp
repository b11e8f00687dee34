// Table downloads by download id: each posts one server path and writes the
// reply into columns of the user database's settings and dictionary tables.

#include "BaseSqlObject.h"
#include "core/JsonFields.h"
#include "StoredTables.h"

#include "BaseMessage_SqlTable.h"
#include "CityHouseSet_DataSqlTable.h"
#include "HouseBookSet_SqlTable.h"
#include "UserMessage_DataSqlTable.h"
#include "core/ApiPaths.h"
#include "core/LocalSocketServerObject.h"
#include "core/NetRequestObjecet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace {

// An empty array still gives the text of an empty JSON list, not an empty text, so storing an
// empty reply replaces the column with a list that has no entries.
QString indentedJson(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
}

// What a settings column keeps of a member, in the column's own format: a
// text as the shared reader reads one (a number as its digits), a flag as
// "true" or "false"; empty for anything else.
QString memberText(const QJsonObject &object, const QString &key)
{
    // A missing key gives an undefined value here, which is not a flag and so goes to the shared
    // reader like any other member.
    const QJsonValue value = object.value(key);
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return jsonfields::text(value);
}

// A number member, as the shared reader reads one; 0 for anything else.
int memberInt(const QJsonObject &object, const QString &key)
{
    return jsonfields::number(object.value(key));
}

// These numbers are what callers pass to updataSqlData and what loadDataSuccess and loadDataFinish
// carry, so a value cannot change on one side alone. SyncRunId must equal kSyncRunDownload of the
// synchronisation code, which reports the end of a run under that number. 18 is the column
// backfill there: it has no entry here, and asking updataSqlData for it starts nothing.
enum DownloadId {
    SyncRunId = 1,
    DistricAndAreaId = 2,
    PublicCategoryId = 3,
    JobListId = 4,
    UserInitId = 5,
    HouseBookSetId = 6,
    HouseBookCategoryId = 7,
    AllStoreListId = 8,
    AllStaffListId = 9,
    UserAuthId = 11,
    CityHouseSetId = 12,
    CloudDistrictId = 13,
    CustomerBookSetId = 14,
    CustomerBookBaseSetId = 15,
    SaleContractSetId = 16,
    RentContractSetId = 17,
    RingletBaseSetId = 19,
};

} // namespace

// Must be called after the caller has connected its own loadFinish slot. Qt runs slots in the
// order they were connected, and this one cuts the request's connections, so a slot connected
// later would not be reached.
void BaseSqlObject::releaseAfterFirstFinish(NetRequestObjecet *request)
{
    // A redirect page makes the request report again after a resend; the
    // first outcome is the one that counts.
    connect(request, &NetRequestObjecet::loadFinish, request, [request] {
        // Without arguments this drops every connection made from the request's signals, this one
        // included, so a second report after a resend reaches nobody.
        request->disconnect();
        // Deletion waits for the event loop because the request is still in the middle of emitting
        // the signal that led here.
        request->deleteLater();
    });
}

// Shared start of the downloads that have a pair of methods: reply runs on loadSuccess and may
// store the data, end runs on loadFinish and reports the id as done. The two are wired separately,
// so a reply that is refused or not stored still ends its download. The request is a child of this
// object and goes with it if the object is deleted first.
void BaseSqlObject::postDownload(const QString &url, void (BaseSqlObject::*reply)(QJsonValue),
                                 void (BaseSqlObject::*end)())
{
    auto *request = new NetRequestObjecet(this);
    request->allowLargeReplies();   // whole tables of the company
    connect(request, &NetRequestObjecet::loadSuccess, this, reply);
    connect(request, &NetRequestObjecet::loadFinish, this, end);
    // Comes after the connection of end above; the other way round, the disconnect would keep end
    // from running and the download would never be counted.
    releaseAfterFirstFinish(request);
    request->download(url, QByteArray(), false, 0);
}

// Starts each download in the list and emits allLoadFinish() once as many finishes have come in as
// the list has entries. For 2, 3 and 99: two requests are posted, 99 matches no case and is
// reported at once (1 of 3), and the two replies bring the count to 3. An id listed twice is
// downloaded twice and counted twice. Only finishes count, so allLoadFinish() does not say that
// anything was stored.
void BaseSqlObject::updataSqlData(QList<int> download_idList)
{
    // Set back to zero by each call on this object, so the decision that a call is complete rests
    // on the call's own Watch::finished and not on this member.
    m_finishedDownloads = 0;
    if (download_idList.isEmpty()) {
        // Callers release the object on allLoadFinish(); nothing to wait for.
        emit allLoadFinish();
        return;
    }

    // Each call counts its own downloads and stops listening once complete.
    struct Watch {
        QList<int> downloads;
        int finished = 0;
        QMetaObject::Connection connection;
    };
    // Shared because it must outlive this function: the replies arrive later, and the lambda's
    // copy keeps it alive. It also lets the lambda read the connection handle, which exists only
    // after connect() has returned.
    auto watch = std::make_shared<Watch>();
    watch->downloads = download_idList;
    // Connected before anything is started, because a finish can come during the loop below:
    // download_house reports its id at once when a synchronisation run is already active.
    watch->connection = connect(
        this, &BaseSqlObject::loadDataFinish, this,
        [this, watch](int type) {
            if (!watch->downloads.contains(type))
                return;
            ++m_finishedDownloads;
            if (++watch->finished == watch->downloads.size()) {
                // Disconnected before the signal goes out, so that a receiver which starts further
                // downloads on this object does not have them counted by this finished watch.
                disconnect(watch->connection);
                emit allLoadFinish();
            }
        },
        Qt::DirectConnection);

    // Ids without a case are collected and reported after the loop, when all the real downloads
    // have been started. Without a report the count would stay below the size of the list and
    // allLoadFinish() would never be emitted.
    QList<int> startedNothing;
    for (const int id : qAsConst(download_idList)) {
        switch (id) {
        // The first argument has the run announce each stored batch to the listing and estate
        // listeners; the second skips the question whether the server offers a whole database
        // file, so paging starts at page 1.
        case SyncRunId: download_house(true, false); break;
        case DistricAndAreaId: download_DistricAndArea(); break;
        case PublicCategoryId: download_PublicCategory(); break;
        case JobListId: download_JobList(); break;
        case UserInitId: download_userInit(); break;
        case HouseBookSetId: download_HouseBookSet(); break;
        case HouseBookCategoryId: download_HouseBookCategory(); break;
        case AllStoreListId: download_allStoreList(); break;
        case AllStaffListId: download_allStaffList(); break;
        case UserAuthId: download_userAuth(); break;
        case CityHouseSetId: download_cityHouseSet(); break;
        case CloudDistrictId: download_cloudDistrict(); break;
        case CustomerBookSetId: download_customerBookSet(); break;
        case CustomerBookBaseSetId: download_customerBookBaseSet(); break;
        case SaleContractSetId: download_saleContractSet(); break;
        case RentContractSetId: download_rentContractSet(); break;
        case RingletBaseSetId: download_ringletBaseSet(); break;
        default: startedNothing << id; break;
        }
    }
    for (const int id : qAsConst(startedNothing))
        emit loadDataFinish(id);
}

void BaseSqlObject::updataSqlData(int download)
{
    updataSqlData(QList<int>{download});
}

// --- 2: districts and areas ---

void BaseSqlObject::download_DistricAndArea()
{
    postDownload(api::app_getdistric, &BaseSqlObject::dealData_DistricAndArea, &BaseSqlObject::finshData_DistricAndArea);
}

// Replaces the stored areas as a whole. Success is reported only when the write succeeded; the
// finish comes separately from the method below in either case.
void BaseSqlObject::dealData_DistricAndArea(QJsonValue resultValue)
{
    // Data null reaches here as the empty text: the stored table stays.
    if (!resultValue.isArray())
        return;
    const QJsonArray areas = resultValue.toArray();
    if (!BaseMessage_SqlTable().updateValue(QStringLiteral("area"), indentedJson(areas)))
        return;
    emit loadDataSuccess(DistricAndAreaId);
}

// Runs on the request's loadFinish whatever became of the reply. updataSqlData counts this signal,
// so each download needs one, also when nothing was stored.
void BaseSqlObject::finshData_DistricAndArea()
{
    emit loadDataFinish(DistricAndAreaId);
}

// --- 3: dictionary categories ---

void BaseSqlObject::download_PublicCategory()
{
    postDownload(api::publics_housecategory, &BaseSqlObject::dealData_PublicCategory, &BaseSqlObject::finshData_PublicCategory);
}

// Spreads one reply over several columns: each element names a category and carries its items. An
// element whose name is not in the map, or whose data is no list, is skipped without counting as a
// failure, and the column keeps what it had. For example, an element named "标签" with a list as
// data replaces the column "tag".
void BaseSqlObject::dealData_PublicCategory(QJsonValue resultValue)
{
    // Data null reaches here as the empty text: the stored table stays.
    if (!resultValue.isArray())
        return;
    const QJsonArray categories = resultValue.toArray();
    // The keys are compared with the server's names exactly, so a category renamed there would be
    // skipped until its key is changed here.
    static const QMap<QString, QString> columnOfName{
        {QStringLiteral("装修"), QStringLiteral("zhuangxiu")},
        {QStringLiteral("房产证"), QStringLiteral("fangchan")},
        {QStringLiteral("房屋类型"), QStringLiteral("housetype")},
        {QStringLiteral("标签"), QStringLiteral("tag")},
        {QStringLiteral("户型"), QStringLiteral("hutype")},
    };
    BaseMessage_SqlTable table;
    bool stored = true;
    for (const QJsonValue &element : categories) {
        if (!element.isObject())
            continue;
        const QJsonObject category = element.toObject();
        // An unknown name gives an empty column, which the test below uses to skip the element.
        const QString column = columnOfName.value(jsonfields::text(category.value(QStringLiteral("name"))));
        // Tells an empty list from no list at all: an empty list is written and clears the
        // category, while anything that is no list leaves the column alone.
        bool itemsAreList = false;
        const QJsonArray items = jsonfields::list(category.value(QStringLiteral("data")), &itemsAreList);
        if (!column.isEmpty() && itemsAreList)
            stored = table.updateValue(column, indentedJson(items)) && stored;
    }
    if (stored)
        emit loadDataSuccess(PublicCategoryId);
}

void BaseSqlObject::finshData_PublicCategory()
{
    emit loadDataFinish(PublicCategoryId);
}

// --- 4: job list ---

void BaseSqlObject::download_JobList()
{
    postDownload(api::workcenter_jobposts, &BaseSqlObject::dealData_JobList, &BaseSqlObject::finshData_JobList);
}

void BaseSqlObject::dealData_JobList(QJsonValue resultValue)
{
    // Data null reaches here as the empty text: the stored table stays.
    if (!resultValue.isArray())
        return;
    const QJsonArray jobs = resultValue.toArray();
    if (!BaseMessage_SqlTable().updateValue(QStringLiteral("job"), indentedJson(jobs)))
        return;
    emit loadDataSuccess(JobListId);
}

void BaseSqlObject::finshData_JobList()
{
    emit loadDataFinish(JobListId);
}

// --- 5: account initialisation record ---

void BaseSqlObject::download_userInit()
{
    // Wired by hand because its success has a second receiver besides this object's own signal.
    // The order is the same as in postDownload: the finish slot is connected before
    // releaseAfterFirstFinish.
    auto *request = new NetRequestObjecet(this);
    request->allowLargeReplies();   // whole tables of the company
    connect(request, &NetRequestObjecet::loadSuccess, this, [this](const QJsonValue &resultValue) {
        if (!resultValue.isObject())
            return;
        if (!UserMessage_DataSqlTable().updateValue(QStringLiteral("init"), mapToJson(jsonfields::record(resultValue).toVariantMap())))
            return;
        emit loadDataSuccess(UserInitId);
        // Also tells those who listen to StoredTables instead of to this object. It comes after
        // the write, so a receiver that reads the record finds the new one.
        emit StoredTables::instance()->stored(UserInitId);
    });
    connect(request, &NetRequestObjecet::loadFinish, this, [this] { emit loadDataFinish(UserInitId); });
    releaseAfterFirstFinish(request);
    request->download(api::account_initialize, QByteArray(), false, 0);
}

// --- 6: house-book settings ---

void BaseSqlObject::download_HouseBookSet()
{
    postDownload(api::app_gethousebookconfig, &BaseSqlObject::dealData_HouseBookSet, &BaseSqlObject::finshData_HouseBookSet);
}

// Writes each setting in the form its column has: texts and flags through memberText, numbers
// through memberInt. A missing member does not keep its old value: it is written as an empty text
// or as 0. When one write fails the others are still tried, but the refresh message and the
// success signal are left out.
void BaseSqlObject::dealData_HouseBookSet(QJsonValue resultValue)
{
    if (!resultValue.isObject())
        return;
    const QJsonObject set = jsonfields::record(resultValue);
    HouseBookSet_SqlTable table;
    bool stored = table.updateValue(QStringLiteral("item"), memberText(set, QStringLiteral("item")));
    // The write stands to the left of && so that it runs even when an earlier one has failed; with
    // stored first, the remaining columns would be skipped.
    for (const char *key : {"page", "enterfresh", "housepush"})
        stored = table.updateValue(QString::fromLatin1(key), memberInt(set, QString::fromLatin1(key))) && stored;
    // The server calls the column "houserepeat" "setrepeat".
    stored = table.updateValue(QStringLiteral("houserepeat"), memberText(set, QStringLiteral("setrepeat"))) && stored;
    for (const char *key : {"myrentsearch", "myrentshow", "mysalesearch", "mysaleshow", "storerentsearch",
                            "storerentshow", "storesalesearch", "storesaleshow"})
        stored = table.updateValue(QString::fromLatin1(key), memberText(set, QString::fromLatin1(key))) && stored;
    // The whole record is kept as well, so members without a column of their own can still be read
    // from "bookset".
    stored = table.updateValue(QStringLiteral("bookset"), mapToJson(set.toVariantMap())) && stored;
    if (!stored)
        return;

    // Sent only after all columns are written, so that listeners who reload on the message do not
    // find a half-updated set.
    auto *bus = new LocalSocketServerObject(HouseSetMsg, this);
    bus->sendMessage(QStringLiteral("refresh_house_set"));
    bus->deleteLater();
    emit loadDataSuccess(HouseBookSetId);
}

void BaseSqlObject::finshData_HouseBookSet()
{
    emit loadDataFinish(HouseBookSetId);
}

// --- 7: house-book categories ---

void BaseSqlObject::download_HouseBookCategory()
{
    postDownload(api::app_gethousebookcategory, &BaseSqlObject::dealData_HouseBookCategory,
                 &BaseSqlObject::finshData_HouseBookCategory);
}

// Unlike the dictionary categories above, a key missing from the reply is not skipped: memberText
// gives an empty text and that is written over the old value.
void BaseSqlObject::dealData_HouseBookCategory(QJsonValue resultValue)
{
    if (!resultValue.isObject())
        return;
    const QJsonObject categories = jsonfields::record(resultValue);
    BaseMessage_SqlTable table;
    bool stored = true;
    for (const char *key : {"property1", "property2", "traffic", "renttag", "saletag", "payway"})
        stored = table.updateValue(QString::fromLatin1(key), memberText(categories, QString::fromLatin1(key))) && stored;
    if (stored)
        emit loadDataSuccess(HouseBookCategoryId);
}

void BaseSqlObject::finshData_HouseBookCategory()
{
    emit loadDataFinish(HouseBookCategoryId);
}

// --- 8, 9: stores and staff ---

void BaseSqlObject::download_allStoreList()
{
    // Easy to mix up with the staff download: the reply of workcenter_allstaff fills "storelist",
    // while that of workcenter_stafflist fills "stafflist".
    postDownload(api::workcenter_allstaff, &BaseSqlObject::dealData_allStoreList, &BaseSqlObject::finshData_allStoreList);
}

void BaseSqlObject::dealData_allStoreList(QJsonValue resultValue)
{
    if (!resultValue.isArray())
        return;
    if (!BaseMessage_SqlTable().updateValue(QStringLiteral("storelist"), mapVectorToJson(jsonfields::maps(resultValue))))
        return;
    emit loadDataSuccess(AllStoreListId);
}

void BaseSqlObject::finshData_allStoreList()
{
    emit loadDataFinish(AllStoreListId);
}

void BaseSqlObject::download_allStaffList()
{
    postDownload(api::workcenter_stafflist, &BaseSqlObject::dealData_allStaffList, &BaseSqlObject::finshData_allStaffList);
}

void BaseSqlObject::dealData_allStaffList(QJsonValue resultValue)
{
    if (!resultValue.isArray())
        return;
    if (!BaseMessage_SqlTable().updateValue(QStringLiteral("stafflist"), mapVectorToJson(jsonfields::maps(resultValue))))
        return;
    emit loadDataSuccess(AllStaffListId);
}

void BaseSqlObject::finshData_allStaffList()
{
    emit loadDataFinish(AllStaffListId);
}

// --- 11: the user's rights ---

void BaseSqlObject::download_userAuth()
{
    postDownload(api::workcenter_currentauth, &BaseSqlObject::dealData_userAuth, &BaseSqlObject::finshData_userAuth);
}

// Goes to the user's own table, not to the shared BaseMessage_SqlTable. An empty list is a valid
// answer and replaces the stored rights; a reply that is no list leaves them as they were.
void BaseSqlObject::dealData_userAuth(QJsonValue resultValue)
{
    if (!resultValue.isArray())
        return;
    if (!UserMessage_DataSqlTable().updateValue(QStringLiteral("userauth"), mapVectorToJson(jsonfields::maps(resultValue))))
        return;
    emit loadDataSuccess(UserAuthId);
}

void BaseSqlObject::finshData_userAuth()
{
    emit loadDataFinish(UserAuthId);
}

// --- 12: city public listings ---

void BaseSqlObject::download_cityHouseSet()
{
    postDownload(api::app_getpublicofferconfig, &BaseSqlObject::dealData_cityHouseSet, &BaseSqlObject::finshData_cityHouseSet);
}

void BaseSqlObject::dealData_cityHouseSet(QJsonValue resultValue)
{
    if (!resultValue.isObject())
        return;
    const QJsonObject set = jsonfields::record(resultValue);
    CityHouseSet_DataSqlTable table;
    bool stored = table.updateValue(QStringLiteral("showsort"), memberText(set, QStringLiteral("showsort")));
    // The server's member is called "search" but the column "searchsort", so the two names cannot
    // be merged into one loop over equal keys.
    stored = table.updateValue(QStringLiteral("searchsort"), memberText(set, QStringLiteral("search"))) && stored;
    if (stored)
        emit loadDataSuccess(CityHouseSetId);
}

void BaseSqlObject::finshData_cityHouseSet()
{
    emit loadDataFinish(CityHouseSetId);
}

// --- 13: cloud districts ---

void BaseSqlObject::download_cloudDistrict()
{
    postDownload(api::app_GetCloudDistric, &BaseSqlObject::dealData_cloudDistrict, &BaseSqlObject::finshData_cloudDistrict);
}

// Stores the districts as one comma-separated text in reply order, not as JSON. A reply of "A",
// "", 5, "B" becomes "A,B". If no entry qualifies, an empty text is written and this still counts
// as success.
void BaseSqlObject::dealData_cloudDistrict(QJsonValue resultValue)
{
    if (!resultValue.isArray())
        return;
    // Only the texts are districts: a number or a record in the list names
    // none, and read as text it would stand as a district of its digits.
    QStringList districts;
    for (const QJsonValue &entry : resultValue.toArray()) {
        if (entry.isString() && !entry.toString().isEmpty())
            districts << entry.toString();
    }
    if (!BaseMessage_SqlTable().updateValue(QStringLiteral("clouddistrict"), districts.join(QLatin1Char(','))))
        return;
    emit loadDataSuccess(CloudDistrictId);
}

void BaseSqlObject::finshData_cloudDistrict()
{
    emit loadDataFinish(CloudDistrictId);
}

// --- 14: customer-book settings ---

void BaseSqlObject::download_customerBookSet()
{
    postDownload(api::app_getclientbookconfig, &BaseSqlObject::dealData_customerBookSet,
                 &BaseSqlObject::finshData_customerBookSet);
}

// Each record says by its "type" which column it belongs to, and the record is stored whole. If
// two records have the same type, the later one overwrites the earlier. An empty list writes
// nothing and still reports success.
void BaseSqlObject::dealData_customerBookSet(QJsonValue resultValue)
{
    if (!resultValue.isArray())
        return;
    const QJsonArray array = resultValue.toArray();
    // The position in this list is the type number: 0 is sale, 1 is rent, 2 is new houses. A new
    // type may only be added at the end.
    static const QStringList columnOfType{QStringLiteral("customersaleset"), QStringLiteral("customerrentset"),
                                          QStringLiteral("customernewhouseset")};
    BaseMessage_SqlTable table;
    bool stored = true;
    for (const QJsonValue &element : array) {
        if (!element.isObject())
            continue;
        const QJsonObject set = element.toObject();
        const int type = memberInt(set, QStringLiteral("type"));
        // Keeps at() within the list: type 3 or -1 is skipped. A record without a readable type is
        // read as 0 and so goes to "customersaleset".
        if (type >= 0 && type < columnOfType.size())
            stored = table.updateValue(columnOfType.at(type), mapToJson(set.toVariantMap())) && stored;
    }
    if (stored)
        emit loadDataSuccess(CustomerBookSetId);
}

void BaseSqlObject::finshData_customerBookSet()
{
    emit loadDataFinish(CustomerBookSetId);
}

// --- 15, 16, 17, 19: settings objects kept whole ---

void BaseSqlObject::download_customerBookBaseSet()
{
    // This path differs from the one of the customer-book settings above by a single letter, and
    // the replies differ in shape: a list of records there, one record here.
    postDownload(api::app_getclientbookbconfig, &BaseSqlObject::dealData_customerBookBaseSet,
                 &BaseSqlObject::finshData_customerBookBaseSet);
}

// The record is stored as one JSON text without picking out members, so a setting the server adds
// later is kept with no change here. The three downloads below work the same way, each with its
// own column.
void BaseSqlObject::dealData_customerBookBaseSet(QJsonValue resultValue)
{
    if (!resultValue.isObject())
        return;
    if (!BaseMessage_SqlTable().updateValue(QStringLiteral("customerbaseset"), mapToJson(jsonfields::record(resultValue).toVariantMap())))
        return;
    emit loadDataSuccess(CustomerBookBaseSetId);
}

void BaseSqlObject::finshData_customerBookBaseSet()
{
    emit loadDataFinish(CustomerBookBaseSetId);
}

void BaseSqlObject::download_saleContractSet()
{
    postDownload(api::app_scontractSetting, &BaseSqlObject::dealData_saleContractSet,
                 &BaseSqlObject::finshData_saleContractSet);
}

void BaseSqlObject::dealData_saleContractSet(QJsonValue resultValue)
{
    if (!resultValue.isObject())
        return;
    if (!BaseMessage_SqlTable().updateValue(QStringLiteral("salecontractset"), mapToJson(jsonfields::record(resultValue).toVariantMap())))
        return;
    emit loadDataSuccess(SaleContractSetId);
}

void BaseSqlObject::finshData_saleContractSet()
{
    emit loadDataFinish(SaleContractSetId);
}

void BaseSqlObject::download_rentContractSet()
{
    postDownload(api::app_scontractrentsetting, &BaseSqlObject::dealData_rentContractSet,
                 &BaseSqlObject::finshData_rentContractSet);
}

// Kept in a column apart from the sale contract settings, so either download can fail or be
// repeated without touching the other's data.
void BaseSqlObject::dealData_rentContractSet(QJsonValue resultValue)
{
    if (!resultValue.isObject())
        return;
    if (!BaseMessage_SqlTable().updateValue(QStringLiteral("rentcontractset"), mapToJson(jsonfields::record(resultValue).toVariantMap())))
        return;
    emit loadDataSuccess(RentContractSetId);
}

void BaseSqlObject::finshData_rentContractSet()
{
    emit loadDataFinish(RentContractSetId);
}

void BaseSqlObject::download_ringletBaseSet()
{
    postDownload(api::call_getsetting, &BaseSqlObject::dealData_ringletBaseSet, &BaseSqlObject::finshData_ringletBaseSet);
}

// A reply that is no record, or a write that fails, ends here without a success signal; the stored
// settings are then not reported as renewed, and only the finish below is sent.
void BaseSqlObject::dealData_ringletBaseSet(QJsonValue resultValue)
{
    if (!resultValue.isObject())
        return;
    if (!BaseMessage_SqlTable().updateValue(QStringLiteral("ringletbaseset"), mapToJson(jsonfields::record(resultValue).toVariantMap())))
        return;
    emit loadDataSuccess(RingletBaseSetId);
}

void BaseSqlObject::finshData_ringletBaseSet()
{
    emit loadDataFinish(RingletBaseSetId);
}
