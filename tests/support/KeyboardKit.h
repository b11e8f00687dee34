#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class AlertWidget;
class QAbstractButton;
class QLineEdit;
class QWidget;
namespace standin {
class StandinServer;
}

// The keyboard as a desktop user uses it around pop-ups, for every family's
// tests.
namespace keyboard {

// --- Return confirms ---------------------------------------------------
// Return in a small pop-up's one field, or in a filter row's field, does
// what its confirming button (确定, 提交, 搜索) does, once a press.

struct ReturnRow
{
    QString name;
    // Makes the page under host.
    std::function<QWidget *(QWidget *host)> open;
    // What the page loads has come (empty: ready when opened).
    std::function<bool(QWidget *page)> ready;
    // The field Return is pressed in; opens the pop-up first where the field
    // is one's (as the page's own button does). Null when there is none.
    std::function<QLineEdit *(QWidget *page)> field;
    // The button Return must press, found once the field is there.
    std::function<QAbstractButton *(QWidget *page)> button;
    // Typed into the field before Return (empty: the field is left as it is).
    QString text;
    // The confirming work was done (a request reached the server, the
    // pop-up closed): waited for after the press. Empty: the click is enough.
    std::function<bool(QWidget *page)> done;
};

// The usual row: the page open makes, its field and button by object name,
// text typed, and the work a request to path carrying text in its field key.
ReturnRow requestRow(const std::function<QWidget *(QWidget *host)> &open, const char *field, const char *button,
                     const QString &text, standin::StandinServer &server, const QString &path, const QString &key);

// A row's field or button found under the page by its object name.
std::function<QLineEdit *(QWidget *page)> fieldNamed(const char *name);
std::function<QAbstractButton *(QWidget *page)> buttonNamed(const char *name);

// While it lives, the alert boxes shown stay shown without loops of their
// own (a test goes on past them); they are closed when it goes.
class QuietAlerts
{
public:
    QuietAlerts();
    ~QuietAlerts();
    QuietAlerts(const QuietAlerts &) = delete;
    QuietAlerts &operator=(const QuietAlerts &) = delete;
    int shown() const { return m_boxes.size(); }

private:
    QList<QPointer<AlertWidget>> m_boxes;
};

// Opens row's page, types its text, presses Return once and then holds it
// down (the repeats a held key sends): empty when the button was pressed
// exactly once and its work done, otherwise what went wrong. Alert boxes
// shown meanwhile are closed.
QStringList returnConfirmsOnce(const ReturnRow &row);

// A row's done for a search or a save: a request to path whose field name
// holds text has reached server, and every request to path is answered.
std::function<bool(QWidget *page)> sentTo(standin::StandinServer &server, const QString &path, const QString &name,
                                          const QString &text);

// The field and the 确定 of the newest one-line entry (AddNewTagWidget) under
// page: the pop-up that asks for a tag, a building number, a name.
QLineEdit *entryField(QWidget *page);
QAbstractButton *entrySure(QWidget *page);
// The entry pop-up's field once opener was clicked.
std::function<QLineEdit *(QWidget *page)> entryOpenedBy(const std::function<QAbstractButton *(QWidget *page)> &opener);

// The same for the alert box that asks for a text (AlertWidget's input
// mode): its field once opener was clicked, and its sure button.
std::function<QLineEdit *(QWidget *page)> inputBoxOpenedBy(const std::function<QAbstractButton *(QWidget *page)> &opener);
QAbstractButton *inputBoxSure(QWidget *page);

// Fails the running test with the faults of row.
#define RETURN_CONFIRMS_VERIFY(row)                                                                           \
    do {                                                                                                        \
        const QStringList returnFaults = keyboard::returnConfirmsOnce(row);                                     \
        QVERIFY2(returnFaults.isEmpty(), qPrintable(returnFaults.join(QStringLiteral("; "))));                \
    } while (false)

} // namespace keyboard
