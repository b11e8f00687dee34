/*
 * Describes the writing actions of the micro website's pages as data that the shared base test
 * works through; nearly nothing is pressed here directly. The lists of names say which rows exist,
 * and for each name action(), blankRow(), returnRow(), coverRow(), noWorkRow() or workRow() gives
 * lambdas that open a page, tell when it is loaded and find the button or field to use. The
 * lambdas run later than the function that made them, so they carry what they need by value or
 * point to things that outlive the row. prepare() has to succeed first: it sets the user, writes
 * the picture, picks the loan product and scripts the server's answers.
 */
#include "../estate/OneSendFamilyTest.h"
#include "support/TestIds.h"

#include "DemoStandin.h"
#include "WindowCloser.h"
#include "standin/server/StandinServer.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "microsite/adverts/MicroWebSiteScrollAddWidget.h"
#include "microsite/adverts/MicroWebsiteScrollAdsWidget.h"
#include "microsite/finance/AddFinancialProductWidget.h"
#include "microsite/home/ItemButtonWidget.h"
#include "microsite/finance/FinancialCommonProblemWidget.h"
#include "microsite/finance/FinancialPhotosWidget.h"
#include "microsite/finance/FinancialProductListWidget.h"
#include "microsite/finance/FinancialProductSetWidget.h"
#include "microsite/jobs/JoinUsAddEditWidget.h"
#include "microsite/jobs/JoinUsListWidget.h"
#include "microsite/leads/HouseManagerSaleOrRentListWidget.h"
#include "microsite/leads/NewHouseLeadLists.h"
#include "widgets/lists/HoverTableWidget.h"
#include "widgets/lists/TableButtonItemView.h"
#include "microsite/leads/NewHouseProductCouponSetWidget.h"
#include "microsite/projects/MicroWebSiteNewHouseListWidget.h"
#include "newhouse/NewHouseApp.h"
#include "microsite/profile/CompanyProfileEditWidget.h"
#include "microsite/profile/CompanyProfileWidget.h"
#include "microsite/settings/AppIconPicker.h"
#include "microsite/settings/MircroWebSiteAddCustomAppWidget.h"
#include "microsite/settings/MircroWebSiteSetWidget.h"
#include "microsite/settings/MircroWebSiteSetStackWidget.h"
#include "widgets/rights/CustomTreeWidget.h"
#include "TestWaits.h"
#include "storage/BaseMessage_SqlTable.h"
#include <QJsonDocument>
#include "microsite/settings/MircroWebsiteEditAppWidget.h"
#include "microsite/settings/MircroWebsiteStyleSetWidget.h"
#include "microsite/settings/MircroWebsiteStyleSet_Model.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/lists/SortWidget.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>

#include <QMap>
#include <QtTest>

// Every writing action of the micro website sends once per press, by mouse or by key,
// while its request is out.
class TestMicroSiteOneSend : public OneSendFamilyTest
{
    Q_OBJECT

protected:
    // Each name has to match a branch of action(), in full or by its ending, such as " a site
    // listing". A name that fits none would give an action with nothing but its name filled in.
    QStringList actionNames() const override
    {
        return {"site settings", "job posting", "site theme", "loan choices", "coupon of a project",
                "company profile", "add a custom app", "rename an app", "add an advert", "modify an advert",
                "delete an advert", "move an advert", "delete a job posting", "add a loan product",
                "modify a loan product", "add a loan question", "delete a custom app", "add a loan product's photo", "delete a loan product's photo", "handle a coupon claim",
                "handle a viewing request", "delete a site listing", "shelve a site listing", "review a site listing",
                "recommend a site listing", "delete a loan product from its box", "order a loan product from its box",
                "shelve a site loan product from its box", "order a site project", "shelve a site project",
                "recommend a site project"};
    }
    onesend::Action action(const QString &name) override;
    // These names are the keys of the table in blankRow(); a name missing there would come back as
    // an empty row.
    QStringList blankRowNames() const override
    {
        return {"company address of blanks", "company introduction of blanks", "loan question of blanks", "loan answer of blanks", "job title of blanks", "custom app text of blanks", "loan product name of blanks", "loan choice of blanks"};
    }
    // Looks the row up in a table built at the first call. A row names the action whose page is
    // opened, the object name of the field to fill with blanks and the message the form must then
    // show.
    BlankRow blankRow(const QString &name) override
    {
        // A loan choice is typed into an entry that a button opens, not into a field of the page.
        // Its first two places therefore stay empty and the fourth names the row of returnRow()
        // that opens the entry.
        static const QMap<QString, BlankRow> rows{
            {"loan choice of blanks", {{}, {}, "请填写内容", "loan choice"}},
            {"company address of blanks", {"company profile", "lineEdit_address", "请填写公司地址"}},
            {"company introduction of blanks", {"company profile", "textEdit_des", "请填写公司介绍"}},
            {"loan question of blanks", {"add a loan question", "lineEdit_question", "请填写问题"}},
            {"loan answer of blanks", {"add a loan question", "textEdit_answer", "请填写答案"}},
            {"job title of blanks", {"job posting", "lineEdit_name", "请输入职位名称！"}},
            {"custom app text of blanks", {"add a custom app", "textEdit", "请填写应用内容"}},
            {"loan product name of blanks", {"add a loan product", "lineEdit_name", "请填写产品名称"}}};
        return rows.value(name);
    }
    bool prepare() override;

    // The last two cases of returnRow() are told apart by a single comparison, so "loan product
    // filter" has no text of its own there. A new name needs its own branch or it would silently
    // run as that filter.
    QStringList returnRowNames() const override
    {
        return {"tag of a job posting", "loan choice", "new-house project filter", "site loan product filter",
                "loan product filter", "name of an app", "coupon amount"};
    }
    keyboard::ReturnRow returnRow(const QString &name) override;
    // "add a loan choice" is what coverRow() falls back to, so a misspelt name would quietly test
    // that page instead.
    QStringList coverRowNames() const override
    {
        return {"add a job posting", "tag of a job posting", "edit the company profile", "add an advert",
                "add a loan question", "add a loan choice", "a job posting's detail", "edit a job posting"};
    }
    keyboard::CoverRow coverRow(const QString &name) override;
    // noWorkRow() compares the first two names and treats whatever remains as the job rights row.
    QStringList noWorkRowNames() const override
    {
        return {"site settings once applied", "site theme once chosen", "a job's site rights once saved"};
    }
    keyboard::NoWorkRow noWorkRow(const QString &name) override;
    // Served by workRow(), which shares the row type of noWorkRow() but checks that a key press
    // does change a list.
    QStringList workRowNames() const override
    {
        return {"loan choice added", "job posting's tag added", "job posting's tag removed"};
    }
    keyboard::NoWorkRow workRow(const QString &name) override;

private:
    // A picture on disk for the forms that upload one.
    QString m_picture;
    // The folder and the picture in it are deleted with this object, so it has to live as long as
    // the test that uploads from it.
    QTemporaryDir m_pictures;
    // Set by prepare(); the question, photo and modify rows copy or read it when their page is
    // opened.
    RecordId m_product;   // a loan product of the demo company
};

