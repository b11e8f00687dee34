// The listing forms' paths: a new listing for the signed-in agent, the
// change of a listing the account may edit, and the duplicate check against
// the company's stored listings by its duplicate codes. Saved listings get a
// new change time, so the next incremental synchronisation brings them into
// the client's store. Every value is bound; column names come from this
// file's own list only.

#include "standin/base/DemoCompanyPrivate.h"
#include "standin/base/DemoSettings.h"
#include "standin/housebook/DemoHouseRoles.h"
#include "core/JsonFields.h"
#include "core/NumberText.h"

#include "standin/server/DemoSql.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace standin {

using namespace detail;

namespace {

// Request key → listing column, and whether the column holds a number.
struct FormColumn
{
    const char *key;
    const char *column;
    bool number;
};

const FormColumn kFormColumns[] = {
    {"address", "address", false},   {"allfloors", "allfloors", true}, {"area", "area", false},
    {"buildingNo", "buildingNo", false}, {"builtuparea", "builtuparea", true}, {"contacts", "contacts", false},
    {"district", "district", false}, {"dongid", "dongid", true},       {"floors", "floors", true},
    {"garage", "garage", false},     {"hall", "hall", true},           {"havegarage", "havegarage", true},
    {"havekeys", "havekeys", true},  {"houseType", "housetype", false}, {"huxingwei", "huxingwei", true},
    {"keys", "keys", false},         {"name", "name", false},           {"price", "price", true},
    {"property", "property", false}, {"propertyquan", "propertyquan", false}, {"remark", "remark", false},
    {"remarkshow", "remarkshow", true}, {"renovation", "renovation", false}, {"room", "room", true},
    {"roomNo", "roomNo", false},     {"roomid", "roomid", true},       {"seetime", "seetime", false},
    {"sf", "sf", true},              {"source", "source", false},      {"stype", "stype", true},
    {"tags", "tags", false},         {"toward", "toward", false},      {"traffic", "traffic", false},
    {"unitNo", "unitNo", false},     {"unitid", "unitid", true},       {"payway", "payway", false},
    {"peitao", "peitao", false},     {"rentway", "rentway", false},    {"ruzhutime", "ruzhutime", false},
    {"zuunit", "zuunit", false},
};

// A number field as a bound value: whole numbers as integers, others as
// reals; an unreadable text is refused by the caller.
bool numberValue(const QString &text, QVariant *value)
{
    bool ok = false;
    const qlonglong whole = text.toLongLong(&ok);
    if (ok) {
        *value = whole;
        return true;
    }
    // "inf", "nan" and "1e400" are no number a listing can store.
    double real = 0;
    if (!numbertext::read(text, &real))
        return false;
    *value = real;
    return true;
}

// What the listing form refuses, refused here too for the fields a save
// sends: an empty estate name, a price or area of 0 or less, a floor above
// the building's, a contact without a name, of other than 11 digits or
// masked, an ownership or mark other than 0 and 1.
QString listingProblem(const Request &request)
{
    if (request.hasField(QStringLiteral("name")) && request.field(QStringLiteral("name")).trimmed().isEmpty())
        return QStringLiteral("请填写小区名");
    const auto positive = [&request](const char *key, const char *empty, const char *notPositive) -> QString {
        const QString name = QLatin1String(key);
        if (!request.hasField(name))
            return QString();
        const QString text = request.field(name).trimmed();
        double value = 0;
        if (text.isEmpty())
            return QString::fromUtf8(empty);
        if (numbertext::read(text, &value) && value <= 0)
            return QString::fromUtf8(notPositive);
        return QString();
    };
    const QString floorsProblem = [&request]() -> QString {
        double floor = 0;
        double all = 0;
        if (numbertext::read(request.field(QStringLiteral("floors")), &floor)
            && numbertext::read(request.field(QStringLiteral("allfloors")), &all) && all > 0 && floor > all)
            return QStringLiteral("所在楼层不能大于总楼层");
        return QString();
    }();
    if (!floorsProblem.isEmpty())
        return floorsProblem;
    for (const QString &problem : {positive("price", "请填写价格", "价格必须大于0"),
                                   positive("builtuparea", "请填写面积", "面积必须大于0")}) {
        if (!problem.isEmpty())
            return problem;
    }
    if (request.hasField(QStringLiteral("contacts"))) {
        for (const QJsonValue &contact : jsonfields::list(QJsonValue(request.field(QStringLiteral("contacts"))))) {
            const QJsonObject c = contact.toObject();
            if (jsonfields::text(c.value(QStringLiteral("name"))).trimmed().isEmpty())
                return QStringLiteral("联系人姓名不能为空");
            const QString phone = jsonfields::text(c.value(QStringLiteral("phone")));
            if (phone.size() != 11)
                return QStringLiteral("联系人号码不等于11位");
            // A masked number would be stored in place of the owner's.
            if (phone.contains(QLatin1Char('*')))
                return QStringLiteral("联系人号码中不能包含*符号");
        }
    }
    // The ownership pair and the yes-or-no marks are 0 or 1 only: a listing
    // stored with "2" would belong to no attribution the book can show.
    for (const char *flag : {"sf", "stype", "havekeys", "havegarage", "remarkshow"}) {
        const QString name = QLatin1String(flag);
        if (!request.hasField(name))
            continue;
        const QString text = request.field(name).trimmed();
        if (text != QLatin1String("0") && text != QLatin1String("1"))
            return QStringLiteral("%1格式不正确").arg(name);
    }
    return QString();
}

// The columns and values a save writes; false with a message on a bad number.
bool formValues(const Request &request, QStringList *columns, QVariantList *values, QString *message)
{
    const QString problem = listingProblem(request);
    if (!problem.isEmpty()) {
        *message = problem;
        return false;
    }
    for (const FormColumn &c : kFormColumns) {
        const QString key = QLatin1String(c.key);
        if (!request.hasField(key))
            continue;
        const QString text = request.field(key);
        QVariant value = text;
        if (c.number && !text.trimmed().isEmpty() && !numberValue(text.trimmed(), &value)) {
            *message = QStringLiteral("%1格式不正确").arg(key);
            return false;
        }
        if (c.number && text.trimmed().isEmpty())
            value = 0;
        columns->append(QLatin1String(c.column));
        values->append(value);
    }
    // A sale listing's unit price in yuan per square metre follows from its
    // total (in ten thousand yuan) and its area, as the server keeps it.
    const int price = columns->indexOf(QStringLiteral("price"));
    const int area = columns->indexOf(QStringLiteral("builtuparea"));
    if (request.field(QStringLiteral("types")) == QLatin1String("0") && price >= 0 && area >= 0
        && values->at(area).toDouble() > 0) {
        columns->append(QStringLiteral("unitprice"));
        values->append(qRound64(values->at(price).toDouble() * 10000.0 / values->at(area).toDouble()));
    }
    return true;
}

// The form sends the district and area as dictionary ids, but the listing
// records the synchronisation hands out hold their names (the map, the
// district search and the list all read names). A known id becomes its
// name, 0 or nothing becomes empty, any other text is kept as sent.
void listingLocationNames(DemoConnection &connection, const QStringList &columns, QVariantList *values)
{
    const struct
    {
        const char *column;
        const char *sql;
    } lookups[] = {{"district", "select name from district where id = ?"},
                   {"area", "select name from area where id = ?"}};
    for (const auto &lookup : lookups) {
        const int at = columns.indexOf(QLatin1String(lookup.column));
        if (at < 0)
            continue;
        const QString sent = values->at(at).toString().trimmed();
        bool number = false;
        const qlonglong id = sent.toLongLong(&number);
        if (sent.isEmpty() || (number && id == 0)) {
            (*values)[at] = QString();
            continue;
        }
        if (!number)
            continue;
        QSqlQuery query(connection.database());
        if (runQuery(query, QLatin1String(lookup.sql), {id}) && query.next())
            (*values)[at] = query.value(0).toString();
    }
}

// The company estate a save names: mycommunityid, or the company estate
// made from the catalogue estate communityid; 0 when none.
int estateOf(DemoConnection &connection, const Request &request)
{
    const int mine = positiveIntId(request, QStringLiteral("mycommunityid"));
    if (mine > 0)
        return mine;
    const int catalogue = positiveIntId(request, QStringLiteral("communityid"));
    if (catalogue <= 0)
        return 0;
    QSqlQuery query(connection.database());
    if (runQuery(query, QStringLiteral("select id from community where id = ? limit 1"), {catalogue})
        && query.next())
        return query.value(0).toInt();
    return 0;
}

QString plainRoom(const QString &room)
{
    bool ok = false;
    const qlonglong n = room.trimmed().toLongLong(&ok);
    return ok ? QString::number(n) : room.trimmed();
}

} // namespace

