#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// What a demo company keeps in its settings: the dictionaries the listings
// draw their values from, the settings objects of the modules, the catalogue
// of permission items and what each job holds of them. The generator stores the settings objects
// in the company database, from where the server paths answer them, so later
// settings pages can change them.
namespace standin {
namespace demosettings {

// Dictionaries; listings take their values only from these.
QStringList decorations();       // "装修"
QStringList certificates();      // "房产证"
QStringList houseTypes();        // "房屋类型"
QStringList tags();              // "标签"
QStringList layouts();           // "户型"
QStringList saleTags();
QStringList rentTags();
QStringList payWays();           // rent payment ways
QStringList traffic();
QStringList property1();         // property rights
QStringList property2();         // certificate age
QStringList facilities();
QStringList sources();
QStringList towards();
QStringList saleStates();        // the values of a sale listing's `newstate`
QStringList rentStates();

// The settings objects, one per server path: the path and its reply `data`.
struct Download
{
    QString path;
    QJsonValue data;
};
QList<Download> companyDownloads();

// Rights. A job's rights travel as modules, each with the items the job
// permission editor shows on that module's page; the signed-in user's rights
// have the same shape. Item ids are fixed: the client asks for them by number.
struct RightModule
{
    int id;
    const char *title;
};
const QList<RightModule> &rightModules();

// Labels of the data ranges.
extern const char *const kWholeCompany;   // "全公司"
extern const char *const kOwnStore;       // "所在门店"
extern const char *const kSelfOnly;       // "仅自己"
extern const char *const kManagedArea;    // "所在管理区域"

// The choices an item offers for its "range", in the order the editor lists
// them. Most ranged items use the values 0 whole company, 1 own store, 2 self
// only, 3 managed area; the call records item numbers its choices the other
// way round, and the daily report item keeps an entry mode there instead.
enum class RangeKind {
    None,
    CompanyStore,        // 全公司, 所在门店
    CompanyStoreSelf,    // 全公司, 所在门店, 仅自己
    ContractEdit,        // 全公司, 所在管理区域, 所在门店, 仅自己
    ContractView,        // 全公司, 所在管理区域, 所在门店
    DayReportMode,       // 0 "业务日清", 1 "管理日清"
    CallRecords,         // 0 仅自己, 1 所在门店, 2 全公司
};
struct RangeChoice
{
    int value;
    const char *label;
};
QList<RangeChoice> rangeChoices(RangeKind kind);

struct RightItem
{
    int id;
    int module;
    const char *name;       // the editor's label
    RangeKind ranges;
    const char *sons;       // sub-choices offered, "," separated; empty when none
    const char *countUnit;  // unit of the item's "count"; empty when it has none
    int parent;             // the item it is offered under, 0 when none
};
// Module by module, each module's items in the editor's order.
const QList<RightItem> &rightItems();
const RightItem *rightItem(int id);   // null for an id the catalogue lacks
// The value of the item's choice with this label; -1 when it offers none.
int rangeValue(const RightItem &item, const char *label);

// The demo company's jobs.
enum Job { GeneralManager = 1, AreaManager, StoreManager, Agent, ListingClerk, Assistant };
struct JobEntry
{
    Job id;
    const char *name;
    bool manager;
};
const QList<JobEntry> &jobs();

// What a job holds of one item.
struct Grant
{
    bool selected = false;
    int range = 0;
    int count = 0;
    QString sons;
};
Grant jobGrant(Job job, const RightItem &item);

} // namespace demosettings
} // namespace standin
