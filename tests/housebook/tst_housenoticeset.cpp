#include "TestSupport.h"
#include "../widgets/ScriptedAlerts.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "standin/server/StandinServer.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/pickers/ChoosePeople_Item.h"
#include "widgets/listing/HouseNoticeSetWidget.h"
#include "widgets/popups/CommonAddWidget.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

using standin::Reply;
using standin::StandinServer;

// The alert settings form: what it shows of a stored setting and what a save
// sends, with free text and bounds that must survive unchanged.
class TestHouseNoticeSet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void priceWordsOfKind_data();
    void priceWordsOfKind();
    void storedSettingSurvivesASave();
    void storedFloorsShowAsWholeNumbers_data();
    void storedFloorsShowAsWholeNumbers();
    void keywordChipsLineUpWithTheOtherRows();
    void emptySaveSendsThreeKeys();
    void wrongShapeLeavesFormEmpty();
    void keywordRules_data();
    void keywordRules();
    void keywordEntryCancels();
    void fieldValidators_data();
    void fieldValidators();
    void popupClosesBeforeItsTip_data();
    void popupClosesBeforeItsTip();

private:
    // cleanup() resets these from the last to the first, so the server goes before the recorder
    // and the app root that were there when it started. Keep to that order when adding a member
    // that uses one of them.
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    std::unique_ptr<StandinServer> m_server;
};

void TestHouseNoticeSet::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void TestHouseNoticeSet::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_ui = std::make_unique<RecordingRequestUi>();
    m_server = std::make_unique<StandinServer>();
    // A failed check in init() makes QtTest skip the test function itself, so no test goes on with
    // a server that did not start.
    QVERIFY(m_server->start());
    // The root URL is read once the server runs, and the paths are set anew for each test because
    // the server is a new one. A form has to be built after this.
    initApiPaths(m_server->rootUrl());
    // The tests here that save all rely on this answer: success with no data. The reply to the
    // load, app/messagepromptposts, is left to the tests, since it is what they vary.
    m_server->script(QStringLiteral("app/messagepromptadd"), Reply::envelope(200, QJsonValue()));
}

void TestHouseNoticeSet::cleanup()
{
    m_server.reset();
    m_ui.reset();
    m_root.reset();
}

void TestHouseNoticeSet::priceWordsOfKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("unit");
    // Sale wording (价格 in 万) stands against rent wording (月租 in 元/月) below. The row name is the
    // number of the kind, so a failure shows which kind it was.
    for (int kind : {1, 3, 5, 7})
        QTest::newRow(qPrintable(QString::number(kind))) << kind << "价格：" << "万";
    for (int kind : {4, 6})
        QTest::newRow(qPrintable(QString::number(kind))) << kind << "月租：" << "元/月";
}

void TestHouseNoticeSet::priceWordsOfKind()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, unit);
    // Scripted before the form exists, because building the form already starts the load: the
    // request counted below comes without any further call on it.
    m_server->script(QStringLiteral("app/messagepromptposts"), Reply::envelope(200, QJsonObject()));
    HouseNoticeSetWidget form(kind);
    // Read at once, without waiting for the reply: the words follow from the kind given to the
    // constructor, not from the stored setting.
    QCOMPARE(form.findChild<QLabel *>("label_priceTitle")->text(), title);
    QCOMPARE(form.findChild<QLabel *>("label_priceUnit_first")->text(), unit);
    QCOMPARE(form.findChild<QLabel *>("label_priceUnit_second")->text(), unit);
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/messagepromptposts")).size(), 1);
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/messagepromptposts")).at(0).field("type"), QString::number(kind));
}

