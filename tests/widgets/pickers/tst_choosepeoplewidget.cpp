#include "TestSupport.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/ReplyShape.h"
#include "standin/server/StandinServer.h"
#include "widgets/controls/DropDownPlacement.h"
#include "widgets/pickers/ChoosePeopleWidget.h"
#include "widgets/pickers/ChoosePeople_Item.h"
#include "widgets/pickers/ChoosePeople_LineEdit.h"
#include "widgets/popups/Tip.h"

#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

using standin::Reply;
using standin::Request;

namespace {

// The id goes in as an int here, while personOf takes it through JSON.
QVariantMap person(int id, const QString &name)
{
    return {{"id", id}, {"name", name}, {"phone", "13800000000"}};
}

// The ids are deliberately unsorted against the index: picks 0, 1, 2 give 12, 7, 30, so a result
// in picking order can't be mistaken for a sorted one.
const QList<QVariantMap> staff{person(12, "张三"), person(7, "李四"), person(30, "王五")};

// Builds the record through a QJsonObject, so the id has the variant type that Qt's JSON
// conversion gives it. An undefined id leaves the key out altogether, which is a different case
// from an id of 0 or an empty one.
QVariantMap personOf(const QJsonValue &id, const QString &name)
{
    QJsonObject record{{"name", name}};
    if (!id.isUndefined())
        record.insert("id", id);
    return record.toVariantMap();
}

// Colleagues past what an int holds, as a number and as its text.
const QList<QVariantMap> farStaff{personOf(3000000000.0, "赵六"), personOf("3000000001", "钱七"), person(12, "张三")};
// Colleagues who name no staff record, and one who does.
const QList<QVariantMap> oddStaff{personOf(0, "零"), personOf(-5, "负"), personOf(12.5, "半"), personOf(1e20, "大"),
                                  personOf("abc", "字"), personOf(QJsonValue::Undefined, "无"), person(12, "张三")};

// A page hosting the chooser below a title, the drop-down going into the page.
struct Page
{
    explicit Page(int width = 414)
    {
        // The 40 extra pixels are the left and right margins of 20 set below, so the layout has
        // the given width to offer the chooser: 414 makes a window of 454. The stretch under the
        // chooser leaves free room for the list to drop into.
        window.resize(width + 40, 300);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(20, 30, 20, 0);
        chooser = new ChoosePeopleWidget(&window);
        layout->addWidget(chooser);
        layout->addStretch();
        // The list exists only once the chooser has a host; before that matchesView() is null, and
        // clickMatch would have nothing to click.
        chooser->setPopupParent(&window);
        edit = chooser->findChild<ChoosePeople_LineEdit *>("lineEdit");
        area = chooser->findChild<QScrollArea *>("scrollArea");
        row = chooser->findChild<QWidget *>("scrollAreaWidgetContents");
        window.show();
        QApplication::setActiveWindow(&window);
    }
    // To be checked before any setFocus: a widget reports hasFocus() only while its window is the
    // active one.
    bool ready() { return QTest::qWaitForWindowActive(&window); }
    // A chip handed to deleteLater stays a child of the row until its deferred delete is
    // delivered. Delivering those first keeps removed chips out of the result. The pointers hold
    // only until the next removal.
    QList<ChoosePeople_Item *> chips()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return row->findChildren<ChoosePeople_Item *>();
    }
    // What the chips take up in the row: their widths plus one layout spacing of 10 for each.
    // Chips 40 and 50 wide give 110; the tests add the input's minimum of 120 to get the row's
    // minimum width.
    int chipsWidth()
    {
        int width = 0;
        for (ChoosePeople_Item *chip : chips())
            width += chip->width() + 10;
        return width;
    }
    // The click goes to the viewport, since an item view gets its mouse events there and
    // visualItemRect is in the viewport's coordinates. The index must be that of a row in the
    // list.
    void clickMatch(int index)
    {
        QListWidget *list = chooser->matchesView();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(index)).center());
    }

    // Owns the widgets the pointers below refer to, through Qt's parent and child tree, so Page
    // deletes none of them itself.
    QWidget window;
    ChoosePeopleWidget *chooser = nullptr;
    ChoosePeople_LineEdit *edit = nullptr;
    QScrollArea *area = nullptr;
    QWidget *row = nullptr;
};

