#include "../estate/EstateFixture.h"
#include "DemoStandin.h"
#include "../widgets/ScriptedAlerts.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/ReplyShape.h"
#include "personal/DataTongjiItemView.h"
#include "personal/DataTongjiListView.h"
#include "personal/HomePageDateChooseWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/QProgressIndicator.h"
#include "personal/HomePageSetWidget.h"
#include "personal/ManagerHomePageWidget.h"
#include "personal/MyHomePageWidget.h"
#include "personal/PersonalHomePageStackWidget.h"
#include "personal/YejiHomePageItemView.h"
#include "standin/base/DemoCompany.h"
#include "storage/BaseSqlObject.h"
#include "standin/server/StandinServer.h"
#include "widgets/lists/SortWidget.h"
#include "widgets/pickers/CustomDateChooseWidghet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextDocument>
#include <QUrlQuery>
#include <QtTest>

class TestPersonalHome : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void statisticTilesTakeASeventhEach_data();
    void statisticTilesTakeASeventhEach();
    void statisticTilesStandOnWhite();
    void tilesArePressedByTheKeyboard();
    void presets_data();
    void presets();
    void chooserPassesTheRangeOn();
    void chooserTakesTheKeyboard();
    void balances_data();
    void balances();
    void cardShowsTheStoredUser();
    void managerCardNamesNoAccount();
    void cardFollowsTheStoredRecord();
    void listingFiguresMatchTheDatabase();
    void managerFiguresNeedTheRight();
    void managerFiguresStayWithinItem57();
    void dashboardAsksForVisitedTabsOnly();
    void figuresShowAsSent_data();
    void figuresShowAsSent();
    void performanceFiguresShowAsSent_data();
    void performanceFiguresShowAsSent();
    void emptyAnswerAfterARangeChangeShowsNone();
    void pagesCoveredWhileAsked();
    void figuresCountAgainWhenTheHomeComesBack();
    void monthPerformance();
    void settingsSaveChosenFirstAndHideBlocks();
    void blocksFollowTheirChoiceHoweverSpelt_data();
    void blocksFollowTheirChoiceHoweverSpelt();
    void managerTabFollowsRights();

private:
    QList<QUrlQuery> bodiesOf(const QString &path) const;
    std::unique_ptr<EstateFixture> m_fixture;
};

namespace {

const char kFrom[] = "2000-1-1";
const char kTo[] = "2030-12-31";

SessionOutcome dataPosts(int range, int item, const QString &from = QLatin1String(kFrom),
                         const QString &to = QLatin1String(kTo))
{
    return sessionCall(api::account_DataPosts,
                       FormBody().add("range", range).add("time1", from).add("time2", to).add("itemid", item));
}

// The figure of the tile of that type in a reply.
qint64 tileCount(const QJsonValue &tiles, int type)
{
    for (const QJsonValue &tile : tiles.toArray()) {
        if (tile.toObject().value("type").toInt() == type)
            return tile.toObject().value("count").toVariant().toLongLong();
    }
    return -1;
}

// The phones of the members who have joined the company, as the staff page
// lists them: the figures count no one else's records.
QSet<QString> joinedPhones()
{
    QSet<QString> joined;
    for (int page = 1; page < 50; ++page) {
        const QJsonArray rows = sessionCall(api::call_getstaffInfo,
                                            FormBody().add("storeid", 0).add("job", 0).add("pageindex", page))
                                    .data.toObject().value("data").toArray();
        for (const QJsonValue &row : rows) {
            if (row.toObject().value("statusname").toString() == QStringLiteral("已加入"))
                joined.insert(row.toObject().value("phone").toString());
        }
        if (rows.isEmpty())
            break;
    }
    return joined;
}

QString entererPhone(const QVariantMap &listing)
{
    return QJsonDocument::fromJson(listing.value("lururen").toString().toUtf8()).object().value("phone").toString();
}

} // namespace

void TestPersonalHome::initTestCase()
{
    m_fixture = std::make_unique<EstateFixture>();
    QVERIFY(m_fixture->start());
}

void TestPersonalHome::cleanupTestCase()
{
    m_fixture.reset();
}

void TestPersonalHome::init()
{
    QVERIFY(m_fixture->signIn(m_fixture->demoPhone()));
    m_fixture->server().clearLog();
}

QList<QUrlQuery> TestPersonalHome::bodiesOf(const QString &path) const
{
    QList<QUrlQuery> bodies;
    for (const standin::Request &request : m_fixture->server().requests()) {
        if (request.path == path)
            bodies.append(QUrlQuery(QString::fromUtf8(request.body)));
    }
    return bodies;
}

void TestPersonalHome::presets_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    const QDate tuesday(2024, 3, 5), sunday(2024, 3, 10), first(2024, 3, 1), friday(2025, 1, 10);
    QTest::newRow("today") << tuesday << "今天" << "2024-3-5" << "2024-3-5";
    QTest::newRow("yesterday") << tuesday << "昨天" << "2024-3-4" << "2024-3-4";
    QTest::newRow("this week") << tuesday << "本周" << "2024-3-4" << "2024-3-5";
    QTest::newRow("last week") << tuesday << "上周" << "2024-2-26" << "2024-3-3";
    QTest::newRow("this month") << tuesday << "本月" << "2024-3-1" << "2024-3-5";
    QTest::newRow("last month, leap") << tuesday << "上月" << "2024-2-1" << "2024-2-29";
    QTest::newRow("seven days") << tuesday << "最近七天" << "2024-2-28" << "2024-3-5";
    QTest::newRow("a month") << tuesday << "最近一个月" << "2024-2-5" << "2024-3-5";
    QTest::newRow("sunday's week") << sunday << "本周" << "2024-3-4" << "2024-3-10";
    QTest::newRow("sunday's last week") << sunday << "上周" << "2024-2-26" << "2024-3-3";
    QTest::newRow("first: this month") << first << "本月" << "2024-3-1" << "2024-3-1";
    QTest::newRow("first: yesterday") << first << "昨天" << "2024-2-29" << "2024-2-29";
    QTest::newRow("over new year: last month") << friday << "上月" << "2024-12-1" << "2024-12-31";
    QTest::newRow("over new year: last week") << friday << "上周" << "2024-12-30" << "2025-1-5";
    QTest::newRow("over new year: a month") << friday << "最近一个月" << "2024-12-12" << "2025-1-10";
}

