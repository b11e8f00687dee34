// The listing detail's paths: the view count's assignment partner, the
// evaluations, the description with its cover and pictures, the channels a
// listing is published on with the preview QR picture, the survey photos and
// video by category, uploads, and the estate page's counts, deletion and
// photos. The demo's room pictures and video are drawn here, under addresses
// of the stand-in's own; the demo company names them from the start, so a
// look at a listing writes nothing. Every saved change to a listing or
// estate raises its change time, so the next incremental synchronisation
// brings it to the client.

#include "core/FieldRules.h"
#include "core/JsonFields.h"
#include "standin/base/DemoCompanyPrivate.h"

#include "standin/base/DemoGenerator.h"
#include "standin/server/StandinServer.h"
#include "core/JoinedList.h"

#include <QColor>
#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <memory>
#include <mutex>

namespace standin {

using namespace detail;

namespace {

// A room picture of our own: walls, a floor, a window and some furniture in
// colours picked by the seed.
QByteArray roomPicture(int seed, bool qr)
{
    // The QR picture is 25 cells of 8 pixels a side, which makes 200; the room is painted on a
    // fixed 480 by 360, and the coordinates below rely on it.
    QImage image(qr ? 200 : 480, qr ? 200 : 360, QImage::Format_RGB32);
    QPainter painter(&image);
    if (qr) {
        // A pattern in the look of a QR picture, made from the seed.
        image.fill(Qt::white);
        // Unsigned on purpose of the arithmetic: overflow wraps instead of being undefined, and
        // the same seed gives the same pattern each time.
        quint32 bits = quint32(seed) * 2654435761u + 12345u;
        const int cell = 8;
        for (int y = 0; y < 25; ++y) {
            for (int x = 0; x < 25; ++x) {
                bits = bits * 1103515245u + 12345u;
                // Three 7 by 7 corners: top left, top right and bottom left. Columns and rows
                // above 17 are 18 to 24, the last seven of 25.
                const bool finder = (x < 7 && y < 7) || (x > 17 && y < 7) || (x < 7 && y > 17);
                // Bit 16 is taken because the lowest bit of such a generator simply alternates and
                // would draw stripes.
                bool dark = (bits >> 16) & 1;
                if (finder) {
                    // Moves a far corner back to 0 to 6, so one rule draws all three: x = 20
                    // becomes 2.
                    const int fx = x > 17 ? x - 18 : x;
                    const int fy = y > 17 ? y - 18 : y;
                    // A dark frame, a light ring inside it and a dark 3 by 3 core. Cell (2, 3) is
                    // dark as part of the core, cell (1, 3) is light as part of the ring.
                    dark = fx == 0 || fy == 0 || fx == 6 || fy == 6 || (fx >= 2 && fx <= 4 && fy >= 2 && fy <= 4);
                }
                if (dark)
                    painter.fillRect(x * cell, y * cell, cell, cell, Qt::black);
            }
        }
    } else {
        // The remainder keeps the hue within 0 to 359, as fromHsv() requires, provided the seed is
        // not negative; the room handler checks that before it draws. Seed 3 gives a wall of hue
        // 141 and a floor of hue 171.
        const QColor wall = QColor::fromHsv((seed * 47) % 360, 40, 235);
        const QColor floor = QColor::fromHsv((seed * 47 + 30) % 360, 90, 170);
        image.fill(wall);
        painter.fillRect(0, 250, 480, 110, floor);
        painter.fillRect(300, 50, 120, 110, QColor(180, 215, 245));
        painter.setPen(QPen(Qt::white, 6));
        painter.drawRect(300, 50, 120, 110);
        painter.drawLine(360, 50, 360, 160);
        // Without this the furniture would get the window's thick white outline.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromHsv((seed * 91) % 360, 150, 180));
        // The seed shifts this piece in five steps: seed 7 gives 7 % 5 = 2 and a left edge of 80.
        painter.drawRoundedRect(40 + (seed % 5) * 20, 190, 200, 90, 14, 14);
        painter.setBrush(QColor(250, 250, 250, 200));
        painter.drawEllipse(QPoint(140, 90), 30 + seed % 20, 30 + seed % 20);
    }
    // Ends the painting before the image is encoded, so that no painter is still active on it.
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// The tables come with the demo company; a company registered beside it
// finds them there too.
bool ensureDetailTables(DemoConnection &connection)
{
    // "if not exists" makes repeated calls harmless to what is stored, so handlers call this
    // before they touch the tables. The chain stops at the first statement that fails.
    QSqlQuery query(connection.database());
    return runQuery(query, QStringLiteral("create table if not exists housephoto(id integer primary key autoincrement, "
                                          "houseid int, type int, title varchar, photo varchar, video varchar)"))
           && runQuery(query, QStringLiteral("create table if not exists houseeval(id integer primary key autoincrement, "
                                             "houseid int, username varchar, userface varchar, time varchar, "
                                             "content varchar)"))
           && runQuery(query, QStringLiteral("create table if not exists housechannel(houseid int primary key, "
                                             "weidian int, weiguanwang int, kanfangji int, anxuan int)"));
}

// The columns of a house row that the handlers need for rights and channels, read once by
// readDetailListing.
struct DetailListing
{
    int id = 0;
    int types = 0;
    int storeid = 0;
    int companyid = 0;
    QString userphone;
    QString tongbu;
    QString describespicture;
};

// False covers a failed query, a missing listing and one of another company, and callers give the
// same answer to each, so the existence of a foreign listing is not told. In the last case the
// struct is already filled, so it must not be used after false.
bool readDetailListing(DemoConnection &connection, const QVariantMap &user, int id, DetailListing *listing)
{
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select id, types, storeid, companyid, userphone, tongbu, describespicture "
                                        "from house where id = ?"),
                  {id})
        || !query.next())
        return false;
    listing->id = query.value(0).toInt();
    listing->types = query.value(1).toInt();
    listing->storeid = query.value(2).toInt();
    listing->companyid = query.value(3).toInt();
    listing->userphone = query.value(4).toString();
    listing->tongbu = query.value(5).toString();
    listing->describespicture = query.value(6).toString();
    // This comparison is what keeps a caller within his own company; the right checks that follow
    // in the handlers do not repeat it.
    return listing->companyid == user.value(QStringLiteral("companyid")).toInt();
}

