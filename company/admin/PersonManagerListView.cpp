#include "company/admin/PersonManagerListView.h"

#include "core/RecordId.h"
#include "core/JsonFields.h"
#include "ui_PersonManagerListView.h"

#include "company/CompanyKit.h"
#include "company/admin/PersonHandOver.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"

#include <QLineEdit>

namespace {
const char kJoined[] = "已加入";
}

PersonManagerListView::PersonManagerListView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::PersonManagerListView)
{
    ui->setupUi(this);
    m_actor = company::actorFor(company::StaffAccounts);
    // The form's placeholder entry gives way to the jobs this user may give
    // (none wider than his own), so an entry's position is its job's place
    // in that list.
    m_jobs = company::assignableJobs(m_actor);
    ui->comboBox_job->clear();
    for (const QVariantMap &job : qAsConst(m_jobs))
        ui->comboBox_job->addItem(jsonfields::text(job.value(QStringLiteral("name"))));
    ui->comboBox_job->makeComboEditable();
    ui->comboBox_job->setComboItemHeight(30);
    // A job that may not be changed reads as text, not as a box to open.
    ui->comboBox_job->setStyleSheet(ui->comboBox_job->styleSheet()
                                    + QStringLiteral("QComboBox:disabled{color:rgb(153,153,153);"
                                                     "background-color:rgb(247,247,247);}"
                                                     "QComboBox::down-arrow:disabled{image:none;}"));
    company::keepBoxWidth(ui->comboBox_job);
    connect(ui->comboBox_operate, QOverload<const QString &>::of(&QComboBox::activated), this,
            &PersonManagerListView::operateClick);
    connect(ui->comboBox_job, QOverload<int>::of(&QComboBox::activated), this, &PersonManagerListView::jobChange);
}

PersonManagerListView::~PersonManagerListView() = default;

void PersonManagerListView::setStaffData(const StaffManagerList_Model::ListData &staff)
{
    m_staff = staff;
    ui->nameLabel->setOmitText(replyshape::shown(staff.name), QString());
    ui->phoneLabel->setOmitText(replyshape::shown(staff.phone), QString());
    ui->storeLabel->setOmitText(replyshape::shown(staff.storename), QString());
    ui->guanLiQuYuLabel->setOmitText(
        staff.guanliquyu.isEmpty() ? QStringLiteral("暂无") : replyshape::shown(staff.guanliquyu), QString());
    showRecordedJob();
    const bool joined = staff.statusname == QString::fromUtf8(kJoined);
    const QString jobRefusal = staffrights::jobChangeRefusal(m_actor, member());
    ui->comboBox_job->setEnabled(jobRefusal.isEmpty());
    ui->comboBox_job->setToolTip(jobRefusal);
    // A member the user's right does not cover is offered no operation, as
    // the administrator's row is not; "无操作" says why on hover.
    const QString operateRefusal = staffrights::coversStore(m_actor, staff.storeid) ? QString()
                                                                                    : staffrights::noRightRefusal();
    ui->page_null->setToolTip(operateRefusal);
    if (staff.isboss || !operateRefusal.isEmpty()) {
        ui->stackedWidget->setCurrentIndex(1);
    } else {
        ui->stackedWidget->setCurrentIndex(0);
        ui->comboBox_operate->clear();
        QStringList entries{QStringLiteral("操作")};
        if (joined) {
            entries << (staff.pcstatus ? QStringLiteral("锁定电脑") : QStringLiteral("取消电脑锁定"))
                    << (staff.mobilestatus ? QStringLiteral("锁定手机") : QStringLiteral("取消手机锁定"))
                    << QStringLiteral("转店");
        }
        entries << QStringLiteral("删除");
        ui->comboBox_operate->addItems(entries);
        ui->comboBox_operate->makeComboEditable();
        ui->comboBox_operate->setComboItemHeight(30);
    }
    ui->stateLabel->setOmitText(replyshape::shown(staff.statusname), QString());
    if (!joined)
        ui->stateLabel->setStyleSheet(QStringLiteral("color:red;font-size:13px;font-family:'微软雅黑';"));
}

QStringList PersonManagerListView::operations() const
{
    QStringList entries;
    if (ui->stackedWidget->currentIndex() == 0)
        for (int i = 0; i < ui->comboBox_operate->count(); ++i)
            entries << ui->comboBox_operate->itemText(i);
    return entries;
}

staffrights::Member PersonManagerListView::member() const
{
    staffrights::Member member;
    member.storeId = m_staff.storeid;
    member.boss = m_staff.isboss;
    member.joined = m_staff.statusname == QString::fromUtf8(kJoined);
    member.id = m_staff.id;
    member.phone = m_staff.phone;
    member.job = company::jobNamed(m_staff.job);
    return member;
}

