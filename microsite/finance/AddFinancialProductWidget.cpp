/*
 * Fills the form of a loan product, checks it and posts it as a new or a changed product. On
 * submission getAllData() first copies the widgets into the string members; refusal() and body()
 * then work from those members, so neither is up to date before it has run. The choice lists come
 * by a request of their own, and changhuanway and dyleixing hold a stored product's choices
 * meanwhile, so setModifyData() and the reply may come in either order. A valid m_productId is
 * what makes a submission a modification.
 */
#include "microsite/finance/AddFinancialProductWidget.h"

#include "ui_AddFinancialProductWidget.h"

#include "core/FieldRules.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/LoadGate.h"
#include "widgets/keyboard/TabChain.h"
#include "widgets/listing/AddLinkPeopleView.h"
#include "widgets/controls/StoredChoice.h"
#include "widgets/controls/KeptText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

AddFinancialProductWidget::AddFinancialProductWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::AddFinancialProductWidget)
{
    ui->setupUi(this);
    // The product is saved with its loan type and repayment way chosen from
    // the company's lists: without them it would be saved with neither. The
    // lists fill those two choices only: the rest is typed meanwhile.
    gate = new LoadGate(this, {ui->submitButton}, ui->comboBox_loanType);
    gate->addInput(ui->comboBox_way);
    downloadComboxList();
    // No minus: a loan amount is never negative. The figures the server
    // checks are refused as they are typed, each with its message.
    acceptUnsignedDecimals(ui->lineEdit_maxLoanMoney);
    acceptAmount(ui->lineEdit_monthRate, 3, 4);
    acceptDigits(ui->lineEdit_days, 4);
    acceptDigits(ui->lineEdit_loanDuration, 4);
    acceptPhone(ui->lineEdit_phone);
    connect(ui->pushButton_addPeople, &QPushButton::clicked, this, [this] { addNewLinkPeople(QVariantMap()); });
    connect(ui->submitButton, &QPushButton::clicked, this, &AddFinancialProductWidget::submitData);
}

AddFinancialProductWidget::~AddFinancialProductWidget() = default;

void AddFinancialProductWidget::downloadComboxList()
{
    auto *request = new LatestRequest(this);
    connect(request, &LatestRequest::succeeded, this, &AddFinancialProductWidget::deal_comboboxData);
    // The gate is given the request before it is posted, so it follows the load from its start.
    gate->watch(request);
    request->post(api::apptwo_figetconfig, QByteArray());
}

void AddFinancialProductWidget::deal_comboboxData(QJsonValue value)
{
    QStringList types, ways;
    // financeChoices() fills both lists and its result goes to the gate. When take() returns false
    // the boxes keep what they had.
    if (!gate->take(financeChoices(value, &types, &ways), QStringLiteral("贷款设置读取失败，请稍后重试！")))
        return;
    // The table refers to the members instead of copying them: dyleixing and changhuanway carry
    // the choices setModifyData() stored if it ran before the reply, and start out empty for a new
    // product.
    const struct {
        CustomComboBox *box;
        const QStringList &texts;
        const QString &stored;
    } boxes[] = {{ui->comboBox_loanType, types, dyleixing}, {ui->comboBox_way, ways, changhuanway}};
    for (const auto &b : boxes) {
        // Cleared first, so that a second load does not list every choice twice.
        b.box->clear();
        b.box->addItems(b.texts);
        b.box->setComboItemHeight(30);
        // Comes after the refill, because clear() has dropped the selection made before.
        showStoredChoice(b.box, b.stored);
    }
}

// Adds a contact row: a blank one for an empty map, as the add button passes, or one filled from
// the name and phone of a stored contact.
void AddFinancialProductWidget::addNewLinkPeople(QVariantMap map)
{
    // Inserting at the index of widget_advantage pushes that block down, so rows stand above it in
    // the order they were added. If it is at 5, the first row takes 5 and the block moves to 6,
    // where the second row goes.
    const int at = ui->verticalLayout_content->indexOf(ui->widget_advantage);
    auto *row = new AddLinkPeopleView(this, true);
    if (!map.isEmpty())
        row->addLinkPeople(map, false);
    ui->verticalLayout_content->insertWidget(at, row);
    // The row takes its place in the Tab chain itself as it shows; 提交 stays last.
    confirmLastInTabChain(this, ui->submitButton);
    m_rows.append(row);
    // The row leaves m_rows at once, so getAllData() and refusal() no longer read it. It is
    // destroyed through deleteLater() because it is itself the sender of the signal being handled.
    connect(row, &AddLinkPeopleView::deleteLinkPeople, this, [this, row] {
        ui->verticalLayout_content->removeWidget(row);
        m_rows.removeAll(row);
        row->deleteLater();
    });
}

