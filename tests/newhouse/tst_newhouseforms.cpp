/*
 * Runs the new-house widgets against the demo server: the project editor, the detail window, the
 * list's search fields, the tag settings and the building marks. One fixture serves the whole
 * class, so server data, the request log and any scripted replies carry over from test to test.
 * Tests therefore clear the log or count from an earlier figure, and undo their reply scripts and
 * filters. Typically a widget is filled, its submit or load is triggered, the test waits for the
 * server to settle or a warning to appear, and then compares the request sent, the widget's state
 * and the record served.
 */
#include "TestSupport.h"
#include "DemoStandin.h"
#include "KeyboardKit.h"
#include "NewHouseFixture.h"
#include "SpelledReplies.h"
#include "../widgets/ScriptedAlerts.h"

#include "core/ApiPaths.h"
#include "core/ReplyShape.h"
#include "core/FormBody.h"
#include "newhouse/AddNewHouseProductWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/listing/AddLinkPeopleView.h"
#include "newhouse/NewHouseFormKit.h"
#include "newhouse/album/NewHouseAlbumHuTypeAddWidget.h"
#include "newhouse/NewHouseProductDetail.h"
#include "newhouse/NewHouseProductListWidget.h"
#include "newhouse/NewHouseSetWidget.h"
#include "newhouse/sales/NewHouseBuildingMarks.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "widgets/tags/AddNewTagWidget.h"
#include "widgets/tags/AddTagWidget.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/NumberInput.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QScrollArea>
#include <QSignalSpy>
#include <QToolButton>
#include "widgets/controls/OmitLabel.h"

#include <QtTest>

namespace {

// A null box yields an empty text, so a comparison with the expected warning fails in an orderly
// way instead of crashing.
QString boxText(AlertWidget *box)
{
    return box ? box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text() : QString();
}

// The body's pairs in order, decoded.
QList<QPair<QString, QString>> pairsOf(const QByteArray &body)
{
    // A list and not a map, so that the order of the fields and any repeated name stay visible: a
    // value that broke out of its field would show as an extra pair.
    QList<QPair<QString, QString>> pairs;
    // The body is split before it is decoded, so an encoded "&" inside a value does not start a
    // new pair.
    for (const QByteArray &part : body.split('&')) {
        const int equals = part.indexOf('=');
        auto decode = [](QByteArray text) {
            // "+" has to become a space before the percent codes are decoded. The other way round,
            // the "+" decoded from "%2B" would turn into a space too: "a%2Bb+c" must read "a+b c".
            return QString::fromUtf8(QByteArray::fromPercentEncoding(text.replace('+', ' ')));
        };
        pairs.append({decode(part.left(equals)), decode(part.mid(equals + 1))});
    }
    return pairs;
}

// Looks through all levels of children by object name and gives null when there is none, so
// renaming a widget in a form makes the tests that use it fail.
template<typename T>
T *child(QObject *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

} // namespace

// The project editor's body and checks, the map mark, the base details page
// and the detail window, the tag settings.
class TestNewHouseForms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void bodyKeepsEveryValue_data();
    void bodyKeepsEveryValue();
    void markIsTakenOnlyWhenValid_data();
    void markIsTakenOnlyWhenValid();
    void markPageGetsGbkCity();
    void editorLaysOutAsItsForm();
    void anotherProvinceChoosesAListedCity_data();
    void anotherProvinceChoosesAListedCity();
    void editorChecksInOrder_data();
    void editorChecksInOrder();
    void refusedFieldTakesTheKeyboard_data();
    void refusedFieldTakesTheKeyboard();
    void projectFormOpensWithTheKeyboardInItsName();
    void numberFieldsSayWhatTheyRefuse_data();
    void numberFieldsSayWhatTheyRefuse();
    void tagPickerHoldsTheKeyboard();
    void furtherContactsKeepTheirFormOfAddress_data();
    void furtherContactsKeepTheirFormOfAddress();
    void enteredAndEditedProjectComesBackUnchanged();
    void projectPastAnIntIsEditedAsItself_data();
    void projectPastAnIntIsEditedAsItself();
    void detailShowsServerTextsAsText();
    void detailWindowFailedStepKeepsTheProject();
    void detailWindowStepsWithEndWarnings();
    void settingsSaveCancelAndTagPopup();
    void collectAnswerKeepsTheStateShown_data();
    void collectAnswerKeepsTheStateShown();
    void settingsTagTextStaysOneTag_data();
    void settingsTagTextStaysOneTag();
    void detailTakesListsSentAsText_data();
    void detailTakesListsSentAsText();
    void detailKeepsALongTextInItsRow_data();
    void detailKeepsALongTextInItsRow();
    void settingsTakeTagListsSentAsText();
    void unpagedListsShowWhole_data();
    void unpagedListsShowWhole();
    void editorRefusesWhatTheServerWould_data();
    void editorRefusesWhatTheServerWould();
    void deletedRowsAreNotSent_data();
    void deletedRowsAreNotSent();

private:
    // Shared by all tests of the class: projects added and tags saved by one test are still there
    // for those that run later.
    std::unique_ptr<NewHouseFixture> m_fixture;
};

void TestNewHouseForms::initTestCase()
{
    // Runs once before the first test, not before each one. If the server does not start, Qt Test
    // runs none of the tests.
    m_fixture = std::make_unique<NewHouseFixture>();
    QVERIFY(m_fixture->start());
}

void TestNewHouseForms::cleanupTestCase()
{
    m_fixture.reset();
}

void TestNewHouseForms::bodyKeepsEveryValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("form characters") << QStringLiteral("a & b = c + d % e # f");
    QTest::newRow("placeholder") << QStringLiteral("%1 %12 %35");
    QTest::newRow("markup") << QStringLiteral("<b>x</b>");
    QTest::newRow("chinese") << QStringLiteral("御湖湾 楼盘");
    // Unencoded, this would add an "id" pair and turn a new project into a change of project 9.
    QTest::newRow("injected id") << QStringLiteral("x&id=9");
}

void TestNewHouseForms::bodyKeepsEveryValue()
{
    QFETCH(QString, value);
    QMap<QString, QString> fields;
    // The key is appended to the value, so every field carries a different text and two swapped
    // fields cannot go unnoticed.
    for (const QString &key : newhouseform::projectKeys())
        fields.insert(key, value + key);
    // Covers both uses of the body: the empty id gives the 35 project fields alone, and id 57
    // gives 36 pairs with the id in the last place.
    for (const RecordId id : {RecordId(), RecordId::of("57")}) {
        const QList<QPair<QString, QString>> pairs = pairsOf(newhouseform::projectBody(fields, id));
        QCOMPARE(pairs.size(), 35 + (id.isValid() ? 1 : 0));
        for (int i = 0; i < 35; ++i) {
            // The order of the pairs is part of what is checked, not just their presence.
            QCOMPARE(pairs.at(i).first, newhouseform::projectKeys().at(i));
            QCOMPARE(pairs.at(i).second, value + pairs.at(i).first);
        }
        if (id.isValid())
            QCOMPARE(pairs.last(), qMakePair(QStringLiteral("id"), QStringLiteral("57")));
    }
}

void TestNewHouseForms::anotherProvinceChoosesAListedCity_data()
{
    QTest::addColumn<bool>("toFewer");   // the province chosen next lists fewer cities
    QTest::newRow("province of fewer cities") << true;
    QTest::newRow("province of more cities") << false;
}

// Choosing another province chooses its first city and asks for that
// city's districts, rather than the city at the old one's place in the
// list (or none, the old city's districts kept, where the list is shorter).
void TestNewHouseForms::anotherProvinceChoosesAListedCity()
{
    QFETCH(bool, toFewer);
    auto *editor = new AddNewHouseProductWidget;
    const std::unique_ptr<AddNewHouseProductWidget> owner(editor);
    // The last of the region boxes is filled once the chain of province, city and district has
    // loaded, so the requests of the first load are not mistaken for later ones.
    QTRY_VERIFY(child<QComboBox>(editor, "comboBox_pianQu")->count() > 0);
    auto *provinces = child<QComboBox>(editor, "comboBox_province");
    auto *cities = child<QComboBox>(editor, "comboBox_city");
    // Setting the index from code does not emit activated, which Qt reserves for a choice made by
    // the user, so the signal is emitted by hand to play that choice.
    const auto activate = [](QComboBox *box, int index) {
        box->setCurrentIndex(index);
        emit box->activated(index);
    };
    // Walks through all provinces to find those with the most and the fewest cities, whatever the
    // city list contains, so the test names no province.
    int most = -1;
    int fewest = -1;
    QMap<int, int> counts;
    for (int i = 0; i < provinces->count(); ++i) {
        activate(provinces, i);
        counts[i] = cities->count();
        if (most < 0 || counts[i] > counts[most])
            most = i;
        // Provinces with a single city are passed over, because the second case starts from the
        // smaller province and chooses the city at index 1.
        if (cities->count() >= 2 && (fewest < 0 || counts[i] < counts[fewest]))
            fewest = i;
    }
    // With equal counts there would be no shorter and no longer list to step to, and neither case
    // would test anything.
    QVERIFY(most >= 0 && fewest >= 0 && counts[fewest] < counts[most]);
    const int from = toFewer ? most : fewest;
    const int to = toFewer ? fewest : most;
    activate(provinces, from);
    // The old city stands beyond the new list, or inside it at another place.
    activate(cities, toFewer ? cities->count() - 1 : 1);
    // The walk above asked for districts as well. Those requests have to be in before they are
    // counted, or a late one would be taken for the request of the step under test.
    QVERIFY(testwaits::settle(&m_fixture->server()));
    const int asked = m_fixture->server().requestsTo(QStringLiteral("app/getcitydistrict")).size();

    activate(provinces, to);
    QCOMPARE(cities->currentIndex(), 0);
    QVERIFY(!cities->currentText().isEmpty());
    QVERIFY(testwaits::settle(&m_fixture->server()));
    // Skips the requests counted before the step, leaving those that the change of province
    // caused; there must be exactly one.
    const QList<standin::Request> sent = m_fixture->server().requestsTo(QStringLiteral("app/getcitydistrict")).mid(asked);
    QCOMPARE(sent.size(), 1);
}

