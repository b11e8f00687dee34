#include "standin/base/DemoCompany.h"
#include "core/NumberText.h"
#include "standin/base/DemoCompanyPrivate.h"

#include "core/AppGlobals.h"
#include "core/JsonFields.h"
#include "standin/base/DemoCompanyFile.h"
#include "standin/base/DemoGenerator.h"
#include "standin/base/DemoSettings.h"
#include "standin/server/DemoSql.h"
#include "standin/base/MapPages.h"
#include "storage/CompanySQLConfig_DataSqltable.h"
#include "storage/HouseMessage_DataSqlTable.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtEndian>
#include <QJsonObject>
#include <QLocale>
#include <QSqlError>
#include <QRegularExpression>
#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>

namespace standin {

using namespace detail;

namespace {

std::atomic<quint64> memoryCounter{0};

constexpr int kCompanyFileBuilding = 1;
const char kInitialSyncTime[] = "2018/01/01 00:00:00";

QVector<ReplyColumn> replyColumns(const QList<CompanyTableColumn> &columns, bool estate)
{
    QVector<ReplyColumn> list;
    for (const CompanyTableColumn &column : columns) {
        const QString key = column.value(QStringLiteral("key")).toString();
        const QString type = column.value(QStringLiteral("type")).toString();
        ReplyColumn::Form form = type == QLatin1String("int")     ? ReplyColumn::Int
                                 : type == QLatin1String("float") ? ReplyColumn::Real
                                                                  : ReplyColumn::Text;
        if (key == QLatin1String("lasttime") || key == QLatin1String("createtime")
            || (!estate && key == QLatin1String("followtime")))
            form = ReplyColumn::Time;
        else if (estate && key == QLatin1String("building"))
            form = ReplyColumn::JsonArray;
        else if (!estate && key == QLatin1String("jindu"))
            form = ReplyColumn::Progress;
        else if (!estate && HouseMessage_DataSqlTable::roleColumns().contains(key))
            form = ReplyColumn::Role;
        list.append({key, form, '"' + key.toUtf8() + "\":"});
    }
    return list;
}

// Rows are written as JSON text straight from SQLite's own UTF-8: a
// synchronisation page holds tens of thousands of values, and building
// QJsonObjects (or even QVariants) for them costs several times what the
// query does.
void appendJsonString(QByteArray &out, const char *utf8, int size)
{
    out += '"';
    const char *plain = utf8;
    const char *const end = utf8 + size;
    for (const char *at = utf8; at < end; ++at) {
        const uchar c = uchar(*at);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(plain, int(at - plain));
        plain = at + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: {
            char escaped[8];
            qsnprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        }
        }
    }
    out.append(plain, int(end - plain));
    out += '"';
}

void appendJsonString(QByteArray &out, const QByteArray &utf8)
{
    appendJsonString(out, utf8.constData(), utf8.size());
}

void appendInteger(QByteArray &out, qint64 value)
{
    char digits[24];
    char *at = digits + sizeof digits;
    quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    do {
        *--at = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (value < 0)
        *--at = '-';
    out.append(at, int(digits + sizeof digits - at));
}

// A fixed-width time "yyyy/MM/dd HH:mm:ss" in the server's form
// "yyyy/M/d H:mm:ss"; other text goes out as it is.
void appendServerTime(QByteArray &out, const char *text, int size)
{
    if (size < 16 || text[4] != '/' || text[7] != '/' || text[10] != ' ') {
        appendJsonString(out, text, size);
        return;
    }
    const auto unpadded = [&](int at) {
        if (text[at] != '0')
            out += text[at];
        out += text[at + 1];
    };
    out += '"';
    out.append(text, 5);
    unpadded(5);
    out += '/';
    unpadded(8);
    out += ' ';
    unpadded(11);
    out.append(text + 13, size - 13);
    out += '"';
}

// The current row of a query whose result columns are columns, as a JSON
// object of them. A synchronisation page (nestRoles) sends a listing's role
// holders and progress inside its "xiezuo" object, as the server does;
// other replies send them as columns of their own.
void appendRow(QByteArray &out, sqlite3_stmt *row, const QVector<ReplyColumn> &columns, bool nestRoles)
{
    out += '{';
    QByteArray xiezuo;
    bool first = true;
    for (int i = 0; i < columns.size(); ++i) {
        const ReplyColumn::Form form = columns.at(i).form;
        if (nestRoles && (form == ReplyColumn::Role || form == ReplyColumn::Progress)) {
            const int size = sqlite3_column_bytes(row, i);
            const auto *value = reinterpret_cast<const char *>(sqlite3_column_text(row, i));
            if (form == ReplyColumn::Progress) {
                xiezuo += xiezuo.isEmpty() ? "" : ",";
                xiezuo += columns.at(i).jsonKey;
                appendInteger(xiezuo, sqlite3_column_int64(row, i));
            } else if (value && size >= 2 && value[0] == '{' && value[size - 1] == '}') {
                // The stand-in's own stored object text goes out as it is.
                xiezuo += xiezuo.isEmpty() ? "" : ",";
                xiezuo += columns.at(i).jsonKey;
                xiezuo.append(value, size);
            }
            continue;
        }
        if (!first)
            out += ',';
        first = false;
        out += columns.at(i).jsonKey;
        const auto text = [row, i] { return reinterpret_cast<const char *>(sqlite3_column_text(row, i)); };
        switch (columns.at(i).form) {
        case ReplyColumn::Int:
            appendInteger(out, sqlite3_column_int64(row, i));
            break;
        case ReplyColumn::Real: {
            const double number = sqlite3_column_double(row, i);
            if (!std::isfinite(number))
                out += '0';
            else if (number == std::trunc(number) && std::abs(number) < 1e15)
                appendInteger(out, qint64(number));   // 1000000, not 1e+06
            else
                out += QByteArray::number(number, 'g', QLocale::FloatingPointShortest);
            break;
        }
        case ReplyColumn::Text: {
            const char *value = text();
            appendJsonString(out, value ? value : "", sqlite3_column_bytes(row, i));
            break;
        }
        case ReplyColumn::Time: {
            const char *value = text();
            appendServerTime(out, value ? value : "", sqlite3_column_bytes(row, i));
            break;
        }
        case ReplyColumn::JsonArray: {
            const char *value = text();
            const QJsonDocument document =
                QJsonDocument::fromJson(QByteArray::fromRawData(value ? value : "", sqlite3_column_bytes(row, i)));
            out += document.isArray() ? document.toJson(QJsonDocument::Compact) : QByteArray("[]");
            break;
        }
        case ReplyColumn::Role: {
            const char *value = text();
            appendJsonString(out, value ? value : "", sqlite3_column_bytes(row, i));
            break;
        }
        case ReplyColumn::Progress:
            appendInteger(out, sqlite3_column_int64(row, i));
            break;
        }
    }
    if (!xiezuo.isEmpty()) {
        out += first ? "" : ",";
        out += "\"xiezuo\":{" + xiezuo + '}';
    }
    out += '}';
}

Reply envelopeText(const QByteArray &data)
{
    Reply reply;
    reply.body = "{\"code\":200,\"data\":" + data + ",\"message\":\"\"}";
    return reply;
}

QString selectList(const QVector<ReplyColumn> &columns)
{
    QStringList names;
    for (const ReplyColumn &column : columns)
        names << QLatin1Char('"') + column.key + QLatin1Char('"');
    return names.join(QLatin1Char(','));
}

QJsonValue parsedJson(const QString &text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (document.isArray())
        return document.array();
    if (document.isObject())
        return document.object();
    return QJsonValue();
}

// The branding a manager stored with app/guanming (table acbrand, made by
// the app centre's routes): the client keeps what the sign-in sends and
// clears it when "en" is false, so a stored brand must come back here.
QJsonObject brandingOf(DemoConnection &connection, int company)
{
    QJsonObject brand{{"en", false},        {"name", QString()},     {"logo1", QString()}, {"logo2", QString()},
                      {"startpage", QString()}, {"icophoto", QString()}, {"havedesktop", false}};
    QSqlQuery query(connection.database());
    query.prepare(QStringLiteral("select key, value from acbrand where companyid = ?"));
    query.addBindValue(company);
    if (company <= 0 || !query.exec())
        return brand;
    while (query.next()) {
        const QString key = query.value(0).toString();
        const QString field = key == QLatin1String("startphoto") ? QStringLiteral("startpage") : key;
        if (!brand.contains(field) || field == QLatin1String("en") || field == QLatin1String("havedesktop"))
            continue;
        brand.insert(field, query.value(1).toString());
        brand.insert(QStringLiteral("en"), true);
        if (field == QLatin1String("icophoto"))
            brand.insert(QStringLiteral("havedesktop"), true);
    }
    return brand;
}

} // namespace

namespace detail {

QVector<ReplyColumn> houseReplyColumns()
{
    return replyColumns(CompanySQLConfig_DataSqltable::houseColumns(), false);
}

QVector<ReplyColumn> communityReplyColumns()
{
    return replyColumns(CompanySQLConfig_DataSqltable::communityColumns(), true);
}

Reply notSignedIn()
{
    return Reply::envelope(400, QJsonValue(QJsonValue::Null), QStringLiteral("登录已失效，请重新登录"));
}

Reply failed(const QString &message)
{
    return Reply::envelope(500, QJsonValue(QJsonValue::Null), message);
}

Reply refused(const QString &message)
{
    return Reply::envelope(405, QJsonValue(QJsonValue::Null), message);
}

Reply done(const QJsonValue &data, const QString &message)
{
    return Reply::envelope(200, data, message);
}

staffrights::JobReach jobReach(DemoConnection &connection, qint64 company, qint64 jobId, const QSet<int> &unlisted)
{
    QSqlQuery query(connection.database());
    if (jobId <= 0
        || !runQuery(query, QStringLiteral("select ismanager from job where id = ? and companyid = ?"), {jobId, company})
        || !query.next())
        return staffrights::JobReach();
    if (query.value(0).toInt() == 1)
        return staffrights::JobReach::everything();
    if (!runQuery(query, QStringLiteral("select itemid, range from jobright where jobid = ? and selected = 1 order by itemid"),
                  {jobId}))
        return staffrights::JobReach();
    staffrights::JobReach reach = staffrights::JobReach::holding();
    while (query.next()) {
        const int item = query.value(0).toInt();
        const demosettings::RightItem *known = demosettings::rightItem(item);
        if (unlisted.contains(item))
            continue;
        // An item the catalogue gives no range keeps 0 in its column.
        reach.hold(item, known && known->ranges == demosettings::RangeKind::None ? -1 : query.value(1).toInt());
    }
    return reach;
}

bool hasRight(DemoConnection &connection, const QVariantMap &user, int item)
{
    if (user.value(QStringLiteral("ismanager")).toInt() == 1)
        return true;
    QSqlQuery query(connection.database());
    return runQuery(query, QStringLiteral("select selected from jobright where jobid = ? and itemid = ?"),
                    {user.value(QStringLiteral("jobid")), item})
           && query.next() && query.value(0).toInt() == 1;
}

bool hasRightWithSection(DemoConnection &connection, const QVariantMap &user, int item, const QString &section)
{
    if (user.value(QStringLiteral("ismanager")).toInt() == 1)
        return true;
    QSqlQuery query(connection.database());
    return runQuery(query, QStringLiteral("select selected, sons from jobright where jobid = ? and itemid = ?"),
                    {user.value(QStringLiteral("jobid")), item})
           && query.next() && query.value(0).toInt() == 1
           && query.value(1).toString().split(QLatin1Char(',')).contains(section);
}

bool metaSet(DemoConnection &connection, const char *key)
{
    QSqlQuery query(connection.database());
    return runQuery(query, QStringLiteral("select value from meta where key = ?"), {QLatin1String(key)}) && query.next();
}

bool setMeta(DemoConnection &connection, const char *key, QString *error)
{
    QSqlQuery query(connection.database());
    return runQuery(query, QStringLiteral("insert or replace into meta(key, value) values(?, '1')"), {QLatin1String(key)},
                    error);
}

bool writeOnce(DemoConnection &connection, const char *key, QString *error, const std::function<bool()> &work)
{
    if (metaSet(connection, key))
        return true;
    const demotime::ClockAt clock(companySeconds(connection));
    QSqlDatabase db = connection.database();
    beginWork(db);
    bool ok = work() && setMeta(connection, key, error);
    if (ok && !commitWork(db)) {
        if (error)
            *error = db.lastError().text();
        ok = false;
    }
    if (!ok)
        rollbackWork(db);
    return ok;
}

qint64 companySeconds(DemoConnection &connection)
{
    QSqlQuery q(connection.database());
    if (runQuery(q, QStringLiteral("select value from meta where key = 'now'")) && q.next()) {
        const qint64 seconds = demotime::parse(q.value(0).toString());
        if (seconds >= 0)
            return seconds;
    }
    return demotime::nowSeconds();
}

QDate companyDay(DemoConnection &connection)
{
    return QDateTime::fromSecsSinceEpoch(companySeconds(connection), Qt::UTC).date();
}

qint64 positiveId(const Request &request, const QString &name)
{
    qint64 id = 0;
    return jsonfields::readWhole64(QJsonValue(request.field(name)), &id) && id > 0 ? id : 0;
}

int positiveIntId(const Request &request, const QString &name)
{
    const qint64 id = positiveId(request, name);
    return id <= std::numeric_limits<int>::max() ? int(id) : 0;
}

bool idFieldsWellFormed(const Request &request, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        const QString value = request.field(QLatin1String(name));
        qint64 id = 0;
        if (!value.trimmed().isEmpty() && (!jsonfields::readWhole64(QJsonValue(value), &id) || id < 0))
            return false;
    }
    return true;
}

Reply malformedId()
{
    return refused(QStringLiteral("参数错误"));
}

QString viewingReminderProblem(DemoConnection &connection, const Request &request, int companyId, QString *remindTime)
{
    const QDate date = QDate::fromString(request.field(QStringLiteral("startdate")), QStringLiteral("yyyy-MM-dd"));
    bool hourOk = false;
    bool minuteOk = false;
    const int hour = request.field(QStringLiteral("starthour")).toInt(&hourOk);
    const int minute = request.field(QStringLiteral("startminute")).toInt(&minuteOk);
    if (!date.isValid() || !hourOk || !minuteOk || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return QStringLiteral("提醒时间有误");
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select 1 from staff where id = ? and companyid = ? and state = 1"),
                  {request.field(QStringLiteral("tixinguserid")).toInt(), companyId})
        || !query.next())
        return QStringLiteral("请选择提醒对象");
    if (remindTime)
        *remindTime = QDateTime(date, QTime(hour, minute)).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    return QString();
}