bool TestMicroSiteOneSend::prepare()
{
    // The site's new-house page shows its projects in the new-house rows.
    registerNewHouseApp();
    // The user is set before the products are asked for, since that call runs in the user's
    // session.
    fixture().setUser(fixture().demoPhone(), true, {});
    m_picture = m_pictures.filePath(QStringLiteral("picture.png"));
    // An invalid folder ends the test before a write is tried, as the check on the left comes
    // first.
    if (!m_pictures.isValid() || !EstateFixture::writePicture(m_picture, 120, 120))
        return false;
    // The reply is paged: the list sits under "data" inside the reply's own data. The first page
    // of 20 is enough, because only one product is needed.
    const QJsonArray products =
        sessionCall(api::apptwo_fiposts, FormBody().add("pageindex", 1).add("pagesize", 20)).data.toObject().value("data").toArray();
    // Without a product the question, photo and modify rows would have nothing to work on, so the
    // whole test stops here.
    if (products.isEmpty())
        return false;
    // Any product will do, so the first is taken; whether its id can be read is checked by the
    // last line.
    m_product = RecordId::of(products.first().toObject().value("id"));
    // Every way of pressing adds, deletes or moves the same: the answers are
    // given without being kept, so the site stays as it was.
    for (const char *path : {"mtore/customappadd", "mtore/lunbodelete", "mtore/lunbopaixu", "mtore/joinusdelete",
                             "apptwo/fiadd", "mtore/customappdelete", "apptwo/fiphoto", "apptwo/fideletephoto",
                             "nhouse/youhuiquanbtn", "nhouse/yuyuekanfangbtn", "mtore/deletemshouse",
                             "mtore/mshouseclickstore", "mtore/mshouseshenhe", "mtore/settuijian",
                             "apptwo/fidelete", "apptwo/fipaixu", "apptwo/ficlickstore"})
        fixture().server().script(QLatin1String(path), standin::Reply::envelope(200));
    // A product without a readable id fails the preparation, rather than letting later forms send
    // an invalid one.
    return m_product.isValid();
}

// Builds a row for a field that is confirmed with Return. open makes the page, ready tells that
// its data has come, field and button find what is typed into and what stands for the
// confirmation, and done tells whether the text took effect. Some rows read done from the page,
// others from the requests the server has received.
keyboard::ReturnRow TestMicroSiteOneSend::returnRow(const QString &name)
{
    keyboard::ReturnRow row;
    standin::StandinServer &server = fixture().server();
    if (name == QLatin1String("tag of a job posting")) {
        row.open = [](QWidget *host) { return new JoinUsAddEditWidget(host); };
        // The field does not exist when the page opens: the add button has to be pressed first,
        // and the button to confirm with is the entry's own, not the page's submit button.
        row.field = keyboard::entryOpenedBy(keyboard::buttonNamed("tagsAddButton"));
        row.button = keyboard::entrySure;
        row.text = QStringLiteral("双休");
        row.done = [](QWidget *page) {
            // Nothing is sent for a tag at this point, so the page's own list of tags is the
            // proof.
            return static_cast<JoinUsAddEditWidget *>(page)->tagTexts().contains(QStringLiteral("双休"));
        };
    } else if (name == QLatin1String("coupon amount")) {
        // The coupon's one field: its picture is the one on the server.
        row.open = [](QWidget *host) { return new NewHouseProductCouponSetWidget(servedId(3001), host); };
        // The picture comes from the server after the page is open; until then the coupon is not
        // complete and the submit would not be the plain save meant here.
        row.ready = [](QWidget *page) { return !static_cast<NewHouseProductCouponSetWidget *>(page)->photo().isEmpty(); };
        row.field = keyboard::fieldNamed("lineEdit_price");
        row.button = keyboard::buttonNamed("pushButton_submit");
        row.text = QStringLiteral("5");
        // Looks only for a request to this path, not at the amount it carries.
        row.done = [&server](QWidget *) { return !server.requestsTo(QStringLiteral("nhouse/updateyhqphoto")).isEmpty(); };
    } else if (name == QLatin1String("loan choice")) {
        row.open = [](QWidget *host) { return new FinancialProductSetWidget(host); };
        // The choices already stored have to be shown before another is added to them.
        row.ready = [](QWidget *page) { return !static_cast<FinancialProductSetWidget *>(page)->ways().isEmpty(); };
        row.field = keyboard::entryOpenedBy(keyboard::buttonNamed("pushButton_addWay"));
        row.button = keyboard::entrySure;
        row.text = QStringLiteral("按季");
        // An accepted choice closes its entry, so done holds when the entry is gone or hidden. The
        // first half also keeps a missing entry from being asked whether it is visible.
        row.done = [](QWidget *page) { return !keyboard::entryField(page) || !keyboard::entryField(page)->isVisible(); };
    } else if (name == QLatin1String("new-house project filter")) {
        row.open = [](QWidget *host) { return new MicroWebSiteNewHouseListWidget(host); };
        row.ready = [](QWidget *page) { return !static_cast<MicroWebSiteNewHouseListWidget *>(page)->rows().isEmpty(); };
        row.field = keyboard::fieldNamed("lineEdit_name");
        row.button = keyboard::buttonNamed("searchButton");
        // Holds spaces and an "&", which parts the fields of a form body. Sent unescaped, the
        // server would see only the part before it as "name".
        row.text = QStringLiteral("花园 & 城");
        row.done = keyboard::sentTo(server, QStringLiteral("mtore/newhouseposts"), QStringLiteral("name"), row.text);
    } else {
        // Tells the site's product list from the company's own; the branch for the name of an app
        // does not use it.
        const bool site = name == QLatin1String("site loan product filter");
        if (name == QLatin1String("name of an app")) {
            // Takes the first app of type 0 that has an id from the stored style and opens its
            // editor on it. The return type is written out because the lambda returns both an
            // editor and a null pointer.
            row.open = [](QWidget *host) -> QWidget * {
                const MircroWebsiteStyleSet_Model style(sessionCall(api::mtore_getmstorestyleconfig).data);
                for (const MircroWebsiteStyleSet_Model::APP &each : style.appList) {
                    if (each.type == 0 && each.id.isValid()) {
                        auto *editor = new MircroWebsiteEditAppWidget(host);
                        editor->setData(each);
                        return editor;
                    }
                }
                // No such app means no page, which the caller has to be able to tell from an
                // opened one.
                return nullptr;
            };
            row.field = keyboard::fieldNamed("lineEdit_name");
            row.button = keyboard::buttonNamed("submitButton");
            row.text = QStringLiteral("看房&团");
            row.done = keyboard::sentTo(server, QStringLiteral("mtore/CustomAppmodify"), QStringLiteral("name"), row.text);
        } else {
            // The site's list is derived from the company's, so one pair of field and button names
            // serves both and only the class differs.
            row.open = [site](QWidget *host) -> QWidget * {
                return site ? new MircroWebSiteFinancialListWidget(host) : new FinancialProductListWidget(host);
            };
            row.field = keyboard::fieldNamed("lineEdit_name");
            row.button = keyboard::buttonNamed("searchButton");
            // The blank in the middle has to reach the server as part of the key.
            row.text = QStringLiteral("安居 贷");
            // The two lists ask different paths but use the same field name "key", so a page that
            // asked the other's path would fail here.
            row.done = keyboard::sentTo(server, site ? QStringLiteral("apptwo/fimsposts") : QStringLiteral("apptwo/fiposts"),
                                        QStringLiteral("key"), row.text);
        }
    }
    return row;
}