void TestNewHouseForms::markIsTakenOnlyWhenValid_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::newRow("plain") << "117.3,31.8" << true;
    QTest::newRow("negative") << "-70.5,-33.4" << true;
    // Blanks around the two numbers are allowed, in contrast to a missing or a third part.
    QTest::newRow("spaces") << " 117.3 , 31.8 " << true;
    QTest::newRow("no comma") << "117.3" << false;
    QTest::newRow("two commas") << "117.3,31.8,1" << false;
    QTest::newRow("empty part") << "117.3," << false;
    QTest::newRow("word") << "abc,31.8" << false;
    // The bounds are 180 for the longitude and 90 for the latitude; this row and the next one step
    // just beyond each of them.
    QTest::newRow("longitude out of range") << "181,31" << false;
    QTest::newRow("latitude out of range") << "117,90.5" << false;
    QTest::newRow("script") << "1);alert(1,2" << false;
    QTest::newRow("json") << "{\"lng\":1,\"lat\":2}" << false;
    // Number parsing accepts "inf", so a check for a successful conversion alone would let it
    // through.
    QTest::newRow("infinite") << "inf,1" << false;
}

void TestNewHouseForms::markIsTakenOnlyWhenValid()
{
    QFETCH(QString, text);
    QFETCH(bool, taken);
    AddNewHouseProductWidget editor;
    // The starting mark differs from every valid mark in the table in both figures, because the
    // test recognises a taken mark by the change of the two fields.
    editor.setProductData({{"lng", "100"}, {"lat", "30"}});
    editor.annotateDataDeal(text);
    QCOMPARE(editor.field("lng") != "100", taken);
    // Both fields are checked in every row: for "117,90.5" the longitude alone would be fine, but
    // a refused mark must leave it at 100 as well.
    QCOMPARE(editor.field("lat") != "30", taken);
    // The button reads as marked in refused rows too, since the editor already held a mark before
    // the new text came.
    QCOMPARE(child<QPushButton>(&editor, "pushButton_mapMark")->text(), QStringLiteral("地图已标注"));
}

void TestNewHouseForms::markPageGetsGbkCity()
{
    // Without coordinates the page is given the city, percent-encoded from its GBK bytes: the two
    // characters become BA CF and B7 CA. UTF-8 would give three bytes for each.
    QCOMPARE(newhouseform::markPageAddress(QString(), QString(), QStringLiteral("合肥")),
             pageRootUrl + QStringLiteral("map/addmark.html?city=%BA%CF%B7%CA"));
    // With both coordinates present the city is left out of the address altogether.
    QCOMPARE(newhouseform::markPageAddress(QStringLiteral("117.3"), QStringLiteral("31.8"), QStringLiteral("合肥")),
             pageRootUrl + QStringLiteral("map/addmark.html?lng=117.3&lat=31.8"));
    // Only one of the two: the city decides.
    QVERIFY(newhouseform::markPageAddress(QStringLiteral("117.3"), QString(), QStringLiteral("A&b"))
                .endsWith(QStringLiteral("?city=A%26b")));
}

// The region strip holds the four region boxes; a framed line edit takes
// its frame's size, not the line edit's own policy; every box's list has
// the slim scroll bar.
void TestNewHouseForms::editorLaysOutAsItsForm()
{
    AddNewHouseProductWidget editor;
    auto *strip = editor.findChild<QWidget *>(QStringLiteral("widget_4"));
    QVERIFY(strip);
    for (const char *name : {"comboBox_province", "comboBox_city", "comboBox_quYu", "comboBox_pianQu"})
        QCOMPARE(child<CustomComboBox>(&editor, name)->parentWidget(), strip);
    int framed = 0;
    for (QLineEdit *edit : editor.findChildren<QLineEdit *>()) {
        // Framed edits are recognised by the exact style text of their parent, so a change to that
        // text in the form has to be repeated here.
        if (edit->parentWidget()->styleSheet() != QLatin1String("border:1px solid rgb(221,221,221);"))
            continue;
        ++framed;
        QVERIFY2(edit->sizePolicy() == QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred),
                 qPrintable(edit->objectName()));
    }
    // Keeps the loop from passing for nothing: if the style text no longer matched, no edit would
    // be counted and none checked.
    QVERIFY(framed > 5);
    // These edits keep a policy of their own that stretches sideways, unlike the framed ones
    // above.
    for (const char *name : {"lineEdit_name", "lineEdit_contractPeople", "lineEdit_phone", "lineEdit_contractPeople_sales",
                             "lineEdit_phone_sales"})
        QVERIFY2(child<QLineEdit>(&editor, name)->sizePolicy() == QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred),
                 name);
    for (CustomComboBox *box : editor.findChildren<CustomComboBox *>())
        QVERIFY2(box->styleSheet().contains(QLatin1String("QAbstractItemView QScrollBar::handle:vertical")),
                 qPrintable(box->objectName()));
}

void TestNewHouseForms::editorChecksInOrder_data()
{
    QTest::addColumn<QVariantMap>("record");
    QTest::addColumn<QString>("warning");
    // A record that has everything the checks ask for; each row takes something away or spoils a
    // contact, so the warning has a known cause.
    const QVariantMap complete{{"name", "楼盘"}, {"lng", "117"}, {"lat", "31"}, {"junjia", "12000"},
                               {"newkaipantime", "2024-01-01"}, {"jiaofangtime", "2026-01-01"},
                               {"duijieren", QVariantList{QVariantMap{{"name", "王"}, {"phone", "13900001111"}}}}};
    // Returns a changed copy, so the rows do not affect each other.
    auto without = [&complete](const QStringList &keys) {
        QVariantMap record = complete;
        for (const QString &key : keys)
            record.remove(key);
        return record;
    };
    // Several fields are missing at once, and the expected warning shows which check comes first:
    // here the name, ahead of the mark and the price.
    QTest::newRow("name first") << without({"name", "lng", "junjia"}) << "请添加楼盘名称！";
    // The mark is missing together with both dates, and the mark must be the one reported.
    QTest::newRow("mark before dates") << without({"lng", "newkaipantime", "jiaofangtime"}) << "请标注楼盘位置！";
    QTest::newRow("price") << without({"junjia"}) << "请添加楼盘均价！";
    QTest::newRow("opening") << without({"newkaipantime"}) << "请添加开盘时间！";
    QTest::newRow("handover") << without({"jiaofangtime"}) << "请添加交房时间！";
    QVariantMap shortPhone = complete;
    shortPhone["duijieren"] = QVariantList{QVariantMap{{"name", "王"}, {"phone", "1390000111"}}};
    QTest::newRow("ten-digit phone") << shortPhone << "请填写完整且正确的联系人信息";
    QVariantMap emptyRow = complete;
    // The first contact is complete, so the warning can only come from the second, which has a
    // number but no name.
    emptyRow["duijieren"] = QVariantList{QVariantMap{{"name", "王"}, {"phone", "13900001111"}}, QVariantMap{{"phone", "13900002222"}}};
    QTest::newRow("further row without name") << emptyRow << "请填写完整且正确的联系人信息";
    QVariantMap noMobile = complete;
    // It has the right length but starts with 0, so counting digits is not enough to accept a
    // number.
    noMobile["duijieren"] = QVariantList{QVariantMap{{"name", "王"}, {"phone", "05518888888"}}};
    QTest::newRow("eleven digits, no mobile") << noMobile << "请填写完整且正确的联系人信息";
    QVariantMap shortSales = complete;
    shortSales["xiaoshouren"] = QVariantList{QVariantMap{{"name", "李"}, {"phone", "123"}}};
    QTest::newRow("sales phone of three digits") << shortSales << "销售人员手机号码应为11位手机号码";
}