// Sends press and release straight to the widget and returns when both are handled, so the next
// line can check the outcome. Unlike QTest::keyClick it can mark the key as held down. The event
// carries no text, so it suits keys that act by their code, not letters. A press nobody accepts
// travels on to the parent widgets as usual.
void sendKey(QWidget *widget, Qt::Key key, bool autoRepeat = false)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(widget, &release);
}

// Counts the events of one type that reach a widget.
class EventWatch : public QObject
{
public:
    // The watch isn't owned by the widget. Declared after the Page in a test it is destroyed
    // first, and Qt then drops the filter by itself.
    EventWatch(QWidget *widget, QEvent::Type type, std::function<void()> seen)
        : m_type(type)
        , m_seen(std::move(seen))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            m_seen();
        // False lets the event go on to the widget, so watching doesn't alter what is being
        // tested.
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_seen;
};

} // namespace

// Qt Test runs the slots in the order they are declared, and each _data slot feeds the test of the
// same name. The server is shared by the whole run, so the two search tests, which use the same
// path, each set their own handler.
class TestChoosePeopleWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void form();
    void chosenIds_data();
    void chosenIds();
    void clickOnMatchAddsChip();
    void keysMarkAndReturnAddsChip();
    void escapeClosesTheMatchesFirst();
    void emptyResultKeepsList();
    void rowWidthFollowsChips();
    void backspace_data();
    void backspace();
    void leftAtStart_data();
    void leftAtStart();
    void clearChosen();
    void leavingInputHidesList();
    void listGoesWithChooser();
    void serverSearchShowsNewestAnswer();
    void serverSearchRefusesPeopleOfNoId();

private:
    standin::StandinServer m_server;
    TempAppRoot m_root;
};

// The server has to be running before its address is handed to the API paths. A failure here makes
// Qt Test skip the tests that follow.
void TestChoosePeopleWidget::initTestCase()
{
    QVERIFY(m_server.start());
    initApiPaths(m_server.rootUrl());
}

