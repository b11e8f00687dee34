#include "NumberInput.h"

#include <QSignalBlocker>

#include "core/FieldRules.h"
#include "widgets/keyboard/TypedWork.h"
#include "widgets/keyboard/WindowKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegExp>
#include <QRegExpValidator>
#include <QScreen>
#include <QStyle>
#include <QTextEdit>
#include <QTextCursor>
#include <QTimer>
#include <QValidator>
#include <QWindow>

#include <memory>

namespace {

QString refusalTipStyle()
{
    return QStringLiteral("QLabel{background-color:rgb(255,251,230);color:rgb(51,51,51);"
                          "border:1px solid rgb(230,162,60);padding:2px 6px;font-size:12px;}");
}

// The tip of a refusal. A tool tip of Qt's own stood over the field below and
// took the click meant for it (on X11 that click only closed the tip), so the
// next digits went into the refused field: this one takes no input at all and
// stands where it covers no other field.
class RefusalTip : public QLabel
{
public:
    explicit RefusalTip(QWidget *field)
        : QLabel(field, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput
                            | Qt::WindowDoesNotAcceptFocus)
        , m_field(field)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setTextFormat(Qt::PlainText);
        setStyleSheet(refusalTipStyle());
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, this, &QWidget::hide);
        field->installEventFilter(this);
        // A late word stands until the user mends what it is about.
        if (auto *line = qobject_cast<QLineEdit *>(field))
            QObject::connect(line, &QLineEdit::textEdited, this, [this] {
                if (m_late)
                    hide();
            });
    }

    // late: a word about a field the user has left (a server's check come
    // after the keyboard went on), which its leaving must not take away.
    void say(const QString &text, bool late = false)
    {
        if (s_shown && s_shown != this)
            s_shown->hide();
        s_shown = this;
        m_late = late;
        m_timer.setInterval(late ? 10000 : 6000);
        setText(text);
        adjustSize();
        move(placeFor(size()));
        show();
        // On X11 the flag given at construction never reached the shown
        // window: where no place was free the tip stood over a field and took
        // the click meant for it. Set again on the shown window, it holds.
        if (QWindow *native = windowHandle()) {
            native->setFlag(Qt::WindowTransparentForInput, false);
            native->setFlag(Qt::WindowTransparentForInput, true);
        }
        raise();
        m_timer.start();
    }

    static QPointer<RefusalTip> s_shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_field
            && ((event->type() == QEvent::FocusOut && !m_late) || event->type() == QEvent::Hide
                || event->type() == QEvent::WindowDeactivate))
            hide();
        return false;
    }