void TestPersonalHome::presets()
{
    QFETCH(QDate, day);
    QFETCH(QString, preset);
    using W = HomePageDateChooseWidget;
    const QMap<QString, W::DateSection (*)(QDate)> presets{
        {"今天", &W::today},       {"昨天", &W::yesterday},       {"本周", &W::thisWeek},
        {"上周", &W::lastWeek},    {"本月", &W::thisMonth},       {"上月", &W::lastMonth},
        {"最近七天", &W::nearSevenDays}, {"最近一个月", &W::nearMonthDays}};
    const W::DateSection section = presets.value(preset)(day);
    QTEST(section.startDate, "start");
    QTEST(section.endDate, "end");
    QCOMPARE(section.title, preset);
}

// However few the statistics, each tile is a seventh of the row: a short
// first row is not packed to the left.
void TestPersonalHome::statisticTilesTakeASeventhEach_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("width");
    QTest::newRow("one") << 1 << 1440;
    QTest::newRow("three") << 3 << 1440;
    QTest::newRow("a full row") << 7 << 1440;
    QTest::newRow("nine over two rows") << 9 << 1440;
    // The grid's own width: a seventh is narrower than a tile's usual size.
    QTest::newRow("three, default width") << 3 << 0;
    QTest::newRow("nine, default width") << 9 << 0;
}

void TestPersonalHome::statisticTilesTakeASeventhEach()
{
    QFETCH(int, count);
    QFETCH(int, width);
    DataTongjiListView grid;
    if (width > 0)
        grid.resize(width, 320);
    else
        QCOMPARE(grid.width(), 846);
    QList<QVariantMap> items;
    for (int i = 0; i < count; ++i)
        items << QVariantMap{{"title", QStringLiteral("房源跟进")}, {"count", i}, {"unit", QStringLiteral("条")}, {"type", 1}};
    grid.setData(items);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // The width less the margins of 20, in seven (a pixel either way where it
    // does not divide).
    const double cell = (grid.width() - 40) / double(DataTongjiListView::kColumns);
    for (int i = 0; i < count; ++i) {
        auto *tile = grid.findChild<QWidget *>(QStringLiteral("tile_%1").arg(i));
        QVERIFY(tile);
        QVERIFY2(qAbs(tile->width() - cell) <= 1, qPrintable(QStringLiteral("%1 wide of %2").arg(tile->width()).arg(cell)));
        QVERIFY2(qAbs(tile->x() - (20 + (i % DataTongjiListView::kColumns) * cell)) <= 1,
                 qPrintable(QStringLiteral("at %1").arg(tile->x())));
    }
}

// The tiles stand on the grid's white inner widget: white shows in the
// margin beside them, not the window's grey.
void TestPersonalHome::statisticTilesStandOnWhite()
{
    DataTongjiListView grid;
    grid.setData({QVariantMap{{"title", QStringLiteral("房源跟进")}, {"count", 3}, {"unit", QStringLiteral("条")}, {"type", 1}}});
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    auto *tile = grid.findChild<QWidget *>(QStringLiteral("tile_0"));
    QVERIFY(tile);
    QCOMPARE(tile->parentWidget()->objectName(), QStringLiteral("widget"));
    const QImage picture = grid.grab().toImage();
    QCOMPARE(picture.pixelColor(10, tile->y() + tile->height() / 2), QColor(255, 255, 255));
}

// A statistic tile and a figure of 本月业绩 are reached by Tab and pressed by
// Space or Return as a click opens their records, once a press.
void TestPersonalHome::tilesArePressedByTheKeyboard()
{
    DataTongjiListView grid;
    grid.setData({QVariantMap{{"title", QStringLiteral("房源跟进")}, {"count", 3}, {"unit", QStringLiteral("条")}, {"type", 1}},
                  QVariantMap{{"title", QStringLiteral("新增客户")}, {"count", 4}, {"unit", QStringLiteral("个")}, {"type", 2}}});
    auto *first = grid.findChild<DataTongjiItemView *>(QStringLiteral("tile_0"));
    auto *second = grid.findChild<DataTongjiItemView *>(QStringLiteral("tile_1"));
    QVERIFY(first && second);
    QSignalSpy pressed(second, &DataTongjiItemView::clickItem);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QApplication::setActiveWindow(&grid);
    first->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(first->hasFocus());
    QTest::keyClick(first, Qt::Key_Tab);
    QVERIFY(second->hasFocus());
    QTest::keyClick(second, Qt::Key_Space);
    QTest::keyClick(second, Qt::Key_Return, Qt::NoModifier);
    QTest::keyPress(second, Qt::Key_Return, Qt::NoModifier);
    QTest::simulateEvent(second, true, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
    QCOMPARE(pressed.count(), 3);
    QCOMPARE(pressed.at(0).at(0).toMap().value("title").toString(), QStringLiteral("新增客户"));

    YejiHomePageItemView figure;
    QSignalSpy opened(&figure, &YejiHomePageItemView::clickItem);
    figure.show();
    QVERIFY(QTest::qWaitForWindowExposed(&figure));
    QVERIFY(figure.focusPolicy() & Qt::TabFocus);
    QTest::keyClick(&figure, Qt::Key_Space);
    QCOMPARE(opened.count(), 1);
}

// "确定" passes the two days on as "自定义" when the range runs forwards (one
// day is a range too) and refuses one that ends before it begins, as the
// outing form does, keeping the chooser open; a preset passes its range;
// "取消" passes nothing.
void TestPersonalHome::chooserPassesTheRangeOn()
{
    using W = HomePageDateChooseWidget;
    W chooser;
    QSignalSpy chosen(&chooser, &W::chooseData);
    QSignalSpy closed(&chooser, &W::closeWidget);
    {
        ScriptedAlerts alerts;
        chooser.setButtonText({"2026-12-28", "2026-12-27", "上月"});
        chooser.findChild<QPushButton *>("pushButton_sure")->click();
        QVERIFY(alerts.boxWith(QStringLiteral("开始时间不能晚于结束时间！")));
        QCOMPARE(chosen.count(), 0);
        QCOMPARE(closed.count(), 0);
    }
    chooser.setButtonText({"2026-12-28", "2026-12-28", "上月"});
    chooser.findChild<QPushButton *>("pushButton_sure")->click();
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.takeFirst().at(0).value<W::DateSection>().endDate, QStringLiteral("2026-12-28"));
    chooser.setButtonText({"2024-3-1", "2024-3-9", "上月"});
    chooser.findChild<QPushButton *>("pushButton_sure")->click();
    QCOMPARE(chosen.count(), 1);
    const W::DateSection custom = chosen.takeFirst().at(0).value<W::DateSection>();
    QCOMPARE(custom.startDate, QStringLiteral("2024-3-1"));
    QCOMPARE(custom.endDate, QStringLiteral("2024-3-9"));
    QCOMPARE(custom.title, QStringLiteral("自定义"));
    chooser.findChild<QPushButton *>("pushButton_last_month")->click();
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.takeFirst().at(0).value<W::DateSection>().startDate, W::lastMonth().startDate);
    chooser.findChild<QPushButton *>("pushButton_cancle")->click();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(chosen.count(), 0);
    // The calendar buttons open the day picker over the chooser.
    chooser.findChild<QPushButton *>("pushButton_endDate_right")->click();
    QTRY_VERIFY(chooser.findChild<CustomDateChooseWidghet *>() || [] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->findChild<CustomDateChooseWidghet *>())
                return true;
        }
        return false;
    }());
}