void AddFinancialProductWidget::getAllData()
{
    title = ui->lineEdit_name->text();
    des = ui->lineEdit_des->text();
    maxedu = ui->lineEdit_maxLoanMoney->text();
    monthLixi = ui->lineEdit_monthRate->text();
    kuaifangdai = ui->lineEdit_days->text();
    daikuandate = ui->lineEdit_loanDuration->text();
    fuwufei = ui->lineEdit_serviceFee->text();
    fuwufeisc = ui->lineEdit_marketServiceFee->text();
    yongjin = ui->lineEdit_yongJin->text();
    // From here on these two members hold what the boxes show, no longer what setModifyData()
    // stored.
    changhuanway = ui->comboBox_way->currentText();
    dyleixing = ui->comboBox_loanType->currentText();
    // The three long texts are read with keptText() because setModifyData() puts them in with
    // keepText(); change the two sides together.
    youshi = keptText(ui->textEdit_advantage);
    kehuziyuan = keptText(ui->textEdit_qualification);
    cailiao = keptText(ui->textEdit_material);
    // The contact of the fixed fields is entry 0, even when blank, and the rows follow in the
    // order of m_rows. setModifyData() relies on that order when it spreads the contacts over the
    // form again. With one added row the field holds a JSON array of two objects.
    QJsonArray contacts;
    contacts.append(QJsonObject{{"name", ui->lineEdit_contractPeople->text()}, {"phone", ui->lineEdit_phone->text()}});
    for (AddLinkPeopleView *row : m_rows)
        contacts.append(QJsonObject::fromVariantMap(row->getAllLinkPeople(0)));
    lianxikefu = QString::fromUtf8(QJsonDocument(contacts).toJson(QJsonDocument::Compact));
}

QByteArray AddFinancialProductWidget::body() const
{
    // Each value travels encoded: an "&" or a "%3" in a text stays that text.
    FormBody form;
    form.add(QStringLiteral("title"), title)
        .add(QStringLiteral("des"), des)
        .add(QStringLiteral("maxedu"), maxedu)
        .add(QStringLiteral("monthLixi"), monthLixi)
        .add(QStringLiteral("kuaifangdai"), kuaifangdai)
        .add(QStringLiteral("daikuandate"), daikuandate)
        .add(QStringLiteral("fuwufei"), fuwufei)
        .add(QStringLiteral("fuwufeisc"), fuwufeisc)
        .add(QStringLiteral("changhuanway"), changhuanway)
        .add(QStringLiteral("dyleixing"), dyleixing)
        .add(QStringLiteral("youshi"), youshi)
        .add(QStringLiteral("kehuziyuan"), kehuziyuan)
        .add(QStringLiteral("cailiao"), cailiao)
        .add(QStringLiteral("lianxikefu"), lianxikefu)
        .add(QStringLiteral("yongjin"), yongjin);
    // The id is sent only for a modification. submitData() chooses the address by the same test,
    // so the two must stay in step.
    if (m_productId.isValid())
        form.add(QStringLiteral("id"), m_productId);
    return form;
}

// Checks in two passes: blank required fields first, then the figures and phones. A badly formed
// figure is therefore reported only once no required field is blank.
FieldRefusal AddFinancialProductWidget::refusal() const
{
    // The rows stand in the order in which blanks are reported: with des and maxedu both blank,
    // only des is named. yongjin is not listed, so this pass lets it be empty; it is still handed
    // to the second one.
    const struct {
        const QString &value;
        QWidget *field;
        const char *warning;
    } blanks[] = {{title, ui->lineEdit_name, "请填写产品名称"},
                  {des, ui->lineEdit_des, "请填写产品简单描述文字"},
                  {maxedu, ui->lineEdit_maxLoanMoney, "请填写可贷最大额度"},
                  {monthLixi, ui->lineEdit_monthRate, "请填写月利息"},
                  {kuaifangdai, ui->lineEdit_days, "请填写最快放贷时间"},
                  {daikuandate, ui->lineEdit_loanDuration, "请填写贷款时限"},
                  {fuwufei, ui->lineEdit_serviceFee, "请填写服务费用"},
                  {fuwufeisc, ui->lineEdit_marketServiceFee, "请填写服务费用的市场价"}};
    for (const auto &blank : blanks) {
        if (fieldrules::isBlank(blank.value))
            return fieldRefusal(blank.field, QString::fromUtf8(blank.warning));
    }
    // What a stored product brought into the form is checked as well as
    // what was typed: the server keeps the same rules.
    QHash<QString, QWidget *> fields{{QStringLiteral("maxedu"), ui->lineEdit_maxLoanMoney},
                                     {QStringLiteral("monthLixi"), ui->lineEdit_monthRate},
                                     {QStringLiteral("kuaifangdai"), ui->lineEdit_days},
                                     {QStringLiteral("daikuandate"), ui->lineEdit_loanDuration},
                                     {QStringLiteral("fuwufei"), ui->lineEdit_serviceFee},
                                     {QStringLiteral("fuwufeisc"), ui->lineEdit_marketServiceFee},
                                     {QStringLiteral("yongjin"), ui->lineEdit_yongJin},
                                     {QStringLiteral("phone0"), ui->lineEdit_phone}};
    // Entry 0 is the fixed contact, matching "phone0" above. Both lists must grow together, so
    // that a name and a phone at the same index belong to one contact.
    QVector<QString> names{ui->lineEdit_contractPeople->text()};
    QVector<QString> phones{ui->lineEdit_phone->text()};
    for (AddLinkPeopleView *row : m_rows) {
        // The key is built before the row's phone is appended: phones already holds one entry, so
        // the first row becomes "phone1" and the second "phone2", each equal to its index in
        // phones.
        fields.insert(QStringLiteral("phone%1").arg(phones.size()), row->phoneField());
        const QVariantMap contact = row->getAllLinkPeople(0);
        names << contact.value(QStringLiteral("name")).toString();
        phones << contact.value(QStringLiteral("phone")).toString();
    }
    return fieldRefusal(finance::refusedFigure(maxedu, monthLixi, kuaifangdai, daikuandate,
                                               {fuwufei, fuwufeisc, yongjin}, names, phones),
                        fields);
}

