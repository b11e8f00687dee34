#include "econtract/AddElectronicContractWidget.h"
#include "TestIds.h"
#include "econtract/AddVisualizationEleContractWidget.h"
#include "econtract/EleMoreChooseWidget.h"
#include "econtract/AddVisualizationEleInputWidget.h"
#include "econtract/CustomEleContractData_Model.h"
#include "econtract/EleComboboxAndWindowsView.h"
#include "econtract/EleChoosePrintContractTypeWidget.h"
#include "econtract/EleContractDetailStackWidget.h"
#include "econtract/EleContractListWidget.h"
#include "econtract/EleContractSetWidget.h"
#include "econtract/EleTextViews.h"
#include "econtract/ElectricContractMainPageWidget.h"
#include "econtract/EleContractTemplateSetWidget.h"
#include "widgets/controls/MoreTipChooseWidget.h"
#include "econtract/PrintCommonObject.h"
#include "DetailDemoFixture.h"
#include "DemoStandin.h"
#include "EleAlertText.h"
#include "EleFormFields.h"
#include "KeyboardKit.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/media/CustomTextEdit.h"
#include "widgets/certificates/EleContractCertificatePhotosWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/popups/PopupHosts.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include "econtract/EleDateViews.h"
#include "econtract/EleDongHaoAndRoomNumView.h"
#include "widgets/pickers/CustomDateChooseWidghet.h"

#include <QRadioButton>
#include <QtTest>

namespace {

using Model = CustomEleContractData_Model;
using Data = Model::Data;

QString compact(const QVariantMap &map)
{
    return QString::fromUtf8(QJsonDocument::fromVariant(map).toJson(QJsonDocument::Compact));
}

// One field block of a template: the field's key and its tool record.
QString block(const QString &key, const QVariantMap &tool, const QVariantMap &more = {})
{
    QVariantMap field{{"key", key}, {"replace", ""}, {"auto_entry", false}, {"addcontent", tool}};
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        field.insert(it.key(), it.value());
    return PrintCommonObject::startMarker + compact(field) + PrintCommonObject::endMarker;
}

// The sub-field of the loan option of a payment drop-down: an amount in 万.
QVariantMap subFieldTool()
{
    return {{"name", "贷款额"}, {"key", "loan_amount"}, {"unit", 10000}, {"money", true}, {"input", "double"},
            {"show_txt", "贷<value>万元"}};
}

QVariantMap priceTool()
{
    return {{"type", 2}, {"key", "price"}, {"name", "成交价"}, {"money", true}, {"unit", 10000}, {"input", "double"}};
}

// A price shown as 万, capitals and figures from one input, and a name.
QString priceTemplate()
{
    return QStringLiteral("<p>价款%1万元（大写：%2；小写：%3元）</p><p>甲方：%4</p>")
        .arg(block("price_wan", priceTool()), block("price_word", priceTool()), block("price", priceTool()),
             block("party", {{"type", 2}, {"key", "party"}, {"name", "甲方"}, {"required", true}}));
}


// The text the document shows on the current field's red.
QString markedText(QTextEdit *edit)
{
    QString marked;
    for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().background().color() == QColor(241, 80, 68))
                marked += it.fragment().text();
    return marked;
}


// The box filled on its document among a kind's packages (0 sale, 1 rent)
// and its template; false when the server offers none.
bool visualTemplateOf(int kind, int *box, QString *html)
{
    const SessionOutcome boxes = sessionCall(api::itcontract_boxposts, FormBody().add(QStringLiteral("type"), kind));
    if (!boxes.success)
        return false;
    for (const QJsonValue &row : boxes.data.toArray()) {
        if (row.toObject().value("lookadd").toInt() == 1) {
            *box = row.toObject().value("id").toInt();
            *html = row.toObject().value("html").toArray().first().toObject().value("name").toString();
        }
    }
    return *box > 0;
}

// A name, a sign date (today by default), a choice with a date option and a
// remark, in that order.
QString datesTemplate()
{
    const QVariantMap date{{"type", 5}, {"key", "sign_date"}, {"name", "签约日期"}, {"default_data", "0"}};
    const QVariantMap choice{{"type", 19}, {"key", "handover"}, {"name", "交房"},
                             {"all_choose_list", QVariantList{QVariantMap{{"type", 0}, {"key", "handover_now"}, {"name", "即时"}},
                                                              QVariantMap{{"type", 5}, {"key", "handover_day"}, {"name", "约定日期"},
                                                                          {"default_data", "0"}}}}};
    return QStringLiteral("<p>甲方：%1</p><p>签约日期：%2</p><p>交房：%3</p><p>备注：%4</p>")
        .arg(block("party", {{"type", 2}, {"key", "party"}, {"name", "甲方"}}), block("sign_date", date),
             block("handover", choice), block("remark", {{"type", 2}, {"key", "remark"}, {"name", "备注"}}));
}

// Picks day in a date view's pop-up, as the user does.
void pickDate(EleDateChooseView *view, const QString &day)
{
    view->dateChoose();
    auto *chooser = view->findChild<CustomDateChooseWidghet *>();
    QVERIFY(chooser);
    emit chooser->resultDate(day);
}

// The date view the panel shows: the field's own or, in a choice, the
// date option's, chosen.
EleDateChooseView *shownDate(addVisualizationEleInputWidget *panel)
{
    if (auto *date = qobject_cast<EleDateChooseView *>(panel->currentView()))
        return date;
    if (auto *choice = qobject_cast<EleMoreChooseWidget *>(panel->currentView()))
        return qobject_cast<EleDateChooseView *>(choice->optionInputs().value(1));
    return nullptr;
}

QLineEdit *shownLine(addVisualizationEleInputWidget *panel)
{
    auto *view = qobject_cast<EleLineEditView *>(panel->currentView());
    return view ? view->input() : nullptr;
}

} // namespace

class TestEleVisual : public QObject, public DetailDemoFixture
{
    Q_OBJECT
private slots:
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
    void valuesAndDerivedKeys_data();
    void valuesAndDerivedKeys();
    void refusedFieldTakesTheKeyboard_data();
    void refusedFieldTakesTheKeyboard();
    void panelSteps();
    void returnContinuesFromEveryFieldButText_data();
    void returnContinuesFromEveryFieldButText();
    void panelFieldStandsBetweenArrowsAndContinue();
    void subFieldOpensItsInputInThePanel();
    void oneInputRendersThreeWays();
    void panelStandsBelowTheDocumentInItsWindow();
    void saveTakesTheOpenPanelsInput();
    void choiceAmountsTakeOnlyNumbers_data();
    void choiceAmountsTakeOnlyNumbers();
    void escapeAsksBeforeDroppingTheValuesTyped_data();
    void escapeAsksBeforeDroppingTheValuesTyped();
    void pickedDateStaysWhenLookedAtAgain_data();
    void pickedDateStaysWhenLookedAtAgain();
    void savedContractComesBack();
    void passingAFieldKeepsItsSavedValue();
    void demoChoicesFindTheirSubFields();
    void editRights();
    void editRightsByRole_data();
    void editRightsByRole();
    void detailWindowTabs();
    void homeOpensTheVisualPage();
    void keyboardStaysInThePanelOnTheRealPage();
    void doublePressSendsOnce_data();
    void doublePressSendsOnce();
};