namespace detailpages {

listingrights::Editor listingEditorOf(DemoConnection &connection, const QVariantMap &user)
{
    listingrights::Editor editor;
    editor.phone = user.value(QStringLiteral("phone")).toString();
    editor.storeId = RecordId::of(user.value(QStringLiteral("storeid")));
    editor.manager = isManagerUser(user);
    editor.ownListings = rightOf(connection, user, 8).selected;
    editor.publicListings = rightOf(connection, user, 9).selected;
    const RightGrant estate = rightOf(connection, user, 37);
    editor.estateRight = estate.selected;
    editor.estateRange = estate.range;
    return editor;
}

bool listingForRights(DemoConnection &connection, int id, listingrights::Listing *listing)
{
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select userphone, weihuren, storeid, sf from house where id = ?"), {id})
        || !query.next())
        return false;
    listing->ownerPhone = query.value(0).toString();
    const QJsonObject maintainer = QJsonDocument::fromJson(query.value(1).toString().toUtf8()).object();
    listing->maintainerPhone = jsonfields::text(maintainer.value(QStringLiteral("phone")));
    listing->maintainerReviewed = jsonfields::flag(maintainer.value(QStringLiteral("review")));
    listing->storeId = RecordId::stored(query.value(2).toLongLong());
    listing->isPrivate = query.value(3).toInt() == 1;
    return true;
}

} // namespace detailpages

