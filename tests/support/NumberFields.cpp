#include "NumberFields.h"
#include "WindowCloser.h"

#include "widgets/controls/NumberInput.h"
#include "widgets/requests/QProgressIndicator.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace numberfields {
namespace {

QString nameOf(const QWidget *widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

bool reachable(const QWidget *widget)
{
    return widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::ClickFocus);
}

// Where the user types next after field: the next field in the focus chain
// that takes a click, of any kind.
QWidget *nextFieldAfter(QWidget *field)
{
    for (QWidget *w = field->nextInFocusChain(); w && w != field; w = w->nextInFocusChain()) {
        if (w->window() != field->window() || !reachable(w))
            continue;
        if (auto *edit = qobject_cast<QLineEdit *>(w); edit && !edit->isReadOnly())
            return w;
        if (auto *text = qobject_cast<QTextEdit *>(w); text && !text->isReadOnly())
            return w;
    }
    return nullptr;
}

QString textOf(QWidget *field)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        return edit->text();
    if (auto *text = qobject_cast<QTextEdit *>(field))
        return text->toPlainText();
    return QString();
}

void clearText(QWidget *field)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->clear();
    else if (auto *text = qobject_cast<QTextEdit *>(field))
        text->clear();
}

void bringIntoView(QWidget *widget)
{
    for (QWidget *w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(w))
            area->ensureWidgetVisible(widget, 10, 10);
    }
}

// Counts the keys typed into one widget (its own or its viewport's).
class KeysArriving : public QObject
{
public:
    explicit KeysArriving(QWidget *field)
    {
        field->installEventFilter(this);
        if (auto *text = qobject_cast<QTextEdit *>(field))
            text->viewport()->installEventFilter(this);
    }
    int digits = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->text() == QLatin1String("5"))
            ++digits;
        return false;
    }
};

struct Attempt
{
    const char *what;
    QString start;
    QString input;
    bool paste;
};

// One refusal: the field starts at start (as the form leaves it after
// setting it), gets input, and must refuse it with its message.
// Whether a wait cover stands over the field's window: it keeps the keys
// off the page (a paste's Ctrl+V too) until the page's request is done.
bool underWaitCover(QWidget *field)
{
    for (QProgressIndicator *spinner : field->window()->findChildren<QProgressIndicator *>()) {
        if (spinner->isVisible())
            return true;
    }
    return false;
}

void refuse(QLineEdit *edit, const NumberRule &rule, const Attempt &attempt)
{
    const QString where = nameOf(edit) + QStringLiteral(", ") + QLatin1String(attempt.what);
    QTRY_VERIFY2(!underWaitCover(edit), qPrintable(where + QStringLiteral(": the page stays covered")));
    // Typed where the keyboard is, as a person types: a form that couples two
    // fields (a total and a unit price) follows the one that has the keyboard.
    // The window may still be on its way to being active on a busy machine.
    QWidget *window = edit->window();
    if (!window->isActiveWindow()) {
        window->activateWindow();
        QTest::qWaitForWindowActive(window, 10000);
    }
    edit->setFocus(Qt::OtherFocusReason);
    QTest::qWaitFor([edit] { return edit->hasFocus(); }, 10000);
    edit->setText(attempt.start);
    edit->end(false);
    // A key of its own (as a user moves to the end): the keys refused after
    // the last attempt's letter or mark are over.
    QTest::keyClick(edit, Qt::Key_End);
    const QString before = edit->text();
    hideRefusal();
    QSignalSpy refused(edit, &QLineEdit::inputRejected);
    if (attempt.paste) {
        // On X the clipboard is the server's: pasted only once it holds the text.
        QGuiApplication::clipboard()->setText(attempt.input);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), attempt.input);
        QTest::keySequence(edit, QKeySequence::Paste);
    } else {
        QTest::keyClicks(edit, attempt.input);
    }
    QVERIFY2(edit->text() == before,
             qPrintable(where + QStringLiteral(": took it, \"") + before + QStringLiteral("\" became \"")
                        + edit->text() + QLatin1Char('"')));
    QVERIFY2(!refused.isEmpty(), qPrintable(where + QStringLiteral(": refused without a word")));
    // A typed key is named before the rule; a paste is said by the rule.
    const QString said = attempt.paste ? rule.hint : refusedTextHint(attempt.input, rule.hint);
    QVERIFY2(shownRefusal() == said,
             qPrintable(where + QStringLiteral(": said \"") + shownRefusal() + QStringLiteral("\", not \"") + said
                        + QLatin1Char('"')));
    // The tip takes no click and no focus, wherever it stands.
    QWidget *tip = shownRefusalTip();
    QVERIFY2(tip && tip->windowFlags().testFlag(Qt::WindowTransparentForInput)
                 && tip->testAttribute(Qt::WA_TransparentForMouseEvents) && tip->focusPolicy() == Qt::NoFocus,
             qPrintable(where + QStringLiteral(": the tip would take a click")));
}

} // namespace

