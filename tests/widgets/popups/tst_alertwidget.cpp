/*
 * Drives AlertWidget the way a page does: make a box, set its texts, call showMessage with a type
 * and a button mode, then press its buttons. ScriptedAlerts hands the test the box that came up,
 * and recordSignals logs what the box reports and whether it was still visible at that moment.
 * Closing a box hides it at once and deletes it later from the event loop, so its state and log
 * are read first and its end is awaited through a QPointer. The last tests cover size, placement
 * and dragging, the final one also for other pop-up windows.
 */
#include "../ScriptedAlerts.h"
#include "support/TestSupport.h"

#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/BaseBackgroundDialog.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/popups/Tip.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

namespace {

// Returns null when the box has no such button. The tests rely on that to see which buttons a mode
// took away.
QPushButton *button(AlertWidget *box, const char *name)
{
    return box->findChild<QPushButton *>(QLatin1String(name));
}

QLabel *label(AlertWidget *box, const char *name)
{
    return box->findChild<QLabel *>(QLatin1String(name));
}

// Records the box's signals in order, with whether the box was still shown.
QStringList *recordSignals(AlertWidget *box)
{
    // The list is freed when the box is destroyed, so it may be read only while the box exists.
    // Tests therefore compare the log before they wait for the box to go.
    auto *log = new QStringList;
    QObject::connect(box, &QObject::destroyed, [log] { delete log; });
    // Builds one slot per signal. Visibility is read when the signal arrives, so a press that
    // reports first and closes afterwards logs "sure:shown" and then "closed:hidden".
    auto add = [box, log](const char *name) {
        return [box, log, name] {
            *log << QString::fromLatin1(name) + (box->isVisible() ? ":shown" : ":hidden");
        };
    };
    QObject::connect(box, &AlertWidget::knowClick, add("know"));
    QObject::connect(box, &AlertWidget::sureClick, add("sure"));
    QObject::connect(box, &AlertWidget::cancleClick, add("cancel"));
    QObject::connect(box, &AlertWidget::hasClosed, add("closed"));
    return log;
}

// Both arrays share one index: 1 is "sureBtn" here and "sure" below. The order also fixes the
// order in which modeKeepsButtons collects the button texts.
const char *const buttonNames[] = {"knowButton", "sureBtn", "cancleBtn"};
const char *const signalNames[] = {"know", "sure", "cancel"};

} // namespace

class TestAlertWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void freeFunctionsShowLaterAndModal_data();
    void freeFunctionsShowLaterAndModal();
    void secondPressOpensNoSecondQuestion_data();
    void secondPressOpensNoSecondQuestion();
    void modeKeepsButtons_data();
    void modeKeepsButtons();
    void opensOnItsSafeButton_data();
    void opensOnItsSafeButton();
    void buttonEmitsThenCloses_data();
    void buttonEmitsThenCloses();
    void closeButtonEmitsOnlyHasClosed_data();
    void closeButtonEmitsOnlyHasClosed();
    void secondCloseReportsNothing();
    void inputModeKeepsBoxOpen();
    void typedConfirmation();
    void returnInTheInputConfirmsOnce();
    void titleAndIcon_data();
    void titleAndIcon();
    void sizeFollowsMessage();
    void sizeFollowsPrompt();
    void labelsHaveTheMeasuredWidths();
    void boxWithParentDiesWithIt();
    void boxFollowsItsWindowPlacedLate();
    void logoComesFromBranding();
    void dragMovesTheBox();
    void dragStartsWhereTheWindowShows_data();
    void dragStartsWhereTheWindowShows();

private:
    // Made once before the first test and kept until the test object goes, so it outlasts every
    // box.
    std::unique_ptr<TempAppRoot> root;
};

void TestAlertWidget::initTestCase()
{
    root = std::make_unique<TempAppRoot>();
}

void TestAlertWidget::freeFunctionsShowLaterAndModal_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::newRow("warning") << 0 << "警告";
    QTest::newRow("error") << 1 << "错误";
    QTest::newRow("tip") << 2 << "提示";
}

