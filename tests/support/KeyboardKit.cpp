#include "KeyboardKit.h"
#include "OneSendPerPress.h"
#include "WindowCloser.h"
#include "standin/server/StandinServer.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/popups/PopupHosts.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/tags/AddNewTagWidget.h"
#include "widgets/tags/AddTagWidget.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <algorithm>
#include <memory>

namespace keyboard {

// --- Covers and the keyboard's way back -------------------------------------

namespace {

// Only the bad path waits this long: a good one returns as soon as the
// outcome is there, however busy the machine.
const int outcomeMs = 20000;

bool onDesktop()
{
    return realPointerAvailable();
}

QString xdotoolName(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QString name;
    switch (key) {
    case Qt::Key_Tab:
        name = QStringLiteral("Tab");
        break;
    case Qt::Key_Backtab:
        return QStringLiteral("shift+Tab");
    case Qt::Key_Space:
        name = QStringLiteral("space");
        break;
    case Qt::Key_Escape:
        name = QStringLiteral("Escape");
        break;
    case Qt::Key_Return:
        name = QStringLiteral("Return");
        break;
    case Qt::Key_Enter:
        name = QStringLiteral("KP_Enter");
        break;
    default:
        name = QKeySequence(key).toString();
        break;
    }
    if (modifiers & Qt::ShiftModifier)
        name.prepend(QStringLiteral("shift+"));
    if (modifiers & Qt::ControlModifier)
        name.prepend(QStringLiteral("ctrl+"));
    if (modifiers & Qt::AltModifier)
        name.prepend(QStringLiteral("alt+"));
    return name;
}

// The keys the program has had from the X server, each once (the copies
// that go up to the parents carry the same time and key): a key sent with
// xdotool has arrived once its press is counted. Its release may go nowhere,
// when the press closed the window that had the keyboard.
class KeyCount : public QObject
{
public:
    static KeyCount &instance()
    {
        static auto *counter = [] {
            auto *made = new KeyCount;
            qApp->installEventFilter(made);
            return made;
        }();
        return *counter;
    }

    int presses() const { return pressed.size(); }
    int releases() const { return released.size(); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const bool press = event->type() == QEvent::KeyPress;
        if ((press || event->type() == QEvent::KeyRelease) && event->spontaneous()) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (!key->isAutoRepeat())
                (press ? pressed : released)
                    .insert(QStringLiteral("%1/%2/%3").arg(key->timestamp()).arg(key->key()).arg(key->nativeScanCode()));
        }
        return false;
    }

private:
    QSet<QString> pressed;
    QSet<QString> released;
};

bool sendOnDesktop(const QStringList &args, int keys)
{
    KeyCount &counter = KeyCount::instance();
    const int pressesBefore = counter.presses();
    const int releasesBefore = counter.releases();
    if (!runPointer(args))
        return false;
    if (!QTest::qWaitFor([&] { return counter.presses() >= pressesBefore + keys; }, outcomeMs))
        return false;
    // The releases too where they come (a button clicks on its release); not
    // waited for long, since a key that closed its window has none.
    (void)QTest::qWaitFor([&] { return counter.releases() >= releasesBefore + keys; }, 2000);
    return true;
}

QWidget *keyboardHolder()
{
    if (QWidget *focus = QApplication::focusWidget())
        return focus;
    return QApplication::activeWindow();
}

QString describe(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    QString name = widget->objectName();
    // Rows made in a loop share no name: a button is told by its text.
    if (auto *button = qobject_cast<const QAbstractButton *>(widget); button && name.isEmpty())
        name = button->text();
    return QString::fromLatin1(widget->metaObject()->className())
           + (name.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(name));
}

bool within(const QWidget *outer, const QWidget *widget)
{
    return widget && (widget == outer || outer->isAncestorOf(widget));
}

bool openedFrom(const QWidget *window, const QWidget *popup)
{
    for (const QWidget *parent = window->parentWidget(); parent; parent = parent->parentWidget()) {
        if (parent == popup)
            return true;
    }
    return false;
}

QSet<QWidget *> windowsShown()
{
    QSet<QWidget *> shown;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->isVisible() && window->windowType() != Qt::ToolTip)
            shown.insert(window);
    }
    return shown;
}

// While it lives, the program's question before Escape drops typed work
// ("内容尚未保存，确定要关闭吗？") is answered 确定 as soon as it shows:
// the keys typed to see that a pop-up holds them are typed work, and the
// Escape after them closes the pop-up only once the user says so. A timer
// answers, so a box in a loop of its own is answered from inside it.
class SureToUnsavedQuestion
{
public:
    SureToUnsavedQuestion()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<AlertWidget *>(window);
                auto *label = box && box->isVisible() ? box->findChild<QLabel *>(QStringLiteral("contentLabel")) : nullptr;
                auto *sure = box ? box->findChild<QPushButton *>(QStringLiteral("sureBtn")) : nullptr;
                if (label && sure && label->text() == QStringLiteral("内容尚未保存，确定要关闭吗？")) {
                    ++m_answered;
                    sure->click();
                }
            }
        });
        m_timer.start(10);
    }
    int answered() const { return m_answered; }

private:
    QTimer m_timer;
    int m_answered = 0;
};

int tabStops(const QWidget *popup)
{
    int stops = 0;
    const auto widgets = popup->findChildren<QWidget *>();
    for (const QWidget *widget : widgets) {
        if (widget->window() == popup->window() && (widget->focusPolicy() & Qt::TabFocus) && widget->isVisible()
            && widget->isEnabled() && !widget->focusProxy())
            ++stops;
    }
    return stops;
}

QPushButton *shadeOf(QWidget *popup)
{
    if (auto *frame = qobject_cast<CommonAddWidget *>(popup))
        return frame->shadeButton();
    if (auto *picker = qobject_cast<AddTagWidget *>(popup))
        return picker->shade();
    return nullptr;
}