ListPage listPageOf(const Request &request, int size, int largest)
{
    ListPage page;
    if (!request.hasField(QStringLiteral("pageindex")) && !request.hasField(QStringLiteral("pagesize"))) {
        page.whole = true;
        page.size = std::numeric_limits<int>::max();
        return page;
    }
    page.index = qMax(1, positiveIntId(request, QStringLiteral("pageindex")));
    const int asked = positiveIntId(request, QStringLiteral("pagesize"));
    page.size = qMin(asked > 0 ? asked : size, largest);
    return page;
}

QJsonArray rowsOf(const QJsonArray &rows, const ListPage &page)
{
    QJsonArray part;
    for (qint64 i = page.offset(); i < rows.size() && page.holds(i); ++i)
        part.append(rows.at(int(i)));
    return part;
}

QList<int> areaStores(const QVariantMap &user)
{
    QList<int> ids;
    for (const QString &part : user.value(QStringLiteral("quyustore")).toString().split(QLatin1Char(','))) {
        const int id = part.trimmed().toInt();
        if (id > 0)
            ids << id;
    }
    return ids;
}

QString requestHost(const Request &request)
{
    static const QRegularExpression plainHost(
        QStringLiteral("^[A-Za-z0-9.\\-]+(:[0-9]{1,5})?$|^\\[[0-9A-Fa-f:.]+\\](:[0-9]{1,5})?$"));
    QString host = QString::fromLatin1(request.header("Host")).trimmed();
    if (!plainHost.match(host).hasMatch())
        host = QStringLiteral("127.0.0.1");
    return host;
}

QString requestRoot(const Request &request)
{
    return QStringLiteral("http://%1/").arg(requestHost(request));
}

QString withRequestRoot(const QString &stored, const Request &request)
{
    return QString(stored).replace(QStringLiteral("{root}"), requestRoot(request));
}

QString earlierRootsMarked(const QString &text)
{
    // The loopback root of any port, slashes escaped or not, in front of a
    // path the stand-in serves (every folder of its own files, the pictures
    // and videos of the listing and estate pages among them): a link to a
    // site of the user's own on a local port stays as it is.
    static const QRegularExpression earlierRoot(
        QStringLiteral("http:\\\\?/\\\\?/(?:127\\.0\\.0\\.1|localhost):[0-9]{1,5}\\\\?/"
                       "(?=(?:files|detailfiles|appicon|notice|anxuan|map|econtractfiles|rolefiles|demo)\\\\?/)"),
        QRegularExpression::CaseInsensitiveOption);
    if (!text.contains(QLatin1String("127.0.0.1:")) && !text.contains(QLatin1String("localhost:"), Qt::CaseInsensitive))
        return text;
    return QString(text).replace(earlierRoot, QStringLiteral("{root}"));
}

QString storedAddress(const QString &sent, const Request &request)
{
    const QString root = requestRoot(request);
    QString escaped = root;
    escaped.replace(QLatin1Char('/'), QStringLiteral("\\/"));
    return earlierRootsMarked(QString(sent)
                                  .replace(root, QStringLiteral("{root}"), Qt::CaseInsensitive)
                                  .replace(escaped, QStringLiteral("{root}"), Qt::CaseInsensitive));
}

namespace {

// The suffixes a kept file's address may carry; each has its route.
const char *const kKeptSuffixes[] = {"svg", "png", "jpg", "ico", "mp4", "pdf", "bin"};

} // namespace

QString keepFile(DemoConnection &connection, const QByteArray &data, const QString &contentType, const QString &suffix,
                 QString *error)
{
    QSqlQuery query(connection.database());
    const QString token = QString::number(QRandomGenerator::global()->generate64(), 36);
    if (!runQuery(query, QStringLiteral("create table if not exists estatephoto(id integer primary key autoincrement, "
                                        "token varchar, type varchar, data blob)"), {}, error)
        || !runQuery(query, QStringLiteral("insert into estatephoto(token, type, data) values(?, ?, ?)"),
                     {token, contentType, data}, error))
        return QString();
    bool known = false;
    for (const char *kept : kKeptSuffixes)
        known = known || suffix == QLatin1String(kept);
    return QStringLiteral("{root}files/estatephoto.%1?id=%2&key=%3")
        .arg(known ? suffix : QStringLiteral("bin"), QString::number(query.lastInsertId().toInt()), token);
}

QString joinedStaff(const QString &alias)
{
    return QStringLiteral("%1state = 1 and %1id not in (select staffid from staffadmin where status <> '已加入')")
        .arg(alias);
}

void answerAddressesOf(const Request &request, Reply &reply)
{
    // Only text: a picture or the company file is answered byte for byte.
    if (!reply.contentType.startsWith("application/json") && !reply.contentType.startsWith("text/"))
        return;
    if (reply.body.contains("{root}"))
        reply.body.replace("{root}", requestRoot(request).toUtf8());
}

QByteArray toneWav(double pitch, int seconds)
{
    const int rate = 8000;
    const int samples = rate * qMax(1, seconds);
    QByteArray data(samples * 2, Qt::Uninitialized);
    for (int i = 0; i < samples; ++i) {
        const qint16 v = qint16(8000 * std::sin(2 * M_PI * pitch * i / rate));
        qToLittleEndian(v, data.data() + 2 * i);
    }
    QByteArray wav("RIFF");
    auto add32 = [&wav](quint32 v) { char b[4]; qToLittleEndian(v, b); wav.append(b, 4); };
    auto add16 = [&wav](quint16 v) { char b[2]; qToLittleEndian(v, b); wav.append(b, 2); };
    add32(36 + data.size());
    wav += "WAVEfmt ";
    add32(16);
    add16(1);
    add16(1);
    add32(rate);
    add32(rate * 2);
    add16(2);
    add16(16);
    wav += "data";
    add32(data.size());
    return wav + data;
}

} // namespace detail

