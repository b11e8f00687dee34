/*
 * Describes to the OneSendFamilyTest base how each saving action of the customer book is opened,
 * when it is ready, what is pressed and which server path the save goes to; the base does the
 * pressing. prepare() comes first: it loads the settings the forms read and collects the customer
 * ids that the recipes draw on. action() builds one recipe per row name, and returnRow(),
 * noWorkRow() and blankRow() do the same for the keyboard rows. Rows that open their page through
 * detailPage() use up one customer of m_fresh at each opening, so another such row needs more
 * customers.
 */
#include "../estate/OneSendFamilyTest.h"
#include "StoredRules.h"

#include "customer/AddTakeLookHouseFromHouseBookWidget.h"
#include "DemoStandin.h"
#include "TestIds.h"

#include "core/FormBody.h"
#include "core/JsonFields.h"
#include "core/RecordId.h"
#include "core/NetRequestObjecet.h"
#include "customer/AddMatchHouseWidget.h"
#include "customer/AddTakeLookWidget.h"
#include "customer/CustomerFenPeiStaffChooseWidget.h"
#include "customer/SaleCustomer_DetailWidget.h"
#include "customer/SaleCustomerSetWidget.h"
#include "customer/DayWorkCustomerTakeLookChooseWidget.h"
#include "customer/SaleCustomer_AddWidget.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/MoreTipChooseWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/rights/BaseCustomerSetWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>

#include <QtTest>

// Every writing action of the customer book sends once per press, by mouse or by key,
// while its request is out.
class TestCustomerOneSend : public OneSendFamilyTest
{
    Q_OBJECT

protected:
    // Each name has a branch of its own in action(). A name without one would come back with
    // nothing but the name set: no path and no page to open.
    QStringList actionNames() const override
    {
        return {"base settings", "customer rules", "new customer", "viewing", "pick-in", "mark dealt", "delete", "to the pool", "assign", "change state",
                "match houses"};
    }
    onesend::Action action(const QString &name) override;
    QStringList returnRowNames() const override { return {"sale tag of the rules", "house to view"}; }
    QStringList noWorkRowNames() const override
    {
        return {"customer rules once saved", "match house search", "customer chooser search"};
    }
    // The two searches are picked by name and every other name falls through to the saved rules
    // form. A name added to noWorkRowNames() therefore needs its own branch above that part, or it
    // runs as "customer rules once saved".
    keyboard::NoWorkRow noWorkRow(const QString &name) override
    {
        if (name == QLatin1String("match house search"))
            return keyboard::searchRow([](QWidget *host) { return new AddMatchHouseWidget(host); }, "lineEdit");
        if (name == QLatin1String("customer chooser search"))
            return keyboard::searchRow([](QWidget *host) { return new DayWorkCustomerTakeLookChooseWidget(1, host); },
                                       "lineEdit");
        // 客户本设置 → 出售: a protection day typed and saved, the page still open.
        keyboard::NoWorkRow row = keyboard::savedRow(
            [](QWidget *host) {
                auto *form = new SaleCustomerSetWidget(host);
                // The stored rules go in first and the values after them, so the form is handed
                // over with 3 days and a count of 5.
                form->setConfigData(storedRules(1));
                form->lineEdit_protectDay->setText(QStringLiteral("3"));
                form->lineEdit_privateNum->setText(QStringLiteral("5"));
                form->checkBox_chenJiao->setChecked(true);
                return form;
            },
            {}, "lineEdit_protectDay", "surePushButton", fixture().server(), QStringLiteral("app/clientbookconfig"));
        // Differs from the 3 the form was opened with, so typing it really changes the field.
        row.text = QStringLiteral("30");
        return row;
    }
    QStringList blankRowNames() const override { return {"sale tag of blanks"}; }
    BlankRow blankRow(const QString &name) override
    {
        // The last value names a row of returnRow() and has to match it letter for letter. A name
        // not in the map yields a default-built BlankRow.
        static const QMap<QString, BlankRow> rows{{"sale tag of blanks", {{}, {}, "请填写内容", "sale tag of the rules"}}};
        return rows.value(name);
    }
    keyboard::ReturnRow returnRow(const QString &name) override;
    bool prepare() override;

private:
    // The detail page of a customer of its own for each way of pressing (the
    // action changes or removes it), made public first where pool is set.
    void detailPage(onesend::Action &a, bool pool = false);

    // The customer that "viewing" and "match houses" use again at each opening; 0 until prepare()
    // has run.
    qint64 m_customer = 0;
    // Counts the new-customer forms opened so far, whatever the way of pressing, and so makes the
    // next phone number.
    int m_newCustomers = 0;
    // Customers no detail page has used yet, filled by prepare() and taken from the front.
    QList<qint64> m_fresh;
};

