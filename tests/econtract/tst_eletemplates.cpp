// The template tab against the demo stand-in: the package record, the groups
// with their fillers and publisher lines, the not-supported tip, restoring
// with a question (and the refusal without the right), template pictures
// fetched once per address a few at a time, and the number rule's round
// trip with an escaped prefix and today's date in its example.

#include "DetailDemoFixture.h"
#include "TestIds.h"
#include "DemoStandin.h"

#include "widgets/ScriptedAlerts.h"

#include "widgets/popups/Tip.h"
#include "econtract/EleContractTemplateListWidget.h"
#include "econtract/EleContractTemplateList_Model.h"
#include "econtract/EleContractTemplateSetWidget.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "widgets/controls/CustomComboBox.h"

#include <QCheckBox>
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>


namespace {

QString alertText(AlertWidget *box)
{
    QStringList texts;
    if (box) {
        for (QLabel *label : box->findChildren<QLabel *>())
            texts << label->text();
    }
    return texts.join(QLatin1Char('|'));
}

} // namespace

class TestEleTemplates : public QObject, public DetailDemoFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void packageRecordTakesOnlyItsTypes();
    void groupsFillersAndPublishers();
    void customTemplatesShowTheTip();
    void restoreAsksAndReloads();
    void restoreRefusedWithoutTheRight();
    void picturesOncePerAddressAFewAtATime();
    void documentsSentAsTextAreRead();
    void moreTemplatesThanShownAreCutAndTold();
    void numberRuleRoundTrip();
    void numberRuleSavedOnlyAfterALoad_data();
    void numberRuleSavedOnlyAfterALoad();
    void exampleColoursTellThePartsApart();
    void newContractsAreNumberedByTheirPackagesRule();
    void setButtonNeedsManagerOrItem91_data();
    void setButtonNeedsManagerOrItem91();

private:
    std::unique_ptr<ScriptedAlerts> alerts;
};

void TestEleTemplates::init()
{
    QVERIFY(startDemo(5, 20));
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    alerts = std::make_unique<ScriptedAlerts>();
}

void TestEleTemplates::cleanup()
{
    alerts.reset();
    stopDemo();
}

void TestEleTemplates::packageRecordTakesOnlyItsTypes()
{
    for (const QJsonValue &bad : {QJsonValue(QJsonArray()), QJsonValue(QJsonObject{{"id", 1}}), QJsonValue("x"),
                                  QJsonValue(QJsonValue::Null)})
        QVERIFY(EleContractTemplateList_Model(bad).listData.isEmpty());
    const QJsonArray reply{
        QJsonObject{{"id", 4}, {"issys", 1}, {"type", "1"}, {"name", "A&B"},
                    {"list", QJsonArray{QJsonObject{{"id", 7}, {"boxid", 4}, {"name", "d"}, {"printnum", 2}, {"html", "<p/>"}}, 3,
                                        QJsonObject{{"id", 8}}}}},
        "skip",
        QJsonObject{{"id", 5}, {"issys", true}, {"type", 2}, {"lookadd", 1}, {"list", "none"}},
        QJsonObject{{"id", 6}, {"type", 2}},
    };
    const EleContractTemplateList_Model model(reply);
    QCOMPARE(model.listData.size(), 3);
    const auto &first = model.listData.at(0);
    // A flag sent as 1 is set, and a type spelt as text is that type.
    QVERIFY(first.issys);
    QCOMPARE(first.type, 1);
    QCOMPARE(first.name, QStringLiteral("A&B"));
    QCOMPARE(first.list.size(), 2);
    QCOMPARE(first.list.at(0).printnum, 2);
    QCOMPARE(first.list.at(1).id, idOf(8));
    QVERIFY(model.listData.at(1).issys);
    QCOMPARE(model.listData.at(1).lookadd, 1);
    QVERIFY(model.listData.at(1).list.isEmpty());
    const auto others = EleContractTemplateList_Model::getTypeList(2, model.listData);
    QCOMPARE(others.size(), 2);
    QCOMPARE(others.at(0).id, idOf(5));
    QCOMPARE(others.at(1).id, idOf(6));
    const auto ones = EleContractTemplateList_Model::getTypeList(1, model.listData);
    QCOMPARE(ones.size(), 1);
    QCOMPARE(ones.at(0).id, idOf(4));
}

