#include "../estate/EstateFixture.h"
#include "../widgets/ScriptedAlerts.h"
#include "DemoStandin.h"

#include "company/admin/AcountSet_JobView.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/JsonFields.h"
#include "core/RecordId.h"
#include "widgets/rights/JobRightsEditor.h"
#include "standin/server/StandinServer.h"

#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Records whose ids pass what an int holds, as the server keeps them: the
// stand-in's routes find them, change them in place and refuse an id that
// is no whole number instead of reading it as 0.
class TestCompanyLongIds : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase first, cleanupTestCase last and the other slots in the order they
    // are declared here. Keep the store slot ahead of the computer slot: it ends by restoring the
    // rows the latter lists and deletes.
    void initTestCase();
    void cleanupTestCase();
    void jobEditedInPlace();
    void jobRightsSavedOnTheirJob();
    void storeEditedAndDeleted();
    void computerBoundUnboundDeleted();
    void oddIdsAreRefused_data();
    void oddIdsAreRefused();

private:
    // Gives the first column of the first row. A statement that fails and one that finds nothing
    // both give an invalid QVariant, which is how the tests ask whether a row is gone.
    QVariant value(const QString &sql);
    bool exec(const QString &sql);

    // Declared before the fixture, so it is destroyed after it: the directory with the database
    // file outlasts the server working on that file.
    QTemporaryDir m_dir;
    std::unique_ptr<EstateFixture> m_fixture;
};

namespace {

// The ids lie above 2147483647, the largest 32-bit int, and below 4294967296. Cut to 32 bits,
// 3000000000 becomes 3000000000 - 4294967296 = -1294967296, so a narrowing anywhere on the way
// names a different record instead of failing by chance.
constexpr qint64 kJob = 3000000000;
constexpr qint64 kStore = 3000000001;
constexpr qint64 kComputer = 3000000002;
// A named connection leaves the default one alone, which other code in the same process may use.
const char kConnection[] = "longids";

QString textOf(AlertWidget *box)
{
    return ScriptedAlerts::textOf(box);
}

} // namespace

// A failed check here makes Qt Test skip the test slots, so they can count on the three planted
// rows.
void TestCompanyLongIds::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_fixture = std::make_unique<EstateFixture>();
    const QString file = m_dir.filePath(QStringLiteral("company.db"));
    // The fixture has to start on the file before the connection below opens it, since the query
    // that follows expects the staff table with the demo account in it.
    QVERIFY(m_fixture->start(file));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kConnection));
    db.setDatabaseName(file);
    QVERIFY(db.open());
    // The company is looked up from the demo account, so the planted rows belong to the company
    // whose staff the pages show, whatever id it has.
    const QString company = value(QStringLiteral("select companyid from staff where phone = '%1'")
                                      .arg(m_fixture->demoPhone()))
                                .toString();
    // An empty id would leave a gap in the value lists below and turn them into broken SQL, so the
    // setup stops here with a clearer failure.
    QVERIFY(!company.isEmpty());
    QVERIFY(exec(QStringLiteral("insert into job(id, name, ismanager, sort, describe, companyid) "
                                "values(%1, '远职', 0, 99, '远方', %2)").arg(kJob).arg(company)));
    QVERIFY(exec(QStringLiteral("insert into store(id, name, districtid, areaid, address, phone, companyid, guanliquyu) "
                                "values(%1, '远店', 0, 0, '长江路1号', '', %2, 0)").arg(kStore).arg(company)));
    // The computer is tied to kStore and starts with status 0. The computer slot relies on both:
    // it lists by that store and first switches the status to 1.
    QVERIFY(exec(QStringLiteral("insert into pcauth(id, companyid, storeid, mac, status, statusname, lastname, lasttime) "
                                "values(%1, %2, %3, 'PC-远', 0, '未绑定', '', '')").arg(kComputer).arg(company).arg(kStore)));
}

void TestCompanyLongIds::cleanupTestCase()
{
    // The handle is a temporary that dies with this statement. Qt wants no QSqlDatabase object or
    // query alive on a connection when removeDatabase is called, so none is kept in a member.
    QSqlDatabase::database(QLatin1String(kConnection)).close();
    QSqlDatabase::removeDatabase(QLatin1String(kConnection));
    m_fixture.reset();
}

QVariant TestCompanyLongIds::value(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(QLatin1String(kConnection)));
    // The order of the tests matters: next() runs only after a successful exec, and value(0) only
    // once the query stands on a row.
    return q.exec(sql) && q.next() ? q.value(0) : QVariant();
}

