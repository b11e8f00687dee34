#include "BackPostMessage_DataSqlTable.h"

#include "platform/DataProtector.h"

#include <QSqlQuery>

namespace {
const QStringList &postColumns()
{
    static const QStringList columns = {QStringLiteral("title"), QStringLiteral("url"),  QStringLiteral("postdata"),
                                        QStringLiteral("des"),   QStringLiteral("path"), QStringLiteral("error")};
    return columns;
}

bool isSealedColumn(const QString &column)
{
    return column == QLatin1String("url") || column == QLatin1String("postdata");
}

// The six values of post in column order, the secret ones sealed; false
// when a secret cannot be sealed.
bool bindPost(QSqlQuery &query, const QVariantMap &post)
{
    for (const QString &column : postColumns()) {
        QString value = post.value(column).toString();
        if (isSealedColumn(column) && !value.isEmpty()) {
            value = DataProtector::protect(value);
            if (value.isEmpty())
                return false;
        }
        query.addBindValue(value);
    }
    return true;
}
} // namespace

BackPostMessage_DataSqlTable::BackPostMessage_DataSqlTable(QObject *parent)
    : BaseSqlObject(parent)
{
    if (!isHaveTable(tableName(), UserDB))
        createTable(QStringLiteral("create table %1(id integer primary key autoincrement,title varchar,url varchar,"
                                   "postdata varchar,des varchar,path varchar,error varchar)")
                        .arg(quoted(tableName())),
                    UserDB);
}

QString BackPostMessage_DataSqlTable::tableName()
{
    return QStringLiteral("backpost_1");
}

QStringList BackPostMessage_DataSqlTable::columnNames()
{
    return QStringList{QStringLiteral("id")} + postColumns();
}

int BackPostMessage_DataSqlTable::insertPosts(const QList<QVariantMap> &posts)
{
    QSqlDatabase db = database(UserDB);
    if (!db.isValid())
        return 0;
    int inserted = 0;
    for (const QVariantMap &post : posts) {
        QSqlQuery query(db);
        if (query.prepare(QStringLiteral("insert into %1 (title,url,postdata,des,path,error) values (?,?,?,?,?,?)")
                              .arg(quoted(tableName())))
            && bindPost(query, post) && query.exec())
            ++inserted;
    }
    return inserted;
}

bool BackPostMessage_DataSqlTable::updatePost(int row, const QVariantMap &post)
{
    QSqlDatabase db = database(UserDB);
    if (!db.isValid())
        return false;
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("update %1 set title=?, url=?,postdata=?,des=?,path=?,error=? where id=?")
                           .arg(quoted(tableName())))
        || !bindPost(query, post))
        return false;
    query.addBindValue(row);
    return query.exec();
}

bool BackPostMessage_DataSqlTable::deletePost(int row)
{
    QSqlDatabase db = database(UserDB);
    if (!db.isValid())
        return false;
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("delete from %1 where id=?").arg(quoted(tableName()))))
        return false;
    query.addBindValue(row);
    return query.exec();
}

QList<QVariantMap> BackPostMessage_DataSqlTable::getAllPosts()
{
    QList<QVariantMap> posts;
    QSqlDatabase db = database(UserDB);
    if (!db.isValid())
        return posts;
    const QStringList columns = columnNames();
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("select %1 from %2 order by id").arg(columns.join(QLatin1Char(',')), quoted(tableName()))))
        return posts;
    while (query.next()) {
        QVariantMap post;
        for (int i = 0; i < columns.size(); ++i) {
            QVariant value = query.value(i);
            if (isSealedColumn(columns.at(i)) && !value.toString().isEmpty())
                value = DataProtector::unprotect(value.toString());
            post.insert(columns.at(i), value);
        }
        posts << post;
    }
    return posts;
}

QList<QVariantMap> BackPostMessage_DataSqlTable::jsonToPostList(const QString &json)
{
    return jsonToMapVector(json);
}