// Fails when the settings do not arrive within kTestWaitMs or when too few customers are listed.
// Neither listing is checked by itself: an answer without rows leaves m_customer or m_fresh short,
// and the last line catches that.
bool TestCustomerOneSend::prepare()
{
    // The customer book's settings, as the forms read them, and a sale
    // customer of the company to record viewings of.
    BaseSqlObject download;
    // The spy is set up before the download starts, so a finish that comes at once is still
    // counted.
    QSignalSpy done(&download, &BaseSqlObject::allLoadFinish);
    download.updataSqlData(QList<int>{5, 6});
    if (!done.wait(kTestWaitMs))
        return false;
    const SessionOutcome page =
        sessionCall(fixture().server().rootUrl() + QStringLiteral("app/clientposts"), FormBody().add("type", "3").add("pageindex", 1).add("pagesize", 7));
    m_customer = RecordId::of(page.data.toObject().value("data").toArray().first().toObject().value("id")).value();
    // The customers to be used up come from the second page, while m_customer is the first row of
    // the first page. That keeps the customer who is used repeatedly apart from those the other
    // rows delete, assign or make public.
    const SessionOutcome more =
        sessionCall(fixture().server().rootUrl() + QStringLiteral("app/clientposts"), FormBody().add("type", "3").add("pageindex", 2).add("pagesize", 30));
    for (const QJsonValue &row : more.data.toObject().value("data").toArray()) {
        // Neither dealt nor in a pool: every entry of the "操作" box is offered.
        const QJsonObject customer = row.toObject();
        // A missing "qianyue" reads as false and a missing "authorphone" as empty, so a row
        // without an author's phone is left out.
        if (!customer.value("qianyue").toBool() && !customer.value("authorphone").toString().isEmpty())
            m_fresh << RecordId::of(row.toObject().value("id")).value();
    }
    // Six rows of action() open their page through detailPage(), each opening taking one id.
    // Stopping here below 14 is clearer than a later row that finds the list empty and opens
    // nothing.
    return m_customer > 0 && m_fresh.size() >= 14;
}

// Fills in only a.open and a.ready; the caller still sets the path and what to press. The lambdas
// keep copies of this and pool, not of the reference a, because they run after action() has
// returned.
void TestCustomerOneSend::detailPage(onesend::Action &a, bool pool)
{
    a.open = [this, pool](QWidget *host) -> QWidget * {
        // The id leaves the list before anything can fail, so an opening that ends in null does
        // not hand the same customer to the next one.
        const qint64 id = m_fresh.isEmpty() ? 0 : m_fresh.takeFirst();
        if (!id)
            return nullptr;
        // The move to the pool is a direct request that must succeed before the page asks for the
        // customer; otherwise the page would show him as still held and not as one to pick in.
        if (pool && !sessionCall(fixture().server().rootUrl() + QStringLiteral("app/clientgongke"),
                                 FormBody().add("id", id).add("type", 0))
                         .success)
            return nullptr;
        auto *detail = new SaleCustomer_DetailWidget(host);
        detail->resize(1000, 700);
        detail->setCustomerId(idOf(id), 1);
        return detail;
    };
    // The record's id becomes valid once the customer has been read. Pressing earlier, or while a
    // form is still being sent from the page, would not test the action's own request.
    a.ready = [](QWidget *page) {
        return static_cast<SaleCustomer_DetailWidget *>(page)->record().id.isValid() && !FormSender::isSending(page);
    };
}

// An unknown name gives back a default-built row, with nothing to open.
keyboard::ReturnRow TestCustomerOneSend::returnRow(const QString &name)
{
    keyboard::ReturnRow row;
    if (name == QLatin1String("sale tag of the rules")) {
        row.open = [](QWidget *host) {
            auto *form = new SaleCustomerSetWidget(host);
            form->setConfigData(storedRules(1));
            return form;
        };
        // The tag is not typed on the form itself but in an entry that tagsAddButton opens, so the
        // field is reached through that button.
        row.field = keyboard::entryOpenedBy([](QWidget *page) -> QAbstractButton * {
            return static_cast<SaleCustomerSetWidget *>(page)->tagsAddButton;
        });
        row.button = keyboard::entrySure;
        row.text = QStringLiteral("学区");
        // The entry may be destroyed or merely hidden when it is done. The null test has to stand
        // first, as isVisible() needs a field to ask.
        row.done = [](QWidget *page) { return !keyboard::entryField(page) || !keyboard::entryField(page)->isVisible(); };
    } else if (name == QLatin1String("house to view")) {
        row.open = [](QWidget *host) { return new AddTakeLookHouseFromHouseBookWidget(host); };
        row.field = keyboard::fieldNamed("lineEdit");
        row.button = keyboard::buttonNamed("toolButton");
        row.text = QStringLiteral("花园");
    }
    return row;
}