void TestEleVisual::valuesAndDerivedKeys_data()
{
    QTest::addColumn<QVariantMap>("tool");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QVariantMap>("expected");
    QTest::addColumn<QStringList>("absent");

    const QVariantMap combo{{"type", 3}, {"key", "use"}, {"datalist", "住宅,商业,其他"}, {"last_add", true}};
    QVariantMap typed = priceTool();
    typed["content"] = "15";
    QTest::newRow("15 万") << typed << false
                          << QVariantMap{{"price", "150000"}, {"price_wan", "15"}, {"price_word", "壹拾伍万元整"},
                                         {"price_editdata", "15"}} << QStringList();
    QVariantMap loose = priceTool();
    loose.remove("input");
    loose["content"] = "1.23456";
    QTest::newRow("rounded yuan") << loose << false << QVariantMap{{"price", "12346"}, {"price_editdata", "1.23456"}}
                                  << QStringList();
    QVariantMap empty = priceTool();
    QTest::newRow("empty amount") << empty << false << QVariantMap{{"price", "0"}, {"price_wan", "0"}, {"price_word", ""}}
                                  << QStringList();
    QVariantMap yuan{{"type", 2}, {"key", "fee"}, {"money", true}, {"content", "150000"}};
    QTest::newRow("yuan amount") << yuan << false << QVariantMap{{"fee", "150000"}, {"fee_wan", "15"}} << QStringList();
    QVariantMap date{{"type", 5}, {"key", "sign"}, {"default_data", "10000"}, {"content", "2024-03-05"}};
    QTest::newRow("date") << date << true
                          << QVariantMap{{"sign", "2024-03-05"}, {"sign_word", "2024年03月05日"}, {"sign_editdata", "2024-03-05"}}
                          << QStringList();
    QVariantMap noDate{{"type", 5}, {"key", "sign"}, {"default_data", "10000"}};
    QTest::newRow("no date") << noDate << true << QVariantMap{{"sign", ""}, {"sign_word", ""}, {"sign_editdata", ""}}
                             << QStringList();
    QVariantMap option = combo;
    option["content"] = "{\"normal\":\"商业\"}";
    QTest::newRow("option") << option << false
                            << QVariantMap{{"use", "商业"}, {"use_choose_fill", "商业"}, {"use_add", ""}} << QStringList();
    QVariantMap added = combo;
    added["content"] = "{\"extra_add\":\"A&B 自建房\"}";
    QTest::newRow("added text") << added << false
                                << QVariantMap{{"use", "其他"}, {"use_add", "A&B 自建房"}, {"use_choose_fill", "A&B 自建房"}}
                                << QStringList();
    QVariantMap plain = combo;
    plain["last_add"] = false;
    plain["content"] = "{\"normal\":\"住宅\"}";
    QTest::newRow("no added text") << plain << false << QVariantMap{{"use", "住宅"}}
                                   << QStringList{"use_add", "use_choose_fill"};
    QVariantMap cancelled = combo;
    cancelled["datalist"] = "请选择,住宅,商业,其他";
    cancelled["content"] = "{\"normal\":\"\"}";
    QTest::newRow("drop-down cancelled") << cancelled << false
                                         << QVariantMap{{"use", ""}, {"use_add", ""}, {"use_choose_fill", ""}}
                                         << QStringList();
    QVariantMap payment{{"type", 14}, {"key", "pay"}, {"datalist", "现金,贷款<son>loan,其他"},
                        {"type_1", QVariantMap{{"loan", subFieldTool()}}},
                        {"content", "{\"son_key\":\"loan\",\"son_value\":\"30\",\"value\":\"贷款\"}"}};
    QTest::newRow("sub-field amount") << payment << false
                                      << QVariantMap{{"pay", "贷款"}, {"loan_amount", "300000"}, {"loan_amount_wan", "30"},
                                                     {"loan_amount_word", "叁拾万元整"}, {"pay_editdata", payment.value("content")}}
                                      << QStringList();
    QVariantMap paidInFull = payment;
    paidInFull["content"] = "{\"value\":\"现金\"}";
    // The stored amount of the option left goes with it.
    QTest::newRow("option without sub-field") << paidInFull << false
                                              << QVariantMap{{"pay", "现金"}, {"loan_amount", ""}, {"loan_amount_wan", ""}}
                                              << QStringList{"", "_wan", "_word"};
    const QVariantMap penalty{{"type", 19}, {"key", "penalty"},
                              {"all_choose_list", QVariantList{QVariantMap{{"type", 0}, {"key", "penalty_none"}, {"name", "不约定"}},
                                                               QVariantMap{{"type", 2}, {"key", "penalty_money"}, {"name", "约定金额"}}}}};
    QVariantMap amountTakenBack = penalty;
    amountTakenBack["content"] = "{\"penalty_money\":\"\",\"penalty_none\":\"\"}";
    QTest::newRow("choice without a value") << amountTakenBack << false
                                            << QVariantMap{{"penalty", ""}, {"penalty_money", ""}, {"penalty_none", ""}}
                                            << QStringList();
    QVariantMap chosen = penalty;
    chosen["content"] = "{\"penalty\":\"不约定\",\"penalty_money\":\"\",\"penalty_none\":\"不约定\"}";
    QTest::newRow("choice") << chosen << false << QVariantMap{{"penalty", "不约定"}, {"penalty_none", "不约定"}} << QStringList();
    QVariantMap room{{"type", 17}, {"key", "ignored"}, {"key_1", "dong"}, {"key_2", "room"},
                     {"content", "{\"first_value\":\"3\",\"second_value\":\"501\"}"}};
    QTest::newRow("building and room") << room << false
                                       << QVariantMap{{"dong", "3栋"}, {"room", "501"}, {"dong_room_editdata", room.value("content")}}
                                       << QStringList{"ignored", "ignored_editdata"};
    QVariantMap text{{"type", 8}, {"key", "remark"}, {"content", "第一行\n第二行"}};
    QTest::newRow("multi-line") << text << false << QVariantMap{{"remark", "第一行\n第二行"}} << QStringList();
}

void TestEleVisual::valuesAndDerivedKeys()
{
    QFETCH(QVariantMap, tool);
    QFETCH(bool, edit);
    QFETCH(QVariantMap, expected);
    QFETCH(QStringList, absent);
    TempAppRoot root;
    Data field;
    field.key = tool.value("key").toString();
    field.auto_entry = false;
    field.addcontent = Model::toolMapToData(tool);
    addVisualizationEleInputWidget panel;
    QSignalSpy data(&panel, &addVisualizationEleInputWidget::updateData);
    // Stored values: one no field writes, and those a sub-field and a choice
    // wrote before.
    panel.setInputModes({field}, 0, QVariantMap{{"kept", "old"}, {"loan_amount", "90000"}, {"loan_amount_wan", "9"},
                                                {"penalty", "500"}},
                        edit);
    QVERIFY(panel.currentView());
    panel.sureInput();
    QCOMPARE(data.count(), 1);
    const QVariantMap map = data.first().at(0).toMap();
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(map.value(it.key()).toString() == it.value().toString(),
                 qPrintable(it.key() + QStringLiteral(" = ") + map.value(it.key()).toString()));
    for (const QString &key : absent)
        QVERIFY2(!map.contains(key), qPrintable(key));
    QCOMPARE(map.value("kept").toString(), QStringLiteral("old"));
    // The field keeps the raw content, so its editor shows it again.
    const auto list = data.first().at(1).value<QList<Data>>();
    QCOMPARE(list.size(), 1);
    if (tool.value("type").toInt() == 3)
        QCOMPARE(list.first().addcontent.content, map.value(tool.value("key").toString() + "_editdata").toString());
    else
        QCOMPARE(list.first().addcontent.content, tool.value("content").toString());
}

