#include "TypedWork.h"

#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/popups/AlertWidget.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QGuiApplication>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPair>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

namespace {

const char typedFrom[] = "typedWorkFrom";      // the value before the user's change
const char typedTo[] = "typedWorkTo";          // the value the user's change left
const char beforeKey[] = "typedWorkBeforeKey"; // the value before the input on its way
const char keyOnWay[] = "typedWorkKeyOnWay";   // a typing key is being handled (text boxes)
const char watched[] = "typedWorkWatched";
const char choiceWatched[] = "typedWorkChoiceWatched";
const char pageMark[] = "typedWorkOfPage";
const char filterMark[] = "typedWorkIsFilter"; // a field or area that only filters a list
const char listValue[] = "typedWorkListValue"; // what a list of the user's own controls holds
const char closeMark[] = "popupCloseButton";    // a page's button that closes its window
const char asksOnClose[] = "typedWorkAsksOnClose"; // a window whose × asks as Escape does

// The window the user's input being handled now went to: a list changed
// meanwhile is changed by the user.
QPointer<QWidget> inputWindow;
// The button whose press (by the mouse, a key, Return in a field that
// presses it, a click() of the program's) is being handled: from pressed
// until the event loop runs again after its release, so through clicked.
// A write sent meanwhile by a saving button is the user's save.
QPointer<QAbstractButton> pressedButton;
const char pressWatched[] = "typedWorkPressWatched";

void watchPress(QAbstractButton *button)
{
    if (button->property(pressWatched).toBool())
        return;
    button->setProperty(pressWatched, true);
    QObject::connect(button, &QAbstractButton::pressed, button, [button] { pressedButton = button; });
    QObject::connect(button, &QAbstractButton::released, button, [button] {
        QPointer<QAbstractButton> guard(button);
        QTimer::singleShot(0, qApp, [guard] {
            if (pressedButton == guard)
                pressedButton = nullptr;
        });
    });
}

// The field or box whose change by the user is being handled now: a list
// loaded meanwhile is loaded because of it.
QPointer<QWidget> changeOnWay;
int listReloads = 0;

void setChangeOnWay(QWidget *widget)
{
    changeOnWay = widget;
    QPointer<QWidget> guard(widget);
    // Handled before the event loop runs again; a load answered later is
    // no longer the user's change.
    QTimer::singleShot(0, qApp, [guard] {
        if (changeOnWay == guard)
            changeOnWay = nullptr;
    });
}

void noteUserInput(QWidget *receiver)
{
    if (inputWindow == receiver->window())
        return;   // its end is on its way
    inputWindow = receiver->window();
    QPointer<QWidget> guard(inputWindow);
    // As the change on its way: the user's until the event loop runs again.
    QTimer::singleShot(0, qApp, [guard] {
        if (inputWindow == guard)
            inputWindow = nullptr;
    });
}

// Whether the user's input being handled went to list's window or to a
// window opened over it (the entry pop-up whose 确定 adds a chip). A list
// not shown is filled by the program: the user cannot reach it.
bool changedByUser(const QWidget *list)
{
    if (!inputWindow || !list->isVisible())
        return false;
    const QWidget *target = list->window();
    QWidget *at = inputWindow;
    for (int depth = 0; at && depth < 8; ++depth) {
        if (at == target)
            return true;
        at = at->parentWidget() ? at->parentWidget()->window() : keyboardOpenerOf(at);
    }
    return false;
}

// The widget that holds the text a key event to receiver edits: the line
// edit of a spin box or an editable drop-down, the text box itself.
QWidget *editedField(QObject *receiver)
{
    if (auto *line = qobject_cast<QLineEdit *>(receiver))
        return line->isReadOnly() ? nullptr : line;
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(receiver)) {
        auto *line = spin->isReadOnly() ? nullptr : spin->findChild<QLineEdit *>();
        return line && !line->isReadOnly() ? line : nullptr;
    }
    if (auto *combo = qobject_cast<QComboBox *>(receiver)) {
        QLineEdit *line = combo->isEditable() ? combo->lineEdit() : nullptr;
        return line && !line->isReadOnly() ? line : nullptr;
    }
    if (auto *text = qobject_cast<QTextEdit *>(receiver))
        return text->isReadOnly() ? nullptr : text;
    if (auto *plain = qobject_cast<QPlainTextEdit *>(receiver))
        return plain->isReadOnly() ? nullptr : plain;
    return nullptr;
}