void TestNewHouseForms::editorChecksInOrder()
{
    QFETCH(QVariantMap, record);
    QFETCH(QString, warning);
    ScriptedAlerts alerts;
    // The log still holds the requests of earlier tests; without clearing it, the check for no
    // entry sent would see theirs.
    m_fixture->server().clearLog();
    AddNewHouseProductWidget editor;
    editor.setProductData(record);
    editor.submitData();
    // The wait needs the collector of boxes set up before the submission, hence its place at the
    // top of the test.
    QVERIFY(alerts.waitForBox());
    QCOMPARE(boxText(alerts.shown.first()), warning);
    // Lets any request on its way arrive first; checked at once, an empty log would prove little.
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QVERIFY(m_fixture->server().requestsTo(QStringLiteral("nhouse/add")).isEmpty());
}

// The project form and the floor-plan form refuse an empty field and hand it
// the keyboard when the warning closes, not to 提交 that was pressed.
void TestNewHouseForms::refusedFieldTakesTheKeyboard_data()
{
    // Tells which form is opened. The record is used by the project form only, so the floor-plan
    // row passes an empty one.
    QTest::addColumn<bool>("floorPlan");   // the floor-plan form, else the project form
    QTest::addColumn<QVariantMap>("record");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("field");
    const QVariantMap complete{{"name", "楼盘"}, {"lng", "117"}, {"lat", "31"}, {"junjia", "12000"},
                               {"newkaipantime", "2024-01-01"}, {"jiaofangtime", "2026-01-01"},
                               {"duijieren", QVariantList{QVariantMap{{"name", "王"}, {"phone", "13900001111"}}}}};
    auto without = [&complete](const QString &key) {
        QVariantMap record = complete;
        record.remove(key);
        return record;
    };
    QTest::newRow("project name") << false << without("name") << "请添加楼盘名称！" << "lineEdit_name";
    // The mark has no text field, so the button that opens the map is where the keyboard goes.
    QTest::newRow("map mark") << false << without("lng") << "请标注楼盘位置！" << "pushButton_mapMark";
    QTest::newRow("average price") << false << without("junjia") << "请添加楼盘均价！" << "lineEdit_price";
    QTest::newRow("opening date") << false << without("newkaipantime") << "请添加开盘时间！" << "lineEdit_openDate";
    QTest::newRow("handover date") << false << without("jiaofangtime") << "请添加交房时间！" << "lineEdit_giveHouseDate";
    QVariantMap shortPhone = complete;
    shortPhone["duijieren"] = QVariantList{QVariantMap{{"name", "王"}, {"phone", "1390000111"}}};
    QTest::newRow("contact phone") << false << shortPhone << "请填写完整且正确的联系人信息" << "lineEdit_phone";
    QVariantMap shortSales = complete;
    shortSales["xiaoshouren"] = QVariantList{QVariantMap{{"name", "李"}, {"phone", "123"}}};
    QTest::newRow("sales phone") << false << shortSales << "销售人员手机号码应为11位手机号码" << "lineEdit_phone_sales";
    // The picture is chosen on a label, which therefore has to be able to take the keyboard
    // itself.
    QTest::newRow("floor-plan picture") << true << QVariantMap() << "请选择户型图！" << "label_photo";
    // Pressed at the foot of the long form: the field is scrolled back into sight.
    QTest::newRow("map mark, form scrolled down") << false << without("lng") << "请标注楼盘位置！" << "pushButton_mapMark";
}

void TestNewHouseForms::refusedFieldTakesTheKeyboard()
{
    QFETCH(bool, floorPlan);
    QFETCH(QVariantMap, record);
    QFETCH(QString, warning);
    QFETCH(QString, field);
    // Describes the case as a set of steps: how to open the form, an optional preparation, the
    // button to press, the warning expected and the field that should end up with the keyboard.
    // The shared helper then carries them out.
    keyboard::RefusedRow row;
    row.open = [floorPlan, record](QWidget *host) -> QWidget * {
        if (floorPlan)
            return new NewHouseAlbumHuTypeAddWidget(RecordId::stored(1), host);
        auto *editor = new AddNewHouseProductWidget(host);
        editor->setProductData(record);
        return editor;
    };
    // The choice hangs on the wording of the row's name, so renaming that row without changing
    // this text would quietly drop the scrolling.
    if (QByteArray(QTest::currentDataTag()).endsWith("scrolled down")) {
        row.fill = [](QWidget *page) {
            auto *scroll = page->findChild<QScrollArea *>();
            // A form that fits its area whole could not be scrolled, and the row would then prove
            // no more than the one without scrolling.
            QVERIFY(scroll && scroll->verticalScrollBar()->maximum() > 0);
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        };
    }
    row.button = keyboard::buttonNamed("submitButton");
    row.warning = warning;
    // Kept as bytes and captured by value, because QLatin1String only points at the characters and
    // needs them to stay alive while the helper runs.
    const QByteArray name = field.toLatin1();
    row.field = [name](QWidget *page) { return page->findChild<QWidget *>(QLatin1String(name)); };
    KEYBOARD_VERIFY(keyboard::refusedFieldHasKeyboard(row));
}

// 添加项目 opens the project form with the keyboard in 楼盘名, as every form
// in a pop-up: what is typed at once is the project's name.
void TestNewHouseForms::projectFormOpensWithTheKeyboardInItsName()
{
    QWidget host;
    host.resize(1100, 800);
    host.show();
    // Keyboard focus is given only within the active window, so it is not enough that the window
    // has been shown.
    QVERIFY(QTest::qWaitForWindowActive(&host));
    auto *editor = new AddNewHouseProductWidget(&host);
    CommonAddWidget *popup = newhousekit::openShadedPopup(&host, QSize(812, 662), QStringLiteral("添加新房项目"), editor);
    QVERIFY(popup);
    auto *name = editor->findChild<QLineEdit *>(QStringLiteral("lineEdit_name"));
    QVERIFY(name);
    // The focus may arrive only after the event loop has run, hence the repeated check; on failure
    // the message tells where the keyboard is instead.
    QTRY_VERIFY2(name->hasFocus(), qPrintable(keyboard::keyboardPlace()));
    // Closed while its host still exists, as the host is a local object that goes at the end of
    // the function.
    popup->closeWidget();
}

void TestNewHouseForms::numberFieldsSayWhatTheyRefuse_data()
{
    // The first column chooses the page, the second the field by object name; then come the text
    // typed, the text that should remain and the tip expected.
    QTest::addColumn<bool>("list");   // the project list's search, else the editor
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("hint");   // empty when nothing is refused
    QTest::newRow("price, whole") << false << "lineEdit_price" << "13500" << "13500" << "";
    QTest::newRow("price, a point") << false << "lineEdit_price" << "0.5" << "0" << refusedTextHint(".5", digitsHint(9));   // the decimals go with the point
    // The digits after a refused letter go with it: "abc12" is no 12.
    QTest::newRow("price, letters") << false << "lineEdit_price" << "abc12" << "" << refusedTextHint("abc12", digitsHint(9));
    // Only the digit beyond the limit is refused: the nine before it stay, and the tip names the
    // "0" alone.
    QTest::newRow("price, tenth digit") << false << "lineEdit_price" << "1234567890" << "123456789" << refusedTextHint("0", digitsHint(9));
    QTest::newRow("households, sign") << false << "lineEdit_huCount" << "-12" << "" << refusedTextHint("-12", digitsHint(9));
    QTest::newRow("phone, twelfth digit") << false << "lineEdit_phone" << "139000011112" << "13900001111"
                                          << refusedTextHint("2", "手机号码只能填写11位数字");
    QTest::newRow("green rate, decimals") << false << "lineEdit_greenRate" << "35.25" << "35.25" << "";
    QTest::newRow("plot ratio, letter") << false << "lineEdit_capacityRate" << "2.5x" << "2.5" << refusedTextHint("x", decimalHint());
    // From the "e" on, everything is refused, so "1" remains. Dropping just the letter would have
    // joined the digits to 1400, quite another area.
    QTest::newRow("building area, exponent") << false << "lineEdit_areaBuilding" << "1e400" << "1"
                                             << refusedTextHint("e400", decimalHint());   // was 1400
    QTest::newRow("covered area, letters") << false << "lineEdit_areaCovered" << "12ab5" << "12"
                                           << refusedTextHint("ab5", decimalHint());
    QTest::newRow("list low price") << true << "lineEdit_priceUp" << "8000" << "8000" << "";
    // Nothing kept: the tip names all that was typed, not its last "e3".
    QTest::newRow("list high price, letters") << true << "lineEdit_priceDown" << "abc-1.5e3" << ""
                                              << refusedTextHint("abc-1.5e3", digitsHint(9));
}

// What a number field cannot take is refused at the field with a word,
// never folded into the digits without one or sent for the server to ignore.
void TestNewHouseForms::numberFieldsSayWhatTheyRefuse()
{
    QFETCH(bool, list);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, hint);
    std::unique_ptr<QWidget> page;
    if (list)
        page = std::make_unique<NewHouseProductListWidget>();
    else
        page = std::make_unique<AddNewHouseProductWidget>();
    // The shared helper types into the named field and compares both what remains and the tip, so
    // the same rules are tested on both pages.
    verifyTypedField(page.get(), field, typed, kept, hint);
}