Reply DemoCompany::Private::addListing(const Request &request)
{
    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        const int types = request.field(QStringLiteral("types")).toInt();
        if (types != 0 && types != 1)
            return refused(QStringLiteral("房源类型不正确"));
        QStringList columns;
        QVariantList values;
        QString message;
        if (!formValues(request, &columns, &values, &message))
            return refused(message);
        listingLocationNames(connection, columns, &values);
        // Photos of a listing taken over from elsewhere arrive as addresses.
        QStringList photos;
        for (const QString &url : request.field(QStringLiteral("imgurls")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (url.startsWith(QLatin1String("http://")) || url.startsWith(QLatin1String("https://")))
                photos << storedAddress(url.trimmed(), request);
        }
        if (!photos.isEmpty()) {
            columns << QStringLiteral("photo");
            values << photos.join(QLatin1Char(','));
        }
        // A listing entered through the form is complete: it is listed at
        // once, in the agent's own lists and the company's. Pending is for
        // listings that still need the agent's hand.
        QSqlQuery query(connection.database());
        QString idError;
        const qint64 id = newRecordId(connection.database(), QStringLiteral("house"), 0, &idError);
        if (id <= 0)
            return failed(idError);
        const QString stamp = QString::fromLatin1(demotime::fixed(nextStamp()));
        // The first state of its kind, one the lists and their state rights
        // name, so that the new listing shows where it was entered.
        const QString initialState = (types == 1 ? demosettings::rentStates() : demosettings::saleStates()).first();
        const QByteArray role = QJsonDocument(QJsonObject{{"name", user.value(QStringLiteral("name")).toString()},
                                                          {"phone", user.value(QStringLiteral("phone")).toString()},
                                                          {"review", false}})
                                    .toJson(QJsonDocument::Compact);
        columns << QStringLiteral("id") << QStringLiteral("types") << QStringLiteral("userphone")
                << QStringLiteral("companyid") << QStringLiteral("storeid") << QStringLiteral("storename")
                << QStringLiteral("author") << QStringLiteral("housestatus") << QStringLiteral("mycommunityid")
                << QStringLiteral("newstate") << QStringLiteral("createtime") << QStringLiteral("lasttime")
                << QStringLiteral("lururen") << QStringLiteral("weihuren");
        values << id << types << user.value(QStringLiteral("phone")) << user.value(QStringLiteral("companyid"))
               << user.value(QStringLiteral("storeid")) << user.value(QStringLiteral("storename"))
               << user.value(QStringLiteral("name")) << 1 << estateOf(connection, request)
               << initialState << stamp << stamp
               << QString::fromUtf8(role) << QString::fromUtf8(role);
        QStringList quoted, marks;
        for (const QString &c : qAsConst(columns)) {
            quoted << QStringLiteral("\"%1\"").arg(c);
            marks << QStringLiteral("?");
        }
        QString error;
        if (!runQuery(query, QStringLiteral("insert into house(%1) values(%2)").arg(quoted.join(','), marks.join(',')),
                      values, &error))
            return failed(error);
        return done(QJsonObject{{"houseid", id}});
    });
}

