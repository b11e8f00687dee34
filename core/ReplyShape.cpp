/*
 * Judges parsed JSON before a page uses it, and turns a page of nothing into one with an empty row
 * list. The list checks build on one another: the store checks go through isRowListWithParts to
 * isRowList, which hands each object row to isRecord, which asks holdsNumber about the named keys.
 * The first mismatch ends a check, and the innermost one that knows the reason writes it to why,
 * which may be null. No state is kept between calls.
 */
#include "ReplyShape.h"

#include "JsonFields.h"
#include "RecordId.h"

namespace replyshape {

NumberKind kindOfKey(const QString &key)
{
    // The id test comes first and ignores case, so "paid" is an id too unless figureKey names it.
    // The count test below minds case: "viewcount" is a count, "viewCount" a figure.
    if (key.endsWith(QLatin1String("id"), Qt::CaseInsensitive))
        return NumberKind::Id;
    if (key == QLatin1String("total") || key == QLatin1String("num") || key.endsWith(QLatin1String("count")))
        return NumberKind::Count;
    return NumberKind::Figure;
}

NumberKey::NumberKey(const QString &key) : name(key), kind(kindOfKey(key)) {}

NumberKeys::NumberKeys(const QStringList &names)
{
    for (const QString &name : names)
        m_keys << NumberKey(name);
}

bool holdsNumber(const QJsonValue &value, NumberKind kind)
{
    // Only Count needs the number itself, for its sign; the other kinds ask just whether the
    // reader accepts the value.
    qint64 whole = 0;
    switch (kind) {
    case NumberKind::Id:
        return jsonfields::readWhole64(value, nullptr);
    case NumberKind::Count:
        return jsonfields::readWhole64(value, &whole) && whole >= 0;
    case NumberKind::Record:
        return RecordId::read(value, nullptr);
    case NumberKind::Figure:
        break;
    }
    return jsonfields::readDecimal(value, nullptr);
}

QString wrongShapeText()
{
    return QStringLiteral("服务器返回的数据有误，请稍后重试！");
}

bool isNothing(const QJsonValue &data)
{
    // Only null, undefined and "" count as nothing. An empty list, an empty object and 0 are
    // answers with a value.
    return data.isNull() || data.isUndefined() || (data.isString() && data.toString().isEmpty());
}

bool isRecord(const QJsonValue &data, const NumberKeys &numbers, QString *why)
{
    if (!data.isObject()) {
        if (why)
            *why = QStringLiteral("not a record");
        return false;
    }
    const QJsonObject record = data.toObject();
    for (const NumberKey &key : numbers) {
        const QJsonValue value = record.value(key.name);
        const bool absent = value.isUndefined() || value.isNull();
        // An absent key fails only for Record; a present one must satisfy its reader. With {"num":
        // null, "id": null}, countKey("num") passes and recordKey() refuses the record.
        if (absent ? key.kind == NumberKind::Record : !holdsNumber(value, key.kind)) {
            if (why)
                *why = QStringLiteral("%1 is no number of its kind").arg(key.name);
            return false;
        }
    }
    return true;
}

bool hasParts(const QJsonValue &record, const QStringList &lists, int maxRows, const QStringList &records,
              QString *why)
{
    // Anything but an object turns into an empty object here, carries none of the keys and passes,
    // so whether it is a record at all is a question for isRecord.
    const QJsonObject object = record.toObject();
    for (const QString &key : lists) {
        const QJsonValue value = object.value(key);
        if (value.isUndefined() || value.isNull())
            continue;
        bool isList = false;
        // The call on the left sets isList, so it must stay ahead of the test of isList. There is
        // no "unlimited" here: with maxRows -1 even an empty list is refused, unlike in isRowList.
        if (jsonfields::list(value, &isList).size() > maxRows || !isList) {
            if (why)
                *why = QStringLiteral("%1 is no list of at most %2").arg(key).arg(maxRows);
            return false;
        }
    }
    for (const QString &key : records) {
        const QJsonValue value = object.value(key);
        if (!value.isUndefined() && !value.isNull() && !jsonfields::readRecord(value, nullptr)) {
            if (why)
                *why = QStringLiteral("%1 is no record").arg(key);
            return false;
        }
    }
    return true;
}

bool isRowList(const QJsonValue &data, int maxRows, const NumberKeys &numbers, QString *why)
{
    if (!data.isArray()) {
        if (why)
            *why = QStringLiteral("not a list");
        return false;
    }
    const QJsonArray rows = data.toArray();
    // A negative maxRows lifts the limit, while 0 lets only an empty list through.
    if (maxRows >= 0 && rows.size() > maxRows) {
        if (why)
            *why = QStringLiteral("%1 rows where at most %2 were asked for").arg(rows.size()).arg(maxRows);
        return false;
    }
    // A stray entry that is no record is passed over by the pages; a list
    // with rows but not one record among them is of the wrong shape.
    bool anyRecord = rows.isEmpty();
    for (const QJsonValue &row : rows) {
        if (!row.isObject())
            continue;
        anyRecord = true;
        // One bad record refuses the whole list, and why then names the key, not the row. With no
        // number keys, [] and ["x", {}] pass, while ["x"] fails for want of a record.
        if (!isRecord(row, numbers, why))
            return false;
    }
    if (!anyRecord && why)
        *why = QStringLiteral("no row is a record");
    return anyRecord;
}

bool isRowListWithParts(const QJsonValue &data, int maxRows, const QStringList &lists, int maxPartRows,
                        const NumberKeys &numbers, QString *why)
{
    // Passing this proves that data is an array of bounded size, which the loops below rely on.
    if (!isRowList(data, maxRows, numbers, why))
        return false;
    for (const QJsonValue &row : data.toArray()) {
        for (const QString &key : lists) {
            // A stray entry that is no object yields an empty object, so its part is undefined and
            // gets skipped.
            const QJsonValue part = row.toObject().value(key);
            if (part.isUndefined() || part.isNull())
                continue;
            bool isList = false;
            const QJsonArray rows = jsonfields::list(part, &isList);
            // The parts are checked without number keys, so only their size and the presence of a
            // record count. When isList is false, isRowList is not run and has written no reason,
            // so the text below fills it in.
            if (!isList || !isRowList(rows, maxPartRows, {}, why)) {
                if (why && !isList)
                    *why = QStringLiteral("%1 is no list").arg(key);
                return false;
            }
        }
    }
    return true;
}

bool isStoresWithStaff(const QJsonValue &data, const NumberKeys &numbers, QString *why)
{
    // The number keys apply to the stores alone, not to the staff inside them.
    return isRowListWithParts(data, maxStores, {QStringLiteral("staff")}, maxStaffPerStore, numbers, why);
}

bool isStoresWithStaffRecords(const QJsonValue &data, QString *why)
{
    // This first pass settles that each given "staff" is a list within bounds. The loop below
    // reads those lists again only to require an id of every staff record.
    if (!isStoresWithStaff(data, {recordKey()}, why))
        return false;
    for (const QJsonValue &store : data.toArray()) {
        if (!isRowList(jsonfields::list(store.toObject().value(QStringLiteral("staff"))), maxStaffPerStore, {recordKey()},
                       why))
            return false;
    }
    return true;
}

bool isTextList(const QJsonValue &data, int maxRows)
{
    // An empty list passes, and a negative maxRows lifts the limit as in isRowList.
    if (!data.isArray() || (maxRows >= 0 && data.toArray().size() > maxRows))
        return false;
    for (const QJsonValue &entry : data.toArray()) {
        if (!entry.isString())
            return false;
    }
    return true;
}

bool isPagedList(const QJsonValue &data, int maxRows, const NumberKeys &numbers, const QString &rowsKey, QString *why)
{
    if (!data.isObject()) {
        if (why)
            *why = QStringLiteral("not a paged list");
        return false;
    }
    const QJsonObject page = data.toObject();
    if (!readTotal(page, nullptr)) {
        if (why)
            *why = QStringLiteral("total is no whole number");
        return false;
    }
    // Rows that are null or missing fail here as "not a list"; a caller that accepts an empty
    // answer runs withEmptyRows first.
    return isRowList(page.value(rowsKey), maxRows, numbers, why);
}

bool readTotal(const QJsonValue &page, qint64 *total, const QString &key)
{
    const QJsonValue value = jsonfields::record(page).value(key);
    qint64 number = 0;
    // An absent total skips the reader and leaves number at 0. On failure *total is not written,
    // so the caller's value stays.
    if (!value.isUndefined() && !value.isNull() && (!jsonfields::readWhole64(value, &number) || number < 0))
        return false;
    if (total)
        *total = number;
    return true;
}

qint64 totalOf(const QJsonValue &page, const QString &key)
{
    qint64 total = 0;
    return readTotal(page, &total, key) ? total : 0;
}

bool isPageOfNothing(const QJsonValue &data, const QString &rowsKey)
{
    if (!data.isObject())
        return false;
    const QJsonObject page = data.toObject();
    // A page whose rows are already [] is not a page of nothing and needs no change.
    if (!isNothing(page.value(rowsKey)))
        return false;
    const QJsonValue total = page.value(QStringLiteral("total"));
    int count = 0;
    // count is compared only after countOf has filled it. Null rows with a total of 3 contradict
    // each other, so such a page is left for the shape check to refuse.
    return total.isNull() || total.isUndefined() || (countOf(page, QStringLiteral("total"), &count) && count == 0);
}

QJsonValue withEmptyRows(const QJsonValue &data, const QString &rowsKey)
{
    if (!isPageOfNothing(data, rowsKey))
        return data;
    QJsonObject page = data.toObject();
    // A missing key reads as Undefined, not Null, so only a total written out as null is removed.
    if (page.value(QStringLiteral("total")).isNull())
        page.remove(QStringLiteral("total"));
    page.insert(rowsKey, QJsonArray());
    return page;
}

bool countOf(const QJsonValue &record, const QString &key, int *count)
{
    int number = 0;
    const bool ok = jsonfields::readWhole(record.toObject().value(key), &number) && number >= 0;
    // *count changes only on success, so callers must look at the result before using it.
    if (ok && count)
        *count = number;
    return ok;
}

QString shown(const QString &text)
{
    if (text.size() <= maxShownChars)
        return text;
    // The ellipsis takes one of the places: 2001 characters become 1999 plus the ellipsis, 2000 in
    // all.
    return text.left(maxShownChars - 1) + QChar(0x2026);
}

} // namespace replyshape
