#include "../estate/OneSendFamilyTest.h"
#include "TestIds.h"

#include "DemoStandin.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "econtract/CustomEleContractData_Model.h"
#include "econtract/EleChoosePrintContractTypeWidget.h"
#include "econtract/EleContractListWidget.h"
#include "econtract/EleContractList_Model.h"
#include "econtract/EleContractSetStackWidget.h"
#include "econtract/EleContractSetWidget.h"
#include "econtract/EleContractTemplateListWidget.h"
#include "econtract/EleContractTemplateSetWidget.h"
#include "econtract/EleContractToolItem_Model.h"
#include "econtract/Eletemplate_MoreChoose_ToolsWidget.h"
#include "widgets/certificates/AddElectronicCertificatePhotosWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/MoreTipChooseWidget.h"
#include "widgets/controls/StatusChooseWidget.h"
#include "widgets/listing/EleContractReviewWidget.h"
#include "widgets/pickers/ChoosePeople_Item.h"
#include "widgets/tags/AddNewTagWidget.h"

#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <QMap>
#include <QtTest>

// Every writing action of the e-contracts sends once per press, by mouse or by key,
// while its request is out.
class TestEContractOneSend : public OneSendFamilyTest
{
    Q_OBJECT

private slots:
    void stateChoiceSendsOncePerClick();

protected:
    QStringList actionNames() const override
    {
        // These strings are the keys that action() compares against, so a name changed here must
        // change there too. A name without a branch would come back with nothing but its name set.
        // The three ending in "a photo type" share one branch.
        return {"number rule",        "settings",           "choice group",       "restore a package",
                "add a photo type",   "rename a photo type", "delete a photo type", "review a contract",
                "retitle a certificate photo"};
    }
    onesend::Action action(const QString &name) override;
    QStringList blankRowNames() const override
    {
        // Both names are keys of the map in blankRow() and have to match it letter for letter.
        return {"choice group title of blanks", "certificate title of blanks"};
    }
    BlankRow blankRow(const QString &name) override
    {
        // Each value holds the name of an action from actionNames(), the object name of the title
        // edit on that action's page, and the prompt text. So "choice group title of blanks" leads
        // to the page of "choice group" and its lineEdit_name.
        static const QMap<QString, BlankRow> rows{
            {"choice group title of blanks", {"choice group", "lineEdit_name", "请填写标题"}},
            {"certificate title of blanks", {"retitle a certificate photo", "lineEdit_title", "请输入标题"}}};
        // A name that is not in the map yields a default-constructed row, not an error.
        return rows.value(name);
    }
    QStringList returnRowNames() const override { return {"contract filter"}; }
    QStringList noWorkRowNames() const override { return {"settings once saved"}; }
    // The name is ignored because noWorkRowNames() lists a single row; a second one would need a
    // branch here.
    keyboard::NoWorkRow noWorkRow(const QString &) override
    {
        // Inkvale设置 → 基本设置: the short name typed and saved, the window still open.
        keyboard::NoWorkRow row = keyboard::savedRow(
            [](QWidget *host) { return new EleContractSetStackWidget(host); },
            [](QWidget *page) {
                // The settings page may not exist yet when this is polled, so a null page counts
                // as not ready. The cast holds because the page is the widget made by the lambda
                // above.
                EleContractSetWidget *settings = static_cast<EleContractSetStackWidget *>(page)->settingsPage();
                // A filled company name is the sign that the stored settings have reached the
                // form; the settings action and the photo type rows wait for the same thing.
                return settings && !settings->companyNameEdit()->text().isEmpty();
            },
            "lineEdit_simple_name", "pushButton_sure", fixture().server(), QStringLiteral("itcontract/config"));
        row.text = QStringLiteral("演示店");
        return row;
    }
    keyboard::ReturnRow returnRow(const QString &name) override;
    bool checksTheKeyboard() const override { return true; }
    // The suffix catches both "contracts' start date" and "contracts' end date" from
    // coverRowNames(). Other names get an empty string, so a new row whose name ends in " date"
    // would be given this reason as well.
    QString leftOutOfTheCheck(const QString &name) const override
    {
        // The date chooser opens in its year, which takes no typing but is
        // set by Up and Down: the check counts no read-only field a field.
        return name.endsWith(QLatin1String(" date")) ? QStringLiteral("the date chooser opens in its year, set by the arrow keys") : QString();
    }
    QStringList coverRowNames() const override
    {
        // coverRow() tests for the first three names and treats whatever is left as the package
        // row, so a name added here without its own branch would open the package settings.
        return {"contracts' start date", "contracts' end date", "a certificate photo type", "a package's settings"};
    }
    keyboard::CoverRow coverRow(const QString &name) override;
    QStringList escapeRowNames() const override { return {"the print dialog over the print chooser"}; }
    keyboard::EscapeRow escapeRow(const QString &name) override;

private:
    // A record of the demo company's database as the wire names it.
    RecordId demoId(qint64 stored) { return idOf(fixture().company().wireId(stored)); }
    int m_renamed = 0;   // each rename gives a name of its own
};

