#include "company/admin/ManagerMainPageWidget.h"
#include "core/JsonFields.h"

#include "ui_ManagerMainPageWidget.h"

#include "company/CompanyKit.h"
#include "company/admin/AcountSet_CompanyView.h"
#include "company/admin/AcountSet_JobView.h"
#include "company/admin/AcountSet_StoreView.h"
#include "company/admin/ComputerAuthorizeWidget.h"
#include "company/admin/PersonManagerWidget.h"
#include "company/permission/PermissionManageWidget.h"

#include "apphost/AppHost.h"
#include "apphost/AppNames.h"
#include "core/ApiPaths.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "storage/StoredTables.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/kit/StayTunedWidget.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/ShowAdsWidget.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>

namespace {

struct Entry
{
    int code;
    const char *name;
    const char *icon;
    const char *title;
};

// In grid order; the titles are those of the pop-ups the entries open.
const Entry kEntries[] = {
    {1, "   员工管理", "://res/icon_personManager.png", "员工管理"},
    {2, "   组织架构", "://res/storema.png", "组织架构"},
    {4, "   绑定电脑", "://res/icon_computerAuthorize.png", "绑定电脑管理"},
    {3, "   权限设置", "://res/icon_quanXianSet.png", "权限设置"},
    {8, "   公司设置", "://res/companyma.png", "公司设置"},
    {9, "   职位管理", "://res/jobma.png", "职位管理"},
    {5, "   充值中心", "://res/icon_payCenter.png", nullptr},
    {6, "   邀请送币", "://res/icon_initevi.png", nullptr},
    {7, "   购买应用", "://res/icon_buyApp.png", nullptr},
};

// Whether a user who is not the manager sees the entry.
bool entryAllowed(int code)
{
    switch (code) {
    case 1:
        return company::mayManage(company::StaffAccounts);
    case 2:
        return company::mayManage(company::Stores);
    case 4:
        return company::mayManage(company::StaffComputers);
    case 5:
    case 7:
        return company::mayManage(company::TopUps);
    case 6:
        return true;
    default: // rights, company settings and jobs are the manager's alone
        return company::isManager();
    }
}


const char kEntryStyle[] =
    "QPushButton{border:1px solid rgb(221,221,221);border-radius:4px;color:rgb(80,80,80);font-size:15px;"
    "font-family:'微软雅黑';background:white;}QPushButton:hover{background:rgb(220,220,220);}"
    "QPushButton:pressed{background:white;}";

} // namespace

ManagerMainPageWidget::ManagerMainPageWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ManagerMainPageWidget)
{
    ui->setupUi(this);
    // Server text goes into these labels as it stands, never as markup.
    for (QLabel *label : {ui->storeCountLabel, ui->pcCountLabel, ui->dateLabel})
        label->setTextFormat(Qt::PlainText);
    // Names take up to 100 characters: cut with their tooltip, they leave
    // the card its share of the page and keep the work area beside it.
    for (OmitLabel *label : cardTexts())
        label->setFitsText(true);
    createEntryButtons();
    downloadAdsData();
    downloadMainData();
    ui->modifyButton->setVisible(company::isManager());
    ui->widget_message->setVisible(company::mayManage(company::TopUps));
    connect(ui->refreshToolButton, &QToolButton::clicked, this, [this] {
        downloadAdsData();
        downloadMainData();
    });
    // The portrait opens 个人信息, by Space or Return as by a click.
    ui->label_headImage->setPressableByKeyboard();
    connect(ui->label_headImage, &ImageShowLabel::clickLabel, this, [] {
        if (AppHost *host = appHost())
            host->moreWidget_Distribute(QStringLiteral("个人信息"));
    });
    // The card is the signed-in user's: a name or a head photo stored since
    // (a rename in 系统设置, a new photo uploaded on the personal page)
    // replaces the one the card came with.
    connect(StoredTables::instance(), &StoredTables::stored, this, [this](int type) {
        if (type != 5)
            return;
        const auto info = UserMessage_DataSqlTable().getUserMessage().userinfo;
        const QString name = info.name;
        if (!name.isEmpty() && name != jsonfields::text(m_company.value(QStringLiteral("name")))) {
            m_company.insert(QStringLiteral("name"), name);
            ui->nameLabel->setTipText(QString());
            ui->nameLabel->setOmitText(replyshape::shown(name), QString());
        }
        const QString photo = info.headerphoto;
        if (photo.isEmpty() || photo == jsonfields::text(m_company.value(QStringLiteral("photo"))))
            return;
        m_company.insert(QStringLiteral("photo"), photo);
        ui->label_headImage->setBackgroundImage(photo, true, 35);
    });
    connect(ui->payButton_1, &QPushButton::clicked, this, [] { openApp(APP_APPCenter, 3, 2); });
    connect(ui->payButton_2, &QPushButton::clicked, this, [] { openApp(APP_APPCenter, 3, 2); });
    connect(ui->modifyButton, &QPushButton::clicked, this, [this] { clickPushButtonItem(8); });
}

