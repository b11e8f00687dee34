#include "company/admin/PersonHandOver.h"
#include "core/JsonFields.h"
#include "core/RecordId.h"

#include "ui_PersonChangeNewStoreWidget.h"
#include "ui_PersonDeleteWidget.h"

#include "company/CompanyKit.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "storage/BaseMessage_SqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"

#include <QJsonArray>
#include <QJsonObject>

#include <functional>

namespace {


RecordId idOf(const QVariantMap &map)
{
    return RecordId::of(map.value(QStringLiteral("id")));
}

void showStaff(OmitLabel *name, OmitLabel *phone, OmitLabel *store, const StaffManagerList_Model::ListData &staff)
{
    name->setOmitText(replyshape::shown(staff.name), QString());
    phone->setOmitText(replyshape::shown(staff.phone), QString());
    store->setOmitText(replyshape::shown(staff.storename), QString());
}

// The colleagues of staff's store, the administrator among them, and never
// staff himself; a failed or wrong reply is told on the page and gives
// none, so nothing can be handed over.
void requestColleagues(QWidget *page, const StaffManagerList_Model::ListData &staff,
                       const std::function<void(const QList<QVariantMap> &)> &done)
{
    auto *request = new LatestRequest(page);
    QObject::connect(request, &LatestRequest::failed, page,
                     [page](int, const QString &reason) { showRequestFailureOn(page, reason); });
    QObject::connect(request, &LatestRequest::succeeded, page, [page, staff, done](const QJsonValue &data) {
        QList<QVariantMap> colleagues;
        // A colleague without an id cannot take anything over: the hand-over
        // would go to nobody.
        if (!replyshape::isNothing(data)
            && !replyshape::isRowList(data, company::kMostRows, {replyshape::recordKey()})) {
            tellWrongShapeOn(page);
            return;
        }
        colleagues = jsonfields::maps(data);
        clearRequestFailureOn(page);
        for (int i = 0; i < colleagues.size(); ++i) {
            if (idOf(colleagues.at(i)) == staff.id) {
                colleagues.removeAt(i);
                break;
            }
        }
        done(colleagues);
    });
    QObject::connect(request, &LatestRequest::finished, request, &QObject::deleteLater);
    request->post(api::workcenter_stafflist,
                  FormBody().add(QStringLiteral("haveadmin"), 1).add(QStringLiteral("storeid"), staff.storeid));
}

void fillNames(CustomComboBox *box, const QList<QVariantMap> &list)
{
    box->clear();
    for (const QVariantMap &item : list)
        box->addItem(replyshape::shown(jsonfields::text(item.value(QStringLiteral("name")))));
    box->makeComboEditable();
    box->setComboItemHeight(35);
}

} // namespace

PersonChangeNewStoreWidget::PersonChangeNewStoreWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::PersonChangeNewStoreWidget)
{
    ui->setupUi(this);
    connect(ui->change_Btn, &QToolButton::clicked, this, &PersonChangeNewStoreWidget::changeStore);
}

PersonChangeNewStoreWidget::~PersonChangeNewStoreWidget() = default;

void PersonChangeNewStoreWidget::setStaffData(const StaffManagerList_Model::ListData &staff)
{
    m_staff = staff;
    showStaff(ui->label_name, ui->label_phone, ui->label_store, staff);
    BaseMessage_SqlTable table;
    QVariantMap row;
    // A store the dictionary holds without an id is none to move into.
    m_stores.clear();
    for (const QVariantMap &store : table.getStoreList(row)) {
        if (idOf(store).isValid())
            m_stores << store;
    }
    for (int i = 0; i < m_stores.size(); ++i) {
        if (idOf(m_stores.at(i)) == staff.storeid) {
            m_stores.removeAt(i);
            break;
        }
    }
    fillNames(ui->comboBox_store, m_stores);
    requestColleagues(this, staff, [this](const QList<QVariantMap> &colleagues) {
        m_colleagues = colleagues;
        fillNames(ui->comboBox_house, m_colleagues);
    });
}

