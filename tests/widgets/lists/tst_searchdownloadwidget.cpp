/*
 * Exercises a search line with a drop-down of matches: its form, its model, the list's place and
 * size, picking by mouse or key, hiding, and searches answered by a server or a local function.
 * Most tests build a fresh Page, wait for its window to become active, focus the line, fill the
 * list with setItems() or a search, and then read rows, visibility and logged signals. m_server
 * has to run before the API paths are set up from its address, and the server search test relies
 * on both.
 */
#include "TestSupport.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "standin/server/StandinServer.h"
#include "widgets/pickers/ChoosePeople_ListModel.h"
#include "widgets/lists/SearchDownLoadWidget.h"

#include <QAbstractItemModelTester>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using standin::Reply;
using standin::Request;

namespace {

// Numbers start at 0, so the text's number is also its row: texts(3) holds 小区0, 小区1 and 小区2. The
// pick tests rely on this when they choose row 1 and expect 小区1.
QStringList texts(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("小区%1").arg(i);
    return list;
}

// Reads through the model, so the rows can be compared even while the list is hidden. A view
// without a model counts as having no rows, but the view pointer itself must not be null.
QStringList shown(QListView *list)
{
    QStringList rows;
    if (!list->model())
        return rows;
    for (int i = 0; i < list->model()->rowCount(); ++i)
        rows << list->model()->index(i, 0).data().toString();
    return rows;
}

// A window with a page at an offset; the search line sits inside the page
// below a spacer, the drop-down goes into the page (not the window).
struct Page
{
    Page()
    {
        window.resize(600, 500);
        page = new QWidget(&window);
        // The page starts at (30, 20) in the window, and the margins push the line further in. A
        // list placed in window coordinates by mistake would therefore miss its expected spot by
        // exactly that offset.
        page->setGeometry(30, 20, 520, 460);
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(40, 50, 0, 0);
        search = new SearchDownLoadWidget(page);
        layout->addWidget(search);
        layout->addStretch();
        // resultView() is null until a popup parent is set, as withoutPopupParent() checks, so
        // this has to happen before a test touches the list.
        search->setPopupParent(page);
        // The lookup goes by object name. If the line is renamed in the form, edit stays null and
        // the tests that use it crash instead of failing with a message.
        edit = search->findChild<QLineEdit *>("lineEdit");
        window.show();
        QApplication::setActiveWindow(&window);
    }
    // Windows become active asynchronously. Tests that move the keyboard focus wait here first,
    // because focus changes do not take effect in an inactive window.
    bool ready() { return QTest::qWaitForWindowActive(&window); }

