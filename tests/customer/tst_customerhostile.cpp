#include "../widgets/ScriptedAlerts.h"
#include "TurnAfterFail.h"
#include "ActAfterStep.h"
#include "DemoStandin.h"
#include "HostileReplies.h"
#include "OddNumbers.h"
#include "SpelledReplies.h"
#include "AnotherRecord.h"
#include "TotalsPastAnInt.h"
#include "SaveAfterLoad.h"
#include "JobRightsSave.h"
#include "customer/SaleCustomerSetWidget.h"
#include "customer/CustomerBookSetWidget.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "CustomerFixture.h"
#include "TestSupport.h"
#include "TestIds.h"

#include "customer/CustomerBookListWidget.h"
#include "customer/CustomerBookLiuZhuanHistoryWidget.h"
#include "customer/CustomerBookTakeLookWidget.h"
#include "customer/NewHouseCustomerDetailWidget.h"
#include "customer/SaleCustomer_AddWidget.h"
#include "customer/SaleCustomer_DetailWidget.h"
#include "widgets/controls/CustomComboBox.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/RecordId.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "widgets/rights/BaseCustomerSetWidget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkProxy>
#include <QPushButton>
#include <QLineEdit>
#include <QCheckBox>
#include <QScopeGuard>
#include <QtTest>

using namespace CustomerFixture;

// The customer book's list, details and the details' viewings and transfers
// against a server that answers them
// wrongly: every hostile reply is told, leaves what was shown and is dealt
// with quickly in little memory.
class TestCustomerHostile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pagesHold_data();
    void pagesHold();
    void oddNumbersShowWholeOrTold_data();
    void oddNumbersShowWholeOrTold();
    void listsShowATotalPastAnInt_data();
    void listsShowATotalPastAnInt();
    void spellingsShowTheSame_data();
    void spellingsShowTheSame();
    void anotherRecordShowsNothingOfTheLast_data();
    void anotherRecordShowsNothingOfTheLast();
    void savesWaitForTheirLoad_data();
    void savesWaitForTheirLoad();
    void stepsActOnTheRecordShown_data();
    void stepsActOnTheRecordShown();
    void turnsKeepThePage();
    void editsSaveUntouchedAsStored_data();
    void editsSaveUntouchedAsStored();
    void customerWithoutSourceStaysWithout();
    void formOfAddressIsReadByItsWords_data();
    void formOfAddressIsReadByItsWords();

private:
    RecordId firstCustomer(const QString &type, int at = 0);
    hostile::Page pageOf(int page);
    std::unique_ptr<DemoServed> m_served;
};

void TestCustomerHostile::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    m_served = std::make_unique<DemoServed>();
    QString error;
    QVERIFY2(m_served->start({7, 30, 2, 3}, &error), qPrintable(error));
    initApiPaths(m_served->server().rootUrl());
    QVERIFY(m_served->signInManager());
    QVERIFY(openDatabases());
    signInAs(true, {});
    storeCustomerSettings();
    HouseBookSet_SqlTable set;   // makes the settings row
}

void TestCustomerHostile::cleanupTestCase()
{
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_served.reset();
}

// The id of the first customer of a type on the list's first page, or of
// the one at that place.
RecordId TestCustomerHostile::firstCustomer(const QString &type, int at)
{
    const SessionOutcome outcome = sessionCall(api::app_clientposts,
                                               FormBody().add("type", type).add("pageindex", 1).add("pagesize", 5));
    return RecordId::of(outcome.data.toObject().value("data").toArray().at(at).toObject().value("id"));
}

namespace {
bool showsText(QWidget *page, const QString &text)
{
    const QList<QLabel *> labels = page->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (label->text().contains(text))
            return true;
    }
    return false;
}
} // namespace

namespace {
// The sale customer list as the user opens it.
QWidget *openList(QWidget *host)
{
    auto *list = new CustomerBookListWidget(host);
    list->resize(1200, 700);
    list->setCustomerType(1);
    return list;
}

bool listShown(QWidget *list)
{
    return !static_cast<CustomerBookListWidget *>(list)->rows().isEmpty();
}
} // namespace

