#include "TurnAfterFail.h"
#include "../estate/EstateFixture.h"
#include "DemoStandin.h"
#include "HostileReplies.h"
#include "SpelledReplies.h"
#include "TotalsPastAnInt.h"
#include "OddNumbers.h"
#include "EmptyAnswers.h"
#include "SaveAfterLoad.h"
#include "JobRightsSave.h"
#include "callservice/RingletSetStackWidget.h"
#include "../widgets/ScriptedAlerts.h"

#include "core/ApiPaths.h"
#include <QJsonDocument>
#include <QJsonObject>

#include "callservice/RingletBalanceWidget.h"
#include "callservice/RingletBaseSetWidget.h"
#include "callservice/RingletIncomingCallListWidget.h"
#include "callservice/RingletSafePhoneManagerWidget.h"
#include "standin/server/StandinServer.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

// The call service's pages against a server that answers them wrongly:
// every hostile reply is told, leaves what was shown and is dealt with
// quickly in little memory.
class TestCallServiceHostile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pagesHold_data();
    void pagesHold();
    void listsShowATotalPastAnInt_data();
    void listsShowATotalPastAnInt();
    void oddNumbersShowWholeOrTold_data();
    void oddNumbersShowWholeOrTold();
    void spellingsShowTheSame_data();
    void spellingsShowTheSame();
    void savesWaitForTheirLoad();
    void turnsKeepThePage();
    void editsSaveUntouchedAsStored();
    void rightsSaveUntouchedAsStored_data();
    void rightsSaveUntouchedAsStored();
    void emptyAnswersShowNone_data();
    void emptyAnswersShowNone();

private:
    static hostile::Page pageOf(int page);
    std::unique_ptr<EstateFixture> m_fixture;
};

void TestCallServiceHostile::initTestCase()
{
    m_fixture = std::make_unique<EstateFixture>();
    QVERIFY(m_fixture->start());
}

void TestCallServiceHostile::cleanupTestCase()
{
    m_fixture.reset();
}

void TestCallServiceHostile::pagesHold_data()
{
    QTest::addColumn<int>("page");
    // false: a page whose mending is still to come.
    QTest::addColumn<bool>("holds");
    QTest::newRow("calls placed") << 0 << true;
    QTest::newRow("calls answered") << 1 << true;
    QTest::newRow("balance") << 2 << true;
    QTest::newRow("base settings") << 3 << true;
    QTest::newRow("protected numbers") << 4 << true;
}

// The page of a row of the tables (0 calls placed, 1 calls answered, 2
// balance, 3 base settings, 4 protected numbers).
hostile::Page TestCallServiceHostile::pageOf(int page)
{
    hostile::Page under;
    switch (page) {
    case 0:
    case 1:
        under.name = page == 0 ? QStringLiteral("calls placed") : QStringLiteral("calls answered");
        under.open = [page](QWidget *host) {
            auto *list = new RingletIncomingCallListWidget(page, host);
            list->resize(1150, 760);
            return list;
        };
        under.ready = [](QWidget *w) { return !static_cast<RingletIncomingCallListWidget *>(w)->records().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<RingletIncomingCallListWidget *>(w)->refreshData(); };
        break;
    case 2:
        under.name = QStringLiteral("balance");
        under.open = [](QWidget *host) { return new RingletBalanceWidget(host); };
        under.ready = [](QWidget *w) { return !w->findChild<QLabel *>("label_money")->text().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<RingletBalanceWidget *>(w)->downloadData(); };
        break;
    case 3:
        under.name = QStringLiteral("base settings");
        under.open = [](QWidget *host) { return new RingletBaseSetWidget(host); };
        under.ready = [](QWidget *w) { return static_cast<RingletBaseSetWidget *>(w)->isLoaded(); };
        under.reload = [](QWidget *w) { static_cast<RingletBaseSetWidget *>(w)->downloadBaseSet(); };
        // A company that never saved them is answered with nothing.
        under.nothingPaths = QStringList{QStringLiteral("call/getsetting")};
        break;
    default:
        under.name = QStringLiteral("protected numbers");
        under.open = [](QWidget *host) {
            auto *numbers = new RingletSafePhoneManagerWidget(host);
            numbers->resize(752, 603);
            return numbers;
        };
        under.ready = [](QWidget *w) { return !static_cast<RingletSafePhoneManagerWidget *>(w)->rows().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<RingletSafePhoneManagerWidget *>(w)->download_StaffList(); };
        break;
    }
    return under;
}

void TestCallServiceHostile::pagesHold()
{
    QFETCH(int, page);
    QFETCH(bool, holds);
    HOSTILE_VERIFY_HOLDS(m_fixture->server(), pageOf(page), holds);
}