// Prints the database's own error before giving false, because QVERIFY around the call would show
// no more than the failed expression.
bool TestCompanyLongIds::exec(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(QLatin1String(kConnection)));
    if (q.exec(sql))
        return true;
    qWarning("%s", qPrintable(q.lastError().text()));
    return false;
}

// The job page lists the job and edits it: "workcenter/jobedit" changes
// that row and no second job appears.
void TestCompanyLongIds::jobEditedInPlace()
{
    ScriptedAlerts alerts;
    // Counted before the edit, to be compared afterwards: an edit that was stored as a new job
    // would raise the number by one.
    const qint64 jobs = value(QStringLiteral("select count(*) from job")).toLongLong();
    AcountSet_JobView page;
    AcountSet_JobListView *row = nullptr;
    // The rows arrive with the server's answer, so the search is repeated until the job turns up
    // or the macro's time limit passes. The lambda may run again after a success, which does no
    // harm as it only sets the same pointer.
    QTRY_VERIFY([&] {
        for (QWidget *w : page.rows()) {
            auto *r = static_cast<AcountSet_JobListView *>(w);
            // Compared as 64-bit values. With the id cut to an int the row would carry -1294967296
            // and the search would end without a match.
            if (RecordId::of(r->jobData().value(QStringLiteral("id"))).value() == kJob)
                row = r;
        }
        return row != nullptr;
    }());
    // Sends the row's own signal with the row's own data, so the id travels the path from list to
    // form and is not supplied by the test. The form is looked up straight after, without waiting.
    emit row->editJob(row->jobData());
    auto *form = page.findChild<AcountSet_AddJobWidget *>();
    QVERIFY(form);
    form->findChild<QLineEdit *>(QStringLiteral("nameLineEdit"))->setText(QStringLiteral("远职改"));
    form->deal_addJob();
    // Waiting for the success box comes first: by then the request has been made, and last() below
    // must not be called on an empty list.
    QCOMPARE(textOf(alerts.waitForBox(0)), QStringLiteral("修改职位成功!"));
    // The id is compared as the text that was sent, "3000000000", so a loss on the client's side
    // shows here even if the database looks right.
    QCOMPARE(m_fixture->server().requestsTo(QStringLiteral("workcenter/jobedit")).last().field(QStringLiteral("id")),
             QString::number(kJob));
    QCOMPARE(value(QStringLiteral("select name from job where id = %1").arg(kJob)).toString(), QStringLiteral("远职改"));
    QCOMPARE(value(QStringLiteral("select count(*) from job")).toLongLong(), jobs);
    QVERIFY(m_fixture->server().requestsTo(QStringLiteral("workcenter/jobadd")).isEmpty());
}

// The rights editor reads the rights of that job and saves them under it:
// the one item ticked is that job's, and no job the id cut to an int names
// gets rights.
void TestCompanyLongIds::jobRightsSavedOnTheirJob()
{
    ScriptedAlerts alerts;
    // Declared before the editor that is given its address, so it is destroyed after the editor.
    QWidget host;
    JobRightsEditor editor(0, &host, &host);
    const RecordId job = RecordId::of(QString::number(kJob));
    editor.download(job);
    // The rights come from the server; until the editor is ready there are no modules to choose an
    // item from.
    QTRY_VERIFY(editor.ready());
    QCOMPARE(editor.heldJobId(), job);
    QCOMPARE(m_fixture->server().requestsTo(QStringLiteral("workcenter/jobauthInfo")).last().field(QStringLiteral("id")),
             QString::number(kJob));
    // Stays -1 until a module with at least one item is found. The check on it inside the loop
    // keeps the first such module and leaves later ones aside.
    int module = -1;
    QVariantMap item;
    for (const QVariantMap &held : editor.modules()) {
        const QVariantList content = held.value(QStringLiteral("content")).toList();
        if (module < 0 && !content.isEmpty()) {
            module = held.value(QStringLiteral("id")).toInt();
            item = content.first().toMap();
        }
    }
    // The chosen item must start unticked. Otherwise the stored 1 checked at the end could have
    // been there before the save.
    QVERIFY(module >= 0 && !item.value(QStringLiteral("selected")).toBool());
    const int itemNumber = item.value(QStringLiteral("id")).toInt();
    item.insert(QStringLiteral("selected"), true);
    // Hands over just the changed item, not the module's whole content; merging it is the editor's
    // part.
    editor.mergeModule(module, {item});
    editor.save();
    QCOMPARE(textOf(alerts.waitForBox(0)), QStringLiteral("保存权限设置成功！"));
    QCOMPARE(m_fixture->server().requestsTo(QStringLiteral("workcenter/jobedit")).last().field(QStringLiteral("id")),
             QString::number(kJob));
    QCOMPARE(value(QStringLiteral("select selected from jobright where jobid = %1 and itemid = %2").arg(kJob).arg(itemNumber))
                 .toInt(),
             1);
    // The inner cast gives -1294967296, the job a shortened id would name. It is widened again so
    // that arg() prints that number, and no rights may be stored under it.
    QCOMPARE(value(QStringLiteral("select count(*) from jobright where jobid = %1").arg(qint64(qint32(kJob)))).toInt(), 0);
}

