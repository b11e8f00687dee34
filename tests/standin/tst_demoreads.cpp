/*
 * Checks, against a served demo company, that opening lists and details changes no stored row, by
 * comparing full text dumps of the company's SQLite file taken before and after a group of
 * requests. The requests are data rows whose placeholders are swapped for ids read from that same
 * file just before sending. The server and the dumps work on one file in a temporary directory, so
 * the server has to be started and signed in before a test slot runs. A second test does write: it
 * publishes, deals, withdraws and publishes again, and follows the effect in the tables through
 * the same SQL reader.
 */
#include "tests/support/DemoStandin.h"
#include "tests/support/TestSupport.h"

#include "core/FormBody.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"

#include <QCryptographicHash>
#include <QNetworkProxy>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// One request as a page asks it: its path and its fields, where "%name"
// stands for a record of the demo found by kRecords.
struct Ask
{
    // Joined to the server's root URL as it stands, with nothing put between the two.
    QString path;
    // A list of pairs rather than a map, so the fields go into the body in the order written here.
    QList<QPair<QString, QString>> fields;
};
using Asks = QList<Ask>;

} // namespace

// The macro specialises a Qt template and has to stand at global scope, which is why the unnamed
// namespace closes before it and opens again after it. Without it neither the data column nor the
// fetch of Asks would compile.
Q_DECLARE_METATYPE(Asks)

namespace {

// The records the asks open, found in the company's own tables.
const QList<QPair<QString, QString>> kRecords = {
    {"%listing", "select id from house where housestatus = 1 order by id limit 1"},
    {"%estate", "select mycommunityid from house where housestatus = 1 and mycommunityid > 0 order by id limit 1"},
    {"%customer", "select min(id) from customer"},
    {"%sale", "select min(id) from contract where kind = 0"},
    {"%rent", "select min(id) from contract where kind = 1"},
    {"%project", "select min(id) from nhproject"},
    {"%building", "select min(id) from nhmark where nhid = (select min(id) from nhproject)"},
    {"%report", "select min(id) from daywork"},
    {"%finance", "select min(id) from fiproduct"},
    {"%circle", "select min(id) from hcircle"},
    {"%owner", "select min(id) from ownerdata"},
    {"%city", "select min(id) from citylisting"},
    {"%portal", "select min(id) from anxuanhouse"},
};

// The marks a reader leaves on what he opened, his own and no field of the
// record: the browse histories of city listings and estates and the read
// marks of the market's lists.
const QStringList kBookkeeping = {"hcread", "ownerread", "cloudread", "cityhistory", "estatehistory"};

// Turns one stored value into text that can be compared and printed. Different values should give
// different text, or a change would pass unseen.
QString textOf(const QVariant &value)
{
    // Tested first, because a null would otherwise become an empty string and a change from NULL
    // to '' would not show.
    if (value.isNull())
        return QStringLiteral("<null>");
    // Blobs are reduced to 32 hex digits: a picture of any size stays short in the dump, and
    // changed bytes still change the text.
    if (value.type() == QVariant::ByteArray)
        return QString::fromLatin1(QCryptographicHash::hash(value.toByteArray(), QCryptographicHash::Md5).toHex());
    return value.toString();
}

// Every stored table, its rows as text in a fixed order.
using Dump = QMap<QString, QStringList>;

// A second connection to the company's file, beside the server's own, that reads tables directly
// and sends no request. It lives as long as its named connection, so it is held as a local in each
// test.
class CompanyFile
{
public:
    // The object's address makes the connection name, so two living instances never share one. The
    // local handle ends with the constructor; later calls fetch the connection by name.
    explicit CompanyFile(const QString &path) : m_name(QStringLiteral("reads-%1").arg(quintptr(this)))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.open();
    }
    ~CompanyFile()
    {
        // The handle here is a temporary that is gone at the end of the statement. Removing a
        // connection while a handle or query still uses it makes Qt warn and leaves them unusable,
        // so none is kept as a member.
        QSqlDatabase::database(m_name).close();
        QSqlDatabase::removeDatabase(m_name);
    }

