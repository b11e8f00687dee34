#pragma once

#include <QList>
#include <QMetaType>
#include <QSize>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

class QLineEdit;
class QWidget;

// Every number field of a form says what it refuses and keeps its text. The
// kit finds the fields through the form (every line edit with a validator
// under it that a user can reach) and tries each with a letter, a point, a
// minus sign, a digit past its limit and a paste of a number too long: each
// must be refused, with the field's message shown, and leave the text as it
// was. A field whose validator was made by hand, not by the shared number
// input (widgets/controls/NumberInput.h), fails: it cannot say its limit.
//
// On the real X server (a desktop-labelled test) the kit also clicks, with
// the real pointer, the next field after a refusal and types a digit: the
// caret must be in that field and the digit there, not in the refused one.
namespace numberfields {

// How a form of a family's table opens: made under host, shown, and ready
// for typing; returns the widget whose tree holds the fields (the form).
struct Form
{
    QString name;
    std::function<QWidget *(QWidget *host)> open;
    // At least this many number fields are expected: a form that lost its
    // fields (or opened empty) fails instead of passing with nothing tried.
    int minFields = 1;
};

// A row for a page made as Page(host), laid out in host at size and then
// prepared (given its record, say) before the kit starts.
template <typename Page>
Form pageForm(const char *name, int minFields, std::function<void(Page *)> prepare = {},
              QSize size = QSize(1100, 800))
{
    return {QString::fromUtf8(name),
            [prepare, size](QWidget *host) -> QWidget * {
                auto *layout = new QVBoxLayout(host);
                auto *page = new Page(host);
                layout->addWidget(page);
                if (prepare)
                    prepare(page);
                host->resize(size);
                host->show();
                return page;
            },
            minFields};
}

// The number fields of root a user can type into now, in focus order.
QList<QLineEdit *> fieldsOf(QWidget *root);

// The five refusals on every field of root; fails the running test at the
// first that is taken. Returns how many fields were tried.
int refuseOnEveryField(QWidget *root);

// After a refusal in each field, a real click on the next field moves the
// caret there and a typed digit lands there. Skips (returns false) off the
// X server or without xdotool.
bool clickMovesOn(QWidget *root);
// The same for one pair: a refusal in edit, a real click on next.
bool clickMovesOnTo(QLineEdit *edit, QWidget *next);

// Every ▲/▼ pair of root over a number field (the two buttons that stand in
// the field's box with no other field, found by what they do: one steps the
// number up by one, the other down) stops at the field's bounds: from the
// most the field takes ▲ leaves a text the field takes, from its least ▼
// does too. Read-only fields that only their arrows change count. Fails the
// running test at the first pair that steps past; returns how many pairs
// were stepped.
int stepEveryPairToItsBounds(QWidget *root);

// A text whose limit the server keeps (a line or a text edit): a character
// typed past maxChars is refused and the text kept, a paste too long leaves
// no more than maxChars; each says the message naming the field.
void holdsTextLimit(QWidget *field, int maxChars, const QString &fieldName);

// A row of a family's texts: the form, the object name of its field, the
// limit and the name the message gives.
struct TextLimit
{
    Form form;
    QString field;
    int maxChars = 0;
    QString fieldName;
};

// Opens the form under a fresh host and holds its field to its limit.
void holdText(const TextLimit &text);

// Opens form under a fresh host, runs the refusals, the steps and the
// clicks (only on the X server) and closes it again.
void hold(const Form &form);

} // namespace numberfields

Q_DECLARE_METATYPE(numberfields::Form)
Q_DECLARE_METATYPE(numberfields::TextLimit)