// A point of the shade that the pop-up does not lie on, in the shade's own
// coordinates; null when the pop-up hides all of it.
QPoint bareShadePoint(const QPushButton *shade, const QWidget *popup)
{
    const QRect popupArea(popup->mapToGlobal(QPoint(0, 0)), popup->size());
    const QRect area = shade->rect().adjusted(5, 5, -6, -6);
    for (const QPoint &corner : {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()}) {
        if (!popupArea.contains(shade->mapToGlobal(corner)))
            return corner;
    }
    return QPoint();
}

// The windows that show while popup holds the keyboard: what its own
// buttons open.
class OpenedWhileHeld : public QObject
{
public:
    explicit OpenedWhileHeld(QWidget *popup)
        : popup(popup)
    {
        qApp->installEventFilter(this);
    }
    bool contains(QWidget *window) const { return opened.contains(window); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow()
            && popup && popup->window()->isActiveWindow())
            opened.insert(static_cast<QWidget *>(watched));
        return false;
    }

private:
    QPointer<QWidget> popup;
    QSet<QWidget *> opened;
};

// What a key could change beneath a pop-up: the texts and choices of the
// surface's fields, the widgets it shows, the windows open, and every press
// of its buttons from the moment the watch starts.
class SurfaceWatch
{
public:
    SurfaceWatch(QWidget *surface, QWidget *popup)
        : surface(surface)
        , popup(popup)
        , shade(shadeOf(popup))
        , windows(windowsShown())
        , popupOpened(popup)
    {
        state = read();
        for (QWidget *widget : beneath()) {
            if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
                QObject::connect(button, &QAbstractButton::pressed, &context,
                                 [this, button] { pressed << describe(button); });
            }
        }
    }

    QStringList changes() const
    {
        QStringList found;
        if (!surface)
            return {QStringLiteral("the surface beneath went away")};
        const QStringList now = read();
        for (const QString &line : now) {
            if (!state.contains(line))
                found << QStringLiteral("beneath the pop-up %1").arg(line);
        }
        for (const QString &line : state) {
            if (!now.contains(line) && line.endsWith(QLatin1String(" is shown")))
                found << QStringLiteral("beneath the pop-up it is no longer so that %1").arg(line);
        }
        for (const QString &button : pressed)
            found << QStringLiteral("beneath the pop-up %1 was pressed").arg(button);
        for (QWidget *window : windowsShown()) {
            // A box the pop-up's own buttons opened is the pop-up's.
            const bool popupsOwn = popup && (openedFrom(window, popup) || popupOpened.contains(window));
            if (!windows.contains(window) && !popupsOwn && window != popup)
                found << QStringLiteral("%1 opened beneath the pop-up").arg(describe(window));
        }
        return found;
    }

private:
    QList<QWidget *> beneath() const
    {
        QList<QWidget *> widgets{surface.data()};
        widgets += surface->findChildren<QWidget *>();
        QList<QWidget *> kept;
        for (QWidget *widget : qAsConst(widgets)) {
            // The pop-up's own shade is the pop-up's: a click on it is no press beneath.
            if (widget->window() == surface->window() && !(popup && within(popup, widget)) && widget != shade)
                kept << widget;
        }
        return kept;
    }

    QStringList read() const
    {
        QStringList lines;
        int shown = 0;
        for (const QWidget *widget : beneath()) {
            const QString name = describe(widget);
            if (widget->isVisible()) {
                ++shown;
                // Named, so that a fault says what came up.
                if (!widget->objectName().isEmpty())
                    lines << QStringLiteral("%1 is shown").arg(name);
            }
            if (auto *edit = qobject_cast<const QLineEdit *>(widget))
                lines << QStringLiteral("%1 reads \"%2\"").arg(name, edit->text());
            else if (auto *text = qobject_cast<const QTextEdit *>(widget))
                lines << QStringLiteral("%1 reads \"%2\"").arg(name, text->toPlainText());
            else if (auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
                lines << QStringLiteral("%1 reads \"%2\"").arg(name, plain->toPlainText());
            else if (auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
                lines << QStringLiteral("%1 reads \"%2\"").arg(name, spin->text());
            else if (auto *box = qobject_cast<const QComboBox *>(widget))
                lines << QStringLiteral("%1 shows \"%2\"").arg(name, box->currentText());
            else if (auto *button = qobject_cast<const QAbstractButton *>(widget); button && button->isCheckable())
                lines << QStringLiteral("%1 is %2").arg(name, button->isChecked() ? QStringLiteral("ticked")
                                                                                   : QStringLiteral("not ticked"));
        }
        lines << QStringLiteral("%1 widgets are shown").arg(shown);
        return lines;
    }

    QPointer<QWidget> surface;
    QPointer<QWidget> popup;
    QPointer<QWidget> shade;
    QSet<QWidget *> windows;
    OpenedWhileHeld popupOpened;
    QStringList state;
    QStringList pressed;
    QObject context;
};

} // namespace

bool press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (onDesktop())
        return sendOnDesktop({QStringLiteral("key"), xdotoolName(key, modifiers)}, 1);
    QWidget *target = keyboardHolder();
    if (!target)
        return false;
    if (key == Qt::Key_Backtab)
        modifiers |= Qt::ShiftModifier;
    QTest::keyClick(target, key, modifiers);
    return true;
}

