#include "OneSendPerPress.h"

#include "FieldsRead.h"

#include "standin/server/StandinServer.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/popups/Tip.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace onesend {

namespace {

enum Press { Click, Space, Return, Enter, HeldSpace, HeldReturn };

struct Way
{
    QString name;
    QList<Press> presses;   // the first sends, the others come while it is out
};

QList<Way> ways()
{
    return {
        {QStringLiteral("click, then keys"), {Click, Click, Space, Return, Enter, HeldSpace, HeldReturn, Click}},
        {QStringLiteral("Space, then the rest"), {Space, HeldSpace, Return, Enter, Click}},
        {QStringLiteral("Space held"), {HeldSpace, Space, Return, Click}},
        // Only a button that takes Return (a dialog's) is first pressed by it.
        {QStringLiteral("Return held"), {HeldReturn, Space, Enter, Click}},
    };
}

// A menu's entry is clicked or taken by Return; the presses after the first
// pick it again while the request is out.
QList<Way> menuWays()
{
    return {
        {QStringLiteral("menu by mouse"), {Click, Click, Return, Click}},
        {QStringLiteral("menu by Return"), {Return, Return, Click}},
    };
}

// Counts the notices drawn inside pages while it lives.
class TipCounter : public QObject
{
public:
    TipCounter() { qApp->installEventFilter(this); }
    ~TipCounter() override { qApp->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<Tip *>(watched))
            ++shown;
        return false;
    }
};

// Collects the alert boxes instead of running them, and closes them after.
class BoxCounter
{
public:
    BoxCounter()
    {
        AlertWidget::setTestHook([this](AlertWidget *box) { boxes.append(box); });
    }
    ~BoxCounter()
    {
        AlertWidget::setTestHook({});
        closeAll();
    }
    // Closes every box collected so far and forgets them.
    void closeAll()
    {
        for (const QPointer<AlertWidget> &box : qAsConst(boxes)) {
            if (box)
                box->closeWidget();
        }
        boxes.clear();
        confirmed.clear();
    }
    // A box that asks (it has a sure button) rather than tells.
    static bool asks(AlertWidget *box)
    {
        return box && box->findChild<QPushButton *>(QStringLiteral("sureBtn"));
    }

    // Answers every asking box not answered yet as the row says and presses
    // its confirming button; how many.
    int confirmAll()
    {
        int answered = 0;
        for (const QPointer<AlertWidget> &box : qAsConst(boxes)) {
            if (!box || !asks(box) || confirmed.contains(box.data()))
                continue;
            confirmed << box.data();
            if (answer)
                answer(box);
            QPushButton *sure = box->findChild<QPushButton *>(QStringLiteral("sureBtn"));
            if (!confirmText.isEmpty()) {
                for (QPushButton *button : box->findChildren<QPushButton *>()) {
                    if (button->text() == confirmText)
                        sure = button;
                }
            }
            sure->click();
            ++answered;
        }
        return answered;
    }

    std::function<void(AlertWidget *)> answer;
    QString confirmText;

    // The boxes that told something, the asking ones aside.
    int telling() const { return boxes.size() - confirmations(); }
    int confirmations() const { return confirmed.size(); }

    QList<QPointer<AlertWidget>> boxes;
    QList<const AlertWidget *> confirmed;
};

// Lets the held answers go whatever way the run ends.
class HeldPath
{
public:
    HeldPath(standin::StandinServer &server, const QString &path) : m_server(server), m_path(path)
    {
        m_server.holdAnswers(m_path);
    }
    ~HeldPath() { m_server.releaseAnswers(m_path); }

private:
    standin::StandinServer &m_server;
    QString m_path;
};

void holdKey(QWidget *widget, Qt::Key key)
{
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
    QTest::simulateEvent(widget, true, key, Qt::NoModifier, text, false);
    // A held key repeats as pairs of release and press marked as repeats.
    for (int i = 0; i < 5; ++i) {
        QTest::simulateEvent(widget, false, key, Qt::NoModifier, text, true);
        QTest::simulateEvent(widget, true, key, Qt::NoModifier, text, true);
    }
    QTest::simulateEvent(widget, false, key, Qt::NoModifier, text, false);
}



void press(QAbstractButton *button, Press how)
{
    switch (how) {
    case Click:
        clickWhereShown(button);
        break;
    case Space:
        QTest::keyClick(button, Qt::Key_Space);
        break;
    case Return:
        QTest::keyClick(button, Qt::Key_Return);
        break;
    case Enter:
        QTest::keyClick(button, Qt::Key_Enter);
        break;
    case HeldSpace:
        holdKey(button, Qt::Key_Space);
        break;
    case HeldReturn:
        holdKey(button, Qt::Key_Return);
        break;
    }
    // What the press posted (a deferred send, a box) runs before the next.
    QTest::qWait(20);
}