void TestCompanyLongIds::storeEditedAndDeleted()
{
    const QString id = QString::number(kStore);
    bool seen = false;
    // The list comes in pages, so it is read from page 1 until the store is seen, a page comes
    // back empty, or nine pages have been read.
    for (int page = 1; page < 10 && !seen; ++page) {
        const QJsonArray rows = sessionCall(api::workcenter_storeposts, FormBody().add(QStringLiteral("pageindex"), page))
                                    .data.toArray();
        for (const QJsonValue &store : rows)
            seen = seen || RecordId::of(store.toObject().value(QStringLiteral("id"))).value() == kStore;
        if (rows.isEmpty())
            break;
    }
    QVERIFY(seen);
    const SessionOutcome edited = sessionCall(api::workcenter_storemodify,
                                              FormBody()
                                                  .add(QStringLiteral("id"), id)
                                                  .add(QStringLiteral("name"), QStringLiteral("远店改"))
                                                  .add(QStringLiteral("address"), QStringLiteral("长江路2号"))
                                                  .add(QStringLiteral("manager"), QStringLiteral("张远"))
                                                  .add(QStringLiteral("phone"), QStringLiteral("13800000001")));
    QVERIFY2(edited.success, qPrintable(edited.message));
    QCOMPARE(value(QStringLiteral("select name from store where id = %1").arg(id)).toString(), QStringLiteral("远店改"));
    // Its computer goes with it.
    const qint64 stores = value(QStringLiteral("select count(*) from store")).toLongLong();
    const SessionOutcome deleted = sessionCall(api::workcenter_storedel, FormBody().add(QStringLiteral("id"), id));
    QVERIFY2(deleted.success, qPrintable(deleted.message));
    // An invalid value means the select found no row. Together with the count, one lower than
    // before, it shows that this store went and no other.
    QVERIFY(!value(QStringLiteral("select 1 from store where id = %1").arg(id)).isValid());
    QCOMPARE(value(QStringLiteral("select count(*) from store")).toLongLong(), stores - 1);
    // Put back for the computer's case.
    QVERIFY(exec(QStringLiteral("insert into store(id, name, districtid, areaid, address, phone, companyid, guanliquyu) "
                                "select %1, '远店', 0, 0, '长江路1号', '', companyid, 0 from staff where phone = '%2'")
                     .arg(kStore)
                     .arg(m_fixture->demoPhone())));
    // Adds the computer only if it is missing, so exactly one row has this id whether or not the
    // store's deletion took it along.
    if (!value(QStringLiteral("select 1 from pcauth where id = %1").arg(kComputer)).isValid())
        QVERIFY(exec(QStringLiteral("insert into pcauth(id, companyid, storeid, mac, status, statusname, lastname, "
                                    "lasttime) select %1, companyid, %2, 'PC-远', 0, '未绑定', '', '' from staff "
                                    "where phone = '%3'")
                         .arg(kComputer)
                         .arg(kStore)
                         .arg(m_fixture->demoPhone())));
}