// Builds the recipe for one row; nothing is opened or pressed here. The lambdas run after this
// method has returned, so they hold ids, texts and paths by value and must not refer to the local
// a.
onesend::Action TestCustomerOneSend::action(const QString &name)
{
    // Each row starts from the stand-in's own answers: a row that keeps
    // nothing scripts its path itself.
    fixture().server().clearScripts();
    onesend::Action a;
    a.name = name;
    if (name == QLatin1String("base settings")) {
        a.path = QStringLiteral("app/clientbookbconfig");
        a.open = [](QWidget *host) { return new BaseCustomerSetWidget(host); };
        // Loaded once the request of its settings is gone.
        a.ready = [](QWidget *page) { return page->findChildren<NetRequestObjecet *>().isEmpty(); };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("pushButton_sure")); };
        a.tips = 0;
        a.successSignal = SIGNAL(setSuccess());
    } else if (name == QLatin1String("customer rules")) {
        a.path = QStringLiteral("app/clientbookconfig");
        a.open = [](QWidget *host) {
            auto *form = new SaleCustomerSetWidget(host);
            form->setConfigData(storedRules(1));
            form->lineEdit_protectDay->setText(QStringLiteral("30"));
            form->lineEdit_privateNum->setText(QStringLiteral("5"));
            form->checkBox_chenJiao->setChecked(true);
            return form;
        };
        a.button = [](QWidget *page) { return static_cast<SaleCustomerSetWidget *>(page)->surePushButton; };
        a.successSignal = SIGNAL(setSuccess());
    } else if (name == QLatin1String("new customer")) {
        // A phone of its own each time: the company keeps one customer a phone.
        a.path = QStringLiteral("app/ClientBookAdd");
        a.open = [this](QWidget *host) {
            auto *form = new SaleCustomer_AddWidget(0, host);
            form->name_lineEdit->setText(QStringLiteral("看房客"));
            // The counter is raised before it is added: the first form gets 5600 + 1, so
            // 13912345601, the second 13912345602. The number keeps its eleven digits as long as
            // the sum stays below 10000.
            form->phone_lineEdit->setText(QStringLiteral("1391234%1").arg(5600 + ++m_newCustomers));
            return form;
        };
        a.button = [](QWidget *page) { return static_cast<SaleCustomer_AddWidget *>(page)->submitButton; };
        a.tips = 0;
        a.successSignal = SIGNAL(addSuccess());
    } else if (name == QLatin1String("viewing")) {
        a.path = QStringLiteral("app/daikanadd");
        const qint64 customer = m_customer;
        const qint64 listing = fixture().company().wireId(fixture().company().listingIds().value(0));
        a.open = [customer, listing](QWidget *host) {
            auto *form = new AddTakeLookWidget(host);
            CustomerBookDetail_Model::HouseItem house;
            house.id = RecordId::of(QString::number(listing));
            house.name = QStringLiteral("翠湖苑 3-2-301室");
            form->setNewHouseMode(idOf(customer), {house}, 1);
            form->houseComboBox->setCurrentIndex(0);
            form->remark_textEdit->setPlainText(QStringLiteral("满意"));
            return form;
        };
        a.button = [](QWidget *page) { return static_cast<AddTakeLookWidget *>(page)->submitButton; };
        a.tips = 0;
        a.successSignal = SIGNAL(addSuccess());
    } else if (name == QLatin1String("pick-in")) {
        a.path = QStringLiteral("app/clientjianru");
        detailPage(a, true);
        a.button = [](QWidget *page) { return onesend::child<QPushButton>(page, "pushButton_jianRu"); };
        a.confirms = true;
        a.tips = 0;
        a.successSignal = SIGNAL(jianRuSuccess());
    } else if (name == QLatin1String("mark dealt")) {
        a.path = QStringLiteral("app/clientqianyue");
        detailPage(a);
        a.pick = onesend::boxEntry("comboBox_modify", QStringLiteral("已成交"));
        a.confirms = true;
    } else if (name == QLatin1String("delete")) {
        a.path = QStringLiteral("app/clientdelete");
        detailPage(a);
        a.pick = onesend::boxEntry("comboBox_modify", QStringLiteral("删除"));
        a.confirms = true;
        a.successSignal = SIGNAL(closeWidget());
    } else if (name == QLatin1String("to the pool")) {
        // The pool is chosen in a small list that opens from the entry.
        a.path = QStringLiteral("app/clientgongke");
        detailPage(a);
        const auto pick = onesend::boxEntry("comboBox_modify", QStringLiteral("转为公客"));
        // Choosers of earlier presses may still be children of the page, so they are counted
        // before the entry is pressed and only a newly added one is answered. When none was added,
        // the press still counts as made, and no old chooser is made to send a second time.
        a.pick = [pick](QWidget *page, onesend::MenuPress how) {
            const int shown = page->findChildren<MoreTipChooseWidget *>(QStringLiteral("poolChooser")).size();
            if (!pick(page, how))
                return false;
            const auto choosers = page->findChildren<MoreTipChooseWidget *>(QStringLiteral("poolChooser"));
            if (choosers.size() > shown)
                emit choosers.last()->clickItem(0, QStringLiteral("转入门店公客"));
            return true;
        };
        a.successSignal = SIGNAL(closeWidget());
    } else if (name == QLatin1String("assign")) {
        // Given to the manager himself, chosen in the staff list the entry
        // opens; then asked.
        const standin::DemoAccount manager = fixture().company().demoAccount();
        // The id is the one used on the wire, translated from the company's own staffId. The map
        // is copied into the pick below.
        const QVariantMap staff{{QStringLiteral("id"), fixture().company().wireId(manager.staffId)},
                                {QStringLiteral("name"), manager.name}};
        a.path = QStringLiteral("app/clientfenpei");
        detailPage(a);
        const auto pick = onesend::boxEntry("comboBox_modify", QStringLiteral("分配他人"));
        // Works as the pool's pick does: only a staff list that this press has opened is answered,
        // so the count is taken first.
        a.pick = [pick, staff](QWidget *page, onesend::MenuPress how) {
            const int shown = page->findChildren<CustomerFenPeiStaffChooseWidget *>().size();
            if (!pick(page, how))
                return false;
            const auto choosers = page->findChildren<CustomerFenPeiStaffChooseWidget *>();
            if (choosers.size() > shown)
                emit choosers.last()->chooseStaff(staff);
            return true;
        };
        a.confirms = true;
    } else if (name == QLatin1String("change state")) {
        // The state is chosen in the small list the button opens.
        a.path = QStringLiteral("app/clientchangestate");
        detailPage(a);
        // The way of pressing is ignored, since the state hangs on a plain button and not on an
        // entry of the box. A button that is missing or hidden makes the pick fail instead of
        // clicking nothing.
        a.pick = [](QWidget *page, onesend::MenuPress) {
            auto *button = onesend::child<QPushButton>(page, "pushButton_modifyStatus");
            if (!button || !button->isVisible())
                return false;
            const int shown = page->findChildren<MoreTipChooseWidget *>(QStringLiteral("stateChooser")).size();
            onesend::clickWhereShown(button);
            const auto choosers = page->findChildren<MoreTipChooseWidget *>(QStringLiteral("stateChooser"));
            if (choosers.size() > shown)
                emit choosers.last()->clickIndex(1);
            return true;
        };
        a.tips = 0;
    } else if (name == QLatin1String("match houses")) {
        // A listing chosen in the matcher "去配房>" opens; the match is not
        // kept, so each way matches the same customer again.
        a.path = QStringLiteral("app/matchhouse");
        const qint64 customer = m_customer;
        const qint64 listing = fixture().company().wireId(fixture().company().listingIds().value(0));
        // The path is copied into the lambda and scripted at each opening. The scripted reply
        // stands in for the server's own, and clearScripts() at the start of the next action()
        // takes it away again.
        a.open = [this, customer, path = a.path](QWidget *host) {
            fixture().server().script(path, standin::Reply::envelope(200));
            auto *detail = new SaleCustomer_DetailWidget(host);
            detail->resize(1000, 700);
            detail->setCustomerId(idOf(customer), 1);
            return detail;
        };
        a.ready = [](QWidget *page) {
            auto *match = onesend::child<QPushButton>(page, "matchPutton");
            return static_cast<SaleCustomer_DetailWidget *>(page)->record().id.isValid() && !FormSender::isSending(page) && match
                   && match->isVisible();
        };
        // Finding the button has side effects: it clicks "matchPutton", which opens the matcher,
        // and puts one listing into it before the confirm button is returned. It therefore relies
        // on a.ready having seen that button visible, and gives null if no matcher appeared.
        a.button = [listing](QWidget *page) -> QAbstractButton * {
            onesend::clickWhereShown(onesend::child<QPushButton>(page, "matchPutton"));
            auto *matcher = page->findChild<AddMatchHouseWidget *>();
            if (!matcher)
                return nullptr;
            matcher->setChosenHouses({AddMatchHouseWidget::ChooseItem{RecordId::of(QString::number(listing)), QString(), 0, 0}}, 0);
            return matcher->confirmButton();
        };
        a.tips = 0;
        a.successSignal = SIGNAL(refreshList());
    }
    return a;
}

QTEST_MAIN(TestCustomerOneSend)
#include "tst_customeronesend.moc"