void TestAlertWidget::freeFunctionsShowLaterAndModal()
{
    QFETCH(int, type);
    QFETCH(QString, title);
    ScriptedAlerts alerts;
    const QString text = QStringLiteral("您当前职位不支持录入新房源权限！");

    if (type == 0)
        showWarning(text);
    else if (type == 1)
        showError(text);
    else
        showTip(text);

    // The free functions return nothing, so the box is looked up among the top-level windows. That
    // works because it has no parent.
    AlertWidget *pending = nullptr;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (auto *box = qobject_cast<AlertWidget *>(window))
            pending = box;
    }
    // Shown and modal before the call returns; answered from the event loop.
    QVERIFY(pending);
    QVERIFY(pending->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), pending);
    QVERIFY(alerts.shown.isEmpty());

    AlertWidget *box = alerts.waitForBox();
    QCOMPARE(box, pending);
    QVERIFY(box->isVisible());
    QVERIFY(box->isModal());
    QCOMPARE(QApplication::activeModalWidget(), box);
    QVERIFY(!box->parentWidget());
    QCOMPARE(label(box, "titleLabel")->text(), title);
    QCOMPARE(label(box, "contentLabel")->text(), text);
    QVERIFY(button(box, "knowButton"));
    // findChild also finds hidden children, so null means that the button is gone and not merely
    // invisible.
    QVERIFY(!button(box, "sureBtn"));
    QVERIFY(!button(box, "cancleBtn"));

    QPointer<AlertWidget> guard(box);
    QTest::mouseClick(button(box, "knowButton"), Qt::LeftButton);
    // The box can still be asked here because the click only hides it; the deletion comes with the
    // event loop on the next line.
    QVERIFY(!box->isVisible());
    QTRY_VERIFY(guard.isNull());
}

void TestAlertWidget::secondPressOpensNoSecondQuestion_data()
{
    QTest::addColumn<QString>("press");
    QTest::newRow("double click") << "click";
    QTest::newRow("space twice") << "space";
    QTest::newRow("return twice") << "return";
}

// A delete button pressed twice before the event loop runs again: the first
// press's question blocks the second press, as the window system delivers
// both to the page's window.
void TestAlertWidget::secondPressOpensNoSecondQuestion()
{
    QFETCH(QString, press);
    ScriptedAlerts alerts;
    QWidget page;
    page.resize(300, 200);
    auto *remove = new QPushButton(QStringLiteral("删除"), &page);
    remove->setGeometry(10, 10, 100, 30);
    // Return clicks a focused button only if it is default or auto-default, and auto-default is
    // off outside a dialog. Without this the "return" row would open no box at all.
    remove->setDefault(press == "return");
    int asked = 0;
    // Each click that gets through opens another box, so the counter shows whether the second
    // press reached the button.
    connect(remove, &QPushButton::clicked, &page, [&] {
        ++asked;
        (new AlertWidget(&page))->showMessage(QStringLiteral("您确定要删除该项吗？"), 2, 1);
    });
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.activateWindow();
    remove->setFocus();
    QTRY_VERIFY(remove->hasFocus());

    // The input goes to the window and not to the button, because Qt checks for a modal window on
    // that path. Events handed straight to the widget would reach it in spite of the box.
    QWindow *window = page.windowHandle();
    // The button is a direct child of the page, so its geometry is already in window coordinates:
    // 10,10 with 100 by 30 has its centre at 59,24.
    const QPoint centre = remove->geometry().center();
    for (int i = 0; i < 2; ++i) {
        if (press == "click")
            QTest::mouseClick(window, Qt::LeftButton, {}, centre);
        else
            QTest::keyClick(window, press == "space" ? Qt::Key_Space : Qt::Key_Return);
    }
    QCOMPARE(asked, 1);
    QVERIFY(alerts.waitForBox());
}

void TestAlertWidget::modeKeepsButtons_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<bool>("connected");
    QTest::newRow("0 acknowledge") << 0 << QStringList{"我知道了"} << true;
    QTest::newRow("1 sure and cancel") << 1 << QStringList{"确定", "取消"} << true;
    QTest::newRow("2 all three") << 2 << QStringList{"我知道了", "确定", "取消"} << true;
    // An unknown mode takes no button away and connects none: a click on any of the three leaves
    // the box open without a signal.
    QTest::newRow("other value") << 7 << QStringList{"我知道了", "确定", "取消"} << false;
}

