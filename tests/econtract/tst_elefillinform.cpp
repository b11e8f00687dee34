#include "econtract/AddEleContractItemWidget.h"
#include "TestIds.h"
#include "econtract/AddElectronicContractWidget.h"
#include "econtract/AddVisualizationEleContractWidget.h"
#include "widgets/media/CustomTextEdit.h"
#include "econtract/CustomEleContractData_Model.h"
#include "econtract/EleChoiceViews.h"
#include "econtract/EleDateViews.h"
#include "econtract/EleComboboxAndWindowsView.h"
#include "econtract/ElePartyViews.h"
#include "econtract/EleTextViews.h"
#include "econtract/EleChoosePrintContractTypeWidget.h"
#include "econtract/EleContractDetailStackWidget.h"
#include "econtract/EleMoreChooseWidget.h"
#include "econtract/PrintCommonObject.h"
#include "DetailDemoFixture.h"
#include "DemoStandin.h"
#include "KeyboardKit.h"
#include "widgets/ScriptedAlerts.h"
#include "EleAlertText.h"
#include "OneSendPerPress.h"
#include "EleFormFields.h"
#include "PdfText.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "platform/AppPaths.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/media/ImageShowLabel.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QUrlQuery>
#include <QtTest>

namespace {

using Model = CustomEleContractData_Model;

// Builds one field description in the shape the form reads. The three fixed keys go in first and
// the extras after them, so an extra with the same key wins. For example {{"required", true}} adds
// a fourth entry, while {{"type", 8}} would replace the type given as argument.
QVariantMap fieldItem(int type, const QString &title, const QString &name, const QVariantMap &more = {})
{
    QVariantMap map{{QStringLiteral("type"), type}, {QStringLiteral("title"), title}, {QStringLiteral("name"), name}};
    // QVariantMap::insert replaces the value of a key that is already there, which is what lets
    // the extras override the fixed keys.
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

// Turns a list or map into the compact text form in which the app passes field lists and contents
// around. QJsonDocument::fromVariant takes only lists and maps (string lists and hashes included);
// with another kind of value the document is null and the text comes out empty.
QString json(const QVariant &value)
{
    return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact));
}


// One string with a trap for each layer a value passes: & = + % and # for the form-encoded request
// body, the quotes for JSON, %1 for QString::arg, the tags for HTML and the Chinese characters for
// the encoding. A layer that forgets its escaping changes the text, and the comparisons with
// kTyped fail.
const QString kTyped = QStringLiteral("A&B=C+D% #1 \"%1\" <b>x</b> 中文");

} // namespace

// QObject has to stay the first base class, because moc takes the first one as the QObject. QtTest
// runs the private slots in the order of their declaration, and each creates its own forms, so
// none relies on a widget that an earlier one left behind.
class TestEleFillInForm : public QObject, public DetailDemoFixture
{
    Q_OBJECT
private slots:
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
    void sectionsFollowFirstTitles();
    void leftListHighlight();
    void itemPageRows();
    void sectionClicksScrollAndHighlight();
    // QtTest pairs a slot with the one of the same name ending in _data: that one fills a table
    // and the test runs once per row. Renaming one of the two breaks the pair, and QFETCH then
    // finds no data.
    void storedContractFlagReachesTheViews_data();
    void storedContractFlagReachesTheViews();
    void completenessCheck_data();
    void completenessCheck();
    void refusedPartHasTheKeyboard_data();
    void refusedPartHasTheKeyboard();
    void requiredDropDownNeedsAChoice_data();
    void requiredDropDownNeedsAChoice();
    void moneyFieldsTakeOnlyNumbers_data();
    void moneyFieldsTakeOnlyNumbers();
    void amountChoiceTypedAsNoNumber();
    void printMapOfFields_data();
    void printMapOfFields();
    void pricesAndPaymentTerms();
    void savedContractKeepsWhatNoFieldWrites_data();
    void savedContractKeepsWhatNoFieldWrites();
    void downPaymentIsExactPastIntRange_data();
    void downPaymentIsExactPastIntRange();
    void coOwnerTablesEscapeCells();
    void tableDescriptions();
    void fillSaveReloadAndPrint();
    void standinRefusesAShortPartyPhone();
    void standinRefusesWhatTheFormRefuses_data();
    void standinRefusesWhatTheFormRefuses();
    void standinRefusesAmountsThatAreNoNumber_data();
    void standinRefusesAmountsThatAreNoNumber();
    void editNeedsTheRight();
    void rightToModify_data();
    void rightToModify();
    void failedSaveKeepsTheForm();
    void saveAgainSendsOnlyWhatTheFormShows();
    void savePressedAgainSendsOnce();
    void storedWithoutARowStillCloses();
    void visualWindowHostsTheVisualPage();
};

// Sections are ordered by the first appearance of their title, and a later field with the same
// title joins the earlier section. The titles A, B, A, empty, C give three sections: A with a1 and
// a2, then B, then C. The field without a title makes no section.
void TestEleFillInForm::sectionsFollowFirstTitles()
{
    const QList<QVariantMap> items{fieldItem(2, "A", "a1"), fieldItem(2, "B", "b1", {{"required", true}}),
                                   fieldItem(2, "A", "a2"), fieldItem(2, "", "none"), fieldItem(2, "C", "c1")};
    const QList<QVariantMap> sections = AddElectronicContractWidget::getSectionList(items);
    QCOMPARE(sections.size(), 3);
    QCOMPARE(sections.at(0).value("title").toString(), QStringLiteral("A"));
    const QVariantList a = sections.at(0).value("data").toList();
    QCOMPARE(a.size(), 2);
    QCOMPARE(a.at(1).toMap().value("name").toString(), QStringLiteral("a2"));
    // A section without a required field lacks the key altogether rather than holding false, so
    // code that reads it should use value(), not test for the key's content. One required field is
    // enough to mark section B.
    QVERIFY(!sections.at(0).contains("required"));
    QVERIFY(sections.at(1).value("required").toBool());
}

void TestEleFillInForm::leftListHighlight()
{
    TempAppRoot root;
    AddElectronicContractWidget empty;
    // Valid JSON that is an object, not an array, counts as no fields: the left list stays empty
    // and the current section is -1, the same value that later stands for no highlight.
    empty.setContractData(QStringLiteral("{\"not\":\"an array\"}"), RecordId(), 0, RecordId(), {});
    QCOMPARE(empty.sectionLabels().size(), 0);
    QCOMPARE(empty.currentSection(), -1);

    AddElectronicContractWidget form;
    const QString fields = json(QVariantList{fieldItem(2, "<i>甲</i>", "a", {{"required", true}}), fieldItem(2, "乙", "b")});
    // The last arguments tell a new contract from a stored one. With an empty record id and an
    // empty row it is new, as here; the tests for stored contracts pass the row's id and the row
    // itself. The first section is highlighted as soon as the data is set.
    form.setContractData(fields, idOf(1), 0, RecordId(), {});
    QCOMPARE(form.sectionLabels().size(), 2);
    QCOMPARE(form.currentSection(), 0);
    // A title from the template is text, the star is ours.
    QVERIFY(form.sectionLabels().at(0)->text().contains(QStringLiteral("&lt;i&gt;甲&lt;/i&gt;")));
    // Both labels carry the red span, but it holds a star only for the section with a required
    // field. For the other one it closes at once, so the search is for the span's end tag right
    // after its style.
    QVERIFY(form.sectionLabels().at(0)->text().contains(QStringLiteral("color:#ff0000;\">*")));
    QVERIFY(form.sectionLabels().at(1)->text().contains(QStringLiteral("color:#ff0000;\"></span>")));
    // Two sections have the indexes 0 and 1, so 2 is outside the list and the highlight stays
    // where it was. This differs from -1 further down, which is accepted and clears the highlight.
    form.changeLeftView(2);
    QCOMPARE(form.currentSection(), 0);
    form.changeLeftView(1);
    QCOMPARE(form.currentSection(), 1);
    QVERIFY(form.sectionLabels().at(1)->styleSheet().contains(QStringLiteral("font-weight:bold")));
    QVERIFY(form.sectionLabels().at(0)->styleSheet().isEmpty());
    form.changeLeftView(-1);
    QCOMPARE(form.currentSection(), -1);
    QVERIFY(form.sectionLabels().at(1)->styleSheet().isEmpty());
}

// Checks how the item page lays out its views by looking up the row widgets that hold them, since
// the page exposes its views and anchors but no rows.
void TestEleFillInForm::itemPageRows()
{
    TempAppRoot root;
    AddEleContractItemWidget page;
    // The types 2, 3 and 17 give half-width views, type 8 gives a full-width one, and type 1 is a
    // kind for which the page makes no view. A full-width view after an odd number of half-width
    // ones is the case that needs the filler.
    const QVariantList first{fieldItem(2, "S", "h1"), fieldItem(3, "S", "h2"), fieldItem(17, "S", "h3"),
                             fieldItem(8, "S", "full"), fieldItem(1, "S", "unknown")};
    page.setItemList({QVariantMap{{"title", "S"}, {"data", first}}, QVariantMap{{"title", "T"}, {"data", QVariantList()}}}, false);
    const QList<QWidget *> views = page.getViewList();
    // Five items give four views because the unknown type is skipped without leaving a gap. Both
    // sections get an anchor, even T with its empty list, so anchor indexes keep matching section
    // indexes.
    QCOMPARE(views.size(), 4);
    QCOMPARE(page.anchors().size(), 2);
    // Two half-width views share a row; the third stands beside a filler; the
    // full-width view has a row of its own.
    QCOMPARE(views.at(0)->parentWidget(), views.at(0)->parentWidget());
    QWidget *row1 = nullptr;
    // A row is a direct child of the scrolled widget whose layout holds the view. QLayout::indexOf
    // returns -1 for a widget it does not hold, hence the test for 0 or more, and children without
    // a layout are passed over first.
    for (QWidget *row : page.scrollArea()->widget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (row->layout() && row->layout()->indexOf(views.at(0)) >= 0)
            row1 = row;
    }
    QVERIFY(row1);
    QCOMPARE(row1->layout()->count(), 2);
    QVERIFY(row1->layout()->indexOf(views.at(1)) >= 0);
    QWidget *row2 = nullptr;
    QWidget *row3 = nullptr;
    for (QWidget *row : page.scrollArea()->widget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (row->layout() && row->layout()->indexOf(views.at(2)) >= 0)
            row2 = row;
        if (row->layout() && row->layout()->indexOf(views.at(3)) >= 0)
            row3 = row;
    }
    // The third half-width view and the full-width view must be in different rows. Without the
    // filler the second row would hold a single widget, and the view in it could take the whole
    // width.
    QVERIFY(row2 && row3 && row2 != row3);
    QCOMPARE(row2->layout()->count(), 2);   // the view and its filler
    QCOMPARE(row3->layout()->count(), 1);
    // The class name is read from the meta object, which shows that type 17 chose the building and
    // room view without this test including that class for a cast.
    QCOMPARE(QString::fromLatin1(views.at(2)->metaObject()->className()), QStringLiteral("EleDongHaoAndRoomNumView"));

    // Scrolling to a section outside the list leaves the page where it is.
    QSignalSpy moved(&page, &AddEleContractItemWidget::changeToIndex);
    // There are two anchors, so index 5 has no row to scroll to. The spy has to exist before the
    // call, or a changeToIndex sent by mistake would go unseen.
    page.scrollToItem(5);
    QCOMPARE(moved.count(), 0);
}

// The left list and the item page follow each other: a click scrolls the
// page to the section, and the section at the top is highlighted.
void TestEleFillInForm::sectionClicksScrollAndHighlight()
{
    TempAppRoot root;
    QVariantList fields;
    // Four sections of six full-width fields make the page much taller than the window, so that
    // the middle sections can be scrolled to the top. The fifth section has one short field on
    // purpose: too little follows it for it ever to reach the top.
    for (const QString &title : {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("四")}) {
        for (int i = 0; i < 6; ++i)
            fields << fieldItem(8, title, QStringLiteral("f%1").arg(i));
    }
    fields << fieldItem(2, QStringLiteral("末"), QStringLiteral("last"));
    AddElectronicContractWidget form;
    form.resize(900, 631);
    form.setContractData(json(fields), idOf(1), 0, RecordId(), {});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QScrollBar *bar = form.itemPage()->scrollArea()->verticalScrollBar();
    const QList<QWidget *> anchors = form.itemPage()->anchors();
    QCOMPARE(anchors.size(), 5);
    // The layout and the scroll range settle only once the window is shown, so this waits for
    // them. If the range ended before the third anchor, QScrollBar would clamp the value set by
    // the click below and the exact comparison would fail.
    QTRY_VERIFY(bar->maximum() > anchors.at(2)->y());
    QCOMPARE(form.currentSection(), 0);

    QTest::mouseClick(form.sectionLabels().at(2), Qt::LeftButton);
    // A click scrolls to ten pixels above the section's anchor. With an anchor at y 600, for
    // example, the bar stands at 590, and the same offset decides which section counts as being at
    // the top.
    QCOMPARE(bar->value(), anchors.at(2)->y() - 10);
    QCOMPARE(form.currentSection(), 2);
    QVERIFY(form.sectionLabels().at(2)->styleSheet().contains(QStringLiteral("font-weight:bold")));
    QVERIFY(form.sectionLabels().at(0)->styleSheet().isEmpty());
    // One pixel above the section's row the one before it is at the top.
    bar->setValue(anchors.at(2)->y() - 11);
    // The highlight follows the bar even when no label was clicked. The section shown is the last
    // one whose anchor minus 10 is not beyond the bar's value, so one pixel less already gives the
    // section before it.
    QCOMPARE(form.currentSection(), 1);
    bar->setValue(anchors.at(1)->y() - 11);
    QCOMPARE(form.currentSection(), 0);
    // The last section cannot reach the top: the page stops at its end and
    // the section the end shows first is highlighted.
    QTest::mouseClick(form.sectionLabels().at(4), Qt::LeftButton);
    QCOMPARE(bar->value(), bar->maximum());
    int top = 0;
    // Works out the expected section with the same rule the page has to keep, taking the bar's
    // maximum as the position. Anchors ascend, so the last index that passes is the section at the
    // top when the page stands at its end.
    for (int i = 0; i < anchors.size(); ++i) {
        if (anchors.at(i)->y() - 10 <= bar->maximum())
            top = i;
    }
    QCOMPARE(form.currentSection(), top);
    // A click on the highlighted section leaves the page where it is.
    bar->setValue(anchors.at(top)->y() - 10 + 3);
    QCOMPARE(form.currentSection(), top);
    // The bar now stands three pixels past the section's exact place while that section is still
    // highlighted. If a click scrolled again it would jump back by three pixels, which the
    // comparison after the click would show.
    const int where = bar->value();
    QTest::mouseClick(form.sectionLabels().at(top), Qt::LeftButton);
    QCOMPARE(bar->value(), where);

    // By keys: Tab reaches a section, Return or Space goes to it as a click does.
    QWidget *second = form.sectionLabels().at(1);
    QVERIFY(second->focusPolicy() & Qt::TabFocus);
    // QTest::keyClick sends the key to the given widget, so the focus is set first to match what a
    // user does who reaches the label with Tab.
    second->setFocus(Qt::TabFocusReason);
    QTest::keyClick(second, Qt::Key_Return);
    QCOMPARE(bar->value(), anchors.at(1)->y() - 10);
    QCOMPARE(form.currentSection(), 1);
    QWidget *third = form.sectionLabels().at(2);
    third->setFocus(Qt::TabFocusReason);
    QTest::keyClick(third, Qt::Key_Space);
    QCOMPARE(form.currentSection(), 2);
}