bool DemoCompany::Private::load(QString *error)
{
    return withDb([this, error](DemoConnection &connection) {
        if (!connection.isOpen()) {
            if (error)
                *error = connection.errorText();
            return false;
        }
        QSqlQuery query(connection.database());
        if (!query.exec(QStringLiteral("select key, value from meta"))) {
            if (error)
                *error = QStringLiteral("no demo company: %1").arg(query.lastError().text());
            return false;
        }
        QHash<QString, QString> meta;
        while (query.next())
            meta.insert(query.value(0).toString(), query.value(1).toString());
        if (meta.value(QStringLiteral("generator")).isEmpty()) {
            if (error)
                *error = QStringLiteral("no demo company in %1").arg(path);
            return false;
        }
        if (meta.value(QStringLiteral("generator")).toInt() != DemoGenerator::kVersion) {
            if (error)
                *error = QStringLiteral("the demo company in %1 was made by an older stand-in").arg(path);
            return false;
        }
        options.seed = meta.value(QStringLiteral("seed")).toULongLong();
        options.listings = meta.value(QStringLiteral("listings")).toInt();
        options.estates = meta.value(QStringLiteral("estates")).toInt();
        options.stores = meta.value(QStringLiteral("stores")).toInt();
        options.staffPerStore = meta.value(QStringLiteral("staffperstore")).toInt();
        const qint64 generatedAt = demotime::parse(meta.value(QStringLiteral("now")));
        options.now = QDateTime::fromSecsSinceEpoch(generatedAt, Qt::UTC);
        options.now.setTimeSpec(Qt::LocalTime);
        companyId = meta.value(QStringLiteral("companyid")).toInt();
        cityId = meta.value(QStringLiteral("cityid")).toInt();
        companyName = meta.value(QStringLiteral("companyname"));
        shortName = meta.value(QStringLiteral("shortname"));
        servicePhone = meta.value(QStringLiteral("servicephone"));
        companyTel = meta.value(QStringLiteral("companytel"));

        lastStamp = generatedAt;
        if (query.exec(QStringLiteral("select max(lasttime) from house union all select max(lasttime) from "
                                      "community union all select max(deltime) from deleted"))) {
            while (query.next())
                lastStamp = qMax(lastStamp, demotime::parse(query.value(0).toString()));
        }
        query.finish();
        // One line a family, each ending in a comma, so families add theirs
        // without touching another's.
        using Prepare = bool (Private::*)(DemoConnection &, QString *);
        static const Prepare steps[] = {
            &Private::upgradeSchema,
            &Private::prepareWorkbench,
            &Private::prepareHouseBook,
            &Private::prepareHouseBookSettings,
            &Private::prepareEstates,
            &Private::prepareEstateForms,
            &Private::prepareBuildings,
            &Private::prepareHouseDetailPages,
            &Private::prepareCustomers,
            &Private::prepareRoleRecords,
            &Private::prepareCustomerForms,
            &Private::prepareContracts,
            &Private::seedContractDemo,
            &Private::prepareEContracts,
            &Private::prepareEContractPhotos,
            &Private::prepareNewHouses,
            &Private::prepareEContractForms,
            &Private::prepareNewHouseSales,
            &Private::prepareNewHouseAlbums,
            &Private::prepareSalesControl,
            &Private::prepareReports,
            &Private::prepareHouseCircle,
            &Private::prepareCloud,
            &Private::prepareCityListings,
            &Private::prepareOwnerData,
            &Private::preparePortal,
            &Private::prepareCallService,
            &Private::prepareMicroSite,
            &Private::prepareSiteLeads,
            &Private::prepareFinance,
            &Private::prepareAppCenter,
            &Private::prepareCompanyAdmin,
            &Private::preparePersonalFigures,
            &Private::prepareDayWork,
            &Private::preparePersonalPages,
            &Private::markEarlierAddresses,
        };
        const demotime::ClockAt clock(generatedAt);
        for (Prepare step : steps) {
            if (!(this->*step)(connection, error))
                return false;
        }
        return seedRecordIds(connection, error);
    });
}

bool DemoCompany::Private::seedRecordIds(DemoConnection &connection, QString *error)
{
    // Each table's last id as it stands when the sequence first meets it:
    // for the listings and estates also those deleted or merged away, which
    // the synchronisation still names.
    QSqlDatabase db = connection.database();
    QSqlQuery query(db);
    if (!runQuery(query, QStringLiteral("create table if not exists idsequence(name varchar primary key, last int)"),
                  {}, error))
        return false;
    beginWork(db);
    bool ok = true;
    for (const QString &table : db.tables()) {
        if (!ok || table == QLatin1String("idsequence") || !db.record(table).contains(QStringLiteral("id")))
            continue;
        const int kind = table == QLatin1String("house") ? 0 : table == QLatin1String("community") ? 1 : -1;
        ok = runQuery(query, QStringLiteral("insert or ignore into idsequence(name, last) select ?, max(coalesce("
                                            "(select max(id) from \"%1\"), 0), coalesce((select max(id) from "
                                            "deleted where kind = ?), 0))")
                                 .arg(table),
                      {table, kind}, error);
    }
    if (!ok || !commitWork(db)) {
        rollbackWork(db);
        return false;
    }
    return true;
}

bool DemoCompany::Private::upgradeSchema(DemoConnection &connection, QString *error)
{
    QSqlDatabase db = connection.database();
    auto hasColumn = [&db](const QString &table) { return db.record(table).contains(QStringLiteral("companyid")); };
    if (db.tables().contains(QStringLiteral("company")) && hasColumn(QStringLiteral("staff"))
        && hasColumn(QStringLiteral("store")))
        return true;

    QSqlQuery query(db);
    auto run = [&query, error](const QString &sql, const QVariantList &values = QVariantList()) {
        return runQuery(query, sql, values, error);
    };
    beginWork(db);
    bool ok = run(QStringLiteral("create table if not exists company(id int primary key, name varchar, "
                                 "shortname varchar, cityid int, district varchar, address varchar, "
                                 "createtime varchar)"))
              && run(QStringLiteral("insert or ignore into company values(?,?,?,?,?,?,?)"),
                     {companyId, companyName, shortName, cityId, QString(), QString(),
                      QString::fromLatin1(demotime::fixed(demotime::wallSeconds(options.now)))});
    for (const QString &table : {QStringLiteral("staff"), QStringLiteral("store")}) {
        if (ok && !hasColumn(table)) {
            ok = run(QStringLiteral("alter table %1 add column companyid int not null default 0").arg(table))
                 && run(QStringLiteral("update %1 set companyid = ?").arg(table), {companyId});
        }
    }
    if (!ok || !commitWork(db)) {
        rollbackWork(db);
        return false;
    }
    return true;
}

bool DemoCompany::Private::markEarlierAddresses(DemoConnection &connection, QString *error)
{
    // Once for each list of served folders: a database marked while the
    // listing and estate pages' folder was left out is marked again.
    return markEarlierAddresses(connection, "earlieraddresses", error)
           && markEarlierAddresses(connection, "earlieraddresses-detailfiles", error);
}

bool DemoCompany::Private::markEarlierAddresses(DemoConnection &connection, const char *key, QString *error)
{
    return writeOnce(connection, key, error, [&] {
        QSqlDatabase db = connection.database();
        QSqlQuery query(db);
        QSqlQuery update(db);
        const QStringList tables = db.tables();
        for (const QString &table : tables) {
            const QSqlRecord columns = db.record(table);
            for (int i = 0; i < columns.count(); ++i) {
                const QString column = columns.fieldName(i);
                // Only text values: a kept file's bytes stay as they are.
                if (!runQuery(query, QStringLiteral("select rowid, \"%2\" from \"%1\" where typeof(\"%2\") = 'text' "
                                                    "and (instr(\"%2\", '127.0.0.1:') > 0 "
                                                    "or instr(lower(\"%2\"), 'localhost:') > 0)")
                                         .arg(table, column),
                              {}, error))
                    return false;
                QList<QPair<QVariant, QString>> changed;
                while (query.next()) {
                    const QString text = query.value(1).toString();
                    const QString marked = earlierRootsMarked(text);
                    if (marked != text)
                        changed.append({query.value(0), marked});
                }
                query.finish();
                for (const auto &row : qAsConst(changed)) {
                    if (!runQuery(update, QStringLiteral("update \"%1\" set \"%2\" = ? where rowid = ?").arg(table, column),
                                  {row.second, row.first}, error))
                        return false;
                }
            }
        }
        return true;
    });
}

qint64 DemoCompany::Private::nextStamp()
{
    lastStamp = qMax(demotime::nowSeconds(), lastStamp + 1);
    return lastStamp;
}

bool DemoCompany::Private::writeSnapshot(DemoConnection &connection, QString *error)
{
    fileDir = std::make_unique<QTemporaryDir>();
    if (!fileDir->isValid()) {
        if (error)
            *error = fileDir->errorString();
        return false;
    }
    return DemoCompanyFile::write(connection, fileDir->filePath(QStringLiteral("company.db")), companyId,
                                  kCompanyFileBuilding, WireIds(idsFrom), error);
}

QVariantMap DemoCompany::Private::staffRecord(DemoConnection &connection, const QString &phone) const
{
    QSqlQuery query(connection.database());
    query.prepare(QStringLiteral("select staff.id, staff.name, staff.phone, staff.storeid, store.name, "
                                 "staff.jobid, job.name, job.ismanager, staff.headerphoto, staff.quyustore, "
                                 "staff.money, staff.salt, staff.password, staff.companyid, company.name, "
                                 "company.shortname, company.cityid from staff "
                                 "left join store on store.id = staff.storeid "
                                 "left join job on job.id = staff.jobid "
                                 "left join company on company.id = staff.companyid "
                                 "where staff.phone = ? and staff.state = 1"));
    query.addBindValue(phone);
    if (phone.isEmpty() || !query.exec() || !query.next())
        return QVariantMap();
    const QStringList keys{"id",         "name",      "phone", "storeid",   "storename",   "jobid",
                           "jobname",    "ismanager", "headerphoto", "quyustore", "money", "salt",
                           "password",   "companyid", "companyname", "shortname", "companycity"};
    QVariantMap staff;
    for (int i = 0; i < keys.size(); ++i)
        staff.insert(keys.at(i), query.value(i));
    return staff;
}

QVariantMap DemoCompany::Private::userOf(DemoConnection &connection, const Request &request) const
{
    const QString phone = resolver ? resolver(request) : QString::fromLatin1(DemoGenerator::kDemoPhone);
    return staffRecord(connection, phone);
}

bool DemoCompany::Private::inDemoCompany(const QVariantMap &user) const
{
    return user.value(QStringLiteral("companyid")).toInt() == companyId;
}

Reply DemoCompany::Private::asMemberOf(const Request &request, bool anyCompany, const MemberWork &work) const
{
    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        if (anyCompany ? user.value(QStringLiteral("companyid")).toInt() <= 0 : !inDemoCompany(user))
            return refused(QStringLiteral("您还没有加入公司"));
        return work(connection, user);
    });
}

Reply DemoCompany::Private::asCompanyMember(const Request &request, const MemberWork &work) const
{
    return asMemberOf(request, false, work);
}

Reply DemoCompany::Private::asAnyCompanyMember(const Request &request, const MemberWork &work) const
{
    return asMemberOf(request, true, work);
}