private:
    // Where a user could click or type: another field, a button, a list.
    static bool takesClicks(const QWidget *widget)
    {
        return (widget->focusPolicy() & Qt::ClickFocus) || qobject_cast<const QAbstractButton *>(widget)
               || qobject_cast<const QComboBox *>(widget);
    }

    // The part of the screen the tip may take: the window it tips, so that a
    // tip never stands half outside a pop-up; for a pop-up drawn with a
    // shadow round it, its panel inside the shadow.
    QRect boundsOf() const
    {
        QWidget *window = m_field->window();
        QWidget *panel = window;
        if (window->testAttribute(Qt::WA_TranslucentBackground)) {
            for (QWidget *up = m_field; up && up != window; up = up->parentWidget())
                panel = up->parentWidget() == window ? up : panel;
        }
        QRect bounds(panel->mapToGlobal(QPoint()), panel->size());
        if (const QScreen *screen = m_field->screen())
            bounds &= screen->availableGeometry();
        return bounds;
    }

    // Where a line shows its text, or its placeholder while empty: a tip
    // that has to stand over the line keeps clear of it where it can, so
    // that the line still says what it holds or asks for.
    static QRect shownTextOf(const QLineEdit *edit)
    {
        const QString shown = edit->text().isEmpty() ? edit->placeholderText() : edit->displayText();
        if (shown.isEmpty())
            return QRect();
        const QMargins margins = edit->textMargins();
        const QRect inside = edit->contentsRect().marginsRemoved(margins);
        // A few pixels for the frame's own padding, which the style keeps.
        const int width = qMin(inside.width(), edit->fontMetrics().horizontalAdvance(shown) + 8);
        int left = inside.left();
        const Qt::Alignment alignment = QStyle::visualAlignment(edit->layoutDirection(), edit->alignment());
        if (alignment & Qt::AlignRight)
            left = inside.right() + 1 - width;
        else if (alignment & Qt::AlignHCenter)
            left = inside.left() + (inside.width() - width) / 2;
        return QRect(edit->mapToGlobal(QPoint(left, 0)), QSize(width, edit->height()));
    }

    QPoint placeFor(const QSize &size) const
    {
        QWidget *window = m_field->window();
        const QRect field(m_field->mapToGlobal(QPoint()), m_field->size());
        // Captions and titles are spared before fields: a tip over a
        // pop-up's title hid what the dialog was for while the user typed,
        // whereas one over the next field takes no click and goes the
        // moment the keyboard moves there.
        QVector<QRect> taken;
        QVector<QRect> captions;
        QVector<QRect> texts;
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            if (widget == m_field || !widget->isVisible() || widget->isAncestorOf(m_field)
                || m_field->isAncestorOf(widget) || widget->isWindow())
                continue;
            if (const auto *line = qobject_cast<const QLineEdit *>(widget)) {
                const QRect text = shownTextOf(line);
                if (!text.isEmpty())
                    texts << text;
            }
            const auto *label = qobject_cast<const QLabel *>(widget);
            const bool caption = label && !label->text().isEmpty();
            if (!caption && !takesClicks(widget))
                continue;
            const QRect seen = widget->visibleRegion().boundingRect();
            if (seen.isEmpty())
                continue;
            const QRect shown(widget->mapToGlobal(seen.topLeft()), seen.size());
            (caption ? captions : taken) << shown;
            // A button or a drop-down is all face: over any part of it the
            // tip hides what it says.
            if (!caption && !qobject_cast<const QLineEdit *>(widget) && !qobject_cast<const QTextEdit *>(widget))
                texts << shown;
        }
        const QRect bounds = boundsOf();
        const int gap = 4;
        // Above and below, at the field's left edge or ending at its right
        // one, so that a long tip at a field near the window's edge fits.
        const int endingRight = field.right() + 1 - size.width();
        QVector<QPoint> places{
            {field.right() + gap, field.center().y() - size.height() / 2},   // beside
            {field.left(), field.top() - size.height() - gap / 2},           // above
            {endingRight, field.top() - size.height() - gap / 2},
            {field.left(), field.bottom() + gap / 2},                        // below
            {endingRight, field.bottom() + gap / 2},
            {field.left() - size.width() - gap, field.center().y() - size.height() / 2},
        };
        // Above and below, also just after the text of a line the tip would
        // stand over: in rows packed as tightly as the registration's, that
        // is where the line above or below still reads whole.
        for (const int y : {places.at(1).y(), places.at(3).y()}) {
            const QRect row(bounds.left(), y, bounds.width(), size.height());
            for (const QRect &text : qAsConst(texts)) {
                if (text.intersects(row))
                    places.append({text.right() + 1 + gap, y});
            }
        }
        const QVector<QRect> takenOrCaptions = taken + captions;
        const QVector<QRect> captionsOrTexts = captions + texts;
        for (const QVector<QRect> *avoided : {&takenOrCaptions, &captionsOrTexts,
                                              static_cast<const QVector<QRect> *>(&captions),
                                              static_cast<const QVector<QRect> *>(&taken)}) {
            for (const QPoint &place : places) {
                const QRect tip(place, size);
                if (!bounds.contains(tip))
                    continue;
                bool free = true;
                for (const QRect &other : *avoided)
                    free = free && !other.intersects(tip);
                if (free)
                    return place;
            }
        }
        // Nowhere free: below, where the tip still takes no click, moved
        // inside the window where it would stand past its edge.
        QPoint below = places.at(3);
        below.setX(qMax(bounds.left(), qMin(below.x(), bounds.right() + 1 - size.width())));
        if (below.y() + size.height() > bounds.bottom() + 1)
            below.setY(places.at(1).y());
        return below;
    }

    QWidget *m_field;
    QTimer m_timer;
    bool m_late = false;
};

QPointer<RefusalTip> RefusalTip::s_shown;

// The direct child of parent of the kind (these helpers carry no meta-object
// of their own, so findChild would take any QObject or QLabel for them).
template <typename Kind>
Kind *childOfKind(QObject *parent)
{
    for (QObject *child : parent->children()) {
        if (auto *found = dynamic_cast<Kind *>(child))
            return found;
    }
    return nullptr;
}

// The validator of every number field: the field's pattern, and what the
// pattern stands for, so that a form and the tests can read the limits back.
class NumberValidator : public QRegExpValidator
{
public:
    NumberValidator(const QString &pattern, const NumberRule &rule, QObject *parent)
        : QRegExpValidator(QRegExp(pattern), parent)
        , m_rule(rule)
    {
    }

