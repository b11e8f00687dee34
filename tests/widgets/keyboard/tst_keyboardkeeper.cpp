// The keyboard around the kit's pop-ups: a covered surface takes no keys,
// and whatever closes hands the keyboard back to the window that opened it.
// Run headless here and, through tst_popupescapedesktop, on the X server.
#include "support/KeyboardKit.h"
#include "support/OneSendPerPress.h"
#include "support/TestSupport.h"
#include "support/TestWaits.h"
#include "support/WindowCloser.h"

#include "../ScriptedAlerts.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/keyboard/FocusMark.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/popups/PopupHosts.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/keyboard/ReturnPresses.h"
#include "widgets/keyboard/RowPlace.h"
#include "widgets/lists/HoverTableWidget.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/keyboard/TileKeys.h"
#include "widgets/controls/ClickableLabel.h"
#include "widgets/media/PhotoShowWidget.h"
#include "widgets/tags/AddTagWidget.h"
#include "widgets/pickers/DayWorkChooseSendPeopleWidget.h"
#include "widgets/pickers/CustomPhoneInputWidget.h"
#include "widgets/pickers/CustomDateChooseWidghet.h"
#include "widgets/tags/AddNewTagWidget.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/pickers/ChoosePeople_Item.h"
#include "widgets/tags/TagShowView.h"
#include "widgets/keyboard/TabChain.h"
#include "widgets/lists/ScrollListWidget.h"

#include <algorithm>
#include <QApplication>
#include <QStandardPaths>
#include <QImage>
#include <QDir>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QMenu>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QTabBar>
#include <QtTest>

namespace {

// A form as the families have them: a field holding what was typed and a
// button that opens something of its own.
QWidget *fillForm(QWidget *form)
{
    auto *layout = new QVBoxLayout(form);
    auto *field = new QLineEdit(QStringLiteral("12"), form);
    field->setObjectName(QStringLiteral("fenYongEdit"));
    auto *button = new QPushButton(QStringLiteral("选择小区"), form);
    button->setObjectName(QStringLiteral("xiaoQuButton"));
    QObject::connect(button, &QPushButton::clicked, form, [form] {
        auto *popup = new CommonAddWidget(form);
        popup->resize(300, 200);
        popup->showWidget(QStringLiteral("选择小区"));
        popup->insertContent(0, new QWidget);
        popup->show();
    });
    layout->addWidget(field);
    layout->addWidget(button);
    return field;
}

CommonAddWidget *popupOver(QWidget *opener, const QString &title, QWidget **page = nullptr)
{
    auto *popup = new CommonAddWidget(opener);
    popup->resize(420, 320);
    popup->showWidget(title);
    auto *content = new QWidget;
    QWidget *field = fillForm(content);
    popup->insertContent(0, content);
    popup->show();
    field->setFocus();
    if (page)
        *page = content;
    return popup;
}

AddTagWidget *pickerOver(QWidget *form)
{
    auto *picker = new AddTagWidget(form);
    picker->setTitle(QStringLiteral("选择交通"));
    picker->setTagList({QStringLiteral("地铁"), QStringLiteral("公交"), QStringLiteral("轻轨")}, {}, 5);
    picker->move(20, 20);
    picker->show();
    return picker;
}

// The key presses that reach this window, after the control with the
// keyboard left them.
class KeyCounter : public QWidget
{
public:
    QList<int> pressed;

protected:
    void keyPressEvent(QKeyEvent *event) override { pressed << event->key(); }
};

// A control that takes every key, as the caption box did.
class KeyHog : public QWidget
{
public:
    explicit KeyHog(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("keyHog"));
        setFocusPolicy(Qt::StrongFocus);
        setMinimumSize(60, 30);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override { event->accept(); }
    void focusInEvent(QFocusEvent *) override { update(); }
    void focusOutEvent(QFocusEvent *) override { update(); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), hasFocus() ? Qt::blue : Qt::white);
    }
};

} // namespace

class TestKeyboardKeeper : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tileIsPressedByKeys();
    void kitPopupsPassTheCheck_data();
    void kitPopupsPassTheCheck();
    void datePartsStepByArrows();
    void coveredSurfaceTakesNoKeys_data();
    void coveredSurfaceTakesNoKeys();
    void pickerGivesTheFocusBack();
    void clickedOpenerHasTheKeyboardBack_data();
    void clickedOpenerHasTheKeyboardBack();
    void warningGivesTheKeyboardToItsFieldsWindow();
    void tabLeavesATextBox();
    void tabIntoAScrolledListShowsTheStop_data();
    void tabIntoAScrolledListShowsTheStop();
    void buttonsShowWhereTheKeyboardIs();
    void focusFrameShowsOnItsBackground_data();
    void focusFrameShowsOnItsBackground();
    void wholeCheckNamesWhatTabMisses_data();
    void wholeCheckNamesWhatTabMisses();
    void keyboardComesBackToThePopup_data();
    void keyboardComesBackToThePopup();
    void waitCoverKeepsKeysOffThePage_data();
    void waitCoverKeepsKeysOffThePage();
    void returnPressesTheButtonWithTheKeyboard_data();
    void returnPressesTheButtonWithTheKeyboard();
    void crawlPressesMarkedButtonsByReturn_data();
    void crawlPressesMarkedButtonsByReturn();
    void textControlsPassTheWindowsKeys_data();
    void textControlsPassTheWindowsKeys();
    void crawlNamesWhatKeepsTheWindowsKeys();
    void keyboardStaysWhereAControlWent_data();
    void keyboardStaysWhereAControlWent();
    void ownerPlacesTheKeyboardAsAPartIsMadeAnew_data();
    void ownerPlacesTheKeyboardAsAPartIsMadeAnew();
    void crawlRemovesAChipByKeys_data();
    void crawlRemovesAChipByKeys();
    void crawlJudgesReadingOrder_data();
    void crawlJudgesReadingOrder();
    void crawlActsOnOneRowOfAList_data();
    void crawlActsOnOneRowOfAList();
    void rowMadeAnewTakesTheKeyboard_data();
    void rowMadeAnewTakesTheKeyboard();
    void clickBesideAPopupTakesTheTyping_data();
    void clickBesideAPopupTakesTheTyping();

private:
    std::unique_ptr<TempAppRoot> root;
    std::unique_ptr<QWidget> window;
    QWidget *mainField = nullptr;
};

void TestKeyboardKeeper::init()
{
    root = std::make_unique<TempAppRoot>();
    window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("main"));
    window->resize(900, 640);
    mainField = fillForm(window.get());
    window->show();
    openPopupFrames() = {window.get()};
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    mainField->setFocus();
    QTRY_VERIFY(window->isActiveWindow());
}

void TestKeyboardKeeper::cleanup()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *top : windows) {
        if (top != window.get() && top->isVisible())
            top->close();
    }
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    openPopupFrames().clear();
    root.reset();
}

void TestKeyboardKeeper::coveredSurfaceTakesNoKeys_data()
{
    QTest::addColumn<QString>("cover");
    QTest::newRow("pop-up window over the main window") << "popup";
    QTest::newRow("pop-up over a pop-up") << "popup over popup";
    QTest::newRow("picker inside a window") << "picker";
    QTest::newRow("picker inside a pop-up's form") << "picker in popup";
}

void TestKeyboardKeeper::coveredSurfaceTakesNoKeys()
{
    QFETCH(QString, cover);
    QWidget *surface = window.get();
    QWidget *popup = nullptr;
    if (cover == QLatin1String("popup")) {
        popup = popupOver(window.get(), QStringLiteral("P1"));
    } else if (cover == QLatin1String("popup over popup")) {
        surface = popupOver(window.get(), QStringLiteral("P1"));
        QTRY_VERIFY(surface->isActiveWindow());
        popup = popupOver(surface, QStringLiteral("P2"));
    } else if (cover == QLatin1String("picker")) {
        popup = pickerOver(window.get());
    } else {
        QWidget *page = nullptr;
        QWidget *frame = popupOver(window.get(), QStringLiteral("P1"), &page);
        QTRY_VERIFY(frame->isActiveWindow());
        surface = page;
        popup = pickerOver(page);
    }
    KEYBOARD_VERIFY(keyboard::coverHoldsKeys(surface, popup));
}

void TestKeyboardKeeper::pickerGivesTheFocusBack()
{
    QVERIFY(mainField->hasFocus());
    QPointer<AddTagWidget> picker = pickerOver(window.get());
    QTRY_VERIFY(keyboard::hasKeyboard(picker));
    QVERIFY(qobject_cast<QCheckBox *>(QApplication::focusWidget()));
    // Escape cancels the picker alone and the typing goes on where it was.
    QVERIFY(keyboard::press(Qt::Key_Escape));
    QTRY_VERIFY(!picker || !picker->isVisible());
    QCOMPARE(QApplication::focusWidget(), mainField);
    QVERIFY(keyboard::type(QStringLiteral("3")));
    QCOMPARE(qobject_cast<QLineEdit *>(mainField)->text(), QStringLiteral("123"));
    QVERIFY(window->isVisible());
}

void TestKeyboardKeeper::clickedOpenerHasTheKeyboardBack_data()
{
    QTest::addColumn<QString>("opens");
    QTest::addColumn<QString>("back");
    // 优惠券设置 is a tool button: a click on it takes no focus, and the
    // keyboard stayed on the tab clicked before.
    QTest::newRow("a pop-up from a tool button") << "popup" << "button";
    QTest::newRow("a box from a tool button") << "tip" << "button";
    // A click whose work gives a field the keyboard on purpose (a refused
    // field before its warning) leaves it there.
    QTest::newRow("a warning at a field") << "warnAt" << "field";
    // The field typed in just before the click (a name too long, 完成
    // clicked): the correction typed next goes into it.
    QTest::newRow("a warning at the field typed in") << "warnAtTyped" << "typed";
    // A field closed when the refusal comes and opened again by its end (a
    // row of steps left by its 完成): it has the keyboard once the box closes.
    QTest::newRow("a warning at a field opened again") << "warnAtReopened" << "field";
}

