// Owner data records ("资料盘"): records of owners and the properties they
// offer, kept apart from the house book. Listed a page at a time with five
// search fields, one detail each, added one at a time or as a spreadsheet
// batch, changed and deleted by their publisher or a manager; the import
// batches with their view range; and the model workbook of the import.
//
// Table ownerdata: one row per record.
//   id, companyid, staffid (publisher), storeid (the publisher's store),
//   type (0 sale), fanwei (view range: 0 company, 1 store, 2 publisher;
//   any other value counts as the company), batchid (0 when entered by
//   hand), time, data (the record as a JSON object: the keys of the detail
//   reply that the client writes; contacts as an array).
// Table ownerbatch: one row per spreadsheet import.
// Table ownerread: (staffid, rid), the records a member opened.
// Follow-ups of records are rows of the shared table followup, type 17
// (sale) and 18 (rent).

#include "core/JsonFields.h"
#include "standin/base/DemoCompanyPrivate.h"
#include "core/NumberText.h"
#include "standin/base/DemoMembers.h"
#include "core/FieldRules.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cmath>

namespace standin {

using namespace detail;

namespace ownerdata {
namespace {

constexpr const char *kOwnerMeta = "demoownerdata";
constexpr int kRecordCount = 320;
constexpr int kSaleFollow = 17;
constexpr int kRentFollow = 18;

QString compact(const QJsonValue &value)
{
    const QJsonDocument document = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
}

QString nowText()
{
    return QString::fromLatin1(demotime::fixed(demotime::nowSeconds()));
}

bool isManagerUser(const QVariantMap &user)
{
    return user.value(QStringLiteral("ismanager")).toInt() == 1;
}

struct Record
{
    int id = 0;
    int staffId = 0;
    int storeId = 0;
    int type = 0;
    int fanwei = 0;
    QString time;
    QJsonObject data;
};

Record recordOf(const QSqlQuery &query)
{
    Record r;
    r.id = query.value(0).toInt();
    r.staffId = query.value(1).toInt();
    r.storeId = query.value(2).toInt();
    r.type = query.value(3).toInt();
    r.fanwei = query.value(4).toInt();
    r.time = query.value(5).toString();
    r.data = QJsonDocument::fromJson(query.value(6).toString().toUtf8()).object();
    return r;
}

const QString kRecordColumns = QStringLiteral("id, staffid, storeid, type, fanwei, time, data");

// Whether user may see record: a manager sees all; the others what the
// record's view range lets them.
bool visible(const Record &record, const QVariantMap &user)
{
    if (isManagerUser(user) || record.staffId == user.value(QStringLiteral("id")).toInt())
        return true;
    if (record.fanwei == 2)
        return false;
    if (record.fanwei == 1)
        return record.storeId == user.value(QStringLiteral("storeid")).toInt();
    return true;
}

bool mayChange(const Record &record, const QVariantMap &user)
{
    return isManagerUser(user) || record.staffId == user.value(QStringLiteral("id")).toInt();
}

bool recordById(DemoConnection &connection, int companyId, int id, Record *record)
{
    QSqlQuery query(connection.database());
    if (id <= 0
        || !runQuery(query, QStringLiteral("select %1 from ownerdata where id = ? and companyid = ?").arg(kRecordColumns),
                     {id, companyId})
        || !query.next())
        return false;
    *record = recordOf(query);
    return true;
}

QString contactTexts(const QJsonObject &data, const char *key)
{
    QStringList texts;
    for (const QJsonValue &contact : jsonfields::list(data.value(QStringLiteral("contacts"))))
        texts << jsonfields::text(jsonfields::record(contact).value(QLatin1String(key)));
    return texts.join(QLatin1Char('\n'));
}

bool matches(const Record &record, const Request &r)
{
    const QJsonObject &d = record.data;
    auto has = [&r](const char *field, const QString &text) {
        const QString wanted = r.field(QLatin1String(field));
        return wanted.isEmpty() || text.contains(wanted);
    };
    return has("xiaoqu", jsonfields::text(d.value("name"))) && has("dongno", jsonfields::text(d.value("buildingNo")))
           && has("fangno", jsonfields::text(d.value("roomNo"))) && has("fangzhu", contactTexts(d, "name"))
           && has("fangzhutel", contactTexts(d, "phone"));
}

QJsonObject listRow(const Record &record, const QVariantMap &user, bool read)
{
    const QJsonObject &d = record.data;
    return QJsonObject{{"id", record.id},
                       {"district", d.value("district")},
                       {"area", d.value("area")},
                       {"name", d.value("name")},
                       {"huxing", QStringLiteral("%1室%2厅%3卫")
                                      .arg(jsonfields::number(d.value("room")))
                                      .arg(jsonfields::number(d.value("hall")))
                                      .arg(jsonfields::number(d.value("huxingwei")))},
                       {"renovation", d.value("renovation")},
                       {"mianji", d.value("builtuparea")},
                       {"price", d.value("price")},
                       {"loucen", d.value("floors")},
                       {"time", demotime::serverForm(record.time)},
                       {"own", record.staffId == user.value(QStringLiteral("id")).toInt()},
                       {"isread", read ? 1 : 0}};
}

QString staffName(DemoConnection &connection, int staffId)
{
    QSqlQuery query(connection.database());
    if (runQuery(query, QStringLiteral("select name from staff where id = ?"), {staffId}) && query.next())
        return query.value(0).toString();
    return QString();
}

// A number of a form field: finite, with at most four decimals. The stored
// value is the number itself, so 12345.67 and 1234567 come back as sent.
bool formNumber(const QString &text, double *value)
{
    const QString t = text.trimmed();
    if (!numbertext::read(t, value) || t.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return false;
    const int point = t.indexOf(QLatin1Char('.'));
    return point < 0 || t.size() - point - 1 <= 4;
}

bool formInteger(const QString &text, int *value)
{
    bool ok = false;
    *value = text.trimmed().toInt(&ok);
    return ok;
}

// The contacts as the form sends them: a JSON array of objects with a name
// and an 11-character phone. Empty when the text is no such array.
QJsonArray formContacts(const QString &text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isArray() || document.array().isEmpty())
        return {};
    QJsonArray contacts;
    for (const QJsonValue &value : document.array()) {
        const QJsonObject o = value.toObject();
        if (fieldrules::isBlank(jsonfields::text(o.value("name"))) || !fieldrules::isMobileNumber(jsonfields::text(o.value("phone"))))
            return {};
        contacts.append(QJsonObject{{"name", jsonfields::text(o.value("name"))},
                                    {"level", jsonfields::text(o.value("level"))},
                                    {"phone", jsonfields::text(o.value("phone"))}});
    }
    return contacts;
}

// The record of a singleadd or modify body; the refusal text when a field
// is missing or wrong.
QString recordOfForm(const Request &r, QJsonObject *data, int *fanwei)
{
    auto text = [&r](const char *key) { return r.field(QLatin1String(key)); };
    if (fieldrules::isBlank(text("name")))
        return QStringLiteral("请填写小区名");
    if (text("buildingNo").isEmpty())
        return QStringLiteral("请填写楼栋号");
    if (text("roomNo").isEmpty())
        return QStringLiteral("请填写房号");
    if (text("address").isEmpty())
        return QStringLiteral("请填写地址");
    int unit = 0, room = 0, hall = 0, wei = 0, floors = 0, allfloors = 0;
    if (!formInteger(text("unitNo"), &unit) || !formInteger(text("room"), &room) || !formInteger(text("hall"), &hall)
        || !formInteger(text("huxingwei"), &wei) || !formInteger(text("floors"), &floors)
        || !formInteger(text("allfloors"), &allfloors))
        return QStringLiteral("数字格式不正确");
    // The layout as the entry form takes it: counts, and not all of them none.
    if (room < 0 || hall < 0 || wei < 0)
        return QStringLiteral("户型格式不正确");
    if (room == 0 && hall == 0 && wei == 0)
        return QStringLiteral("请填写户型");
    if (floors == 0 || floors > allfloors)
        return QStringLiteral("楼层不正确");
    double price = 0, area = 0;
    if (!formNumber(text("price"), &price) || price <= 0 || !fieldrules::fitsUnsignedDecimal(price))
        return QStringLiteral("价格格式不正确");
    if (!formNumber(text("builtuparea"), &area) || area <= 0 || !fieldrules::fitsUnsignedDecimal(area))
        return QStringLiteral("面积格式不正确");
    const QJsonArray contacts = formContacts(text("contacts"));
    if (contacts.isEmpty())
        return QStringLiteral("请填写完整且正确的联系人信息");
    if (!formInteger(text("fanwei"), fanwei) || *fanwei < 0 || *fanwei > 2)
        return QStringLiteral("查看范围不正确");
    *data = QJsonObject{{"name", text("name")},         {"buildingNo", text("buildingNo")},
                        {"unitNo", unit},               {"roomNo", text("roomNo")},
                        {"district", text("district")}, {"area", text("area")},
                        {"address", text("address")},   {"room", room},
                        {"hall", hall},                 {"huxingwei", wei},
                        {"renovation", text("renovation")}, {"floors", floors},
                        {"allfloors", allfloors},       {"builtuparea", area},
                        {"price", price},               {"property", text("property")},
                        {"housetype", text("houseType")}, {"contacts", contacts},
                        {"remark", text("remark")}};
    return QString();
}

// One row of an import batch, typed as the reader writes it.
QJsonObject recordOfRow(const QJsonObject &row)
{
    QJsonObject data;
    for (const char *key : {"name", "buildingNo", "roomNo", "district", "area", "address", "renovation", "property",
                            "housetype", "remark"})
        data.insert(QLatin1String(key), jsonfields::text(row.value(QLatin1String(key))));
    data.insert("unitNo", jsonfields::number(row.value("unitNo")));
    for (const char *key : {"room", "hall", "huxingwei", "floors", "allfloors"})
        data.insert(QLatin1String(key), jsonfields::number(row.value(QLatin1String(key))));
    for (const char *key : {"builtuparea", "price"})
        data.insert(QLatin1String(key), numbertext::valueOr(row.value(QLatin1String(key))));
    data.insert("contacts", jsonfields::list(row.value("contacts")));
    return data;
}

// Demo records: every range, several contacts, units -1, 0, 1..20 and
// beyond 20 as a spreadsheet brings them.
QJsonObject demoRecord(int i, const QList<QPair<QString, QStringList>> &places)
{
    static const char *const estates[] = {"翡翠湖畔", "金色池塘", "绿地蓝海", "保利香槟", "万科城市花园",
                                          "融科城", "天鹅湖畔", "华润幸福里", "阳光花园", "和平小区"};
    static const char *const renovations[] = {"毛坯", "简装", "中装", "精装", "豪装"};
    static const char *const properties[] = {"满五唯一", "满两年", "不满两年", "未下证"};
    static const char *const types[] = {"住宅", "公寓", "别墅", "商铺"};
    static const char *const surnames[] = {"张", "王", "李", "赵", "刘", "陈", "杨", "黄"};
    const auto &place = places.isEmpty() ? QPair<QString, QStringList>() : places.at(i % places.size());
    const QString area = place.second.isEmpty() ? QString() : place.second.at((i / 7) % place.second.size());
    const int all = 6 + i % 28;
    const int units[] = {-1, 0, 1, 2, 3, 25, 5, 8, 12, 20, 30};
    QJsonArray contacts;
    for (int c = 0; c < 1 + i % 3; ++c)
        contacts.append(QJsonObject{{"name", QStringLiteral("%1%2").arg(QString::fromUtf8(surnames[(i + c) % 8]),
                                                                       c ? QStringLiteral("太太") : QStringLiteral("先生"))},
                                    {"level", c % 2 ? QStringLiteral("女士") : QStringLiteral("先生")},
                                    {"phone", QStringLiteral("13%1%2").arg(5 + c).arg((10000000 + i * 7919) % 100000000, 8,
                                                                                          10, QLatin1Char('0'))}});
    const int size = 45 + (i * 7) % 120;
    const double price = i % 3 == 0 ? 60 + (i * 13) % 400 + 0.5 : i % 3 == 1 ? 85.45 + i : double(60 + i);
    return QJsonObject{{"name", QString::fromUtf8(estates[i % 10])},
                       {"buildingNo", QString::number(1 + i % 15)},
                       {"unitNo", units[i % 11]},
                       {"roomNo", QString::number(101 + (i % 18) * 100 + i % 4)},
                       {"district", place.first},
                       {"area", area},
                       {"address", i % 9 == 0 ? QStringLiteral("长江西路 %1号 & 东门").arg(100 + i)
                                              : QStringLiteral("%1路%2号").arg(area).arg(10 + i)},
                       {"room", 1 + i % 5},
                       {"hall", i % 3},
                       {"huxingwei", 1 + i % 2},
                       {"renovation", QString::fromUtf8(renovations[i % 5])},
                       {"floors", i % 17 == 0 ? -1 : 1 + i % all},
                       {"allfloors", all},
                       {"builtuparea", i % 4 == 0 ? size + 0.25 : double(size)},
                       {"price", price},
                       {"property", QString::fromUtf8(properties[i % 4])},
                       {"housetype", QString::fromUtf8(types[i % 4])},
                       {"contacts", contacts},
                       {"remark", i % 5 == 0 ? QStringLiteral("业主诚心出售，<b>随时看房</b>") : QString()}};
}

bool writeDemo(DemoConnection &connection, int companyId, QString *error)
{
    QSqlQuery query(connection.database());
    QList<QPair<QString, QStringList>> places;
    if (runQuery(query, QStringLiteral("select id, name from district order by sort"), {}, error)) {
        QList<QPair<int, QString>> districts;
        while (query.next())
            districts << qMakePair(query.value(0).toInt(), query.value(1).toString());
        for (const auto &district : districts) {
            QStringList areas;
            QSqlQuery a(connection.database());
            if (runQuery(a, QStringLiteral("select name from area where districtid = ? order by sort"), {district.first}))
                while (a.next())
                    areas << a.value(0).toString();
            places << qMakePair(district.second, areas);
        }
    }
    // Records are published by the company's members.
    QList<DemoMember> members;
    if (!demoMembers(connection, companyId, &members, error))
        return false;
    QList<QPair<int, int>> staff;
    for (const DemoMember &member : members)
        staff << qMakePair(member.id, member.storeId);
    if (staff.isEmpty())
        return true;
    const qint64 now = demotime::nowSeconds();
    // Two import batches of the first staff members, each with its records.
    const int batches[][3] = {{1, 0, 0}, {2, 1, 2}};   // id, staff index, range
    for (const auto &b : batches) {
        const auto &who = staff.at(b[1] % staff.size());
        if (!runQuery(query, QStringLiteral("insert into ownerbatch(id, companyid, staffid, exlname, housecount, fanwei, "
                                            "time) values(?, ?, ?, ?, 20, ?, ?)"),
                      {b[0], companyId, who.first,
                       b[0] == 1 ? QStringLiteral("三月业主资料.xls") : QStringLiteral("门店 & 业主(二).xlsx"), b[2],
                       QString::fromLatin1(demotime::fixed(now - 86400 * (40 - b[0] * 10)))},
                      error))
            return false;
    }
    for (int i = 0; i < kRecordCount; ++i) {
        const int batch = i < 20 ? 1 : i < 40 ? 2 : 0;
        const auto &who = batch ? staff.at((batch - 1) % staff.size()) : staff.at(i % staff.size());
        const int fanwei = batch == 2 ? 2 : batch == 1 ? 0 : (i % 13 == 0 ? 3 : i % 3);
        if (!runQuery(query, QStringLiteral("insert into ownerdata(id, companyid, staffid, storeid, type, fanwei, batchid, "
                                            "time, data) values(?, ?, ?, ?, 0, ?, ?, ?, ?)"),
                      {i + 1, companyId, who.first, who.second, fanwei, batch,
                       QString::fromLatin1(demotime::fixed(now - qint64(kRecordCount - i) * 3600)),
                       compact(demoRecord(i, places))},
                      error))
            return false;
        if (i % 6 == 0
            && !runQuery(query, QStringLiteral("insert into followup(companyid, type, objectid, staffid, kind, content, "
                                               "tags, media, time) values(?, ?, ?, ?, 0, ?, '', '', ?)"),
                         {companyId, kSaleFollow, i + 1, who.first, QStringLiteral("电话联系业主，可约看房"),
                          QString::fromLatin1(demotime::fixed(now - qint64(i % 30 + 1) * 86400))},
                         error))
            return false;
    }
    return true;
}

QSet<int> readIds(DemoConnection &connection, int staffId)
{
    QSet<int> ids;
    QSqlQuery query(connection.database());
    if (runQuery(query, QStringLiteral("select rid from ownerread where staffid = ?"), {staffId}))
        while (query.next())
            ids.insert(query.value(0).toInt());
    return ids;
}

QByteArray modelWorkbook()
{
    QFile file(QStringLiteral(":/standin/www/files/zbmodel.xls"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace
} // namespace ownerdata

bool DemoCompany::Private::prepareOwnerData(DemoConnection &connection, QString *error)
{
    using namespace ownerdata;
    return writeOnce(connection, kOwnerMeta, error, [&] {
        QSqlQuery query(connection.database());
        return runQuery(query, QStringLiteral("create table if not exists ownerdata(id integer primary key autoincrement, companyid int, "
                                              "staffid int, storeid int, type int, fanwei int, batchid int, "
                                              "time varchar, data varchar)"), {}, error)
               && runQuery(query, QStringLiteral("create table if not exists ownerbatch(id integer primary key autoincrement, "
                                                 "companyid int, staffid int, exlname varchar, housecount int, "
                                                 "fanwei int, time varchar)"), {}, error)
               && runQuery(query, QStringLiteral("create table if not exists ownerread(staffid int, rid int, "
                                                 "primary key(staffid, rid))"), {}, error)
               && writeDemo(connection, companyId, error);
    });
}

void DemoCompany::Private::installOwnerData(StandinServer &server)
{
    using namespace ownerdata;
    Private *p = this;

    memberRoute(server, "zb/posts", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        const int company = user.value(QStringLiteral("companyid")).toInt();
        const ListPage page = listPageOf(r, 20, 100);
        const int type = r.field(QStringLiteral("type")).toInt();
        QSqlQuery query(c.database());
        if (!runQuery(query, QStringLiteral("select %1 from ownerdata where companyid = ? and type = ? order by id desc")
                                 .arg(kRecordColumns),
                      {company, type}))
            return failed(QStringLiteral("读取失败"));
        QList<Record> found;
        while (query.next()) {
            const Record record = recordOf(query);
            if (visible(record, user) && matches(record, r))
                found << record;
        }
        const QSet<int> read = readIds(c, user.value(QStringLiteral("id")).toInt());
        QJsonArray rows;
        for (qint64 i = page.offset(); i < found.size() && page.holds(i); ++i)
            rows.append(listRow(found.at(i), user, read.contains(found.at(i).id)));
        return done(QJsonObject{{"total", found.size()}, {"data", rows}});
    });

    memberRoute(server, "zb/detail", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        Record record;
        if (!recordById(c, user.value(QStringLiteral("companyid")).toInt(), positiveIntId(r, QStringLiteral("id")), &record)
            || !visible(record, user))
            return refused(QStringLiteral("资料盘不存在或已删除"));
        QSqlQuery query(c.database());
        runQuery(query, QStringLiteral("insert or ignore into ownerread values(?, ?)"),
                 {user.value(QStringLiteral("id")), record.id});
        QJsonObject data = record.data;
        data.insert("id", record.id);
        data.insert("fanwei", record.fanwei);
        data.insert("time", demotime::serverForm(record.time));
        data.insert("own", record.staffId == user.value(QStringLiteral("id")).toInt());
        data.insert("user", QJsonObject{{"id", record.staffId}, {"name", staffName(c, record.staffId)}});
        data.insert("districtname", data.value("district"));
        data.insert("areaname", data.value("area"));
        const double area = numbertext::valueOr(data.value("builtuparea"));
        // Yuan per square metre, to the cent.
        data.insert("unitprice", area > 0 ? std::round(numbertext::valueOr(data.value("price")) * 10000 / area * 100) / 100 : 0.0);
        return done(data);
    });

    auto save = [p](const Request &r, bool modify) {
        return p->asCompanyMember(r, [&](DemoConnection &c, const QVariantMap &user) {
            QJsonObject data;
            int fanwei = 0;
            const QString refusal = recordOfForm(r, &data, &fanwei);
            if (!refusal.isEmpty())
                return refused(refusal);
            const int company = user.value(QStringLiteral("companyid")).toInt();
            QSqlQuery query(c.database());
            if (modify) {
                Record record;
                if (!recordById(c, company, positiveIntId(r, QStringLiteral("id")), &record))
                    return refused(QStringLiteral("资料盘不存在或已删除"));
                if (!mayChange(record, user))
                    return refused(QStringLiteral("您没有修改该资料盘的权限"));
                return runQuery(query, QStringLiteral("update ownerdata set data = ?, fanwei = ? where id = ?"),
                                {compact(data), fanwei, record.id})
                           ? done()
                           : failed(QStringLiteral("保存失败"));
            }
            return runQuery(query, QStringLiteral("insert into ownerdata(companyid, staffid, storeid, type, fanwei, "
                                                  "batchid, time, data) values(?, ?, ?, 0, ?, 0, ?, ?)"),
                            {company, user.value(QStringLiteral("id")), user.value(QStringLiteral("storeid")), fanwei,
                             nowText(), compact(data)})
                       ? done()
                       : failed(QStringLiteral("保存失败"));
        });
    };
    server.setHandler(QStringLiteral("zb/singleadd"), [save](const Request &r) { return save(r, false); });
    server.setHandler(QStringLiteral("zb/modify"), [save](const Request &r) { return save(r, true); });

    memberRoute(server, "zb/delete", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        Record record;
        if (!recordById(c, user.value(QStringLiteral("companyid")).toInt(), positiveIntId(r, QStringLiteral("id")), &record))
            return refused(QStringLiteral("资料盘不存在或已删除"));
        if (!mayChange(record, user))
            return refused(QStringLiteral("您没有删除该资料盘的权限"));
        QSqlQuery query(c.database());
        return runQuery(query, QStringLiteral("delete from ownerdata where id = ?"), {record.id})
                   ? done()
                   : failed(QStringLiteral("删除失败"));
    });

