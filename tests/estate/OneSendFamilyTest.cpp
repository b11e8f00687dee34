#include "OneSendFamilyTest.h"

#include "../widgets/ScriptedAlerts.h"
#include "DemoStandin.h"
#include "standin/server/StandinServer.h"
#include "TestSupport.h"
#include "widgets/requests/QProgressIndicator.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QVBoxLayout>
#include <QTextEdit>

#include <QtTest>

#include <algorithm>

namespace {
// Spaces, a wide blank and a tab: each is a blank.
const QString kBlanks = QStringLiteral(" \u3000\t");

// The one of lines with the fewest parents between it and page.
QLineEdit *shallowest(const QList<QLineEdit *> &lines, QWidget *page)
{
    auto depth = [page](QWidget *w) {
        int n = 0;
        for (; w && w != page; w = w->parentWidget())
            ++n;
        return n;
    };
    QLineEdit *best = lines.first();
    for (QLineEdit *line : lines) {
        if (depth(line) < depth(best))
            best = line;
    }
    return best;
}

// One row a name: the tables of the frame are keyed by their rows' names.
void addNameRows(const QStringList &names)
{
    QTest::addColumn<QString>("name");
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}
} // namespace

void OneSendFamilyTest::initTestCase()
{
    m_fixture = std::make_unique<EstateFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(prepare());
}

void OneSendFamilyTest::cleanupTestCase()
{
    m_fixture.reset();
}

void OneSendFamilyTest::writesSendOnce_data()
{
    addNameRows(actionNames());
}

void OneSendFamilyTest::writesSendOnce()
{
    QFETCH(QString, name);
    const onesend::Action sent = action(name);
    QVERIFY2(sent.open && (sent.button || sent.pick || sent.menuTarget || sent.menuAction) && !sent.path.isEmpty(),
             qPrintable(name + QStringLiteral(": not in the table")));
    ONESEND_VERIFY(m_fixture->server(), sent);
}

void OneSendFamilyTest::returnConfirms_data()
{
    addNameRows(returnRowNames());
}

void OneSendFamilyTest::returnConfirms()
{
    if (returnRowNames().isEmpty())
        QSKIP("the family has no one-line pop-up or filter row");
    QFETCH(QString, name);
    keyboard::ReturnRow row = returnRow(name);
    QVERIFY2(row.open && (row.field || row.keyTarget) && row.button, qPrintable(name + QStringLiteral(": not in the table")));
    row.name = name;
    RETURN_CONFIRMS_VERIFY(row);
}

void OneSendFamilyTest::coversHoldTheKeyboard_data()
{
    addNameRows(coverRowNames());
}

void OneSendFamilyTest::coversHoldTheKeyboard()
{
    if (coverRowNames().isEmpty())
        QSKIP("the family's covering pop-ups are held elsewhere");
    QFETCH(QString, name);
    keyboard::CoverRow row = coverRow(name);
    QVERIFY2(row.open && row.cover, qPrintable(name + QStringLiteral(": not in the table")));
    row.name = name;
    COVER_HOLDS_VERIFY(row);
}

void OneSendFamilyTest::coversPassTheKeyboardCheck_data()
{
    addNameRows(coverRowNames());
}

// Each control of the page and of its pop-up the mouse acts on is reached by
// Tab, the pop-up opens in its field and its confirming button comes last.
void OneSendFamilyTest::coversPassTheKeyboardCheck()
{
    if (coverRowNames().isEmpty() || !checksTheKeyboard())
        QSKIP("the family's pages are checked elsewhere");
    QFETCH(QString, name);
    const QString reason = leftOutOfTheCheck(name);
    if (!reason.isEmpty())
        QSKIP(qPrintable(reason));
    keyboard::CoverRow row = coverRow(name);
    QVERIFY2(row.open && row.cover, qPrintable(name + QStringLiteral(": not in the table")));
    row.name = name;
    KEYBOARD_VERIFY(keyboard::keyboardCheckOnPage(row));
}

void OneSendFamilyTest::keyboardComesBackToThePopup_data()
{
    addNameRows(escapeRowNames());
}