// A pop-up or box opened by a click on a control the keyboard reaches gives
// the keyboard back to that control when it closes, not to where it was
// before the click.
void TestKeyboardKeeper::clickedOpenerHasTheKeyboardBack()
{
    QFETCH(QString, opens);
    QFETCH(QString, back);
    keyboard::QuietAlerts alerts;
    auto *opener = new QToolButton(window.get());
    opener->setText(QStringLiteral("优惠券设置"));
    opener->setGeometry(400, 300, 120, 30);
    opener->setCursor(Qt::PointingHandCursor);
    auto *refused = new QLineEdit(window.get());
    refused->setGeometry(400, 360, 120, 30);
    opener->show();
    refused->show();
    QVERIFY(opener->focusPolicy() & Qt::TabFocus);
    QObject::connect(opener, &QToolButton::clicked, window.get(), [this, opens, refused] {
        if (opens == QLatin1String("popup")) {
            popupOver(window.get(), QStringLiteral("设置优惠卷"));
        } else if (opens == QLatin1String("tip")) {
            showTip(QStringLiteral("设置成功"));
        } else if (opens == QLatin1String("warnAtTyped")) {
            warnAt(mainField, QStringLiteral("员工姓名长度过长"));
        } else if (opens == QLatin1String("warnAtReopened")) {
            refused->setEnabled(false);
            warnAt(refused, QStringLiteral("请输入新的合同步骤"));
            refused->setEnabled(true);
        } else {
            warnAt(refused, QStringLiteral("请输入优惠价格"));
        }
    });
    QCOMPARE(QApplication::focusWidget(), mainField);
    QTest::mouseClick(opener, Qt::LeftButton);
    QWidget *shown = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((shown = QApplication::activeWindow()) && shown != window.get(), kTestWaitMs);
    QPointer<QWidget> guard(shown);
    QVERIFY(keyboard::press(Qt::Key_Escape));
    QTRY_VERIFY_WITH_TIMEOUT(guard.isNull() || !guard->isVisible(), kTestWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(window->isActiveWindow(), kTestWaitMs);
    QWidget *expected = back == QLatin1String("button") ? static_cast<QWidget *>(opener)
                        : back == QLatin1String("typed")  ? static_cast<QWidget *>(mainField)
                                                          : refused;
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), expected, kTestWaitMs);
}

// A field refused in a window of its own that has yet to take the keyboard
// (a panel opened by 保存 that the window manager has not activated when the
// warning shows) has the keyboard once the warning closes, not 保存 beneath.
void TestKeyboardKeeper::warningGivesTheKeyboardToItsFieldsWindow()
{
    keyboard::QuietAlerts alerts;
    QWidget panel;
    panel.setWindowTitle(QStringLiteral("panel"));
    panel.resize(300, 160);
    auto *field = new QLineEdit(&panel);
    field->setGeometry(20, 40, 200, 30);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    window->activateWindow();
    QTRY_VERIFY(window->isActiveWindow());
    warnAt(field, QStringLiteral("有未填写的内容<甲方>"));
    QWidget *shown = nullptr;
    QTRY_VERIFY((shown = QApplication::activeWindow()) && shown != window.get() && shown != &panel);
    QPointer<QWidget> guard(shown);
    QVERIFY(keyboard::press(Qt::Key_Escape));
    QTRY_VERIFY(guard.isNull() || !guard->isVisible());
    QTRY_VERIFY(panel.isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), field);
}

void TestKeyboardKeeper::keyboardComesBackToThePopup_data()
{
    QTest::addColumn<QString>("nested");
    QTest::addColumn<int>("closeKey");
    QTest::newRow("a tip closed by Return") << "tip" << int(Qt::Key_Return);
    QTest::newRow("a warning closed by Escape") << "warning" << int(Qt::Key_Escape);
    QTest::newRow("a pop-up over the pop-up") << "popup" << int(Qt::Key_Escape);
    QTest::newRow("a pop-up over it closes and tells its success") << "closes then tip" << int(Qt::Key_Return);
    QTest::newRow("a tip whose pop-up closes beneath it") << "tip then closes" << int(Qt::Key_Return);
    QTest::newRow("a file chooser") << "file dialog" << int(Qt::Key_Escape);
    QTest::newRow("a picture viewer") << "viewer" << int(Qt::Key_Escape);
    QTest::newRow("a print dialog in a loop of its own") << "print dialog" << int(Qt::Key_Escape);
}

void TestKeyboardKeeper::keyboardComesBackToThePopup()
{
    QFETCH(QString, nested);
    QFETCH(int, closeKey);
    ScriptedAlerts alerts;
    QWidget *page = nullptr;
    CommonAddWidget *popup = popupOver(window.get(), QStringLiteral("P1"), &page);
    const QString picture = writePictures(root->path(), 1).value(0);
    const auto open = [&] {
        if (nested == QLatin1String("tip")) {
            showTip(QStringLiteral("审核成功!"));
        } else if (nested == QLatin1String("warning")) {
            showWarning(QStringLiteral("该步骤已办理"));
        } else if (nested == QLatin1String("popup")) {
            popupOver(page, QStringLiteral("P2"));
        } else if (nested == QLatin1String("closes then tip")) {
            QPointer<CommonAddWidget> above = popupOver(page, QStringLiteral("驳回"));
            QVERIFY(QTest::qWaitFor([&] { return above && above->isActiveWindow(); }, kTestWaitMs));
            above->closeWidget();
            showTip(QStringLiteral("审核成功!"));
        } else if (nested == QLatin1String("tip then closes")) {
            QPointer<CommonAddWidget> above = popupOver(page, QStringLiteral("驳回"));
            QVERIFY(QTest::qWaitFor([&] { return above && above->isActiveWindow(); }, kTestWaitMs));
            showTip(QStringLiteral("审核成功!"));
            AlertWidget *box = alerts.waitForBox(0);
            QVERIFY(QTest::qWaitFor([&] { return box && box->isActiveWindow(); }, kTestWaitMs));
            above->closeWidget();
        } else if (nested == QLatin1String("file dialog")) {
            auto *dialog = new QFileDialog(page, QStringLiteral("选择图片"), root->path());
            dialog->setOption(QFileDialog::DontUseNativeDialog);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->open();
        } else if (nested == QLatin1String("print dialog")) {
            // As the print pages ask: on the stack, in a loop of its own.
            QTimer::singleShot(0, page, [page] {
                QPrinter printer;
                QPrintDialog dialog(&printer, page);
                dialog.exec();
            });
        } else {
            PhotoShowWidget::showPhotos(QStringList{picture}, 0);
        }
    };
    KEYBOARD_VERIFY(keyboard::escapeClosesAfter(popup, open, Qt::Key(closeKey)));
}

void TestKeyboardKeeper::waitCoverKeepsKeysOffThePage_data()
{
    QTest::addColumn<QString>("on");
    QTest::addColumn<int>("key");
    QTest::newRow("Escape in a field") << "field" << int(Qt::Key_Escape);
    QTest::newRow("Escape on a button") << "button" << int(Qt::Key_Escape);
    QTest::newRow("Return in a field") << "field" << int(Qt::Key_Return);
    QTest::newRow("Return on a button") << "button" << int(Qt::Key_Return);
}

// While a pop-up's page reloads under its wait cover, Escape and Return
// reach nothing of it: no search or save is pressed, the pop-up and what
// was typed stay. Once the cover goes the keys work again.
void TestKeyboardKeeper::waitCoverKeepsKeysOffThePage()
{
    QFETCH(QString, on);
    QFETCH(int, key);
    QPointer<CommonAddWidget> popup = new CommonAddWidget(window.get());
    popup->resize(420, 320);
    popup->showWidget(QStringLiteral("管理区域管理"));
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *field = new QLineEdit(QStringLiteral("东区"), page);
    auto *search = new QPushButton(QStringLiteral("搜索"), page);
    layout->addWidget(field);
    layout->addWidget(search);
    pressOnReturn(field, search);
    popup->insertContent(0, page);
    popup->show();
    QTRY_VERIFY(popup->isActiveWindow());
    QSignalSpy pressed(search, &QPushButton::clicked);
    QWidget *target = on == QLatin1String("field") ? static_cast<QWidget *>(field) : search;
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
    QProgressIndicator *wait = QProgressIndicator::showWaitOverlay(page, false, QString());

    QVERIFY(keyboard::press(Qt::Key(key)));
    QCoreApplication::processEvents();
    QVERIFY(popup && popup->isVisible());
    QCOMPARE(pressed.count(), 0);
    QCOMPARE(field->text(), QStringLiteral("东区"));

    emit wait->stop();
    QTRY_VERIFY(onesend::noCoverShown(page));
    QVERIFY(keyboard::press(Qt::Key(key)));
    if (key == Qt::Key_Escape) {
        QTRY_VERIFY(!popup || !popup->isVisible());
    } else {
        QTRY_COMPARE(pressed.count(), 1);
        popup->closeWidget();
    }
}