void TestPersonalHome::balances_data()
{
    QTest::addColumn<double>("money");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "房币：0元";
    QTest::newRow("half") << 1234.5 << "房币：1234.5元";
    QTest::newRow("trailing zero") << 88.80 << "房币：88.8元";
    QTest::newRow("million and a half") << 1500000.0 << "房币：1500000元";
    QTest::newRow("seven digits") << 1234567.0 << "房币：1234567元";
    QTest::newRow("negative") << -3.25 << "房币：-3.25元";
}

void TestPersonalHome::balances()
{
    QFETCH(double, money);
    QTEST(MyHomePageWidget::balanceText(money), "text");
}

// The card shows the stored record: greeting, job badge, account and balance.
void TestPersonalHome::cardShowsTheStoredUser()
{
    MyHomePageWidget page;
    auto *name = page.findChild<QLabel *>("label_name");
    QVERIFY(name->text().startsWith(QStringLiteral("Hi，")));
    QCOMPARE(name->textFormat(), Qt::PlainText);
    QCOMPARE(page.findChild<QLabel *>("label_job")->text(), QStringLiteral("管理员"));
    QTRY_COMPARE(page.findChild<QLabel *>("label_phone")->text(), QStringLiteral("账号：%1").arg(m_fixture->demoPhone()));
    QVERIFY(page.findChild<QLabel *>("label_fangBi")->text().startsWith(QStringLiteral("房币：")));
    QVERIFY(page.findChild<QLabel *>("label_fangBi")->text().endsWith(QStringLiteral("元")));
}

// The manager's card: no account line, balance or top-up, the two index
// lines instead, after its refresh as well.
void TestPersonalHome::managerCardNamesNoAccount()
{
    ManagerHomePageWidget page;
    QTRY_COMPARE(bodiesOf("account/initialize").size(), 1);
    QTRY_VERIFY(!page.findChild<QLabel *>("label_name")->text().isEmpty());
    for (const char *gone : {"label_phone", "label_fangBi", "pushButton_acountRecharge"})
        QVERIFY2(!page.findChild<QWidget *>(gone), gone);
    page.refreshData();
    QTRY_COMPARE(bodiesOf("account/initialize").size(), 2);
    QVERIFY(testwaits::settle(&m_fixture->server()));
    for (const QLabel *label : page.findChildren<QLabel *>()) {
        QVERIFY2(!label->text().contains(m_fixture->demoPhone()), qPrintable(label->text()));
        QVERIFY2(!label->text().contains(QStringLiteral("房币")), qPrintable(label->text()));
    }
    for (const char *index : {"label_competite", "label_service"}) {
        const QLabel *label = page.findChild<QLabel *>(index);
        QVERIFY2(label && label->text().contains(QStringLiteral("敬请期待")), index);
    }
    QVERIFY(page.findChild<QLabel *>("label_competite")->text().contains(QStringLiteral("竞争指数：")));
    QVERIFY(page.findChild<QLabel *>("label_service")->text().contains(QStringLiteral("服务指数：")));
    QCOMPARE(page.findChild<QLabel *>("label_company")->textInteractionFlags(), Qt::NoTextInteraction);
}

// The balance follows the server's record on a refresh, and when another
// page (a purchase paid with house coins) stored the record.
void TestPersonalHome::cardFollowsTheStoredRecord()
{
    double money = 1280.5;
    m_fixture->server().setReplyFilter([&money](const standin::Request &request, standin::Reply &reply) {
        if (request.path != QLatin1String("account/initialize"))
            return;
        QJsonObject envelope = QJsonDocument::fromJson(reply.body).object();
        QJsonObject data = envelope.value("data").toObject();
        data.insert("money", money);
        envelope.insert("data", data);
        reply.body = QJsonDocument(envelope).toJson(QJsonDocument::Compact);
    });
    MyHomePageWidget page;
    auto *balance = page.findChild<QLabel *>("label_fangBi");
    QTRY_COMPARE(balance->text(), QStringLiteral("房币：1280.5元"));
    money = 0;
    page.refreshData();
    QTRY_COMPARE(balance->text(), QStringLiteral("房币：0元"));
    money = 300;
    auto *elsewhere = new BaseSqlObject;
    connect(elsewhere, &BaseSqlObject::allLoadFinish, elsewhere, &QObject::deleteLater);
    elsewhere->updataSqlData(5);
    QTRY_COMPARE(balance->text(), QStringLiteral("房币：300元"));
    m_fixture->server().setReplyFilter(nullptr);
}