void TestCustomerHostile::pagesHold_data()
{
    QTest::addColumn<int>("page");
    // false: a page whose mending is still to come; its faults are warned
    // of and expected, and the kinds that stall it are left out.
    QTest::addColumn<bool>("holds");
    QTest::newRow("list") << 0 << true;
    QTest::newRow("sale detail") << 1 << true;
    QTest::newRow("new-house detail") << 2 << true;
    QTest::newRow("viewings") << 3 << true;
    QTest::newRow("transfers") << 4 << true;
}

// The page of a row of the tables below (0 list, 1 sale detail, 2 new-house
// detail, 3 viewings, 4 transfers); without open when it cannot be made.
hostile::Page TestCustomerHostile::pageOf(int page)
{
    hostile::Page under;
    if (page == 0) {
        under.name = QStringLiteral("customer list");
        under.open = openList;
        under.ready = listShown;
        under.reload = [](QWidget *w) { static_cast<CustomerBookListWidget *>(w)->downloadCustomerList(); };
        return under;
    }
    const QString type = page == 2 ? QStringLiteral("6") : QStringLiteral("3");
    const RecordId id = firstCustomer(type);
    const RecordId next = firstCustomer(type, 1);
    if (!id.isValid() || !next.isValid())
        return under;
    if (page == 1) {
        const QString name = sessionCall(api::app_clientdetails, FormBody().add("id", id)).data.toObject().value("name").toString();
        if (name.isEmpty())
            return under;
        under.name = QStringLiteral("sale customer detail");
        under.open = [id](QWidget *host) {
            auto *detail = new SaleCustomer_DetailWidget(host);
            detail->resize(1000, 700);
            detail->setCustomerId(id, 1);
            return detail;
        };
        under.ready = [name](QWidget *w) { return showsText(w, name.left(1)); };
        under.reload = [id](QWidget *w) { static_cast<SaleCustomer_DetailWidget *>(w)->setCustomerId(id, 1); };
        under.toAnother = [next](QWidget *w) { static_cast<SaleCustomer_DetailWidget *>(w)->setCustomerId(next, 1); };
    } else if (page == 3) {
        under.name = QStringLiteral("customer viewings");
        hostile::readyOnAnswer(under, m_served->server(), QStringLiteral("app/clientdaikanposts"), [id](QWidget *host) {
            auto *viewings = new CustomerBookTakeLookWidget(host);
            viewings->resize(500, 600);
            viewings->setCustomer(id, QStringLiteral("客户"), {}, 1);
            return viewings;
        });
        under.reload = [id](QWidget *w) {
            static_cast<CustomerBookTakeLookWidget *>(w)->setCustomer(id, QStringLiteral("客户"), {}, 1);
        };
        under.toAnother = [next](QWidget *w) {
            static_cast<CustomerBookTakeLookWidget *>(w)->setCustomer(next, QStringLiteral("客户"), {}, 1);
        };
    } else if (page == 4) {
        under.name = QStringLiteral("customer transfers");
        hostile::readyOnAnswer(under, m_served->server(), QStringLiteral("app/clientchagerposts"), [id](QWidget *host) {
            auto *transfers = new CustomerBookLiuZhuanHistoryWidget(host);
            transfers->resize(500, 600);
            transfers->setCustomerId(id);
            return transfers;
        });
        under.reload = [id](QWidget *w) { static_cast<CustomerBookLiuZhuanHistoryWidget *>(w)->setCustomerId(id); };
        under.toAnother = [next](QWidget *w) { static_cast<CustomerBookLiuZhuanHistoryWidget *>(w)->setCustomerId(next); };
    } else {
        const QString name = sessionCall(api::app_clientdetails, FormBody().add("id", id)).data.toObject().value("name").toString();
        if (name.isEmpty())
            return under;
        under.name = QStringLiteral("new-house customer detail");
        under.open = [id](QWidget *host) {
            auto *detail = new NewHouseCustomerDetailWidget(host);
            detail->resize(1000, 700);
            detail->setCustomerId(id);
            return detail;
        };
        under.ready = [name](QWidget *w) { return showsText(w, name.left(1)); };
        under.reload = [id](QWidget *w) { static_cast<NewHouseCustomerDetailWidget *>(w)->setCustomerId(id); };
        under.toAnother = [next](QWidget *w) { static_cast<NewHouseCustomerDetailWidget *>(w)->setCustomerId(next); };
    }
    return under;
}

