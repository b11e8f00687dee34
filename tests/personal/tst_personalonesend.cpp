/*
 * Describes the writing actions of the personal centre as data and leaves the pressing and
 * counting to the base class. For a name from one of the row lists, an override builds a row of
 * lambdas that open a page, tell when it is ready and find the button or field to use. prepare()
 * comes first, because it stores the password, approver, report and notice that later rows read
 * from the members. Lambdas mostly capture copies of those values, since they run after the
 * building method has returned. Two further tests build their rows from data tables, for names and
 * passwords the forms refuse, and one covers leaving the company.
 */
#include "../estate/OneSendFamilyTest.h"

#include "personal/InviteUserDialog.h"
#include "personal/ModifyPasswordWidget.h"
#include "personal/PersonalMessageWidget.h"
#include "personal/SuggestionWidget.h"
#include "personal/SystemSetWidget.h"
#include "personal/daywork/DayWorkListItemView.h"
#include "personal/daywork/DayWorkListWidget.h"
#include "personal/daywork/DayWorkStackWidget.h"
#include "WindowCloser.h"
#include "personal/daywork/AddDayWorkWidget.h"
#include "personal/daywork/ContractStepChooser.h"
#include "personal/daywork/DayWorkHouseChooseWidget.h"
#include "personal/daywork/DayWorkServerChooseWidget.h"
#include "personal/daywork/AddManagerDayWorkWidget.h"
#include "personal/daywork/DayWorkDetailWidget.h"
#include "personal/daywork/DayWorkPeople.h"
#include "personal/outings/GoOutListItemView.h"
#include "personal/outings/GoOutListWidget.h"
#include "personal/outings/NotPassGoOutWidget.h"
#include "standin/server/StandinServer.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "DemoStandin.h"
#include "TestIds.h"
#include "personal/notices/AddGongGaoWidget.h"
#include "personal/notices/GongGaoDetailWidget.h"
#include "personal/outings/AddGoOutWidget.h"
#include "standin/base/DemoCompany.h"
#include "widgets/popups/AlertWidget.h"

#include <QCheckBox>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QMap>
#include <QtTest>

using onesend::child;

namespace {

// The detail of the day report id under host, ready once what it loads (the
// report, its likes and comments) is in; comment typed into its box.
void openReportOf(onesend::Action &a, RecordId id, const QString &comment)
{
    // id and comment are captured by value, because the lambda runs after openReportOf() has
    // returned and its arguments are gone.
    a.open = [id, comment](QWidget *host) {
        auto *page = new DayWorkDetailWidget(id, host);
        page->resize(800, 600);
        // The like and delete rows pass an empty comment, and their box is left as the page made
        // it.
        if (!comment.isEmpty())
            page->commentEdit()->setPlainText(comment);
        return page;
    };
    // The cast relies on a.open having made the page, so an action that puts another open in place
    // has to replace ready too. The content view alone is not enough: while a request object is
    // still a child of the page, part of the report is loading.
    a.ready = [](QWidget *page) {
        return static_cast<DayWorkDetailWidget *>(page)->contentView() != nullptr
               && page->findChildren<NetRequestObjecet *>().isEmpty();
    };
}

} // namespace