// The choice an input event to receiver works: a drop-down (also through
// its text field or its list, a window of its own over it), a spin box, a
// tick box or radio.
QWidget *choiceOf(QObject *receiver)
{
    if (!receiver->isWidgetType())
        return nullptr;
    QWidget *at = static_cast<QWidget *>(receiver);
    for (int depth = 0; at && depth < 5; ++depth) {
        if (qobject_cast<QComboBox *>(at) || qobject_cast<QAbstractSpinBox *>(at))
            return at;
        // A checkable push or tool button is a page's tab or a view's
        // switch more often than a value of the form.
        if (qobject_cast<QCheckBox *>(at) || qobject_cast<QRadioButton *>(at))
            return static_cast<QAbstractButton *>(at)->isCheckable() ? at : nullptr;
        if (qobject_cast<QAbstractButton *>(at))
            return nullptr;
        QWidget *up = at->parentWidget();
        const bool part = qobject_cast<QLineEdit *>(at) || qobject_cast<QAbstractItemView *>(at)
                          || qobject_cast<QAbstractItemView *>(up) || (at->isWindow() && qobject_cast<QComboBox *>(up));
        if (!part)
            return nullptr;
        at = up;
    }
    return nullptr;
}

// What a field or choice holds, as one text to compare.
QString valueOf(const QWidget *widget)
{
    const QVariant list = widget->property(listValue);
    if (list.isValid())
        return list.toString();
    if (auto *line = qobject_cast<const QLineEdit *>(widget))
        return line->text();
    if (auto *text = qobject_cast<const QTextEdit *>(widget))
        return text->toPlainText();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return plain->toPlainText();
    if (auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->currentText(); // a caption set by text lines up its item on leaving
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
        return spin->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->isCheckable() ? QString(button->isChecked() ? QLatin1Char('1') : QLatin1Char('0')) : button->text();
    return QString();
}

// The radios that one click or arrow moves between: the button's exclusive
// group, or its exclusive siblings.
QList<QAbstractButton *> exclusiveSiblings(QAbstractButton *button)
{
    QList<QAbstractButton *> buttons;
    if (QButtonGroup *group = button->group()) {
        if (group->exclusive())
            buttons = group->buttons();
    } else if (button->autoExclusive() && button->parentWidget()) {
        const auto children = button->parentWidget()->findChildren<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
        for (QAbstractButton *child : children) {
            if (child->autoExclusive() && child->isCheckable() && !child->group())
                buttons << child;
        }
    }
    buttons.removeAll(button);
    return buttons;
}

// The user's change has changed field: the value before it is kept from
// the first such change on, unless the program replaced the value since.
void noteTyping(QWidget *field)
{
    const QVariant before = field->property(beforeKey);
    const QVariant last = field->property(typedTo);
    if (!field->property(typedFrom).isValid() || !before.isValid() || before != last)
        field->setProperty(typedFrom, before.isValid() ? before : QVariant(QString()));
    field->setProperty(typedTo, valueOf(field));
}

// Keys that step, confirm or leave rather than type; what the program does
// on them (the next step of a panel) is its own.
bool typesText(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        return true;
    }
}

void watch(QWidget *field)
{
    if (field->property(watched).toBool())
        return;
    field->setProperty(watched, true);
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        // Only the user's edits: setText() does not send it.
        QObject::connect(line, &QLineEdit::textEdited, line, [line] { noteTyping(line); });
        return;
    }
    // A text box has no signal for the user's edits alone: a change while a
    // typing key of its own is being handled is one.
    const auto changed = [field] {
        if (field->property(keyOnWay).toBool())
            noteTyping(field);
    };
    if (auto *text = qobject_cast<QTextEdit *>(field))
        QObject::connect(text, &QTextEdit::textChanged, text, changed);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        QObject::connect(plain, &QPlainTextEdit::textChanged, plain, changed);
}

