/*
 * Translates record ids between the numbers the server stores and those on the wire, where stored
 * id 1 appears as the start value m_from. toStored() rewrites an incoming request in place,
 * replyBody() a JSON reply and wireText() a single text. They share one walk: shifted() goes
 * through objects and arrays, isIdKey() decides by key and route whether a value is an id, and
 * idValue() and shiftedText() change it, calling back into the walk for nested JSON. Text that
 * does not parse, or in which nothing changes, comes back exactly as it was.
 */
#include "standin/server/WireIds.h"

#include "standin/server/StandinServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

namespace standin {

namespace {

// Up to this number, 2^53 - 1, a double holds each whole number exactly. JSON numbers are read as
// doubles here, so a larger id could turn into its neighbour.
constexpr double kMostExact = 9007199254740991.0;

// Keys that end like an id and hold none of the company's records: the
// city list's codes the client ships, the vendor's catalogue, flags and
// texts that merely end in "id".
const QSet<QString> &codeKeys()
{
    // Write entries in lower case without "_", as isIdKey() looks them up in that form. They match
    // whole names only: "paid" here does not exempt "prepaid".
    static const QSet<QString> keys{
        QStringLiteral("cityid"),   QStringLiteral("provinceid"), QStringLiteral("districtid"),
        QStringLiteral("areaid"),   QStringLiteral("countyid"),   QStringLiteral("townid"),
        QStringLiteral("appid"),    QStringLiteral("packid"),     QStringLiteral("paid"),
        QStringLiteral("valid"),    QStringLiteral("invalid"),    QStringLiteral("android"),
        QStringLiteral("uuid"),     QStringLiteral("openid"),     QStringLiteral("unionid"),
        QStringLiteral("void"),     QStringLiteral("ispaid"),
    };
    return keys;
}

// Keys that name records without ending like an id: lists of staff (a
// notice's viewers, a daily report's approvers and copy recipients), the
// stores an area manager holds, a user's listing lists and what a
// synchronisation deleted.
const QSet<QString> &recordKeys()
{
    // Spelled like codeKeys(), in lower case without "_". isIdKey() asks this list last, so a
    // route can still exempt one of these keys through its code lists.
    static const QSet<QString> keys{
        QStringLiteral("viewer"),     QStringLiteral("shenpi"),        QStringLiteral("chaosong"),
        QStringLiteral("quyustore"),  QStringLiteral("collection"),    QStringLiteral("history"),
        QStringLiteral("newremind"),  QStringLiteral("newremindinfo"), QStringLiteral("dels"),
        QStringLiteral("communitydels"),
    };
    return keys;
}

// The stand-in's own files: their addresses carry the file store's ids,
// which the client fetches as given and never reads.
bool isFilePath(const QString &path)
{
    static const QSet<QString> folders{QStringLiteral("files"),          QStringLiteral("detailfiles"),
                                       QStringLiteral("appicon"),        QStringLiteral("notice"),
                                       QStringLiteral("anxuan"),         QStringLiteral("map"),
                                       QStringLiteral("econtractfiles"), QStringLiteral("rolefiles"),
                                       QStringLiteral("demo")};
    // Only the first folder counts: "files/a/b.png" gives "files". The path must come without a
    // leading "/", or that first section would be empty.
    return folders.contains(path.section(QLatin1Char('/'), 0, 0));
}

bool looksLikeJson(const QString &text)
{
    // Looks at the first character that is not a space and no further, so "[note] text" passes
    // too; callers still have to parse and cope with an error.
    for (const QChar c : text) {
        if (c.isSpace())
            continue;
        return c == QLatin1Char('{') || c == QLatin1Char('[');
    }
    return false;
}

bool readWhole(const QString &text, qint64 *number)
{
    // At most 16 digits, so toLongLong() cannot overflow. Signs, fractions and other text do not
    // match; spaces around the number are allowed.
    static const QRegularExpression digits(QStringLiteral("^\\s*([0-9]{1,16})\\s*$"));
    const QRegularExpressionMatch match = digits.match(text);
    if (!match.hasMatch())
        return false;
    *number = match.captured(1).toLongLong();
    // Zero is no id. *number has been written even when this returns false, so callers use it only
    // after true.
    return *number > 0 && double(*number) <= kMostExact;
}

// application/x-www-form-urlencoded text decoded.
QString queryText(QByteArray text)
{
    // "+" has to become a space before the percent decoding, or an encoded plus would be lost:
    // "a%2Bb+c" gives "a+b c".
    text.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text));
}

} // namespace

WireIds::WireIds(qint64 from)
{
    setFrom(from);
}

void WireIds::setFrom(qint64 from)
{
    // A start below 1 becomes 1, at which fromWire() gives back each id from 1 up to neverIssued
    // unchanged.
    m_from = qBound<qint64>(1, from, mostFrom);
}