    Dump dump() const
    {
        Dump dump;
        QSqlDatabase db = QSqlDatabase::database(m_name);
        QSqlQuery tables(db);
        // Names starting with sqlite_ belong to SQLite itself, such as its autoincrement counter,
        // and are left out of the comparison.
        tables.exec(QStringLiteral("select name from sqlite_master where type = 'table' and name not like 'sqlite_%'"));
        QStringList names;
        while (tables.next())
            names << tables.value(0).toString();
        for (const QString &table : names) {
            QSqlQuery rows(db);
            rows.exec(QStringLiteral("select * from \"%1\"").arg(table));
            // Taken from the query once it has run, so the column names are known even for a table
            // without rows.
            const QSqlRecord columns = rows.record();
            QStringList lines;
            while (rows.next()) {
                QStringList values;
                // Each value carries its column name, so a row reads like "id=7 | title=abc" and a
                // failure message shows which column moved.
                for (int i = 0; i < columns.count(); ++i)
                    values << columns.fieldName(i) + QLatin1Char('=') + textOf(rows.value(i));
                lines << values.join(QStringLiteral(" | "));
            }
            // Without an order by, SQLite promises no row order. Sorting the lines makes two dumps
            // equal whenever they hold the same rows.
            lines.sort();
            dump.insert(table, lines);
        }
        return dump;
    }

    // Gives the first column of the first row as text. A failed query, no row and a null all come
    // back as an empty string; the null matters because min(id) over an empty table still returns
    // one row, holding NULL.
    QString record(const QString &sql) const
    {
        QSqlQuery query(QSqlDatabase::database(m_name));
        if (!query.exec(sql) || !query.next() || query.value(0).isNull())
            return QString();
        return query.value(0).toString();
    }

private:
    QString m_name;
};

// What changed between two dumps, outside the bookkeeping: a line a table.
QStringList changes(const Dump &before, const Dump &after)
{
    QStringList out;
    // Both key lists are joined so that a table found in only one dump is looked at too; a table
    // in both is kept once.
    QStringList tables = before.keys() + after.keys();
    tables.removeDuplicates();
    for (const QString &table : tables) {
        if (kBookkeeping.contains(table))
            continue;
        if (!before.contains(table)) {
            out << QStringLiteral("new table %1 (%2 rows)").arg(table).arg(after.value(table).size());
            continue;
        }
        // A table missing from the later dump gives an empty list here, so its earlier rows count
        // as gone.
        const QStringList old = before.value(table);
        const QStringList now = after.value(table);
        if (old == now)
            continue;
        // The sets serve only for fast lookup. The lists above decide whether a table changed,
        // since they also notice when one of two identical rows disappears; such a change is
        // reported with 0 gone and 0 new.
        const QSet<QString> oldRows(old.cbegin(), old.cend());
        const QSet<QString> newRows(now.cbegin(), now.cend());
        QStringList gone;
        QStringList come;
        for (const QString &line : old) {
            if (!newRows.contains(line))
                gone << line;
        }
        for (const QString &line : now) {
            if (!oldRows.contains(line))
                come << line;
        }
        // An edited row counts on both sides: "id=1 | a=2" becoming "id=1 | a=3" gives 1 gone and
        // 1 new. The row text is filled in last, so a percent sign and digit within the data are
        // not taken for a place marker. It is cut to 400 characters and is empty when nothing is
        // new.
        out << QStringLiteral("%1: %2 rows gone, %3 rows new; first new: %4")
                   .arg(table)
                   .arg(gone.size())
                   .arg(come.size())
                   .arg(come.value(0).left(400));
    }
    return out;
}

} // namespace

// A read writes nothing: every family's lists and details opened through
// their paths, with the fields the pages send, leave every stored row as it
// was, so that no page's record, picture or change time moves because
// somebody looked at it.
class TestDemoReads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    // Qt Test finds the rows by the _data suffix and runs the slot of the same name once for each
    // of them. Slots run in the order they are declared.
    void readsLeaveEveryRow_data();
    void readsLeaveEveryRow();
    // Runs last: it withdraws a portal listing.
    void withdrawnPortalListingLeavesNoDealForItsSuccessor();

private:
    // Only builds the path, so the directory must exist already: initTestCase sets m_dir before it
    // asks for this.
    QString file() const { return m_dir->filePath(QStringLiteral("company.db")); }

    // Declared before the server, so it is destroyed after it; the file's directory outlasts the
    // server that uses it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DemoServed> m_served;
};

