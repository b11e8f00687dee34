#pragma once

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

// A condition for a where clause: statement text with "?" placeholders and
// the values bound to them, in placeholder order. Typed text only ever
// travels in `values`; `text` holds the program's own words, column names and
// numbers.
struct SqlCondition
{
    QString text;
    QVariantList values;

    SqlCondition() = default;
    explicit SqlCondition(const QString &conditionText, const QVariantList &boundValues = QVariantList())
        : text(conditionText), values(boundValues)
    {
    }

    bool isEmpty() const { return text.isEmpty(); }

    // Joins other on after separator; an empty side leaves the other alone.
    SqlCondition &append(const SqlCondition &other, const QString &separator = QStringLiteral(" and "))
    {
        if (other.isEmpty())
            return *this;
        if (!text.isEmpty())
            text += separator;
        text += other.text;
        values += other.values;
        return *this;
    }

    static SqlCondition join(const QList<SqlCondition> &parts, const QString &separator = QStringLiteral(" and "))
    {
        SqlCondition joined;
        for (const SqlCondition &part : parts)
            joined.append(part, separator);
        return joined;
    }

    SqlCondition bracketed() const
    {
        return isEmpty() ? *this : SqlCondition(QLatin1Char('(') + text + QLatin1Char(')'), values);
    }

    // For a query prepared from a statement that holds this condition (and
    // whose earlier placeholders, if any, are bound already).
    void bindTo(QSqlQuery &query) const
    {
        for (const QVariant &value : values)
            query.addBindValue(value);
    }
};

// Like patterns built from typed text, where the text stands for itself:
// "%", "_" and the escape character are escaped. Use them with
// "like ? escape '\\'" and bind the pattern.
namespace sqllike {

inline QString literal(QString text)
{
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    text.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return text;
}

// Matches texts that contain text.
inline QString containing(const QString &text)
{
    return QLatin1Char('%') + literal(text) + QLatin1Char('%');
}

// Matches texts holding the characters of text in their order, with
// anything between them.
inline QString inOrder(const QString &text)
{
    QString pattern = QStringLiteral("%");
    for (int i = 0; i < text.size(); ++i) {
        // A character outside the basic plane stays whole.
        const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        pattern += literal(text.mid(i, length)) + QLatin1Char('%');
        i += length - 1;
    }
    return pattern;
}

} // namespace sqllike