void TestEleVisual::panelSteps()
{
    TempAppRoot root;
    QList<Data> fields;
    for (int i = 0; i < 17; ++i) {
        Data f;
        f.key = QStringLiteral("k%1").arg(i);
        f.addcontent = Model::toolMapToData({{"type", i == 5 ? 99 : 2}, {"key", f.key}});
        fields << f;
    }
    addVisualizationEleInputWidget panel;
    QSignalSpy data(&panel, &addVisualizationEleInputWidget::updateData);
    QSignalSpy scroll(&panel, &addVisualizationEleInputWidget::updateScrollIndex);
    QSignalSpy closed(&panel, &addVisualizationEleInputWidget::closeWidget);
    panel.setInputModes(fields, 17, {}, false);
    QCOMPARE(panel.counterLabel()->text(), QStringLiteral("1/1"));
    panel.setInputModes(fields, 2, {}, false);
    QCOMPARE(panel.counterLabel()->text(), QStringLiteral("3/17"));
    shownLine(&panel)->setText(QStringLiteral("A&B"));
    // Enter in a single-line field continues.
    QTest::keyClick(shownLine(&panel), Qt::Key_Return);
    QCOMPARE(panel.counterLabel()->text(), QStringLiteral("4/17"));
    QCOMPARE(scroll.count(), 1);
    QCOMPARE(scroll.last().first().toInt(), 3);
    QCOMPARE(data.count(), 1);
    QCOMPARE(data.last().first().toMap().value("k2").toString(), QStringLiteral("A&B"));
    // The close button drops what was typed since the last step.
    shownLine(&panel)->setText(QStringLiteral("lost"));
    panel.findChild<QPushButton *>(QStringLiteral("closeBtn"))->click();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(data.count(), 1);
    // A kind without an editor shows none and collects nothing.
    panel.setInputModes(fields, 5, {}, false);
    QVERIFY(!panel.currentView());
    panel.findChild<QPushButton *>(QStringLiteral("pushButton_continue"))->click();
    QVERIFY(!data.last().first().toMap().contains("k5"));
    // A building and room field: Enter in the building box goes to the room
    // box, Enter in the room box continues with both values.
    QList<Data> withRoom = fields;
    withRoom[3].addcontent = Model::toolMapToData({{"type", 17}, {"key", withRoom.at(3).key}});
    panel.setInputModes(withRoom, 3, {}, false);
    auto *room = qobject_cast<EleDongHaoAndRoomNumView *>(panel.currentView());
    QVERIFY(room);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    room->firstInput()->setFocus();
    room->firstInput()->setText(QStringLiteral("3"));
    QTest::keyClick(room->firstInput(), Qt::Key_Return);
    QCOMPARE(panel.counterLabel()->text(), QStringLiteral("4/17"));
    QTRY_VERIFY(room->secondInput()->hasFocus());
    room->secondInput()->setText(QStringLiteral("601"));
    const int stepsBefore = data.count();
    QTest::keyClick(room->secondInput(), Qt::Key_Return);
    QCOMPARE(panel.counterLabel()->text(), QStringLiteral("5/17"));
    QCOMPARE(data.count(), stepsBefore + 1);
    QStringList stepped;
    for (const QVariant &value : data.last().first().toMap())
        stepped << value.toString();
    QVERIFY(stepped.join(QLatin1Char('|')).contains(QStringLiteral("601")));
    panel.hide();
    // No wrap at either end: data, but no move.
    panel.setInputModes(fields, 16, {}, false);
    const int moves = scroll.count();
    panel.findChild<QPushButton *>(QStringLiteral("pushButton_next"))->click();
    QCOMPARE(panel.counterLabel()->text(), QStringLiteral("17/17"));
    panel.setInputModes(fields, 0, {}, false);
    panel.findChild<QPushButton *>(QStringLiteral("pushButton_last"))->click();
    QCOMPARE(scroll.count(), moves);
    QCOMPARE(panel.currentIndex(), 0);
    // "确定": data first, then closing.
    QStringList order;
    connect(&panel, &addVisualizationEleInputWidget::updateData, this, [&order] { order << "data"; });
    connect(&panel, &addVisualizationEleInputWidget::closeWidget, this, [&order] { order << "close"; });
    panel.findChild<QPushButton *>(QStringLiteral("pushButton_sure"))->click();
    QCOMPARE(order, (QStringList{"data", "close"}));
}

void TestEleVisual::returnContinuesFromEveryFieldButText_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("stepsAfterReturn");
    QTest::addColumn<bool>("lastAdd");   // the drop-down after takes a choice of the user's own
    QTest::newRow("single line") << 2 << 1 << false;
    QTest::newRow("drop-down") << 3 << 1 << false;
    QTest::newRow("date") << 5 << 1 << false;
    QTest::newRow("multi-line text keeps Return") << 8 << 0 << false;
    QTest::newRow("single line, a drop-down of own choices after") << 2 << 1 << true;
}

// "继续(Enter)": Return where the keyboard is after the panel shows a field
// goes on to the next field once, whatever the field (a multi-line text
// keeps it for its new lines).
void TestEleVisual::returnContinuesFromEveryFieldButText()
{
    QFETCH(int, kind);
    QFETCH(int, stepsAfterReturn);
    QFETCH(bool, lastAdd);
    TempAppRoot root;
    QList<Data> fields;
    // The field after is a drop-down, which takes no keys: the Return that
    // moved there must not press on.
    for (int i = 0; i < 4; ++i) {
        Data f;
        f.key = QStringLiteral("k%1").arg(i);
        QVariantMap tool{{"type", i == 1 ? kind : i == 2 ? 3 : 2}, {"key", f.key}, {"name", "房屋用途"}, {"datalist", "住宅,商铺,办公"}};
        if (lastAdd)
            tool.insert("last_add", true);
        f.addcontent = Model::toolMapToData(tool);
        fields << f;
    }
    addVisualizationEleInputWidget panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    QSignalSpy scroll(&panel, &addVisualizationEleInputWidget::updateScrollIndex);
    panel.setInputModes(fields, 1, {}, false);
    QVERIFY(panel.currentView());
    QWidget *focused = QApplication::focusWidget();
    QVERIFY2(focused && panel.isAncestorOf(focused), "the panel's field has no keyboard");
    QTest::keyClick(focused, Qt::Key_Return);
    QCOMPARE(scroll.count(), stepsAfterReturn);
    QCOMPARE(panel.currentIndex(), 1 + stepsAfterReturn);
    if (!stepsAfterReturn)
        return;
    // On the drop-down the keyboard is in the panel's field or on 继续, and a
    // second Return goes on again rather than close the panel by 确定.
    focused = QApplication::focusWidget();
    QVERIFY2(focused && panel.currentView() && (panel.currentView()->isAncestorOf(focused)
                                                || focused->objectName() == QLatin1String("pushButton_continue")),
             qPrintable(QStringLiteral("the keyboard is on %1").arg(focused ? focused->objectName() : QStringLiteral("nothing"))));
    QTest::keyClick(focused, Qt::Key_Return);
    QCOMPARE(panel.currentIndex(), 2 + stepsAfterReturn);
}

// The page as the program opens it (the sale kind's 美家版 from the home, the
// panel in a frame of its own, the kit's keyboard keeper in place): from the
// first field to the last, the keyboard is in the field the panel shows (or
// on 继续), never on 确定, and Return goes on, typed into or not (a
// multi-line text keeps Return: > goes on from it).
void TestEleVisual::keyboardStaysInThePanelOnTheRealPage()
{
    QVERIFY(startDemo(3, 20));
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    QWidget host;
    host.resize(1200, 900);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto *home = new ElectricContractMainPageWidget(&host);
    home->clickItemId(1);
    QTRY_VERIFY(home->lastPopup() && home->lastPopup()->findChild<MoreTipChooseWidget *>());
    emit home->lastPopup()->findChild<MoreTipChooseWidget *>()->clickItem(1, QString());
    AddVisualizationEleContractWidget *page = nullptr;
    QTRY_VERIFY(home->lastPopup() && (page = home->lastPopup()->findChild<AddVisualizationEleContractWidget *>()) != nullptr);
    QVERIFY(page->document()->toPlainText().contains(QStringLiteral("美家版")));
    const QList<Data> fields = page->fieldList();
    QVERIFY(fields.size() > 5);
    page->clickItem(page->fieldLink(0));
    QTRY_VERIFY(page->inputPanel());
    addVisualizationEleInputWidget *panel = page->inputPanel();
    QVERIFY(QTest::qWaitForWindowActive(panel->window()));
    for (int i = 0; i < fields.size() - 1; ++i) {
        const QString at = QStringLiteral("%1/%2 %3").arg(i + 1).arg(fields.size()).arg(fields.at(i).addcontent.name);
        QCOMPARE(panel->currentIndex(), i);
        // Where the keeper would move it, it has done so by now.
        QVERIFY(testwaits::settle());
        QWidget *focused = QApplication::focusWidget();
        QVERIFY2(focused && panel->currentView()
                     && (panel->currentView()->isAncestorOf(focused)
                         || focused->objectName() == QLatin1String("pushButton_continue")),
                 qPrintable(QStringLiteral("%1: the keyboard is on %2")
                                .arg(at, focused ? QString::fromLatin1(focused->metaObject()->className()) + QLatin1Char(' ')
                                                       + focused->objectName()
                                                 : QStringLiteral("nothing"))));
        if (qobject_cast<QLineEdit *>(focused) && fields.at(i).addcontent.type == 2)
            QTest::keyClicks(focused, QStringLiteral("7"));
        if (fields.at(i).addcontent.type == 8) {
            panel->findChild<QPushButton *>(QStringLiteral("pushButton_next"))->click();
        } else if (fields.at(i).addcontent.type == 17) {
            // Return in the building box goes to the room box first.
            auto *room = qobject_cast<EleDongHaoAndRoomNumView *>(panel->currentView());
            QVERIFY(room);
            QTest::keyClick(focused, Qt::Key_Return);
            QTRY_VERIFY(room->secondInput()->hasFocus());
            QTest::keyClick(room->secondInput(), Qt::Key_Return);
        } else {
            QTest::keyClick(focused, Qt::Key_Return);
        }
        QVERIFY2(page->inputPanel() == panel, qPrintable(at + QStringLiteral(": Return closed the panel")));
        QVERIFY2(panel->currentIndex() == i + 1, qPrintable(at + QStringLiteral(": Return did not go on")));
    }
}