void TestEleTemplates::groupsFillersAndPublishers()
{
    EleContractTemplateListWidget page;
    page.resize(1200, 900);
    page.show();
    QTRY_COMPARE(page.groupCards(0).size(), 2);
    // Sale: the system's own package and a company copy that can be restored.
    QCOMPARE(page.groupViews(0).size(), 4);
    QCOMPARE(page.groupCards(0).at(0)->publisherText(), QStringLiteral("发布人：默认模板"));
    QVERIFY(page.groupCards(0).at(0)->systemButton()->isHidden());
    QCOMPARE(page.groupCards(0).at(1)->publisherText(), QStringLiteral("发布人：自定义模板"));
    QVERIFY(!page.groupCards(0).at(1)->systemButton()->isHidden());
    // Rent: the company copy and the visual template, two fillers; other:
    // never the restore button.
    QCOMPARE(page.groupCards(1).size(), 2);
    QCOMPARE(page.groupViews(1).size(), 4);
    QVERIFY(!page.groupCards(1).at(0)->systemButton()->isHidden());
    QCOMPARE(page.groupCards(2).size(), 2);
    for (auto *card : page.groupCards(2)) {
        QCOMPARE(card->publisherText(), QStringLiteral("发布人：自定义模板"));
        QVERIFY(card->systemButton()->isHidden());
    }
    // A manager sees the add, set and delete buttons.
    QVERIFY(!page.addButtons().at(0)->isHidden());
    QVERIFY(!page.groupCards(0).at(0)->setButton()->isHidden());

    // A second refresh rebuilds the groups from the last reply.
    page.refresh();
    page.refresh();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("itcontract/getmodelposts")).size(), 3);
    QTRY_COMPARE(page.groupViews(0).size(), 4);
}

void TestEleTemplates::customTemplatesShowTheTip()
{
    EleContractTemplateListWidget page;
    page.show();
    QTRY_COMPARE(page.groupCards(0).size(), 2);
    page.addButtons().at(1)->click();
    QVERIFY(alertText(alerts->waitForBox(0)).contains(QStringLiteral("暂不支持自定义模板，如有需要请联系客服。")));
    QTest::mouseClick(page.groupCards(0).at(0), Qt::LeftButton, {}, QPoint(100, 150));
    QVERIFY(alertText(alerts->waitForBox(1)).contains(QStringLiteral("客服电话")));
    page.groupCards(0).at(0)->deleteButton()->click();
    QVERIFY(alerts->waitForBox(2));
}

void TestEleTemplates::restoreAsksAndReloads()
{
    EleContractTemplateListWidget page;
    page.show();
    QTRY_COMPARE(page.groupCards(0).size(), 2);
    m_server->clearLog();
    page.groupCards(0).at(1)->systemButton()->click();
    AlertWidget *question = alerts->waitForBox(0);
    QVERIFY(alertText(question).contains(QStringLiteral("您确定要还原该合同包成系统默认的吗?")));
    QVERIFY(m_server->requestsTo(QStringLiteral("itcontract/updatetodefault")).isEmpty());
    emit question->sureClick();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("itcontract/updatetodefault")).size(), 1);
    QCOMPARE(m_server->requestsTo(QStringLiteral("itcontract/updatetodefault")).first().field(QStringLiteral("boxid")),
             QStringLiteral("2"));
    QVERIFY(alertText(alerts->waitForBox(1)).contains(QStringLiteral("还原合同包成功！")));
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("itcontract/getmodelposts")).size(), 1);
}

void TestEleTemplates::restoreRefusedWithoutTheRight()
{
    const QString phone = m_company->invitedAccount().phone;
    QVERIFY(signInDemo(phone, false));
    QVERIFY(sessionCall(QStringLiteral("%1workcenter/joincompany").arg(serverRootUrl),
                        FormBody().add(QStringLiteral("companyid"), m_company->companyId())).success);
    EleContractTemplateListWidget page;
    page.show();
    QTRY_COMPARE(page.groupCards(1).size(), 2);
    // No management: no add, set, delete or restore buttons.
    QVERIFY(page.addButtons().at(0)->isHidden());
    QVERIFY(page.groupCards(1).at(0)->setButton()->isHidden());
    QVERIFY(page.groupCards(1).at(0)->deleteButton()->isHidden());
    QVERIFY(page.groupCards(1).at(0)->systemButton()->isHidden());
    // A plain request is refused all the same.
    const SessionOutcome restore = sessionCall(api::itcontract_updatetodefault, FormBody().add(QStringLiteral("boxid"), 2));
    QVERIFY(!restore.success);
    QCOMPARE(restore.message, QStringLiteral("您没有还原合同包的权限！"));
    QVERIFY(testwaits::settle(m_server.get()));
    QVERIFY(alerts->shown.isEmpty());
    // Nor may the agent keep a number rule.
    QCOMPARE(sessionCall(api::itcontract_setcoderule, FormBody()
                                                          .add(QStringLiteral("boxid"), 3)
                                                          .add(QStringLiteral("c_code"), QStringLiteral("000~999"))
                                                          .add(QStringLiteral("c_qianzhui"), QStringLiteral("{\"choose\":true,\"content\":\"X\"}"))
                                                          .add(QStringLiteral("c_riqi"), QStringLiteral("{\"choose\":false,\"content\":\"年\"}")))
                 .code,
             405);
}