// Builds a row in three steps. popup opens the settings window on the right page and waits for its
// data, field returns the box to change and notes how many requests were sent so far, and after
// stores the change and waits until it is answered. What is left should be a window with nothing
// unsaved.
keyboard::NoWorkRow TestMicroSiteOneSend::noWorkRow(const QString &name)
{
    // 微网站's settings window on the page of the row; a choice changed by
    // Space, then stored: by 应用, at its click, by "保存<job>设置".
    const int kind = name == QLatin1String("site settings once applied") ? 1 : name == QLatin1String("site theme once chosen") ? 2 : 3;
    // Settings and theme are stored under one path, job rights under another. The kind is also the
    // page number given to switchPage() below, so the two numberings must stay the same.
    const QString path = kind == 3 ? QStringLiteral("workcenter/jobedit") : QStringLiteral("mtore/mstoreconfig");
    // A pointer, so that the lambdas can copy it; the server belongs to the fixture and outlives
    // the row.
    standin::StandinServer *server = &fixture().server();
    // field writes this number and after reads it, both when this function has long returned. A
    // plain local would be gone by then, so the two lambdas share it.
    auto sent = std::make_shared<int>(0);
    keyboard::NoWorkRow row;
    row.popup = [kind](QWidget *host) -> QWidget * {
        // The company's jobs, as the sign-in stores them.
        if (kind == 3)
            BaseMessage_SqlTable().updateValue(QStringLiteral("job"), QString::fromUtf8(QJsonDocument(sessionCall(api::workcenter_jobposts).data.toArray()).toJson(QJsonDocument::Compact)));
        // Made without a parent and then framed into the popup, below which field and after find
        // it again by its class.
        auto *settings = new MircroWebSiteSetStackWidget;
        QWidget *popup = keyboard::framed(host, settings, QStringLiteral("微官网设置"), QSize(850, 650));
        settings->switchPage(kind);
        // The first job is the manager's, whose rights are not to change.
        if (kind == 3)
            emit settings->jobTree()->clickIndex(1);
        // Each page shows in its own way that it is loaded: the settings by their app grid, the
        // theme by its apps, the job rights by a save button that can be pressed. The page
        // pointers are tested first, as a page may not be there yet.
        const bool ready = QTest::qWaitFor([settings, kind] {
            if (kind == 1)
                return settings->sitePage() && !settings->sitePage()->appGrid()->storedItems().isEmpty();
            if (kind == 2)
                return settings->stylePage() && !settings->stylePage()->apps().isEmpty();
            return settings->saveButton()->isEnabled();
        }, kTestWaitMs);
        // A page that does not load in time gives no popup, so the row fails at its opening and
        // not at some later press.
        return ready ? popup : nullptr;
    };
    // The requests are counted here, after loading and before the press, so that only those sent
    // by the change itself are seen as new.
    row.field = [kind, server, path, sent](QWidget *popup) -> QWidget * {
        *sent = server->requestsTo(path).size();
        auto *settings = popup->findChild<MircroWebSiteSetStackWidget *>();
        // Space on a radio button that is already checked changes nothing, so both buttons of a
        // pair are named and the free one is used. A check box changes either way and needs no
        // partner.
        const QStringList names = kind == 1 ? QStringList{"radioButton_review_open", "radioButton_review_close"}
                                : kind == 2 ? QStringList{"radioButton_theme_1", "radioButton_theme_2"}
                                            : QStringList{"checkBox_list_sort"};
        QWidget *page = kind == 1 ? static_cast<QWidget *>(settings->sitePage())
                      : kind == 2 ? static_cast<QWidget *>(settings->stylePage()) : static_cast<QWidget *>(settings);
        for (const QString &each : names) {
            auto *box = page->findChild<QAbstractButton *>(each);
            // With "radioButton_theme_1" checked the loop passes it and returns the second. The
            // size test lets the single check box through even when it is checked.
            if (box && (!box->isChecked() || names.size() == 1))
                return box;
        }
        return nullptr;
    };
    row.text = QStringLiteral(" ");
    // The theme has no button here: choosing it sends it at once. The other two kinds need their
    // own button pressed before anything goes out.
    row.after = [kind, server, path, sent](QWidget *popup) {
        auto *settings = popup->findChild<MircroWebSiteSetStackWidget *>();
        if (kind == 1)
            settings->sitePage()->findChild<QPushButton *>(QStringLiteral("pushButton_sure"))->click();
        else if (kind == 3)
            settings->saveButton()->click();
        // If 4 requests were counted before, this waits for a fifth and for at least as many
        // answers as requests, then for the waiting cover to go. For job rights the success
        // message has to show as well. Checking the request alone would let the test go on while
        // the page is still busy.
        return QTest::qWaitFor([&] {
            return server->requestsTo(path).size() > *sent && server->answerCount(path) >= server->requestsTo(path).size()
                   && onesend::noCoverShown(popup) && (kind != 3 || keyboard::alertShown(QStringLiteral("权限设置成功")));
        }, kTestWaitMs);
    };
    return row;
}