// Fixes the measures other tests calculate with: the input's minimum width of 120 and the spacing
// of 10 between chips.
void TestChoosePeopleWidget::form()
{
    ChoosePeopleWidget chooser;
    QCOMPARE(chooser.objectName(), QStringLiteral("ChoosePeopleWidget"));
    QCOMPARE(chooser.size(), QSize(414, 40));
    QCOMPARE(chooser.minimumHeight(), 30);
    QCOMPARE(chooser.maximumHeight(), 40);
    QCOMPARE(chooser.findChild<QWidget *>("widget")->styleSheet(),
             QStringLiteral("border:1px solid rgb(221,221,221);"));
    auto *area = chooser.findChild<QScrollArea *>("scrollArea");
    QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(area->widgetResizable());
    auto *edit = chooser.findChild<ChoosePeople_LineEdit *>("lineEdit");
    QCOMPARE(edit->minimumSize(), QSize(120, 30));
    QCOMPARE(edit->styleSheet(), QStringLiteral("font: 14px \"微软雅黑\";\nborder:0px;"));
    auto *rowLayout = chooser.findChild<QWidget *>("scrollAreaWidgetContents")->layout();
    QCOMPARE(rowLayout->spacing(), 10);
    QCOMPARE(rowLayout->contentsMargins(), QMargins(5, 0, 5, 0));

    // Without a host there is no list, and nothing fails.
    QVERIFY(!chooser.matchesView());
    // A result set without a host is still kept, though there is nowhere to show it.
    chooser.setSearchResult(staff, true);
    QCOMPARE(chooser.searchResult(), staff);

    QWidget host;
    chooser.setPopupParent(&host);
    QCOMPARE(chooser.matchesView()->parentWidget(), &host);
    // Giving a host later creates the list but doesn't open it for the result set earlier.
    QVERIFY(chooser.matchesView()->isHidden());
    QCOMPARE(chooser.matchesView()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(chooser.findChild<QWidget *>("scrollAreaWidgetContents")->minimumWidth(), 120);
}

// The picks are indexes into people, not ids, and ids is the expected text in picking order.
void TestChoosePeopleWidget::chosenIds_data()
{
    QTest::addColumn<QList<QVariantMap>>("people");
    QTest::addColumn<QList<int>>("picks");
    QTest::addColumn<QString>("ids");
    QTest::newRow("none") << staff << QList<int>{} << "";
    QTest::newRow("12 then 7") << staff << QList<int>{0, 1} << "12,7";
    // Duplicates are kept: picking index 2 twice gives 30 twice, and two chips.
    QTest::newRow("same person twice") << staff << QList<int>{2, 2} << "30,30";
    // For three people index 3 is one past the end and -1 is before the start; both are ignored
    // and the valid pick before them stays.
    QTest::newRow("out of range adds nothing") << staff << QList<int>{1, 3, -1} << "7";
    // 3000000000 is above 2147483647, the most a 32-bit int holds, so an id narrowed to int on the
    // way would come out different.
    QTest::newRow("past an int, whole") << farStaff << QList<int>{0, 1, 2} << "3000000000,3000000001,12";
    // Seven picks leave one id: zero, a negative, a fraction, a number beyond 64 bits, a word and
    // a missing id are each refused, and only the last person, 12, is added.
    QTest::newRow("no id adds no chip") << oddStaff << QList<int>{0, 1, 2, 3, 4, 5, 6} << "12";
}

void TestChoosePeopleWidget::chosenIds()
{
    QFETCH(QList<QVariantMap>, people);
    QFETCH(QList<int>, picks);
    QFETCH(QString, ids);
    ChoosePeopleWidget chooser;
    for (int index : picks)
        chooser.comboBoxChooseDeal(index, people);
    QCOMPARE(recordids::join(chooser.getChosenIds()), ids);
    // One chip per id: a refused person must leave neither behind.
    QCOMPARE(chooser.findChildren<ChoosePeople_Item *>().size(), chooser.getChosenIds().size());
}

void TestChoosePeopleWidget::clickOnMatchAddsChip()
{
    Page page;
    QVERIFY(page.ready());
    page.edit->setFocus();
    QTest::keyClicks(page.edit, "zh");
    // Made after the typing, so the spy counts just the one change caused by the choice, the input
    // going empty.
    QSignalSpy texts(page.chooser, &ChoosePeopleWidget::lineTextChange);
    page.chooser->setSearchResult(staff, true);

    QListWidget *list = page.chooser->matchesView();
    QVERIFY(list->isVisible());
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(1)->text(), QStringLiteral("李四"));
    // The list is a child of the page, so the input's corner is mapped into page coordinates. The
    // list starts 2 pixels below the input, at its left edge and with its width; the three matches
    // make it 90 high.
    const QPoint under = page.edit->mapTo(&page.window, QPoint(0, page.edit->height() + 2));
    QCOMPARE(list->geometry(), QRect(under, QSize(page.edit->width(), 90)));

    page.clickMatch(1);
    QCOMPARE(recordids::join(page.chooser->getChosenIds()), QStringLiteral("7"));
    QCOMPARE(page.chips().size(), 1);
    QCOMPARE(page.chips().first()->text(), QStringLiteral("李四"));
    QVERIFY(page.edit->text().isEmpty());
    QCOMPARE(texts.size(), 1);
    QCOMPARE(texts.first().first().toString(), QString());
    QVERIFY(!list->isVisible());
    QVERIFY(page.edit->hasFocus());
}

