#include "TurnAfterFail.h"
#include "TestIds.h"
#include "DemoStandin.h"
#include "DetailDemoFixture.h"
#include "HostileReplies.h"
#include "OddNumbers.h"
#include "SpelledReplies.h"
#include "AnotherRecord.h"
#include "TotalsPastAnInt.h"
#include "SaveAfterLoad.h"

#include "../widgets/ScriptedAlerts.h"
#include "TestWaits.h"
#include "econtract/CustomEleContractData_Model.h"
#include "econtract/EleChoosePrintContractTypeView.h"
#include "econtract/EleContractToolItem_Model.h"
#include "econtract/Eletemplate_MoreChoose_ToolsWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "econtract/EleContractDetailStackWidget.h"
#include "econtract/EleChoosePrintContractTypeWidget.h"
#include "econtract/EleContractList_Model.h"
#include "econtract/EleContractListWidget.h"
#include "econtract/EleContractTemplateListWidget.h"
#include "econtract/EleContractSetWidget.h"
#include "econtract/EleContractSetStackWidget.h"
#include "widgets/rights/PermissionRangePages.h"
#include "JobRightsSave.h"
#include "econtract/AddElectronicContractWidget.h"
#include "widgets/tags/AddNewTagWidget.h"
#include "widgets/pickers/ChoosePeople_Item.h"
#include "econtract/AddVisualizationEleContractWidget.h"
#include "econtract/AddVisualizationEleInputWidget.h"
#include <QPushButton>
#include "econtract/PrintCommonObject.h"
#include "econtract/EleContractTemplateSetWidget.h"

#include "core/ApiPaths.h"
#include "platform/AppPaths.h"
#include "core/FormBody.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QtTest>

// The e-contract list and print page against a server that answers them
// wrongly: every hostile reply is told, leaves what was shown and is dealt
// with quickly in little memory.
class TestEContractHostile : public QObject, public DetailDemoFixture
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
    void turnsKeepThePage();
    void editsSaveUntouchedAsStored();
    void rightsSaveUntouchedAsStored_data();
    void rightsSaveUntouchedAsStored();
    void filledContractSavesUntouchedAsStored_data();
    void filledContractSavesUntouchedAsStored();
    void contractFilledOnItsDocumentSavesUntouchedAsStored_data();
    void contractFilledOnItsDocumentSavesUntouchedAsStored();
    void photoTypeRenameSavesUntouchedAsStored_data();
    void photoTypeRenameSavesUntouchedAsStored();

private:
    enum PageKind { List, PrintPage, Detail, TemplateList };
    hostile::Page pageOf(int page);
};

void TestEContractHostile::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    QVERIFY(startDemo(5, 30));
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    // The city list the program ships beside itself: the demo's city with
    // the districts its contracts name, and one other.
    QFile cities(AppPaths::ensureDir(AppPaths::programDir()) + QStringLiteral("/city.json"));
    QVERIFY(cities.open(QIODevice::WriteOnly));
    cities.write(QStringLiteral("[{\"name\":\"北京\",\"cityid\":110100,\"district\":[\"东城区\",\"西城区\"]},"
                                "{\"name\":\"合肥\",\"cityid\":340100,\"district\":[\"瑶海区\",\"庐阳区\",\"蜀山区\",\"包河区\"]}]")
                     .toUtf8());
}

void TestEContractHostile::cleanupTestCase()
{
    stopDemo();
}

namespace {
// The e-contract list as the user opens it.
QWidget *openList(QWidget *host)
{
    auto *list = new EleContractListWidget(host);
    list->resize(1200, 800);
    list->initList(1);
    return list;
}

bool listShown(QWidget *list)
{
    return !static_cast<EleContractListWidget *>(list)->rows().isEmpty();
}
} // namespace