void AddFinancialProductWidget::submitData()
{
    // Once saved the form only waits for its message to be closed: a second
    // press meanwhile would add the product twice.
    if (m_sending || m_saved)
        return;
    // Must come first: the check and the body read the members, which would otherwise still hold
    // the values of an earlier call.
    getAllData();
    if (refuse(refusal()))
        return;
    // Tested after the fields, so a refused field is dealt with even while the choice lists are
    // still out. With the gate closed nothing is posted.
    if (!gate->isOpen())
        return;
    // Taken once, so the address and the wording of the success message agree.
    const bool modify = m_productId.isValid();
    // FormSender is handed the address of m_sending, the flag tested at the top against a second
    // press.
    if (auto *sent = FormSender(this, &m_sending).post(modify ? api::apptwo_fimodify : api::apptwo_fiadd, body())) {
        connect(sent, &NetRequestObjecet::loadSuccess, this, [this, modify] {
            // Set on success only, so a failed submission does not lock the form through this
            // flag. It is not cleared again: one form saves one product.
            m_saved = true;
            auto *alert = new AlertWidget(this);
            connect(alert, &AlertWidget::hasClosed, this, &AddFinancialProductWidget::addSuccess);
            alert->showMessage(modify ? QStringLiteral("修改金融产品成功！") : QStringLiteral("添加金融产品成功！"), 2, 0);
        });
    }
}

// Loads a stored product into the form and makes the next submission a modification. It expects a
// form without added contact rows, since it appends rows and removes none.
void AddFinancialProductWidget::setModifyData(FinancialDetail_Model::DetailData data)
{
    m_productId = data.id;
    // Kept besides being shown below: if the choice lists have yet to arrive, deal_comboboxData()
    // refills the boxes and selects from these members.
    changhuanway = data.changhuanway;
    dyleixing = data.dyleixing;
    ui->lineEdit_name->setText(data.title);
    ui->lineEdit_des->setText(data.des);
    ui->lineEdit_maxLoanMoney->setText(data.maxedu);
    ui->lineEdit_monthRate->setText(data.monthLixi);
    ui->lineEdit_days->setText(data.kuaifangdai);
    ui->lineEdit_loanDuration->setText(data.daikuandate);
    ui->lineEdit_serviceFee->setText(data.fuwufei);
    ui->lineEdit_marketServiceFee->setText(data.fuwufeisc);
    ui->lineEdit_yongJin->setText(data.yongjin);
    showStoredChoice(ui->comboBox_way, data.changhuanway);
    showStoredChoice(ui->comboBox_loanType, data.dyleixing);
    keepText(ui->textEdit_advantage, data.youshi);
    keepText(ui->textEdit_qualification, data.kehuziyuan);
    keepText(ui->textEdit_material, data.cailiao);
    // The first contact goes into the fixed fields and each further one into a row of its own:
    // three contacts give two rows. An empty list leaves the fixed fields as they are.
    for (int i = 0; i < data.lianxikefu.size(); ++i) {
        const FinancialDetail_Model::LinkPeopleData &p = data.lianxikefu.at(i);
        if (i == 0) {
            ui->lineEdit_contractPeople->setText(p.name);
            ui->lineEdit_phone->setText(p.phone);
        } else {
            addNewLinkPeople(QVariantMap{{QStringLiteral("name"), p.name}, {QStringLiteral("phone"), p.phone}});
        }
    }
}