// A date given before shows in a new contract as in a stored one (id above
// 0); a date never given starts, in a new contract, from the template's
// default and, in a stored one, from none.
void TestEleFillInForm::storedContractFlagReachesTheViews_data()
{
    // The id alone makes the contract new or stored: 0 and below are new. The column shown is
    // compared only where fromDefault is false; in the row that starts from the default the
    // expected text is today's date, which a table cannot hold.
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("fromDefault");
    QTest::addColumn<QString>("shown");
    QTest::newRow("new, date given") << 0 << "2020-01-01" << false << "2020-01-01";
    QTest::newRow("below 0, date given") << -1 << "2020-01-01" << false << "2020-01-01";
    QTest::newRow("stored, date given") << 250 << "2020-01-01" << false << "2020-01-01";
    QTest::newRow("new, no date") << 0 << "" << true << "";
    QTest::newRow("stored, no date") << 250 << "" << false << "";
}

void TestEleFillInForm::storedContractFlagReachesTheViews()
{
    QFETCH(int, id);
    QFETCH(QString, content);
    QFETCH(bool, fromDefault);
    QFETCH(QString, shown);
    TempAppRoot root;
    // The date is read before the form is built and again when the result is compared, and either
    // one is accepted. Without the first reading the test would fail when midnight passes between
    // the form's default and the check.
    const QString dayBefore = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    AddElectronicContractWidget form;
    EleContractList_Model::ListData row;
    row.id = idOf(id);
    // The default_data of "0" gives today's date in a new contract. A date in content takes
    // precedence over it, and in a stored contract an empty content stays empty, so that saving
    // again does not invent a date.
    form.setContractData(json(QVariantList{fieldItem(5, "日期", "签约日期", {{"key", "d"}, {"default_data", "0"}, {"content", content}})}),
                         idOf(1), 0, row.id, row);
    const QList<QWidget *> views = form.itemPage()->getViewList();
    // The next line takes the first view and casts it without a check of its own, so this count
    // has to stop the test when the field made no view.
    QCOMPARE(views.size(), 1);
    const QString collected = qobject_cast<EleDateChooseView *>(views.first())->getData().value("content").toString();
    if (fromDefault)
        QVERIFY2(collected == dayBefore || collected == QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")), qPrintable(collected));
    else
        QCOMPARE(collected, shown);
}

// Each row hands checkDataIsCorrect a list of field values and names the warning it must show; an
// empty message stands for a list that passes.
void TestEleFillInForm::completenessCheck_data()
{
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("message");
    // Builds a required field with one title and name, so the warnings all begin with 房屋. The flag
    // and the content are inserted last and therefore win over entries of the same key in the
    // extras.
    const auto req = [](int type, const QString &content, const QVariantMap &more = {}) {
        QVariantMap map = fieldItem(type, "房屋", "地址", more);
        map.insert("required", true);
        map.insert("content", content);
        return QVariant(map);
    };
    // A party field holds its people as the text of a JSON array. This makes the array of one
    // person, with the four values the check looks at.
    const auto person = [](const QString &name, const QString &phone, const QString &type, const QString &number) {
        return json(QVariantList{QVariantMap{{"name", name}, {"phone", phone}, {"cer_type", type}, {"cer_num", number}}});
    };
    QTest::newRow("no required field") << QVariantList{QVariantMap{{"type", 2}, {"content", ""}}} << QString();
    // Only a truly empty text counts as not filled in: one space passes, since the value is not
    // trimmed before the test.
    QTest::newRow("blank counts") << QVariantList{req(2, " ")} << QString();
    QTest::newRow("empty line") << QVariantList{req(2, "")} << QStringLiteral("<房屋-地址>信息未填写！");
    // The check stops at its first failure. Both fields are empty, yet the one warning is that of
    // the drop-down, with 未选择 for something to choose where a text field says 未填写.
    QTest::newRow("first of two") << QVariantList{req(3, ""), req(2, "")} << QStringLiteral("<房屋-地址>信息未选择！");
    // Content that is not JSON reads as an empty map, so the city is missing. The city is checked
    // before the district, and the next row shows that the district is asked for once a city is
    // there.
    QTest::newRow("city") << QVariantList{req(4, "not json")} << QStringLiteral("<房屋-地址>中<城市>信息未选择！");
    QTest::newRow("district") << QVariantList{req(4, "{\"city\":\"合肥\"}")} << QStringLiteral("<房屋-地址>中<区域>信息未选择！");
    // A required party field with nobody in it passes. The rules below apply to the people in the
    // list, one after another, and an empty list leaves nothing to check.
    QTest::newRow("no person") << QVariantList{req(9, "[]")} << QString();
    // The order within a person is name, phone, certificate number. Here all three are empty and
    // the name is reported; each of the following rows fills in one more value and so reaches the
    // next rule.
    QTest::newRow("name first") << QVariantList{req(10, person("", "", "身份证", ""))} << QStringLiteral("<房屋-地址>中<姓名>信息未填写！");
    QTest::newRow("phone") << QVariantList{req(9, person("张三", "1380000000", "身份证", "1"))}
                           << QStringLiteral("<房屋-地址>中<手机号码>长度不等于11位！");
    QTest::newRow("number") << QVariantList{req(9, person("张三", "13800000000", "护照", ""))}
                            << QStringLiteral("<房屋-地址>中<证件号码>信息未填写！");
    // The same nine characters, E12345678, pass as the number of a passport and fail as that of an
    // identity card. The length rule of 15 or 18 depends on the certificate type, while an empty
    // number is refused for a passport too.
    QTest::newRow("passport") << QVariantList{req(9, person("张三", "13800000000", "护照", "E12345678"))} << QString();
    QTest::newRow("id card") << QVariantList{req(9, person("张三", "13800000000", "身份证", "E12345678"))}
                             << QStringLiteral("<房屋-地址>中身份证<证件号码>应该是15或18位！");
    QTest::newRow("id card 15") << QVariantList{req(9, person("张三", "13800000000", "身份证", "123456789012345"))} << QString();
    QTest::newRow("split other") << QVariantList{req(11, "{\"index\":1}")} << QString();
    // Only share 2 of the tax split needs amounts, and both parties' must be given, the first
    // party's being asked for first. Share 1 above passes with no amounts at all.
    QTest::newRow("split a") << QVariantList{req(11, "{\"index\":2,\"part_b\":\"1\"}")}
                             << QStringLiteral("<房屋-地址>中<甲方的分担税费金额>信息未填写！");
    QTest::newRow("split b") << QVariantList{req(11, "{\"index\":2,\"part_a\":\"1\"}")}
                             << QStringLiteral("<房屋-地址>中<乙方的分担税费金额>信息未填写！");
    // isFillSale decides which price is wanted. When it is true the sale price alone must be
    // given; when it is false or left out, as in the decoration row, the assessed price comes
    // first and the decoration cost after it.
    QTest::newRow("sale price") << QVariantList{req(13, "{\"isFillSale\":true}")} << QStringLiteral("<房屋-售价>信息未填写！");
    QTest::newRow("assessed first") << QVariantList{req(13, "{\"isFillSale\":false}")} << QStringLiteral("<房屋-核价>信息未填写！");
    QTest::newRow("decoration") << QVariantList{req(13, "{\"hejia\":\"1\"}")} << QStringLiteral("<房屋-装修费用>信息未填写！");
    QTest::newRow("lump sum") << QVariantList{req(15, "{\"way\":\"一次性付款\"}")} << QString();
    // The loan view hides and empties its inputs for every way without a loan.
    QTest::newRow("whole in house vouchers") << QVariantList{req(15, "{\"way\":\"全额房票\"}")} << QString();
    QTest::newRow("cash and house vouchers") << QVariantList{req(15, "{\"way\":\"现金加房票\"}")} << QString();
    // With a commercial loan the amount and then the service fee must be filled in. The field
    // lists nothing else, so a loan_much of 50 without a fee moves the warning from the first to
    // the second.
    QTest::newRow("loan amount") << QVariantList{req(15, "{\"way\":\"商业贷款\"}")} << QStringLiteral("<房屋-贷款金额>信息未填写！");
    QTest::newRow("loan fee") << QVariantList{req(15, "{\"way\":\"商业贷款\",\"loan_much\":\"50\"}")}
                              << QStringLiteral("<房屋-贷款服务费>信息未填写！");
    // The two parts of a type 17 field are named by the field itself through name_1 and name_2,
    // not by its name, and the warning quotes those. The first part is checked before the second.
    QTest::newRow("building") << QVariantList{req(17, "", {{"name_1", "栋号"}, {"name_2", "房号"}})}
                              << QStringLiteral("<房屋-栋号>信息未填写！");
    QTest::newRow("room") << QVariantList{req(17, "{\"first_value\":\"3\"}", {{"name_1", "栋号"}, {"name_2", "房号"}})}
                          << QStringLiteral("<房屋-房号>信息未填写！");
    // A number is checked whether its field is required or not.
    const auto phoneField = [](const QString &content) {
        return QVariant(QVariantMap{{"type", 2}, {"title", "合同双方"}, {"name", "出租人电话"}, {"input", "phone"},
                                    {"content", content}});
    };
    QTest::newRow("landlord's phone of three digits") << QVariantList{phoneField("138")}
                                                      << QStringLiteral("出租人电话应为11位手机号码");
    QTest::newRow("landlord's phone of eleven digits, no mobile") << QVariantList{phoneField("02388888888")}
                                                                  << QStringLiteral("出租人电话应为11位手机号码");
    QTest::newRow("landlord's phone left out") << QVariantList{phoneField("")} << QString();
    QTest::newRow("landlord's phone whole") << QVariantList{phoneField("13800000000")} << QString();
    // Marked as required and left empty, these six kinds still pass: the completeness check has no
    // rule for them.
    QTest::newRow("never fail") << QVariantList{req(6, ""), req(7, ""), req(14, ""), req(16, ""), req(18, ""), req(19, "")}
                                << QString();
}

// The list is given straight to the method, so the form needs no fields of its own. The result,
// the wording and the number of warnings are all checked; exactly one warning proves that the
// check ends at the first problem instead of going through the rest.
void TestEleFillInForm::completenessCheck()
{
    QFETCH(QVariantList, values);
    QFETCH(QString, message);
    QList<QVariantMap> list;
    for (const QVariant &v : values)
        list << v.toMap();
    ScriptedAlerts alerts;
    AddElectronicContractWidget form;
    QCOMPARE(form.checkDataIsCorrect(list), message.isEmpty());
    if (!message.isEmpty()) {
        QCOMPARE(takeAlertText(alerts), message);
        QCOMPARE(alerts.shown.size(), 1);
    } else {
        QCOMPARE(alerts.shown.size(), 0);
    }
}

void TestEleFillInForm::refusedPartHasTheKeyboard_data()
{
    // The form's one field, and the input the keyboard must be in once the
    // warning closes: "owner"/"buyer" with the line and the person's place
    // (the first person 0, the added rows after), "line" for a text field's.
    QTest::addColumn<QVariantMap>("field");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("input");
    // Eighteen characters, so it satisfies the length rule of an identity card. A row that gives
    // no number of its own gets this one and can fail only in the part it is about.
    const QString id = QStringLiteral("340104199001011234");
    // Turns short lists of name, phone and optional number into a whole party field. Type 9
    // becomes the owners and another type the buyers. Each list needs at least the name and the
    // phone, because those are read with at(), which does not allow a missing index.
    const auto party = [id](int type, const QVariantList &people) {
        QVariantList persons;
        for (const QVariant &p : people) {
            const QStringList v = p.toStringList();
            persons << QVariantMap{{"name", v.at(0)}, {"phone", v.at(1)}, {"cer_type", "身份证"}, {"cer_num", v.value(2, id)}};
        }
        return fieldItem(type, "合同双方", type == 9 ? "产权人" : "买受人",
                         {{"key", type == 9 ? "owner" : "buyer"}, {"required", true}, {"content", json(persons)}});
    };
    QTest::newRow("owner's short phone") << party(9, {QStringList{"张三", "1380000000"}})
                                         << "<合同双方-产权人>中<手机号码>长度不等于11位！" << "owner phone 0";
    // The first person is complete, so the refusal has to come from the second. The 1 in "owner
    // phone 1" is the place in the list with the first person at 0, which makes it the first of
    // the added rows.
    QTest::newRow("co-owner's short phone")
        << party(9, {QStringList{"张三", "13800000000"}, QStringList{"李四", "139"}})
        << "<合同双方-产权人>中<手机号码>长度不等于11位！" << "owner phone 1";
    QTest::newRow("buyer without a name") << party(10, {QStringList{"", "13800000000"}})
                                          << "<合同双方-买受人>中<姓名>信息未填写！" << "buyer name 0";
    QTest::newRow("buyer's short certificate") << party(10, {QStringList{"王五", "13800000000", "3401"}})
                                               << "<合同双方-买受人>中身份证<证件号码>应该是15或18位！"
                                               << "buyer cer_num 0";
    QTest::newRow("landlord's phone of three digits")
        << fieldItem(2, "合同双方", "出租人电话", {{"key", "tel"}, {"input", "phone"}, {"content", "138"}})
        << "出租人电话应为11位手机号码" << "line";
    QTest::newRow("required line left empty")
        << fieldItem(2, "房屋", "坐落", {{"key", "addr"}, {"required", true}, {"content", ""}})
        << "<房屋-坐落>信息未填写！" << "line";
}

// 保存 pressed by Space with one part of a field refused: the keyboard is in
// that very input once the warning closes (a party's phone, not the form's
// button).
void TestEleFillInForm::refusedPartHasTheKeyboard()
{
    // Describes the case to a shared helper as a set of callbacks: how to open the page, which
    // button saves, which warning is expected and where the keyboard must be afterwards. The
    // callbacks capture the row's values by copy, so they do not depend on these local variables.
    QFETCH(QVariantMap, field);
    QFETCH(QString, warning);
    QFETCH(QString, input);
    TempAppRoot root;
    keyboard::RefusedRow row;
    row.open = [field](QWidget *host) {
        auto *form = new AddElectronicContractWidget(host);
        form->setContractData(json(QVariantList{field}), idOf(1), 0, RecordId(), {});
        return form;
    };
    // The helper hands the page back as a plain QWidget, so each callback casts it to the form
    // again. The page is the one made by open, which has the helper's host as its parent.
    row.button = [](QWidget *page) -> QAbstractButton * {
        return qobject_cast<AddElectronicContractWidget *>(page)->saveButton();
    };
    row.warning = warning;
    row.field = [input](QWidget *page) -> QWidget * {
        // The input is looked up in the live form when the helper asks, since the views exist only
        // after setContractData. A null result means there is no such input, which is also the
        // answer when the form made no view.
        const QList<QWidget *> views = qobject_cast<AddElectronicContractWidget *>(page)->itemPage()->getViewList();
        if (views.isEmpty())
            return nullptr;
        if (input == QLatin1String("line"))
            return views.first()->findChild<QLineEdit *>();
        const QStringList parts = input.split(' ');
        // Collects the people in the order of their places: the form of the first person, which
        // belongs to the view itself, then the added rows. The pointers lead into the view's own
        // widgets and are used at once, so they never outlive the page.
        QList<const elefield::PartyRowForm *> people;
        if (auto *owners = qobject_cast<EleChanQuanPeopleView *>(views.first())) {
            people << &owners->form;
            for (const EleChanQuanPeopleItem *r : owners->rows())
                people << &r->form;
        } else if (auto *buyers = qobject_cast<EleMaiShouPeopleView *>(views.first())) {
            people << &buyers->form;
            for (const EleMaiShouPeopleItem *r : buyers->rows())
                people << &r->form;
        }
        // QList::value gives a null pointer for a place that does not exist, where at() would
        // assert. For "owner phone 1" the parts are owner, phone and 1, so this takes the second
        // person and the lines below pick the phone input.
        const elefield::PartyRowForm *person = people.value(parts.at(2).toInt());
        if (!person)
            return nullptr;
        if (parts.at(1) == QLatin1String("name"))
            return person->lineEdit_name;
        if (parts.at(1) == QLatin1String("phone"))
            return person->lineEdit_phone;
        return person->lineEdit_cerNum;
    };
    KEYBOARD_VERIFY(keyboard::refusedFieldHasKeyboard(row));
}

// A required drop-down left at "请选择" (or put back with "取消选择") holds
// no choice, though its value is never empty text.
void TestEleFillInForm::requiredDropDownNeedsAChoice_data()
{
    // A choice from the list and a value of one's own both pass; the two entries that mean no
    // choice are refused only when the field is required. The last row is the proof of that, with
    // the same text and no warning.
    QTest::addColumn<bool>("required");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");
    const QString refused = QStringLiteral("<付款-付款方式>信息未选择！");
    QTest::newRow("left at 请选择") << true << QStringLiteral("请选择") << refused;
    QTest::newRow("put back by 取消选择") << true << QStringLiteral("取消选择") << refused;
    QTest::newRow("a choice") << true << QStringLiteral("分期") << QString();
    QTest::newRow("a value of one's own") << true << QStringLiteral("月付") << QString();
    QTest::newRow("not required, 请选择") << false << QStringLiteral("请选择") << QString();
}

void TestEleFillInForm::requiredDropDownNeedsAChoice()
{
    QFETCH(bool, required);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    TempAppRoot root;
    ScriptedAlerts alerts;
    AddElectronicContractWidget form;
    form.setContractData(json(QVariantList{fieldItem(3, "付款", "付款方式",
                                                     {{"key", "pay"}, {"required", required}, {"last_add", true},
                                                      {"datalist", "请选择,一次性,分期,取消选择,其他"}})}),
                         idOf(1), 0, RecordId(), {});
    // QList::value returns null when the form has no view, and qobject_cast passes a null on, so
    // the check on the next line stops the test in both cases: no view, or a view of another
    // class.
    auto *view = qobject_cast<EleComboboxView *>(form.itemPage()->getViewList().value(0));
    QVERIFY(view);
    // QComboBox::setCurrentText writes the text into an editable box; one that is not editable
    // only moves to a matching entry. 月付 is not among the entries of the datalist, so its row
    // needs the free text that this writes.
    view->findChild<QComboBox *>()->setCurrentText(shown);
    // What the view collects is passed on to the check, so the two must agree on how an open
    // choice is written. A test with made-up content could not notice a difference between them.
    QCOMPARE(form.checkDataIsCorrect({view->getData()}), message.isEmpty());
    if (!message.isEmpty())
        QCOMPARE(takeAlertText(alerts), message);
}

void TestEleFillInForm::moneyFieldsTakeOnlyNumbers_data()
{
    // Money fields that have no number rule of their own (the key filter
    // lets anything through), required or not.
    QTest::addColumn<QVariantMap>("field");
    QTest::addColumn<QString>("message");
    // A text field whose money flag can be switched off. With it off the same "inf" passes, which
    // shows that the number rule hangs on that flag and not on the key or the name.
    const auto line = [](const QString &typed, bool money = true) {
        return fieldItem(2, "价款", "违约金", {{"money", money}, {"content", typed}, {"key", "penalty_money"}});
    };
    const QString refused = QStringLiteral("<价款-违约金>金额格式不正确！");
    QTest::newRow("inf") << line("inf") << refused;
    QTest::newRow("-inf") << line("-inf") << refused;
    QTest::newRow("nan") << line("nan") << refused;
    // Both this and the 400 nines exceed the largest double, about 1.8e308, so they would convert
    // to infinity. They have to be refused although each is written like a number.
    QTest::newRow("1e400") << line("1e400") << refused;
    QTest::newRow("400 digits") << line(QString(400, QLatin1Char('9'))) << refused;
    QTest::newRow("grouped") << line("1,000") << refused;
    QTest::newRow("full-width digits") << line(QStringLiteral("５０００")) << refused;
    // A leading plus is accepted as part of a plain number, while group separators and full-width
    // digits are not. An empty amount passes here because being filled in is the business of the
    // required flag.
    QTest::newRow("leading plus") << line("+5000") << QString();
    QTest::newRow("plain amount") << line("5000") << QString();
    QTest::newRow("left empty") << line("") << QString();
    QTest::newRow("not a money field") << line("inf", false) << QString();
    // A money amount is never negative, and its whole yuan (typed in 万 or
    // not) have fifteen digits at most.
    const auto wanLine = [](const QString &typed) {
        // The same field typed in units of ten thousand yuan. The limit applies to the yuan:
        // 99999999999999 has fourteen digits, but times 10000 it has eighteen and is refused,
        // whereas the eleven digits of 99999999999 become 999999999990000, exactly fifteen, and
        // pass.
        return fieldItem(2, "价款", "违约金", {{"money", true}, {"unit", 10000}, {"content", typed}, {"key", "penalty_money"}});
    };
    QTest::newRow("negative") << line("-5") << refused;
    QTest::newRow("negative in 万") << wanLine("-5") << refused;
    QTest::newRow("fourteen digits in 万") << wanLine("99999999999999") << refused;
    QTest::newRow("sixteen digits of yuan") << line("1000000000000000") << refused;
    QTest::newRow("fifteen digits of yuan") << line("999999999999999") << QString();
    QTest::newRow("eleven digits in 万") << wanLine("99999999999") << QString();
    // A choice with a money option and one without. The content holds the value under the option's
    // own key, so only the chosen option's amount is judged, and the warning adds the option's
    // name after title and field name.
    const QVariantMap option{{"type", 2}, {"key", "penalty_money"}, {"name", "约定金额"}, {"money", true}};
    const QVariantMap none{{"type", 0}, {"key", "penalty_none"}, {"name", "不约定"}};
    QTest::newRow("choice amount") << fieldItem(19, "价款", "违约金",
                                                {{"all_choose_list", QVariantList{none, option}},
                                                 {"content", json(QVariantMap{{"penalty_money", "1e400"}})}})
                                   << QStringLiteral("<价款-违约金-约定金额>金额格式不正确！");
    QTest::newRow("choice without amount") << fieldItem(19, "价款", "违约金",
                                                        {{"all_choose_list", QVariantList{none, option}},
                                                         {"content", json(QVariantMap{{"penalty_none", "不约定"}})}})
                                           << QString();
    // Here son_key names the entry of the field that describes the sub-field, and son_value is
    // what was typed in it. The money flag and the unit are read from that description, and the
    // warning names the sub-field, 监管金额, in place of the field.
    QTest::newRow("detail amount") << fieldItem(14, "价款", "资金监管",
                                                {{"supervise_son", QVariantMap{{"name", "监管金额"}, {"money", true}}},
                                                 {"content", json(QVariantMap{{"son_key", "supervise_son"}, {"son_value", "inf"}})}})
                                   << QStringLiteral("<价款-监管金额>金额格式不正确！");
    // Price and loan fields carry no money flag and are checked all the same, each part under its
    // own fixed label. A part that is not in the content, such as the sale price here, is not
    // objected to.
    QTest::newRow("price") << fieldItem(13, "价款", "成交价格", {{"content", json(QVariantMap{{"hejia", "nan"}})}})
                           << QStringLiteral("<价款-核价>金额格式不正确！");
    QTest::newRow("loan") << fieldItem(15, "价款", "付款方式", {{"content", json(QVariantMap{{"loan_much", "inf"}})}})
                          << QStringLiteral("<价款-贷款金额>金额格式不正确！");
    QTest::newRow("negative choice amount") << fieldItem(19, "价款", "违约金",
                                                         {{"all_choose_list", QVariantList{none, option}},
                                                          {"content", json(QVariantMap{{"penalty_money", "-50000"}})}})
                                            << QStringLiteral("<价款-违约金-约定金额>金额格式不正确！");
    QTest::newRow("detail amount past fifteen digits in 万")
        << fieldItem(14, "价款", "资金监管",
                     {{"supervise_son", QVariantMap{{"name", "监管金额"}, {"money", true}, {"unit", 10000}}},
                      {"content", json(QVariantMap{{"son_key", "supervise_son"}, {"son_value", "99999999999999"}})}})
        << QStringLiteral("<价款-监管金额>金额格式不正确！");
    QTest::newRow("negative price") << fieldItem(13, "价款", "成交价格", {{"content", json(QVariantMap{{"sale_price", "-1"}})}})
                                    << QStringLiteral("<价款-售价>金额格式不正确！");
    // The loan is given in units of ten thousand although the field states no unit: fourteen
    // digits would be eighteen in yuan and are refused, as with the text field above.
    QTest::newRow("loan past fifteen digits in 万")
        << fieldItem(15, "价款", "付款方式", {{"content", json(QVariantMap{{"loan_much", "99999999999999"}})}})
        << QStringLiteral("<价款-贷款金额>金额格式不正确！");
    QTest::newRow("negative loan fee") << fieldItem(15, "价款", "付款方式",
                                                    {{"content", json(QVariantMap{{"loan_much", "100"}, {"loan_serviceFee", "-1"}})}})
                                       << QStringLiteral("<价款-贷款服务费>金额格式不正确！");
}

// moneyProblem returns the warning and shows nothing, so it is tested first on its own. Then the
// same field goes through checkDataIsCorrect, which has to show that very text. None of the rows
// is marked as required, so the amount is the one thing that can stop them.
void TestEleFillInForm::moneyFieldsTakeOnlyNumbers()
{
    QFETCH(QVariantMap, field);
    QFETCH(QString, message);
    QCOMPARE(AddElectronicContractWidget::moneyProblem(field), message);
    ScriptedAlerts alerts;
    AddElectronicContractWidget form;
    QCOMPARE(form.checkDataIsCorrect({field}), message.isEmpty());
    if (!message.isEmpty())
        QCOMPARE(takeAlertText(alerts), message);
}

void TestEleFillInForm::amountChoiceTypedAsNoNumber()
{
    // An amount typed in ten thousands: "inf", a negative amount and one of
    // more yuan than fit are 0 yuan (never "inf" yuan, -50000 or made-up
    // digits with capitals of them) and the money rule refuses the choice.
    const QVariantMap option{{"type", 2}, {"key", "penalty_money"}, {"name", "约定金额"}, {"money", true}, {"unit", 10000}};
    // The widget is tested without a form around it. The field's list has the money option alone,
    // so the first line edit and the first radio button found below belong to it.
    const QVariantMap field = fieldItem(19, "价款", "违约金", {{"key", "penalty"}, {"all_choose_list", QVariantList{option}}});
    EleMoreChooseWidget choice;
    choice.setData(field, true);
    auto *edit = choice.findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    QVERIFY(edit);
    auto *button = choice.findChild<QRadioButton *>();
    QVERIFY(button);
    for (const QString &typed : {QStringLiteral("inf"), QStringLiteral("1e400"), QStringLiteral("-5"), QStringLiteral("99999999999999")}) {
        // The text is set before the button is clicked, so the value is collected with the option
        // chosen and its amount already typed.
        edit->setText(typed);
        button->click();
        const QVariantMap value = choice.getValue();
        const QVariantMap parts = Model::jsonToMap(value.value("content").toString());
        QCOMPARE(parts.value("penalty_money").toString(), QStringLiteral("0"));
        QCOMPARE(parts.value("penalty_money_word").toString(), QString());
        QCOMPARE(parts.value("penalty_money_wan").toString(), QStringLiteral("0"));
        // moneyProblem is static and gets nothing but the collected value, so the refusal must be
        // readable from that value even though its yuan amount is 0. Were the typed text lost
        // here, a wrong amount would be saved as 0 without a word.
        QCOMPARE(AddElectronicContractWidget::moneyProblem(value), QStringLiteral("<价款-违约金-约定金额>金额格式不正确！"));
    }
    // The option is still chosen from the loop, so a new text is enough. 1.5 times 10000 is 15000
    // yuan, written 壹万伍仟元整 in capitals, and a valid amount after refused ones leaves no trace of
    // them.
    edit->setText(QStringLiteral("1.5"));
    const QVariantMap parts = Model::jsonToMap(choice.getValue().value("content").toString());
    QCOMPARE(parts.value("penalty_money").toString(), QStringLiteral("15000"));
    QCOMPARE(parts.value("penalty_money_word").toString(), QStringLiteral("壹万伍仟元整"));
    QCOMPARE(AddElectronicContractWidget::moneyProblem(choice.getValue()), QString());
}

void TestEleFillInForm::printMapOfFields_data()
{
    QTest::addColumn<QVariantMap>("item");
    QTest::addColumn<QVariantMap>("expected");
    // A field with a unit prints in yuan: 123.4567 times 10000 is 1234567, with no rounding left
    // over from the decimals. The text as typed is kept beside it under the key with _editdata, so
    // that the form can show 123.4567 again.
    QTest::newRow("wan to yuan") << QVariantMap{{"type", 2}, {"key", "k"}, {"unit", 10000}, {"content", "123.4567"}}
                                 << QVariantMap{{"k", "1234567"}, {"k_editdata", "123.4567"}};
    QTest::newRow("empty wan") << QVariantMap{{"type", 2}, {"key", "k"}, {"unit", 10000}, {"content", ""}}
                               << QVariantMap{{"k", "0"}};
    // With a unit of 1 the text is passed on as it is, and an empty field with a unit of 10000, in
    // the row above, prints as 0 and not as nothing.
    QTest::newRow("yuan stays") << QVariantMap{{"type", 2}, {"key", "k"}, {"unit", 1}, {"content", "123.4567"}}
                                << QVariantMap{{"k", "123.4567"}};
    // The money flag adds two more keys: the amount in units of ten thousand and the amount in
    // capitals. Without the flag, as in the rows above, the table expects the plain amount and
    // nothing about these two.
    QTest::newRow("money words") << QVariantMap{{"type", 2}, {"key", "k"}, {"unit", 10000}, {"money", true}, {"content", "1.5"}}
                                 << QVariantMap{{"k", "15000"}, {"k_wan", "1.5"}, {"k_word", "壹万伍仟元整"}};
    // No amount prints as none: never -50000 beside 伍万元整, nor digits a
    // double made up beside empty capitals.
    QTest::newRow("negative in 万") << QVariantMap{{"type", 2}, {"key", "k"}, {"unit", 10000}, {"money", true}, {"content", "-5"}}
                                   << QVariantMap{{"k", "0"}, {"k_wan", "0"}, {"k_word", ""}, {"k_editdata", "-5"}};
    // Typed in yuan, a negative amount stays as typed in the key itself, and only the two derived
    // values are emptied. In the row above, where the unit needs a multiplication, the key becomes
    // 0 and the typed -5 survives in _editdata.
    QTest::newRow("negative yuan") << QVariantMap{{"type", 2}, {"key", "k"}, {"unit", 1}, {"money", true}, {"content", "-50000"}}
                                   << QVariantMap{{"k", "-50000"}, {"k_wan", "0"}, {"k_word", ""}};
    QTest::newRow("fourteen digits in 万")
        << QVariantMap{{"type", 2}, {"key", "k"}, {"unit", 10000}, {"money", true}, {"content", "99999999999999"}}
        << QVariantMap{{"k", "0"}, {"k_wan", "0"}, {"k_word", ""}};
    QTest::newRow("fifteen digits of yuan")
        << QVariantMap{{"type", 2}, {"key", "k"}, {"unit", 10000}, {"money", true}, {"content", "99999999999"}}
        << QVariantMap{{"k", "999999999990000"}, {"k_wan", "99999999999"},
                       {"k_word", "玖佰玖拾玖兆玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万元整"}};
    QTest::newRow("typed text") << QVariantMap{{"type", 8}, {"key", "r"}, {"content", kTyped + "\n第二行"}}
                                << QVariantMap{{"r", kTyped + "\n第二行"}, {"r_editdata", kTyped + "\n第二行"}};
    QTest::newRow("date") << QVariantMap{{"type", 5}, {"key", "d"}, {"content", "2024-03-05"}}
                          << QVariantMap{{"d", "2024-03-05"}, {"d_word", "2024年03月05日"}};
    // The written-out date is derived only from the form yyyy-MM-dd. Another notation is printed
    // as typed, with an empty d_word, rather than turned into a date by guesswork.
    QTest::newRow("odd date") << QVariantMap{{"type", 5}, {"key", "d"}, {"content", "2024/3/5"}}
                              << QVariantMap{{"d", "2024/3/5"}, {"d_word", ""}};
    // A radio field prints all its options with a mark behind the chosen one, so 否 gives "是 否√".
    // If the content is none of the options, as in the next row, they print without a mark.
    QTest::newRow("radio") << QVariantMap{{"type", 12}, {"key", "r"}, {"datalist", "是,否"}, {"content", "否"}}
                           << QVariantMap{{"r", "是 否√"}};
    QTest::newRow("radio none") << QVariantMap{{"type", 12}, {"key", "r"}, {"datalist", "是,否"}, {"content", "也许"}}
                                << QVariantMap{{"r", "是 否"}};
    // The drop-down's content is itself a small JSON text. Its normal part goes to the field's
    // key, and the text of one's own goes to the keys with _add and _choose_fill; the last_add
    // flag is what allows these.
    QTest::newRow("drop-down") << QVariantMap{{"type", 3}, {"key", "u"}, {"last_add", true},
                                              {"content", "{\"normal\":\"其他\",\"extra_add\":\"车库&仓库\",\"choose_fill\":\"车库&仓库\"}"}}
                               << QVariantMap{{"u", "其他"}, {"u_add", "车库&仓库"}, {"u_choose_fill", "车库&仓库"}};
    // The shares hold a tag and a %1. The table states just the index, and the clause made from
    // the shares is examined in the test function, where its escaping can be seen.
    QTest::newRow("split 2") << QVariantMap{{"type", 11}, {"content", "{\"index\":2,\"part_a\":\"<b>一半</b>\",\"part_b\":\"%1\"}"}}
                             << QVariantMap{{"shuifee_fendan_index", "2"}};
    QTest::newRow("split 4") << QVariantMap{{"type", 11}, {"content", "{\"index\":4}"}}
                             << QVariantMap{{"shuifee_fendan_index", "4"}};
    // The first part gets 栋 appended, so "3#" prints as "3#栋", while the second is printed as
    // given. The %1 in the room number shows that no later QString::arg replaces it. The untouched
    // content is stored under both keys joined, dong_room_editdata.
    QTest::newRow("two parts") << QVariantMap{{"type", 17}, {"key_1", "dong"}, {"key_2", "room"},
                                              {"content", "{\"first_value\":\"3#\",\"second_value\":\"50%1\"}"}}
                               << QVariantMap{{"dong", "3#栋"}, {"room", "50%1"}, {"dong_room_editdata", "{\"first_value\":\"3#\",\"second_value\":\"50%1\"}"}};
    // son_key says "m", and the field's entry "m" describes the sub-field with its own key and
    // unit. So 2 prints under sm as 20000, with the extra money keys, while the chosen text goes
    // to the field's key.
    QTest::newRow("sub-field") << QVariantMap{{"type", 14}, {"key", "s"}, {"m", QVariantMap{{"key", "sm"}, {"unit", 10000}, {"money", true}}},
                                              {"content", "{\"value\":\"监管\",\"son_key\":\"m\",\"son_value\":\"2\"}"}}
                               << QVariantMap{{"s", "监管"}, {"sm", "20000"}, {"sm_wan", "2"}, {"sm_word", "贰万元整"}};
    QTest::newRow("choice") << QVariantMap{{"type", 19}, {"key", "p"}, {"content", "{\"p_1\":\"A&B\",\"p_1_word\":\"x\"}"}}
                            << QVariantMap{{"p_1", "A&B"}, {"p_1_word", "x"}};
}

void TestEleFillInForm::printMapOfFields()
{
    QFETCH(QVariantMap, item);
    QFETCH(QVariantMap, expected);
    AddElectronicContractWidget form;
    form.fillPrintMap({item});
    const QVariantMap map = form.currentPrintMap();
    // Only the keys in the table are compared, as the map also holds payment keys that are written
    // for other reasons. A missing key reads as an empty text here, so a row that expects empty
    // text is met by a key that was never written as well.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(map.value(it.key()).toString(), it.value().toString());
    // A share typed as markup must come out escaped, once, and a %1 in the other share must stand
    // in the clause unchanged. Filling in the clause with chained arg() calls would let the first
    // share's text swallow the second.
    if (item.value("type").toInt() == 11 && expected.value("shuifee_fendan_index") == "2") {
        const QString clause = map.value("shuifee_fendan").toString();
        QVERIFY2(clause.contains("&lt;b&gt;一半&lt;/b&gt;") && clause.contains(">%1</span>"), qPrintable(clause));
    }
    // A share of no clause prints none: the clause is written empty, so a
    // stored contract's clause is not kept either.
    if (expected.value("shuifee_fendan_index") == "4")
        QCOMPARE(map.value("shuifee_fendan"), QVariant(QString()));
    // A keyed kind without key writes nothing.
    AddElectronicContractWidget unkeyed;
    QVariantMap noKey = item;
    noKey.remove("key");
    // These kinds write under the field's own key, so without one they have nowhere to write. What
    // may remain are the transfer price, lump sum and down payment keys, which fillPrintMap writes
    // even when no price or payment field is in the list.
    if (QList<int>{2, 3, 5, 6, 7, 8, 12}.contains(item.value("type").toInt())) {
        unkeyed.fillPrintMap({noKey});
        for (const QString &key : unkeyed.currentPrintMap().keys())
            QVERIFY2(key.startsWith("zhuanrang") || key.startsWith("once_") || key.startsWith("shouFu"), qPrintable(key));
    }
}

void TestEleFillInForm::downPaymentIsExactPastIntRange_data()
{
    // Price and loan in 万 as typed; the down payment in yuan.
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("loan");
    QTest::addColumn<QString>("down");
    // (150.5 - 100) times 10000 is 505000. The other rows leave the range of int: a price of
    // 300000 is 3000000000 yuan, above 2147483647, and 999999.9999 less 500000 is 4999999999 yuan,
    // which must be exact to the last digit.
    QTest::newRow("ordinary") << "150.5" << "100" << "505000";
    // The loan is 9999999990 yuan and far above the price of 1505000. The result has to be 0 and
    // not a negative number or one that wrapped around.
    QTest::newRow("loan past int, above the price") << "150.5" << "999999.999" << "0";
    QTest::newRow("price past int") << "300000" << "100000" << "2000000000";
    QTest::newRow("both past int") << "999999.9999" << "500000" << "4999999999";
}

void TestEleFillInForm::downPaymentIsExactPastIntRange()
{
    QFETCH(QString, price);
    QFETCH(QString, loan);
    QFETCH(QString, down);
    // The two fields a down payment needs. No assessed price is given, so the sale price is what
    // the loan is taken from.
    const QVariantMap priceTool{{"type", 13}, {"content", QStringLiteral("{\"sale_price\":\"%1\"}").arg(price)}};
    const QVariantMap loanTool{{"type", 15}, {"content", QStringLiteral("{\"way\":\"商业贷款\",\"loan_much\":\"%1\"}").arg(loan)}};
    AddElectronicContractWidget form;
    form.fillPrintMap({priceTool, loanTool});
    QCOMPARE(form.currentPrintMap().value("shouFu_money_num").toString(), down);
}

// Follows the amounts that depend on more than one field. fillPrintMap has to see the whole list
// before it can derive them, because the price, the loan and the transfer date come from separate
// fields.
void TestEleFillInForm::pricesAndPaymentTerms()
{
    const QVariantMap price{{"type", 13}, {"content", "{\"sale_price\":\"1\",\"hejia\":\"0.9\",\"zhuangxiu\":\"0.1\",\"zhuangxiu_topeople\":true}"}};
    const QVariantMap loan{{"type", 15}, {"content", "{\"way\":\"商业贷款\",\"loan_much\":\"0.5\",\"loan_serviceFee\":\"300\",\"loan_paytime\":\"放款后\"}"}};
    const QVariantMap transfer{{"type", 5}, {"key", "guohu_data"}, {"content", "2024-06-30"}};
    AddElectronicContractWidget form;
    form.fillPrintMap({price, loan, transfer});
    // The sale price of 1 is 10000 yuan and the assessed price of 0.9 is 9000. The transfer price
    // follows the assessed one, so the down payment is 9000 less the loan of 5000, that is 4000.
    // The service fee of 300 is in yuan already and is not multiplied.
    QVariantMap p = form.currentPrintMap();
    QCOMPARE(p.value("sale_price").toString(), QStringLiteral("10000"));
    QCOMPARE(p.value("hejia_num").toString(), QStringLiteral("9000"));
    QCOMPARE(p.value("zhuanrang_num").toString(), QStringLiteral("9000"));
    QCOMPARE(p.value("zhuangxiu_topeople").toString(), QStringLiteral("产权人"));
    QCOMPARE(p.value("loan_money_num").toString(), QStringLiteral("5000"));
    QCOMPARE(p.value("loan_service_money_num").toString(), QStringLiteral("300"));
    QCOMPARE(p.value("shouFu_money_num").toString(), QStringLiteral("4000"));
    // The date of the down payment is taken from the field with the key guohu_data. As this is a
    // loan payment, the date goes to the shouFu keys and the lump sum date stays empty.
    QCOMPARE(p.value("shouFu_date").toString(), QStringLiteral("2024-06-30"));
    QCOMPARE(p.value("shouFu_date_word").toString(), QStringLiteral("2024年06月30日"));
    QCOMPARE(p.value("once_payTime").toString(), QString());

    // A loan above the price leaves no down payment.
    AddElectronicContractWidget big;
    // The loan of 2 is 20000 yuan against a transfer price of 9000. The difference would be
    // -11000, and the map must say 0.
    QVariantMap bigLoan = loan;
    bigLoan["content"] = "{\"way\":\"商业贷款\",\"loan_much\":\"2\"}";
    big.fillPrintMap({price, bigLoan});
    QCOMPARE(big.currentPrintMap().value("shouFu_money_num").toString(), QStringLiteral("0"));

    // Lump sum: the once keys, and the loan keys emptied even though written.
    AddElectronicContractWidget once;
    QVariantMap lump = loan;
    lump["content"] = "{\"way\":\"一次性付款\",\"loan_much\":\"0.5\"}";
    // Without an assessed price the transfer price falls back to the sale price: 150 gives
    // 1500000, which is then the lump sum as well. The content still carries a loan of 0.5, left
    // from an earlier choice, and it must not be printed.
    QVariantMap noAssessed = price;
    noAssessed["content"] = "{\"sale_price\":\"150\",\"zhuangxiu_topeople\":false}";
    once.fillPrintMap({noAssessed, lump, transfer});
    p = once.currentPrintMap();
    QCOMPARE(p.value("hejia_num").toString(), QStringLiteral("0"));
    QCOMPARE(p.value("zhuanrang_num").toString(), QStringLiteral("1500000"));
    QCOMPARE(p.value("once_payTime").toString(), QStringLiteral("2024-06-30"));
    QCOMPARE(p.value("once_payMoney_num").toString(), QStringLiteral("1500000"));
    QCOMPARE(p.value("once_payMoney_num_word").toString(), QStringLiteral("壹佰伍拾万元整"));
    QCOMPARE(p.value("loan_money_num").toString(), QString());
    QCOMPARE(p.value("shouFu_money_num").toString(), QString());
    QCOMPARE(p.value("zhuangxiu_topeople").toString(), QStringLiteral("买受人"));

    // No pay way: a loan payment with the whole price down.
    AddElectronicContractWidget noWay;
    // Nothing is subtracted when there is no payment field, so the down payment equals the
    // transfer price of 9000.
    noWay.fillPrintMap({price});
    QCOMPARE(noWay.currentPrintMap().value("shouFu_money_num").toString(), QStringLiteral("9000"));
    QCOMPARE(noWay.currentPrintMap().value("once_payMoney_num").toString(), QString());

    // A second save drops keys it does not write again: it sends what the
    // form shows now.
    const QVariantMap dropDown{{"type", 3}, {"key", "u"}, {"last_add", true}, {"content", "{\"normal\":\"a\",\"extra_add\":\"b\"}"}};
    AddElectronicContractWidget twice;
    twice.fillPrintMap({dropDown});
    QCOMPARE(twice.currentPrintMap().value("u_add").toString(), QStringLiteral("b"));
    // With last_add off the same content writes only the main key. The second fill runs on the
    // same form, so it would still hold u_add if the map were merely added to.
    QVariantMap plain = dropDown;
    plain["last_add"] = false;
    twice.fillPrintMap({plain});
    QVERIFY(!twice.currentPrintMap().contains("u_add"));
    QCOMPARE(twice.currentPrintMap().value("u").toString(), QStringLiteral("a"));
}

// A stored contract saved again keeps every stored key no field of its form
// writes; what a field writes only with some values is emptied when it no
// longer does, rather than kept from the stored map.
void TestEleFillInForm::savedContractKeepsWhatNoFieldWrites_data()
{
    // Each row gives the stored print map, the fields as filled in now, and what the map must hold
    // after fillPrintMap. The rows cover both directions: keys kept because no field knows them,
    // and keys emptied because their field no longer has a value for them.
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QVariantList>("fields");
    QTest::addColumn<QVariantMap>("expected");
    const QVariantMap name{{"type", 2}, {"key", "xiaoqu"}, {"content", "翡翠湖"}};
    // The first three keys have no field in the form and must survive the save. xiaoqu has one, so
    // its stored text is replaced by the new one.
    QTest::newRow("keys the contract book takes over")
        << QVariantMap{{"chanzhen_date", "2015-06-18"}, {"sale_zhongjie_fee", "9500"}, {"buy_zhongjie_fee", "14250"}, {"xiaoqu", "旧"}}
        << QVariantList{name}
        << QVariantMap{{"chanzhen_date", "2015-06-18"}, {"sale_zhongjie_fee", "9500"}, {"buy_zhongjie_fee", "14250"}, {"xiaoqu", "翡翠湖"}};
    // One owner remains, and a single owner has no table. Both tables must then be written as
    // empty text: if they were left out, the stored ones would stay in the map and print an owner
    // who is gone.
    QTest::newRow("co-owner deleted")
        << QVariantMap{{"chanquan_common_table", "<table>"}, {"chanquan_common_table_2", "<table>"}, {"chanquan_name", "A"}}
        << QVariantList{QVariantMap{{"type", 9}, {"content", json(QVariantList{QVariantMap{{"name", "B"}}})}}}
        << QVariantMap{{"chanquan_common_table", ""}, {"chanquan_common_table_2", ""}, {"chanquan_name", "B"}};
    QTest::newRow("every buyer deleted")
        << QVariantMap{{"maishou_name", "A"}, {"maishou_phone", "13900000001"}, {"maishou_array_name", "A"}}
        << QVariantList{QVariantMap{{"type", 10}, {"content", "[]"}}}
        << QVariantMap{{"maishou_name", ""}, {"maishou_phone", ""}, {"maishou_array_name", ""}};
    // In the datalist "分期<son>stages" ties the sub-field to that option. The option chosen now has
    // no sub-field, so nothing would write pay_stages and the old 3 has to be emptied on purpose.
    QTest::newRow("option without the stored sub-field")
        << QVariantMap{{"pay_stages", "3"}, {"pay_type", "分期"}}
        << QVariantList{QVariantMap{{"type", 14}, {"key", "pay_type"}, {"datalist", "全款,分期<son>stages"},
                                    {"stages", QVariantMap{{"key", "pay_stages"}}}, {"content", "{\"value\":\"全款\"}"}}}
        << QVariantMap{{"pay_stages", ""}, {"pay_type", "全款"}};
    // The choice's parts are both empty, and so the total under the field's own key has to go as
    // well, not just the part that held the 500.
    QTest::newRow("choice left empty")
        << QVariantMap{{"penalty", "500"}, {"penalty_money", "500"}}
        << QVariantList{QVariantMap{{"type", 19}, {"key", "penalty"}, {"content", "{\"penalty_money\":\"\",\"penalty_none\":\"\"}"}}}
        << QVariantMap{{"penalty", ""}, {"penalty_money", ""}};
    QTest::newRow("tax share of no clause")
        << QVariantMap{{"shuifee_fendan", "<span>双方各自承担。</span>"}}
        << QVariantList{QVariantMap{{"type", 11}, {"content", "{\"index\":9}"}}}
        << QVariantMap{{"shuifee_fendan", ""}, {"shuifee_fendan_index", "9"}};
    // The same date serves both ways of paying and lands under the once or the shouFu keys. When
    // the way changes between two saves, the group no longer in use must be emptied, which the two
    // rows below check in both directions.
    const QVariantMap transfer{{"type", 5}, {"key", "guohu_data"}, {"content", "2027-01-29"}};
    QTest::newRow("paid at once, now with a loan")
        << QVariantMap{{"once_payTime", "2027-01-29"}, {"once_payTime_word", "2027年01月29日"}}
        << QVariantList{transfer, QVariantMap{{"type", 15}, {"content", "{\"way\":\"商业贷款\",\"loan_much\":\"50\"}"}}}
        << QVariantMap{{"once_payTime", ""}, {"once_payTime_word", ""}, {"shouFu_date_word", "2027年01月29日"}};
    QTest::newRow("paid with a loan, now at once")
        << QVariantMap{{"shouFu_date_word", "2027年01月29日"}, {"shouFu_money_num_wan", "50"}}
        << QVariantList{transfer, QVariantMap{{"type", 15}, {"content", "{\"way\":\"一次性付款\"}"}}}
        << QVariantMap{{"shouFu_date_word", ""}, {"shouFu_money_num_wan", ""}, {"once_payTime_word", "2027年01月29日"}};
}

void TestEleFillInForm::savedContractKeepsWhatNoFieldWrites()
{
    QFETCH(QVariantMap, stored);
    QFETCH(QVariantList, fields);
    QFETCH(QVariantMap, expected);
    TempAppRoot root;
    EleContractList_Model::ListData row;
    row.id = idOf(250);
    row.printcontent = json(stored);
    AddElectronicContractWidget form;
    // The form is given the stored row but an empty field list. The stored map thus comes from the
    // row, and the values under test are handed to fillPrintMap directly.
    form.setContractData(json(QVariantList()), idOf(1), 0, row.id, row);
    QList<QVariantMap> values;
    for (const QVariant &f : fields)
        values << f.toMap();
    form.fillPrintMap(values);
    const QVariantMap p = form.currentPrintMap();
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        // An expected empty text would also match a key that is not there. So presence is checked
        // first: emptied keys must be written as empty, otherwise whoever merges the map with a
        // stored one could not tell that they were cleared.
        QVERIFY2(p.contains(it.key()), qPrintable(it.key()));
        QCOMPARE(p.value(it.key()).toString(), it.value().toString());
    }
}

