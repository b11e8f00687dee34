#include "TypedWork.h"

#include "widgets/kit/AlertWidget.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

namespace {

const char typedFrom[] = "typedWorkFrom";      // the text before the user's typing
const char typedTo[] = "typedWorkTo";          // the text the user's typing left
const char beforeKey[] = "typedWorkBeforeKey"; // the text before the key on its way
const char keyOnWay[] = "typedWorkKeyOnWay";   // a typing key is being handled (text boxes)
const char watched[] = "typedWorkWatched";
const char pageMark[] = "typedWorkOfPage";
const char filterMark[] = "typedWorkIsFilter"; // a field or area that only filters a list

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

QString textOf(const QWidget *field)
{
    if (auto *line = qobject_cast<const QLineEdit *>(field))
        return line->text();
    if (auto *text = qobject_cast<const QTextEdit *>(field))
        return text->toPlainText();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(field))
        return plain->toPlainText();
    return QString();
}

// The user's typing has changed field: the text before it is kept from the
// first such change on, unless the program replaced the text since.
void noteTyping(QWidget *field)
{
    const QVariant before = field->property(beforeKey);
    const QVariant last = field->property(typedTo);
    if (!field->property(typedFrom).isValid() || !before.isValid() || before != last)
        field->setProperty(typedFrom, before.isValid() ? before : QVariant(QString()));
    field->setProperty(typedTo, textOf(field));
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

class TypingWatch : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::InputMethod)
            return false;
        if (!receiver->isWidgetType())
            return false;
        QWidget *field = editedField(receiver);
        if (!field)
            return false;
        watch(field);
        field->setProperty(beforeKey, textOf(field));
        const bool typing = type == QEvent::InputMethod || typesText(static_cast<QKeyEvent *>(event));
        if (typing && !qobject_cast<QLineEdit *>(field) && !field->property(keyOnWay).toBool()) {
            field->setProperty(keyOnWay, true);
            // Handled before the event loop runs again.
            QPointer<QWidget> guard(field);
            QTimer::singleShot(0, field, [guard] {
                if (guard)
                    guard->setProperty(keyOnWay, false);
            });
        }
        return false;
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
    const QString now = textOf(field);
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
        // The saved text is what the field held before any typing from now on.
        const QString now = textOf(widget);
        widget->setProperty(typedFrom, now);
        widget->setProperty(typedTo, now);
    }
}

void markTypedWork(QWidget *page, bool typed)
{
    if (page)
        page->setProperty(pageMark, typed);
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