// The project form's tag picker: while it is up the form takes no key.
void TestNewHouseForms::tagPickerHoldsTheKeyboard()
{
    AddNewHouseProductWidget form;
    form.resize(812, 662);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    // Waits for the window to be active, not only visible, because keys and focus are what this
    // test is about.
    QTRY_VERIFY(form.isActiveWindow());
    form.findChild<QAbstractButton *>("tagsToolButton")->click();
    // The picker is looked up among the form's own children: it covers the form from inside and is
    // no separate window.
    auto *picker = form.findChild<AddTagWidget *>();
    QVERIFY(picker);
    // The helper receives the form and the cover and checks that keys do not get past the picker
    // to the fields beneath.
    KEYBOARD_VERIFY(keyboard::coverHoldsKeys(&form, picker));
}

void TestNewHouseForms::furtherContactsKeepTheirFormOfAddress_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QVariantMap>("sent");
    // The name carries "&" and "<b>", so the row also shows that the contact's text goes into the
    // JSON unchanged.
    const QVariantMap plain{{"name", "赵 & <b>"}, {"phone", "13700002222"}};
    QVariantMap madam = plain;
    // "level" is the form of address. The record with it has to keep it, and the one without it
    // must not be given one.
    madam.insert("level", "女士");
    // Both contact lists go through the same three cases, which makes six rows.
    for (const char *key : {"duijieren", "xiaoshouren"}) {
        QTest::addRow("%s, record without one", key) << key << plain << plain;
        QTest::addRow("%s, record with 女士", key) << key << madam << madam;
        // An empty map stands for a row the user added and typed into.
        QTest::addRow("%s, row added by the user", key) << key << QVariantMap() << plain;
    }
}

void TestNewHouseForms::furtherContactsKeepTheirFormOfAddress()
{
    QFETCH(QString, key);
    QFETCH(QVariantMap, stored);
    QFETCH(QVariantMap, sent);
    const QVariantMap first{{"name", "王"}, {"phone", "13900001111"}};
    ScriptedAlerts alerts;
    AddNewHouseProductWidget editor;
    // Without a name the submission stops at its first check, after the
    // fields were collected from the form.
    editor.setProductData({{key, stored.isEmpty() ? QVariantList{first} : QVariantList{first, stored}}});
    // An empty map means the row is not in the record: it is added as an empty row and its two
    // edits are filled afterwards.
    if (stored.isEmpty()) {
        if (key == QLatin1String("duijieren"))
            editor.addNewLinkPeople({});
        else
            editor.addNewSalesLinkPeople({});
        const QList<QLineEdit *> names = editor.findChildren<QLineEdit *>(QStringLiteral("contactsLineEdit"));
        const QList<QLineEdit *> phones = editor.findChildren<QLineEdit *>(QStringLiteral("tellineEdit"));
        // Only further rows use these object names; the first contact has fixed edits of its own
        // in the form. So exactly one of each is expected here.
        QCOMPARE(names.size(), 1);
        QCOMPARE(phones.size(), 1);
        // insert adds the text at the cursor within the edit's own limits, closer to typing than
        // replacing the text would be.
        names.first()->insert(sent.value("name").toString());
        phones.first()->insert(sent.value("phone").toString());
    }
    editor.submitData();
    QVERIFY(alerts.waitForBox());
    // The editor holds a contact list as JSON text, the form in which it is sent.
    const QJsonArray list = QJsonDocument::fromJson(editor.field(key).toUtf8()).array();
    QCOMPARE(list.size(), 2);
    // Compares the complete entry, so a "level" that was added, lost or changed makes the test
    // fail.
    QCOMPARE(list.at(1).toObject().toVariantMap(), sent);
}

void TestNewHouseForms::enteredAndEditedProjectComesBackUnchanged()
{
    ScriptedAlerts alerts;
    // The number of entries sent is counted further down, so those of earlier tests have to go
    // first.
    m_fixture->server().clearLog();
    const QString name = QStringLiteral("A&id=9 %12+ 楼盘");
    auto *editor = new AddNewHouseProductWidget;
    // The region boxes down to the area, from the city list and the server.
    QTRY_VERIFY(child<QComboBox>(editor, "comboBox_pianQu")->count() > 0);
    child<QLineEdit>(editor, "lineEdit_name")->setText(name);
    editor->annotateDataDeal(QStringLiteral("117.301,31.802"));
    child<QLineEdit>(editor, "lineEdit_price")->setText(QStringLiteral("13500"));
    child<QLineEdit>(editor, "lineEdit_openDate")->setText(QStringLiteral("2024-05-01"));
    // The handover date is free text, so markup and "&" are valid in it and must be stored as
    // typed.
    child<QLineEdit>(editor, "lineEdit_giveHouseDate")->setText(QStringLiteral("<b>x</b> & 交房"));
    child<QLineEdit>(editor, "lineEdit_contractPeople")->setText(QStringLiteral("王 & 李"));
    child<QLineEdit>(editor, "lineEdit_phone")->setText(QStringLiteral("13900001111"));
    child<QLineEdit>(editor, "lineEdit_developers")->setText(QStringLiteral("%1 开发 #"));
    editor->addNewLinkPeople({{"name", "赵"}, {"phone", "13700002222"}});
    // The spy is set up before the submission, so the signal cannot be missed.
    QSignalSpy added(editor, &AddNewHouseProductWidget::addSuccess);
    editor->submitData();
    QVERIFY(added.wait(20000));
    const QList<standin::Request> sent = m_fixture->server().requestsTo(QStringLiteral("nhouse/add"));
    QCOMPARE(sent.size(), 1);
    // 35 fields and no "id": a new project is sent without one.
    QCOMPARE(sent.first().form.size(), 35);
    for (int i = 0; i < 35; ++i)
        QCOMPARE(sent.first().form.at(i).first, newhouseform::projectKeys().at(i));
    QCOMPARE(sent.first().field("name"), name);
    delete editor;

    // Find it, open it for editing from its detail and save it unchanged.
    const QJsonArray rows = sessionCall(api::nhouse_posts, FormBody().add("name", name)).data.toObject().value("data").toArray();
    QCOMPARE(rows.size(), 1);
    const int id = rows.first().toObject().value("id").toInt();
    // The reference for the two saves that follow: each must leave the project as it is here.
    const QJsonObject before = sessionCall(api::nhouse_detail, FormBody().add("id", id)).data.toObject();
    QCOMPARE(before.value("name").toString(), name);
    QCOMPARE(before.value("jiaofangtime").toString(), QStringLiteral("<b>x</b> & 交房"));
    // The contact from the fixed edits and the further row together make two.
    QCOMPARE(before.value("duijieren").toArray().size(), 2);

    // Saved at once, before the region boxes are filled, the region stays.
    auto *early = new AddNewHouseProductWidget;
    // Submitted right after the record is set, with no wait for the region lists in between.
    early->setProductData(before.toVariantMap());
    QSignalSpy earlySaved(early, &AddNewHouseProductWidget::addSuccess);
    early->submitData();
    QVERIFY(earlySaved.wait(20000));
    delete early;
    // Saving without having changed anything must not alter the record, the region included.
    QCOMPARE(sessionCall(api::nhouse_detail, FormBody().add("id", id)).data.toObject(), before);

    auto *edit = new AddNewHouseProductWidget;
    edit->setProductData(before.toVariantMap());
    // This time the save waits until the boxes have loaded and show the project's own province,
    // city and area, so the other order of events is covered as well.
    QTRY_COMPARE(child<QComboBox>(edit, "comboBox_province")->currentText(), before.value("province").toString());
    QTRY_COMPARE(child<QComboBox>(edit, "comboBox_city")->currentText(), before.value("cityname").toString());
    QTRY_COMPARE(child<QComboBox>(edit, "comboBox_pianQu")->currentText(), before.value("areas").toString());
    QSignalSpy saved(edit, &AddNewHouseProductWidget::addSuccess);
    edit->submitData();
    QVERIFY(saved.wait(20000));
    const standin::Request modify = m_fixture->server().requestsTo(QStringLiteral("nhouse/modify")).last();
    // The id follows after the project fields and is what makes the request a change of this
    // project.
    QCOMPARE(modify.form.last(), qMakePair(QStringLiteral("id"), QString::number(id)));
    delete edit;
    const QJsonObject after = sessionCall(api::nhouse_detail, FormBody().add("id", id)).data.toObject();
    // Compared field by field, so that a failure names the field along with its new and former
    // value.
    for (const QString &key : newhouseform::projectKeys())
        QVERIFY2(after.value(key) == before.value(key), qPrintable(key + ": " + after.value(key).toVariant().toString()
                                                                   + " / " + before.value(key).toVariant().toString()));
}

void TestNewHouseForms::projectPastAnIntIsEditedAsItself_data()
{
    QTest::addColumn<QJsonValue>("id");
    // 3000000000 lies above 2147483647, the largest 32-bit int, so an id passed through an int
    // would be lost or altered. The server may send it as a number or as text, and both must work.
    QTest::newRow("number") << QJsonValue(3000000000.0);
    QTest::newRow("text") << QJsonValue(QStringLiteral("3000000000"));
}

