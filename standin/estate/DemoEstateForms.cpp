// The estate archive form and the estate's floor plans: adding and editing
// an estate of the company (the next synchronisation delivers it), the
// duplicate-name check, the listing counts of an estate, photo uploads, the
// company's floor-plan tags and the floor plans of each estate with their
// pictures. Adds need right item 18, name and location changes item 56,
// floor plans and tags item 19; a manager passes every check.

#include "standin/base/DemoCompanyPrivate.h"
#include "core/JsonFields.h"
#include "core/NumberText.h"

#include "standin/base/DemoGenerator.h"
#include "core/FieldRules.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrlQuery>

namespace standin {

using namespace detail;

namespace estateforms {
namespace {

// Marker key that prepareEstateForms looks up first and sets last. While it is set, the tables and
// sample rows are not written again, so tags and plans changed since then survive the next start.
const char kEstateFormsMeta[] = "estateforms";
enum EstateRight { ModifyEstateRight = 19, RenameEstateRight = 56 };
// Both limits are inclusive, because the checks refuse only what is greater: a photo of exactly
// 8,388,608 bytes and a text of exactly 4000 characters pass.
constexpr int kMaxPhotoBytes = 8 * 1024 * 1024;
constexpr int kMaxTextField = 4000;

// UTF-8 literals, so they must be read with QString::fromUtf8. The sample plans pick from this
// list with "% 6", so that divisor has to change together with the number of entries.
const char *const kDefaultTags[] = {"南北通透", "采光好", "户型方正", "动静分离", "明厨明卫", "带阳台"};

// A simple floor plan drawn as SVG: outer walls and a few rooms.
QByteArray planPicture(int rooms, int halls, const QString &title)
{
    // The outer walls run from x 25 to 465 and from y 25 to 325. The coordinates below are fixed
    // numbers inside that frame, so changing its size means changing them too.
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"490\" height=\"370\" viewBox=\"0 0 490 370\">"
                     "<rect width=\"490\" height=\"370\" fill=\"#f7f9fb\"/>"
                     "<rect x=\"25\" y=\"25\" width=\"440\" height=\"300\" fill=\"#fff\" stroke=\"#3c3c3c\" "
                     "stroke-width=\"8\"/>";
    // n rooms need n - 1 dividing walls, hence the loop from 1. The clamp keeps at most three
    // dividers, and a count of zero or one draws none.
    const int parts = qBound(1, rooms, 4);
    for (int i = 1; i < parts; ++i) {
        // Multiplying before dividing keeps the integer positions even. Three rooms give walls at
        // 25 + 440 / 4 = 135 and 25 + 880 / 4 = 245, which leaves the last room the widest.
        const int x = 25 + i * 440 / (parts + 1);
        svg += QByteArray("<line x1=\"") + QByteArray::number(x) + "\" y1=\"25\" x2=\"" + QByteArray::number(x)
               + "\" y2=\"200\" stroke=\"#3c3c3c\" stroke-width=\"5\"/>";
    }
    // SVG paints in document order, so the white rectangle has to follow the wall at y 200 to cut
    // a door gap into it from x 180 to 240.
    svg += "<line x1=\"25\" y1=\"200\" x2=\"465\" y2=\"200\" stroke=\"#3c3c3c\" stroke-width=\"5\"/>"
           "<rect x=\"180\" y=\"196\" width=\"60\" height=\"8\" fill=\"#fff\"/>";
    // Boxes 110 wide at steps of 150 give x 60 to 170 and 210 to 320 for two halls. The count is
    // not clamped here: a third box would end at 470, beyond the right wall at 465, so callers
    // should pass two at most.
    for (int i = 0; i < halls; ++i)
        svg += QByteArray("<rect x=\"") + QByteArray::number(60 + i * 150) +
               "\" y=\"235\" width=\"110\" height=\"60\" fill=\"#e6f2fc\" stroke=\"#0c91eb\" stroke-width=\"2\"/>";
    // The title is escaped because a "<" or "&" in it would otherwise break the SVG markup.
    svg += "<text x=\"245\" y=\"355\" font-size=\"18\" text-anchor=\"middle\" fill=\"#3c3c3c\">"
           + title.toHtmlEscaped().toUtf8() + "</text></svg>";
    return svg;
}

// Reads back what jsonText wrote for a tag list. Empty or malformed text parses to an empty array
// and so yields no tags instead of an error, and entries that are not strings are skipped.
QStringList tagsOf(const QString &json)
{
    QStringList tags;
    for (const QJsonValue &value : QJsonDocument::fromJson(json.toUtf8()).array()) {
        if (value.isString())
            tags << value.toString();
    }
    return tags;
}

// A JSON document holds an array or an object at its top, so the two cases are built separately. A
// plain string or number passed here would come out as "{}".
QString jsonText(const QJsonValue &value)
{
    return QString::fromUtf8(value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                             : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

// Tags as the client posts them: one text joined with ",".
QJsonArray tagArray(const QString &joined)
{
    // Empty pieces are dropped, so "a,,b," becomes ["a","b"]. Pieces are not trimmed and
    // duplicates stay: a tag made of spaces survives this step and has to be refused by the caller
    // where it matters.
    QJsonArray tags;
    for (const QString &tag : joined.split(QLatin1Char(','))) {
        if (!tag.isEmpty())
            tags.append(tag);
    }
    return tags;
}

// A building list of the form: a JSON array of objects (or empty text, for
// none); anything else is refused.
bool wellFormedBuildings(const QString &text, QString *normalised)
{
    // The flag is needed because an empty result is ambiguous: it can mean a valid list without
    // buildings or text that is no list at all.
    bool isList = false;
    const QJsonArray buildings = jsonfields::list(QJsonValue(text), &isList);
    if (!isList)
        return false;
    // Entries must be objects because keptBuildings reads them with toObject(), which would
    // silently turn a number or a string into an empty building. The output is written after this
    // loop, so a refused text leaves the caller's value untouched.
    for (const QJsonValue &value : buildings) {
        if (!value.isObject())
            return false;
    }
    *normalised = QString::fromUtf8(QJsonDocument(buildings).toJson(QJsonDocument::Compact));
    return true;
}

// The buildings the form sends carry its own keys only (id, name, place,
// unit); what the company keeps of a building beside them (its floors) stays,
// and a value sent back as the text of what is kept keeps its stored form.
QString keptBuildings(const QString &sent, const QString &stored)
{
    // Index of the stored buildings by id. Going through QVariant lets an id kept as the number 7
    // and one kept as the text "7" meet under the same key. Buildings without a positive id are
    // left out and can't be matched later, and of two with the same id the later one wins.
    QHash<int, QJsonObject> kept;
    for (const QJsonValue &value : QJsonDocument::fromJson(stored.toUtf8()).array()) {
        const QJsonObject building = value.toObject();
        const int id = building.value(QStringLiteral("id")).toVariant().toInt();
        if (id > 0)
            kept.insert(id, building);
    }
    // The sent list decides which buildings remain and in what order: a stored building that is
    // not sent again is gone from the result.
    QJsonArray merged;
    for (const QJsonValue &value : QJsonDocument::fromJson(sent.toUtf8()).array()) {
        const QJsonObject building = value.toObject();
        const int id = building.value(QStringLiteral("id")).toVariant().toInt();
        // A building with an unknown id, or with none (which reads as 0 and is not in the index),
        // is new and is taken exactly as sent.
        if (!kept.contains(id)) {
            merged.append(building);
            continue;
        }
        // Starts from the stored building and lays the sent keys over it, so keys the form doesn't
        // send are carried along. Stored {"id":3,"name":"A","floors":18} with sent
        // {"id":"3","name":"B"} gives {"id":3,"name":"B","floors":18}.
        QJsonObject whole = kept.value(id);
        for (auto it = building.begin(); it != building.end(); ++it) {
            // Values are compared as text, so a sent "3" equals a stored 3 and the number keeps
            // its JSON type. Without this, saving an unchanged form would turn stored numbers into
            // strings.
            const QJsonValue before = whole.value(it.key());
            if (before.isUndefined() || before.toVariant().toString() != it.value().toVariant().toString())
                whole.insert(it.key(), it.value());
        }
        merged.append(whole);
    }
    return QString::fromUtf8(QJsonDocument(merged).toJson(QJsonDocument::Compact));
}

// Empty text passes, so an estate can be saved without a position. Otherwise the text must be a
// number within the limit, which is 180 for the longitude and 90 for the latitude.
bool validCoordinate(const QString &text, double limit)
{
    if (text.isEmpty())
        return true;
    return numbertext::isNumber(text, limit);
}

// A district and area as found in the database. Zero with an empty name stands for "not found",
// and saveEstate stores it that way.
struct EstatePlace
{
    int district = 0;
    QString districtName;
    int area = 0;
    QString areaName;
};

// Turns the ids sent by the client into ids and names from the tables, so that the names written
// to an estate come from there and not from the request. An id that is not found leaves its half
// at the defaults and does not stop the save.
EstatePlace placeOf(DemoConnection &connection, int district, int area)
{
    EstatePlace place;
    QSqlQuery query(connection.database());
    if (district > 0 && runQuery(query, QStringLiteral("select id, name from district where id = ?"), {district})
        && query.next()) {
        place.district = query.value(0).toInt();
        place.districtName = query.value(1).toString();
    }
    // The area is looked up under the district that was found, not the one that was asked for. An
    // area belonging to another district is therefore dropped while the district itself is kept.
    if (area > 0 && runQuery(query, QStringLiteral("select id, name from area where id = ? and districtid = ?"),
                             {area, place.district})
        && query.next()) {
        place.area = query.value(0).toInt();
        place.areaName = query.value(1).toString();
    }
    return place;
}

} // namespace
} // namespace estateforms

// Creates the tables and fills in default tags and sample plans, all in one transaction with the
// marker. A failure at any step rolls back the rows and the marker together, so the next call
// starts over. Returns false in that case.
bool DemoCompany::Private::prepareEstateForms(DemoConnection &connection, QString *error)
{
    using namespace estateforms;
    QSqlDatabase db = connection.database();
    QSqlQuery query(db);
    // Tested before beginWork so that the early return leaves no transaction open.
    if (metaSet(connection, kEstateFormsMeta))
        return true;
    beginWork(db);
    // From here on, ok carries the state: the && chains stop at the first failing statement, so
    // error keeps the message of that one, and the later steps are skipped.
    bool ok = runQuery(query, QStringLiteral("create table if not exists estateconfig(companyid int primary key, "
                                             "tags varchar)"), {}, error)
              && runQuery(query, QStringLiteral("create table if not exists huxing(id integer primary key "
                                                "autoincrement, companyid int, comid int, title varchar, "
                                                "photos varchar, hdphotos varchar, shi int, ting int, wei int, "
                                                "ckjia varchar, mianji varchar, chaoxiang varchar, jiedu varchar, "
                                                "tags varchar)"), {}, error)
              && runQuery(query, QStringLiteral("create index if not exists huxing_estate on huxing(comid)"), {},
                          error);
    QJsonArray defaults;
    for (const char *tag : kDefaultTags)
        defaults.append(QString::fromUtf8(tag));
    // companyid is the primary key of estateconfig, so a company has one row and writing again
    // replaces it.
    ok = ok && runQuery(query, QStringLiteral("insert or replace into estateconfig values(?, ?)"),
                        {companyId, jsonText(defaults)}, error);

    // Two or three floor plans for the first estates of the company.
    QList<int> estates;
    if (ok && runQuery(query, QStringLiteral("select id, price from community where companyid = ? order by id "
                                             "limit 12"), {companyId}, error)) {
        // The ids are collected before any insert because the loop below runs its inserts on the
        // same query object, which would discard a result still being read.
        while (query.next())
            estates << query.value(0).toInt();
    }
    static const char *const orientations[] = {"南北", "南", "东南", "东西"};
    // Counts plans across all estates rather than per estate, so the rooms, tags and orientations
    // keep rotating from one estate to the next.
    int serial = 0;
    for (int estate : qAsConst(estates)) {
        // Estates with an even id get two plans, those with an odd id three.
        const int plans = 2 + estate % 2;
        for (int p = 0; p < plans && ok; ++p, ++serial) {
            // Rooms cycle through 1 to 4, and three or more rooms bring a second hall and, in the
            // insert, a second bathroom. Serial 2 gives 3 rooms, 2 halls, price 120 + 165 = 285,
            // area 45 + 84 = 129, the third orientation, and the tags at 2 and 4.
            const int rooms = 1 + serial % 4;
            const int halls = 1 + (rooms > 2);
            // The letter comes from p, which restarts for each estate, so the plans of an estate
            // end in A, B and, for an odd id, C.
            const QString title = QStringLiteral("%1室%2厅").arg(rooms).arg(halls) + QChar(u'A' + p);
            const QString address = keepFile(connection, planPicture(rooms, halls, title), QStringLiteral("image/svg+xml"),
                                             QStringLiteral("svg"), error);
            // keepFile reports failure through an empty address. The same address goes into photos
            // and hdphotos, as the drawn picture has no second size.
            ok = !address.isEmpty();
            if (!ok)
                break;
            QJsonArray tags;
            tags.append(QString::fromUtf8(kDefaultTags[serial % 6]));
            // Two places further on, wrapping at the end: serial 4 takes the tags at 4 and 0. The
            // offset is not a multiple of 6, so a plan never gets the same tag twice.
            tags.append(QString::fromUtf8(kDefaultTags[(serial + 2) % 6]));
            ok = runQuery(query, QStringLiteral("insert into huxing(companyid, comid, title, photos, hdphotos, shi, "
                                                "ting, wei, ckjia, mianji, chaoxiang, jiedu, tags) values(?,?,?,?,?,"
                                                "?,?,?,?,?,?,?,?)"),
                          {companyId, estate, title, address, address, rooms, halls, 1 + (rooms > 2),
                           QString::number(120 + rooms * 55), QString::number(45 + rooms * 28),
                           QString::fromUtf8(orientations[serial % 4]),
                           QStringLiteral("%1室朝向好，动线清晰，采光充足。").arg(rooms), jsonText(tags)},
                          error);
        }
    }
    // The marker is written last and inside the transaction, so it can't be present without the
    // rows it vouches for.
    ok = ok && setMeta(connection, kEstateFormsMeta, error);
    // A failed commit is treated like a failed statement: the work is rolled back and the caller
    // gets false.
    if (!ok || !commitWork(db)) {
        rollbackWork(db);
        return false;
    }
    return true;
}

// Registers the handlers for estates, photos, tags and floor plans. Handlers check the request's
// fields first and then enter asMember, so a malformed request is refused before the sign-in is
// looked at and before the database is used.
void DemoCompany::Private::installEstateForms(StandinServer &server)
{
    using namespace estateforms;
    // The handlers copy this pointer and the helper lambdas, since they run long after this method
    // has returned. The object must therefore outlive the server's use of them.
    Private *p = this;

    // Runs work for a signed-in member of this company.
    auto asMember = [p](const Request &request, const std::function<Reply(DemoConnection &, const QVariantMap &)> &work) {
        // The work runs before asMember returns its reply. Handlers depend on that, because their
        // inner lambdas capture the request and local variables by reference.
        return p->withDb([&](DemoConnection &connection) {
            const QVariantMap user = p->userOf(connection, request);
            if (user.isEmpty())
                return notSignedIn();
            // Belonging to the demo company by either test is enough; a signed-in user who meets
            // neither is refused before the work starts.
            if (!p->inDemoCompany(user) && user.value(QStringLiteral("companyid")).toInt() != p->companyId)
                return refused(QStringLiteral("您还没有加入公司"));
            return work(connection, user);
        });
    };

    // The estate form of add and edit: every field of the client's form.
    auto saveEstate = [p, asMember](const Request &request, bool edit) {
        // The id counts for an edit alone. An add ignores what was sent and gets a fresh id
        // further down.
        const int id = positiveIntId(request, QStringLiteral("id"));
        if (edit && !id)
            return refused(QStringLiteral("参数错误"));
        // The name is trimmed for good, while the address is trimmed just for the emptiness test
        // and stored as typed.
        const QString name = request.field(QStringLiteral("name")).trimmed();
        const QString address = request.field(QStringLiteral("address"));
        if (fieldrules::isBlank(name))
            return refused(QStringLiteral("请填写小区名"));
        if (address.trimmed().isEmpty())
            return refused(QStringLiteral("请填写地址"));
        // Holds the normalised list after the check. It is captured by reference below, where an
        // edit replaces it with the merged list before it is stored and counted.
        QString buildings;
        if (!wellFormedBuildings(request.field(QStringLiteral("building")), &buildings))
            return refused(QStringLiteral("楼栋数据格式不正确"));
        if (!validCoordinate(request.field(QStringLiteral("lng")), 180)
            || !validCoordinate(request.field(QStringLiteral("lat")), 90))
            return refused(QStringLiteral("坐标不正确"));
        static const char *const texts[] = {"othername", "address", "lng", "lat", "green", "buildingcompany",
                                            "propertycompany", "years", "propertyfee", "primaryschool",
                                            "middleschool", "picture", "remark"};
        // Lengths are measured on the fields as sent and before the database is entered, so an
        // overlong text refuses the whole form and nothing is saved.
        for (const char *key : texts) {
            if (fieldrules::characterCount(request.field(QLatin1String(key))) > kMaxTextField)
                return refused(QStringLiteral("内容过长"));
        }
        return asMember(request, [&](DemoConnection &connection, const QVariantMap &user) {
            QSqlDatabase db = connection.database();
            QSqlQuery query(db);
            // Text that is no number converts to 0, which placeOf treats as no district or no
            // area.
            const EstatePlace place = placeOf(connection, request.field(QStringLiteral("district")).toInt(),
                                              request.field(QStringLiteral("areaid")).toInt());
            if (edit) {
                // The company is part of the condition, so an id of another company is answered
                // like one that doesn't exist. The column is spelled "othrename" although the form
                // field is "othername"; the values are read below by position, so the column order
                // matters.
                if (!runQuery(query, QStringLiteral("select name, othrename, district, areaid, address, building "
                                                    "from community where id = ? and companyid = ?"), {id, p->companyId})
                    || !query.next())
                    return refused(QStringLiteral("小区不存在或已删除"));
                // Must run while the stored row is still current, before query.finish(), and
                // before the values are assembled, since the building count is taken from the
                // merged list.
                buildings = keptBuildings(buildings, query.value(5).toString());
                // Compares with the resolved district and area, because those are what will be
                // stored. A change to other fields, such as the remark, the coordinates or the
                // buildings, does not ask for this right.
                const bool renamed = query.value(0).toString() != name
                                     || query.value(1).toString() != request.field(QStringLiteral("othername"))
                                     || query.value(2).toInt() != place.district
                                     || query.value(3).toInt() != place.area || query.value(4).toString() != address;
                if (renamed && !hasRight(connection, user, RenameEstateRight))
                    return refused(QStringLiteral("您没有修改小区名称及地址的权限"));
            }
            // A new estate's right is checked before every route (DemoWriteRights.cpp).
            query.finish();
            // Taken once, so the change time and the creation time of a new estate are identical.
            const QString stamp = QString::fromLatin1(demotime::fixed(p->nextStamp()));
            // These 21 values follow the column order shared by the update and the insert below.
            // The update appends the id (22 in all); the insert appends creation time, company and
            // id (24). A new field has to go in at the same place in the list and in both
            // statements.
            QVariantList values{name,
                                request.field(QStringLiteral("othername")),
                                place.district,
                                place.districtName,
                                place.area,
                                place.areaName,
                                address,
                                request.field(QStringLiteral("lng")),
                                request.field(QStringLiteral("lat")),
                                request.field(QStringLiteral("green")),
                                request.field(QStringLiteral("buildingcompany")),
                                request.field(QStringLiteral("propertycompany")),
                                request.field(QStringLiteral("years")),
                                request.field(QStringLiteral("propertyfee")),
                                request.field(QStringLiteral("primaryschool")),
                                request.field(QStringLiteral("middleschool")),
                                storedAddress(request.field(QStringLiteral("picture")), request),
                                buildings,
                                request.field(QStringLiteral("remark")),
                                QString::number(QJsonDocument::fromJson(buildings.toUtf8()).array().size()),
                                stamp};
            QString error;
            int saved = id;
            if (edit) {
                values << id;
                // Matching by id alone is enough here, as the select above has already established
                // that the estate belongs to this company.
                if (!runQuery(query, QStringLiteral("update community set name=?, othrename=?, district=?, "
                                                    "districtname=?, areaid=?, areaname=?, address=?, lng=?, lat=?, "
                                                    "green=?, buildingcompany=?, propertycompany=?, years=?, "
                                                    "propertyfee=?, primaryschool=?, middleschool=?, picture=?, "
                                                    "building=?, remark=?, buildingcount=?, lasttime=? where id=?"),
                              values, &error))
                    return failed(error);
            } else {
                // The id is drawn explicitly and inserted as a column value. Zero or less means
                // that none could be obtained, with the reason in error.
                saved = int(newRecordId(db, QStringLiteral("community"), 0, &error));
                if (saved <= 0)
                    return failed(error);
                values << stamp << p->companyId << saved;
                if (!runQuery(query, QStringLiteral("insert into community(name, othrename, district, districtname, "
                                                    "areaid, areaname, address, lng, lat, green, buildingcompany, "
                                                    "propertycompany, years, propertyfee, primaryschool, "
                                                    "middleschool, picture, building, remark, buildingcount, "
                                                    "lasttime, createtime, companyid, id) values(?,?,?,?,?,?,?,?,?,?,"
                                                    "?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                              values, &error))
                    return failed(error);
            }
            return done(QJsonObject{{"id", saved}});
        });
    };
    server.setHandler(QStringLiteral("app/communityadd"), [saveEstate](const Request &r) { return saveEstate(r, false); });
    server.setHandler(QStringLiteral("app/communityedit"), [saveEstate](const Request &r) { return saveEstate(r, true); });

    // Collects the name and the comma-separated other names and looks for each among the company's
    // estates. The first one found ends the search and is named in the refusal; with no names at
    // all the answer is a plain success.
    server.setHandler(QStringLiteral("app/communitycheck"), [p, asMember](const Request &request) {
        QStringList names;
        const QString name = request.field(QStringLiteral("name")).trimmed();
        if (!name.isEmpty())
            names << name;
        for (const QString &other : request.field(QStringLiteral("othername")).split(QLatin1Char(','))) {
            if (!other.trimmed().isEmpty())
                names << other.trimmed();
        }
        return asMember(request, [&](DemoConnection &connection, const QVariantMap &) {
            QSqlQuery query(connection.database());
            for (const QString &candidate : qAsConst(names)) {
                // Candidates are compared with the name column; the other names stored with an
                // estate are not searched.
                if (runQuery(query, QStringLiteral("select 1 from community where companyid = ? and name = ?"),
                             {p->companyId, candidate})
                    && query.next())
                    return refused(QStringLiteral("小区<%1>已存在于小区档案中").arg(candidate));
            }
            return done();
        });
    });

    server.setHandler(QStringLiteral("app/communityhousecount"), [p, asMember](const Request &request) {
        const int id = positiveIntId(request, QStringLiteral("id"));
        if (!id)
            return refused(QStringLiteral("参数错误"));
        return asMember(request, [&](DemoConnection &connection, const QVariantMap &) {
            QSqlQuery query(connection.database());
            // Index 0 is for sale and 1 for rent, matching the values of types. A kind without any
            // houses has no row in the grouped result, so its count stays 0.
            int counts[2] = {0, 0};
            if (runQuery(query, QStringLiteral("select types, count(*) from house where mycommunityid = ? and "
                                               "companyid = ? group by types"), {id, p->companyId})) {
                while (query.next()) {
                    const int kind = query.value(0).toInt();
                    // Guards the array index: any other value in types would write outside the two
                    // counters.
                    if (kind == 0 || kind == 1)
                        counts[kind] = query.value(1).toInt();
                }
            }
            return done(QJsonObject{{"sellcount", counts[0]}, {"rentcount", counts[1]}});
        });
    });

    // Photos: the picture itself; its address comes back as the message.
    server.setHandler(QStringLiteral("app/upphoto"), [asMember](const Request &request) {
        // Points into request.parts, so it is valid as long as the request is. The first part that
        // carries a file name is taken as the picture, and further files are ignored.
        const FormPart *file = nullptr;
        for (const FormPart &part : request.parts) {
            if (!part.filename.isEmpty()) {
                file = &part;
                break;
            }
        }
        if (!file || file->data.isEmpty())
            return refused(QStringLiteral("请选择要上传的图片"));
        if (file->data.size() > kMaxPhotoBytes)
            return refused(QStringLiteral("图片大小超出了限制"));
        // The kind is decided by the leading bytes, not by the file name or a declared type, and
        // the stored type and extension follow from it.
        const bool png = file->data.startsWith("\x89PNG");
        const bool jpeg = file->data.startsWith("\xff\xd8");
        // Branding pictures (type 8) include the desktop icon.
        const bool icon = request.field(QStringLiteral("type")) == QLatin1String("8")
                          && file->data.startsWith(QByteArray("\x00\x00\x01\x00", 4));
        if (!png && !jpeg && !icon)
            return refused(QStringLiteral("只能上传 jpg 或 png 图片"));
        return asMember(request, [&](DemoConnection &connection, const QVariantMap &) {
            QString error;
            // At most one of the three flags can be true, as their first bytes differ, so the
            // order of these choices doesn't matter. What is neither PNG nor icon is JPEG, because
            // everything else was refused above.
            const QString kept = keepFile(connection, file->data,
                                          png ? QStringLiteral("image/png") : icon ? QStringLiteral("image/x-icon")
                                                                                 : QStringLiteral("image/jpeg"),
                                          png ? QStringLiteral("png") : icon ? QStringLiteral("ico") : QStringLiteral("jpg"),
                                          &error);
            if (kept.isEmpty())
                return failed(error);
            // The address is kept without the server's root, which is added for the reply. When a
            // form sends such an address back, saveEstate and savePlan pass it through
            // storedAddress before storing it.
            const QString url = withRequestRoot(kept, request);
            return Reply::envelope(200, QJsonValue(url), url);
        });
    });

    // The company's floor-plan tags.
    server.setHandler(QStringLiteral("app/getxiaoquconfig"), [p, asMember](const Request &request) {
        return asMember(request, [&](DemoConnection &connection, const QVariantMap &) {
            QSqlQuery query(connection.database());
            if (!runQuery(query, QStringLiteral("select tags from estateconfig where companyid = ?"), {p->companyId}))
                return failed(query.lastError().text());
            // A company that never set its tags is answered with none, as the
            // server does.
            if (!query.next())
                return done(QJsonValue(QJsonValue::Null));
            QJsonArray tags;
            for (const QString &tag : tagsOf(query.value(0).toString()))
                tags.append(tag);
            return done(QJsonObject{{"tags", tags}});
        });
    });
    server.setHandler(QStringLiteral("app/xiaoquconfig"), [p, asMember](const Request &request) {
        const QJsonArray tags = tagArray(request.field(QStringLiteral("tags")));
        // Text consisting of commas alone also ends here, as tagArray drops empty pieces. A tag of
        // blanks gets past this test and is caught by the loop below.
        if (tags.isEmpty())
            return refused(QStringLiteral("请至少添加一个户型图标签！"));
        for (const QJsonValue &tag : tags) {
            if (fieldrules::isBlank(tag.toString()))
                return refused(QStringLiteral("请填写内容"));
        }
        return asMember(request, [&](DemoConnection &connection, const QVariantMap &user) {
            if (!hasRight(connection, user, ModifyEstateRight))
                return refused(QStringLiteral("您没有修改小区设置的权限"));
            QSqlQuery query(connection.database());
            QString error;
            // Replaces the whole list, so the client has to send all tags it wants to keep, not
            // just the new ones.
            if (!runQuery(query, QStringLiteral("insert or replace into estateconfig values(?, ?)"),
                          {p->companyId, jsonText(tags)}, &error))
                return failed(error);
            return done();
        });
    });

    // Floor plans of an estate.
    server.setHandler(QStringLiteral("jinggeng/huxingposts"), [p, asMember](const Request &request) {
        const int estate = positiveIntId(request, QStringLiteral("comid"));
        if (!estate)
            return refused(QStringLiteral("参数错误"));
        return asMember(request, [&](DemoConnection &connection, const QVariantMap &) {
            QSqlQuery query(connection.database());
            QJsonArray plans;
            // The row is read by position below, so the select list and the indexes 0 to 11 must
            // change together. An estate without plans, or one of another company, yields an empty
            // list and not a refusal.
            if (!runQuery(query, QStringLiteral("select id, title, photos, hdphotos, shi, ting, wei, ckjia, mianji, "
                                                "chaoxiang, jiedu, tags from huxing where comid = ? and companyid = ? "
                                                "order by id"), {estate, p->companyId}))
                return failed(query.lastError().text());
            while (query.next()) {
                QJsonArray tags;
                for (const QString &tag : tagsOf(query.value(11).toString()))
                    tags.append(tag);
                plans.append(QJsonObject{{"id", query.value(0).toInt()},
                                         {"title", query.value(1).toString()},
                                         {"photos", withRequestRoot(query.value(2).toString(), request)},
                                         {"hdphotos", withRequestRoot(query.value(3).toString(), request)},
                                         {"shi", query.value(4).toInt()},
                                         {"ting", query.value(5).toInt()},
                                         {"wei", query.value(6).toInt()},
                                         {"ckjia", query.value(7).toString()},
                                         {"mianji", query.value(8).toString()},
                                         {"chaoxiang", query.value(9).toString()},
                                         {"jiedu", query.value(10).toString()},
                                         {"tags", tags}});
            }
            return done(plans);
        });
    });

    auto savePlan = [p, asMember](const Request &request, bool modify) {
        // The id means two things: the plan itself when modifying, the estate that receives the
        // plan when adding. It ends up in the id condition of the update or in the comid column of
        // the insert.
        const int id = positiveIntId(request, modify ? QStringLiteral("id") : QStringLiteral("comid"));
        if (!id)
            return refused(QStringLiteral("参数错误"));
        const QString title = request.field(QStringLiteral("title"));
        const QString photo = request.field(QStringLiteral("photo"));
        if (photo.isEmpty())
            return refused(QStringLiteral("请选择户型图！"));
        if (fieldrules::isBlank(title))
            return refused(QStringLiteral("请填写户型标题！"));
        if (request.field(QStringLiteral("mianji")).isEmpty())
            return refused(QStringLiteral("请填写户型面积！"));
        // The area as the form's field takes it: above 0, six digits and two
        // decimals at most ("1e400", "abc" and "89.5㎡" are no area).
        double area = 0;
        // The parsed number serves the check alone; what is stored is the text as sent, so "89.50"
        // stays "89.50".
        if (!numbertext::read(request.field(QStringLiteral("mianji")), &area, 999999.99) || area <= 0)
            return refused(QStringLiteral("户型面积格式不正确！"));
        // Rooms, halls and bathrooms as the editor's digit fields send them:
        // a whole count, or nothing for none.
        int counts[3] = {0, 0, 0};
        const char *const countKeys[3] = {"shi", "ting", "wei"};
        for (int i = 0; i < 3; ++i) {
            const QString text = request.field(QLatin1String(countKeys[i]));
            bool whole = true;
            if (!text.isEmpty())
                counts[i] = text.toInt(&whole);
            // Both tests are needed. toInt accepts signs and surrounding spaces, so "-1" or " 3"
            // is caught by the pattern, while a number too large for an int, such as
            // "99999999999", has digits only and is caught by the failed conversion.
            if (!whole || text.contains(QRegularExpression(QStringLiteral("[^0-9]"))))
                return refused(QStringLiteral("户型居室格式不正确！"));
        }
        const QString stored = storedAddress(photo, request);
        return asMember(request, [&](DemoConnection &connection, const QVariantMap &user) {
            if (!hasRight(connection, user, ModifyEstateRight))
                return refused(QStringLiteral("您没有编辑户型图的权限，请联系管理员！"));
            QSqlQuery query(connection.database());
            QString error;
            // Ten values in the column order shared by the update and the insert; both append the
            // id and the company to a copy. One uploaded picture fills photos as well as hdphotos.
            const QVariantList fields{title,
                                      stored,
                                      stored,
                                      counts[0],
                                      counts[1],
                                      counts[2],
                                      request.field(QStringLiteral("mianji")),
                                      request.field(QStringLiteral("chaoxiang")),
                                      request.field(QStringLiteral("jiedu")),
                                      jsonText(tagArray(request.field(QStringLiteral("tags"))))};
            if (modify) {
                // ckjia is left out here, so a plan keeps the value it has; plans added through
                // the form start with an empty one.
                if (!runQuery(query, QStringLiteral("update huxing set title=?, photos=?, hdphotos=?, shi=?, ting=?, "
                                                    "wei=?, mianji=?, chaoxiang=?, jiedu=?, tags=? where id=? and "
                                                    "companyid=?"), QVariantList(fields) << id << p->companyId, &error))
                    return failed(error);
                // SQLite counts the rows that matched, even when the new values equal the old.
                // Saving an unchanged plan therefore succeeds, and zero means that this company
                // has no plan with that id.
                if (query.numRowsAffected() != 1)
                    return refused(QStringLiteral("户型图不存在或已删除"));
                return done();
            }
            // The huxing table declares no foreign key, so this lookup is what prevents a plan for
            // an estate that doesn't exist or belongs to another company.
            if (!runQuery(query, QStringLiteral("select 1 from community where id = ? and companyid = ?"),
                          {id, p->companyId})
                || !query.next())
                return refused(QStringLiteral("小区不存在或已删除"));
            query.finish();
            if (!runQuery(query, QStringLiteral("insert into huxing(title, photos, hdphotos, shi, ting, wei, mianji, "
                                                "chaoxiang, jiedu, tags, comid, companyid, ckjia) values(?,?,?,?,?,?,?,"
                                                "?,?,?,?,?,'')"), QVariantList(fields) << id << p->companyId, &error))
                return failed(error);
            // The id column is an integer primary key, so the last inserted row id is the id of
            // the new plan.
            return done(QJsonObject{{"id", query.lastInsertId().toInt()}});
        });
    };
    server.setHandler(QStringLiteral("jinggeng/huxingadd"), [savePlan](const Request &r) { return savePlan(r, false); });
    server.setHandler(QStringLiteral("jinggeng/huxingmodify"), [savePlan](const Request &r) { return savePlan(r, true); });

    server.setHandler(QStringLiteral("jinggeng/huxingdelete"), [p, asMember](const Request &request) {
        const int id = positiveIntId(request, QStringLiteral("id"));
        if (!id)
            return refused(QStringLiteral("参数错误"));
        return asMember(request, [&](DemoConnection &connection, const QVariantMap &user) {
            if (!hasRight(connection, user, ModifyEstateRight))
                return refused(QStringLiteral("您没有删除相册图片的权限，请联系管理员！"));
            QSqlQuery query(connection.database());
            QString error;
            // The company in the condition keeps plans of other companies out of reach. Such an id
            // deletes nothing and is reported below like a plan that is already gone, as is a
            // second delete of the same plan.
            if (!runQuery(query, QStringLiteral("delete from huxing where id = ? and companyid = ?"),
                          {id, p->companyId}, &error))
                return failed(error);
            if (query.numRowsAffected() != 1)
                return refused(QStringLiteral("户型图不存在或已删除"));
            return done();
        });
    });
}

} // namespace standin