// Every writing action of the personal centre sends once per press, by mouse
// or by key, while its request is out.
class TestPersonalOneSend : public OneSendFamilyTest
{
    Q_OBJECT

private slots:
    // These slots stand beside the rows of the base class, as they need a setup or a data table of
    // their own.
    void leavingTheCompanySendsOnce();
    void refusedNameKeepsItsField_data();
    void refusedNameKeepsItsField();
    void refusedPasswordKeepsItsField_data();
    void refusedPasswordKeepsItsField();

protected:
    // Each name has to match a branch of action() letter for letter. The order counts as well:
    // "end an outing" works on the outing that "outing" applied for, so it has to stay behind it.
    QStringList actionNames() const override
    {
        return {"feedback", "password", "invitation", "outing", "name", "notice", "edit a notice", "like a report",
                "comment on a report", "manager's day report", "refuse an outing", "delete a report",
                "end an outing", "approve an outing", "agent's day report", "delete a refused outing"};
    }
    onesend::Action action(const QString &name) override;
    // The names are the keys of the map in blankRow(), so a new row needs an entry in both places.
    QStringList blankRowNames() const override
    {
        return {"feedback of blanks", "invited name of blanks", "own name of blanks", "notice title of blanks", "comment of blanks", "notice content of blanks"};
    }
    // A row joins an action name from actionNames(), the object name of a field on that action's
    // page and the warning text. The notice form has two rows, one for its title and one for its
    // content, because each field has its own warning.
    BlankRow blankRow(const QString &name) override
    {
        // Built once, on the first call, and shared by later ones. A name without an entry gets a
        // default BlankRow from value(), with no error.
        static const QMap<QString, BlankRow> rows{
            {"feedback of blanks", {"feedback", "textEdit", "请输入反馈内容后再提交"}},
            {"invited name of blanks", {"invitation", "lineEdit_name", "请填写对方称呼！"}},
            {"own name of blanks", {"name", "nameLineEdit", "请填写要修改的姓名！"}},
            {"notice title of blanks", {"notice", "lineEdit_title", "请输入公告标题！"}},
            {"comment of blanks", {"comment on a report", "textEdit", "请输入要评论的内容！"}},
            {"notice content of blanks", {"notice", "textEdit", "请填写公告内容！"}}};
        return rows.value(name);
    }
    bool prepare() override;
    QStringList returnRowNames() const override { return {"own name"}; }
    QStringList noWorkRowNames() const override
    {
        return {"own name once saved", "day report's listing search", "day report's customer search",
                "day report's contract search"};
    }
    // The three searches of the day report are matched by name. What falls through them is "own
    // name once saved", so another row needs its own branch before that point.
    keyboard::NoWorkRow noWorkRow(const QString &name) override
    {
        if (name == QLatin1String("day report's listing search"))
            return keyboard::searchRow([](QWidget *host) { return new DayWorkHouseChooseWidget(1, host); }, "lineEdit");
        if (name == QLatin1String("day report's customer search"))
            return keyboard::searchRow([](QWidget *host) { return new DayWorkCustomerChooseWidget(3, host); }, "lineEdit");
        if (name == QLatin1String("day report's contract search"))
            return keyboard::searchRow([](QWidget *host) { return new ContractStepChooseFirstPageWidget(host); },
                                       "lineEdit");
        // 系统设置 → 编辑, a name typed and saved by Return: Escape then
        // closes the settings as over an untouched page.
        keyboard::NoWorkRow row;
        // The first click on the edit button opens the name field, and clearing it leaves the
        // typed text as the whole name. The click on this button is therefore not yet a save.
        row.popup = [](QWidget *host) -> QWidget * {
            auto *page = new PersonalMessageWidget;
            QWidget *popup = keyboard::framed(host, page, QStringLiteral("系统设置"), QSize(700, 525));
            child<QPushButton>(page, "editPushButton")->click();
            child<QLineEdit>(page, "nameLineEdit")->clear();
            return popup;
        };
        row.field = [](QWidget *popup) -> QWidget * { return child<QLineEdit>(popup, "nameLineEdit"); };
        row.text = QStringLiteral("王经理");
        // The server's address is taken here so that the lambda below needs no this. The fixture
        // has to outlive the row.
        standin::StandinServer *server = &fixture().server();
        // Return is pressed in the field, then two things are waited for: the request carrying the
        // new name, and the end of all request objects under the pop-up. The first alone would let
        // Escape be tried while the page still waits for its answer.
        row.after = [server](QWidget *popup) {
            QTest::keyClick(child<QLineEdit>(popup, "nameLineEdit"), Qt::Key_Return);
            // Saved, and the page no longer covered while it waits.
            return QTest::qWaitFor(
                [&] {
                    // sentTo() hands back a predicate, which is called at once with the popup. It
                    // is asked again on each turn of the wait, until kTestWaitMs is up.
                    return keyboard::sentTo(*server, QStringLiteral("workcenter/editname"), QStringLiteral("name"),
                                            QStringLiteral("王经理"))(popup)
                           && popup->findChildren<NetRequestObjecet *>().isEmpty();
                },
                kTestWaitMs);
        };
        return row;
    }
    // The name is ignored because returnRowNames() lists a single row. A second one would need a
    // branch here.
    keyboard::ReturnRow returnRow(const QString &) override
    {
        // 系统设置 → 编辑 opens the name; Return in it saves as 确定 does.
        return keyboard::requestRow(
            [](QWidget *host) {
                auto *page = new PersonalMessageWidget(host);
                page->resize(1100, 700);
                page->show();
                child<QPushButton>(page, "editPushButton")->click();
                // The account's present name is removed first, so that the text typed by the row
                // is the name expected in the request.
                child<QLineEdit>(page, "nameLineEdit")->clear();
                return page;
            },
            "nameLineEdit", "editPushButton", QStringLiteral("王经理"), fixture().server(),
            QStringLiteral("workcenter/editname"), QStringLiteral("name"));
    }
    bool checksTheKeyboard() const override { return true; }
    // Names other than the start date get an empty string, which stands for no reason to leave
    // them out.
    QString leftOutOfTheCheck(const QString &name) const override
    {
        // The date chooser opens in its year, which takes no typing but is
        // set by Up and Down: the check counts no read-only field a field.
        return name == QLatin1String("outing's start date") ? QStringLiteral("the date chooser opens in its year, set by the arrow keys") : QString();
    }
    // "edit a notice" is also an action name, but the two are looked up apart: here it stands for
    // opening the edit form from the notice's detail, in action() for sending that form.
    QStringList coverRowNames() const override
    {
        return {"change the password", "outing's start date", "outing's approver", "notice's receivers",
                "day report's new listings", "day report's new customers", "day report's approver", "edit a notice"};
    }
    QStringList escapeRowNames() const override { return {"leave the company box over the settings", "a day report over 日清"}; }
    // Only the first name is compared. Any other gets the report over 日清, so a third row has to be
    // matched before the fall-through.
    keyboard::EscapeRow escapeRow(const QString &name) override
    {
        keyboard::EscapeRow row;
        if (name == QLatin1String("leave the company box over the settings")) {
            // 系统设置 → 退出公司: the box asks for the sentence; Escape cancels it.
            // The page offers leaving to members who are no manager.
            row.popup = [this](QWidget *host) {
                // The account is no manager just while the settings are being built, and has the
                // right back before anything is pressed. Building them after the second setUser()
                // would build them for a manager, who is not offered the leave button.
                fixture().setUser(fixture().demoPhone(), false, {});
                auto *settings = new SystemSetWidget(host);
                fixture().setUser(fixture().demoPhone(), true, {});
                settings->setCurrentPage(1);
                return keyboard::framed(host, settings, QStringLiteral("系统设置"), QSize(700, 525));
            };
            row.open = [](QWidget *popup) {
                // The button is looked up when the row is opened, and its visibility is checked
                // because a hidden button would also be found by name. QVERIFY returns from this
                // lambda with no value, so the lambda has to stay void.
                auto *leave = popup->findChild<QToolButton *>(QStringLiteral("blindToolButton"));
                QVERIFY(leave && leave->isVisible());
                leave->click();
            };
            return row;
        }
        // 日清 → 待审核 → a report: its detail pop-up, closed by Escape.
        row.popup = [](QWidget *host) -> QWidget * {
            DayWorkStackWidget *page = DayWorkStackWidget::open(host, 2);
            auto *list = qobject_cast<DayWorkListWidget *>(page->currentPage());
            // Rows may be there while the list is still loading, so both are waited for, up to 20
            // seconds. A null pop-up tells the caller that the page never got that far.
            if (!list || !QTest::qWaitFor([list] { return !list->rowViews().isEmpty() && !list->isLoading(); }, 20000))
                return nullptr;
            // The window holding the page is handed out, not the page. row.open searches that
            // window for the list again, so the two lambdas share no pointer.
            return page->window();
        };
        row.open = [](QWidget *popup) {
            // findChildren() gives an empty list rather than null, hence the check before first().
            // The click goes to the first row of the first list found.
            const QList<DayWorkListWidget *> lists = popup->findChildren<DayWorkListWidget *>();
            QVERIFY(!lists.isEmpty() && !lists.first()->rowViews().isEmpty());
            userClick(lists.first()->rowViews().first());
        };
        return row;
    }
    keyboard::CoverRow coverRow(const QString &name) override
    {
        // The lambdas below return pointers to different widget classes. Wrapping each in one
        // std::function type converts the result to QWidget * and lets them all go to
        // keyboard::coverRow().
        const auto page = [](auto make) { return std::function<QWidget *(QWidget *)>(make); };
        if (name == QLatin1String("change the password"))
            return keyboard::coverRow(page([](QWidget *host) { return new PersonalMessageWidget(host); }), "modifyPushButton");
        // The prefix takes in both outing rows; the inner comparison then picks the button.
        // "outing's approver" gets the approver button, and "outing's start date" gets the date
        // one as the remaining case.
        if (name.startsWith(QLatin1String("outing's"))) {
            keyboard::CoverRow row =
                keyboard::coverRow(page([](QWidget *host) { return new AddGoOutWidget(host); }),
                                   name == QLatin1String("outing's approver") ? "pushButton_shenPiPeople_right"
                                                                              : "pushButton_startDate_right");
            // The demo account's outing under way shows above the form.
            row.ready = [](QWidget *form) { return !static_cast<AddGoOutWidget *>(form)->currentOuting().isEmpty(); };
            return row;
        }
        if (name == QLatin1String("notice's receivers"))
            return keyboard::coverRow(page([](QWidget *host) { return new AddGongGaoWidget(host); }), "pushButton_sendPeople");
        if (name == QLatin1String("edit a notice")) {
            // A notice's detail: 修改.
            const RecordId notice = m_notice;
            // The detail page starts without its notice and is told which one to load. The id is
            // the one prepare() stored, so this row cannot be built before it.
            keyboard::CoverRow row = keyboard::coverRow(page([notice](QWidget *host) {
                                                            auto *detail = new GongGaoDetailWidget(0, host);
                                                            detail->downloadData(notice);
                                                            return detail;
                                                        }),
                                                        "pushButton_modify");
            // The button has to be visible as well as found, because the page can hold it before
            // the notice has arrived.
            row.ready = [](QWidget *detail) {
                auto *modify = detail->findChild<QPushButton *>(QStringLiteral("pushButton_modify"));
                return modify && modify->isVisible();
            };
            return row;
        }
        // The last three rows press different buttons of the same form. The final return is the
        // fall-through and serves "day report's approver".
        const auto report = page([](QWidget *host) { return new AddDayWorkWidget(host); });
        if (name == QLatin1String("day report's new listings"))
            return keyboard::coverRow(report, "pushButton_addNewHouse_right");
        if (name == QLatin1String("day report's new customers"))
            return keyboard::coverRow(report, "pushButton_addNewCustomer_right");
        return keyboard::coverRow(report, "pushButton_shenPiPeople");
    }

private:
    // The demo account's staff record as the wire names it.
    RecordId demoAccountId() { return idOf(fixture().company().wireId(fixture().company().demoAccount().staffId)); }
    // The demo account's password as the last change left it.
    QString m_password;
    RecordId m_report;   // a day report of the demo account
    RecordId m_approver;   // a colleague who approves it
    RecordId m_notice;   // a notice to the demo account
};