// The page of a row of the tables below, as the user opens it; a page
// without open when the demo lacks what it needs.
hostile::Page TestEContractHostile::pageOf(int page)
{
    hostile::Page under;
    if (page == List) {
        under.name = QStringLiteral("e-contract list");
        under.open = openList;
        under.ready = listShown;
        under.reload = [](QWidget *w) { static_cast<EleContractListWidget *>(w)->refreshList(); };
    } else if (page == TemplateList) {
        under.name = QStringLiteral("template list");
        under.open = [](QWidget *host) {
            auto *templates = new EleContractTemplateListWidget(host);
            templates->resize(1000, 700);
            templates->downloadData();
            return templates;
        };
        under.ready = [](QWidget *w) {
            auto *templates = static_cast<EleContractTemplateListWidget *>(w);
            return !templates->groupCards(0).isEmpty() || !templates->groupCards(1).isEmpty();
        };
        under.reload = [](QWidget *w) { static_cast<EleContractTemplateListWidget *>(w)->downloadData(); };
    } else if (page == Detail) {
        // The detail opens from the list: the row is chosen, its form is
        // asked for, and the window opens on it. The list's own paths are
        // held by its own row.
        under.name = QStringLiteral("e-contract detail");
        under.onlyPaths = QStringList{QStringLiteral("itcontract/getmodelInfo")};
        const auto openRow = [](EleContractListWidget *list) {
            const QList<EleContractListWidget::Row> rows = list->rows();
            for (int i = 0; i < rows.size(); ++i) {
                if (rows.at(i).content.size() <= 3 && !EleContractListWidget::isFinalState(rows.at(i).state)) {
                    list->clickRowIndex(i);
                    return;
                }
            }
        };
        under.open = [openRow](QWidget *host) {
            auto *list = new EleContractListWidget(host);
            list->resize(1200, 800);
            list->initList(1);
            if (QTest::qWaitFor([list] { return !list->rows().isEmpty(); }, kTestWaitMs))
                openRow(list);
            return list;
        };
        under.ready = [](QWidget *w) { return !w->findChildren<EleContractDetailStackWidget *>().isEmpty(); };
        under.reload = [openRow](QWidget *w) { openRow(static_cast<EleContractListWidget *>(w)); };
    } else {
        const SessionOutcome list = sessionCall(api::itcontract_posts, FormBody().add("type", 0).add("pageindex", 1).add("pagesize", 20));
        EleContractList_Model model(list.data);
        if (model.list.isEmpty())
            return under;
        const EleContractList_Model::ListData record = model.list.first();
        under.name = QStringLiteral("e-contract print page");
        under.open = [record](QWidget *host) {
            auto *chooser = new EleChoosePrintContractTypeWidget(host);
            chooser->setContractListData(record);
            return chooser;
        };
        under.ready = [](QWidget *w) { return !w->findChildren<EleChoosePrintContractTypeView *>().isEmpty(); };
        under.reload = [record](QWidget *w) { static_cast<EleChoosePrintContractTypeWidget *>(w)->setContractListData(record); };
        under.toAnother = under.reload;
    }
    return under;
}

void TestEContractHostile::anotherRecordShowsNothingOfTheLast_data()
{
    pagesHold_data();
}

// A page reused for another record, moved from a full one to one with every
// optional part missing, shows nothing of the first.
void TestEContractHostile::anotherRecordShowsNothingOfTheLast()
{
    QFETCH(int, page);
    const hostile::Page under = pageOf(page);
    QVERIFY(under.open);
    ANOTHER_RECORD_VERIFY_HOLDS(*m_server, under);
}

void TestEContractHostile::pagesHold_data()
{
    QTest::addColumn<int>("page");
    // false: a page whose mending is still to come; its faults are warned
    // of and expected, and the kinds that stall it are left out.
    QTest::addColumn<bool>("holds");
    QTest::newRow("list") << int(List) << true;
    QTest::newRow("print page") << int(PrintPage) << true;
    QTest::newRow("detail") << int(Detail) << true;
    QTest::newRow("template list") << int(TemplateList) << true;
}

void TestEContractHostile::pagesHold()
{
    QFETCH(int, page);
    QFETCH(bool, holds);
    const hostile::Page under = pageOf(page);
    QVERIFY(under.open);
    HOSTILE_VERIFY_HOLDS(*m_server, under, holds);
}

// Every id and figure past an int, of sixteen digits, 12.5, "1e400" or not
// finite: each page shows it whole or tells the reply is malformed, and sends
// no id read as 0 and no add in place of an edit.
void TestEContractHostile::oddNumbersShowWholeOrTold_data()
{
    pagesHold_data();
}

void TestEContractHostile::oddNumbersShowWholeOrTold()
{
    QFETCH(int, page);
    const hostile::Page under = pageOf(page);
    if (!under.open)
        QSKIP("no record to open the page on");
    ODD_NUMBERS_HOLD(*m_server, under, true);
}

