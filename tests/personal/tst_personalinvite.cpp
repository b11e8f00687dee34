#include "../estate/EstateFixture.h"
#include "DemoStandin.h"
#include "StyleSheetCheck.h"
#include "widgets/ScriptedAlerts.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "personal/InviteHistoryListView.h"
#include "personal/InviteUser.h"
#include "personal/InviteUserDialog.h"
#include "personal/InviteUserMyDisccount.h"
#include "standin/server/StandinServer.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/popups/Tip.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using standin::Reply;

namespace {

// Searches all descendants, not just direct children. Both the type and the object name must
// match, else the result is null, and callers use it unchecked.
template <typename T>
T *child(QWidget *page, const char *name)
{
    return page->findChild<T *>(QLatin1String(name));
}

// Reads the list afresh on each call, so a QTRY macro around it sees the rows as they are at that
// try. Take rows again after a reload instead of keeping the pointers.
QList<InviteHistoryListView *> rowsOf(InviteUserMyDisccount *page)
{
    QList<InviteHistoryListView *> rows;
    for (QWidget *item : child<ScrollListWidget>(page, "customListWidget")->items())
        rows << qobject_cast<InviteHistoryListView *>(item);
    return rows;
}

// Whether a tip with text is up on the history's list.
bool toastShown(QWidget *page, const QString &text)
{
    // Looks once and does not wait, so it suits tips that are up as soon as the click returns.
    // Hidden tips are passed over, so one that was shown earlier and still exists does not count.
    for (Tip *tip : page->findChildren<Tip *>()) {
        if (!tip->isVisible())
            continue;
        for (QLabel *label : tip->findChildren<QLabel *>()) {
            if (label->text() == text)
                return true;
        }
    }
    return false;
}

} // namespace

// Qt Test runs the private slots in the order declared and feeds a test from the slot of the same
// name ending in _data. Invitations sent and the sign-in made by one test reach the same server
// the later ones use.
class TestPersonalInvite : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void formAsksCitiesByProvince();
    void cityReplies_data();
    void cityReplies();
    void sendChecks_data();
    void sendChecks();
    void invitationArrivesAsTyped();

    void standinChecksInvitations_data();
    void standinChecksInvitations();
    void historyRows_data();
    void historyRows();
    void historyRowShowsItsFontInColumns();
    void historyFiltersAndPages();
    void historyMarksEveryRow();
    void pageKeepsItsTabs();

private:
    // The invite form with the first city answer in.
    std::unique_ptr<InviteUserDialog> readyForm();
    // Counts requests to path since the fixture started. The count is also the index of the next
    // request: with 3 recorded, the next one is at(3).
    int sent(const char *path) const;

    // Made in initTestCase and released in cleanupTestCase, so it is valid in every test between
    // them.
    std::unique_ptr<EstateFixture> m_fixture;
};

void TestPersonalInvite::initTestCase()
{
    m_fixture = std::make_unique<EstateFixture>();
    // A failure here makes Qt Test skip the test functions, none of which can work without the
    // server.
    QVERIFY(m_fixture->start());
}

void TestPersonalInvite::cleanupTestCase()
{
    m_fixture.reset();
}

int TestPersonalInvite::sent(const char *path) const
{
    return m_fixture->server().requestsTo(QLatin1String(path)).size();
}

// Building the form is enough to make it ask for cities; it need not be shown. Waiting for that
// answer matters to tests that call deal_cityList themselves, as a late first reply could replace
// their cities. On a timeout the result is null, which callers check with QVERIFY, a macro that
// cannot be used in a function returning a value.
std::unique_ptr<InviteUserDialog> TestPersonalInvite::readyForm()
{
    auto form = std::make_unique<InviteUserDialog>();
    if (!QTest::qWaitFor([&] { return !form->cities().isEmpty(); }, kTestWaitMs))
        return nullptr;
    return form;
}

