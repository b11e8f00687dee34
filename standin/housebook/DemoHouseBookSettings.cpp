// The house book settings: app/gethousebookconfig answers the company's
// configuration with each user's own choices laid over it, and
// app/housebookconfig stores what the settings pages send. Category order,
// page size, refresh and reminders and the sale and rent lists are each
// user's own; duplicate rules, publishing kinds, hidden fields, state names
// and the company-wide list switches are the company's and only managers
// change them. While a company-wide switch is on, everybody gets the lists
// the manager saved with it and nobody else may change his own.

#include "standin/base/DemoCompanyPrivate.h"
#include "core/JsonFields.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace standin {

using namespace detail;

namespace housebooksettings {
namespace {

// Keeps settings in two places: one JSON object in the setting table for the company, and one row
// per user and key in housebookuserset. Reading starts from the company's object and replaces keys
// with the user's rows, so a user without rows sees the company's values. Saving goes in a fixed
// order: shape of the values, sign-in, rights, lists with nothing chosen, and last a single
// transaction over both places, so each of those refusals comes before the first write. Neither
// handler creates the user table, so it has to exist before they are asked.
const char kConfigPath[] = "app/gethousebookconfig";
constexpr int kMaxValueLength = 20000;

// Answers both a company key and a changed switch that come from somebody who is no manager.
const QString kNotManager = QStringLiteral("只有公司管理员可以修改房源本的公司设置");
const QString kCompanyLists = QStringLiteral("公司管理员已开启搜索以及显示【全公司】统一自定义设置，不支持个人修改");

// Each user's own keys, with the lists grouped by the switch that governs them.
const QStringList kPersonalNumbers{"page", "enterfresh", "housepush"};
// The names are read as well as compared: noneChosenRefusal takes its wording from "sale" in the
// key and "search" at its end, so a new list has to follow the same pattern.
const QStringList kSaleLists{"mysalesearch", "mysaleshow", "storesalesearch", "storesaleshow"};
const QStringList kRentLists{"myrentsearch", "myrentshow", "storerentsearch", "storerentshow"};
// The company's keys.
const QStringList kPublishKinds{"companyGstate", "companySstate", "storeGstate", "storeSstate"};
// Stored as the text that was sent, unlike the publishing kinds, which are stored as numbers.
const QStringList kCompanyTexts{"viewrecord", "chushoustate", "chuzustate"};

// A record without the field reads as 0 and so counts as no manager.
bool isManagerRecord(const QVariantMap &user)
{
    return user.value(QStringLiteral("ismanager")).toInt() == 1;
}

bool isArrayText(const QString &text)
{
    // Text that does not parse, the empty text included, is refused, and so is a JSON object. "[]"
    // passes here; noneChosenRefusal turns it away later for the lists that need a choice.
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    return error.error == QJsonParseError::NoError && document.isArray();
}

bool isFlag(const QString &text)
{
    // Compares the exact text, so "", "01" and "true" fail and the later toInt() calls on these
    // fields can give nothing but 0 or 1.
    return text == QLatin1String("0") || text == QLatin1String("1");
}

// Duplicate criteria: codes 1 to 5 joined with ",", or nothing.
bool isRepeatCodes(const QString &text)
{
    // "1,3,5" and the empty text match; "1,6" and "1," do not. Order and repeats are not looked
    // at, so "3,1,1" matches too.
    static const QRegularExpression codes(QStringLiteral("^([1-5](,[1-5])*)?$"));
    return codes.match(text).hasMatch();
}

// State names of grades A to D: names without ASCII round brackets, which
// the listings use to join a name to its grade.
bool isStateList(const QString &text)
{
    if (!isArrayText(text))
        return false;
    // The array check above comes first because array() of anything else is empty and would pass
    // the loop unseen.
    const QJsonArray states = QJsonDocument::fromJson(text.toUtf8()).array();
    for (const QJsonValue &state : states) {
        // "lable" is the key as the data spells it; another spelling here would read no name and
        // let brackets through.
        const QString name = jsonfields::text(state.toObject().value(QStringLiteral("lable")));
        if (!state.isObject() || name.contains(QLatin1Char('(')) || name.contains(QLatin1Char(')')))
            return false;
    }
    return true;
}

// A list of the settings pages shows at least one item: the pages refuse
// to send one with nothing chosen, in these words.
QString noneChosenRefusal(const QString &key, const QString &text)
{
    // Just a JSON true counts as chosen: 1 or the string "true" does not, and an empty array ends
    // in a refusal. The empty string returned from the loop means there is nothing to refuse.
    for (const QJsonValue &item : QJsonDocument::fromJson(text.toUtf8()).array()) {
        if (item.toObject().value(QStringLiteral("choose")) == QJsonValue(true))
            return QString();
    }
    if (key == QLatin1String("item"))
        return QStringLiteral("请至少选择一个类目项显示");
    // The key picks both words: "mysalesearch" gives 出售 and 搜索项, "storerentshow" gives 出租 and 列表项.
    const QString side = key.contains(QLatin1String("sale")) ? QStringLiteral("出售") : QStringLiteral("出租");
    const QString what = key.endsWith(QLatin1String("search")) ? QStringLiteral("搜索项") : QStringLiteral("列表项");
    return QStringLiteral("请至少选择一个我的%1%2显示").arg(side, what);
}

// Both handlers read a switch through this: 0 leaves the lists to each user, any other number
// makes them company-wide.
int styleOf(const QJsonObject &config, const char *key)
{
    return jsonfields::number(config.value(QLatin1String(key)));
}

// An empty object is the sign of failure, which callers test with isEmpty(). A missing row gets a
// message of its own here, since a query that merely finds nothing has no database error to
// report.
QJsonObject readCompanyConfig(DemoConnection &connection, QString *error)
{
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select data from setting where path = ?"), {QLatin1String(kConfigPath)}, error)
        || !query.next()) {
        if (error && error->isEmpty())
            *error = QStringLiteral("no house book settings");
        return QJsonObject();
    }
    return QJsonDocument::fromJson(query.value(0).toString().toUtf8()).object();
}

// Updates and does not insert, so without an existing row nothing would be stored and the call
// would still succeed. saveHouseBookConfig has read that row before it gets here.
bool writeCompanyConfig(DemoConnection &connection, const QJsonObject &config, QString *error)
{
    QSqlQuery query(connection.database());
    return runQuery(query, QStringLiteral("update setting set data = ? where path = ?"),
                    {QString::fromUtf8(QJsonDocument(config).toJson(QJsonDocument::Compact)),
                     QLatin1String(kConfigPath)},
                    error);
}

// The key over staffid and key together is what lets "insert or replace" overwrite a user's
// earlier choice instead of adding a second row.
bool prepareUserTable(DemoConnection &connection, QString *error)
{
    QSqlQuery query(connection.database());
    return runQuery(query,
                    QStringLiteral("create table if not exists housebookuserset(staffid int, key varchar, "
                                   "value varchar, primary key(staffid, key))"),
                    {}, error);
}

// An empty result means either no choices yet or a failed query, so the caller has to look at
// error to tell them apart.
QHash<QString, QString> readUserSet(DemoConnection &connection, int staffId, QString *error)
{
    QHash<QString, QString> values;
    QSqlQuery query(connection.database());
    if (runQuery(query, QStringLiteral("select key, value from housebookuserset where staffid = ?"), {staffId}, error)) {
        while (query.next())
            values.insert(query.value(0).toString(), query.value(1).toString());
    }
    return values;
}

} // namespace
} // namespace housebooksettings