bool takesReturn(QAbstractButton *button)
{
    auto *push = qobject_cast<QPushButton *>(button);
    return push && (push->autoDefault() || push->isDefault());
}

// One way of pressing on a fresh page; the faults found, prefixed with the way.
QStringList runWay(standin::StandinServer &server, const Action &action, const Way &way)
{
    QStringList faults;
    auto fault = [&](const QString &what) { faults << way.name + QStringLiteral(": ") + what; };

    auto host = std::make_unique<QWidget>();
    host->resize(1280, 860);
    host->show();
    if (!QTest::qWaitForWindowExposed(host.get())) {
        fault(QStringLiteral("the host window never showed"));
        return faults;
    }
    // A notice the page shows as it opens comes up without a loop of its
    // own and stays; it is no tip of the press.
    AlertWidget::setTestHook([](AlertWidget *) {});
    QPointer<QWidget> page = action.open(host.get());
    if (!page) {
        fault(QStringLiteral("the page did not open"));
        return faults;
    }
    if (page->isHidden())
        page->show();
    if (action.ready && !QTest::qWaitFor([&] { return page && action.ready(page); }, 15000)) {
        fault(QStringLiteral("the page never became ready"));
        return faults;
    }
    const bool menuRow = bool(action.pick);
    QPointer<QAbstractButton> button = page && !menuRow ? action.button(page) : nullptr;
    if (menuRow) {
        QApplication::setActiveWindow(page->window());
    } else {
        // A row laid out just now shows on the next turn of the event loop.
        QTest::qWaitFor([&] { return !button || (button->isVisible() && button->isEnabled()); }, 10000);
        if (!button || !button->isVisible() || !button->isEnabled()) {
            fault(QStringLiteral("no visible, enabled button to press"));
            delete page.data();
            return faults;
        }
        if (way.presses.first() == HeldReturn && !takesReturn(button)) {
            delete page.data();
            return faults;   // Return presses nothing here: the other ways hold it
        }
        QApplication::setActiveWindow(button->window());
        button->setFocus(Qt::OtherFocusReason);
    }
    // One press of the row's button or menu entry; false when the entry was
    // not there to pick.
    const auto pressRow = [&](Press how) {
        if (!menuRow) {
            press(button, how);
            return true;
        }
        const bool picked = action.pick(page, how == Click ? MenuPress::Mouse : MenuPress::Return);
        // Lets what the pick posted run before the next press; no verdict
        // follows it (the count is taken once the stand-in has it all).
        QTest::qWait(20);
        return picked;
    };

    const int sentBefore = server.requestsTo(action.path).size();
    const int answeredBefore = server.answerCount(action.path);
    BoxCounter boxes;
    boxes.answer = action.answer;
    boxes.confirmText = action.confirmText;
    TipCounter tips;
    std::unique_ptr<QSignalSpy> successes;
    if (action.successSignal) {
        QObject *emitter = action.successFrom ? action.successFrom(page) : page.data();
        if (!emitter) {
            fault(QStringLiteral("nothing to emit the success"));
            delete page.data();
            return faults;
        }
        successes = std::make_unique<QSignalSpy>(emitter, action.successSignal);
    }
    const auto succeeded = [&] { return successes ? successes->size() : 0; };
    const int expectedSuccesses = action.successSignal ? 1 : 0;
    {
        HeldPath held(server, action.path);
        if (!pressRow(way.presses.first())) {
            fault(QStringLiteral("the menu had no entry to pick"));
            delete page.data();
            return faults;
        }
        if (action.confirms && !QTest::qWaitFor([&] { return boxes.confirmAll() > 0; }, 10000)) {
            fault(QStringLiteral("the first press asked nothing"));
            delete page.data();
            return faults;
        }
        // A flow that asks twice (a second question once the first is
        // answered) is answered while the first request is awaited.
        if (!QTest::qWaitFor(
                [&] {
                    if (action.confirms)
                        boxes.confirmAll();
                    return server.requestsTo(action.path).size() > sentBefore;
                },
                10000)) {
            fault(QStringLiteral("the first press sent nothing to %1").arg(action.path));
            delete page.data();
            return faults;
        }
        for (int i = 1; i < way.presses.size() && (button || menuRow) && page; ++i) {
            pressRow(way.presses.at(i));
            boxes.confirmAll();
        }
        // Whatever the presses sent (or asked, once answered) reaches the
        // stand-in before it answers.
        testwaits::arrived(server);
        if (boxes.confirmAll() > 0)
            testwaits::arrived(server);
    }
    const auto sent = [&] { return server.requestsTo(action.path).size() - sentBefore; };
    const auto told = [&] { return boxes.telling() + tips.shown; };
    const bool settled = QTest::qWaitFor(
        [&] {
            return server.answerCount(action.path) - answeredBefore >= sent() && told() >= action.tips
                   && succeeded() >= expectedSuccesses;
        },
        15000);
    // A second outcome would come right behind the first.
    testwaits::settle(&server);
    if (!settled)
        fault(QStringLiteral("what was sent was not all answered and told within 15 s"));
    if (sent() != 1)
        fault(QStringLiteral("%1 requests to %2 instead of one").arg(sent()).arg(action.path));
    if (told() != action.tips) {
        QStringList texts;
        for (const QPointer<AlertWidget> &box : qAsConst(boxes.boxes)) {
            if (box) {
                if (auto *label = box->findChild<QLabel *>(QStringLiteral("contentLabel")))
                    texts << label->text();
            }
        }
        fault(QStringLiteral("%1 boxes and %2 notices instead of %3 (%4)")
                  .arg(boxes.telling())
                  .arg(tips.shown)
                  .arg(action.tips)
                  .arg(texts.join(QStringLiteral(" | "))));
    }
    if (menuRow && boxes.confirmations() > 1)
        fault(QStringLiteral("asked %1 times: the entry started again while its request was out")
                  .arg(boxes.confirmations()));
    if (succeeded() != expectedSuccesses)
        fault(QStringLiteral("success told %1 times instead of once").arg(succeeded()));
    delete page.data();
    return faults;
}

} // namespace

