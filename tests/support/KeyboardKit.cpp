#include "KeyboardKit.h"

#include "OneSendPerPress.h"

#include "standin/server/StandinServer.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/kit/FormSender.h"
#include "widgets/tags/AddNewTagWidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace keyboard {

// --- Return confirms ---------------------------------------------------

namespace {

// One press of Return and the repeats of holding it down, as the keyboard
// sends them to the field that has it.
void holdReturn(QLineEdit *field)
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

} // namespace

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

    QPointer<QLineEdit> field = row.field(page);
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
    if (!row.text.isEmpty()) {
        // Typed through an input method: Chinese has no key of its own.
        field->selectAll();
        field->insert(row.text);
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

} // namespace keyboard