bool type(const QString &text)
{
    if (onDesktop())
        return sendOnDesktop({QStringLiteral("type"), text}, text.size());
    for (const QChar c : text) {
        QWidget *target = keyboardHolder();
        if (!target)
            return false;
        // QTest knows no key of a letter beyond ASCII: sent as its text.
        if (c.unicode() < 0x80)
            QTest::keyClicks(target, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    return true;
}

bool hasKeyboard(const QWidget *popup)
{
    if (!popup || !popup->isVisible() || !popup->window()->isActiveWindow())
        return false;
    return popup->isWindow() || within(popup, QApplication::focusWidget());
}

QString keyboardPlace()
{
    QWidget *focus = QApplication::focusWidget();
    QWidget *window = QApplication::activeWindow();
    if (!window)
        return QStringLiteral("no window holds the keyboard");
    return QStringLiteral("the keyboard is with %1 in %2 \"%3\"")
        .arg(describe(focus), describe(window), window->windowTitle());
}

QStringList coverHoldsKeys(QWidget *surface, QWidget *popup)
{
    QStringList faults;
    QPointer<QWidget> guard(popup);
    if (!surface || !popup)
        return {QStringLiteral("no pop-up over the surface")};
    if (!QTest::qWaitFor([&] { return hasKeyboard(guard); }, outcomeMs))
        faults << QStringLiteral("the pop-up did not take the keyboard when it opened (%1)").arg(keyboardPlace());
    // Layouts still to settle (a list that has just grown shows its scroll
    // bar) are no key's doing: settled before the watch starts.
    for (int pass = 0; pass < 4; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    SurfaceWatch watch(surface, popup);

    const auto keys = [&](const QString &when) {
        if (!type(QStringLiteral("abc")))
            faults << QStringLiteral("%1: typing reached no window").arg(when);
        const int stops = qMax(1, tabStops(guard));
        // A pop-up without a field opens on its page, which Tab never comes
        // back to: Space is pressed there, before the round of Tab, and the
        // keyboard is put back on the page after it, as the pop-up opened.
        QPointer<QWidget> start = QApplication::focusWidget();
        const bool onPage = start && !(start->focusPolicy() & Qt::TabFocus);
        if (guard && onPage && !press(Qt::Key_Space))
            faults << QStringLiteral("%1: Space reached no window").arg(when);
        for (int n = 0; n < stops && guard; ++n) {
            if (!press(Qt::Key_Tab))
                faults << QStringLiteral("%1: Tab reached no window").arg(when);
            if (!hasKeyboard(guard)) {
                faults << QStringLiteral("%1: Tab took the keyboard out of the pop-up (%2)").arg(when, keyboardPlace());
                break;
            }
        }
        if (guard && !onPage && !press(Qt::Key_Space))
            faults << QStringLiteral("%1: Space reached no window").arg(when);
        if (guard && onPage && start)
            start->setFocus(Qt::OtherFocusReason);
    };
    keys(QStringLiteral("keys"));

    QPushButton *shade = guard && guard->isVisible() ? shadeOf(guard) : nullptr;
    const QPoint at = shade && shade->isVisible() ? bareShadePoint(shade, guard) : QPoint();
    if (!at.isNull()) {
        bool clicked = false;
        QObject context;
        QObject::connect(shade, &QPushButton::pressed, &context, [&clicked] { clicked = true; });
        if (onDesktop()) {
            // Through the window manager, which gives the keyboard to the
            // window clicked.
            if (!realClickAt(shade->mapToGlobal(at)) || !QTest::qWaitFor([&] { return clicked; }, outcomeMs))
                faults << QStringLiteral("the click on the shade did not arrive");
        } else {
            // A click outside a list that is open shuts it, as on the desktop.
            for (int n = 0; n < 3 && QApplication::activePopupWidget(); ++n)
                QApplication::activePopupWidget()->close();
            userClick(shade, at);
            // What a window manager that gives the keyboard to the window
            // clicked does; at once, so that the pop-up's taking it back is
            // what is waited for below.
            QApplication::setActiveWindow(shade->window());
        }
        if (guard && guard->isVisible()) {
            if (!QTest::qWaitFor([&] { return hasKeyboard(guard); }, outcomeMs))
                faults << QStringLiteral("after a click on the shade the pop-up did not have the keyboard (%1)")
                              .arg(keyboardPlace());
            keys(QStringLiteral("after a click on the shade"));
        }
    }
    faults << watch.changes();
    return faults;
}

QStringList escapeClosesAfter(QWidget *popup, const std::function<void()> &open, Qt::Key closeKey)
{
    QStringList faults;
    QPointer<QWidget> guard(popup);
    if (!QTest::qWaitFor([&] { return hasKeyboard(guard); }, outcomeMs))
        return {QStringLiteral("the pop-up never had the keyboard (%1)").arg(keyboardPlace())};
    const QSet<QWidget *> before = windowsShown();
    // The nested window is found, waited for and closed by steps that a timer
    // runs: a dialog in a loop of its own (a print dialog) gets them from
    // inside its loop, where nothing waited for out here could act.
    enum class Step { Find, Active, Loaded, Gone, Done };
    Step step = Step::Find;
    QPointer<QWidget> nested;
    QString name;
    bool busy = false;
    bool gaveUp = false;
    QElapsedTimer since;
    since.start();
    QTimer driver;
    const auto giveUp = [&](const QString &fault) {
        faults << fault;
        if (nested) {
            if (auto *dialog = qobject_cast<QDialog *>(nested.data()))
                dialog->reject();
            nested->close();
        }
        step = Step::Done;
        gaveUp = true;
    };
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (busy || step == Step::Done)
            return;
        busy = true;
        const bool late = since.elapsed() > outcomeMs;
        switch (step) {
        case Step::Find:
            for (QWidget *window : windowsShown()) {
                if (!before.contains(window) && window != guard && window->windowType() != Qt::Popup)
                    nested = window;
            }
            if (nested) {
                name = describe(nested);
                step = Step::Active;
                since.restart();
            } else if (late) {
                faults << QStringLiteral("no window opened");
                step = Step::Done;
            }
            break;
        case Step::Active:
            if (!nested || nested->isActiveWindow()) {
                step = Step::Loaded;
                since.restart();
            } else if (late) {
                giveUp(QStringLiteral("%1 never had the keyboard (%2)").arg(name, keyboardPlace()));
            }
            break;
        case Step::Loaded:
            // As a user waits for what it loads: its wait cover keeps the keys off.
            if (!nested || onesend::noCoverShown(nested) || late) {
                if (late)
                    faults << QStringLiteral("%1 stayed covered by its wait cover").arg(name);
                if (!press(closeKey))
                    faults << QStringLiteral("the key for %1 reached no window").arg(name);
                step = Step::Gone;
                since.restart();
            }
            break;
        case Step::Gone:
            if (!nested || !nested->isVisible())
                step = Step::Done;
            else if (late)
                giveUp(QStringLiteral("%1 stayed open after the key (%2)").arg(name, keyboardPlace()));
            break;
        case Step::Done:
            break;
        }
        busy = false;
    });
    open();
    // Only once open() is done: what it waits for itself is not to be closed.
    since.restart();
    driver.start(10);
    // Past the longest the steps wait, they have given up themselves.
    QTest::qWaitFor([&] { return step == Step::Done; }, 5 * outcomeMs);
    driver.stop();
    if (step != Step::Done)
        return faults << QStringLiteral("the steps around the window never ended");
    if (name.isEmpty() || gaveUp)
        return faults;
    if (!guard || !guard->isVisible())
        return faults << QStringLiteral("the pop-up closed with %1").arg(name);
    if (!QTest::qWaitFor([&] { return hasKeyboard(guard); }, outcomeMs))
        faults << QStringLiteral("after %1 closed the keyboard did not come back to the pop-up (%2)")
                      .arg(name, keyboardPlace());
    SureToUnsavedQuestion sure;
    if (!press(Qt::Key_Escape))
        faults << QStringLiteral("Escape after %1 reached no window").arg(name);
    if (!QTest::qWaitFor([&] { return !guard || !guard->isVisible(); }, outcomeMs))
        faults << QStringLiteral("Escape after %1 closed did not close the pop-up (%2)").arg(name, keyboardPlace());
    return faults;
}

QList<QWidget *> coversShown()
{
    QList<QWidget *> shown;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        if (qobject_cast<CommonAddWidget *>(window))
            shown << window;
        for (AddTagWidget *picker : window->findChildren<AddTagWidget *>()) {
            if (picker->isVisible())
                shown << picker;
        }
    }
    return shown;
}