// Every kept button is in the button bar; with a known mode each of them
// answers, with another value none does.
void TestAlertWidget::modeKeepsButtons()
{
    QFETCH(int, mode);
    QFETCH(QStringList, kept);
    QFETCH(bool, connected);

    // A click on a connected button ends the box, so each button gets a box of its own. Mode 2
    // runs three rounds, one for each button.
    for (int pick = 0; pick < kept.size(); ++pick) {
        ScriptedAlerts alerts;
        auto *box = new AlertWidget;
        box->showMessage(QStringLiteral("内容"), 2, mode);
        QCOMPARE(alerts.waitForBox(), box);

        QStringList texts;
        QList<QPushButton *> buttons;
        for (const char *name : buttonNames) {
            if (QPushButton *b = button(box, name)) {
                texts << b->text();
                buttons << b;
            }
        }
        QCOMPARE(texts, kept);

        QSignalSpy know(box, &AlertWidget::knowClick);
        QSignalSpy sure(box, &AlertWidget::sureClick);
        QSignalSpy cancel(box, &AlertWidget::cancleClick);
        QPointer<AlertWidget> guard(box);
        QTest::mouseClick(buttons.at(pick), Qt::LeftButton);
        QCOMPARE(know.count() + sure.count() + cancel.count(), connected ? 1 : 0);
        // The guard is tested first because the box may already be deleted. With a known mode the
        // left side must be false, with mode 7 it must be true.
        QCOMPARE(guard && box->isVisible(), !connected);
    }
}

void TestAlertWidget::opensOnItsSafeButton_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("sure");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("signal");
    const QString estate = QStringLiteral("整个公司内还有房源存在该小区<甲>,请选择操作？");
    // The empty third column means that setSureText is not called and the button keeps its own
    // text.
    QTest::newRow("acknowledge") << 0 << estate << QString() << "knowButton" << "know";
    // The third choice is the one that destroys (强制删除 of an estate that
    // still has listings): one Return must not be enough for it.
    QTest::newRow("three choices") << 2 << estate << QStringLiteral("处理到其他小区") << "cancleBtn" << "cancel";
    // The program's own two-choice questions: where 确定 destroys, the box
    // opens on 取消 whichever way the question or its button says it.
    QTest::newRow("delete a report") << 1 << QStringLiteral("您确定要删除该报备信息吗?") << QStringLiteral("确认删除")
                                     << "cancleBtn" << "cancel";
    // The question comes as HTML here; the tags around 删除 must not change which button gets the
    // focus.
    QTest::newRow("delete a listing, marked up")
        << 1
        << QStringLiteral("<span style=\"font-size:14px;color:black;\">是否确定要删除房源</span>"
                          "<span style=\"color:red;\">甲1-101</span>")
        << QStringLiteral("删除") << "cancleBtn" << "cancel";
    QTest::newRow("delete an estate archive") << 1 << QStringLiteral("确定要删除该小区档案吗？") << QStringLiteral("删除")
                                              << "cancleBtn" << "cancel";
    QTest::newRow("unbind a safe number") << 1 << QStringLiteral("您确定解绑【王五】的安全号码？") << QStringLiteral("解绑")
                                          << "cancleBtn" << "cancel";
    QTest::newRow("take a step back") << 1 << QStringLiteral("您确定要撤回该步骤上一步操作吗？") << QStringLiteral("撤回")
                                      << "cancleBtn" << "cancel";
    // The button says just 确定, as it does in the rows for picking up or claiming a listing, where
    // the focus goes to the sure button. Only the question can tell the two kinds apart.
    QTest::newRow("clear the cache")
        << 1 << QStringLiteral("清空缓存将删除本机保存的房源、客户等数据，以及尚未发送到服务器的记录，确定清空吗？")
        << QStringLiteral("确定") << "cancleBtn" << "cancel";
    QTest::newRow("reset a contract package") << 1 << QStringLiteral("您确定要还原该合同包成系统默认的吗?")
                                              << QStringLiteral("确定") << "cancleBtn" << "cancel";
    QTest::newRow("mark a contract for good")
        << 1 << QStringLiteral("该操作不可逆，您确定标记该合同<解约>,一旦标记该合同将不再支持修改跟进等操作！")
        << QStringLiteral("确定") << "cancleBtn" << "cancel";
    QTest::newRow("remove an operator") << 1 << QStringLiteral("您确定解除该项操作人吗？") << QStringLiteral("确定")
                                        << "cancleBtn" << "cancel";
    QTest::newRow("delete a floor plan, as a warning") << 1 << QStringLiteral("确定删除该户型图吗？删除后不可恢复。")
                                                       << QStringLiteral("删除") << "cancleBtn" << "cancel";
    // A question that keeps everything opens on its 确定 as before.
    QTest::newRow("quit or minimise") << 1 << QStringLiteral("您确定要退出Domora吗？") << QStringLiteral("最小化")
                                      << "sureBtn" << "sure";
    QTest::newRow("look at the new listing") << 1 << QStringLiteral("房源已成功添加到房源本，是否查看？")
                                             << QStringLiteral("查看") << "sureBtn" << "sure";
    QTest::newRow("pick up a listing") << 1 << QStringLiteral("您确定要拣入该房源成为该房源的维护人吗？")
                                       << QStringLiteral("确定") << "sureBtn" << "sure";
    QTest::newRow("claim a portal listing") << 1 << QStringLiteral("您确定要认领该房源吗？") << QStringLiteral("确定")
                                            << "sureBtn" << "sure";
}