void TestPersonalInvite::formAsksCitiesByProvince()
{
    // Taken before the form exists, so at(before) below is the form's own first request.
    const int before = sent("publics/cityposts");
    std::unique_ptr<InviteUserDialog> form = readyForm();
    QVERIFY(form);
    standin::StandinServer &server = m_fixture->server();
    QCOMPARE(server.requestsTo(QStringLiteral("publics/cityposts")).at(before).field(QStringLiteral("pid")), "1");
    auto *province = child<CustomComboBox>(form.get(), "comboBox_province");
    auto *area = child<CustomComboBox>(form.get(), "comboBox_area");
    QCOMPARE(province->count(), 34);
    QCOMPARE(area->currentText(), QStringLiteral("北京"));

    // The last province, and the one shown chosen again, each ask anew.
    province->setCurrentIndex(33);
    // Qt emits activated only when the user chooses, not for setCurrentIndex, so the choice is
    // signalled by hand. The pid asked for is the index plus one: 33 gives 34.
    emit province->activated(33);
    QTRY_COMPARE(area->currentText(), QStringLiteral("澳门"));
    QCOMPARE(server.requestsTo(QStringLiteral("publics/cityposts")).last().field(QStringLiteral("pid")), "34");
    QCOMPARE(form->provinceCode(), 34);
    emit province->activated(33);
    // Three requests in all: the form's first, the one for index 33, and the repeat of index 33. A
    // form that ignored an unchanged choice would stop at two.
    QTRY_COMPARE(sent("publics/cityposts"), before + 3);

    // Anhui's cities in the order the server gives them.
    province->setCurrentIndex(4);
    emit province->activated(4);
    QTRY_COMPARE(area->currentText(), QStringLiteral("合肥"));
    QVERIFY(area->count() > 5);
}

// The names are the complete contents of the city box after the reply. The first row expects just
// 北京 because that is all the server gives for the first province.
void TestPersonalInvite::cityReplies_data()
{
    QTest::addColumn<QJsonValue>("data");
    QTest::addColumn<QStringList>("names");
    // A garbled answer keeps the cities shown before.
    QTest::newRow("not a list") << QJsonValue(QString()) << QStringList{"北京"};
    // Unlike a reply that is no list, an empty list is a valid answer and clears the box.
    QTest::newRow("empty list") << QJsonValue(QJsonArray()) << QStringList();
    // Four elements leave two entries: 5 and "x" are dropped, id 9 gives 甲, and id 10, which has
    // no name, gives an empty text.
    QTest::newRow("non-objects skipped, nameless kept")
        << QJsonValue(QJsonArray{5, QJsonObject{{"id", 9}, {"name", "甲"}}, "x", QJsonObject{{"id", 10}}})
        << QStringList{"甲", ""};
}

void TestPersonalInvite::cityReplies()
{
    QFETCH(QJsonValue, data);
    QFETCH(QStringList, names);
    std::unique_ptr<InviteUserDialog> form = readyForm();
    QVERIFY(form);
    // Hands the reply straight to the form's handler, so shapes the server would not send can be
    // tried.
    form->deal_cityList(data);
    QCOMPARE(child<CustomComboBox>(form.get(), "comboBox_area")->allItemTexts(), names);
}

// The first row breaks every rule and expects the tick warning, which pins that check as the
// first. The later rows break one rule each, so the warning shown can only come from that rule.
void TestPersonalInvite::sendChecks_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QJsonValue>("cities");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("warning");
    // A usable city for the rows whose mistake lies in the name or the number.
    const QJsonValue cities(QJsonArray{QJsonObject{{"id", 340100}, {"name", "合肥"}}});
    QTest::newRow("nothing ticked, all empty") << false << QJsonValue(QJsonArray()) << "" << "" << "请勾选复选框！";
    QTest::newRow("no cities") << true << QJsonValue(QJsonArray()) << "张" << "13900000000" << "请选择城市！";
    // The box does show a city here, but "x" gives no usable id. The form must judge by the id,
    // not by whether the list has entries.
    QTest::newRow("city id 0") << true << QJsonValue(QJsonArray{QJsonObject{{"id", "x"}, {"name", "合肥"}}}) << "张"
                               << "13900000000" << "请选择城市！";
    QTest::newRow("no name") << true << cities << "" << "13900000000" << "请填写对方称呼！";
    QTest::newRow("10 digits") << true << cities << "张" << "1390000000" << "请填写对方正确位数的手机号码！";
    QTest::newRow("12 digits") << true << cities << "张" << "139000000001" << "请填写对方正确位数的手机号码！";
    // Eleven digits, so the length is right; the leading 2 is what must be refused.
    QTest::newRow("no mobile number") << true << cities << "张" << "23900000001" << "请填写对方正确位数的手机号码！";
}