QList<QLineEdit *> fieldsOf(QWidget *root)
{
    QList<QLineEdit *> fields;
    QWidget *window = root->window();
    QWidget *w = window;
    do {
        auto *edit = qobject_cast<QLineEdit *>(w);
        if (edit && edit->validator() && !hasTextLimit(edit) && (edit == root || root->isAncestorOf(edit)) && reachable(edit)
            && !edit->isReadOnly() && !fields.contains(edit))
            fields << edit;
        w = w->nextInFocusChain();
    } while (w && w != window);
    return fields;
}

namespace {

void refuseOnField(QLineEdit *edit)
{
    const NumberRule rule = numberRuleOf(edit);
    QVERIFY2(rule.wholeDigits > 0,
             qPrintable(nameOf(edit) + QStringLiteral(": a validator of its own; set the field up with NumberInput")));
    const QString original = edit->text();
    const QString tooLong(rule.wholeDigits + 1, QLatin1Char('9'));
    const Attempt attempts[] = {
        {"a letter", edit->hasAcceptableInput() ? original : QStringLiteral("1"), QStringLiteral("a"), false},
        {"a point", rule.decimals > 0 ? QStringLiteral("1.5") : QStringLiteral("1"), QStringLiteral("."), false},
        // A telephone number takes a "-" between digits, never first.
        {"a minus sign", rule.dashes ? QString() : QStringLiteral("1"), QStringLiteral("-"), false},
        {"a digit past the limit", rule.largest(), QStringLiteral("9"), false},
        {"a paste too long", QString(), tooLong, true},
    };
    for (const Attempt &attempt : attempts) {
        refuse(edit, rule, attempt);
        if (QTest::currentTestFailed())
            return;
    }
    edit->setText(original);
    hideRefusal();
}

} // namespace

int refuseOnEveryField(QWidget *root)
{
    const QList<QLineEdit *> fields = fieldsOf(root);
    for (QLineEdit *edit : fields) {
        refuseOnField(edit);
        if (QTest::currentTestFailed())
            return 0;
    }
    return fields.size();
}