// The box opens with the keyboard on its safe button, and Return presses it.
void TestAlertWidget::opensOnItsSafeButton()
{
    QFETCH(int, mode);
    QFETCH(QString, question);
    QFETCH(QString, sure);
    QFETCH(QString, focused);
    QFETCH(QString, signal);
    ScriptedAlerts alerts;
    auto *box = new AlertWidget;
    // Set for every row. With mode 0 this is the only button and gets the focus in spite of its
    // text; with mode 2 it must not get it. The texts are set before showMessage, which removes
    // the buttons that the mode does not keep.
    box->setKnowText(QStringLiteral("强制删除"));
    if (!sure.isEmpty())
        box->setSureText(sure);
    QStringList *log = recordSignals(box);
    box->showMessage(question, 2, mode);
    QCOMPARE(alerts.waitForBox(), box);
    // focusWidget is null as long as no window of the program is active, so the box is activated
    // before the focus is read.
    box->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(box));
    QTRY_VERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    QPointer<AlertWidget> guard(box);
    // The key goes to whatever holds the focus, so the log shows what a user's first Return would
    // really do.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(*log, (QStringList{signal + ":shown", "closed:hidden"}));
    QTRY_VERIFY(guard.isNull());
}

void TestAlertWidget::buttonEmitsThenCloses_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("know") << 0;
    QTest::newRow("sure") << 1;
    QTest::newRow("cancel") << 2;
}

void TestAlertWidget::buttonEmitsThenCloses()
{
    QFETCH(int, which);
    ScriptedAlerts alerts;
    auto *box = new AlertWidget;
    QStringList *log = recordSignals(box);
    // Mode 2 keeps all three buttons, so one setup serves every row.
    box->showMessage(QStringLiteral("删除后不可恢复，确定删除吗？"), 1, 2);
    QCOMPARE(alerts.waitForBox(), box);

    QPointer<AlertWidget> guard(box);
    QTest::mouseClick(button(box, buttonNames[which]), Qt::LeftButton);
    // The choice is reported while the box is still up, so a slot can still read from it. For the
    // cancel row the log is "cancel:shown", then "closed:hidden".
    QCOMPARE(*log, (QStringList{QString::fromLatin1(signalNames[which]) + ":shown", "closed:hidden"}));
    QTRY_VERIFY(guard.isNull());
}

void TestAlertWidget::closeButtonEmitsOnlyHasClosed_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("title-bar close") << false;
    QTest::newRow("escape key") << true;
}

void TestAlertWidget::closeButtonEmitsOnlyHasClosed()
{
    QFETCH(bool, escape);
    ScriptedAlerts alerts;
    auto *box = new AlertWidget;
    QStringList *log = recordSignals(box);
    box->showMessage(QStringLiteral("内容"), 0, 2);
    QCOMPARE(alerts.waitForBox(), box);

    QPointer<AlertWidget> guard(box);
    if (escape)
        QTest::keyClick(box, Qt::Key_Escape);
    else
        QTest::mouseClick(button(box, "closeBtn"), Qt::LeftButton);
    // Dismissing the box does not count as cancel. A page that has to know about it must listen to
    // hasClosed, since none of the three button signals comes.
    QCOMPARE(*log, QStringList{"closed:hidden"});
    QTRY_VERIFY(guard.isNull());
}