// The field the panel shows is made after its buttons; Tab still runs as the
// panel reads: <, >, the field, 继续, 确定 (Tab from a multi-line text went
// round to < and Shift+Tab from 继续 skipped the field).
void TestEleVisual::panelFieldStandsBetweenArrowsAndContinue()
{
    TempAppRoot root;
    installKeyboardKeeper();
    QList<Data> fields;
    for (int i = 0; i < 3; ++i) {
        Data f;
        f.key = QStringLiteral("k%1").arg(i);
        f.addcontent = Model::toolMapToData({{"type", i == 1 ? 8 : 2}, {"key", f.key}, {"name", "补充条款"}});
        fields << f;
    }
    addVisualizationEleInputWidget panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    auto *next = panel.findChild<QPushButton *>(QStringLiteral("pushButton_next"));
    auto *goOn = panel.findChild<QPushButton *>(QStringLiteral("pushButton_continue"));
    for (int at : {1, 2, 1}) {
        panel.setInputModes(fields, at, {}, false);
        QWidget *field = QApplication::focusWidget();
        QVERIFY(field && panel.currentView() && panel.currentView()->isAncestorOf(field));
        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(goOn));
        QTest::keyClick(goOn, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), field);
        QTest::keyClick(field, Qt::Key_Tab, Qt::ShiftModifier);
        QWidget *before = QApplication::focusWidget();
        QVERIFY2(before && !panel.currentView()->isAncestorOf(before) && before != goOn,
                 qPrintable(before ? before->objectName() : QStringLiteral("nothing")));
        QVERIFY(before == next || before->objectName() == QLatin1String("closeBtn"));
    }
}

void TestEleVisual::subFieldOpensItsInputInThePanel()
{
    TempAppRoot root;
    Data field;
    field.key = QStringLiteral("pay");
    field.addcontent = Model::toolMapToData({{"type", 14}, {"key", "pay"}, {"name", "付款方式"},
                                             {"datalist", "现金,贷款<son>loan,其他"},
                                             {"type_1", QVariantMap{{"loan", subFieldTool()}}}});
    QWidget host;
    host.resize(600, 400);
    host.show();
    auto *panel = new addVisualizationEleInputWidget(&host);
    QSignalSpy data(panel, &addVisualizationEleInputWidget::updateData);
    panel->setInputModes({field}, 0, {}, false);
    auto *view = qobject_cast<EleComboboxAndWindowsView *>(panel->currentView());
    QVERIFY(view);
    // The loan option asks for its amount, as in the fill-in form.
    view->comboBox()->setCurrentIndex(1);
    view->comboboxIndex(1);
    auto *input = view->findChild<EleComboboxWindowsWidget *>();
    QVERIFY(input);
    QTest::keyClicks(input->input(), QStringLiteral("30"));
    input->findChild<QPushButton *>(QStringLiteral("pushButton_sure"))->click();
    QCOMPARE(view->comboBox()->currentText(), QStringLiteral("贷款(贷30万元)"));
    panel->sureInput();
    QCOMPARE(data.count(), 1);
    const QVariantMap map = data.first().first().toMap();
    QCOMPARE(map.value("pay").toString(), QStringLiteral("贷款"));
    QCOMPARE(map.value("loan_amount").toString(), QStringLiteral("300000"));
    QCOMPARE(map.value("loan_amount_wan").toString(), QStringLiteral("30"));
    QCOMPARE(map.value("loan_amount_word").toString(), QStringLiteral("叁拾万元整"));
    // The field keeps its definitions: the sub-field stays in type_1 only.
    const auto fields = data.first().at(1).value<QList<Data>>();
    QCOMPARE(fields.first().addcontent.type_1.value("loan").toMap().value("key").toString(), QStringLiteral("loan_amount"));
    QVERIFY(!fields.first().addcontent.toMap().contains("loan"));
}

void TestEleVisual::oneInputRendersThreeWays()
{
    TempAppRoot root;
    QWidget host;
    host.resize(1200, 900);
    host.show();
    auto *page = new AddVisualizationEleContractWidget(&host);
    page->setContractData(priceTemplate(), 0, idOf(2), RecordId(), {});
    QCOMPARE(page->fieldList().size(), 2);
    QCOMPARE(page->document()->toPlainText().count(QStringLiteral("_________")), 4);
    // Every block of the price opens the same, first entry.
    const QUrl wordLink(PrintCommonObject::toBase64Text(page->fieldList().first().json_txt.replace("price", "price_word")));
    page->clickItem(page->fieldLink(0));
    QVERIFY(page->inputPanel());
    QCOMPARE(page->currentIndex(), 0);
    QCOMPARE(page->inputPanel()->counterLabel()->text(), QStringLiteral("1/2"));
    // Only the blocks of the entry's own key show as current.
    QCOMPARE(markedText(page->document()), QStringLiteral(" _________ "));
    shownLine(page->inputPanel())->setText(QStringLiteral("15"));
    page->inputPanel()->findChild<QPushButton *>(QStringLiteral("pushButton_continue"))->click();
    QCOMPARE(page->currentIndex(), 1);
    const QString text = page->document()->toPlainText();
    QVERIFY2(text.contains(QStringLiteral("价款15万元（大写：壹拾伍万元整；小写：150000元）")), qPrintable(text));
    QCOMPARE(page->valueMap().value("price_editdata").toString(), QStringLiteral("15"));
    // Clicking another field finishes the open input first; one panel only.
    shownLine(page->inputPanel())->setText(QStringLiteral("A&B"));
    auto *first = page->inputPanel();
    page->clickItem(page->fieldLink(0));
    QVERIFY(page->inputPanel() && page->inputPanel() != first);
    QCOMPARE(page->valueMap().value("party").toString(), QStringLiteral("A&B"));
    QVERIFY(page->document()->toPlainText().contains(QStringLiteral("甲方：A&B")));
    // The reopened price editor shows what was typed in 万.
    QCOMPARE(shownLine(page->inputPanel())->text(), QStringLiteral("15"));
    // A field the system fills only says so.
    ScriptedAlerts alerts;
    page->clickItem(QUrl(PrintCommonObject::toBase64Text(QStringLiteral("{\"key\":\"two_code\",\"auto_entry\":true}"))));
    QCOMPARE(takeAlertText(alerts), QStringLiteral("该项由系统自动填充无需填写！"));
    // A link that matches no field changes nothing.
    page->clickItem(QUrl(PrintCommonObject::toBase64Text(QStringLiteral("{\"key\":\"x\",\"auto_entry\":false,"
                                                                         "\"addcontent\":{\"type\":2,\"key\":\"x\"}}"))));
    QCOMPARE(page->currentIndex(), 0);
    Q_UNUSED(wordLink);
}

// The panel is placed by the window that shows the document, never by a
// smaller main window over which it would cover the field it asks for.
void TestEleVisual::panelStandsBelowTheDocumentInItsWindow()
{
    TempAppRoot root;
    static QWidget *smallMain = nullptr;
    QWidget main;
    main.setGeometry(0, 0, 1024, 686);
    main.show();
    smallMain = &main;
    setPopupMainWindowLookup([]() -> QWidget * { return smallMain; });
    QWidget host;
    host.setGeometry(0, 0, 1600, 1000);
    host.show();
    auto *page = new AddVisualizationEleContractWidget(&host);
    page->setContractData(priceTemplate(), 0, idOf(2), RecordId(), {});
    page->clickItem(page->fieldLink(0));
    QVERIFY(page->inputPanel());
    QWidget *frame = page->inputPanel()->window();
    setPopupMainWindowLookup(nullptr);
    smallMain = nullptr;
    QCOMPARE(frame->pos(), host.geometry().topLeft() + QPoint((1600 - 462) / 2, 1000 - 262 - 100));
}

