#include "TurnAfterFail.h"
#include "DemoStandin.h"
#include "ActAfterStep.h"
#include "HostileReplies.h"
#include "OddNumbers.h"
#include "SpelledReplies.h"
#include "AnotherRecord.h"
#include "TotalsPastAnInt.h"
#include "SaveAfterLoad.h"
#include "JobRightsSave.h"
#include "contract/ContractSetWidget.h"
#include "widgets/rights/PermissionContractWidget.h"

#include "../widgets/ScriptedAlerts.h"
#include "contract/AddContractWidget.h"
#include "contract/AddRentHouseContractWidget.h"
#include "contract/ContractDetailStackWidget.h"
#include "contract/ContractKinds.h"
#include "contract/ContractStepHistoryWidget.h"
#include "contract/detail/ContractDetailWidget.h"
#include "contract/detail/ContractGetMoneyHistoryWidget.h"
#include "contract/detail/RentContractDetailWidget.h"
#include "contract/list/ContractListWidget.h"
#include "contract/settings/ContractBaseSetItemView.h"
#include "contract/settings/ContractStepGroupAddOrEditWidget.h"
#include "contract/settings/ContractStepModelSetWidget.h"
#include "contract/settings/RentContractSetWidget.h"
#include "contract/settings/SaleContractSetWidget.h"
#include "contract/steps/EditContractStepWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/RecordId.h"
#include "core/AppGlobals.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "widgets/popups/AlertWidget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QtTest>

// The sale and rent contract lists, details, the details' steps and
// receipts, a contract's step choice and the company's step templates
// against a server that answers them wrongly: every hostile reply is told,
// leaves what was shown and is dealt with quickly in little memory; and
// against one that spells its values the other ways the readers take, which
// every page shows as it shows the plain reply.
class TestContractHostile : public QObject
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

private:
    hostile::Page pageOf(int kind, int page);
    std::unique_ptr<DemoServed> m_served;
};

void TestContractHostile::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    m_served = std::make_unique<DemoServed>();
    QString error;
    QVERIFY2(m_served->start({7, 40, 2, 4}, &error), qPrintable(error));
    initApiPaths(m_served->server().rootUrl());
    // What the loading page fetches: areas, jobs, the user and his rights,
    // stores, staff and both contract settings.
    QVERIFY(m_served->openStoresOfManager({1, 2, 4, 5, 8, 9, 11, 16, 17}));
}

void TestContractHostile::cleanupTestCase()
{
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_served.reset();
}

namespace {
enum Under { List, Detail, Steps, Receipts, StepChoice, StepTemplates };

// The sale (0) or rent (1) contract list as the user opens it.
QWidget *openList(int kind, QWidget *host)
{
    auto *list = new ContractListWidget(kind, host);
    list->resize(1200, 700);
    list->initWidget();
    return list;
}

bool listShown(QWidget *list)
{
    return !static_cast<ContractListWidget *>(list)->rowsValue().isEmpty();
}
} // namespace

void TestContractHostile::pagesHold_data()
{
    QTest::addColumn<int>("kind");   // 0 sale, 1 rent
    QTest::addColumn<int>("page");
    // false: a page whose mending is still to come; its faults are warned
    // of and expected, and the kinds that stall it are left out.
    QTest::addColumn<bool>("holds");
    QTest::newRow("sale list") << 0 << int(List) << true;
    QTest::newRow("rent list") << 1 << int(List) << true;
    QTest::newRow("sale detail") << 0 << int(Detail) << true;
    QTest::newRow("rent detail") << 1 << int(Detail) << true;
    QTest::newRow("sale steps") << 0 << int(Steps) << true;
    QTest::newRow("rent receipts") << 1 << int(Receipts) << true;
    QTest::newRow("sale step choice") << 0 << int(StepChoice) << true;
    QTest::newRow("step templates") << 0 << int(StepTemplates) << true;
}