// A page that also closes the box from its own slot must not see the end twice.
void TestAlertWidget::secondCloseReportsNothing()
{
    ScriptedAlerts alerts;
    auto *box = new AlertWidget;
    QSignalSpy closed(box, &AlertWidget::hasClosed);
    // This slot closes the box while cancleClick is still being emitted, and the box's own closing
    // after the signal follows. Two closes, yet hasClosed must come once.
    connect(box, &AlertWidget::cancleClick, box, &AlertWidget::closeWidget);
    box->showMessage(QStringLiteral("内容"), 0, 1);
    QCOMPARE(alerts.waitForBox(), box);

    QTest::mouseClick(button(box, "cancleBtn"), Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
}

void TestAlertWidget::inputModeKeepsBoxOpen()
{
    ScriptedAlerts alerts;
    auto *box = new AlertWidget;
    // The three arguments are the prompt, the placeholder and the initial content. The message
    // given to showMessage stays empty because the prompt takes its place.
    box->setInputMode(QStringLiteral("请输入备注"), QStringLiteral("备注"), QStringLiteral("初始"));
    QStringList *log = recordSignals(box);
    box->showMessage(QString(), 0, 1);
    QCOMPARE(alerts.waitForBox(), box);

    QCOMPARE(box->findChild<QStackedWidget *>("stackedWidget")->currentIndex(), 1);
    QCOMPARE(label(box, "label_title")->text(), QStringLiteral("请输入备注"));
    auto *edit = box->findChild<QLineEdit *>("lineEdit_content");
    QCOMPARE(edit->placeholderText(), QStringLiteral("备注"));
    QCOMPARE(box->inputText(), QStringLiteral("初始"));

    // In input mode neither button closes the box, which is why both can be pressed in turn. The
    // log holds two ":shown" entries and no "closed".
    QTest::mouseClick(button(box, "sureBtn"), Qt::LeftButton);
    QTest::mouseClick(button(box, "cancleBtn"), Qt::LeftButton);
    QCOMPARE(*log, (QStringList{"sure:shown", "cancel:shown"}));
    QVERIFY(box->isVisible());

    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("abc"));
    QCOMPARE(box->inputText(), QStringLiteral("abc"));
    // The page has to end an input box itself. The log can still be read afterwards because the
    // box is deleted only when the event loop runs.
    box->closeWidget();
    QCOMPARE(log->last(), QStringLiteral("closed:hidden"));
}

// The leaving-the-company pattern: the box stays until the copy matches.
void TestAlertWidget::typedConfirmation()
{
    ScriptedAlerts alerts;
    const QString sentence = QStringLiteral("我确认退出公司");
    auto *box = new AlertWidget;
    box->setInputMode(QStringLiteral("请抄写【%1】").arg(sentence),
                      QStringLiteral("请输入以上【】内容"), QString());
    box->setTitle(QStringLiteral("退出公司"));
    box->setSureText(QStringLiteral("退出公司"));
    // Must follow setInputMode, which sets a size of its own. A size given after it survives
    // showMessage, as the check below shows.
    box->resize(382, 230);
    int requests = 0;
    // Cancel does not close a box in input mode, so the page connects it to closeWidget itself.
    connect(box, &AlertWidget::cancleClick, box, &AlertWidget::closeWidget);
    connect(box, &AlertWidget::sureClick, box, [&] {
        // The box is closed before the request is counted. Closing from inside its own signal is
        // possible because the deletion is deferred until after the slot.
        if (box->inputText() == sentence) {
            box->closeWidget();
            ++requests;
        } else {
            box->setSubText(QStringLiteral("抄写内容与【】部分不一致！"));
        }
    });
    box->showMessage(QString(), 0, 1);
    QCOMPARE(alerts.waitForBox(), box);
    QCOMPARE(box->size(), QSize(382, 230));
    QCOMPARE(button(box, "sureBtn")->text(), QStringLiteral("退出公司"));

    QPointer<AlertWidget> guard(box);
    auto *edit = box->findChild<QLineEdit *>("lineEdit_content");
    // insert adds at the cursor, so the two calls build the sentence in steps: 我确认 alone does not
    // match, and with 退出公司 after it the text equals the whole sentence.
    edit->insert(QStringLiteral("我确认"));
    QTest::mouseClick(button(box, "sureBtn"), Qt::LeftButton);
    QVERIFY(box->isVisible());
    QCOMPARE(label(box, "label_tip")->text(), QStringLiteral("抄写内容与【】部分不一致！"));
    QCOMPARE(requests, 0);

    edit->insert(QStringLiteral("退出公司"));
    QTest::mouseClick(button(box, "sureBtn"), Qt::LeftButton);
    QCOMPARE(requests, 1);
    QTRY_VERIFY(guard.isNull());
}