void TestKeyboardKeeper::returnPressesTheButtonWithTheKeyboard_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("held");
    QTest::addColumn<int>("presses");
    QTest::newRow("push button, Return") << "push" << int(Qt::Key_Return) << false << 1;
    QTest::newRow("push button, Enter") << "push" << int(Qt::Key_Enter) << false << 1;
    QTest::newRow("push button, Return held") << "push" << int(Qt::Key_Return) << true << 1;
    QTest::newRow("tool button, Return") << "tool" << int(Qt::Key_Return) << false << 1;
    // A dialog keeps Qt's rule: Return presses its default button.
    QTest::newRow("dialog's plain button, Return") << "dialog" << int(Qt::Key_Return) << false << 0;
    // An area that takes Return from its parts (the date chooser, 确定 from
    // any part) keeps it.
    QTest::newRow("button of an area that takes Return") << "area" << int(Qt::Key_Return) << false << 0;
}

// A button that has the keyboard is pressed by Return as by Space (‹返回 of a
// message's detail, 发送 of 日清详情), once however long the key is held.
void TestKeyboardKeeper::returnPressesTheButtonWithTheKeyboard()
{
    QFETCH(QString, kind);
    QFETCH(int, key);
    QFETCH(bool, held);
    QFETCH(int, presses);
    installKeyboardKeeper();
    QAbstractButton *button = nullptr;
    QScopedPointer<QDialog> dialog;
    if (kind == QLatin1String("dialog")) {
        dialog.reset(new QDialog(window.get()));
        auto *plain = new QPushButton(QStringLiteral("发送"), dialog.data());
        plain->setAutoDefault(false);
        button = plain;
        dialog->show();
        QTRY_VERIFY(dialog->isActiveWindow());
    } else {
        QWidget *holder = window.get();
        if (kind == QLatin1String("area")) {
            holder = new QWidget(window.get());
            holder->setGeometry(150, 150, 300, 200);
            holder->show();
            takeReturnFromParts(holder);
        }
        if (kind == QLatin1String("tool"))
            button = new QToolButton(holder);
        else
            button = new QPushButton(QStringLiteral("<返回"), holder);
        button->setFocusPolicy(Qt::StrongFocus);
        button->move(50, 50);
        button->show();
    }
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    button->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(button->hasFocus());
    if (held) {
        QTest::simulateEvent(button, true, key, Qt::NoModifier, QString(), false);
        for (int i = 0; i < 3; ++i)
            QTest::simulateEvent(button, true, key, Qt::NoModifier, QString(), true);
        QTest::simulateEvent(button, false, key, Qt::NoModifier, QString(), false);
    } else {
        QVERIFY(keyboard::press(Qt::Key(key)));
    }
    QTRY_COMPARE(clicked.count(), presses);
    QCoreApplication::processEvents();
    QCOMPARE(clicked.count(), presses);
}

void TestKeyboardKeeper::crawlPressesMarkedButtonsByReturn_data()
{
    QTest::addColumn<bool>("inDialog");
    QTest::newRow("a page: Return presses 选择小区") << false;
    QTest::newRow("a dialog's plain button: Return does nothing") << true;
}

// The crawl presses each button Tab reaches by Return with the keyboard on
// it, and tells of one that Return leaves unpressed.
void TestKeyboardKeeper::crawlPressesMarkedButtonsByReturn()
{
    QFETCH(bool, inDialog);
    installKeyboardKeeper();
    QScopedPointer<QDialog> dialog;
    QWidget *page = window.get();
    if (inDialog) {
        dialog.reset(new QDialog(window.get()));
        dialog->resize(500, 300);
        fillForm(dialog.data());
        dialog->findChild<QPushButton *>(QStringLiteral("xiaoQuButton"))->setAutoDefault(false);
        dialog->show();
        QTRY_VERIFY(dialog->isActiveWindow());
        page = dialog.data();
    }
    keyboard::CrawlRules rules;
    rules.settle = [] {
        QTest::qWait(20);
        return true;
    };
    rules.depth = 1;
    const keyboard::CrawlReport report = keyboard::crawl(page, rules);
    QStringList unpressed;
    for (const QString &fault : report.faults) {
        if (fault.contains(QStringLiteral("Return on the marked")))
            unpressed << fault;
    }
    QVERIFY2(unpressed.isEmpty() != inDialog, qPrintable(unpressed.join(QLatin1Char('\n'))));
    if (inDialog)
        QVERIFY2(unpressed.first().contains(QStringLiteral("选择小区")), qPrintable(unpressed.first()));
    // Pressed either way: the chooser it opens was read.
    QVERIFY2(report.windows.join(QLatin1Char(' ')).contains(QStringLiteral("选择小区")),
             qPrintable(report.windows.join(QLatin1Char(' '))));
}

void TestKeyboardKeeper::textControlsPassTheWindowsKeys_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"line", "number", "text", "spin", "box", "editable box"})
        QTest::newRow(kind) << kind;
}