// Saving with the panel still open saves what it shows, rather than
// refusing a field that was typed but not yet confirmed.
void TestEleVisual::saveTakesTheOpenPanelsInput()
{
    TempAppRoot root;
    ScriptedAlerts alerts;
    QWidget host;
    host.resize(1200, 900);
    host.show();
    auto *page = new AddVisualizationEleContractWidget(&host);
    page->setContractData(priceTemplate(), 0, idOf(2), RecordId(), {});
    page->clickItem(page->fieldLink(1));
    shownLine(page->inputPanel())->setText(QStringLiteral("A&B"));
    page->saveButton()->click();
    QVERIFY(!page->inputPanel());
    QCOMPARE(page->valueMap().value("party").toString(), QStringLiteral("A&B"));
    QVERIFY(page->document()->toPlainText().contains(QStringLiteral("A&B")));
    // Whatever the save set off has run: no box it showed asks for the field.
    QVERIFY(testwaits::settle());
    for (const QPointer<AlertWidget> &box : alerts.shown) {
        const QString alert = ScriptedAlerts::textOf(box);
        QVERIFY2(!alert.startsWith(QStringLiteral("有未填写的内容")), qPrintable(alert));
    }
}

// A choice's amount that holds no number is refused by the choice's name,
// typed in yuan or in ten thousands, and nothing is sent.
void TestEleVisual::choiceAmountsTakeOnlyNumbers_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");
    const QString refused = QStringLiteral("<价款-违约金-约定金额>金额格式不正确！");
    QTest::newRow("yuan, no number") << 1 << "abc" << refused;
    QTest::newRow("万, no number") << 10000 << "abc" << refused;
    QTest::newRow("万, inf") << 10000 << "inf" << refused;
    QTest::newRow("万, negative") << 10000 << "-5" << refused;
    QTest::newRow("万, fourteen digits") << 10000 << "99999999999999" << refused;
    QTest::newRow("yuan, negative") << 1 << "-50000" << refused;
    QTest::newRow("万, a number") << 10000 << "1.5" << QString();
}

void TestEleVisual::choiceAmountsTakeOnlyNumbers()
{
    QFETCH(int, unit);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    TempAppRoot root;
    ScriptedAlerts alerts;
    QWidget host;
    host.resize(1200, 900);
    host.show();
    const QVariantMap amount{{"type", 2}, {"key", "penalty_money"}, {"name", "约定金额"}, {"money", true}, {"unit", unit}};
    const QVariantMap tool{{"type", 19}, {"title", "价款"}, {"key", "penalty"}, {"name", "违约金"},
                           {"all_choose_list", QVariantList{amount}}};
    auto *page = new AddVisualizationEleContractWidget(&host);
    page->setContractData(QStringLiteral("<p>违约金%1</p>").arg(block("penalty", tool)), 0, RecordId(), RecordId(), {});
    page->clickItem(page->fieldLink(0));
    QVERIFY(page->inputPanel());
    auto *choice = qobject_cast<EleMoreChooseWidget *>(page->inputPanel()->currentView());
    QVERIFY(choice);
    choice->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(typed);
    choice->findChild<QRadioButton *>()->click();
    page->saveButton()->click();
    if (refusal.isEmpty()) {
        QCOMPARE(page->valueMap().value("penalty_money").toString(), QStringLiteral("15000"));
        return;
    }
    QCOMPARE(takeAlertText(alerts), refusal);
    QVERIFY(testwaits::settle());
    QCOMPARE(alerts.shown.size(), 1);
}

void TestEleVisual::escapeAsksBeforeDroppingTheValuesTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("a price typed and carried on") << "100";
    QTest::newRow("stepped through untouched") << "";
}

// The values typed in the panel live in the page, not in a field of its
// window: the panel's Escape leaves them there, and the page's Escape drops
// them only after the program's box asked (the second Escape used to lose
// the names typed).
void TestEleVisual::escapeAsksBeforeDroppingTheValuesTyped()
{
    QFETCH(QString, typed);
    TempAppRoot root;
    ScriptedAlerts alerts;
    QWidget host;
    host.resize(1200, 900);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    openPopupFrames() = {&host};
    auto *page = new AddVisualizationEleContractWidget(&host);
    auto *frame = new CommonAddWidget(&host, true);
    frame->resize(1000, 800);
    frame->showWidget(QStringLiteral("添加<租赁合同>信息"), nullptr, QColor(0, 0, 0, 30), 1, true);
    frame->insertContent(0, page);
    frame->show();
    // As the e-contract home frames the page.
    connect(page, &AddVisualizationEleContractWidget::closeWidget, frame, &CommonAddWidget::closeWidget);
    QPointer<CommonAddWidget> pageFrame(frame);
    page->setContractData(priceTemplate(), 1, idOf(6), RecordId(), {});
    QTRY_VERIFY(frame->isActiveWindow());

    page->clickItem(page->fieldLink(0));
    QPointer<addVisualizationEleInputWidget> panel = page->inputPanel();
    QVERIFY(panel);
    QTRY_VERIFY(panel->window()->isActiveWindow() && shownLine(panel) && shownLine(panel)->hasFocus());
    QTest::keyClicks(shownLine(panel), typed);
    QTest::keyClick(shownLine(panel), Qt::Key_Return);
    QCOMPARE(page->valueMap().value("price_editdata").toString(), typed);
    // As the event loop does before the next key: the view of the field
    // left goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The panel's field now shows the next field as the program put it: the
    // panel closes on Escape at once.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!panel);
    QVERIFY(alerts.shown.isEmpty());

    QTRY_VERIFY(pageFrame && pageFrame->isActiveWindow());
    QWidget *where = QApplication::focusWidget() ? QApplication::focusWidget() : pageFrame.data();
    QTest::keyClick(where, Qt::Key_Escape);
    if (typed.isEmpty()) {
        QTRY_VERIFY(!pageFrame || !pageFrame->isVisible());
        QVERIFY(alerts.shown.isEmpty());
        return;
    }
    AlertWidget *box = alerts.boxWith(QStringLiteral("内容尚未保存，确定要关闭吗？"));
    QVERIFY2(box, "Escape dropped the values typed without asking");
    QVERIFY(pageFrame && pageFrame->isVisible());
    QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("cancleBtn")), Qt::LeftButton);
    QVERIFY(pageFrame && pageFrame->isVisible());
    QCOMPARE(page->valueMap().value("price_editdata").toString(), typed);
    // The page's own 取消 drops them as it always did.
    page->cancelButton()->click();
    QTRY_VERIFY(!pageFrame || !pageFrame->isVisible());
    QCOMPARE(alerts.shown.size(), 1);
}

// In a new contract, a date picked and confirmed stays picked when its
// field is clicked again or stepped back to or over with the arrows, and is
// what the save sends.
void TestEleVisual::pickedDateStaysWhenLookedAtAgain_data()
{
    QTest::addColumn<int>("field");      // 1 the date, 2 the choice's date
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("key");
    QTest::newRow("date clicked again") << 1 << "clicked" << "sign_date";
    QTest::newRow("date stepped back to") << 1 << "back" << "sign_date";
    QTest::newRow("date stepped over") << 1 << "over" << "sign_date";
    QTest::newRow("choice's date clicked again") << 2 << "clicked" << "handover_day";
    QTest::newRow("choice's date stepped back to") << 2 << "back" << "handover_day";
    QTest::newRow("choice's date stepped over") << 2 << "over" << "handover_day";
}