ManagerMainPageWidget::~ManagerMainPageWidget() = default;

QList<OmitLabel *> ManagerMainPageWidget::cardTexts() const
{
    return {ui->nameLabel, ui->label_job, ui->companynName, ui->simpleCompanyLabel, ui->kefuNameLabel, ui->kefuPhoneLabel};
}

void ManagerMainPageWidget::createEntryButtons()
{
    const bool manager = company::isManager();
    int i = 0;
    for (const Entry &entry : kEntries) {
        if (!manager && !entryAllowed(entry.code))
            continue;
        auto *button = new QPushButton(QString::fromUtf8(entry.name), this);
        button->setObjectName(QStringLiteral("entry_%1").arg(entry.code));
        button->setCursor(Qt::PointingHandCursor);
        button->setIcon(QIcon(QString::fromUtf8(entry.icon)));
        button->setIconSize(QSize(40, 40));
        button->setMinimumHeight(55);
        button->setMaximumWidth(180);
        button->setStyleSheet(QString::fromUtf8(kEntryStyle));
        ui->gridLayout->addWidget(button, i / 3, i % 3);
        const int code = entry.code;
        connect(button, &QPushButton::clicked, this, [this, code] { clickPushButtonItem(code); });
        m_entries << button;
        ++i;
    }
    // Fewer rows than the box holds stay under its heading.
    ui->gridLayout->setRowStretch((i + 2) / 3, 1);
}

LatestRequest *ManagerMainPageWidget::loader(LatestRequest *&request, const char *notice)
{
    if (!request) {
        request = new LatestRequest(this);
        connect(request, &LatestRequest::failed, this,
                [this, notice](int, const QString &reason) { showRequestFailureOn(this, reason, notice); });
    }
    return request;
}

void ManagerMainPageWidget::downloadMainData()
{
    if (!m_mainRequest)
        connect(loader(m_mainRequest, "card"), &LatestRequest::succeeded, this, &ManagerMainPageWidget::deal_mainData);
    m_mainRequest->post(api::workcenter_companyInfo, QByteArray());
}

void ManagerMainPageWidget::downloadAdsData()
{
    if (!m_adsRequest)
        connect(loader(m_adsRequest, "ads"), &LatestRequest::succeeded, this, &ManagerMainPageWidget::deal_adsData);
    m_adsRequest->post(api::workcenter_managerbanner, QByteArray());
}

void ManagerMainPageWidget::deal_mainData(QJsonValue resultValue)
{
    // Anything but a record leaves the card as it was.
    if (replyshape::isRecord(resultValue)) {
        clearRequestFailureOn(this, "card");
        m_company = jsonfields::record(resultValue).toVariantMap();
    } else {
        tellWrongShapeOn(this, "card");
    }
    showMainData();
}