// Alt+Q (the lock hot key) typed a "q" into a line, a text box or a spin box,
// and a number field refused it with its tip, and a drop-down kept Ctrl+L:
// the main window never had the key. Alt or Meta with a letter is the window's; Ctrl+Alt (AltGr) still
// types, as do the plain keys.
void TestKeyboardKeeper::textControlsPassTheWindowsKeys()
{
    QFETCH(QString, kind);
    installKeyboardKeeper();
    KeyCounter host;
    auto *column = new QVBoxLayout(&host);
    QWidget *control = nullptr;
    std::function<QString()> text;
    if (kind == QLatin1String("line") || kind == QLatin1String("number")) {
        auto *line = new QLineEdit(QStringLiteral("139"), &host);
        if (kind == QLatin1String("number"))
            acceptPhone(line);
        line->setCursorPosition(3);
        control = line;
        text = [line] { return line->text(); };
    } else if (kind == QLatin1String("text")) {
        auto *box = new QTextEdit(&host);
        box->setPlainText(QStringLiteral("139"));
        box->moveCursor(QTextCursor::End);
        control = box;
        text = [box] { return box->toPlainText(); };
    } else if (kind == QLatin1String("spin")) {
        auto *spin = new QSpinBox(&host);
        spin->setValue(3);
        control = spin;
        text = [spin] { return spin->text(); };
    } else {
        auto *box = new QComboBox(&host);
        box->setEditable(kind == QLatin1String("editable box"));
        box->addItems({QStringLiteral("a"), QStringLiteral("q")});
        control = box;
        text = [box] { return box->currentText(); };
    }
    column->addWidget(control);
    host.show();
    QApplication::setActiveWindow(&host);
    QVERIFY(QTest::qWaitForWindowActive(&host));
    control->setFocus(Qt::TabFocusReason);
    QWidget *target = QApplication::focusWidget();
    QVERIFY(target);
    const QString before = text();

    QTest::keyClick(target, Qt::Key_Q, Qt::AltModifier);
    QTest::keyClick(target, Qt::Key_W, Qt::AltModifier | Qt::ShiftModifier);
    QTest::keyClick(target, Qt::Key_Q, Qt::MetaModifier);
    // A hot key with Ctrl: a drop-down searched its items for Ctrl+L's text.
    QTest::keyClick(target, Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(text(), before);
    QCOMPARE(shownRefusal(), QString());
    QCOMPARE(host.pressed.count(Qt::Key_Q), 2);
    QCOMPARE(host.pressed.count(Qt::Key_W), 1);
    QCOMPARE(host.pressed.count(Qt::Key_L), 1);
    if (kind == QLatin1String("line") || kind == QLatin1String("text")) {
        QTest::keyClick(target, Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier);
        QTest::keyClick(target, Qt::Key_Z);
        QCOMPARE(text(), before + QStringLiteral("qz"));
    }
}

// From every stop the crawl presses F6 and the hot keys and follows them
// up: a control that keeps one is named, the others pass.
void TestKeyboardKeeper::crawlNamesWhatKeepsTheWindowsKeys()
{
    installKeyboardKeeper();
    installFocusMark();
    QWidget host;
    auto *column = new QVBoxLayout(&host);
    auto *number = new QLineEdit(&host);
    number->setObjectName(QStringLiteral("numberField"));
    acceptPhone(number);
    auto *hog = new KeyHog(&host);
    auto *button = new QPushButton(QStringLiteral("查看"), &host);
    column->addWidget(number);
    column->addWidget(hog);
    column->addWidget(button);
    host.resize(300, 200);
    host.show();
    QApplication::setActiveWindow(&host);
    QVERIFY(QTest::qWaitForWindowActive(&host));
    keyboard::CrawlRules rules;
    rules.settle = [] { return true; };
    QStringList kept;
    for (const QString &fault : keyboard::windowFaults(&host, rules, false)) {
        if (fault.contains(QStringLiteral("never reaches the window")))
            kept << fault;
    }
    QCOMPARE(kept.size(), 3);
    for (const QString &fault : qAsConst(kept))
        QVERIFY2(fault.contains(QStringLiteral("keyHog")) && !fault.contains(QStringLiteral("numberField")),
                 qPrintable(fault));
    QVERIFY(number->text().isEmpty());
}

// In a form, Tab in a text box goes on to the next field, as in a line; it
// puts no tab character into the text. A box that wants tabs keeps them.
void TestKeyboardKeeper::tabLeavesATextBox()
{
    installKeyboardKeeper();
    QWidget form;
    auto *column = new QVBoxLayout(&form);
    auto *description = new QTextEdit(&form);
    auto *next = new QLineEdit(&form);
    auto *code = new QTextEdit(&form);
    code->setProperty("keepsTabs", true);
    column->addWidget(description);
    column->addWidget(next);
    column->addWidget(code);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QApplication::setActiveWindow(&form);
    description->setFocus();
    QTRY_VERIFY(description->hasFocus());
    QTest::keyClicks(description, QStringLiteral("desc"));
    QTest::keyClick(description, Qt::Key_Tab);
    QCOMPARE(description->toPlainText(), QStringLiteral("desc"));
    QTRY_VERIFY(next->hasFocus());
    code->setFocus();
    QTRY_VERIFY(code->hasFocus());
    QTest::keyClick(code, Qt::Key_Tab);
    QCOMPARE(code->toPlainText(), QStringLiteral("\t"));
}

void TestKeyboardKeeper::tabIntoAScrolledListShowsTheStop_data()
{
    QTest::addColumn<bool>("backwards");
    // Shift+Tab from the button below a list of steps scrolled to the top.
    QTest::newRow("from below") << true;
    // Tab from the filter above a list scrolled to the bottom.
    QTest::newRow("from above") << false;
}

// A stop Tab reaches in a scroll area is scrolled into sight whether Tab
// came from inside the area or from outside it.
void TestKeyboardKeeper::tabIntoAScrolledListShowsTheStop()
{
    QFETCH(bool, backwards);
    installKeyboardKeeper();
    QWidget page;
    page.resize(300, 300);
    auto *column = new QVBoxLayout(&page);
    auto *filter = new QLineEdit(&page);
    column->addWidget(filter);
    auto *area = new QScrollArea(&page);
    area->setWidgetResizable(true);
    auto *inner = new QWidget;
    auto *rows = new QVBoxLayout(inner);
    QList<QPushButton *> buttons;
    for (int i = 0; i < 20; ++i) {
        buttons << new QPushButton(QStringLiteral("忽略此步 %1").arg(i), inner);
        rows->addWidget(buttons.last());
    }
    area->setWidget(inner);
    column->addWidget(area);
    auto *below = new QPushButton(QStringLiteral("编辑流程"), &page);
    column->addWidget(below);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QApplication::setActiveWindow(&page);
    QScrollBar *bar = area->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    bar->setValue(backwards ? 0 : bar->maximum());
    QWidget *from = backwards ? static_cast<QWidget *>(below) : filter;
    QPushButton *reached = backwards ? buttons.last() : buttons.first();
    from->setFocus();
    QTRY_VERIFY(from->hasFocus());
    QTest::keyClick(from, backwards ? Qt::Key_Backtab : Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QTRY_VERIFY(reached->hasFocus());
    const QRect shown(reached->mapTo(area->viewport(), QPoint(0, 0)), reached->size());
    QVERIFY2(area->viewport()->rect().contains(shown),
             qPrintable(QStringLiteral("stop at %1,%2 in a view %3 high")
                            .arg(shown.x()).arg(shown.y()).arg(area->viewport()->height())));
}

// A borderless link button ("添加>") shows a dotted frame while it has the
// keyboard, by Tab or when a pop-up it opened gives the keyboard back; a
// mouse press shows none, and the frame takes no clicks.
void TestKeyboardKeeper::buttonsShowWhereTheKeyboardIs()
{
    installKeyboardKeeper();
    installFocusMark();
    auto *add = new QToolButton(window.get());
    add->setText(QStringLiteral("添加>"));
    add->setStyleSheet(QStringLiteral("border:0px;color: rgb(0, 85, 255);"));
    add->setFocusPolicy(Qt::StrongFocus);
    window->layout()->addWidget(add);
    add->show();
    QSignalSpy pressed(add, &QToolButton::clicked);
    QPointer<CommonAddWidget> popup;
    connect(add, &QToolButton::clicked, this, [&] {
        popup = new CommonAddWidget(window.get());
        popup->resize(300, 200);
        popup->showWidget(QStringLiteral("添加标签"));
        popup->insertContent(0, new QLineEdit);
        popup->show();
    });

    add->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(add->hasFocus());
    QVERIFY(focusMarkOn(add) && focusMarkOn(add)->isVisible());
    QCOMPARE(focusMarkOn(add)->geometry(), add->rect());
    mainField->setFocus(Qt::TabFocusReason);
    QVERIFY(!focusMarkOn(add));

    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(pressed.count(), 1);
    QVERIFY(popup);
    QTRY_VERIFY(QApplication::focusWidget() && popup->isAncestorOf(QApplication::focusWidget()));
    popup->closeWidget();
    // Given back by the closing pop-up: marked. Pressed by the mouse: not.
    QTRY_VERIFY(add->hasFocus());
    QVERIFY(focusMarkOn(add));
    QTest::mousePress(add, Qt::LeftButton);
    QVERIFY(!focusMarkOn(add));
    QTest::mouseRelease(add, Qt::LeftButton);
    QCOMPARE(pressed.count(), 2);
    if (popup)
        popup->closeWidget();
}

void TestKeyboardKeeper::focusFrameShowsOnItsBackground_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("sheet");
    QTest::newRow("blue pay button") << "button"
                                     << "background-color: rgb(12, 145, 235);color: white;border:0px;";
    QTest::newRow("white link button") << "button" << "background-color: white;color: rgb(0, 85, 255);border:0px;";
    QTest::newRow("styled drop-down") << "box"
                                      << "QComboBox{background-color: white;border:1px solid rgb(212,212,212);}";
    QTest::newRow("styled tab bar") << "tabs"
                                    << "QTabBar::tab{background-color: white;border:0px;padding:8px;}";
}

// The dotted frame stands out from the control it is drawn on, whatever its
// colour, and a drop-down drawn by a style sheet shows it too.
void TestKeyboardKeeper::focusFrameShowsOnItsBackground()
{
    QFETCH(QString, kind);
    QFETCH(QString, sheet);
    installFocusMark();
    QWidget *control = nullptr;
    if (kind == QLatin1String("box")) {
        auto *box = new QComboBox(window.get());
        box->addItems({QString(), QStringLiteral("等额本息")});
        control = box;
    } else if (kind == QLatin1String("tabs")) {
        auto *tabs = new QTabBar(window.get());
        tabs->addTab(QStringLiteral("支付宝"));
        tabs->addTab(QStringLiteral("微信"));
        tabs->setFocusPolicy(Qt::StrongFocus);
        control = tabs;
    } else {
        auto *button = new QPushButton(window.get());
        button->setFocusPolicy(Qt::StrongFocus);
        control = button;
    }
    control->setStyleSheet(sheet);
    control->setFixedSize(120, 36);
    window->layout()->addWidget(control);
    control->show();
    control->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(control->hasFocus());
    QVERIFY(focusMarkOn(control));

    const QImage shot = control->grab().toImage();
    const QColor ground = shot.pixelColor(4, shot.height() / 2);
    int farthest = 0;
    for (int x = 2; x < shot.width() - 2; ++x) {
        const QColor dot = shot.pixelColor(x, 1);
        farthest = qMax(farthest, qAbs(dot.red() - ground.red()) + qAbs(dot.green() - ground.green())
                                      + qAbs(dot.blue() - ground.blue()));
    }
    QVERIFY2(farthest > 150, qPrintable(QStringLiteral("frame hardly differs from %1: %2").arg(ground.name()).arg(farthest)));
    delete control;
}

// Each row builds a small pop-up the way a form builds it and names the fault
// the check must find in it (empty: it must find none).
void TestKeyboardKeeper::wholeCheckNamesWhatTabMisses_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("fault");
    QTest::newRow("fields then 提交") << "field,submit" << "";
    QTest::newRow("a button the keyboard never takes") << "field,nofocus-button,submit" << "Tab never reaches QPushButton 「上传」";
    QTest::newRow("a picture that takes clicks") << "field,picture,submit" << "Tab never reaches QLabel \"picture\"";
    QTest::newRow("a picture with its own keyboard way") << "field,picture-way,submit" << "";
    QTest::newRow("搜索 pressed by Return in its field") << "field,return-search" << "";
    QTest::newRow("搜索 pressed by Return in a field Tab misses") << "field,nofocus-field,return-search" << "Tab never reaches QPushButton 「搜索」";
    QTest::newRow("a table whose rows take no keys") << "field,table-nofocus,submit" << "Tab never reaches QTableView";
    QTest::newRow("a table that takes the keys, cell buttons with it") << "field,table,submit" << "";
    QTest::newRow("radio choices reached by the arrows") << "radios,field,submit" << "";
    QTest::newRow("a field made after 提交") << "field,submit,field" << "the confirming QPushButton 「提交」 comes before the field";
    QTest::newRow("opens on 提交") << "field,submit,open-on-submit" << "opens on QPushButton 「提交」, not in a field";
    QTest::newRow("a stop that shows nothing") << "field,empty-stop,submit" << "which shows nothing";
    QTest::newRow("a delete question on 确定") << "question-delete,sure-first" << "a question that destroys opens on";
    QTest::newRow("a delete question on 取消") << "question-delete" << "";
    QTest::newRow("a plain question on 确定") << "question,sure-first" << "";
    QTest::newRow("a row whose click is heard") << "field,row-heard,submit" << "Tab never reaches ClickableLabel \"row\"";
    QTest::newRow("a row whose click is heard, opened by keys") << "field,row-heard-tile,submit" << "";
    QTest::newRow("a row whose click nobody hears") << "field,row,submit" << "";
    QTest::newRow("a row passing on its own button's click") << "field,row-heard-button,submit" << "";
}