void TestEleFillInForm::coOwnerTablesEscapeCells()
{
    AddElectronicContractWidget form;
    // Three sellers with what the cells must cope with: an ampersand, a tag, a %1 and Chinese
    // text. The second has no phone and the third no certificate type, so missing values pass
    // through the table as well.
    const QVariantList sellers{QVariantMap{{"name", "A&B"}, {"phone", "13800000001"}, {"cer_type", "身份证"}, {"cer_num", "1"}},
                               QVariantMap{{"name", "<b>x</b>"}, {"cer_type", "护照"}, {"cer_num", "%1"}},
                               QVariantMap{{"name", "中文"}, {"cer_num", "3"}}};
    const QVariantMap map = form.getChanQuanPrintMap(json(sellers));
    QCOMPARE(map.value("chanquan_name").toString(), QStringLiteral("A&B"));
    // The single values and the joined names are plain text and stay as typed. Escaping belongs to
    // the table alone, because that value is inserted as markup.
    QCOMPARE(map.value("chanquan_array_name").toString(), QStringLiteral("A&B,<b>x</b>,中文"));
    const QString table = map.value("chanquan_common_table").toString();
    QVERIFY2(table.contains(QStringLiteral("&lt;b&gt;x&lt;/b&gt;")) && !table.contains(QStringLiteral("<b>x</b>")), qPrintable(table));
    QVERIFY(table.contains(QStringLiteral(">%1</span>")));
    QCOMPARE(table.count(QStringLiteral("<tr>")), 4);
    QCOMPARE(map.value("chanquan_common_table_2").toString().count(QStringLiteral("<tr>")), 3);

    // Printed through the engine, the table is a table and the cell reads as typed.
    TempAppRoot root;
    // The engine needs the app's folders, so the temporary root above is set up first. The print
    // position is a marker pair around a small JSON object that names the key to insert.
    PrintCommonObject engine;
    const QString html = PrintCommonObject::startMarker + QStringLiteral("{\"key\":\"chanquan_common_table\"}") + PrintCommonObject::endMarker;
    auto document = engine.buildPrintDocument(html, map);
    // In the finished document the cell must read <b>x</b> as plain text. Escaping once gives
    // that; no escaping would make a bold x, and escaping twice would show the entities.
    QVERIFY2(document->toPlainText().contains(QStringLiteral("<b>x</b>")), qPrintable(document->toPlainText()));
    QVERIFY(document->toHtml().contains(QStringLiteral("<table")));

    // One buyer: single values only; an empty name still counts.
    const QVariantMap one = form.getMaiShouPrintMap(json(QVariantList{QVariantMap{{"name", "王"}, {"huji", "合肥"}}}));
    QVERIFY(!one.contains("maishou_common_table"));
    QCOMPARE(one.value("maishou_array_name").toString(), QStringLiteral("王"));
    // The person in the middle has no name, yet keeps a place in the joined list: "a,,c". Dropping
    // it would shift the names against the people they belong to.
    const QVariantMap gaps = form.getMaiShouPrintMap(json(QVariantList{QVariantMap{{"name", "a"}}, QVariantMap{}, QVariantMap{{"name", "c"}}}));
    QCOMPARE(gaps.value("maishou_array_name").toString(), QStringLiteral("a,,c"));
    // Text that is no list of people writes the joined names as empty and nothing else, so the
    // other keys are not touched by unreadable content.
    QCOMPARE(form.getMaiShouPrintMap(QStringLiteral("{}")), (QVariantMap{{"maishou_array_name", QString()}}));
}