void TestEleTemplates::picturesOncePerAddressAFewAtATime()
{
    const QString root = serverRootUrl;
    QString html;
    for (int i = 0; i < 8; ++i)
        html += QStringLiteral("<p><img src=\"%1pics/p%2.png\"/></p>").arg(root).arg(i % 6);
    const QJsonArray reply{QJsonObject{{"id", 1}, {"type", 0}, {"name", "a"},
                                       {"list", QJsonArray{QJsonObject{{"id", 1}, {"html", html}},
                                                           QJsonObject{{"id", 2}, {"html", html}}}}},
                           QJsonObject{{"id", 9}, {"type", 7}, {"name", "b"},
                                       {"list", QJsonArray{QJsonObject{{"id", 3},
                                                                       {"html", QStringLiteral("<img src=\"%1pics/q.png\"/>").arg(root)}}}}}};
    m_server->script(QStringLiteral("itcontract/getmodelposts"), standin::Reply::envelope(200, reply));
    for (int i = 0; i < 6; ++i) {
        standin::Reply slow = standin::Reply::raw(404, QByteArray("none"));
        slow.delayMs = 300;
        m_server->script(QStringLiteral("pics/p%1.png").arg(i), slow);
    }
    EleContractTemplateListWidget page;
    QTRY_COMPARE(page.fetchedPictures().size(), 7);
    QVERIFY(page.runningPictures() <= EleContractTemplateListWidget::kPictureDownloads);
    QCOMPARE(page.runningPictures(), EleContractTemplateListWidget::kPictureDownloads);
    QTRY_COMPARE(page.runningPictures(), 0);
    QCOMPARE(page.waitingPictures().size(), 0);
    // A reload fetches nothing again; the package of an unknown kind is in
    // no group but its picture was fetched.
    page.refresh();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("itcontract/getmodelposts")).size(), 2);
    // The reload's answer is read: a picture it asked for again would be in the log.
    QVERIFY(testwaits::settle(m_server.get()));
    for (int i = 0; i < 6; ++i)
        QCOMPARE(m_server->requestsTo(QStringLiteral("pics/p%1.png").arg(i)).size(), 1);
    QCOMPARE(page.groupCards(2).size(), 0);
}

// A package's list of documents may come as that list written out as JSON
// text: the packages are shown and their documents read, not told as a reply
// of the wrong shape.
void TestEleTemplates::documentsSentAsTextAreRead()
{
    const QString html = QStringLiteral("<p><img src=\"%1pics/t.png\"/></p>").arg(serverRootUrl);
    const QJsonArray documents{QJsonObject{{"id", 1}, {"boxid", 1}, {"name", "委卖合同"}, {"html", html}}};
    const QString documentsText = QString::fromUtf8(QJsonDocument(documents).toJson(QJsonDocument::Compact));
    const QJsonArray reply{QJsonObject{{"id", 1}, {"type", 0}, {"issys", true}, {"name", "出售"}, {"list", documentsText}},
                           QJsonObject{{"id", 2}, {"type", 1}, {"name", "出租"}, {"list", QJsonArray()}}};
    m_server->script(QStringLiteral("itcontract/getmodelposts"), standin::Reply::envelope(200, reply));
    EleContractTemplateListWidget page;
    QTRY_COMPARE(page.groupCards(0).size(), 1);
    QCOMPARE(page.groupCards(1).size(), 1);
    QCOMPARE(page.groupCards(0).first()->titleText(), QStringLiteral("出售"));
    QTRY_COMPARE(page.fetchedPictures().size(), 1);
}