void TestCustomerHostile::pagesHold()
{
    QFETCH(int, page);
    QFETCH(bool, holds);
    const hostile::Page under = pageOf(page);
    QVERIFY(under.open);
    HOSTILE_VERIFY_HOLDS(m_served->server(), under, holds);
}

// Every id and figure past an int, of sixteen digits, 12.5, "1e400" or not
// finite: each page shows it whole or tells the reply is malformed, and sends
// no id read as 0 and no add in place of an edit.
void TestCustomerHostile::oddNumbersShowWholeOrTold_data()
{
    pagesHold_data();
}

void TestCustomerHostile::oddNumbersShowWholeOrTold()
{
    QFETCH(int, page);
    const hostile::Page under = pageOf(page);
    if (!under.open)
        QSKIP("no record to open the page on");
    ODD_NUMBERS_HOLD(m_served->server(), under, true);
}

// A list total past what an int holds read as 0 ("共0页") or as a negative
// count, with the page's rows on show.
void TestCustomerHostile::listsShowATotalPastAnInt_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("list") << 0;
}

void TestCustomerHostile::listsShowATotalPastAnInt()
{
    QFETCH(int, page);
    TOTAL_PAST_AN_INT_HOLDS(m_served->server(), pageOf(page));
}

void TestCustomerHostile::spellingsShowTheSame_data()
{
    // The pages of pagesHold, and holds says of each whether it is mended.
    pagesHold_data();
}

// Every number as its text, every flag as 1 or "1", every list of a record
// as its JSON text: each page shows what it shows for the plain reply.
void TestCustomerHostile::spellingsShowTheSame()
{
    QFETCH(int, page);
    QFETCH(bool, holds);
    const hostile::Page under = pageOf(page);
    QVERIFY(under.open);
    SPELLINGS_VERIFY_HOLDS(m_served->server(), under, holds);
}

void TestCustomerHostile::anotherRecordShowsNothingOfTheLast_data()
{
    pagesHold_data();
}

// A page reused for another record, moved from a full one to one with every
// optional part missing, shows nothing of the first.
void TestCustomerHostile::anotherRecordShowsNothingOfTheLast()
{
    QFETCH(int, page);
    const hostile::Page under = pageOf(page);
    QVERIFY(under.open);
    ANOTHER_RECORD_VERIFY_HOLDS(m_served->server(), under);
}

// The pages whose save replaces what they loaded.
void TestCustomerHostile::savesWaitForTheirLoad_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("customer book base settings") << 0;
    QTest::newRow("customer editor") << 1;
    QTest::newRow("sale customer rules") << 2;
    QTest::newRow("rent customer rules") << 3;
    QTest::newRow("new-house customer rules") << 4;
}