// The user's choices: a drop-down's activated (which setCurrentIndex does
// not send), a button's clicked, a spin box's change, each while the user's
// input to it is on its way.
void watchChoice(QWidget *choice)
{
    if (choice->property(choiceWatched).toBool())
        return;
    choice->setProperty(choiceWatched, true);
    if (auto *combo = qobject_cast<QComboBox *>(choice)) {
        QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), combo, [combo] {
            if (changeOnWay == combo)
                noteTyping(combo);
        });
    } else if (auto *button = qobject_cast<QAbstractButton *>(choice)) {
        QObject::connect(button, &QAbstractButton::clicked, button, [button] {
            // A click() of the program's (a page following its parent tick)
            // is not the user's; an arrow on a radio clicks its neighbour.
            if (changeOnWay != button && !exclusiveSiblings(button).contains(qobject_cast<QAbstractButton *>(changeOnWay.data())))
                return;
            noteTyping(button);
            // The radio that went off is changed as much as the one that came on.
            for (QAbstractButton *sibling : exclusiveSiblings(button))
                noteTyping(sibling);
        });
    } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(choice)) {
        if (auto *line = spin->findChild<QLineEdit *>()) {
            QObject::connect(line, &QLineEdit::textChanged, spin, [spin] {
                if (changeOnWay == spin)
                    noteTyping(spin);
            });
        }
    }
}

void noteBefore(QWidget *choice)
{
    choice->setProperty(beforeKey, valueOf(choice));
    if (auto *button = qobject_cast<QAbstractButton *>(choice)) {
        for (QAbstractButton *sibling : exclusiveSiblings(button)) {
            watchChoice(sibling);
            sibling->setProperty(beforeKey, valueOf(sibling));
        }
    }
}

bool isUserInput(const QObject *receiver, QEvent::Type type)
{
    switch (type) {
    // A drop-down's list takes Return before its key press arrives.
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    case QEvent::Timer:
        // A spin box's arrow held down steps on its timer.
        return QGuiApplication::mouseButtons() != Qt::NoButton && qobject_cast<const QAbstractSpinBox *>(receiver);
    default:
        return false;
    }
}

// The window whose × button is, when that window asks before its × drops
// typed work; else null.
QWidget *windowClosedBy(QAbstractButton *button)
{
    QWidget *window = button->window();
    if (!window->property(asksOnClose).toBool() || windowCloseButton(window) != button)
        return nullptr;
    QString text = button->text().trimmed();
    if (!text.isEmpty() && text != QStringLiteral("×") && text != QStringLiteral("✕")
        && text.compare(QLatin1String("x"), Qt::CaseInsensitive) != 0)
        return nullptr;
    return window;
}

// A press of a × over typed work goes no further: the question asks, and
// 确定 clicks the × as the press would have.
bool askedBeforePress(QAbstractButton *button)
{
    QWidget *window = windowClosedBy(button);
    if (!window || !holdsTypedWork(window))
        return false;
    if (pressedButton == button)
        pressedButton = nullptr;
    QPointer<QAbstractButton> guard(button);
    dropTypedWorkAfterAsking(window, [guard] {
        if (guard)
            guard->click();
    });
    return true;
}

// Whether event, a release on button, clicks it: the button's own rule.
bool releaseClicks(const QAbstractButton *button, const QEvent *event)
{
    if (!button->isDown())
        return false;
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        return mouse->button() == Qt::LeftButton && button->rect().contains(mouse->pos());
    }
    const auto *key = static_cast<const QKeyEvent *>(event);
    return key->key() == Qt::Key_Space && !key->isAutoRepeat();
}