// More packages than the page shows are cut, and the page says how many
// were left out, in place of refusing the whole list.
void TestEleTemplates::moreTemplatesThanShownAreCutAndTold()
{
    QJsonArray reply;
    for (int i = 1; i <= 503; ++i)
        reply.append(QJsonObject{{"id", 100 + i}, {"type", 0}, {"name", QStringLiteral("出售%1").arg(i)}, {"list", QJsonArray()}});
    m_server->script(QStringLiteral("itcontract/getmodelposts"), standin::Reply::envelope(200, reply));
    QWidget host;
    host.resize(1000, 700);
    auto *page = new EleContractTemplateListWidget(&host);
    host.show();
    QTRY_COMPARE(page->groupCards(0).size(), 500);
    QCOMPARE(page->groupCards(0).first()->titleText(), QStringLiteral("出售1"));
    QStringList told;
    for (Tip *tip : host.findChildren<Tip *>())
        told << tip->text();
    QCOMPARE(told, QStringList{QStringLiteral("另有3条未显示")});
    QVERIFY(alerts->shown.isEmpty());
}

void TestEleTemplates::numberRuleRoundTrip()
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    {
        // A package without a stored rule: the defaults.
        EleContractTemplateSetWidget dialog(idOf(3));
        QTRY_COMPARE(m_server->answerCount(QStringLiteral("itcontract/getcoderule")), 1);
        QTRY_VERIFY(dialog.exampleLabel()->text().contains(QStringLiteral("001")));
        auto *prefixBox = dialog.findChild<QCheckBox *>(QStringLiteral("checkBox_qianZhui"));
        auto *prefix = dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_qianZhui"));
        auto *dateBox = dialog.findChild<QCheckBox *>(QStringLiteral("checkBox_date"));
        auto *date = dialog.findChild<CustomComboBox *>(QStringLiteral("comboBox_date"));
        auto *serial = dialog.findChild<CustomComboBox *>(QStringLiteral("comboBox_num"));
        QVERIFY(!prefixBox->isChecked() && !dateBox->isChecked());
        prefixBox->click();
        dateBox->click();
        prefix->setText(QStringLiteral("<b>&"));
        date->setCurrentIndex(2);
        serial->setCurrentIndex(1);
        // The prefix shows as typed, the date is today's.
        QTextDocument doc;
        doc.setHtml(dialog.exampleLabel()->text());
        QCOMPARE(doc.toPlainText(), QStringLiteral("<b>&") + today + QStringLiteral("0001"));
        QSignalSpy saved(&dialog, &EleContractTemplateSetWidget::setSuccess);
        dialog.findChild<QPushButton *>(QStringLiteral("pushButton_sure"))->click();
        QTRY_COMPARE(saved.count(), 1);
        const standin::Request sent = m_server->requestsTo(QStringLiteral("itcontract/setcoderule")).first();
        QCOMPARE(sent.field(QStringLiteral("c_qianzhui")), QStringLiteral("{\"choose\":true,\"content\":\"<b>&\"}"));
        QCOMPARE(sent.field(QStringLiteral("c_riqi")), QStringLiteral("{\"choose\":true,\"content\":\"年月日\"}"));
        QCOMPARE(sent.field(QStringLiteral("c_code")), QStringLiteral("0000~9999"));
    }
    EleContractTemplateSetWidget again(idOf(3));
    auto *prefix = again.findChild<QLineEdit *>(QStringLiteral("lineEdit_qianZhui"));
    QTRY_COMPARE(prefix->text(), QStringLiteral("<b>&"));
    QVERIFY(again.findChild<QCheckBox *>(QStringLiteral("checkBox_date"))->isChecked());
    QCOMPARE(again.findChild<CustomComboBox *>(QStringLiteral("comboBox_num"))->currentText(), QStringLiteral("0000~9999"));
    QTextDocument doc;
    doc.setHtml(again.exampleLabel()->text());
    QCOMPARE(doc.toPlainText(), QStringLiteral("<b>&") + today + QStringLiteral("0001"));
}