void TestCustomerHostile::savesWaitForTheirLoad()
{
    QFETCH(int, page);
    hostile::SavePage under;
    under.name = QString::fromLatin1(QTest::currentDataTag());
    if (page == 0) {
        under.open = [](QWidget *host) { return new BaseCustomerSetWidget(host); };
        under.ready = [](QWidget *w) { return static_cast<BaseCustomerSetWidget *>(w)->applyButton()->isEnabled(); };
        under.save = hostile::pressButton("pushButton_sure");
        under.savePaths = QStringList{QStringLiteral("app/clientbookbconfig")};
    } else if (page >= 2) {
        // A category's rules: the manager sets the protection period and the
        // limit only, and the save sends the category's tags, pay ways and states
        // with it, as loaded.
        const char *tab = page == 2 ? "pushButton_saleHouse" : page == 3 ? "pushButton_rentHouse" : "pushButton_newHouse";
        under.open = [tab](QWidget *host) {
            auto *window = new CustomerBookSetWidget(host);
            window->resize(1000, 700);
            if (auto *button = window->findChild<QPushButton *>(QLatin1String(tab)))
                button->click();
            return window;
        };
        // The window makes the form of the tab pressed, and no other.
        const auto form = [](QWidget *w) { return w->findChild<SaleCustomerSetWidget *>(); };
        under.ready = [form](QWidget *w) {
            SaleCustomerSetWidget *rules = form(w);
            // The category's tags are shown.
            const QList<ApplicationItemChooseView *> lists =
                rules ? rules->findChildren<ApplicationItemChooseView *>() : QList<ApplicationItemChooseView *>();
            return !lists.isEmpty() && !lists.first()->getItemList().isEmpty();
        };
        under.edit = [form](QWidget *w) {
            if (SaleCustomerSetWidget *rules = form(w)) {
                rules->findChild<QLineEdit *>(QStringLiteral("lineEdit_protectDay"))->setText(QStringLiteral("31"));
                rules->findChild<QLineEdit *>(QStringLiteral("lineEdit_privateNum"))->setText(QStringLiteral("50"));
                rules->findChild<QCheckBox *>(QStringLiteral("checkBox_follow"))->setChecked(true);
            }
        };
        under.save = [form](QWidget *w) {
            if (SaleCustomerSetWidget *rules = form(w))
                hostile::pressButton("surePushButton")(rules);
        };
        under.onlyPaths = QStringList{QStringLiteral("app/getclientbookconfig")};
        under.savePaths = QStringList{QStringLiteral("app/clientbookconfig")};
    } else {
        // The editor saves the whole record its detail loaded: one the
        // signed-in agent holds, so that he may edit it.
        RecordId id;
        QString agent;
        const QJsonArray rows = sessionCall(api::app_clientposts, FormBody().add("type", 3).add("pageindex", 1).add("pagesize", 20))
                                    .data.toObject().value("data").toArray();
        for (const QJsonValue &row : rows) {
            agent = row.toObject().value("authorphone").toString();
            id = RecordId::of(row.toObject().value("id"));
            if (!agent.isEmpty())
                break;
        }
        QVERIFY(!agent.isEmpty());
        signInAs(true, {}, agent);
        under.open = [id](QWidget *host) {
            auto *detail = new SaleCustomer_DetailWidget(host);
            detail->resize(1000, 700);
            detail->setCustomerId(id, 1);
            return detail;
        };
        under.ready = [id](QWidget *w) { return static_cast<SaleCustomer_DetailWidget *>(w)->record().id == id; };
        under.save = [](QWidget *w) {
            hostile::pressButton("editPushButton")(w);
            if (auto *form = w->findChild<SaleCustomer_AddWidget *>())
                hostile::pressButton("submitButton")(form);
        };
        under.onlyPaths = QStringList{QStringLiteral("app/clientdetails")};
        under.savePaths = QStringList{QStringLiteral("app/clientedit")};
    }
    const QStringList faults = hostile::refusesSaveAfterFailedLoad(m_served->server(), under);
    signInAs(true, {});
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The details opened from the list step through its rows and act on the
// customer shown.
void TestCustomerHostile::stepsActOnTheRecordShown_data()
{
    QTest::addColumn<int>("type");   // the list's: 1 sale, 2 new house
    QTest::newRow("customer pager") << 1;
    QTest::newRow("new-house customer pager") << 2;
}

void TestCustomerHostile::stepsActOnTheRecordShown()
{
    QFETCH(int, type);
    hostile::StepPage under;
    under.name = QString::fromLatin1(QTest::currentDataTag());
    under.open = [type](QWidget *host) -> QWidget * {
        auto *list = new CustomerBookListWidget(host);
        list->resize(1200, 700);
        list->setCustomerType(type);
        if (!QTest::qWaitFor([list] { return list->rows().size() >= 3; }, kTestWaitMs))
            return list;
        list->dealItemClick(0);
        return list;
    };
    auto detailOf = [](QWidget *w) { return qobject_cast<CustomerDetailPage *>(static_cast<CustomerBookListWidget *>(w)->detailPage()); };
    under.shown = [detailOf](QWidget *w) {
        CustomerDetailPage *detail = detailOf(w);
        return detail && detail->record().id.isValid() ? detail->record().id.toString() : QString();
    };
    under.step = [detailOf](QWidget *w) {
        if (CustomerDetailPage *detail = detailOf(w))
            hostile::pressButton("nextPushButton")(detail);
    };
    under.act = [detailOf, type](QWidget *w) {
        CustomerDetailPage *detail = detailOf(w);
        if (!detail)
            return;
        if (type == 2)
            detail->submitMatchHouse({});
        else
            static_cast<SaleCustomer_DetailWidget *>(detail)->changeState(0);
    };
    under.stepPath = QStringLiteral("app/clientdetails");
    under.actPath = type == 2 ? QStringLiteral("app/matchhouse") : QStringLiteral("app/clientchangestate");
    under.actedOn = [](const standin::Request &request) { return request.field(QStringLiteral("id")); };
    const QStringList faults = hostile::actsOnWhatIsShown(m_served->server(), under);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A failed page turn keeps the page.
void TestCustomerHostile::turnsKeepThePage()
{
    hostile::TurnPage under;
    under.name = QStringLiteral("sale customer list");
    under.open = openList;
    under.ready = listShown;
    hostile::turnByButtons(under);
    under.turnPath = QStringLiteral("app/clientposts");
    TURN_VERIFY_KEEPS_PAGE(m_served->server(), under);
}


void TestCustomerHostile::editsSaveUntouchedAsStored_data()
{
    QTest::addColumn<int>("category");   // of the stored customer: 1 sale, 2 rent, 3 new house, 4 financial
    QTest::addColumn<QString>("spoil");  // empty: the record as stored
    QTest::newRow("sale") << 1 << QString();
    QTest::newRow("rent") << 2 << QString();
    QTest::newRow("new house") << 3 << QString();
    QTest::newRow("financial") << 4 << QString();
    // Stored values the form's lists or number fields do not offer.
    QTest::newRow("sale, a source the list lacks") << 1 << QStringLiteral("source");
    QTest::newRow("sale, a district the city lacks") << 1 << QStringLiteral("district");
    QTest::newRow("sale, a city the list lacks") << 1 << QStringLiteral("city");
    QTest::newRow("rent, a decimal area") << 2 << QStringLiteral("area");
    // A job's rights in the customer book's settings window.
    QTest::newRow("job's customer book rights") << 0 << QStringLiteral("rights");
    QTest::newRow("job's customer book rights of values the pages lack") << 0 << QStringLiteral("odd rights");
}

void TestCustomerHostile::editsSaveUntouchedAsStored()
{
    QFETCH(int, category);
    QFETCH(QString, spoil);
    if (spoil.endsWith(QLatin1String("rights"))) {
        ScriptedAlerts alerts;
        const int customerBookRights = 3;   // the rights module of the customer book's settings window
        const QStringList faults = hostile::jobRightsSavedUntouched(
            m_served->server(), QStringLiteral("customer book rights"),
            [](QWidget *host) -> QWidget * { return new CustomerBookSetWidget(host); }, 1,
            spoil.startsWith(QLatin1String("odd")) ? customerBookRights : 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        return;
    }
    // The customer of that category with the most filled in.
    const QStringList types{QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    const SessionOutcome list = sessionCall(api::app_clientposts, FormBody()
                                                                      .add("type", types.value(category))
                                                                      .add("pageindex", 1)
                                                                      .add("pagesize", 40));
    QJsonObject best;
    int bestFilled = -1;
    for (const QJsonValue &row : list.data.toObject().value("data").toArray()) {
        const SessionOutcome detail = sessionCall(api::app_clientdetails, FormBody().add("id", RecordId::of(row.toObject().value("id"))));
        const QJsonObject record = detail.data.toObject();
        const QJsonObject demand = record.value("demand").toObject();
        int filled = 0;
        for (const QString &key : {"source", "remark"})
            filled += record.value(key).toString().isEmpty() ? 0 : 1;
        filled += record.value("tag").toArray().isEmpty() ? 0 : 1;
        filled += record.value("contacts").toArray().isEmpty() ? 0 : 2;
        for (auto it = demand.begin(); it != demand.end(); ++it)
            filled += it.value().toString().isEmpty() ? 0 : 1;
        if (filled > bestFilled) {
            best = record;
            bestFilled = filled;
        }
    }
    QVERIFY(RecordId::of(best.value("id")).isValid());
    CustomerBookDetail_Model::DetailData record = CustomerBookDetail_Model(best).detailData;
    if (spoil == QLatin1String("source"))
        record.source = QStringLiteral("委托");
    else if (spoil == QLatin1String("district"))
        record.demand.needarea = QStringLiteral("蜀山区,新站区");
    else if (spoil == QLatin1String("city"))
        record.demand.needcity = QStringLiteral("巢湖");
    else if (spoil == QLatin1String("area"))
        record.demand.mianji = QStringLiteral("107.5");
    // A remark as other clients leave it goes back byte for byte.
    record.remark = hostile::awkwardText(record.remark);
    ScriptedAlerts alerts;
    hostile::UntouchedSave under;
    under.name = QStringLiteral("customer of category %1").arg(category);
    under.texts = QStringList{"remark"};
    under.open = [record, category](QWidget *host) -> QWidget * {
        auto *form = new SaleCustomer_AddWidget(category - 1, host);
        form->setEditData(record, true);
        return form;
    };
    // The city and its districts are chosen once the province list is filled.
    under.ready = [](QWidget *w) { return static_cast<SaleCustomer_AddWidget *>(w)->comboBox_city->count() > 0; };
    under.save = hostile::pressButton("submitButton");
    under.savePath = QStringLiteral("app/clientedit");
    under.stored = [record] {
        // The main contact first, then the further ones as stored; a further
        // contact stored without a form of address is read as 先生 (0), which
        // its row shows and sends.
        QJsonArray contacts{QJsonObject{{"name", record.name},
                                        {"phone", record.phone},
                                        {"sex", record.sex == QStringLiteral("女") ? 1 : 0}}};
        for (const QVariantMap &contact : record.contacts) {
            QJsonObject c = QJsonObject::fromVariantMap(contact);
            c.insert("sex", contact.value("sex").toInt() == 1 ? 1 : 0);
            contacts.append(c);
        }
        QVariantMap stored{{"id", record.id.toString()},
                           {"name", record.name},
                           {"phone", record.phone},
                           {"sex", record.sex == QStringLiteral("女") ? 1 : 0},
                           {"clientinfo", QString::fromUtf8(QJsonDocument(contacts).toJson(QJsonDocument::Compact))},
                           {"needcity", record.demand.needcity},
                           {"needarea", record.demand.needarea},
                           {"mianji", record.demand.mianji},
                           {"tmianji", record.demand.tmianji},
                           {"price", record.demand.price},
                           {"tprice", record.demand.tprice},
                           {"floors", record.demand.floor},
                           {"tfloors", record.demand.tfloor},
                           {"source", record.source},
                           {"remark", record.remark},
                           {"tag", record.tag.join(QLatin1Char(','))},
                           {"fukuan", record.fukuan.join(QLatin1Char(','))}};
        // A demand field stored empty is left out of the save, which keeps it empty.
        for (auto it = stored.begin(); it != stored.end();)
            it = it.value().toString().isEmpty() ? stored.erase(it) : std::next(it);
        return stored;
    };
    const QStringList faults = hostile::savesUntouchedAsStored(m_served->server(), under);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A customer stored without a 客户来源, opened in edit and saved untouched,
// was saved with 其他, the list's first entry.
void TestCustomerHostile::customerWithoutSourceStaysWithout()
{
    ScriptedAlerts alerts;
    const RecordId id = firstCustomer(QStringLiteral("1"));
    QVERIFY(id.isValid());
    const auto detail = [id] { return sessionCall(api::app_clientdetails, FormBody().add("id", id)).data.toObject(); };
    QJsonObject stored = detail();
    QVERIFY(sessionCall(api::app_clientedit, FormBody()
                                                 .add("id", id)
                                                 .add("name", stored.value("name").toString())
                                                 .add("phone", stored.value("phone").toString())
                                                 .add("source", QString()))
                .success);
    stored = detail();
    QCOMPARE(stored.value("source").toString(), QString());
    QWidget host;
    host.resize(1280, 860);
    host.show();
    auto *form = new SaleCustomer_AddWidget(0, &host);
    form->setEditData(CustomerBookDetail_Model(stored).detailData, true);
    form->show();
    QCOMPARE(form->comboBox_source->currentText(), QString());
    QTRY_VERIFY(form->comboBox_city->count() > 0);
    const int saves = m_served->server().requestsTo(QStringLiteral("app/clientedit")).size();
    form->findChild<QPushButton *>(QStringLiteral("submitButton"))->click();
    QTRY_COMPARE(m_served->server().answerCount(QStringLiteral("app/clientedit")), saves + 1);
    QCOMPARE(detail().value("source").toString(), QString());
}

void TestCustomerHostile::formOfAddressIsReadByItsWords_data()
{
    QTest::addColumn<int>("entered");    // the form of address entered: 0 先生, 1 女士
    QTest::addColumn<QString>("word");   // what the detail says instead; null: as stored
    QTest::addColumn<bool>("marked");    // the detail's readable texts marked
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("ticked"); // 先生, 女士, or empty for neither
    QTest::addColumn<QString>("stored"); // after the save
    QTest::newRow("woman, texts marked") << 1 << QString() << true << "女士" << "女士" << "女";
    QTest::newRow("man") << 0 << QString() << false << "先生" << "先生" << "男";
    QTest::newRow("no word") << 0 << "" << false << "先生" << "先生" << "男";
    QTest::newRow("a word of neither") << 0 << "&<b>女" << false << "&<b>女" << "" << "女";
}

// The detail reads a customer's form of address by its two known words and
// shows any other as it came; the edit form opened from it ticks what the
// word says, or neither, and then asks for one before it saves: a woman is
// never saved as 先生 for a word the program did not know.
void TestCustomerHostile::formOfAddressIsReadByItsWords()
{
    QFETCH(int, entered);
    QFETCH(QString, word);
    QFETCH(bool, marked);
    QFETCH(QString, ticked);
    ScriptedAlerts alerts;
    static int entries = 0;
    const QString phone = QStringLiteral("1357000000%1").arg(++entries);
    const QJsonArray contacts{QJsonObject{{"name", QStringLiteral("孙丽")}, {"phone", phone}, {"sex", entered}}};
    const SessionOutcome added = sessionCall(
        api::app_ClientBookAdd,
        FormBody()
            .add("clientinfo", QString::fromUtf8(QJsonDocument(contacts).toJson(QJsonDocument::Compact)))
            .add("type", 1)
            .add("ntype", 0));
    QVERIFY2(added.success, qPrintable(added.message));
    const RecordId id = RecordId::of(added.data.toObject().value("id"));
    // The edit is offered to the agent the customer belongs to.
    const QString author =
        sessionCall(api::app_clientdetails, FormBody().add("id", id)).data.toObject().value("authorphone").toString();
    signInAs(true, {}, author);
    const auto signBack = qScopeGuard([] { signInAs(true, {}); });
    standin::StandinServer &server = m_served->server();
    server.setReplyFilter([word, marked](const standin::Request &request, standin::Reply &reply) {
        if (request.path != QLatin1String("app/clientdetails"))
            return;
        if (!word.isNull()) {
            reply.body = withChangedData(reply.body, [word](QJsonValue &data) {
                QJsonObject record = data.toObject();
                record.insert("sex", word);
                data = record;
            });
        }
        if (marked)
            reply.body = spelled::speltBody(spelled::TextsMarked, reply.body);
    });
    auto unfilter = qScopeGuard([&server] { server.setReplyFilter(nullptr); });

    QWidget host;
    host.resize(1280, 860);
    host.show();
    auto *page = new SaleCustomer_DetailWidget(&host, 1);
    page->show();
    page->setCustomerId(id, 1);
    QTRY_COMPARE(page->record().id, id);
    const QLabel *salutation = page->findChild<QLabel *>(QStringLiteral("sexLabel"));
    QTEST(shownAs(salutation->text(), salutation->textFormat()), "shown");
    auto *edit = page->findChild<QPushButton *>(QStringLiteral("editPushButton"));
    QVERIFY(edit && !edit->isHidden());
    edit->click();
    auto *form = page->findChild<SaleCustomer_AddWidget *>();
    QVERIFY(form);
    auto *sir = form->findChild<QCheckBox *>(QStringLiteral("checkBox_1"));
    auto *madam = form->findChild<QCheckBox *>(QStringLiteral("checkBox_2"));
    QCOMPARE(sir->isChecked(), ticked == QStringLiteral("先生"));
    QCOMPARE(madam->isChecked(), ticked == QStringLiteral("女士"));
    QTRY_VERIFY(form->comboBox_city->count() > 0);
    unfilter.dismiss();
    server.setReplyFilter(nullptr);

    auto *submit = form->findChild<QPushButton *>(QStringLiteral("submitButton"));
    const int saves = server.requestsTo(QStringLiteral("app/clientedit")).size();
    if (ticked.isEmpty()) {
        // Neither is sent for her: the form asks, at the pair.
        submit->click();
        AlertWidget *asked = alerts.boxWith(QStringLiteral("请选择先生或女士"));
        QVERIFY(asked);
        asked->closeWidget();
        QCOMPARE(server.requestsTo(QStringLiteral("app/clientedit")).size(), saves);
        madam->click();
        QVERIFY(madam->isChecked() && !sir->isChecked());
    }
    submit->click();
    QTRY_COMPARE(server.answerCount(QStringLiteral("app/clientedit")), saves + 1);
    const standin::Request sent = server.requestsTo(QStringLiteral("app/clientedit")).last();
    QFETCH(QString, stored);
    const QString sex = stored == QStringLiteral("女") ? QStringLiteral("1") : QStringLiteral("0");
    QCOMPARE(sent.field("sex"), sex);
    const QJsonArray clientinfo = QJsonDocument::fromJson(sent.field("clientinfo").toUtf8()).array();
    QCOMPARE(QString::number(clientinfo.first().toObject().value("sex").toInt()), sex);
    const auto storedSex = [id] {
        return sessionCall(api::app_clientdetails, FormBody().add("id", id)).data.toObject().value("sex").toString();
    };
    QCOMPARE(storedSex(), stored);
    // An edit that leaves the form of address out keeps it.
    QVERIFY(sessionCall(api::app_clientedit,
                        FormBody().add("id", id).add("name", QStringLiteral("孙丽")).add("phone", phone))
                .success);
    QCOMPARE(storedSex(), stored);
}

QTEST_MAIN(TestCustomerHostile)
#include "tst_customerhostile.moc"