class TypingWatch : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Polish || type == QEvent::Show) {
            if (auto *button = qobject_cast<QAbstractButton *>(receiver))
                watchPress(button);
            return false;
        }
        if (!receiver->isWidgetType() || !isUserInput(receiver, type))
            return false;
        if (type == QEvent::MouseButtonRelease || type == QEvent::KeyRelease) {
            auto *button = qobject_cast<QAbstractButton *>(receiver);
            // Up again without a click: the release goes on to the button,
            // which then clicks nothing.
            if (button && releaseClicks(button, event) && askedBeforePress(button))
                button->setDown(false);
        }
        noteUserInput(static_cast<QWidget *>(receiver));
        if (type == QEvent::KeyPress || type == QEvent::InputMethod)
            noteTextInput(receiver, event);
        if (QWidget *choice = choiceOf(receiver)) {
            watchChoice(choice);
            noteBefore(choice);
            setChangeOnWay(choice);
        }
        return false;
    }

private:
    static void noteTextInput(QObject *receiver, QEvent *event)
    {
        QWidget *field = editedField(receiver);
        if (!field)
            return;
        watch(field);
        field->setProperty(beforeKey, valueOf(field));
        setChangeOnWay(field);
        const bool typing = event->type() == QEvent::InputMethod || typesText(static_cast<QKeyEvent *>(event));
        if (typing && !qobject_cast<QLineEdit *>(field) && !field->property(keyOnWay).toBool()) {
            field->setProperty(keyOnWay, true);
            // Handled before the event loop runs again.
            QPointer<QWidget> guard(field);
            QTimer::singleShot(0, field, [guard] {
                if (guard)
                    guard->setProperty(keyOnWay, false);
            });
        }
    }
};

// Whether widget or an area around it in its window only filters a list.
bool isFilter(const QWidget *widget)
{
    for (const QWidget *at = widget; at; at = at->isWindow() ? nullptr : at->parentWidget()) {
        if (at->property(filterMark).toBool())
            return true;
    }
    return false;
}

bool fieldHoldsTypedWork(const QWidget *field)
{
    const QVariant to = field->property(typedTo);
    if (!to.isValid())
        return false;
    const QString now = valueOf(field);
    return now == to.toString() && now != field->property(typedFrom).toString();
}

} // namespace

void installTypingWatch()
{
    static QPointer<TypingWatch> filter;
    if (filter || !qApp)
        return;
    filter = new TypingWatch(qApp);
    qApp->installEventFilter(filter);
}

bool holdsTypedWork(const QWidget *window)
{
    if (!window)
        return false;
    const auto widgets = window->findChildren<QWidget *>();
    for (const QWidget *widget : widgets) {
        // A pop-up opened from the page is a window of its own, and asks for itself.
        if (widget->window() != window)
            continue;
        if ((widget->property(pageMark).toBool() || fieldHoldsTypedWork(widget)) && !isFilter(widget))
            return true;
    }
    return false;
}

void markAsFilter(QWidget *fieldOrArea)
{
    if (fieldOrArea)
        fieldOrArea->setProperty(filterMark, true);
}

void markTypedWorkSaved(QWidget *scope)
{
    if (!scope)
        return;
    QList<QWidget *> widgets = scope->findChildren<QWidget *>();
    widgets.prepend(scope);
    for (QWidget *widget : qAsConst(widgets)) {
        if (widget->property(pageMark).toBool())
            widget->setProperty(pageMark, false);
        if (!widget->property(typedTo).isValid())
            continue;
        // The saved value is what the field held before any change from now on.
        const QString now = valueOf(widget);
        widget->setProperty(typedFrom, now);
        widget->setProperty(typedTo, now);
    }
}