// The page of a row of pagesHold_data as the kits open it.
hostile::Page TestContractHostile::pageOf(int kind, int page)
{
    hostile::Page under;
    under.name = QString::fromLatin1(QTest::currentDataTag());
    if (page == List) {
        under.open = [kind](QWidget *host) { return openList(kind, host); };
        under.ready = listShown;
        under.reload = [](QWidget *w) { static_cast<ContractListWidget *>(w)->refreshList(); };
        return under;
    }
    if (page == StepTemplates) {
        under.open = [](QWidget *host) {
            auto *steps = new ContractStepModelSetWidget(host);
            steps->resize(690, 663);
            return steps;
        };
        under.ready = [](QWidget *w) { return !static_cast<ContractStepModelSetWidget *>(w)->steps().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<ContractStepModelSetWidget *>(w)->downloadData(); };
        // A company that never kept steps or templates is answered with none.
        under.nothingPaths = QStringList{QStringLiteral("app/scontractstepsetting")};
        return under;
    }
    RecordId id;
    RecordId next;
    {
        ContractListWidget list(kind);
        list.initWidget();
        if (!QTest::qWaitFor([&list] { return list.rowsValue().size() > 1; }, kTestWaitMs))
            return under;
        id = list.rowsValue().first().id;
        next = list.rowsValue().at(1).id;
    }
    standin::StandinServer &server = m_served->server();
    if (page == Detail) {
        under.open = [kind, id](QWidget *host) {
            ContractDetailPage *page = kind == 0 ? static_cast<ContractDetailPage *>(new ContractDetailWidget(host))
                                                 : new RentContractDetailWidget(host);
            page->resize(1100, 700);
            page->showContract(id);
            return page;
        };
        under.ready = [id](QWidget *w) {
            return RecordId::of(static_cast<ContractDetailPage *>(w)->detail().value(QStringLiteral("id"))) == id;
        };
        under.reload = [](QWidget *w) { static_cast<ContractDetailPage *>(w)->downloadDetail(); };
        under.toAnother = [next](QWidget *w) { static_cast<ContractDetailPage *>(w)->showContract(next); };
    } else if (page == StepChoice) {
        under.open = [id](QWidget *host) {
            auto *steps = new EditContractStepWidget(host);
            steps->resize(550, 460);
            steps->setContractId(id);
            return steps;
        };
        under.ready = [](QWidget *w) { return !static_cast<EditContractStepWidget *>(w)->rows().isEmpty(); };
        under.reload = [id](QWidget *w) { static_cast<EditContractStepWidget *>(w)->setContractId(id); };
        // A company that keeps no steps yet is answered with none; its
        // templates only offer ticks to choose from, and the page goes on
        // without them.
        under.nothingPaths = QStringList{QStringLiteral("app/scontractstepconfig")};
        under.skipPaths = QStringList{QStringLiteral("app/scontractstepsetting")};
    } else if (page == Steps) {
        hostile::readyOnAnswer(under, server, QStringLiteral("app/scontractstepposts"), [id](QWidget *host) {
            auto *steps = new ContractStepHistoryWidget(host);
            steps->resize(500, 600);
            steps->setContractId(id);
            return steps;
        });
        under.reload = [id](QWidget *w) { static_cast<ContractStepHistoryWidget *>(w)->setContractId(id); };
        under.toAnother = [next](QWidget *w) { static_cast<ContractStepHistoryWidget *>(w)->setContractId(next); };
        // A contract without steps yet is answered with none.
        under.nothingPaths = QStringList{QStringLiteral("app/scontractstepposts")};
    } else {
        const int type = contractkinds::receiptType(kind == 0 ? ContractKind::Sale : ContractKind::Rent);
        hostile::readyOnAnswer(under, server, QStringLiteral("app/scontractfinanceposts"), [id, type](QWidget *host) {
            auto *receipts = new ContractGetMoneyHistoryWidget(host);
            receipts->resize(500, 600);
            receipts->setContract(id, type);
            return receipts;
        });
        under.reload = [id, type](QWidget *w) { static_cast<ContractGetMoneyHistoryWidget *>(w)->setContract(id, type); };
        under.toAnother = [next, type](QWidget *w) { static_cast<ContractGetMoneyHistoryWidget *>(w)->setContract(next, type); };
        // A contract without receipts yet is answered with none.
        under.nothingPaths = QStringList{QStringLiteral("app/scontractfinanceposts")};
    }
    return under;
}