    memberRoute(server, "zb/exceladd", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        const QJsonDocument document = QJsonDocument::fromJson(r.field(QStringLiteral("data")).toUtf8());
        if (!document.isArray() || document.array().isEmpty())
            return refused(QStringLiteral("导入数据格式不正确"));
        const QJsonArray rows = document.array();
        bool ok = false;
        const int count = r.field(QStringLiteral("housecount")).toInt(&ok);
        if (!ok || count != rows.size())
            return refused(QStringLiteral("导入条数与数据不符"));
        const int fanwei = r.field(QStringLiteral("fangwei")).toInt(&ok);
        if (!ok || fanwei < 0 || fanwei > 2)
            return refused(QStringLiteral("查看范围不正确"));
        const QString name = r.field(QStringLiteral("exlname"));
        if (fieldrules::isBlank(name))
            return refused(QStringLiteral("缺少Excel表名称"));
        for (int i = 0; i < rows.size(); ++i) {
            if (!rows.at(i).isObject())
                return refused(QStringLiteral("导入数据格式不正确"));
            // What the entry form refuses no import stores.
            const QJsonObject row = rows.at(i).toObject();
            const QList<QPair<QString, QString>> numbers{{QStringLiteral("builtuparea"), QStringLiteral("面积")},
                                                        {QStringLiteral("price"), QStringLiteral("价格")}};
            for (const auto &number : numbers) {
                const QJsonValue v = row.value(number.first);
                if (!v.isUndefined() && !(v.isDouble() && fieldrules::fitsUnsignedDecimal(v.toDouble())))
                    return refused(QStringLiteral("第%1条房源的%2格式不正确").arg(i + 1).arg(number.second));
            }
        }
        QSqlDatabase db = c.database();
        beginWork(db);
        QSqlQuery query(db);
        const int company = user.value(QStringLiteral("companyid")).toInt();
        const QString now = nowText();
        if (!runQuery(query, QStringLiteral("insert into ownerbatch(companyid, staffid, exlname, housecount, fanwei, time) "
                                            "values(?, ?, ?, ?, ?, ?)"),
                      {company, user.value(QStringLiteral("id")), name, count, fanwei, now})) {
            rollbackWork(db);
            return failed(QStringLiteral("导入失败"));
        }
        const int batch = query.lastInsertId().toInt();
        if (!query.prepare(QStringLiteral("insert into ownerdata(companyid, staffid, storeid, type, fanwei, batchid, time, "
                                          "data) values(?, ?, ?, 0, ?, ?, ?, ?)"))) {
            rollbackWork(db);
            return failed(QStringLiteral("导入失败"));
        }
        for (const QJsonValue &row : rows) {
            query.addBindValue(company);
            query.addBindValue(user.value(QStringLiteral("id")));
            query.addBindValue(user.value(QStringLiteral("storeid")));
            query.addBindValue(fanwei);
            query.addBindValue(batch);
            query.addBindValue(now);
            query.addBindValue(compact(recordOfRow(row.toObject())));
            if (!query.exec()) {
                rollbackWork(db);
                return failed(QStringLiteral("导入失败"));
            }
        }
        if (!commitWork(db))
            return failed(QStringLiteral("导入失败"));
        return done();
    });