QString PersonManagerListView::refusal(bool needsJoined) const
{
    return staffrights::staffRefusal(m_actor, member(), needsJoined);
}

void PersonManagerListView::operateClick(const QString &text)
{
    if (text == QStringLiteral("锁定电脑"))
        lockBtnClick(0, 0);
    else if (text == QStringLiteral("取消电脑锁定"))
        lockBtnClick(0, 1);
    else if (text == QStringLiteral("锁定手机"))
        lockBtnClick(1, 0);
    else if (text == QStringLiteral("取消手机锁定"))
        lockBtnClick(1, 1);
    else if (text == QStringLiteral("转店"))
        changeBtnDeal();
    else if (text == QStringLiteral("删除"))
        deleteBtnDeal();
    if (ui->comboBox_operate->count() > 0)
        ui->comboBox_operate->setCurrentIndex(0);
}

void PersonManagerListView::lockBtnClick(int type, int status)
{
    const QString why = refusal(true);
    if (!why.isEmpty()) {
        showWarning(why);
        return;
    }
    const FormBody body = FormBody()
                              .add(QStringLiteral("id"), m_staff.id)
                              .add(QStringLiteral("status"), status)
                              .add(QStringLiteral("type"), type);
    auto *request = FormSender(this, &m_sending).coverOn(nullptr).post(api::workcenter_pcstatus, body);
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, type, status] {
        emit refreshList();
        static const char *const tips[2][2] = {{"锁定电脑端成功！", "取消电脑端锁定成功！"},
                                               {"锁定手机端成功！", "取消手机端锁定成功！"}};
        showTip(QString::fromUtf8(tips[type][status]));
    });
}

void PersonManagerListView::showRecordedJob()
{
    ui->comboBox_job->setCurrentText(m_staff.job.isEmpty() ? QStringLiteral("error") : replyshape::shown(m_staff.job));
}

void PersonManagerListView::jobChange(int index)
{
    // Until the server takes a new job the box shows the recorded one: a
    // refused pick is not left drawn as if it were the staff member's job.
    const QString why = staffrights::jobChangeRefusal(m_actor, member());
    if (!why.isEmpty()) {
        showRecordedJob();
        showWarning(why);
        return;
    }
    if (index < 0 || index >= m_jobs.size()) {
        showRecordedJob();
        return;
    }
    const FormBody body = FormBody()
                              .add(QStringLiteral("id"), m_staff.id)
                              .add(QStringLiteral("job"), RecordId::of(m_jobs.at(index).value(QStringLiteral("id"))));
    auto *request = FormSender(this, &m_sending).coverOn(nullptr).post(api::workcenter_staffjobedit, body);
    if (!request) {
        showRecordedJob();
        return;
    }
    connect(request, &NetRequestObjecet::loadSuccess, this, &PersonManagerListView::refreshList);
    connect(request, &NetRequestObjecet::loadFail, this, [this](int code) {
        showRecordedJob();
        // A refusal may come of a change made elsewhere since the rows were
        // read (the member given a wider job): they are read again, to show
        // and hold what is stored, not offer the same refused change again.
        if (code != 0)
            emit refreshList();
    });
}

namespace {
// A hand-over page for staff in a pop-up of its own over row; done (the
// page's success signal) closes it and reloads the staff.
template<typename Page, typename Signal>
void openHandOver(PersonManagerListView *row, const QSize &size, const QString &title,
                  const StaffManagerList_Model::ListData &staff, Signal done)
{
    CommonAddWidget *popup = company::openPopup(row, size, title);
    auto *page = new Page(row);
    page->setStaffData(staff);
    popup->insertContent(0, page);
    popup->show();
    QObject::connect(page, done, row, [row, popup] {
        popup->closeWidget();
        emit row->refreshList();
    });
}
} // namespace

void PersonManagerListView::changeBtnDeal()
{
    const QString why = refusal(true);
    if (!why.isEmpty()) {
        showWarning(why);
        return;
    }
    openHandOver<PersonChangeNewStoreWidget>(this, QSize(500, 400), QStringLiteral("员工转店"), m_staff,
                                             &PersonChangeNewStoreWidget::changeStoreSuccess);
}

void PersonManagerListView::deleteBtnDeal()
{
    // Staff who have not joined may be deleted too.
    const QString why = refusal(false);
    if (!why.isEmpty()) {
        showWarning(why);
        return;
    }
    openHandOver<PersonDeleteWidget>(this, QSize(500, 480), QStringLiteral("删除员工"), m_staff,
                                     &PersonDeleteWidget::deleteStaffSuccess);
}
