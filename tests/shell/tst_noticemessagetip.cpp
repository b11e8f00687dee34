#include "TestSupport.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "shell/NoticeMessageTipWidget.h"
#include "shell/NoticeTipListItemView.h"
#include "standin/server/StandinServer.h"
#include "widgets/controls/OmitLabel.h"

#include <QLabel>
#include <QToolButton>
#include <QtTest>

using standin::Reply;

namespace {

const QString viewPath = QStringLiteral("app/viewprompt");

// targetitem is JSON text held in a string, not a nested map.
QVariantMap prompt(int id, int type, const QString &des = QStringLiteral("新房源待审核"))
{
    return {{"id", id}, {"type", type}, {"tag", "新房"}, {"bgcolor", "#FF6600"}, {"des", des},
            {"targetitem", "{\"id\":8,\"type\":9}"}};
}

// Ids run from 1 to count, so the last prompt's id equals count; the click test builds its
// expected request body on that. A count of 0 gives an empty list.
QList<QVariantMap> prompts(int count)
{
    QList<QVariantMap> list;
    for (int i = 1; i <= count; ++i)
        list << prompt(i, 12);
    return list;
}

} // namespace

class TestNoticeMessageTip : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void placement_data();
    void placement();
    void sizeFollowsRows_data();
    void sizeFollowsRows();
    void rowShowsPrompt();
    void tagColour_data();
    void tagColour();
    void rowClickMarksReadThenHandsBack_data();
    void rowClickMarksReadThenHandsBack();
    void ignoreAllMarksEverythingRead();
    void hoverGreysRow();

private:
    standin::StandinServer m_server;
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_requestUi;
    QList<QVariantMap> m_clicked;
};

void TestNoticeMessageTip::initTestCase()
{
    // The server has to be running before its root address is handed to the API paths.
    QVERIFY(m_server.start());
    initApiPaths(m_server.rootUrl());
}

void TestNoticeMessageTip::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_requestUi = std::make_unique<RecordingRequestUi>();
    // Scripts are cleared before the read-mark reply is set; the other order would wipe that
    // reply. Clearing the log lets each test count requests from zero.
    m_server.clearScripts();
    m_server.clearLog();
    m_server.script(viewPath, Reply::envelope(200));
    m_clicked.clear();
    loggedIn = true;
}

void TestNoticeMessageTip::cleanup()
{
    // Objects waiting on deleteLater are destroyed here, while the request UI and the temporary
    // root still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_requestUi.reset();
    m_root.reset();
}

void TestNoticeMessageTip::placement_data()
{
    QTest::addColumn<QRect>("icon");
    QTest::addColumn<QSize>("popup");
    QTest::addColumn<QPoint>("expected");
    // Centred on the icon and resting on its top edge: x = 900 + (24 - 320) / 2 = 752, y = 1050 -
    // 185 = 865.
    QTest::newRow("taskbar at the bottom") << QRect(900, 1050, 24, 24) << QSize(320, 185) << QPoint(752, 865);
    // Above the icon y would be 0 - 185, off the screen, so the popup goes below it at 0 + 30 =
    // 30.
    QTest::newRow("taskbar at the top") << QRect(900, 0, 24, 30) << QSize(320, 185) << QPoint(752, 30);
    // Centring gives 1886 - 148 = 1738, and 1738 + 320 passes the screen width of 1920, so x is
    // pulled back to 1920 - 320 = 1600.
    QTest::newRow("kept off the right edge") << QRect(1886, 1050, 24, 24) << QSize(320, 185) << QPoint(1600, 865);
    // The widths are subtracted before halving: (21 - 320) / 2 truncates to -149, whereas halving
    // each first would give 10 - 160 = -150. The negative x is kept.
    QTest::newRow("no lower bound on the left") << QRect(0, 1050, 21, 24) << QSize(320, 65) << QPoint(-149, 985);
}

void TestNoticeMessageTip::placement()
{
    QFETCH(QRect, icon);
    QFETCH(QSize, popup);
    QFETCH(QPoint, expected);
    QCOMPARE(NoticeMessageTipWidget::placement(icon, popup, 1920), expected);
}