// Sets up what the rows work on: the password, a colleague as approver, a day report and a notice.
// It gives false when the approver, the report or the notice could not be had, since the actions
// on them would have no valid id.
bool TestPersonalOneSend::prepare()
{
    // Read afresh from the company, since the "password" action changes the member each time it
    // opens its form.
    m_password = fixture().company().demoAccount().password;
    RecordId approver;
    // The loop runs to its end, so the last staff member with a phone other than the demo
    // account's becomes the approver. If there is none, approver stays invalid and the check below
    // ends the setup.
    for (const QJsonValue &value : sessionCall(api::workcenter_stafflist).data.toArray()) {
        if (value.toObject().value("phone").toString() != fixture().demoPhone())
            approver = RecordId::of(value.toObject().value("id"));
    }
    // The milliseconds make the text unique to this run. It is the only means by which the new
    // report is told from older ones further down.
    const QString today = QStringLiteral("点赞 ") + QString::number(QDateTime::currentMSecsSinceEpoch());
    m_approver = approver;
    // Every way of pressing refuses the same outing: the answer is given
    // without being kept.
    for (const char *path : {"workcenter/waichushenpi", "app/nissindel", "workcenter/waichuover",
                             "workcenter/waichudelete"})
        fixture().server().script(QLatin1String(path), standin::Reply::envelope(200));
    // The order of the two conditions matters: without a valid approver the || stops before the
    // call, and no report is filed.
    if (!approver.isValid()
        || !sessionCall(api::app_nissinadd, FormBody().add("type", 1).add("shenpi", approver).add("todcontent", today))
                .success)
        return false;
    // The id of the new report is found by its text in the first page of the list, so the report
    // has to appear on that page. If it does not, m_report stays invalid and the last line gives
    // false.
    for (const QJsonValue &row :
         sessionCall(api::app_nissinPosts, FormBody().add("type", 0).add("pageindex", 1)).data.toArray()) {
        if (row.toObject().value("content").toString() == today)
            m_report = RecordId::of(row.toObject().value("id"));
    }
    // The demo account is named as the viewer, so the notice is one it receives itself. Its id
    // comes straight from the answer and needs no search as the report's did.
    const SessionOutcome notice = sessionCall(api::workcenter_addnotice, FormBody()
                                                                             .add("title", QStringLiteral("待改公告"))
                                                                             .add("cauthor", "")
                                                                             .add("content", QStringLiteral("内容"))
                                                                             .add("viewer", demoAccountId())
                                                                             .add("picture", ""));
    m_notice = RecordId::of(notice.data.toObject().value("id"));
    return m_report.isValid() && m_notice.isValid();
}