    State validate(QString &input, int &pos) const override
    {
        const State state = QRegExpValidator::validate(input, pos);
        if (state != Invalid && m_rule.maxValue > 0 && !input.isEmpty() && input.toLongLong() > m_rule.maxValue)
            return Invalid;
        if (state != Invalid && m_rule.dashes && input.size() > m_rule.wholeDigits)
            return Invalid;
        return state;
    }

    // A telephone number left with a "-" last ("0571-") loses it when the
    // field is left, so that no half number is sent.
    void fixup(QString &input) const override
    {
        while (m_rule.dashes && input.endsWith(QLatin1Char('-')))
            input.chop(1);
    }

    const NumberRule &rule() const { return m_rule; }

private:
    NumberRule m_rule;
};

bool isPoint(const QString &text)
{
    return text == QLatin1String(".") || text == QStringLiteral("。") || text == QStringLiteral("．");
}

bool isMinus(const QString &text)
{
    return text == QLatin1String("-") || text == QStringLiteral("－");
}

// A refused point or minus sign is not the end of it: the digits typed right
// after a point refused by a whole-number field would be its decimals, and
// those after a sign refused at the start the number the user meant
// negative. Taking them would turn "2250.5" into 22505 or "-5" into 5. A
// refused letter is the same: the digits after it belong to what was typed
// with it ("1e400" is no 1400, "12a5" no 125). So they are refused as well,
// each refusal said at the field (which also keeps the message up while the
// user types on), until another key is pressed, the field loses the focus or
// the user stops to read the tip: the run is what was typed in one go, and
// the digits typed after a look at the tip ("1390000a", then "5555") are
// the number put right, not more of the slip.
// In a field of decimals a digit past the number's length is such a mark
// too: the point and the decimals typed after it belong to a number the field
// cannot hold.
// A dash inside a number ("135-0000") only separates, and a second point of
// a decimal is dropped alone.
// A letter, and a sign that is no part of how a number is written (an
// emoji, a character outside the basic plane): "12😀5" is no 125. A blank, a
// currency sign ("¥100") and punctuation ("1,000") only stand round the
// number meant, and the digits after them are taken.
bool startsRun(uint character)
{
    return QChar::isLetter(character) || QChar::category(character) == QChar::Symbol_Other
           || QChar::requiresSurrogates(character);
}

class MarkFollowersRefused : public QObject
{
public:
    MarkFollowersRefused(QLineEdit *edit, bool whole)
        : QObject(edit)
        , m_edit(edit)
        , m_whole(whole)
    {
        edit->installEventFilter(this);
        m_read.setSingleShot(true);
        m_read.setInterval(kRunPauseMs);
        QObject::connect(&m_read, &QTimer::timeout, this, [this] { m_afterMark = false; });
        // Refused keys never change the text: a text set or cleared by the
        // form starts afresh.
        QObject::connect(edit, &QLineEdit::textChanged, this, [this] { m_afterMark = false; });
        QObject::connect(edit, &QLineEdit::inputRejected, this, [this] {
            m_read.start();
            if (m_markPressed) {
                // A mark refused while an earlier one's run is still being
                // refused joins that run: "-12" then "1e400" leaves nothing,
                // and the tip names all of it, not only the "e400".
                m_run = m_afterMark ? m_run + m_typed : m_typed;
                m_afterMark = true;
            }
        });
    }

    void setWhole(bool whole) { m_whole = whole; }
    bool runGoesOn() const { return m_afterMark; }
    // In a phone number a dash only separates, also at the start.
    void setSigned(bool signs) { m_signs = signs; }