void TestEleFillInForm::tableDescriptions()
{
    AddElectronicContractWidget form;
    // A table is a list of rows and a row a list of cells. The object in "[[], {}]" is not a row
    // and is dropped, while the empty list counts as a row without cells and prints as an empty
    // tr.
    QCOMPARE(form.stringToListList(QStringLiteral("[[], {}]")).size(), 1);
    QCOMPARE(form.stringToListList(QStringLiteral("{}")).size(), 0);
    QCOMPARE(form.getHtmlTabel({{}}).contains(QStringLiteral("<tr></tr>")), true);
    const QString head = form.getHtmlTabel(form.stringToListList(QStringLiteral(
        "[[{\"colspan\":3,\"rate\":\"100%\",\"title\":\"T\"},{\"colspan\":0,\"rate\":\"0%\",\"title\":\"\"},{\"colspan\":0,\"rate\":\"0%\",\"title\":\"\"}],"
        "[{\"colspan\":1,\"rate\":\"20%\",\"title\":\"a\"},{\"colspan\":0,\"title\":\"b\"}]]")));
    QVERIFY(head.contains(QStringLiteral("<td colspan=\"3\"  >")));
    // Five cells are described and three are printed: the two without text that are covered by the
    // cell spanning three columns are left out. The cell b also has a colspan of 0 but is printed,
    // so that number alone does not drop a cell.
    QCOMPARE(head.count(QStringLiteral("<td")), 3);
    // A cell gets the width from its rate; the one that spans the row has no width at all, and the
    // one without a rate has an empty width.
    QVERIFY(head.contains(QStringLiteral("<td colspan=\"1\" width=\"20%\" >")));
    QVERIFY(head.contains(QStringLiteral("<td colspan=\"0\" width=\"\" >")));
}