// One company for every row: a row that wrote would still be caught by its
// own comparison, and the next rows start from what it left.
void TestDemoReads::initTestCase()
{
    // Requests go straight to the local server, whatever proxy the machine has set up.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    m_dir = std::make_unique<QTemporaryDir>();
    m_served = std::make_unique<DemoServed>();
    DemoServed::Size size;
    size.listings = 120;
    QString error;
    QVERIFY2(m_served->start(size, &error, file()), qPrintable(error));
    // Later calls pass only an address and a body, so the sign-in is done here once for all tests.
    QVERIFY(m_served->signInManager());
}

void TestDemoReads::cleanupTestCase()
{
    // The server goes first, so that it no longer has the company file in use when the directory
    // is deleted.
    m_served.reset();
    m_dir.reset();
}

void TestDemoReads::readsLeaveEveryRow_data()
{
    // The column name must match the variable named in QFETCH.
    QTest::addColumn<Asks>("asks");
    const QString page = QStringLiteral("1");
    // Equal placeholders open the same record. With open houses 3 (mycommunityid 0) and 5
    // (mycommunityid 12), %listing becomes 3 while %estate becomes 12, so the estate need not be
    // that of the listing.
    QTest::newRow("house book") << Asks{
        {"app/synchousebook", {{"pageindex", "1"}, {"lasttime", ""}}},
        {"app/housebookdetailInfo", {{"id", "%listing"}}},
        {"app/addviews", {{"id", "%listing"}, {"type", "1"}}},
        {"fd/photonavigation", {{"itemid", "%listing"}}},
        {"app/housepjposts", {{"id", "%listing"}}},
        {"app/gethousebooktongbu", {{"id", "%listing"}}},
        {"app/tongbuview", {{"id", "%listing"}}},
        {"app/followposts", {{"type", "1"}, {"id", "%listing"}, {"pageindex", page}}},
        {"app/housebookdaikanposts", {{"id", "%listing"}, {"pageindex", page}, {"pagesize", "10"}}},
        {"fd/Posts", {{"itemid", "%listing"}}},
        {"app/communityhousecount", {{"id", "%estate"}}},
    };
    QTest::newRow("estates") << Asks{
        {"app/communityPosts", {{"pageindex", page}, {"pagesize", "20"}}},
        {"app/communitydetails", {{"id", "%estate"}}},
        {"jinggeng/huxingposts", {{"comid", "%estate"}}},
        {"app/getxiaoquconfig", {}},
        {"app/search", {{"key", "花园"}}},
    };
    QTest::newRow("customers") << Asks{
        {"app/clientposts", {{"type", "0"}, {"pageindex", page}, {"pagesize", "20"}}},
        {"app/clientdetails", {{"id", "%customer"}}},
        {"app/clientdaikanposts", {{"id", "%customer"}, {"type", "0"}}},
        {"app/clientchagerposts", {{"id", "%customer"}}},
        {"app/getclientbookconfig", {}},
    };
    QTest::newRow("contracts") << Asks{
        {"app/scontractposts", {{"pageindex", page}, {"pagesize", "20"}}},
        {"app/scontractrentposts", {{"pageindex", page}, {"pagesize", "20"}}},
        {"app/scontractdetails", {{"id", "%sale"}}},
        {"app/scontractrentdetails", {{"id", "%rent"}}},
        {"app/scontractstepposts", {{"contractid", "%sale"}}},
        {"app/scontractfinanceposts", {{"contractid", "%sale"}, {"type", "0"}}},
        {"itcontract/contractpictureposts", {{"contractid", "%sale"}, {"addtype", "1"}}},
    };
    QTest::newRow("e-contracts") << Asks{
        {"itcontract/posts", {{"type", "0"}, {"pageindex", page}, {"pagesize", "20"}}},
        {"itcontract/boxposts", {{"type", "0"}}},
        {"itcontract/getmodelposts", {}},
        {"itcontract/getcoderule", {{"boxid", "1"}}},
        {"itcontract/getconfig", {}},
    };
    // %building is looked up under the same lowest project id that %project gives, so unitInfo
    // receives a building and a project that belong together.
    QTest::newRow("new houses") << Asks{
        {"nhouse/posts", {{"pageindex", page}}},
        {"nhouse/detail", {{"id", "%project"}}},
        {"nhouse/photonavigation", {{"nhid", "%project"}}},
        {"nhouse/nhhuxingposts", {{"nhid", "%project"}}},
        {"nhouse/nhloudongposts", {{"nhid", "%project"}}},
        {"nhxiaokong/unitInfo", {{"nhid", "%project"}, {"nhdongid", "%building"}}},
        {"nhouse/nhdongtaiposts", {{"nhid", "%project"}, {"pageindex", page}}},
        {"nhouse/nhbaobeiposts", {{"pageindex", page}}},
        {"nhouse/youhuiquanposts", {{"type", "0"}}},
    };
    // Lists come first, then one detail for each kind of record the lists cover that has a
    // placeholder.
    QTest::newRow("market") << Asks{
        {"app/sellposts", {{"pageindex", page}}},
        {"app/rentposts", {{"pageindex", page}}},
        {"zb/posts", {{"type", "0"}, {"pageindex", page}, {"pagesize", "20"}}},
        {"anxuan/companyhouseposts", {{"pageindex", page}, {"pagesize", "20"}}},
        {"app/housegrouppostst", {{"pageindex", page}}},
        {"app/publicofferposts", {{"pageindex", page}}},
        {"app/housegroupdetail", {{"id", "%circle"}}},
        {"zb/detail", {{"id", "%owner"}}},
        {"app/publicofferdetails", {{"id", "%city"}}},
        {"anxuan/companyhousedetail", {{"id", "%portal"}}},
    };
    QTest::newRow("call service") << Asks{
        {"call/recordpost", {{"pageindex", page}, {"pagesize", "20"}, {"type", "0"}}},
        {"call/getcompanypackage", {}},
        {"call/getsetting", {}},
    };
    QTest::newRow("micro website") << Asks{
        {"mtore/appposts", {}},
        {"mtore/companyinfo", {}},
        {"mtore/joinusposts", {}},
        {"mtore/lunboposts", {}},
        {"mtore/mshouseposts", {{"type", "0"}}},
        {"apptwo/fiposts", {{"pageindex", page}}},
        {"apptwo/fidetail", {{"id", "%finance"}}},
    };
    QTest::newRow("app centre") << Asks{
        {"softpack/pcappposts", {}},
        {"app/couponposts", {}},
    };
    QTest::newRow("company") << Asks{
        {"workcenter/storeposts", {{"pageindex", page}}},
        {"workcenter/stafflist", {{"key", ""}}},
        {"workcenter/companyInfo", {}},
        {"workcenter/jobposts", {}},
    };
    QTest::newRow("home pages") << Asks{
        {"account/personalInfomationposts", {{"pageindex", page}}},
        {"account/DataPosts", {{"range", "0"}, {"time1", "2024-05-01"}, {"time2", "2024-05-31"}, {"itemid", "1"}}},
        {"app/nissinPosts", {{"pageindex", page}}},
        {"app/nissinDetail", {{"id", "%report"}}},
        {"workcenter/inviteposts", {{"status", "0"}, {"pageindex", page}}},
        {"workcenter/mywaichu", {}},
        {"workcenter/waichuposts", {{"type", "0"}, {"pageindex", page}}},
        {"account/getpagesetting", {}},
    };
}