// Manager, or the right item selected with a range covering the listing.
bool detailAllowed(DemoConnection &connection, const QVariantMap &user, int storeId, const QString &phone, int item)
{
    if (user.value(QStringLiteral("ismanager")).toInt() == 1)
        return true;
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select selected, range from jobright where jobid = ? and itemid = ?"),
                  {user.value(QStringLiteral("jobid")), item})
        || !query.next() || query.value(0).toInt() != 1)
        return false;
    // A null range has to become -1, because toInt() would make it 0, which is the widest range.
    const int range = query.value(1).isNull() ? -1 : query.value(1).toInt();
    // Range 0 covers the whole company, 1 the caller's store and 2 the listings under his own
    // phone. The test for an empty phone keeps a user without one from matching listings without
    // one.
    return range == 0 || (range == 1 && storeId == user.value(QStringLiteral("storeid")).toInt())
           || (range == 2 && !phone.isEmpty() && phone == user.value(QStringLiteral("phone")).toString());
}

// The 58安选 box is ticked while the portal holds a publication of the
// listing: publishing it there ticks it, deleting it there clears it, as the
// listing detail can neither publish nor withdraw it itself.
bool publishedOnPortal(DemoConnection &connection, int houseId)
{
    // A query that fails counts as not published.
    QSqlQuery query(connection.database());
    return runQuery(query, QStringLiteral("select 1 from anxuanhouse where dmhouseid = ? limit 1"), {houseId})
           && query.next();
}

// The listing's row in housechannel decides once there is one; until the first toggle the state
// comes from tongbu. The anxuan box is taken from the portal in both cases, whatever the row
// holds.
QJsonObject channelState(DemoConnection &connection, const DetailListing &listing)
{
    const bool anxuan = publishedOnPortal(connection, listing.id);
    QSqlQuery query(connection.database());
    if (runQuery(query, QStringLiteral("select weidian, weiguanwang, kanfangji from housechannel where houseid = ?"),
                 {listing.id})
        && query.next())
        return QJsonObject{{"weidian", query.value(0).toInt() == 1}, {"weiguanwang", query.value(1).toInt() == 1},
                           {"kanfangji", query.value(2).toInt() == 1}, {"anxuan", anxuan}};
    // Splitting before comparing matches whole codes: "1,3" ticks weidian and kanfangji and leaves
    // weiguanwang clear.
    const QStringList parts = listing.tongbu.split(QLatin1Char(','));
    return QJsonObject{{"weidian", parts.contains(QStringLiteral("1"))},
                       {"weiguanwang", parts.contains(QStringLiteral("2"))},
                       {"kanfangji", parts.contains(QStringLiteral("3"))},
                       {"anxuan", anxuan}};
}

// The listing's QR picture: drawn for the address that asks, kept nowhere.
QString qrAddress(const Request &request, int houseId)
{
    // The path has to match the handler set in installHouseDetail, which draws the picture from
    // this id.
    return requestRoot(request) + QStringLiteral("detailfiles/qr.png?id=%1").arg(houseId);
}

// Writes the value and the change time in one statement, so the column cannot change without the
// listing counting as changed.
template<class P>
bool hd_raiseListing(P &p, DemoConnection &connection, int id, const QString &column, const QVariant &value)
{
    // column comes from this file's own lists only.
    QSqlQuery query(connection.database());
    return runQuery(query, QStringLiteral("update house set \"%1\" = ?, lasttime = ? where id = ?").arg(column),
                    {value, QString::fromLatin1(demotime::fixed(p.nextStamp())), id});
}

