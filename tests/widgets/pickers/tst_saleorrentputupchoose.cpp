#include "TestSupport.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "standin/server/StandinServer.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/pickers/SaleOrRentPutUpChooseWidget.h"
#include "widgets/keyboard/RowKeys.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/popups/Tip.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>

using standin::Reply;
using standin::Request;
using ChooseData = SaleOrRentPutUpChooseWidget::ChooseData;

namespace {
const QString plainPath = QStringLiteral("workcenter/storeposts");
const QStringList listPaths{"nhouse/posts",    "mtore/mshouseposts", "mtore/joinusposts",
                            "workcenter/storeposts", "itcontract/posts", "app/scontractposts"};

std::atomic<int> serverTotal{45};
std::atomic<int> slowPage{0};

// Record i of a search for text, carrying every field the hosts show.
QJsonObject record(const QString &text, int i)
{
    const QString name = QStringLiteral("%1#%2").arg(text).arg(i);
    return QJsonObject{{"id", i},
                       {"name", name},
                       {"title", name},
                       {"contractno", QStringLiteral("HT%1").arg(i)},
                       {"typename", "出售"},
                       {"qianyueren", "周八"},
                       {"storename", "东门店"},
                       {"houseaddress", QStringLiteral("幸福里%1号").arg(i)}};
}

// Pages serverTotal records by pageindex and pagesize. The search text is the
// first field; texts starting with "s" and the page slowPage answer late.
Reply listPage(const Request &request, bool paged)
{
    const QString text = request.form.value(0).second;
    const int index = request.field("pageindex").toInt();
    const int size = request.field("pagesize").toInt();
    QJsonArray records;
    for (int i = (index - 1) * size + 1; size > 0 && index > 0 && i <= qMin(serverTotal.load(), index * size); ++i)
        records.append(record(text, i));
    Reply reply = paged ? Reply::envelope(200, QJsonObject{{"total", serverTotal.load()}, {"data", records}})
                        : Reply::envelope(200, records);
    if (text.startsWith('s') || index == slowPage)
        reply.withDelay(400);
    return reply;
}

ChooseData config(const QString &path, int pageData = 1, const QString &param = QString())
{
    ChooseData data;
    data.url = serverRootUrl + path;
    data.param = param;
    data.pageData = pageData;
    data.showText = QStringLiteral("title");
    return data;
}

QStringList fieldsOf(const Request &request)
{
    QStringList fields;
    for (const auto &field : request.form)
        fields << field.first + "=" + field.second;
    return fields;
}

struct Picker
{
    explicit Picker(const ChooseData &data)
        : picker(data)
    {
        picker.resize(412, 622);
        list = picker.findChild<ScrollListWidget *>("contentScrollView");
        line = picker.findChild<QLineEdit *>("lineEdit");
        more = list->findChild<QPushButton *>("pushButton_addMore");
    }
    QStringList rowTexts() const
    {
        QStringList texts;
        const auto rows = list->items();
        for (QWidget *row : rows)
            texts << qobject_cast<QLabel *>(row)->text();
        return texts;
    }
    bool busy() const
    {
        const auto signs = list->findChildren<QProgressIndicator *>();
        for (QProgressIndicator *sign : signs) {
            if (sign->isAnimated())
                return true;
        }
        return false;
    }
    QString notice() const
    {
        auto *tip = picker.findChild<Tip *>("requestFailureNotice");
        return tip ? tip->findChild<QLabel *>("contentLabel")->text() : QString();
    }

    SaleOrRentPutUpChooseWidget picker;
    ScrollListWidget *list = nullptr;
    QLineEdit *line = nullptr;
    QPushButton *more = nullptr;
};
} // namespace

class TestSaleOrRentPutUpChoose : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void eachHostListPath_data();
    void eachHostListPath();
    void pagingLoadsMoreOnDemand();
    void loadMoreShowsForFullPages_data();
    void loadMoreShowsForFullPages();
    void newestAnswerWins();
    void rowTexts_data();
    void rowTexts();
    void rowClickHandsBackTheRecord();
    void arrowKeysMarkAndReturnChooses_data();
    void arrowKeysMarkAndReturnChooses();
    void newSearchMarksNoRow();
    void failedRequestLeavesPickerUsable_data();
    void failedRequestLeavesPickerUsable();