// A project past an int, opened from its detail and saved, modifies that
// project whole, never adds a second one; its collection names it whole, and
// a detail that names no project is refused with the project kept.
void TestNewHouseForms::projectPastAnIntIsEditedAsItself()
{
    QFETCH(QJsonValue, id);
    ScriptedAlerts alerts;
    standin::StandinServer &server = m_fixture->server();
    server.clearLog();
    // Clears the scripted replies on every way out, including the early return of a failed check;
    // otherwise they would go on answering for the tests that follow.
    const auto unscript = qScopeGuard([&server] { server.clearScripts(); });
    // A real record with only its id replaced, so everything else about the reply is what the page
    // normally receives.
    QJsonObject record = sessionCall(api::nhouse_detail, FormBody().add("id", 3001)).data.toObject();
    record.insert("id", id);
    server.script(QStringLiteral("nhouse/detail"), standin::Reply::envelope(200, record));
    // The server holds no project under this id, so its replies to the change and the collection
    // are scripted as successes with no data.
    server.script(QStringLiteral("nhouse/modify"), standin::Reply::envelope(200, QJsonValue()));
    server.script(QStringLiteral("kfj/collection"), standin::Reply::envelope(200, QJsonValue()));
    const RecordId project = RecordId::of("3000000000");
    NewHouseProductDetailStackWidget window;
    window.setHouseList(0, {project});
    // Waits for the detail to arrive; the checks of the id and the editor opened below build on
    // it.
    QTRY_COMPARE(window.basePage()->detail().value("name").toString(), record.value("name").toString());
    QCOMPARE(server.requestsTo(QStringLiteral("nhouse/detail")).last().field("id"), QStringLiteral("3000000000"));
    QCOMPARE(window.basePage()->projectId(), project);

    window.basePage()->editBaseMessage();
    auto *editor = window.findChild<AddNewHouseProductWidget *>();
    QVERIFY(editor);
    // The editor must carry the id over from the detail; without it the submission would be an
    // entry of a new project.
    QCOMPARE(editor->productId(), project);
    editor->submitData();
    QTRY_COMPARE(server.requestsTo(QStringLiteral("nhouse/modify")).size(), 1);
    QCOMPARE(server.requestsTo(QStringLiteral("nhouse/modify")).first().field("id"), QStringLiteral("3000000000"));
    // The change went out, and no entry alongside it.
    QVERIFY(server.requestsTo(QStringLiteral("nhouse/add")).isEmpty());

    window.basePage()->collocteHouse();
    QTRY_COMPARE(server.requestsTo(QStringLiteral("kfj/collection")).size(), 1);
    QCOMPARE(server.requestsTo(QStringLiteral("kfj/collection")).first().field("id"), QStringLiteral("3000000000"));

    // Zero, a fraction and a word: none of them can name a project.
    for (const QJsonValue &none : {QJsonValue(0), QJsonValue(12.5), QJsonValue("abc")}) {
        QJsonObject spoilt = record;
        spoilt.insert("id", none);
        // The name is changed along with the id, so the name still shown afterwards tells that
        // nothing of the reply was taken over.
        spoilt.insert("name", QStringLiteral("另一个"));
        server.script(QStringLiteral("nhouse/detail"), standin::Reply::envelope(200, spoilt));
        // The number of boxes before the reload, so the wait below is for the box of this round
        // and not for one left from the round before.
        const int boxes = alerts.shown.size();
        window.basePage()->downloadBaseMessage();
        QVERIFY(alerts.waitForBox(boxes));
        QCOMPARE(ScriptedAlerts::textOf(alerts.shown.at(boxes)), replyshape::wrongShapeText());
        QCOMPARE(window.basePage()->detail().value("name").toString(), record.value("name").toString());
        QCOMPARE(window.basePage()->projectId(), project);
    }
}

void TestNewHouseForms::detailShowsServerTextsAsText()
{
    ScriptedAlerts alerts;
    NewHouseProductBaseMessageWidget page;
    // The page hands its map data out through this signal, as JSON text in the first argument.
    QSignalSpy js(&page, &NewHouseProductBaseMessageWidget::backJs);
    const QString name = QStringLiteral("<b>x</b> 'q' \"d\" \\b");
    // Both kinds of quotes, a backslash and markup: the label needs the markup escaped, and the
    // map text needs the quotes and the backslash escaped.
    page.deal_baseMessage(QJsonObject{{"id", 7}, {"name", name}, {"jiedaitimestart", "<i>9</i>"},
                                      {"lng", "117"}, {"lat", "31"}, {"ditie", "<img src=x>"},
                                      {"tags", QJsonArray{"a", "", "b"}}});
    // The label's text is rich text, so server values have to appear in it as entities; read raw,
    // "<b>x" must not occur.
    const QString shown = child<QLabel>(&page, "label_name")->text();
    QVERIFY(shown.contains(QStringLiteral("&lt;b&gt;x&lt;/b&gt;")));
    QVERIFY(shown.contains(QStringLiteral("&lt;i&gt;9&lt;/i&gt;")));
    QVERIFY(!shown.contains(QStringLiteral("<b>x")));
    QCOMPARE(js.count(), 1);
    // Parsing the text back proves that it is valid JSON and that the name comes through
    // unchanged, without the escapes used for the label.
    const QJsonObject map = QJsonDocument::fromJson(js.first().first().toString().toUtf8()).object();
    const QJsonObject place = map.value("residenceData").toArray().first().toObject();
    QCOMPARE(place.value("name").toString(), name);
    QCOMPARE(place.value("id").toInt(), 7);
    // QJsonObject returns its keys sorted, so the comparison is exact: the map is given these four
    // values and nothing else of the record.
    QCOMPARE(place.keys(), (QStringList{"id", "lat", "lng", "name"}));
    // A reply of the wrong shape keeps the project, and says so.
    page.deal_baseMessage(QJsonValue(QStringLiteral("oops")));
    QCOMPARE(page.detail().value("name").toString(), name);
    QVERIFY(alerts.waitForBox());
}

// A step whose project did not come moved the window's row and the base
// page's id along: the next step then went past the project shown.
void TestNewHouseForms::detailWindowFailedStepKeepsTheProject()
{
    ScriptedAlerts alerts;
    NewHouseProductDetailStackWidget window;
    window.setHouseList(0, {idOf(3001), idOf(3002)});
    QTRY_COMPARE(window.basePage()->detail().value("id").toInt(), 3001);
    const QString path = QStringLiteral("nhouse/detail");
    // Earlier tests have asked for details too, so the answers are counted from here.
    const int asked = m_fixture->server().answerCount(path);
    // The next detail request is answered with a server error, which makes the step to the second
    // project fail.
    m_fixture->server().script(path, standin::Reply::raw(500, "down"));
    window.nextPage();
    // Ensures that the failed answer has come in before the state is checked, or the window would
    // merely be seen before it had a chance to go wrong.
    QTRY_COMPARE(m_fixture->server().answerCount(path), asked + 1);
    QVERIFY(alerts.waitForBox(0));
    // Removed now so that the reload below gets a real answer.
    m_fixture->server().clearScripts();
    // Row, id and base page must agree on the project still shown; if just one of them had moved,
    // the next step would start from the wrong place.
    QCOMPARE(window.currentIndex(), 0);
    QCOMPARE(window.currentId(), idOf(3001));
    QCOMPARE(window.basePage()->projectId(), idOf(3001));
    // A reload asks for the project on view, and the next step goes on from it.
    window.basePage()->downloadBaseMessage();
    QTRY_COMPARE(m_fixture->server().answerCount(path), asked + 2);
    // The project reloaded is on view before the next step.
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QCOMPARE(m_fixture->server().requestsTo(path).last().field("id"), QStringLiteral("3001"));
    window.nextPage();
    QTRY_COMPARE(window.basePage()->detail().value("id").toInt(), 3002);
    // The step leads to the second project, the one that failed before, and does not skip it.
    QCOMPARE(window.currentIndex(), 1);
}

