#include "econtract/CustomEleContractData_Model.h"
#include "TestIds.h"
#include "econtract/EleContractToolItem_Model.h"
#include "econtract/Eletemplate_MoreChoose_ToolsWidget.h"
#include "econtract/Tools_MoreChoose_Widgets.h"
#include "DetailDemoFixture.h"
#include "DemoStandin.h"
#include "widgets/ScriptedAlerts.h"
#include "EleAlertText.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "widgets/controls/CustomComboBox.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QNetworkProxy>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using AddContent = CustomEleContractData_Model::AddContent;

namespace {

// Clicks the editor's submit button and returns what `submit` carried. The slot runs during
// `click()`, so `out` is filled before the return; if the editor refuses, a default `AddContent`
// comes back. The connection captures a local by reference and stays on the editor, so an editor
// is passed in here only once.
AddContent submitted(Tools_MoreChoose_EditorBase &editor)
{
    AddContent out;
    QObject::connect(&editor, &Tools_MoreChoose_EditorBase::submit, [&out](const AddContent &c) { out = c; });
    editor.submitButton()->click();
    return out;
}

} // namespace

class TestEleChoiceGroups : public QObject, public DetailDemoFixture
{
    Q_OBJECT
private slots:
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
    void toolGroupsModel();
    void inputEditor();
    void dateAndFixedEditors();
    void rowShowsKind();
    void groupPageRefusals();
    void groupStoredAndChanged();
    void keysMadeInOneSecondDiffer();
    void standinRefusesAGroupWithoutChoices();
    void doubleClickDeletesOneChoice();
};

// The reply deliberately mixes in values that are not objects: "skip" beside the group and 5
// beside its item. Both are passed over, leaving one group with one item.
void TestEleChoiceGroups::toolGroupsModel()
{
    const QJsonArray reply{QJsonObject{{"id", 3}, {"name", "单选"}, {"issys", false},
                                       {"content", QJsonArray{QJsonObject{{"id", 7}, {"name", "违约金"}, {"count", 2}, {"data", "{}"}}, 5}}},
                           "skip"};
    EleContractToolItem_Model model(reply);
    QCOMPARE(model.list.size(), 1);
    QCOMPARE(model.list.first().items.size(), 1);
    // The item carries no group id of its own in the reply; it gets 3 from the group around it.
    QCOMPARE(model.list.first().items.first().groupId, idOf(3));
    QCOMPARE(model.list.first().items.first().count, 2);
    // A reply that is an object instead of an array gives an empty list.
    EleContractToolItem_Model none(QJsonObject{{"id", 1}});
    QVERIFY(none.list.isEmpty());
}