Reply DemoCompany::Private::modifyListing(const Request &request)
{
    const int id = positiveIntId(request, QStringLiteral("id"));
    if (id <= 0)
        return refused(QStringLiteral("房源不存在或已删除"));
    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        QSqlQuery query(connection.database());
        listingrights::Listing listing;
        if (!runQuery(query, QStringLiteral("select companyid, mycommunityid from house where id = ?"), {id})
            || !query.next() || query.value(0).toInt() != user.value(QStringLiteral("companyid")).toInt()
            || !detailpages::listingForRights(connection, id, &listing))
            return refused(QStringLiteral("房源不存在或已删除"));
        const int storedEstate = query.value(1).toInt();
        // The rule the detail offers 编辑 by, and the form its estate chooser.
        const listingrights::Editor editor = detailpages::listingEditorOf(connection, user);
        if (!listingrights::mayEdit(editor, listing))
            return refused(listingrights::editRefusal());
        QStringList columns;
        QVariantList values;
        QString message;
        if (!formValues(request, &columns, &values, &message))
            return refused(message);
        listingLocationNames(connection, columns, &values);
        // communityid 0 (and no mycommunityid) means the estate is unchanged.
        const int estate = estateOf(connection, request);
        if (estate > 0 && estate != storedEstate && !listingrights::mayChangeEstate(editor, listing))
            return refused(listingrights::estateRefusal());
        if (estate > 0) {
            columns << QStringLiteral("mycommunityid");
            values << estate;
        }
        // Saving a pending listing's form completes it: it leaves the
        // pending list for the lists of its kind.
        columns << QStringLiteral("lasttime") << QStringLiteral("housestatus");
        values << QString::fromLatin1(demotime::fixed(nextStamp())) << 1;
        QStringList sets;
        for (const QString &c : qAsConst(columns))
            sets << QStringLiteral("\"%1\" = ?").arg(c);
        values << id;
        QString error;
        if (!runQuery(query, QStringLiteral("update house set %1 where id = ?").arg(sets.join(',')), values, &error))
            return failed(error);
        return done(QJsonObject{{"houseid", id}});
    });
}

Reply DemoCompany::Private::checkListing(const Request &request)
{
    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        const int types = request.field(QStringLiteral("type")).toInt();
        QStringList codes;
        QSqlQuery setting(connection.database());
        if (runQuery(setting, QStringLiteral("select data from setting where path = 'app/gethousebookconfig'"))
            && setting.next())
            codes = QJsonDocument::fromJson(setting.value(0).toString().toUtf8())
                        .object()
                        .value(QStringLiteral("setrepeat"))
                        .toString()
                        .split(',');
        // The sale form sends the unit combo's index, the rent form the unit
        // number itself: both are read as the number the listing stores.
        const int sentUnit = request.field(QStringLiteral("unitNo")).toInt();
        const QString unitNo = QString::number(types == 0 ? sentUnit - 1 : sentUnit);
        const QString room = plainRoom(request.field(QStringLiteral("roomNo")));
        // The form sends the building label without its last character, so
        // "12号楼" arrives as "12号" and "12胡同" as "12胡" while the listing
        // stores 12: the leftover first character of the word is dropped.
        const QString building = request.field(QStringLiteral("buildingNo"));
        QString number = building;
        if (number.size() > 1 && (number.endsWith(QStringLiteral("号")) || number.endsWith(QStringLiteral("胡"))))
            number.chop(1);
        QSqlQuery query(connection.database());
        if (!runQuery(query, QStringLiteral("select id, roomNo, unitNo from house where companyid = ? and types = ? "
                                            "and name = ? and buildingNo in (?, ?)"),
                      {user.value(QStringLiteral("companyid")), types, request.field(QStringLiteral("name")),
                       building, number}))
            return failed(query.lastError().text());
        while (query.next()) {
            if (plainRoom(query.value(1).toString()) != room)
                continue;
            if (codes.contains(QStringLiteral("3")) && query.value(2).toString() != unitNo)
                continue;
            return done(QJsonObject{{"existed", true},
                                    {"id", query.value(0).toInt()},
                                    {"message", QStringLiteral("房源本中已存在该地址的房源：%1 %2栋 %3")
                                                    .arg(request.field(QStringLiteral("name")), number, room)}});
        }
        return done(QJsonObject{{"existed", false}, {"id", 0}, {"message", QString()}});
    });
}

void DemoCompany::Private::installListingForms(StandinServer &server)
{
    Private *p = this;
    server.setHandler(QStringLiteral("fd/hbInfoadd"), [p](const Request &r) { return p->addListing(r); });
    server.setHandler(QStringLiteral("fd/hbInfomodify"), [p](const Request &r) { return p->modifyListing(r); });
    server.setHandler(QStringLiteral("app/housebookcheck"), [p](const Request &r) { return p->checkListing(r); });
}

} // namespace standin
