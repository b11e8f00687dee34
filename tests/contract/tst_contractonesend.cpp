#include "../estate/OneSendFamilyTest.h"
#include "support/TestIds.h"

#include "DemoStandin.h"
#include "TestWaits.h"

#include "contract/AddContractWidget.h"
#include "contract/AddRentHouseContractWidget.h"
#include "contract/detail/AddContractGetMoneyWidget.h"
#include "contract/ContractStepHistoryWidget.h"
#include "contract/detail/ContractDetailWidget.h"
#include "contract/detail/RentContractDetailWidget.h"
#include "contract/list/ContractListWidget.h"
#include "contract/settings/ContractBaseSetItemView.h"
#include "contract/settings/ContractStepGroupAddOrEditWidget.h"
#include "contract/settings/ContractStepGroupItemView.h"
#include "contract/settings/ContractStepModelSetWidget.h"
#include "contract/settings/SaleContractSetWidget.h"
#include "contract/steps/AddAppointAddressWidget.h"
#include "contract/steps/AddStepAppointWidget.h"
#include "contract/steps/EditContractStepWidget.h"
#include "contract/steps/StepItemView.h"
#include "core/FormBody.h"
#include "core/JsonFields.h"
#include "standin/server/StandinServer.h"
#include "storage/SearchParamValue.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/lists/SortWidget.h"
#include "widgets/tags/AddNewTagWidget.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "contract/steps/EditContractStepItemView.h"

#include <QContextMenuEvent>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

#include <QtTest>

// Every writing action of the contracts sends once per press, by mouse or by key,
// while its request is out.
class TestContractOneSend : public OneSendFamilyTest
{
    Q_OBJECT

protected:
    QStringList actionNames() const override
    {
        // Every name here is a key into action(). A name without a branch there would yield an
        // Action that holds nothing but its name.
        return {"appointment address", "receipt", "sale settings", "appointment", "terminate", "delete", "list delete", "step delete",
                "template save", "template delete", "new sale contract", "new rent contract", "step add", "step move",
                "step state", "step ignore", "step edit", "sale edit", "rent edit", "rent mark"};
    }
    onesend::Action action(const QString &name) override;
    QStringList returnRowNames() const override { return {"step of the flow"}; }
    keyboard::ReturnRow returnRow(const QString &name) override;
    bool prepare() override;
    QStringList workRowNames() const override
    {
        // The second name has no test of its own in workRow(); it lands in the final else. A name
        // added here needs a branch, or it would run the removal of the charge subject.
        return {"sale settings' tag added", "sale settings' charge subject removed", "steps ticked and moved up"};
    }
    keyboard::NoWorkRow workRow(const QString &name) override;

private slots:
    void stepButtonsHoldUntilTheStepsReload_data();
    void stepButtonsHoldUntilTheStepsReload();

private:
    // The detail page of an open sale contract of its own for each way of
    // pressing: a mark or delete ends what the page may do with it.
    void detailPage(onesend::Action &a);

    // The path answered as done without the stand-in keeping anything: the
    // same change made again in every way of pressing.
    void keepNothing(const QString &path) { fixture().server().script(path, standin::Reply::envelope(200)); }

    // Stays open for the whole run: the rows that write to it either leave it open or script their
    // path, and prepare() keeps it out of m_open.
    RecordId m_contract;
    RecordId m_rentContract;
    // The name of the first step of m_contract that is not done yet; the appointment row books it.
    QString m_step;
    // Open sale contracts to be used up by "terminate", "delete" and "list delete". A contract
    // taken from here is not put back.
    RecordIds m_open;
    // Invalid from the moment the list is opened until the first pick chooses a row, then fixed,
    // so that further picks on the same page stay with that contract.
    RecordId m_listTarget;
    int m_made = 0;   // steps and templates made to be deleted
    // The step settings page, opened once name (a step or template made
    // for the way of pressing by path) is on the server.
    QWidget *stepSettings(QWidget *host, const QString &path, const QString &name);
    // The row of kind Row on the step settings page that shows the name made
    // for this way, or null.
    template <typename Row> static Row *madeRow(QWidget *page, const std::function<QString(Row *)> &nameOf)
    {
        // The wanted name was left in the page's "made" property by stepSettings(). Rows of
        // another class turn into null in the cast and are passed over.
        for (QWidget *shown : static_cast<ContractStepModelSetWidget *>(page)->rows()) {
            auto *row = qobject_cast<Row *>(shown);
            if (row && nameOf(row) == page->property("made").toString())
                return row;
        }
        return nullptr;
    }   // the contract the list's row menu deletes in this way
};

namespace {

// Space on a control given the keyboard, as a keyboard user presses it.
bool spaceOn(QWidget *control)
{
    // Null is accepted, so a caller can pass on the result of a search that found nothing and get
    // false.
    if (!control)
        return false;
    // Keyboard focus belongs to the active window, so the control's window is activated before the
    // control is given focus.
    QApplication::setActiveWindow(control->window());
    control->setFocus(Qt::TabFocusReason);
    // The key is pressed only once the focus has arrived; before that it could land on another
    // control.
    return QTest::qWaitFor([control] { return control->hasFocus(); }, kTestWaitMs) && keyboard::press(Qt::Key_Space);
}

} // namespace