void DemoCompany::Private::routeOfMembers(StandinServer &server, const char *path, bool anyCompany,
                                          MemberRoute work) const
{
    const Private *self = this;
    server.setHandler(QLatin1String(path), [self, anyCompany, work](const Request &request) {
        return self->asMemberOf(request, anyCompany, [&](DemoConnection &connection, const QVariantMap &user) {
            return work(connection, user, request);
        });
    });
}

void DemoCompany::Private::memberRoute(StandinServer &server, const char *path, MemberRoute work) const
{
    routeOfMembers(server, path, false, std::move(work));
}

void DemoCompany::Private::companyRoute(StandinServer &server, const char *path, MemberRoute work) const
{
    routeOfMembers(server, path, true, std::move(work));
}

bool DemoCompany::Private::ownsProject(DemoConnection &connection, int id) const
{
    QSqlQuery query(connection.database());
    return id > 0
           && runQuery(query, QStringLiteral("select 1 from nhproject where id = ? and companyid = ?"), {id, companyId})
           && query.next();
}

void DemoCompany::Private::page(QByteArray &rows, DemoConnection &connection, Kind kind, const QString &since,
                                int pageIndex, bool &more)
{
    const QVector<ReplyColumn> &columns = kind == ListingKind ? houseColumns : communityColumns;
    const QString table = kind == ListingKind ? QStringLiteral("house") : QStringLiteral("community");
    const QString cursorKey = QStringLiteral("%1|%2|").arg(int(kind)).arg(since);
    const auto previous = cursors.constFind(cursorKey + QString::number(pageIndex - 1));
    const bool continues = pageIndex > 1 && previous != cursors.constEnd();

    // A continuing page starts its index walk at the cursor (every row after
    // it is after `since` too); with "lasttime > since" beside it, SQLite
    // walks from `since` and each page costs more than the one before.
    QString sql = QStringLiteral("select %1 from %2 where ").arg(selectList(columns), table);
    sql += continues ? QStringLiteral("lasttime >= ? and (lasttime, id) > (?, ?)") : QStringLiteral("lasttime > ?");
    sql += QStringLiteral(" order by lasttime, id limit ?");
    if (pageIndex > 1 && !continues)
        sql += QStringLiteral(" offset ?");

    RawStatement query(connection.handle(), sql.toUtf8());
    if (!query.isValid())
        throw std::runtime_error(query.errorText().toStdString());
    int position = 0;
    const QByteArray sinceText = since.toUtf8();
    QByteArray previousTime;
    if (continues) {
        previousTime = previous->first.toUtf8();
        query.bindText(position++, previousTime);
        query.bindText(position++, previousTime);
        query.bindInt(position++, previous->second);
    } else {
        query.bindText(position++, sinceText);
    }
    query.bindInt(position++, pageSize + 1);
    if (pageIndex > 1 && !continues)
        query.bindInt(position++, qint64(pageIndex - 1) * pageSize);

    rows += '[';
    int count = 0;
    QPair<QString, qint64> last;
    const int lasttimeColumn = int(std::find_if(columns.begin(), columns.end(), [](const ReplyColumn &c) {
                                       return c.key == QLatin1String("lasttime");
                                   }) - columns.begin());
    while (query.nextRow()) {
        if (count == pageSize) {
            more = true;
            break;
        }
        if (count++ > 0)
            rows += ',';
        sqlite3_stmt *row = query.statement();
        appendRow(rows, row, columns, kind == ListingKind);
        last = {QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(row, lasttimeColumn))),
                sqlite3_column_int64(row, 0)};
    }
    if (query.failed())
        throw std::runtime_error(query.errorText().toStdString());
    rows += ']';
    if (cursors.size() > 4096)
        cursors.clear();
    if (count > 0)
        cursors.insert(cursorKey + QString::number(pageIndex), last);
    else if (continues)
        cursors.insert(cursorKey + QString::number(pageIndex), *previous);
}

QString DemoCompany::Private::deletedSince(DemoConnection &connection, Kind kind, const QString &since) const
{
    QSqlQuery query(connection.database());
    query.prepare(QStringLiteral("select id from deleted where kind = ? and deltime > ? order by deltime, id"));
    query.addBindValue(int(kind));
    query.addBindValue(since);
    QStringList ids;
    if (query.exec()) {
        while (query.next())
            ids << query.value(0).toString();
    }
    return ids.join(QLatin1Char(','));
}

quint64 DemoCompany::Private::nextInstance()
{
    static std::atomic<quint64> counter{0};
    return ++counter;
}

DemoConnection *DemoCompany::Private::threadConnection() const
{
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        return nullptr;
    thread_local std::map<quint64, std::unique_ptr<DemoConnection>> kept;
    std::unique_ptr<DemoConnection> &connection = kept[instance];
    if (!connection)
        connection = std::make_unique<DemoConnection>(target);
    return connection.get();
}

Reply DemoCompany::Private::runRoute(const Request &request, const Handler &handler)
{
    std::unique_lock<std::recursive_mutex> lock(mutex);
    if (routeConnection)   // already inside a route on this thread
        return handler(request);
    std::unique_ptr<DemoConnection> own;
    DemoConnection *connection = threadConnection();
    if (!connection) {
        own = std::make_unique<DemoConnection>(target);
        connection = own.get();
    }
    if (!connection->exec(QStringLiteral("savepoint route")))
        return handler(request);
    routeConnection = connection;
    keepRefused = false;
    sqlite3 *handle = connection->handle();
    const int changesBefore = handle ? sqlite3_total_changes(handle) : 0;
    const auto end = [&](bool undo) {
        if (undo)
            connection->exec(QStringLiteral("rollback to route"));
        connection->exec(QStringLiteral("release route"));
        routeConnection = nullptr;
    };
    Reply reply;
    try {
        if (refusedBeforeRoute(*connection, request, &reply)) {
            end(false);
            return reply;
        }
        reply = handler(request);
    } catch (...) {
        end(true);
        throw;
    }
    const bool wrote = !handle || sqlite3_total_changes(handle) != changesBefore;
    if (wrote) {
        std::lock_guard<std::mutex> readsLock(request.reads->mutex);
        request.reads->wrote = true;
    }
    if (wrote && !keepRefused && reply.code() == 200 && refusedWrites(*connection, request, &reply)) {
        end(true);
        return reply;
    }
    end(wrote && !keepRefused && reply.code() != 200);
    return reply;
}

void DemoCompany::Private::keepWritesOfRefusal() const
{
    keepRefused = true;
}

Reply DemoCompany::Private::syncPage(const Request &request)
{
    bool numeric = false;
    int pageIndex = request.field(QStringLiteral("pageindex")).toInt(&numeric);
    if (!numeric || pageIndex < 1)
        pageIndex = 1;
    const qint64 sinceSeconds = demotime::parse(request.field(QStringLiteral("lasttime")));
    // A time that does not read asks for everything (an empty text, not a
    // null one, which would bind as NULL and match nothing).
    const QString since = sinceSeconds < 0 ? QStringLiteral("") : QString::fromLatin1(demotime::fixed(sinceSeconds));

    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        if (!inDemoCompany(user)) {
            return envelopeText("{\"housebook\":[],\"community\":[],\"nextpage\":false,\"dels\":\"\","
                                "\"communitydels\":\"\",\"collection\":\"\","
                                "\"newremindinfo\":\"\"}");
        }
        bool more = false;
        // The whole reply in one buffer: a page is a megabyte or two, and
        // every copy of it costs the allocator a sweep of its free lists.
        Reply reply;
        QByteArray &data = reply.body;
        data.reserve(pageSize * 4096);
        // "nextpage" leads, so a client learns of the next page from the
        // first bytes; it reads "false" until a page turns out to have more.
        data += "{\"code\":200,\"data\":{\"nextpage\":";
        const int flagAt = data.size();
        data += "false,\"housebook\":";
        page(data, connection, ListingKind, since, pageIndex, more);
        data += ",\"community\":";
        page(data, connection, EstateKind, since, pageIndex, more);
        if (more)
            data.replace(flagAt, 5, "true ");
        if (pageIndex == 1) {
            QSqlQuery lists(connection.database());
            // The browse history is the client's own (opening a listing
            // tells the server nothing of it): no "history" is sent, so a
            // synchronisation leaves the client's as it is.
            lists.prepare(QStringLiteral("select collection from userlist where staffid = ?"));
            lists.addBindValue(user.value(QStringLiteral("id")));
            const bool found = lists.exec() && lists.next();
            const QList<QPair<const char *, QString>> texts{
                {"dels", deletedSince(connection, ListingKind, since)},
                {"communitydels", deletedSince(connection, EstateKind, since)},
                {"collection", found ? lists.value(0).toString() : QString()},
                // The alert page lists what meets the alert setting now.
                {"newremindinfo", alertListings(connection, user)},
            };
            for (const auto &text : texts) {
                data += ",\"" + QByteArray(text.first) + "\":";
                appendJsonString(data, text.second.toUtf8());
            }
        }
        data += "},\"message\":\"\"}";
        return reply;
    });
}

Reply DemoCompany::Private::backfill(const Request &request)
{
    // Only names of the column lists reach the statement.
    auto requested = [](const QString &keys, const QVector<ReplyColumn> &columns) {
        QVector<ReplyColumn> chosen{columns.first()};
        const QStringList names = keys.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const ReplyColumn &column : columns) {
            if (column.key != QLatin1String("id") && names.contains(column.key))
                chosen.append(column);
        }
        return chosen;
    };
    const QVector<ReplyColumn> house = requested(request.field(QStringLiteral("housekey")), houseColumns);
    const QVector<ReplyColumn> community =
        requested(request.field(QStringLiteral("communitykey")), communityColumns);

    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        const bool holdsListings = inDemoCompany(user);
        auto rows = [&connection, holdsListings](const QString &table, const QVector<ReplyColumn> &columns) {
            QByteArray list = "[";
            if (columns.size() < 2 || !holdsListings)
                return list + ']';
            RawStatement query(connection.handle(),
                               QStringLiteral("select %1 from %2 order by id").arg(selectList(columns), table).toUtf8());
            if (!query.isValid())
                throw std::runtime_error(query.errorText().toStdString());
            bool first = true;
            while (query.nextRow()) {
                if (!first)
                    list += ',';
                first = false;
                appendRow(list, query.statement(), columns, false);
            }
            if (query.failed())
                throw std::runtime_error(query.errorText().toStdString());
            return list + ']';
        };
        return envelopeText("{\"housebook\":" + rows(QStringLiteral("house"), house) + ",\"community\":"
                            + rows(QStringLiteral("community"), community) + '}');
    });
}

