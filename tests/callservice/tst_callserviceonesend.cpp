#include "../estate/OneSendFamilyTest.h"

#include "callservice/RingletBaseSetWidget.h"
#include "callservice/RingletIncomingCallListWidget.h"
#include "callservice/RingletSafePhoneManagerWidget.h"
#include "callservice/RingletSafePhoneSetListItemView.h"
#include "callservice/RingletSetStackWidget.h"
#include "callservice/RingletStackWidget.h"
#include "standin/server/StandinServer.h"
#include "widgets/rights/PermissionRingletWidget.h"
#include "widgets/controls/MoreTipChooseWidget.h"
#include "widgets/rights/CustomTreeWidget.h"
#include "TestWaits.h"
#include "DemoStandin.h"
#include "core/ApiPaths.h"
#include "storage/BaseMessage_SqlTable.h"
#include <QJsonArray>
#include <QJsonDocument>
#include "widgets/controls/OmitLabel.h"
#include "widgets/controls/StatusChooseWidget.h"
#include "widgets/lists/TableButtonItemView.h"


#include <QCheckBox>
#include <QPushButton>

#include <QLineEdit>
#include <QtTest>

// Every writing action of the call service sends once per press, by mouse or by key,
// while its request is out.
class TestCallServiceOneSend : public OneSendFamilyTest
{
    Q_OBJECT

private slots:
    void bindingChoiceSendsOncePerClick();

protected:
    // A name added here needs a branch in action(); without one the action comes back with nothing
    // but its name set.
    QStringList actionNames() const override { return {"base settings", "hide a call record", "unbind a safe number"}; }
    onesend::Action action(const QString &name) override;
    QStringList returnRowNames() const override { return {"call record filter"}; }
    QStringList noWorkRowNames() const override
    {
        return {"protected numbers' name search", "protected numbers' number search", "a job's rights once saved"};
    }
    // Only the job's rights are matched by their full name before the search row is built. Of the
    // rest, the name search gets lineEdit_name and anything else gets lineEdit_safe_phone, so a
    // new name without its own branch would silently test the number search.
    keyboard::NoWorkRow noWorkRow(const QString &name) override
    {
        if (name == QLatin1String("a job's rights once saved"))
            return savedRights();
        // Ringlet设置 → 安全号码管理, the list loaded, a search typed.
        keyboard::NoWorkRow row;
        row.popup = [](QWidget *host) -> QWidget * {
            auto *settings = new RingletSetStackWidget;
            QWidget *popup = keyboard::framed(host, settings, QStringLiteral("Ringlet设置"), QSize(850, 650));
            settings->findChild<QPushButton *>(QStringLiteral("pushButton_2"))->click();
            // Asked for after the click that switches to the page. A missing page, or a list still
            // empty after kTestWaitMs, gives a null pop-up, so the search is not tried on a list
            // without rows.
            RingletSafePhoneManagerWidget *numbers = settings->safePhonePage();
            if (!numbers || !QTest::qWaitFor([numbers] { return !numbers->rows().isEmpty(); }, kTestWaitMs))
                return nullptr;
            return popup;
        };
        const bool byName = name == QLatin1String("protected numbers' name search");
        row.field = [byName](QWidget *popup) -> QWidget * {
            return popup->findChild<QLineEdit *>(byName ? QStringLiteral("lineEdit_name")
                                                        : QStringLiteral("lineEdit_safe_phone"));
        };
        row.text = byName ? QStringLiteral("王") : QStringLiteral("170");
        return row;
    }
    keyboard::ReturnRow returnRow(const QString &name) override;
    // 电话服务设置 on a job's rights: a right ticked by Space, then
    // "保存<job>设置" pressed and answered.
    keyboard::NoWorkRow savedRights()
    {
        keyboard::NoWorkRow row;
        row.popup = [](QWidget *host) -> QWidget * {
            // The company's jobs, as the sign-in stores them.
            BaseMessage_SqlTable().updateValue(QStringLiteral("job"), QString::fromUtf8(QJsonDocument(sessionCall(api::workcenter_jobposts).data.toArray()).toJson(QJsonDocument::Compact)));
            // Made after the jobs are stored, so they are in place whenever the window reads them.
            auto *settings = new RingletSetStackWidget;
            QWidget *popup = keyboard::framed(host, settings, QStringLiteral("设置"), QSize(850, 650));
            // The first job is the manager's, whose rights are not to change.
            emit settings->findChild<CustomTreeWidget *>()->clickIndex(1);
            // The row waits for the save button to be enabled, because row.after presses it later
            // and a click on a disabled button does nothing. Running out of time gives a null
            // pop-up.
            return QTest::qWaitFor([settings] { return settings->saveButton()->isEnabled(); }, kTestWaitMs) ? popup : nullptr;
        };
        row.field = [](QWidget *popup) -> QWidget * {
            // Searched for inside the rights page and not the whole pop-up, so a box of the same
            // name on another page cannot be taken for it.
            return popup->findChild<RingletSetStackWidget *>()->rightsPage()->findChild<QCheckBox *>("checkBox_download_record");
        };
        row.text = QStringLiteral(" ");
        // Captured by value as a pointer, because row.after is called when this function has
        // returned and its locals are gone.
        standin::StandinServer *server = &fixture().server();
        row.after = [server](QWidget *popup) {
            const QString path = QStringLiteral("workcenter/jobedit");
            // Counted before the click, so that an earlier save cannot pass for this one. With one
            // request already made, the wait below needs a second request, two answers and the
            // success box.
            const int before = server->requestsTo(path).size();
            popup->findChild<RingletSetStackWidget *>()->saveButton()->click();
            // Answered, and its success told (the box the test then closes).
            return QTest::qWaitFor([&] {
                return server->requestsTo(path).size() > before && server->answerCount(path) >= server->requestsTo(path).size()
                       && keyboard::alertShown(QStringLiteral("权限设置成功"));
            }, kTestWaitMs);
        };
        return row;
    }
    QStringList coverRowNames() const override
    {
        return {"call records' start date", "call records' end date", "recharge", "balance", "settings",
                "a safe number to bind"};
    }
    keyboard::CoverRow coverRow(const QString &name) override
    {
        using Make = std::function<QWidget *(QWidget *)>;
        if (name == QLatin1String("call records' start date") || name == QLatin1String("call records' end date")) {
            return keyboard::coverRow(Make([](QWidget *host) { return new RingletIncomingCallListWidget(0, host); }),
                                      name == QLatin1String("call records' start date") ? "pushButton_startDate_right"
                                                                                        : "pushButton_endDate_right");
        }
        if (name == QLatin1String("a safe number to bind")) {
            // A member who has joined the service and has no number yet: 绑定.
            keyboard::CoverRow row;
            row.open = [](QWidget *host) { return new RingletSafePhoneManagerWidget(host); };
            row.ready = [](QWidget *page) { return !static_cast<RingletSafePhoneManagerWidget *>(page)->rows().isEmpty(); };
            row.cover = [](QWidget *page) {
                // Stops at the first member that fits. The button alone does not decide: a name
                // with a full-width bracket carries a state after it, and such a member is passed
                // over even if the button offers to bind.
                for (RingletSafePhoneSetListItemView *each : static_cast<RingletSafePhoneManagerWidget *>(page)->rows()) {
                    auto *button = onesend::child<QPushButton>(each, "pushButton_yin");
                    auto *name = onesend::child<OmitLabel>(each, "label_name");
                    if (button && name && button->text() == QStringLiteral("绑定") && !name->fullText().contains(QStringLiteral("（"))) {
                        button->click();
                        return;
                    }
                }
                // QFAIL returns from this lambda only, but the test is marked as failed, so a list
                // with nobody to bind cannot pass unnoticed.
                QFAIL("no member to bind");
            };
            return row;
        }
        // Settings is the fall-through case: a name not matched above or here presses
        // setPushButton on the service's main page.
        const char *button = name == QLatin1String("recharge") ? "pushButton_pay"
                             : name == QLatin1String("balance") ? "pushButton_money"
                                                                : "setPushButton";
        return keyboard::coverRow(Make([](QWidget *host) { return new RingletStackWidget(host); }), button);
    }
};