void TestEleVisual::pickedDateStaysWhenLookedAtAgain()
{
    QFETCH(int, field);
    QFETCH(QString, way);
    QFETCH(QString, key);
    const QString picked = QStringLiteral("2024-05-01");
    TempAppRoot root;
    ScriptedAlerts alerts;
    QWidget host;
    host.resize(1200, 900);
    host.show();
    auto *page = new AddVisualizationEleContractWidget(&host);
    page->setContractData(datesTemplate(), 0, idOf(2), RecordId(), {});
    QCOMPARE(page->fieldList().size(), 4);
    page->clickItem(page->fieldLink(field));
    QVERIFY(page->inputPanel());
    EleDateChooseView *date = shownDate(page->inputPanel());
    QVERIFY(date);
    if (auto *choice = qobject_cast<EleMoreChooseWidget *>(page->inputPanel()->currentView()))
        choice->optionButtons().at(1)->click();
    pickDate(date, picked);
    QCOMPARE(date->dateButton()->text(), picked);
    // The panel's own buttons, not the date pop-up's of the same names.
    auto arrow = [page](const char *name) {
        for (QPushButton *button : page->inputPanel()->findChildren<QPushButton *>(QLatin1String(name))) {
            bool inPopup = false;
            for (QWidget *w = button; w && !inPopup; w = w->parentWidget())
                inPopup = qobject_cast<CustomDateChooseWidghet *>(w);
            if (!inPopup) {
                button->click();
                return;
            }
        }
        QFAIL(name);
    };
    arrow("pushButton_sure");
    QCOMPARE(page->valueMap().value(key).toString(), picked);

    if (way == QStringLiteral("clicked")) {
        page->clickItem(page->fieldLink(field));
    } else if (way == QStringLiteral("back")) {
        page->clickItem(page->fieldLink(field));
        arrow("pushButton_next");
        arrow("pushButton_last");
    } else {
        page->clickItem(page->fieldLink(field - 1));
        arrow("pushButton_next");
    }
    QVERIFY(page->inputPanel());
    QCOMPARE(page->inputPanel()->currentIndex(), field);
    QVERIFY(shownDate(page->inputPanel()));
    QCOMPARE(shownDate(page->inputPanel())->dateButton()->text(), picked);
    if (way == QStringLiteral("over"))
        arrow("pushButton_next");
    page->saveButton()->click();
    QVERIFY(!page->inputPanel());
    QCOMPARE(page->valueMap().value(key).toString(), picked);
    QCOMPARE(page->valueMap().value(key + QStringLiteral("_word")).toString(), QStringLiteral("2024年05月01日"));
}

void TestEleVisual::savedContractComesBack()
{
    QVERIFY(startDemo(3, 20));
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    EleChoosePrintContractTypeWidget::setFolderQuestion([](QWidget *) { return QString(); });
    QString html;
    int box = 0;
    QVERIFY(visualTemplateOf(1, &box, &html));
    QVERIFY2(box > 0 && html.contains(PrintCommonObject::startMarker), "the rent kind has a visual template");

    ScriptedAlerts alerts;
    QWidget host;
    host.resize(1200, 900);
    host.show();
    auto *page = new AddVisualizationEleContractWidget(&host);
    page->setContractData(html, 1, idOf(box), RecordId(), {});
    QSignalSpy added(page, &AddVisualizationEleContractWidget::addSuccess);
    // Required fields stop the save with their name.
    page->saveButton()->click();
    QCOMPARE(takeAlertText(alerts), QStringLiteral("有未填写的内容<甲方>"));
    const QList<Data> fields = page->fieldList();
    auto fieldAt = [&fields](const QString &key) {
        for (int i = 0; i < fields.size(); ++i)
            if (fields.at(i).addcontent.key == key)
                return i;
        return -1;
    };
    page->clickItem(page->fieldLink(fieldAt("rent_name")));
    shownLine(page->inputPanel())->setText(QStringLiteral("A&B=C+D% 中文"));
    page->inputPanel()->findChild<QPushButton *>(QStringLiteral("pushButton_continue"))->click();
    page->clickItem(page->fieldLink(fieldAt("dingjin_price")));
    shownLine(page->inputPanel())->setText(QStringLiteral("15"));
    page->inputPanel()->findChild<QPushButton *>(QStringLiteral("pushButton_sure"))->click();
    QTRY_VERIFY(!page->inputPanel());
    const int before = m_server->requests().size();
    page->saveButton()->click();
    QTRY_COMPARE(added.count(), 1);
    QByteArray body;
    for (int i = before; i < m_server->requests().size(); ++i)
        if (m_server->requests().at(i).path == QStringLiteral("itcontract/add"))
            body = m_server->requests().at(i).body;
    const QMap<QString, QString> sent = formOf(body);
    QCOMPARE(sent.value("type"), QStringLiteral("1"));
    QCOMPARE(sent.value("boxid"), QString::number(box));
    QVERIFY(!sent.contains("id"));
    const QVariantMap printMap = Model::jsonToMap(sent.value("printcontent"));
    QCOMPARE(printMap.value("rent_name").toString(), QStringLiteral("A&B=C+D% 中文"));
    QCOMPARE(printMap.value("dingjin_price").toString(), QStringLiteral("150000"));
    // The PDFs are built and uploaded in the background.
    EleChoosePrintContractTypeWidget *chooser = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *c = qobject_cast<EleChoosePrintContractTypeWidget *>(w))
            chooser = c;
    QVERIFY(chooser);
    QSignalSpy uploaded(chooser, &EleChoosePrintContractTypeWidget::pdfUploadsFinished);
    QTRY_COMPARE_WITH_TIMEOUT(uploaded.count(), 1, 60000);
    QCOMPARE(uploaded.first().first().toStringList(), QStringList());

    // Reopened from the list: the template comes as visual, every value is back.
    const SessionOutcome list = sessionCall(api::itcontract_posts, FormBody().add(QStringLiteral("type"), 1)
                                                                       .add(QStringLiteral("pageindex"), 1).add(QStringLiteral("pagesize"), 100));
    QVERIFY(list.success);
    QJsonObject stored;
    for (const QJsonValue &row : list.data.toObject().value("data").toArray())
        if (row.toObject().value("printcontent").toString() == sent.value("printcontent"))
            stored = row.toObject();
    QVERIFY(!stored.isEmpty());
    const SessionOutcome model = sessionCall(api::itcontract_getmodelInfo, FormBody().add(QStringLiteral("boxid"), box));
    QCOMPARE(model.data.toObject().value("lookadd").toInt(), 1);
    const EleContractList_Model::ListData row = EleContractList_Model::ListData::fromMap(stored.toVariantMap());
    EleContractDetailStackWidget window(1, &host);
    window.setContractData(model.data.toObject().value("html").toArray().first().toObject().value("html").toString(), RecordId(), 0,
                           row.id, row);
    AddVisualizationEleContractWidget *again = window.visualPage();
    QVERIFY(again);
    QCOMPARE(again->valueMap(), printMap);
    QCOMPARE(again->fieldList().at(fieldAt("rent_name")).addcontent.content, QStringLiteral("A&B=C+D% 中文"));
    QCOMPARE(again->fieldList().at(fieldAt("dingjin_price")).addcontent.content, QStringLiteral("15"));
    QVERIFY(again->document()->toPlainText().contains(QStringLiteral("A&B=C+D% 中文")));
    QVERIFY(again->document()->toPlainText().contains(QStringLiteral("壹拾伍万元整")));
    QSignalSpy edited(&window, &EleContractDetailStackWidget::editSuccess);
    again->saveButton()->click();
    QTRY_COMPARE(edited.count(), 1);
    QByteArray modify;
    for (const standin::Request &r : m_server->requests())
        if (r.path == QStringLiteral("itcontract/modify"))
            modify = r.body;
    const QMap<QString, QString> resent = formOf(modify);
    QCOMPARE(resent.value("id"), row.id.toString());
    QVERIFY(!resent.contains("type") && !resent.contains("boxid"));
    QCOMPARE(Model::jsonToMap(resent.value("printcontent")), printMap);
    EleChoosePrintContractTypeWidget *second = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *c = qobject_cast<EleChoosePrintContractTypeWidget *>(w); c && c != chooser)
            second = c;
    QVERIFY(second);
    QSignalSpy secondUpload(second, &EleChoosePrintContractTypeWidget::pdfUploadsFinished);
    QTRY_COMPARE_WITH_TIMEOUT(secondUpload.count(), 1, 60000);
    EleChoosePrintContractTypeWidget::setFolderQuestion({});
}