    // Owns the page, and through it the search widget and its line. The pointers below are plain
    // views into that tree and must not be deleted separately.
    QWidget window;
    QWidget *page = nullptr;
    SearchDownLoadWidget *search = nullptr;
    QLineEdit *edit = nullptr;
};

// Chinese text arrives from the input method, not as key presses.
void typeCommitted(QWidget *widget, const QString &text)
{
    // A commit is inserted at the cursor, so calls add up: 万 followed by 科 leaves 万科 in the line.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class TestSearchDownLoadWidget : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() before the other slots. A slot whose name ends in _data
    // supplies the rows for the slot it is named after, which then runs once per row.
    void initTestCase();
    void form();
    void model();
    void listGeometry_data();
    void listGeometry();
    void emptyResultHides();
    void clickPutsResultIntoLine_data();
    void clickPutsResultIntoLine();
    void keysMarkAndReturnPicks();
    void leavingLineHides_data();
    void leavingLineHides();
    void withoutPopupParent();
    void listGoesWithWidget();
    void serverSearchShowsNewestAnswer();
    void localSearch();

private:
    // Qt Test runs all slots on one object, so this server lives for the whole run and is started
    // once.
    standin::StandinServer m_server;
    TempAppRoot m_root;
};

void TestSearchDownLoadWidget::initTestCase()
{
    // The start comes first because the next line reads the server's root address. If this check
    // fails, Qt Test skips the test functions altogether.
    QVERIFY(m_server.start());
    initApiPaths(m_server.rootUrl());
}

void TestSearchDownLoadWidget::form()
{
    SearchDownLoadWidget widget;
    QCOMPARE(widget.objectName(), QStringLiteral("SearchDownLoadWidget"));
    QCOMPARE(widget.size(), QSize(260, 36));
    QCOMPARE(widget.windowTitle(), QStringLiteral("Form"));
    auto *edit = widget.findChild<QLineEdit *>("lineEdit");
    QVERIFY(edit);
    QCOMPARE(edit->contextMenuPolicy(), Qt::NoContextMenu);
    QCOMPARE(edit->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(edit->styleSheet(), QStringLiteral("border:1px solid rgb(221,221,221);"));

    QSignalSpy changes(&widget, &SearchDownLoadWidget::lineTextChange);
    widget.setText(QStringLiteral("万科"));
    widget.setPlaceholderText(QStringLiteral("请输入小区名"));
    QCOMPARE(widget.text(), QStringLiteral("万科"));
    QCOMPARE(edit->placeholderText(), QStringLiteral("请输入小区名"));
    // The spy was attached before both setters. setText() accounts for the one signal, so setting
    // the placeholder must not emit any.
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().first().toString(), QStringLiteral("万科"));
}

void TestSearchDownLoadWidget::model()
{
    ChoosePeople_ListModel model;
    // Attached before the first setPeople() so that it watches each reset or row change and
    // reports a broken model contract as a test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setPeople({"a", "b"});
    QCOMPARE(model.rowCount(), 2);
    const QModelIndex second = model.index(1, 0);
    QCOMPARE(second.data().toString(), QStringLiteral("b"));
    // The row height of 30 is the unit behind the heights expected in listGeometry().
    QCOMPARE(second.data(Qt::SizeHintRole).toSize(), QSize(100, 30));
    QVERIFY(!second.data(Qt::ToolTipRole).isValid());
    // A flat list has no children, so a valid parent index must give 0 rows rather than the full
    // count.
    QCOMPARE(model.rowCount(second), 0);
    QVERIFY(!model.headerData(0, Qt::Horizontal).isValid());

    model.setPeople({"a"});
    // The old index still names row 1, although one row is left. data() has to compare the row
    // with the current size and return an invalid value instead of reading past the end.
    QVERIFY(!model.data(second).isValid());
}

void TestSearchDownLoadWidget::listGeometry_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("scrolls");
    // Each row adds 30 pixels up to ten rows: 3 rows give 90 and 10 give 300. Fifteen would need
    // 450, so the list stays at 300 and shows its scroll bar.
    QTest::newRow("one") << 1 << 30 << false;
    QTest::newRow("three") << 3 << 90 << false;
    QTest::newRow("ten") << 10 << 300 << false;
    QTest::newRow("fifteen") << 15 << 300 << true;
}

void TestSearchDownLoadWidget::listGeometry()
{
    QFETCH(int, count);
    QFETCH(int, height);
    QFETCH(bool, scrolls);

    Page page;
    QVERIFY(page.ready());
    page.search->setItems(texts(count));
    QListView *list = page.search->resultView();
    QCOMPARE(list->parentWidget(), page.page);
    QVERIFY(list->isVisible());
    // The list is a child of the page, so the line's corner is mapped into page coordinates. The
    // list is expected 2 pixels below the line's bottom edge and exactly as wide as the line.
    const QPoint lineInPage = page.edit->mapTo(page.page, QPoint(0, 0));
    QCOMPARE(list->geometry(), QRect(lineInPage + QPoint(0, page.edit->height() + 2),
                                     QSize(page.edit->width(), height)));
    QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(shown(list), texts(count));
    QCOMPARE(list->verticalScrollBar()->isVisible(), scrolls);
}

void TestSearchDownLoadWidget::emptyResultHides()
{
    Page page;
    page.search->setItems(texts(3));
    // Confirms that the list was open, otherwise the hidden state checked below would prove
    // nothing.
    QVERIFY(page.search->resultView()->isVisible());
    page.search->setItems({});
    QVERIFY(!page.search->resultView()->isVisible());
    QVERIFY(page.search->items().isEmpty());
}

void TestSearchDownLoadWidget::clickPutsResultIntoLine_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("events");
    // The line's text changes before the click is reported, so a slot on ItemClick already reads
    // the chosen text. When the line holds 小区1 beforehand, nothing changes and the click is the
    // sole event.
    QTest::newRow("new text") << "小" << QStringList{"text 小区1", "click 1"};
    QTest::newRow("same text") << "小区1" << QStringList{"click 1"};
}