void TestNewHouseForms::detailWindowStepsWithEndWarnings()
{
    ScriptedAlerts alerts;
    NewHouseProductDetailStackWidget window;
    // An index of -1 points at no row, so there is no current project although the list has two.
    window.setHouseList(-1, {idOf(3001), idOf(3002)});
    QCOMPARE(window.currentId(), RecordId());
    // Setting an id that names no project also empties the list, which prepares the window for the
    // two steps below.
    window.setHouseId(idOf(0));
    QCOMPARE(window.ids(), RecordIds());
    window.nextPage();
    QVERIFY(testwaits::settle(&m_fixture->server()));
    // Without a list a step forward does nothing and says nothing, while a step back gives the
    // warning for the first project.
    QVERIFY(alerts.shown.isEmpty());
    // With no list behind it, the project shown is the first.
    window.lastPage();
    QVERIFY(alerts.waitForBox());
    QCOMPARE(boxText(alerts.shown.first()), QStringLiteral("当前页已经是第一条了"));
    // Closed and removed from the record, so that the next waitForBox waits for a new box and
    // first() is that one.
    alerts.shown.first()->closeWidget();
    alerts.shown.clear();
    window.setHouseList(1, {idOf(3001), idOf(3002)});
    QCOMPARE(window.currentId(), idOf(3002));
    QTRY_COMPARE(window.basePage()->detail().value("id").toInt(), 3002);
    window.nextPage();
    QVERIFY(alerts.waitForBox());
    QCOMPARE(boxText(alerts.shown.first()), QStringLiteral("当前页已经是最后一条"));
    // lastPage goes one project back, not to the end of the list: from 3002 it leads to 3001, and
    // once more from there gives the warning.
    window.lastPage();
    QTRY_COMPARE(window.currentId(), idOf(3001));
    window.lastPage();
    // The box for the last project is still in the record at index 0, so this one is expected at
    // index 1.
    QVERIFY(alerts.waitForBox(1));
    QCOMPARE(boxText(alerts.shown.at(1)), QStringLiteral("当前页已经是第一条了"));
    // The map tab gets the project once its detail has arrived.
    window.setCurrentPage(4);
    QVERIFY(window.mapPage());
    QTRY_VERIFY(window.mapPage()->data().contains(QStringLiteral("\"id\":3001")));
}

void TestNewHouseForms::settingsSaveCancelAndTagPopup()
{
    ScriptedAlerts alerts;
    m_fixture->server().clearLog();
    auto *settings = new NewHouseSetWidget;
    auto *projectTags = child<ApplicationItemChooseView>(settings, "tagsWidget");
    // The tags come from the server; inserting one before they have loaded would not show how the
    // new one joins the saved ones.
    QTRY_VERIFY(!projectTags->getItemList().isEmpty());

    // The tag pop-up's own "取消" closes it.
    child<QToolButton>(settings, "tagsAddButton")->click();
    auto *input = settings->findChild<AddNewTagWidget *>();
    QVERIFY(input);
    // A QPointer turns null when the pop-up is deleted, so closing can be observed without
    // touching a dead object.
    QPointer<CommonAddWidget> popup = settings->findChild<CommonAddWidget *>();
    QVERIFY(popup);
    emit input->closeWidget();
    QTRY_VERIFY(popup.isNull());

    QSignalSpy closed(settings, &NewHouseSetWidget::closeWidget);
    child<QPushButton>(settings, "canclePushButton")->click();
    QCOMPARE(closed.count(), 1);
    // Cancelling only asks to be closed and must send nothing to the server.
    QVERIFY(m_fixture->server().requestsTo(QStringLiteral("nhouse/newhouseconfig")).isEmpty());

    // The widget is still alive after cancelling, since the test owns it and nothing is connected
    // that would delete it, so it is used again for saving.
    projectTags->insertHouseBookItemMap({{"title", QStringLiteral("a&b=c %1")}});
    QSignalSpy success(settings, &NewHouseSetWidget::setSuccess);
    child<QPushButton>(settings, "surePushButton")->click();
    QVERIFY(success.wait(20000));
    // Read back from the server rather than from the widget, so the whole path of joining,
    // encoding and splitting is covered.
    const QJsonArray saved = sessionCall(api::nhouse_getnewhouseconfig).data.toObject().value("nhtags").toArray();
    QCOMPARE(saved.last().toString(), QStringLiteral("a&b=c %1"));
    delete settings;

    // A new editor offers the saved tags.
    AddNewHouseProductWidget editor;
    // A new editor loads the tag lists on its own, hence the wait.
    QTRY_VERIFY(editor.tagOptions().contains(QStringLiteral("a&b=c %1")));
}


void TestNewHouseForms::collectAnswerKeepsTheStateShown_data()
{
    // What reaches the page while the answer to "收藏" on the first project
    // is out: the next project's record, or the first one's again.
    QTest::addColumn<bool>("step");
    QTest::newRow("stepped to the next project") << true;
    QTest::newRow("same project reloaded") << false;
}

void TestNewHouseForms::collectAnswerKeepsTheStateShown()
{
    QFETCH(bool, step);
    standin::StandinServer &server = m_fixture->server();
    const QString collect = QStringLiteral("kfj/collection");
    const QString detailPath = QStringLiteral("nhouse/detail");
    ScriptedAlerts alerts;
    NewHouseProductDetailStackWidget window;
    window.setHouseList(0, {idOf(3001), idOf(3002)});
    QTRY_COMPARE(window.basePage()->detail().value("id").toInt(), 3001);
    // The first load has to be finished before the counts are taken, so that each later increase
    // belongs to a step of this test.
    QVERIFY(testwaits::settle(&server));
    auto *button = child<QPushButton>(window.basePage(), "collectButton");
    const int sent = server.requestsTo(collect).size();
    const int collected = server.answerCount(collect);
    // Holds back the answer to the collection while other requests are still answered, which
    // brings about the late answer on every run.
    server.holdAnswers(collect);
    button->click();
    QTRY_COMPARE(server.requestsTo(collect).size(), sent + 1);
    QCOMPARE(server.requestsTo(collect).last().field("id"), QStringLiteral("3001"));
    const int details = server.answerCount(detailPath);
    if (step)
        window.nextPage();
    else
        window.basePage()->downloadBaseMessage();
    const int shownId = step ? 3002 : 3001;
    // In the reload case the page already shows 3001, so only the count of answers tells that the
    // second detail has arrived.
    QTRY_COMPARE(server.answerCount(detailPath), details + 1);
    QTRY_COMPARE(window.basePage()->detail().value("id").toInt(), shownId);
    // One answer is being held on purpose, so the wait allows for one request still open.
    QVERIFY(testwaits::settle(&server, 1));
    // The answer belongs to the first project. When the page has moved on to the second, it must
    // not mark that one as collected.
    server.releaseAnswers(collect);
    QTRY_COMPARE(server.answerCount(collect), collected + 1);
    QVERIFY(testwaits::settle(&server));
    // The page ends on what the server holds for the project it shows.
    const bool liked = sessionCall(api::nhouse_detail, FormBody().add("id", shownId))
                           .data.toObject().value("islike").toBool();
    QCOMPARE(button->text(), liked ? QStringLiteral("取消收藏") : QStringLiteral("收藏"));
    QCOMPARE(window.basePage()->detail().value("islike").toBool(), liked);
    // The first project as it was, for the next row.
    sessionCall(api::kfj_collection, FormBody().add("id", 3001));
}

void TestNewHouseForms::settingsTagTextStaysOneTag_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("warning");   // empty: the tag is taken as typed
    // The saved lists are the tags joined with ",": a tag holding one would
    // come back as two.
    const QString comma = QStringLiteral("标签名不能包含逗号！");
    QTest::newRow("comma") << QStringLiteral("地铁,学区") << comma;
    QTest::newRow("comma at the end") << QStringLiteral("精装修,") << comma;
    // Only the plain comma separates tags in the saved list; the full-width one can be part of a
    // tag.
    QTest::newRow("full-width comma") << QStringLiteral("地铁，学区") << QString();
    // Blanks alone are no tag; blanks around one are kept as typed.
    QTest::newRow("spaces only") << QStringLiteral("  ") << QStringLiteral("请填写内容");
    QTest::newRow("spaces around") << QStringLiteral(" 学区 ") << QString();
}

void TestNewHouseForms::settingsTagTextStaysOneTag()
{
    QFETCH(QString, text);
    QFETCH(QString, warning);
    const bool taken = warning.isEmpty();
    ScriptedAlerts alerts;
    NewHouseSetWidget settings;
    auto *projectTags = child<ApplicationItemChooseView>(&settings, "tagsWidget");
    // The saved tags have to be in before they are counted, or their arrival would be taken for
    // the added one.
    QTRY_VERIFY(!projectTags->getItemList().isEmpty());
    const int before = projectTags->getItemList().size();
    child<QToolButton>(&settings, "tagsAddButton")->click();
    auto *input = settings.findChild<AddNewTagWidget *>();
    QVERIFY(input);
    QPointer<CommonAddWidget> popup = settings.findChild<CommonAddWidget *>();
    input->setText(text);
    // Emits what confirming in the pop-up would emit, after the text has been set.
    emit input->sureClick();
    if (taken) {
        QTRY_VERIFY(popup.isNull());
        QCOMPARE(projectTags->getItemList().size(), before + 1);
        // Compared with the text as typed, so the blanks around a tag must not have been trimmed.
        QCOMPARE(projectTags->getItemList().last().value("title").toString(), text);
        QVERIFY(alerts.shown.isEmpty());
    } else {
        QVERIFY(alerts.waitForBox());
        QCOMPARE(boxText(alerts.shown.first()), warning);
        // After a refusal the pop-up stays open, so the text can be corrected, and the list is
        // unchanged.
        QVERIFY(!popup.isNull());
        QCOMPARE(projectTags->getItemList().size(), before);
    }
}