// The sale and rent listing tiles, over everything and over one month, equal
// counts made listing by listing from the demo's own records.
void TestPersonalHome::listingFiguresMatchTheDatabase()
{
    standin::DemoCompany &company = m_fixture->company();
    const QString phone = QStringLiteral("\"phone\":\"%1\"").arg(m_fixture->demoPhone());
    const QSet<QString> joined = joinedPhones();
    QVERIFY(!joined.isEmpty());
    struct Window { QString from, to; };
    const QList<Window> windows{{kFrom, kTo}, {"2024-5-1", "2024-5-31"}, {"2024-6-1", "2024-6-1"}};
    for (const Window &window : windows) {
        const QString from = QDate::fromString(window.from, "yyyy-M-d").toString("yyyy/MM/dd");
        const QString to = QDate::fromString(window.to, "yyyy-M-d").toString("yyyy/MM/dd");
        qint64 mine[2] = {0, 0}, keys[2] = {0, 0}, all[2] = {0, 0};
        for (int id : company.listingIds()) {
            const QVariantMap listing = company.listing(id);
            const QString day = listing.value("createtime").toString().left(10);
            if (day < from || day > to)
                continue;
            const int kind = listing.value("types").toInt() == 0 ? 0 : 1;
            all[kind] += joined.contains(entererPhone(listing)) ? 1 : 0;
            if (listing.value("lururen").toString().contains(phone)) {
                ++mine[kind];
                if (listing.value("havekeys").toInt() == 1)
                    ++keys[kind];
            }
        }
        const SessionOutcome sale = dataPosts(0, 1, window.from, window.to);
        const SessionOutcome rent = dataPosts(0, 2, window.from, window.to);
        const SessionOutcome company57 = dataPosts(1, 1, window.from, window.to);
        QVERIFY2(sale.success && rent.success && company57.success, qPrintable(sale.message + rent.message));
        QCOMPARE(tileCount(sale.data, 1), mine[0]);
        QCOMPARE(tileCount(sale.data, 2), keys[0]);
        QCOMPARE(tileCount(rent.data, 3), mine[1]);
        QCOMPARE(tileCount(rent.data, 4), keys[1]);
        // The demo account is the general manager: range 1 covers the company.
        QCOMPARE(tileCount(company57.data, 1), all[0]);
    }
    // Every item answers tiles of the record's shape; a bad item or day is refused.
    for (int item = 1; item <= 9; ++item) {
        const SessionOutcome outcome = dataPosts(0, item);
        QVERIFY2(outcome.success && !outcome.data.toArray().isEmpty(), qPrintable(QString::number(item)));
        for (const QJsonValue &tile : outcome.data.toArray()) {
            const QJsonObject o = tile.toObject();
            QVERIFY(o.value("title").isString() && o.value("count").isDouble() && o.value("unit").isString()
                    && o.value("type").isDouble());
        }
    }
    QVERIFY(!dataPosts(0, 10).success);
    QVERIFY(!dataPosts(0, 1, "2024-13-1", kTo).success);
}

// Range 1 is the manager's view: refused to an agent without item 57, and
// within item 57's range for one who holds it; range 0 is always his own.
void TestPersonalHome::managerFiguresNeedTheRight()
{
    const QVariantMap agent = m_fixture->agent();
    QVERIFY(!agent.isEmpty());
    const QString phone = agent.value("phone").toString();
    QVERIFY(m_fixture->signIn(phone));
    const SessionOutcome own = dataPosts(0, 1);
    QVERIFY(own.success);
    const SessionOutcome refused = dataPosts(1, 1);
    QVERIFY(!refused.success);
    QVERIFY(dataPosts(2, 1).success == false);

    // Own figures of the agent equal his share counted from the records.
    qint64 mine = 0;
    const QString mark = QStringLiteral("\"phone\":\"%1\"").arg(phone);
    for (int id : m_fixture->company().listingIds()) {
        const QVariantMap listing = m_fixture->company().listing(id);
        if (listing.value("types").toInt() == 0 && listing.value("lururen").toString().contains(mark))
            ++mine;
    }
    QCOMPARE(tileCount(own.data, 1), mine);
}

// A job given item 57 sees the manager's figures within that item's range:
// the company's, its store's or its own sale listings; of the company's, as
// every tile counts what its list holds, those he may open (his own, his
// store's and those of no store).
void TestPersonalHome::managerFiguresStayWithinItem57()
{
    const QVariantMap agent = m_fixture->agent();
    const int job = agent.value("jobid").toInt();
    const int store = agent.value("storeid").toInt();
    const QString phone = agent.value("phone").toString();
    QVERIFY(job > 0 && store > 0);
    const QSet<QString> joined = joinedPhones();
    QVERIFY(joined.contains(phone));
    qint64 counts[3] = {0, 0, 0};   // company, store, own
    const QString mark = QStringLiteral("\"phone\":\"%1\"").arg(phone);
    for (int id : m_fixture->company().listingIds()) {
        const QVariantMap listing = m_fixture->company().listing(id);
        if (listing.value("types").toInt() != 0 || !joined.contains(entererPhone(listing)))
            continue;
        const bool own = listing.value("lururen").toString().contains(mark);
        const bool ofStore = listing.value("storeid").toInt() == store;
        counts[0] += own || ofStore || listing.value("storeid").toInt() == 0;
        counts[1] += ofStore;
        counts[2] += own;
    }
    QVERIFY(counts[2] < counts[1] && counts[1] <= counts[0]);
    for (int range : {0, 1, 2}) {
        QVERIFY(m_fixture->signIn(m_fixture->demoPhone()));
        const QJsonArray rights{QJsonObject{
            {"content", QJsonArray{QJsonObject{{"id", 57}, {"selected", true}, {"range", range}}}}}};
        const SessionOutcome granted = sessionCall(
            api::workcenter_jobedit,
            FormBody().add("id", job).add("content", QString::fromUtf8(QJsonDocument(rights).toJson(QJsonDocument::Compact))));
        QVERIFY2(granted.success, qPrintable(granted.message));
        QVERIFY(m_fixture->signIn(phone));
        const SessionOutcome outcome = dataPosts(1, 1);
        QVERIFY2(outcome.success, qPrintable(outcome.message));
        QCOMPARE(tileCount(outcome.data, 1), counts[range]);
    }
    // The invited agent belongs to no company yet: his figures are none, not a refusal.
    QVERIFY(m_fixture->signIn(m_fixture->company().invitedAccount().phone));
    const SessionOutcome outsider = dataPosts(0, 1);
    QVERIFY2(outsider.success, qPrintable(outsider.message));
    QCOMPARE(tileCount(outsider.data, 1), 0);
    QVERIFY(!dataPosts(1, 1).success);

    // Taken away again: refused.
    QVERIFY(m_fixture->signIn(m_fixture->demoPhone()));
    const QJsonArray none{QJsonObject{{"content", QJsonArray{QJsonObject{{"id", 57}, {"selected", false}}}}}};
    QVERIFY(sessionCall(api::workcenter_jobedit, FormBody().add("id", job).add(
                                                  "content", QString::fromUtf8(QJsonDocument(none).toJson(QJsonDocument::Compact))))
                .success);
    QVERIFY(m_fixture->signIn(phone));
    QVERIFY(!dataPosts(1, 1).success);
}