// Builds a row in which a user changes something in a pop-up without saving. popup opens the page
// and returns null if it did not load; after makes the change and returns whether it took effect.
// Both run later than this function, so they capture values and find the page again inside the
// popup.
keyboard::NoWorkRow TestContractOneSend::workRow(const QString &name)
{
    keyboard::NoWorkRow row;
    row.text.clear();
    if (name == QLatin1String("steps ticked and moved up")) {
        // 编辑流程: the second step ticked (or unticked), then moved up.
        const RecordId contract = m_contract;
        row.popup = [contract](QWidget *host) -> QWidget * {
            auto *page = new EditContractStepWidget;
            page->setContractId(contract);
            QWidget *popup = keyboard::framed(host, page, QStringLiteral("编辑流程"), QSize(550, 500));
            // Three steps at least, as the search below needs two neighbouring steps that can both
            // move, and the first one may be fixed.
            return QTest::qWaitFor([page] { return page->rows().size() > 2; }, kTestWaitMs) ? popup : nullptr;
        };
        row.after = [](QWidget *popup) {
            auto *page = popup->findChild<EditContractStepWidget *>();
            // A step that moves, below one that moves too.
            int at = 1;
            // Looks for the first enabled row with an enabled row above it. With row 0 disabled
            // and rows 1 and 2 enabled, the loop passes 1 and stops at 2.
            while (at < page->rows().size() && !(page->rows().at(at)->isEnabled() && page->rows().at(at - 1)->isEnabled()))
                ++at;
            // The bounds check comes first: the loop may have run off the end, and then there is
            // no row to press.
            if (at >= page->rows().size() || !spaceOn(page->rows().at(at)->checkBox()))
                return false;
            // Taken after the tick, so the comparison below also proves that the move carries the
            // new tick along.
            const QVariantMap ticked = page->steps().at(at);
            if (!spaceOn(page->rows().at(at)->upButton()))
                return false;
            // The very same step, tick included, must now stand one place higher.
            return QTest::qWaitFor([page, ticked, at] { return page->steps().at(at - 1) == ticked; }, kTestWaitMs);
        };
        return row;
    }
    // 合同设置 of the sale contracts, its lists loaded.
    row.popup = [](QWidget *host) -> QWidget * {
        auto *page = new SaleContractSetWidget;
        QWidget *popup = keyboard::framed(host, page, QStringLiteral("合同设置"), QSize(850, 650));
        // Tags and charge subjects must both have come before anything is counted or added.
        const bool ready = QTest::qWaitFor([page] {
            return !page->tags().isEmpty() && !page->chargeTypeGrid()->getItemList().isEmpty();
        }, kTestWaitMs);
        if (!ready)
            return nullptr;
        // A subject of the company's own, as a stored record holds one (the
        // defaults have no ×), put there by the program: no work yet.
        const int subjects = page->chargeTypeGrid()->getItemList().size();
        page->addChargeTypeButton()->click();
        // The entry field opens in answer to the click and is looked up again on each try until it
        // is there.
        if (!QTest::qWaitFor([page] { return keyboard::entryField(page); }, kTestWaitMs))
            return nullptr;
        keyboard::entryField(page)->setText(QStringLiteral("代办费"));
        keyboard::entrySure(page)->click();
        // A larger count is the proof that the subject was taken; without it the row has nothing
        // to remove and is given up.
        return QTest::qWaitFor([page, subjects] { return page->chargeTypeGrid()->getItemList().size() > subjects; }, kTestWaitMs)
                   ? popup
                   : nullptr;
    };
    if (name == QLatin1String("sale settings' tag added")) {
        row.after = [](QWidget *popup) {
            auto *page = popup->findChild<SaleContractSetWidget *>();
            const int before = page->tagGrid()->getItemList().size();
            if (!spaceOn(page->addTagButton()) || !QTest::qWaitFor([page] { return keyboard::entryField(page); }, kTestWaitMs))
                return false;
            // The field may sit in a window other than the page's, so that window is made active
            // before typing.
            QApplication::setActiveWindow(keyboard::entryField(page)->window());
            keyboard::entryField(page)->setFocus();
            // The chain stops at the first step that fails, so Return is not pressed on a text
            // that was not typed. The larger count then shows that the tag was added.
            return keyboard::type(QStringLiteral("急售")) && keyboard::press(Qt::Key_Return)
                   && QTest::qWaitFor([page, before] { return page->tagGrid()->getItemList().size() > before; }, kTestWaitMs);
        };
    } else {
        row.after = [](QWidget *popup) {
            auto *page = popup->findChild<SaleContractSetWidget *>();
            const int before = page->chargeTypeGrid()->getItemList().size();
            // The chips laid out anew show once the event loop has run.
            QPushButton *cross = nullptr;
            (void)QTest::qWaitFor([&] {
                // The newest chip of the subject added, not one of a layout on its way out.
                for (QPushButton *each : page->chargeTypeGrid()->findChildren<QPushButton *>(QStringLiteral("deletePushButton"))) {
                    // The cross and the subject's name share a parent, so the label found there
                    // tells whose cross this is.
                    const auto *label = each->parentWidget()->findChild<QLabel *>();
                    // There is no break, so the last visible match wins. Hidden chips are skipped
                    // because they may belong to the layout being replaced.
                    if (each->isVisible() && label && label->text() == QStringLiteral("代办费"))
                        cross = each;
                }
                return cross != nullptr;
            }, kTestWaitMs);
            // If the search timed out, cross is still null and spaceOn() answers false.
            return spaceOn(cross) && QTest::qWaitFor([page, before] {
                return page->chargeTypeGrid()->getItemList().size() < before;
            }, kTestWaitMs);
        };
    }
    return row;
}