namespace {

// A field of window the shown refusal tip stands over: the click a user
// aims at it must still reach it.
QWidget *fieldUnderTip(QWidget *window, QWidget *refused)
{
    const QWidget *tip = shownRefusalTip();
    if (!tip)
        return nullptr;
    const QRect tipRect(tip->pos(), tip->size());
    for (QLineEdit *edit : window->findChildren<QLineEdit *>()) {
        if (edit == refused || !reachable(edit) || edit->isReadOnly() || edit->visibleRegion().isEmpty())
            continue;
        if (tipRect.contains(edit->mapToGlobal(edit->rect().center())))
            return edit;
    }
    return nullptr;
}

// One pair: a refusal in edit, then a real click on next (or on the field
// the tip stands over, the one a click is likeliest to miss) and a digit.
void clickMovesOnePair(QLineEdit *edit, QWidget *next)
{
    QWidget *window = edit->window();
    const QString original = edit->text();
    bringIntoView(next);
    bringIntoView(edit);
    // Only a pair the user can see can be clicked.
    const QRect inWindow(window->mapToGlobal(QPoint()), window->size());
    const QPoint nextCentre = next->rect().center();
    if (!next->visibleRegion().contains(nextCentre) || !inWindow.contains(next->mapToGlobal(nextCentre))
        || edit->visibleRegion().isEmpty())
        return;
    edit->setFocus(Qt::MouseFocusReason);
    QVERIFY2(QTest::qWaitFor([edit] { return edit->hasFocus(); }, 10000),
             qPrintable(nameOf(edit) + QStringLiteral(": the field took no focus")));
    // A number in the field first, as a user types one ("3a"): a form
    // may refuse to leave an empty field (an area before its price).
    edit->setText(QStringLiteral("1"));
    edit->end(false);
    // A letter, typed for real: refused, and the tip shows.
    runPointer({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("a")});
    QVERIFY2(QTest::qWaitFor([] { return !shownRefusal().isEmpty(); }, 10000),
             qPrintable(nameOf(edit) + QStringLiteral(": no refusal shown")));
    if (QWidget *covered = fieldUnderTip(window, edit))
        next = covered;
    const QString where = nameOf(edit) + QStringLiteral(" to ") + nameOf(next);
    const QString nextOriginal = textOf(next);
    clearText(next);
    realClickAt(next->mapToGlobal(next->rect().center()));
    QVERIFY2(QTest::qWaitFor([next] { return next->hasFocus(); }, 10000),
             qPrintable(where + QStringLiteral(": the click never reached the next field")));
    // The digit reaches the next field (which may take it, refuse it or
    // rewrite its text by its own rules), not the refused one.
    KeysArriving arriving(next);
    KeysArriving strayed(edit);
    runPointer({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("5")});
    QVERIFY2(QTest::qWaitFor([&arriving] { return arriving.digits > 0; }, 10000),
             qPrintable(where + QStringLiteral(": the digit never reached the next field")));
    // The refused field got no key (its text may still follow the next
    // one's, as a total follows a unit price).
    QVERIFY2(strayed.digits == 0, qPrintable(where + QStringLiteral(": the digit went into the refused field")));
    hideRefusal();
    edit->setText(original);
    if (auto *line = qobject_cast<QLineEdit *>(next))
        line->setText(nextOriginal);
    else if (auto *text = qobject_cast<QTextEdit *>(next))
        text->setPlainText(nextOriginal);
}

bool windowActive(QWidget *window)
{
    window->raise();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window, 10000);
}

} // namespace

bool clickMovesOn(QWidget *root)
{
    if (!realPointerAvailable())
        return false;
    if (!windowActive(root->window())) {
        QTest::qFail("the form's window never became active", __FILE__, __LINE__);
        return true;
    }
    for (QLineEdit *edit : fieldsOf(root)) {
        if (QWidget *next = nextFieldAfter(edit))
            clickMovesOnePair(edit, next);
        if (QTest::currentTestFailed())
            return true;
    }
    return true;
}

bool clickMovesOnTo(QLineEdit *edit, QWidget *next)
{
    if (!realPointerAvailable())
        return false;
    if (!windowActive(edit->window()))
        QTest::qFail("the form's window never became active", __FILE__, __LINE__);
    else
        clickMovesOnePair(edit, next);
    return true;
}

void holdsTextLimit(QWidget *field, int maxChars, const QString &fieldName)
{
    const QString where = nameOf(field);
    const QString hint = textLimitHint(fieldName, maxChars);
    const QString full(maxChars, QChar(0x5B57));
    auto *line = qobject_cast<QLineEdit *>(field);
    auto *text = qobject_cast<QTextEdit *>(field);
    QVERIFY2(line || text, qPrintable(where + QStringLiteral(": neither a line nor a text edit")));
    QWidget *typedInto = line ? static_cast<QWidget *>(line) : text->viewport();
    field->setFocus();
    for (bool paste : {false, true}) {
        hideRefusal();
        if (line) {
            line->setText(paste ? QString() : full);
            line->end(false);
        } else {
            text->setPlainText(paste ? QString() : full);
            text->moveCursor(QTextCursor::End);
        }
        if (paste) {
            QGuiApplication::clipboard()->setText(full + QStringLiteral("字"));
            QTRY_COMPARE(QGuiApplication::clipboard()->text().size(), maxChars + 1);
            QTest::keySequence(line ? static_cast<QWidget *>(line) : text, QKeySequence::Paste);
        } else {
            QTest::keyClicks(typedInto, QStringLiteral("x"));
        }
        const QString now = textOf(field);
        QVERIFY2(paste ? now.size() <= maxChars : now == full,
                 qPrintable(where + QStringLiteral(": took %1 characters").arg(now.size())));
        QVERIFY2(shownRefusal() == hint, qPrintable(where + QStringLiteral(": said \"") + shownRefusal()
                                                    + QStringLiteral("\", not \"") + hint + QLatin1Char('"')));
    }
    clearText(field);
    hideRefusal();
}