Reply DemoCompany::Private::checkCompanyFile(const Request &request)
{
    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        // A client whose store was built from this file already needs none.
        const bool holdsIt = request.field(QStringLiteral("building")) == QString::number(kCompanyFileBuilding);
        if (!offerFile || !inDemoCompany(user) || holdsIt)
            return Reply::envelope(200, QString());
        QString error;
        if (!fileDir && !writeSnapshot(connection, &error))
            return failed(error);
        QString host = QString::fromUtf8(request.header("Host"));
        if (host.isEmpty())
            host = QStringLiteral("127.0.0.1");
        return Reply::envelope(200, QStringLiteral("http://%1/%2").arg(host, companyFileName()));
    });
}

Reply DemoCompany::Private::companyFile(const Request &request)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    if (!fileDir || !QFile::exists(fileDir->filePath(QStringLiteral("company.db"))))
        return Reply::raw(404, "no company file has been offered");
    // The snapshot keeps the mark of the root; each download gets a copy
    // with the addresses under the root it came to.
    const QString served = fileDir->filePath(QStringLiteral("served.db"));
    QFile::remove(served);
    QString error;
    if (!QFile::copy(fileDir->filePath(QStringLiteral("company.db")), served)
        || !DemoCompanyFile::fillRoot(served, requestRoot(request), &error))
        return Reply::raw(500, error.toUtf8());
    QFile file(served);
    if (!file.open(QIODevice::ReadOnly))
        return Reply::raw(500, "cannot read the company file");
    const QByteArray bytes = file.readAll();
    file.close();
    QFile::remove(served);
    return Reply::raw(200, bytes, "application/octet-stream");
}

Reply DemoCompany::Private::storedSetting(const Request &request, const QString &path)
{
    return withDb([&](DemoConnection &connection) {
        if (userOf(connection, request).isEmpty())
            return notSignedIn();
        QSqlQuery query(connection.database());
        query.prepare(QStringLiteral("select data from setting where path = ?"));
        query.addBindValue(path);
        if (!query.exec() || !query.next())
            return failed(QStringLiteral("no setting for %1").arg(path));
        return Reply::envelope(200, parsedJson(query.value(0).toString()));
    });
}

Reply DemoCompany::Private::districts(const Request &request)
{
    return withDb([&](DemoConnection &connection) {
        if (userOf(connection, request).isEmpty())
            return notSignedIn();
        QSqlQuery areas(connection.database());
        if (!areas.exec(QStringLiteral("select districtid, id, name, lng, lat, border from area order by districtid, sort")))
            return failed(areas.lastError().text());
        QHash<int, QJsonArray> areasOf;
        while (areas.next()) {
            areasOf[areas.value(0).toInt()].append(QJsonObject{{"id", areas.value(1).toInt()},
                                                               {"name", areas.value(2).toString()},
                                                               {"lng", areas.value(3).toString()},
                                                               {"lat", areas.value(4).toString()},
                                                               {"positionborder", areas.value(5).toString()}});
        }
        QSqlQuery query(connection.database());
        if (!query.exec(QStringLiteral("select id, name, lng, lat, border from district order by sort")))
            return failed(query.lastError().text());
        QJsonArray list;
        while (query.next()) {
            const int id = query.value(0).toInt();
            list.append(QJsonObject{{"id", id},
                                    {"name", query.value(1).toString()},
                                    {"lng", query.value(2).toString()},
                                    {"lat", query.value(3).toString()},
                                    {"positionborder", query.value(4).toString()},
                                    {"area", areasOf.value(id)}});
        }
        return Reply::envelope(200, list);
    });
}

Reply DemoCompany::Private::cloudDistricts(const Request &request)
{
    return withDb([&](DemoConnection &connection) {
        if (userOf(connection, request).isEmpty())
            return notSignedIn();
        QSqlQuery query(connection.database());
        if (!query.exec(QStringLiteral("select name from district order by sort")))
            return failed(query.lastError().text());
        QJsonArray names;
        while (query.next())
            names.append(query.value(0).toString());
        return Reply::envelope(200, names);
    });
}

Reply DemoCompany::Private::jobs(const Request &request)
{
    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        QSqlQuery query(connection.database());
        query.prepare(QStringLiteral("select job.id, job.name, job.ismanager, job.sort, "
                                     "(select count(*) from staff where staff.jobid = job.id and staff.state = 1 "
                                     "and staff.companyid = ?), job.describe, (select count(*) from jobright "
                                     "where jobright.jobid = job.id and jobright.selected = 1) from job "
                                     "where job.companyid = ? order by job.sort"));
        query.addBindValue(user.value(QStringLiteral("companyid")).toInt());
        query.addBindValue(user.value(QStringLiteral("companyid")).toInt());
        if (!query.exec())
            return failed(query.lastError().text());
        QJsonArray list;
        while (query.next()) {
            list.append(QJsonObject{{"id", query.value(0).toLongLong()},
                                    {"name", query.value(1).toString()},
                                    {"ismanager", query.value(2).toInt()},
                                    {"sort", query.value(3).toInt()},
                                    {"staffcount", query.value(4).toInt()},
                                    {"describe", query.value(5).toString()},
                                    // What the job holds, so that a page offers only the
                                    // jobs the server lets its user give (core/StaffRights.h).
                                    {"rights", jobReach(connection, user.value(QStringLiteral("companyid")).toLongLong(),
                                                        query.value(0).toLongLong(), unlistedRights)
                                                   .toJson()},
                                    {"contents", query.value(2).toInt() == 1
                                                     ? QStringLiteral("全部权限")
                                                     : QStringLiteral("已开通%1项权限").arg(query.value(6).toInt())}});
        }
        return Reply::envelope(200, list);
    });
}

Reply DemoCompany::Private::stores(const Request &request)
{
    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        const qint64 company = user.value(QStringLiteral("companyid")).toLongLong();
        if (company == 0)
            return Reply::envelope(200, QJsonArray());
        // The data range of the asking page: 0 the company, 1 the own store,
        // 2 the user alone, 3 the stores the user manages.
        const int range = request.field(QStringLiteral("type")).toInt();
        const qint64 ownStore = user.value(QStringLiteral("storeid")).toLongLong();
        const qint64 userId = user.value(QStringLiteral("id")).toLongLong();
        QSet<qint64> managed;
        for (const QString &id : user.value(QStringLiteral("quyustore")).toString().split(QLatin1Char(','),
                                                                                        Qt::SkipEmptyParts))
            managed.insert(id.toLongLong());
        if (managed.isEmpty())
            managed.insert(ownStore);
        auto storeShown = [&](qint64 id) {
            switch (range) {
            case 1:
            case 2: return id == ownStore;
            case 3: return managed.contains(id);
            default: return true;
            }
        };

        QSqlQuery staff(connection.database());
        staff.prepare(QStringLiteral("select staff.storeid, staff.id, staff.name, staff.phone, staff.jobid, "
                                     "job.name from staff left join job on job.id = staff.jobid where ")
                                     + joinedStaff() + QStringLiteral(" and staff.companyid = ? order by staff.storeid, staff.id"));
        staff.addBindValue(company);
        if (!staff.exec())
            return failed(staff.lastError().text());
        QHash<qint64, QJsonArray> staffOf;
        while (staff.next()) {
            if (range == 2 && staff.value(1).toLongLong() != userId)
                continue;
            staffOf[staff.value(0).toLongLong()].append(QJsonObject{{"id", staff.value(1).toLongLong()},
                                                               {"name", staff.value(2).toString()},
                                                               {"phone", staff.value(3).toString()},
                                                               {"jobid", staff.value(4).toLongLong()},
                                                               {"jobname", staff.value(5).toString()}});
        }
        QSqlQuery query(connection.database());
        query.prepare(QStringLiteral("select id, name, address, phone, districtid, areaid from store "
                                     "where companyid = ? order by id"));
        query.addBindValue(company);
        if (!query.exec())
            return failed(query.lastError().text());
        QJsonArray list;
        while (query.next()) {
            const qint64 id = query.value(0).toLongLong();
            if (!storeShown(id))
                continue;
            list.append(QJsonObject{{"id", id},
                                    {"name", query.value(1).toString()},
                                    {"address", query.value(2).toString()},
                                    {"phone", query.value(3).toString()},
                                    {"districtid", query.value(4).toInt()},
                                    {"areaid", query.value(5).toInt()},
                                    {"staff", staffOf.value(id)}});
        }
        return Reply::envelope(200, list);
    });
}

Reply DemoCompany::Private::staffList(const Request &request)
{
    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        const qint64 company = user.value(QStringLiteral("companyid")).toLongLong();
        if (company == 0)
            return Reply::envelope(200, QJsonArray());
        QSqlQuery query(connection.database());
        query.prepare(QStringLiteral("select staff.id, staff.name, staff.phone, staff.storeid, store.name, "
                                     "staff.jobid, job.name, job.ismanager, staff.sex, staff.headerphoto, "
                                     "staff.entrytime from staff left join store on store.id = staff.storeid "
                                     "left join job on job.id = staff.jobid where ")
                                     + joinedStaff() + QStringLiteral(" "
                                     "and staff.companyid = ? and (instr(staff.name, ?) > 0 "
                                     "or instr(staff.phone, ?) > 0) order by staff.id"));
        // The pickers search by a part of the name or the phone; no key
        // binds as '' (not NULL), which every row holds.
        QString key = request.field(QStringLiteral("key")).trimmed();
        if (key.isNull())
            key = QLatin1String("");
        query.addBindValue(company);
        query.addBindValue(key);
        query.addBindValue(key);
        if (!query.exec())
            return failed(query.lastError().text());
        QJsonArray list;
        while (query.next()) {
            list.append(QJsonObject{{"id", query.value(0).toLongLong()},
                                    {"name", query.value(1).toString()},
                                    {"phone", query.value(2).toString()},
                                    {"storeid", query.value(3).toLongLong()},
                                    {"storename", query.value(4).toString()},
                                    {"jobid", query.value(5).toLongLong()},
                                    {"jobname", query.value(6).toString()},
                                    {"ismanager", query.value(7).toInt()},
                                    {"sex", query.value(8).toInt()},
                                    {"headerphoto", query.value(9).toString()},
                                    {"entrytime", demotime::serverForm(query.value(10).toString())}});
        }
        return Reply::envelope(200, list);
    });
}