// Fills one Action by the branch its name matches; what a branch does not set keeps the default of
// the Action. A name without a branch comes back with nothing but its name, so actionNames() and
// these comparisons have to change together.
onesend::Action TestPersonalOneSend::action(const QString &name)
{
    onesend::Action a;
    a.name = name;
    if (name == QLatin1String("feedback")) {
        a.path = QStringLiteral("workcenter/feedbackadd");
        a.open = [](QWidget *host) {
            auto *page = new SuggestionWidget(host);
            // The ampersand separates fields in a form body, so this text arrives whole only if it
            // is encoded. Several rows below use such characters.
            child<QTextEdit>(page, "textEdit")->setPlainText(QStringLiteral("列表翻页太慢 & 搜索"));
            return page;
        };
        a.button = [](QWidget *page) { return child<QPushButton>(page, "sendPushButton"); };
    } else if (name == QLatin1String("password")) {
        // As the user meets it: the pop-up of the personal information page.
        a.path = QStringLiteral("workcenter/editpass");
        // Each opening expects the change of the one before to have been accepted. With
        // "demo-pass1" stored, it types that as the old password and "demo-pass2" as the new one,
        // then stores "demo-pass2"; the next opening types them the other way round. this is
        // captured because the member is written.
        a.open = [this](QWidget *host) -> QWidget * {
            auto *page = new PersonalMessageWidget(host);
            page->resize(1100, 700);
            page->show();
            child<QPushButton>(page, "modifyPushButton")->click();
            // The click makes the form a descendant of the page. Without it there is nothing to
            // fill in, and null reports the failed opening.
            auto *form = page->findChild<ModifyPasswordWidget *>();
            if (!form)
                return nullptr;
            const QString next = m_password == QLatin1String("demo-pass1") ? QStringLiteral("demo-pass2")
                                                                            : QStringLiteral("demo-pass1");
            child<QLineEdit>(form, "oldPasswordLineEdit")->setText(m_password);
            child<QLineEdit>(form, "newPasswordLineEdit")->setText(next);
            child<QLineEdit>(form, "againPasswordLineEdit")->setText(next);
            m_password = next;
            return page;
        };
        // The form is looked up from the page, because a.open returns the page and not the pop-up
        // inside it.
        a.button = [](QWidget *page) {
            return child<QPushButton>(page->findChild<ModifyPasswordWidget *>(), "submitButton");
        };
    } else if (name == QLatin1String("invitation")) {
        a.path = QStringLiteral("workcenter/inviteadd");
        a.open = [](QWidget *host) { return new InviteUserDialog(host); };
        // This also fills in the form, and only once the cities are loaded. Being asked again does
        // no harm, as the same values are set each time.
        a.ready = [](QWidget *page) {
            if (static_cast<InviteUserDialog *>(page)->cities().isEmpty())
                return false;
            child<QCheckBox>(page, "checkBox")->setChecked(true);
            child<QLineEdit>(page, "lineEdit_name")->setText(QStringLiteral("王先生"));
            child<QLineEdit>(page, "lineEdit_tel")->setText(QStringLiteral("13912345678"));
            return true;
        };
        a.button = [](QWidget *page) { return child<QPushButton>(page, "pushButton"); };
    } else if (name == QLatin1String("outing")) {
        a.path = QStringLiteral("workcenter/waichuadd");
        // The id is worked out now and copied into the lambda, so that opening the page needs no
        // call on the test object.
        const RecordId me = demoAccountId();
        a.open = [me](QWidget *host) {
            auto *page = new AddGoOutWidget(host);
            // The demo account is put in as the approver of its own outing, without opening the
            // chooser.
            page->setApprovers({{{QStringLiteral("id"), me.toVariant()}, {QStringLiteral("name"), QStringLiteral("审批人")}}});
            // The parts of the times are not padded: "11:5" stands for five past eleven.
            page->setTimeText(1, QStringLiteral("2024-6-1 9:30"));
            page->setTimeText(2, QStringLiteral("2024-6-1 11:5"));
            return page;
        };
        a.button = [](QWidget *page) { return child<QPushButton>(page, "submitButton"); };
        a.tips = 0;
        // SIGNAL() makes a plain string that the compiler does not check against the form. If the
        // form's signal is renamed, this line and those like it below have to follow by hand.
        a.successSignal = SIGNAL(addSuccess());
    } else if (name == QLatin1String("name")) {
        // The edit button saves on its second press, the first opens the field.
        a.path = QStringLiteral("workcenter/editname");
        // The first press is made here, so the press under test is the second one, which sends the
        // name.
        a.open = [](QWidget *host) {
            auto *page = new PersonalMessageWidget(host);
            page->resize(1100, 700);
            page->show();
            child<QPushButton>(page, "editPushButton")->click();
            child<QLineEdit>(page, "nameLineEdit")->setText(QStringLiteral("王经理"));
            return page;
        };
        a.button = [](QWidget *page) { return child<QPushButton>(page, "editPushButton"); };
        a.tips = 0;
    } else if (name == QLatin1String("notice")) {
        a.path = QStringLiteral("workcenter/addnotice");
        a.open = [](QWidget *host) {
            auto *page = new AddGongGaoWidget(host);
            child<QLineEdit>(page, "lineEdit_title")->setText(QStringLiteral("季度 & 冲刺"));
            child<QTextEdit>(page, "textEdit")->setPlainText(QStringLiteral("内容"));
            return page;
        };
        // Recipients are loaded after the form opens, and pressing before they are in would test a
        // notice addressed to no one.
        a.ready = [](QWidget *page) { return !static_cast<AddGongGaoWidget *>(page)->recipients().isEmpty(); };
        a.button = [](QWidget *page) { return child<QPushButton>(page, "submitButton"); };
        a.tips = 0;
        a.successSignal = SIGNAL(publishSuccess());
    } else if (name == QLatin1String("edit a notice")) {
        a.path = QStringLiteral("workcenter/editnotice");
        const RecordId notice = m_notice;
        const RecordId me = demoAccountId();
        // The same form and button as for a new notice; setEditData() with the id of an existing
        // one is what sends it to the other path. The fields are all given anew, the viewer being
        // the demo account.
        a.open = [notice, me](QWidget *host) {
            auto *page = new AddGongGaoWidget(host);
            page->setEditData({{"id", notice.toString()},
                               {"viewer", me.toString()},
                               {"title", QStringLiteral("改过的 & 公告")},
                               {"content", QStringLiteral("新内容")}});
            return page;
        };
        a.ready = [](QWidget *page) { return !static_cast<AddGongGaoWidget *>(page)->recipients().isEmpty(); };
        a.button = [](QWidget *page) { return child<QPushButton>(page, "submitButton"); };
        a.tips = 0;
        a.successSignal = SIGNAL(publishSuccess());
    } else if (name == QLatin1String("like a report")) {
        // Each way turns the like over once: liked, then not, and so on.
        a.path = QStringLiteral("app/zan");
        // Sets a.open and a.ready together; the branch adds only the button and what shows
        // success.
        openReportOf(a, m_report, QString());
        a.button = [](QWidget *page) { return static_cast<DayWorkDetailWidget *>(page)->likeBox(); };
        a.tips = 0;
        a.successSignal = SIGNAL(likersShown());
    } else if (name == QLatin1String("comment on a report")) {
        a.path = QStringLiteral("app/nissincomment");
        // &, = and % all have a meaning in a form body, so the comment would be cut or altered if
        // it were sent unencoded.
        openReportOf(a, m_report, QStringLiteral("好 & 很好 = 100%"));
        a.button = [](QWidget *page) { return static_cast<DayWorkDetailWidget *>(page)->sendButton(); };
        a.tips = 1;   // "评论成功！"
        a.successSignal = SIGNAL(refreshList());
    } else if (name == QLatin1String("manager's day report") || name == QLatin1String("agent's day report")) {
        // The approver the form presets is the one remembered from the last report.
        const bool manager = name == QLatin1String("manager's day report");
        a.path = QStringLiteral("app/nissinadd");
        const RecordId approver = m_approver;
        // The people have to be remembered before the form is made, because the form takes its
        // approver from them as it is built. The other order would leave it with whoever was
        // remembered earlier.
        a.open = [approver, manager](QWidget *host) -> QWidget * {
            daywork::rememberPeople({QVariantMap{{"id", approver.toVariant()}, {"name", QStringLiteral("审批人")}}}, {});
            // Both branches are cast to QWidget *, as the conditional operator needs one common
            // type for the two form classes.
            QWidget *form = manager ? static_cast<QWidget *>(new AddManagerDayWorkWidget(host))
                                    : static_cast<QWidget *>(new AddDayWorkWidget(host));
            // The two forms name their text box differently, so the lookup follows the same flag
            // as the form.
            form->findChild<QTextEdit *>(QLatin1String(manager ? "textEdit_today" : "textEdit_other"))
                ->setPlainText(QStringLiteral("带看 & 签约"));
            return form;
        };
        a.button = [](QWidget *page) { return child<QPushButton>(page, "submitButton"); };
        a.tips = 0;
        a.successSignal = SIGNAL(addDayWorkSuccess());
    } else if (name == QLatin1String("refuse an outing")) {
        a.path = QStringLiteral("workcenter/waichushenpi");
        a.open = [](QWidget *host) {
            // The id is a fixed one and need not belong to an outing, because prepare() has
            // scripted the answer for this path.
            auto *form = new NotPassGoOutWidget(RecordId::of("1"), host);
            form->findChild<QTextEdit *>(QStringLiteral("textEdit"))->setPlainText(QStringLiteral("理由 & 说明"));
            return form;
        };
        a.button = [](QWidget *page) { return child<QPushButton>(page, "submitButton"); };
        a.tips = 0;
        a.successSignal = SIGNAL(noPassSuccess());
    } else if (name == QLatin1String("delete a report")) {
        a.path = QStringLiteral("app/nissindel");
        // The button asks before it deletes. The scripted answer removes nothing, so the same
        // report is there for the next way of pressing.
        a.confirms = true;
        a.tips = 0;
        openReportOf(a, m_report, QString());
        a.button = [](QWidget *page) { return static_cast<DayWorkDetailWidget *>(page)->deleteButton(); };
        a.successSignal = SIGNAL(deleteDayWorkSuccess());
    } else if (name == QLatin1String("end an outing")) {
        // The outing the "outing" row applied for is the current one.
        a.path = QStringLiteral("workcenter/waichuover");
        a.confirms = true;
        a.open = [](QWidget *host) { return new AddGoOutWidget(host); };
        // The form loads the current outing after it opens, and the end button has something to
        // act on only from then on.
        a.ready = [](QWidget *page) { return !static_cast<AddGoOutWidget *>(page)->currentOuting().isEmpty(); };
        a.button = [](QWidget *page) { return child<QPushButton>(page, "pushButton_end"); };
    } else if (name == QLatin1String("approve an outing") || name == QLatin1String("delete a refused outing")) {
        // The left button of the first outing waiting for the user's approval
        // ("审批"), or of a refused one of the approved list ("删除", which
        // asks first).
        const bool approve = name == QLatin1String("approve an outing");
        // Approving shares its path with refusing, while deleting has its own. The same flag also
        // picks the list to open and whether a question comes first.
        a.path = approve ? QStringLiteral("workcenter/waichushenpi") : QStringLiteral("workcenter/waichudelete");
        a.confirms = !approve;
        a.tips = 0;
        a.open = [approve](QWidget *host) {
            auto *list = new GoOutListWidget(approve ? 0 : 1, host);
            list->resize(1000, 700);
            return list;
        };
        // Walks the rows for the first enabled left button that does what the row needs. For
        // approving, the refuse button beside it must not be hidden; for deleting, the caption
        // must be "删除". isHidden() looks at the button's own state, so the test does not depend on
        // the page being on screen. Null means that no row fits yet.
        const auto left = [approve](QWidget *page) -> QAbstractButton * {
            for (QWidget *row : static_cast<GoOutListWidget *>(page)->rowWidgets()) {
                auto *button = child<QPushButton>(row, "pushButton_left");
                auto *refuse = child<QPushButton>(row, "pushButton_right");
                if (!button || !button->isEnabled())
                    continue;
                if (approve ? refuse && !refuse->isHidden() : button->text() == QStringLiteral("删除"))
                    return button;
            }
            return nullptr;
        };
        // Readiness and the button come from the same search, so the page counts as ready just
        // when there is a button to press.
        a.ready = [left](QWidget *page) { return left(page) != nullptr; };
        a.button = left;
    }
    return a;
}