void TestCompanyLongIds::computerBoundUnboundDeleted()
{
    const QString id = QString::number(kComputer);
    const SessionOutcome listed = sessionCall(api::workcenter_authposts,
                                              FormBody()
                                                  .add(QStringLiteral("storeid"), QString::number(kStore))
                                                  .add(QStringLiteral("pageindex"), 1));
    // The store id is the test's own and one computer was planted under it, so the list holds one
    // entry. The size is checked before first() is called.
    QCOMPARE(listed.data.toArray().size(), 1);
    QCOMPARE(RecordId::of(listed.data.toArray().first().toObject().value(QStringLiteral("id"))).value(), kComputer);
    // The row starts at 0, so going to 1 first makes the first call change something; the second
    // call brings it back to 0.
    for (const char *status : {"1", "0"}) {
        const SessionOutcome bound = sessionCall(
            api::workcenter_authbind, FormBody().add(QStringLiteral("id"), id).add(QStringLiteral("status"), status));
        QVERIFY2(bound.success, qPrintable(bound.message));
        QCOMPARE(value(QStringLiteral("select status from pcauth where id = %1").arg(id)).toString(),
                 QLatin1String(status));
    }
    const qint64 computers = value(QStringLiteral("select count(*) from pcauth")).toLongLong();
    const SessionOutcome deleted = sessionCall(api::workcenter_authdelete, FormBody().add(QStringLiteral("id"), id));
    QVERIFY2(deleted.success, qPrintable(deleted.message));
    QVERIFY(!value(QStringLiteral("select 1 from pcauth where id = %1").arg(id)).isValid());
    QCOMPARE(value(QStringLiteral("select count(*) from pcauth")).toLongLong(), computers - 1);
}

// An id field that is no whole number names no record: refused with a
// message, the database as it was. Read as 0, "storeid" of "workcenter/setauth"
// would switch the whole company's computers.
void TestCompanyLongIds::oddIdsAreRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("id");
    // One value is a number but not a whole one, the other no number at all. Two ids times eight
    // routes give sixteen rows.
    const QStringList odd{QStringLiteral("12.5"), QStringLiteral("abc")};
    for (const QString &id : odd) {
        QTest::addRow("computer switch %s", qPrintable(id)) << "workcenter/setauth" << "storeid" << id;
        QTest::addRow("computer bind %s", qPrintable(id)) << "workcenter/authbind" << "id" << id;
        QTest::addRow("computer delete %s", qPrintable(id)) << "workcenter/authdelete" << "id" << id;
        QTest::addRow("store edit %s", qPrintable(id)) << "workcenter/storemodify" << "id" << id;
        QTest::addRow("store delete %s", qPrintable(id)) << "workcenter/storedel" << "id" << id;
        QTest::addRow("job edit %s", qPrintable(id)) << "workcenter/jobedit" << "id" << id;
        QTest::addRow("job delete %s", qPrintable(id)) << "workcenter/jobdelete" << "id" << id;
        QTest::addRow("staff job %s", qPrintable(id)) << "workcenter/staffjobedit" << "job" << id;
    }
}

void TestCompanyLongIds::oddIdsAreRefused()
{
    QFETCH(QString, path);
    QFETCH(QString, field);
    QFETCH(QString, id);
    // A snapshot in one string: the computer switches, the number of jobs and stores, and the
    // status of the computers. It is built the same way after the call, so the two can be compared
    // as text.
    const QString before = value(QStringLiteral("select group_concat(auth) from pcswitch")).toString()
                           + value(QStringLiteral("select count(*) from job")).toString()
                           + value(QStringLiteral("select count(*) from store")).toString()
                           + value(QStringLiteral("select group_concat(status) from pcauth")).toString();
    // The other fields are filled with usable values, so that a refusal comes from the odd id and
    // not from an empty name or address.
    FormBody body;
    body.add(field, id)
        .add(QStringLiteral("status"), "1")
        .add(QStringLiteral("name"), QStringLiteral("改名"))
        .add(QStringLiteral("describe"), QStringLiteral("改"))
        .add(QStringLiteral("address"), QStringLiteral("长江路3号"))
        .add(QStringLiteral("phone"), QStringLiteral("13800000001"));
    // For "storeid" and "job" the record's own id is still to be given. It is a whole number here,
    // which leaves the field under test as the odd one.
    if (field != QLatin1String("id"))
        body.add(QStringLiteral("id"), QString::number(kComputer));
    const SessionOutcome outcome = sessionCall(m_fixture->server().rootUrl() + path, body);
    QVERIFY(!outcome.success);
    QCOMPARE(outcome.message, QStringLiteral("参数错误"));
    QCOMPARE(value(QStringLiteral("select group_concat(auth) from pcswitch")).toString()
                 + value(QStringLiteral("select count(*) from job")).toString()
                 + value(QStringLiteral("select count(*) from store")).toString()
                 + value(QStringLiteral("select group_concat(status) from pcauth")).toString(),
             before);
}

// The class with Q_OBJECT is defined in this source, so the generated moc code has to be included
// after it.
QTEST_MAIN(TestCompanyLongIds)
#include "tst_companylongids.moc"