namespace {
// The visible "还原系统模板" of the first package that offers it.
QAbstractButton *restoreButton(QWidget *page)
{
    // isVisible() is true only when the button and its ancestors are shown, so buttons that exist
    // but are hidden for their package are passed over.
    for (QPushButton *button : page->findChildren<QPushButton *>(QStringLiteral("pushButton_system"))) {
        if (button->isVisible())
            return button;
    }
    // Null means that no package offers the button, or that the list has not loaded; the restore
    // action's ready test polls on it.
    return nullptr;
}

// Gives the index of the first row whose shenhestate is 0. With states 1, 0, 0 the answer is 1.
int waitingForReview(const EleContractListWidget *list)
{
    for (int i = 0; i < list->rows().size(); ++i) {
        if (list->rows().at(i).shenhestate == 0)
            return i;
    }
    // -1 covers an empty list too, so callers must test for it before using the result as a row
    // index.
    return -1;
}
} // namespace

keyboard::ReturnRow TestEContractOneSend::returnRow(const QString &name)
{
    keyboard::ReturnRow row;
    if (name == QLatin1String("contract filter")) {
        // The search text holds an ampersand, which separates fields in a form-encoded body, so it
        // has to be escaped to arrive whole in the "key" field.
        row = keyboard::requestRow(
            [](QWidget *host) { return new EleContractListWidget(host); },
            "lineEdit_key", "pushButton_search", QStringLiteral("张三 & 李四"),
            fixture().server(), QStringLiteral("itcontract/posts"), QStringLiteral("key"));
    }
    // An unknown name falls through to here with a default row.
    return row;
}

keyboard::CoverRow TestEContractOneSend::coverRow(const QString &name)
{
    using Make = std::function<QWidget *(QWidget *)>;
    if (name == QLatin1String("contracts' start date") || name == QLatin1String("contracts' end date")) {
        // Both date rows open the same list and differ only in the button that brings up the
        // chooser.
        return keyboard::coverRow(Make([](QWidget *host) { return new EleContractListWidget(host); }),
                                  name == QLatin1String("contracts' start date") ? "pushButton_startDate_right"
                                                                                : "pushButton_endDate_right");
    }
    if (name == QLatin1String("a certificate photo type")) {
        keyboard::CoverRow row = keyboard::coverRow(Make([](QWidget *host) { return new EleContractSetWidget(host); }), "cerPhotosAddButton");
        // The add button is left alone until the company name is filled, which shows that the
        // settings have loaded.
        row.ready = [](QWidget *page) { return !static_cast<EleContractSetWidget *>(page)->companyNameEdit()->text().isEmpty(); };
        return row;
    }
    // 设置 of the first package.
    keyboard::CoverRow row;
    row.open = Make([](QWidget *host) { return new EleContractTemplateListWidget(host); });
    // Finds the first visible settings button, or null while the package list has none to show. It
    // captures nothing, so copies of it can be kept freely.
    const auto settings = [](QWidget *page) -> QPushButton * {
        for (QPushButton *button : page->findChildren<QPushButton *>(QStringLiteral("pushButton_set"))) {
            if (button->isVisible())
                return button;
        }
        return nullptr;
    };
    // Captured by value because the row, with its lambdas, outlives this function.
    row.ready = [settings](QWidget *page) { return settings(page) != nullptr; };
    // Uses the result without a null test, so it may run only after ready has returned true.
    row.cover = [settings](QWidget *page) { settings(page)->click(); };
    return row;
}