void TestKeyboardKeeper::wholeCheckNamesWhatTabMisses()
{
    QFETCH(QString, shape);
    QFETCH(QString, fault);
    const QStringList parts = shape.split(QLatin1Char(','));
    QWidget popup;
    auto *column = new QVBoxLayout(&popup);
    QLineEdit *field = nullptr;
    QPushButton *submit = nullptr;
    QPushButton *sure = nullptr;
    QPushButton *cancel = nullptr;
    for (const QString &part : parts) {
        if (part == QLatin1String("field")) {
            field = new QLineEdit(&popup);
            column->addWidget(field);
        } else if (part == QLatin1String("submit")) {
            submit = new QPushButton(QStringLiteral("提交"), &popup);
            column->addWidget(submit);
        } else if (part == QLatin1String("nofocus-field")) {
            field = new QLineEdit(&popup);
            field->setFocusPolicy(Qt::ClickFocus);
            column->addWidget(field);
        } else if (part == QLatin1String("return-search")) {
            auto *search = new QPushButton(QStringLiteral("搜索"), &popup);
            search->setFocusPolicy(Qt::NoFocus);
            pressOnReturn(field, search);
            column->addWidget(search);
        } else if (part == QLatin1String("nofocus-button")) {
            auto *upload = new QPushButton(QStringLiteral("上传"), &popup);
            upload->setFocusPolicy(Qt::NoFocus);
            column->addWidget(upload);
        } else if (part.startsWith(QLatin1String("picture"))) {
            auto *picture = new QLabel(&popup);
            picture->setObjectName(QStringLiteral("picture"));
            picture->setMinimumSize(40, 40);
            picture->setCursor(Qt::PointingHandCursor);
            if (part.endsWith(QLatin1String("-way")))
                picture->setProperty("keyboardWay", QStringLiteral("the 上传 beside it opens the same chooser"));
            column->addWidget(picture);
        } else if (part.startsWith(QLatin1String("table"))) {
            auto *model = new QStandardItemModel(2, 2, &popup);
            auto *table = new QTableView(&popup);
            table->setModel(model);
            if (part.endsWith(QLatin1String("-nofocus")))
                table->setFocusPolicy(Qt::NoFocus);
            auto *open = new QPushButton(QStringLiteral("查看"));
            open->setFocusPolicy(Qt::NoFocus);
            table->setIndexWidget(model->index(0, 1), open);
            column->addWidget(table);
        } else if (part == QLatin1String("radios")) {
            auto *row = new QHBoxLayout;
            for (const char *text : {"出售", "出租", "租售"}) {
                auto *choice = new QRadioButton(QString::fromUtf8(text), &popup);
                row->addWidget(choice);
            }
            popup.findChildren<QRadioButton *>().first()->setChecked(true);
            column->addLayout(row);
        } else if (part.startsWith(QLatin1String("row"))) {
            auto *row = new ClickableLabel(&popup);
            row->setObjectName(QStringLiteral("row"));
            row->setText(QStringLiteral("吴明 包河区"));
            if (part.contains(QLatin1String("-heard")))
                connect(row, &ClickableLabel::click, &popup, [] {});
            if (part.endsWith(QLatin1String("-tile")))
                pressTileByKeys(row, [] {});
            if (part.endsWith(QLatin1String("-button"))) {
                auto *handle = new QPushButton(QStringLiteral("处理"), row);
                handle->hide();
            }
            column->addWidget(row);
        } else if (part == QLatin1String("empty-stop")) {
            auto *empty = new QWidget(&popup);
            empty->setFocusPolicy(Qt::StrongFocus);
            empty->setFixedSize(0, 0);
            column->addWidget(empty);
        } else if (part.startsWith(QLatin1String("question"))) {
            column->addWidget(new QLabel(part.endsWith(QLatin1String("-delete")) ? QStringLiteral("确定删除该房源吗？")
                                                                                   : QStringLiteral("确定退出登录吗？"),
                                         &popup));
            cancel = new QPushButton(QStringLiteral("取消"), &popup);
            sure = new QPushButton(QStringLiteral("确定"), &popup);
            column->addWidget(cancel);
            column->addWidget(sure);
        }
    }
    popup.show();
    QVERIFY(QTest::qWaitForWindowActive(&popup));
    QLineEdit *first = nullptr;
    for (QLineEdit *line : popup.findChildren<QLineEdit *>()) {
        if (!first && line->focusPolicy() & Qt::TabFocus)
            first = line;
    }
    if (first)
        first->setFocus();
    else if (cancel)
        cancel->setFocus();
    if (parts.contains(QStringLiteral("open-on-submit")))
        submit->setFocus();
    if (parts.contains(QStringLiteral("sure-first")))
        sure->setFocus();
    QTRY_VERIFY(QApplication::focusWidget());

    const QStringList faults = keyboard::popupFaults(&popup);
    if (fault.isEmpty()) {
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    } else {
        QVERIFY2(faults.join(QStringLiteral("; ")).contains(fault), qPrintable(faults.join(QStringLiteral("; "))));
        // Only the fault the row builds; a field Tab misses is one of its own.
        QCOMPARE(faults.size(), shape.contains(QLatin1String("nofocus-field")) ? 2 : 1);
    }
}

