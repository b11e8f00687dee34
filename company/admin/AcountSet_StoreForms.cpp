/*
 * Runs the form that adds a store, the form that edits one, and the management-area box they
 * share. The box downloads the company's areas, keeps the user's choice over a refill and yields
 * an id only for an area other than the store's own. The edit form needs loadStore() after
 * construction: its texts show at once, while the staff list is fetched beside the areas the
 * constructor asked for. Saving there waits on a gate that opens once both replies are accepted,
 * in either order. Both forms check their fields, post a form body and signal success to whoever
 * opened them.
 */
#include "company/admin/AcountSet_StoreForms.h"

#include "core/JsonFields.h"
#include "ui_AcountSet_AddStoreWidget.h"
#include "ui_AcountSet_StoreMessageEditWidget.h"

#include "company/CompanyKit.h"
#include "company/admin/GuanLiQuYuListWidget.h"

#include "core/ApiPaths.h"
#include "core/FieldRules.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/LoadGate.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
} // namespace

namespace {

// The server keeps a store's name and address to this many characters; the
// fields keep it too, and say so naming the field.
void limitStoreTexts(QLineEdit *name, QLineEdit *address)
{
    limitText(name, 100, QStringLiteral("门店名称"));
    limitText(address, 100, QStringLiteral("门店地址"));
}

} // namespace

// The form is parent and message surface at once: this object is deleted with it, so m_form needs
// no check when a late reply has to be reported.
StoreAreaChoice::StoreAreaChoice(QWidget *form, CustomComboBox *box)
    : QObject(form)
    , m_form(form)
    , m_box(box)
{
}

void StoreAreaChoice::download()
{
    // A failed or wrong reply leaves the box as it was, told on the form;
    // the form still saves without an area.
    auto *request = new LatestRequest(this);
    connect(request, &LatestRequest::succeeded, this, &StoreAreaChoice::fill);
    connect(request, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(m_form, reason, "areas"); });
    // Each download makes its own request object, which is disposed of when it finishes.
    // deleteLater() is used because the object is still emitting its signal at that moment.
    connect(request, &LatestRequest::finished, request, &QObject::deleteLater);
    request->post(api::workcenter_getguanliquyu, QByteArray());
}

void StoreAreaChoice::fill(const QJsonValue &value)
{
    // The reply is checked before the box is touched, so a refused one leaves the old entries and
    // the old choice standing. A reply of nothing is let through and leads to a box with "请选择" on
    // top.
    if (!replyshape::isNothing(value)
        && !replyshape::isRowList(value, company::kMostRows, {replyshape::recordKey()})) {
        tellWrongShapeOn(m_form, "areas");
        return;
    }
    clearRequestFailureOn(m_form, "areas");
    // A reload while the form is open (its area list changed) keeps the
    // area chosen in it, under its new name, unless it is gone.
    const RecordId chosen = chosenId();
    // The chosen id has to be read before this assignment: chosenId() looks the box position up in
    // m_areas, and in the new list the same position may hold another area.
    m_areas = GuanLiQuYuList_Model::fromJson(value);
    m_box->clear();
    m_box->addItem(QStringLiteral("请选择"));
    for (const GuanLiQuYuList_Model::ItemData &area : qAsConst(m_areas))
        m_box->addItem(replyshape::shown(area.name));
    m_box->setCurrentIndex(0);
    m_box->makeComboEditable();
    m_box->setComboItemHeight(30);
    int again = 0;
    // Finds the chosen area by id, since its name or place may have changed. With areas 7, 9, 12
    // and 9 chosen, the box stands at 2; if 7 is then deleted, 9 is found at i = 0 and the box
    // goes to 1. If 9 itself is gone, again stays 0.
    for (int i = 0; chosen.isValid() && i < m_areas.size(); ++i) {
        if (m_areas.at(i).id == chosen)
            again = i + 1;
    }
    // With no choice to restore, the store's own area is shown once more. This is also how a name
    // given to showName() before the areas arrived gets into the box.
    if (again > 0)
        m_box->setCurrentIndex(again);
    else if (!m_shownName.isEmpty())
        showName(m_shownName);
    // Reached after an accepted reply and a complete refill; the edit form counts the areas as
    // arrived from this signal.
    emit loaded();
}