void OneSendFamilyTest::keyboardComesBackToThePopup()
{
    if (escapeRowNames().isEmpty())
        QSKIP("the family's nested windows are held elsewhere");
    QFETCH(QString, name);
    keyboard::EscapeRow row = escapeRow(name);
    QVERIFY2(row.popup && row.open, qPrintable(name + QStringLiteral(": not in the table")));
    row.name = name;
    ESCAPE_CLOSES_VERIFY(row);
}

void OneSendFamilyTest::escapeAsksNothingOfNoWork_data()
{
    addNameRows(noWorkRowNames());
}

void OneSendFamilyTest::escapeAsksNothingOfNoWork()
{
    if (noWorkRowNames().isEmpty())
        QSKIP("the family's pop-ups hold no search of their own");
    QFETCH(QString, name);
    keyboard::NoWorkRow row = noWorkRow(name);
    QVERIFY2(row.popup && row.field, qPrintable(name + QStringLiteral(": not in the table")));
    row.name = name;
    KEYBOARD_VERIFY(keyboard::noWorkClosesOnEscape(row));
}

void OneSendFamilyTest::escapeAsksOfWork_data()
{
    addNameRows(workRowNames());
}

void OneSendFamilyTest::escapeAsksOfWork()
{
    if (workRowNames().isEmpty())
        QSKIP("the family's pop-ups hold no such change");
    QFETCH(QString, name);
    keyboard::NoWorkRow row = workRow(name);
    QVERIFY2(row.popup && row.after, qPrintable(name + QStringLiteral(": not in the table")));
    row.name = name;
    KEYBOARD_VERIFY(keyboard::escapeAsksAfterWork(row));
}

void OneSendFamilyTest::everyPageIsReachedByTab_data()
{
    addNameRows(checksEveryPage() ? actionNames() : QStringList());
}

// The page of each writing action, opened under a shown host as its row
// opens it and read once what it loads has come.
void OneSendFamilyTest::everyPageIsReachedByTab()
{
    if (!checksEveryPage())
        QSKIP("the family's pages are read by the keyboard check elsewhere");
    QFETCH(QString, name);
    QWidget host;
    QWidget *page = openSettled(name, &host, false);
    QVERIFY2(page, qPrintable(name + QStringLiteral(": did not open or settle")));
    KEYBOARD_VERIFY(keyboard::pageFaults(page));
}

void OneSendFamilyTest::everyPopupOpensInItsField_data()
{
    addNameRows(popupActionNames());
}

void OneSendFamilyTest::everyPopupOpensInItsField()
{
    if (popupActionNames().isEmpty())
        QSKIP("the family's pop-ups are read by the keyboard check elsewhere");
    QFETCH(QString, name);
    QWidget host;
    QWidget *popup = openSettled(name, &host, true);
    QVERIFY2(popup, qPrintable(name + QStringLiteral(": did not open or settle")));
    KEYBOARD_VERIFY(keyboard::popupFaults(popup));
}

QWidget *OneSendFamilyTest::openSettled(const QString &name, QWidget *host, bool framed)
{
    const onesend::Action row = action(name);
    if (!row.open)
        return nullptr;
    host->resize(1400, 900);
    auto *column = new QVBoxLayout(host);
    QWidget *page = row.open(host);
    if (!page)
        return nullptr;
    QWidget *shown = page;
    if (framed) {
        host->show();
        if (!QTest::qWaitForWindowActive(host))
            return nullptr;
        shown = keyboard::framed(host, page, name, page->size().expandedTo(QSize(400, 300)));
        if (!QTest::qWaitForWindowActive(shown))
            return nullptr;
    } else {
        column->addWidget(page);
        host->show();
        if (!QTest::qWaitForWindowExposed(host))
            return nullptr;
    }
    if (row.ready && !QTest::qWaitFor([&] { return row.ready(page); }, kTestWaitMs))
        return nullptr;
    // Settled: every request answered, the replies read (no wait cover of the
    // page still turns) and no new request within a round of the loop.
    standin::StandinServer &server = m_fixture->server();
    int seen = -1;
    const bool settled = QTest::qWaitFor([&] {
        if (!everyRequestAnswered(server))
            return false;
        const auto spinners = page->findChildren<QProgressIndicator *>();
        if (std::any_of(spinners.begin(), spinners.end(), [](const QProgressIndicator *p) { return p->isAnimated(); }))
            return false;
        const int now = server.requestCount();
        const bool still = now == seen;
        seen = now;
        return still;
    }, kTestWaitMs);
    QCoreApplication::processEvents();
    return settled ? shown : nullptr;
}