void TestPersonalInvite::sendChecks()
{
    QFETCH(bool, ticked);
    QFETCH(QJsonValue, cities);
    QFETCH(QString, name);
    QFETCH(QString, phone);
    QFETCH(QString, warning);
    std::unique_ptr<InviteUserDialog> form = readyForm();
    QVERIFY(form);
    form->deal_cityList(cities);
    child<QCheckBox>(form.get(), "checkBox")->setChecked(ticked);
    child<QLineEdit>(form.get(), "lineEdit_name")->setText(name);
    child<QLineEdit>(form.get(), "lineEdit_tel")->setText(phone);
    const int before = sent("workcenter/inviteadd");
    // In place before the click, so that it is there when the box opens.
    ScriptedAlerts alerts;
    QTest::mouseClick(child<QPushButton>(form.get(), "pushButton"), Qt::LeftButton);
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    QCOMPARE(ScriptedAlerts::textOf(box), warning);
    // Gives a request sent by mistake time to arrive; without this the count below would match
    // simply because it was read too early.
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QCOMPARE(sent("workcenter/inviteadd"), before);
}

void TestPersonalInvite::invitationArrivesAsTyped()
{
    std::unique_ptr<InviteUserDialog> form = readyForm();
    QVERIFY(form);
    // Two cities of one name: the first one's id goes.
    form->deal_cityList(QJsonArray{QJsonObject{{"id", 340100}, {"name", "合肥"}}, QJsonObject{{"id", 340200}, {"name", "合肥"}}});
    // Characters with a meaning in a form body: unescaped, & would end the field, + would turn
    // into a space and %20 would be decoded. The server must read back exactly this text.
    const QString name = QStringLiteral("王 & 李=+%20");
    child<QCheckBox>(form.get(), "checkBox")->setChecked(true);
    child<QLineEdit>(form.get(), "lineEdit_name")->setText(name);
    child<QLineEdit>(form.get(), "lineEdit_tel")->setText(QStringLiteral("13912345678"));
    ScriptedAlerts alerts;
    QTest::mouseClick(child<QPushButton>(form.get(), "pushButton"), Qt::LeftButton);
    QVERIFY(alerts.boxWith(QStringLiteral("发送邀请成功！")));
    const standin::Request request = m_fixture->server().requestsTo(QStringLiteral("workcenter/inviteadd")).last();
    QCOMPARE(request.field(QStringLiteral("city")), QStringLiteral("340100"));
    QCOMPARE(request.field(QStringLiteral("name")), name);
    QCOMPARE(request.field(QStringLiteral("phone")), QStringLiteral("13912345678"));
    // The form keeps what was sent; the history has it first among the pending.
    QCOMPARE(child<QLineEdit>(form.get(), "lineEdit_name")->text(), name);
    // Asks the server directly rather than through the history widget. Status 0 is the pending
    // filter and pages count from 1. The city went out as id 340100 and comes back as its name.
    const SessionOutcome history =
        sessionCall(api::workcenter_inviteposts, FormBody().add(QStringLiteral("status"), 0).add(QStringLiteral("pageindex"), 1));
    const QJsonObject first = history.data.toArray().first().toObject();
    QCOMPARE(first.value("name").toString(), name);
    QCOMPARE(first.value("city").toString(), QStringLiteral("合肥"));
    QCOMPARE(first.value("status").toString(), QStringLiteral("已邀请"));
}