// May be called before or after the areas arrive. Without a matching area it just remembers the
// name, and fill() calls it again; with several areas of one name, the first is taken.
void StoreAreaChoice::showName(const QString &name)
{
    m_shownName = name;
    for (const GuanLiQuYuList_Model::ItemData &area : qAsConst(m_areas)) {
        if (!name.isEmpty() && area.name == name) {
            // chosenId() compares against this id, so the area shown here reads as "not chosen",
            // even if the user picks another and then comes back to it.
            m_shownId = area.id;
            m_box->showValue(replyshape::shown(name));
            return;
        }
    }
}

RecordId StoreAreaChoice::chosenId() const
{
    // Entry 0 is "请选择", so entry n stands for m_areas[n - 1]: entry 3 gives m_areas[2]. Entry 0
    // and Qt's -1 for no entry both become negative and give an invalid id.
    const int i = m_box->currentIndex() - 1;
    const RecordId id = i >= 0 && i < m_areas.size() ? m_areas.at(i).id : RecordId();
    // The store's own area, as it came: the store keeps it unsent.
    return id == m_shownId ? RecordId() : id;
}

void StoreAreaChoice::openAreaList()
{
    CommonAddWidget *popup = company::openPopup(m_form, QSize(562, 512), QStringLiteral("管理区域管理"));
    auto *list = new GuanLiQuYuListWidget(m_form);
    // A change made in the area list downloads the areas again while the form stays open, and
    // fill() then carries the choice over.
    connect(list, &GuanLiQuYuListWidget::refreshList, this, &StoreAreaChoice::download);
    popup->insertContent(0, list);
    popup->show();
}

namespace {
// The area part of a store's body: only a chosen area is sent.
void addArea(FormBody &body, const StoreAreaChoice *areas)
{
    // Without a chosen area the field is left out of the body altogether, rather than sent with an
    // empty id.
    const RecordId area = areas->chosenId();
    if (area.isValid())
        body.add(QStringLiteral("guanliquyu"), area);
}
} // namespace

AcountSet_AddStoreWidget::AcountSet_AddStoreWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::AcountSet_AddStoreWidget)
{
    ui->setupUi(this);
    limitStoreTexts(ui->storeNameLineEdit, ui->storeAddressLineEdit);
    m_areas = new StoreAreaChoice(this, ui->comboBox_mgr_area);
    downloadMgrAreaData();
    connect(ui->sureToolButton, &QToolButton::clicked, this, &AcountSet_AddStoreWidget::dealAddStore);
    connect(ui->pushButton_modify_area, &QPushButton::clicked, this, &AcountSet_AddStoreWidget::modifyArea);
}

AcountSet_AddStoreWidget::~AcountSet_AddStoreWidget() = default;

void AcountSet_AddStoreWidget::downloadMgrAreaData()
{
    m_areas->download();
}

void AcountSet_AddStoreWidget::modifyArea()
{
    m_areas->openAreaList();
}

void AcountSet_AddStoreWidget::dealAddStore()
{
    // A press while an earlier save is under way is ignored; the same flag is handed to FormSender
    // below.
    if (m_sending)
        return;
    const QString name = ui->storeNameLineEdit->text();
    const QString address = ui->storeAddressLineEdit->text();
    // Fields are checked in turn and the first failing one ends the attempt, so one warning is
    // shown at a time. Text of nothing but blanks counts as missing.
    if (fieldrules::isBlank(name)) {
        warnAt(ui->storeNameLineEdit, QStringLiteral("请填写门店名称"));
        return;
    }
    if (fieldrules::isBlank(address)) {
        warnAt(ui->storeAddressLineEdit, QStringLiteral("请填写门店地址"));
        return;
    }
    FormBody body;
    body.add(QStringLiteral("name"), name).add(QStringLiteral("address"), address);
    addArea(body, m_areas);
    auto *request = FormSender(this, &m_sending).post(api::workcenter_storeadd, body);
    if (!request)
        return;
    // The form is the context object, so a reply that comes after the form is gone runs nothing.
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
        emit addStoreSuccess();
        company::refreshDictionaries({8});
        showTip(QStringLiteral("添加门店成功！"));
    });
}