    // What the tip says for the refusal just made: every refusal names what
    // it refused, the key or the mark with the digits refused after it, and
    // then the rule. A key refused at the end was read as "not typed hard
    // enough" ("98.76549" left 98.7654 with the bare rule, "1e400" named its
    // "e400"); a paste names nothing, the rule says what was wrong with it.
    QString refusal(const QString &hint) const
    {
        if (m_afterMark && !m_run.isEmpty())
            return refusedTextHint(m_run, hint);
        if (!m_typed.isEmpty())
            return refusedTextHint(m_typed, hint);
        return hint;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_edit)
            return false;
        if (event->type() == QEvent::FocusOut) {
            m_afterMark = false;
        } else if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() >= Qt::Key_Shift && key->key() <= Qt::Key_ScrollLock)
                return false;   // a modifier on its way to the next key
            // Alt+Q is a hot key of the window, not a "q" refused.
            if (passWindowKeyOn(m_edit, key))
                return true;
            const QString text = key->text();
            // A shortcut (Ctrl+V) is no key typed into the number.
            const bool shortcut = key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
            // One character, also one of two UTF-16 units (an emoji).
            const QVector<uint> points = text.toUcs4();
            const bool printable = !shortcut && points.size() == 1 && QChar::isPrint(points.first());
            m_typed = printable ? text : QString();
            // After a mark its digits and decimals go; after a letter its
            // digits, letters and points too ("e400", "abc300", "x0.5").
            const bool follows = text.size() == 1
                                 && (text.at(0).isDigit() || isPoint(text) || (m_runOfLetters && text.at(0).isLetter()));
            if (m_afterMark && follows) {
                m_markPressed = false;
                m_run += text;
                emit m_edit->inputRejected();
                return true;
            }
            const bool atStart = m_edit->cursorPosition() == 0 || m_edit->selectedText() == m_edit->text();
            m_runOfLetters = printable && startsRun(points.first());
            // In a field of decimals a digit refused for the number's length
            // starts a run as well: "1234567.891" left as 123456.891 would be
            // a price nobody typed. (In a whole number the digits after it
            // are refused by the length anyway.)
            const bool digit = !m_whole && printable && text.at(0).isDigit();
            m_markPressed = (m_whole && isPoint(text)) || (m_signs && isMinus(text) && atStart) || m_runOfLetters || digit;
            if (!m_markPressed)
                m_afterMark = false;   // any other key (a move, a deletion, a blank) ends it
        } else if (event->type() == QEvent::InputMethod || event->type() == QEvent::KeyboardLayoutChange) {
            m_typed.clear();
        }
        return false;
    }

private:
    // How long a tip stands with no key typed before the user is taken to
    // have read it: longer than a pause between keys typed in one go.
    static constexpr int kRunPauseMs = 1000;

    QLineEdit *m_edit;
    QTimer m_read;
    bool m_whole;
    bool m_signs = true;
    bool m_markPressed = false;
    bool m_afterMark = false;
    bool m_runOfLetters = false;
    // The key being typed, and the refused mark with the digits refused
    // after it.
    QString m_typed;
    QString m_run;
};

void acceptNumbers(QLineEdit *edit, const QString &pattern, const NumberRule &rule)
{
    // A field given narrower limits later (a pager told its largest page)
    // keeps one validator and one message.
    if (auto *earlier = dynamic_cast<const NumberValidator *>(edit->validator()); earlier && earlier->parent() == edit)
        delete earlier;
    QObject::disconnect(edit, &QLineEdit::inputRejected, edit, nullptr);
    edit->setValidator(new NumberValidator(pattern, rule, edit));
    const QString hint = rule.hint;
    auto *followers = childOfKind<MarkFollowersRefused>(edit);
    if (followers)
        followers->setWhole(rule.decimals == 0);
    else
        followers = new MarkFollowersRefused(edit, rule.decimals == 0);
    // Connected after the followers' own handler, which notes a refused mark first.
    QObject::connect(edit, &QLineEdit::inputRejected, edit,
                     [edit, hint, followers] { sayRefused(edit, followers->refusal(hint)); });
}

NumberRule rule(int wholeDigits, int decimals, bool sign, const QString &hint, int maxValue = 0)
{
    NumberRule made;
    made.wholeDigits = wholeDigits;
    made.decimals = decimals;
    made.sign = sign;
    made.maxValue = maxValue;
    made.hint = hint;
    return made;
}

const int kWholeDigits = 9;

} // namespace

QString NumberRule::largest() const
{
    return maxValue > 0 ? QString::number(maxValue) : QString(wholeDigits, QLatin1Char('9'));
}

NumberRule numberRuleOf(const QLineEdit *edit)
{
    if (const auto *validator = dynamic_cast<const NumberValidator *>(edit->validator()))
        return validator->rule();
    return NumberRule();
}

void sayRefused(QWidget *field, const QString &text)
{
    auto *tip = childOfKind<RefusalTip>(field);
    if (!tip)
        tip = new RefusalTip(field);
    tip->say(text);
}

int refusalTipHeight()
{
    QLabel measure;
    measure.setTextFormat(Qt::PlainText);
    measure.setStyleSheet(refusalTipStyle());
    measure.setText(refusedTextHint(QStringLiteral("a"), phoneHint()));
    measure.ensurePolished();
    return measure.sizeHint().height();
}