// A contract filled on its document and opened again: the panel shows each
// field's saved input, and going on past a field with Return leaves the
// document's value as it was.
void TestEleVisual::passingAFieldKeepsItsSavedValue()
{
    QVERIFY(startDemo(3, 20));
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    QString html;
    int box = 0;
    QVERIFY(visualTemplateOf(0, &box, &html));
    QVERIFY2(box > 0, "the sale kind has a visual template");
    const SessionOutcome list = sessionCall(api::itcontract_posts, FormBody().add(QStringLiteral("type"), 0)
                                                                       .add(QStringLiteral("pageindex"), 1)
                                                                       .add(QStringLiteral("pagesize"), 200));
    QVERIFY(list.success);
    EleContractList_Model::ListData saved;
    for (const auto &r : EleContractList_Model(list.data).list) {
        if (r.boxid == idOf(box) && !saved.id.isValid())
            saved = r;
    }
    QVERIFY2(saved.id.isValid(), "the demo has a contract filled on its document");

    ScriptedAlerts alerts;
    QWidget host;
    host.resize(1200, 900);
    host.show();
    auto *page = new AddVisualizationEleContractWidget(&host);
    page->setContractData(html, 0, idOf(box), saved.id, saved);
    const QVariantMap before = page->valueMap();
    const QList<Data> fields = page->fieldList();
    int price = -1;
    for (int i = 0; i < fields.size() && price < 0; ++i)
        if (fields.at(i).addcontent.key == QStringLiteral("sale_price"))
            price = i;
    QVERIFY(price >= 0);
    QVERIFY(!before.value("sale_price").toString().isEmpty());
    page->clickItem(page->fieldLink(price));
    QTRY_VERIFY(page->inputPanel());
    QLineEdit *input = shownLine(page->inputPanel());
    QVERIFY(input);
    QCOMPARE(input->text(), before.value("sale_price_wan").toString());
    QTest::keyClick(input, Qt::Key_Return);
    QCOMPARE(page->valueMap().value("sale_price"), before.value("sale_price"));
    QCOMPARE(page->valueMap().value("sale_price_word"), before.value("sale_price_word"));
}

// Every option of the demo's visual templates that names a sub-field finds it
// where the panel looks (the field's type_1); otherwise picking 分期 opens no
// input for the number of instalments.
void TestEleVisual::demoChoicesFindTheirSubFields()
{
    QVERIFY(startDemo(3, 20));
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    int checked = 0;
    for (int kind : {0, 1}) {
        QString html;
        int box = 0;
        if (!visualTemplateOf(kind, &box, &html))
            continue;
        QWidget host;
        auto *page = new AddVisualizationEleContractWidget(&host);
        page->setContractData(html, kind, idOf(box), RecordId(), {});
        for (const Data &field : page->fieldList()) {
            if (field.addcontent.type != 14)
                continue;
            for (const QString &option : field.addcontent.datalist.split(QLatin1Char(','))) {
                const QStringList parts = option.split(QStringLiteral("<son>"));
                if (parts.size() != 2)
                    continue;
                ++checked;
                QVERIFY2(field.addcontent.type_1.contains(parts.at(1)),
                         qPrintable(QStringLiteral("%1: %2").arg(field.addcontent.key, option)));
            }
        }
    }
    QVERIFY2(checked > 0, "the demo offers a choice with a sub-field");
}

void TestEleVisual::editRights()
{
    QVERIFY(startDemo(3, 20));
    const QString phone = m_company->invitedAccount().phone;
    QVERIFY(signInDemo(phone, false));
    const QString html = priceTemplate();
    EleContractList_Model::ListData row;
    row.id = idOf(9001);
    row.qianyuephone = QStringLiteral("13800000001");
    row.storeid = idOf(999);
    row.printcontent = compact({{"party", "x"}, {"party_editdata", "x"}, {"price", "150000"}, {"price_editdata", "15"}});

    ScriptedAlerts alerts;
    const int before = m_server->requests().size();
    AddVisualizationEleContractWidget page;
    page.setContractData(html, 0, RecordId(), row.id, row);
    page.saveButton()->click();
    QCOMPARE(takeAlertText(alerts), QStringLiteral("您没有修改此Inkvale的权限，如需修改请联系管理员！"));
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(m_server->requests().size(), before);

    // The contract's own signer may change it without the item.
    row.qianyuephone = phone;
    // (Replies whose data is no record: saved all the same, no PDFs built.)
    m_server->scriptOnce(QStringLiteral("itcontract/modify"), standin::Reply::envelope(200, QJsonValue(QString())));
    AddVisualizationEleContractWidget own;
    QSignalSpy ownEdited(&own, &AddVisualizationEleContractWidget::editSuccess);
    own.setContractData(html, 0, RecordId(), row.id, row);
    own.saveButton()->click();
    QTRY_COMPARE(ownEdited.count(), 1);
    // The save is found by its path, not by its place in the log.
    int saves = 0;
    for (const standin::Request &request : m_server->requests().mid(before))
        saves += request.path == QLatin1String("itcontract/modify");
    QCOMPARE(saves, 1);
    // A new contract is not checked.
    m_server->scriptOnce(QStringLiteral("itcontract/add"), standin::Reply::envelope(200, QJsonValue(QString())));
    AddVisualizationEleContractWidget fresh;
    fresh.setContractData(QStringLiteral("<p>no fields</p>"), 0, idOf(2), RecordId(), {});
    const int count = m_server->requests().size();
    fresh.saveButton()->click();
    auto addBody = [this, count] {
        for (int i = count; i < m_server->requests().size(); ++i)
            if (m_server->requests().at(i).path == QStringLiteral("itcontract/add"))
                return m_server->requests().at(i).body;
        return QByteArray();
    };
    QTRY_VERIFY(!addBody().isEmpty());
    QCOMPARE(formOf(addBody()).value("printcontent"), QStringLiteral("{}"));
}

void TestEleVisual::editRightsByRole_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<QJsonArray>("rights");
    QTest::addColumn<bool>("ownContract");
    QTest::addColumn<bool>("ownStore");
    QTest::addColumn<bool>("allowed");
    auto item44 = [](int selected, int range) {
        return QJsonArray{QJsonObject{{"id", 44}, {"selected", selected}, {"range", range}}};
    };
    QTest::newRow("manager") << true << QJsonArray() << false << false << true;
    QTest::newRow("signer") << false << QJsonArray() << true << false << true;
    QTest::newRow("44 company") << false << item44(1, 0) << false << false << true;
    QTest::newRow("44 store, same store") << false << item44(1, 1) << false << true << true;
    QTest::newRow("44 store, other store") << false << item44(1, 1) << false << false << false;
    QTest::newRow("44 own only") << false << item44(1, 2) << false << true << false;
    QTest::newRow("44 not selected") << false << item44(0, 0) << false << true << false;
    QTest::newRow("nothing") << false << QJsonArray() << false << true << false;
}

void TestEleVisual::editRightsByRole()
{
    QFETCH(bool, manager);
    QFETCH(QJsonArray, rights);
    QFETCH(bool, ownContract);
    QFETCH(bool, ownStore);
    QFETCH(bool, allowed);
    QVERIFY(startDemo(3, 20));
    const QString phone = m_company->invitedAccount().phone;
    // The demo account's record under the rights of the row.
    QVERIFY(signInDemo(phone, manager, &rights));
    EleContractList_Model::ListData row;
    row.id = idOf(9001);
    row.qianyuephone = ownContract ? phone : QStringLiteral("13800000001");
    row.storeid = idOf(ownStore ? m_company->staff(phone).storeId : m_company->staff(phone).storeId + 1000);
    row.printcontent = compact({{"party", "x"}, {"party_editdata", "x"}, {"price", "150000"}, {"price_editdata", "15"}});
    m_server->scriptOnce(QStringLiteral("itcontract/modify"), standin::Reply::envelope(200, QJsonValue(QString())));

    ScriptedAlerts alerts;
    const int before = m_server->requests().size();
    AddVisualizationEleContractWidget page;
    QSignalSpy edited(&page, &AddVisualizationEleContractWidget::editSuccess);
    page.setContractData(priceTemplate(), 0, RecordId(), row.id, row);
    page.saveButton()->click();
    if (allowed) {
        QTRY_COMPARE(edited.count(), 1);
        int saves = 0;
        for (const standin::Request &request : m_server->requests().mid(before))
            saves += request.path == QLatin1String("itcontract/modify");
        QCOMPARE(saves, 1);
    } else {
        QCOMPARE(takeAlertText(alerts), QStringLiteral("您没有修改此Inkvale的权限，如需修改请联系管理员！"));
        QVERIFY(testwaits::settle(m_server.get()));
        QCOMPARE(m_server->requests().size(), before);
    }
}