QWidget *newestCover(const QList<QWidget *> &before)
{
    QWidget *newest = nullptr;
    for (QWidget *cover : coversShown()) {
        if (before.contains(cover))
            continue;
        // A picker inside a new pop-up window is newer than the window.
        if (!newest || newest->isAncestorOf(cover) || qobject_cast<AddTagWidget *>(cover))
            newest = cover;
    }
    return newest;
}

QStringList coverHoldsUntilEscape(QWidget *surface, const std::function<void()> &open)
{
    if (!surface)
        return {QStringLiteral("no surface")};
    QPointer<QWidget> window = surface->window();
    window->activateWindow();
    if (!QTest::qWaitFor([&] { return window && window->isActiveWindow(); }, outcomeMs))
        return {QStringLiteral("the surface's window never had the keyboard (%1)").arg(keyboardPlace())};
    QPointer<QWidget> focus = QApplication::focusWidget();
    if (!within(surface, focus))
        focus = nullptr;
    const QList<QWidget *> before = coversShown();
    open();
    QPointer<QWidget> popup;
    if (!QTest::qWaitFor([&] { return (popup = newestCover(before)) != nullptr; }, outcomeMs))
        return {QStringLiteral("no covering pop-up opened")};
    const QString name = describe(popup);
    // As a user waits for what the pop-up loads: its wait cover keeps the keys off.
    if (!QTest::qWaitFor([&] { return !popup || onesend::noCoverShown(popup->window()); }, outcomeMs))
        return {QStringLiteral("%1 stayed covered by its wait cover").arg(name)};
    const QSet<QWidget *> windowsBefore = windowsShown();
    QStringList faults = coverHoldsKeys(surface, popup);
    if (!popup || !popup->isVisible())
        return faults << QStringLiteral("%1 closed under the keys").arg(name);
    // A box Space opened from the pop-up's own buttons is answered first.
    for (QWidget *window : windowsShown()) {
        if (auto *box = qobject_cast<AlertWidget *>(window); box && !windowsBefore.contains(window))
            box->closeWidget();
    }
    if (!QTest::qWaitFor([&] { return hasKeyboard(popup); }, outcomeMs))
        faults << QStringLiteral("after its box closed %1 did not have the keyboard (%2)").arg(name, keyboardPlace());
    // A list Space opened in the pop-up (a drop-down box's) goes first, as
    // the user's first Escape takes it.
    for (int n = 0; n < 3 && QApplication::activePopupWidget(); ++n) {
        QPointer<QWidget> list = QApplication::activePopupWidget();
        press(Qt::Key_Escape);
        if (!QTest::qWaitFor([&] { return !list || !list->isVisible(); }, outcomeMs))
            list->close();
    }
    SureToUnsavedQuestion sure;
    if (!press(Qt::Key_Escape))
        faults << QStringLiteral("Escape reached no window");
    if (!QTest::qWaitFor([&] { return !popup || !popup->isVisible(); }, outcomeMs)) {
        faults << QStringLiteral("Escape did not close %1 (%2)").arg(name, keyboardPlace());
        if (auto *frame = qobject_cast<CommonAddWidget *>(popup.data()))
            frame->closeWidget();
        else if (popup)
            popup->hide();
        return faults;
    }
    if (!surface)
        return faults << QStringLiteral("the surface went with %1").arg(name);
    if (!QTest::qWaitFor([&] { return window && window->isActiveWindow(); }, outcomeMs))
        faults << QStringLiteral("after %1 closed its opener did not have the keyboard (%2)").arg(name, keyboardPlace());
    else if (focus && focus->isVisible() && !QTest::qWaitFor([&] { return !focus || focus->hasFocus(); }, outcomeMs))
        faults << QStringLiteral("after %1 closed the focus did not come back to %2 (%3)")
                      .arg(name, describe(focus), keyboardPlace());
    return faults;
}

CoverRow coverRow(const std::function<QWidget *(QWidget *host)> &open, const char *button)
{
    CoverRow row;
    row.open = open;
    row.cover = [button](QWidget *page) {
        QAbstractButton *opener = page->findChild<QAbstractButton *>(QLatin1String(button));
        QVERIFY2(opener, button);
        QVERIFY2(opener->isVisible() && opener->isEnabled(), button);
        opener->click();
    };
    return row;
}

