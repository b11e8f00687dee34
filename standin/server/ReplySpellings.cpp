#include "ReplySpellings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <functional>

namespace standin {
namespace spelling {

namespace {

// value with every leaf (no list, no record) as leaf makes it.
QJsonValue withLeaves(const QJsonValue &value, const std::function<QJsonValue(const QJsonValue &)> &leaf)
{
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &item : value.toArray())
            out.append(withLeaves(item, leaf));
        return out;
    }
    if (value.isObject()) {
        QJsonObject out = value.toObject();
        for (auto it = out.begin(); it != out.end(); ++it)
            it.value() = withLeaves(it.value(), leaf);
        return out;
    }
    return leaf(value);
}

QJsonValue numbersAsText(const QJsonValue &value)
{
    return withLeaves(value, [](const QJsonValue &leaf) -> QJsonValue {
        if (!leaf.isDouble())
            return leaf;
        const double number = leaf.toDouble();
        return qint64(number) == number ? QString::number(qint64(number)) : QString::number(number, 'g', 15);
    });
}

QJsonValue flagsAs(const QJsonValue &value, bool asText)
{
    return withLeaves(value, [asText](const QJsonValue &leaf) -> QJsonValue {
        if (!leaf.isBool())
            return leaf;
        const int number = leaf.toBool() ? 1 : 0;
        return asText ? QJsonValue(QString::number(number)) : QJsonValue(number);
    });
}

bool isRows(const QJsonValue &value)
{
    return value.isArray() && !value.toArray().isEmpty() && value.toArray().first().isObject();
}

// The lists a record holds become their text, spelt inside first, so that
// rows that hold lists are spelt all the way down. A page of a list keeps
// its rows a list (rowsStay).
QJsonValue listsAsText(const QJsonValue &value, bool rowsStay = false)
{
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &item : value.toArray())
            out.append(listsAsText(item));
        return out;
    }
    if (!value.isObject())
        return value;
    QJsonObject out = value.toObject();
    for (auto it = out.begin(); it != out.end(); ++it) {
        const QJsonValue inner = listsAsText(it.value());
        if (inner.isArray() && !(rowsStay && isRows(inner)))
            it.value() = QString::fromUtf8(QJsonDocument(inner.toArray()).toJson(QJsonDocument::Compact));
        else
            it.value() = inner;
    }
    return out;
}

QJsonValue textsMarked(const QJsonValue &value)
{
    return withLeaves(value, [](const QJsonValue &leaf) -> QJsonValue {
        if (!leaf.isString())
            return leaf;
        const QString text = leaf.toString();
        if (isReadableText(text))
            return text + textMark();
        // A record or list travelling as its JSON text (a contract's field
        // list, its options) holds texts people read just the same; it is
        // written again only where one of them was marked.
        if (!text.startsWith(QLatin1Char('{')) && !text.startsWith(QLatin1Char('[')))
            return leaf;
        QJsonParseError error;
        const QJsonDocument inner = QJsonDocument::fromJson(text.toUtf8(), &error);
        if (error.error != QJsonParseError::NoError)
            return leaf;
        const QJsonValue held = inner.isArray() ? QJsonValue(inner.array()) : QJsonValue(inner.object());
        const QJsonValue marked = textsMarked(held);
        if (marked == held)
            return leaf;
        const QJsonDocument written = marked.isArray() ? QJsonDocument(marked.toArray()) : QJsonDocument(marked.toObject());
        return QString::fromUtf8(written.toJson(QJsonDocument::Compact));
    });
}

// The states the server sends as one of a few fixed words, each word itself
// the state (a member joined, a building on sale, a contract void or done,
// a customer's 男 or 女): the pages compare them, and no server spells them
// otherwise.
const QSet<QString> &fixedWords()
{
    static const QSet<QString> words{QStringLiteral("已加入"), QStringLiteral("申请中"), QStringLiteral("在售"),
                                     QStringLiteral("待售"),   QStringLiteral("售罄"),   QStringLiteral("正常"),
                                     QStringLiteral("作废"),   QStringLiteral("无效"),   QStringLiteral("完成"),
                                     QStringLiteral("男"),     QStringLiteral("女")};
    return words;
}

bool isPageOfAList(const QJsonValue &data)
{
    return data.isObject() && data.toObject().contains(QStringLiteral("total"));
}

} // namespace

QString textMark()
{
    return QStringLiteral("&<b>%1");
}

bool isReadableText(const QString &text)
{
    static const QRegularExpression chinese(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    // Pictures and pages, JSON text, a figure with its unit ("120万"), a
    // date ("2024年06月01日"), a page of markup the server sends as such (a
    // package's description "<p>…</p>"): the program reads these, people
    // read what it makes of them.
    // A choice list naming the key of its follow-up field ("监管<son>key")
    // is a form the program reads.
    static const QRegularExpression notRead(
        QStringLiteral("://|^\\{root\\}|^/|\\.[A-Za-z0-9]{2,5}$|^[\\[{]|^[-+0-9.]|\\d{4}\\s*[-/.年]\\s*\\d{1,2}|^\\s*<[A-Za-z]|<son>"));
    return chinese.match(text).hasMatch() && !notRead.match(text).hasMatch() && !text.endsWith(textMark())
           && !fixedWords().contains(text);
}

QList<Spelling> allSpellings()
{
    return {NumbersAsText, FlagsAsOne, FlagsAsOneText, ListsAsText};
}

const char *spellingName(Spelling spelling)
{
    switch (spelling) {
    case NumbersAsText: return "numbers as text";
    case FlagsAsOne: return "flags as 1";
    case FlagsAsOneText: return "flags as \"1\"";
    case ListsAsText: return "lists as JSON text";
    case TextsMarked: return "texts marked";
    }
    return "?";
}

QJsonValue spelt(Spelling spelling, const QJsonValue &data)
{
    switch (spelling) {
    case NumbersAsText: return numbersAsText(data);
    case FlagsAsOne: return flagsAs(data, false);
    case FlagsAsOneText: return flagsAs(data, true);
    case ListsAsText: return listsAsText(data, isPageOfAList(data));
    case TextsMarked: return textsMarked(data);
    }
    return data;
}

QByteArray speltBody(Spelling spelling, const QByteArray &good)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(good, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return QByteArray();
    QJsonObject envelope = document.object();
    const QJsonValue data = envelope.value(QStringLiteral("data"));
    const QJsonValue changed = spelt(spelling, data);
    if (changed == data)
        return QByteArray();
    envelope.insert(QStringLiteral("data"), changed);
    return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}

bool parseSpellings(const QString &text, QList<Spelling> *spellings)
{
    QList<Spelling> read;
    for (const QString &name : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString word = name.trimmed();
        if (word == QLatin1String("numbers"))
            read << NumbersAsText;
        else if (word == QLatin1String("flags"))
            read << FlagsAsOne;
        else if (word == QLatin1String("flags-text"))
            read << FlagsAsOneText;
        else if (word == QLatin1String("lists"))
            read << ListsAsText;
        else if (word == QLatin1String("texts"))
            read << TextsMarked;
        else
            return false;
    }
    if (spellings)
        *spellings = read;
    return !read.isEmpty();
}

} // namespace spelling
} // namespace standin