// The listing's record names the photos and tells whether there is a video,
// as its photo tab holds them: the detail's counts are read from the record.
// A change raises the listing's change time, so the client's store follows.
template<class P>
void hd_recordPhotos(P &p, DemoConnection &connection, int houseId)
{
    // Rebuilds the record's photo list from housephoto instead of adjusting it, so it can be
    // called after any insert or delete. The order by type and id settles the order of the
    // addresses in the record.
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select type, photo from housephoto where houseid = ? order by type, id"), {houseId}))
        return;
    QStringList photos;
    bool video = false;
    while (query.next()) {
        // Type 7 is the video. Its photo column holds the video's cover, which is not counted
        // among the photos: rows of types 1, 2 and 7 give two addresses and havevideo 1.
        if (query.value(0).toInt() == 7)
            video = true;
        else if (!query.value(1).toString().isEmpty())
            photos << query.value(1).toString();
    }
    const QString photo = photos.join(QLatin1Char(','));
    // The condition leaves an unchanged listing alone, so its change time stays and clients do not
    // fetch it again. ifnull is needed because a comparison with null is not true in SQL, and a
    // listing with a null photo column would otherwise miss its first photo.
    runQuery(query, QStringLiteral("update house set photo = ?, havevideo = ?, lasttime = ? "
                                   "where id = ? and (ifnull(photo, '') <> ? or ifnull(havevideo, 0) <> ?)"),
             {photo, video ? 1 : 0, QString::fromLatin1(demotime::fixed(p.nextStamp())), houseId, photo, video ? 1 : 0});
}

// Answers the listing's photo tab: one group per type, each with its own count and items.
template<class P>
Reply hd_photoList(P &p, const Request &request)
{
    const int id = positiveIntId(request, QStringLiteral("itemid"));
    return p.withDb([&](DemoConnection &connection) {
        const QVariantMap user = p.userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        DetailListing listing;
        // An id of 0 stands for an unusable one and is sorted out before the database is asked.
        if (!id || !ensureDetailTables(connection) || !readDetailListing(connection, user, id, &listing))
            return refused(QStringLiteral("房源不存在或已删除"));
        QJsonArray categories;
        QSqlQuery query(connection.database());
        // This order is the order of the answer: the video first, the photos without a category
        // last. A type with no rows is still listed, with a count of 0.
        for (int type : {7, 1, 2, 3, 4, 5, 6, 0}) {
            QJsonArray content;
            runQuery(query, QStringLiteral("select id, title, photo, video from housephoto where houseid = ? and type = ? "
                                           "order by id"),
                     {id, type});
            while (query.next()) {
                content.append(QJsonObject{{"id", query.value(0).toInt()}, {"title", query.value(1).toString()},
                                           {"photo", query.value(2).toString()}, {"video", query.value(3).toString()}});
            }
            categories.append(QJsonObject{{"type", type}, {"count", content.size()}, {"content", content}});
        }
        return Reply::envelope(200, QJsonObject{{"sh", true}, {"data", categories}});
    });
}

} // namespace

namespace detail {

// Three ways in for somebody who is no manager: his own listing with right 8, a listing whose sf
// is not 1 with right 10, or being the surveyor named in shikanren. The company is not checked
// here and a manager passes before the listing is read, so callers have to go through
// readDetailListing first, as the handlers below do.
bool listingPhotosEditable(DemoConnection &connection, const QVariantMap &user, int houseId)
{
    if (user.value(QStringLiteral("ismanager")).toInt() == 1)
        return true;
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select sf, shikanren, userphone from house where id = ?"), {houseId})
        || !query.next())
        return false;
    const QString phone = user.value(QStringLiteral("phone")).toString();
    // A user without a phone must not count as owner of a listing whose userphone is empty.
    if (!phone.isEmpty() && query.value(2).toString() == phone && hasRight(connection, user, 8))
        return true;
    if (query.value(0).toInt() != 1 && hasRight(connection, user, 10))
        return true;
    // shikanren holds a JSON object as text. Text that is no object gives an empty one, whose
    // missing phone cannot equal the caller's non-empty phone.
    const QJsonObject surveyor = QJsonDocument::fromJson(query.value(1).toString().toUtf8()).object();
    return !phone.isEmpty() && jsonfields::text(surveyor.value(QStringLiteral("phone"))) == phone;
}

} // namespace detail