// A member who is no manager leaves the company with the sentence copied
// into the box the button opens; the box comes again with every press, the
// request once. The answer is given without being kept, so the member stays
// for the next way.
void TestPersonalOneSend::leavingTheCompanySendsOnce()
{
    // The page offers leaving to members who are no manager.
    fixture().setUser(fixture().demoPhone(), false, {});
    // The guard gives the manager right back on every way out, also when a check fails and returns
    // early. Otherwise the tests after this one would run as a plain member.
    const auto asBefore = qScopeGuard([this] { fixture().setUser(fixture().demoPhone(), true, {}); });
    fixture().server().script(QStringLiteral("workcenter/leavecompany"), standin::Reply::envelope(200));

    onesend::Action a;
    a.name = QStringLiteral("leave the company");
    a.path = QStringLiteral("workcenter/leavecompany");
    a.open = [](QWidget *host) {
        auto *page = new PersonalMessageWidget(host);
        page->resize(1100, 700);
        return page;
    };
    a.button = [](QWidget *page) { return child<QToolButton>(page, "blindToolButton"); };
    a.confirms = true;
    // The sentence comes from the widget's own constant, so a change of its wording needs no
    // change here.
    a.answer = [](AlertWidget *box) { child<QLineEdit>(box, "lineEdit_content")->setText(PersonalMessageWidget::leaveSentence); };
    a.tips = 0;
    ONESEND_VERIFY(fixture().server(), a);
}