void TestContractHostile::pagesHold()
{
    QFETCH(int, kind);
    QFETCH(int, page);
    QFETCH(bool, holds);
    const hostile::Page under = pageOf(kind, page);
    QVERIFY(under.open);
    HOSTILE_VERIFY_HOLDS(m_served->server(), under, holds);
}

// Every id and figure past an int, of sixteen digits, 12.5, "1e400" or not
// finite: each page shows it whole or tells the reply is malformed, and sends
// no id read as 0 and no add in place of an edit.
void TestContractHostile::oddNumbersShowWholeOrTold_data()
{
    pagesHold_data();
}

void TestContractHostile::oddNumbersShowWholeOrTold()
{
    QFETCH(int, kind);
    QFETCH(int, page);
    const hostile::Page under = pageOf(kind, page);
    if (!under.open)
        QSKIP("no record to open the page on");
    ODD_NUMBERS_HOLD(m_served->server(), under, true);
}

// A list total past what an int holds read as 0 ("共0页") or as a negative
// count, with the page's rows on show.
void TestContractHostile::listsShowATotalPastAnInt_data()
{
    QTest::addColumn<int>("kind");   // 0 sale, 1 rent
    QTest::newRow("sale list") << 0;
    QTest::newRow("rent list") << 1;
}

void TestContractHostile::listsShowATotalPastAnInt()
{
    QFETCH(int, kind);
    TOTAL_PAST_AN_INT_HOLDS(m_served->server(), pageOf(kind, int(List)));
}

void TestContractHostile::spellingsShowTheSame_data()
{
    // The pages of pagesHold, and holds says of each whether it is mended.
    pagesHold_data();
}

// Every number as its text, every flag as 1 or "1", every list of a record
// as its JSON text: each page shows what it shows for the plain reply.
void TestContractHostile::spellingsShowTheSame()
{
    QFETCH(int, kind);
    QFETCH(int, page);
    QFETCH(bool, holds);
    const hostile::Page under = pageOf(kind, page);
    QVERIFY(under.open);
    SPELLINGS_VERIFY_HOLDS(m_served->server(), under, holds);
}

void TestContractHostile::anotherRecordShowsNothingOfTheLast_data()
{
    pagesHold_data();
}

// A page reused for another contract, moved from a full one to one with
// every optional part missing, shows nothing of the first.
void TestContractHostile::anotherRecordShowsNothingOfTheLast()
{
    QFETCH(int, kind);
    QFETCH(int, page);
    const hostile::Page under = pageOf(kind, page);
    QVERIFY(under.open);
    ANOTHER_RECORD_VERIFY_HOLDS(m_served->server(), under);
}

// The pages whose save replaces what they loaded.
void TestContractHostile::savesWaitForTheirLoad_data()
{
    QTest::addColumn<int>("page");   // 0 sale, 1 rent settings, 2 steps and templates
    QTest::newRow("sale contract settings") << 0;
    QTest::newRow("rent contract settings") << 1;
    QTest::newRow("contract steps and templates") << 2;
    QTest::newRow("a contract's step editor") << 3;
}