void TestEleFillInForm::standinRefusesAShortPartyPhone()
{
    QVERIFY(startDemo(3, 20));
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    // The rent contract's number fields, sent by hand.
    auto add = [](const QString &landlord, const QString &tenant) {
        // Sends a rent contract without a form, so that the refusal can only come from the server.
        // The print map travels as one text field inside the form-encoded body.
        const QJsonObject print{{"rent_name", "张三"}, {"rent_phone", landlord}, {"chengzu_name", "李四"},
                                {"chengzu_phone", tenant}, {"yuezu_num", "2000"}};
        return sessionCall(api::itcontract_add,
                           FormBody()
                               .add(QStringLiteral("content"), QString())
                               .add(QStringLiteral("printcontent"),
                                    QString::fromUtf8(QJsonDocument(print).toJson(QJsonDocument::Compact)))
                               .add(QStringLiteral("type"), 1)
                               .add(QStringLiteral("boxid"), 3));
    };
    const SessionOutcome landlord = add(QStringLiteral("123"), QString());
    QVERIFY(!landlord.success);
    QCOMPARE(landlord.message, QStringLiteral("出租人电话应为11位手机号码"));
    // The landlord's number is whole now, so the tenant's is reached. In the call after this one
    // it is empty, which is allowed, and the contract is stored.
    const SessionOutcome tenant = add(QStringLiteral("13800000000"), QStringLiteral("1380000"));
    QVERIFY(!tenant.success);
    QCOMPARE(tenant.message, QStringLiteral("承租人电话应为11位手机号码"));
    const SessionOutcome whole = add(QStringLiteral("13800000000"), QString());
    QVERIFY2(whole.success, qPrintable(whole.message));
    // Nor is a stored contract changed to hold one.
    const int id = whole.data.toObject().value(QStringLiteral("id")).toInt();
    QVERIFY(id > 0);
    const SessionOutcome modified = sessionCall(
        api::itcontract_modify,
        FormBody().add(QStringLiteral("id"), id).add(QStringLiteral("printcontent"), QStringLiteral("{\"rent_phone\":\"123\"}")));
    QVERIFY(!modified.success);
    QCOMPARE(modified.message, QStringLiteral("出租人电话应为11位手机号码"));
}