// At start only the first tab of each book is asked for; a new range asks
// again for exactly the tabs seen so far, with the new days and the
// dashboard's range.
// A book's tiles are covered while its figures are asked, and the home page
// settings while their load and their save are out; each cover goes with
// its answer.
void TestPersonalHome::pagesCoveredWhileAsked()
{
    const auto covered = [](QWidget *widget) {
        for (QProgressIndicator *busy : widget->findChildren<QProgressIndicator *>()) {
            if (busy->isVisible())
                return true;
        }
        return false;
    };
    standin::StandinServer &server = m_fixture->server();
    const QStringList paths{"account/DataPosts", "account/getpagesetting", "account/pagesetting"};
    const auto release = qScopeGuard([&] {
        for (const QString &path : paths)
            server.releaseAnswers(path);
    });
    for (const QString &path : paths)
        server.holdAnswers(path);
    MyHomePageWidget page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *houseBook = page.findChild<QWidget *>("stackedWidget_houseBook");
    QTRY_VERIFY(!bodiesOf("account/DataPosts").isEmpty());
    QVERIFY(covered(houseBook));
    server.releaseAnswers("account/DataPosts");
    QTRY_VERIFY_WITH_TIMEOUT(page.grid(1) && !page.grid(1)->items().isEmpty(), kTestWaitMs);
    QTRY_VERIFY(!covered(houseBook));

    HomePageSetWidget settings;
    settings.show();
    QVERIFY(QTest::qWaitForWindowExposed(&settings));
    QVERIFY(covered(&settings));
    server.releaseAnswers("account/getpagesetting");
    QTRY_VERIFY_WITH_TIMEOUT(!settings.sortWidget()->storedItems().isEmpty(), kTestWaitMs);
    QTRY_VERIFY(!covered(&settings));
    QSignalSpy saved(&settings, &HomePageSetWidget::setSuccess);
    settings.sureButtonClick();
    QVERIFY(covered(&settings));
    server.releaseAnswers("account/pagesetting");
    QVERIFY(saved.wait(kTestWaitMs));
}

void TestPersonalHome::dashboardAsksForVisitedTabsOnly()
{
    for (int range : {0, 1}) {
        m_fixture->server().clearLog();
        std::unique_ptr<MyHomePageWidget> page(range == 0 ? new MyHomePageWidget : new ManagerHomePageWidget);
        QTRY_VERIFY(page->grid(1) && !page->grid(1)->items().isEmpty());
        QTRY_VERIFY(!page->grid(4)->items().isEmpty() && !page->grid(7)->items().isEmpty());
        QCOMPARE(bodiesOf("account/DataPosts").size(), 3);
        QVERIFY(!page->grid(2));
        page->findChild<QPushButton *>("pushButton_tongji_houseBook_rent")->click();
        page->findChild<QPushButton *>("pushButton_tongji_houseBook_sale")->click();
        page->findChild<QPushButton *>("pushButton_tongji_houseBook_rent")->click();
        QTRY_VERIFY(!page->grid(2)->items().isEmpty());
        QCOMPARE(bodiesOf("account/DataPosts").size(), 4);

        m_fixture->server().clearLog();
        page->setDateSection(HomePageDateChooseWidget::lastMonth(QDate(2024, 6, 1)));
        QTRY_COMPARE(bodiesOf("account/DataPosts").size(), 4);
        QStringList items;
        for (const QUrlQuery &body : bodiesOf("account/DataPosts")) {
            items << body.queryItemValue("itemid");
            QCOMPARE(body.queryItemValue("range"), QString::number(range));
            QCOMPARE(body.queryItemValue("time1"), QStringLiteral("2024-5-1"));
            QCOMPARE(body.queryItemValue("time2"), QStringLiteral("2024-5-31"));
        }
        // The requests run side by side: they reach the server in any order.
        items.sort();
        QCOMPARE(items, QStringList({"1", "2", "4", "7"}));
        QCOMPARE(page->grid(2)->dateSection().startDate, QStringLiteral("2024-5-1"));
        QCOMPARE(page->findChild<QPushButton *>("pushButton_date")->text(), QStringLiteral("2024-5-1至2024-5-31（上月）"));
    }
}

// A tile's figure is the server's, every digit of it, however it is spelt,
// or the tile says it cannot show it: never 0 in its place.
void TestPersonalHome::figuresShowAsSent_data()
{
    // The count as it stands in the reply's JSON text.
    QTest::addColumn<QByteArray>("count");
    QTest::addColumn<QString>("shown");
    const QString none = DataTongjiItemView::cannotShowText();
    QTest::newRow("sixteen digits") << QByteArray("1234567890123456") << "1234567890123456";
    QTest::newRow("sixteen digits as text") << QByteArray("\"1234567890123456\"") << "1234567890123456";
    QTest::newRow("sixteen nines") << QByteArray("9999999999999999") << "9999999999999999";
    QTest::newRow("sixteen nines as text") << QByteArray("\"9999999999999999\"") << "9999999999999999";
    QTest::newRow("twenty digits as text") << QByteArray("\" 12345678901234567890 \"") << "12345678901234567890";
    QTest::newRow("plain") << QByteArray("1280") << "1280";
    QTest::newRow("a fraction as text") << QByteArray("\"12.5\"") << "12.50";
    // Past what 64 bits hold a JSON number is read as a double, which has
    // lost digits before the page reads it.
    QTest::newRow("past 64 bits") << QByteArray("99999999999999999999") << none;
    QTest::newRow("past a double's whole numbers") << QByteArray("1e300") << none;
    QTest::newRow("more digits than shown") << QByteArray(30, '7').prepend('"').append('"') << none;
}