// As every list picker: Down and Up in the input mark a match, Return adds
// it as a click does; with none marked Return is the input's own.
void TestChoosePeopleWidget::keysMarkAndReturnAddsChip()
{
    Page page;
    QVERIFY(page.ready());
    page.edit->setFocus();
    QTest::keyClicks(page.edit, "l");
    page.chooser->setSearchResult(staff, true);
    QListWidget *list = page.chooser->matchesView();
    QVERIFY(list->isVisible());
    QVERIFY(!list->currentIndex().isValid());

    // Nothing is marked at first, so the first Down marks row 0 and the third row 2. Up then goes
    // back to row 1, the person with id 7.
    sendKey(page.edit, Qt::Key_Down);
    sendKey(page.edit, Qt::Key_Down);
    sendKey(page.edit, Qt::Key_Down);
    // The list is as high as its rows but for its border: marking the last
    // row leaves the first one in sight, the list no row further down.
    QCOMPARE(list->currentRow(), 2);
    QVERIFY(list->visualItemRect(list->item(0)).bottom() > dropDownRowHeight / 2);
    sendKey(page.edit, Qt::Key_Up);
    QCOMPARE(list->currentRow(), 1);
    QVERIFY(list->item(1)->isSelected());
    QVERIFY(list->isVisible());
    QVERIFY(page.chips().isEmpty());

    sendKey(page.edit, Qt::Key_Return);
    // A repeat from a held Return, arriving after the list has closed, must not add the person a
    // second time.
    sendKey(page.edit, Qt::Key_Return, true);
    QCOMPARE(recordids::join(page.chooser->getChosenIds()), QStringLiteral("7"));
    QCOMPARE(page.chips().first()->text(), QStringLiteral("李四"));
    QVERIFY(page.edit->text().isEmpty());
    QVERIFY(!list->isVisible());
    QVERIFY(page.edit->hasFocus());

    // A list filled anew marks none: Return adds nobody.
    QTest::keyClicks(page.edit, "w");
    page.chooser->setSearchResult(staff, true);
    QVERIFY(list->isVisible());
    sendKey(page.edit, Qt::Key_Return);
    QCOMPARE(recordids::join(page.chooser->getChosenIds()), QStringLiteral("7"));
}

// Escape closes the open matches alone: the window beneath (whose Escape
// asks to quit) never hears it. With the list closed Escape is the window's.
void TestChoosePeopleWidget::escapeClosesTheMatchesFirst()
{
    Page page;
    QVERIFY(page.ready());
    int reached = 0;
    // The filter sits on the window, so it counts presses that the input and the widgets between
    // leave unaccepted.
    EventWatch watch(&page.window, QEvent::KeyPress, [&reached] { ++reached; });
    page.edit->setFocus();
    QTest::keyClicks(page.edit, "l");
    page.chooser->setSearchResult(staff, true);
    QListWidget *list = page.chooser->matchesView();
    QVERIFY(list->isVisible());
    // Starts the count afresh, so that nothing from the typing above is counted as Escape.
    reached = 0;

    sendKey(page.edit, Qt::Key_Escape);
    QVERIFY(!list->isVisible());
    QCOMPARE(reached, 0);
    QCOMPARE(page.edit->text(), QStringLiteral("l"));
    QVERIFY(page.edit->hasFocus());
    sendKey(page.edit, Qt::Key_Escape);
    QCOMPARE(reached, 1);
}