// Covers a new choice, a unit that loses its meaning, an edited stored choice and a refused title,
// with a new editor for each so no state carries over.
void TestEleChoiceGroups::inputEditor()
{
    TempAppRoot root;
    {
        Tools_MoreChoose_InputTextEdit_Widget editor;
        editor.setData(AddContent());
        // The title holds characters that form encoding treats specially and a `%1` that
        // `QString::arg` would replace; it has to come out unchanged.
        editor.nameEdit()->setText(QStringLiteral("首付 A&B=C+D% %1"));
        const AddContent made = submitted(editor);
        QCOMPARE(made.type, 2);
        QCOMPARE(made.name, QStringLiteral("首付 A&B=C+D% %1"));
        QVERIFY(!made.money);
        QCOMPARE(made.unit, 1);
        QCOMPARE(made.input, QString());
        // Empty content has no key, so the editor makes one. Its full shape is checked in
        // keysMadeInOneSecondDiffer.
        QVERIFY(made.key.contains(QLatin1Char('_')));
    }
    {
        // 万元 chosen, then money switched off again: the unit is dropped.
        Tools_MoreChoose_InputTextEdit_Widget editor;
        editor.setData(AddContent());
        editor.nameEdit()->setText(QStringLiteral("x"));
        editor.findChild<QRadioButton *>(QStringLiteral("radioButton_money_ture"))->click();
        // `isHidden()` is asked because the editor itself is never shown: `isVisible()` would be
        // false here whatever the money switch did.
        QVERIFY(!editor.findChild<QWidget *>(QStringLiteral("widget_unit"))->isHidden());
        editor.findChild<QRadioButton *>(QStringLiteral("radioButton_unit_wan"))->click();
        editor.findChild<QRadioButton *>(QStringLiteral("radioButton_money_false"))->click();
        const AddContent made = submitted(editor);
        QCOMPARE(made.unit, 1);
        QVERIFY(!made.money);
    }
    {
        // Editing a stored choice may change only what the user touched. The key has to survive
        // above all, and `title`, which this test never edits, must be carried through as well.
        AddContent stored;
        stored.type = 2;
        stored.name = QStringLiteral("定金");
        stored.key = QStringLiteral("1_2_3");
        stored.money = true;
        stored.unit = 10000;
        stored.input = QStringLiteral("double");
        stored.title = QStringLiteral("kept");
        Tools_MoreChoose_InputTextEdit_Widget editor;
        editor.setData(stored);
        QVERIFY(!editor.findChild<QWidget *>(QStringLiteral("widget_unit"))->isHidden());
        QVERIFY(editor.findChild<QRadioButton *>(QStringLiteral("radioButton_unit_wan"))->isChecked());
        editor.nameEdit()->setText(QStringLiteral("定金2"));
        const AddContent made = submitted(editor);
        QCOMPARE(made.key, QStringLiteral("1_2_3"));
        QCOMPARE(made.unit, 10000);
        QCOMPARE(made.input, QStringLiteral("double"));
        QCOMPARE(made.title, QStringLiteral("kept"));
    }
    // No title, and a title of blanks alone, are refused alike.
    for (const QString &title : {QString(), QStringLiteral(" \u3000\t")}) {
        // Alerts and editor are made anew for each title, so alert 0 belongs to the title under
        // test. U+3000 is the ideographic space, which has to count as blank just like a plain
        // space or a tab.
        ScriptedAlerts alerts;
        Tools_MoreChoose_InputTextEdit_Widget editor;
        editor.nameEdit()->setText(title);
        // The spy must be in place before the click; it proves that a refusal shows the alert and
        // emits nothing.
        QSignalSpy spy(&editor, &Tools_MoreChoose_EditorBase::submit);
        editor.submitButton()->click();
        QCOMPARE(takeAlertText(alerts, 0), QStringLiteral("请填写标题"));
        QCOMPARE(spy.count(), 0);
    }
}

void TestEleChoiceGroups::dateAndFixedEditors()
{
    TempAppRoot root;
    // Text that is no number and an empty field both end up as "0" in `default_data`, so a stored
    // date choice has a number of days either way.
    for (const QString &days : {QStringLiteral("abc"), QString()}) {
        Tools_MoreChoose_DateChoose_Widget editor;
        editor.setData(AddContent());
        editor.nameEdit()->setText(QStringLiteral("交房日"));
        editor.findChild<QLineEdit *>(QStringLiteral("lineEdit_days"))->setText(days);
        const AddContent made = submitted(editor);
        QCOMPARE(made.type, 5);
        QCOMPARE(made.default_data, QStringLiteral("0"));
    }
    // The choice without input goes through the same name field and submit button, and is told
    // apart by type 0.
    Tools_MoreChoose_NoInput_Widget fixed;
    fixed.setData(AddContent());
    fixed.nameEdit()->setText(QStringLiteral("不约定"));
    QCOMPARE(submitted(fixed).type, 0);
}

// The row's title is the name followed by a label for the kind. Markup in the name stays literal,
// type 5 adds its label, and type 9 adds none. Calling `setData` again replaces the title, so the
// earlier label does not linger.
void TestEleChoiceGroups::rowShowsKind()
{
    Tools_MoreChoose_ItemView row;
    AddContent content;
    content.name = QStringLiteral("<b>x</b>");
    content.type = 5;
    row.setData(content);
    QCOMPARE(row.titleButton()->text(), QStringLiteral("<b>x</b>【时间选择项】"));
    content.type = 9;
    row.setData(content);
    QCOMPARE(row.titleButton()->text(), QStringLiteral("<b>x</b>"));
}