// Builds a row whose key press must change something: a choice or tag added, or a tag removed.
// field finds the button that gets the keyboard, and after presses it and compares the length of
// the list before and after. The name not compared here, the added tag, is the case where both
// flags are false.
keyboard::NoWorkRow TestMicroSiteOneSend::workRow(const QString &name)
{
    keyboard::NoWorkRow row;
    // The row itself types nothing; the Space is pressed inside after, once the old length is
    // known.
    row.text.clear();
    const bool loan = name == QLatin1String("loan choice added");
    const bool removed = name == QLatin1String("job posting's tag removed");
    row.popup = [loan, removed](QWidget *host) -> QWidget * {
        if (loan) {
            // The stored choices have to be there first. Were they to arrive after the length is
            // taken, the list would grow by itself and look like a success.
            auto *page = new FinancialProductSetWidget;
            QWidget *popup = keyboard::framed(host, page, QStringLiteral("金融设置"), QSize(850, 650));
            return QTest::qWaitFor([page] { return !page->ways().isEmpty(); }, kTestWaitMs) ? popup : nullptr;
        }
        auto *page = new JoinUsAddEditWidget;
        // Removing needs something to remove, so the form is given a posting with two tags; the
        // adding row starts from an empty form.
        if (removed) {
            MicroWebsite_JoinUsJob_Model::ListData job;
            job.id = RecordId::stored(1);
            job.title = QStringLiteral("置业顾问");
            job.tags = QStringList{QStringLiteral("双休"), QStringLiteral("五险")};
            page->setJobData(job);
        }
        return keyboard::framed(host, page, QStringLiteral("修改职位"), QSize(850, 650));
    };
    // The tag's × (or 添加>) given the keyboard, pressed by Space.
    row.field = [loan, removed](QWidget *popup) -> QWidget * {
        // Both tags have a button of this name and the first found is used. Which tag goes does
        // not matter, as only the length is compared.
        if (removed)
            return popup->findChild<JoinUsAddEditWidget *>()->findChild<QPushButton *>(QStringLiteral("deletePushButton"));
        return popup->findChild<QAbstractButton *>(loan ? QStringLiteral("pushButton_addWay") : QStringLiteral("tagsAddButton"));
    };
    row.after = [loan, removed](QWidget *popup) {
        QWidget *page = loan ? static_cast<QWidget *>(popup->findChild<FinancialProductSetWidget *>())
                             : popup->findChild<JoinUsAddEditWidget *>();
        // One way to ask either page for its length, so the checks below need not know which page
        // they work on.
        const auto count = [page, loan] {
            return loan ? static_cast<FinancialProductSetWidget *>(page)->ways().size()
                        : static_cast<JoinUsAddEditWidget *>(page)->tagTexts().size();
        };
        // Must be read before the press. With the two tags of the removal row it is 2, and the
        // wait below ends at 1.
        const int before = count();
        if (!keyboard::press(Qt::Key_Space))
            return false;
        // A removal is done with the one key press; the steps below are for adding, which opens an
        // entry first.
        if (removed)
            return QTest::qWaitFor([&] { return count() < before; }, kTestWaitMs);
        // Keys go to the widget that has the focus, so typing before the entry has it would lose
        // the text or press the button again.
        if (!QTest::qWaitFor([page] { return keyboard::entryField(page) && keyboard::entryField(page)->hasFocus(); }, kTestWaitMs))
            return false;
        // The steps depend on their order: the text first, then Return to confirm it, then the
        // wait for a longer list. The first one that fails ends the rest. The same text does for a
        // choice and for a tag.
        return keyboard::type(QStringLiteral("按季")) && keyboard::press(Qt::Key_Return)
               && QTest::qWaitFor([&] { return count() > before; }, kTestWaitMs);
    };
    return row;
}

// Builds a row for a window laid over its page. Where a named button of the page opens it,
// keyboard::coverRow() makes the row from a page and that name; where it is opened from a list
// row, the opening is written out by hand. Pages that show stored data also get a ready check, so
// that the window is not opened over a page still loading.
keyboard::CoverRow TestMicroSiteOneSend::coverRow(const QString &name)
{
    if (name == QLatin1String("add a job posting")) {
        keyboard::CoverRow row = keyboard::coverRow([](QWidget *host) { return new JoinUsListWidget(host); }, "pushButton_add");
        row.ready = [](QWidget *page) { return !static_cast<JoinUsListWidget *>(page)->jobs().isEmpty(); };
        return row;
    }
    if (name == QLatin1String("a job posting's detail") || name == QLatin1String("edit a job posting")) {
        // A click on a posting's row, or its 修改.
        const bool detail = name == QLatin1String("a job posting's detail");
        keyboard::CoverRow row;
        row.open = [](QWidget *host) { return new JoinUsListWidget(host); };
        // Waits for the row widgets and not just for the postings, because the press goes to one
        // of them.
        row.ready = [](QWidget *page) { return !static_cast<JoinUsListWidget *>(page)->rows().isEmpty(); };
        row.cover = [detail](QWidget *page) {
            // Looked up at the time of the press, since the rows do not exist when this lambda is
            // made.
            QWidget *first = static_cast<JoinUsListWidget *>(page)->rows().first();
            if (detail)
                userClick(first);
            else
                onesend::child<QPushButton>(first, "pushButton_modify")->click();
        };
        return row;
    }
    // Has no ready check: the form is opened empty and its add button does not wait for a list.
    if (name == QLatin1String("tag of a job posting"))
        return keyboard::coverRow([](QWidget *host) { return new JoinUsAddEditWidget(host); }, "tagsAddButton");
    if (name == QLatin1String("edit the company profile")) {
        keyboard::CoverRow row = keyboard::coverRow([](QWidget *host) { return new CompanyProfileWidget(host); }, "pushButton_edit");
        // The photos are part of the profile reply, so having some shows that the reply has been
        // read.
        row.ready = [](QWidget *page) { return !static_cast<CompanyProfileWidget *>(page)->profile().photos.isEmpty(); };
        return row;
    }
    if (name == QLatin1String("add an advert")) {
        keyboard::CoverRow row =
            keyboard::coverRow([](QWidget *host) { return new MicroWebsiteScrollAdsWidget(host); }, "pushButton_add");
        row.ready = [](QWidget *page) { return !static_cast<MicroWebsiteScrollAdsWidget *>(page)->rows().isEmpty(); };
        return row;
    }
    if (name == QLatin1String("add a loan question")) {
        // Copied to a local so that the lambda holds the id itself and not a pointer to this
        // object.
        const RecordId product = m_product;
        return keyboard::coverRow(
            [product](QWidget *host) {
                auto *page = new FinancialCommonProblemWidget(host);
                page->setFinancialID(product);
                return page;
            },
            "toolButton_add");
    }
    // The remaining name, "add a loan choice", ends up here.
    keyboard::CoverRow row = keyboard::coverRow([](QWidget *host) { return new FinancialProductSetWidget(host); }, "pushButton_addWay");
    row.ready = [](QWidget *page) { return !static_cast<FinancialProductSetWidget *>(page)->ways().isEmpty(); };
    return row;
}