void TestChoosePeopleWidget::emptyResultKeepsList()
{
    Page page;
    QVERIFY(page.ready());
    page.edit->setFocus();
    page.chooser->setSearchResult(staff, true);
    // An empty answer leaves the three old rows in sight, but they no longer stand for anyone: the
    // click below adds no chip, yet still clears the input and closes the list.
    page.chooser->setSearchResult({}, true);
    QListWidget *list = page.chooser->matchesView();
    QVERIFY(list->isVisible());
    QCOMPARE(list->count(), 3);

    // Gives the input some text, so that its being emptied by the click can be seen.
    page.edit->setText(QStringLiteral("x"));
    page.clickMatch(0);
    QVERIFY(page.chips().isEmpty());
    QVERIFY(page.edit->text().isEmpty());
    QVERIFY(!list->isVisible());
}

void TestChoosePeopleWidget::rowWidthFollowsChips()
{
    // Narrow enough for three chips and the input to overflow, which the check on the scroll bar's
    // maximum confirms.
    Page page(300);
    QVERIFY(page.ready());
    for (int i = 0; i < 3; ++i)
        page.chooser->comboBoxChooseDeal(i, staff);
    const int full = page.row->minimumWidth();
    QCOMPARE(full, 120 + page.chipsWidth());
    QScrollBar *bar = page.area->horizontalScrollBar();
    QVERIFY(bar->maximum() > 0);
    // Adding a chip scrolls the row to its right end.
    QCOMPARE(bar->value(), bar->maximum());

    // Deleting the middle chip by its button and adding it back.
    QTest::mouseClick(page.chips().at(1)->findChild<QPushButton *>("deletePushButton"), Qt::LeftButton);
    QCOMPARE(recordids::join(page.chooser->getChosenIds()), QStringLiteral("12,30"));
    QCOMPARE(page.row->minimumWidth(), 120 + page.chipsWidth());
    // The person comes back at the end, not in the old place: 12,30 becomes 12,30,7. The same
    // three chips need the same total width as before.
    page.chooser->comboBoxChooseDeal(1, staff);
    QCOMPARE(page.row->minimumWidth(), full);
    QCOMPARE(recordids::join(page.chooser->getChosenIds()), QStringLiteral("12,30,7"));
}

// The test first picks 12 and 7, so ids of "12" mean that the last chip went and "12,7" that both
// stayed.
void TestChoosePeopleWidget::backspace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<QString>("ids");
    QTest::addColumn<QString>("textAfter");
    QTest::newRow("empty input removes last chip") << "" << 0 << false << "12" << "";
    QTest::newRow("cursor at start of text") << "ab" << 0 << false << "12" << "ab";
    QTest::newRow("text before cursor") << "ab" << 2 << false << "12,7" << "a";
    // Holding Backspace to erase text must not run on into the chips once the input is empty.
    QTest::newRow("held key removes no chip") << "" << 0 << true << "12,7" << "";
}

void TestChoosePeopleWidget::backspace()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(bool, autoRepeat);
    QFETCH(QString, ids);
    QFETCH(QString, textAfter);

    Page page;
    QVERIFY(page.ready());
    page.chooser->comboBoxChooseDeal(0, staff);
    page.chooser->comboBoxChooseDeal(1, staff);
    page.edit->setFocus();
    page.edit->setText(text);
    // Set after the text, because QLineEdit::setText moves the cursor to the end.
    page.edit->setCursorPosition(cursor);
    // Both widths are read before the key is sent, as the last chip may be gone afterwards.
    const int widthBefore = page.row->minimumWidth();
    const int lastChipWidth = page.chips().last()->width();

    sendKey(page.edit, Qt::Key_Backspace, autoRepeat);
    QCOMPARE(recordids::join(page.chooser->getChosenIds()), ids);
    QCOMPARE(page.edit->text(), textAfter);
    const bool removed = ids == QLatin1String("12");
    // A removed chip takes its spacing with it: one 50 wide narrows the row by 60.
    QCOMPARE(page.row->minimumWidth(), removed ? widthBefore - lastChipWidth - 10 : widthBefore);

    // With no chip left Backspace changes nothing.
    page.chooser->clearChosen();
    page.edit->clear();
    sendKey(page.edit, Qt::Key_Backspace);
    QCOMPARE(page.row->minimumWidth(), 120);
}