bool noCoverShown(QWidget *page)
{
    for (const QProgressIndicator *cover : page->findChildren<QProgressIndicator *>()) {
        if (cover->isVisible())
            return false;
    }
    return true;
}

void clickWhereShown(QWidget *widget, Qt::MouseButton mouseButton)
{
    QWidget *window = widget->window();
    const QPoint inWindow = widget->mapTo(window, widget->rect().center());
    QWidget *under = window->childAt(inWindow);
    if (!under)
        under = window;
    QTest::mouseClick(under, mouseButton, Qt::NoModifier, under->mapFrom(window, inWindow));
}

QStringList clickWhileHeld(standin::StandinServer &server, const QString &path, QWidget *target)
{
    const QPoint where = target->mapToGlobal(target->rect().center());
    // The target (a pop-up's row) may go with the first click; its window is
    // where the next clicks land while it stays.
    const QPointer<QWidget> window = target->window();
    const auto clickWhereItWas = [window, where] {
        QWidget *under = window ? window->childAt(window->mapFromGlobal(where)) : QApplication::widgetAt(where);
        if (!under)
            under = window;
        if (under)
            QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFromGlobal(where));
    };
    return pressWhileHeld(server, path, [target] { clickWhereShown(target); }, clickWhereItWas);
}

QStringList pressWhileHeld(standin::StandinServer &server, const QString &path, const std::function<void()> &press,
                           const std::function<void()> &again)
{
    QStringList faults;
    const int sentBefore = server.requestsTo(path).size();
    const int answeredBefore = server.answerCount(path);
    const auto sent = [&] { return server.requestsTo(path).size() - sentBefore; };
    {
        HeldPath held(server, path);
        press();
        if (!QTest::qWaitFor([&] { return sent() > 0; }, 10000)) {
            faults << QStringLiteral("the first press sent nothing to %1").arg(path);
            return faults;
        }
        for (int i = 0; i < 2; ++i) {
            (again ? again : press)();
            // The presses come as a user's do, one event-loop turn apart; no
            // verdict follows (the count waits for what reached the stand-in).
            QTest::qWait(20);
        }
        testwaits::arrived(server);
    }
    if (!QTest::qWaitFor([&] { return server.answerCount(path) - answeredBefore >= sent(); }, 15000))
        faults << QStringLiteral("what was sent was not all answered within 15 s");
    // A second request would come right behind the first answer.
    testwaits::settle(&server);
    if (sent() != 1)
        faults << QStringLiteral("%1 requests to %2 instead of one").arg(sent()).arg(path);
    return faults;
}


bool pressMenuAction(QMenu *menu, const QString &text, MenuPress how)
{
    if (!menu)
        return false;
    QAction *target = nullptr;
    for (QAction *entry : menu->actions()) {
        if (entry->text() == text)
            target = entry;
    }
    if (!menu->isVisible())
        menu->popup(menu->pos().isNull() ? QCursor::pos() : menu->pos());
    if (!target || !target->isEnabled() || !target->isVisible()
        || !QTest::qWaitFor([menu] { return menu->isVisible(); }, 10000)) {
        menu->hide();
        return false;
    }
    if (how == MenuPress::Mouse) {
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(target).center());
    } else {
        for (int i = 0; i <= menu->actions().size() && menu->activeAction() != target; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    }
    return true;
}