private:
    standin::StandinServer m_server;
    TempAppRoot m_root;
};

void TestSaleOrRentPutUpChoose::initTestCase()
{
    QVERIFY(m_server.start());
    initApiPaths(m_server.rootUrl());
}

void TestSaleOrRentPutUpChoose::init()
{
    m_server.clearScripts();
    m_server.clearLog();
    for (const QString &path : listPaths) {
        const bool paged = path != plainPath;
        m_server.setHandler(path, [paged](const Request &request) { return listPage(request, paged); });
    }
    serverTotal = 45;
    slowPage = 0;
    loggedIn = false;
}

void TestSaleOrRentPutUpChoose::eachHostListPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("keyName");
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<int>("pageData");
    QTest::addColumn<QString>("showText");
    QTest::addColumn<QString>("fixedTitle");
    QTest::addColumn<QStringList>("extraFields");
    QTest::addColumn<QString>("firstServerRow");

    const QString nameKey = QStringLiteral("name");
    const QString titleKey = QStringLiteral("title");
    const QString search = QStringLiteral("请输入搜索");
    QTest::newRow("new-house projects") << "nhouse/posts" << "wstore=1" << "key" << search << 1 << nameKey
                                        << "<新房列表页>" << QStringList{"wstore=1"} << "#1";
    QTest::newRow("sale listings") << "mtore/mshouseposts" << "type=0" << "key" << search << 1 << titleKey
                                   << "<二手房列表页>" << QStringList{"type=0"} << "#1";
    QTest::newRow("rent listings") << "mtore/mshouseposts" << "type=1" << "key" << search << 1 << titleKey
                                   << "<租房列表页>" << QStringList{"type=1"} << "#1";
    QTest::newRow("job posts") << "mtore/joinusposts" << "" << "key" << search << 1 << titleKey << "<招聘列表页>"
                               << QStringList() << "#1";
    QTest::newRow("key store") << "workcenter/storeposts" << "" << "key" << "请输入门店名称进行搜索" << 0 << nameKey
                               << "" << QStringList() << "#1";
    QTest::newRow("electronic contract")
        << "itcontract/posts" << "" << "htcode" << "请输入合同编号搜索" << 1
        << "合同编号：[w]contractno[cp] [w]typename[cp]\n签约人：[w]qianyueren[cp]-[w]storename[cp]" << ""
        << QStringList() << "合同编号：HT1 出售\n签约人：周八-东门店";
    QTest::newRow("deal contract") << "app/scontractposts" << "" << "xiaoqu" << "请输入小区名称搜索" << 1
                                   << "houseaddress" << "" << QStringList() << "幸福里1号";
}

void TestSaleOrRentPutUpChoose::eachHostListPath()
{
    QFETCH(QString, path);
    QFETCH(QString, param);
    QFETCH(QString, keyName);
    QFETCH(QString, placeholder);
    QFETCH(int, pageData);
    QFETCH(QString, showText);
    QFETCH(QString, fixedTitle);
    QFETCH(QStringList, extraFields);
    QFETCH(QString, firstServerRow);

    ChooseData data = config(path, pageData, param);
    data.keyName = keyName;
    data.placeholder = placeholder;
    data.showText = showText;
    if (!fixedTitle.isEmpty())
        data.fixedList = {{{"id", 0}, {showText, fixedTitle}}};
    const int fixed = data.fixedList.size();
    Picker p(data);
    QCOMPARE(p.line->placeholderText(), placeholder);
    QTRY_COMPARE(p.rowTexts().size(), fixed + 20);
    QCOMPARE(p.rowTexts().value(fixed), firstServerRow);
    if (fixed)
        QCOMPARE(p.rowTexts().first(), fixedTitle);
    QVERIFY(p.more->isVisibleTo(&p.picker));

    p.line->setText(QStringLiteral("园"));
    QTRY_COMPARE(m_server.requestsTo(path).size(), 2);
    const QList<Request> requests = m_server.requestsTo(path);
    QCOMPARE(requests.first().method, QByteArray("POST"));
    QCOMPARE(fieldsOf(requests.first()), QStringList({keyName + "=", "pageindex=1", "pagesize=20"}) + extraFields);
    QCOMPARE(fieldsOf(requests.last()), QStringList({keyName + "=园", "pageindex=1", "pagesize=20"}) + extraFields);
    QTRY_COMPARE(p.picker.loadedList().value(fixed).value("id").toInt(), 1);
    QTRY_COMPARE(p.picker.loadedList().value(fixed).value("name").toString(), QStringLiteral("园#1"));
}