void TestSearchDownLoadWidget::clickPutsResultIntoLine()
{
    QFETCH(QString, before);
    QFETCH(QStringList, events);

    Page page;
    QVERIFY(page.ready());
    page.edit->setFocus();
    page.search->setText(before);
    page.search->setItems(texts(3));
    // The connections follow setText() and setItems(), so the log holds just what the mouse click
    // causes.
    QStringList log;
    connect(page.search, &SearchDownLoadWidget::lineTextChange, this, [&](const QString &t) { log << "text " + t; });
    connect(page.search, &SearchDownLoadWidget::ItemClick, this,
            [&](int i) { log << QStringLiteral("click %1").arg(i); });

    // The press moves the focus into the list; the list must stay for the release.
    QListView *list = page.search->resultView();
    // visualRect() answers in viewport coordinates, which is why the click goes to the viewport
    // and not to the list itself.
    const QPoint row = list->visualRect(list->model()->index(1, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
    QCOMPARE(log, events);
    QCOMPARE(page.search->text(), QStringLiteral("小区1"));
    QVERIFY(!list->isVisible());
    QVERIFY(page.search->lineEditHasFocus());
}

void TestSearchDownLoadWidget::keysMarkAndReturnPicks()
{
    Page page;
    QVERIFY(page.ready());
    page.edit->setFocus();
    // The chosen text, written into the line that keeps the keyboard, must
    // not search and open the list again.
    page.search->setLocalSearch([](const QString &) { return texts(3); });
    page.search->setItems(texts(3));
    QStringList log;
    connect(page.search, &SearchDownLoadWidget::ItemClick, this,
            [&](int i) { log << QStringLiteral("click %1").arg(i); });
    connect(page.search, &SearchDownLoadWidget::returnClick, this, [&] { log << QStringLiteral("search"); });
    QListView *list = page.search->resultView();

    // With three rows the marked row goes 0, 1, 2, stays at 2 for the fourth Down, and Up brings
    // it back to 1. The keys go to the line, which steers the list without giving up the focus.
    QTest::keyClick(page.edit, Qt::Key_Down);
    QTest::keyClick(page.edit, Qt::Key_Down);
    QTest::keyClick(page.edit, Qt::Key_Down);
    QTest::keyClick(page.edit, Qt::Key_Down);   // stays on the last
    QTest::keyClick(page.edit, Qt::Key_Up);
    QCOMPARE(list->currentIndex().row(), 1);
    QVERIFY(page.search->lineEditHasFocus());
    // A held Return chooses nothing more than the press did.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    // The event's last argument marks it as an auto-repeat. Row 1 is marked at this point, so a
    // Return that ignored the flag would already have logged "click 1".
    QApplication::sendEvent(page.edit, &repeat);
    QCOMPARE(log, QStringList());
    QTest::keyClick(page.edit, Qt::Key_Return);
    QCOMPARE(log, QStringList{QStringLiteral("click 1")});
    QCOMPARE(page.search->text(), QStringLiteral("小区1"));
    QVERIFY(!list->isVisible());
    QVERIFY(page.search->lineEditHasFocus());

    // A list filled anew marks none: Return is the search's own again.
    page.search->setItems(texts(2));
    QVERIFY(!list->currentIndex().isValid());
    QTest::keyClick(page.edit, Qt::Key_Return);
    QCOMPARE(log, (QStringList{QStringLiteral("click 1"), QStringLiteral("search")}));
    // Up past the first row marks none.
    page.search->setItems(texts(2));
    // The refill reopens the list, since a Return with no row marked closes it, as
    // leavingLineHides() checks. Down then marks row 0 and Up clears the mark.
    QTest::keyClick(page.edit, Qt::Key_Down);
    QTest::keyClick(page.edit, Qt::Key_Up);
    QVERIFY(!list->currentIndex().isValid());
    // Escape closes the suggestions alone; the line keeps the keyboard.
    QVERIFY(list->isVisible());
    QTest::keyClick(page.edit, Qt::Key_Escape);
    QVERIFY(!list->isVisible());
    QVERIFY(page.search->lineEditHasFocus());
}

void TestSearchDownLoadWidget::leavingLineHides_data()
{
    QTest::addColumn<bool>("byReturn");
    QTest::newRow("tab") << false;
    QTest::newRow("return") << true;
}

void TestSearchDownLoadWidget::leavingLineHides()
{
    QFETCH(bool, byReturn);
    Page page;
    // A second place for the focus to go. The page ends at 20 + 460 = 480, so this line sits just
    // below it in the window.
    auto *other = new QLineEdit(&page.window);
    other->move(0, 480);
    other->show();
    QVERIFY(page.ready());
    page.edit->setFocus();
    QVERIFY(page.search->lineEditHasFocus());
    page.search->setItems(texts(2));
    QSignalSpy returns(page.search, &SearchDownLoadWidget::returnClick);

    if (byReturn) {
        // No row is marked, so Return emits returnClick and closes the list. Leaving by focus, in
        // the other branch, closes it without that signal.
        QTest::keyClick(page.edit, Qt::Key_Return);
        QCOMPARE(returns.size(), 1);
    } else {
        other->setFocus(Qt::TabFocusReason);
        QCOMPARE(returns.size(), 0);
    }
    QVERIFY(!page.search->resultView()->isVisible());
}

void TestSearchDownLoadWidget::withoutPopupParent()
{
    SearchDownLoadWidget widget;
    widget.setItems(texts(2));
    QCOMPARE(widget.items(), texts(2));
    // The items are kept even though there is no parent in which a list could be built.
    QVERIFY(!widget.resultView());
    widget.show();
    // No check follows: gaining and losing focus simply has to work while there is no list to show
    // or hide.
    widget.findChild<QLineEdit *>("lineEdit")->setFocus();
    widget.findChild<QLineEdit *>("lineEdit")->clearFocus();
}

void TestSearchDownLoadWidget::listGoesWithWidget()
{
    QWidget host;
    auto *widget = new SearchDownLoadWidget(&host);
    widget->setPopupParent(&host);
    widget->setItems(texts(2));
    // The list is a child of the popup parent, not of the widget, so Qt's parent ownership does
    // not remove it when the widget is deleted. The widget must do so itself, or the drop-down
    // would stay on the page.
    QPointer<QListView> list = widget->resultView();
    delete widget;
    QVERIFY(list.isNull());
}

void TestSearchDownLoadWidget::serverSearchShowsNewestAnswer()
{
    const QString path = QStringLiteral("app/publicoffersearch");
    // The first key's answer comes last.
    m_server.setHandler(path, [](const Request &request) {
        const QString key = request.field(QStringLiteral("key"));
        // The trailing 5 is not an object. The expected lists below have two rows, so such an
        // element must be passed over.
        QJsonArray estates{QJsonObject{{"name", key + "花园"}}, QJsonObject{{"name", key + "小区"}}, 5};
        Reply reply = Reply::envelope(200, estates);
        return key == QStringLiteral("万") ? reply.withDelay(300) : reply;
    });

    Page page;
    page.search->setServerSearch(api::app_publicoffersearch);
    QVERIFY(page.ready());
    page.edit->setFocus();
    typeCommitted(page.edit, QStringLiteral("万"));
    // The second text has to wait until the first request has arrived, or there might be no older
    // answer left to come in late.
    QTRY_COMPARE(m_server.requestsTo(path).size(), 1);
    typeCommitted(page.edit, QStringLiteral("科"));
    QListView *list = page.search->resultView();
    QTRY_COMPARE(shown(list), QStringList({"万科花园", "万科小区"}));
    QVERIFY(list->isVisible());
    QTRY_COMPARE(m_server.answerCount(path), 2);   // the slow answer given
    QVERIFY(testwaits::settle(&m_server));
    // Had the late answer for 万 been used, the list would now show 万花园 and 万小区.
    QCOMPARE(shown(list), QStringList({"万科花园", "万科小区"}));

    // Emptying the line hides the list; a text set by the program while the
    // line has no focus searches nothing.
    page.edit->clear();
    QVERIFY(!list->isVisible());
    page.edit->clearFocus();
    // Taken as a baseline, so the later comparison does not depend on how many requests the typing
    // caused.
    const int sent = m_server.requestsTo(path).size();
    page.search->setText(QStringLiteral("保利"));
    QVERIFY(testwaits::settle(&m_server));
    QCOMPARE(m_server.requestsTo(path).size(), sent);
}

void TestSearchDownLoadWidget::localSearch()
{
    Page page;
    QStringList asked;
    page.search->setLocalSearch([&](const QString &key) {
        asked << key;
        return QStringList{key + "1", key + "2"};
    });
    QVERIFY(page.ready());
    page.edit->setFocus();
    QTest::keyClicks(page.edit, QStringLiteral("ab"));
    // Compared without polling: the function is called during the key press itself, once per
    // change of text, so "ab" asks for "a" and then "ab".
    QCOMPARE(asked, QStringList({"a", "ab"}));
    QCOMPARE(shown(page.search->resultView()), QStringList({"ab1", "ab2"}));
    page.edit->clear();
    QVERIFY(!page.search->resultView()->isVisible());
    // Clearing the line closes the list without asking the function for an empty key, so the count
    // stays at 2.
    QCOMPARE(asked.size(), 2);
}

QTEST_MAIN(TestSearchDownLoadWidget)
#include "tst_searchdownloadwidget.moc"