void ManagerMainPageWidget::showMainData()
{
    auto text = [this](const char *key) {
        return replyshape::shown(jsonfields::text(m_company.value(QLatin1String(key))));
    };
    auto orNone = [](const QString &value) { return value.isEmpty() ? QStringLiteral("暂无") : value; };
    // A name changed elsewhere (the manager renamed this user) reaches the
    // stored record the rest of the program reads. A card without a name
    // (nothing came yet, or a reply of the wrong shape) asks nothing.
    const QString name = jsonfields::text(m_company.value(QStringLiteral("name")));
    if (!name.isEmpty() && name != UserMessage_DataSqlTable().getUserMessage().userinfo.name)
        company::refreshDictionaries({5});
    auto show = [](OmitLabel *label, const QString &value) {
        label->setTipText(QString());
        label->setOmitText(value, QString());
    };
    show(ui->nameLabel, text("name"));
    show(ui->label_job, QStringLiteral(" %1 ").arg(text("jobs")));
    ui->storeCountLabel->setText(text("storecount"));
    ui->pcCountLabel->setText(text("accountpccount"));
    ui->dateLabel->setText(text("time"));
    show(ui->companynName, text("companyname"));
    show(ui->simpleCompanyLabel, QStringLiteral("简称：%1").arg(text("sname")));
    show(ui->kefuNameLabel, QStringLiteral("专属客服：%1").arg(orNone(text("service"))));
    show(ui->kefuPhoneLabel, QStringLiteral("联系方式：%1").arg(orNone(text("servicephone"))));
    const QString photo = text("photo");
    if (!photo.isEmpty())
        ui->label_headImage->setBackgroundImage(photo, true, 35);
}

void ManagerMainPageWidget::deal_adsData(QJsonValue resultValue)
{
    // A list of the wrong shape (or one that would swamp the client) is told
    // and the adverts shown stay.
    if (!replyshape::isNothing(resultValue) && !replyshape::isRowList(resultValue, company::kMostRows)) {
        tellWrongShapeOn(this, "ads");
        return;
    }
    clearRequestFailureOn(this, "ads");
    m_ads = jsonfields::maps(resultValue);
    showAds();
}

void ManagerMainPageWidget::showAds()
{
    QList<QWidget *> labels;
    for (const QVariantMap &ad : qAsConst(m_ads)) {
        auto *label = new ImageShowLabel(ui->widget_ads);
        const QString url = jsonfields::text(ad.value(QStringLiteral("url")));
        if (!url.isEmpty())
            label->setBackgroundImage(url);
        labels << label;
    }
    ui->widget_ads->setAds(labels, 1, 1);
    ui->widget_ads->startTimer();
    ui->widget_ads->hideTurnButtons();
}

void ManagerMainPageWidget::clickPushButtonItem(int code, RecordId job)
{
    // job: for the rights (3), the job to show first (none: the first job).
    switch (code) {
    case 5:
        openApp(APP_APPCenter, 3, company::mayManage(company::TopUps) ? 1 : 2);
        return;
    case 6:
        openApp(APP_InviteUser, 0, 0);
        return;
    case 7:
        openApp(APP_APPCenter, 2, 0);
        return;
    default:
        break;
    }
    const Entry *entry = nullptr;
    for (const Entry &e : kEntries)
        if (e.code == code && e.title)
            entry = &e;
    if (!entry)
        return;
    // The same checks as the buttons: a slot reached otherwise opens nothing
    // the user may not use.
    if (!company::isManager() && !entryAllowed(code))
        return;
    CommonAddWidget *popup = company::openPopup(this, QSize(912, 692), QString::fromUtf8(entry->title));
    QWidget *page = nullptr;
    if (code == 1)
        page = new PersonManagerWidget(this);
    else if (code == 2)
        page = new AcountSet_StoreView(this);
    else if (code == 4)
        page = new ComputerAuthorizeWidget(this);
    else if (code == 9) {
        auto *jobs = new AcountSet_JobView(this);
        // A job's "设置" opens the rights page on that job in place of the
        // job page.
        connect(jobs, &AcountSet_JobView::jobAuthSet, this, [this, popup](RecordId jobId) {
            popup->closeWidget();
            clickPushButtonItem(3, jobId);
        });
        page = jobs;
    }
    else if (code == 8)
        page = new AcountSet_CompanyView(this);
    else if (code == 3) {
        page = openRights(popup, job.isValid() ? -1 : 0);
        if (job.isValid())
            static_cast<PermissionManageWidget *>(page)->showJob(job);
    }
    else
        page = new StayTunedWidget(this);
    popup->insertContent(0, page);
    popup->show();
}

QWidget *ManagerMainPageWidget::openRights(CommonAddWidget *popup, int jobRow)
{
    auto *rights = new PermissionManageWidget(this, jobRow);
    connect(rights, &PermissionManageWidget::closeThisWidget, popup, &CommonAddWidget::closeWidget);
    connect(rights, &PermissionManageWidget::jobManager, this, [this, popup] {
        popup->closeWidget();
        clickPushButtonItem(9);
    });
    return rights;
}