AcountSet_StoreMessageEditWidget::AcountSet_StoreMessageEditWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::AcountSet_StoreMessageEditWidget)
{
    ui->setupUi(this);
    limitStoreTexts(ui->storeNameLineEdit, ui->storeAddressLineEdit);
    // The manager's mobile number: digits only, eleven at most.
    acceptPhone(ui->phoneLineEdit);
    m_areas = new StoreAreaChoice(this, ui->comboBox_mgr_area);
    // The store is saved whole, its manager with it: not before the members
    // to choose him from and the areas have arrived. They fill those two
    // choices only: the store's own texts come with it and are typed meanwhile.
    m_gate = new LoadGate(this, {ui->sureToolButton}, ui->comboBox);
    m_gate->addInput(ui->comboBox_mgr_area);
    connect(m_areas, &StoreAreaChoice::loaded, this, [this] {
        m_areasLoaded = true;
        openWhenLoaded();
    });
    // Asked for after the loaded signal is connected, so the areas' arrival cannot be missed.
    downloadMgrAreaData();
    connect(ui->sureToolButton, &QToolButton::clicked, this, &AcountSet_StoreMessageEditWidget::sureBtnClick);
    // activated fires for the user's own choice and not for changes made by code. Filling the box
    // or showing the stored manager therefore leaves the phone from loadStore() alone.
    connect(ui->comboBox, QOverload<int>::of(&QComboBox::activated), this,
            &AcountSet_StoreMessageEditWidget::deal_comboxChoose);
    connect(ui->pushButton_modify_area, &QPushButton::clicked, this, &AcountSet_StoreMessageEditWidget::modifyArea);
}

AcountSet_StoreMessageEditWidget::~AcountSet_StoreMessageEditWidget() = default;

void AcountSet_StoreMessageEditWidget::downloadMgrAreaData()
{
    m_areas->download();
}

void AcountSet_StoreMessageEditWidget::modifyArea()
{
    m_areas->openAreaList();
}

// Call once the form is built. The manager's name and phone are kept apart from the fields because
// they are needed again when the staff arrive and when the user returns to that manager.
void AcountSet_StoreMessageEditWidget::loadStore(const QString &name, const QString &address, const QString &manager,
                                                 const QString &phone, const QString &areaName, RecordId id)
{
    ui->storeNameLineEdit->setText(name);
    ui->storeAddressLineEdit->setText(address);
    ui->phoneLineEdit->setText(phone);
    m_manager = manager;
    m_managerPhone = phone;
    showManager();
    m_storeId = id;
    m_areaName = areaName;
    m_areas->showName(areaName);
    auto *request = new LatestRequest(this);
    connect(request, &LatestRequest::succeeded, this, &AcountSet_StoreMessageEditWidget::dealStaffListData);
    connect(request, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason, "staff"); });
    connect(request, &LatestRequest::finished, request, &QObject::deleteLater);
    request->post(api::workcenter_stafflist,
                  FormBody().add(QStringLiteral("storeid"), id).add(QStringLiteral("haveadmin"), 1));
}

