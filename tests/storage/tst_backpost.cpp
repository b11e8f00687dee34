/*
 * Runs the stored-post table against a real SQLite database, through inserts, updates, deletes and
 * reads. init() opens a new UserDB under a temporary root before each test slot and cleanup()
 * closes it, so ids start at 1 in every test. What goes in through the table class is read back in
 * two ways: decoded by getAllPosts(), and as raw column text by rawValues(), which shows what
 * really lies in the database.
 */
#include "TestSupport.h"

#include "core/AppGlobals.h"
#include "storage/BackPostMessage_DataSqlTable.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <memory>

namespace {
QVariantMap post(const QString &title, const QString &postdata)
{
    return {{"title", title},
            {"url", "https://api.example.com/app/login?token=tok-123"},
            {"postdata", postdata},
            {"des", "kept for later"},
            {"path", "/tmp/photo.jpg"},
            {"error", "network"}};
}

// Every stored text of the table, as the file holds it.
QStringList rawValues()
{
    // Goes past the table class on purpose. A failed select yields an empty list, because next()
    // then returns false, so the round trip test pairs its "not contained" checks with one text
    // that must be present.
    QStringList values;
    QSqlQuery query(BaseSqlObject::database(UserDB));
    query.exec(QStringLiteral("select * from backpost_1"));
    while (query.next()) {
        for (int i = 0; i < query.record().count(); ++i)
            values << query.value(i).toString();
    }
    return values;
}
} // namespace

class TestBackPost : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void createsTable();
    void roundTripKeepsSecretsSealed();
    void updateAndDelete();
    void foreignSealedValueReadsEmpty();
    void jsonToPostList();
    void withoutConnection();

private:
    // Held by pointer because the test object lives for the whole run, while each test needs a
    // root of its own.
    std::unique_ptr<TempAppRoot> m_root;
};

void TestBackPost::init()
{
    m_root = std::make_unique<TempAppRoot>();
    userKey = QStringLiteral("13800000000");
    QVERIFY(BaseSqlObject().createDB(UserDB));
}

void TestBackPost::cleanup()
{
    // Close the database first, so that it is not open when its root goes away.
    BaseSqlObject().closeDB(UserDB);
    m_root.reset();
}

void TestBackPost::createsTable()
{
    QVERIFY(!BaseSqlObject().isHaveTable("backpost_1", UserDB));
    BackPostMessage_DataSqlTable table;
    // A second object on the same connection must accept the table that the first one made.
    BackPostMessage_DataSqlTable again;
    QSqlQuery query(BaseSqlObject::database(UserDB));
    // SQLite keeps the text of the create statement, so this pins column order, types and the
    // autoincrement id at once.
    QVERIFY(query.exec("select sql from sqlite_master where name='backpost_1'") && query.next());
    QVERIFY(query.value(0).toString().contains(
        "(id integer primary key autoincrement,title varchar,url varchar,postdata varchar,des varchar,path varchar,"
        "error varchar)"));
    QCOMPARE(BackPostMessage_DataSqlTable::columnNames(),
             (QStringList{"id", "title", "url", "postdata", "des", "path", "error"}));
}

void TestBackPost::roundTripKeepsSecretsSealed()
{
    BackPostMessage_DataSqlTable table;
    QVariantMap partial{{"title", "only a title"}};
    QCOMPARE(table.insertPosts({post("login", "phone=138&password=s3cret"), partial}), 2);

    const QList<QVariantMap> rows = table.getAllPosts();
    QCOMPARE(rows.size(), 2);
    // The whole map is compared, so a read row holds the six posted keys plus id and nothing more.
    QVariantMap expected = post("login", "phone=138&password=s3cret");
    expected.insert("id", 1);
    QCOMPARE(rows.at(0), expected);
    QCOMPARE(rows.at(1).value("id").toInt(), 2);
    QCOMPARE(rows.at(1).value("title").toString(), QStringLiteral("only a title"));
    QCOMPARE(rows.at(1).value("postdata").toString(), QString());
    QCOMPARE(rows.at(1).value("error").toString(), QString());

    // The token in url and the password in postdata must not be readable in the raw columns, while
    // des stays plain text.
    const QString raw = rawValues().join(QLatin1Char('\n'));
    QVERIFY(!raw.contains("s3cret"));
    QVERIFY(!raw.contains("tok-123"));
    QVERIFY(raw.contains("kept for later"));
}

void TestBackPost::updateAndDelete()
{
    BackPostMessage_DataSqlTable table;
    table.insertPosts({post("first", "a=1"), post("second", "b=2")});
    QVariantMap changed = post("second again", "token=new-secret");
    // A key missing from the map clears its column: the stored "network" becomes empty and is not
    // kept.
    changed.remove("error");
    QVERIFY(table.updatePost(2, changed));
    QList<QVariantMap> rows = table.getAllPosts();
    QCOMPARE(rows.at(1).value("title").toString(), QStringLiteral("second again"));
    QCOMPARE(rows.at(1).value("postdata").toString(), QStringLiteral("token=new-secret"));
    QCOMPARE(rows.at(1).value("error").toString(), QString());
    QVERIFY(!rawValues().join(' ').contains("new-secret"));

    QVERIFY(table.deletePost(1));
    rows = table.getAllPosts();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().value("id").toInt(), 2);
}

void TestBackPost::foreignSealedValueReadsEmpty()
{
    BackPostMessage_DataSqlTable table;
    table.insertPosts({post("x", "password=p")});
    QSqlQuery query(BaseSqlObject::database(UserDB));
    // Neither a value with the dp1: prefix that does not decode nor one without the prefix is
    // passed on as text; both read as empty, and title is unaffected.
    QVERIFY(query.exec("update backpost_1 set postdata='dp1:AAAA', url='plain text'"));
    const QVariantMap row = table.getAllPosts().first();
    QCOMPARE(row.value("postdata").toString(), QString());
    QCOMPARE(row.value("url").toString(), QString());
    QCOMPARE(row.value("title").toString(), QStringLiteral("x"));
}

void TestBackPost::jsonToPostList()
{
    BackPostMessage_DataSqlTable table;
    // The bare 3 is skipped, so three elements give two posts; a top-level object gives none.
    const auto list = table.jsonToPostList(R"([{"title":"a","url":"u"},3,{"title":"b"}])");
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(1).value("title").toString(), QStringLiteral("b"));
    QVERIFY(table.jsonToPostList("{}").isEmpty());
}

void TestBackPost::withoutConnection()
{
    BaseSqlObject().closeDB(UserDB);
    // With the connection name removed, the table has no database to work on and must report that
    // by its return values: 0, false or an empty list.
    QSqlDatabase::removeDatabase(BaseSqlObject::connectionName(UserDB));
    BackPostMessage_DataSqlTable table;
    QCOMPARE(table.insertPosts({post("x", "y")}), 0);
    QVERIFY(!table.updatePost(1, post("x", "y")));
    QVERIFY(!table.deletePost(1));
    QVERIFY(table.getAllPosts().isEmpty());
}

QTEST_MAIN(TestBackPost)
#include "tst_backpost.moc"
