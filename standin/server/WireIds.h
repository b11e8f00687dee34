#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QSet>
#include <QString>
#include <QStringList>

namespace standin {

struct Request;

// The demo company's record ids as its clients see them: the database keeps
// its ids from 1 (stores from 101, staff from 1001, ...), and the wire
// carries each as id + from - 1, so a company served with from 3000000000
// answers ids that pass an int while its routes, which read ids as ints,
// work on the rows they always did. Replies are shifted on their way out,
// requests back on their way in; an id the wire never carried (below from,
// or past what the database can hold) reaches the route as neverIssued(),
// which names no record, so the route refuses it as it refuses a missing
// one and a filter on it matches nothing (never "all").
//
// An id is the value of an id key: "id", a key ending in "id", "Id" or
// "ids", and the few keys that name records without saying so ("viewer",
// "shenpi", "chaosong", "quyustore"). Its value is a positive whole number
// or its decimal text, a list of them, or their text joined by ",". JSON
// text held by any value (a form field, a reply's text) is shifted inside.
// What no record of the company is stays as it is: the city list's codes
// ("cityid", "districtid", ...), the vendor's app catalogue and packages,
// enumerations, the items of a catalogue the client ships (an object with
// "choose": a list's columns, search fields, tabs), 0 (none), negative and
// fractional numbers, and keys a route names as codes (keepReplyCodes,
// keepRequestCodes: a job's rights list, whose "id" is a right item).
class WireIds
{
public:
    // from 1 changes nothing.
    explicit WireIds(qint64 from = 1);

    qint64 from() const { return m_from; }
    void setFrom(qint64 from);
    bool shifts() const { return m_from > 1; }
    // The largest from a company may be served with: its ids still stay
    // below 2^53 on the wire.
    static constexpr qint64 mostFrom = 9007199254740991LL - 2147483647LL;
    // What an id never issued reaches a route as: past every row's id, and
    // still an int for the routes that read ids as ints.
    static constexpr qint64 neverIssued = 2147483647LL;

    qint64 toWire(qint64 stored) const { return stored + m_from - 1; }
    qint64 fromWire(qint64 wire) const;

    // On the route at path, these keys of its replies hold codes, not
    // records (at any depth, also inside JSON text).
    void keepReplyCodes(const QString &path, const QStringList &keys);
    // ... and these fields of its requests: a field's name, or
    // "field/key" for a key inside the JSON text the field holds.
    void keepRequestCodes(const QString &path, const QStringList &keys);

    // On the route at path, these keys of its replies and fields of its
    // requests hold ids though their names do not say so (a step template's
    // steps).
    void shiftReplyKeys(const QString &path, const QStringList &keys);
    void shiftRequestFields(const QString &path, const QStringList &fields);

    // A value a client receives under key outside any reply (a column of the
    // company file): an id key's id, list of ids or JSON text shifted, any
    // other key's JSON text shifted inside; other text as it is.
    QString wireText(const QString &key, const QString &text) const;
    // Whether key names records wherever it appears.
    bool namesRecords(const QString &key) const { return isIdKey(Scope{QString(), true, QString()}, key); }

    // A reply body (JSON) with its ids as the wire carries them; the body
    // as it was when it is no JSON or holds no id.
    QByteArray replyBody(const QString &path, const QByteArray &body) const;
    // The request as the route reads it: form fields, text parts and query
    // fields with the database's ids. The request's log keeps what was sent.
    void toStored(Request &request) const;

private:
    // Where a value travels: the route, the way, and the request field whose
    // JSON text holds it (none for a reply or a plain field).
    struct Scope
    {
        QString path;
        bool outgoing = true;
        QString field;
    };
    bool isIdKey(const Scope &scope, const QString &key) const;
    QJsonValue shifted(const Scope &scope, const QJsonValue &value) const;
    QJsonValue idValue(const Scope &scope, const QJsonValue &value) const;
    // text under key (none: a text no key names as an id).
    QString shiftedText(const Scope &scope, const QString &key, const QString &text) const;
    QString fieldToStored(const QString &path, const QString &name, const QString &text) const;
    qint64 shift(qint64 id, bool outgoing) const { return outgoing ? toWire(id) : fromWire(id); }

    qint64 m_from = 1;
    QHash<QString, QSet<QString>> m_replyCodes;
    QHash<QString, QSet<QString>> m_requestCodes;
    QHash<QString, QSet<QString>> m_replyIds;
    QHash<QString, QSet<QString>> m_requestIds;
};

} // namespace standin