void TestPersonalInvite::standinChecksInvitations_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("accepted");
    const auto invite = [](const QString &city, const QString &name, const QString &phone) {
        return FormBody().add(QStringLiteral("city"), city).add(QStringLiteral("name"), name).add(QStringLiteral("phone"), phone).toUtf8();
    };
    const auto page = [](const QString &status, const QString &index) {
        return FormBody().add(QStringLiteral("status"), status).add(QStringLiteral("pageindex"), index).toUtf8();
    };
    QTest::newRow("invite") << "workcenter/inviteadd" << invite("340100", "张", "13912345678") << true;
    QTest::newRow("unknown city") << "workcenter/inviteadd" << invite("999999", "张", "13912345678") << false;
    // Two spaces, not an empty text: a name of blanks alone is refused as well.
    QTest::newRow("blank name") << "workcenter/inviteadd" << invite("340100", "  ", "13912345678") << false;
    // Eleven characters, so a check of the length alone would let it through.
    QTest::newRow("letters in the number") << "workcenter/inviteadd" << invite("340100", "张", "1391234567a") << false;
    QTest::newRow("a page") << "workcenter/inviteposts" << page("1", "1") << true;
    // The history uses the states 0, 1 and 2, so 3 is the first one beyond them.
    QTest::newRow("no such state") << "workcenter/inviteposts" << page("3", "1") << false;
    QTest::newRow("page 0") << "workcenter/inviteposts" << page("0", "0") << false;
    QTest::newRow("cities") << "publics/cityposts" << FormBody().add(QStringLiteral("pid"), 34).toUtf8() << true;
    // 34 is the last province, matching the 34 entries of the form's province box, and 35 the
    // first number refused.
    QTest::newRow("no such province") << "publics/cityposts" << FormBody().add(QStringLiteral("pid"), 35).toUtf8() << false;
}

void TestPersonalInvite::standinChecksInvitations()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(bool, accepted);
    const SessionOutcome outcome = sessionCall(serverRootUrl + path, body);
    QCOMPARE(outcome.success, accepted);
    // The code is compared for refusals only; accepted rows say nothing about it.
    if (!accepted)
        QCOMPARE(outcome.code, 405);
}

// The texts stand in the order name, phone, city, days, status, time, which the label names in
// historyRows must follow. A missing field is expected as an empty text.
void TestPersonalInvite::historyRows_data()
{
    QTest::addColumn<QJsonValue>("element");
    QTest::addColumn<QString>("id");   // "0": none
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("whole") << QJsonValue(QJsonObject{{"id", 4}, {"name", "<b>甲</b>"}, {"phone", "139"}, {"city", "合肥"},
                                                    {"days", "3天"}, {"status", "已邀请"}, {"time", "2024-05-01 10:00"}})
                           << "4" << QStringList{"<b>甲</b>", "139", "合肥", "3天", "已邀请", "2024-05-01 10:00"};
    // The number 3 for days is shown as "3" rather than dropped.
    QTest::newRow("number where text was") << QJsonValue(QJsonObject{{"name", "乙"}, {"days", 3}}) << "0"
                                           << QStringList{"乙", "", "", "3", "", ""};
    // 2.5 is not cut down to 2, which could be another invitation's id; it counts as no id.
    QTest::newRow("id not whole") << QJsonValue(QJsonObject{{"id", 2.5}}) << "0" << QStringList{"", "", "", "", "", ""};
    // 3000000000 is above 2147483647, the largest 32-bit int, and must come through unchanged, as
    // a number here and as text in the next row.
    QTest::newRow("id past an int") << QJsonValue(QJsonObject{{"id", 3000000000.0}}) << "3000000000" << QStringList{"", "", "", "", "", ""};
    QTest::newRow("id past an int as text") << QJsonValue(QJsonObject{{"id", "3000000000"}}) << "3000000000"
                                            << QStringList{"", "", "", "", "", ""};
    // toObject() on a number gives an empty object, so the row ends up with its defaults.
    QTest::newRow("not an object") << QJsonValue(7) << "0" << QStringList{"", "", "", "", "", ""};
}