qint64 WireIds::fromWire(qint64 wire) const
{
    // With m_from 1000, wire 1000 is stored id 1 and 1004 is 5. Anything below 1000 was never
    // handed out and maps to neverIssued, so it cannot be taken for the stored record of the same
    // number.
    if (wire < m_from)
        return neverIssued;
    const qint64 stored = wire - m_from + 1;
    // Large wire ids are capped at neverIssued too.
    return stored < neverIssued ? stored : neverIssued;
}

// The order decides: the general code names come first, then the route's codes, then the route's
// ids, then the spelling of the key. So a route cannot turn "cityid" into an id, and a key in both
// of its lists stays a code.
bool WireIds::isIdKey(const Scope &scope, const QString &key) const
{
    const QString name = key.trimmed().toLower().remove(QLatin1Char('_'));
    if (codeKeys().contains(name))
        return false;
    // A city list's code under any prefix ("last_login_cityid").
    for (const char *code : {"cityid", "provinceid", "districtid", "areaid"}) {
        if (name.endsWith(QLatin1String(code)))
            return false;
    }
    // The route's lists are compared with the key as sent, not with the normalised name. Inside
    // the JSON text of a request field the key carries the field's name: "owner" within field
    // "data" is looked up as "data/owner", at whatever depth it stands.
    const QString named = scope.outgoing || scope.field.isEmpty() ? key : scope.field + QLatin1Char('/') + key;
    const QHash<QString, QSet<QString>> &codes = scope.outgoing ? m_replyCodes : m_requestCodes;
    const auto kept = codes.constFind(scope.path);
    if (kept != codes.constEnd() && kept->contains(named))
        return false;
    const QHash<QString, QSet<QString>> &ids = scope.outgoing ? m_replyIds : m_requestIds;
    const auto shifted = ids.constFind(scope.path);
    if (shifted != ids.constEnd() && shifted->contains(named))
        return true;
    return name == QLatin1String("id") || name.endsWith(QLatin1String("id")) || name.endsWith(QLatin1String("ids"))
           || recordKeys().contains(name);
}

// Repeated calls for a path add to its keys. Give them exactly as the reply spells them, upper
// case and "_" included.
void WireIds::keepReplyCodes(const QString &path, const QStringList &keys)
{
    m_replyCodes[path].unite(QSet<QString>(keys.cbegin(), keys.cend()));
}

// A key inside a field's JSON text is given as "field/key", a plain field by its name.
void WireIds::keepRequestCodes(const QString &path, const QStringList &keys)
{
    m_requestCodes[path].unite(QSet<QString>(keys.cbegin(), keys.cend()));
}

// For reply keys whose names do not show that they hold ids; has no effect on names isIdKey()
// rules out as codes.
void WireIds::shiftReplyKeys(const QString &path, const QStringList &keys)
{
    m_replyIds[path].unite(QSet<QString>(keys.cbegin(), keys.cend()));
}

// Takes the same "field/key" form as keepRequestCodes().
void WireIds::shiftRequestFields(const QString &path, const QStringList &fields)
{
    m_requestIds[path].unite(QSet<QString>(fields.cbegin(), fields.cend()));
}

QJsonValue WireIds::idValue(const Scope &scope, const QJsonValue &value) const
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        // Zero, negative numbers and fractions under an id key are not ids and stay. The range is
        // tested before the cast, which is undefined for a double that does not fit.
        if (number >= 1 && number <= kMostExact && qint64(number) == number)
            return double(shift(qint64(number), scope.outgoing));
        return value;
    }
    // shiftedText() only asks whether its key is empty; any other text here would mark the value
    // as an id just as well.
    if (value.isString())
        return shiftedText(scope, QStringLiteral("id"), value.toString());
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &item : value.toArray())
            out.append(idValue(scope, item));
        return out;
    }
    // An object under an id key, such as an entry in a list of viewers, is no id itself; its own
    // keys decide.
    return shifted(scope, value);
}

QJsonValue WireIds::shifted(const Scope &scope, const QJsonValue &value) const
{
    if (value.isObject()) {
        QJsonObject out = value.toObject();
        // An item chosen or not of a catalogue the client ships (a list's
        // columns, search fields, tabs, menu entries) is known by its number.
        const bool catalogueItem = out.contains(QLatin1String("choose"));
        for (auto it = out.begin(); it != out.end(); ++it) {
            // Only the key spelled "id" is spared: in {"choose":1,"id":3,"userid":7} the 3 stays
            // and the 7 is shifted.
            if (catalogueItem && it.key() == QLatin1String("id"))
                continue;
            it.value() = isIdKey(scope, it.key()) ? idValue(scope, it.value()) : shifted(scope, it.value());
        }
        return out;
    }
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &item : value.toArray())
            out.append(shifted(scope, item));
        return out;
    }
    // Replies and fields may hold JSON as a string within JSON; the empty key makes shiftedText()
    // judge it by the keys inside.
    if (value.isString() && looksLikeJson(value.toString()))
        return shiftedText(scope, QString(), value.toString());
    return value;
}