// Return in the box's one field presses its sure button, once however long
// the key is held; the keypad's Enter too.
void TestAlertWidget::returnInTheInputConfirmsOnce()
{
    ScriptedAlerts alerts;
    auto *box = new AlertWidget;
    box->setInputMode(QStringLiteral("管理区域名称："), QStringLiteral("请输入"), QString());
    QStringList *log = recordSignals(box);
    box->showMessage(QString(), 0, 1);
    QCOMPARE(alerts.waitForBox(), box);
    auto *edit = box->findChild<QLineEdit *>("lineEdit_content");
    QApplication::setActiveWindow(box);
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->insert(QStringLiteral("东区"));

    QTest::simulateEvent(edit, true, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), false);
    // A held key arrives as release and press pairs marked as auto-repeat, the last argument.
    // Together with the first press that makes six presses, of which one may count.
    for (int i = 0; i < 5; ++i) {
        QTest::simulateEvent(edit, false, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QTest::simulateEvent(edit, true, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
    }
    QTest::simulateEvent(edit, false, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), false);
    QCOMPARE(*log, QStringList{"sure:shown"});
    // A fresh press counts again, so the log grows to two entries. The box is still there to take
    // it because input mode keeps it open.
    QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(*log, (QStringList{"sure:shown", "sure:shown"}));
    box->closeWidget();
}

void TestAlertWidget::titleAndIcon_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("setTitle");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<int>("mode");
    QTest::newRow("warning") << 0 << QString() << "警告" << "icon_alert_warn" << 0;
    QTest::newRow("error") << 1 << QString() << "错误" << "icon_alert_error" << 0;
    QTest::newRow("tip") << 2 << QString() << "提示" << "icon_alert_club" << 0;
    // A title set by the page wins over the one that belongs to the type, but the icon still
    // follows the type.
    QTest::newRow("set title kept") << 1 << "删除合同" << "删除合同" << "icon_alert_error" << 0;
    // Types outside 0 to 2 look like a tip: 3 here and -1 in the next row both get the tip icon.
    QTest::newRow("other type") << 3 << QString() << "提示" << "icon_alert_club" << 0;
    QTest::newRow("other type, set title") << -1 << "自定义" << "自定义" << "icon_alert_club" << 0;
    QTest::newRow("warning that asks") << 0 << QString() << "警告" << "icon_alert_warn" << 1;
    // An error that offers a choice is shown as a question: type 1 with mode 1 or 2 gets the tip's
    // title and icon. A warning keeps its own look, as the row above shows.
    QTest::newRow("error that asks is a question") << 1 << QString() << "提示" << "icon_alert_club" << 1;
    QTest::newRow("error with three buttons is a question") << 1 << QString() << "提示" << "icon_alert_club" << 2;
    QTest::newRow("tip that asks") << 2 << QString() << "提示" << "icon_alert_club" << 1;
}

void TestAlertWidget::titleAndIcon()
{
    QFETCH(int, type);
    QFETCH(QString, setTitle);
    QFETCH(QString, title);
    QFETCH(QString, icon);
    QFETCH(int, mode);
    ScriptedAlerts alerts;
    auto *box = new AlertWidget;
    // Rows with QString() skip setTitle, so the title comes from the type. The test is for null,
    // which a title that was set to some text never is.
    if (!setTitle.isNull())
        box->setTitle(setTitle);
    box->showMessage(QStringLiteral("内容"), type, mode);
    QCOMPARE(alerts.waitForBox(), box);
    QCOMPARE(label(box, "titleLabel")->text(), title);
    QCOMPARE(label(box, "imageLabel")->styleSheet(),
             QStringLiteral("image: url(:/res/%1.png);").arg(icon));
}