void TestNewHouseForms::detailTakesListsSentAsText_data()
{
    // The project's lists as the editor sends them: JSON array text.
    QTest::addColumn<QStringList>("asText");
    QTest::newRow("contacts") << QStringList{"duijieren"};
    QTest::newRow("salespersons") << QStringList{"xiaoshouren"};
    QTest::newRow("tags") << QStringList{"tags"};
    // All three together, since each list has to be read from text on its own account.
    QTest::newRow("all three") << QStringList{"duijieren", "xiaoshouren", "tags"};
}

void TestNewHouseForms::detailKeepsALongTextInItsRow_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("label");
    // Each row names the field of the record that is made long and the label that shows it.
    QTest::newRow("address") << QStringLiteral("address") << QStringLiteral("label_address");
    QTest::newRow("name") << QStringLiteral("name") << QStringLiteral("label_name");
}

// A long address or project name ends in "…" and shows whole in its tip; it
// never pushes the right column's tabs into one another.
void TestNewHouseForms::detailKeepsALongTextInItsRow()
{
    QFETCH(QString, key);
    QFETCH(QString, label);
    standin::StandinServer &server = m_fixture->server();
    // 120 wide characters are too many for the row and force a cut; the "&<b>%1" at the end shows
    // whether markup and placeholders come through the tip intact.
    const QString address = QString(120, QChar(0x8DEF)) + QStringLiteral("&<b>%1");
    // Rewrites the server's own reply: the envelope is opened, one field replaced and the body
    // packed again. Replies to other paths pass untouched.
    server.setReplyFilter([address, key](const standin::Request &request, standin::Reply &reply) {
        if (request.path != QLatin1String("nhouse/detail"))
            return;
        QJsonObject envelope = QJsonDocument::fromJson(reply.body).object();
        QJsonObject data = envelope.value("data").toObject();
        data.insert(key, address);
        envelope.insert("data", data);
        reply.body = QJsonDocument(envelope).toJson(QJsonDocument::Compact);
    });
    // The server is shared by all tests, so the filter has to go even when a check fails half way.
    const auto unfilter = qScopeGuard([&server] { server.setReplyFilter(nullptr); });
    ScriptedAlerts alerts;
    NewHouseProductBaseMessageWidget page;
    page.resize(862, 662);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.house_id(idOf(3001));
    QTRY_COMPARE(page.detail().value("id").toInt(), 3001);
    QVERIFY(testwaits::settle(&server));
    // Gives the layout the chance to react to the long text before any width is measured.
    QCoreApplication::processEvents();
    for (const char *name : {"btn_1", "btn_2", "btn_3"}) {
        auto *tab = child<QPushButton>(&page, name);
        // Each tab must be as wide as its own caption plus 8 pixels, which it would not be if the
        // long text pushed the column together.
        QVERIFY2(tab->width() >= tab->fontMetrics().horizontalAdvance(tab->text()) + 8, name);
    }
    auto *shown = child<QLabel>(&page, qPrintable(label));
    QVERIFY(shownAs(shown->text(), shown->textFormat()).contains(QStringLiteral("…")));
    // The label that cuts text by itself keeps its full text in tipText; any other label has it in
    // its tool tip, which may be marked up and is therefore read as shown.
    if (auto *cut = qobject_cast<OmitLabel *>(shown))
        QVERIFY(cut->tipText().endsWith(address));
    else
        QVERIFY2(shownAs(shown->toolTip()).startsWith(address), qPrintable(shown->toolTip()));
    // The label's right edge, converted into the page's coordinates, must not lie beyond the page.
    QVERIFY(shown->mapTo(&page, QPoint(shown->width(), 0)).x() <= page.width());
    QVERIFY2(spelled::textFaults(&page).isEmpty(), qPrintable(spelled::textFaults(&page).join(QLatin1Char('\n'))));
}

void TestNewHouseForms::detailTakesListsSentAsText()
{
    QFETCH(QStringList, asText);
    standin::StandinServer &server = m_fixture->server();
    // Fetched before the filter is set, so the lists are still arrays here and serve as the
    // expected content.
    const QJsonObject stored = sessionCall(api::nhouse_detail, FormBody().add("id", 3001)).data.toObject();
    // An empty tag list would compare equal to a page that shows none and prove nothing.
    QVERIFY(!stored.value("tags").toArray().isEmpty());
    server.setReplyFilter([asText](const standin::Request &request, standin::Reply &reply) {
        if (request.path != QLatin1String("nhouse/detail"))
            return;
        QJsonObject envelope = QJsonDocument::fromJson(reply.body).object();
        QJsonObject data = envelope.value("data").toObject();
        // Replaces the named lists by their own JSON text: the content is the same and only its
        // type changes from array to string.
        for (const QString &key : asText)
            data.insert(key, QString::fromUtf8(QJsonDocument(data.value(key).toArray()).toJson(QJsonDocument::Compact)));
        envelope.insert("data", data);
        reply.body = QJsonDocument(envelope).toJson(QJsonDocument::Compact);
    });
    const auto unfilter = qScopeGuard([&server] { server.setReplyFilter(nullptr); });
    ScriptedAlerts alerts;
    NewHouseProductBaseMessageWidget page;
    page.house_id(idOf(3001));
    QTRY_COMPARE(page.detail().value("id").toInt(), 3001);
    QVERIFY(testwaits::settle(&server));
    QVERIFY(alerts.shown.isEmpty());
    // Builds the text the label should show: one line for each person, with the name, a blank and
    // the number.
    auto lines = [](const QJsonArray &people) {
        QStringList out;
        for (const QJsonValue &p : people)
            out << p.toObject().value("name").toString() + " " + p.toObject().value("phone").toString();
        return out.join('\n');
    };
    QCOMPARE(child<QLabel>(&page, "label_duiJie")->text(), lines(stored.value("duijieren").toArray()));
    QCOMPARE(child<QLabel>(&page, "label_xiaoShou")->text(), lines(stored.value("xiaoshouren").toArray()));
    // Each tag is a label of its own inside the tag area; the blanks around its text are trimmed
    // before the comparison with the stored tags, order included.
    QStringList chips;
    for (QLabel *label : child<QWidget>(&page, "widget_tag")->findChildren<QLabel *>())
        chips << label->text().trimmed();
    QStringList tags;
    for (const QJsonValue &tag : stored.value("tags").toArray())
        tags << tag.toString();
    QCOMPARE(chips, tags);
}

void TestNewHouseForms::settingsTakeTagListsSentAsText()
{
    standin::StandinServer &server = m_fixture->server();
    // The lists as the server holds them, read before the filter turns them into text.
    const QJsonObject stored = sessionCall(api::nhouse_getnewhouseconfig).data.toObject();
    QVERIFY(!stored.value("nhtags").toArray().isEmpty());
    server.setReplyFilter([](const standin::Request &request, standin::Reply &reply) {
        if (request.path != QLatin1String("nhouse/getnewhouseconfig"))
            return;
        QJsonObject envelope = QJsonDocument::fromJson(reply.body).object();
        QJsonObject data = envelope.value("data").toObject();
        for (const QString key : {"nhtags", "hxtags"})
            data.insert(key, QString::fromUtf8(QJsonDocument(data.value(key).toArray()).toJson(QJsonDocument::Compact)));
        envelope.insert("data", data);
        reply.body = QJsonDocument(envelope).toJson(QJsonDocument::Compact);
    });
    const auto unfilter = qScopeGuard([&server] { server.setReplyFilter(nullptr); });
    ScriptedAlerts alerts;
    NewHouseSetWidget settings;
    // The settings load when they are created, so it is enough to wait for the server before
    // looking at them.
    QVERIFY(testwaits::settle(&server));
    QVERIFY(alerts.shown.isEmpty());
    for (const char *key : {"nhtags", "hxtags"}) {
        QStringList shown;
        // The project tags and the floor-plan tags have a view each; the key selects which one is
        // compared.
        for (const QVariantMap &item :
             child<ApplicationItemChooseView>(&settings, key == QByteArray("nhtags") ? "tagsWidget" : "huTypeTagsWidget")
                 ->getItemList())
            shown << item.value("title").toString();
        QStringList tags;
        for (const QJsonValue &tag : stored.value(QLatin1String(key)).toArray())
            tags << tag.toString();
        QCOMPARE(shown, tags);
    }
}

void TestNewHouseForms::unpagedListsShowWhole_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("key");   // the list of the reply's record grown long
    QTest::addColumn<int>("count");
    // The counts lie just above round figures, 1000 and 200, where a limit on the length of a list
    // would be likely to show.
    QTest::newRow("company's 1003 project tags") << "tags" << "nhouse/getnewhouseconfig" << "nhtags" << 1003;
    QTest::newRow("project of 201 site contacts") << "detail" << "nhouse/detail" << "duijieren" << 201;
    QTest::newRow("project of 201 tags") << "detail" << "nhouse/detail" << "tags" << 201;
    QTest::newRow("site plan of 1003 buildings") << "buildings" << "nhouse/nhloudongposts" << "list" << 1003;
}