void AcountSet_StoreMessageEditWidget::dealStaffListData(QJsonValue resultValue)
{
    if (!replyshape::isNothing(resultValue) && !replyshape::isRowList(resultValue, company::kMostRows)) {
        tellWrongShapeOn(this, "staff");
        return;
    }
    clearRequestFailureOn(this, "staff");
    // Entries are added to the box in the order of m_staffList, because deal_comboxChoose() uses
    // the box position directly as an index into it.
    m_staffList.clear();
    m_staffList = jsonfields::maps(resultValue);
    for (const QVariantMap &staff : qAsConst(m_staffList))
        ui->comboBox->addItem(replyshape::shown(jsonfields::text(staff.value(QStringLiteral("name")))));
    // A manager who is no longer among the store's staff keeps an entry of
    // his own, so that a save that leaves the box alone does not hand the
    // store to whoever comes first in the list.
    m_storedManagerIndex = -1;
    if (!m_manager.isEmpty() && ui->comboBox->findText(m_manager) < 0) {
        ui->comboBox->addItem(m_manager);
        // With three staff at positions 0 to 2, the stored manager's extra entry gets position 3,
        // just past m_staffList, and deal_comboxChoose() recognises it by this number.
        m_storedManagerIndex = ui->comboBox->count() - 1;
    }
    ui->comboBox->makeComboEditable();
    ui->comboBox->setComboItemHeight(30);
    // The call in loadStore() came before the staff entries existed; now the manager can be found
    // and selected.
    showManager();
    m_staffLoaded = true;
    openWhenLoaded();
}

// Called from both replies; whichever comes second finds both flags set and opens the gate. A
// later reload of the areas passes through here again with the gate already open.
void AcountSet_StoreMessageEditWidget::openWhenLoaded()
{
    if (m_staffLoaded && m_areasLoaded)
        m_gate->take(true);
}

void AcountSet_StoreMessageEditWidget::showManager()
{
    if (!m_manager.isEmpty() && ui->comboBox->findText(m_manager) >= 0)
        ui->comboBox->setCurrentText(m_manager);
}

// Puts the chosen person's phone into the field. The stored manager's extra entry has no staff
// row, so his phone is the one loadStore() was given; for other positions the field is left as it
// is.
void AcountSet_StoreMessageEditWidget::deal_comboxChoose(int index)
{
    if (index >= 0 && index < m_staffList.size())
        ui->phoneLineEdit->setText(jsonfields::text(m_staffList.at(index).value(QStringLiteral("phone"))));
    else if (index >= 0 && index == m_storedManagerIndex)
        ui->phoneLineEdit->setText(m_managerPhone);
}

void AcountSet_StoreMessageEditWidget::sureBtnClick()
{
    if (m_sending)
        return;
    const QString name = ui->storeNameLineEdit->text();
    const QString address = ui->storeAddressLineEdit->text();
    const QString phone = ui->phoneLineEdit->text();
    const QString manager = ui->comboBox->currentText();
    if (fieldrules::isBlank(name)) {
        warnAt(ui->storeNameLineEdit, QStringLiteral("请填写要添加门店的名称！"));
        return;
    }
    if (fieldrules::isBlank(address)) {
        warnAt(ui->storeAddressLineEdit, QStringLiteral("请填写要添加门店的地址！"));
        return;
    }
    // An empty phone is caught before the format check so that it gets its own message.
    if (phone.isEmpty()) {
        warnAt(ui->phoneLineEdit, QStringLiteral("请填写负责人手机号码！"));
        return;
    }
    if (!fieldrules::isMobileNumber(phone)) {
        warnAt(ui->phoneLineEdit, QStringLiteral("请填写正确的负责人手机号码！"));
        return;
    }
    // Checked after the fields, so mistakes in them are pointed out even while the lists are still
    // loading.
    if (!m_gate->isOpen())
        return;
    FormBody body;
    // Name, address, manager and phone go out together, changed or not. The manager is sent as the
    // text in the box, not as an id.
    body.add(QStringLiteral("id"), m_storeId)
        .add(QStringLiteral("name"), name)
        .add(QStringLiteral("address"), address)
        .add(QStringLiteral("manager"), manager)
        .add(QStringLiteral("phone"), phone);
    addArea(body, m_areas);
    auto *request = FormSender(this, &m_sending).post(api::workcenter_storemodify, body);
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
        emit modifySuccess();
        showTip(QStringLiteral("修改成功！"));
    });
}