// Takes one dump, sends the row's requests in order, then takes another. A failure therefore names
// the group and the tables, not the single request that wrote.
void TestDemoReads::readsLeaveEveryRow()
{
    QFETCH(Asks, asks);
    const CompanyFile company(file());
    const Dump before = company.dump();
    for (const Ask &ask : asks) {
        FormBody body;
        for (const auto &field : ask.fields) {
            QString value = field.second;
            for (const auto &record : kRecords) {
                // Only a whole value is replaced, never part of one. The ids put in do not begin
                // with a percent sign, so the rest of the loop leaves them alone.
                if (value == record.first) {
                    value = company.record(record.second);
                    // Stops here if the demo lacks the record: an empty id would open nothing and
                    // prove nothing. Fields written as empty in the data are not affected and are
                    // sent empty.
                    QVERIFY2(!value.isEmpty(), qPrintable(QStringLiteral("the demo has no %1").arg(record.first)));
                }
            }
            body.add(field.first, value);
        }
        const SessionOutcome outcome = sessionCall(m_served->server().rootUrl() + ask.path, body);
        // A refused request fails the test, because a call that did not get through would leave
        // the rows unchanged and seem to pass.
        QVERIFY2(outcome.success, qPrintable(ask.path + QStringLiteral(": ") + outcome.message));
    }
    const QStringList changed = changes(before, company.dump());
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QLatin1Char('\n'))));
}