// Lists the server gives whole, unpaged, and puts no cap on: a long one is
// shown whole, never refused as a reply of the wrong shape.
void TestNewHouseForms::unpagedListsShowWhole()
{
    QFETCH(QString, page);
    QFETCH(QString, path);
    QFETCH(QString, key);
    QFETCH(int, count);
    standin::StandinServer &server = m_fixture->server();
    server.setReplyFilter([=](const standin::Request &request, standin::Reply &reply) {
        if (request.path != path)
            return;
        QJsonObject envelope = QJsonDocument::fromJson(reply.body).object();
        QJsonObject data = envelope.value("data").toObject();
        // The stored list supplies the pattern for the long one, so it must not be empty: its size
        // is the divisor in the loop below.
        const QJsonArray stored = data.value(key).toArray();
        QJsonArray grown;
        for (int i = 0; i < count; ++i) {
            // Goes round the stored entries: with two of them, i = 5 gives the one at index 1.
            // Contacts are repeated as they are.
            QJsonValue entry = stored.at(i % stored.size());
            // Tags are numbered, so that no two are equal and a view that drops duplicates would
            // still have to show all of them.
            if (entry.isString())
                entry = QStringLiteral("标签%1").arg(i + 1);
            else if (key == QLatin1String("list"))
                entry = QJsonObject{{"id", 90000 + i}, {"title", QStringLiteral("%1号楼").arg(i + 1)},
                                    {"x", "0.5"}, {"y", "0.5"}};
            grown.append(entry);
        }
        data.insert(key, grown);
        envelope.insert("data", data);
        reply.body = QJsonDocument(envelope).toJson(QJsonDocument::Compact);
    });
    const auto unfilter = qScopeGuard([&server] { server.setReplyFilter(nullptr); });
    ScriptedAlerts alerts;
    // Tells how many entries the opened page shows at the moment; each page kind supplies its own
    // way of counting.
    std::function<int()> shown;
    std::unique_ptr<QWidget> opened;
    if (page == QLatin1String("tags")) {
        auto *settings = new NewHouseSetWidget;
        opened.reset(settings);
        shown = [settings] { return child<ApplicationItemChooseView>(settings, "tagsWidget")->getItemList().size(); };
    } else if (page == QLatin1String("detail")) {
        auto *detail = new NewHouseProductBaseMessageWidget;
        opened.reset(detail);
        detail->house_id(idOf(3001));
        shown = [detail, key] {
            if (key == QLatin1String("tags"))
                return child<QWidget>(detail, "widget_tag")->findChildren<QLabel *>().size();
            const QString lines = child<QLabel>(detail, "label_duiJie")->text();
            // The contacts are shown one to a line, so there is one more line than there are line
            // breaks, except for an empty label, which holds none.
            return lines.isEmpty() ? 0 : lines.count(QLatin1Char('\n')) + 1;
        };
    } else {
        auto *plan = new NewHouseBuildMessageMarkShowWidget;
        opened.reset(plan);
        plan->setProductId(idOf(3001));
        shown = [plan] { return plan->rows().size(); };
    }
    // shown() is called again on every try, so the count is followed until the page has loaded or
    // the time is up.
    QTRY_COMPARE(shown(), count);
    QVERIFY(testwaits::settle(&server));
    // value(0) may be asked of an empty list, unlike at(0), so the message can be built when there
    // is no box.
    QVERIFY2(alerts.shown.isEmpty(), qPrintable(ScriptedAlerts::textOf(alerts.shown.value(0))));
}

// What the server would refuse is refused by the editor first, with the
// same words and at the field: a name or date of blanks alone, and a figure
// that is no number yet (left half typed, or stored so by another client).
void TestNewHouseForms::editorRefusesWhatTheServerWould_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("warning");
    QTest::newRow("name of blanks") << "name" << "  " << "lineEdit_name" << "请添加楼盘名称！";
    QTest::newRow("opening of blanks") << "newkaipantime" << " " << "lineEdit_openDate" << "请添加开盘时间！";
    QTest::newRow("handover a tab") << "jiaofangtime" << "\t" << "lineEdit_giveHouseDate" << "请添加交房时间！";
    QTest::newRow("price with decimals") << "junjia" << "12000.5" << "lineEdit_price"
                                         << "楼盘均价只能填写整数，最多9位";
    QTest::newRow("households in words") << "hushu" << "八百" << "lineEdit_huCount" << "户数只能填写整数，最多9位";
    QTest::newRow("plot ratio a minus alone") << "rongji" << "-" << "lineEdit_capacityRate"
                                              << "容积率只能填写数字，最多6位整数、4位小数";
    // "12." is a number still being typed; many parsers would read it as 12, but the rule asks for
    // a digit after the point.
    QTest::newRow("site area ending in a point") << "zdmianji" << "12." << "lineEdit_areaCovered"
                                                 << "占地面积只能填写数字，最多6位整数、4位小数";
    QTest::newRow("greening above 100") << "lvhua" << "101" << "lineEdit_greenRate"
                                        << "绿化率只能填写0到100的数字，最多2位小数";
    QTest::newRow("site contact of blanks") << "duijieren" << "[{\"name\":\" \",\"phone\":\"13900001111\"}]"
                                            << "lineEdit_contractPeople" << "请填写完整且正确的联系人信息";
}

void TestNewHouseForms::editorRefusesWhatTheServerWould()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, field);
    QFETCH(QString, warning);
    ScriptedAlerts alerts;
    m_fixture->server().clearLog();
    QVariantMap record{{"name", "楼盘"}, {"lng", "117"}, {"lat", "31"}, {"junjia", "12000"},
                       {"newkaipantime", "2024-01-01"}, {"jiaofangtime", "2026-01-01"},
                       {"duijieren", QVariantList{QVariantMap{{"name", "王"}, {"phone", "13900001111"}}}}};
    // Contacts are held in a record as a list, so their JSON text is parsed first; the other
    // fields are set as plain text.
    record[key] = key == "duijieren" ? QVariant(QJsonDocument::fromJson(value.toUtf8()).toVariant()) : QVariant(value);
    AddNewHouseProductWidget editor;
    // The value comes in through the record and not through the keyboard, so it gets past what the
    // field would refuse while typing and the check on submission has to catch it.
    editor.setProductData(record);
    QSignalSpy added(&editor, &AddNewHouseProductWidget::addSuccess);
    editor.submitData();
    QVERIFY(alerts.waitForBox());
    QCOMPARE(boxText(alerts.shown.first()), warning);
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QVERIFY(m_fixture->server().requestsTo(QStringLiteral("nhouse/add")).isEmpty());
    // No success may be reported either: with nothing sent, the form stays open.
    QCOMPARE(added.count(), 0);
    // The field keeps what it held, for the user to mend.
    if (key != "duijieren")
        QCOMPARE(child<QLineEdit>(&editor, qPrintable(field))->text(), value);
}

void TestNewHouseForms::deletedRowsAreNotSent_data()
{
    QTest::addColumn<bool>("sales");   // the salesperson rows, else the site contacts
    QTest::newRow("site contacts") << false;
    QTest::newRow("salespersons") << true;
}

// A further row added and deleted again before saving is gone from the
// project, the rows around it kept in order.
void TestNewHouseForms::deletedRowsAreNotSent()
{
    QFETCH(bool, sales);
    AddNewHouseProductWidget editor;
    // The record has no contacts, so the three rows added below are the only further ones.
    editor.setProductData({{"name", "楼盘"}});
    for (const char *name : {"赵", "钱", "孙"}) {
        const QVariantMap row{{"name", QString::fromUtf8(name)}, {"phone", "13900001111"}};
        sales ? editor.addNewSalesLinkPeople(row) : editor.addNewLinkPeople(row);
    }
    const QString key = sales ? "xiaoshouren" : "duijieren";
    AddLinkPeopleView *middle = nullptr;
    for (AddLinkPeopleView *row : editor.findChildren<AddLinkPeopleView *>()) {
        // The row is found by the name in it, since the order of the children need not be the
        // order in which the rows are shown.
        if (row->findChild<QLineEdit *>(QStringLiteral("contactsLineEdit"))->text() == QStringLiteral("钱"))
            middle = row;
    }
    QVERIFY(middle);
    // A real click on the row's own button, so the path from the button to the removal is covered
    // too.
    QTest::mouseClick(middle->findChild<QPushButton *>(QStringLiteral("deletePushButton")), Qt::LeftButton);
    // Collects the form's contents into the fields without the checks and the request of a
    // submission, which would stop at the incomplete project.
    editor.getAllData();
    const QJsonArray sent = QJsonDocument::fromJson(editor.field(key).toUtf8()).array();
    QStringList names;
    for (const QJsonValue &entry : sent)
        names << entry.toObject().value("name").toString();
    // The first entry is the fixed contact, which is sent even when left empty, so its name is
    // empty here. After it come the two remaining rows in their order.
    QCOMPARE(names, (QStringList{"", "赵", "孙"}));
    const QJsonArray other = QJsonDocument::fromJson(editor.field(sales ? "duijieren" : "xiaoshouren").toUtf8()).array();
    // The other list holds its fixed entry alone: neither adding nor deleting may reach across to
    // it.
    QCOMPARE(other.size(), 1);
}

QTEST_MAIN(TestNewHouseForms)
#include "tst_newhouseforms.moc"