// The row's 13 px is for its columns, marked or not.
void TestPersonalInvite::historyRowShowsItsFontInColumns()
{
    InviteHistoryListView row;
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    // Marking a row changes the style sheet of its background, and style sheets reach child
    // widgets, so the font is checked in both states.
    for (Qt::CheckState mark : {Qt::Unchecked, Qt::Checked}) {
        row.setCheckState(mark);
        const QStringList faults = panelFontFaults(&row, 13);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }
}

void TestPersonalInvite::historyRows()
{
    QFETCH(QJsonValue, element);
    QFETCH(QString, id);
    QFETCH(QStringList, texts);
    InviteHistoryListView row;
    row.setData(InviteHistoryItem::fromJson(element.toObject()));
    QCOMPARE(row.item().id.toString(), id);
    QStringList shown;
    for (const char *name : {"nameLabel", "phoneLabel", "adressLabel", "activeDateLabel", "inviteStatuLabel", "timeLabel"}) {
        auto *label = child<QLabel>(&row, name);
        // text() returns the raw string whatever the format, so comparing texts would not notice
        // <b> being rendered as markup. The plain text format is what rules that out.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        shown << label->text();
    }
    QCOMPARE(shown, texts);

    // A press on the row toggles the mark and its grey.
    auto *back = child<QWidget>(&row, "backWidget");
    // Pressed once on a label inside the row and once on the row itself, as both must toggle the
    // mark.
    QTest::mousePress(child<QLabel>(&row, "nameLabel"), Qt::LeftButton);
    QCOMPARE(row.checkState(), Qt::Checked);
    QVERIFY(back->styleSheet().contains(QStringLiteral("rgb(245, 245, 245)")));
    QTest::mousePress(&row, Qt::LeftButton);
    QCOMPARE(row.checkState(), Qt::Unchecked);
    QVERIFY(back->styleSheet().contains(QStringLiteral("rgb(255, 255, 255)")));
}