void TestChoosePeopleWidget::leftAtStart_data()
{
    QTest::addColumn<int>("chips");
    QTest::addColumn<bool>("rowTakesFocus");
    QTest::newRow("chips fit") << 1 << false;
    QTest::newRow("more chips than fit") << 8 << true;
}

// With the input empty the cursor is already at the start, so Left has nowhere to go in the text.
// The focus then moves to the scroll area if the chips overflow it, and stays in the input if they
// fit.
void TestChoosePeopleWidget::leftAtStart()
{
    QFETCH(int, chips);
    QFETCH(bool, rowTakesFocus);
    Page page;
    QVERIFY(page.ready());
    // The remainder walks round the three people, so 8 chips are picks 0, 1, 2, 0, 1, 2, 0, 1.
    for (int i = 0; i < chips; ++i)
        page.chooser->comboBoxChooseDeal(i % 3, staff);
    page.edit->setFocus();
    sendKey(page.edit, Qt::Key_Left);
    QCOMPARE(page.area->hasFocus(), rowTakesFocus);
    QCOMPARE(page.edit->hasFocus(), !rowTakesFocus);
}

void TestChoosePeopleWidget::clearChosen()
{
    // Five chips in a chooser this narrow overflow it, so the row has to shrink back and the
    // scroll bar has to return to 0.
    Page page(250);
    QVERIFY(page.ready());
    for (int i = 0; i < 5; ++i)
        page.chooser->comboBoxChooseDeal(i % 3, staff);
    page.chooser->clearChosen();
    QVERIFY(page.chips().isEmpty());
    QCOMPARE(recordids::join(page.chooser->getChosenIds()), QString());
    QCOMPARE(page.row->minimumWidth(), 120);
    QCOMPARE(page.area->horizontalScrollBar()->value(), 0);
}

void TestChoosePeopleWidget::leavingInputHidesList()
{
    Page page(250);
    auto *other = new QLineEdit(&page.window);
    // Needed because a child added to a window already shown stays hidden, and a hidden widget
    // can't take the focus.
    other->show();
    QVERIFY(page.ready());
    for (int i = 0; i < 5; ++i)
        page.chooser->comboBoxChooseDeal(i % 3, staff);
    page.edit->setFocus();
    page.chooser->setSearchResult(staff, true);
    // Makes sure the row is scrolled to begin with; otherwise the check for 0 below would prove
    // nothing.
    QVERIFY(page.area->horizontalScrollBar()->value() > 0);

    other->setFocus(Qt::TabFocusReason);
    QVERIFY(!page.chooser->matchesView()->isVisible());
    QCOMPARE(page.area->horizontalScrollBar()->value(), 0);
}

void TestChoosePeopleWidget::listGoesWithChooser()
{
    QWidget host;
    auto *chooser = new ChoosePeopleWidget(&host);
    chooser->setPopupParent(&host);
    chooser->setSearchResult(staff, true);
    // The list is the host's child, so deleting the chooser doesn't delete it through the parent
    // tree; the chooser must see to that itself. QPointer turns null when the list is gone.
    QPointer<QListWidget> list = chooser->matchesView();
    delete chooser;
    QVERIFY(list.isNull());
}