void TestSaleOrRentPutUpChoose::pagingLoadsMoreOnDemand()
{
    ChooseData data = config("mtore/mshouseposts", 1, "type=1");
    data.fixedList = {{{"id", 0}, {"title", "<租房列表页>"}}};
    Picker p(data);
    QVERIFY(p.busy());
    QTRY_COMPARE(p.rowTexts().size(), 21);
    QVERIFY(!p.busy());

    p.line->setText(QStringLiteral("a&b=c"));
    QTRY_COMPARE(p.rowTexts().value(1), QStringLiteral("a&b=c#1"));
    p.more->click();
    QVERIFY(p.busy());
    QTRY_COMPARE(p.rowTexts().size(), 41);
    QCOMPARE(fieldsOf(m_server.requestsTo("mtore/mshouseposts").last()),
             (QStringList{"key=a&b=c", "pageindex=2", "pagesize=20", "type=1"}));
    QCOMPARE(p.rowTexts().value(21), QStringLiteral("a&b=c#21"));
    QVERIFY(p.more->isVisibleTo(&p.picker));

    p.more->click();
    QTRY_COMPARE(p.rowTexts().size(), 46);
    QCOMPARE(p.picker.pageIndex(), 3);
    QVERIFY(!p.more->isVisibleTo(&p.picker));
    QCOMPARE(p.rowTexts().count("<租房列表页>"), 1);
    QCOMPARE(p.rowTexts().first(), QStringLiteral("<租房列表页>"));

    p.line->setText(QStringLiteral("b"));
    QCOMPARE(p.picker.pageIndex(), 1);
    QTRY_COMPARE(p.rowTexts().value(1), QStringLiteral("b#1"));
    QCOMPARE(p.rowTexts().size(), 21);
    QCOMPARE(p.picker.loadedList().size(), 21);
    QCOMPARE(fieldsOf(m_server.requestsTo("mtore/mshouseposts").last()).mid(0, 2),
             (QStringList{"key=b", "pageindex=1"}));
}

void TestSaleOrRentPutUpChoose::loadMoreShowsForFullPages_data()
{
    QTest::addColumn<int>("pageData");
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("more");
    QTest::newRow("plain, 19") << 0 << 19 << false;
    QTest::newRow("plain, 20") << 0 << 20 << true;
    QTest::newRow("paged, 19") << 1 << 19 << false;
    QTest::newRow("paged, all 20 loaded") << 1 << 20 << false;
    QTest::newRow("paged, 21") << 1 << 21 << true;
}

void TestSaleOrRentPutUpChoose::loadMoreShowsForFullPages()
{
    QFETCH(int, pageData);
    QFETCH(int, total);
    QFETCH(bool, more);
    serverTotal = total;
    Picker p(config(pageData ? "app/scontractposts" : plainPath, pageData));
    QTRY_COMPARE(p.rowTexts().size(), qMin(total, 20));
    QCOMPARE(p.more->isVisibleTo(&p.picker), more);
}

void TestSaleOrRentPutUpChoose::newestAnswerWins()
{
    RecordingRequestUi ui;
    Picker p(config("mtore/joinusposts"));
    QTRY_COMPARE(p.rowTexts().size(), 20);

    // A slow search overtaken by the next text.
    p.line->setText(QStringLiteral("s"));
    QTRY_COMPARE(m_server.requestCount(), 2);
    p.line->setText(QStringLiteral("t"));
    QTRY_COMPARE(p.rowTexts().value(0), QStringLiteral("t#1"));
    QVERIFY(!p.busy());

    // A slow page overtaken by a search; a second press while it runs asks nothing.
    slowPage = 2;
    p.more->click();
    p.more->click();
    QTRY_COMPARE(m_server.requestCount(), 4);
    p.line->setText(QStringLiteral("u"));
    QTRY_COMPARE(p.rowTexts().value(0), QStringLiteral("u#1"));
    // The late answers change nothing once they have been given.
    QTRY_COMPARE(m_server.answerCount(QStringLiteral("mtore/joinusposts")), 5);
    QVERIFY(testwaits::settle(&m_server));
    QCOMPARE(m_server.requestCount(), 5);
    QCOMPARE(p.rowTexts().size(), 20);
    QCOMPARE(p.rowTexts().first(), QStringLiteral("u#1"));
    QCOMPARE(p.picker.pageIndex(), 1);
    QCOMPARE(ui.events, QStringList());
}