keyboard::ReturnRow TestCallServiceOneSend::returnRow(const QString &name)
{
    // A name that is not matched below returns this row as it was default-made.
    keyboard::ReturnRow row;
    if (name == QLatin1String("call record filter")) {
        row = keyboard::requestRow(
            [](QWidget *host) { return new RingletIncomingCallListWidget(0, host); },
            "lineEdit_phonenum", "pushButton_search", QStringLiteral("138"),
            fixture().server(), QStringLiteral("call/recordpost"), QStringLiteral("phone"));
    }
    return row;
}

onesend::Action TestCallServiceOneSend::action(const QString &name)
{
    onesend::Action a;
    a.name = name;
    if (name == QLatin1String("base settings")) {
        a.path = QStringLiteral("call/setting");
        a.open = [](QWidget *host) { return new RingletBaseSetWidget(host); };
        // The press has to wait for the stored settings, since saving sends what the form holds.
        a.ready = [](QWidget *page) { return static_cast<RingletBaseSetWidget *>(page)->isLoaded(); };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("pushButton_sure")); };
    } else if (name == QLatin1String("hide a call record")) {
        // The first record's hide button, asked first; the list reloads on the answer.
        a.path = QStringLiteral("call/recordhidden");
        a.open = [](QWidget *host) {
            auto *list = new RingletIncomingCallListWidget(0, host);
            list->resize(1150, 760);
            return list;
        };
        a.ready = [](QWidget *page) { return !static_cast<RingletIncomingCallListWidget *>(page)->records().isEmpty(); };
        a.button = [](QWidget *page) -> QAbstractButton * {
            for (auto *cell : page->findChildren<TableButtonItemView *>()) {
                // The row number is checked because findChildren gives no promise about table
                // order. The hide button is taken as the last in its cell, so a button added after
                // it would be pressed instead.
                if (cell->row() == 0 && !cell->buttons().isEmpty())
                    return cell->buttons().last();
            }
            return nullptr;
        };
        a.tips = 0;
        // The button only raises a question; the request goes out once that is confirmed.
        a.confirms = true;
    } else if (name == QLatin1String("unbind a safe number")) {
        // Binding and unbinding share this path. The request's state field tells them apart, which
        // is why the binding test below also checks that field.
        a.path = QStringLiteral("call/agentbindx");
        a.open = [](QWidget *host) {
            auto *numbers = new RingletSafePhoneManagerWidget(host);
            numbers->resize(752, 603);
            return numbers;
        };
        a.ready = [](QWidget *page) { return !static_cast<RingletSafePhoneManagerWidget *>(page)->rows().isEmpty(); };
        a.button = [](QWidget *page) -> QAbstractButton * {
            for (RingletSafePhoneSetListItemView *row : static_cast<RingletSafePhoneManagerWidget *>(page)->rows()) {
                auto *button = onesend::child<QPushButton>(row, "pushButton_yin");
                // The same button binds or unbinds depending on the member, so its text decides.
                // With no bound number in the list the function returns null.
                if (button && button->text() == QStringLiteral("解绑"))
                    return button;
            }
            return nullptr;
        };
        a.tips = 0;
        a.confirms = true;
    }
    return a;
}