keyboard::EscapeRow TestEContractOneSend::escapeRow(const QString &)
{
    // 电子合同 → 打印 → the chooser's 打印: the system's print dialog, in a
    // loop of its own, cancelled by Escape.
    keyboard::EscapeRow row;
    row.popup = [](QWidget *host) -> QWidget * {
        // The contract is fetched by a direct call, not through the list page, so the chooser can
        // be tested without opening that page first.
        const SessionOutcome list = sessionCall(api::itcontract_posts, FormBody()
                                                                           .add(QStringLiteral("type"), 0)
                                                                           .add(QStringLiteral("pageindex"), 1)
                                                                           .add(QStringLiteral("pagesize"), 100));
        EleContractList_Model model(list.data);
        // With no contract in the answer there is nothing to print, and list.first() below needs
        // at least one entry.
        if (model.list.isEmpty())
            return nullptr;
        auto *chooser = new EleChoosePrintContractTypeWidget(host);
        QWidget *popup = keyboard::framed(host, chooser, QStringLiteral("选择要打印的文件"), QSize(650, 550));
        chooser->setPrintFlags(true, true);
        chooser->setContractListData(model.list.first());
        // The documents turn up some time after the contract is set, so the event loop runs for up
        // to 20 seconds until there is one; printIndex(0, 1) later relies on it. On a timeout the
        // row gets no pop-up.
        if (!QTest::qWaitFor([chooser] { return !chooser->documents().isEmpty(); }, 20000))
            return nullptr;
        return popup;
    };
    row.open = [](QWidget *popup) {
        // The pop-up handed in is the frame, so the chooser is looked up inside it. The guarded
        // pointer turns null should the chooser be destroyed, and naming the chooser as the
        // timer's context cancels the call in that case.
        QPointer<EleChoosePrintContractTypeWidget> chooser = popup->findChild<EleChoosePrintContractTypeWidget *>();
        QVERIFY(chooser);
        // Its loop runs while the keys are waited for.
        QTimer::singleShot(0, chooser, [chooser] { chooser->printIndex(0, 1); });
    };
    return row;
}