void TestHouseNoticeSet::keywordChipsLineUpWithTheOtherRows()
{
    // Two areas and two keywords, so that each row of chips has a first chip to measure and
    // another one that must not be taken for it.
    m_server->script(QStringLiteral("app/messagepromptposts"),
                     Reply::envelope(200, QJsonObject{{"district", "火车站,和平广场"}, {"keyword", "满五唯一,学区"}}));
    HouseNoticeSetWidget form(1);
    form.resize(550, 610);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *areas = form.findChild<ApplicationItemChooseView *>("quYuWidget");
    auto *keywords = form.findChild<ApplicationItemChooseView *>("keyWordWidget");
    QTRY_COMPARE(keywords->findChildren<ChoosePeople_Item *>().size(), 2);
    QTRY_COMPARE(areas->findChildren<ChoosePeople_Item *>().size(), 2);
    QVERIFY(testwaits::settle(m_server.get()));   // the chips laid out after the answer
    // Finds the leftmost visible chip by its x in the window, or nullptr when none is visible. The
    // order of findChildren() follows the object tree and not the screen, and a plain x() would be
    // relative to the chip's own parent, which differs between the two views.
    auto firstChip = [](ApplicationItemChooseView *view) {
        QWidget *first = nullptr;
        for (ChoosePeople_Item *chip : view->findChildren<ChoosePeople_Item *>()) {
            if (chip->isVisible()
                && (!first || chip->mapTo(chip->window(), QPoint()).x() < first->mapTo(first->window(), QPoint()).x()))
                first = chip;
        }
        return first;
    };
    QWidget *areaChip = firstChip(areas);
    QWidget *keywordChip = firstChip(keywords);
    QVERIFY(areaChip && keywordChip);
    // The places are read back in the order given: 0 is the area chip, 1 the keyword chip, 2 the
    // floor field.
    const QList<QPoint> places = placesInWindow({areaChip, keywordChip, form.findChild<QLineEdit *>("lineEdit_floor_up")});
    // The keyword chips start where the area chips do, below the fields.
    QCOMPARE(places.at(1).x(), places.at(0).x());
    // They stand beside the title "关键字：", not below the "添加>" under it.
    QLabel *title = nullptr;
    for (QLabel *label : form.findChildren<QLabel *>()) {
        if (label->text() == QStringLiteral("关键字："))
            title = label;
    }
    QVERIFY(title);
    const int titleTop = title->mapTo(title->window(), QPoint()).y();
    // The chip's top may lie from 10 pixels above the title's top down to the title's bottom. For
    // a title at 400 that is 20 high, this allows 390 to 420.
    QVERIFY2(places.at(1).y() >= titleTop - 10 && places.at(1).y() <= titleTop + title->height(),
             qPrintable(QStringLiteral("chip at %1, title at %2").arg(places.at(1).y()).arg(titleTop)));
    QVERIFY(places.at(1).y() > places.at(2).y());
    // The save button is a full 210 x 40 in the middle, never squeezed to
    // the width of its word.
    auto *save = form.findChild<QPushButton *>(QStringLiteral("submitButton"));
    QCOMPARE(save->size(), QSize(210, 40));
    // Compares the horizontal centres alone, with 20 pixels of play to either side.
    QVERIFY(qAbs(save->mapTo(&form, save->rect().center()).x() - form.rect().center().x()) <= 20);
}

