#include "econtract/CustomEleContractData_Model.h"
#include "econtract/EleChoiceViews.h"
#include "econtract/EleDateViews.h"
#include "econtract/EleMoreChooseWidget.h"
#include "econtract/EleTextViews.h"
#include "econtract/PrintCommonObject.h"
#include "widgets/ScriptedAlerts.h"
#include "widgets/tags/AddNewTagWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/pickers/CustomDateChooseWidghet.h"

#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

using Model = CustomEleContractData_Model;

namespace {
// What a button draws of its text ("&&" one "&", "&x" an underlined x),
// and whether "&" made it a shortcut.
QString shownOn(const QAbstractButton *button)
{
    const QString text = button->text();
    QString drawn;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && ++i >= text.size())
            break;
        drawn += text.at(i);
    }
    return drawn;
}
bool hasShortcut(const QAbstractButton *button)
{
    return !QKeySequence::mnemonic(button->text()).isEmpty();
}
} // namespace

namespace {

const QString kToday = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));

QVariantMap item(int type, const QVariantMap &more = {})
{
    QVariantMap map{{QStringLiteral("type"), type},
                    {QStringLiteral("name"), QStringLiteral("名称")},
                    {QStringLiteral("key"), QStringLiteral("k")},
                    {QStringLiteral("unit"), 10000},
                    {QStringLiteral("money"), true},
                    {QStringLiteral("title"), QStringLiteral("基础信息")}};
    for (auto it = more.begin(); it != more.end(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

// Only content may differ between what went in and what came back.
void compareExceptContent(QVariantMap in, QVariantMap out)
{
    in.remove(QStringLiteral("content"));
    out.remove(QStringLiteral("content"));
    QCOMPARE(out, in);
}

QVariantMap option(int type, const QString &key, const QString &name, const QVariantMap &more = {})
{
    Model::AddContent tool;
    tool.type = type;
    tool.key = key;
    tool.name = name;
    QVariantMap map = tool.toMap();
    map.remove(QStringLiteral("all_choose_list"));
    for (auto it = more.begin(); it != more.end(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

CommonAddWidget *openPopup(QWidget *owner)
{
    const auto popups = owner->findChildren<CommonAddWidget *>();
    return popups.isEmpty() ? nullptr : popups.last();
}

} // namespace

class TestEleFieldViews : public QObject
{
    Q_OBJECT

private slots:
    void lineViewRestrictions_data();
    void lineViewRestrictions();
    void lineViewKeepsContentAndKeys();
    void lineViewReturnNeedsAcceptableText();
    void textViewIsPlainBothWays();
    void comboboxReadsAndWrites();
    void comboboxOpenOption();
    void comboboxSpecialOptions();
    void checkView();
    void radioView();
    void dateViewDefaults_data();
    void dateViewDefaults();
    void dateViewOpensOnItsDate_data();
    void dateViewOpensOnItsDate();
    void dateViewEditing();
    void checkAndDateView_data();
    void checkAndDateView();
    void moreChooseEmpty();
    void moreChooseValues();
    void moreChooseSingleChoice();
    void moreChooseReopenKeepsAmount();
    void moreChooseDates_data();
    void moreChooseDates();
    void moreChooseSecondFillReplacesRows();
    void choiceTextsShowAsSent();
    void captionsCutWithTheirTip();
};

void TestEleFieldViews::lineViewRestrictions_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("int digits") << "int" << "123" << true;
    QTest::newRow("int minus") << "int" << "-1" << false;
    QTest::newRow("int letters") << "int" << "1a" << false;
    QTest::newRow("double zero") << "double" << "0" << true;
    QTest::newRow("double minus zero") << "double" << "-0" << true;
    QTest::newRow("double six and four") << "double" << "123456.1234" << true;
    QTest::newRow("double one decimal") << "double" << "5.5" << true;
    QTest::newRow("double seven digits") << "double" << "1234567" << false;
    QTest::newRow("double five decimals") << "double" << "1.12345" << false;
    QTest::newRow("double leading zeros") << "double" << "00" << false;
    QTest::newRow("Int is free") << "Int" << "abc" << true;
    QTest::newRow("none is free") << "" << "-x" << true;
}

void TestEleFieldViews::lineViewRestrictions()
{
    QFETCH(QString, input);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    EleLineEditView view;
    view.setData(item(2, {{QStringLiteral("input"), input}}));
    view.input()->setFocus();
    QTest::keyClicks(view.input(), typed);
    QCOMPARE(view.input()->text() == typed, accepted);
}

void TestEleFieldViews::lineViewKeepsContentAndKeys()
{
    EleLineEditView view;
    const QVariantMap in = item(2, {{QStringLiteral("input"), QStringLiteral("int")},
                                    {QStringLiteral("content"), QStringLiteral("  ab c ")},
                                    {QStringLiteral("placehoder"), QStringLiteral("请输入")}});
    view.setData(in);
    const QVariantMap first = view.getData();
    QCOMPARE(first.value(QStringLiteral("content")).toString(), QStringLiteral("  ab c "));
    QCOMPARE(view.getData(), first);
    compareExceptContent(in, first);
    QCOMPARE(view.input()->placeholderText(), QStringLiteral("请输入"));

    EleLineEditView empty;
    empty.setData(item(2));
    QCOMPARE(empty.getData().value(QStringLiteral("content")).toString(), QString());
}

void TestEleFieldViews::lineViewReturnNeedsAcceptableText()
{
    EleLineEditView view;
    view.setData(item(2, {{QStringLiteral("input"), QStringLiteral("double")}}));
    QSignalSpy enter(&view, &EleLineEditView::enterClick);
    QTest::keyClicks(view.input(), QStringLiteral("5."));
    QTest::keyClick(view.input(), Qt::Key_Return);
    QCOMPARE(enter.count(), 0);
    QTest::keyClicks(view.input(), QStringLiteral("5"));
    QTest::keyClick(view.input(), Qt::Key_Return);
    QCOMPARE(enter.count(), 1);
}

void TestEleFieldViews::textViewIsPlainBothWays()
{
    const QString stored = QStringLiteral(" <b>x</b> & y\n second line ");
    EleTextEditView view;
    const QVariantMap in = item(8, {{QStringLiteral("content"), stored}});
    view.setData(in);
    const QVariantMap out = view.getData();
    QCOMPARE(out.value(QStringLiteral("content")).toString(), stored);
    compareExceptContent(in, out);
    QVERIFY(!view.input()->acceptRichText());
}

void TestEleFieldViews::comboboxReadsAndWrites()
{
    const QVariantMap base = item(3, {{QStringLiteral("datalist"), QStringLiteral("A,B,其他")},
                                      {QStringLiteral("last_add"), true}});
    EleComboboxView view;
    view.setData(base);
    QCOMPARE(view.comboBox()->currentText(), QStringLiteral("A"));
    QVariantMap out = view.getData();
    compareExceptContent(base, out);
    QCOMPARE(out.value(QStringLiteral("content")).toString(), QStringLiteral("{\"choose_fill\":\"A\",\"normal\":\"A\"}"));

    struct Case { QString content; QString shown; };
    const QList<Case> cases = {
        {QStringLiteral("{\"extra_add\":\"X\",\"normal\":\"其他\"}"), QStringLiteral("X")},
        {QStringLiteral("{\"normal\":\"B\"}"), QStringLiteral("B")},
        {QStringLiteral("{\"normal\":\"\"}"), QStringLiteral("A")},
        {QStringLiteral("not json"), QStringLiteral("A")},
    };
    for (const Case &c : cases) {
        QVariantMap filled = base;
        filled.insert(QStringLiteral("content"), c.content);
        EleComboboxView again;
        again.setData(filled);
        QCOMPARE(again.comboBox()->currentText(), c.shown);
    }

    // A typed value equal to an option reads back as that option.
    EleComboboxView typed;
    typed.setData(base);
    typed.comboBox()->setCurrentText(QStringLiteral("B"));
    QCOMPARE(Model::jsonToMap(typed.getData().value(QStringLiteral("content")).toString()),
             (QVariantMap{{QStringLiteral("choose_fill"), QStringLiteral("B")}, {QStringLiteral("normal"), QStringLiteral("B")}}));
}

void TestEleFieldViews::comboboxOpenOption()
{
    QWidget host;
    host.show();
    const QVariantMap base = item(3, {{QStringLiteral("datalist"), QStringLiteral("A,B,其他")},
                                      {QStringLiteral("last_add"), true}});
    auto *view = new EleComboboxView(&host);
    view->setData(base);
    view->comboBox()->setCurrentIndex(2);
    view->comboboxClick(2);
    CommonAddWidget *popup = openPopup(view);
    QVERIFY(popup);
    QVERIFY(popup->findChildren<QLabel *>().size() > 0);
    bool titled = false;
    for (QLabel *label : popup->findChildren<QLabel *>())
        titled = titled || label->text() == QStringLiteral("添加额外的名称");
    QVERIFY(titled);
    auto *page = view->findChild<AddNewTagWidget *>();
    QVERIFY(page);
    page->setText(QStringLiteral("X"));
    emit page->sureClick();
    QTRY_VERIFY(openPopup(view) == nullptr);
    QCOMPARE(Model::jsonToMap(view->getData().value(QStringLiteral("content")).toString()),
             (QVariantMap{{QStringLiteral("choose_fill"), QStringLiteral("X")},
                          {QStringLiteral("extra_add"), QStringLiteral("X")},
                          {QStringLiteral("normal"), QStringLiteral("其他")}}));

    // A value of blanks alone is refused: the pop-up stays and nothing is added.
    {
        ScriptedAlerts alerts;
        auto *blank = new EleComboboxView(&host);
        blank->setData(base);
        blank->comboBox()->setCurrentIndex(2);
        blank->comboboxClick(2);
        QVERIFY(openPopup(blank));
        auto *entry = blank->findChild<AddNewTagWidget *>();
        QVERIFY(entry);
        entry->setText(QStringLiteral(" \u3000\t"));
        emit entry->sureClick();
        AlertWidget *box = alerts.waitForBox(0);
        QVERIFY(box);
        QCOMPARE(ScriptedAlerts::textOf(box), QStringLiteral("请填写内容"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(openPopup(blank));
        QVERIFY(!blank->getData().value(QStringLiteral("content")).toString().contains(QStringLiteral("extra_add")));
    }

    // Closed without a value: the last option stays chosen.
    auto *closed = new EleComboboxView(&host);
    closed->setData(base);
    closed->comboBox()->setCurrentIndex(2);
    closed->comboboxClick(2);
    QVERIFY(openPopup(closed));
    openPopup(closed)->closeWidget();
    QTRY_VERIFY(openPopup(closed) == nullptr);
    QCOMPARE(Model::jsonToMap(closed->getData().value(QStringLiteral("content")).toString()),
             (QVariantMap{{QStringLiteral("choose_fill"), QStringLiteral("其他")}, {QStringLiteral("normal"), QStringLiteral("其他")}}));

    // Without last_add the last option opens nothing.
    auto *plain = new EleComboboxView(&host);
    QVariantMap noAdd = base;
    noAdd.insert(QStringLiteral("last_add"), false);
    plain->setData(noAdd);
    plain->comboboxClick(2);
    QVERIFY(openPopup(plain) == nullptr);
}

void TestEleFieldViews::comboboxSpecialOptions()
{
    EleComboboxView view;
    view.setData(item(3, {{QStringLiteral("datalist"), QStringLiteral("请选择,甲,取消选择")}}));
    QCOMPARE(Model::jsonToMap(view.getData().value(QStringLiteral("content")).toString()),
             (QVariantMap{{QStringLiteral("choose_fill"), QString()}, {QStringLiteral("normal"), QString()}}));
    view.comboBox()->setCurrentText(QStringLiteral("取消选择"));
    QVERIFY(!view.getData().value(QStringLiteral("content")).toString().isEmpty());
    QCOMPARE(Model::jsonToMap(view.getData().value(QStringLiteral("content")).toString()).value(QStringLiteral("normal")).toString(),
             QString());

    EleComboboxView empty;
    empty.setData(item(3));
    QCOMPARE(empty.comboBox()->count(), 1);
    QCOMPARE(Model::jsonToMap(empty.getData().value(QStringLiteral("content")).toString()),
             (QVariantMap{{QStringLiteral("choose_fill"), QString()}, {QStringLiteral("normal"), QString()}}));
}

void TestEleFieldViews::checkView()
{
    EleCheckOnlyView view;
    const QVariantMap in = item(6, {{QStringLiteral("name"), QStringLiteral("<b>含车位</b>")},
                                    {QStringLiteral("content"), QStringLiteral("0")}});
    view.setData(in);
    QVERIFY(view.checkBox()->isChecked());
    QCOMPARE(view.getData().value(QStringLiteral("content")).toString(), QStringLiteral("<b>含车位</b>"));
    compareExceptContent(in, view.getData());
    view.checkBox()->setChecked(false);
    QCOMPARE(view.getData().value(QStringLiteral("content")).toString(), QString());
}

void TestEleFieldViews::radioView()
{
    EleRadiusChooseView view;
    view.setData(item(12, {{QStringLiteral("datalist"), QStringLiteral("是,否")}, {QStringLiteral("content"), QStringLiteral("否")}}));
    QCOMPARE(view.buttons().size(), 2);
    QVERIFY(view.buttons().at(1)->isChecked());
    QCOMPARE(view.getData().value(QStringLiteral("content")).toString(), QStringLiteral("否"));

    EleRadiusChooseView none;
    none.setData(item(12, {{QStringLiteral("datalist"), QStringLiteral("是,,否")}, {QStringLiteral("content"), QStringLiteral("也许")}}));
    QCOMPARE(none.buttons().size(), 3);
    QCOMPARE(none.buttons().at(1)->text(), QString());
    QCOMPARE(none.getData().value(QStringLiteral("content")).toString(), QString());

    // "&" shows as itself, not as a shortcut mark, and comes back as sent.
    EleRadiusChooseView marked;
    marked.setData(item(12, {{QStringLiteral("datalist"), QStringLiteral("A&B,C&&D")},
                             {QStringLiteral("content"), QStringLiteral("A&B")}}));
    QCOMPARE(marked.buttons().at(0)->text(), QStringLiteral("A&&B"));
    QCOMPARE(marked.buttons().at(1)->text(), QStringLiteral("C&&&&D"));
    QVERIFY(marked.buttons().at(0)->isChecked());
    QCOMPARE(marked.getData().value(QStringLiteral("content")).toString(), QStringLiteral("A&B"));
    marked.buttons().at(1)->setChecked(true);
    QCOMPARE(marked.getData().value(QStringLiteral("content")).toString(), QStringLiteral("C&&D"));
}

void TestEleFieldViews::dateViewDefaults_data()
{
    QTest::addColumn<QVariant>("defaultData");
    QTest::addColumn<QString>("shown");
    QTest::newRow("none") << QVariant(QStringLiteral("10000")) << QStringLiteral("请选择");
    QTest::newRow("zero") << QVariant(QStringLiteral("0")) << kToday;
    QTest::newRow("empty") << QVariant(QString()) << kToday;
    QTest::newRow("missing") << QVariant() << kToday;
    QTest::newRow("text") << QVariant(QStringLiteral("abc")) << kToday;
    QTest::newRow("thirty") << QVariant(QStringLiteral("30"))
                            << QDate::currentDate().addDays(30).toString(QStringLiteral("yyyy-MM-dd"));
    QTest::newRow("minus one") << QVariant(QStringLiteral("-1"))
                               << QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
}

void TestEleFieldViews::dateViewDefaults()
{
    QFETCH(QVariant, defaultData);
    QFETCH(QString, shown);
    QVariantMap in = item(5);
    if (defaultData.isValid())
        in.insert(QStringLiteral("default_data"), defaultData);
    EleDateChooseView view;
    view.setData(in, false);
    QCOMPARE(view.dateButton()->text(), shown);
    QCOMPARE(view.getData().value(QStringLiteral("content")).toString(), shown == QStringLiteral("请选择") ? QString() : shown);
    compareExceptContent(in, view.getData());
}

// A date given before is shown again whether the contract is new or saved;
// only a field with none starts from its default, or, saved, from none.
void TestEleFieldViews::dateViewOpensOnItsDate_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("shown");
    const QString inFiveDays = QDate::currentDate().addDays(5).toString(QStringLiteral("yyyy-MM-dd"));
    QTest::newRow("new contract, date picked before") << false << QStringLiteral("2024-05-01") << QStringLiteral("2024-05-01");
    QTest::newRow("saved contract, date picked before") << true << QStringLiteral("2024-05-01") << QStringLiteral("2024-05-01");
    QTest::newRow("new contract, none picked") << false << QString() << inFiveDays;
    QTest::newRow("saved contract, none picked") << true << QString() << QStringLiteral("请选择");
}

void TestEleFieldViews::dateViewOpensOnItsDate()
{
    QFETCH(bool, edit);
    QFETCH(QString, content);
    QFETCH(QString, shown);
    EleDateChooseView view;
    view.setData(item(5, {{QStringLiteral("content"), content}, {QStringLiteral("default_data"), QStringLiteral("5")}}), edit);
    QCOMPARE(view.dateButton()->text(), shown);
    QCOMPARE(view.getData().value(QStringLiteral("content")).toString(), shown == QStringLiteral("请选择") ? QString() : shown);
}

void TestEleFieldViews::dateViewEditing()
{
    EleDateChooseView view;
    view.setData(item(5, {{QStringLiteral("content"), QStringLiteral("2021-3-4")}, {QStringLiteral("default_data"), QStringLiteral("5")}}), true);
    QCOMPARE(view.getData().value(QStringLiteral("content")).toString(), QStringLiteral("2021-3-4"));
    EleDateChooseView empty;
    empty.setData(item(5, {{QStringLiteral("default_data"), QStringLiteral("5")}}), true);
    QCOMPARE(empty.dateButton()->text(), QStringLiteral("请选择"));
    QCOMPARE(empty.getData().value(QStringLiteral("content")).toString(), QString());

    // Clearing, then choosing in the pop-up.
    QWidget host;
    host.show();
    auto *chosen = new EleDateChooseView(&host);
    chosen->setData(item(5), false);
    chosen->findChild<QPushButton *>(QStringLiteral("pushButton_clear"))->click();
    QCOMPARE(chosen->getData().value(QStringLiteral("content")).toString(), QString());
    chosen->dateChoose();
    CommonAddWidget *popup = openPopup(chosen);
    QVERIFY(popup);
    auto *chooser = chosen->findChild<CustomDateChooseWidghet *>();
    QVERIFY(chooser);
    emit chooser->resultDate(kToday);
    QCOMPARE(chosen->getData().value(QStringLiteral("content")).toString(), kToday);
}

void TestEleFieldViews::checkAndDateView_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("lead");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<QString>("date");
    QTest::newRow("inside") << QStringLiteral("自<QDateTime>起生效") << QStringLiteral("自2021-03-04起生效")
                            << QStringLiteral("自") << QStringLiteral("起生效") << QStringLiteral("2021-03-04");
    QTest::newRow("leading") << QStringLiteral("<QDateTime>前交房") << QStringLiteral("2021-03-04前交房") << QString()
                             << QStringLiteral("前交房") << QStringLiteral("2021-03-04");
    QTest::newRow("no marker") << QStringLiteral("交房") << QStringLiteral("交房2021-03-04") << QStringLiteral("交房")
                               << QString() << QStringLiteral("2021-03-04");
    QTest::newRow("short content") << QStringLiteral("自动生效于<QDateTime>止") << QStringLiteral("自")
                                   << QStringLiteral("自动生效于") << QStringLiteral("止") << QString();
}

void TestEleFieldViews::checkAndDateView()
{
    QFETCH(QString, name);
    QFETCH(QString, content);
    QFETCH(QString, lead);
    QFETCH(QString, tail);
    QFETCH(QString, date);
    EleCheckAndDateChooseView view;
    view.setData(item(7, {{QStringLiteral("name"), name}, {QStringLiteral("content"), content}}));
    QCOMPARE(view.checkBox()->text(), lead);
    QCOMPARE(view.tailLabel()->text(), tail);
    QCOMPARE(view.dateButton()->text(), date);
    QVERIFY(view.checkBox()->isChecked());
    QCOMPARE(view.getData().value(QStringLiteral("content")).toString(), lead + date + tail);
    view.checkBox()->setChecked(false);
    QCOMPARE(view.getData().value(QStringLiteral("content")).toString(), QString());
}

void TestEleFieldViews::moreChooseEmpty()
{
    EleMoreChooseWidget view;
    const QVariantMap in = item(19);
    view.setData(in, false);
    QVERIFY(view.optionButtons().isEmpty());
    const QVariantMap out = view.getValue();
    QCOMPARE(out.value(QStringLiteral("content")).toString(), QStringLiteral("{}"));
    compareExceptContent(in, out);
}

void TestEleFieldViews::moreChooseValues()
{
    const QVariantList options{option(0, QStringLiteral("a"), QStringLiteral("全款")),
                               option(2, QStringLiteral("b"), QStringLiteral("首付"),
                                      {{QStringLiteral("money"), true}, {QStringLiteral("unit"), 10000}}),
                               option(2, QStringLiteral("c"), QStringLiteral("定金"), {{QStringLiteral("money"), true}})};
    const QVariantMap in = item(19, {{QStringLiteral("all_choose_list"), options}, {QStringLiteral("key"), QStringLiteral("K")}});
    EleMoreChooseWidget view;
    view.setData(in, false);
    QCOMPARE(view.optionButtons().size(), 3);

    // Nothing chosen: every option key empty, no field key.
    QVariantMap value = Model::jsonToMap(view.getValue().value(QStringLiteral("content")).toString());
    QCOMPARE(value, (QVariantMap{{QStringLiteral("a"), QString()}, {QStringLiteral("b"), QString()},
                                 {QStringLiteral("b_wan"), QString()}, {QStringLiteral("b_word"), QString()},
                                 {QStringLiteral("c"), QString()}, {QStringLiteral("c_wan"), QString()},
                                 {QStringLiteral("c_word"), QString()}}));

    // The worked example: 1.5 in ten thousands.
    auto *amount = qobject_cast<EleLineEditView *>(view.optionInputs().at(1));
    QVERIFY(amount);
    amount->input()->setText(QStringLiteral("1.5"));
    view.optionButtons().at(1)->click();
    value = Model::jsonToMap(view.getValue().value(QStringLiteral("content")).toString());
    const QString word = PrintCommonObject::coreTranslateInteger(QStringLiteral("15000"));
    QCOMPARE(value.value(QStringLiteral("a")).toString(), QString());
    QCOMPARE(value.value(QStringLiteral("b")).toString(), QStringLiteral("15000"));
    QCOMPARE(value.value(QStringLiteral("b_wan")).toString(), QStringLiteral("1.5"));
    QCOMPARE(value.value(QStringLiteral("b_word")).toString(), word);
    QCOMPARE(value.value(QStringLiteral("K")).toString(), QStringLiteral("15000"));
    QCOMPARE(value.value(QStringLiteral("K_wan")).toString(), QStringLiteral("1.5"));
    QCOMPARE(value.value(QStringLiteral("K_word")).toString(), word);
    QCOMPARE(view.getValue(), view.getValue());
    compareExceptContent(in, view.getValue());

    // Not a number in ten thousands: "0", and the field key follows.
    amount->input()->setText(QStringLiteral("abc"));
    value = Model::jsonToMap(view.getValue().value(QStringLiteral("content")).toString());
    QCOMPARE(value.value(QStringLiteral("b")).toString(), QStringLiteral("0"));
    QCOMPARE(value.value(QStringLiteral("K")).toString(), QStringLiteral("0"));

    // A money option in yuan with an empty amount: "", "0", "" and no field key.
    view.optionButtons().at(2)->click();
    value = Model::jsonToMap(view.getValue().value(QStringLiteral("content")).toString());
    QCOMPARE(value.value(QStringLiteral("c")).toString(), QString());
    QCOMPARE(value.value(QStringLiteral("c_wan")).toString(), QStringLiteral("0"));
    QCOMPARE(value.value(QStringLiteral("c_word")).toString(), QString());
    QVERIFY(!value.contains(QStringLiteral("K")));
}

void TestEleFieldViews::moreChooseSingleChoice()
{
    const QVariantList options{option(0, QStringLiteral("a"), QStringLiteral("甲")), option(0, QStringLiteral("b"), QStringLiteral("乙"))};
    QVariantMap in = item(19, {{QStringLiteral("all_choose_list"), options},
                               {QStringLiteral("content"), QStringLiteral("{\"a\":\"甲\",\"b\":\"乙\"}")}});
    EleMoreChooseWidget view;
    view.setData(in, true);
    QVERIFY(view.optionButtons().at(0)->isChecked());
    QVERIFY(view.optionButtons().at(1)->isChecked());
    view.optionButtons().at(1)->click();
    QVERIFY(!view.optionButtons().at(0)->isChecked());
    QVERIFY(view.optionButtons().at(1)->isChecked());
    view.optionButtons().at(1)->click();
    QVERIFY(view.optionButtons().at(1)->isChecked());
    view.optionButtons().at(0)->click();
    QVERIFY(!view.optionButtons().at(1)->isChecked());
    const QVariantMap value = Model::jsonToMap(view.getValue().value(QStringLiteral("content")).toString());
    QCOMPARE(value.value(QStringLiteral("a")).toString(), QStringLiteral("甲"));
    QCOMPARE(value.value(QStringLiteral("b")).toString(), QString());
    QCOMPARE(value.value(QStringLiteral("k")).toString(), QStringLiteral("甲"));
}

void TestEleFieldViews::moreChooseReopenKeepsAmount()
{
    const QVariantList options{option(2, QStringLiteral("b"), QStringLiteral("首付"),
                                      {{QStringLiteral("money"), true}, {QStringLiteral("unit"), 10000}})};
    EleMoreChooseWidget first;
    first.setData(item(19, {{QStringLiteral("all_choose_list"), options}}), false);
    qobject_cast<EleLineEditView *>(first.optionInputs().first())->input()->setText(QStringLiteral("1.5"));
    first.optionButtons().first()->click();
    const QVariantMap saved = first.getValue();

    EleMoreChooseWidget reopened;
    reopened.setData(saved, true);
    QCOMPARE(reopened.getValue().value(QStringLiteral("content")), saved.value(QStringLiteral("content")));
}

// A choice's date option shows the date saved for it, in a new contract as
// in a saved one; the button follows the saved values either way.
void TestEleFieldViews::moreChooseDates_data()
{
    QTest::addColumn<bool>("edit");
    QTest::newRow("saved contract") << true;
    QTest::newRow("new contract, looked at again") << false;
}

void TestEleFieldViews::moreChooseDates()
{
    QFETCH(bool, edit);
    const QVariantList options{option(5, QStringLiteral("d"), QStringLiteral("约定日期"),
                                      {{QStringLiteral("default_data"), QStringLiteral("0")}})};
    QVariantMap in = item(19, {{QStringLiteral("all_choose_list"), options},
                               {QStringLiteral("content"), QStringLiteral("{\"d\":\"2021-03-04\"}")}});
    EleMoreChooseWidget view;
    view.setData(in, edit);
    QVERIFY(view.optionButtons().first()->isChecked());
    QCOMPARE(qobject_cast<EleDateChooseView *>(view.optionInputs().first())->dateButton()->text(), QStringLiteral("2021-03-04"));
    const QVariantMap value = Model::jsonToMap(view.getValue().value(QStringLiteral("content")).toString());
    QCOMPARE(value.value(QStringLiteral("d")).toString(), QStringLiteral("2021-03-04"));
    QCOMPARE(value.value(QStringLiteral("d_word")).toString(), QStringLiteral("2021年03月04日"));
    QCOMPARE(value.value(QStringLiteral("k_word")).toString(), QStringLiteral("2021年03月04日"));
}

void TestEleFieldViews::moreChooseSecondFillReplacesRows()
{
    // Plain, amount and date options: each row is removed once, and only
    // the second fill's rows remain and answer.
    const QVariantList first{option(0, QStringLiteral("a"), QStringLiteral("全款")),
                             option(2, QStringLiteral("b"), QStringLiteral("首付"), {{QStringLiteral("money"), true}}),
                             option(5, QStringLiteral("d"), QStringLiteral("约定日期"))};
    const QVariantList second{option(0, QStringLiteral("x"), QStringLiteral("甲")), option(0, QStringLiteral("y"), QStringLiteral("乙"))};
    EleMoreChooseWidget view;
    view.setData(item(19, {{QStringLiteral("all_choose_list"), first}}), true);
    view.setData(item(19, {{QStringLiteral("all_choose_list"), second},
                           {QStringLiteral("content"), QStringLiteral("{\"y\":\"乙\"}")}}),
                 true);
    QCOMPARE(view.optionButtons().size(), 2);
    QCOMPARE(view.findChildren<QRadioButton *>().size(), 2);
    QVERIFY(view.findChildren<EleLineEditView *>().isEmpty());
    QVERIFY(view.findChildren<EleDateChooseView *>().isEmpty());
    QVERIFY(view.optionButtons().at(1)->isChecked());
    view.optionButtons().at(0)->click();
    const QVariantMap value = Model::jsonToMap(view.getValue().value(QStringLiteral("content")).toString());
    QCOMPARE(value, (QVariantMap{{QStringLiteral("x"), QStringLiteral("甲")}, {QStringLiteral("y"), QString()},
                                 {QStringLiteral("k"), QStringLiteral("甲")}}));
}

// A choice's option and a dated choice's words are the template's texts:
// "&" shows as itself and gives no Alt shortcut, "<b>" is no markup, and the
// value kept is the text as sent.
void TestEleFieldViews::choiceTextsShowAsSent()
{
    const QVariantList options{option(0, QStringLiteral("a"), QStringLiteral("A&B")),
                               option(0, QStringLiteral("b"), QStringLiteral("甲&<b>%1"))};
    EleMoreChooseWidget choice;
    choice.setData(item(19, {{QStringLiteral("all_choose_list"), options}, {QStringLiteral("key"), QStringLiteral("K")}}), true);
    QCOMPARE(choice.optionButtons().size(), 2);
    QCOMPARE(shownOn(choice.optionButtons().at(0)), QStringLiteral("A&B"));
    QCOMPARE(shownOn(choice.optionButtons().at(1)), QStringLiteral("甲&<b>%1"));
    QVERIFY(!hasShortcut(choice.optionButtons().at(0)));
    QVERIFY(!hasShortcut(choice.optionButtons().at(1)));
    choice.optionButtons().at(0)->click();
    const QVariantMap value = Model::jsonToMap(choice.getValue().value(QStringLiteral("content")).toString());
    QCOMPARE(value.value(QStringLiteral("a")).toString(), QStringLiteral("A&B"));
    QCOMPARE(value.value(QStringLiteral("K")).toString(), QStringLiteral("A&B"));

    EleCheckAndDateChooseView dated;
    dated.setData(item(7, {{QStringLiteral("name"), QStringLiteral("自A&B<QDateTime>起<b>生效</b>")}}));
    QCOMPARE(shownOn(dated.checkBox()), QStringLiteral("自A&B"));
    QVERIFY(!hasShortcut(dated.checkBox()));
    QCOMPARE(dated.tailLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(dated.tailLabel()->text(), QStringLiteral("起<b>生效</b>"));
    dated.checkBox()->setChecked(true);
    QCOMPARE(dated.getData().value(QStringLiteral("content")).toString(),
             QStringLiteral("自A&B") + dated.dateButton()->text() + QStringLiteral("起<b>生效</b>"));
}

// A field's name wider than its 100-pixel caption is cut with "…" inside
// the caption and shows whole in its tip; one that fits has none.
void TestEleFieldViews::captionsCutWithTheirTip()
{
    const QString longName = QStringLiteral("委托代理人联系电话&<b>%1");
    for (const QString &name : {longName, QStringLiteral("甲方")}) {
        QWidget host;
        auto *view = new EleLineEditView(&host);
        view->setData(item(2, {{QStringLiteral("name"), name}, {QStringLiteral("required"), true}}));
        host.resize(600, 60);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        auto *caption = view->findChild<QLabel *>(QStringLiteral("titleLabel"));
        QVERIFY(caption);
        QVERIFY2(caption->sizeHint().width() <= caption->width(), qPrintable(caption->text()));
        QTextDocument shown;
        shown.setHtml(caption->text());
        const QString read = shown.toPlainText();
        if (name == longName) {
            QVERIFY2(read.contains(QStringLiteral("…:")), qPrintable(read));
            QVERIFY(longName.startsWith(read.section(QStringLiteral("…"), 0, 0)));
            QTextDocument tip;
            tip.setHtml(caption->toolTip());
            QCOMPARE(tip.toPlainText(), longName);
        } else {
            QCOMPARE(read, QStringLiteral("甲方:*"));
            QVERIFY(caption->toolTip().isEmpty());
        }
    }
}

QTEST_MAIN(TestEleFieldViews)
#include "tst_elefieldviews.moc"