void sayLateAt(QWidget *field, const QString &text)
{
    auto *tip = childOfKind<RefusalTip>(field);
    if (!tip)
        tip = new RefusalTip(field);
    tip->say(text, true);
}

bool refusalRunGoesOn(const QLineEdit *edit)
{
    const auto *followers = childOfKind<MarkFollowersRefused>(const_cast<QLineEdit *>(edit));
    return followers && followers->runGoesOn();
}

QString shownRefusal()
{
    return RefusalTip::s_shown && RefusalTip::s_shown->isVisible() ? RefusalTip::s_shown->text() : QString();
}

QWidget *shownRefusalTip()
{
    return RefusalTip::s_shown && RefusalTip::s_shown->isVisible() ? RefusalTip::s_shown.data() : nullptr;
}

void hideRefusal()
{
    if (RefusalTip::s_shown)
        RefusalTip::s_shown->hide();
}

QString refusedTextHint(const QString &refused, const QString &hint)
{
    // A blank in quotes shows as quotes round nothing: it is named in words.
    if (!refused.isEmpty() && refused.trimmed().isEmpty())
        return QStringLiteral("空格未填入，%1").arg(hint);
    return QStringLiteral("“%1”未填入，%2").arg(refused, hint);
}

QString wholeNumberHint()
{
    return QStringLiteral("只能填写整数，最多%1位").arg(kWholeDigits);
}

QString decimalHint()
{
    return QStringLiteral("只能填写数字，最多6位整数、4位小数");
}

QString moneyHint()
{
    return QStringLiteral("只能填写金额，最多10位整数、2位小数");
}

QString countHint()
{
    return QStringLiteral("只能填写整数，最多%1位").arg(kWholeDigits);
}

void acceptCounts(QLineEdit *edit)
{
    acceptNumbers(edit, QStringLiteral("[0-9]{0,%1}").arg(kWholeDigits), rule(kWholeDigits, 0, false, countHint()));
}

void acceptWholeNumbers(QLineEdit *edit)
{
    acceptNumbers(edit, QStringLiteral("-?[0-9]{1,%1}").arg(kWholeDigits),
                  rule(kWholeDigits, 0, true, wholeNumberHint()));
}

void acceptDecimals(QLineEdit *edit)
{
    acceptNumbers(edit, QStringLiteral("^(-?[0]|-?[1-9][0-9]{0,5})(?:\\.\\d{1,4})?$|(^\\t?$)"),
                  rule(6, 4, true, decimalHint()));
}

void acceptUnsignedDecimals(QLineEdit *edit)
{
    acceptNumbers(edit, QStringLiteral("^([0]|[1-9][0-9]{0,5})(?:\\.\\d{1,4})?$|(^\\t?$)"),
                  rule(6, 4, false, decimalHint()));
}

void acceptMoney(QLineEdit *edit)
{
    acceptNumbers(edit, QStringLiteral("[0-9]{1,10}(\\.[0-9]{0,2})?"), rule(10, 2, false, moneyHint()));
}

void setStoredText(QLineEdit *edit, const QString &text)
{
    // The line edit reports a text its validator refuses as refused input,
    // which would raise the field's tip before anyone typed.
    const QSignalBlocker quiet(edit);
    edit->setText(text);
}

QString digitsHint(int maxDigits)
{
    return QStringLiteral("只能填写整数，最多%1位").arg(maxDigits);
}

QString amountHint(int wholeDigits, int decimals)
{
    return QStringLiteral("只能填写数字，最多%1位整数、%2位小数").arg(wholeDigits).arg(decimals);
}

QString wholeUpToHint(int maxValue)
{
    return QStringLiteral("只能填写0到%1的整数").arg(maxValue);
}

void acceptDigits(QLineEdit *edit, int maxDigits, const QString &hint)
{
    acceptNumbers(edit, QStringLiteral("[0-9]{0,%1}").arg(maxDigits),
                  rule(maxDigits, 0, false, hint.isEmpty() ? digitsHint(maxDigits) : hint));
}

void acceptAmount(QLineEdit *edit, int wholeDigits, int decimals)
{
    acceptNumbers(edit, QStringLiteral("([0-9]{1,%1}(\\.[0-9]{1,%2})?)?").arg(wholeDigits).arg(decimals),
                  rule(wholeDigits, decimals, false, amountHint(wholeDigits, decimals)));
}