namespace {

// Serves both deletions; video decides which kind of row may be touched. The listing is taken from
// the photo's row, not from the request, so the rights are checked on the listing the photo really
// belongs to.
template<class P>
Reply hd_deletePhoto(P &p, const Request &request, bool video)
{
    const int id = positiveIntId(request, QStringLiteral("id"));
    return p.withDb([&](DemoConnection &connection) {
        const QVariantMap user = p.userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        QSqlQuery query(connection.database());
        // The type is part of the search, so the photo path answers "not found" for a video's id
        // and the video path does so for a photo's.
        if (!id || !ensureDetailTables(connection)
            || !runQuery(query, QStringLiteral("select houseid from housephoto where id = ? and type %1 7")
                                    .arg(video ? QStringLiteral("=") : QStringLiteral("<>")),
                         {id})
            || !query.next())
            return refused(QStringLiteral("图片不存在或已删除"));
        // Copied out now, since query is used again for the delete.
        const int houseId = query.value(0).toInt();
        DetailListing listing;
        if (!readDetailListing(connection, user, houseId, &listing))
            return refused(QStringLiteral("房源不存在或已删除"));
        if (!listingPhotosEditable(connection, user, houseId))
            return refused(QStringLiteral("您没有编辑该房源图片的权限"));
        // A picture the database keeps is not reported gone: the detail would
        // drop a picture that is still stored.
        if (!runQuery(query, QStringLiteral("delete from housephoto where id = ?"), {id}))
            return failed(query.lastError().text());
        // Has to follow the delete, because the record is rebuilt from the rows that are left.
        hd_recordPhotos(p, connection, houseId);
        return done();
    });
}

// A listing's video: kept with the company's data once the listing is
// known to be the caller's to edit; its address is the message.
template<class P>
Reply hd_uploadVideo(P &p, const Request &request)
{
    const int id = positiveIntId(request, QStringLiteral("id"));
    const FormPart *filePart = nullptr;
    // If several parts qualify, the last one is used. The pointer refers into the request, which
    // outlives the call.
    for (const FormPart &part : request.parts) {
        if (part.name == QLatin1String("file") && !part.filename.isEmpty())
            filePart = &part;
    }
    if (!filePart || filePart->data.isEmpty())
        return Reply::envelope(405, QJsonValue(), QStringLiteral("请选择文件"));
    if (!id)
        return refused(QStringLiteral("参数错误"));
    // "Tour.MP4" gives "mp4" and "cover.JPEG" gives "jpg", so the comparisons below need one
    // spelling each.
    QString suffix = filePart->filename.mid(filePart->filename.lastIndexOf(QLatin1Char('.')) + 1).toLower();
    if (suffix == QLatin1String("jpeg"))
        suffix = QStringLiteral("jpg");
    const QString type = suffix == QLatin1String("mp4") ? QStringLiteral("video/mp4")
                         : suffix == QLatin1String("png") ? QStringLiteral("image/png")
                         : suffix == QLatin1String("jpg") ? QStringLiteral("image/jpeg")
                                                          : QStringLiteral("application/octet-stream");
    return p.withDb([&](DemoConnection &connection) {
        const QVariantMap user = p.userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        DetailListing listing;
        if (!ensureDetailTables(connection) || !readDetailListing(connection, user, id, &listing))
            return refused(QStringLiteral("房源不存在或已删除"));
        if (!listingPhotosEditable(connection, user, id))
            return refused(QStringLiteral("您没有编辑该房源图片的权限"));
        // The file is kept before the old row is removed, so a failure to keep it leaves the
        // listing with the video it had.
        const QString kept = keepFile(connection, filePart->data, type, suffix);
        if (kept.isEmpty())
            return failed(QStringLiteral("文件保存失败"));
        QSqlQuery query(connection.database());
        // A listing has one video, so the earlier row makes way for the new one.
        runQuery(query, QStringLiteral("delete from housephoto where houseid = ? and type = 7"), {id});
        // The cover is one of the drawn room pictures, picked from the listing's id, not a frame
        // of the video.
        runQuery(query, QStringLiteral("insert into housephoto(houseid, type, title, photo, video) values(?,7,?,?,?)"),
                 {id, QStringLiteral("房源视频"), DemoGenerator::roomPictureAddress(id * 13), kept});
        hd_recordPhotos(p, connection, id);
        // The row keeps the address as keepFile gave it; the caller's own root goes just into the
        // answer, so the stored address does not depend on who uploaded it.
        const QString address = withRequestRoot(kept, request);
        return Reply::envelope(200, QJsonValue(), address);
    });
}

// Answers the listing's evaluations, newest first by id. Seeing the listing is enough: no further
// right is asked for.
template<class P>
Reply hd_evaluations(P &p, const Request &request)
{
    const int id = positiveIntId(request, QStringLiteral("id"));
    return p.withDb([&](DemoConnection &connection) {
        const QVariantMap user = p.userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        DetailListing listing;
        if (!id || !ensureDetailTables(connection) || !readDetailListing(connection, user, id, &listing))
            return refused(QStringLiteral("房源不存在或已删除"));
        QJsonArray list;
        QSqlQuery query(connection.database());
        runQuery(query, QStringLiteral("select id, username, userface, time, content from houseeval where houseid = ? "
                                       "order by id desc"),
                 {id});
        while (query.next()) {
            list.append(QJsonObject{{"id", query.value(0).toInt()}, {"username", query.value(1).toString()},
                                    {"userface", query.value(2).toString()}, {"time", query.value(3).toString()},
                                    {"content", query.value(4).toString()}});
        }
        return Reply::envelope(200, list);
    });
}

// The author's name is copied into the row, so an evaluation keeps the name he had when he wrote
// it.
template<class P>
Reply hd_addEvaluation(P &p, const Request &request)
{
    const int id = positiveIntId(request, QStringLiteral("id"));
    const QString content = request.field(QStringLiteral("content"));
    // Blank and too long get the same refusal; 500 characters are still accepted. Both are settled
    // before the database is opened.
    if (fieldrules::isBlank(content) || fieldrules::characterCount(content) > 500)
        return refused(QStringLiteral("请填写评价内容"));
    return p.withDb([&](DemoConnection &connection) {
        const QVariantMap user = p.userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        DetailListing listing;
        if (!id || !ensureDetailTables(connection) || !readDetailListing(connection, user, id, &listing))
            return refused(QStringLiteral("房源不存在或已删除"));
        // Right 64 opens the company's listings for evaluation; without it the listing has to be
        // under the caller's own phone.
        if (!hasRight(connection, user, 64) && listing.userphone != user.value(QStringLiteral("phone")).toString())
            return refused(QStringLiteral("您没有评价该房源的权限"));
        QSqlQuery query(connection.database());
        if (!runQuery(query, QStringLiteral("insert into houseeval(houseid, username, userface, time, content) "
                                            "values(?,?,'',?,?)"),
                      {id, user.value(QStringLiteral("name")),
                       QString::fromLatin1(demotime::fixedMinutes(demotime::nowSeconds())), content}))
            return failed(query.lastError().text());
        return done();
    });
}

// Finds the listing through the evaluation's row and checks the caller's range on that listing.
// Who wrote the evaluation plays no part, so its author needs item 84 too.
template<class P>
Reply hd_deleteEvaluation(P &p, const Request &request)
{
    const int id = positiveIntId(request, QStringLiteral("id"));
    return p.withDb([&](DemoConnection &connection) {
        const QVariantMap user = p.userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        QSqlQuery query(connection.database());
        if (!id || !ensureDetailTables(connection)
            || !runQuery(query, QStringLiteral("select houseid from houseeval where id = ?"), {id}) || !query.next())
            return refused(QStringLiteral("评价不存在或已删除"));
        DetailListing listing;
        if (!readDetailListing(connection, user, query.value(0).toInt(), &listing))
            return refused(QStringLiteral("房源不存在或已删除"));
        // The range of item 84 is measured by the listing's store and phone, as described at
        // detailAllowed.
        if (!detailAllowed(connection, user, listing.storeid, listing.userphone, 84))
            return refused(QStringLiteral("您没有删除该评价的权限"));
        // An evaluation the database keeps is not reported gone.
        if (!runQuery(query, QStringLiteral("delete from houseeval where id = ?"), {id}))
            return failed(query.lastError().text());
        return done();
    });
}

// Stores the description's fields and brings the listing's photo rows in line with the editor's
// list, in one transaction. The whole request is checked before that starts.
template<class P>
Reply hd_editDescription(P &p, const Request &request)
{
    const int id = positiveIntId(request, QStringLiteral("id"));
    QList<QPair<QString, QString>> changes;
    for (const char *key : {"title", "describes", "describespicture", "quanjing", "tags"}) {
        const QString name = QLatin1String(key);
        // A field that was not sent keeps its stored value, while one sent empty is emptied. The
        // title and the pictures have stricter rules below.
        if (request.hasField(name))
            changes.append({name, storedAddress(request.field(name), request)});
    }
    const auto pictures = QJsonDocument::fromJson(request.field(QStringLiteral("describespicture")).toUtf8());
    // describespicture has to come with each edit: without it the text is empty, which is no
    // array. "[]" stands for no pictures.
    if (!id || !pictures.isArray())
        return refused(QStringLiteral("参数错误"));
    // Exactly 30 pictures pass.
    if (pictures.array().size() > 30)
        return refused(QStringLiteral("最多上传30张图片！"));
    // A description keeps its title: the editor refuses to send an empty one.
    if (request.hasField(QStringLiteral("title")) && fieldrules::isBlank(request.field(QStringLiteral("title"))))
        return refused(QStringLiteral("请填写描述标题！"));
    // One title for each photo address: a title split on its "," would put
    // every later title on the wrong photo.
    if (request.hasField(QStringLiteral("ptitle"))
        && joinedlist::itemCount(request.field(QStringLiteral("ptitle")))
               != joinedlist::itemCount(request.field(QStringLiteral("purl"))))
        return refused(QStringLiteral("图片标题与图片数量不一致"));
    return p.withDb([&](DemoConnection &connection) {
        const QVariantMap user = p.userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        DetailListing listing;
        if (!readDetailListing(connection, user, id, &listing))
            return refused(QStringLiteral("房源不存在或已删除"));
        if (!detailAllowed(connection, user, listing.storeid, listing.userphone, 63))
            return refused(QStringLiteral("您没有权限修改该房源描述，如需操作请联系管理员！"));
        const QString stamp = QString::fromLatin1(demotime::fixed(p.nextStamp()));
        QSqlDatabase db = connection.database();
        // From here on each step runs only while ok holds, and a failure in any of them takes back
        // the field changes as well.
        beginWork(db);
        QSqlQuery query(db);
        bool ok = true;
        for (const auto &change : changes) {
            // The column names come from the list above, never from the request.
            ok = ok && runQuery(query, QStringLiteral("update house set \"%1\" = ? where id = ?").arg(change.first),
                                {change.second, id});
        }
        // The editor sends every photo it held with its title: one added
        // there joins the listing's photos, where the editor and the photo
        // page look, and one renamed there keeps its new title.
        const QStringList urls = request.field(QStringLiteral("purl")).split(QLatin1Char(','), Qt::SkipEmptyParts);
        // Empty titles are kept, unlike empty addresses, because the position links a title to its
        // photo: in "A,,C" the third title has to stay third.
        const QStringList titles = request.field(QStringLiteral("ptitle")).split(QLatin1Char(','));
        ok = ok && ensureDetailTables(connection);
        bool added = false;
        for (int i = 0; ok && i < urls.size() && i < 30; ++i) {
            // The address is brought to its stored form before the search; otherwise a photo
            // already there would not be found and would be added twice.
            const QString photo = storedAddress(urls.at(i).trimmed(), request);
            ok = runQuery(query, QStringLiteral("select count(*) from housephoto where houseid = ? and photo = ?"),
                          {id, photo})
                 && query.next();
            // value() gives an empty title past the end of the list, where at() would be out of
            // range.
            const QString title = titles.value(i);
            // A photo the listing does not have yet joins as type 0, the group the photo tab lists
            // last.
            if (ok && query.value(0).toInt() == 0) {
                ok = runQuery(query, QStringLiteral("insert into housephoto(houseid, type, title, photo, video) "
                                                    "values(?, 0, ?, ?, '')"),
                              {id, title, photo});
                added = true;
            } else if (ok && !fieldrules::isBlank(title)) {
                ok = runQuery(query, QStringLiteral("update housephoto set title = ? where houseid = ? and photo = ?"),
                              {title, id, photo});
            }
        }
        // Titles are not part of the listing's record, so it is rebuilt just when a photo was
        // added. Done before the commit, so a rollback undoes it as well.
        if (ok && added)
            hd_recordPhotos(p, connection, id);
        // The updates above leave lasttime alone, and a renamed photo touches housephoto alone, so
        // this is what makes such a change reach the clients.
        ok = ok && runQuery(query, QStringLiteral("update house set lasttime = ? where id = ?"), {stamp, id});
        if (!ok || !commitWork(db)) {
            rollbackWork(db);
            return failed(query.lastError().text());
        }
        return done();
    });
}

// Reads the channel boxes and changes nothing; seeing the listing is enough.
template<class P>
Reply hd_channels(P &p, const Request &request)
{
    const int id = positiveIntId(request, QStringLiteral("id"));
    return p.withDb([&](DemoConnection &connection) {
        const QVariantMap user = p.userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        DetailListing listing;
        if (!id || !ensureDetailTables(connection) || !readDetailListing(connection, user, id, &listing))
            return refused(QStringLiteral("房源不存在或已删除"));
        return Reply::envelope(200, channelState(connection, listing));
    });
}

// Turns one channel over and stores the result twice, in housechannel and in the listing's tongbu.
// The request says which channel, not which state, so the same request sent twice ends where it
// began.
template<class P>
Reply hd_toggleChannel(P &p, const Request &request)
{
    const int id = positiveIntId(request, QStringLiteral("id"));
    const int type = positiveIntId(request, QStringLiteral("type"));
    // The range also guards the index into keys below, where type 1 is the first entry.
    if (!id || type < 1 || type > 3)
        return refused(QStringLiteral("参数错误"));
    return p.withDb([&](DemoConnection &connection) {
        const QVariantMap user = p.userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        DetailListing listing;
        if (!ensureDetailTables(connection) || !readDetailListing(connection, user, id, &listing))
            return refused(QStringLiteral("房源不存在或已删除"));
        if (!detailAllowed(connection, user, listing.storeid, listing.userphone, 62))
            return refused(QStringLiteral("您没有权限推送该房源，如需操作请联系管理员！"));
        // Starts from the state as the page shows it, so the first toggle takes over what tongbu
        // says. With tongbu "1,3" and type 2 the row gets all three boxes ticked and tongbu
        // becomes "1,2,3".
        QJsonObject state = channelState(connection, listing);
        static const char *const keys[] = {"weidian", "weiguanwang", "kanfangji"};
        const QString key = QLatin1String(keys[type - 1]);
        state.insert(key, !state.value(key).toBool());
        QSqlQuery query(connection.database());
        // The whole row is replaced, so the boxes that were not touched have to be written too, in
        // the table's column order.
        runQuery(query, QStringLiteral("insert or replace into housechannel values(?,?,?,?,?)"),
                 {id, int(jsonfields::flag(state.value(QStringLiteral("weidian")))),
                  int(jsonfields::flag(state.value(QStringLiteral("weiguanwang")))),
                  int(jsonfields::flag(state.value(QStringLiteral("kanfangji")))), int(jsonfields::flag(state.value(QStringLiteral("anxuan"))))});
        // Position plus one gives back the codes that channelState looks for in tongbu, so the two
        // have to change together.
        QStringList tongbu;
        for (int i = 0; i < 3; ++i) {
            if (state.value(QLatin1String(keys[i])).toBool())
                tongbu << QString::number(i + 1);
        }
        hd_raiseListing(p, connection, id, QStringLiteral("tongbu"), tongbu.join(QLatin1Char(',')));
        // A QR address is answered when weidian or weiguanwang was just switched on. Switching
        // off, or type 3 either way, answers an empty string.
        const bool published = state.value(key).toBool() && type != 3;
        return Reply::envelope(200, published ? QJsonValue(qrAddress(request, id)) : QJsonValue(QString()));
    });
}

// Answers the same QR address as the toggle, but without changing anything.
template<class P>
Reply hd_preview(P &p, const Request &request)
{
    const int id = positiveIntId(request, QStringLiteral("id"));
    return p.withDb([&](DemoConnection &connection) {
        const QVariantMap user = p.userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        DetailListing listing;
        if (!id || !ensureDetailTables(connection) || !readDetailListing(connection, user, id, &listing))
            return refused(QStringLiteral("房源不存在或已删除"));
        const QJsonObject state = channelState(connection, listing);
        // kanfangji and anxuan alone give no preview, which matches the toggle's answer for type
        // 3.
        if (!jsonfields::flag(state.value(QStringLiteral("weidian"))) && !jsonfields::flag(state.value(QStringLiteral("weiguanwang"))))
            return Reply::envelope(200, QString());
        return Reply::envelope(200, qrAddress(request, id));
    });
}

// Hands a listing over to a member of staff. Managers alone may do it, whatever rights a job
// holds.
template<class P>
Reply hd_assign(P &p, const Request &request)
{
    const int id = positiveIntId(request, QStringLiteral("id"));
    const int staffId = positiveIntId(request, QStringLiteral("userid"));
    if (!id || !staffId)
        return refused(QStringLiteral("参数错误"));
    return p.withDb([&](DemoConnection &connection) {
        const QVariantMap user = p.userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        DetailListing listing;
        if (!readDetailListing(connection, user, id, &listing))
            return refused(QStringLiteral("房源不存在或已删除"));
        if (user.value(QStringLiteral("ismanager")).toInt() != 1)
            return refused(QStringLiteral("您没有分配该房源的权限"));
        QSqlQuery query(connection.database());
        // Asking for the company here keeps a listing from being given to staff of another one;
        // such an id is answered as unknown.
        if (!runQuery(query, QStringLiteral("select phone, name, storeid from staff where id = ? and companyid = ?"),
                      {staffId, user.value(QStringLiteral("companyid"))})
            || !query.next())
            return refused(QStringLiteral("员工不存在"));
        // The three values are copied before query runs the update, which discards this result.
        const QString phone = query.value(0).toString();
        const QString name = query.value(1).toString();
        const int storeId = query.value(2).toInt();
        // Phone, name and store move together, because detailAllowed compares the store for range
        // 1 and the phone for range 2: with just one of them changed, the rights would be split
        // between the old and the new holder.
        if (!runQuery(query, QStringLiteral("update house set userphone = ?, author = ?, storeid = ?, lasttime = ? where id = ?"),
                      {phone, name, storeId, QString::fromLatin1(demotime::fixed(p.nextStamp())), id}))
            return failed(query.lastError().text());
        return done();
    });
}

// Adds one photo to the end of an estate's picture list and raises the estate's change time with
// it.
template<class P>
Reply hd_attachEstatePhoto(P &p, const Request &request)
{
    const int id = positiveIntId(request, QStringLiteral("id"));
    const QString url = request.field(QStringLiteral("purl")).trimmed();
    // The pictures are kept in one column joined with ",", so an address with a comma in it would
    // come back as two.
    if (!id || url.isEmpty() || url.contains(QLatin1Char(',')))
        return refused(QStringLiteral("参数错误"));
    return p.withDb([&](DemoConnection &connection) {
        const QVariantMap user = p.userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        if (!hasRight(connection, user, 19))
            return refused(QStringLiteral("您没有编辑小区档案的权限"));
        QSqlQuery query(connection.database());
        if (!runQuery(query, QStringLiteral("select picture from community where id = ?"), {id}) || !query.next())
            return refused(QStringLiteral("小区不存在"));
        // Empty parts are skipped because splitting an empty column gives one empty entry, which
        // would count towards the limit and be stored as a leading comma.
        QStringList pictures = query.value(0).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
        // An estate with 19 pictures takes one more; with 20 it is full.
        if (pictures.size() >= 20)
            return refused(QStringLiteral("该小区图片上传数量已达上限！"));
        pictures << storedAddress(url, request);
        if (!runQuery(query, QStringLiteral("update community set picture = ?, lasttime = ? where id = ?"),
                      {pictures.join(QLatin1Char(',')), QString::fromLatin1(demotime::fixed(p.nextStamp())), id}))
            return failed(query.lastError().text());
        return done();
    });
}

} // namespace

