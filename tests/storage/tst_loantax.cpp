#include "TestSupport.h"

#include "core/AppGlobals.h"
#include "storage/LoanMessage_DataSqlTable.h"
#include "storage/TaxMessage_DataSqlTable.h"

#include <QSqlQuery>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
// The two history tables are twins; every test runs on both.
struct History
{
    QString table;
    QStringList columns;
    std::function<bool(const QStringList &)> insert;
    std::function<bool(int)> remove;
    std::function<QList<QVariantMap>()> list;
};

History history(const QString &which, QObject *parent)
{
    if (which == QLatin1String("loan")) {
        auto *t = new LoanMessage_DataSqlTable(parent);
        return {"loan_1", LoanMessage_DataSqlTable::columnNames(), [t](const QStringList &v) { return t->insertLoan(v); },
                [t](int id) { return t->deleteLoan(id); }, [t] { return t->getLoanList(); }};
    }
    auto *t = new TaxMessage_DataSqlTable(parent);
    return {"tax_1", TaxMessage_DataSqlTable::columnNames(), [t](const QStringList &v) { return t->insertTax(v); },
            [t](int id) { return t->deleteTax(id); }, [t] { return t->getTaxList(); }};
}

// One row of values, each naming its column and the save, so misplaced
// values show.
QStringList valuesFor(const QStringList &columns, int save)
{
    QStringList values;
    for (const QString &column : columns)
        values << QStringLiteral("%1-%2").arg(column).arg(save);
    return values;
}

QStringList repeated(int count, const QString &value)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << value;
    return out;
}

QStringList ids(const QList<QVariantMap> &rows)
{
    QStringList out;
    for (const QVariantMap &row : rows)
        out << row.value("id").toString();
    return out;
}
}

class TestLoanTax : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tables_data();
    void schema_data() { tables_data(); }
    void schema();
    void insertListDelete_data() { tables_data(); }
    void insertListDelete();
    void textsRoundTrip_data() { tables_data(); }
    void textsRoundTrip();
    void wrongValueCount_data();
    void wrongValueCount();
    void idsAreNotReused_data() { tables_data(); }
    void idsAreNotReused();
    void withoutConnection_data() { tables_data(); }
    void withoutConnection();

private:
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<QObject> m_owner;
};

void TestLoanTax::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_owner = std::make_unique<QObject>();
    userKey = QStringLiteral("13800000000");
    QVERIFY(BaseSqlObject().createDB(UserDB));
}

void TestLoanTax::cleanup()
{
    m_owner.reset();
    BaseSqlObject().closeDB(UserDB);
    m_root.reset();
}

void TestLoanTax::tables_data()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("loan") << "loan";
    QTest::newRow("tax") << "tax";
}

void TestLoanTax::schema()
{
    QFETCH(QString, which);
    const History h = history(which, m_owner.get());
    history(which, m_owner.get());   // a second object leaves the table as it is

    const QStringList expected = which == "loan"
        ? QStringList{"calculate", "loantype", "symoney", "gjjmoney", "eachprice", "size", "buy", "fisrtpay",
                      "year", "syrate", "gjjrate", "time", "id"}
        : QStringList{"housetype", "price", "size", "year", "buy", "sell", "time", "id"};
    QStringList names;
    for (const QVariantMap &column : BaseSqlObject().getTableColumns(UserDB, h.table))
        names << column.value("key").toString();
    QCOMPARE(names, expected);
    QVERIFY(h.list().isEmpty());
}

void TestLoanTax::insertListDelete()
{
    QFETCH(QString, which);
    const History h = history(which, m_owner.get());
    for (int save = 1; save <= 3; ++save)
        QVERIFY(h.insert(valuesFor(h.columns, save)));

    QList<QVariantMap> rows = h.list();
    QCOMPARE(ids(rows), QStringList({"1", "2", "3"}));
    QVERIFY(h.remove(rows.at(1).value("id").toInt()));
    QVERIFY(h.remove(99));   // an unknown id changes nothing

    rows = h.list();
    QCOMPARE(rows.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const int save = i == 0 ? 1 : 3;
        const QVariantMap &row = rows.at(i);
        QCOMPARE(row.value("id").userType(), int(QMetaType::Int));
        QCOMPARE(row.value("id").toInt(), save);
        QCOMPARE(row.size(), h.columns.size() + 1);
        for (const QString &column : h.columns) {
            QCOMPARE(row.value(column).userType(), int(QMetaType::QString));
            QCOMPARE(row.value(column).toString(), QStringLiteral("%1-%2").arg(column).arg(save));
        }
    }
}

void TestLoanTax::textsRoundTrip()
{
    QFETCH(QString, which);
    const History h = history(which, m_owner.get());
    QStringList values = repeated(h.columns.size(), QString());
    values[0] = "组合贷款, \"首套\" O'Neil";
    values[1] = "'); drop table " + h.table + "; --";
    values[2] = "1700000000";
    // values[3..] stay empty (null) texts; they are stored as empty texts
    QVERIFY(h.insert(values));

    const QList<QVariantMap> rows = h.list();
    QCOMPARE(rows.size(), 1);
    for (int i = 0; i < h.columns.size(); ++i)
        QCOMPARE(rows.first().value(h.columns.at(i)).toString(), values.at(i).isNull() ? QString("") : values.at(i));
    QCOMPARE(rows.first().value(h.columns.at(2)).userType(), int(QMetaType::QString));

    QSqlQuery query(BaseSqlObject::database(UserDB));
    QVERIFY(query.exec(QStringLiteral("select count(*) from %1 where %2 is null").arg(h.table, h.columns.last())));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), 0);
}

void TestLoanTax::wrongValueCount_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("count");
    QTest::newRow("loan, none") << "loan" << 0;
    QTest::newRow("loan, one short") << "loan" << 11;
    QTest::newRow("loan, one over") << "loan" << 13;
    QTest::newRow("tax, one short") << "tax" << 6;
    QTest::newRow("tax, one over") << "tax" << 8;
}

void TestLoanTax::wrongValueCount()
{
    QFETCH(QString, which);
    QFETCH(int, count);
    const History h = history(which, m_owner.get());
    QVERIFY(!h.insert(repeated(count, "x")));
    QVERIFY(h.list().isEmpty());
    QVERIFY(h.insert(repeated(h.columns.size(), QString(""))));
    QCOMPARE(h.list().size(), 1);
}

void TestLoanTax::idsAreNotReused()
{
    QFETCH(QString, which);
    const History h = history(which, m_owner.get());
    QVERIFY(h.insert(valuesFor(h.columns, 1)));
    QVERIFY(h.insert(valuesFor(h.columns, 2)));
    QVERIFY(h.remove(2));
    QVERIFY(h.insert(valuesFor(h.columns, 3)));
    QCOMPARE(ids(h.list()), QStringList({"1", "3"}));
}

void TestLoanTax::withoutConnection()
{
    QFETCH(QString, which);
    BaseSqlObject().closeDB(UserDB);
    QSqlDatabase::removeDatabase(BaseSqlObject::connectionName(UserDB));

    const History h = history(which, m_owner.get());
    QVERIFY(!h.insert(valuesFor(h.columns, 1)));
    QVERIFY(!h.remove(1));
    QVERIFY(h.list().isEmpty());

    QVERIFY(BaseSqlObject().createDB(UserDB));
    QVERIFY(!BaseSqlObject().isHaveTable(h.table, UserDB));
}

QTEST_MAIN(TestLoanTax)
#include "tst_loantax.moc"
