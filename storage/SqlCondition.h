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