// A list total past what an int holds read as 0 ("共0页") or as a negative
// count, with the page's rows on show.
void TestEContractHostile::listsShowATotalPastAnInt_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("list") << int(List);
}

void TestEContractHostile::listsShowATotalPastAnInt()
{
    QFETCH(int, page);
    TOTAL_PAST_AN_INT_HOLDS(*m_server, pageOf(page));
}

void TestEContractHostile::spellingsShowTheSame_data()
{
    // The pages of pagesHold, and holds says of each whether it is mended.
    pagesHold_data();
}

// Every number as its text, every flag as 1 or "1", every list of a record
// as its JSON text: each page shows what it shows for the plain reply.
void TestEContractHostile::spellingsShowTheSame()
{
    QFETCH(int, page);
    QFETCH(bool, holds);
    hostile::Page under = pageOf(page);
    QVERIFY(under.open);
    if (page == Detail) {
        // What is seen is compared whole: the detail opened before is closed
        // first, as the user closes it before opening the row again, so that
        // one detail is seen and not a pile of them.
        const auto openAgain = under.reload;
        under.reload = [openAgain](QWidget *w) {
            for (EleContractDetailStackWidget *detail : w->findChildren<EleContractDetailStackWidget *>())
                emit detail->closeWidget();
            openAgain(w);
        };
    }
    SPELLINGS_VERIFY_HOLDS(*m_server, under, holds);
}

// The pages whose save replaces what they loaded.
void TestEContractHostile::savesWaitForTheirLoad_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("contract number rule") << 0;
    QTest::newRow("e-contract settings") << 1;
}