// Walks through the checks the page makes before it sends a group: a group picked, then a title,
// then at least one choice. Each step supplies just what the last alert asked for, so the alert
// index rises from 0 to 2 in that order.
void TestEleChoiceGroups::groupPageRefusals()
{
    QVERIFY(startDemo(3, 10));
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    // The handler has to be set before the page is built, because the page asks for the groups
    // without being told to.
    m_server->setHandler(QStringLiteral("itcontract/toolsgroupposts"), [](const standin::Request &) {
        return standin::Reply::envelope(405, QJsonValue(), QStringLiteral("忙"));
    });
    ScriptedAlerts alerts;
    Eletemplate_MoreChoose_ToolsWidget page;
    // The refused list request is reported through the UI only after its reply arrives, hence the
    // wait. The group box is then still without a group, which the next click relies on.
    QTRY_VERIFY(m_ui->events.contains(QStringLiteral("warning:忙")));
    page.submitButton()->click();
    QCOMPARE(takeAlertText(alerts, 0), QStringLiteral("请选择组"));
    // Hands the page a group list directly, since the server refuses to give one. The next submit
    // passes the group check without any selection being made here.
    page.dealGroupData(QJsonArray{QJsonObject{{"id", 1}, {"name", "组"}}});
    page.submitButton()->click();
    QCOMPARE(takeAlertText(alerts, 1), QStringLiteral("请填写标题"));
    page.nameEdit()->setText(QStringLiteral("t"));
    page.submitButton()->click();
    QCOMPARE(takeAlertText(alerts, 2), QStringLiteral("请添加至少一个选择项"));
    // A deleted row leaves the list.
    AddContent row;
    row.name = QStringLiteral("a");
    page.addItemView(row, nullptr);
    QCOMPARE(page.rows().size(), 1);
    // Emitting the row's signal takes the place of its delete button. The page drops the row from
    // `rows()` during the emit, so no waiting is needed.
    emit page.rows().first()->deleteItem();
    QCOMPARE(page.rows().size(), 0);
}

// Takes a group through its whole life: built and sent with `toolsadd`, found again in the group
// list, reopened, and sent with `toolsmodify`. The second request must carry the keys of the
// first.
void TestEleChoiceGroups::groupStoredAndChanged()
{
    QVERIFY(startDemo(3, 10));
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    // Held by pointer because a second page replaces this one halfway through the test.
    auto page = std::make_unique<Eletemplate_MoreChoose_ToolsWidget>();
    EleContractToolItem_Model::ItemData fresh;
    // An item without an id makes the page add a new group on submit; the stored item used later
    // has one, and the same button then modifies.
    page->setGroupData(fresh);
    // The group list comes from the server, so index 2 exists only once its three entries have
    // arrived.
    QTRY_COMPARE(page->groupBox()->count(), 3);
    page->groupBox()->setCurrentIndex(2);
    // The title mixes characters with a meaning in form bodies, JSON strings, `QString::arg` and
    // rich text, so a missing escape in any of these steps would change it.
    const QString title = QStringLiteral("违约 A&B=C+D% #\"%1\" <b>中</b>");
    page->nameEdit()->setText(title);
    page->requiredButton()->setChecked(true);
    AddContent fixed;
    fixed.type = 0;
    fixed.name = QStringLiteral("不约定");
    fixed.key = QStringLiteral("k0");
    AddContent money;
    money.type = 2;
    money.name = QStringLiteral("金额");
    money.key = QStringLiteral("k2");
    money.money = true;
    AddContent date;
    date.type = 5;
    date.name = QStringLiteral("日期");
    date.key = QStringLiteral("k5");
    // A choice of type 9, without a key. It must still be sent with the others even though the
    // page has no label or extra keys to offer for it.
    AddContent odd;
    odd.type = 9;
    odd.name = QStringLiteral("其他");
    for (const AddContent &row : {fixed, money, date, odd})
        page->addItemView(row, nullptr);
    // Connected before the click, so the success signal cannot be missed; the save itself finishes
    // later.
    QSignalSpy done(page.get(), &Eletemplate_MoreChoose_ToolsWidget::operateSuccess);
    page->submitButton()->click();
    QTRY_COMPARE(done.count(), 1);
    // Found by its path: a list the page reloads may come after it.
    const QList<standin::Request> adds = m_server->requestsTo(QStringLiteral("itcontract/toolsadd"));
    QCOMPARE(adds.size(), 1);
    const standin::Request added = adds.first();
    QCOMPARE(added.field(QStringLiteral("name")), title);
    const QVariantMap data = CustomEleContractData_Model::jsonToMap(added.field(QStringLiteral("data")));
    QCOMPARE(data.value("replace").toString(), QStringLiteral("__________"));
    const QVariantList keys = data.value("keys").toList();
    // Seven entries, indexes 0 to 6. Index 3 is one of the extra keys derived from the money row's
    // `k2`, and the last one is the blank date, so the type 9 row puts nothing after it. All four
    // rows are nevertheless in `all_choose_list`.
    QCOMPARE(keys.size(), 1 + 1 + 3 + 2);
    QCOMPARE(keys.at(3).toMap().value("key").toString(), QStringLiteral("k2_word"));
    QCOMPARE(keys.at(6).toMap().value("replace").toString(), QStringLiteral("  年 月 日"));
    const QVariantMap addcontent = data.value("addcontent").toMap();
    QCOMPARE(addcontent.value("type").toInt(), 19);
    QCOMPARE(addcontent.value("title").toString(), QStringLiteral("单选展开框"));
    QVERIFY(addcontent.value("required").toBool());
    QCOMPARE(addcontent.value("all_choose_list").toList().size(), 4);
    const QString groupKey = data.value("key").toString();

    // Stored: the groups list it; changing it keeps every key.
    const SessionOutcome listed = sessionCall(api::itcontract_toolsgroupposts);
    QVERIFY(listed.success);
    EleContractToolItem_Model model(listed.data);
    EleContractToolItem_Model::ItemData stored;
    for (const auto &group : model.list)
        for (const auto &item : group.items)
            if (item.name == title)
                stored = item;
    // The loops leave `stored` untouched when no title matches, so a valid id shows that the group
    // was found.
    QVERIFY(stored.id.isValid());
    // The new page is built before the assignment destroys the old one, so for a moment both
    // exist.
    page = std::make_unique<Eletemplate_MoreChoose_ToolsWidget>();
    page->setGroupData(stored);
    // Rows and the required flag come from the stored item and are there at once. The group can be
    // selected only when the list has been loaded, so that check waits.
    QCOMPARE(page->rows().size(), 4);
    QVERIFY(page->requiredButton()->isChecked());
    QTRY_COMPARE(page->groupBox()->currentIndex(), 2);
    QSignalSpy changed(page.get(), &Eletemplate_MoreChoose_ToolsWidget::operateSuccess);
    page->submitButton()->click();
    QTRY_COMPARE(changed.count(), 1);
    const QList<standin::Request> modifies = m_server->requestsTo(QStringLiteral("itcontract/toolsmodify"));
    QCOMPARE(modifies.size(), 1);
    const standin::Request modified = modifies.first();
    QCOMPARE(modified.field(QStringLiteral("id")), stored.id.toString());
    const QVariantMap again = CustomEleContractData_Model::jsonToMap(modified.field(QStringLiteral("data")));
    QCOMPARE(again.value("key").toString(), groupKey);
    // Index 1 is the money row, the second one added; this also shows that the order of the rows
    // was kept.
    QCOMPARE(again.value("addcontent").toMap().value("all_choose_list").toList().at(1).toMap().value("key").toString(),
             QStringLiteral("k2"));
}

