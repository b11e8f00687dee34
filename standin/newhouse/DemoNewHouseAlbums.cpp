// The albums and house types of the new-house projects: the photo counts by
// album kind, the photos of one kind, their deletion, the project's list
// thumbnail, batches of titled photos, and the house types with their floor
// plans and tags. Every project of the demo company comes with demo photos of
// every kind (with HD copies) and a few house types; a project added later
// starts without. Adding needs right item 60, changing and deleting 61, each
// with the section 楼盘相册; a manager passes every check.
//
// Tables: nhphoto(id, nhid, type, photo, hdphoto, title), type 7 renderings,
// 8 real-scene photos, 9 show flat, 10 estate facilities, 11 project site;
// nhhuxing(id, nhid, title, photos, hdphotos, jushi, mianji, ckjia, state,
// chaoxiang, jiedu, tags) with tags a JSON array; nhalbumseed(nhid) marks
// the projects whose demo pictures are written.

#include "standin/base/DemoCompanyPrivate.h"
#include "core/JsonFields.h"
#include "core/FieldRules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QRegularExpression>
#include <QSqlQuery>

namespace standin {

using namespace detail;

namespace newhousealbums {
namespace {

enum AlbumRight { AlbumEntryRight = 60, AlbumEditRight = 61 };
// The album kinds form one unbroken range. Seeding, counting and the check on uploads all run from
// the first to the last kind, so a new kind at the end needs a higher kLastKind and a further
// caption in seedProject.
constexpr int kFirstKind = 7;
constexpr int kLastKind = 11;
// A batch of exactly 20 is accepted. The refusal text in nhouse/nhphotoadd spells out the number
// itself, so both change together.
constexpr int kMaxAlbumBatch = 20;
// The limit holds for each text on its own, not for the sum of a request's texts.
constexpr int kMaxText = 4000;
// Stands at the front of the seeded picture addresses instead of a host. The list handlers pass
// stored addresses through withRequestRoot together with the current request before replying.
const QString kRootMark = QStringLiteral("{root}");

// Builds a seeded picture address from its number. Number 1114 gives
// "{root}files/kfjphoto.svg?n=1114", and the HD copy has the same address with "&hd=1" at the end.
QString poster(int number, bool hd)
{
    return kRootMark + QStringLiteral("files/kfjphoto.svg?n=%1%2").arg(number).arg(hd ? QStringLiteral("&hd=1") : QString());
}

// Safe to repeat because each statement creates its table only if it is absent. Both the seeding
// and each album request start here, and the first statement that fails ends the chain with false.
bool ensureTables(DemoConnection &connection)
{
    QSqlQuery query(connection.database());
    return runQuery(query, QStringLiteral("create table if not exists nhphoto(id integer primary key autoincrement, "
                                          "nhid int, type int, photo varchar, hdphoto varchar, title varchar)"))
           && runQuery(query, QStringLiteral("create table if not exists nhhuxing(id integer primary key "
                                             "autoincrement, nhid int, title varchar, photos varchar, hdphotos varchar, "
                                             "jushi varchar, mianji varchar, ckjia varchar, state varchar, "
                                             "chaoxiang varchar, jiedu varchar, tags varchar)"))
           && runQuery(query, QStringLiteral("create table if not exists nhalbumseed(nhid int primary key)"));
}

// The demo pictures of one project, written once.
bool seedProject(DemoConnection &connection, int nhid)
{
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select 1 from nhalbumseed where nhid = ?"), {nhid}))
        return false;
    // A marker row means this project is finished, whatever has happened to its pictures since.
    // Demo photos that a user deleted therefore do not come back on a later run.
    if (query.next())
        return true;
    // Releases the marker lookup before the same query object is used for the inserts.
    query.finish();
    // Indexed directly by the album kind, so the seven blanks fill places 0 to 6 and the first
    // real caption sits at 7. The titles add a running number from 1, as in "效果图1".
    static const char *const captions[] = {"", "", "", "", "", "", "", "效果图", "实景图", "样板间", "小区配套", "项目现场"};
    bool ok = true;
    for (int type = kFirstKind; ok && type <= kLastKind; ++type) {
        // Gives 2 to 6 photos for each kind. The five kinds are consecutive and so hit each
        // remainder of 5 once, which makes 20 photos per project. Project 1 gets 5, 6, 2, 3 and 4
        // photos for kinds 7 to 11.
        const int count = 2 + (nhid + type) % 5;
        for (int k = 0; ok && k < count; ++k) {
            // Derived from the ids alone, so the same project yields the same pictures on a fresh
            // database. Project 1, kind 7, first photo: 1000 + (37 + 77 + 0) % 8999 = 1114.
            const int number = 1000 + (nhid * 37 + type * 11 + k) % 8999;
            ok = runQuery(query, QStringLiteral("insert into nhphoto(nhid, type, photo, hdphoto, title) values(?,?,?,?,?)"),
                          {nhid, type, poster(number, false), poster(number, true),
                           QStringLiteral("%1%2").arg(QString::fromUtf8(captions[type])).arg(k + 1)});
        }
    }
    // These five arrays are read in parallel by the house type's index, so they must keep equal
    // lengths. The tag sets are already JSON text, the form the tags column holds.
    static const char *const names[] = {"A1户型", "B2户型", "C3户型", "D4户型", "E5户型"};
    static const char *const rooms[] = {"2室2厅1卫", "3室2厅1卫", "3室2厅2卫", "4室2厅2卫", "1室1厅1卫"};
    static const char *const states[] = {"在售", "待售", "在售", "售罄", "在售"};
    static const char *const sides[] = {"南北", "南", "东南", "南北", "西南"};
    static const char *const tagSets[] = {"[\"南北通透\",\"户型方正\"]", "[\"大面宽\"]", "[\"南北通透\",\"赠送面积\",\"双阳台\"]",
                                          "[]", "[\"户型方正\",\"双阳台\"]"};
    // Gives 3 to 5 house types, which stays within the five entries of the arrays above. Project 1
    // gets 4, with areas 79, 97, 115 and 133 and prices 121, 166, 211 and 256.
    const int types = 3 + nhid % 3;
    for (int k = 0; ok && k < types; ++k) {
        const int number = 2000 + (nhid * 13 + k) % 7999;
        ok = runQuery(query, QStringLiteral("insert into nhhuxing(nhid, title, photos, hdphotos, jushi, mianji, ckjia, "
                                            "state, chaoxiang, jiedu, tags) values(?,?,?,?,?,?,?,?,?,?,?)"),
                      {nhid, QString::fromUtf8(names[k]), poster(number, false), poster(number, true),
                       QString::fromUtf8(rooms[k]), QString::number(78 + k * 18 + nhid % 7),
                       QString::number(120 + k * 45 + nhid % 11), QString::fromUtf8(states[k]),
                       QString::fromUtf8(sides[k]),
                       QStringLiteral("动静分区，主卧朝南，客厅连接阳台，采光通风俱佳。"), QString::fromUtf8(tagSets[k])});
    }
    // The marker goes in last and only if all inserts succeeded, so a project whose seeding failed
    // is not marked as done.
    return ok && runQuery(query, QStringLiteral("insert into nhalbumseed values(?)"), {nhid});
}

// The name is taken from the JSON text in the project's data column. A failed query or an unknown
// project gives an empty string, so callers can't tell these cases from a project without a name.
QString projectName(DemoConnection &connection, int nhid)
{
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select data from nhproject where id = ?"), {nhid}) || !query.next())
        return QString();
    return jsonfields::text(QJsonDocument::fromJson(query.value(0).toString().toUtf8()).object().value(QStringLiteral("name")));
}

// Counts characters with fieldrules::characterCount. A text of exactly 4000 still fits, and one
// text that is too long fails the whole list.
bool textsFit(const QStringList &texts)
{
    for (const QString &text : texts) {
        if (fieldrules::characterCount(text) > kMaxText)
            return false;
    }
    return true;
}

// Right item 60 (adding) or 61 (changing and deleting) with the section
// "楼盘相册" among its sub-items, as the album pages ask; a manager passes.
bool albumRight(DemoConnection &connection, const QVariantMap &user, int item)
{
    return hasRightWithSection(connection, user, item, QStringLiteral("楼盘相册"));
}

// A floor area (square metres, two decimals) or a total price (ten
// thousands, four decimals) as the house-type editor takes it: six digits at
// most before the point, no sign, no exponent.
bool isHouseTypeFigure(const QString &text, int decimals)
{
    // The pattern depends on the number of decimals, so it is built at each call. With two
    // decimals "89", "89." and "89.55" pass, while "89.555", ".5" and "-3" do not. Zero passes
    // too, which is why the caller tests for a positive value separately.
    const QRegularExpression figure(QStringLiteral("^[0-9]{1,%1}(\\.[0-9]{0,%2})?$")
                                        .arg(fieldrules::decimalWholeDigits).arg(decimals));
    return figure.match(text).hasMatch();
}

// The rooms as the editor writes them, "3室2厅1卫".
bool isRoomsText(const QString &text)
{
    // All three parts are required in this order, so "3室2厅" is refused. A count of zero is
    // accepted, as in "1室0厅1卫".
    static const QRegularExpression rooms(QStringLiteral("^[0-9]{1,9}室[0-9]{1,9}厅[0-9]{1,9}卫$"));
    return rooms.match(text).hasMatch();
}

// Splits the editor's comma-separated tags and drops empty parts, so "南北通透,,双阳台" gives two tags
// and an empty text gives an empty array. Only the ASCII comma separates. Spaces and repeated tags
// are kept as sent.
QJsonArray tagArray(const QString &text)
{
    QJsonArray tags;
    for (const QString &tag : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        tags.append(tag);
    return tags;
}

} // namespace
} // namespace newhousealbums

// Seeds the projects this company has at the time of the run. The table check stands outside
// writeOnce, so the tables are ensured at each call, independently of whether the seeding block
// runs.
bool DemoCompany::Private::prepareNewHouseAlbums(DemoConnection &connection, QString *error)
{
    using namespace newhousealbums;
    return ensureTables(connection) && writeOnce(connection, "newhousealbums", error, [&] {
        // The ids are collected first and the select is finished before seedProject starts writing
        // on the same connection. The first project that fails ends the run.
        QList<int> projects;
        QSqlQuery query(connection.database());
        if (!runQuery(query, QStringLiteral("select id from nhproject where companyid = ? order by id"), {companyId},
                      error))
            return false;
        while (query.next())
            projects << query.value(0).toInt();
        query.finish();
        for (int nhid : qAsConst(projects)) {
            if (!seedProject(connection, nhid))
                return false;
        }
        return true;
    });
}

// Registers the album handlers. The handlers outlive this call, so they hold the helper lambdas
// below by value. The inner lambdas may take the request by reference because they run while it is
// being answered. The helpers keep a plain pointer to this object, which must stay alive as long
// as the server can call them.
void DemoCompany::Private::installNewHouseAlbums(StandinServer &server)
{
    using namespace newhousealbums;
    Private *p = this;

    // Runs work for a signed-in member of this company on one of its
    // projects (field "nhid").
    auto onProject = [p](const Request &request, const QString &field,
                         const std::function<Reply(DemoConnection &, const QVariantMap &, int)> &work) {
        return p->asCompanyMember(request, [&](DemoConnection &connection, const QVariantMap &user) {
            if (!ensureTables(connection))
                return failed(QStringLiteral("数据库错误"));
            // With an empty field name the project check is skipped and work receives 0. Handlers
            // that do this identify a photo or house type by its own id and must establish the
            // company through ownerOf before they write.
            int nhid = 0;
            if (!field.isEmpty()) {
                nhid = positiveIntId(request, field);
                if (!p->ownsProject(connection, nhid))
                    return refused(QStringLiteral("该项目不存在或已被删除"));
            }
            return work(connection, user, nhid);
        });
    };
    // The project of a photo or house type of this company; 0 when none.
    auto ownerOf = [p](DemoConnection &connection, const QString &table, int id) {
        // The join with nhproject ties the row to this company, so a row of another company, or
        // one whose project is gone, gives 0 just like an unknown id or a failed query. The table
        // argument only chooses between two fixed statements and is not placed in the SQL;
        // anything but "nhhuxing" means nhphoto.
        QSqlQuery query(connection.database());
        const QString sql = table == QLatin1String("nhhuxing")
                                ? QStringLiteral("select nhhuxing.nhid from nhhuxing join nhproject on nhproject.id = "
                                                 "nhhuxing.nhid where nhhuxing.id = ? and nhproject.companyid = ?")
                                : QStringLiteral("select nhphoto.nhid from nhphoto join nhproject on nhproject.id = "
                                                 "nhphoto.nhid where nhphoto.id = ? and nhproject.companyid = ?");
        if (id > 0 && runQuery(query, sql, {id, p->companyId}) && query.next())
            return query.value(0).toInt();
        return 0;
    };

    // Replies with one entry per album, where id 0 stands for the house types and 7 to 11 for the
    // photo kinds. Kinds without photos are listed with count 0. Freshly seeded project 1 gives 4
    // for id 0, then 5, 6, 2, 3 and 4.
    server.setHandler(QStringLiteral("nhouse/photonavigation"), [onProject](const Request &request) {
        return onProject(request, QStringLiteral("nhid"), [](DemoConnection &connection, const QVariantMap &, int nhid) {
            QSqlQuery query(connection.database());
            QJsonArray counts;
            if (runQuery(query, QStringLiteral("select count(*) from nhhuxing where nhid = ?"), {nhid}) && query.next())
                counts.append(QJsonObject{{"id", 0}, {"count", query.value(0).toInt()}});
            for (int type = kFirstKind; type <= kLastKind; ++type) {
                if (runQuery(query, QStringLiteral("select count(*) from nhphoto where nhid = ? and type = ?"), {nhid, type})
                    && query.next())
                    counts.append(QJsonObject{{"id", type}, {"count", query.value(0).toInt()}});
            }
            return done(counts);
        });
    });
    // Open to any member that onProject admits, since reading asks for no album right. A kind that
    // is unknown or not a number matches no rows and gives an empty list instead of a refusal.
    // Photos come in the order they were added.
    server.setHandler(QStringLiteral("nhouse/nhphtotposts"), [onProject](const Request &request) {
        return onProject(request, QStringLiteral("nhid"), [&request](DemoConnection &connection, const QVariantMap &, int nhid) {
            const int type = request.field(QStringLiteral("type")).toInt();
            QSqlQuery query(connection.database());
            QJsonArray rows;
            if (!runQuery(query, QStringLiteral("select id, photo, hdphoto, title from nhphoto where nhid = ? and type = ? "
                                                "order by id"),
                          {nhid, type}))
                return failed(query.lastError().text());
            while (query.next()) {
                rows.append(QJsonObject{{"id", query.value(0).toInt()},
                                        {"photo", withRequestRoot(query.value(1).toString(), request)},
                                        {"hdphoto", withRequestRoot(query.value(2).toString(), request)},
                                        {"title", query.value(3).toString()},
                                        {"type", type}});
            }
            return done(rows);
        });
    });
    // Takes no project from the request, because the photo's own row tells which project it
    // belongs to. A project that uses the photo as its thumbnail keeps the picture address, since
    // nhthumbnail copies the address and not the photo's id.
    server.setHandler(QStringLiteral("nhouse/nhphtotdelete"), [onProject, ownerOf](const Request &request) {
        return onProject(request, QString(), [&](DemoConnection &connection, const QVariantMap &user, int) {
            if (!albumRight(connection, user, AlbumEditRight))
                return refused(QStringLiteral("您没有删除相册图片的权限"));
            const int id = positiveIntId(request, QStringLiteral("id"));
            // This check has to come before the delete, whose statement filters by the photo's id
            // alone.
            if (!ownerOf(connection, QStringLiteral("nhphoto"), id))
                return refused(QStringLiteral("该图片不存在或已被删除"));
            QSqlQuery query(connection.database());
            if (!runQuery(query, QStringLiteral("delete from nhphoto where id = ?"), {id}))
                return failed(query.lastError().text());
            return done();
        });
    });
    server.setHandler(QStringLiteral("nhouse/nhthumbnail"), [p, onProject](const Request &request) {
        return onProject(request, QStringLiteral("nhid"), [&](DemoConnection &connection, const QVariantMap &user, int nhid) {
            if (!albumRight(connection, user, AlbumEditRight))
                return refused(QStringLiteral("您没有设置列表缩略图的权限"));
            const int photoId = positiveIntId(request, QStringLiteral("photoid"));
            QSqlQuery query(connection.database());
            // Matching on both ids keeps a photo of one project from becoming the thumbnail of
            // another, even within the company. The earlier ownership check on the project
            // therefore covers the photo as well.
            if (!photoId || !runQuery(query, QStringLiteral("select photo from nhphoto where id = ? and nhid = ?"), {photoId, nhid})
                || !query.next())
                return refused(QStringLiteral("该图片不存在或已被删除"));
            // Copied as stored, without withRequestRoot, so the project's thumbnail has the same
            // form as the photo's address. It must be read before the query is finished and used
            // for the update.
            const QString photo = query.value(0).toString();
            query.finish();
            // Only the thumbnail column of the project changes.
            if (!runQuery(query, QStringLiteral("update nhproject set thumbnail = ? where id = ?"), {photo, nhid}))
                return failed(query.lastError().text());
            // The project rows are also held in memory, so they are read again after the update.
            // Doing this earlier would pick up the old thumbnail.
            p->newHouseProjects = p->newHouseProjectRows(connection);
            return done();
        });
    });
    // Adds one batch of photos, all to the same project and kind. The whole batch is checked
    // before the first write, so a bad entry refuses the request with nothing stored.
    server.setHandler(QStringLiteral("nhouse/nhphotoadd"), [onProject](const Request &request) {
        return onProject(request, QStringLiteral("nhid"), [&](DemoConnection &connection, const QVariantMap &user, int nhid) {
            if (!albumRight(connection, user, AlbumEntryRight))
                return refused(QStringLiteral("您没有上传相册图片的权限"));
            const int type = request.field(QStringLiteral("type")).toInt();
            if (type < kFirstKind || type > kLastKind)
                return refused(QStringLiteral("相册类型错误"));
            const QJsonDocument document = QJsonDocument::fromJson(request.field(QStringLiteral("photoinfo")).toUtf8());
            const QJsonArray photos = document.array();
            // Text that is not valid JSON, or JSON that is not an array, gets the same answer as
            // an empty selection.
            if (!document.isArray() || photos.isEmpty())
                return refused(QStringLiteral("请至少选择一张图片"));
            if (photos.size() > kMaxAlbumBatch)
                return refused(QStringLiteral("单次上传最多20张，请分批次上传！"));
            for (const QJsonValue &value : photos) {
                const QJsonObject o = value.toObject();
                const QString photo = jsonfields::text(o.value(QStringLiteral("photo")));
                const QString hd = jsonfields::text(o.value(QStringLiteral("hdphoto")));
                // Both addresses are required in each entry, while the title may be left out or
                // empty. An entry that is not an object is refused here too.
                if (!value.isObject() || photo.isEmpty() || hd.isEmpty())
                    return refused(QStringLiteral("图片地址不能为空"));
                if (!textsFit({photo, hd, jsonfields::text(o.value(QStringLiteral("title")))}))
                    return refused(QStringLiteral("内容过长"));
            }
            // The inserts form one unit of work, so if the fifth of ten photos fails, the four
            // before it are rolled back as well.
            beginWork(connection.database());
            QSqlQuery query(connection.database());
            for (const QJsonValue &value : photos) {
                const QJsonObject o = value.toObject();
                if (!runQuery(query, QStringLiteral("insert into nhphoto(nhid, type, photo, hdphoto, title) values(?,?,?,?,?)"),
                              {nhid, type, storedAddress(jsonfields::text(o.value(QStringLiteral("photo"))), request),
                               storedAddress(jsonfields::text(o.value(QStringLiteral("hdphoto"))), request),
                               jsonfields::text(o.value(QStringLiteral("title")))})) {
                    rollbackWork(connection.database());
                    return failed(query.lastError().text());
                }
            }
            commitWork(connection.database());
            return done();
        });
    });
    server.setHandler(QStringLiteral("nhouse/nhhuxingposts"), [onProject](const Request &request) {
        return onProject(request, QStringLiteral("nhid"), [&request](DemoConnection &connection, const QVariantMap &, int nhid) {
            // Looked up once before the loop, as the rows all belong to the same project and
            // repeat its name.
            const QString name = projectName(connection, nhid);
            QSqlQuery query(connection.database());
            if (!runQuery(query, QStringLiteral("select id, title, photos, hdphotos, jushi, mianji, ckjia, state, chaoxiang, "
                                                "jiedu, tags from nhhuxing where nhid = ? order by id"),
                          {nhid}))
                return failed(query.lastError().text());
            QJsonArray rows;
            while (query.next()) {
                rows.append(QJsonObject{{"id", query.value(0).toInt()},
                                        {"title", query.value(1).toString()},
                                        {"photos", withRequestRoot(query.value(2).toString(), request)},
                                        {"hdphotos", withRequestRoot(query.value(3).toString(), request)},
                                        {"jushi", query.value(4).toString()},
                                        {"mianji", query.value(5).toString()},
                                        {"ckjia", query.value(6).toString()},
                                        {"state", query.value(7).toString()},
                                        {"chaoxiang", query.value(8).toString()},
                                        {"jiedu", query.value(9).toString()},
                                        {"tags", QJsonDocument::fromJson(query.value(10).toString().toUtf8()).array()},
                                        {"nhname", name}});
            }
            return done(rows);
        });
    });
    // Add (field "nhid") and modify (field "id") take the same fields.
    auto saveHouseType = [onProject, ownerOf](const Request &request, bool modify) {
        // Adding needs the project from the request. Modifying passes no field, so nhid is 0 there
        // and the house type's id is what ties the request to this company.
        return onProject(request, modify ? QString() : QStringLiteral("nhid"),
                         [&](DemoConnection &connection, const QVariantMap &user, int nhid) {
            if (!albumRight(connection, user, modify ? AlbumEditRight : AlbumEntryRight))
                return refused(modify ? QStringLiteral("您没有编辑户型图的权限") : QStringLiteral("您没有添加户型图的权限"));
            const int id = modify ? positiveIntId(request, QStringLiteral("id")) : 0;
            if (modify && !ownerOf(connection, QStringLiteral("nhhuxing"), id))
                return refused(QStringLiteral("该户型不存在或已被删除"));
            // The checks and statements below address these by position: 0 title, 1 photo, 2 HD
            // photo, 3 rooms, 4 area, 5 price, 6 state, 7 orientation, 8 description. A new key
            // belongs at the end, or the positions shift.
            QStringList values;
            for (const char *key : {"title", "photo", "hdphoto", "jushi", "mianji", "ckjia", "state", "chaoxiang", "jiedu"})
                values << request.field(QLatin1String(key));
            // Both addresses are converted before the length check, so the limit applies to the
            // text that is actually saved.
            values[1] = storedAddress(values.at(1), request);
            values[2] = storedAddress(values.at(2), request);
            const QString tags = request.field(QStringLiteral("tags"));
            if (!textsFit(values + QStringList{tags}))
                return refused(QStringLiteral("内容过长"));
            if (values.at(0).isEmpty())
                return refused(QStringLiteral("请填写户型标题！"));
            if (values.at(1).isEmpty() || values.at(2).isEmpty())
                return refused(QStringLiteral("请选择户型图！"));
            static const QStringList saleStates{QStringLiteral("在售"), QStringLiteral("待售"), QStringLiteral("售罄")};
            QSqlQuery query(connection.database());
            // A change that sends the house type's own state, figures,
            // orientation or rooms back keeps them, even ones the editor would
            // not take (entered elsewhere).
            QStringList stored{QString(), QString(), QString(), QString(), QString()};
            if (modify
                && runQuery(query, QStringLiteral("select state, mianji, ckjia, chaoxiang, jushi from nhhuxing where id = ?"),
                            {id})
                && query.next())
                stored = QStringList{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                                     query.value(3).toString(), query.value(4).toString()};
            query.finish();
            if (!saleStates.contains(values.at(6)) && !(modify && stored.at(0) == values.at(6)))
                return refused(QStringLiteral("户型状态错误"));
            // An empty area or price is refused even when the stored one is empty, as these two
            // tests make no exception for unchanged values.
            if (values.at(4).isEmpty())
                return refused(QStringLiteral("请填写户型面积！"));
            if (values.at(5).isEmpty())
                return refused(QStringLiteral("请填写户型总价！"));
            // The comparison with the stored value is by exact text. A house type stored with
            // "89.555" can be saved again with "89.555", but a change to "89.556" is refused for
            // its third decimal.
            if (!isHouseTypeFigure(values.at(4), 2) && !(modify && stored.at(1) == values.at(4)))
                return refused(QStringLiteral("户型面积只能填写数字，最多6位整数、2位小数"));
            if (!isHouseTypeFigure(values.at(5), fieldrules::decimalPlaces) && !(modify && stored.at(2) == values.at(5)))
                return refused(QStringLiteral("户型总价只能填写数字，最多6位整数、4位小数"));
            // Catches "0" and "0.00", which pass the pattern. The exception for unchanged values
            // is needed here again, because a stored text that is not a number converts to 0 and
            // would otherwise be refused at this point.
            if (values.at(4).toDouble() <= 0 && !(modify && stored.at(1) == values.at(4)))
                return refused(QStringLiteral("户型面积必须大于0"));
            if (values.at(5).toDouble() <= 0 && !(modify && stored.at(2) == values.at(5)))
                return refused(QStringLiteral("户型总价必须大于0"));
            static const QStringList orientations{
                QStringLiteral("其他"), QStringLiteral("东"), QStringLiteral("南"), QStringLiteral("西"),
                QStringLiteral("北"), QStringLiteral("东西"), QStringLiteral("南北"), QStringLiteral("南南"),
                QStringLiteral("东南"), QStringLiteral("东北"), QStringLiteral("西南"), QStringLiteral("西北")};
            if (!orientations.contains(values.at(7)) && !(modify && stored.at(3) == values.at(7)))
                return refused(QStringLiteral("户型朝向错误"));
            if (!isRoomsText(values.at(3)) && !(modify && stored.at(4) == values.at(3)))
                return refused(QStringLiteral("居室应为“3室2厅1卫”的形式"));
            // "南北通透,双阳台" is stored as a JSON array of two strings and no tags as "[]", so
            // nhhuxingposts can parse the column directly.
            const QString tagText = QString::fromUtf8(QJsonDocument(tagArray(tags)).toJson(QJsonDocument::Compact));
            // The placeholders are bound by position, so the column lists must follow the order of
            // values, with the tags after them. The update leaves nhid alone, so a house type
            // stays in its project.
            const bool ok = modify
                                ? runQuery(query, QStringLiteral("update nhhuxing set title = ?, photos = ?, hdphotos = ?, "
                                                                 "jushi = ?, mianji = ?, ckjia = ?, state = ?, chaoxiang = ?, "
                                                                 "jiedu = ?, tags = ? where id = ?"),
                                           {values.at(0), values.at(1), values.at(2), values.at(3), values.at(4),
                                            values.at(5), values.at(6), values.at(7), values.at(8), tagText, id})
                                : runQuery(query, QStringLiteral("insert into nhhuxing(nhid, title, photos, hdphotos, jushi, "
                                                                 "mianji, ckjia, state, chaoxiang, jiedu, tags) "
                                                                 "values(?,?,?,?,?,?,?,?,?,?,?)"),
                                           {nhid, values.at(0), values.at(1), values.at(2), values.at(3), values.at(4),
                                            values.at(5), values.at(6), values.at(7), values.at(8), tagText});
            if (!ok)
                return failed(query.lastError().text());
            return done();
        });
    };
    server.setHandler(QStringLiteral("nhouse/nhhuxingadd"), [saveHouseType](const Request &r) { return saveHouseType(r, false); });
    server.setHandler(QStringLiteral("nhouse/nhhuxingmodify"), [saveHouseType](const Request &r) { return saveHouseType(r, true); });
    // Works like the photo deletion: the right first, then the company through ownerOf, then a
    // delete by id alone. A second request for the same id is told that the house type does not
    // exist.
    server.setHandler(QStringLiteral("nhouse/nhhuxingdelete"), [onProject, ownerOf](const Request &request) {
        return onProject(request, QString(), [&](DemoConnection &connection, const QVariantMap &user, int) {
            if (!albumRight(connection, user, AlbumEditRight))
                return refused(QStringLiteral("您没有删除户型图的权限"));
            const int id = positiveIntId(request, QStringLiteral("id"));
            if (!ownerOf(connection, QStringLiteral("nhhuxing"), id))
                return refused(QStringLiteral("该户型不存在或已被删除"));
            QSqlQuery query(connection.database());
            if (!runQuery(query, QStringLiteral("delete from nhhuxing where id = ?"), {id}))
                return failed(query.lastError().text());
            return done();
        });
    });
}

} // namespace standin