void TestEContractHostile::savesWaitForTheirLoad()
{
    QFETCH(int, page);
    hostile::SavePage under;
    under.name = QString::fromLatin1(QTest::currentDataTag());
    if (page == 1) {
        under.open = [](QWidget *host) { return new EleContractSetWidget(host); };
        under.savePaths = QStringList{QStringLiteral("itcontract/config")};
    } else {
        under.open = [](QWidget *host) { return new EleContractTemplateSetWidget(idOf(3), host); };
        under.edit = [](QWidget *w) {
            w->findChild<QCheckBox *>(QStringLiteral("checkBox_qianZhui"))->setChecked(true);
            w->findChild<QLineEdit *>(QStringLiteral("lineEdit_qianZhui"))->setText(QStringLiteral("HT"));
        };
        under.savePaths = QStringList{QStringLiteral("itcontract/setcoderule")};
    }
    under.ready = [](QWidget *w) { return w->findChild<QWidget *>(QStringLiteral("pushButton_sure"))->isEnabled(); };
    under.save = hostile::pressButton("pushButton_sure");
    // Nothing stored yet comes as a null data.
    under.nullIsNothingStored = true;
    const QStringList faults = hostile::refusesSaveAfterFailedLoad(*m_server, under);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A failed page turn keeps the page.
void TestEContractHostile::turnsKeepThePage()
{
    hostile::TurnPage under;
    under.name = QStringLiteral("e-contract list");
    under.open = openList;
    under.ready = listShown;
    hostile::turnByButtons(under);
    under.turnPath = QStringLiteral("itcontract/posts");
    TURN_VERIFY_KEEPS_PAGE(*m_server, under);
}

// A stored group of choices of the template tools, opened and saved as it
// came: its group, name and whole definition go back as stored.
void TestEContractHostile::editsSaveUntouchedAsStored()
{
    const SessionOutcome listed = sessionCall(api::itcontract_toolsgroupposts);
    QVERIFY(listed.success);
    EleContractToolItem_Model model(listed.data);
    // The one with the most choices.
    EleContractToolItem_Model::ItemData stored;
    int most = 0;
    for (const auto &group : model.list) {
        for (const auto &item : group.items) {
            // Stored as the tool editor saves it ({"addcontent": ...}) or as
            // the bare definition.
            const QVariantMap definition = CustomEleContractData_Model::jsonToMap(item.data);
            const QVariantMap addcontent =
                definition.contains("addcontent") ? definition.value("addcontent").toMap() : definition;
            const int choices = addcontent.value("all_choose_list").toList().size();
            if (!item.issys && addcontent.value("type").toInt() == 19 && choices > most) {
                stored = item;
                most = choices;
            }
        }
    }
    QVERIFY2(stored.id.isValid(), "no stored group of choices");
    ScriptedAlerts alerts;
    hostile::UntouchedSave under;
    under.name = QStringLiteral("group of choices");
    under.open = [stored](QWidget *host) -> QWidget * {
        auto *page = new Eletemplate_MoreChoose_ToolsWidget(host);
        page->setGroupData(stored);
        return page;
    };
    under.ready = [](QWidget *w) { return static_cast<Eletemplate_MoreChoose_ToolsWidget *>(w)->groupBox()->count() > 0; };
    under.save = [](QWidget *w) { QTest::mouseClick(static_cast<Eletemplate_MoreChoose_ToolsWidget *>(w)->submitButton(), Qt::LeftButton); };
    under.savePath = QStringLiteral("itcontract/toolsmodify");
    under.stored = [stored] {
        // The definition is compared as JSON, whatever the spacing and key
        // order it was stored in.
        return QVariantMap{{"id", stored.id.toString()},
                           {"gid", stored.groupId.toString()},
                           {"name", stored.name},
                           {"data", CustomEleContractData_Model::mapToJsonText(CustomEleContractData_Model::jsonToMap(stored.data))}};
    };
    const QStringList faults = hostile::savesUntouchedAsStored(*m_server, under);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A job's rights in the e-contract settings window saved untouched go back
// as stored, also where the pages offer no choice for a stored value.
void TestEContractHostile::rightsSaveUntouchedAsStored_data()
{
    QTest::addColumn<bool>("odd");
    QTest::newRow("job's e-contract rights") << false;
    QTest::newRow("job's e-contract rights of values the pages lack") << true;
}

void TestEContractHostile::rightsSaveUntouchedAsStored()
{
    QFETCH(bool, odd);
    ScriptedAlerts alerts;
    const QStringList faults = hostile::jobRightsSavedUntouched(
        *m_server, QStringLiteral("e-contract rights"),
        [](QWidget *host) -> QWidget * { return new EleContractSetStackWidget(host); }, 1,
        odd ? PermissionEleContractWidget::module : 0);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A filled contract of every package filled in the form, opened for editing
// and saved untouched, sends its print map back as stored: every value the
// save writes again reads as it was stored, whatever the form's controls
// would make of it, and what no field of the form writes (the 产证日期 and
// 中介费 the contract book takes over) is kept. The demo's contracts are
// stored as the form saves them, so the two maps are the same.
void TestEContractHostile::filledContractSavesUntouchedAsStored_data()
{
    QTest::addColumn<int>("demo");
    // Stored values laid over the contract's own, as JSON: empty for none.
    QTest::addColumn<QString>("over");
    QTest::newRow("sale of the print side, paid at once") << 9001 << QString();
    QTest::newRow("sale of the print side, paid with a loan") << 9002 << QString();
    QTest::newRow("sale, paid at once") << 9200 << QString();
    QTest::newRow("sale, paid with a loan") << 9201 << QString();
    QTest::newRow("rent") << 9203 << QString();
    QTest::newRow("another rent") << 9209 << QString();
    QTest::newRow("deposit receipt") << 9204 << QString();
    QTest::newRow("another deposit receipt") << 9210 << QString();
    QTest::newRow("city the list lacks")
        << 9002 << QStringLiteral("{\"cityname_quyu_editdata\":\"{\\\"city\\\":\\\"芜湖\\\",\\\"quyu\\\":\\\"镜湖区\\\"}\","
                                  "\"cityname\":\"芜湖\",\"quyu\":\"镜湖区\"}");
}

void TestEContractHostile::filledContractSavesUntouchedAsStored()
{
    QFETCH(int, demo);
    QFETCH(QString, over);
    const RecordId contract = idOf(demo);
    EleContractList_Model::ListData row;
    for (int kind = 0; kind <= 2 && row.id != contract; ++kind) {
        for (int page = 1; page <= 3 && row.id != contract; ++page) {
            const SessionOutcome list = sessionCall(api::itcontract_posts, FormBody().add("type", kind).add("pageindex", page).add("pagesize", 100));
            QVERIFY(list.success);
            for (const auto &candidate : EleContractList_Model(list.data).list) {
                if (candidate.id == contract)
                    row = candidate;
            }
        }
    }
    QVERIFY(row.id == contract);
    QVariantMap stored = CustomEleContractData_Model::jsonToMap(row.printcontent);
    const QVariantMap laid = CustomEleContractData_Model::jsonToMap(over);
    for (auto it = laid.cbegin(); it != laid.cend(); ++it)
        stored.insert(it.key(), it.value());
    row.printcontent = CustomEleContractData_Model::mapToJsonText(stored);
    const SessionOutcome fields = sessionCall(api::itcontract_getmodelInfo, FormBody().add("boxid", row.boxid));
    QVERIFY(fields.success);
    const QString model = fields.data.toObject().value("model").toString();
    PrintCommonObject engine;
    const QString refill = engine.getEditModelContent(model, stored);

    ScriptedAlerts alerts;
    auto host = std::make_unique<QWidget>();
    host->resize(1000, 700);
    auto *form = new AddElectronicContractWidget(host.get());
    form->setContractData(refill, RecordId(), 0, row.id, row);
    host->show();
    // Only the program's own calls count: the pages held above leave
    // requests the stand-in let go silent.
    QVERIFY(testwaits::settle());
    const int before = m_server->requestsTo(QStringLiteral("itcontract/modify")).size();
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    const bool saved = QTest::qWaitFor([&] { return m_server->requestsTo(QStringLiteral("itcontract/modify")).size() > before; },
                                       kTestWaitMs);
    QVERIFY2(saved, qPrintable(ScriptedAlerts::textOf(alerts.waitForBox(0, 0))));
    QVERIFY(testwaits::settle());
    const QVariantMap sent = CustomEleContractData_Model::jsonToMap(
        m_server->requestsTo(QStringLiteral("itcontract/modify")).at(before).field(QStringLiteral("printcontent")));
    QStringList faults;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        if (!sent.contains(it.key()))
            faults << QStringLiteral("%1 stored as \"%2\" was not sent").arg(it.key(), it.value().toString());
        else if (sent.value(it.key()).toString() != it.value().toString())
            faults << QStringLiteral("%1 stored as \"%2\" was sent as \"%3\"")
                          .arg(it.key(), it.value().toString(), sent.value(it.key()).toString());
    }
    // The chooser the save opens is not looked at here.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<EleChoosePrintContractTypeWidget *>(w))
            w->deleteLater();
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A contract filled on its document, opened again and saved untouched, or
// after going through every field with 继续 and changing none, sends its
// print map back as stored.
void TestEContractHostile::contractFilledOnItsDocumentSavesUntouchedAsStored_data()
{
    QTest::addColumn<int>("contract");   // 0: the latest filled on its document
    QTest::addColumn<bool>("stepped");
    QTest::newRow("filled on the document, saved as opened") << 0 << false;
    QTest::newRow("filled on the document, every field passed") << 0 << true;
    QTest::newRow("first of the package, saved as opened") << 9101 << false;
    QTest::newRow("first of the package, every field passed") << 9101 << true;
}

void TestEContractHostile::contractFilledOnItsDocumentSavesUntouchedAsStored()
{
    QFETCH(int, contract);
    QFETCH(bool, stepped);
    // The package filled on its document.
    const int box = 2;
    EleContractList_Model::ListData row;
    for (int page = 1; page <= 3 && !row.id.isValid(); ++page) {
        const SessionOutcome list = sessionCall(api::itcontract_posts, FormBody().add("type", 0).add("pageindex", page).add("pagesize", 100));
        QVERIFY(list.success);
        for (const auto &candidate : EleContractList_Model(list.data).list) {
            if (candidate.boxid == idOf(box) && !EleContractListWidget::isFinalState(candidate.state) && !row.id.isValid()
                && (contract == 0 || candidate.id == idOf(contract)))
                row = candidate;
        }
    }
    QVERIFY2(row.id.isValid(), "the demo has a contract of the box");
    const SessionOutcome model = sessionCall(api::itcontract_getmodelInfo, FormBody().add("boxid", box));
    QVERIFY(model.success);
    const QString html = model.data.toObject().value("html").toArray().first().toObject().value("html").toString();
    QVERIFY(html.contains(PrintCommonObject::startMarker));
    const QVariantMap stored = CustomEleContractData_Model::jsonToMap(row.printcontent);

    ScriptedAlerts alerts;
    auto host = std::make_unique<QWidget>();
    host->resize(1200, 900);
    host->show();
    auto *window = new EleContractDetailStackWidget(1, host.get());
    window->setContractData(html, RecordId(), 0, row.id, row);
    AddVisualizationEleContractWidget *page = window->visualPage();
    QVERIFY(page);
    QVERIFY(testwaits::settle());
    if (stepped) {
        page->clickItem(page->fieldLink(0));
        QVERIFY(page->inputPanel());
        for (int i = 1; i < page->fieldList().size(); ++i)
            page->inputPanel()->findChild<QPushButton *>(QStringLiteral("pushButton_continue"))->click();
    }
    const int before = m_server->requestsTo(QStringLiteral("itcontract/modify")).size();
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    const bool saved = QTest::qWaitFor([&] { return m_server->requestsTo(QStringLiteral("itcontract/modify")).size() > before; },
                                       kTestWaitMs);
    QVERIFY2(saved, qPrintable(ScriptedAlerts::textOf(alerts.waitForBox(0, 0))));
    QVERIFY(testwaits::settle());
    const QVariantMap sent = CustomEleContractData_Model::jsonToMap(
        m_server->requestsTo(QStringLiteral("itcontract/modify")).at(before).field(QStringLiteral("printcontent")));
    QStringList faults;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        if (!sent.contains(it.key()))
            faults << QStringLiteral("%1 stored as \"%2\" was not sent").arg(it.key(), it.value().toString());
        else if (sent.value(it.key()).toString() != it.value().toString())
            faults << QStringLiteral("%1 stored as \"%2\" was sent as \"%3\"")
                          .arg(it.key(), it.value().toString(), sent.value(it.key()).toString());
    }
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<EleChoosePrintContractTypeWidget *>(w))
            w->deleteLater();
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A certificate photo type's rename opened and confirmed untouched sends its
// stored name back.
void TestEContractHostile::photoTypeRenameSavesUntouchedAsStored_data()
{
    QTest::addColumn<QString>("name");   // stored first; empty: the demo's
    QTest::newRow("demo type") << QString();
    QTest::newRow("a name with signs and spaces") << QStringLiteral(" 身份证（正反面）& 附件 %1 ");
}

void TestEContractHostile::photoTypeRenameSavesUntouchedAsStored()
{
    QFETCH(QString, name);
    const auto firstType = [] {
        const SessionOutcome config = sessionCall(api::itcontract_getconfig);
        return config.data.toObject().value("category").toArray().first().toObject();
    };
    QJsonObject type = firstType();
    QVERIFY(type.value("id").toInt() > 0);
    if (!name.isEmpty()) {
        const SessionOutcome renamed =
            sessionCall(api::itcontract_catemodify, FormBody().add("id", type.value("id").toInt()).add("name", name));
        QVERIFY2(renamed.success, qPrintable(renamed.message));
        type = firstType();
    }
    ScriptedAlerts alerts;
    hostile::UntouchedSave under;
    under.name = QStringLiteral("photo type rename");
    under.open = [](QWidget *host) -> QWidget * {
        auto *page = new EleContractSetWidget(host);
        page->resize(1000, 760);
        return page;
    };
    under.ready = [](QWidget *w) {
        return !static_cast<EleContractSetWidget *>(w)->companyNameEdit()->text().isEmpty()
               && !w->findChildren<ChoosePeople_Item *>().isEmpty();
    };
    under.save = [](QWidget *w) {
        QTest::mouseClick(w->findChildren<ChoosePeople_Item *>().first()->findChild<QPushButton *>(QStringLiteral("editPushButton")),
                          Qt::LeftButton);
        auto *input = w->findChild<AddNewTagWidget *>();
        if (input)
            QTest::mouseClick(input->findChild<QPushButton *>(QStringLiteral("sureButton")), Qt::LeftButton);
    };
    under.savePath = QStringLiteral("itcontract/catemodify");
    under.stored = [type] { return QVariantMap{{"id", type.value("id").toInt()}, {"name", type.value("name").toString()}}; };
    const QStringList faults = hostile::savesUntouchedAsStored(*m_server, under);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestEContractHostile)
#include "tst_econtracthostile.moc"
