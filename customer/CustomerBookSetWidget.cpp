/*
 * Runs the customer book's settings window: base settings, one rules form for each of three
 * customer categories, and the rights of each job. setCurrentPage is the hub that tabs and job
 * tree lead to; it builds the forms on first use and keeps them. The category configurations
 * arrive by a separate request, before or after a form is opened, so both setCurrentPage and
 * deal_downloadCustomerSet hand them over. Rights are held by the JobRightsEditor, which the
 * permission widget feeds and the save button writes out.
 */
#include "customer/CustomerBookSetWidget.h"
#include "core/JsonFields.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "customer/SaleCustomerSetWidget.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/rights/JobRightsEditor.h"
#include "widgets/rights/BaseCustomerSetWidget.h"
#include "widgets/rights/CustomTreeWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/rights/PermissionCustomerBookWidget.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/rights/SettingsWindowFrame.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QStackedWidget>

namespace {

constexpr int kCustomerBookModule = 3;

} // namespace

namespace {

// The most a reply of the categories' settings is taken to hold: a few
// rows (one a category), each list of at most a form's worth of chips.
constexpr int kMostConfigRows = 30;
// Applies to each list by itself: 500 entries pass, 501 make the whole reply count as unreadable.
constexpr int kMostListItems = 500;

// A category's settings as the rules form reads them: its kind, and its
// tags, pay ways and states as lists where it has them.
bool isCategoryConfig(const QJsonValue &element, int *type)
{
    // The range test reads *type only after readWhole succeeded, and it keeps the value usable as
    // an index into the three-element arrays. Type 2 passes, type 3 does not.
    if (!element.isObject() || !jsonfields::readWhole(element.toObject().value(QStringLiteral("type")), type)
        || *type < 0 || *type > 2)
        return false;
    for (const char *list : {"tags", "fukuan", "state"}) {
        const QJsonValue value = element.toObject().value(QLatin1String(list));
        // A list that is missing or null is accepted, since not every category has all three.
        // {"type":1,"tags":null} passes, while "tags":"x" is refused.
        if (!value.isUndefined() && !value.isNull() && (!value.isArray() || value.toArray().size() > kMostListItems))
            return false;
    }
    return true;
}

const QString kCategoryUnread = QStringLiteral("该类客户的设置读取失败，请稍后重试！");

} // namespace

// The order matters. buildForm creates the widgets that all later steps use, rights needs the page
// stack, and the manager flag must be known before childWidgetSwitch opens the base page, which is
// made editable or not by that flag.
CustomerBookSetWidget::CustomerBookSetWidget(QWidget *parent)
    : QWidget(parent)
{
    buildForm();
    rights = new JobRightsEditor(kCustomerBookModule, stackedWidget, this);
    frame->attachRights(rights, QStringLiteral("该职位暂无客户本权限"),
                        [this](const QVariantList &content) { widget_auth->setPermissionList(content); });
    {
        UserMessage_DataSqlTable users;
        manager = users.getUserMessage().userinfo.ismanager;
    }
    // Opens the base settings, whose controls follow the manager flag.
    childWidgetSwitch();
    if (manager) {
        downloadCustomerSet();
    } else {
        pushButton_newHouse->hide();
        pushButton_rentHouse->hide();
        pushButton_saleHouse->hide();
        widget_job->hide();
    }
    loadjob();
    // The way back from the form: the callback above shows a job's rights in widget_auth, and
    // changes made there are merged into rights, from where submitModify saves them.
    connect(widget_auth, &PermissionCustomerBookWidget::valueChange, rights,
            [this](const QList<QVariantMap> &list) { rights->merge(list); });
    connect(pushButton_cancle, &QPushButton::clicked, this, &CustomerBookSetWidget::closeWidget);
    connect(pushButton_sure, &QPushButton::clicked, this, &CustomerBookSetWidget::submitModify);
}

CustomerBookSetWidget::~CustomerBookSetWidget() = default;

void CustomerBookSetWidget::buildForm()
{
    setObjectName(QStringLiteral("CustomerBookSetWidget"));
    resize(829, 658);
    // Created before the frame, which takes it as an argument.
    widget_auth = new PermissionCustomerBookWidget(this);
    frame = new SettingsWindowFrame(this, widget_auth);
    pushButton_base = frame->addTab(QStringLiteral("pushButton_base"), QStringLiteral("基础设置"));
    pushButton_saleHouse = frame->addTab(QStringLiteral("pushButton_saleHouse"), QStringLiteral("二手房客户"));
    pushButton_rentHouse = frame->addTab(QStringLiteral("pushButton_rentHouse"), QStringLiteral("租房客户"));
    pushButton_newHouse = frame->addTab(QStringLiteral("pushButton_newHouse"), QStringLiteral("新房客户"));
    widget_job = frame->jobTree();
    widget_job->setTitle(QStringLiteral("角色设置"));
    stackedWidget = frame->pages();
    pushButton_cancle = frame->cancelButton();
    pushButton_sure = frame->saveButton();
}

// Null for a category outside 0 to 2, and also for one whose page has not been opened yet, so
// callers must test the result.
SaleCustomerSetWidget *CustomerBookSetWidget::rulesForm(int category) const
{
    return category >= 0 && category < 3 ? rulesForms[category] : nullptr;
}

// Page numbers run one ahead of categories: pages 1, 2 and 3 are categories 0, 1 and 2. Page 4 is
// the base settings and page 5 the rights of a job.
void CustomerBookSetWidget::childWidgetSwitch()
{
    connect(pushButton_saleHouse, &QPushButton::clicked, this, [this] { setCurrentPage(1); });
    connect(pushButton_rentHouse, &QPushButton::clicked, this, [this] { setCurrentPage(2); });
    connect(pushButton_newHouse, &QPushButton::clicked, this, [this] { setCurrentPage(3); });
    connect(pushButton_base, &QPushButton::clicked, this, [this] { setCurrentPage(4); });
    connect(widget_job, &CustomTreeWidget::clickIndex, this, &CustomerBookSetWidget::chooseJob);
    setCurrentPage(4);
}