void TestChoosePeopleWidget::serverSearchShowsNewestAnswer()
{
    const QString path = QStringLiteral("workcenter/stafflist");
    // The id is the length of the key, so it tells which search an answer belongs to: 1 for the
    // first, 2 for the second. The first answer is delayed to arrive after the second. The plain
    // string among the people is no record and must be passed over, and the tags in the name must
    // be shown as text.
    m_server.setHandler(path, [](const Request &request) {
        const QString key = request.field(QStringLiteral("key"));
        QJsonArray people{QJsonObject{{"id", key.size()}, {"name", key + "<b>一</b>"}}, "skipped"};
        Reply reply = Reply::envelope(200, people);
        return key == QStringLiteral("张") ? reply.withDelay(300) : reply;
    });

    Page page;
    page.chooser->setServerSearch(api::workcenter_stafflist);
    QVERIFY(page.ready());
    page.edit->setFocus();
    // A committed string reaches the input as it would from an input method, without key presses.
    QInputMethodEvent first;
    first.setCommitString(QStringLiteral("张"));
    QApplication::sendEvent(page.edit, &first);
    // Waits for the first search to reach the server before typing on, so that two searches are
    // really under way.
    QTRY_COMPARE(m_server.requestsTo(path).size(), 1);
    QInputMethodEvent second;
    second.setCommitString(QStringLiteral("三"));
    QApplication::sendEvent(page.edit, &second);

    QListWidget *list = page.chooser->matchesView();
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), QStringLiteral("张三<b>一</b>"));
    QTRY_COMPARE(m_server.answerCount(path), 2);   // the slow answer given
    // Gives the late answer time to be handled; checked any sooner, the list could look right just
    // because the answer hadn't been taken in yet.
    QVERIFY(testwaits::settle(&m_server));
    QCOMPARE(list->item(0)->text(), QStringLiteral("张三<b>一</b>"));

    page.clickMatch(0);
    QCOMPARE(recordids::join(page.chooser->getChosenIds()), QStringLiteral("2"));
    auto *label = page.chips().first()->findChild<QLabel *>("label");
    QCOMPARE(label->text(), QStringLiteral("张三<b>一</b>"));
    QCOMPARE(label->textFormat(), Qt::PlainText);
    // Choosing a match empties the input, and that change must not start a third search.
    QCOMPARE(m_server.requestsTo(path).size(), 2);
}

// An answer of the chooser's own search with a colleague who names no staff
// record is told as of the wrong shape on the page; the matches shown stay.
void TestChoosePeopleWidget::serverSearchRefusesPeopleOfNoId()
{
    const QString path = QStringLiteral("workcenter/stafflist");
    // The test before used this same path, and the wait for two answers below must count this
    // test's alone.
    m_server.clearLog();
    m_server.setHandler(path, [](const Request &request) {
        const QJsonArray far{QJsonObject{{"id", 3000000000.0}, {"name", "赵六"}}};
        // The first record is good and the second has a fraction for an id: one bad record is
        // enough to refuse the whole answer.
        const QJsonArray odd{QJsonObject{{"id", 3000000001.0}, {"name", "钱七"}}, QJsonObject{{"id", 12.5}, {"name", "半"}}};
        return Reply::envelope(200, request.field(QStringLiteral("key")) == QStringLiteral("z") ? far : odd);
    });
    Page page;
    page.chooser->setServerSearch(api::workcenter_stafflist);
    QVERIFY(page.ready());
    page.edit->setFocus();
    QTest::keyClicks(page.edit, QStringLiteral("z"));
    QListWidget *list = page.chooser->matchesView();
    QTRY_VERIFY(list->isVisible());
    // The key is now "zq", so the handler gives the odd answer.
    QTest::keyClicks(page.edit, QStringLiteral("q"));
    QTRY_COMPARE(m_server.answerCount(path), 2);
    QTRY_VERIFY(page.window.findChild<Tip *>());
    QCOMPARE(page.window.findChild<Tip *>()->text(), replyshape::wrongShapeText());
    QCOMPARE(list->count(), 1);
    // Picking from the list left standing still adds the person of the first answer, so the
    // refused one replaced neither the rows nor the people behind them.
    page.clickMatch(0);
    QCOMPARE(recordids::join(page.chooser->getChosenIds()), QStringLiteral("3000000000"));
}

// Supplies main() with the application object the widgets need. The moc include after it is
// required because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestChoosePeopleWidget)
#include "tst_choosepeoplewidget.moc"