// Every id and figure past an int, of sixteen digits, 12.5, "1e400" or not
// finite: each page shows it whole or tells the reply is malformed, and sends
// no id read as 0 and no add in place of an edit.
void TestCallServiceHostile::oddNumbersShowWholeOrTold_data()
{
    pagesHold_data();
}

void TestCallServiceHostile::oddNumbersShowWholeOrTold()
{
    QFETCH(int, page);
    ODD_NUMBERS_HOLD(m_fixture->server(), pageOf(page), true);
}

// A list total past what an int holds read as 0 ("共0页") or as a negative
// count, with the page's rows on show.
void TestCallServiceHostile::listsShowATotalPastAnInt_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("calls placed") << 0;
    QTest::newRow("calls answered") << 1;
}

void TestCallServiceHostile::listsShowATotalPastAnInt()
{
    QFETCH(int, page);
    TOTAL_PAST_AN_INT_HOLDS(m_fixture->server(), pageOf(page));
}

void TestCallServiceHostile::spellingsShowTheSame_data()
{
    // The pages of pagesHold, and holds says of each whether it is mended.
    pagesHold_data();
}

// Every number as its text, every flag as 1 or "1", every list of a record
// as its JSON text: each page shows what it shows for the plain reply.
void TestCallServiceHostile::spellingsShowTheSame()
{
    QFETCH(int, page);
    QFETCH(bool, holds);
    SPELLINGS_VERIFY_HOLDS(m_fixture->server(), pageOf(page), holds);
}