void CustomerBookSetWidget::setCurrentPage(int chooseIndex)
{
    // Tab and job marks are both cleared first, so that a tab and a job are not marked together;
    // the branches below set the one that belongs to the page.
    frame->markTab(nullptr);
    widget_job->chooseIndex(-1);
    if (chooseIndex >= 1 && chooseIndex <= 3) {
        // The category pages are managers' only, whatever calls this.
        if (!manager)
            return;
        const int category = chooseIndex - 1;
        QPushButton *button = chooseIndex == 1 ? pushButton_saleHouse
                              : chooseIndex == 2 ? pushButton_rentHouse
                                                 : pushButton_newHouse;
        frame->markTab(button);
        if (!rulesForms[category]) {
            auto *form = new SaleCustomerSetWidget(this);
            // Without a configuration the page's own category is the one saved.
            form->setCategory(category);
            // Three cases: a configuration is there and fills the form; the reply was read but
            // lacked this category, and the form is told so; or no reply has been read yet, and
            // deal_downloadCustomerSet supplies the form later.
            if (!configs[category].isEmpty())
                form->setConfigData(configs[category]);
            else if (configsRead)
                form->configUnreadable(kCategoryUnread);
            connect(form, &SaleCustomerSetWidget::closeWidget, this, &CustomerBookSetWidget::slots_closeWidget);
            connect(form, &SaleCustomerSetWidget::setSuccess, this, &CustomerBookSetWidget::setSuccess);
            rulesForms[category] = form;
        }
        // setCurrentWidget needs a page that is already in the stack, and the test keeps a second
        // visit from adding it again.
        if (stackedWidget->indexOf(rulesForms[category]) < 0)
            stackedWidget->addWidget(rulesForms[category]);
        stackedWidget->setCurrentWidget(rulesForms[category]);
    } else if (chooseIndex == 4) {
        frame->markTab(pushButton_base);
        if (!baseSetWidget) {
            baseSetWidget = new BaseCustomerSetWidget(this);
            // The company's settings: managers change them, others only see them.
            baseSetWidget->setEditable(manager);
            connect(baseSetWidget, &BaseCustomerSetWidget::closeWidget, this, &CustomerBookSetWidget::slots_closeWidget);
            // Passed on as baseSuccess, apart from the setSuccess of the category forms, so that
            // listeners can tell which settings were saved.
            connect(baseSetWidget, &BaseCustomerSetWidget::setSuccess, this, &CustomerBookSetWidget::baseSuccess);
        }
        if (stackedWidget->indexOf(baseSetWidget) < 0)
            stackedWidget->addWidget(baseSetWidget);
        stackedWidget->setCurrentWidget(baseSetWidget);
    } else if (chooseIndex == 5) {
        if (!manager)
            return;
        // Marks the job again, as the clearing at the top removed its mark too.
        widget_job->chooseIndex(rights->currentJobIndex());
        stackedWidget->setCurrentIndex(0);
    }
}

void CustomerBookSetWidget::slots_closeWidget()
{
    emit closeWidget();
}

void CustomerBookSetWidget::loadjob()
{
    widget_job->setSonTrees(rights->loadJobs(), false);
}

void CustomerBookSetWidget::chooseJob(int index)
{
    // rights gets the new job first, because page 5 asks it for the current index when marking the
    // tree.
    rights->chooseJob(index, pushButton_sure);
    setCurrentPage(5);
}

void CustomerBookSetWidget::submitModify()
{
    rights->save();
}

void CustomerBookSetWidget::downloadCustomerSet()
{
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadSuccess, this, &CustomerBookSetWidget::deal_downloadCustomerSet);
    request->download(api::app_getclientbookconfig, QByteArray());
}

void CustomerBookSetWidget::deal_downloadCustomerSet(const QJsonValue &value)
{
    // Read whole or not at all: a form shown half of its category would
    // save the rest of it empty.
    QVariantMap read[3];
    bool whole = value.isArray() && value.toArray().size() <= kMostConfigRows;
    // Rows are gathered in read and reach configs only once all have passed, so one bad row leaves
    // the earlier settings and the open forms untouched. If a type comes twice, the later row
    // wins.
    for (const QJsonValue &element : jsonfields::list(value)) {
        int type = -1;
        if (!isCategoryConfig(element, &type)) {
            whole = false;
            break;
        }
        read[type] = jsonfields::record(element).toVariantMap();
    }
    if (!whole) {
        tellWrongShapeOn(this);
        return;
    }
    // Lets setCurrentPage tell a category the reply lacked from one still awaited.
    configsRead = true;
    for (int type = 0; type < 3; ++type) {
        // All three are replaced, also by nothing. With rows for types 0 and 2 only, configs[1]
        // becomes empty, and an open form of category 1 is told its settings are unreadable. An
        // empty array counts as whole and does this to all three.
        configs[type] = read[type];
        if (!rulesForms[type])
            continue;
        if (configs[type].isEmpty())
            rulesForms[type]->configUnreadable(kCategoryUnread);
        else
            rulesForms[type]->setConfigData(configs[type]);
    }
}

// Asked of rights each time; this class keeps no job list of its own that could fall behind.
QList<QVariantMap> CustomerBookSetWidget::jobs() const
{
    return rights->jobs();
}

RecordId CustomerBookSetWidget::heldJobId() const
{
    return rights->heldJobId();
}