void TestHouseNoticeSet::storedSettingSurvivesASave()
{
    // The marks &, =, +, % and # have a meaning in a form body or a URL, so a value sent without
    // encoding would arrive cut or changed. The commas separate the keywords, which makes five
    // chips.
    const QString keywords = QStringLiteral("学区&房,a=b,1+1,9%,#1");
    // The doubled comma encloses an empty name. It must give no chip, so two are expected, and the
    // save joins the two names with a single comma.
    const QString districts = QStringLiteral("东城区,,西城区");
    m_server->script(QStringLiteral("app/messagepromptposts"),
                     Reply::envelope(200, QJsonObject{{"district", districts}, {"keyword", keywords},
                                                      {"mianjione", 0}, {"priceone", 123.4567},
                                                      {"pricetwo", 999999.5}, {"floortwo", 18}}));
    HouseNoticeSetWidget form(1);
    QLineEdit *sizeLow = form.findChild<QLineEdit *>("lineEdit_size_up");
    // Zero is a stored bound, not an absent one, so it shows as "0" and is sent again. Waiting on
    // this field also tells that the reply has been filled in, which lets the other fields be read
    // at once.
    QTRY_COMPARE(sizeLow->text(), QStringLiteral("0"));
    // Nothing in the reply sets this bound: the field stays empty and, as the list of keys at the
    // end shows, nothing is sent for it.
    QCOMPARE(form.findChild<QLineEdit *>("lineEdit_size_down")->text(), QString());
    // Qt's default of six significant digits would turn this number into 123.457 and the 999999.5
    // below into 1e+06.
    QCOMPARE(form.findChild<QLineEdit *>("lineEdit_price_up")->text(), QStringLiteral("123.4567"));
    QCOMPARE(form.findChild<QLineEdit *>("lineEdit_price_down")->text(), QStringLiteral("999999.5"));
    QCOMPARE(form.findChild<QLineEdit *>("lineEdit_floor_down")->text(), QStringLiteral("18"));
    QCOMPARE(form.findChild<ApplicationItemChooseView *>("quYuWidget")->getItemList().size(), 2);
    QCOMPARE(form.findChild<ApplicationItemChooseView *>("keyWordWidget")->getItemList().size(), 5);

    QSignalSpy saved(&form, &HouseNoticeSetWidget::setkeyWordSuccess);
    form.findChild<QPushButton *>("submitButton")->click();
    form.findChild<QPushButton *>("submitButton")->click();   // one save at a time
    QTRY_COMPARE(saved.size(), 1);
    const auto posted = m_server->requestsTo(QStringLiteral("app/messagepromptadd"));
    // Both clicks were handled before the wait for the signal began, so the second one must have
    // sent nothing.
    QCOMPARE(posted.size(), 1);
    const standin::Request &request = posted.at(0);
    QCOMPARE(request.field("type"), QStringLiteral("1"));
    QCOMPARE(request.field("keyword"), keywords);
    QCOMPARE(request.field("district"), QStringLiteral("东城区,西城区"));
    QCOMPARE(request.field("mianjione"), QStringLiteral("0"));
    QCOMPARE(request.field("priceone"), QStringLiteral("123.4567"));
    QCOMPARE(request.field("pricetwo"), QStringLiteral("999999.5"));
    QCOMPARE(request.field("floortwo"), QStringLiteral("18"));
    QStringList keys;
    // Comparing the keys in the order sent also catches an extra key, a missing one and one sent
    // twice, which the single field checks above would not show.
    for (const auto &pair : request.form)
        keys << pair.first;
    QCOMPARE(keys, (QStringList{"type", "keyword", "district", "mianjione", "priceone", "pricetwo", "floortwo"}));
}

// A stored floor is shown as its whole number however it is spelt; one that
// is no floor shows as no bound.
void TestHouseNoticeSet::storedFloorsShowAsWholeNumbers_data()
{
    // Held as a JSON value and not as an int, so that one column can carry whole numbers, a
    // fraction and text.
    QTest::addColumn<QJsonValue>("floor");
    QTest::addColumn<QString>("shown");
    QTest::newRow("number") << QJsonValue(18) << "18";
    QTest::newRow("text") << QJsonValue(QStringLiteral("18")) << "18";
    QTest::newRow("basement") << QJsonValue(-1) << "-1";
    // 1e30 is far past the range of an int, where a plain cast from double is undefined in C++.
    // The field has to stay empty instead.
    QTest::newRow("beyond any building") << QJsonValue(1e30) << "";
    // Not rounded to 2 or 3: a fraction counts as no floor.
    QTest::newRow("half a floor") << QJsonValue(2.5) << "";
    QTest::newRow("no number") << QJsonValue(QStringLiteral("十八")) << "";
}

void TestHouseNoticeSet::storedFloorsShowAsWholeNumbers()
{
    QFETCH(QJsonValue, floor);
    QFETCH(QString, shown);
    m_server->script(QStringLiteral("app/messagepromptposts"),
                     Reply::envelope(200, QJsonObject{{"district", QString()}, {"keyword", QString()},
                                                      {"mianjione", 5}, {"floorone", floor}}));
    HouseNoticeSetWidget form(1);
    // The size field serves as the sign that the reply has been filled in. Several rows expect an
    // empty floor field, which is also how it looks before the reply, so waiting on the floor
    // itself would prove nothing.
    QTRY_COMPARE(form.findChild<QLineEdit *>("lineEdit_size_up")->text(), QStringLiteral("5"));
    QCOMPARE(form.findChild<QLineEdit *>("lineEdit_floor_up")->text(), shown);
}