void TestSaleOrRentPutUpChoose::rowTexts_data()
{
    QTest::addColumn<QString>("showText");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain key") << "a" << "12";
    QTest::newRow("missing key") << "zz" << "";
    QTest::newRow("missing field") << "N:[w]a[cp] [w]b[cp]" << "N:12 ";
    QTest::newRow("line breaks kept") << "[w]a[cp]\n[w]c[cp]!" << "12\n<b>粗</b>!";
    QTest::newRow("open field stays") << "x[w]a y" << "x[w]a y";
    QTest::newRow("value looks like a field") << "[w]d[cp]/[w]a[cp]" << "[w]a[cp]/12";
}

void TestSaleOrRentPutUpChoose::rowTexts()
{
    QFETCH(QString, showText);
    QFETCH(QString, expected);
    Picker p(config(plainPath, 0));
    const QVariantMap obj{{"a", 12}, {"c", "<b>粗</b>"}, {"d", "[w]a[cp]"}};
    QCOMPARE(p.picker.dealTxt(showText, obj), expected);
}

void TestSaleOrRentPutUpChoose::rowClickHandsBackTheRecord()
{
    ChooseData data = config(plainPath, 0);
    data.showText = QStringLiteral("name");
    data.fixedList = {{{"id", 0}, {"name", "<i>全部</i>"}, {"extra", "kept"}}};
    Picker p(data);
    QSignalSpy chosen(&p.picker, &SaleOrRentPutUpChooseWidget::chooseHouse);
    QTRY_COMPARE(p.rowTexts().size(), 21);
    auto *row = qobject_cast<QLabel *>(p.list->items().first());
    QCOMPARE(row->textFormat(), Qt::PlainText);
    QCOMPARE(row->text(), QStringLiteral("<i>全部</i>"));
    QTest::mouseClick(row, Qt::LeftButton);
    QTest::mouseClick(row, Qt::LeftButton);
    QCOMPARE(chosen.size(), 2);
    QCOMPARE(chosen.at(1).first().toMap(), data.fixedList.first());

    QTest::mouseClick(p.list->items().at(3), Qt::LeftButton);
    QCOMPARE(chosen.last().first().toMap().value("houseaddress").toString(), QStringLiteral("幸福里3号"));
}

namespace {
// "D" Down, "U" Up, "R" Return, "H" a held Return's repeat.
void pressKeys(QWidget *field, const QString &keys)
{
    for (const QChar key : keys) {
        if (key == 'D' || key == 'U') {
            QTest::keyClick(field, key == 'D' ? Qt::Key_Down : Qt::Key_Up);
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), key == 'H');
            QApplication::sendEvent(field, &press);
        }
    }
}
} // namespace

void TestSaleOrRentPutUpChoose::arrowKeysMarkAndReturnChooses_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QList<int>>("chosen");   // the rows chosen, in order
    QTest::newRow("down marks the first row") << "DR" << QList<int>{0};
    QTest::newRow("down and up") << "DDDUR" << QList<int>{1};
    QTest::newRow("stops at the last row") << QString(25, 'D') + "R" << QList<int>{20};
    QTest::newRow("up off the top marks none") << "DUR" << QList<int>{};
    QTest::newRow("return with no row marked") << "R" << QList<int>{};
    QTest::newRow("held return chooses once") << "DDRHH" << QList<int>{1};
}