void OneSendFamilyTest::blankTextSendsNothing_data()
{
    addNameRows(blankRowNames());
}

void OneSendFamilyTest::blankTextSendsNothing()
{
    if (blankRowNames().isEmpty())
        QSKIP("the family's names are held elsewhere");
    QFETCH(QString, name);
    const BlankRow row = blankRow(name);
    if (!row.popup.isEmpty()) {
        blankInPopup(row);
        return;
    }
    const onesend::Action a = action(row.action);
    QVERIFY2(a.open && a.button, qPrintable(name + QStringLiteral(": not in the table")));
    ScriptedAlerts alerts;
    const int before = fixture().server().requestsTo(a.path).size();
    QWidget host;
    host.resize(1100, 700);
    host.show();
    QWidget *page = a.open(&host);
    QVERIFY(page);
    if (a.ready)
        QTRY_VERIFY_WITH_TIMEOUT(a.ready(page), kTestWaitMs);
    const QString blanks = kBlanks;
    const QList<QLineEdit *> lines = page->findChildren<QLineEdit *>(row.field);
    const QList<QTextEdit *> texts = page->findChildren<QTextEdit *>(row.field);
    QVERIFY2(!lines.isEmpty() || !texts.isEmpty(), qPrintable(row.field));
    if (!lines.isEmpty())
        (row.shallowest ? shallowest(lines, page) : lines.last())->setText(blanks);
    else
        texts.last()->setPlainText(blanks);
    QAbstractButton *button = a.button(page);
    QVERIFY(button);
    // A form that saves what it loaded takes the press once its load is in.
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), kTestWaitMs);
    button->click();
    QVERIFY(alerts.waitForBox(0));
    QCOMPARE(alerts.shown.at(0)->findChild<QLabel *>("contentLabel")->text(), row.warning);
    QVERIFY(testwaits::settle(&fixture().server()));
    QCOMPARE(fixture().server().requestsTo(a.path).size(), before);
}

void OneSendFamilyTest::blankInPopup(const BlankRow &row)
{
    keyboard::ReturnRow entry = returnRow(row.popup);
    QVERIFY2(entry.open && entry.field && entry.button, qPrintable(row.popup + QStringLiteral(": not a pop-up row")));
    ScriptedAlerts alerts;
    const int before = row.path.isEmpty() ? 0 : fixture().server().requestsTo(row.path).size();
    QWidget host;
    host.resize(1100, 700);
    host.show();
    QWidget *page = entry.open(&host);
    QVERIFY(page);
    if (entry.ready)
        QTRY_VERIFY_WITH_TIMEOUT(entry.ready(page), kTestWaitMs);
    QPointer<QLineEdit> field = entry.field(page);
    QVERIFY(field);
    field->setText(kBlanks);
    const bool shown = field->isVisible();
    QAbstractButton *button = entry.button(page);
    QVERIFY(button);
    button->click();
    QVERIFY(alerts.waitForBox(0));
    QCOMPARE(alerts.shown.at(0)->findChild<QLabel *>("contentLabel")->text(), row.warning);
    QVERIFY(testwaits::settle(&fixture().server()));
    // The pop-up is still up with what was typed, to be mended.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(field);
    QCOMPARE(field->isVisible(), shown);
    QCOMPARE(field->text(), kBlanks);
    if (!row.path.isEmpty())
        QCOMPARE(fixture().server().requestsTo(row.path).size(), before);
}