void TestNoticeMessageTip::sizeFollowsRows_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("height");
    // The height is 65 plus 40 for each row, so three rows give 65 + 120 = 185.
    QTest::newRow("none") << 0 << 65;
    QTest::newRow("one") << 1 << 105;
    QTest::newRow("three") << 3 << 185;
}

void TestNoticeMessageTip::sizeFollowsRows()
{
    QFETCH(int, count);
    QFETCH(int, height);
    NoticeMessageTipWidget tip;
    // With this attribute set, the tip must not be closed in these tests: it lives on the stack,
    // and Qt would try to delete it.
    QVERIFY(tip.testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(tip.windowFlags() & Qt::WindowStaysOnTopHint);
    // Five rows go in first so that the second call has to replace them; appending three would
    // leave eight.
    tip.setMessageList(prompts(5));
    tip.setMessageList(prompts(count));
    // A row dropped through deleteLater stays a child until this flush, and findChildren below
    // would still count it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(tip.size(), QSize(320, height));
    QCOMPARE(tip.rows().size(), count);
    QCOMPARE(tip.findChildren<NoticeTipListItemView *>().size(), count);
}

void TestNoticeMessageTip::rowShowsPrompt()
{
    NoticeMessageTipWidget tip;
    const QString longText = QStringLiteral("客户张三的带看记录已经超过三天没有跟进，请尽快安排回访并填写跟进内容");
    tip.setMessageList({prompt(1, 12, longText), QVariantMap{{"id", 2}}});
    tip.show();
    NoticeTipListItemView *row = tip.rows().first();
    // The tag is padded with one space on each side, which is why a missing tag shows as two
    // spaces.
    QCOMPARE(row->findChild<QLabel *>(QStringLiteral("label_tag"))->text(), QStringLiteral(" 新房 "));
    auto *content = row->findChild<OmitLabel *>(QStringLiteral("label_content"));
    QCOMPARE(content->fullText(), longText);
    // The shortened text may appear only once the label has its final width, so it is waited for.
    // The whole text stays available through fullText and tipText.
    QTRY_VERIFY(content->text() != longText);
    QCOMPARE(content->tipText(), longText);

    // A prompt without tag, colour or text still makes a row.
    NoticeTipListItemView *bare = tip.rows().at(1);
    QCOMPARE(bare->findChild<QLabel *>(QStringLiteral("label_tag"))->text(), QStringLiteral("  "));
    QCOMPARE(bare->findChild<OmitLabel *>(QStringLiteral("label_content"))->fullText(), QString());
}

void TestNoticeMessageTip::tagColour_data()
{
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("kept");
    QTest::newRow("hex") << "#FF6600" << "#FF6600";
    QTest::newRow("name") << "red" << "red";
    QTest::newRow("rgb") << "rgb(0, 121, 223)" << "rgb(0, 121, 223)";
    QTest::newRow("rgba") << "rgba(0,121,223,0.5)" << "rgba(0,121,223,0.5)";
    QTest::newRow("empty") << "" << "";
    // Pasted in unchanged, this value would end the declaration and open a rule for QWidget. It is
    // replaced by an empty colour, and the rest of the style stays intact.
    QTest::newRow("style escape") << "red;}QWidget{background:url(/etc/x)" << "";
}

void TestNoticeMessageTip::tagColour()
{
    QFETCH(QString, colour);
    QFETCH(QString, kept);
    QCOMPARE(NoticeTipListItemView::tagStyleSheet(colour),
             QStringLiteral("background-color: %1;border-radius:4px;color: rgb(255, 255, 255);border:0px;").arg(kept));
}

void TestNoticeMessageTip::rowClickMarksReadThenHandsBack_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QStringList>("emitted");
    // Clicking the only row emits stopTimer first and clickItem second; with another row present,
    // clickItem comes alone.
    QTest::newRow("only row") << 1 << "row" << QStringList{"stopTimer", "clickItem"};
    QTest::newRow("only row, 查看>") << 1 << "button" << QStringList{"stopTimer", "clickItem"};
    QTest::newRow("one of two") << 2 << "row" << QStringList{"clickItem"};
    QTest::newRow("one of two, 查看>") << 2 << "button" << QStringList{"clickItem"};
}