void TestSaleOrRentPutUpChoose::arrowKeysMarkAndReturnChooses()
{
    QFETCH(QString, keys);
    QFETCH(QList<int>, chosen);
    ChooseData data = config(plainPath, 0);
    data.showText = QStringLiteral("name");
    data.fixedList = {{{"id", 0}, {"name", "全部"}}};
    Picker p(data);
    QSignalSpy spy(&p.picker, &SaleOrRentPutUpChooseWidget::chooseHouse);
    QTRY_COMPARE(p.rowTexts().size(), 21);
    const int asked = m_server.requestsTo(plainPath).size();
    pressKeys(p.line, keys);
    QList<int> got;
    for (const QList<QVariant> &signal : qAsConst(spy))
        got << p.picker.loadedList().indexOf(signal.first().toMap());
    QCOMPARE(got, chosen);
    // The keys only walk the rows: no search is sent for them.
    QCOMPARE(p.line->text(), QString());
    QCOMPARE(m_server.requestsTo(plainPath).size(), asked);
}

void TestSaleOrRentPutUpChoose::newSearchMarksNoRow()
{
    Picker p(config(plainPath, 0));
    QSignalSpy spy(&p.picker, &SaleOrRentPutUpChooseWidget::chooseHouse);
    QTRY_COMPARE(p.rowTexts().size(), 20);
    pressKeys(p.line, "DDD");
    QCOMPARE(keyboardRowOf(p.list), p.list->items().at(2));
    QTest::keyClicks(p.line, "k");
    // The old rows still show while the new search is out: typing has let
    // go of them, so Return cannot choose a row of the old search.
    QVERIFY(!keyboardRowOf(p.list));
    pressKeys(p.line, "R");
    QCOMPARE(spy.size(), 0);
    QTRY_COMPARE(p.rowTexts().first(), QStringLiteral("k#1"));
    QVERIFY(!keyboardRowOf(p.list));
    pressKeys(p.line, "R");
    QCOMPARE(spy.size(), 0);
    pressKeys(p.line, "DR");
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first().first().toMap().value("name").toString(), QStringLiteral("k#1"));
}

void TestSaleOrRentPutUpChoose::failedRequestLeavesPickerUsable_data()
{
    QTest::addColumn<bool>("secondPage");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QStringList>("alerts");
    QTest::newRow("search refused") << false << 405 << QString() << QStringList{"warning:无权查看"};
    QTest::newRow("search fails") << false << 500 << "加载失败（500）" << QStringList();
    QTest::newRow("next page fails") << true << 500 << "加载失败（500）" << QStringList();
    QTest::newRow("next page lost") << true << 0 << "网络加载错误" << QStringList();
}

void TestSaleOrRentPutUpChoose::failedRequestLeavesPickerUsable()
{
    QFETCH(bool, secondPage);
    QFETCH(int, code);
    QFETCH(QString, notice);
    QFETCH(QStringList, alerts);
    RecordingRequestUi ui;
    const QString path = QStringLiteral("nhouse/posts");
    Picker p(config(path));
    QTRY_COMPARE(p.rowTexts().size(), 20);
    const QStringList before = p.rowTexts();

    if (code == 0)
        m_server.scriptOnce(path, Reply::raw(500, "down"));
    else
        m_server.scriptOnce(path, Reply::envelope(code, QJsonValue(), code == 405 ? "无权查看" : ""));
    if (secondPage)
        p.more->click();
    else
        p.line->setText(QStringLiteral("园"));
    QTRY_VERIFY(!p.picker.isLoading());
    QVERIFY(!p.busy());
    QVERIFY(p.notice().startsWith(notice));
    QCOMPARE(p.notice().isEmpty(), notice.isEmpty());
    QCOMPARE(ui.events, alerts);
    QCOMPARE(p.rowTexts(), before);
    QCOMPARE(p.picker.pageIndex(), 1);
    // The rows of an earlier search are not paged with a new text.
    QCOMPARE(p.more->isVisibleTo(&p.picker), secondPage);

    if (secondPage) {
        p.more->click();
        QTRY_COMPARE(p.rowTexts().size(), 40);
        QCOMPARE(fieldsOf(m_server.requestsTo(path).last()).value(1), QStringLiteral("pageindex=2"));
        QCOMPARE(p.rowTexts().value(20), QStringLiteral("#21"));
    } else {
        p.line->setText(QStringLiteral("园林"));
        QTRY_COMPARE(p.rowTexts().value(0), QStringLiteral("园林#1"));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(p.notice().isEmpty());
}

QTEST_MAIN(TestSaleOrRentPutUpChoose)
#include "tst_saleorrentputupchoose.moc"
