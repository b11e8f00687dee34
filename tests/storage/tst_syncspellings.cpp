#include "DemoStandin.h"
#include "TestSupport.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/JsonFields.h"
#include "core/Scrambler.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/ReplySpellings.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "storage/CompanySQLConfig_DataSqltable.h"
#include "storage/HouseMessage_DataSqlTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

// The synchronised copy of the company's listings and estates holds the
// same rows whichever way the server spells its values: every number as its
// text, every flag as 1 or "1", every list of a record as its JSON text (the
// pages of the listing sync carry their listings and estates as lists of a
// record, and each listing its tags, contacts and photos).
class TestSyncSpellings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void storeHoldsTheSameRows_data();
    void storeHoldsTheSameRows();

private:
    // Every row of the listing and estate tables after a first run from an
    // empty store, each as "table id: column=value ...".
    QStringList syncedRows();
    std::unique_ptr<DemoServed> m_served;
    QStringList m_plain;
};

void TestSyncSpellings::initTestCase()
{
    m_served = std::make_unique<DemoServed>();
    QString error;
    QVERIFY2(m_served->start({11, 120, 2, 3}, &error), qPrintable(error));
    initApiPaths(m_served->server().rootUrl());
    QVERIFY(m_served->openStoresOfManager({5}));
    m_plain = syncedRows();
    QVERIFY(m_plain.size() > 100);
}

void TestSyncSpellings::cleanupTestCase()
{
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_served.reset();
}

namespace {

// A value as the program's readers take it: a stored JSON text (a role
// holder, an estate's buildings) is read with the shared readers, so how its
// numbers and flags are spelt inside makes no difference; what a column
// holds itself must be the same.
QJsonValue readAlike(const QJsonValue &value)
{
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &item : value.toArray())
            out.append(readAlike(item));
        return out;
    }
    if (value.isObject()) {
        QJsonObject out = value.toObject();
        for (auto it = out.begin(); it != out.end(); ++it)
            it.value() = readAlike(it.value());
        return out;
    }
    double number = 0;
    if (value.isBool())
        return value.toBool() ? 1 : 0;
    if (jsonfields::readDecimal(value, &number))
        return number;
    return value;
}

QString asRead(const QString &text)
{
    if (!text.startsWith(QLatin1Char('{')) && !text.startsWith(QLatin1Char('[')))
        return text;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return text;
    const QJsonValue read = readAlike(document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()));
    return QString::fromUtf8(read.isArray() ? QJsonDocument(read.toArray()).toJson(QJsonDocument::Compact)
                                            : QJsonDocument(read.toObject()).toJson(QJsonDocument::Compact));
}

} // namespace

QStringList TestSyncSpellings::syncedRows()
{
    BaseSqlObject base;
    const QString path = base.getDBAddress(CompanyDB);
    base.closeDB(CompanyDB);
    for (const char *suffix : {"", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
    if (!base.createDB(CompanyDB))
        return {QStringLiteral("no company database")};
    CompanySQLConfig_DataSqltable().setValue(QStringLiteral("companyid"), m_served->company().companyId());

    BaseSqlObject engine;
    bool finished = false;
    connect(&engine, &BaseSqlObject::loadDataFinish, this, [&finished](int id) { finished = finished || id == 1; });
    engine.download_house(true, true);
    if (!QTest::qWaitFor([&] { return finished; }, 60000))
        return {QStringLiteral("the run did not end")};

    QStringList rows;
    for (const QString &table : {QStringLiteral("house"), QStringLiteral("community")}) {
        QSqlQuery query(BaseSqlObject::database(CompanyDB));
        if (!query.exec(QStringLiteral("select * from %1 order by id").arg(table)))
            return {QStringLiteral("no table %1").arg(table)};
        while (query.next()) {
            const QSqlRecord record = query.record();
            QVariantMap row;
            for (int i = 0; i < record.count(); ++i)
                row.insert(record.fieldName(i), record.value(i));
            // Scrambled texts differ from one writing to the next.
            if (table == QLatin1String("house"))
                row = HouseMessage_DataSqlTable::getMingWenColumns(row);
            else
                row.insert(QStringLiteral("building"), getMingWen(row.value(QStringLiteral("building")).toString()));
            QStringList values;
            for (auto it = row.cbegin(); it != row.cend(); ++it)
                values << it.key() + QLatin1Char('=') + asRead(it.value().toString());
            rows << table + QLatin1Char(' ') + values.join(QLatin1Char(' '));
        }
    }
    return rows;
}

void TestSyncSpellings::storeHoldsTheSameRows_data()
{
    QTest::addColumn<int>("spelling");
    for (standin::spelling::Spelling spelling : standin::spelling::allSpellings())
        QTest::newRow(standin::spelling::spellingName(spelling)) << int(spelling);
}

void TestSyncSpellings::storeHoldsTheSameRows()
{
    QFETCH(int, spelling);
    standin::StandinServer &server = m_served->server();
    const auto before = server.replyFilter();
    server.setReplyFilter([spelling, before](const standin::Request &request, standin::Reply &reply) {
        if (before)
            before(request, reply);
        const QByteArray body = standin::spelling::speltBody(standin::spelling::Spelling(spelling), reply.body);
        if (!body.isEmpty())
            reply.body = body;
    });
    const QStringList spelt = syncedRows();
    server.setReplyFilter(before);
    QCOMPARE(spelt.size(), m_plain.size());
    for (int i = 0; i < spelt.size(); ++i) {
        if (spelt.at(i) == m_plain.at(i))
            continue;
        // The first column that differs, of the first row that does.
        const QStringList got = spelt.at(i).split(QLatin1Char(' '));
        const QStringList want = m_plain.at(i).split(QLatin1Char(' '));
        for (int c = 0; c < qMin(got.size(), want.size()); ++c)
            QCOMPARE(got.at(c), want.at(c));
        QCOMPARE(spelt.at(i), m_plain.at(i));
    }
}

QTEST_MAIN(TestSyncSpellings)
#include "tst_syncspellings.moc"