void TestAlertWidget::sizeFollowsMessage()
{
    ScriptedAlerts alerts;
    auto *shortBox = new AlertWidget;
    shortBox->showMessage(QStringLiteral("请填写价格"), 0, 0);
    // The size is right as soon as showMessage returns, before the event loop has run.
    QCOMPARE(shortBox->size(), QSize(382, 182));

    QString longText;
    for (int i = 0; i < 12; ++i)
        longText += QStringLiteral("这是一条很长的提示信息，需要折行显示。");
    auto *longBox = new AlertWidget;
    longBox->showMessage(longText, 0, 0);
    const int wrapped = label(longBox, "contentLabel")->heightForWidth(295);
    // The box grows only once the text is higher than 80 pixels: 80 + 102 is just the minimum
    // height of 182, and a text of 200 would give 302. The check makes sure the long text is past
    // that point.
    QVERIFY(wrapped > 80);
    QCOMPARE(longBox->size(), QSize(382, wrapped + 102));

    // Both come up at the size they were given.
    QVERIFY(alerts.waitForBox(1));
    QCOMPARE(shortBox->size(), QSize(382, 182));
    QCOMPARE(longBox->size(), QSize(382, wrapped + 102));
}

void TestAlertWidget::sizeFollowsPrompt()
{
    ScriptedAlerts alerts;
    auto *shortBox = new AlertWidget;
    shortBox->setInputMode(QStringLiteral("请输入名称"), QString(), QString());
    // setInputMode sizes the box by itself; showMessage is not needed for it.
    QCOMPARE(shortBox->size(), QSize(382, 182));

    QString prompt;
    for (int i = 0; i < 6; ++i)
        prompt += QStringLiteral("退出公司后将无法查看公司的任何数据。");
    auto *longBox = new AlertWidget;
    longBox->setInputMode(prompt, QString(), QString());
    const int wrapped = label(longBox, "label_title")->heightForWidth(350);
    // The same scheme as for messages with other numbers: 40 + 142 is again 182, so a prompt must
    // wrap to more than 40 pixels before the box grows.
    QVERIFY(wrapped > 40);
    QCOMPARE(longBox->size(), QSize(382, wrapped + 142));
    // These boxes were never shown, so no close will delete them and the test has to.
    delete shortBox;
    delete longBox;
}

// The size rules measure the labels at 295 and 350 pixels: the form must
// lay them out at exactly those widths in a 382-pixel box.
void TestAlertWidget::labelsHaveTheMeasuredWidths()
{
    ScriptedAlerts alerts;
    auto *message = new AlertWidget;
    message->showMessage(QStringLiteral("内容"), 0, 0);
    auto *input = new AlertWidget;
    input->setInputMode(QStringLiteral("提示"), QString(), QString());
    input->showMessage(QString(), 0, 1);
    QVERIFY(alerts.waitForBox(1));
    // If the form made this label narrower than 295, the text would wrap into more lines than were
    // measured and the box would be too low for it. A change to the form's margins therefore has
    // to go with the size rules.
    QCOMPARE(label(message, "contentLabel")->width(), 295);
    QCOMPARE(label(input, "label_title")->width(), 350);
    QCOMPARE(label(message, "imageLabel")->size(), QSize(40, 40));
}

void TestAlertWidget::boxWithParentDiesWithIt()
{
    ScriptedAlerts alerts;
    auto *page = new QWidget;
    auto *box = new AlertWidget(page);
    QPointer<AlertWidget> guard(box);
    box->showMessage(QStringLiteral("内容"), 0, 0);
    // The page goes before the event loop has run once, while the box's modal run is still
    // pending.
    delete page;
    QVERIFY(guard.isNull());
    // The modal run a box starts from the event loop would have come by now.
    QVERIFY(testwaits::settle());
    QVERIFY(alerts.shown.isEmpty());
}