onesend::Action TestEContractOneSend::action(const QString &name)
{
    // Each branch fills in only what differs for its action; fields it does not touch keep the
    // defaults of Action.
    onesend::Action a;
    a.name = name;
    if (name == QLatin1String("number rule")) {
        // Told by its tip and, once, to the package list.
        a.path = QStringLiteral("itcontract/setcoderule");
        // Worked out here and captured by value, because the lambda runs after this function has
        // returned.
        const RecordId package = demoId(3);
        a.open = [package](QWidget *host) { return new EleContractTemplateSetWidget(package, host); };
        a.ready = [](QWidget *page) {
            // The sure button being enabled is the sign that the page is ready to send.
            return page->findChild<QPushButton *>(QStringLiteral("pushButton_sure"))->isEnabled();
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("pushButton_sure")); };
        a.successSignal = SIGNAL(setSuccess());
    } else if (name == QLatin1String("settings")) {
        a.path = QStringLiteral("itcontract/config");
        a.open = [](QWidget *host) { return new EleContractSetWidget(host); };
        a.ready = [](QWidget *page) {
            return !static_cast<EleContractSetWidget *>(page)->companyNameEdit()->text().isEmpty();
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("pushButton_sure")); };
        a.successSignal = SIGNAL(setSuccess());
    } else if (name == QLatin1String("choice group")) {
        // A new group of choices in the first tool group.
        a.path = QStringLiteral("itcontract/toolsadd");
        a.open = [](QWidget *host) -> QWidget * {
            auto *page = new Eletemplate_MoreChoose_ToolsWidget(host);
            // Empty item data makes the form start a new group instead of editing an existing one.
            page->setGroupData(EleContractToolItem_Model::ItemData());
            // The group box is filled after the page is made. Choosing index 0 before it has
            // entries would select nothing, hence the wait; a timeout gives up with null.
            if (!QTest::qWaitFor([page] { return page->groupBox()->count() > 0; }, kTestWaitMs))
                return nullptr;
            page->groupBox()->setCurrentIndex(0);
            page->nameEdit()->setText(QStringLiteral("违约"));
            // The new group gets one choice, 不约定 under the key k0, so that the form has both a
            // title and an entry when it is submitted.
            CustomEleContractData_Model::AddContent row;
            row.type = 0;
            row.name = QStringLiteral("不约定");
            row.key = QStringLiteral("k0");
            page->addItemView(row, nullptr);
            return page;
        };
        a.button = [](QWidget *page) { return static_cast<Eletemplate_MoreChoose_ToolsWidget *>(page)->submitButton(); };
        a.tips = 0;
        a.successSignal = SIGNAL(operateSuccess());
    } else if (name == QLatin1String("restore a package")) {
        // The first package that offers its system form back, asked first.
        a.path = QStringLiteral("itcontract/updatetodefault");
        a.open = [](QWidget *host) {
            auto *list = new EleContractTemplateListWidget(host);
            list->resize(1200, 800);
            return list;
        };
        // The button is searched for anew on each call instead of being remembered, so no pointer
        // is held to a row that the list may have replaced.
        a.ready = [](QWidget *page) { return restoreButton(page) != nullptr; };
        a.button = [](QWidget *page) -> QAbstractButton * { return restoreButton(page); };
        a.confirms = true;
    } else if (name.endsWith(QLatin1String("a photo type"))) {
        // The certificate photo types of the settings: adding and renaming
        // ask for the name in a small pop-up, whose sure button sends.
        const bool add = name.startsWith(QLatin1String("add"));
        // When both flags are false the action is the delete. For "rename a photo type", add is
        // false and rename is true, which picks catemodify.
        const bool rename = name.startsWith(QLatin1String("rename"));
        a.path = add ? QStringLiteral("itcontract/cateadd")
                     : rename ? QStringLiteral("itcontract/catemodify") : QStringLiteral("itcontract/catedelete");
        a.open = [](QWidget *host) {
            auto *page = new EleContractSetWidget(host);
            page->resize(1000, 760);
            return page;
        };
        // Adding needs only the loaded settings, while renaming and deleting also need at least
        // one type to act on, shown as a ChoosePeople_Item.
        a.ready = [add](QWidget *page) {
            return !static_cast<EleContractSetWidget *>(page)->companyNameEdit()->text().isEmpty()
                   && (add || !page->findChildren<ChoosePeople_Item *>().isEmpty());
        };
        // For add and rename this does more than find a button: it opens the pop-up and types the
        // name, so each call opens it again.
        a.button = [this, add, rename](QWidget *page) -> QAbstractButton * {
            const QList<ChoosePeople_Item *> chips = page->findChildren<ChoosePeople_Item *>();
            // Delete has no name pop-up; the button to press sits on the first type itself.
            if (!add && !rename)
                return chips.isEmpty() ? nullptr : onesend::child<QPushButton>(chips.first(), "deletePushButton");
            // With no types left to rename the opener is null, which the test below turns into a
            // null button.
            QPushButton *opener = add ? onesend::child<QPushButton>(page, "cerPhotosAddButton")
                                      : chips.isEmpty() ? nullptr : onesend::child<QPushButton>(chips.first(), "editPushButton");
            if (!opener)
                return nullptr;
            opener->click();
            // Looked up straight after the click, so the pop-up has to be a descendant of the page
            // as soon as click() returns.
            auto *input = page->findChild<AddNewTagWidget *>();
            if (!input)
                return nullptr;
            // The counter is raised before use, so the first rename types "身份证 1" and the next
            // "身份证 2". The retitle action draws on the same counter, so numbers may skip but do
            // not repeat within a run.
            input->setText(add ? QStringLiteral("房产证 & 附件") : QStringLiteral("身份证 %1").arg(++m_renamed));
            return onesend::child<QPushButton>(input, "sureButton");
        };
        a.tips = 0;
    } else if (name == QLatin1String("review a contract")) {
        // The first contract waiting for its review, passed in the review pop-up.
        // The stand-in takes the verdict and keeps the contract waiting, so
        // that every way of pressing finds one.
        a.path = QStringLiteral("itcontract/shenhebtn");
        // The handler replaces the answer for this route on the fixture's server. An id above 0
        // with state "1" gets 200; state "0", or an id that is missing or not a number and so
        // reads as 0, gets 405 and the message.
        fixture().server().setHandler(a.path, [](const standin::Request &r) {
            // Takes the verdict as the route does: a contract, a result and the remark of a refusal.
            const bool taken = r.field(QStringLiteral("id")).toInt() > 0
                               && QStringList{QStringLiteral("1"), QStringLiteral("2")}.contains(r.field(QStringLiteral("state")));
            r.field(QStringLiteral("remark"));
            return standin::Reply::envelope(taken ? 200 : 405, QJsonValue(), taken ? QString() : QStringLiteral("请选择审核结果"));
        });
        a.open = [](QWidget *host) {
            auto *list = new EleContractListWidget(host);
            list->resize(1200, 800);
            list->initList(1);
            return list;
        };
        // This must have held before button runs, since the index is passed on there without
        // another test for -1.
        a.ready = [](QWidget *page) { return waitingForReview(static_cast<EleContractListWidget *>(page)) >= 0; };
        a.button = [](QWidget *page) -> QAbstractButton * {
            auto *list = static_cast<EleContractListWidget *>(page);
            // Opens the review pop-up as a click on that row's 等待审核 would; the submit button is
            // then sought in the pop-up's content, not on the page.
            list->btnClickDeal(waitingForReview(list), QStringLiteral("等待审核"));
            auto *form = qobject_cast<EleContractReviewWidget *>(list->lastPopupContent());
            return onesend::child<QPushButton>(form, "submitButton");
        };
    } else if (name == QLatin1String("retitle a certificate photo")) {
        // A contract's certificate photo, its title changed: nothing to
        // upload. An earlier row may have deleted the types the demo's photos
        // were filed under, so one is filed under the first type left.
        a.path = QStringLiteral("itcontract/contractpicturemodify");
        const RecordId contract = demoId(9200);
        a.open = [this, contract](QWidget *host) -> QWidget * {
            // Asks the server afresh on each call and gives its first photo type with the photos
            // in it. An empty answer becomes an empty object, whose id is then not valid.
            const auto listOf = [contract] {
                return sessionCall(api::itcontract_contractpictureposts,
                                   FormBody().add(QStringLiteral("contractid"), contract).add(QStringLiteral("addtype"), 0))
                    .data.toArray()
                    .first()
                    .toObject();
            };
            const QString picture = fixture().server().rootUrl() + QStringLiteral("detailfiles/room.png?n=1");
            // The outcome of the call is not looked at; a failed add shows up below, when the type
            // has no photo with a valid id.
            sessionCall(api::itcontract_contractpictureadds,
                        FormBody()
                            .add(QStringLiteral("contractid"), contract)
                            .add(QStringLiteral("addtype"), 0)
                            .add(QStringLiteral("type"), RecordId::of(listOf().value("id")))
                            .add(QStringLiteral("content"),
                                 QStringLiteral("[{\"title\":\"身份证\",\"usertype\":1,\"url\":\"%1\"}]").arg(picture)));
            // Fetched a second time because the first answer was read before the photo was added.
            // The photo taken is the first one listed, which need not be the one just added.
            const QJsonObject type = listOf();
            const QJsonObject listed = type.value("item").toArray().first().toObject();
            // Without a stored photo there is nothing to retitle, so no dialog is opened.
            if (!RecordId::of(listed.value("id")).isValid())
                return nullptr;
            auto *dialog = new AddElectronicCertificatePhotosWidget(host);
            dialog->setContractData(0, RecordId::of(type.value("id")), contract);
            // The dialog gets the photo's stored id, title and address, so the title typed below
            // is the only thing changed.
            dialog->setPhotoData({RecordId::of(listed.value("id")), listed.value("title").toString(),
                                  listed.value("url").toString(), QStringLiteral("客户")});
            // The counter keeps this title different from the stored one on repeated runs, so
            // there is a change to send each time. The ampersand has to survive form encoding.
            dialog->titleEdit()->setText(QStringLiteral("甲&乙 %1").arg(++m_renamed));
            return dialog;
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("pushButton_submit")); };
        a.tips = 0;
        a.successSignal = SIGNAL(addSuccess());
    }
    return a;
}

