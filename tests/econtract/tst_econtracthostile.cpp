#include "TurnAfterFail.h"
#include "DemoStandin.h"
#include "DetailDemoFixture.h"
#include "HostileReplies.h"
#include "SaveAfterLoad.h"

#include "../widgets/ScriptedAlerts.h"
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
#include "econtract/EleContractTemplateSetWidget.h"

#include "core/ApiPaths.h"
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
    void savesWaitForTheirLoad_data();
    void savesWaitForTheirLoad();
    void turnsKeepThePage();
    void editsSaveUntouchedAsStored();
    void rightsSaveUntouchedAsStored_data();
    void rightsSaveUntouchedAsStored();
};

void TestEContractHostile::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    QVERIFY(startDemo(5, 30));
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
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

void TestEContractHostile::pagesHold_data()
{
    QTest::addColumn<int>("page");
    // false: a page whose mending is still to come; its faults are warned
    // of and expected, and the kinds that stall it are left out.
    QTest::addColumn<bool>("holds");
    QTest::newRow("list") << 0 << true;
    QTest::newRow("print page") << 1 << true;
    QTest::newRow("detail") << 2 << true;
    QTest::newRow("template list") << 3 << true;
}

void TestEContractHostile::pagesHold()
{
    QFETCH(int, page);
    hostile::Page under;
    if (page == 0) {
        under.name = QStringLiteral("e-contract list");
        under.open = openList;
        under.ready = listShown;
        under.reload = [](QWidget *w) { static_cast<EleContractListWidget *>(w)->refreshList(); };
    } else if (page == 3) {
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
    } else if (page == 2) {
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
        QVERIFY(!model.list.isEmpty());
        const EleContractList_Model::ListData record = model.list.first();
        under.name = QStringLiteral("e-contract print page");
        under.open = [record](QWidget *host) {
            auto *chooser = new EleChoosePrintContractTypeWidget(host);
            chooser->setContractListData(record);
            return chooser;
        };
        under.ready = [](QWidget *w) { return !w->findChildren<EleChoosePrintContractTypeView *>().isEmpty(); };
        under.reload = [record](QWidget *w) { static_cast<EleChoosePrintContractTypeWidget *>(w)->setContractListData(record); };
    }
    QFETCH(bool, holds);
    HOSTILE_VERIFY_HOLDS(*m_server, under, holds);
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
        under.open = [](QWidget *host) { return new EleContractTemplateSetWidget(3, host); };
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
    QVERIFY2(stored.id > 0, "no stored group of choices");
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
        return QVariantMap{{"id", stored.id},
                           {"gid", stored.groupId},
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

QTEST_MAIN(TestEContractHostile)
#include "tst_econtracthostile.moc"