bool pressMenuAction(QMenu *menu, const QString &text, MenuPress how, const std::function<void()> &open)
{
    if (!menu)
        return false;
    struct Outcome
    {
        bool ran = false;
        bool picked = false;
    };
    auto outcome = std::make_shared<Outcome>();
    QTimer::singleShot(0, menu, [menu, text, how, outcome] {
        outcome->picked = pressMenuAction(menu, text, how);
        outcome->ran = true;
    });
    open();
    QTest::qWaitFor([outcome] { return outcome->ran; }, 10000);
    return outcome->picked;
}

bool pressMenuAction(QComboBox *box, const QString &text, MenuPress how)
{
    const int row = box && box->isVisible() ? box->findText(text, Qt::MatchExactly) : -1;
    if (row < 0)
        return false;
    const QModelIndex entry = box->model()->index(row, box->modelColumn());
    if (!(entry.flags() & Qt::ItemIsEnabled))
        return false;
    box->showPopup();
    QAbstractItemView *list = box->view();
    if (!QTest::qWaitFor([list] { return list->isVisible(); }, 10000))
        return false;
    // A release this soon after the list opened is taken for the end of the
    // click that opened it.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    if (how == MenuPress::Mouse) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(entry).center());
    } else {
        for (int i = 0; i <= box->count() && list->currentIndex().row() != row; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    }
    return true;
}

bool pressMenuAction(const std::function<void()> &open, const std::function<bool(QAction *)> &isEntry, MenuPress how)
{
    // A menu run by exec() opens inside open(): the entry is picked from a
    // timer, which runs in the menu's own loop as well.
    bool picked = false;
    int tries = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) {
            if (++tries > 100)
                poll.stop();   // covered: no menu opened
            return;
        }
        poll.stop();
        QAction *entry = nullptr;
        for (QAction *candidate : menu->actions()) {
            if (candidate->isEnabled() && candidate->isVisible() && isEntry(candidate))
                entry = candidate;
        }
        if (!entry) {
            menu->close();
            return;
        }
        picked = true;
        if (how == MenuPress::Mouse) {
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entry).center());
            return;
        }
        for (int step = 0; step <= menu->actions().size() && menu->activeAction() != entry; ++step)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    poll.start();
    open();
    if (!QTest::qWaitFor([&] { return !poll.isActive(); }, 5000))
        poll.stop();
    return picked;
}

bool pressMenuAction(QWidget *target, const QString &text, MenuPress how)
{
    return pressMenuAction([target] { clickWhereShown(target, Qt::RightButton); },
                           [&text](QAction *candidate) { return candidate->text() == text; }, how);
}

std::function<bool(QWidget *page, MenuPress how)> boxEntry(const char *boxName, const QString &text)
{
    return [boxName, text](QWidget *page, MenuPress how) {
        return pressMenuAction(child<QComboBox>(page, boxName), text, how);
    };
}

QStringList pressWays()
{
    QStringList names;
    for (const Way &way : ways())
        names << way.name;
    return names;
}

QStringList sendOnce(standin::StandinServer &server, const Action &given)
{
    Action action = given;
    if (!action.pick && action.menuTarget) {
        const auto target = action.menuTarget;
        const QString text = action.menuText;
        action.pick = [target, text](QWidget *page, MenuPress how) {
            QPointer<QWidget> widget = page ? target(page) : nullptr;
            // A row laid out just now shows on the next turn of the event loop.
            QTest::qWaitFor([&] { return !widget || widget->isVisible(); }, 10000);
            return widget && widget->isVisible() && pressMenuAction(widget, text, how);
        };
    } else if (!action.pick && action.menuAction) {
        const auto opener = action.menuAction;
        action.pick = [opener](QWidget *page, MenuPress how) {
            QPointer<QAction> entry;
            return pressMenuAction([&] { entry = page ? opener(page) : nullptr; },
                                   [&entry](QAction *candidate) { return entry && candidate == entry; }, how);
        };
    }
    QStringList faults;
    const int firstRequest = server.requestCount();
    for (const Way &way : action.pick ? menuWays() : ways()) {
        const QStringList found = runWay(server, action, way);
        for (const QString &line : found)
            qWarning("%s: %s", qPrintable(action.name), qPrintable(line));
        faults << found;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    for (const QString &line : fieldsread::faultsSince(server, firstRequest)) {
        qWarning("%s: %s", qPrintable(action.name), qPrintable(line));
        faults << line;
    }
    return faults;
}

} // namespace onesend