bool TestContractOneSend::prepare()
{
    // A sale contract still open, as the list shows it.
    ContractListWidget list(0);
    SearchParamValue values;
    values.contractStateName = QStringLiteral("正常");
    list.dealSearchParam(values);
    // No open contract within the wait ends the preparation here, so first() below has a row to
    // return.
    if (!QTest::qWaitFor([&list] { return !list.rowsValue().isEmpty(); }, kTestWaitMs))
        return false;
    m_contract = list.rowsValue().first().id;
    // The first row is set aside as m_contract; from the second on they may be terminated or
    // deleted.
    for (const ContractListWidget::Row &row : list.rowsValue().mid(1))
        m_open << row.id;
    // Its first step not yet done, to book.
    const SessionOutcome steps = sessionCall(fixture().server().rootUrl() + QStringLiteral("app/scontractstepposts"),
                                             FormBody().add(QStringLiteral("contractid"), m_contract));
    for (const QJsonValue &step : steps.data.toArray()) {
        // A state that is absent or not a number reads as 0 and therefore counts as not done. The
        // loop ends at the first match, so a later open step does not replace it.
        if (step.toObject().value(QStringLiteral("state")).toInt() <= 1) {
            m_step = step.toObject().value(QStringLiteral("stepname")).toString();
            break;
        }
    }
    // An open rent contract, to mark.
    ContractListWidget rents(1);
    // The same search values serve the rent list, since the state condition is the same for both
    // kinds.
    rents.dealSearchParam(values);
    if (!QTest::qWaitFor([&rents] { return !rents.rowsValue().isEmpty(); }, kTestWaitMs))
        return false;
    m_rentContract = rents.rowsValue().first().id;
    // m_step is still empty if the call for the steps failed or every step was done, so this one
    // line covers those cases too.
    return m_contract.isValid() && !m_step.isEmpty() && m_open.size() >= 6;
}

// Sets open, ready and confirms for an action on the sale detail page. The caller still has to set
// the path and the menu entry to pick.
void TestContractOneSend::detailPage(onesend::Action &a)
{
    a.open = [this](QWidget *host) -> QWidget * {
        // Answers null once the contracts have run out, rather than taking from an empty list.
        if (m_open.isEmpty())
            return nullptr;
        auto *page = new ContractDetailWidget(host);
        page->resize(1000, 700);
        // takeFirst() removes the contract as it is shown, so the next opening gets another one.
        page->showContract(m_open.takeFirst());
        return page;
    };
    a.ready = [](QWidget *page) {
        auto *detail = static_cast<ContractDetailPage *>(page);
        // Until the details have come, their id differs from the one asked for. Being editable is
        // required as well, since a finished contract offers no changes to press.
        return RecordId::of(detail->detail().value(QStringLiteral("id"))) == detail->contractIdValue() && detail->isEditable();
    };
    a.confirms = true;
}

// Creates the step or template on the server before the page exists, so the page's own first load
// already contains it. The path decides which of the two is made.
QWidget *TestContractOneSend::stepSettings(QWidget *host, const QString &path, const QString &name)
{
    FormBody body;
    body.add(QStringLiteral("name"), name);
    // "app/scontractstepmodadd" matches and "app/scontractstepadd" does not: a template needs the
    // id of a step as its content, a plain step just its name.
    if (path.contains(QLatin1String("stepmod"))) {
        // A template of the company's first step.
        const SessionOutcome steps = sessionCall(fixture().server().rootUrl() + QStringLiteral("app/scontractstepsetting"), FormBody());
        const RecordId step = RecordId::of(steps.data.toObject().value(QStringLiteral("stepinfo")).toArray().first().toObject().value("id"));
        body.add(QStringLiteral("content"), step);
    }
    // Without the record there would be no row to press, so a refused call gives no page.
    if (!sessionCall(fixture().server().rootUrl() + path, body).success)
        return nullptr;
    auto *page = new ContractStepModelSetWidget(host);
    // Read back by madeRow(), which finds the row by this name.
    page->setProperty("made", name);
    return page;
}