Reply DemoCompany::Private::initialize(const Request &request)
{
    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        // An account that left its company keeps the city it knows.
        const int company = user.value(QStringLiteral("companyid")).toInt();
        const int userCity = user.value(QStringLiteral("companycity")).toInt() > 0
                                 ? user.value(QStringLiteral("companycity")).toInt()
                                 : cityId;
        QSqlQuery city(connection.database());
        city.prepare(QStringLiteral("select name, lng, lat from city where id = ?"));
        city.addBindValue(userCity);
        const bool hasCity = city.exec() && city.next();
        const int staffId = user.value(QStringLiteral("id")).toInt();
        const QJsonObject data{
            {"cityid", userCity},
            {"companyid", company},
            {"cityname", hasCity ? city.value(0).toString() : QString()},
            {"citylng", hasCity ? city.value(1).toString() : QString()},
            {"citylat", hasCity ? city.value(2).toString() : QString()},
            {"userinfo",
             QJsonObject{{"isindependent", company == 0},
                         {"ismanager", user.value(QStringLiteral("ismanager")).toInt() == 1},
                         {"storeid", user.value(QStringLiteral("storeid")).toInt()},
                         {"userid", staffId},
                         {"yonghuid", 600000 + staffId},
                         {"name", user.value(QStringLiteral("name")).toString()},
                         {"phone", user.value(QStringLiteral("phone")).toString()},
                         {"headerphoto", withRequestRoot(user.value(QStringLiteral("headerphoto")).toString(), request)},
                         {"company", user.value(QStringLiteral("companyname")).toString()},
                         {"store", user.value(QStringLiteral("storename")).toString()},
                         {"scompanyname", user.value(QStringLiteral("shortname")).toString()}}},
            {"softinfo", QJsonObject{{"version", programVersion}, {"neturl", QString()}}},
            {"serviceinfo", QJsonObject{{"servicename", QStringLiteral("客服小安")},
                                        {"servicephone", servicePhone},
                                        {"companyqq", QStringLiteral("800012345")},
                                        {"companytel", companyTel},
                                        {"complainttel", servicePhone},
                                        {"working", QStringLiteral("周一至周六 9:00-18:00")}}},
            {"limits", QJsonArray{1, 2, 3}},
            {"jobname", user.value(QStringLiteral("jobname")).toString()},
            {"activity", QString()},
            {"activity2", QString()},
            {"hearder", QJsonObject{{"headerurl58", QString()}, {"headerurlganji", QString()},
                                    {"headerurl365", QString()}}},
            {"packshow", false},
            {"money", numbertext::valueOr(user.value(QStringLiteral("money")))},
            {"enterprise", brandingOf(connection, company)},
            {"offlineapp", QJsonObject{{"mstore", true}, {"kanfangji", false}}},
            {"isCall", true},
            {"zlp", false},
            {"anxuan", false},
            {"weiliao", QJsonObject{{"name", user.value(QStringLiteral("name")).toString()},
                                    {"identifier", QStringLiteral("demo_%1").arg(staffId)},
                                    {"usersig", QString()}}},
            {"quyustore", user.value(QStringLiteral("quyustore")).toString()},
        };
        return Reply::envelope(200, data);
    });
}

bool DemoCompany::Private::jobRights(DemoConnection &connection, qint64 jobId, QJsonArray *list, QString *error) const
{
    QSqlQuery query(connection.database());
    query.prepare(QStringLiteral("select itemid, selected, range, count, sons from jobright where jobid = ?"));
    query.addBindValue(jobId);
    if (!query.exec()) {
        *error = query.lastError().text();
        return false;
    }
    QHash<int, demosettings::Grant> granted;
    while (query.next()) {
        demosettings::Grant grant;
        grant.selected = query.value(1).toInt() == 1;
        grant.range = query.value(2).toInt();
        grant.count = query.value(3).toInt();
        grant.sons = query.value(4).toString();
        granted.insert(query.value(0).toInt(), grant);
    }
    // Every module with all its items; an item carries the keys its
    // editor page uses, and an item the job lacks is not granted.
    QHash<int, QJsonArray> contentOf;
    for (const demosettings::RightItem &item : demosettings::rightItems()) {
        if (unlistedRights.contains(item.id))
            continue;
        const demosettings::Grant grant = granted.value(item.id);
        QJsonObject entry{{"id", item.id}, {"name", QString::fromUtf8(item.name)}, {"selected", grant.selected}};
        if (item.ranges != demosettings::RangeKind::None)
            entry.insert(QStringLiteral("range"), grant.range);
        if (*item.countUnit)
            entry.insert(QStringLiteral("count"), grant.count);
        if (*item.sons)
            entry.insert(QStringLiteral("sons"), grant.sons);
        contentOf[item.module].append(entry);
    }
    *list = QJsonArray();
    for (const demosettings::RightModule &module : demosettings::rightModules()) {
        list->append(QJsonObject{{"id", module.id}, {"title", QString::fromUtf8(module.title)},
                                 {"content", contentOf.value(module.id)}});
    }
    return true;
}

Reply DemoCompany::Private::rights(const Request &request)
{
    return withDb([&](DemoConnection &connection) {
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        QJsonArray list;
        QString error;
        if (!jobRights(connection, user.value(QStringLiteral("jobid")).toLongLong(), &list, &error))
            return failed(error);
        return Reply::envelope(200, list);
    });
}

QVariantMap DemoCompany::Private::row(DemoConnection &connection, Kind kind, int id) const
{
    const QVector<ReplyColumn> &columns = kind == ListingKind ? houseColumns : communityColumns;
    QSqlQuery query(connection.database());
    query.prepare(QStringLiteral("select %1 from %2 where id = ?")
                      .arg(selectList(columns), kind == ListingKind ? QStringLiteral("house")
                                                                    : QStringLiteral("community")));
    query.addBindValue(id);
    QVariantMap map;
    if (query.exec() && query.next()) {
        for (int i = 0; i < columns.size(); ++i)
            map.insert(columns.at(i).key, query.value(i));
    }
    return map;
}

bool DemoCompany::Private::change(Kind kind, int id, const QVariantMap &values)
{
    const QVector<ReplyColumn> &columns = kind == ListingKind ? houseColumns : communityColumns;
    QStringList assignments;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const bool known = std::any_of(columns.begin(), columns.end(),
                                       [&it](const ReplyColumn &c) { return c.key == it.key(); });
        if (!known || it.key() == QLatin1String("id") || it.key() == QLatin1String("lasttime"))
            return false;
        assignments << QStringLiteral("\"%1\"=?").arg(it.key());
    }
    assignments << QStringLiteral("lasttime=?");
    return withDb([&](DemoConnection &connection) {
        QSqlQuery query(connection.database());
        query.prepare(QStringLiteral("update %1 set %2 where id = ?")
                          .arg(kind == ListingKind ? QStringLiteral("house") : QStringLiteral("community"),
                               assignments.join(QLatin1Char(','))));
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            const QVariant &value = it.value();
            // Estate buildings may be given as the list itself.
            if (value.type() == QVariant::List || value.type() == QVariant::Map)
                query.addBindValue(QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact)));
            else
                query.addBindValue(value);
        }
        query.addBindValue(QString::fromLatin1(demotime::fixed(nextStamp())));
        query.addBindValue(id);
        return query.exec() && query.numRowsAffected() == 1;
    });
}

bool DemoCompany::Private::remove(Kind kind, int id)
{
    return withDb([&](DemoConnection &connection) {
        QSqlDatabase db = connection.database();
        beginWork(db);
        QSqlQuery query(db);
        query.prepare(QStringLiteral("delete from %1 where id = ?")
                          .arg(kind == ListingKind ? QStringLiteral("house") : QStringLiteral("community")));
        query.addBindValue(id);
        if (!query.exec() || query.numRowsAffected() != 1) {
            rollbackWork(db);
            return false;
        }
        query.prepare(QStringLiteral("insert into deleted values(?,?,?)"));
        query.addBindValue(int(kind));
        query.addBindValue(id);
        query.addBindValue(QString::fromLatin1(demotime::fixed(nextStamp())));
        if (!query.exec() || !commitWork(db)) {
            rollbackWork(db);
            return false;
        }
        return true;
    });
}

// ---------------------------------------------------------------------------

DemoCompany::DemoCompany(std::unique_ptr<Private> d) : d(std::move(d)) {}

DemoCompany::~DemoCompany() = default;

namespace {

QString targetFor(const QString &path)
{
    if (path == QLatin1String(":memory:"))
        return QStringLiteral("file:standin_demo_memory_%1_%2?mode=memory&cache=shared")
            .arg(QCoreApplication::applicationPid())
            .arg(++memoryCounter);
    return path;
}

// A company made in memory as it stood once made, by what it was made from.
// A test process makes many alike (one for each test), and copying one that
// is made takes a small part of the time that making it anew does: the copy
// is the same company, as a company file opened again is.
class MadeCompanies
{
public:
    ~MadeCompanies()
    {
        for (sqlite3 *db : qAsConst(made))
            sqlite3_close(db);
    }

    static QString keyOf(const DemoOptions &options)
    {
        // Made without a time, a company is of the day it is made on.
        const QString made = options.now.isValid()
                                 ? QString::number(options.now.toMSecsSinceEpoch()) + QLatin1Char('/')
                                       + QString::number(int(options.now.timeSpec()))
                                 : QDate::currentDate().toString(Qt::ISODate);
        return QStringLiteral("%1/%2/%3/%4/%5/%6")
            .arg(options.seed)
            .arg(options.listings)
            .arg(options.estates)
            .arg(options.stores)
            .arg(options.staffPerStore)
            .arg(made);
    }

    // Copies the company kept under key into to; false when none is kept
    // or the copy failed.
    bool copyInto(const QString &key, sqlite3 *to)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        sqlite3 *from = made.value(key);
        return from && to && copy(from, to);
    }

    void keep(const QString &key, sqlite3 *from)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (made.contains(key) || !from)
            return;
        sqlite3 *to = nullptr;
        if (sqlite3_open(":memory:", &to) == SQLITE_OK && copy(from, to))
            made.insert(key, to);
        else
            sqlite3_close(to);
    }

private:
    static bool copy(sqlite3 *from, sqlite3 *to)
    {
        sqlite3_backup *backup = sqlite3_backup_init(to, "main", from, "main");
        if (!backup)
            return false;
        const int stepped = sqlite3_backup_step(backup, -1);
        return sqlite3_backup_finish(backup) == SQLITE_OK && stepped == SQLITE_DONE;
    }

    std::mutex mutex;
    QHash<QString, sqlite3 *> made;
};

MadeCompanies &madeCompanies()
{
    static MadeCompanies companies;
    return companies;
}

} // namespace