// A photo of an album, a mark on a plan: Tab reaches the tile, Space or
// Return does a click's work once a press, the menu key and Shift+F10 open
// its menu at the tile; a click leaves the keyboard where it was.
void TestKeyboardKeeper::tileIsPressedByKeys()
{
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    auto *field = new QLineEdit(&window);
    auto *tile = new QWidget(&window);
    tile->setMinimumSize(120, 90);
    row->addWidget(field);
    row->addWidget(tile);
    int pressed = 0;
    QList<QPoint> menus;
    pressTileByKeys(tile, [&pressed] { ++pressed; }, [&menus](const QPoint &at) { menus << at; });
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(tile, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), field);
    QTest::keyClick(field, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), tile);
    QTest::keyClick(tile, Qt::Key_Space);
    QTest::keyClick(tile, Qt::Key_Return);
    QCOMPARE(pressed, 2);
    // The repeats of a held key press nothing more.
    QTest::simulateEvent(tile, true, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QCOMPARE(pressed, 2);
    QTest::keyClick(tile, Qt::Key_Menu);
    QTest::keyClick(tile, Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(menus.size(), 2);
    QCOMPARE(menus.first(), tile->mapToGlobal(tile->rect().center()));
}

void TestKeyboardKeeper::kitPopupsPassTheCheck_data()
{
    QTest::addColumn<QString>("popup");
    for (const char *name : {"tag entry", "tag picker", "date chooser", "phone entry", "staff picker", "photo viewer"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The kit's own pop-ups as the families open them, read by the whole
// keyboard check once shown: each control the mouse acts on is reached, the
// pop-up opens in its field (or on no button that acts) and confirms last.
void TestKeyboardKeeper::kitPopupsPassTheCheck()
{
    QFETCH(QString, popup);
    auto window = std::make_unique<QWidget>();
    window->resize(1000, 700);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QWidget *shown = nullptr;
    if (popup == QLatin1String("tag picker")) {
        shown = pickerOver(window.get());
    } else if (popup == QLatin1String("photo viewer")) {
        const QString picture = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                    .filePath(QStringLiteral("kit-viewer.png"));
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(image.save(picture));
        shown = PhotoShowWidget::showPhotos(QStringList{picture, picture}, 0);
    } else {
        QWidget *content = nullptr;
        QSize size(400, 300);
        if (popup == QLatin1String("tag entry")) {
            content = new AddNewTagWidget(window.get());
        } else if (popup == QLatin1String("date chooser")) {
            content = new CustomDateChooseWidghet(window.get());
            size = QSize(462, 262);
        } else if (popup == QLatin1String("phone entry")) {
            content = new CustomPhoneInputWidget(window.get());
        } else {
            content = new DayWorkChooseSendPeopleWidget(window.get());
            size = QSize(400, 600);
        }
        shown = keyboard::framed(window.get(), content, popup, size);
    }
    QVERIFY(shown);
    QPointer<QWidget> alive(shown);
    QVERIFY(QTest::qWaitForWindowExposed(shown->window()));
    QTRY_VERIFY(keyboard::hasKeyboard(shown));
    // Where the check reads these two otherwise than a keyboard user meets
    // them (docs/keyboard.md, "Left out of the keyboard check").
    QEXPECT_FAIL("date chooser", "the year is no text field, yet the part Up and Down step first", Continue);
    QEXPECT_FAIL("photo viewer", "a viewer's 下一张 only shows the next photo", Continue);
    KEYBOARD_VERIFY(keyboard::popupFaults(shown));
    if (alive && alive->isWindow())
        alive->close();
}

// The date chooser's arrow buttons take no focus: Up and Down in a part
// step it as they do, with the same carries.
void TestKeyboardKeeper::datePartsStepByArrows()
{
    CustomDateChooseWidghet chooser;
    chooser.setDateTime(QDateTime(QDate(2026, 12, 31), QTime(23, 59)));
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    auto *year = chooser.findChild<QLineEdit *>(QStringLiteral("lineEdit_year"));
    auto *month = chooser.findChild<QLineEdit *>(QStringLiteral("lineEdit_month"));
    auto *day = chooser.findChild<QLineEdit *>(QStringLiteral("lineEdit_day"));
    QTest::keyClick(month, Qt::Key_Up);
    QCOMPARE(year->text().toInt(), 2027);
    QCOMPARE(month->text().toInt(), 1);
    QTest::keyClick(year, Qt::Key_Down);
    QCOMPARE(year->text().toInt(), 2026);
    QTest::keyClick(month, Qt::Key_Down);
    QTest::keyClick(month, Qt::Key_Down);
    // November has 30 days: the day follows the month's length.
    QCOMPARE(month->text().toInt(), 11);
    QCOMPARE(day->text().toInt(), 30);
}

QTEST_MAIN(TestKeyboardKeeper)

void TestKeyboardKeeper::keyboardStaysWhereAControlWent_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("chips");
    QTest::addColumn<int>("removed");
    // Where the keyboard must be: the × of that chip afterwards, -1 添加>.
    QTest::addColumn<int>("after");
    for (const char *row : {"grid chips", "tag chips", "photos deleted later"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, the middle one").arg(QLatin1String(row)))) << row << 3 << 1 << 1;
        QTest::newRow(qPrintable(QStringLiteral("%1, the last one").arg(QLatin1String(row)))) << row << 3 << 2 << 1;
        QTest::newRow(qPrintable(QStringLiteral("%1, the only one").arg(QLatin1String(row)))) << row << 1 << 0 << -1;
    }
}

// A control with the keyboard goes (a chip removed by Space on its ×, which
// lays the chips out anew; a photo deleted later): the keyboard goes to the
// one of its kind now standing in its place, else to the one before, and to
// 添加> once none is left, never on to 提交 nor to nothing.
void TestKeyboardKeeper::keyboardStaysWhereAControlWent()
{
    QFETCH(QString, row);
    QFETCH(int, chips);
    QFETCH(int, removed);
    QFETCH(int, after);
    installKeyboardKeeper();
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *field = new QLineEdit(&form);
    auto *add = new QPushButton(QStringLiteral("添加>"), &form);
    layout->addWidget(field);
    layout->addWidget(add);
    QStringList names;
    for (int i = 0; i < chips; ++i)
        names << QStringLiteral("标签%1").arg(i);
    std::function<QList<QWidget *>()> crosses;
    QList<QWidget *> photos;
    if (row == QLatin1String("grid chips")) {
        auto *view = new ApplicationItemChooseView(&form);
        layout->addWidget(view);
        QList<QVariantMap> items;
        for (const QString &name : qAsConst(names))
            items << QVariantMap{{"title", name}};
        view->setHouseBookItem(items, 4);
        crosses = [view] { return keyboard::tabChainOf(view); };
    } else if (row == QLatin1String("tag chips")) {
        auto *view = new TagShowView(&form);
        layout->addWidget(view);
        view->setTags(names);
        crosses = [view] { return keyboard::tabChainOf(view); };
    } else {
        auto *strip = new QWidget(&form);
        auto *grid = new QHBoxLayout(strip);
        layout->addWidget(strip);
        for (const QString &name : qAsConst(names)) {
            auto *photo = new QPushButton(name, strip);
            photo->setObjectName(QStringLiteral("photo"));
            grid->addWidget(photo);
            photos << photo;
            QObject::connect(photo, &QPushButton::clicked, strip, [photo, &photos, grid] {
                photos.removeOne(photo);
                grid->removeWidget(photo);
                photo->deleteLater();
            });
        }
        crosses = [strip] { return keyboard::tabChainOf(strip); };
    }
    auto *submit = new QPushButton(QStringLiteral("提交"), &form);
    layout->addWidget(submit);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // In the order they stand: the chain read from the keyboard round
    // starts wherever the keyboard is, which is what is being waited for.
    const auto shownCrosses = [&crosses, &form] {
        QList<QWidget *> shown;
        for (QWidget *w : crosses()) {
            if (w->isVisible() && qobject_cast<QAbstractButton *>(w))
                shown << w;
        }
        std::sort(shown.begin(), shown.end(), [&form](QWidget *a, QWidget *b) {
            const QPoint pa = a->mapTo(&form, QPoint()), pb = b->mapTo(&form, QPoint());
            return std::make_pair(pa.y(), pa.x()) < std::make_pair(pb.y(), pb.x());
        });
        return shown;
    };
    QTRY_COMPARE(shownCrosses().size(), chips);
    QWidget *cross = shownCrosses().at(removed);
    cross->setFocus(Qt::TabFocusReason);
    QTest::keyClick(cross, Qt::Key_Space);
    QTRY_COMPARE(shownCrosses().size(), chips - 1);
    QWidget *expected = after < 0 ? add : shownCrosses().at(after);
    QTRY_COMPARE(QApplication::focusWidget(), expected);
    QVERIFY(!submit->hasFocus());
}

void TestKeyboardKeeper::ownerPlacesTheKeyboardAsAPartIsMadeAnew_data()
{
    QTest::addColumn<bool>("sameKind");
    QTest::newRow("a field of another kind (a drop-down after a line)") << false;
    QTest::newRow("a field of the same kind (a line after a line)") << true;
}

// A step panel (its buttons made first, the field shown made last, as visual
// e-contract filling has it): the field with the keyboard is hidden, so Qt
// hands the keyboard to the panel's first button, and the owner gives it to
// the field it shows next. That is where the keyboard stays, not on the stop
// before the field that went (确定, which the next Return would press).
void TestKeyboardKeeper::ownerPlacesTheKeyboardAsAPartIsMadeAnew()
{
    QFETCH(bool, sameKind);
    installKeyboardKeeper();
    QWidget panel;
    auto *layout = new QVBoxLayout(&panel);
    auto *last = new QPushButton(QStringLiteral("<"), &panel);
    auto *next = new QPushButton(QStringLiteral(">"), &panel);
    auto *sure = new QPushButton(QStringLiteral("确定"), &panel);
    for (QPushButton *b : {last, next, sure})
        layout->addWidget(b);
    QPointer<QWidget> shown;
    QWidget *expected = nullptr;
    const auto showField = [&](bool line) {
        if (shown) {
            layout->removeWidget(shown);
            shown->hide();
            shown->deleteLater();
        }
        auto *part = new QWidget(&panel);
        auto *inner = new QHBoxLayout(part);
        QWidget *field = line ? static_cast<QWidget *>(new QLineEdit(part)) : new QComboBox(part);
        field->setObjectName(QStringLiteral("field"));
        inner->addWidget(field);
        layout->addWidget(part);
        part->show();
        shown = part;
        expected = field;
        field->setFocus(Qt::OtherFocusReason);
    };
    showField(true);
    panel.show();
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    QTRY_COMPARE(QApplication::focusWidget(), expected);
    showField(sameKind);
    QWidget *field = expected;
    QVERIFY(testwaits::settle());
    QCOMPARE(QApplication::focusWidget(), field);
    QVERIFY(!sure->hasFocus());
}

void TestKeyboardKeeper::crawlRemovesAChipByKeys_data()
{
    QTest::addColumn<bool>("dropsOnSubmit");
    QTest::newRow("the kit's chips: the next ×") << false;
    QTest::newRow("chips that hand the keyboard to 提交") << true;
}

// The crawl removes a chip of each window by Space on its × and reads where
// the keyboard went: a row whose removal leaves it on 提交 is told.
void TestKeyboardKeeper::crawlRemovesAChipByKeys()
{
    QFETCH(bool, dropsOnSubmit);
    installKeyboardKeeper();
    QWidget form;
    form.resize(500, 300);
    auto *layout = new QVBoxLayout(&form);
    layout->addWidget(new QPushButton(QStringLiteral("添加>"), &form));
    auto *row = new QWidget(&form);
    auto *chips = new QHBoxLayout(row);
    layout->addWidget(row);
    auto *submit = new QPushButton(QStringLiteral("提交"), &form);
    layout->addWidget(submit);
    if (dropsOnSubmit) {
        for (const QString &name : {QStringLiteral("双休"), QStringLiteral("五险")}) {
            auto *chip = new ChoosePeople_Item(row);
            chip->setItem(name);
            chips->addWidget(chip);
            QObject::connect(chip, &ChoosePeople_Item::deleteBtnClick, submit, [chip, submit] {
                submit->setFocus(Qt::OtherFocusReason);
                chip->hide();
                chip->deleteLater();
            });
        }
    } else {
        auto *view = new ApplicationItemChooseView(row);
        chips->addWidget(view);
        view->setAddHousePeiTao({QVariantMap{{"title", "双休"}}, QVariantMap{{"title", "五险"}}}, 4);
    }
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    keyboard::CrawlRules rules;
    rules.settle = [] { return true; };
    QStringList told;
    for (const QString &fault : keyboard::windowFaults(&form, rules, false)) {
        if (fault.contains(QStringLiteral("chip")))
            told << fault;
    }
    QVERIFY2(told.isEmpty() != dropsOnSubmit, qPrintable(told.join(QLatin1Char('\n'))));
}

void TestKeyboardKeeper::crawlJudgesReadingOrder_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("fault");
    QTest::newRow("fields, then 取消 and 确定 below") << "in order" << "";
    QTest::newRow("ticks made after the buttons") << "ticks later" << "after QPushButton \"cancel\" 「取消」";
    QTest::newRow("the same ticks chained where they stand") << "ticks placed" << "";
    QTest::newRow("a line walked right to left") << "right to left" << "right to left";
    QTest::newRow("a field chained back up a line") << "back up" << "back up";
    QTest::newRow("side tabs, then the page beside them") << "side column" << "";
    QTest::newRow("a scrolled column of fields, then 确定") << "scrolled" << "";
}

// Tab walks a window as it reads: the crawl's judgement against where the
// controls stand, a fixture of each way a chain goes wrong and of the
// layouts that read right though Tab goes up the screen.
void TestKeyboardKeeper::crawlJudgesReadingOrder()
{
    QFETCH(QString, form);
    QFETCH(QString, fault);
    QWidget page;
    page.resize(600, 400);
    auto *column = new QVBoxLayout(&page);
    if (form == QLatin1String("side column")) {
        auto *both = new QHBoxLayout;
        column->addLayout(both);
        auto *tabs = new QVBoxLayout;
        both->addLayout(tabs);
        for (const char *tab : {"出售房源", "出租房源", "团队协作"})
            tabs->addWidget(new QPushButton(QString::fromUtf8(tab), &page));
        tabs->addStretch();
        auto *fields = new QVBoxLayout;
        both->addLayout(fields);
        fields->addWidget(new QLineEdit(&page));
        fields->addWidget(new QLineEdit(&page));
        fields->addWidget(new QPushButton(QStringLiteral("保存"), &page));
    } else if (form == QLatin1String("scrolled")) {
        auto *area = new QScrollArea(&page);
        area->setWidgetResizable(true);
        area->setFocusPolicy(Qt::NoFocus);
        auto *inner = new QWidget;
        auto *rows = new QVBoxLayout(inner);
        for (int i = 0; i < 30; ++i)
            rows->addWidget(new QLineEdit(inner));
        area->setWidget(inner);
        column->addWidget(area);
        column->addWidget(new QPushButton(QStringLiteral("确定"), &page));
    } else {
        auto *box = new QComboBox(&page);
        box->addItems({QStringLiteral("5分钟"), QStringLiteral("10分钟")});
        column->addWidget(box);
        auto *line = new QHBoxLayout;
        column->addLayout(line);
        auto *name = new QLineEdit(&page);
        auto *phone = new QLineEdit(&page);
        line->addWidget(name);
        line->addWidget(phone);
        auto *remark = new QLineEdit(&page);
        column->addWidget(remark);
        auto *ticks = new QHBoxLayout;
        column->addLayout(ticks);
        auto *buttons = new QHBoxLayout;
        column->addLayout(buttons);
        auto *cancel = new QPushButton(QStringLiteral("取消"), &page);
        cancel->setObjectName(QStringLiteral("cancel"));
        buttons->addWidget(cancel);
        buttons->addWidget(new QPushButton(QStringLiteral("确定"), &page));
        if (form.startsWith(QLatin1String("ticks"))) {
            auto *areas = new QWidget(&page);
            auto *row = new QHBoxLayout(areas);
            for (const char *tick : {"蜀山区", "包河区", "庐阳区"})
                row->addWidget(new QCheckBox(QString::fromUtf8(tick), areas));
            ticks->addWidget(areas);
            if (form == QLatin1String("ticks placed"))
                chainWhereItStands(areas);
        } else if (form == QLatin1String("right to left")) {
            QWidget::setTabOrder(box, phone);
            QWidget::setTabOrder(phone, name);
        } else if (form == QLatin1String("back up")) {
            QWidget::setTabOrder(box, remark);
            QWidget::setTabOrder(remark, name);
            QWidget::setTabOrder(name, phone);
            QWidget::setTabOrder(phone, cancel);
        }
    }
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const QStringList faults = keyboard::readingOrderFaults(&page);
    if (fault.isEmpty())
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    else
        QVERIFY2(!faults.isEmpty() && faults.first().contains(fault), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestKeyboardKeeper::crawlActsOnOneRowOfAList_data()
{
    QTest::addColumn<bool>("table");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("fault");
    for (bool table : {false, true}) {
        const QString kind = table ? QStringLiteral("a table's cells, ") : QStringLiteral("a list's rows, ");
        QTest::newRow(qPrintable(kind + "made anew, the keyboard on the row in place")) << table << "keeps" << "";
        QTest::newRow(qPrintable(kind + "made anew, the keyboard back at the start"))
            << table << "loses" << "left the keyboard on QLineEdit";
        QTest::newRow(qPrintable(kind + "a row kept for both clicks acts twice")) << table << "stays" << "wrote 2 times";
        // The outing now in the place of the one approved waits for another
        // approver: its 审批 takes no press, the next outing's has the keyboard.
        QTest::newRow(qPrintable(kind + "the row in place takes no keyboard, the next has it"))
            << table << "keeps past" << "";
        QTest::newRow(qPrintable(kind + "the row in place takes no keyboard, the start has it"))
            << table << "loses past" << "left the keyboard on QLineEdit";
    }
}

// The crawl acts on one row of a list by its button, by Space and then by a
// double click, and reads the writes and the keyboard: a list of outings to
// approve, each approval one write that takes the outing off the list. The
// rows are a list's row widgets, or a table's cells.
void TestKeyboardKeeper::crawlActsOnOneRowOfAList()
{
    QFETCH(bool, table);
    QFETCH(QString, list);
    QFETCH(QString, fault);
    installKeyboardKeeper();
    QWidget page;
    page.resize(500, 400);
    auto *column = new QVBoxLayout(&page);
    column->addWidget(new QLineEdit(&page));
    ScrollListWidget *rows = nullptr;
    HoverTableWidget *cells = nullptr;
    if (table) {
        cells = new HoverTableWidget(&page);
        cells->setColumnCount(2);
        column->addWidget(cells);
    } else {
        rows = new ScrollListWidget(&page);
        column->addWidget(rows);
    }
    const bool past = list.endsWith(QLatin1String(" past"));
    const QString look = list.section(QLatin1Char(' '), 0, 0);
    QList<keyboard::CrawlWrite> log;
    // 6 waits for another approver where the row in place takes no keyboard.
    QList<int> pending{7, 6, 5, 4};
    const auto mine = [past](int outing) { return !past || outing != 6; };
    std::function<void(int)> fill;
    fill = [&](int focusAt) {
        if (table)
            cells->setRowCount(0);
        else
            rows->clearItems();
        if (table)
            cells->setRowCount(pending.size());
        QList<QPushButton *> made;
        for (int i = 0; i < pending.size(); ++i) {
            const int outing = pending.at(i);
            auto *row = new QWidget;
            auto *line = new QHBoxLayout(row);
            if (!table)
                line->addWidget(new QLabel(QStringLiteral("外出%1").arg(outing), row));
            auto *pass = new QPushButton(QStringLiteral("审批"), row);
            pass->setObjectName(QStringLiteral("pushButton_pass"));
            pass->setEnabled(mine(outing));
            line->addWidget(pass);
            made << pass;
            QObject::connect(pass, &QPushButton::clicked, &page, [&, outing] {
                log << keyboard::CrawlWrite{QStringLiteral("workcenter/waichushenpi"), {QStringLiteral("id=%1").arg(outing)}};
                if (look == QLatin1String("stays"))
                    return;
                const int at = pending.indexOf(outing);
                pending.removeAll(outing);
                // The answer comes, and the list is made anew from it.
                QTimer::singleShot(0, &page, [&fill, at] { fill(at); });
            });
            if (table) {
                cells->setItem(i, 0, new QTableWidgetItem(QStringLiteral("外出%1").arg(outing)));
                cells->setItemCellWidget(i, 1, row);
            } else {
                rows->addItem(i, row);
            }
        }
        QCoreApplication::processEvents();
        // The page gives the keyboard to the row in the place of the one
        // that went, else the next that takes it.
        if (look == QLatin1String("keeps") && focusAt >= 0) {
            for (int i = qMin(focusAt, int(made.size()) - 1); i >= 0 && i < made.size(); ++i) {
                if (made.at(i)->isEnabled()) {
                    made.at(i)->setFocus(Qt::OtherFocusReason);
                    break;
                }
            }
        }
        // A page that starts the keyboard over at its first field once the
        // old rows have gone.
        if (look == QLatin1String("loses") && focusAt >= 0) {
            QTimer::singleShot(0, &page, [&page] {
                QTimer::singleShot(0, &page, [&page] { page.findChild<QLineEdit *>()->setFocus(Qt::OtherFocusReason); });
            });
        }
    };
    fill(-1);
    page.show();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    keyboard::CrawlRules rules;
    rules.settle = [] {
        for (int turn = 0; turn < 4; ++turn) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        return true;
    };
    rules.requests = [&log] { return int(log.size()); };
    rules.writesSince = [&log](int since) { return log.mid(since); };
    QStringList told;
    for (const QString &found : keyboard::windowFaults(&page, rules, false)) {
        if (found.contains(QStringLiteral("row 1 of")) || found.contains(QStringLiteral("row 2 of")))
            told << found;
    }
    // Space on the first outing, then a double click on the one in its place
    // (none where that one takes no press).
    QCOMPARE(log.size(), (past ? 1 : 2) + (look == QLatin1String("stays") ? 1 : 0));
    QCOMPARE(log.first().records, QStringList{QStringLiteral("id=7")});
    if (fault.isEmpty())
        QVERIFY2(told.isEmpty(), qPrintable(told.join(QLatin1Char('\n'))));
    else
        QVERIFY2(told.size() == 1 && told.first().contains(fault), qPrintable(told.join(QLatin1Char('\n'))));
}

// A list of records whose rows its page makes anew after each act, as the
// pages do after a reload: each row is "record:look", the look "bind" (a
// 绑定), "unbind" (a 解绑, 绑定 hidden behind it), "none" (no stop: a step
// done) or "tile" (the row itself is the stop, a floor plan of a grid).
class RecordRows
{
public:
    RecordRows(QWidget *window, bool grid)
        : m_grid(grid)
    {
        auto *layout = new QVBoxLayout(window);
        layout->addWidget(new QLineEdit(window));
        if (grid) {
            m_holder = new QWidget(window);
            m_gridLayout = new QGridLayout(m_holder);
            layout->addWidget(m_holder);
        } else {
            m_list = new ScrollListWidget(window);
            layout->addWidget(m_list, 1);
        }
        layout->addWidget(new QPushButton(QStringLiteral("提交"), window));
    }

    void show(const QStringList &rows)
    {
        if (m_grid) {
            for (QWidget *old : qAsConst(m_tiles)) {
                m_gridLayout->removeWidget(old);
                old->hide();
                old->deleteLater();
            }
            m_tiles.clear();
        } else {
            m_list->clearItems();
        }
        for (int i = 0; i < rows.size(); ++i) {
            const QStringList parts = rows.at(i).split(QLatin1Char(':'));
            QWidget *row = m_grid ? static_cast<QWidget *>(new QPushButton(parts.at(0), m_holder)) : new QWidget;
            if (m_grid) {
                row->setObjectName(QStringLiteral("tile"));
                m_gridLayout->addWidget(row, i / 3, i % 3);
                setRowPlace(row, i);
                row->show();
                m_tiles << row;
            } else {
                auto *stack = new QStackedWidget(row);
                (new QHBoxLayout(row))->addWidget(stack);
                auto *bind = new QPushButton(QStringLiteral("绑定"), stack);
                bind->setObjectName(QStringLiteral("bind"));
                auto *unbind = new QPushButton(QStringLiteral("解绑"), stack);
                unbind->setObjectName(QStringLiteral("unbind"));
                stack->addWidget(bind);
                stack->addWidget(unbind);
                stack->setCurrentWidget(parts.at(1) == QLatin1String("unbind") ? unbind : bind);
                stack->setVisible(parts.at(1) != QLatin1String("none"));
                m_list->addItem(i, row);
            }
            setRowRecord(row, RecordId::of(parts.at(0)));
        }
    }

    // The stop named by "record:look" (look as above) as the rows stand now.
    QWidget *stop(const QString &which) const
    {
        const QStringList parts = which.split(QLatin1Char(':'));
        const QList<QWidget *> rows = m_grid ? m_tiles : m_list->items();
        for (QWidget *row : rows) {
            if (rowRecordOf(row) == RecordId::of(parts.at(0)))
                return m_grid ? row : row->findChild<QWidget *>(parts.at(1));
        }
        return nullptr;
    }

private:
    bool m_grid;
    ScrollListWidget *m_list = nullptr;
    QWidget *m_holder = nullptr;
    QGridLayout *m_gridLayout = nullptr;
    QList<QWidget *> m_tiles;
};

void TestKeyboardKeeper::rowMadeAnewTakesTheKeyboard_data()
{
    QTest::addColumn<bool>("grid");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("beneath");
    // The pop-up closes, its window active again, before the keeper has
    // placed the keyboard (a tip closed at once on a busy machine): the
    // first stop Qt gives the window then is no choice of anyone's.
    QTest::addColumn<bool>("closedFirst");
    const QStringList three{"7:bind", "8:bind", "9:bind"};
    QTest::newRow("bound, beneath a pop-up closed before the rows are placed")
        << false << three << "8:bind" << QStringList{"7:bind", "8:unbind", "9:bind"} << "8:unbind" << true << true;
    QTest::newRow("a tile of a grid laid out anew, beneath a pop-up closed before the tiles are placed")
        << true << QStringList{"7:tile", "8:tile", "9:tile", "10:tile"} << "9:tile"
        << QStringList{"10:tile", "9:tile", "8:tile", "7:tile"} << "9:tile" << true << true;
    for (bool beneath : {false, true}) {
        // While a pop-up lies over the list (绑定58账户 closing as the reload
        // comes): the keyboard is there when the window is active again.
        const QString where = beneath ? QStringLiteral(", beneath a pop-up") : QString();
        const auto row = [&where](const char *name) { return qPrintable(QLatin1String(name) + where); };
        QTest::newRow(row("bound: the same record's new 解绑"))
            << false << three << "8:bind" << QStringList{"7:bind", "8:unbind", "9:bind"} << "8:unbind" << beneath << false;
        QTest::newRow(row("unbound: the same record's new 绑定"))
            << false << QStringList{"7:unbind", "8:unbind"} << "7:unbind" << QStringList{"7:bind", "8:unbind"} << "7:bind"
            << beneath << false;
        QTest::newRow(row("moved: the record at its new place"))
            << false << three << "9:bind" << QStringList{"9:bind", "7:bind", "8:bind"} << "9:bind" << beneath << false;
        QTest::newRow(row("record gone: the row now in its place"))
            << false << three << "8:bind" << QStringList{"7:bind", "9:bind"} << "9:bind" << beneath << false;
        QTest::newRow(row("the last record gone: the row before"))
            << false << three << "9:bind" << QStringList{"7:bind", "8:bind"} << "8:bind" << beneath << false;
        QTest::newRow(row("the record's row without a stop: the next row's"))
            << false << three << "8:bind" << QStringList{"7:bind", "8:none", "9:bind"} << "9:bind" << beneath << false;
        QTest::newRow(row("the last row without a stop: the row before"))
            << false << three << "9:bind" << QStringList{"7:bind", "8:bind", "9:none"} << "8:bind" << beneath << false;
        QTest::newRow(row("a tile of a grid laid out anew"))
            << true << QStringList{"7:tile", "8:tile", "9:tile", "10:tile"} << "9:tile"
            << QStringList{"10:tile", "9:tile", "8:tile", "7:tile"} << "9:tile" << beneath << false;
    }
}

// A list's rows made anew after an act on one of them (a reload after 绑定,
// 解绑 or 点击完成, the plans laid out again after 修改): the keyboard goes to
// the row of the same record, to its control of the same name or its first
// stop, else to the row now in its place; never to nothing, never to the
// window's first stop.
void TestKeyboardKeeper::rowMadeAnewTakesTheKeyboard()
{
    QFETCH(bool, grid);
    QFETCH(QStringList, before);
    QFETCH(QString, from);
    QFETCH(QStringList, after);
    QFETCH(QString, expected);
    QFETCH(bool, beneath);
    QFETCH(bool, closedFirst);
    installKeyboardKeeper();
    QWidget page;
    page.resize(600, 500);
    openPopupFrames() = {&page};
    RecordRows rows(&page, grid);
    rows.show(before);
    page.show();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    QTRY_VERIFY(rows.stop(from) && rows.stop(from)->isVisible());
    rows.stop(from)->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), rows.stop(from));
    QPointer<CommonAddWidget> popup;
    if (beneath) {
        popup = popupOver(&page, QStringLiteral("绑定58账户"));
        QTRY_VERIFY_WITH_TIMEOUT(popup->isActiveWindow(), kTestWaitMs);
    }
    rows.show(after);
    if (closedFirst) {
        // The old rows go; the window is active again at once.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        popup->close();
        QApplication::setActiveWindow(&page);
    } else {
        QVERIFY(testwaits::settle());
    }
    if (beneath) {
        popup->close();
        QTRY_VERIFY_WITH_TIMEOUT(page.isActiveWindow(), kTestWaitMs);
    }
    QTRY_VERIFY(rows.stop(expected));
    QTRY_COMPARE(QApplication::focusWidget(), rows.stop(expected));
}

void TestKeyboardKeeper::clickBesideAPopupTakesTheTyping_data()
{
    QTest::addColumn<QString>("open");
    QTest::newRow("a name's suggestions") << "suggestions";
    QTest::newRow("a drop-down's list") << "drop-down";
    QTest::newRow("a field's menu") << "menu";
}

// A name typed opens what its field offers (suggestions of names, a list, a
// menu); a mouse click into the next field closes it and gives that field the
// keyboard, on the X server too, where the click that closes a pop-up goes
// no further: what is typed next lands where the user clicked.
void TestKeyboardKeeper::clickBesideAPopupTakesTheTyping()
{
    QFETCH(QString, open);
    installKeyboardKeeper();
    QWidget form;
    form.resize(500, 400);
    auto *layout = new QVBoxLayout(&form);
    auto *name = new QLineEdit(&form);
    name->setObjectName(QStringLiteral("name"));
    auto *box = new QComboBox(&form);
    box->addItems({QStringLiteral("蜀山区"), QStringLiteral("包河区")});
    auto *place = new QLineEdit(&form);
    place->setObjectName(QStringLiteral("place"));
    layout->addWidget(name);
    layout->addWidget(box);
    layout->addStretch();
    layout->addWidget(place);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    name->setFocus(Qt::MouseFocusReason);
    QWidget *shown = nullptr;
    if (open == QLatin1String("suggestions")) {
        name->setCompleter(new QCompleter(QStringList{QStringLiteral("蜀山玺园"), QStringLiteral("蜀山玺园二期")}, name));
        typeText(name, QStringLiteral("蜀山"));
        shown = name->completer()->popup();
    } else if (open == QLatin1String("drop-down")) {
        box->showPopup();
        shown = box->view()->window();
    } else {
        auto *menu = new QMenu(name);
        menu->addAction(QStringLiteral("复制"));
        menu->popup(name->mapToGlobal(QPoint(0, name->height())));
        shown = menu;
    }
    QTRY_VERIFY_WITH_TIMEOUT(shown->isVisible(), kTestWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activePopupWidget(), shown, kTestWaitMs);
    // The click comes once the window system has given the pop-up the
    // keyboard, as it has long done when a user clicks.
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), shown->windowHandle(), kTestWaitMs);
    const QString before = name->text();
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, place->mapTo(&form, place->rect().center()));
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isVisible(), kTestWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(place), kTestWaitMs);
    typeText(QApplication::focusWidget(), QStringLiteral("测试路1号"));
    QCOMPARE(place->text(), QStringLiteral("测试路1号"));
    QCOMPARE(name->text(), before);
}

#include "tst_keyboardkeeper.moc"
