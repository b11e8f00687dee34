#include "../estate/EstateFixture.h"
#include "DemoStandin.h"
#include "WindowClicks.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/RecordId.h"
#include "microsite/adverts/MicroWebsiteScrollAdsWidget.h"
#include "personal/outings/GoOutListWidget.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"

#include <QAbstractButton>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// A list whose rows carry a button that writes and has the page reload the
// list: what the check needs to know of it.
struct RowWriteList
{
    // Makes sure the stand-in holds rows enough to press (two that carry the
    // button, one below them).
    std::function<bool()> prepare;
    std::function<QWidget *(QWidget *host)> open;
    // The rows shown, top first; the button of one that writes (null where
    // it has none) and the record it names.
    std::function<QList<QWidget *>(QWidget *page)> rows;
    std::function<QAbstractButton *(QWidget *row)> button;
    std::function<RecordId(QWidget *page, int row)> record;
    QString write;
    QString reload;
};

QMap<QString, RowWriteList> &lists()
{
    static QMap<QString, RowWriteList> table;
    return table;
}

// Outings waiting for the signed-in manager, started after every other one.
bool fileOutingsForMe(int staffId)
{
    static int day = 0;
    ++day;
    for (int i = 0; i < 3; ++i) {
        const QString start = QStringLiteral("2098-2-%1 %2:0").arg(day).arg(9 + i);
        const QString end = QStringLiteral("2098-2-%1 %2:30").arg(day).arg(9 + i);
        if (!sessionCall(api::workcenter_waichuadd, FormBody()
                                                        .add("shenpi", staffId)
                                                        .add("chaosong", "")
                                                        .add("shiyou", "看房")
                                                        .add("remark", "行内写入")
                                                        .add("starttime", start)
                                                        .add("endtime", end))
                 .success)
            return false;
    }
    return true;
}

void fillTable(EstateFixture &fixture)
{
    if (!lists().isEmpty())
        return;
    EstateFixture *f = &fixture;
    {
        RowWriteList l;
        l.prepare = [f] { return fileOutingsForMe(f->company().demoAccount().staffId); };
        l.open = [](QWidget *host) { return new GoOutListWidget(0, host); };
        l.rows = [](QWidget *page) { return static_cast<GoOutListWidget *>(page)->rowWidgets(); };
        l.button = [](QWidget *row) -> QAbstractButton * { return row->findChild<QPushButton *>("pushButton_left"); };
        l.record = [](QWidget *page, int row) {
            return RecordId::of(static_cast<GoOutListWidget *>(page)->rows().value(row).value("id"));
        };
        l.write = QStringLiteral("workcenter/waichushenpi");
        l.reload = QStringLiteral("workcenter/waichuposts");
        lists().insert(QStringLiteral("外出登记 审批"), l);
    }
    {
        RowWriteList l;
        l.prepare = [] { return true; };
        l.open = [](QWidget *host) { return new MicroWebsiteScrollAdsWidget(host); };
        l.rows = [](QWidget *page) { return static_cast<MicroWebsiteScrollAdsWidget *>(page)->rows(); };
        l.button = [](QWidget *row) -> QAbstractButton * { return row->findChild<QPushButton *>("pushButton_down"); };
        l.record = [](QWidget *page, int row) {
            const auto adverts = static_cast<MicroWebsiteScrollAdsWidget *>(page)->adverts();
            return row < adverts.size() ? adverts.at(row).id : RecordId();
        };
        l.write = QStringLiteral("mtore/lunbopaixu");
        l.reload = QStringLiteral("mtore/lunboposts");
        lists().insert(QStringLiteral("首页轮播 下移"), l);
    }
}

bool shown(QAbstractButton *button)
{
    return button && button->isVisible() && button->isEnabled();
}

} // namespace

// Every list whose rows write and are made anew from the answer: a double
// click on a row's button is one write naming that row's record, whether
// its second click comes once the rows are made anew (the next record has
// moved under the pointer) or while the reload is out; a press on another
// row's button while the reload is out sends nothing.
class TestRowWrites : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void doubleClickWritesOnce_data();
    void doubleClickWritesOnce();

private:
    std::unique_ptr<EstateFixture> m_fixture;
};

void TestRowWrites::initTestCase()
{
    m_fixture = std::make_unique<EstateFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->signIn(m_fixture->demoPhone()));
    fillTable(*m_fixture);
}

void TestRowWrites::cleanupTestCase()
{
    m_fixture.reset();
}

void TestRowWrites::doubleClickWritesOnce_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("whileReloading");
    fillTable(*m_fixture);
    for (const QString &name : lists().keys()) {
        QTest::newRow(qPrintable(name + QStringLiteral(", second click after the reload"))) << name << false;
        QTest::newRow(qPrintable(name + QStringLiteral(", second click during the reload"))) << name << true;
    }
}

void TestRowWrites::doubleClickWritesOnce()
{
    QFETCH(QString, list);
    QFETCH(bool, whileReloading);
    const RowWriteList l = lists().value(list);
    QVERIFY(l.prepare());
    QWidget host;
    host.resize(900, 700);
    QWidget *page = l.open(&host);
    page->resize(host.size());
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const auto rowAt = [&](int row) { return l.rows(page).value(row); };
    const auto buttonAt = [&](int row) -> QAbstractButton * {
        QWidget *widget = rowAt(row);
        return widget ? l.button(widget) : nullptr;
    };
    QTRY_VERIFY(shown(buttonAt(0)) && shown(buttonAt(1)));
    standin::StandinServer &server = m_fixture->server();
    QVERIFY(testwaits::settle(&server));
    const RecordId clicked = l.record(page, 0);
    QVERIFY(clicked.isValid() && l.record(page, 1).isValid() && l.record(page, 1) != clicked);
    const QPointer<QWidget> oldRow = rowAt(0);
    server.clearLog();

    if (whileReloading)
        server.holdAnswers(l.reload);
    windowclicks::doubleClick(buttonAt(0), [&] {
        QTRY_COMPARE(server.answerCount(l.write), 1);
        if (whileReloading)
            QTRY_VERIFY(!server.requestsTo(l.reload).isEmpty());
        else
            QTRY_VERIFY(!oldRow && shown(buttonAt(0)));
    });
    if (whileReloading) {
        windowclicks::click(buttonAt(1));
        server.releaseAnswers(l.reload);
    }
    QTRY_VERIFY(!oldRow && rowAt(0));
    QVERIFY(testwaits::settle(&server));
    const QList<standin::Request> writes = server.requestsTo(l.write);
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes.first().field("id"), clicked.toString());
}

QTEST_MAIN(TestRowWrites)
#include "tst_rowwrites.moc"