// The stored rule is sent back whole on "应用": the button waits for a load
// that read a rule (or the server's word that there is none), so a rule that
// failed to load is never replaced by the defaults shown in its place.
void TestEleTemplates::numberRuleSavedOnlyAfterALoad_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QJsonValue>("data");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<bool>("warned");
    const QJsonObject rule{{"c_code", "0000~9999"},
                           {"c_qianzhui", QJsonObject{{"choose", true}, {"content", "AJ"}}},
                           {"c_riqi", QJsonObject{{"choose", true}, {"content", "年月日"}}}};
    QJsonObject prefixText = rule;
    prefixText.insert("c_qianzhui", "AJ");
    QJsonObject dateArray = rule;
    dateArray.insert("c_riqi", QJsonArray{"年"});
    QJsonObject codeNumber = rule;
    codeNumber.insert("c_code", 4);
    QJsonObject chooseText = rule;
    chooseText.insert("c_qianzhui", QJsonObject{{"choose", "true"}, {"content", "AJ"}});
    QTest::newRow("a stored rule") << 200 << QJsonValue(rule) << true << false;
    QTest::newRow("no rule stored yet") << 200 << QJsonValue() << true << false;
    QTest::newRow("prefix as text") << 200 << QJsonValue(prefixText) << false << true;
    QTest::newRow("date part as a list") << 200 << QJsonValue(dateArray) << false << true;
    // A serial sent as a number reads as its digits and a tick sent as
    // "true" is set: both are read, and the rule can be saved.
    QTest::newRow("serial as a number") << 200 << QJsonValue(codeNumber) << true << false;
    QTest::newRow("tick as text") << 200 << QJsonValue(chooseText) << true << false;
    QTest::newRow("rule as text") << 200 << QJsonValue("AJ") << false << true;
    QTest::newRow("server error") << 500 << QJsonValue() << false << true;
}

void TestEleTemplates::numberRuleSavedOnlyAfterALoad()
{
    QFETCH(int, status);
    QFETCH(QJsonValue, data);
    QFETCH(bool, allowed);
    QFETCH(bool, warned);
    auto alerts = std::make_unique<ScriptedAlerts>();
    m_server->script(QStringLiteral("itcontract/getcoderule"), standin::Reply::envelope(status, data, "busy"));
    EleContractTemplateSetWidget dialog(idOf(3));
    auto *sure = dialog.findChild<QPushButton *>(QStringLiteral("pushButton_sure"));
    QVERIFY(!sure->isEnabled());   // nothing to save before the rule is in
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("itcontract/getcoderule")), 1);
    // The rule's answer is read and handled: a warning it gives is up.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(sure->isEnabled(), allowed);
    QCOMPARE(!alerts->shown.isEmpty(), warned);
    // The serial is changed and saved: only a loaded rule goes back.
    dialog.findChild<CustomComboBox *>(QStringLiteral("comboBox_num"))->setCurrentIndex(2);
    dialog.sureButtonClick();
    QVERIFY(testwaits::settle(m_server.get()));
    const auto sent = m_server->requestsTo(QStringLiteral("itcontract/setcoderule"));
    QCOMPARE(sent.size(), allowed ? 1 : 0);
    if (allowed && data.isObject()) {
        QCOMPARE(sent.first().field(QStringLiteral("c_qianzhui")), QStringLiteral("{\"choose\":true,\"content\":\"AJ\"}"));
        QCOMPARE(sent.first().field(QStringLiteral("c_riqi")), QStringLiteral("{\"choose\":true,\"content\":\"年月日\"}"));
    }
}

// The example shows its three parts in red, blue and green.
void TestEleTemplates::exampleColoursTellThePartsApart()
{
    QTextDocument doc;
    doc.setHtml(EleContractTemplateSetWidget::exampleHtml(QStringLiteral("AJ"), QStringLiteral("20261218"),
                                                          QStringLiteral("0001")));
    QStringList parts;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            parts << it.fragment().text() + QLatin1Char(' ') + it.fragment().charFormat().foreground().color().name();
    }
    QCOMPARE(parts, (QStringList{"AJ #ff0000", "20261218 #0000ff", "0001 #00ff00"}));
}