void TestPersonalInvite::historyFiltersAndPages()
{
    // The row counts below rest on the history this account has on the server.
    QVERIFY(m_fixture->signIn(m_fixture->demoPhone()));
    standin::StandinServer &server = m_fixture->server();
    const QString path = QStringLiteral("workcenter/inviteposts");
    // The status and page of the latest history request. It needs at least one request to have
    // been recorded, so call it only after the page has loaded.
    const auto lastBody = [&] {
        const standin::Request r = server.requestsTo(path).last();
        return qMakePair(r.field(QStringLiteral("status")).toInt(), r.field(QStringLiteral("pageindex")).toInt());
    };
    InviteUserMyDisccount page;
    page.resize(1200, 700);
    const int before = server.requestsTo(path).size();
    QVERIFY(testwaits::settle(&server));
    QCOMPARE(server.requestsTo(path).size(), before);   // nothing before it shows

    page.show();
    // Showing the page starts the first load; 20 rows make a full page.
    QTRY_COMPARE(rowsOf(&page).size(), 20);
    QCOMPARE(lastBody(), qMakePair(0, 1));
    auto *tree = child<QTreeWidget>(&page, "inviteHistoryTreeWidget");
    QVERIFY(tree->topLevelItem(0)->isExpanded());
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("已邀请"));

    auto *previous = child<QPushButton>(&page, "pushButton_pre");
    auto *next = child<QPushButton>(&page, "pushButton_nest");
    // On page 1 this brings only the tip. The total of before + 3 further down leaves room for
    // pages 1, 2 and 3 and nothing else.
    QTest::mouseClick(previous, Qt::LeftButton);
    QVERIFY(toastShown(&page, QStringLiteral("已经是第一页了")));
    QTest::mouseClick(next, Qt::LeftButton);
    // A short page does not mark the end by itself: the next click still asks for page 3.
    QTRY_VERIFY(!rowsOf(&page).isEmpty() && rowsOf(&page).size() < 20);
    QCOMPARE(lastBody(), qMakePair(0, 2));
    // Past the last page the list comes back empty; then no more requests.
    QTest::mouseClick(next, Qt::LeftButton);
    QTRY_COMPARE(server.requestsTo(path).size(), before + 3);
    // The server counts a request before the page has dealt with the reply. Waiting for the
    // indicator to go makes sure the empty list has arrived before the next click.
    QTRY_VERIFY(!page.findChild<QProgressIndicator *>());
    QVERIFY(rowsOf(&page).isEmpty());
    QTest::mouseClick(next, Qt::LeftButton);
    QVERIFY(toastShown(&page, QStringLiteral("已经是最后一页了")));
    QVERIFY(testwaits::settle(&server));
    QCOMPARE(server.requestsTo(path).size(), before + 3);
    // The empty page 3 counts as the current one, so going back leads to page 2, not page 1.
    QTest::mouseClick(previous, Qt::LeftButton);
    QTRY_VERIFY(!rowsOf(&page).isEmpty());
    QCOMPARE(lastBody(), qMakePair(0, 2));

    // A filter starts at its first page; the parent item reloads what is in force.
    const QTreeWidgetItem *top = tree->topLevelItem(0);
    // The third child is status 2. The page number was 2 and must fall back to 1, hence the pair
    // (2, 1).
    emit tree->itemPressed(top->child(2), 0);
    QTRY_COMPARE(lastBody(), qMakePair(2, 1));
    QTRY_COMPARE(rowsOf(&page).size(), 10);
    for (InviteHistoryListView *row : rowsOf(&page))
        QCOMPARE(row->item().status, QStringLiteral("邀请失败"));
    const int now = server.requestsTo(path).size();
    // The parent item has no status of its own: it repeats the pair (2, 1), adding one request.
    emit tree->itemPressed(tree->topLevelItem(0), 0);
    QTRY_COMPARE(server.requestsTo(path).size(), now + 1);
    QCOMPARE(lastBody(), qMakePair(2, 1));
    // The keyboard chooses a filter as the mouse does.
    QVERIFY(tree->focusPolicy() & Qt::TabFocus);
    // Puts the current item on the third filter, so that the Up key lands on the second, status 1.
    tree->setCurrentItem(top->child(2));
    QCOMPARE(server.requestsTo(path).size(), now + 1);   // the program's own choice asks nothing
    QTest::keyClick(tree, Qt::Key_Up);
    QTRY_COMPARE(lastBody(), qMakePair(1, 1));
    QCOMPARE(server.requestsTo(path).size(), now + 2);

    // Back to a tab with rows: nothing is asked again.
    QTRY_VERIFY(!rowsOf(&page).isEmpty());
    // Hiding and showing again stands for leaving the tab and coming back. Only the first showing
    // may load by itself while there are rows.
    page.hide();
    page.show();
    QVERIFY(testwaits::settle(&server));
    QCOMPARE(server.requestsTo(path).size(), now + 2);
}

void TestPersonalInvite::historyMarksEveryRow()
{
    InviteUserMyDisccount page;
    page.show();
    QTRY_VERIFY(!rowsOf(&page).isEmpty());
    auto *all = child<QCheckBox>(&page, "checkAllBox");
    all->setChecked(true);
    for (InviteHistoryListView *row : rowsOf(&page))
        QCOMPARE(row->checkState(), Qt::Checked);
    // Rows loaded afterwards start unmarked; the header box stays as it is.
    page.downloadData();
    // The old rows were all marked, so an unmarked first row tells that the new ones are in.
    // Waiting for rows alone could be met by the old list.
    QTRY_VERIFY(!rowsOf(&page).isEmpty() && rowsOf(&page).first()->checkState() == Qt::Unchecked);
    QVERIFY(all->isChecked());
    for (InviteHistoryListView *row : rowsOf(&page))
        QCOMPARE(row->checkState(), Qt::Unchecked);
    // The box is still checked from before the reload, so setting it to true at once would change
    // nothing and emit no signal. Clearing it first makes each of the three steps a real change.
    all->setChecked(false);
    all->setChecked(true);
    all->setChecked(false);
    for (InviteHistoryListView *row : rowsOf(&page))
        QCOMPARE(row->checkState(), Qt::Unchecked);
}