void TestPersonalHome::figuresShowAsSent()
{
    QFETCH(QByteArray, count);
    QFETCH(QString, shown);
    const QJsonArray tiles{QJsonObject{{"title", QStringLiteral("新增出售房源")}, {"count", "@count@"}, {"unit", QStringLiteral("套")},
                                       {"type", 1}},
                           QJsonObject{{"title", QStringLiteral("新增出租房源")}, {"count", 2}, {"unit", QStringLiteral("套")},
                                       {"type", 2}}};
    standin::Reply reply = standin::Reply::envelope(200, tiles);
    reply.body.replace("\"@count@\"", count);
    m_fixture->server().script(QStringLiteral("account/DataPosts"), reply);
    const auto unscripted = qScopeGuard([this] { m_fixture->server().clearScripts(); });
    MyHomePageWidget page;
    page.resize(1150, 760);
    page.show();
    QTRY_COMPARE(page.grid(1) ? page.grid(1)->items().size() : 0, 2);
    auto *tile = page.grid(1)->findChild<DataTongjiItemView *>(QStringLiteral("tile_0"));
    QVERIFY(tile);
    QLabel *figure = tile->findChild<QLabel *>(QStringLiteral("label_count"));
    QTextDocument text;
    text.setHtml(figure->text());
    QCOMPARE(text.toPlainText().trimmed(), shown == DataTongjiItemView::cannotShowText() ? shown : shown + " 套");
    // Every digit within the tile's seventh of the row.
    QVERIFY2(figure->sizeHint().width() <= tile->width(),
             qPrintable(QStringLiteral("%1 wide in %2").arg(figure->sizeHint().width()).arg(tile->width())));
}

// 本月签单 and 本月收佣 show the server's figure whole, or say they cannot:
// read as an int, 3000000000 contracts, sixteen digits or "12.5" showed 0
// with nothing told. A count of contracts that is no whole number, or a fee
// that is no number, is a reply of the wrong shape.
void TestPersonalHome::performanceFiguresShowAsSent_data()
{
    // The figures as they stand in the reply's JSON text.
    QTest::addColumn<QByteArray>("qiandan");
    QTest::addColumn<QByteArray>("shouyong");
    QTest::addColumn<QString>("contracts");
    QTest::addColumn<QString>("fees");
    QTest::addColumn<bool>("told");
    const QString none = QStringLiteral("数字无法显示");
    QTest::newRow("past an int") << QByteArray("3000000000") << QByteArray("3000000000") << "3000000000"
                                 << "3000000000" << false;
    QTest::newRow("sixteen digits") << QByteArray("1234567890123456") << QByteArray("\"1234567890123456\"")
                                    << "1234567890123456" << "1234567890123456" << false;
    // The fees in whole yuan, as they always showed.
    QTest::newRow("fees with a fraction") << QByteArray("2") << QByteArray("850.6") << "2" << "851" << false;
    QTest::newRow("fees past a double's whole numbers") << QByteArray("2") << QByteArray("1e300") << "2" << none
                                                        << false;
    QTest::newRow("none signed") << QByteArray("null") << QByteArray("null") << "0" << "0" << false;
    QTest::newRow("contracts 12.5") << QByteArray("12.5") << QByteArray("5") << "0" << "0" << true;
    QTest::newRow("fees 1e400") << QByteArray("2") << QByteArray("\"1e400\"") << "0" << "0" << true;
    QTest::newRow("fees inf") << QByteArray("2") << QByteArray("\"inf\"") << "0" << "0" << true;
}

void TestPersonalHome::performanceFiguresShowAsSent()
{
    QFETCH(QByteArray, qiandan);
    QFETCH(QByteArray, shouyong);
    QFETCH(QString, contracts);
    QFETCH(QString, fees);
    QFETCH(bool, told);
    const QJsonObject month{{"qiandan", "@qiandan@"}, {"shouyong", "@shouyong@"}};
    standin::Reply reply = standin::Reply::envelope(
        200, QJsonObject{{"monthyeji", month}, {"shoufangyeji", QJsonObject{{"qiandan", 1}, {"shouyong", 1}}},
                         {"zufangyeji", QJsonObject{{"qiandan", 1}, {"shouyong", 1}}}});
    reply.body.replace("\"@qiandan@\"", qiandan);
    reply.body.replace("\"@shouyong@\"", shouyong);
    m_fixture->server().script(QStringLiteral("account/personalpageyeji"), reply);
    const auto unscripted = qScopeGuard([this] { m_fixture->server().clearScripts(); });
    m_fixture->server().clearLog();
    MyHomePageWidget page;
    page.show();
    QTRY_VERIFY(!m_fixture->server().requestsTo(QStringLiteral("account/personalpageyeji")).isEmpty());
    const auto wrongShapeTold = [&page] {
        for (QLabel *label : page.findChildren<QLabel *>()) {
            if (label->isVisibleTo(&page) && label->text() == replyshape::wrongShapeText())
                return true;
        }
        return false;
    };
    auto *signedTile = page.findChild<YejiHomePageItemView *>(QStringLiteral("widget_qianDan"));
    auto *feeTile = page.findChild<YejiHomePageItemView *>(QStringLiteral("widget_yongJin"));
    QVERIFY(signedTile && feeTile);
    if (told) {
        QTRY_VERIFY(wrongShapeTold());
    } else {
        QTRY_COMPARE(signedTile->valueText(), contracts);
        QVERIFY(!wrongShapeTold());
    }
    QCOMPARE(signedTile->valueText(), contracts);
    QCOMPARE(feeTile->valueText(), fees);
}

// A range answered with no tiles shows none, not the last range's figures.
void TestPersonalHome::emptyAnswerAfterARangeChangeShowsNone()
{
    MyHomePageWidget page;
    QTRY_VERIFY(page.grid(1) && !page.grid(1)->items().isEmpty());
    QVERIFY(!page.grid(1)->findChild<QLabel *>(QStringLiteral("label_none")));
    QVERIFY(testwaits::settle(&m_fixture->server()));
    m_fixture->server().clearLog();
    m_fixture->server().script(QStringLiteral("account/DataPosts"), standin::Reply::envelope(200, QJsonArray{}));
    const auto unscripted = qScopeGuard([this] { m_fixture->server().clearScripts(); });

    page.setDateSection(HomePageDateChooseWidget::lastMonth(QDate(2024, 6, 1)));
    QTRY_VERIFY(page.grid(1)->items().isEmpty());
    QTRY_VERIFY(page.grid(4)->items().isEmpty() && page.grid(7)->items().isEmpty());
    auto *none = page.grid(1)->findChild<QLabel *>(QStringLiteral("label_none"));
    QVERIFY(none && !none->isHidden());
    QCOMPARE(none->text(), DataTongjiListView::noneText());
    QVERIFY(page.grid(1)->findChildren<DataTongjiItemView *>().isEmpty());
    QCOMPARE(page.findChild<QPushButton *>("pushButton_date")->text(), QStringLiteral("2024-5-1至2024-5-31（上月）"));
}