// On a busy machine Qt may hear where the window manager put a window only
// after it is drawn: a box opened over it in between follows it there, and
// once the user moved the box it stays where he put it.
void TestAlertWidget::boxFollowsItsWindowPlacedLate()
{
    ScriptedAlerts alerts;
    QWidget window;
    // Without a frame the window's position and its frame's position are the same, so no title bar
    // shifts the centres compared below.
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.resize(450, 400);
    window.move(0, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *box = new AlertWidget(&window);
    box->showMessage(QStringLiteral("内容"), 0, 0);
    QVERIFY(alerts.waitForBox() == box);
    QVERIFY(QTest::qWaitForWindowExposed(box));
    // Adds the horizontal and the vertical distance between the two centres. The limit of 2 used
    // below leaves one pixel on each axis for the rounding of halves.
    const auto offCentre = [&] { return (box->frameGeometry().center() - window.frameGeometry().center()).manhattanLength(); };
    QTRY_VERIFY(offCentre() <= 2);
    // Plays the late placement: the window jumps by 200,100 after the box was centred on it, and
    // the box has to make the same jump.
    window.move(200, 100);
    QTRY_VERIFY2(offCentre() <= 2, qPrintable(QStringLiteral("box %1,%2 window %3,%4")
                                                  .arg(box->frameGeometry().center().x())
                                                  .arg(box->frameGeometry().center().y())
                                                  .arg(window.frameGeometry().center().x())
                                                  .arg(window.frameGeometry().center().y())));
    // A move that does not come from following the window counts as the user's. From then on the
    // box has to stay put, although its window moves once more.
    const QPoint putBy = box->pos() + QPoint(30, 20);
    box->move(putBy);
    window.move(100, 100);
    // The wait gives a wrong follow-up move time to happen. Compared at once, the position would
    // be right in either case.
    QVERIFY(testwaits::settle());
    QCOMPARE(box->pos(), putBy);
}

void TestAlertWidget::logoComesFromBranding()
{
    // A closed box deletes itself, so one on the stack like this must not be closed in the test.
    AlertWidget box;
    QCOMPARE(label(&box, "logoLabel")->styleSheet(),
             QStringLiteral("image: url(\"://res/icon_logo.png\");"));
}

void TestAlertWidget::dragMovesTheBox()
{
    AlertWidget box;
    box.move(100, 100);
    const QPoint start(150, 110);
    // Pressed at 150,110 on the screen with the box at 100,100, so the grab point is 50,10 inside
    // the box.
    QMouseEvent press(QEvent::MouseButtonPress, start - box.pos(), start, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &press);
    // The local position is left at 0,0 on purpose of the check: the result can only come from the
    // screen position, 100 + 40 and 100 + 25, which gives 140,125.
    QMouseEvent move(QEvent::MouseMove, QPoint(), start + QPoint(40, 25), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &move);
    QCOMPARE(box.pos(), QPoint(140, 125));

    QMouseEvent release(QEvent::MouseButtonRelease, QPoint(), start + QPoint(40, 25),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &release);
    // This move still claims that the left button is down, so only the release before it can have
    // ended the drag. A drag that went on would put the box at 190,190.
    QMouseEvent hover(QEvent::MouseMove, QPoint(), start + QPoint(90, 90), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &hover);
    QCOMPARE(box.pos(), QPoint(140, 125));
}

void TestAlertWidget::dragStartsWhereTheWindowShows_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("alert box") << "alert";
    QTest::newRow("tip") << "tip";
    QTest::newRow("pop-up frame") << "frame";
    QTest::newRow("dialog with a title bar") << "dialog";
}

// Right after a window shows under a busy window manager, Qt may still
// believe it at 0,0 while it shows where it was placed. A press 15,10 into
// a window that shows at 600,400 (Qt believing 300,200) then a move of 10,10
// carries it from where it shows, without a jump.
void TestAlertWidget::dragStartsWhereTheWindowShows()
{
    QFETCH(QString, kind);
    // One base pointer lets all four kinds of window take the same events. The window is owned
    // here and is never closed.
    std::unique_ptr<QWidget> window;
    if (kind == "alert")
        window = std::make_unique<AlertWidget>();
    else if (kind == "tip")
        window = std::make_unique<Tip>();
    else if (kind == "frame")
        window = std::make_unique<CommonAddWidget>(nullptr, false);
    else
        window = std::make_unique<BaseBackgroundDialog>(nullptr, QStringLiteral("房源详情"), false);
    window->resize(400, 300);
    window->move(300, 200);
    const QPoint shownAt(600, 400);
    const QPoint grab(15, 10);
    // The event carries both positions, 15,10 inside the window and 615,410 on the screen. Their
    // difference is the real corner, 600,400, whatever pos() says.
    QMouseEvent press(QEvent::MouseButtonPress, grab, shownAt + grab, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(window.get(), &press);
    QMouseEvent move(QEvent::MouseMove, grab + QPoint(10, 10), shownAt + grab + QPoint(10, 10), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &move);
    // The pointer ends at 625,420, and less the grab point of 15,10 that is 610,410. An offset
    // taken from pos() would be 315,210 and would throw the window back to 310,210.
    QCOMPARE(window->pos(), shownAt + QPoint(10, 10));
}

QTEST_MAIN(TestAlertWidget)
#include "tst_alertwidget.moc"