void DemoCompany::Private::installHouseDetail(StandinServer &server)
{
    // The handlers below hold this plain pointer, so the object has to live as long as the server
    // can call them.
    Private *p = this;
    server.setHandler(QStringLiteral("detailfiles/qr.png"), [](const Request &r) {
        // A missing or unreadable id reads as 0 and is answered with 404. The id is merely the
        // seed of the pattern, so the database is not asked.
        const int id = r.queryField(QStringLiteral("id")).toInt();
        return id > 0 ? Reply::raw(200, roomPicture(id, true), "image/png") : Reply::raw(404, "not found");
    });
    // The demo's room pictures, drawn once each, and its listing video.
    server.setHandler(QStringLiteral("detailfiles/room.png"), [](const Request &r) {
        bool ok = false;
        int n = r.queryField(QStringLiteral("n")).toInt(&ok);
        // "k" is the photo's own key (a listing's photos keep addresses of
        // their own); an address with the key alone is drawn from it.
        const QString key = r.queryField(QStringLiteral("k"));
        // n goes first and k is used when n is absent or no number; an n out of range is answered
        // with 404 even if k is there. The remainder brings a large key into the range of the
        // pictures, and a key that is no number leaves ok false.
        if (!ok && !key.isEmpty())
            n = qAbs(key.toInt(&ok)) % DemoGenerator::kRoomPictures;
        // Checked before the cache is touched, so it holds no more than kRoomPictures entries.
        if (!ok || n < 0 || n >= DemoGenerator::kRoomPictures)
            return Reply::raw(404, "not found");
        static std::mutex drawing;
        static QHash<int, QByteArray> drawn;
        // The hash is shared by all requests and must not be changed by two threads at once. The
        // lock is held through the answer, as the picture is read from the hash there.
        std::lock_guard<std::mutex> lock(drawing);
        if (!drawn.contains(n))
            drawn.insert(n, roomPicture(n, false));
        return Reply::raw(200, drawn.value(n), "image/png");
    });
    server.setHandler(QStringLiteral("detailfiles/video.mp4"),
                      [](const Request &) { return Reply::raw(200, QByteArray(2048, '\0'), "video/mp4"); });
    server.setHandler(QStringLiteral("fd/photonavigation"), [p](const Request &r) { return hd_photoList(*p, r); });
    // Photo and video deletion share one function; the last argument is what separates them.
    server.setHandler(QStringLiteral("fd/hbpicturedel"), [p](const Request &r) { return hd_deletePhoto(*p, r, false); });
    server.setHandler(QStringLiteral("fd/hbvoddel"), [p](const Request &r) { return hd_deletePhoto(*p, r, true); });
    server.setHandler(QStringLiteral("fd/uploadvod"), [p](const Request &r) { return hd_uploadVideo(*p, r); });
    server.setHandler(QStringLiteral("app/housepjposts"), [p](const Request &r) { return hd_evaluations(*p, r); });
    server.setHandler(QStringLiteral("app/housepjadd"), [p](const Request &r) { return hd_addEvaluation(*p, r); });
    server.setHandler(QStringLiteral("app/housepjdel"), [p](const Request &r) { return hd_deleteEvaluation(*p, r); });
    server.setHandler(QStringLiteral("app/housebookeditdes"), [p](const Request &r) { return hd_editDescription(*p, r); });
    server.setHandler(QStringLiteral("app/gethousebooktongbu"), [p](const Request &r) { return hd_channels(*p, r); });
    server.setHandler(QStringLiteral("app/housebooktongbu"), [p](const Request &r) { return hd_toggleChannel(*p, r); });
    server.setHandler(QStringLiteral("app/tongbuview"), [p](const Request &r) { return hd_preview(*p, r); });
    server.setHandler(QStringLiteral("app/housefenpei"), [p](const Request &r) { return hd_assign(*p, r); });
    server.setHandler(QStringLiteral("app/aloneupphoto"), [p](const Request &r) { return hd_attachEstatePhoto(*p, r); });
}

// Lets the other members of the class rebuild a listing's photo record, as the function itself is
// local to this file. To be called after the change to housephoto, since it reads the rows as they
// are.
void DemoCompany::Private::recordPhotos(DemoConnection &connection, int houseId)
{
    hd_recordPhotos(*this, connection, houseId);
}

} // namespace standin