// A contract's new state is a row of a small pop-up, not a button: clicks
// where that row was, while the change is out, send nothing more.
void TestEContractOneSend::stateChoiceSendsOncePerClick()
{
    standin::StandinServer &server = fixture().server();
    const QString path = QStringLiteral("itcontract/changestate");
    // The host lives on the stack and owns the list, so both go when the function ends, also when
    // a failed check returns early.
    QWidget host;
    host.resize(1280, 860);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto *list = new EleContractListWidget(&host);
    list->resize(1200, 800);
    // A child made after its parent is shown stays hidden until it is shown itself.
    list->show();
    list->initList(1);
    int open = -1;
    // The rows arrive from the server, so the search is repeated while events are processed. The
    // loop stops at the first contract whose state is not final; if there is none, open stays -1
    // and the test fails here.
    QVERIFY(QTest::qWaitFor(
        [&] {
            for (int i = 0; i < list->rows().size() && open < 0; ++i) {
                if (!EleContractListWidget::isFinalState(list->rows().at(i).state))
                    open = i;
            }
            return open >= 0;
        },
        kTestWaitMs));
    list->btnClickDeal(open, QStringLiteral("修改状态"));
    // The cast gives null if the pop-up holds anything but the state choices, which the next check
    // reports.
    auto *choices = qobject_cast<MoreTipChooseWidget *>(list->lastPopupContent());
    QVERIFY(choices);
    // The choices may be filled in after the pop-up opens, so both their presence and its
    // visibility are waited for before one is clicked.
    QTRY_VERIFY(!choices->findChildren<StatusChooseWidget *>().isEmpty() && choices->isVisible());
    StatusChooseWidget *normal = choices->findChildren<StatusChooseWidget *>().first();
    // The result is a list of complaints: empty means that the clicks passed, and otherwise they
    // are joined into the failure message.
    const QStringList faults = onesend::clickWhileHeld(server, path, normal);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    // The first choice stands for state 0, so the request that went out must carry "0". This shows
    // that the click reached the intended row and not another one.
    QCOMPARE(server.requestsTo(path).last().field(QStringLiteral("state")), QStringLiteral("0"));
}

QTEST_MAIN(TestEContractOneSend)
#include "tst_econtractonesend.moc"