    memberRoute(server, "zb/recordposts", [](DemoConnection &c, const QVariantMap &user, const Request &) {
        QSqlQuery query(c.database());
        const bool manager = isManagerUser(user);
        if (!runQuery(query, QStringLiteral("select id, exlname, housecount, time, fanwei from ownerbatch where "
                                            "companyid = ? and (? or staffid = ?) order by id desc"),
                      {user.value(QStringLiteral("companyid")), manager ? 1 : 0, user.value(QStringLiteral("id"))}))
            return failed(QStringLiteral("读取失败"));
        QJsonArray batches;
        while (query.next())
            batches.append(QJsonObject{{"id", query.value(0).toInt()},
                                       {"exlname", query.value(1).toString()},
                                       {"housecount", query.value(2).toInt()},
                                       {"time", demotime::serverForm(query.value(3).toString())},
                                       {"fanwei", query.value(4).toInt()}});
        return done(batches);
    });

    memberRoute(server, "zb/recordmodify", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        bool ok = false;
        const int fanwei = r.field(QStringLiteral("fanwei")).toInt(&ok);
        if (!ok || fanwei < 0 || fanwei > 2)
            return refused(QStringLiteral("查看范围不正确"));
        const int id = positiveIntId(r, QStringLiteral("id"));
        QSqlQuery query(c.database());
        if (!runQuery(query, QStringLiteral("select staffid from ownerbatch where id = ? and companyid = ?"),
                      {id, user.value(QStringLiteral("companyid"))})
            || !query.next())
            return refused(QStringLiteral("导入记录不存在"));
        if (query.value(0).toInt() != user.value(QStringLiteral("id")).toInt() && !isManagerUser(user))
            return refused(QStringLiteral("您没有修改该导入记录的权限"));
        return runQuery(query, QStringLiteral("update ownerbatch set fanwei = ? where id = ?"), {fanwei, id})
                       && runQuery(query, QStringLiteral("update ownerdata set fanwei = ? where batchid = ?"), {fanwei, id})
                   ? done()
                   : failed(QStringLiteral("保存失败"));
    });