// Fills in how one action is carried out. path is the request to count, open makes the page, ready
// holds back the press until the page can send, and button, menuAction or pick finds what is
// pressed. confirms marks actions that ask before they send, and successSignal names the signal of
// a page that reports its success. What a branch leaves out keeps the default of onesend::Action.
onesend::Action TestMicroSiteOneSend::action(const QString &name)
{
    onesend::Action a;
    a.name = name;
    if (name == QLatin1String("site settings")) {
        a.path = QStringLiteral("mtore/mstoreconfig");
        a.open = [](QWidget *host) { return new MircroWebSiteSetWidget(host); };
        // The settings are sent together with the app grid, so the press waits until the stored
        // items are in it.
        a.ready = [](QWidget *page) {
            return !static_cast<MircroWebSiteSetWidget *>(page)->appGrid()->storedItems().isEmpty();
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("pushButton_sure")); };
    } else if (name == QLatin1String("job posting")) {
        a.path = QStringLiteral("mtore/joinusadd");
        a.open = [](QWidget *host) {
            auto *page = new JoinUsAddEditWidget(host);
            // Finds a line edit by its object name and uses the result unchecked, so the names
            // below must be those of the form.
            const auto fill = [page](const char *field, const QString &text) {
                page->findChild<QLineEdit *>(QLatin1String(field))->setText(text);
            };
            fill("lineEdit_name", QStringLiteral("置业顾问 & 店长"));
            // In a form body a bare "+" stands for a blank, and the "&" of the title would start a
            // new field; both have to be escaped to arrive.
            fill("lineEdit_salary", QStringLiteral("8000+"));
            fill("lineEdit_address", QStringLiteral("长江路 1 号"));
            fill("lineEdit_tel", QStringLiteral("0551-12345678"));
            page->findChild<QTextEdit *>(QStringLiteral("textEdit_des"))->setPlainText(QStringLiteral("带看、签约"));
            return page;
        };
        // There is no ready check, because open has already filled every field this form is sent
        // with here.
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("submitButton")); };
        a.successSignal = SIGNAL(addOrModifySuccess());
    } else if (name == QLatin1String("site theme")) {
        // A swatch posts its theme at once, as its radio does.
        a.path = QStringLiteral("mtore/mstoreconfig");
        a.open = [](QWidget *host) { return new MircroWebsiteStyleSetWidget(host); };
        a.ready = [](QWidget *page) { return !static_cast<MircroWebsiteStyleSetWidget *>(page)->apps().isEmpty(); };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("pushButton_theme_2")); };
        // No message box is expected, unlike for the loan product forms, which keep the default
        // for their one success box.
        a.tips = 0;
    } else if (name == QLatin1String("loan choices")) {
        a.path = QStringLiteral("apptwo/ficonfig");
        a.open = [](QWidget *host) { return new FinancialProductSetWidget(host); };
        // Both lists go into one request, so both have to be loaded; with only one of them there
        // the form would be sent half empty.
        a.ready = [](QWidget *page) {
            auto *settings = static_cast<FinancialProductSetWidget *>(page);
            return !settings->ways().isEmpty() && !settings->loanTypes().isEmpty();
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("pushButton_sure")); };
        a.tips = 0;
        a.successSignal = SIGNAL(setSuccess());
    } else if (name == QLatin1String("coupon of a project")) {
        // Its picture is the one on the server: the press saves the coupon.
        a.path = QStringLiteral("nhouse/updateyhqphoto");
        a.open = [](QWidget *host) {
            auto *editor = new NewHouseProductCouponSetWidget(servedId(3001), host);
            editor->resize(600, 500);
            return editor;
        };
        // Besides waiting for the picture this fills in the price, so the amount is set after the
        // stored coupon has been shown and is not replaced by it. Calling it again does no harm,
        // as it sets the same text.
        a.ready = [](QWidget *page) {
            if (static_cast<NewHouseProductCouponSetWidget *>(page)->photo().isEmpty())
                return false;
            page->findChild<QLineEdit *>(QStringLiteral("lineEdit_price"))->setText(QStringLiteral("50"));
            return true;
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("pushButton_submit")); };
        a.tips = 0;
        a.successSignal = SIGNAL(setSuccess(bool, QString));
    } else if (name == QLatin1String("company profile")) {
        // Its pictures are on the server already: the press saves the profile.
        a.path = QStringLiteral("mtore/companyinfoaddmod");
        a.open = [](QWidget *host) {
            // The profile is made by hand and given to the editor, so no reply has to be waited
            // for and the action needs no ready check.
            MicroWebsite_CompanyProfile_Model::ProfileData data;
            data.address = QStringLiteral("长江路 1 号 & 2 号");
            data.tel = QStringLiteral("0551-12345678");
            // A "%" starts an escape in a form body and "=" parts name from value, so this text
            // arrives whole only if it is encoded.
            data.content = QStringLiteral("介绍 = 100%");
            data.photos = QStringList{QStringLiteral("http://127.0.0.1/profile.png")};
            return new CompanyProfileEditWidget(data, host);
        };
        a.button = [](QWidget *page) { return onesend::child<QPushButton>(page, "submitButton"); };
        a.tips = 0;
        a.successSignal = SIGNAL(editSuccess());
    } else if (name == QLatin1String("add a custom app")) {
        // The icon is uploaded first, then the app is added.
        a.path = QStringLiteral("mtore/customappadd");
        a.open = [this](QWidget *host) {
            auto *editor = new MircroWebSiteAddCustomAppWidget(host);
            // The editor is switched to its text kind before the text is set, so that the content
            // filled in belongs to the kind being sent.
            editor->changeToWordModel();
            editor->findChild<QTextEdit *>(QStringLiteral("textEdit"))->setPlainText(QStringLiteral("活动 & 优惠"));
            editor->findChild<QLineEdit *>(QStringLiteral("lineEdit_name"))->setText(QStringLiteral("活动"));
            editor->icon()->pick(m_picture);
            return editor;
        };
        // pick() in open only starts the work on the icon. A press while the picker is still busy
        // would not be the plain single send that is counted here.
        a.ready = [](QWidget *page) { return !static_cast<MircroWebSiteAddCustomAppWidget *>(page)->icon()->isBusy(); };
        a.button = [](QWidget *page) { return onesend::child<QPushButton>(page, "submitButton"); };
        a.tips = 0;
        a.successSignal = SIGNAL(setSuccess());
    } else if (name == QLatin1String("rename an app")) {
        a.path = QStringLiteral("mtore/CustomAppmodify");
        // Reads the stored style and keeps the first app of type 0 with an id; the delete action
        // further down looks for type 1 instead. Copying the app lets the style go out of scope
        // before the editor is filled.
        a.open = [](QWidget *host) -> QWidget * {
            const MircroWebsiteStyleSet_Model style(sessionCall(api::mtore_getmstorestyleconfig).data);
            MircroWebsiteStyleSet_Model::APP app;
            for (const MircroWebsiteStyleSet_Model::APP &each : style.appList) {
                if (each.type == 0 && each.id.isValid()) {
                    app = each;
                    break;
                }
            }
            // If the loop found nothing, app is still as it was made, without an id, and the page
            // is reported as not opened.
            if (!app.id.isValid())
                return nullptr;
            auto *editor = new MircroWebsiteEditAppWidget(host);
            editor->setData(app);
            return editor;
        };
        a.button = [](QWidget *page) { return onesend::child<QPushButton>(page, "submitButton"); };
        a.tips = 0;
        a.successSignal = SIGNAL(setSuccess());
    } else if (name == QLatin1String("add an advert") || name == QLatin1String("modify an advert")) {
        const bool modify = name == QLatin1String("modify an advert");
        a.path = modify ? QStringLiteral("mtore/lunbomodify") : QStringLiteral("mtore/lunboadd");
        // Adding starts from a picture on disk, modifying from an advert that already exists. For
        // the latter a list page is made just to load the adverts; it is destroyed when the lambda
        // ends, after the first advert has been handed to the editor.
        a.open = [this, modify](QWidget *host) -> QWidget * {
            auto *editor = new MicroWebSiteScrollAddWidget(host);
            if (!modify) {
                editor->pickPicture(m_picture);
                return editor;
            }
            MicroWebsiteScrollAdsWidget list;
            // An empty list has no first(), so a list that stays empty gives no page.
            if (!QTest::qWaitFor([&] { return !list.adverts().isEmpty(); }, kTestWaitMs))
                return nullptr;
            editor->setEditData(list.adverts().first());
            return editor;
        };
        // Fits both ways in: the picture is either the one picked or the one that came with the
        // advert, and the form cannot be sent without it.
        a.ready = [](QWidget *page) { return !static_cast<MicroWebSiteScrollAddWidget *>(page)->picture().isEmpty(); };
        a.button = [](QWidget *page) { return onesend::child<QPushButton>(page, "pushButton_submit"); };
        a.tips = 0;
        a.successSignal = SIGNAL(addSuccess());
    } else if (name == QLatin1String("delete an advert") || name == QLatin1String("move an advert")) {
        const bool remove = name == QLatin1String("delete an advert");
        a.path = remove ? QStringLiteral("mtore/lunbodelete") : QStringLiteral("mtore/lunbopaixu");
        // Only the deletion asks first; moving sends at the press.
        a.confirms = remove;
        a.tips = 0;
        a.open = [](QWidget *host) { return new MicroWebsiteScrollAdsWidget(host); };
        a.ready = [](QWidget *page) { return !static_cast<MicroWebsiteScrollAdsWidget *>(page)->rows().isEmpty(); };
        // The button is searched inside the first row, because every advert's row has buttons of
        // these names and a search of the page would not say which one is meant.
        a.button = [remove](QWidget *page) {
            return onesend::child<QPushButton>(static_cast<MicroWebsiteScrollAdsWidget *>(page)->rows().first(),
                                               remove ? "pushButton_delete" : "pushButton_down");
        };
    } else if (name == QLatin1String("delete a job posting")) {
        a.path = QStringLiteral("mtore/joinusdelete");
        a.confirms = true;
        a.tips = 0;
        a.open = [](QWidget *host) { return new JoinUsListWidget(host); };
        // Rows are made from the reply, so the first one can be asked for its button only after
        // this holds.
        a.ready = [](QWidget *page) { return !static_cast<JoinUsListWidget *>(page)->rows().isEmpty(); };
        a.button = [](QWidget *page) {
            return onesend::child<QPushButton>(static_cast<JoinUsListWidget *>(page)->rows().first(), "pushButton_delete");
        };
    } else if (name == QLatin1String("add a loan product") || name == QLatin1String("modify a loan product")) {
        // The success box is the one tip; the form closes once it is closed.
        const bool modify = name == QLatin1String("modify a loan product");
        a.path = modify ? QStringLiteral("apptwo/fimodify") : QStringLiteral("apptwo/fiadd");
        a.open = [this, modify](QWidget *host) {
            auto *form = new AddFinancialProductWidget(host);
            // The modify form gets only the product's id. It is set before the texts, so that the
            // values filled in below have the last word over the empty details.
            if (modify) {
                FinancialDetail_Model::DetailData data;
                data.id = m_product;
                form->setModifyData(data);
            }
            // Names and values belong together by position: the third name,
            // "lineEdit_maxLoanMoney", gets the third value, "50", and the sixth gets "36". A
            // field added to one list must be added at the same place in the other and the bound
            // of 9 raised.
            const char *const edits[] = {"lineEdit_name",   "lineEdit_des",          "lineEdit_maxLoanMoney",
                                         "lineEdit_monthRate", "lineEdit_days",     "lineEdit_loanDuration",
                                         "lineEdit_serviceFee", "lineEdit_marketServiceFee", "lineEdit_yongJin"};
            const QStringList values{QStringLiteral("安居贷 & 一号"), QStringLiteral("低息=快"), QStringLiteral("50"),
                                     QStringLiteral("0.8"),   QStringLiteral("3"),     QStringLiteral("36"),
                                     QStringLiteral("1%"),    QStringLiteral("2%"),    QStringLiteral("1%")};
            for (int i = 0; i < 9; ++i)
                form->findChild<QLineEdit *>(QLatin1String(edits[i]))->setText(values.at(i));
            form->findChild<QLineEdit *>(QStringLiteral("lineEdit_contractPeople"))->setText(QStringLiteral("张三"));
            form->findChild<QLineEdit *>(QStringLiteral("lineEdit_phone"))->setText(QStringLiteral("13800000001"));
            return form;
        };
        // The loan types are loaded after the form opens. Index 1 exists only with two entries or
        // more, so until then the form is not ready; afterwards the type is chosen here, as open
        // would be too early for it.
        a.ready = [](QWidget *page) {
            auto *type = page->findChild<CustomComboBox *>(QStringLiteral("comboBox_loanType"));
            if (type->count() < 2)
                return false;
            type->setCurrentIndex(1);
            // The user scrolls down to the button.
            page->findChild<QScrollArea *>()->ensureWidgetVisible(onesend::child<QPushButton>(page, "submitButton"));
            // By now the type is chosen and the button scrolled into view, so that a mouse press
            // at its place really hits it.
            return true;
        };
        a.button = [](QWidget *page) { return onesend::child<QPushButton>(page, "submitButton"); };
    } else if (name == QLatin1String("add a loan question")) {
        a.path = QStringLiteral("apptwo/fiaddask");
        // Captures this object for the product's id, which the form needs at its making to know
        // what the question belongs to.
        a.open = [this](QWidget *host) {
            auto *form = new FinancialCommomProblemAddWidget(m_product, host);
            form->findChild<QLineEdit *>(QStringLiteral("lineEdit_question"))->setText(QStringLiteral("利率 = 多少%？"));
            form->findChild<QTextEdit *>(QStringLiteral("textEdit_answer"))->setPlainText(QStringLiteral("月息 0.8% & 无抵押"));
            return form;
        };
        a.button = [](QWidget *page) { return onesend::child<QPushButton>(page, "submitButton"); };
        a.tips = 0;
        a.successSignal = SIGNAL(addSuccess());
    } else if (name == QLatin1String("delete a custom app")) {
        // From the menu of a custom app's tile, opened by a right click.
        a.path = QStringLiteral("mtore/customappdelete");
        a.confirms = true;
        a.tips = 0;
        a.open = [](QWidget *host) { return new MircroWebsiteStyleSetWidget(host); };
        // Apps and tiles are both read below; the tiles are the later of the two, as they are
        // built from the apps.
        a.ready = [](QWidget *page) { return !static_cast<MircroWebsiteStyleSetWidget *>(page)->tiles().isEmpty(); };
        // Finds the first custom app, type 1 with an id, and uses the tile at the same position.
        // With apps of type 0, 0 and 1 that is the third tile. The loop stops at the shorter list,
        // so a missing tile is not asked for.
        a.menuAction = [](QWidget *page) -> QAction * {
            auto *style = static_cast<MircroWebsiteStyleSetWidget *>(page);
            const QList<MircroWebsiteStyleSet_Model::APP> apps = style->apps();
            const QList<ItemButtonWidget *> tiles = style->tiles();
            for (int i = 0; i < apps.size() && i < tiles.size(); ++i) {
                if (apps.at(i).type == 1 && apps.at(i).id.isValid()) {
                    // Sends the tile's signal directly, which has the page fill its menu for this
                    // app; the menu must be read only after this.
                    emit tiles.at(i)->rightClickItem();
                    const QList<QAction *> entries = style->appMenu()->actions();
                    return entries.isEmpty() ? nullptr : entries.first();
                }
            }
            return nullptr;
        };
    } else if (name == QLatin1String("handle a coupon claim") || name == QLatin1String("handle a viewing request")) {
        // The button of the first lead still waiting.
        const bool coupon = name == QLatin1String("handle a coupon claim");
        a.path = coupon ? QStringLiteral("nhouse/youhuiquanbtn") : QStringLiteral("nhouse/yuyuekanfangbtn");
        a.tips = 0;
        a.open = [coupon](QWidget *host) -> QWidget * {
            if (coupon)
                return new NewHouseCouponsCustomerListWidget(host);
            return new NewHouseAppointmentCutomerListWidget(host);
        };
        // Finds the row view of the first lead not yet handled. The page knows which row waits but
        // the button is in a view, so the two are matched by position, which holds as long as one
        // view is made per lead in the order of the rows.
        const auto waiting = [coupon](QWidget *page) -> QWidget * {
            auto *leads = static_cast<NewHouseLeadListPage *>(page);
            // The row views in the order they were made, one per lead.
            QList<QWidget *> views;
            if (coupon) {
                for (auto *view : page->findChildren<NewHouseCouponsCustomerListItemView *>())
                    views << view;
            } else {
                for (auto *view : page->findChildren<NewHouseAppointmentCutomerListItemView *>())
                    views << view;
            }
            // With two handled leads at the top, rowWaits() first holds for i = 2 and the third
            // view is returned. The second bound covers the moment when there are rows without
            // views.
            for (int i = 0; i < leads->rows().size() && i < views.size(); ++i) {
                if (leads->rowWaits(i))
                    return views.at(i);
            }
            return nullptr;
        };
        // button uses the result of waiting() unchecked, which is sound only because the press
        // comes after this has held.
        a.ready = [waiting](QWidget *page) { return waiting(page) != nullptr; };
        a.button = [waiting](QWidget *page) { return onesend::child<QPushButton>(waiting(page), "pushButton"); };
    } else if (name.endsWith(QLatin1String(" a site listing"))) {
        // The button of a listing's operation cell; all but the review ask first.
        struct Operation
        {
            const char *name;
            QStringList texts;
            const char *path;
        };
        // Buttons that switch a state are labelled with the present one, so both labels are
        // listed: a listing shows either "已上架" or "已下架", and which it is depends on the data. A
        // new action needs a row here and its name in actionNames().
        const Operation operations[] = {
            {"delete a site listing", {QStringLiteral("删除")}, "mtore/deletemshouse"},
            {"shelve a site listing", {QStringLiteral("已上架"), QStringLiteral("已下架")}, "mtore/mshouseclickstore"},
            {"review a site listing", {QStringLiteral("等待审核")}, "mtore/mshouseshenhe"},
            {"recommend a site listing", {QStringLiteral("已推荐"), QStringLiteral("待推荐")}, "mtore/settuijian"},
        };
        QStringList texts;
        // Only the row with this name is copied out; the lambdas below keep the texts, while the
        // table ends with this block.
        for (const Operation &operation : operations) {
            if (name == QLatin1String(operation.name)) {
                texts = operation.texts;
                a.path = QLatin1String(operation.path);
            }
        }
        a.confirms = name != QLatin1String("review a site listing");
        a.tips = 0;
        a.open = [](QWidget *host) {
            auto *page = new HouseManagerSaleOrRentListWidget(host);
            page->resize(1100, 800);
            // Loading starts here, after the page has its size.
            page->setTypeAndLoad(0);
            return page;
        };
        // Goes down the table and returns the first button in column 7 that carries one of the
        // labels. A listing without such a button, say one already reviewed, is passed over.
        const auto operation = [texts](QWidget *page) -> QPushButton * {
            QTableWidget *table = static_cast<HouseManagerSaleOrRentListWidget *>(page)->table();
            for (int row = 0; row < table->rowCount(); ++row) {
                // The cast gives null for a row with no widget in this column or one of another
                // class, and the loop below then runs over an empty list.
                auto *cell = qobject_cast<TableButtonItemView *>(table->cellWidget(row, 7));
                for (QPushButton *button : cell ? cell->buttons() : QList<QPushButton *>()) {
                    if (texts.contains(button->text())) {
                        // The user scrolls to it.
                        table->scrollTo(table->model()->index(row, 7));
                        return button;
                    }
                }
            }
            return nullptr;
        };
        // The same search serves as check and as button. It is made anew each time, so that a
        // table filled again in between does not leave a pointer to an old button.
        a.ready = [operation](QWidget *page) { return operation(page) != nullptr; };
        a.button = operation;
    } else if (name.endsWith(QLatin1String(" from its box"))) {
        // An entry of a product card's "操作" box; delete and shelve ask first.
        const bool site = name.contains(QLatin1String("site"));
        const bool order = name.startsWith(QLatin1String("order"));
        // Of the three names only the shelving one contains "site", so it is settled first; the
        // other two are then told apart by how they begin.
        a.path = site ? QStringLiteral("apptwo/ficlickstore") : order ? QStringLiteral("apptwo/fipaixu")
                                                                      : QStringLiteral("apptwo/fidelete");
        a.confirms = !order;
        a.tips = 0;
        a.open = [site](QWidget *host) -> QWidget * {
            // The site's page is held as its base class, so both take the same size and the same
            // box name below.
            FinancialProductListWidget *list =
                site ? new MircroWebSiteFinancialListWidget(host) : new FinancialProductListWidget(host);
            list->resize(1100, 800);
            return list;
        };
        // The card and its box come with the products. The box must also be visible, since its
        // list is opened from it on screen.
        a.ready = [](QWidget *page) {
            auto *box = onesend::child<QComboBox>(page, "comboBox_operate");
            return box && box->isVisible();
        };
        // The shelf entry names the product's state.
        const QStringList texts = site ? QStringList{QStringLiteral("已上架"), QStringLiteral("已下架")}
                                       : QStringList{order ? QStringLiteral("置顶") : QStringLiteral("删除")};
        // Used in place of button because the action sits in a box's list. The labels are tried in
        // turn and the first the box really has is pressed; for a product off the shelf "已上架" is
        // not found and "已下架" is used. how says whether it is done by mouse or by key and is only
        // passed on.
        a.pick = [texts](QWidget *page, onesend::MenuPress how) {
            auto *box = onesend::child<QComboBox>(page, "comboBox_operate");
            for (const QString &text : texts) {
                if (box && box->findText(text) >= 0)
                    return onesend::pressMenuAction(box, text, how);
            }
            // No fitting entry counts as a failed press, not as an action that sent nothing.
            return false;
        };
    } else if (name.endsWith(QLatin1String(" a site project"))) {
        // An entry of the first project's "操作" box on the site's new-house
        // page; shelve and recommend ask first.
        const bool order = name.startsWith(QLatin1String("order"));
        const bool shelve = name.startsWith(QLatin1String("shelve"));
        // Three names, three paths: ordering and shelving use the new-house paths, while
        // recommending shares its path with the site listings.
        a.path = order ? QStringLiteral("nhouse/paixu") : shelve ? QStringLiteral("nhouse/clickstore") : QStringLiteral("mtore/settuijian");
        a.confirms = !order;
        a.tips = 0;
        a.open = [](QWidget *host) {
            auto *list = new MicroWebSiteNewHouseListWidget(host);
            list->resize(1100, 800);
            return list;
        };
        // Finds the operations box of the first project, or null while there are no rows, which
        // lets ready call it from the start.
        const auto box = [](QWidget *page) -> QComboBox * {
            const QList<QWidget *> rows = static_cast<MicroWebSiteNewHouseListWidget *>(page)->rows();
            return rows.isEmpty() ? nullptr : onesend::child<QComboBox>(rows.first(), "comboBox_operate");
        };
        a.ready = [box](QWidget *page) { return box(page) && box(page)->isVisible(); };
        // The shelf and recommendation entries name the project's state.
        const QStringList texts = order ? QStringList{QStringLiteral("下移")}
                                  : shelve ? QStringList{QStringLiteral("已上架"), QStringLiteral("已下架")}
                                           : QStringList{QStringLiteral("已推荐"), QStringLiteral("待推荐")};
        // Works on the first project only. Ordering uses "下移", so it needs a project that offers
        // this entry; for the other two whichever label fits the present state is pressed.
        a.pick = [box, texts](QWidget *page, onesend::MenuPress how) {
            QComboBox *operations = box(page);
            for (const QString &text : texts) {
                if (operations && operations->findText(text) >= 0)
                    return onesend::pressMenuAction(operations, text, how);
            }
            return false;
        };
    } else if (name == QLatin1String("add a loan product's photo")) {
        // "添加" of the photos tab: the chosen picture is uploaded and then
        // attached to the product.
        a.path = QStringLiteral("apptwo/fiphoto");
        a.tips = 0;
        // The answer to the file chooser is arranged before the page is made, because the chooser
        // opens within the press and would otherwise wait for a user. The product gets an empty
        // photo list, so nothing else has to load.
        a.open = [this](QWidget *host) {
            answerFileChoosers(host, m_picture);
            auto *photos = new FinancialPhotosWidget(host);
            photos->resize(800, 500);
            photos->setPhotoData(m_product, {});
            return photos;
        };
        a.button = [](QWidget *page) { return page->findChild<QToolButton *>(QStringLiteral("toolButton_add")); };
        // The page asks for the details to be read again once the photo is attached, which marks
        // the end of both requests.
        a.successSignal = SIGNAL(refreshDetailData());
    } else if (name == QLatin1String("delete a loan product's photo")) {
        // From the menu a right click on the photo opens.
        a.path = QStringLiteral("apptwo/fideletephoto");
        a.confirms = true;
        a.tips = 0;
        // The photo is made by hand with an id and an address, so there is a tile to click without
        // a photo having been uploaded first.
        a.open = [this](QWidget *host) {
            auto *photos = new FinancialPhotosWidget(host);
            photos->resize(800, 500);
            FinancialDetail_Model::PhotoData photo;
            photo.id = RecordId::stored(1);
            photo.name = QStringLiteral("http://127.0.0.1/loan.png");
            photos->setPhotoData(m_product, {photo});
            return photos;
        };
        a.ready = [](QWidget *page) { return !static_cast<FinancialPhotosWidget *>(page)->tiles().isEmpty(); };
        // Sends a real right press and release to the tile and only then looks for its menu, as
        // the menu is a child the click opens. Without a menu or an entry in it the result is
        // null.
        a.menuAction = [](QWidget *page) -> QAction * {
            FinancialPhotosItemView *tile = static_cast<FinancialPhotosWidget *>(page)->tiles().first();
            QTest::mousePress(tile, Qt::RightButton);
            QTest::mouseRelease(tile, Qt::RightButton);
            auto *menu = tile->findChild<QMenu *>();
            return menu && !menu->actions().isEmpty() ? menu->actions().first() : nullptr;
        };
    }
    // A name no branch knows comes back with just its name, so a slip in actionNames() shows as an
    // action that has no page to open.
    return a;
}

QTEST_MAIN(TestMicroSiteOneSend)
#include "tst_micrositeonesend.moc"