void TestHouseNoticeSet::emptySaveSendsThreeKeys()
{
    m_server->script(QStringLiteral("app/messagepromptposts"), Reply::envelope(200, QJsonValue()));
    HouseNoticeSetWidget form(1);
    form.findChild<QLineEdit *>("lineEdit_price_down")->setText(QStringLiteral("300"));
    form.submitData();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/messagepromptadd")).size(), 1);
    // The raw body shows what a nearly empty form sends: type, keyword and district go out even
    // without a value, while a bound goes out when its field has text, here the 300 of the price
    // field as pricetwo.
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/messagepromptadd")).at(0).body,
             QByteArray("type=1&keyword=&district=&pricetwo=300"));
}

void TestHouseNoticeSet::wrongShapeLeavesFormEmpty()
{
    // The reply is well-formed JSON and reports success, yet it carries an array where an object
    // belongs, so the form has to look at the shape of the data itself.
    m_server->script(QStringLiteral("app/messagepromptposts"), Reply::envelope(200, QJsonArray{1, 2}));
    HouseNoticeSetWidget form(3);
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/messagepromptposts")).size(), 1);
    // That the request has arrived does not mean its answer was handled. Without settle() the
    // checks for empty fields could pass before the form had read anything.
    QVERIFY(testwaits::settle(m_server.get()));
    for (QLineEdit *edit : form.findChildren<QLineEdit *>())
        QCOMPARE(edit->text(), QString());
    QVERIFY(form.findChild<ApplicationItemChooseView *>("keyWordWidget")->getItemList().isEmpty());
}

void TestHouseNoticeSet::keywordRules_data()
{
    // The problem is the message for the user; an empty one means that the keyword is accepted.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem");
    QTest::newRow("empty") << "" << "请填写关键字";
    // The ideographic space and the tab count as blanks too, so this text is treated like the
    // empty one and not as a keyword of three characters.
    QTest::newRow("blanks") << QStringLiteral(" \u3000\t") << "请填写关键字";
    QTest::newRow("six") << "南北通透好房" << "";
    QTest::newRow("seven") << "南北通透好房子" << "关键字最大长度不超过6位";
    // A comma separates the keywords in the stored setting, so this one would come back as the two
    // keywords 学区 and 房.
    QTest::newRow("comma") << "学区,房" << "关键字不能包含\",\"";
    // Five characters, within the limit of six. Marks that need encoding in a request are allowed
    // in a keyword.
    QTest::newRow("markup") << "&=+%#" << "";
}

void TestHouseNoticeSet::keywordRules()
{
    QFETCH(QString, text);
    QFETCH(QString, problem);
    QCOMPARE(HouseNoticeSetWidget::keywordProblem(text), problem);
}

// "取消" of the keyword entry closes it and adds nothing.
void TestHouseNoticeSet::keywordEntryCancels()
{
    HouseNoticeSetWidget form(1);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.findChild<QPushButton *>(QStringLiteral("pushButton_addKeyWord"))->click();
    auto *input = form.findChild<QWidget *>(QStringLiteral("keywordInput"));
    QVERIFY(input);
    // Closing may delete the pop-up, so a QPointer holds it, which turns null in that case. The
    // loop climbs from the input to the nearest CommonAddWidget around it.
    QPointer<CommonAddWidget> popup;
    for (QObject *o = input; o && !popup; o = o->parent())
        popup = qobject_cast<CommonAddWidget *>(o);
    QVERIFY(popup && popup->isVisible());
    input->findChild<QPushButton *>(QStringLiteral("cancleButton"))->click();
    // Deleted or merely hidden, both count as closed.
    QTRY_VERIFY(!popup || !popup->isVisible());
    QVERIFY(form.findChild<ApplicationItemChooseView *>("keyWordWidget")->getItemList().isEmpty());
}