void TestEleTemplates::newContractsAreNumberedByTheirPackagesRule()
{
    const QDate today = QDate::currentDate();
    auto addContract = [](int box) {
        const SessionOutcome added = sessionCall(api::itcontract_add, FormBody()
                                                                          .add(QStringLiteral("type"), 0)
                                                                          .add(QStringLiteral("boxid"), box)
                                                                          .add(QStringLiteral("content"), QStringLiteral("<p/>"))
                                                                          .add(QStringLiteral("printcontent"), QStringLiteral("{}")));
        return added.success ? added.data.toObject().value("contractno").toString() : QStringLiteral("failed: ") + added.message;
    };
    // The rule of the rent company copy (package 3), as the dialog sends it.
    auto keepRule = [](const QString &code, const QString &prefix, const QString &date) {
        return sessionCall(api::itcontract_setcoderule, FormBody()
                                                            .add(QStringLiteral("boxid"), 3)
                                                            .add(QStringLiteral("c_code"), code)
                                                            .add(QStringLiteral("c_qianzhui"), prefix)
                                                            .add(QStringLiteral("c_riqi"), date))
            .success;
    };
    // The sale default comes with a rule (the demo's own contracts may
    // already use its first numbers); the company copy has none.
    const QString saleHead = QStringLiteral("AJ") + today.toString(QStringLiteral("yyyyMMdd"));
    const QString sale = addContract(1);
    QVERIFY2(sale.startsWith(saleHead) && sale.size() == saleHead.size() + 4, qPrintable(sale));
    QCOMPARE(addContract(1), saleHead + QStringLiteral("%1").arg(sale.rightRef(4).toInt() + 1, 4, 10, QLatin1Char('0')));
    QCOMPARE(addContract(3), QStringLiteral("DZ") + today.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("0001"));
    // A rule kept for it numbers the next one: prefix as typed, year and
    // month, three digits; without its date part the serial follows the prefix.
    QVERIFY(keepRule(QStringLiteral("000~999"), QStringLiteral("{\"choose\":true,\"content\":\"Z&L\"}"),
                     QStringLiteral("{\"choose\":true,\"content\":\"年月\"}")));
    QCOMPARE(addContract(3), QStringLiteral("Z&L") + today.toString(QStringLiteral("yyyyMM")) + QStringLiteral("001"));
    QCOMPARE(addContract(3), QStringLiteral("Z&L") + today.toString(QStringLiteral("yyyyMM")) + QStringLiteral("002"));
    QVERIFY(keepRule(QStringLiteral("00000~99999"), QStringLiteral("{\"choose\":true,\"content\":\"ZL\"}"),
                     QStringLiteral("{\"choose\":false,\"content\":\"年月\"}")));
    QCOMPARE(addContract(3), QStringLiteral("ZL00001"));
    // Restored to the system package: its own rule is gone again.
    QVERIFY(sessionCall(api::itcontract_updatetodefault, FormBody().add(QStringLiteral("boxid"), 3)).success);
    const SessionOutcome rule = sessionCall(api::itcontract_getcoderule, FormBody().add(QStringLiteral("boxid"), 3));
    QVERIFY(rule.success);
    QVERIFY(!rule.data.isObject());
    QCOMPARE(addContract(3), QStringLiteral("DZ") + today.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("0002"));
}

void TestEleTemplates::setButtonNeedsManagerOrItem91_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<QJsonArray>("rights");
    QTest::addColumn<bool>("setShown");
    QTest::addColumn<bool>("deleteShown");
    QTest::addColumn<bool>("restoreShown");
    auto item = [](int id, int selected) { return QJsonArray{QJsonObject{{"id", id}, {"selected", selected}, {"range", 0}}}; };
    QTest::newRow("manager") << true << QJsonArray() << true << true << true;
    QTest::newRow("item 91") << false << item(91, 1) << true << false << true;
    QTest::newRow("item 91 not selected") << false << item(91, 0) << false << false << false;
    QTest::newRow("another item") << false << item(90, 1) << false << false << false;
    QTest::newRow("no rights") << false << QJsonArray() << false << false << false;
}

void TestEleTemplates::setButtonNeedsManagerOrItem91()
{
    QFETCH(bool, manager);
    QFETCH(QJsonArray, rights);
    QFETCH(bool, setShown);
    QFETCH(bool, deleteShown);
    QFETCH(bool, restoreShown);
    QVERIFY(signInDemo(m_company->demoAccount().phone, manager, &rights));
    EleContractTemplateListItemView card;
    QCOMPARE(!card.setButton()->isHidden(), setShown);
    QCOMPARE(!card.deleteButton()->isHidden(), deleteShown);
    // The restore link waits for the page, and then shows only to those the
    // server lets restore.
    QVERIFY(card.systemButton()->isHidden());
    card.showSystemButton();
    QCOMPARE(!card.systemButton()->isHidden(), restoreShown);
}

QTEST_MAIN(TestEleTemplates)
#include "tst_eletemplates.moc"