// The page whose save replaces what it loaded.
void TestCallServiceHostile::savesWaitForTheirLoad()
{
    hostile::SavePage under;
    under.name = QStringLiteral("base settings");
    under.open = [](QWidget *host) { return new RingletBaseSetWidget(host); };
    under.ready = [](QWidget *w) { return static_cast<RingletBaseSetWidget *>(w)->isLoaded(); };
    under.save = hostile::pressButton("pushButton_sure");
    under.savePaths = QStringList{QStringLiteral("call/setting")};
    under.nullIsNothingStored = true;
    const QStringList faults = hostile::refusesSaveAfterFailedLoad(m_fixture->server(), under);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A failed page turn keeps the page.
void TestCallServiceHostile::turnsKeepThePage()
{
    QStringList faults;
    for (int kind : {0, 1}) {
        hostile::TurnPage calls;
        calls.name = kind == 0 ? QStringLiteral("calls placed") : QStringLiteral("calls answered");
        calls.open = [kind](QWidget *host) {
            auto *list = new RingletIncomingCallListWidget(kind, host);
            list->resize(1150, 760);
            return list;
        };
        calls.ready = [](QWidget *w) { return !static_cast<RingletIncomingCallListWidget *>(w)->records().isEmpty(); };
        hostile::turnByButtons(calls);
        calls.turnPath = QStringLiteral("call/recordpost");
        faults << hostile::keepsPageOnFailedTurn(m_fixture->server(), calls);
    }
    hostile::TurnPage numbers;
    numbers.name = QStringLiteral("safe numbers");
    numbers.open = [](QWidget *host) {
        auto *page = new RingletSafePhoneManagerWidget(host);
        page->resize(752, 603);
        return page;
    };
    numbers.ready = [](QWidget *w) { return static_cast<RingletSafePhoneManagerWidget *>(w)->rows().size() == 20; };
    hostile::turnBySlots(numbers);
    numbers.turnPath = QStringLiteral("call/getstaffInfo");
    // The demo company's staff fill one page: three are served.
    faults << hostile::keepsPageOnServedPages(m_fixture->server(), numbers, 20, hostile::staffRow, true);
    TURN_VERIFY_HELD(faults);
}

// The hidden-number settings saved untouched go back as stored.
void TestCallServiceHostile::editsSaveUntouchedAsStored()
{
    const SessionOutcome setting = sessionCall(api::call_getsetting);
    QVERIFY2(setting.success, qPrintable(setting.message));
    const QJsonObject record = setting.data.toObject();
    QVERIFY(record.value("housebook").isObject());
    ScriptedAlerts alerts;
    hostile::UntouchedSave under;
    under.name = QStringLiteral("hidden-number settings");
    under.open = [](QWidget *host) -> QWidget * { return new RingletBaseSetWidget(host); };
    under.ready = [](QWidget *w) { return static_cast<RingletBaseSetWidget *>(w)->isLoaded(); };
    under.save = hostile::pressButton("pushButton_sure");
    under.savePath = QStringLiteral("call/setting");
    under.stored = [record] {
        // Each part goes with the title the form names it by, beside its
        // switches as stored.
        const auto compact = [&record](const char *key, const QString &title) {
            QJsonObject part = record.value(QLatin1String(key)).toObject();
            if (!part.contains(QStringLiteral("title")))
                part.insert(QStringLiteral("title"), title);
            return QString::fromUtf8(QJsonDocument(part).toJson(QJsonDocument::Compact));
        };
        return QVariantMap{{"isopen", record.value("isopen").toBool() ? 1 : 0},
                           {"housebook", compact("housebook", QStringLiteral("房源本"))},
                           {"clientbook", compact("clientbook", QStringLiteral("客户本"))},
                           {"hetong", compact("hetong", QStringLiteral("合同管理"))}};
    };
    const QStringList faults = hostile::savesUntouchedAsStored(m_fixture->server(), under);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A job's rights in the hidden-number settings window saved untouched go
// back as stored, also where the pages offer no choice for a stored value.
void TestCallServiceHostile::rightsSaveUntouchedAsStored_data()
{
    QTest::addColumn<bool>("odd");
    QTest::newRow("job's hidden-number rights") << false;
    QTest::newRow("job's hidden-number rights of values the pages lack") << true;
}

void TestCallServiceHostile::rightsSaveUntouchedAsStored()
{
    QFETCH(bool, odd);
    ScriptedAlerts alerts;
    const int ringletRights = 14;   // the rights module of the hidden-number settings window
    const QStringList faults = hostile::jobRightsSavedUntouched(
        m_fixture->server(), QStringLiteral("hidden-number rights"),
        [](QWidget *host) -> QWidget * { return new RingletSetStackWidget(host); }, 1, odd ? ringletRights : 0);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestCallServiceHostile)
#include "tst_callservicehostile.moc"

// What the server answers where there is nothing yet (a company that never
// saved its settings, a page of no calls or staff): the page shows none and
// goes on, telling no failure.
void TestCallServiceHostile::emptyAnswersShowNone_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("answer");
    QTest::newRow("base settings never saved") << 3 << "call/getsetting" << QJsonValue(QJsonValue::Null);
    QTest::newRow("calls placed: rows null") << 0 << "call/recordpost"
                                             << QJsonValue(QJsonObject{{"total", 0}, {"data", QJsonValue::Null}});
    QTest::newRow("calls answered: rows and total left out") << 1 << "call/recordpost"
                                                             << QJsonValue(QJsonObject{{"longtime", "0"}});
    QTest::newRow("protected numbers: no staff rows") << 4 << "call/getstaffInfo"
                                                      << QJsonValue(QJsonObject{{"total", "0"}, {"data", QJsonValue::Null},
                                                                                {"anquanhaocount", "0个"}});
}

void TestCallServiceHostile::emptyAnswersShowNone()
{
    QFETCH(int, page);
    QFETCH(QString, path);
    QFETCH(QJsonValue, answer);
    hostile::NothingPage under;
    if (page == 3) {
        under.open = [](QWidget *host) { return new RingletBaseSetWidget(host); };
        under.ready = [](QWidget *w) { return static_cast<RingletBaseSetWidget *>(w)->isLoaded(); };
        under.reload = [](QWidget *w) { static_cast<RingletBaseSetWidget *>(w)->downloadBaseSet(); };
        // Switched off, and the manager may save the first settings.
        under.none = [](QWidget *w) {
            return w->findChild<QRadioButton *>("radioButton_close")->isChecked()
                   && w->findChild<QPushButton *>("pushButton_sure")->isEnabled();
        };
    } else if (page == 4) {
        under.open = [](QWidget *host) {
            auto *numbers = new RingletSafePhoneManagerWidget(host);
            numbers->resize(752, 603);
            return numbers;
        };
        under.ready = [](QWidget *w) { return !static_cast<RingletSafePhoneManagerWidget *>(w)->rows().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<RingletSafePhoneManagerWidget *>(w)->download_StaffList(); };
        under.none = [](QWidget *w) {
            return static_cast<RingletSafePhoneManagerWidget *>(w)->rows().isEmpty()
                   && w->findChild<QLabel *>("label_des")->text().startsWith(QStringLiteral("安全号：0个"));
        };
    } else {
        under.open = [page](QWidget *host) {
            auto *calls = new RingletIncomingCallListWidget(page, host);
            calls->resize(1150, 760);
            return calls;
        };
        under.ready = [](QWidget *w) { return !static_cast<RingletIncomingCallListWidget *>(w)->records().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<RingletIncomingCallListWidget *>(w)->refreshData(); };
        under.none = [](QWidget *w) { return static_cast<RingletIncomingCallListWidget *>(w)->records().isEmpty(); };
    }
    const QString fault = hostile::showsNoneFor(m_fixture->server(), under, path, answer);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}