// A filled sale contract sent by hand: the server refuses a seller's or
// buyer's number the form refuses, and a content that is not the print map
// the clients send, on a new contract and on a stored one.
void TestEleFillInForm::standinRefusesWhatTheFormRefuses_data()
{
    QTest::addColumn<QString>("printcontent");
    QTest::addColumn<QString>("refusal");   // empty: stored
    // Puts the number under test on the second seller, after one with a valid number, so the
    // server has to look at the co-owners too. The passport spares these rows the length rule of
    // identity cards.
    const auto people = [](const QString &sellerPhone, const QString &buyerPhone) {
        const auto person = [](const QString &phone) {
            return QJsonObject{{"name", "张三"}, {"phone", phone}, {"cer_type", "护照"}, {"cer_num", "E12345678"}};
        };
        // Each list of people is encoded as JSON and then stored as a text value in the outer
        // object, so it is encoded twice. The rows with a nested object or a bare number leave out
        // that inner step and are refused for it.
        const QJsonObject print{
            {"chanquanpeople_editdata", QString::fromUtf8(QJsonDocument(QJsonArray{person("13900001234"), person(sellerPhone)})
                                                              .toJson(QJsonDocument::Compact))},
            {"maishoupeople_editdata", QString::fromUtf8(QJsonDocument(QJsonArray{person(buyerPhone)}).toJson(QJsonDocument::Compact))}};
        return QString::fromUtf8(QJsonDocument(print).toJson(QJsonDocument::Compact));
    };
    QTest::newRow("whole numbers") << people("13900001235", "13500005678") << QString();
    QTest::newRow("a co-owner's short number") << people("1390000", "13500005678")
                                               << QStringLiteral("<买卖双方-出卖人>中<手机号码>长度不等于11位！");
    // The number has eleven characters, but one is a letter. The wording speaks of the length, yet
    // the rule is about digits.
    QTest::newRow("a buyer's number with a letter") << people("13900001235", "1350000567x")
                                                    << QStringLiteral("<买卖双方-买受人>中<手机号码>长度不等于11位！");
    QTest::newRow("a buyer without a number") << people("13900001235", "")
                                              << QStringLiteral("<买卖双方-买受人>中<手机号码>长度不等于11位！");
    QTest::newRow("a value that is no text") << QStringLiteral("{\"house_address\":{\"a\":1}}")
                                             << QStringLiteral("合同内容格式不正确");
    QTest::newRow("a number value") << QStringLiteral("{\"sale_price\":950000}") << QStringLiteral("合同内容格式不正确");
    // An array cannot be a print map, since that is made of keys and values. The server answers as
    // for an empty content and not as for a badly formed one.
    QTest::newRow("an array") << QStringLiteral("[\"a\"]") << QStringLiteral("合同内容不能为空");
    // 1100 times 1024 is 1126400 characters in one value, a little above one mebibyte. The JSON
    // itself is well formed, so the size is the only reason to refuse it.
    QTest::newRow("far larger than a contract")
        << QStringLiteral("{\"remark\":\"%1\"}").arg(QString(1100 * 1024, QLatin1Char('x'))) << QStringLiteral("合同内容过长");
}

void TestEleFillInForm::standinRefusesWhatTheFormRefuses()
{
    QFETCH(QString, printcontent);
    QFETCH(QString, refusal);
    QVERIFY(startDemo(3, 20));
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    // The same content goes out twice, as a new contract and as a change to the stored contract
    // 9001. Both outcomes must be the same, so that a change is not a way round the rules for a
    // new one.
    const SessionOutcome added = sessionCall(api::itcontract_add, FormBody()
                                                                      .add(QStringLiteral("content"), QString())
                                                                      .add(QStringLiteral("printcontent"), printcontent)
                                                                      .add(QStringLiteral("type"), 0)
                                                                      .add(QStringLiteral("boxid"), 1));
    const SessionOutcome modified = sessionCall(api::itcontract_modify, FormBody()
                                                                            .add(QStringLiteral("content"), QString())
                                                                            .add(QStringLiteral("printcontent"), printcontent)
                                                                            .add(QStringLiteral("id"), 9001));
    for (const SessionOutcome &outcome : {added, modified}) {
        QCOMPARE(outcome.success, refusal.isEmpty());
        if (!refusal.isEmpty())
            QCOMPARE(outcome.message, refusal);
    }
    // For an accepted content the stored contract does hold it now, so the comparison below
    // applies to refused rows only.
    if (refusal.isEmpty())
        return;
    // The stored contract keeps what it held.
    const SessionOutcome list = sessionCall(api::itcontract_posts, FormBody().add("type", 0).add("htcode", "HT001"));
    QVERIFY(list.success);
    for (const QJsonValue &row : list.data.toObject().value("data").toArray()) {
        if (row.toObject().value("id").toInt() == 9001)
            QVERIFY(row.toObject().value("printcontent").toString() != printcontent);
    }
}

// An amount the form refuses on save is not stored when it comes by hand.
void TestEleFillInForm::standinRefusesAmountsThatAreNoNumber_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("refusal");   // empty: stored
    // Each row is a print map with a single key. Keys ending in _editdata carry what was typed,
    // the others the amounts made from it, and the server has to check both, since a hand-made
    // request can set either.
    QTest::newRow("a price of inf") << "saleprice_editdata" << "{\"isFillSale\":true,\"sale_price\":\"inf\"}"
                                    << QStringLiteral("<价款与付款-售价>金额格式不正确！");
    QTest::newRow("an assessed price of 1e400") << "saleprice_editdata" << "{\"hejia\":\"1e400\",\"isFillSale\":false,\"zhuangxiu\":\"1\"}"
                                                << QStringLiteral("<价款与付款-核价>金额格式不正确！");
    QTest::newRow("a loan of nan") << "loanmoney_editdata" << "{\"loan_much\":\"nan\",\"way\":\"商业贷款\"}"
                                   << QStringLiteral("<价款与付款-贷款金额>金额格式不正确！");
    QTest::newRow("a fee of 1,000") << "agency_fee_editdata" << "1,000" << QStringLiteral("<价款与付款-中介服务费>金额格式不正确！");
    QTest::newRow("numbers") << "saleprice_editdata" << "{\"isFillSale\":true,\"sale_price\":\"+150.5\"}" << QString();
    QTest::newRow("a negative fee") << "agency_fee_editdata" << "-5" << QStringLiteral("<价款与付款-中介服务费>金额格式不正确！");
    // This key is in units of ten thousand, so fourteen digits stand for eighteen digits of yuan.
    // The deposit key itself is in yuan, where the last row shows that fifteen digits still pass.
    QTest::newRow("a deposit past fifteen digits in 万") << "deposit_editdata" << "99999999999999"
                                                        << QStringLiteral("<价款与付款-定金(万元)>金额格式不正确！");
    QTest::newRow("a deposit printed negative") << "deposit" << "-50000" << QStringLiteral("<价款与付款-定金(万元)>金额格式不正确！");
    QTest::newRow("a deposit printed negative in 万") << "deposit_wan" << "-5" << QStringLiteral("<价款与付款-定金(万元)>金额格式不正确！");
    QTest::newRow("a negative loan") << "loanmoney_editdata" << "{\"loan_much\":\"-1\",\"way\":\"商业贷款\"}"
                                     << QStringLiteral("<价款与付款-贷款金额>金额格式不正确！");
    // 99999999999999 times 10000 is 999999999999990000, and the nearest double reads
    // 999999999999990016. So this is the amount as a calculation with doubles would print it, and
    // it has eighteen digits where fifteen are allowed.
    QTest::newRow("a price printed past fifteen digits") << "sale_price" << "999999999999990016"
                                                         << QStringLiteral("<价款与付款-售价>金额格式不正确！");
    QTest::newRow("a supervised amount in 万 past fifteen digits")
        << "supervise_editdata" << "{\"son_key\":\"supervise_son\",\"son_value\":\"99999999999999\",\"value\":\"监管\"}"
        << QStringLiteral("<价款与付款-监管金额>金额格式不正确！");
    QTest::newRow("a penalty printed negative") << "penalty_money" << "-1" << QStringLiteral("<价款与付款-违约金-约定金额>金额格式不正确！");
    QTest::newRow("a fee left out") << "agency_fee_editdata" << "" << QString();
    QTest::newRow("a deposit of fifteen digits of yuan") << "deposit" << "999999999999999" << QString();
}

void TestEleFillInForm::standinRefusesAmountsThatAreNoNumber()
{
    QFETCH(QString, key);
    QFETCH(QString, raw);
    QFETCH(QString, refusal);
    QVERIFY(startDemo(3, 20));
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    // The contract holds nothing but this one key. The server accepts such a map when the amount
    // is fine, so a refusal is about the amount and not about fields that are missing.
    const QString printcontent = QString::fromUtf8(QJsonDocument(QJsonObject{{key, raw}}).toJson(QJsonDocument::Compact));
    const SessionOutcome added = sessionCall(api::itcontract_add, FormBody()
                                                                      .add(QStringLiteral("content"), QString())
                                                                      .add(QStringLiteral("printcontent"), printcontent)
                                                                      .add(QStringLiteral("type"), 0)
                                                                      .add(QStringLiteral("boxid"), 1));
    const SessionOutcome modified = sessionCall(api::itcontract_modify, FormBody()
                                                                            .add(QStringLiteral("content"), QString())
                                                                            .add(QStringLiteral("printcontent"), printcontent)
                                                                            .add(QStringLiteral("id"), 9001));
    for (const SessionOutcome &outcome : {added, modified}) {
        // The server's message is printed on failure, which tells an unexpected refusal from a
        // failed connection.
        QVERIFY2(outcome.success == refusal.isEmpty(), qPrintable(outcome.message));
        if (!refusal.isEmpty())
            QCOMPARE(outcome.message, refusal);
    }
}