void TestEleVisual::detailWindowTabs()
{
    TempAppRoot root;
    EleContractDetailStackWidget window(1);
    QVERIFY(window.visualPage());
    QVERIFY(!window.fillInForm());
    EleContractList_Model::ListData row;
    row.printcontent = compact({{"price", "150000"}, {"price_editdata", "15"}});
    window.setContractData(priceTemplate(), RecordId(), 0, idOf(77), row);
    QCOMPARE(window.visualPage()->fieldList().first().addcontent.content, QStringLiteral("15"));
    QVERIFY(window.tabButton(1)->styleSheet().contains(QStringLiteral("rgb(12, 145, 235)")));
    AddVisualizationEleContractWidget *visual = window.visualPage();
    window.tabButton(2)->click();
    QCOMPARE(window.currentPage(), 2);
    QVERIFY(window.photoPage());
    QCOMPARE(window.photoPage()->contractIdValue(), idOf(77));
    QCOMPARE(window.photoPage()->addtypeValue(), 0);
    QVERIFY(window.tabButton(1)->styleSheet().contains(QStringLiteral("rgb(140, 140, 140)")));
    EleContractCertificatePhotosWidget *photos = window.photoPage();
    window.tabButton(1)->click();
    window.tabButton(2)->click();
    window.tabButton(1)->click();
    QCOMPARE(window.visualPage(), visual);
    QCOMPARE(window.photoPage(), photos);
    window.setCurrentPage(7);
    QCOMPARE(window.findChild<QStackedWidget *>()->currentWidget(), static_cast<QWidget *>(visual));
    QSignalSpy closed(&window, &EleContractDetailStackWidget::closeWidget);
    visual->cancelButton()->click();
    window.findChild<QPushButton *>(QStringLiteral("closeBtn"))->click();
    QCOMPARE(closed.count(), 2);

    // The form mode never makes a visual page.
    EleContractDetailStackWidget form(0);
    QVERIFY(form.fillInForm());
    QVERIFY(!form.visualPage());
}

void TestEleVisual::homeOpensTheVisualPage()
{
    QVERIFY(startDemo(3, 20));
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    QWidget host;
    host.resize(1200, 900);
    host.show();
    auto *home = new ElectricContractMainPageWidget(&host);
    QSignalSpy refresh(home, &ElectricContractMainPageWidget::refreshEleList);
    // The rent kind has a form template and a visual one: the chooser first.
    home->clickItemId(2);
    QTRY_VERIFY(home->lastPopup() && home->lastPopup()->findChild<MoreTipChooseWidget *>());
    auto *chooser = home->lastPopup()->findChild<MoreTipChooseWidget *>();
    emit chooser->clickItem(1, QString());
    AddVisualizationEleContractWidget *page = nullptr;
    QTRY_VERIFY(home->lastPopup() && (page = home->lastPopup()->findChild<AddVisualizationEleContractWidget *>()) != nullptr);
    QVERIFY(page->fieldList().size() > 5);
    QVERIFY(page->document()->toPlainText().contains(QStringLiteral("房屋租赁合同（可视化）")));
    // Saved: the list reloads; the success tip is answered as a user would.
    ScriptedAlerts alerts;
    m_server->scriptOnce(QStringLiteral("itcontract/add"), standin::Reply::envelope(200, QJsonValue(QString())));
    page->setContractData(QStringLiteral("<p>no fields</p>"), 1, idOf(6), RecordId(), {});
    page->saveButton()->click();
    QTRY_COMPARE(refresh.count(), 1);
}

void TestEleVisual::doublePressSendsOnce_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("path");
    QTest::newRow("visual contract") << "visual" << "itcontract/add";
    QTest::newRow("fill-in contract") << "fill-in" << "itcontract/add";
    QTest::newRow("number rule") << "rule" << "itcontract/setcoderule";
    QTest::newRow("state change") << "state" << "itcontract/changestate";
    QTest::newRow("certificate type delete") << "type delete" << "itcontract/catedelete";
}

// Two quick presses of a save (a double click, or a key held down) send one
// request: a contract added twice would be two contracts.
void TestEleVisual::doublePressSendsOnce()
{
    QFETCH(QString, form);
    QFETCH(QString, path);
    // First: a tip the test before left on its way is taken too.
    ScriptedAlerts alerts;
    QVERIFY(startDemo(3, 20));
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    // Replies whose data is no record: saved all the same, no PDFs built.
    m_server->script(path, standin::Reply::envelope(200, QJsonValue(QString())));
    QWidget host;
    host.resize(1200, 900);
    host.show();
    QPushButton *save = nullptr;
    std::function<void()> send;
    if (form == QLatin1String("state")) {
        auto *list = new EleContractListWidget(&host);
        list->initList(1);
        QTRY_VERIFY(!list->rows().isEmpty());
        int index = -1;
        for (int i = 0; i < list->rows().size() && index < 0; ++i) {
            if (list->rows().at(i).state == QStringLiteral("正常"))
                index = i;
        }
        QVERIFY(index >= 0);
        list->btnClickDeal(index, QStringLiteral("修改状态"));
        QPointer<MoreTipChooseWidget> chooser = qobject_cast<MoreTipChooseWidget *>(list->lastPopupContent());
        QVERIFY(chooser);
        // The chosen state clicked twice.
        send = [chooser] {
            if (chooser)
                emit chooser->clickItem(3, QStringLiteral("完成"));
        };
    } else if (form == QLatin1String("type delete")) {
        auto *page = new EleContractSetWidget(&host);
        send = [page] { page->deletePhotosType(idOf(1)); };
    } else if (form == QLatin1String("visual")) {
        auto *page = new AddVisualizationEleContractWidget(&host);
        page->setContractData(QStringLiteral("<p>no fields</p>"), 0, idOf(2), RecordId(), {});
        save = page->saveButton();
    } else if (form == QLatin1String("fill-in")) {
        auto *page = new AddElectronicContractWidget(&host);
        page->setContractData(QStringLiteral("[]"), idOf(1), 0, RecordId(), {});
        save = page->saveButton();
    } else {
        auto *dialog = new EleContractTemplateSetWidget(idOf(3), &host);
        save = dialog->findChild<QPushButton *>(QStringLiteral("pushButton_sure"));
        QTRY_VERIFY(save->isEnabled());
    }
    if (save)
        send = [save] { save->click(); };
    send();
    send();
    QTRY_COMPARE(m_server->answerCount(path), 1);
    // A second request would come right behind the first answer.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(m_server->requestsTo(path).size(), 1);
}

void TestEleVisual::refusedFieldTakesTheKeyboard_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<int>("field");
    QTest::newRow("required and empty") << "" << "有未填写的内容<甲方>" << 1;
    QTest::newRow("an amount past the figures") << "99999999999999" << "<-成交价>金额格式不正确！" << 0;
}

// The document has no field of its own: a field refused on 保存 opens the
// input panel on it, and the keyboard is in the panel's input when the
// warning closes, not on 保存.
void TestEleVisual::refusedFieldTakesTheKeyboard()
{
    QFETCH(QString, price);
    QFETCH(QString, warning);
    QFETCH(int, field);
    TempAppRoot root;
    keyboard::RefusedRow row;
    row.open = [](QWidget *host) {
        auto *page = new AddVisualizationEleContractWidget(host);
        page->setContractData(priceTemplate(), 0, idOf(2), RecordId(), {});
        return page;
    };
    row.fill = [price](QWidget *page) {
        auto *visual = static_cast<AddVisualizationEleContractWidget *>(page);
        if (price.isEmpty())
            return;
        visual->clickItem(visual->fieldLink(0));
        shownLine(visual->inputPanel())->setText(price);
        visual->inputPanel()->findChild<QPushButton *>(QStringLiteral("pushButton_sure"))->click();
    };
    row.button = [](QWidget *page) -> QAbstractButton * {
        return static_cast<AddVisualizationEleContractWidget *>(page)->saveButton();
    };
    row.warning = warning;
    row.field = [field](QWidget *page) -> QWidget * {
        auto *visual = static_cast<AddVisualizationEleContractWidget *>(page);
        if (!visual->inputPanel() || visual->inputPanel()->currentIndex() != field)
            return nullptr;
        return shownLine(visual->inputPanel());
    };
    KEYBOARD_VERIFY(keyboard::refusedFieldHasKeyboard(row));
}

QTEST_MAIN(TestEleVisual)
#include "tst_elevisual.moc"