std::unique_ptr<DemoCompany> DemoCompany::create(const QString &path, const DemoOptions &options, QString *error)
{
    const bool inMemory = path == QLatin1String(":memory:");
    const QString madeKey = inMemory ? MadeCompanies::keyOf(options) : QString();
    if (inMemory) {
        auto d = std::make_unique<Private>();
        d->path = path;
        d->target = targetFor(path);
        d->anchor = std::make_unique<DemoConnection>(d->target);
        if (d->anchor->isOpen() && madeCompanies().copyInto(madeKey, d->anchor->handle()) && d->load(nullptr))
            return std::unique_ptr<DemoCompany>(new DemoCompany(std::move(d)));
    }
    auto d = std::make_unique<Private>();
    d->path = path;
    d->target = targetFor(path);
    if (d->target == path) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        for (const QString &suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"),
                                      QStringLiteral("-shm")}) {
            if (QFile::exists(path + suffix) && !QFile::remove(path + suffix)) {
                if (error)
                    *error = QStringLiteral("cannot replace %1").arg(path + suffix);
                return nullptr;
            }
        }
    }
    d->anchor = std::make_unique<DemoConnection>(d->target);
    QString generateError;
    if (!DemoGenerator::generate(*d->anchor, options, &generateError) || !d->load(&generateError)) {
        if (error)
            *error = generateError;
        d->anchor.reset();
        if (d->target == path)
            QFile::remove(path);
        return nullptr;
    }
    if (inMemory)
        madeCompanies().keep(madeKey, d->anchor->handle());
    return std::unique_ptr<DemoCompany>(new DemoCompany(std::move(d)));
}

std::unique_ptr<DemoCompany> DemoCompany::openOrCreate(const QString &path, const DemoOptions &options,
                                                       bool sizeAsked, bool *made, QString *error)
{
    *made = false;
    std::unique_ptr<DemoCompany> company;
    if (QFileInfo(path).isFile())
        company = open(path);
    if (company && sizeAsked && company->options().listings != options.listings)
        company.reset();
    if (!company) {
        company = create(path, options, error);
        *made = bool(company);
    }
    return company;
}

std::unique_ptr<DemoCompany> DemoCompany::open(const QString &path, QString *error)
{
    if (path == QLatin1String(":memory:") || !QFileInfo(path).isFile()) {
        if (error)
            *error = QStringLiteral("no demo company at %1").arg(path);
        return nullptr;
    }
    auto d = std::make_unique<Private>();
    d->path = path;
    d->target = path;
    if (!d->load(error))
        return nullptr;
    return std::unique_ptr<DemoCompany>(new DemoCompany(std::move(d)));
}

void DemoCompany::install(StandinServer &server)
{
    Private *p = d.get();
    // Stored picture and file addresses keep "{root}" for the stand-in's own
    // root (storedAddress); whichever route answers them, they go out under
    // the root the request came to.
    server.setReplyFilter(answerAddressesOf);
    server.setHandlerRun([p](const Request &request, const Handler &handler) { return p->runRoute(request, handler); });
    // The files kept by keepFile(), for whoever holds their address
    // (pictures are fetched without the session cookie).
    auto keptFile = [p](const Request &request) {
        bool ok = false;
        const int id = request.queryField(QStringLiteral("id")).toInt(&ok);
        const QString token = request.queryField(QStringLiteral("key"));
        if (!ok || token.isEmpty())
            return Reply::raw(404, "not found");
        return p->withDb([&](DemoConnection &connection) {
            QSqlQuery query(connection.database());
            if (!runQuery(query, QStringLiteral("select type, data from estatephoto where id = ? and token = ?"),
                          {id, token})
                || !query.next())
                return Reply::raw(404, "not found");
            return Reply::raw(200, query.value(1).toByteArray(), query.value(0).toString().toLatin1());
        });
    };
    for (const char *suffix : kKeptSuffixes)
        server.setHandler(QStringLiteral("files/estatephoto.") + QLatin1String(suffix), keptFile);
    server.serveFiles(QStringLiteral("map"), mapPagesFolder());
    server.setHandler(QStringLiteral("app/synchousebook"), [p](const Request &r) { return p->syncPage(r); });
    server.setHandler(QStringLiteral("app/synchouseInfo"), [p](const Request &r) { return p->backfill(r); });
    server.setHandler(QStringLiteral("sw/checkhousedb"), [p](const Request &r) { return p->checkCompanyFile(r); });
    server.setHandler(p->companyFileName(), [p](const Request &r) { return p->companyFile(r); });
    server.setHandler(QStringLiteral("app/getdistric"), [p](const Request &r) { return p->districts(r); });
    server.setHandler(QStringLiteral("app/GetCloudDistric"), [p](const Request &r) { return p->cloudDistricts(r); });
    server.setHandler(QStringLiteral("workcenter/jobposts"), [p](const Request &r) { return p->jobs(r); });
    server.setHandler(QStringLiteral("workcenter/allstaff"), [p](const Request &r) { return p->stores(r); });
    server.setHandler(QStringLiteral("workcenter/stafflist"), [p](const Request &r) { return p->staffList(r); });
    server.setHandler(QStringLiteral("account/initialize"), [p](const Request &r) { return p->initialize(r); });
    server.setHandler(QStringLiteral("workcenter/currentauth"), [p](const Request &r) { return p->rights(r); });
    server.setHandler(QStringLiteral("workcenter/storeposts"), [p](const Request &r) { return p->storePosts(r); });
    server.setHandler(QStringLiteral("nhouse/posts"), [p](const Request &r) { return p->newHousePosts(r); });
    server.setHandler(QStringLiteral("itcontract/posts"), [p](const Request &r) { return p->contractPosts(r); });
    for (const demosettings::Download &download : demosettings::companyDownloads()) {
        const QString path = download.path;
        server.setHandler(path, [p, path](const Request &r) { return p->storedSetting(r, path); });
    }
    p->installWorkbench(server);
    p->installJobRights(server);
    // Each family's routes come from its own folder (standin/<family>/), in
    // this order: a later family may hand a path it shares on to an earlier
    // one's handler (a listing's viewings and follow-ups go on from the
    // customer book's to the house book's). All of them come after the
    // stored settings, whose paths the house book and the contract book
    // answer themselves.
    p->installHouseBookRoutes(server);
    p->installEstateRoutes(server);
    p->installCustomerRoutes(server);
    p->installContractRoutes(server);
    p->installEContractRoutes(server);
    p->installNewHouseRoutes(server);
    p->installMarketRoutes(server);
    p->installCallServiceRoutes(server);
    p->installMicroSiteRoutes(server);
    p->installAppCenterRoutes(server);
    p->installCompanyRoutes(server);
    p->installPersonalRoutes(server);
    p->stateRouteRules(server);
    server.setIdsFrom(p->idsFrom);
    // What these routes answer as "id" are the vendor's right items and
    // modules, which the client knows by number.
    for (const char *path : {"workcenter/currentauth", "workcenter/jobauthInfo"})
        server.wireIds().keepReplyCodes(QLatin1String(path), {QStringLiteral("id")});
    server.wireIds().keepRequestCodes(QStringLiteral("workcenter/jobedit"), {QStringLiteral("content/id")});
    // The house book's categories number their entries by place; the city
    // lists answer the codes of the client's own city list as "id".
    for (const char *path : {"publics/housecategory", "app/getdistric", "app/getcitydistrict", "publics/cityposts"})
        server.wireIds().keepReplyCodes(QLatin1String(path), {QStringLiteral("id")});
    server.wireIds().keepRequestCodes(QStringLiteral("publics/cityposts"), {QStringLiteral("pid")});
    // The left bar, the app centre's catalogue and the apps a company or a
    // job shows name the vendor's apps, which the client knows by number.
    for (const char *path : {"app/appnavigation", "softpack/pcappposts", "softpack/getappconfig",
                             "softpack/getcompanyappconfig"})
        server.wireIds().keepReplyCodes(QLatin1String(path), {QStringLiteral("id")});
    for (const char *path : {"softpack/appconfig", "softpack/companyappconfig"})
        server.wireIds().keepRequestCodes(QLatin1String(path), {QStringLiteral("appitem/id")});
    // A micro-site home tile's "itemid" names the page it opens.
    server.wireIds().keepReplyCodes(QStringLiteral("mtore/appposts"), {QStringLiteral("itemid")});
}

void DemoCompany::setIdsFrom(qint64 from)
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    d->idsFrom = WireIds(from).from();
}

qint64 DemoCompany::idsFrom() const
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    return d->idsFrom;
}

qint64 DemoCompany::wireId(qint64 stored) const
{
    return WireIds(idsFrom()).toWire(stored);
}

qint64 DemoCompany::storedId(qint64 wire) const
{
    return WireIds(idsFrom()).fromWire(wire);
}

DemoOptions DemoCompany::options() const
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    return d->options;
}

int DemoCompany::companyId() const
{
    return d->companyId;
}

QString DemoCompany::companyName() const
{
    return d->companyName;
}

DemoAccount DemoCompany::demoAccount() const
{
    DemoAccount account;
    account.phone = QString::fromLatin1(DemoGenerator::kDemoPhone);
    account.password = QString::fromLatin1(DemoGenerator::kDemoPassword);
    const QVariantMap staff = d->withDb([&](DemoConnection &c) { return d->staffRecord(c, account.phone); });
    account.staffId = staff.value(QStringLiteral("id")).toInt();
    account.name = staff.value(QStringLiteral("name")).toString();
    return account;
}

bool DemoCompany::checkPassword(const QString &phone, const QString &password) const
{
    const QVariantMap staff = d->withDb([&](DemoConnection &c) { return d->staffRecord(c, phone); });
    return !staff.isEmpty()
           && DemoGenerator::passwordHash(staff.value(QStringLiteral("salt")).toString(), password)
                  == staff.value(QStringLiteral("password")).toString();
}

namespace {

QString newSalt()
{
    return QString::number(QRandomGenerator::system()->generate64(), 16);
}

constexpr int kMinCompanyPasswordLength = 6;

} // namespace

DemoStaff DemoCompany::staff(const QString &phone) const
{
    const QVariantMap record = d->withDb([&](DemoConnection &c) { return d->staffRecord(c, phone); });
    DemoStaff staff;
    if (record.isEmpty())
        return staff;
    staff.id = record.value(QStringLiteral("id")).toInt();
    staff.name = record.value(QStringLiteral("name")).toString();
    staff.phone = record.value(QStringLiteral("phone")).toString();
    staff.companyId = record.value(QStringLiteral("companyid")).toInt();
    staff.companyName = record.value(QStringLiteral("companyname")).toString();
    staff.storeId = record.value(QStringLiteral("storeid")).toInt();
    staff.storeName = record.value(QStringLiteral("storename")).toString();
    staff.jobId = record.value(QStringLiteral("jobid")).toInt();
    staff.manager = record.value(QStringLiteral("ismanager")).toInt() == 1;
    return staff;
}