void TestNoticeMessageTip::rowClickMarksReadThenHandsBack()
{
    QFETCH(int, count);
    QFETCH(QString, where);
    QFETCH(QStringList, emitted);

    NoticeMessageTipWidget tip;
    QStringList events;
    connect(&tip, &NoticeMessageTipWidget::stopTimer, this, [&] { events << QStringLiteral("stopTimer"); });
    connect(&tip, &NoticeMessageTipWidget::clickItem, this, [&](const QVariantMap &map) {
        events << QStringLiteral("clickItem");
        m_clicked << map;
    });
    QList<QVariantMap> list = prompts(count);
    // The last prompt gets type 15 while the others keep 12, so the body proves that both values
    // come from the clicked row: for two rows it is id=2&type=15.
    list.last().insert(QStringLiteral("type"), 15);
    tip.setMessageList(list);
    tip.show();

    NoticeTipListItemView *row = tip.rows().last();
    if (where == QLatin1String("button")) {
        auto *button = row->findChild<QToolButton *>(QStringLiteral("toolButton"));
        QCOMPARE(button->text(), QStringLiteral("查看>"));
        QTest::mouseClick(button, Qt::LeftButton);
    } else {
        QWidget *content = row->findChild<QWidget *>(QStringLiteral("label_content"));
        // Only a press is sent, with the right button and on a child label, so the row has to
        // react without a release or a left click.
        QTest::mousePress(content, Qt::RightButton, Qt::NoModifier, content->rect().center());
    }
    // Compared without waiting: the signals must not depend on the server's reply.
    QCOMPARE(events, emitted);
    QCOMPARE(m_clicked, QList<QVariantMap>{list.last()});
    QTRY_COMPARE(m_server.requestsTo(viewPath).size(), 1);
    QCOMPARE(m_server.requestsTo(viewPath).first().body, QStringLiteral("id=%1&type=15").arg(count).toUtf8());
    // Settling gives a second request for the same click time to show up before the count is
    // checked again.
    QVERIFY(testwaits::settle(&m_server));
    QCOMPARE(m_server.requestsTo(viewPath).size(), 1);
}

void TestNoticeMessageTip::ignoreAllMarksEverythingRead()
{
    NoticeMessageTipWidget tip;
    QSignalSpy stops(&tip, &NoticeMessageTipWidget::stopTimer);
    QSignalSpy clicks(&tip, &NoticeMessageTipWidget::clickItem);
    tip.setMessageList(prompts(2));
    tip.show();
    auto *button = tip.findChild<QToolButton *>(QStringLiteral("toolButton_allRead"));
    QCOMPARE(button->text(), QStringLiteral("忽略全部"));
    button->click();
    QCOMPARE(stops.count(), 1);
    QCOMPARE(clicks.count(), 0);
    // The rows stay in place after the click; the popup does not empty itself.
    QCOMPARE(tip.rows().size(), 2);
    QTRY_COMPARE(m_server.requestsTo(viewPath).size(), 1);
    // The path is the same as for a single row, but the body carries no id or type.
    QCOMPARE(m_server.requestsTo(viewPath).first().body, QByteArray());
}

void TestNoticeMessageTip::hoverGreysRow()
{
    NoticeMessageTipWidget tip;
    tip.setMessageList(prompts(1));
    tip.show();
    NoticeTipListItemView *row = tip.rows().first();
    auto *tag = row->findChild<QLabel *>(QStringLiteral("label_tag"));
    const QString tagStyle = tag->styleSheet();
    // The events are sent directly, so the result does not depend on where the real pointer is,
    // and the handler has run when sendEvent returns.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(row, &enter);
    QCOMPARE(row->styleSheet(), QStringLiteral("background-color:rgb(225,225,225);"));
    // The tag's own style sheet must survive the restyling of the row around it.
    QCOMPARE(tag->styleSheet(), tagStyle);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(row, &leave);
    QCOMPARE(row->styleSheet(), QStringLiteral("background-color:rgb(255,255,255);"));
}

QTEST_MAIN(TestNoticeMessageTip)
#include "tst_noticemessagetip.moc"