namespace {

// The first step button of the timeline page showing text, or null.
QAbstractButton *stepButton(QWidget *page, const QString &text)
{
    // Expects a ContractStepHistoryWidget, as the cast is unchecked. Rows are searched from the
    // top, with buttons 1 to 3 in each.
    for (StepItemView *row : static_cast<ContractStepHistoryWidget *>(page)->rows()) {
        for (int i = 1; i <= 3; ++i) {
            QToolButton *button = row->actionButton(i);
            // isVisibleTo() asks whether the button would show if the page did, so a page that is
            // not on screen yet works too. A disabled button does not count, so null can also mean
            // that the buttons are locked at the moment.
            if (button && button->isVisibleTo(page) && button->isEnabled() && button->text().contains(text))
                return button;
        }
    }
    return nullptr;
}

} // namespace

void TestContractOneSend::stepButtonsHoldUntilTheStepsReload_data()
{
    QTest::addColumn<QString>("text");
    // Both buttons write to the same path, so the test body can watch one path for either row.
    QTest::newRow("done") << QStringLiteral("点击完成");
    QTest::newRow("passed over") << QStringLiteral("忽略此步");
}

// A quick second press lands after the step's answer, on the rows still
// shown while they load again: it must not send the step a second time
// (the server would warn "该步骤已办理").
void TestContractOneSend::stepButtonsHoldUntilTheStepsReload()
{
    QFETCH(QString, text);
    standin::StandinServer &server = fixture().server();
    // After the table's rows (which keep the steps as they were): a step of
    // the contract they used is marked for real.
    server.clearScripts();
    // Counts the message boxes from here on; the last check wants none, as a second write would
    // bring a warning.
    const keyboard::QuietAlerts alerts;

    QWidget host;
    host.resize(1000, 800);
    host.show();
    auto *page = new ContractStepHistoryWidget(&host);
    page->resize(900, 700);
    page->show();
    page->setContractId(m_contract);
    // The cover matters as much as the button: while it lies over the page, a click would hit it
    // instead.
    QTRY_VERIFY(stepButton(page, text) && onesend::noCoverShown(page));
    // A QPointer, because the reload may delete the row and its button with it; it then turns null
    // instead of dangling.
    QPointer<QAbstractButton> button = stepButton(page, text);

    const QString write = QStringLiteral("app/scontractstepsate");
    const QString reload = QStringLiteral("app/scontractstepposts");
    // The server and its log are shared with the rows that ran before, so the checks compare
    // against these starting counts and not against 0.
    const int writes = server.requestsTo(write).size();
    const int reloads = server.requestsTo(reload).size();
    // Holding the reload keeps the page in the state under test: the step is already answered, but
    // the old rows are still on show.
    server.holdAnswers(reload);
    // A failed check returns early; the guard then still lets the answers go, so the tests that
    // follow do not wait on held ones.
    const auto release = qScopeGuard([&server, reload] { server.releaseAnswers(reload); });
    onesend::clickWhereShown(button);
    // The page asks for its steps again after the write was answered, so this request marks the
    // start of the gap.
    QTRY_COMPARE(server.requestsTo(reload).size(), reloads + 1);
    QCOMPARE(server.requestsTo(write).size(), writes + 1);

    // The old button may be gone already, and then there is nothing left to press twice. Otherwise
    // it is pressed by mouse and by key.
    if (button) {
        onesend::clickWhereShown(button);
        QTest::keyClick(button, Qt::Key_Space);
    }
    // What the presses sent has reached the stand-in before it is counted.
    QVERIFY(testwaits::arrived(server));
    QCOMPARE(server.requestsTo(write).size(), writes + 1);
    server.releaseAnswers(reload);
    // The new rows are recognised by the button: either there is none with this text any more, or
    // it is a different object from the one pressed.
    QTRY_VERIFY(!stepButton(page, text) || stepButton(page, text) != button.data());
    QTRY_VERIFY(onesend::noCoverShown(page));
    QVERIFY(testwaits::settle(&server));
    // Counted once more after the reload, in case a press was stored up and sent when the rows
    // came back.
    QCOMPARE(server.requestsTo(write).size(), writes + 1);
    QCOMPARE(alerts.shown(), 0);
}

keyboard::ReturnRow TestContractOneSend::returnRow(const QString &name)
{
    keyboard::ReturnRow row;
    if (name == QLatin1String("step of the flow")) {
        row.open = [](QWidget *host) { return new ContractStepModelSetWidget(host); };
        row.ready = [](QWidget *page) { return !static_cast<ContractStepModelSetWidget *>(page)->rows().isEmpty(); };
        row.field = keyboard::entryOpenedBy(
            [](QWidget *page) -> QAbstractButton * { return static_cast<ContractStepModelSetWidget *>(page)->addStepButton(); });
        row.button = keyboard::entrySure;
        // The text has to be set before the next line, which hands it to the check on the sent
        // name field. Its "&" would split the field if it were not encoded.
        row.text = QStringLiteral("网签 & 备案");
        row.done = keyboard::sentTo(fixture().server(), QStringLiteral("app/scontractstepadd"), QStringLiteral("name"), row.text);
    }
    return row;
}