// Rows added one after another and the group saved at once are each filed
// under a key of their own: a template reads a row's value by its key.
void TestEleChoiceGroups::keysMadeInOneSecondDiffer()
{
    QVERIFY(startDemo(3, 10));
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    Eletemplate_MoreChoose_ToolsWidget page;
    // An empty item means a new group, so the page makes the group's own key when it is saved.
    page.setGroupData({});
    QTRY_COMPARE(page.groupBox()->count(), 3);
    page.nameEdit()->setText(QStringLiteral("违约金"));
    QStringList keys;
    for (const QString &name : {QStringLiteral("不约定"), QStringLiteral("约定"), QStringLiteral("另议")}) {
        Tools_MoreChoose_NoInput_Widget editor;
        editor.setData({});
        editor.findChild<QLineEdit *>(QStringLiteral("lineEdit_name"))->setText(name);
        const AddContent row = submitted(editor);
        keys << row.key;
        page.addItemView(row, nullptr);
    }
    QSignalSpy done(&page, &Eletemplate_MoreChoose_ToolsWidget::operateSuccess);
    page.submitButton()->click();
    QTRY_COMPARE(done.count(), 1);
    const QList<standin::Request> adds = m_server->requestsTo(QStringLiteral("itcontract/toolsadd"));
    QCOMPARE(adds.size(), 1);
    // The group's key joins the three row keys, since all four have to differ from each other.
    keys << CustomEleContractData_Model::jsonToMap(adds.first().field(QStringLiteral("data"))).value("key").toString();
    // Three runs of digits joined by underscores: "1_2_3" matches, while "k0" or a key with an
    // empty part does not.
    const QRegularExpression shape(QStringLiteral("^\\d+_\\d+_\\d+$"));
    for (const QString &key : keys)
        QVERIFY2(shape.match(key).hasMatch(), qPrintable(key));
    // A set drops duplicates, so two equal keys among the four would make it 3 against 4.
    QCOMPARE(QSet<QString>(keys.cbegin(), keys.cend()).size(), keys.size());
}