// A portal listing withdrawn after its deal was recorded takes the deal
// along, and the next listing published takes an id of its own (ids are
// never used twice) with no deal of the withdrawn one's.
void TestDemoReads::withdrawnPortalListingLeavesNoDealForItsSuccessor()
{
    // Reads on its own connection, so each query below sees what the server has stored by then.
    const CompanyFile company(file());
    const QString url = m_served->server().rootUrl();
    auto post = [&url](const char *path, const FormBody &body) {
        return sessionCall(url + QLatin1String(path), body);
    };
    // Publishes a house-book sale listing not on the portal yet; its
    // portal id, empty on failure.
    auto publish = [&] {
        // Takes the lowest sale house of this company that has no row in anxuanhouse. With houses
        // 4 and 7, and 4 already listed there, it picks 7.
        const QString houseId = company.record(
            QStringLiteral("select id from house where types = 0 and companyid = %1 and id not in (select dmhouseid "
                           "from anxuanhouse) order by id limit 1").arg(m_served->company().companyId()));
        // The picture list is one JSON text split over two raw strings; of its three pictures only
        // the first has iscover set to 1.
        const SessionOutcome published = post(
            "anxuan/companyhouseadd",
            FormBody().add("houseid", houseId).add("xiaoquId", 5801).add("title", "阳光花园三室两厅 南北通透")
                .add("jiage", "3000000").add("shi", 3).add("mianji", "89.50")
                .add("pic", R"([{"category":"1","iscover":"1","url":"u1"},{"category":"1","iscover":"0","url":"u2"},)"
                            R"({"category":"1","iscover":"0","url":"u3"}])"));
        // The house id is checked before it goes into the SQL, which would otherwise end after the
        // equals sign. The listing's own id, not the house's, is what the later calls need.
        return published.success && !houseId.isEmpty()
                   ? company.record(QStringLiteral("select id from anxuanhouse where dmhouseid = %1").arg(houseId))
                   : QString();
    };
    const QString first = publish();
    QVERIFY(!first.isEmpty());
    const SessionOutcome dealt = post("anxuan/housechengjiao",
                                      FormBody().add("id", first).add("sid", m_served->company().demoAccount().staffId)
                                          .add("chengjiaoprice", "855000").add("chengjiaotime", "2024-05-02"));
    QVERIFY2(dealt.success, qPrintable(dealt.message));
    // Built once with the first listing's id and run three times: it must give 1 after the deal, 0
    // after the withdrawal and still 0 after the second publishing.
    const QString deals = QStringLiteral("select count(*) from anxuandeal where houseid = %1").arg(first);
    // A count returns a row even when nothing matches, so "0" is a real answer and stays distinct
    // from the empty string of a failed query.
    QCOMPARE(company.record(deals), QStringLiteral("1"));

    const SessionOutcome withdrawn = post("anxuan/companyhousedelete", FormBody().add("id", first));
    QVERIFY2(withdrawn.success, qPrintable(withdrawn.message));
    QCOMPARE(company.record(deals), QStringLiteral("0"));

    // Published again, the listing is a new record: its id is never the
    // withdrawn one's, and no deal of that stays with it.
    const QString second = publish();
    QVERIFY(!second.isEmpty());
    // Needed for the two counts below to mean different things: with a reused id both would ask
    // about the same listing.
    QVERIFY(second != first);
    QCOMPARE(company.record(deals), QStringLiteral("0"));
    QCOMPARE(company.record(QStringLiteral("select count(*) from anxuandeal where houseid = %1").arg(second)),
             QStringLiteral("0"));
}

// Supplies main with the application object and runs the slots. The moc output is included after
// it because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(TestDemoReads)
#include "tst_demoreads.moc"