void acceptWholeUpTo(QLineEdit *edit, int maxValue)
{
    const int digits = QString::number(maxValue).size();
    acceptNumbers(edit, QStringLiteral("[0-9]{0,%1}").arg(digits),
                  rule(digits, 0, false, wholeUpToHint(maxValue), maxValue));
}

QString phoneHint()
{
    return QStringLiteral("手机号码只能填写11位数字");
}

void acceptPhone(QLineEdit *edit, const QString &hint)
{
    acceptDigits(edit, 11, hint.isEmpty() ? phoneHint() : hint);
    childOfKind<MarkFollowersRefused>(edit)->setSigned(false);
}

void acceptSignInPhone(QLineEdit *edit)
{
    acceptNumbers(edit, QStringLiteral("([1-9][0-9]{0,10})?"), rule(11, 0, false, phoneHint()));
    childOfKind<MarkFollowersRefused>(edit)->setSigned(false);
}

QString landlineHint()
{
    return QStringLiteral("电话号码只能填写数字和“-”，最多20位");
}

void acceptLandline(QLineEdit *edit)
{
    NumberRule landline = rule(20, 0, false, landlineHint());
    landline.dashes = true;
    acceptNumbers(edit, QStringLiteral("([0-9]+(-[0-9]+)*)?"), landline);
    childOfKind<MarkFollowersRefused>(edit)->setSigned(false);
}

QString percentHint()
{
    return QStringLiteral("只能填写0到100的数字，最多2位小数");
}

void acceptPercent(QLineEdit *edit)
{
    // The pattern keeps it to 100; the largest value tells the tests so.
    acceptNumbers(edit, QStringLiteral("(100(\\.0{0,2})?|[0-9]{1,2}(\\.[0-9]{0,2})?)?"),
                  rule(3, 2, false, percentHint(), 100));
}

void acceptStoredPageSize(QLineEdit *edit)
{
    acceptDigits(edit, 2, QStringLiteral("每页条数只能填写整数，最多2位"));
}

void acceptPageSize(QLineEdit *edit)
{
    acceptStoredPageSize(edit);
    // What a list shows is no work to keep.
    markAsFilter(edit);
}

void acceptPageNumber(QLineEdit *edit)
{
    acceptDigits(edit, 9, QStringLiteral("页码只能填写整数"));
    markAsFilter(edit);
}

QString smsCodeHint()
{
    return QStringLiteral("验证码只能填写6位数字");
}

void acceptSmsCode(QLineEdit *edit)
{
    acceptDigits(edit, 6, smsCodeHint());
}

QString textLimitHint(const QString &fieldName, int maxChars)
{
    return QStringLiteral("%1不能超过%2个字").arg(fieldName).arg(maxChars);
}

namespace {

// A line's limit in characters as a reader counts them; the line's own
// maximum length counts UTF-16 units, so a name of rare characters would be
// cut at half its length.
class CharacterLimit : public QValidator
{
public:
    CharacterLimit(int maxChars, QObject *parent)
        : QValidator(parent)
        , maxChars(maxChars)
    {
    }
    State validate(QString &input, int &) const override
    {
        return fieldrules::characterCount(input) <= maxChars ? Acceptable : Invalid;
    }

private:
    int maxChars;
};

} // namespace

void limitText(QLineEdit *edit, int maxChars, const QString &fieldName)
{
    edit->setValidator(new CharacterLimit(maxChars, edit));
    const QString hint = textLimitHint(fieldName, maxChars);
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit, hint] { sayRefused(edit, hint); });
}

bool hasTextLimit(const QLineEdit *edit)
{
    return edit && dynamic_cast<const CharacterLimit *>(edit->validator());
}

void limitText(QTextEdit *edit, int maxChars, const QString &fieldName)
{
    // A text edit has no length of its own: what goes past the limit is taken
    // back as soon as it arrives (typed or pasted), and said.
    const QString hint = textLimitHint(fieldName, maxChars);
    auto kept = std::make_shared<QString>(fieldrules::leftCharacters(edit->toPlainText(), maxChars));
    QObject::connect(edit, &QTextEdit::textChanged, edit, [edit, maxChars, hint, kept] {
        const QString text = edit->toPlainText();
        if (fieldrules::characterCount(text) <= maxChars) {
            *kept = text;
            return;
        }
        const int caret = qMin(edit->textCursor().position() - (text.size() - kept->size()), kept->size());
        const QSignalBlocker quiet(edit);
        edit->setPlainText(*kept);
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(qMax(0, caret));
        edit->setTextCursor(cursor);
        sayRefused(edit, hint);
    });
}