QString WireIds::shiftedText(const Scope &scope, const QString &key, const QString &text) const
{
    if (looksLikeJson(text)) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
        if (error.error != QJsonParseError::NoError)
            return text;
        const QJsonValue inside = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
        // A list of ids under an id key ("[12,13]") shifts as such; any other
        // JSON text by the keys inside it.
        const QJsonValue changed = !key.isEmpty() ? idValue(scope, inside) : shifted(scope, inside);
        // Returning the text itself keeps its spacing and key order, which writing it out again
        // would not.
        if (changed == inside)
            return text;
        const QJsonDocument out = changed.isArray() ? QJsonDocument(changed.toArray()) : QJsonDocument(changed.toObject());
        return QString::fromUtf8(out.toJson(QJsonDocument::Compact));
    }
    if (key.isEmpty())
        return text;
    qint64 number = 0;
    if (readWhole(text, &number))
        return QString::number(shift(number, scope.outgoing));
    // Ids joined by ",": every part an id (an empty one kept), or the text
    // is no list of ids and stays.
    if (!text.contains(QLatin1Char(',')))
        return text;
    QStringList parts = text.split(QLatin1Char(','));
    bool any = false;
    // "4,,9" has both numbers shifted and the gap kept. "4,x" comes back whole: the 4 was replaced
    // only in parts, which is dropped.
    for (QString &part : parts) {
        if (part.trimmed().isEmpty())
            continue;
        if (!readWhole(part, &number))
            return text;
        part = QString::number(shift(number, scope.outgoing));
        any = true;
    }
    return any ? parts.join(QLatin1Char(',')) : text;
}

// A request field: an id when its name says so, else any JSON text it
// holds shifted by the keys inside.
QString WireIds::fieldToStored(const QString &path, const QString &name, const QString &text) const
{
    const Scope plain{path, false, QString()};
    // A field that is itself an id keeps the plain scope, so keys of objects inside it are looked
    // up without the "field/" prefix.
    if (isIdKey(plain, name))
        return shiftedText(plain, name, text);
    return looksLikeJson(text) ? shiftedText(Scope{path, false, name}, QString(), text) : text;
}

QString WireIds::wireText(const QString &key, const QString &text) const
{
    if (!shifts())
        return text;
    // The scope names no path, so what was set for particular routes does not apply; the key's
    // spelling alone decides.
    const Scope scope{QString(), true, QString()};
    return shiftedText(scope, isIdKey(scope, key) ? key : QString(), text);
}

QByteArray WireIds::replyBody(const QString &path, const QByteArray &body) const
{
    // The first 64 bytes are enough to pass over pages and files without parsing them. Latin-1
    // gives each byte a character, so the cut cannot split one.
    if (!shifts() || !looksLikeJson(QString::fromLatin1(body.left(64))))
        return body;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return body;
    const QJsonValue inside = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    const QJsonValue changed = shifted(Scope{path, true, QString()}, inside);
    if (changed == inside)
        return body;
    const QJsonDocument out = changed.isArray() ? QJsonDocument(changed.toArray()) : QJsonDocument(changed.toObject());
    return out.toJson(QJsonDocument::Compact);
}

// Call it once per request: it overwrites the fields, and a second pass would take stored ids for
// wire ids.
void WireIds::toStored(Request &request) const
{
    if (!shifts())
        return;
    const QString &path = request.path;
    for (auto &field : request.form)
        field.second = fieldToStored(path, field.first, field.second);
    for (FormPart &part : request.parts) {
        // A part with a file name is an upload, and its bytes stay untouched even if they look
        // like JSON.
        if (!part.filename.isEmpty())
            continue;
        const QString text = QString::fromUtf8(part.data);
        const QString stored = fieldToStored(path, part.name, text);
        // Written back only on a change, because bytes that are not valid UTF-8 would not survive
        // the conversion.
        if (stored != text)
            part.data = stored.toUtf8();
    }
    if (request.query.isEmpty() || isFilePath(path))
        return;
    QList<QByteArray> pairs = request.query.split('&');
    for (QByteArray &pair : pairs) {
        const int equals = pair.indexOf('=');
        // A piece without "=" or without a name has no field to judge and stays.
        if (equals <= 0)
            continue;
        const QString key = queryText(pair.left(equals));
        const QString value = queryText(pair.mid(equals + 1));
        const QString stored = fieldToStored(path, key, value);
        // Only a changed value is encoded anew; the name and the other pairs keep the encoding
        // they came with, so "name=a+b" is not turned into "name=a%20b".
        if (stored != value)
            pair = pair.left(equals + 1) + QUrl::toPercentEncoding(stored);
    }
    request.query = pairs.join('&');
}

} // namespace standin