// What the page never sends is not stored either.
void TestEleChoiceGroups::standinRefusesAGroupWithoutChoices()
{
    QVERIFY(startDemo(3, 10));
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    const SessionOutcome listed = sessionCall(api::itcontract_toolsgroupposts);
    QVERIFY(listed.success);
    // Uses a group the server really lists, so that an unknown group cannot be the reason for the
    // refusal.
    const int group = listed.data.toArray().first().toObject().value("id").toInt();
    const QString empty = QStringLiteral("{\"addcontent\":{\"all_choose_list\":[],\"type\":19},\"key\":\"1_2_3\",\"name\":\"t\"}");
    const SessionOutcome added = sessionCall(api::itcontract_toolsadd,
                                             FormBody().add("gid", group).add("name", "t").add("data", empty));
    QVERIFY(!added.success);
    QCOMPARE(added.message, QStringLiteral("请添加至少一个选择项"));
    // Works on a copy, because `replace` changes the string it is called on. "[]" occurs once in
    // the text, so just the choice list is filled.
    const QString one = QString(empty).replace(QStringLiteral("[]"), QStringLiteral("[{\"key\":\"1_2_4\",\"name\":\"a\",\"type\":0}]"));
    // The same request with one choice is accepted, which pins the refusal above on the empty
    // list. It also supplies an id for the modify call below.
    const SessionOutcome stored = sessionCall(api::itcontract_toolsadd, FormBody().add("gid", group).add("name", "t").add("data", one));
    QVERIFY2(stored.success, qPrintable(stored.message));
    const SessionOutcome emptied = sessionCall(api::itcontract_toolsmodify,
                                               FormBody().add("id", stored.data.toObject().value("id").toInt())
                                                   .add("gid", group).add("name", "t").add("data", empty));
    QVERIFY(!emptied.success);
    QCOMPARE(emptied.message, QStringLiteral("请添加至少一个选择项"));
}

// A double click on a choice's delete button deletes that choice, not the
// one that moves up into its place.
void TestEleChoiceGroups::doubleClickDeletesOneChoice()
{
    QVERIFY(startDemo(3, 10));
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    Eletemplate_MoreChoose_ToolsWidget page;
    QTRY_VERIFY(page.groupBox()->count() > 0);
    page.resize(600, 700);
    for (const QString &name : {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")}) {
        AddContent row;
        row.name = name;
        row.key = name;
        page.addItemView(row, nullptr);
    }
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *first = page.rows().at(0)->findChild<QPushButton *>(QStringLiteral("pushButton_delete"));
    auto *second = page.rows().at(1)->findChild<QPushButton *>(QStringLiteral("pushButton_delete"));
    // Taken in screen coordinates before the click, since the first row is gone afterwards and the
    // second press lands on the same spot.
    const QPoint where = first->mapToGlobal(first->rect().center());
    QTest::mouseClick(first, Qt::LeftButton);
    QCOMPARE(page.rows().size(), 2);
    // The layout moves the remaining rows later, through the event loop. Sending the second press
    // earlier would miss the case under test, a new button under an unmoved pointer.
    QTRY_COMPARE(second->mapToGlobal(second->rect().center()), where);
    // The second press of the double click, given to the widget now there.
    QWidget *target = page.childAt(page.mapFromGlobal(where));
    QVERIFY(target);
    const QPoint local = target->mapFromGlobal(where);
    // Built by hand because the two presses of this double click reach different widgets;
    // `QTest::mouseDClick` would give both to the same one.
    QMouseEvent twice(QEvent::MouseButtonDblClick, local, where, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &twice);
    QMouseEvent release(QEvent::MouseButtonRelease, local, where, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    QCOMPARE(page.rows().size(), 2);
    // Of the three rows only the first has gone: the second one has moved up and survived the
    // press.
    QCOMPARE(page.rows().first()->getData().name, QStringLiteral("乙"));
}

// The class is declared in a .cpp file, so its moc output has to be included below for `Q_OBJECT`
// to link.
QTEST_MAIN(TestEleChoiceGroups)
#include "tst_elechoicegroups.moc"