void TestPersonalInvite::pageKeepsItsTabs()
{
    const int cityAsks = sent("publics/cityposts");
    InviteUser page;
    page.show();
    QVERIFY(page.invitePageWidget());
    // The history page is built on the first visit to its tab, not along with the page.
    QVERIFY(!page.historyPageWidget());
    QCOMPARE(page.currentPage(), page.invitePageWidget());
    auto *invite = child<QPushButton>(&page, "pushButton_invite");
    auto *history = child<QPushButton>(&page, "pushButton_my_discount");
    QVERIFY(invite->styleSheet().contains(QStringLiteral("rgb(12, 145, 235)")));
    QVERIFY(history->styleSheet().contains(QStringLiteral("rgb(140, 140, 140)")));
    QTRY_COMPARE(sent("publics/cityposts"), cityAsks + 1);

    // Refresh on the invite tab asks nothing; what was typed survives the tabs.
    child<QLineEdit>(page.invitePageWidget(), "lineEdit_name")->setText(QStringLiteral("留着"));
    // That this asks nothing is proved by the city count near the end, still cityAsks + 1.
    QTest::mouseClick(child<QToolButton>(&page, "toolButton_refresh"), Qt::LeftButton);
    const int historyAsks = sent("workcenter/inviteposts");
    QTest::mouseClick(history, Qt::LeftButton);
    QVERIFY(page.historyPageWidget());
    QCOMPARE(page.currentPage(), page.historyPageWidget());
    QTRY_COMPARE(sent("workcenter/inviteposts"), historyAsks + 1);
    // Lets the first load finish, so that the refresh below is a request of its own.
    QTRY_VERIFY(!rowsOf(page.historyPageWidget()).isEmpty());
    QTest::mouseClick(child<QToolButton>(&page, "toolButton_refresh"), Qt::LeftButton);
    QTRY_COMPARE(sent("workcenter/inviteposts"), historyAsks + 2);
    // The second click falls on the tab already open and must leave the form and its text alone
    // too.
    QTest::mouseClick(invite, Qt::LeftButton);
    QTest::mouseClick(invite, Qt::LeftButton);
    QCOMPARE(child<QLineEdit>(page.invitePageWidget(), "lineEdit_name")->text(), QStringLiteral("留着"));
    QCOMPARE(sent("publics/cityposts"), cityAsks + 1);
    // Still two after several switches: the tabs are reused, not built again.
    QCOMPARE(child<QStackedWidget>(&page, "stackedWidget")->count(), 2);

    // The history's 立即邀请 leads to the invite form; the bar's 设置, which
    // has no work, is not shown.
    QTest::mouseClick(history, Qt::LeftButton);
    QCOMPARE(page.currentPage(), page.historyPageWidget());
    QTest::mouseClick(child<QPushButton>(page.historyPageWidget(), "addComputerBtn"), Qt::LeftButton);
    QCOMPARE(page.currentPage(), page.invitePageWidget());
    QVERIFY(invite->styleSheet().contains(QStringLiteral("rgb(12, 145, 235)")));
    // isHidden() holds only if the button itself is hidden, whereas isVisible() would also be
    // false because of a hidden parent.
    QVERIFY(child<QPushButton>(&page, "setPushButton")->isHidden());
}

// Supplies main() with the application object the widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestPersonalInvite)
#include "tst_personalinvite.moc"
