/*
 * Collects the details of a new staff member and posts them to the server. setChoiceLists() fills
 * the two boxes and keeps the records behind them; addStaff(), run by the complete button, turns
 * the chosen rows back into record ids, checks the text fields and sends the form. After a
 * successful reply a tip is shown, and addsuccess() goes out when that tip closes.
 */
#include "company/admin/PersonManager_AddPeopleWidget.h"
#include "core/JsonFields.h"
#include "company/CompanyKit.h"

#include "ui_PersonManager_AddPeopleWidget.h"

#include "core/ApiPaths.h"
#include "core/FieldRules.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"

PersonManager_AddPeopleWidget::PersonManager_AddPeopleWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::PersonManager_AddPeopleWidget)
{
    ui->setupUi(this);
    // The new staff member's mobile number: digits only, eleven at most.
    acceptPhone(ui->phoneLineEdit);
    // The empty, borderless button beside the store box only keeps the row's
    // widths: there is nothing to press, for the mouse or the keyboard.
    ui->pushButton_2->setEnabled(false);
    connect(ui->completeBtn, &QToolButton::clicked, this, &PersonManager_AddPeopleWidget::addStaff);
}

PersonManager_AddPeopleWidget::~PersonManager_AddPeopleWidget() = default;

// Row n of a box stands for record n of the list kept here: row 2 is m_jobs.at(2). addStaff()
// relies on this, so no record may be skipped or moved while the boxes are filled, and the boxes
// have to be empty beforehand.
void PersonManager_AddPeopleWidget::setChoiceLists(const QList<QVariantMap> &stores, const QList<QVariantMap> &jobs)
{
    m_stores = stores;
    m_jobs = jobs;
    for (const QVariantMap &job : jobs)
        ui->comboBox_job->addItem(jsonfields::text(job.value(QStringLiteral("name"))));
    for (const QVariantMap &store : stores)
        ui->comboBox_store->addItem(jsonfields::text(store.value(QStringLiteral("name"))));
    ui->comboBox_job->setComboItemHeight(35);
    ui->comboBox_store->setComboItemHeight(35);
    company::keepBoxWidth(ui->comboBox_job);
    company::keepBoxWidth(ui->comboBox_store);
}

void PersonManager_AddPeopleWidget::addStaff()
{
    // FormSender below gets the address of this flag; while it is set, a second click ends here
    // and the same person is not posted twice.
    if (m_sending)
        return;
    const QString name = ui->nameLineEdit->text();
    const QString phone = ui->phoneLineEdit->text();
    const int job = ui->comboBox_job->currentIndex();
    // currentIndex() is -1 when nothing is chosen, which must not reach at().
    if (job >= 0 && job < m_jobs.size())
        m_jobId = RecordId::of(m_jobs.at(job).value(QStringLiteral("id")));
    const int store = ui->comboBox_store->currentIndex();
    if (store >= 0 && store < m_stores.size())
        m_storeId = RecordId::of(m_stores.at(store).value(QStringLiteral("storeid")));
    if (fieldrules::isBlank(name)) {
        warnAt(ui->nameLineEdit, QStringLiteral("请填写添加员工姓名！"));
        return;
    }
    if (fieldrules::isPersonNameTooLong(name)) {
        warnAt(ui->nameLineEdit, QStringLiteral("员工姓名长度过长，请保持在%1位以内！").arg(fieldrules::maxPersonNameLength));
        return;
    }
    if (!fieldrules::isMobileNumber(phone)) {
        warnAt(ui->phoneLineEdit, QStringLiteral("请填写添加正确位数的员工手机号码！"));
        return;
    }
    const FormBody body = FormBody()
                              .add(QStringLiteral("name"), name)
                              .add(QStringLiteral("phone"), phone)
                              .add(QStringLiteral("storeid"), m_storeId)
                              .add(QStringLiteral("jobs"), m_jobId);
    auto *request = FormSender(this, &m_sending).post(api::workcenter_addstaff, body);
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, request] {
        const QString message = request->lastMessage();
        auto *tip = new AlertWidget(this);
        tip->setPlainMessage();
        // The tip is a child of this form, so a listener that deletes the form on addsuccess()
        // would take the tip with it; hence the signal waits until the tip has closed.
        connect(tip, &AlertWidget::hasClosed, this, &PersonManager_AddPeopleWidget::addsuccess);
        tip->showMessage(message.isEmpty() ? QStringLiteral("员工已添加成功！") : message, 2, 0);
    });
}