// Listings, customers and contracts are entered in their own apps, which
// tell this page nothing: coming back to the home page asks again for every
// figure it shows, and the tiles show the new counts.
void TestPersonalHome::figuresCountAgainWhenTheHomeComesBack()
{
    QWidget window;
    auto *page = new MyHomePageWidget(&window);
    window.show();
    QTRY_VERIFY(page->grid(1) && !page->grid(1)->items().isEmpty());
    QTRY_VERIFY(!page->grid(4)->items().isEmpty() && !page->grid(7)->items().isEmpty());
    QVERIFY(testwaits::settle(&m_fixture->server()));
    m_fixture->server().clearLog();
    const QJsonArray counted{QJsonObject{{"title", "新增出售房源"}, {"count", 99}, {"unit", "套"}, {"type", 1}}};
    m_fixture->server().script(QStringLiteral("account/DataPosts"), standin::Reply::envelope(200, counted));
    const auto unscripted = qScopeGuard([this] { m_fixture->server().clearScripts(); });

    // Another app's page takes the place, then the home page comes back.
    page->hide();
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QVERIFY(bodiesOf("account/DataPosts").isEmpty());
    page->show();
    QTRY_COMPARE(bodiesOf("account/DataPosts").size(), 3);
    QStringList items;
    for (const QUrlQuery &body : bodiesOf("account/DataPosts"))
        items << body.queryItemValue("itemid");
    items.sort();
    QCOMPARE(items, QStringList({"1", "4", "7"}));
    QTRY_COMPARE(page->grid(1)->items().value(0).value("count").toInt(), 99);
}

// The month's figures: all business is sale plus rental, an agent's own are
// part of the company's and he is refused the manager's; the tiles show the
// kind chosen as plain numbers and keep them over a reply of the wrong shape.
void TestPersonalHome::monthPerformance()
{
    auto figure = [](const SessionOutcome &o, const char *member, const char *key) {
        return o.data.toObject().value(QLatin1String(member)).toObject().value(QLatin1String(key)).toVariant().toLongLong();
    };
    const SessionOutcome company = sessionCall(api::account_personalpageyeji, FormBody().add("range", 1));
    QVERIFY(company.success);
    for (const char *key : {"qiandan", "shouyong"})
        QCOMPARE(figure(company, "monthyeji", key), figure(company, "shoufangyeji", key) + figure(company, "zufangyeji", key));

    QVERIFY(m_fixture->signIn(m_fixture->agent().value("phone").toString()));
    const SessionOutcome own = sessionCall(api::account_personalpageyeji, FormBody().add("range", 0));
    QVERIFY(own.success);
    QVERIFY(figure(own, "monthyeji", "qiandan") <= figure(company, "monthyeji", "qiandan"));
    QVERIFY(!sessionCall(api::account_personalpageyeji, FormBody().add("range", 1)).success);

    QJsonObject scripted{{"monthyeji", QJsonObject{{"qiandan", 7}, {"shouyong", 1500000}}},
                         {"shoufangyeji", QJsonObject{{"qiandan", 5}}},
                         {"zufangyeji", QJsonObject{{"qiandan", 2}, {"shouyong", 3000}}}};
    m_fixture->server().scriptOnce("account/personalpageyeji", standin::Reply::envelope(200, scripted));
    MyHomePageWidget page;
    QTRY_COMPARE(page.commissionTile()->valueText(), QStringLiteral("1500000"));
    QCOMPARE(page.signedTile()->valueText(), QStringLiteral("7"));
    struct Kind { int kind; const char *signedText; const char *commission; };
    for (const Kind &k : {Kind{2, "5", "0"}, Kind{3, "2", "3000"}, Kind{1, "7", "1500000"}}) {
        page.yejiBtnChoose(k.kind);
        QCOMPARE(page.signedTile()->valueText(), QLatin1String(k.signedText));
        QCOMPARE(page.commissionTile()->valueText(), QLatin1String(k.commission));
    }
    m_fixture->server().scriptOnce("account/personalpageyeji", standin::Reply::envelope(200, QJsonArray{1, 2}));
    m_fixture->server().clearLog();
    page.downloadYeji();
    QTRY_COMPARE(bodiesOf("account/personalpageyeji").size(), 1);
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QCOMPARE(page.commissionTile()->valueText(), QStringLiteral("1500000"));

    // Commission in fen goes to the nearest yuan, as the staff ranking shows it.
    m_fixture->server().scriptOnce(
        "account/personalpageyeji",
        standin::Reply::envelope(200, QJsonObject{{"monthyeji", QJsonObject{{"qiandan", 3}, {"shouyong", 850.6}}}}));
    page.downloadYeji();
    QTRY_COMPARE(page.commissionTile()->valueText(), QStringLiteral("851"));
}

// With A, B, C shown and only C ticked the save sends C, A, B; the stored
// choice comes back per user and the open dashboards hide the unticked blocks.
// The stored blocks as the server may spell them: the choice as true, 1 or
// "1" shows a block, as false, 0 or "0" hides it, and the list may come as
// its JSON text.
void TestPersonalHome::blocksFollowTheirChoiceHoweverSpelt_data()
{
    QTest::addColumn<QJsonValue>("shown");
    QTest::addColumn<QJsonValue>("hidden");
    QTest::addColumn<bool>("asText");
    QTest::newRow("true, false") << QJsonValue(true) << QJsonValue(false) << false;
    QTest::newRow("1, 0") << QJsonValue(1) << QJsonValue(0) << false;
    QTest::newRow("\"1\", \"0\"") << QJsonValue("1") << QJsonValue("0") << false;
    QTest::newRow("\"true\", \"\"") << QJsonValue("true") << QJsonValue("") << false;
    QTest::newRow("list as text") << QJsonValue(true) << QJsonValue(false) << true;
}