void TestContractHostile::savesWaitForTheirLoad()
{
    QFETCH(int, page);
    hostile::SavePage under;
    under.name = QString::fromUtf8(QTest::currentDataTag());
    if (page == 3) {
        RecordId id;
        {
            ContractListWidget list(0);
            list.initWidget();
            QVERIFY(QTest::qWaitFor([&list] { return !list.rowsValue().isEmpty(); }, kTestWaitMs));
            id = list.rowsValue().first().id;
        }
        under.open = [id](QWidget *host) {
            auto *steps = new EditContractStepWidget(host);
            steps->setContractId(id);
            return steps;
        };
        under.ready = [](QWidget *w) {
            auto *steps = static_cast<EditContractStepWidget *>(w);
            return !steps->rows().isEmpty() && steps->saveButton()->isEnabled();
        };
        under.save = [](QWidget *w) { QTest::mouseClick(static_cast<EditContractStepWidget *>(w)->saveButton(), Qt::LeftButton); };
        under.savePaths = QStringList{QStringLiteral("app/scontractstepupdate")};
        // The company's templates only offer ticks to choose from.
        under.skipPaths = QStringList{QStringLiteral("app/scontractstepsetting")};
    } else if (page == 2) {
        under.open = [](QWidget *host) { return new ContractStepModelSetWidget(host); };
        under.ready = [](QWidget *w) {
            auto *steps = static_cast<ContractStepModelSetWidget *>(w);
            return !steps->steps().isEmpty() && !steps->templates().isEmpty();
        };
        // The first step renamed to its own name, and the first template
        // saved as it is: each sends back what was loaded.
        under.save = [](QWidget *w) {
            auto *steps = static_cast<ContractStepModelSetWidget *>(w);
            for (QWidget *row : steps->rows()) {
                if (auto *step = qobject_cast<ContractBaseSetItemView *>(row)) {
                    QTest::mouseClick(step->button(QStringLiteral("编辑")), Qt::LeftButton);
                    emit step->nameEdit()->editingFinished();
                    break;
                }
            }
            if (steps->templates().isEmpty())
                return;
            steps->editStepModel(steps->templates().first());
            if (auto *form = steps->findChild<ContractStepGroupAddOrEditWidget *>())
                QTest::mouseClick(form->sureButton(), Qt::LeftButton);
        };
        under.savePaths = QStringList{QStringLiteral("app/scontractstepmodify"), QStringLiteral("app/scontractstepmodmodify")};
    } else {
        const bool sale = page == 0;
        under.open = [sale](QWidget *host) -> QWidget * {
            if (sale)
                return new SaleContractSetWidget(host);
            return new RentContractSetWidget(host);
        };
        under.ready = [](QWidget *w) { return !static_cast<ContractKindSetWidget *>(w)->tags().isEmpty(); };
        under.save = [](QWidget *w) { QTest::mouseClick(static_cast<ContractKindSetWidget *>(w)->applyButton(), Qt::LeftButton); };
        under.savePaths = QStringList{sale ? QStringLiteral("app/scontractSettingUpdate")
                                           : QStringLiteral("app/scontractrentsettingupdate")};
    }
    // A company that never kept these settings or steps is answered with
    // none: the page has none, and its save enters the first, which later
    // kinds would load: it goes last. The templates page then holds no step
    // or template to send back, so an answer of nothing is no case for it
    // here (its page of none is held on its own).
    QList<hostile::Kind> kinds = hostile::allKinds();
    kinds.removeAll(hostile::DataNull);
    if (page != 2) {
        under.nullIsNothingStored = true;
        kinds.append(hostile::DataNull);
    }
    const QStringList faults = hostile::refusesSaveAfterFailedLoad(m_served->server(), under, kinds);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The contract pager steps through its list's ids and marks the contract shown.
void TestContractHostile::stepsActOnTheRecordShown_data()
{
    QTest::addColumn<int>("kind");   // 0 sale, 1 rent
    QTest::newRow("sale contract pager") << 0;
    QTest::newRow("rent contract pager") << 1;
}

void TestContractHostile::stepsActOnTheRecordShown()
{
    QFETCH(int, kind);
    RecordIds ids;
    {
        ContractListWidget list(kind);
        list.initWidget();
        QVERIFY(QTest::qWaitFor([&list] { return !list.rowsValue().isEmpty(); }, kTestWaitMs));
        for (const auto &row : list.rowsValue())
            ids << row.id;
    }
    QVERIFY(ids.size() >= 3);
    hostile::StepPage under;
    under.name = QString::fromLatin1(QTest::currentDataTag());
    under.open = [kind, ids](QWidget *host) {
        auto *pager = new ContractDetailStackWidget(host, kind == 0, 1);
        pager->resize(862, 650);
        pager->loadContractIds(0, ids);
        return pager;
    };
    under.shown = [](QWidget *w) {
        const RecordId id = RecordId::of(static_cast<ContractDetailStackWidget *>(w)->detailPage()->detail().value(QStringLiteral("id")));
        return id.isValid() ? id.toString() : QString();
    };
    under.step = [](QWidget *w) { static_cast<ContractDetailStackWidget *>(w)->nextPage(); };
    under.act = [](QWidget *w) {
        ContractDetailPage *detail = static_cast<ContractDetailStackWidget *>(w)->detailPage();
        detail->confirmStatusMark(contractkinds::StatusCompleted);
        const QList<AlertWidget *> asks = detail->findChildren<AlertWidget *>();
        if (!asks.isEmpty())
            emit asks.last()->sureClick();
    };
    under.stepPath = kind == 0 ? QStringLiteral("app/scontractdetails") : QStringLiteral("app/scontractrentdetails");
    under.actPath = kind == 0 ? QStringLiteral("app/scontractstatus") : QStringLiteral("app/scontractrentstatus");
    under.actedOn = [](const standin::Request &request) { return request.field(QStringLiteral("id")); };
    const QStringList faults = hostile::actsOnWhatIsShown(m_served->server(), under);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A failed page turn keeps the page.
void TestContractHostile::turnsKeepThePage()
{
    QStringList faults;
    for (int kind : {0, 1}) {
        hostile::TurnPage under;
        under.name = kind == 0 ? QStringLiteral("sale contract list") : QStringLiteral("rent contract list");
        under.open = [kind](QWidget *host) { return openList(kind, host); };
        under.ready = listShown;
        hostile::turnByButtons(under);
        under.turnPath = kind == 0 ? QStringLiteral("app/scontractposts") : QStringLiteral("app/scontractrentposts");
        faults << hostile::keepsPageOnFailedTurn(m_served->server(), under);
    }
    TURN_VERIFY_HELD(faults);
}

void TestContractHostile::editsSaveUntouchedAsStored_data()
{
    QTest::addColumn<bool>("sale");
    QTest::addColumn<QString>("spoil");   // empty: the contract as stored
    QTest::newRow("sale") << true << QString();
    QTest::newRow("rent") << false << QString();
    // Stored values the form's lists do not offer.
    QTest::newRow("sale in a district the list lacks") << true << QStringLiteral("district");
    QTest::newRow("rent of a use the list lacks") << false << QStringLiteral("uses");
    QTest::newRow("rent paid in a way the list lacks") << false << QStringLiteral("pay");
    QTest::newRow("sale paid in a way the list lacks") << true << QStringLiteral("pay");
    // A job's rights in the contracts' settings window.
    QTest::newRow("job's contract rights") << true << QStringLiteral("rights");
    QTest::newRow("job's contract rights of values the pages lack") << true << QStringLiteral("odd rights");
}

void TestContractHostile::editsSaveUntouchedAsStored()
{
    QFETCH(bool, sale);
    QFETCH(QString, spoil);
    if (spoil.endsWith(QLatin1String("rights"))) {
        ScriptedAlerts alerts;
        const QStringList faults = hostile::jobRightsSavedUntouched(
            m_served->server(), QStringLiteral("contract rights"),
            [](QWidget *host) -> QWidget * { return new ContractSetWidget(host); }, 1,
            spoil.startsWith(QLatin1String("odd")) ? PermissionContractWidget::module : 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        return;
    }
    const QString root = m_served->server().rootUrl();
    const SessionOutcome list = sessionCall(root + (sale ? QStringLiteral("app/scontractposts") : QStringLiteral("app/scontractrentposts")),
                                            FormBody().add("pageindex", 1).add("pagesize", 40));
    QVariantMap record;
    int bestFilled = -1;
    for (const QJsonValue &row : list.data.toObject().value("data").toArray()) {
        const SessionOutcome detail = sessionCall(root + (sale ? QStringLiteral("app/scontractdetails") : QStringLiteral("app/scontractrentdetails")),
                                                  FormBody().add("id", RecordId::of(row.toObject().value("id"))));
        const QVariantMap candidate = detail.data.toObject().toVariantMap();
        if (candidate.value("status").toInt() != contractkinds::StatusOpen)
            continue;
        int filled = 0;
        for (const QVariant &value : candidate)
            filled += value.toString().isEmpty() && value.toList().isEmpty() ? 0 : 1;
        if (filled > bestFilled) {
            record = candidate;
            bestFilled = filled;
        }
    }
    QVERIFY(RecordId::of(record.value("id")).isValid());
    if (spoil == QLatin1String("district")) {
        record.insert("district", 340199);
        record.insert("districtname", QStringLiteral("新站区"));
    } else if (spoil == QLatin1String("uses")) {
        record.insert("uses", QStringLiteral("车位"));
    } else if (spoil == QLatin1String("pay")) {
        record.insert("fukuantype", QStringLiteral("分期付款"));
    }
    // Is the signer still on the staff of the contract's store?
    bool signerOnStaff = false;
    const SessionOutcome staff = sessionCall(root + QStringLiteral("workcenter/allstaff"), FormBody().add("type", 0));
    for (const QJsonValue &store : staff.data.toArray()) {
        if (RecordId::of(store.toObject().value("id")) != RecordId::of(record.value("storeid")))
            continue;
        for (const QJsonValue &member : store.toObject().value("staff").toArray())
            signerOnStaff = signerOnStaff || member.toObject().value("name").toString() == record.value("qianren").toString();
    }
    ScriptedAlerts alerts;
    hostile::UntouchedSave under;
    under.name = sale ? QStringLiteral("sale contract") : QStringLiteral("rent contract");
    under.open = [record, sale](QWidget *host) -> QWidget * {
        if (sale)
            return new AddContractWidget(host, record, 1);
        return new AddRentHouseContractWidget(record, 1, host);
    };
    // The signer is chosen once the stores and their staff are in.
    under.ready = [](QWidget *w) { return static_cast<ContractEntryForm *>(w)->chosenStoreId().isValid(); };
    under.save = hostile::pressButton("submitButton");
    under.savePath = sale ? QStringLiteral("app/scontractedit") : QStringLiteral("app/scontractrentedit");
    under.stored = [record, sale, signerOnStaff] {
        // The parties go back as the form lists them: idcard, name and phone each.
        const auto parties = [&record](const char *side) {
            return QString::fromUtf8(QJsonDocument(QJsonArray::fromVariantList(record.value(side).toList()))
                                         .toJson(QJsonDocument::Compact));
        };
        QVariantMap stored{{"id", record.value("id")},
                           {"contractnum", record.value("contractno")},
                           {"storeid", record.value("storeid")},
                           {"qianren", record.value("qianren")},
                           {"qianrenphone", record.value("qianrenphone")},
                           {"qiantimes", record.value("qiantime")},
                           {"district", record.value("district")},
                           {"houseid", record.value("houseid")},
                           {"houseaddress", record.value("houseaddress")},
                           {"builtuparea", record.value("builtuparea")},
                           {"price", record.value("price")},
                           {"sellerinfo", parties("sellerinfo")},
                           {"selleryongjin", record.value("selleryongjin")},
                           {"buyerinfo", parties("buyerinfo")},
                           {"buyeryongjin", record.value("buyeryongjin")},
                           {"tags", record.value("tags")},
                           {"uses", record.value("uses")}};
        // A signer who has left the contract's store cannot sign for it: the
        // form puts the store's first agent in his place and warns that the
        // signer may have changed, for the user to check before saving.
        if (!signerOnStaff) {
            stored.remove("qianren");
            stored.remove("qianrenphone");
        }
        if (sale) {
            for (const char *field : {"heprice", "propertytime", "guohutime", "fukuantype", "paydkvalue", "tuoguanvalue",
                                      "daikanfei", "chanquanzhenghao"})
                stored.insert(QLatin1String(field), record.value(field));
        } else {
            stored.insert("paytype", record.value("fukuantype"));
            stored.insert("deposit", record.value("deposit"));
            stored.insert("equipment", record.value("equipment"));
            stored.insert("endtimes", record.value("endtime"));
        }
        return stored;
    };
    const QStringList faults = hostile::savesUntouchedAsStored(m_served->server(), under);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestContractHostile)
#include "tst_contracthostile.moc"