void TestHouseNoticeSet::fieldValidators_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // Floors take neither a sign nor a point, sizes take both. A stored basement floor can still
    // be shown, because QLineEdit::setText() does not ask the validator.
    QTest::newRow("floor minus") << "lineEdit_floor_up" << "-5" << false;
    QTest::newRow("floor point") << "lineEdit_floor_up" << "2.5" << false;
    QTest::newRow("size minus") << "lineEdit_size_up" << "-5" << true;
    QTest::newRow("size fraction") << "lineEdit_size_up" << "0.25" << true;
    QTest::newRow("leading zero") << "lineEdit_price_up" << "05" << false;
    QTest::newRow("seven digits") << "lineEdit_price_up" << "1234567" << false;
    QTest::newRow("five decimals") << "lineEdit_price_up" << "1.23456" << false;
}

void TestHouseNoticeSet::fieldValidators()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    m_server->script(QStringLiteral("app/messagepromptposts"), Reply::envelope(200, QJsonObject()));
    HouseNoticeSetWidget form(1);
    QLineEdit *edit = form.findChild<QLineEdit *>(field);
    QString copy = text;
    int position = 0;
    // validate() takes its arguments by reference and may change them, hence the copy.
    // Intermediate, the state of a text that could still become valid, counts as not accepted.
    QCOMPARE(edit->validator()->validate(copy, position) == QValidator::Acceptable, accepted);
}

void TestHouseNoticeSet::popupClosesBeforeItsTip_data()
{
    // The house book, the cloud collection and the city listings open the
    // same pop-up, each with its own kind and title.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::newRow("house book") << 1 << QStringLiteral("房源本提醒设置");
    QTest::newRow("cloud rentals") << 4 << QStringLiteral("房源本提醒设置");
    QTest::newRow("city listings") << 7 << QStringLiteral("城市公盘提醒设置");
}

void TestHouseNoticeSet::popupClosesBeforeItsTip()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    m_server->script(QStringLiteral("app/messagepromptposts"), Reply::envelope(200, QJsonValue()));
    ScriptedAlerts alerts;
    QWidget host;
    host.resize(900, 700);
    host.show();
    HouseNoticeSetWidget *form = HouseNoticeSetWidget::openInPopup(&host, kind, title);
    QCOMPARE(form->noticeTypeValue(), kind);
    // Found among the children of the host, so the pop-up belongs to the window it was opened for.
    // The QPointer tells later whether it was deleted.
    QPointer<CommonAddWidget> popup = host.findChild<CommonAddWidget *>();
    QVERIFY(popup);
    QCOMPARE(popup->findChild<QLabel *>("titleLabel")->text(), title);
    QVERIFY(popup->isAncestorOf(form));
    // Closed without a save: no tip, nothing sent.
    if (kind == 4) {
        // This wait ends when the pointer turns null, so closing has to delete the pop-up here and
        // not just hide it.
        popup->closeWidget();
        QTRY_VERIFY(!popup);
        QVERIFY(alerts.shown.isEmpty());
        QVERIFY(m_server->requestsTo(QStringLiteral("app/messagepromptadd")).isEmpty());
        return;
    }
    // The order can be judged just at the moment the tip appears, as later the pop-up is closed
    // either way. The hook therefore notes the state of the pop-up first and then adds the box to
    // alerts.shown.
    bool closedFirst = false;
    AlertWidget::setTestHook([&](AlertWidget *box) {
        closedFirst = !popup || !popup->isVisible();
        alerts.shown.append(box);
    });
    form->submitData();
    AlertWidget *tip = alerts.waitForBox();
    QVERIFY(tip);
    QCOMPARE(tip->findChild<QLabel *>("contentLabel")->text(), QStringLiteral("提醒设置成功！"));
    QVERIFY(closedFirst);
    // The kind given to openInPopup() has to be the type that is saved.
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/messagepromptadd")).at(0).field("type"), QString::number(kind));
}

QTEST_MAIN(TestHouseNoticeSet)
#include "tst_housenoticeset.moc"