std::function<void()> typedWorkBeingSaved(QWidget *scope)
{
    if (!scope)
        return [] {};
    QList<QPair<QPointer<QWidget>, QString>> held;
    QList<QPointer<QWidget>> marked;
    QList<QWidget *> widgets = scope->findChildren<QWidget *>();
    widgets.prepend(scope);
    for (QWidget *widget : qAsConst(widgets)) {
        if (widget->property(pageMark).toBool())
            marked << widget;
        // Every value, noted as work or not yet: the choice whose click sends
        // the save is noted after the page has heard the click.
        held << qMakePair(QPointer<QWidget>(widget), valueOf(widget));
    }
    return [held, marked] {
        for (const QPointer<QWidget> &page : marked) {
            if (page)
                page->setProperty(pageMark, false);
        }
        // What was typed after the save went out is not stored by it.
        for (const auto &field : held) {
            if (!field.first || !field.first->property(typedTo).isValid() || valueOf(field.first) != field.second)
                continue;
            field.first->setProperty(typedFrom, field.second);
            field.first->setProperty(typedTo, field.second);
        }
    };
}

bool userSaves(const QWidget *page)
{
    // A button of the page's own window: the 确定 of a question asked over
    // it (删除?) stores nothing typed in the page.
    QAbstractButton *button = pressedButton;
    if (!button || !page || button->isCheckable() || button->window() != page->window())
        return false;
    QString text = button->text();
    text.remove(QLatin1Char(' '));
    text.remove(QChar(0x3000));
    static const char *const saving[] = {"保存", "应用", "提交", "确定", "确认", "完成", "发布", "绑定", "编辑保存"};
    for (const char *word : saving) {
        if (text.startsWith(QString::fromUtf8(word)))
            return true;
    }
    return false;
}

QWidget *choiceBeingPressed(const QWidget *page)
{
    QAbstractButton *button = pressedButton;
    if (!button || !page || !button->isCheckable() || button->window() != page->window())
        return nullptr;
    return button;
}

void noteListValue(QWidget *list, const QString &value)
{
    if (!list)
        return;
    const QVariant was = list->property(listValue);
    list->setProperty(listValue, value);
    if (!changedByUser(list))
        return;
    list->setProperty(beforeKey, was.isValid() ? was.toString() : QString());
    noteTyping(list);
}

void markTypedWork(QWidget *page, bool typed)
{
    if (page)
        page->setProperty(pageMark, typed);
}

void handOverChosen(QWidget *chooser, const std::function<void()> &handOver)
{
    QPointer<QWidget> form;
    if (chooser) {
        // The chooser's window (its pop-up) was opened from the form it fills.
        QWidget *window = chooser->window();
        form = window->parentWidget() ? window->parentWidget() : keyboardOpenerOf(window);
    }
    const int reloadsBefore = listReloads;
    handOver();
    if (form && listReloads == reloadsBefore)
        markTypedWork(form, true);
}

void noteListReload()
{
    ++listReloads;
    QWidget *field = changeOnWay;
    if (!field)
        return;
    // Only a change of its value: Return in a form's field that saves and
    // loads the list again leaves the field a field.
    const QVariant before = field->property(beforeKey);
    if (before.isValid() && before.toString() != valueOf(field))
        markAsFilter(field);
}

void dropTypedWorkAfterAsking(QWidget *window, const std::function<void()> &drop)
{
    if (!holdsTypedWork(window)) {
        drop();
        return;
    }
    auto *alert = new AlertWidget(window);
    QPointer<QWidget> guard(window);
    QObject::connect(alert, &AlertWidget::sureClick, window, [guard, drop] {
        if (guard)
            drop();
    });
    alert->showMessage(QStringLiteral("内容尚未保存，确定要关闭吗？"), 2, 1);
}

void markClosesWindow(QAbstractButton *button)
{
    if (button)
        button->setProperty(closeMark, true);
}

QAbstractButton *windowCloseButton(const QWidget *window)
{
    if (!window)
        return nullptr;
    const auto buttons = window->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        // A pop-up opened from the page is a window of its own.
        if (button->window() != window || !button->isVisible())
            continue;
        if (button->objectName() == QLatin1String("closeBtn") || button->property(closeMark).toBool())
            return button;
    }
    return nullptr;
}

void askBeforeClosingByButton(QWidget *window)
{
    if (!window)
        return;
    window->setProperty(asksOnClose, true);
    installTypingWatch();
}

void pressAsUser(QAbstractButton *button)
{
    if (button && !askedBeforePress(button))
        button->click();
}