namespace {

long long numberOf(const QLineEdit *edit)
{
    return edit->text().toLongLong();
}

bool takes(const QLineEdit *edit)
{
    QString text = edit->text();
    int at = 0;
    return edit->validator() && edit->validator()->validate(text, at) == QValidator::Acceptable;
}

// The two buttons that stand in edit's box with no other line edit, or none.
QList<QAbstractButton *> buttonsBeside(QLineEdit *edit)
{
    QWidget *box = edit->parentWidget();
    for (int level = 0; box && level < 3; ++level, box = box->parentWidget()) {
        if (box->findChildren<QLineEdit *>().size() > 1)
            break;
        QList<QAbstractButton *> buttons;
        for (QAbstractButton *button : box->findChildren<QAbstractButton *>()) {
            if (button->isVisible() && button->isEnabled())
                buttons << button;
        }
        if (buttons.size() == 2)
            return buttons;
        if (buttons.size() > 2)
            break;
    }
    return {};
}

void stepToBounds(QLineEdit *edit, const NumberRule &rule, QAbstractButton *up, QAbstractButton *down)
{
    const QString where = QStringLiteral("%1 (%2)").arg(nameOf(edit), nameOf(edit->window()));
    edit->setText(rule.largest());
    up->click();
    QVERIFY2(takes(edit), qPrintable(where + QStringLiteral(": ▲ from %1 shows %2, which the field does not take")
                                                  .arg(rule.largest(), edit->text())));
    if (rule.sign)
        return;
    edit->setText(QStringLiteral("0"));
    down->click();
    QVERIFY2(takes(edit),
             qPrintable(where + QStringLiteral(": ▼ from 0 shows %1, which the field does not take").arg(edit->text())));
}

} // namespace

int stepEveryPairToItsBounds(QWidget *root)
{
    int stepped = 0;
    for (QLineEdit *edit : root->findChildren<QLineEdit *>()) {
        const NumberRule rule = numberRuleOf(edit);
        if (rule.wholeDigits == 0 || rule.dashes || !edit->isVisible())
            continue;
        const QList<QAbstractButton *> buttons = buttonsBeside(edit);
        if (buttons.isEmpty())
            continue;
        const QString original = edit->text();
        // Which of the two steps up: from a number inside the bounds, one
        // adds one and the other takes one away.
        const QString inside = rule.largest().toLongLong() >= 6 ? QStringLiteral("5") : QStringLiteral("1");
        QAbstractButton *up = nullptr;
        QAbstractButton *down = nullptr;
        for (QAbstractButton *button : buttons) {
            edit->setText(inside);
            button->click();
            if (numberOf(edit) == inside.toLongLong() + 1)
                up = button;
            else if (numberOf(edit) == inside.toLongLong() - 1)
                down = button;
        }
        if (!up || !down) {
            edit->setText(original);
            continue;
        }
        stepToBounds(edit, rule, up, down);
        edit->setText(original);
        hideRefusal();
        if (QTest::currentTestFailed())
            return stepped;
        ++stepped;
    }
    return stepped;
}

void holdText(const TextLimit &text)
{
    auto host = std::make_unique<QWidget>();
    host->setWindowTitle(text.form.name);
    QWidget *root = text.form.open(host.get());
    QVERIFY2(root, qPrintable(text.form.name + QStringLiteral(": did not open")));
    QVERIFY(QTest::qWaitForWindowExposed(root->window(), 10000));
    auto *field = root->findChild<QWidget *>(text.field);
    QVERIFY2(field, qPrintable(text.form.name + QStringLiteral(": no ") + text.field));
    holdsTextLimit(field, text.maxChars, text.fieldName);
}

void hold(const Form &form)
{
    auto host = std::make_unique<QWidget>();
    host->setWindowTitle(form.name);
    QWidget *root = form.open(host.get());
    QVERIFY2(root, qPrintable(form.name + QStringLiteral(": did not open")));
    QWidget *window = root->window();
    if (!window->isVisible())
        window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window, 10000));
    // A form shows its fields once its load came, later on a busy machine.
    QTest::qWaitFor([&] { return fieldsOf(root).size() >= form.minFields; }, 30000);
    const int tried = refuseOnEveryField(root);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(tried >= form.minFields, qPrintable(form.name + QStringLiteral(": only %1 number fields").arg(tried)));
    stepEveryPairToItsBounds(root);
    if (QTest::currentTestFailed())
        return;
    clickMovesOn(root);
    hideRefusal();
}

} // namespace numberfields