namespace {

// A window in the main window's place: the pop-ups' shades lie over it. The
// pop-ups still open go with it.
class PopupHost
{
public:
    PopupHost()
        : frames(openPopupFrames())
        , host(std::make_unique<QWidget>())
    {
        host->resize(1200, 800);
        openPopupFrames() = {host.get()};
        host->show();
    }
    ~PopupHost()
    {
        for (QWidget *cover : coversShown()) {
            if (auto *frame = qobject_cast<CommonAddWidget *>(cover))
                frame->closeWidget();
        }
        host.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        openPopupFrames() = frames;
    }
    PopupHost(const PopupHost &) = delete;
    PopupHost &operator=(const PopupHost &) = delete;
    QWidget *get() const { return host.get(); }
    bool shown() const
    {
        if (!QTest::qWaitForWindowExposed(host.get()))
            return false;
        host->activateWindow();
        QApplication::setActiveWindow(host.get());
        return QTest::qWaitFor([this] { return host->isActiveWindow(); }, outcomeMs);
    }
    // Shows the host and opens a row's pop-up over it; what did not show.
    template <typename Opener>
    QStringList open(const Opener &opener, QPointer<QWidget> &popup) const
    {
        if (!shown())
            return {QStringLiteral("the host window did not show")};
        popup = opener(host.get());
        if (!popup)
            return {QStringLiteral("the pop-up did not open")};
        return {};
    }

private:
    QList<QPointer<QWidget>> frames;
    std::unique_ptr<QWidget> host;
};

} // namespace

QWidget *framed(QWidget *host, QWidget *page, const QString &title, const QSize &size)
{
    auto *frame = new CommonAddWidget(host);
    frame->resize(size);
    frame->showWidget(title);
    frame->insertContent(0, page);
    frame->show();
    return frame;
}

QStringList escapeClosesOnPage(const EscapeRow &row)
{
    QuietAlerts alerts;
    PopupHost host;
    QPointer<QWidget> popup;
    if (const QStringList fault = host.open(row.popup, popup); !fault.isEmpty())
        return fault;
    return escapeClosesAfter(popup, [&] { row.open(popup); }, row.closeKey);
}

namespace {

// Opens row's page over the whole of host, ready and uncovered; answers the
// page, or null with the reason in fault.
QPointer<QWidget> openPageReady(const CoverRow &row, PopupHost &hostWindow, QString *fault)
{
    QWidget *host = hostWindow.get();
    if (!hostWindow.shown()) {
        *fault = QStringLiteral("the host window did not show");
        return nullptr;
    }
    QPointer<QWidget> page = row.open(host);
    if (!page) {
        *fault = QStringLiteral("the page did not open");
        return nullptr;
    }
    page->resize(host->size());
    page->show();
    if (row.ready && !QTest::qWaitFor([&] { return page && row.ready(page); }, outcomeMs)) {
        *fault = QStringLiteral("the page did not get ready");
        return nullptr;
    }
    if (!QTest::qWaitFor([&] { return page && onesend::noCoverShown(page); }, outcomeMs)) {
        *fault = QStringLiteral("the page stayed covered");
        return nullptr;
    }
    return page;
}

} // namespace