int DemoCompany::registerCompany(const DemoRegistration &registration, QString *error)
{
    auto refuse = [error](const QString &reason) {
        if (error)
            *error = reason;
        return 0;
    };
    const QString phone = registration.phone.trimmed();
    if (phone.isEmpty())
        return refuse(QStringLiteral("请输入手机号码"));
    if (registration.password.size() < kMinCompanyPasswordLength)
        return refuse(QStringLiteral("密码长度不应低于6位"));

    return d->withDb([&](DemoConnection &connection) {
        QSqlDatabase db = connection.database();
        QSqlQuery query(db);
        query.prepare(QStringLiteral("select 1 from staff where phone = ?"));
        query.addBindValue(phone);
        if (!query.exec())
            return refuse(query.lastError().text());
        if (query.next())
            return refuse(QStringLiteral("该手机号已注册"));
        query.finish();
        // Registered companies get ids far from the generated one.
        const int companyId = int(newRecordId(db, QStringLiteral("company"), 90000));
        const int storeId = int(newRecordId(db, QStringLiteral("store")));
        const int staffId = int(newRecordId(db, QStringLiteral("staff")));
        const int managerJob = int(newRecordId(db, QStringLiteral("job")));
        if (companyId <= 0 || storeId <= 0 || staffId <= 0 || managerJob <= 0)
            return refuse(QStringLiteral("注册失败"));
        // The new company's manager job is the generated company's, with its
        // rights, as a company of its own starts with it.
        int demoManagerJob = 0;
        if (runQuery(query, QStringLiteral("select id from job where ismanager = 1 and companyid = ? order by sort limit 1"),
                     {d->companyId})
            && query.next())
            demoManagerJob = query.value(0).toInt();
        query.finish();
        const QString name = registration.companyName.trimmed().isEmpty() ? QStringLiteral("未命名公司")
                                                                          : registration.companyName.trimmed();
        const QString now = QString::fromLatin1(demotime::fixed(demotime::nowSeconds()));
        const QString salt = newSalt();

        beginWork(db);
        auto run = [&query](const QString &sql, const QVariantList &values) {
            return runQuery(query, sql, values);
        };
        const bool ok =
            run(QStringLiteral("insert into company values(?,?,?,?,?,?,?)"),
                {companyId, name, name, registration.cityId, registration.district, registration.address, now})
            && run(QStringLiteral("insert into store(id, name, districtid, areaid, address, phone, companyid, isdefault) "
                                  "values(?,?,0,0,?,?,?,1)"),
                   {storeId, QStringLiteral("总店"), registration.address, phone, companyId})
            && run(QStringLiteral("insert into job(id, name, ismanager, sort, describe, companyid) values(?,?,1,1,?,?)"),
                   {managerJob, QStringLiteral("总经理"), QStringLiteral("总经理，系统预设职位"), companyId})
            && run(QStringLiteral("insert into jobright(jobid, itemid, selected, range, count, sons) select ?, itemid, "
                                  "selected, range, count, sons from jobright where jobid = ?"),
                   {managerJob, demoManagerJob})
            && run(QStringLiteral("insert into staff(id, storeid, jobid, name, phone, sex, salt, password, "
                                  "headerphoto, quyustore, money, entrytime, state, companyid) "
                                  "values(?,?,?,?,?,0,?,?,'','',0,?,1,?)"),
                   {staffId, storeId, managerJob, QStringLiteral("用户%1").arg(phone.right(4)), phone, salt,
                    DemoGenerator::passwordHash(salt, registration.password), now, companyId});
        if (!ok) {
            const QString reason = query.lastError().text();
            rollbackWork(db);
            return refuse(reason);
        }
        commitWork(db);
        return companyId;
    });
}

bool DemoCompany::setPassword(const QString &phone, const QString &password)
{
    if (password.size() < kMinCompanyPasswordLength)
        return false;
    return d->withDb([&](DemoConnection &connection) {
        const QString salt = newSalt();
        QSqlQuery query(connection.database());
        query.prepare(QStringLiteral("update staff set salt = ?, password = ? where phone = ? and state = 1"));
        query.addBindValue(salt);
        query.addBindValue(DemoGenerator::passwordHash(salt, password));
        query.addBindValue(phone);
        return !phone.isEmpty() && query.exec() && query.numRowsAffected() == 1;
    });
}

bool DemoCompany::leaveCompany(const QString &phone)
{
    return d->withDb([&](DemoConnection &connection) {
        QSqlQuery query(connection.database());
        query.prepare(QStringLiteral("update staff set companyid = 0, storeid = 0, jobid = 0, quyustore = '' "
                                     "where phone = ? and state = 1 and companyid <> 0"));
        query.addBindValue(phone);
        return !phone.isEmpty() && query.exec() && query.numRowsAffected() == 1;
    });
}

int DemoCompany::listingCount() const
{
    return d->withDb([](DemoConnection &c) {
        QSqlQuery query(c.database());
        return query.exec(QStringLiteral("select count(*) from house")) && query.next() ? query.value(0).toInt() : 0;
    });
}

int DemoCompany::estateCount() const
{
    return d->withDb([](DemoConnection &c) {
        QSqlQuery query(c.database());
        return query.exec(QStringLiteral("select count(*) from community")) && query.next() ? query.value(0).toInt()
                                                                                           : 0;
    });
}

namespace {

QList<int> ids(DemoConnection &connection, const QString &table)
{
    QSqlQuery query(connection.database());
    query.setForwardOnly(true);
    QList<int> list;
    if (query.exec(QStringLiteral("select id from %1 order by id").arg(table))) {
        while (query.next())
            list.append(query.value(0).toInt());
    }
    return list;
}

} // namespace

QList<int> DemoCompany::listingIds() const
{
    return d->withDb([](DemoConnection &c) { return ids(c, QStringLiteral("house")); });
}

QList<int> DemoCompany::estateIds() const
{
    return d->withDb([](DemoConnection &c) { return ids(c, QStringLiteral("community")); });
}

QVariantMap DemoCompany::listing(int id) const
{
    return d->withDb([&](DemoConnection &c) { return d->row(c, ListingKind, id); });
}

QVariantMap DemoCompany::estate(int id) const
{
    return d->withDb([&](DemoConnection &c) { return d->row(c, EstateKind, id); });
}

QString DemoCompany::newestLastTime() const
{
    return d->withDb([](DemoConnection &c) {
        QSqlQuery query(c.database());
        if (query.exec(QStringLiteral("select max(t) from (select max(lasttime) t from house "
                                      "union all select max(lasttime) from community)"))
            && query.next() && !query.value(0).toString().isEmpty())
            return query.value(0).toString();
        return QString::fromLatin1(kInitialSyncTime);
    });
}

void DemoCompany::setPageSize(int rows)
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    d->pageSize = qMax(1, rows);
    d->cursors.clear();
}

bool DemoCompany::setOfferCompanyFile(bool offer, QString *error)
{
    return d->withDb([&](DemoConnection &c) {
        d->offerFile = offer;
        if (!offer) {
            d->fileDir.reset();
            return true;
        }
        return d->writeSnapshot(c, error);
    });
}

void DemoCompany::setUnlistedRights(const QList<int> &itemIds)
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    d->unlistedRights = QSet<int>(itemIds.cbegin(), itemIds.cend());
}

bool DemoCompany::writeCompanyFile(const QString &path, QString *error) const
{
    return d->withDb([&](DemoConnection &c) {
        return DemoCompanyFile::write(c, path, d->companyId, kCompanyFileBuilding, WireIds(d->idsFrom), error);
    });
}

QByteArray DemoCompany::contentDigest() const
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    d->withDb([&hash](DemoConnection &c) {
        QSqlQuery tables(c.database());
        if (!tables.exec(QStringLiteral("select name, sql from sqlite_master where sql is not null order by type, name")))
            return false;
        QStringList names;
        while (tables.next()) {
            hash.addData(tables.value(1).toString().toUtf8());
            if (tables.value(1).toString().startsWith(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive))
                names << tables.value(0).toString();
        }
        for (const QString &name : qAsConst(names)) {
            QSqlQuery rows(c.database());
            if (!rows.exec(QStringLiteral("select * from \"%1\" order by rowid").arg(name)))
                return false;
            hash.addData(name.toUtf8());
            while (rows.next()) {
                for (int i = 0; i < rows.record().count(); ++i) {
                    const QVariant value = rows.value(i);
                    hash.addData(value.isNull() ? QByteArray("\x01null") : QByteArray(value.typeName()) + '=' + value.toByteArray());
                    hash.addData("\x00", 1);
                }
            }
        }
        return true;
    });
    return hash.result();
}

void DemoCompany::setUserResolver(std::function<QString(const Request &)> resolver)
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    d->resolver = std::move(resolver);
}

bool DemoCompany::changeListing(int id, const QVariantMap &values)
{
    return d->change(ListingKind, id, values);
}

bool DemoCompany::changeEstate(int id, const QVariantMap &values)
{
    return d->change(EstateKind, id, values);
}

bool DemoCompany::deleteListing(int id)
{
    return d->remove(ListingKind, id);
}

bool DemoCompany::deleteEstate(int id)
{
    return d->remove(EstateKind, id);
}

QList<int> DemoCompany::addListings(int count)
{
    if (count <= 0)
        return {};
    return d->withDb([&](DemoConnection &c) {
        QSqlDatabase db = c.database();
        QSqlQuery query(db);
        // Ids never come back, also those of deleted listings.
        const int firstId = query.exec(QStringLiteral("select max(m) from (select max(id) m from house union all "
                                                      "select max(id) from deleted where kind = 0)"))
                                    && query.next()
                                ? query.value(0).toInt() + 1
                                : 100001;
        query.finish();
        const qint64 stamp = d->nextStamp();
        beginWork(db);
        QString error;
        if (!DemoGenerator::addListings(c, d->options.seed, qMax(firstId, 100001), count, stamp, &error)) {
            rollbackWork(db);
            qWarning("demo company: cannot add listings: %s", qPrintable(error));
            return QList<int>();
        }
        commitWork(db);
        QList<int> added;
        for (int i = 0; i < count; ++i)
            added.append(qMax(firstId, 100001) + i);
        return added;
    });
}

bool DemoCompany::setUserLists(const QString &phone, const QString &collection, const QString &history,
                               const QString &newRemind)
{
    return d->withDb([&](DemoConnection &c) {
        const QVariantMap staff = d->staffRecord(c, phone);
        if (staff.isEmpty())
            return false;
        QSqlQuery query(c.database());
        query.prepare(QStringLiteral("insert or replace into userlist values(?,?,?,?)"));
        query.addBindValue(staff.value(QStringLiteral("id")));
        query.addBindValue(collection);
        query.addBindValue(history);
        query.addBindValue(newRemind);
        return query.exec();
    });
}

} // namespace standin
