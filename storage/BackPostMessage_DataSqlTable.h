#pragma once

#include "BaseSqlObject.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// Requests kept to be sent again later: the table "backpost_1" of the user
// database, one row per request (title, url, postdata, des, path, error),
// handed around as maps keyed by the column names. The address and the body
// may carry a password or a token, so both are stored sealed by
// DataProtector and opened again when read; a value that cannot be sealed is
// not stored at all.
class BackPostMessage_DataSqlTable : public BaseSqlObject
{
    Q_OBJECT
public:
    explicit BackPostMessage_DataSqlTable(QObject *parent = nullptr);

    static QString tableName();
    // "id" followed by the six columns of a kept request, in table order.
    static QStringList columnNames();

    // Inserts one row per map (a missing key stores the empty text); a row
    // that fails is skipped. Returns how many rows were inserted.
    int insertPosts(const QList<QVariantMap> &posts);
    // row: the "id" of getAllPosts(), the table's own row number.
    bool updatePost(int row, const QVariantMap &post);
    bool deletePost(int row);
    // Every row in id order, url and postdata opened (empty when a stored
    // value is not one this user sealed).
    QList<QVariantMap> getAllPosts();
    // The objects of a JSON array text.
    QList<QVariantMap> jsonToPostList(const QString &json);
};