// Turns a name into its Action. The callbacks run after this function has returned, so they copy
// contract, step and path; those that draw on m_open, m_made or the server hold this as well.
onesend::Action TestContractOneSend::action(const QString &name)
{
    // Each row starts from the stand-in's own answers: a row that keeps
    // nothing scripts its path itself.
    fixture().server().clearScripts();
    onesend::Action a;
    a.name = name;
    if (name == QLatin1String("appointment address")) {
        a.path = QStringLiteral("app/scontractaddressadd");
        a.open = [](QWidget *host) {
            auto *page = new AddAppointAddressWidget(host);
            page->findChild<QLineEdit *>(QStringLiteral("nameLineEdit"))->setText(QStringLiteral("签约中心 & 一号"));
            page->findChild<QLineEdit *>(QStringLiteral("addressLineEdit"))->setText(QStringLiteral("长江路 1 号"));
            return page;
        };
        a.button = [](QWidget *page) { return page->findChild<QToolButton *>(QStringLiteral("sureToolButton")); };
        a.tips = 0;
        // SIGNAL() is just a string that is looked up at run time, so renaming the signal in the
        // widget breaks this row without a compiler error.
        a.successSignal = SIGNAL(addSuccess());
    } else if (name == QLatin1String("receipt")) {
        a.path = QStringLiteral("app/scontractfinanceadd");
        const RecordId contract = m_contract;
        a.open = [contract](QWidget *host) {
            auto *form = new AddContractGetMoneyWidget(host);
            // The form is given nothing of the contract but its id, converted to a QVariant as the
            // form takes a map.
            form->setContract(0, {{QStringLiteral("id"), contract.toVariant()}});
            form->findChild<QRadioButton *>(QStringLiteral("radioButton_peopleB"))->setChecked(true);
            form->findChild<QLineEdit *>(QStringLiteral("lineEdit_money"))->setText(QStringLiteral("60"));
            return form;
        };
        // The subjects come from the company's settings.
        a.ready = [](QWidget *page) { return page->findChild<CustomComboBox *>(QStringLiteral("comboBox_Item"))->count() > 0; };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("submitButton")); };
        a.tips = 0;
        a.successSignal = SIGNAL(addGetMoneySuccess());
    } else if (name == QLatin1String("sale settings")) {
        a.path = QStringLiteral("app/scontractSettingUpdate");
        a.open = [](QWidget *host) { return new SaleContractSetWidget(host); };
        a.ready = [](QWidget *page) {
            auto *settings = static_cast<ContractKindSetWidget *>(page);
            // Three lists that arrive from the server. A press before they are all there would act
            // on a page that is half loaded.
            return !settings->tags().isEmpty() && !settings->chargeTypes().isEmpty()
                   && !settings->columnGrid()->itemViews().isEmpty();
        };
        a.button = [](QWidget *page) { return static_cast<ContractKindSetWidget *>(page)->applyButton(); };
        a.tips = 0;
        a.successSignal = SIGNAL(setSuccess());
    } else if (name == QLatin1String("appointment")) {
        // A step booked again stays booked: each way books the same one.
        a.path = QStringLiteral("app/scontractappointadd");
        // Copied into locals so that the callback keeps the contract and step of this moment
        // rather than reading the members later.
        const RecordId contract = m_contract;
        const QString step = m_step;
        a.open = [contract, step](QWidget *host) {
            auto *form = new AddStepAppointWidget(host);
            form->setContractStep(contract, step);
            form->remarkEdit()->setPlainText(QStringLiteral("带齐证件"));
            return form;
        };
        a.ready = [](QWidget *page) {
            // The address box starts out empty and is filled from the server, so its text shows
            // that the form has loaded.
            return !static_cast<AddStepAppointWidget *>(page)->addressBox()->currentText().isEmpty();
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("submitButton")); };
        a.tips = 0;
        a.successSignal = SIGNAL(addSuccess());
    } else if (name == QLatin1String("terminate")) {
        a.path = QStringLiteral("app/scontractstatus");
        detailPage(a);
        a.pick = onesend::boxEntry("comboBox_modify", QStringLiteral("解除"));
    } else if (name == QLatin1String("delete")) {
        a.path = QStringLiteral("app/scontractdelete");
        detailPage(a);
        a.pick = onesend::boxEntry("comboBox_modify", QStringLiteral("删除"));
        a.tips = 0;
        a.successSignal = SIGNAL(contractDeleted());
    } else if (name == QLatin1String("list delete")) {
        // The row of an open contract of its own, its menu opened by a
        // right click on it.
        a.path = QStringLiteral("app/scontractdelete");
        a.open = [this](QWidget *host) {
            // Forgets the contract of the previous opening, which may be deleted by now, so that
            // the first pick chooses again.
            m_listTarget = RecordId();
            auto *list = new ContractListWidget(0, host);
            list->resize(1200, 700);
            SearchParamValue values;
            values.contractStateName = QStringLiteral("正常");
            list->dealSearchParam(values);
            return list;
        };
        a.ready = [this](QWidget *page) {
            for (const ContractListWidget::Row &row : static_cast<ContractListWidget *>(page)->rowsValue()) {
                // The list may also show contracts this run has set aside for others, such as
                // m_contract; at least one row still free in m_open is needed.
                if (m_open.contains(row.id))
                    return true;
            }
            return false;
        };
        // Points at the member and not at a local, so the choice outlives a single pick.
        RecordId *target = &m_listTarget;
        // The first pick on a page chooses a contract and takes it out of m_open. A further pick
        // finds the same contract by its id, even if it has moved to another row.
        a.pick = [this, target](QWidget *page, onesend::MenuPress how) {
            const QList<ContractListWidget::Row> rows = static_cast<ContractListWidget *>(page)->rowsValue();
            int row = -1;
            for (int i = 0; i < rows.size() && row < 0; ++i) {
                // With no target yet, the first row that is still in m_open is taken; once there
                // is one, its id alone decides.
                if (rows.at(i).id == *target || (!target->isValid() && m_open.contains(rows.at(i).id)))
                    row = i;
            }
            if (row < 0)
                return false;
            if (!target->isValid()) {
                *target = rows.at(row).id;
                // Removed at once, so neither the detail page's rows nor a later opening of the
                // list gets a contract that is about to be deleted.
                m_open.removeAll(*target);
            }
            auto *table = onesend::child<QTableWidget>(page, "tableWidget");
            auto *menu = table->findChild<QMenu *>();
            // An open menu is used as it stands; sending the right click again would open it a
            // second time.
            if (!menu->isVisible()) {
                // The middle of the row in viewport coordinates, which is what the table reads the
                // row from.
                const QPoint at(table->viewport()->width() / 2, table->rowViewportPosition(row) + table->rowHeight(row) / 2);
                QContextMenuEvent click(QContextMenuEvent::Mouse, at, table->viewport()->mapToGlobal(at));
                // Sent to the viewport, because that is the widget under the pointer in a scroll
                // area. sendEvent() returns after the event was handled.
                QApplication::sendEvent(table->viewport(), &click);
            }
            return onesend::pressMenuAction(menu, QStringLiteral("删除"), how);
        };
        a.confirms = true;
        a.tips = 0;
    } else if (name == QLatin1String("new sale contract") || name == QLatin1String("new rent contract")) {
        // The entry form filled as an agent fills it, sent once its stores
        // and tags have come.
        const bool sale = name == QLatin1String("new sale contract");
        a.path = sale ? QStringLiteral("app/scontractadd") : QStringLiteral("app/scontractrentadd");
        a.open = [sale](QWidget *host) -> QWidget * {
            // The two forms are siblings, so the conditional needs one side cast to their common
            // base to have a type.
            ContractEntryForm *form = sale ? static_cast<ContractEntryForm *>(new AddContractWidget(host))
                                           : new AddRentHouseContractWidget(QVariantMap(), 0, host);
            form->resize(760, 660);
            const QList<QPair<const char *, QString>> fields{
                {"lineEdit_houseAddress", QStringLiteral("翠湖苑 3-2-501 & <b>")},
                {"lineEdit_size", QStringLiteral("89.5")},
                {"lineEdit_price", QStringLiteral("120")},
                {"lineEdit_partyAName", QStringLiteral("张三")},
                {"lineEdit_partyAPhone", QStringLiteral("13900000001")},
                {"lineEdit_partyBName", QStringLiteral("李四")},
                {"lineEdit_partyBPhone", QStringLiteral("13900000002")},
                {"lineEdit_shouFuMoney", QStringLiteral("30")},
                {"lineEdit_heJia", QStringLiteral("118")},
                {"lineEdit_loanMoney", QStringLiteral("80")},
                {"lineEdit_partyAService", QStringLiteral("3000")},
                {"lineEdit_partyBService", QStringLiteral("2000")},
                {"lineEdit_equipment", QStringLiteral("2000")},
            };
            for (const auto &field : fields) {
                // One list serves both forms; a field that one of them does not have is simply
                // skipped.
                if (auto *edit = onesend::child<QLineEdit>(form, field.first))
                    edit->setText(field.second);
            }
            // The linked listing, as its picker writes it.
            onesend::child<QPushButton>(form, "pushButton_addProvicer")->setText(QStringLiteral("翠湖苑3-2-501"));
            return form;
        };
        a.ready = [](QWidget *page) {
            auto *form = static_cast<ContractEntryForm *>(page);
            // Store, signer and tags are filled from the server. The form is not ready to be sent
            // until a store and a signer stand chosen.
            return form->chosenStoreId().isValid() && !form->chosenSigner().first.isEmpty() && !form->allTagsValue().isEmpty();
        };
        a.button = [](QWidget *page) { return onesend::child<QPushButton>(page, "submitButton"); };
        a.tips = 0;
        a.successSignal = SIGNAL(addOrEditSuccess(bool));
    } else if (name == QLatin1String("step delete")) {
        a.path = QStringLiteral("app/scontractstepdel");
        a.open = [this](QWidget *host) {
            // The counter makes the name new at each opening, "临时步骤1" and then "临时步骤2", so a row
            // left from an earlier way is not mistaken for this one.
            return stepSettings(host, QStringLiteral("app/scontractstepadd"), QStringLiteral("临时步骤%1").arg(++m_made));
        };
        // Searches again at each call instead of keeping a pointer, since the page may rebuild its
        // rows at a load.
        const auto row = [](QWidget *page) {
            return madeRow<ContractBaseSetItemView>(page, [](ContractBaseSetItemView *step) { return step->nameEdit()->text(); });
        };
        a.ready = [row](QWidget *page) { return row(page) != nullptr; };
        // The row is used without a null check; that holds because the press comes after ready has
        // found it.
        a.button = [row](QWidget *page) { return row(page)->button(QStringLiteral("删除")); };
        a.tips = 0;
    } else if (name == QLatin1String("template delete")) {
        a.path = QStringLiteral("app/scontractstepmoddel");
        a.open = [this](QWidget *host) {
            // Shares its counter with the steps, so the numbers may skip, but a name is not used
            // twice. The path also tells stepSettings() to attach a step.
            return stepSettings(host, QStringLiteral("app/scontractstepmodadd"), QStringLiteral("临时模板%1").arg(++m_made));
        };
        const auto row = [](QWidget *page) {
            return madeRow<ContractStepGroupItemView>(page, [](ContractStepGroupItemView *group) { return group->nameLabel()->text(); });
        };
        a.ready = [row](QWidget *page) { return row(page) != nullptr; };
        a.button = [row](QWidget *page) { return onesend::child<QPushButton>(row(page), "pushButton_delete"); };
        a.tips = 0;
    } else if (name == QLatin1String("template save")) {
        // The company's first template edited as it is, in its form.
        a.path = QStringLiteral("app/scontractstepmodmodify");
        a.open = [](QWidget *host) { return new ContractStepModelSetWidget(host); };
        a.ready = [](QWidget *page) { return !static_cast<ContractStepModelSetWidget *>(page)->templates().isEmpty(); };
        // Opens the edit form on the first call and finds the same one afterwards, so button and
        // successFrom refer to one form instead of opening several.
        const auto form = [](QWidget *page) -> ContractStepGroupAddOrEditWidget * {
            auto *settings = static_cast<ContractStepModelSetWidget *>(page);
            if (!settings->findChild<ContractStepGroupAddOrEditWidget *>())
                settings->editStepModel(settings->templates().first());
            return settings->findChild<ContractStepGroupAddOrEditWidget *>();
        };
        a.button = [form](QWidget *page) { return onesend::child<QPushButton>(form(page), "pushButton_sure"); };
        a.tips = 0;
        a.successSignal = SIGNAL(operatesSuccess());
        // operatesSuccess() is emitted by the form and not by the page that open returned, so the
        // kit must be told where to listen.
        a.successFrom = [form](QWidget *page) { return form(page); };
    } else if (name == QLatin1String("step add")) {
        // The new step's name typed into the entry pop-up and taken.
        a.path = QStringLiteral("app/scontractstepadd");
        // The path is copied into the callback, because the Action it comes from is a local of
        // this function.
        a.open = [this, path = a.path](QWidget *host) {
            keepNothing(path);
            return new ContractStepModelSetWidget(host);
        };
        a.ready = [](QWidget *page) { return !static_cast<ContractStepModelSetWidget *>(page)->rows().isEmpty(); };
        a.button = [](QWidget *page) -> QAbstractButton * {
            // Asking for the button has an effect here: it clicks the add button, which opens the
            // entry pop-up that holds the real target.
            static_cast<ContractStepModelSetWidget *>(page)->addStepButton()->click();
            // Looked up directly after the click, so the pop-up must be created within the click
            // itself and as a descendant of the page.
            auto *input = page->findChild<AddNewTagWidget *>();
            if (!input)
                return nullptr;
            input->setText(QStringLiteral("资金监管 & 解押"));
            return onesend::child<QPushButton>(input, "sureButton");
        };
    } else if (name == QLatin1String("step move")) {
        // The first step moved down a place.
        a.path = QStringLiteral("app/scontractstepmodify");
        a.open = [this, path = a.path](QWidget *host) {
            keepNothing(path);
            return new ContractStepModelSetWidget(host);
        };
        // With a single step there would be no place to move down to.
        a.ready = [](QWidget *page) { return static_cast<ContractStepModelSetWidget *>(page)->rows().size() > 1; };
        a.button = [](QWidget *page) -> QAbstractButton * {
            // The cast gives null if the first row is of another class, and then no button is
            // returned.
            auto *first = qobject_cast<ContractBaseSetItemView *>(static_cast<ContractStepModelSetWidget *>(page)->rows().first());
            return first ? first->button(QStringLiteral("下移")) : nullptr;
        };
        a.tips = 0;
    } else if (name == QLatin1String("step state") || name == QLatin1String("step ignore")) {
        // A step not yet done marked done, or passed over, on the contract's
        // step timeline.
        const QString text = name == QLatin1String("step state") ? QStringLiteral("点击完成") : QStringLiteral("忽略此步");
        a.path = QStringLiteral("app/scontractstepsate");
        const RecordId contract = m_contract;
        a.open = [this, contract, path = a.path](QWidget *host) {
            keepNothing(path);
            auto *page = new ContractStepHistoryWidget(host);
            page->resize(900, 700);
            page->setContractId(contract);
            return page;
        };
        // One lookup serves as both ready and button. As disabled buttons are skipped, ready also
        // means that the button can be pressed.
        const auto doneButton = [text](QWidget *page) { return stepButton(page, text); };
        a.ready = [doneButton](QWidget *page) { return doneButton(page) != nullptr; };
        a.button = doneButton;
        a.tips = 0;
    } else if (name == QLatin1String("step edit")) {
        // The contract's steps saved as the server proposes them.
        a.path = QStringLiteral("app/scontractstepupdate");
        const RecordId contract = m_contract;
        a.open = [this, contract, path = a.path](QWidget *host) {
            keepNothing(path);
            auto *page = new EditContractStepWidget(host);
            page->resize(550, 500);
            page->setContractId(contract);
            return page;
        };
        a.ready = [](QWidget *page) {
            auto *edit = static_cast<EditContractStepWidget *>(page);
            // The steps and the templates must both have come; the steps are then saved unchanged.
            return !edit->rows().isEmpty() && edit->templateBox()->count() > 0;
        };
        a.button = [](QWidget *page) { return static_cast<EditContractStepWidget *>(page)->saveButton(); };
        a.tips = 0;
        a.successSignal = SIGNAL(setSuccess());
    } else if (name == QLatin1String("sale edit") || name == QLatin1String("rent edit")) {
        // The detail page's edit form, sent as it opens with the contract's values.
        const bool sale = name == QLatin1String("sale edit");
        a.path = sale ? QStringLiteral("app/scontractedit") : QStringLiteral("app/scontractrentedit");
        // The edit is not kept, so each way can open the same contract and the other rows still
        // find its values as they were.
        const RecordId contract = sale ? m_contract : m_rentContract;
        a.open = [this, sale, contract, path = a.path](QWidget *host) {
            keepNothing(path);
            ContractDetailPage *page = sale ? static_cast<ContractDetailPage *>(new ContractDetailWidget(host))
                                            : new RentContractDetailWidget(host);
            page->resize(1000, 700);
            page->showContract(contract);
            return page;
        };
        const auto form = [](QWidget *page) { return page->findChild<ContractEntryForm *>(); };
        // Meant to be asked repeatedly: it answers false until the details are there, then opens
        // the edit form, and after that waits for the form's store, signer and tags.
        a.ready = [form](QWidget *page) {
            auto *detail = static_cast<ContractDetailPage *>(page);
            if (RecordId::of(detail->detail().value(QStringLiteral("id"))) != detail->contractIdValue())
                return false;
            // The form is looked for first, so the "修改" entry is picked once and a repeated call
            // does not open a second form. boxEntry() returns a callable, which is run here at
            // once.
            if (!form(page) && !onesend::boxEntry("comboBox_modify", QStringLiteral("修改"))(page, onesend::MenuPress::Mouse))
                return false;
            ContractEntryForm *entry = form(page);
            return entry && entry->chosenStoreId().isValid() && !entry->chosenSigner().first.isEmpty() && !entry->allTagsValue().isEmpty();
        };
        a.button = [form](QWidget *page) { return onesend::child<QPushButton>(form(page), "submitButton"); };
    } else if (name == QLatin1String("rent mark")) {
        // A rent contract marked done; the mark is not kept, so each way
        // marks the same open contract.
        a.path = QStringLiteral("app/scontractrentstatus");
        const RecordId contract = m_rentContract;
        // Does not go through detailPage(), since that would open a sale contract and take it out
        // of m_open.
        a.open = [this, contract, path = a.path](QWidget *host) {
            keepNothing(path);
            auto *page = new RentContractDetailWidget(host);
            page->resize(1000, 700);
            page->showContract(contract);
            return page;
        };
        a.ready = [](QWidget *page) {
            auto *detail = static_cast<ContractDetailPage *>(page);
            // The same condition as on the sale page: the details belong to the contract asked
            // for, and it can still be changed.
            return RecordId::of(detail->detail().value(QStringLiteral("id"))) == detail->contractIdValue() && detail->isEditable();
        };
        a.confirms = true;
        a.pick = onesend::boxEntry("comboBox_modify", QStringLiteral("完成"));
    }
    return a;
}

QTEST_MAIN(TestContractOneSend)
#include "tst_contractonesend.moc"