    // A follow-up of a record (kinds 17 sale, 18 rent) only for a record the
    // member may see; other kinds go on.
    const Handler followBefore = server.handler(QStringLiteral("app/followadd"));
    server.setHandler(QStringLiteral("app/followadd"), [p, followBefore](const Request &r) {
        const int type = r.field(QStringLiteral("type")).toInt();
        if (type == kSaleFollow || type == kRentFollow) {
            const bool seen = p->withDb([&](DemoConnection &c) {
                const QVariantMap user = p->userOf(c, r);
                Record record;
                return !user.isEmpty()
                       && recordById(c, user.value(QStringLiteral("companyid")).toInt(),
                                     positiveIntId(r, QStringLiteral("id")), &record)
                       && visible(record, user);
            });
            if (!seen)
                return refused(QStringLiteral("资料盘不存在或已删除"));
        }
        return followBefore ? followBefore(r) : refused(QStringLiteral("参数错误"));
    });

    // The model workbook of the import, for the browser: no session needed.
    server.setHandler(QStringLiteral("files/zbmodel.xls"), [](const Request &) {
        const QByteArray book = modelWorkbook();
        return book.isEmpty() ? Reply::raw(404, "not found") : Reply::raw(200, book, "application/vnd.ms-excel");
    });
}

} // namespace standin