Reply DemoCompany::Private::houseBookConfig(const Request &request)
{
    using namespace housebooksettings;
    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        QString error;
        QJsonObject config = readCompanyConfig(connection, &error);
        if (config.isEmpty())
            return failed(error);
        const QHash<QString, QString> own = readUserSet(connection, user.value(QStringLiteral("id")).toInt(), &error);
        // Without this check a failed read would look like a user with no choices and answer the
        // company's values as his.
        if (!error.isEmpty())
            return failed(error);
        QStringList ownKeys = QStringList{QStringLiteral("item")} + kPersonalNumbers;
        // With the switch on, the user's list rows are left out here but stay in the table, so
        // they apply again once it is off.
        if (styleOf(config, "company_sale_style") == 0)
            ownKeys += kSaleLists;
        if (styleOf(config, "company_rent_style") == 0)
            ownKeys += kRentLists;
        for (const QString &key : qAsConst(ownKeys)) {
            // A key the user never stored keeps the company's value, which serves as the default.
            if (!own.contains(key))
                continue;
            const QString value = own.value(key);
            // Each row holds text. The three numbers go back to JSON numbers, so a stored "15" for
            // page is answered as 15, while item and the lists stay strings with JSON inside.
            config.insert(key, kPersonalNumbers.contains(key) ? QJsonValue(value.toInt()) : QJsonValue(value));
        }
        return Reply::envelope(200, config);
    });
}