// The number to bind is a row of a small pop-up, not a button: clicks where
// that row was, while the binding is out, send nothing more.
void TestCallServiceOneSend::bindingChoiceSendsOncePerClick()
{
    standin::StandinServer &server = fixture().server();
    const QString path = QStringLiteral("call/agentbindx");
    QWidget host;
    host.resize(1280, 860);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto *numbers = new RingletSafePhoneManagerWidget(&host);
    numbers->resize(752, 603);
    numbers->show();
    // The rows come with the server's answer, after the page is already on show, so the check is
    // repeated until they are there.
    QTRY_VERIFY(!numbers->rows().isEmpty());
    // A member who has joined the service (no state after the name) and has no number yet.
    QPushButton *bind = nullptr;
    for (RingletSafePhoneSetListItemView *row : numbers->rows()) {
        auto *button = onesend::child<QPushButton>(row, "pushButton_yin");
        auto *name = onesend::child<OmitLabel>(row, "label_name");
        // The loop runs on through all rows, and the test on bind keeps the first match from being
        // replaced by a later one.
        if (!bind && button && name && button->text() == QStringLiteral("绑定") && !name->fullText().contains(QStringLiteral("（")))
            bind = button;
    }
    QVERIFY(bind);
    bind->click();
    MoreTipChooseWidget *choices = nullptr;
    QVERIFY(QTest::qWaitFor(
        [&] {
            choices = numbers->findChild<MoreTipChooseWidget *>();
            // The pop-up can exist before it is shown or filled, so all three conditions are
            // needed before its first row is taken below.
            return choices && choices->isVisible() && !choices->findChildren<StatusChooseWidget *>().isEmpty();
        },
        kTestWaitMs));
    StatusChooseWidget *first = choices->findChildren<StatusChooseWidget *>().first();
    // The presses are made while the answer to the binding is held back, the time in which a
    // second click could send again. Each fault comes back as text, and an empty list means one
    // request per click.
    const QStringList faults = onesend::clickWhileHeld(server, path, first);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    // Shows that the request was a binding and not an unbinding, which would have gone to the same
    // path.
    QCOMPARE(server.requestsTo(path).last().field(QStringLiteral("state")), QStringLiteral("1"));
}

QTEST_MAIN(TestCallServiceOneSend)
#include "tst_callserviceonesend.moc"