QStringList coverHoldsOnPage(const CoverRow &row)
{
    QuietAlerts alerts;
    PopupHost hostWindow;
    QWidget *host = hostWindow.get();
    QString why;
    QPointer<QWidget> page = openPageReady(row, hostWindow, &why);
    if (!page)
        return {why};
    for (QLineEdit *edit : page->findChildren<QLineEdit *>()) {
        if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly() && edit->window() == host) {
            edit->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
    return coverHoldsUntilEscape(page, [&] { row.cover(page); });
}

QStringList keyboardCheckOnPage(const CoverRow &row)
{
    QuietAlerts alerts;
    PopupHost hostWindow;
    QString why;
    QPointer<QWidget> page = openPageReady(row, hostWindow, &why);
    if (!page)
        return {why};
    QStringList faults;
    for (const QString &fault : pageFaults(page))
        faults << QStringLiteral("page: ") + fault;
    const QList<QWidget *> before = coversShown();
    row.cover(page);
    QPointer<QWidget> popup;
    if (!QTest::qWaitFor([&] { return (popup = newestCover(before)) != nullptr; }, outcomeMs))
        return faults << QStringLiteral("no covering pop-up opened");
    if (!QTest::qWaitFor([&] { return !popup || onesend::noCoverShown(popup->window()); }, outcomeMs))
        return faults << QStringLiteral("the pop-up stayed covered by its wait cover");
    // What the pop-up puts in place once shown (the keyboard moved on, rows
    // made) has come.
    for (int pass = 0; pass < 5; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    if (!popup)
        return faults << QStringLiteral("the pop-up closed by itself");
    for (const QString &fault : popupFaults(popup))
        faults << QStringLiteral("pop-up: ") + fault;
    return faults;
}

// --- Return confirms ---------------------------------------------------

void holdReturn(QWidget *field)
{
    const QString text = QStringLiteral("\r");
    QTest::simulateEvent(field, true, Qt::Key_Return, Qt::NoModifier, text, false);
    for (int i = 0; i < 5 && field; ++i) {
        QTest::simulateEvent(field, false, Qt::Key_Return, Qt::NoModifier, text, true);
        QTest::simulateEvent(field, true, Qt::Key_Return, Qt::NoModifier, text, true);
    }
    if (field)
        QTest::simulateEvent(field, false, Qt::Key_Return, Qt::NoModifier, text, false);
}

QuietAlerts::QuietAlerts()
{
    AlertWidget::setTestHook([this](AlertWidget *box) { m_boxes << box; });
}

QuietAlerts::~QuietAlerts()
{
    AlertWidget::setTestHook({});
    for (const QPointer<AlertWidget> &box : qAsConst(m_boxes)) {
        if (box)
            box->closeWidget();
    }
}

void QuietAlerts::closeShown()
{
    closeFrom(0);
}

void QuietAlerts::closeFrom(int first)
{
    for (int i = first; i < m_boxes.size(); ++i) {
        if (m_boxes.at(i))
            m_boxes.at(i)->closeWidget();
    }
}

std::function<QWidget *(QWidget *)> widgetNamed(const char *name)
{
    return [name](QWidget *page) { return page ? page->findChild<QWidget *>(QLatin1String(name)) : nullptr; };
}

QStringList tabChainIs(QWidget *first, const QList<QWidget *> &expected)
{
    if (!first)
        return {QStringLiteral("no first field")};
    QWidget *window = first->window();
    window->show();
    window->activateWindow();
    // A widget put in a shown layout shows at the next turn of the event loop,
    // and only a shown one is a stop: let what the page just laid out show.
    QCoreApplication::sendPostedEvents();
    first->setFocus(Qt::TabFocusReason);
    if (!QTest::qWaitFor([&] { return QApplication::focusWidget() == first; }, outcomeMs))
        return {QStringLiteral("the first field did not take the keyboard (%1)").arg(keyboardPlace())};
    QList<QWidget *> wanted = expected;
    wanted << first;
    QStringList found;
    QStringList named;
    bool right = true;
    for (QWidget *next : qAsConst(wanted)) {
        if (!press(Qt::Key_Tab))
            return {QStringLiteral("Tab reached no window")};
        QWidget *focus = QApplication::focusWidget();
        found << describe(focus);
        named << describe(next);
        right = right && focus == next;
    }
    if (right)
        return {};
    return {QStringLiteral("Tab from %1 went %2, not %3")
                .arg(describe(first), found.join(QStringLiteral(" → ")), named.join(QStringLiteral(" → ")))};
}

namespace {

QString shownWords(const QString &labelText)
{
    QTextDocument text;
    text.setHtml(labelText);
    return text.toPlainText();
}

} // namespace

QStringList refusedFieldHasKeyboard(const RefusedRow &row)
{
    QStringList faults;
    QList<QPointer<AlertWidget>> boxes;
    AlertWidget::setTestHook([&boxes](AlertWidget *box) { boxes << box; });
    {
        QWidget host;
        host.resize(1100, 800);
        auto *column = new QVBoxLayout(&host);
        QWidget *page = row.open(&host);
        column->addWidget(page);
        host.show();
        if (!QTest::qWaitForWindowActive(&host))
            faults << QStringLiteral("the form's window never became active");
        if (row.fill)
            row.fill(page);
        QAbstractButton *button = row.button(page);
        // Found again once the warning has closed: a refusal may open the
        // field it is about (the visual e-contract's input panel).
        QPointer<QWidget> field = row.field(page);
        if (!button) {
            faults << QStringLiteral("no button found");
        } else {
            if (row.press == SavePress::Click) {
                // Typed in just before: the field has the keyboard until the
                // click takes it.
                if (field && field->isEnabled() && (field->focusPolicy() & Qt::ClickFocus))
                    field->setFocus(Qt::MouseFocusReason);
                QTest::mouseClick(button, Qt::LeftButton);
            } else if (row.press == SavePress::ReturnInField) {
                if (field) {
                    field->setFocus(Qt::TabFocusReason);
                    QTest::keyClick(field, Qt::Key_Return);
                }
            } else {
                button->setFocus(Qt::TabFocusReason);
                QTest::keyClick(button, row.press == SavePress::Return ? Qt::Key_Return : Qt::Key_Space);
            }
            AlertWidget *box = nullptr;
            (void)QTest::qWaitFor([&] {
                for (const QPointer<AlertWidget> &shown : boxes) {
                    auto *label = shown ? shown->findChild<QLabel *>(QStringLiteral("contentLabel")) : nullptr;
                    // The words the box shows: a server's text comes as the
                    // rich text that shows it as typed.
                    if (label && (label->text() == row.warning || shownWords(label->text()) == row.warning))
                        box = shown;
                }
                return box != nullptr;
            }, 20000);
            if (!box) {
                faults << QStringLiteral("no warning \"%1\"").arg(row.warning);
            } else {
                box->closeWidget();
                if (!QTest::qWaitFor([&] {
                        field = row.field(page);
                        return field && field->hasFocus();
                    }, 20000))
                    faults << QStringLiteral("after the warning %1, not in %2")
                                  .arg(keyboardPlace(), field ? field->objectName() : QStringLiteral("no field"));
                else if (field->visibleRegion().isEmpty())
                    faults << QStringLiteral("%1 has the keyboard out of sight").arg(field->objectName());
            }
        }
        for (const QPointer<AlertWidget> &shown : qAsConst(boxes)) {
            if (shown)
                shown->closeWidget();
        }
        // Closed as a window is before it goes: the field that has the
        // keyboard loses it while the form is still whole (a row of steps
        // saves its name as it does).
        host.close();
    }
    AlertWidget::setTestHook({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return faults;
}

QStringList refusedFieldHasKeyboardByEveryPress(RefusedRow row)
{
    QStringList faults;
    const QPair<SavePress, const char *> presses[] = {
        {SavePress::Click, "a click"}, {SavePress::Space, "Space"}, {SavePress::Return, "Return"}};
    for (const auto &press : presses) {
        row.press = press.first;
        for (const QString &fault : refusedFieldHasKeyboard(row))
            faults << QStringLiteral("%1: %2").arg(QLatin1String(press.second), fault);
    }
    return faults;
}

std::function<QLineEdit *(QWidget *)> fieldNamed(const char *name)
{
    return [name](QWidget *page) { return page ? page->findChild<QLineEdit *>(QLatin1String(name)) : nullptr; };
}

std::function<QAbstractButton *(QWidget *)> buttonNamed(const char *name)
{
    return [name](QWidget *page) { return page ? page->findChild<QAbstractButton *>(QLatin1String(name)) : nullptr; };
}

ReturnRow requestRow(const std::function<QWidget *(QWidget *host)> &open, const char *field, const char *button,
                     const QString &text, standin::StandinServer &server, const QString &path, const QString &key)
{
    ReturnRow row;
    row.open = open;
    row.field = fieldNamed(field);
    row.button = buttonNamed(button);
    row.text = text;
    row.done = sentTo(server, path, key, text);
    return row;
}

QStringList returnConfirmsOnce(const ReturnRow &row)
{
    QuietAlerts alerts;
    auto host = std::make_unique<QWidget>();
    host->resize(1200, 800);
    host->show();
    QApplication::setActiveWindow(host.get());
    QPointer<QWidget> page = row.open(host.get());
    if (!page)
        return {QStringLiteral("the page did not open")};
    page->resize(host->size());
    page->show();
    if (row.ready && !QTest::qWaitFor([&] { return page && row.ready(page); }, 20000))
        return {QStringLiteral("the page did not get ready")};
    // As a user waits for what the page loads before searching again.
    if (!QTest::qWaitFor([&] { return page && onesend::noCoverShown(page); }, 20000))
        return {QStringLiteral("the page stayed covered")};

    QPointer<QLineEdit> line = row.field ? row.field(page) : nullptr;
    QPointer<QWidget> field = line ? static_cast<QWidget *>(line) : row.keyTarget ? row.keyTarget(page) : nullptr;
    if (!field)
        return {QStringLiteral("no field to press Return in")};
    QPointer<QAbstractButton> button = row.button(page);
    if (!button)
        return {QStringLiteral("no confirming button")};
    QWidget *window = field->window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    field->setFocus(Qt::OtherFocusReason);
    if (!QTest::qWaitFor([&] { return field && field->hasFocus(); }, 20000))
        return {QStringLiteral("the field did not get the keyboard")};
    if (!row.text.isEmpty() && line) {
        // Typed through an input method: Chinese has no key of its own.
        line->selectAll();
        line->insert(row.text);
    }

    QSignalSpy clicks(button.data(), &QAbstractButton::clicked);
    holdReturn(field);
    QCoreApplication::sendPostedEvents();
    QStringList faults;
    if (clicks.count() != 1)
        faults << QStringLiteral("Return pressed the button %1 times, not once").arg(clicks.count());
    if (row.done && !QTest::qWaitFor([&] { return page && row.done(page); }, 20000))
        faults << QStringLiteral("the confirming work was not done");
    // What the press sent tells its outcome while the row still runs, not
    // over the next test.
    QTest::qWaitFor([&] { return !page || !FormSender::isSending(page); }, 20000);
    QCoreApplication::sendPostedEvents();
    if (clicks.count() > 1 && faults.isEmpty())
        faults << QStringLiteral("Return pressed the button %1 times, not once").arg(clicks.count());
    return faults;
}

std::function<bool(QWidget *)> sentTo(standin::StandinServer &server, const QString &path, const QString &name,
                                      const QString &text)
{
    return [&server, path, name, text](QWidget *) {
        const QList<standin::Request> sent = server.requestsTo(path);
        return server.answerCount(path) >= sent.size()
               && std::any_of(sent.begin(), sent.end(),
                              [&](const standin::Request &request) { return request.field(name) == text; });
    };
}

namespace {

AddNewTagWidget *newestEntry(QWidget *page)
{
    const QList<AddNewTagWidget *> entries = page ? page->findChildren<AddNewTagWidget *>() : QList<AddNewTagWidget *>();
    return entries.isEmpty() ? nullptr : entries.last();
}

// The newest alert box shown that asks for a text.
AlertWidget *newestInputBox()
{
    AlertWidget *newest = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<AlertWidget *>(window);
        QLineEdit *field = box ? box->findChild<QLineEdit *>(QStringLiteral("lineEdit_content")) : nullptr;
        if (box && box->isVisible() && field && field->isVisible())
            newest = box;
    }
    return newest;
}

} // namespace

QLineEdit *entryField(QWidget *page)
{
    AddNewTagWidget *entry = newestEntry(page);
    return entry ? entry->findChild<QLineEdit *>(QStringLiteral("lineEdit")) : nullptr;
}

QAbstractButton *entrySure(QWidget *page)
{
    AddNewTagWidget *entry = newestEntry(page);
    return entry ? entry->findChild<QAbstractButton *>(QStringLiteral("sureButton")) : nullptr;
}

namespace {

// The field find() gives once opener was clicked and it shows.
std::function<QLineEdit *(QWidget *page)> fieldOpenedBy(const std::function<QAbstractButton *(QWidget *page)> &opener,
                                                      const std::function<QLineEdit *(QWidget *page)> &find)
{
    return [opener, find](QWidget *page) -> QLineEdit * {
        QAbstractButton *button = opener(page);
        if (!button)
            return nullptr;
        button->click();
        QTest::qWaitFor([&] { return find(page) && find(page)->isVisible(); }, 20000);
        return find(page);
    };
}

QLineEdit *inputBoxField(QWidget *)
{
    AlertWidget *box = newestInputBox();
    return box ? box->findChild<QLineEdit *>(QStringLiteral("lineEdit_content")) : nullptr;
}

} // namespace

std::function<QLineEdit *(QWidget *page)> entryOpenedBy(const std::function<QAbstractButton *(QWidget *page)> &opener)
{
    return fieldOpenedBy(opener, entryField);
}

std::function<QLineEdit *(QWidget *page)> inputBoxOpenedBy(const std::function<QAbstractButton *(QWidget *page)> &opener)
{
    return fieldOpenedBy(opener, inputBoxField);
}

QAbstractButton *inputBoxSure(QWidget *)
{
    AlertWidget *box = newestInputBox();
    return box ? box->findChild<QAbstractButton *>(QStringLiteral("sureBtn")) : nullptr;
}

QStringList escapeClosesAfterTyping(QWidget *popup, QWidget *field, const QString &text,
                                    const std::function<bool()> &after)
{
    if (!popup || !field)
        return {QStringLiteral("no pop-up or no field")};
    QuietAlerts alerts;
    QPointer<QWidget> frame(popup);
    QApplication::setActiveWindow(popup->window());
    field->setFocus(Qt::TabFocusReason);
    if (!QTest::qWaitFor([field] { return field->hasFocus(); }, outcomeMs))
        return {QStringLiteral("%1 never had the keyboard: %2").arg(describe(field), keyboardPlace())};
    if (!type(text))
        return {QStringLiteral("the typing reached no window")};
    if (after) {
        if (!after())
            return {QStringLiteral("what follows the typing into %1 was not done").arg(describe(field))};
        // A success tip may come a moment after the answer: each is closed as it shows.
        if (!QTest::qWaitFor([&] {
                alerts.closeShown();
                return frame && hasKeyboard(frame);
            }, outcomeMs))
            return {QStringLiteral("the keyboard did not come back to the pop-up: %1").arg(keyboardPlace())};
    }
    const int before = alerts.shown();
    press(Qt::Key_Escape);
    const auto closed = [&frame] { return !frame || !frame->isVisible(); };
    (void)QTest::qWaitFor([&] { return closed() || alerts.shown() > before; }, outcomeMs);
    if (alerts.shown() > before)
        return {QStringLiteral("Escape asked before closing after %1 was typed into %2").arg(text, describe(field))};
    if (!closed())
        return {QStringLiteral("Escape did not close the pop-up; the keyboard: %1").arg(keyboardPlace())};
    return {};
}

QStringList noWorkClosesOnEscape(const NoWorkRow &row)
{
    PopupHost host;
    QPointer<QWidget> popup;
    if (const QStringList fault = host.open(row.popup, popup); !fault.isEmpty())
        return fault;
    QWidget *field = row.field ? row.field(popup) : nullptr;
    if (!field)
        return {QStringLiteral("the field is not in the pop-up")};
    std::function<bool()> after;
    if (row.after)
        after = [&row, &popup] { return popup && row.after(popup); };
    return escapeClosesAfterTyping(popup, field, row.text, after);
}

QStringList escapeAsksAfterWork(const NoWorkRow &row)
{
    QuietAlerts alerts;
    PopupHost host;
    QPointer<QWidget> popup;
    if (const QStringList fault = host.open(row.popup, popup); !fault.isEmpty())
        return fault;
    QWidget *field = row.field ? row.field(popup) : nullptr;
    if (field) {
        QApplication::setActiveWindow(field->window());
        field->setFocus(Qt::TabFocusReason);
        if (!QTest::qWaitFor([field] { return field->hasFocus(); }, outcomeMs))
            return {QStringLiteral("%1 never had the keyboard: %2").arg(describe(field), keyboardPlace())};
        if (!row.text.isEmpty() && !type(row.text))
            return {QStringLiteral("the typing reached no window")};
    }
    // The pop-up may be a box of the program's, which shows from the event loop.
    QTest::qWait(10);
    const int opened = alerts.shown();
    if (row.after && !row.after(popup))
        return {QStringLiteral("the change was not made")};
    QTest::qWait(10);
    alerts.closeFrom(opened);
    if (!QTest::qWaitFor([&] { return popup && hasKeyboard(popup->window()); }, outcomeMs))
        return {QStringLiteral("the keyboard did not come back to the pop-up: %1").arg(keyboardPlace())};
    const int before = alerts.shown();
    press(Qt::Key_Escape);
    (void)QTest::qWaitFor([&] { return !popup || !popup->isVisible() || alerts.shown() > before; }, outcomeMs);
    if (alerts.shown() <= before)
        return {popup && popup->isVisible() ? QStringLiteral("Escape neither asked nor closed: %1").arg(keyboardPlace())
                                            : QStringLiteral("Escape closed the pop-up without asking")};
    // The question answered as 取消 answers it: the pop-up stays.
    alerts.closeFrom(before);
    QTest::qWait(0);
    if (!popup || !popup->isVisible())
        return {QStringLiteral("the pop-up closed though the question was answered 取消")};
    return {};
}

bool alertShown(const QString &text)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || !qobject_cast<AlertWidget *>(top))
            continue;
        for (const QLabel *label : top->findChildren<QLabel *>()) {
            if (label->text().contains(text))
                return true;
        }
    }
    return false;
}