void TestPersonalOneSend::refusedNameKeepsItsField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("warning");
    QTest::newRow("no name") << QString() << QStringLiteral("请填写要修改的姓名！");
    QTest::newRow("a name of blanks") << QStringLiteral("   ") << QStringLiteral("请填写要修改的姓名！");
    // Nine characters, one more than the 8 the warning allows.
    QTest::newRow("a name of nine") << QStringLiteral("一二三四五六七八九") << QStringLiteral("修改姓名长度过长，请保持在8位以内！");
}

// 系统设置: a name refused on 确定 keeps its field open, and the keyboard is
// in it once the warning closes, for the name to be put right.
void TestPersonalOneSend::refusedNameKeepsItsField()
{
    QFETCH(QString, typed);
    QFETCH(QString, warning);
    keyboard::RefusedRow row;
    // The click here opens the field, so the press that row.button gets is the one that tries to
    // save and is refused. typed is copied, because the lambda outlives this statement.
    row.open = [typed](QWidget *host) {
        auto *page = new PersonalMessageWidget(host);
        child<QPushButton>(page, "editPushButton")->click();
        child<QLineEdit>(page, "nameLineEdit")->setText(typed);
        return page;
    };
    row.button = keyboard::buttonNamed("editPushButton");
    row.warning = warning;
    row.field = keyboard::widgetNamed("nameLineEdit");
    KEYBOARD_VERIFY(keyboard::refusedFieldHasKeyboard(row));
}