void TestPersonalHome::blocksFollowTheirChoiceHoweverSpelt()
{
    QFETCH(QJsonValue, shown);
    QFETCH(QJsonValue, hidden);
    QFETCH(bool, asText);
    const QString path = QStringLiteral("account/getpagesetting");
    const int answered = m_fixture->server().answerCount(path);
    PersonalHomePageStackWidget home;
    // The page's own first ask is answered before the spelt one is scripted.
    QTRY_VERIFY(home.agentDashboard() && m_fixture->server().answerCount(path) > answered);
    const QJsonArray items{QJsonObject{{"id", 1}, {"title", "房源本"}, {"choose", hidden}},
                           QJsonObject{{"id", 2}, {"title", "客户本"}, {"choose", shown}},
                           QJsonObject{{"id", 3}, {"title", "合同"}, {"choose", hidden}}};
    const QJsonValue showitem = asText ? QJsonValue(QString::fromUtf8(QJsonDocument(items).toJson(QJsonDocument::Compact)))
                                       : QJsonValue(items);
    m_fixture->server().scriptOnce(path,
                                   standin::Reply::envelope(200, QJsonObject{{"showitem", showitem}}));
    home.downloadSetData();
    QTRY_VERIFY(!home.showsBlock(1) && home.showsBlock(2) && !home.showsBlock(3));
}

void TestPersonalHome::settingsSaveChosenFirstAndHideBlocks()
{
    PersonalHomePageStackWidget home;
    home.show();
    QTRY_VERIFY(home.agentDashboard());
    HomePageSetWidget settings;
    QTRY_COMPARE(settings.sortWidget()->storedItems().size(), 3);
    QList<QVariantMap> items = settings.sortWidget()->storedItems();
    for (QVariantMap &item : items)
        item["choose"] = item.value("id").toInt() == 3;
    settings.sortWidget()->setItems(items, 6);
    QSignalSpy saved(&settings, &HomePageSetWidget::setSuccess);
    settings.sureButtonClick();
    QTRY_COMPARE(saved.count(), 1);
    const QList<QUrlQuery> bodies = bodiesOf("account/pagesetting");
    QCOMPARE(bodies.size(), 1);
    const QJsonArray sent =
        QJsonDocument::fromJson(bodies.first().queryItemValue("showitem", QUrl::FullyDecoded).toUtf8()).array();
    QCOMPARE(sent.size(), 3);
    QCOMPARE(sent.at(0).toObject().value("id").toInt(), 3);
    QCOMPARE(sent.at(1).toObject().value("id").toInt(), 1);
    QCOMPARE(sent.at(2).toObject().value("id").toInt(), 2);

    home.downloadSetData();
    QTRY_VERIFY(!home.showsBlock(1) && !home.showsBlock(2) && home.showsBlock(3));
    QVERIFY(home.agentDashboard()->findChild<QWidget *>("widget_houseBook")->isHidden());
    QVERIFY(!home.agentDashboard()->findChild<QWidget *>("widget_contractBook")->isHidden());

    // Nothing ticked: refused before anything is sent.
    for (QVariantMap &item : items)
        item["choose"] = false;
    settings.sortWidget()->setItems(items, 6);
    m_fixture->server().clearLog();
    {
        ScriptedAlerts alerts;
        settings.sureButtonClick();
        AlertWidget *box = alerts.waitForBox();
        QVERIFY(box);
        QVERIFY(box->findChild<QLabel *>() != nullptr);
    }
    QVERIFY(bodiesOf("account/pagesetting").isEmpty());

    // Another user keeps his own choice: all three blocks.
    QVERIFY(m_fixture->signIn(m_fixture->agent().value("phone").toString()));
    const SessionOutcome other = sessionCall(api::account_getpagesetting);
    QVERIFY(other.success);
    for (const QJsonValue &item : other.data.toObject().value("showitem").toArray())
        QCOMPARE(item.toObject().value("choose").toBool(), true);
}

// The manager's tab is offered to managers and to holders of item 57 only.
void TestPersonalHome::managerTabFollowsRights()
{
    struct Case { bool manager; QList<int> rights; bool offered; };
    const QList<Case> cases{{true, {}, true}, {false, {57}, true}, {false, {46, 28}, false}, {false, {}, false}};
    for (const Case &c : cases) {
        m_fixture->setUser(m_fixture->demoPhone(), c.manager, c.rights);
        PersonalHomePageStackWidget home;
        QCOMPARE(!home.findChild<QPushButton *>("btn_2")->isHidden(), c.offered);
        home.setCurrentPage(2);
        QCOMPARE(home.currentPage(), c.offered ? 2 : 1);
        QCOMPARE(home.managerDashboard() != nullptr, c.offered);
    }
}

// The range chooser by keyboard alone: it takes the keys as it opens, Tab
// walks its buttons, Space on a preset passes it on, Escape closes it with
// nothing passed.
void TestPersonalHome::chooserTakesTheKeyboard()
{
    using W = HomePageDateChooseWidget;
    QWidget host;
    host.resize(900, 600);
    host.show();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    QList<W::DateSection> chosen;
    const auto open = [&] {
        W::choose(&host, W::today(QDate(2024, 3, 9)), [&](const W::DateSection &date) { chosen << date; });
        return host.findChildren<W *>().value(0);
    };
    // The pop-up frame the chooser sits in, over the page.
    const auto popupOf = [](QWidget *w) {
        while (w && !qobject_cast<CommonAddWidget *>(w))
            w = w->parentWidget();
        return w;
    };
    QPointer<W> chooser = open();
    QVERIFY(popupOf(chooser));
    QVERIFY(chooser);
    QTRY_VERIFY(QApplication::focusWidget() && popupOf(chooser)->isAncestorOf(QApplication::focusWidget()));
    // It opens on none of its presets (each one passes itself on), so the
    // first Tab reaches 今天: one stop more than its buttons.
    QVERIFY(!qobject_cast<QAbstractButton *>(QApplication::focusWidget()));
    QStringList walked;
    for (int i = 0; i < 15; ++i) {
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        walked << focused->objectName();
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    for (const char *button : {"pushButton_today", "pushButton_week", "pushButton_sure", "pushButton_cancle"})
        QVERIFY2(walked.contains(QLatin1String(button)), qPrintable(walked.join(QLatin1Char(' '))));
    auto *week = chooser->findChild<QPushButton *>(QStringLiteral("pushButton_week"));
    week->setFocus(Qt::TabFocusReason);
    QTest::keyClick(week, Qt::Key_Space);
    QTRY_VERIFY(!chooser);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().title, QStringLiteral("本周"));

    chooser = open();
    QVERIFY(chooser);
    QTRY_VERIFY(QApplication::focusWidget() && popupOf(chooser)->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!chooser);
    QCOMPARE(chosen.size(), 1);
}

QTEST_MAIN(TestPersonalHome)
#include "tst_personalhome.moc"