NoWorkRow savedRow(const std::function<QWidget *(QWidget *host)> &open, const std::function<bool(QWidget *page)> &ready,
                   const char *field, const char *button, standin::StandinServer &server, const QString &path,
                   const QString &title)
{
    NoWorkRow row;
    row.popup = [open, ready, title](QWidget *host) -> QWidget * {
        QWidget *page = open(host);
        QWidget *popup = framed(host, page, title, QSize(850, 650));
        if (ready && !QTest::qWaitFor([&] { return ready(page); }, outcomeMs))
            return nullptr;
        return popup;
    };
    row.field = [field](QWidget *popup) -> QWidget * { return popup->findChild<QWidget *>(QLatin1String(field)); };
    row.after = [field, button, &server, path](QWidget *popup) {
        // The button nearest the field: a settings window may hold one of the same name per page.
        QAbstractButton *press = nullptr;
        auto *typed = popup->findChild<QWidget *>(QLatin1String(field));
        for (QWidget *at = typed; at && !press; at = at->isWindow() ? nullptr : at->parentWidget())
            press = at->findChild<QAbstractButton *>(QLatin1String(button));
        if (!press)
            return false;
        const int before = server.requestsTo(path).size();
        press->click();
        // The page's wait cover, made by the click, is gone once the save has come back.
        QList<QPointer<QProgressIndicator>> covers;
        for (QProgressIndicator *cover : popup->findChildren<QProgressIndicator *>())
            covers << cover;
        return QTest::qWaitFor(
            [&] {
                return popup && server.requestsTo(path).size() > before
                       && server.answerCount(path) >= server.requestsTo(path).size()
                       && std::none_of(covers.begin(), covers.end(), [](const QPointer<QProgressIndicator> &cover) {
                              return cover && cover->isAnimated();
                          });
            },
            outcomeMs);
    };
    return row;
}

NoWorkRow searchRow(const std::function<QWidget *(QWidget *host)> &open, const char *field, const QString &title)
{
    NoWorkRow row;
    row.popup = [open, title](QWidget *host) { return framed(host, open(host), title, QSize(420, 640)); };
    row.field = [field](QWidget *popup) -> QWidget * { return popup->findChild<QWidget *>(QLatin1String(field)); };
    return row;
}

} // namespace keyboard