void TestPersonalOneSend::refusedPasswordKeepsItsField_data()
{
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("again");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("field");
    // Each row fails at one check and passes those before it. "new of 5" has two short entries and
    // expects the warning for the first. "again of 5" also differs from the new password but
    // expects the length warning, so the length is checked before the two are compared. "differ"
    // has two entries of 6, leaving only the comparison to fail.
    QTest::newRow("no old") << "" << "123456" << "123456" << "请输入旧密码！" << "oldPasswordLineEdit";
    QTest::newRow("new of 5") << "x" << "12345" << "12345" << "请输入6-12位的新密码！" << "newPasswordLineEdit";
    QTest::newRow("again of 5") << "x" << "123456" << "12345" << "请输入6-12位的确认密码！" << "againPasswordLineEdit";
    QTest::newRow("differ") << "x" << "123456" << "654321" << "两次密码不一样，请检查重新填写！" << "againPasswordLineEdit";
}

// 修改密码: the entry refused has the keyboard once the warning closes.
void TestPersonalOneSend::refusedPasswordKeepsItsField()
{
    QFETCH(QString, oldPassword);
    QFETCH(QString, newPassword);
    QFETCH(QString, again);
    QFETCH(QString, warning);
    QFETCH(QString, field);
    keyboard::RefusedRow row;
    row.open = [](QWidget *host) { return new ModifyPasswordWidget(host); };
    // Filling is apart from opening, so the entries go into a form that already exists. The
    // strings are copied from the data row.
    row.fill = [oldPassword, newPassword, again](QWidget *page) {
        child<QLineEdit>(page, "oldPasswordLineEdit")->setText(oldPassword);
        child<QLineEdit>(page, "newPasswordLineEdit")->setText(newPassword);
        child<QLineEdit>(page, "againPasswordLineEdit")->setText(again);
    };
    row.button = keyboard::buttonNamed("submitButton");
    row.warning = warning;
    // The field to hold the keyboard changes with the data row, so it is found by the name given
    // there and not by a fixed one.
    row.field = [field](QWidget *page) { return page->findChild<QWidget *>(field); };
    KEYBOARD_VERIFY(keyboard::refusedFieldHasKeyboard(row));
}

// The class with Q_OBJECT is declared in a .cpp, so its generated moc code has to be included at
// the end for the program to link.
QTEST_MAIN(TestPersonalOneSend)
#include "tst_personalonesend.moc"