Reply DemoCompany::Private::saveHouseBookConfig(const Request &request)
{
    using namespace housebooksettings;
    // The shape of every value first: nothing is stored from a bad request.
    for (const auto &pair : request.form) {
        if (pair.second.size() > kMaxValueLength)
            return refused(QStringLiteral("房源本设置过长"));
    }
    auto field = [&request](const QString &key) { return request.field(key); };
    auto has = [&request](const QString &key) { return request.hasField(key); };
    if (has(QStringLiteral("page"))) {
        bool numeric = false;
        const int page = field(QStringLiteral("page")).toInt(&numeric);
        // The flag from toInt() is needed beside the range, so that text which is no number is
        // told apart; 1 and 30 are both accepted.
        if (!numeric || page < 1 || page > 30)
            return refused(QStringLiteral("每页显示条数要在1到30之间"));
    }
    for (const QString &key : QStringList{"enterfresh", "housepush", "company_sale_style", "company_rent_style"}
                                  + kPublishKinds) {
        if (has(key) && !isFlag(field(key)))
            return refused(QStringLiteral("参数错误"));
    }
    for (const QString &key : QStringList{"item", "viewrecord"} + kSaleLists + kRentLists) {
        if (has(key) && !isArrayText(field(key)))
            return refused(QStringLiteral("参数错误"));
    }
    if (has(QStringLiteral("setrepeat")) && !isRepeatCodes(field(QStringLiteral("setrepeat"))))
        return refused(QStringLiteral("参数错误"));
    for (const char *key : {"chushoustate", "chuzustate"}) {
        if (has(QLatin1String(key)) && !isStateList(field(QLatin1String(key))))
            return refused(QStringLiteral("房源状态名称不能包含)和(两个字符"));
    }
    bool publishGiven = false;
    bool publishChosen = false;
    for (const QString &key : kPublishKinds) {
        publishGiven = publishGiven || has(key);
        publishChosen = publishChosen || field(key) == QLatin1String("1");
    }
    // Judged from the kinds in this request, not from the stored ones: 1,0,0,0 passes and 0,0,0,0
    // is refused, while a request with none of the four skips the check.
    if (publishGiven && !publishChosen)
        return refused(QStringLiteral("请至少选择一种发布房源类型"));

    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        const bool manager = isManagerRecord(user);
        QString error;
        QJsonObject config = readCompanyConfig(connection, &error);
        if (config.isEmpty())
            return failed(error);

        // Rights: a company key from anyone but a manager is refused, and a
        // switch counts as changed only when it differs from what is stored.
        for (const QString &key : QStringList{"setrepeat"} + kPublishKinds + kCompanyTexts) {
            if (has(key) && !manager)
                return refused(kNotManager);
        }
        // Pairs a switch with its lists so that sale and rent go through the same rules. The
        // reference points at a constant of this file, which outlives the request.
        struct Side
        {
            const char *style;
            const QStringList &lists;
        };
        for (const Side &side : {Side{"company_sale_style", kSaleLists}, Side{"company_rent_style", kRentLists}}) {
            const QString style = QLatin1String(side.style);
            const int stored = styleOf(config, side.style);
            if (manager)
                continue;
            bool listsGiven = false;
            for (const QString &key : side.lists)
                listsGiven = listsGiven || has(key);
            // Tests the stored switch, not the one in the request, so sending the switch as 0
            // along with the lists does not get a user round it.
            if (listsGiven && stored != 0)
                return refused(kCompanyLists);
            // A page may send the switch back unchanged: with 1 stored, 1 passes and 0 is refused.
            if (has(style) && field(style).toInt() != stored)
                return refused(kNotManager);
        }

        // The lists are known to be arrays by now, and rights were settled first, so a user barred
        // from the lists hears that and not that his list is empty.
        for (const QString &key : QStringList{"item"} + kSaleLists + kRentLists) {
            const QString refusal = has(key) ? noneChosenRefusal(key, field(key)) : QString();
            if (!refusal.isEmpty())
                return refused(refusal);
        }

        // Company keys.
        bool companyChanged = false;
        if (has(QStringLiteral("setrepeat"))) {
            config.insert(QStringLiteral("setrepeat"), field(QStringLiteral("setrepeat")));
            companyChanged = true;
        }
        for (const QString &key : kPublishKinds) {
            if (has(key)) {
                config.insert(key, field(key).toInt());
                companyChanged = true;
            }
        }
        for (const QString &key : kCompanyTexts) {
            if (has(key)) {
                config.insert(key, field(key));
                companyChanged = true;
            }
        }
        // Anybody else who gets this far sent the switch as it is stored, so there is nothing to
        // write for him.
        if (manager) {
            for (const Side &side : {Side{"company_sale_style", kSaleLists}, Side{"company_rent_style", kRentLists}}) {
                const QString style = QLatin1String(side.style);
                if (!has(style))
                    continue;
                const int on = field(style).toInt();
                config.insert(style, on);
                companyChanged = true;
                // Switched on, the manager's lists become everybody's.
                for (const QString &key : side.lists) {
                    // Switched off, the company's lists stay as they were and go on as the default
                    // for users with none of their own.
                    if (on && has(key))
                        config.insert(key, field(key));
                }
            }
        }

        QSqlDatabase db = connection.database();
        // The company's object and the user's rows are stored together or not at all.
        beginWork(db);
        bool ok = !companyChanged || writeCompanyConfig(connection, config, &error);
        QSqlQuery query(db);
        const int staffId = user.value(QStringLiteral("id")).toInt();
        // A manager's lists also go into his own rows, so he keeps them after the switch is turned
        // off. The values follow the table's column order: staffid, key, value.
        for (const QString &key : QStringList{"item"} + kPersonalNumbers + kSaleLists + kRentLists) {
            if (ok && has(key))
                ok = runQuery(query, QStringLiteral("insert or replace into housebookuserset values(?,?,?)"),
                              {staffId, key, field(key)}, &error);
        }
        if (!ok || !commitWork(db)) {
            rollbackWork(db);
            return failed(error);
        }
        return done();
    });
}

// Gives the code that sets up the database a way to the table, as prepareUserTable is local to
// this file.
bool DemoCompany::Private::prepareHouseBookSettings(DemoConnection &connection, QString *error)
{
    return housebooksettings::prepareUserTable(connection, error);
}

void DemoCompany::Private::installHouseBookSettings(StandinServer &server)
{
    // The handlers hold this plain pointer, so the object has to live as long as the server can
    // call them.
    Private *p = this;
    server.setHandler(QLatin1String(housebooksettings::kConfigPath), [p](const Request &r) { return p->houseBookConfig(r); });
    server.setHandler(QStringLiteral("app/housebookconfig"), [p](const Request &r) { return p->saveHouseBookConfig(r); });
}

} // namespace standin