// One contract through its whole life: the template is fetched, filled in, saved, listed,
// reopened, saved again unchanged and printed to a PDF. Each step works on the result of the one
// before, so the first failure is the one to look at.
void TestEleFillInForm::fillSaveReloadAndPrint()
{
    QVERIFY(startDemo(3, 20));
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    QFile cities(AppPaths::ensureDir(AppPaths::programDir()) + QStringLiteral("/city.json"));
    QVERIFY(cities.open(QIODevice::WriteOnly));
    // The city field offers what this file lists, so it is written before the form is built. It
    // holds the city and the district that the contents further down choose.
    cities.write(QStringLiteral("[{\"name\":\"合肥\",\"cityid\":1,\"district\":[\"蜀山区\",\"包河区\"]}]").toUtf8());
    cities.close();
    const SessionOutcome model = sessionCall(api::itcontract_getmodelInfo, FormBody().add(QStringLiteral("boxid"), 1));
    QVERIFY2(model.success, qPrintable(model.message));
    const QString fieldList = model.data.toObject().value("model").toString();
    QList<QVariantMap> fields = Model::jsonToMaps(fieldList);
    QVERIFY(fields.size() > 15);
    QSet<int> kinds;
    for (const QVariantMap &f : fields)
        kinds << f.value("type").toInt();
    // The demo template has to contain each kind from 2 to 19. If one were removed from it, this
    // test would silently stop covering that kind, so the loop names the missing number.
    for (int kind = 2; kind <= 19; ++kind)
        QVERIFY2(kinds.contains(kind), qPrintable(QString::number(kind)));

    // The values an agent types, given to the views as if stored.
    const QString multiLine = kTyped + QStringLiteral("\n第二行");
    const QVariantList sellers{QVariantMap{{"name", "A&B=C+D%"}, {"phone", "13800000001"}, {"cer_type", "身份证"}, {"cer_num", "340104198001012345"}},
                               QVariantMap{{"name", "<b>x</b> %1"}, {"phone", "13800000002"}, {"cer_type", "身份证"}, {"cer_num", "340104198001012346"}}};
    // Contents by field key. The values include kTyped, a second line and names with markup, so
    // that a single save sends the difficult characters through the body, the JSON, the tables and
    // the print.
    QMap<QString, QString> contents{
        {"chanquanpeople", json(sellers)},
        {"maishoupeople", json(QVariantList{QVariantMap{{"name", "王小明"}, {"phone", "13900000001"}, {"cer_type", "身份证"},
                                                        {"cer_num", "340104199001012345"}, {"huji", "合肥 #1"}}})},
        {"cityname", "{\"city\":\"合肥\",\"quyu\":\"蜀山区\"}"},
        {"house_address", kTyped},
        {"xiaoqu", QStringLiteral("翡翠湖 100%")},
        {"house_size", QStringLiteral("89.5")},
        {"house_rent", "否"},
        {"sign_date", "2026-10-01"},
        {"guohu_data", "2026-12-15"},
        {"agency_fee", "15500"},
        {"remark", multiLine},
    };
    // The key decides first, and fields that are not in the map fall back to their kind. Those
    // four kinds need structured content: an assessed price of 150 with a decoration cost of 5,
    // for example, and a loan of 80. The rest keep what the template gives them.
    for (QVariantMap &f : fields) {
        const int kind = f.value("type").toInt();
        const QString key = f.value("key").toString();
        if (contents.contains(key))
            f["content"] = contents.value(key);
        else if (kind == 17)
            f["content"] = "{\"first_value\":\"3栋\",\"second_value\":\"501\"}";
        else if (kind == 13)
            f["content"] = "{\"isFillSale\":false,\"sale_price\":\"\",\"hejia\":\"150\",\"zhuangxiu\":\"5\",\"zhuangxiu_topeople\":true}";
        else if (kind == 15)
            f["content"] = "{\"way\":\"商业贷款\",\"loan_much\":\"80\",\"loan_paytime\":\"\",\"loan_serviceFee\":\"300\"}";
        else if (kind == 11)
            f["content"] = "{\"index\":3,\"part_a\":\"\",\"part_b\":\"\"}";
    }

    ScriptedAlerts alerts;
    // Answers the question for a folder without opening a dialog, which would block the test. The
    // function is static and stays in force for the choosers of later tests, so it is reset at the
    // end.
    EleChoosePrintContractTypeWidget::setFolderQuestion([](QWidget *) { return QString(); });
    QWidget host;
    host.resize(912, 692);
    host.show();
    auto *form = new AddElectronicContractWidget(&host);
    QVariantList filled;
    for (const QVariantMap &f : fields)
        filled << f;
    form->setContractData(json(filled), idOf(1), 0, RecordId(), {});
    form->show();
    QSignalSpy added(form, &AddElectronicContractWidget::addSuccess);

    // A required field left empty stops the save with its message.
    const int before = m_server->requests().size();
    {
        AddElectronicContractWidget missing(&host);
        QVariantList list;
        // Works on copies, so the emptied address does not reach the fields the real form was
        // given. The form with the gap is destroyed at the end of the block, and its refused save
        // sends nothing on its own account.
        for (QVariantMap f : fields) {
            if (f.value("key") == "house_address")
                f["content"] = QString();
            list << f;
        }
        missing.setContractData(json(list), idOf(1), 0, RecordId(), {});
        missing.saveButton()->click();
        QCOMPARE(takeAlertText(alerts), QStringLiteral("<房屋信息-房屋坐落>信息未填写！"));
    }
    form->saveButton()->click();
    QTRY_COMPARE(added.count(), 1);
    // The stored contract's PDFs are built and reach the stand-in.
    EleChoosePrintContractTypeWidget *chooser = nullptr;
    // The form opens the print chooser as a window of its own, so it is found among the top-level
    // windows and not among the form's children.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *c = qobject_cast<EleChoosePrintContractTypeWidget *>(w))
            chooser = c;
    }
    QVERIFY(chooser);
    QSignalSpy uploaded(chooser, &EleChoosePrintContractTypeWidget::pdfUploadsFinished);
    // Building and uploading the PDFs takes longer than the usual five seconds a QTRY macro waits,
    // hence the minute. The list the signal carries must be empty.
    QTRY_COMPARE_WITH_TIMEOUT(uploaded.count(), 1, 60000);
    QCOMPARE(uploaded.first().first().toStringList(), QStringList());
    QByteArray addBody;
    QStringList order;
    const QList<standin::Request> requests = m_server->requests();
    // Looks for the add request made since the count above. The order list is cleared for each
    // match, so it describes the same request as the kept body.
    for (int i = before; i < requests.size(); ++i) {
        const standin::Request &r = requests.at(i);
        if (r.path == QStringLiteral("itcontract/add")) {
            addBody = r.body;
            order.clear();
            for (const auto &pair : r.form)
                order << pair.first;
        }
    }
    QVERIFY(!addBody.isEmpty());
    // The order of the form fields is fixed as well as their names. A QMap sorts its keys, so the
    // order has to be read from the request's list of pairs before the body is parsed.
    QCOMPARE(order, (QStringList{"content", "printcontent", "type", "boxid"}));
    const QMap<QString, QString> sent = formOf(addBody);
    QCOMPARE(sent.value("content"), QString());
    QCOMPARE(sent.value("type"), QStringLiteral("0"));
    QCOMPARE(sent.value("boxid"), QStringLiteral("1"));
    const QVariantMap printMap = Model::jsonToMap(sent.value("printcontent"));
    QCOMPARE(printMap.value("house_address").toString(), kTyped);
    QCOMPARE(printMap.value("remark").toString(), multiLine);
    QCOMPARE(printMap.value("chanquan_name").toString(), QStringLiteral("A&B=C+D%"));
    QCOMPARE(printMap.value("chanquan_array_name").toString(), QStringLiteral("A&B=C+D%,<b>x</b> %1"));
    // 150 gives 1500000 yuan, and with the loan of 80, which is 800000, the down payment is
    // 700000. These are the values computed by the form, since the contents only held the typed
    // numbers.
    QCOMPARE(printMap.value("hejia_num").toString(), QStringLiteral("1500000"));
    QCOMPARE(printMap.value("shouFu_money_num").toString(), QStringLiteral("700000"));
    QCOMPARE(printMap.value("house_rent").toString(), QStringLiteral("是 否√"));

    // The stored contract comes back with its print map.
    const SessionOutcome list = sessionCall(api::itcontract_posts, FormBody().add(QStringLiteral("type"), 0)
                                                                       .add(QStringLiteral("pageindex"), 1).add(QStringLiteral("pagesize"), 100));
    QVERIFY(list.success);
    QJsonObject stored;
    for (const QJsonValue &row : list.data.toObject().value("data").toArray()) {
        // The new contract is recognised by its print map being identical character for character,
        // which at the same time shows that the server returns the text unchanged.
        if (row.toObject().value("printcontent").toString() == sent.value("printcontent"))
            stored = row.toObject();
    }
    QVERIFY2(!stored.isEmpty(), "the new contract is listed with its print map unchanged");

    // Reopened: every view shows what was typed.
    PrintCommonObject engine;
    // Opening a stored contract goes the other way: the engine writes the print map's values back
    // into the template's fields, and the result is what the form is filled with.
    const QString refill = engine.getEditModelContent(fieldList, printMap);
    EleContractList_Model::ListData row = EleContractList_Model::ListData::fromMap(stored.toVariantMap());
    // The 0 makes the window host the fill-in form, where 1 makes it host the visual page. It
    // passes on the form's editSuccess, so the spy can listen to the window.
    EleContractDetailStackWidget window(0, &host);
    window.setContractData(refill, RecordId(), 0, row.id, row);
    QSignalSpy edited(&window, &EleContractDetailStackWidget::editSuccess);
    window.show();
    // Saved without touching a field. Whatever the reopened views failed to show would be missing
    // from this second request.
    window.fillInForm()->saveButton()->click();
    QTRY_COMPARE(edited.count(), 1);
    EleChoosePrintContractTypeWidget *second = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // The chooser of the first save may still be open, so it is left out by its pointer. If
        // another one has appeared, its uploads are waited for, or they would run on into the
        // checks that follow.
        if (auto *c = qobject_cast<EleChoosePrintContractTypeWidget *>(w); c && c != chooser)
            second = c;
    }
    if (second) {
        QSignalSpy again(second, &EleChoosePrintContractTypeWidget::pdfUploadsFinished);
        QTRY_COMPARE_WITH_TIMEOUT(again.count(), 1, 60000);
        QCOMPARE(again.first().first().toStringList(), QStringList());
    }
    QByteArray modifyBody;
    for (const standin::Request &r : m_server->requests()) {
        if (r.path == QStringLiteral("itcontract/modify"))
            modifyBody = r.body;
    }
    const QMap<QString, QString> resent = formOf(modifyBody);
    QCOMPARE(resent.value("id"), row.id.toString());
    // A change is addressed by the id alone. The type and the template box belong to a new
    // contract and must not be sent again.
    QVERIFY(!resent.contains("type") && !resent.contains("boxid"));
    const QVariantMap again = Model::jsonToMap(resent.value("printcontent"));
    // Compares the second print map with the first, key by key. The keys are chosen to cover typed
    // text, a built table, the city, the building number, a date, computed amounts, an amount in
    // capitals and a radio field; the key is printed when one of them was lost on the way through
    // the views.
    for (const QString &key : {QStringLiteral("house_address"), QStringLiteral("remark"), QStringLiteral("chanquan_common_table"),
                               QStringLiteral("maishou_name"), QStringLiteral("cityname"), QStringLiteral("loudonghao"),
                               QStringLiteral("sign_date"), QStringLiteral("hejia_num"), QStringLiteral("loan_money_num"),
                               QStringLiteral("agency_fee_word"), QStringLiteral("house_rent")})
        QVERIFY2(again.value(key) == printMap.value(key), qPrintable(key + ": " + again.value(key).toString()));

    // Printed: what was typed reads as typed.
    const QString html = QStringLiteral("<p>") + PrintCommonObject::startMarker + QStringLiteral("{\"key\":\"house_address\"}")
                         + PrintCommonObject::endMarker + QStringLiteral("</p><p>") + PrintCommonObject::startMarker
                         + QStringLiteral("{\"key\":\"remark\"}") + PrintCommonObject::endMarker + QStringLiteral("</p>");
    // Prints the print map of the second save, so the text has gone through storing and reopening
    // before it is compared with what was typed.
    auto document = engine.buildPrintDocument(html, again);
    QVERIFY2(document->toPlainText().contains(kTyped), qPrintable(document->toPlainText()));
    QVERIFY(document->toPlainText().contains(QStringLiteral("第二行")));

    // The contract's own document, printed to a PDF, shows every value the
    // form took, under the keys the form wrote.
    QTemporaryDir chosen;
    // From now on the question answers with a temporary folder. The function keeps a reference to
    // chosen, so it has to be replaced before that object is destroyed at the end of this test.
    EleChoosePrintContractTypeWidget::setFolderQuestion([&chosen](QWidget *) { return chosen.path(); });
    EleContractList_Model::ListData edited_row = row;
    // The row still holds the print map of the first save. It gets the one sent by the second, so
    // the PDF is made from the edited contract.
    edited_row.printcontent = resent.value("printcontent");
    EleChoosePrintContractTypeWidget printer(&host);
    printer.setContractListData(edited_row);
    // The list of documents arrives from the server after setContractListData returns, so
    // downloadPdf must not be called before it is there.
    QTRY_VERIFY(!printer.documents().isEmpty());
    QCOMPARE(printer.documents().first().value("name").toString(), QStringLiteral("委买合同"));
    printer.downloadPdf(0);
    const QString pdf = QDir(chosen.path()).filePath(QStringLiteral("委买合同_%1.pdf").arg(row.contractno));
    // The file's name is made of the document's name and the contract number. Its size is waited
    // for and not just its existence, since a file is created empty before it is written.
    QTRY_VERIFY2(QFileInfo(pdf).size() > 0, qPrintable(pdf));
    const QString printed = pdfTextWithoutSpaces(pdf);
    // (The text is read back as a reader's tool extracts it: the figures
    // right after a "%" or a Latin letter come back blank from the PDF's
    // fonts, so the values are checked where that does not bite.)
    const QStringList expected{
        QStringLiteral("出卖人（甲方）：A&B=C+D%,<b>x</b>"),
        QStringLiteral("身份证号：340104198001012345，电话：13800000001"),
        QStringLiteral("证件号码<b>x</b>"),
        QStringLiteral("身份证340104198001012346"),
        QStringLiteral("买受人（乙方）：王小明，身份证号：340104199001012345，电话：13900000001"),
        QStringLiteral("房屋坐落：合肥市蜀山区翡翠湖100%A&B=C+D%#"),
        // 片区 untouched: the first district of the template's choices, and its first area.
        QStringLiteral("<b>x</b>中文，3栋501室，建筑面积89.5平方米，片区：蜀山区三里庵"),
        QStringLiteral("房屋用途：住宅；是否出租：是否√"),
        QStringLiteral("155万元（大写：壹佰伍拾伍万元整；小写：1550000元），转让价1500000元（大写：壹佰伍拾万元整）"),
        QStringLiteral("付款方式：商业贷款；首付款700000元；贷款80万元（大写：捌拾万元整）"),
        QStringLiteral("贷款服务费300元"),
        QStringLiteral("税费承担：双方各自承担。"),
        QStringLiteral("中介服务费15500元（大写：壹万伍仟伍佰元整）"),
        // The date given to the new contract's view, not its default.
        QStringLiteral("签约日期：2026年10月01日"),
        QStringLiteral("补充条款："),
        QStringLiteral("第二行"),
    };
    // The price line adds up two fields: 150 and the decoration cost of 5 make 155, or 1550000
    // yuan, while the transfer price stays at the assessed 1500000.
    for (const QString &part : expected) {
        // NFKC turns full-width brackets and colons into their plain forms, so it does not matter
        // which of the two the PDF's text has. The expected parts are written without spaces
        // because the text was read without them.
        const QString wanted = part.normalized(QString::NormalizationForm_KC);
        QVERIFY2(printed.contains(wanted), qPrintable(wanted + QStringLiteral("\n---\n") + printed.left(1500)));
    }
    // The stored district already ends in 区, so a template that adds its own would print the
    // character twice.
    QVERIFY2(!printed.contains(QStringLiteral("蜀山区区")), "the district prints once");
    QVERIFY2(!printed.contains(QStringLiteral("______元（大写：______")), "no amount left blank");
    // Gives up the reference to the temporary folder and lets later tests start without a prepared
    // answer.
    EleChoosePrintContractTypeWidget::setFolderQuestion({});
}