void PersonChangeNewStoreWidget::changeStore()
{
    if (m_sending)
        return;
    const int house = ui->comboBox_house->currentIndex();
    const int store = ui->comboBox_store->currentIndex();
    if (house < 0 || house >= m_colleagues.size()) {
        warnAt(ui->comboBox_house, QStringLiteral("请选择转店后该员工后房源处理给谁"));
        return;
    }
    if (store < 0 || store >= m_stores.size()) {
        warnAt(ui->comboBox_store, QStringLiteral("请选择员工要转入的门店"));
        return;
    }
    const FormBody body = FormBody()
                              .add(QStringLiteral("id"), m_staff.id)
                              .add(QStringLiteral("housetostaffid"), idOf(m_colleagues.at(house)))
                              .add(QStringLiteral("newstoreid"), idOf(m_stores.at(store)));
    auto *request = FormSender(this, &m_sending).post(api::workcenter_changestorestaff, body);
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
        emit changeStoreSuccess();
        company::refreshDictionaries({9});
        showTip(QStringLiteral("该员工转店成功!"));
    });
}

PersonDeleteWidget::PersonDeleteWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::PersonDeleteWidget)
{
    ui->setupUi(this);
    ui->widget_chooseCustomer->hide();
    connect(ui->delete_Btn, &QToolButton::clicked, this, &PersonDeleteWidget::deleteStaff);
    for (QRadioButton *mode : {ui->radioButton_1, ui->radioButton_2, ui->radioButton_3})
        connect(mode, &QRadioButton::clicked, this, &PersonDeleteWidget::chooseZhiDingRen);
    connect(ui->comboBox_house, QOverload<int>::of(&QComboBox::activated), this,
            &PersonDeleteWidget::chooseGiveHouseToPerson);
    connect(ui->comboBox_customer, QOverload<int>::of(&QComboBox::activated), this,
            &PersonDeleteWidget::chooseGiveCustomerToPerson);
}

PersonDeleteWidget::~PersonDeleteWidget() = default;

void PersonDeleteWidget::setStaffData(const StaffManagerList_Model::ListData &staff)
{
    m_staff = staff;
    showStaff(ui->label_name, ui->label_phone, ui->label_store, staff);
    requestColleagues(this, staff, [this](const QList<QVariantMap> &colleagues) {
        m_colleagues = colleagues;
        if (!m_colleagues.isEmpty())
            m_houseChoice = 0;
        // A pick made in the box of an earlier list names nobody in this one.
        if (m_customerChoice >= m_colleagues.size())
            m_customerChoice = -1;
        fillNames(ui->comboBox_house, m_colleagues);
        fillNames(ui->comboBox_customer, m_colleagues);
    });
}

void PersonDeleteWidget::chooseGiveHouseToPerson(int index)
{
    m_houseChoice = index;
}

void PersonDeleteWidget::chooseGiveCustomerToPerson(int index)
{
    m_customerChoice = index;
}

void PersonDeleteWidget::chooseZhiDingRen()
{
    ui->widget_chooseCustomer->setVisible(ui->radioButton_3->isChecked());
}

void PersonDeleteWidget::deleteStaff()
{
    if (m_sending)
        return;
    const int mode = ui->radioButton_1->isChecked() ? 0 : ui->radioButton_2->isChecked() ? 1 : 2;
    if (m_houseChoice < 0 || m_houseChoice >= m_colleagues.size()) {
        warnAt(ui->comboBox_house, QStringLiteral("请选择删除该员工的房源处理给谁"));
        return;
    }
    FormBody body;
    body.add(QStringLiteral("id"), m_staff.id)
        .add(QStringLiteral("housetostaffid"), idOf(m_colleagues.at(m_houseChoice)));
    if (mode == 2) {
        if (m_customerChoice < 0 || m_customerChoice >= m_colleagues.size()) {
            warnAt(ui->comboBox_customer, QStringLiteral("请选择删除该员工的客源处理给谁"));
            return;
        }
        body.add(QStringLiteral("clienttostaffid"), idOf(m_colleagues.at(m_customerChoice)));
    } else {
        body.add(QStringLiteral("clientfenpeitype"), mode);
    }
    auto *request = FormSender(this, &m_sending).post(api::workcenter_delstaff, body);
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
        emit deleteStaffSuccess();
        company::refreshDictionaries({9});
        showTip(QStringLiteral("删除该员工成功!"));
    });
}