// The right to change a contract is checked twice, by the form before it sends and by the server
// on its own. The form's check is tested first with no request allowed, then the server is called
// by hand.
void TestEleFillInForm::editNeedsTheRight()
{
    QVERIFY(startDemo(3, 20));
    const QString phone = m_company->invitedAccount().phone;
    QVERIFY(signInDemo(phone, false));
    QVERIFY(sessionCall(QStringLiteral("%1workcenter/joincompany").arg(serverRootUrl),
                        FormBody().add(QStringLiteral("companyid"), m_company->companyId())).success);
    EleContractList_Model::ListData row;
    // The contract belongs to somebody else: another agent signed it, and its store is 999. So
    // neither being its agent nor a right for the own store can let this user change it.
    row.id = idOf(9001);
    row.qianyuephone = QStringLiteral("13800000001");
    row.storeid = idOf(999);
    const QString fields = json(QVariantList{fieldItem(2, "S", "n", {{"key", "k"}, {"content", "x"}})});

    ScriptedAlerts alerts;
    const int before = m_server->requests().size();
    AddElectronicContractWidget form;
    form.setContractData(fields, RecordId(), 0, row.id, row);
    form.saveButton()->click();
    QCOMPARE(takeAlertText(alerts), QStringLiteral("您没有修改此Inkvale的权限，如需修改请联系管理员！"));
    // Waits for requests that may be on their way before counting them. Without the wait a request
    // sent by mistake might arrive after the comparison.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(m_server->requests().size(), before);
    // The refusal comes before the print map is built, so an empty map shows that the save stopped
    // at the right and not at a later step.
    QVERIFY(form.currentPrintMap().isEmpty());

    // The server refuses the same edit on its own.
    const SessionOutcome refused = sessionCall(api::itcontract_modify, FormBody().add(QStringLiteral("content"), QString())
                                                                           .add(QStringLiteral("printcontent"), QStringLiteral("{}"))
                                                                           .add(QStringLiteral("id"), 9001));
    QVERIFY(!refused.success);

    // Right 44 for the whole company lets the form send.
    UserMessage_DataSqlTable user;
    // The rights are read from the user's stored data, so writing them there is enough to change
    // what the next form allows. A range of 0 covers the whole company.
    QVERIFY(user.updateValue(QStringLiteral("userauth"),
                             QString::fromUtf8(QJsonDocument(QJsonArray{QJsonObject{
                                 {"name", "电子合同"}, {"content", QJsonArray{QJsonObject{{"id", 44}, {"selected", 1}, {"range", 0}}}}}})
                                                   .toJson(QJsonDocument::Compact))));
    AddElectronicContractWidget allowed;
    allowed.setContractData(fields, RecordId(), 0, row.id, row);
    allowed.saveButton()->click();
    // The save is found by its path: the form may ask for more beside it.
    QTRY_VERIFY(!m_server->requestsTo(QStringLiteral("itcontract/modify")).isEmpty());
    // Store right (range 1) of another store is refused again.
    QVERIFY(user.updateValue(QStringLiteral("userauth"),
                             QString::fromUtf8(QJsonDocument(QJsonArray{QJsonObject{
                                 {"name", "电子合同"}, {"content", QJsonArray{QJsonObject{{"id", 44}, {"selected", 1}, {"range", 1}}}}}})
                                                   .toJson(QJsonDocument::Compact))));
    AddElectronicContractWidget store;
    store.setContractData(fields, RecordId(), 0, row.id, row);
    store.saveButton()->click();
    // The 1 picks the second warning of the test, as the first was that of the form without the
    // right. The form in between was allowed to save and showed none.
    QCOMPARE(takeAlertText(alerts, 1), QStringLiteral("您没有修改此Inkvale的权限，如需修改请联系管理员！"));
}

// Who may change a stored contract, rule by rule.
void TestEleFillInForm::rightToModify_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<QString>("signer");      // the contract's signing agent
    QTest::addColumn<int>("storeid");         // the contract's store
    QTest::addColumn<int>("selected");        // item 44, -1: not in the list
    QTest::addColumn<int>("range");
    QTest::addColumn<bool>("allowed");
    const QString me = QStringLiteral("13800000003");
    const QString other = QStringLiteral("13900000009");
    // The signed-in user is an agent of store 1 with the phone me. Being the manager or the
    // signing agent is enough without item 44. Otherwise the item must be selected, and its range
    // decides: 0 for the company, 1 for the own store, and 2 does not allow it even in the own
    // store.
    QTest::newRow("a manager without item 44") << true << other << 2 << -1 << 0 << true;
    QTest::newRow("its signing agent without item 44") << false << me << 2 << -1 << 0 << true;
    QTest::newRow("item 44 for the company") << false << other << 2 << 1 << 0 << true;
    QTest::newRow("item 44 for the store, the own store") << false << other << 1 << 1 << 1 << true;
    QTest::newRow("item 44 for the store, another store") << false << other << 2 << 1 << 1 << false;
    QTest::newRow("item 44 for oneself") << false << other << 1 << 1 << 2 << false;
    QTest::newRow("item 44 not selected") << false << other << 1 << 0 << 0 << false;
    QTest::newRow("no item 44") << false << other << 1 << -1 << 0 << false;
}

void TestEleFillInForm::rightToModify()
{
    QFETCH(bool, manager);
    QFETCH(QString, signer);
    QFETCH(int, storeid);
    QFETCH(int, selected);
    QFETCH(int, range);
    QFETCH(bool, allowed);
    QVERIFY(startDemo(3, 20));
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    UserMessage_DataSqlTable user;
    // Replaces the signed-in user's data with one built for the row. The store and the phone have
    // to match the table, which counts on store 1 and on the number called me.
    const QJsonObject info{{"ismanager", manager}, {"storeid", 1}, {"phone", "13800000003"}, {"userid", 3}};
    QVERIFY(user.updateValue(QStringLiteral("init"), QString::fromUtf8(QJsonDocument(QJsonObject{{"companyid", 7}, {"userinfo", info}})
                                                                           .toJson(QJsonDocument::Compact))));
    // Item 43 is present in each row, selected and for the whole company. If the rule looked at
    // the first item and not for 44, the rows that must be refused would pass. A selected of -1
    // leaves 44 out of the list entirely.
    QJsonArray content{QJsonObject{{"id", 43}, {"selected", 1}, {"range", 0}}};
    if (selected >= 0)
        content.append(QJsonObject{{"id", 44}, {"selected", selected}, {"range", range}});
    QVERIFY(user.updateValue(QStringLiteral("userauth"),
                             QString::fromUtf8(QJsonDocument(QJsonArray{QJsonObject{{"name", "电子合同"}, {"content", content}}})
                                                   .toJson(QJsonDocument::Compact))));
    EleContractList_Model::ListData row;
    row.id = idOf(9001);
    row.qianyuephone = signer;
    row.storeid = idOf(storeid);
    QCOMPARE(AddElectronicContractWidget::userMayModify(row), allowed);
}

void TestEleFillInForm::failedSaveKeepsTheForm()
{
    QVERIFY(startDemo(3, 20));
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    // Replaces the server's answer to the add request with a refusal, so the save runs through the
    // form's checks and fails only at the end.
    m_server->setHandler(QStringLiteral("itcontract/add"), [](const standin::Request &) {
        return standin::Reply::envelope(405, QJsonValue(), QStringLiteral("服务器忙"));
    });
    AddElectronicContractWidget form;
    form.setContractData(json(QVariantList{fieldItem(2, "S", "n", {{"key", "k"}, {"content", "x"}})}), idOf(1), 0, RecordId(), {});
    QSignalSpy added(&form, &AddElectronicContractWidget::addSuccess);
    form.saveButton()->click();
    QTRY_VERIFY(m_ui->events.contains(QStringLiteral("warning:服务器忙")));
    // No success is reported, so an owner that closes the form on addSuccess leaves it open, and
    // the values are still there for another try.
    QCOMPARE(added.count(), 0);
    QCOMPARE(form.currentPrintMap().value("k").toString(), QStringLiteral("x"));
}

// A save refused by the server, an edit taken back, a second save: the
// contract sent is what the form shows now, no co-owner or amount of the
// first attempt left in it.
void TestEleFillInForm::saveAgainSendsOnlyWhatTheFormShows()
{
    QVERIFY(startDemo(3, 20));
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    m_server->setHandler(QStringLiteral("itcontract/add"), [](const standin::Request &) {
        return standin::Reply::envelope(405, QJsonValue(), QStringLiteral("服务器忙"));
    });
    const QVariantList buyers{QVariantMap{{"name", "王小明"}, {"phone", "13900000001"}, {"cer_type", "护照"}, {"cer_num", "E1"}, {"huji", "市区"}},
                              QVariantMap{{"name", "李共有"}, {"phone", "13900000002"}, {"cer_type", "护照"}, {"cer_num", "E2"}, {"huji", "市区"}}};
    // A drop-down whose second option brings a money sub-field. The content chooses that option
    // with 50, which is 500000 yuan in the first request.
    const QVariantMap supervise{{"key", "supervise"}, {"datalist", "不监管,监管<son>supervise_son"},
                                {"supervise_son", QVariantMap{{"name", "监管金额"}, {"key", "supervise_money"}, {"unit", 10000},
                                                              {"money", true}, {"input", "double"}}},
                                {"content", "{\"son_key\":\"supervise_son\",\"son_value\":\"50\",\"value\":\"监管\"}"}};
    AddElectronicContractWidget form;
    form.setContractData(json(QVariantList{fieldItem(10, "买卖双方", "买受人", {{"content", json(buyers)}}),
                                           fieldItem(14, "买卖双方", "资金监管", supervise)}),
                         idOf(1), 0, RecordId(), {});
    form.saveButton()->click();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("itcontract/add")).size(), 1);
    // Waits for the refusal to be shown, which means the first save is over. The edits below then
    // belong to the second one alone.
    QTRY_VERIFY(m_ui->events.contains(QStringLiteral("warning:服务器忙")));
    const QVariantMap first = Model::jsonToMap(m_server->requestsTo(QStringLiteral("itcontract/add")).first().field("printcontent"));
    QVERIFY(first.value("maishou_common_table").toString().contains(QStringLiteral("李共有")));
    QCOMPARE(first.value("supervise_money").toString(), QStringLiteral("500000"));

    // The co-owner deleted, supervision taken back.
    auto *coOwner = form.findChild<EleMaiShouPeopleItem *>();
    QVERIFY(coOwner);
    coOwner->findChild<QPushButton *>(QStringLiteral("pushButton_delete"))->click();
    // Index 0 is 不监管, which has no sub-field, so nothing in the form writes the supervised amount
    // any more.
    form.findChild<EleComboboxAndWindowsView *>()->comboboxIndex(0);
    // While a save is under way the form may be covered. The button is pressed again only when no
    // cover is shown, or the second click might not start a save.
    QTRY_VERIFY(onesend::noCoverShown(&form));
    form.saveButton()->click();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("itcontract/add")).size(), 2);
    const QVariantMap second = Model::jsonToMap(m_server->requestsTo(QStringLiteral("itcontract/add")).at(1).field("printcontent"));
    QCOMPARE(second.value("maishou_array_name").toString(), QStringLiteral("王小明"));
    QCOMPARE(second.value("supervise").toString(), QStringLiteral("不监管"));
    // With one buyer left there is no table, and without supervision no amount. A key may be
    // missing or empty, as both print nothing; what must not be there is the value of the first
    // request.
    for (const char *gone : {"maishou_common_table", "maishou_common_table_2", "supervise_money", "supervise_money_wan",
                             "supervise_money_word"})
        QVERIFY2(second.value(QLatin1String(gone)).toString().isEmpty(),
                 qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(gone), second.value(QLatin1String(gone)).toString())));
}

// 保存 pressed again while the contract is on its way stores it once.
void TestEleFillInForm::savePressedAgainSendsOnce()
{
    QVERIFY(startDemo(3, 20));
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    EleChoosePrintContractTypeWidget::setFolderQuestion([](QWidget *) { return QString(); });
    // Hands the form to a shared check as callbacks with the request's path and the success
    // signal. The signal is given by its SIGNAL text, so a renamed addSuccess would show up only
    // when the test runs and not when it is compiled.
    onesend::Action save;
    save.name = QStringLiteral("fill-in form");
    save.path = QStringLiteral("itcontract/add");
    save.open = [](QWidget *host) -> QWidget * {
        auto *form = new AddElectronicContractWidget(host);
        form->setContractData(json(QVariantList{fieldItem(2, "S", "n", {{"key", "k"}, {"content", "x"}})}), idOf(1), 0, RecordId(), {});
        return form;
    };
    save.button = [](QWidget *page) { return static_cast<AddElectronicContractWidget *>(page)->saveButton(); };
    save.successSignal = SIGNAL(addSuccess());
    save.tips = 0;
    ONESEND_VERIFY(*m_server, save);
    EleChoosePrintContractTypeWidget::setFolderQuestion({});
}

// A stored contract answered without its row still ends the form's work:
// the owner closes it, only no print chooser opens.
void TestEleFillInForm::storedWithoutARowStillCloses()
{
    QVERIFY(startDemo(3, 20));
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    // Answers with success but without data. The form has to treat the change as done and must not
    // rely on a row being in the answer.
    m_server->setHandler(QStringLiteral("itcontract/modify"), [](const standin::Request &) {
        return standin::Reply::envelope(200, QJsonValue(), QStringLiteral("修改成功"));
    });
    // Notes the windows that are open already, because choosers left by earlier tests may be among
    // them. Only a window that was not there before counts against the form.
    QSet<QWidget *> before;
    for (QWidget *w : QApplication::topLevelWidgets())
        before << w;
    EleContractList_Model::ListData row;
    row.id = idOf(9001);
    AddElectronicContractWidget form;
    form.setContractData(json(QVariantList{fieldItem(2, "S", "n", {{"key", "k"}, {"content", "x"}})}), RecordId(), 0, row.id, row);
    QSignalSpy edited(&form, &AddElectronicContractWidget::editSuccess);
    QSignalSpy added(&form, &AddElectronicContractWidget::addSuccess);
    form.saveButton()->click();
    QTRY_COMPARE(edited.count(), 1);
    // A stored contract reports editSuccess and not addSuccess, so an owner can tell the two apart
    // by the signal.
    QCOMPARE(added.count(), 0);
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(before.contains(w) || !qobject_cast<EleChoosePrintContractTypeWidget *>(w));
}

void TestEleFillInForm::visualWindowHostsTheVisualPage()
{
    TempAppRoot root;
    // With 1 the window takes the text as HTML for the visual page and builds no fill-in form, so
    // fillInForm() returns null. Callers have to know the kind before they use either of the two.
    EleContractDetailStackWidget window(1);
    window.setContractData(QStringLiteral("<p>x</p>"), RecordId(), 0, idOf(5), {});
    QVERIFY(!window.fillInForm());
    QVERIFY(window.visualPage());
    QVERIFY(window.visualPage()->document()->toPlainText().contains(QStringLiteral("x")));
}

// Creates the application object and runs the slots. The class with Q_OBJECT is defined in a
// source file and not in a header, so the moc output has to be included after it, or its meta
// object would be missing at link time.
QTEST_MAIN(TestEleFillInForm)
#include "tst_elefillinform.moc"
