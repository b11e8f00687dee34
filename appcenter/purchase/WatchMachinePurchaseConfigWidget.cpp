/*
 * Lets the user pick a package, a count and a delivery contact, and reports them as one filled
 * PackItem. setPackData() fills the form from an earlier choice or from the last address the
 * server returns. A change of package or count recomputes the shown price. On submit the fields
 * are checked, the address is posted, and chooseConfig() is emitted when that request finishes.
 * The box's index is used directly on packList, so both must keep the same order.
 */
#include "WatchMachinePurchaseConfigWidget.h"
#include "core/JsonFields.h"
#include "ui_WatchMachinePurchaseConfigWidget.h"

#include "CloudHousePurchaseConfigWidget.h"

#include "core/ApiPaths.h"
#include "core/FieldRules.h"
#include "core/FormBody.h"
#include "core/Money.h"
#include "core/NetRequestObjecet.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"

#include <QJsonObject>
#include "widgets/controls/NumberInput.h"
#include "widgets/controls/StepButtons.h"

namespace {

// Each limit serves both the input field and the check in refusal(), so the two cannot drift
// apart.
constexpr int kNameChars = 30;
constexpr int kAddressChars = 200;

} // namespace

WatchMachinePurchaseConfigWidget::WatchMachinePurchaseConfigWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WatchMachinePurchaseConfigWidget>())
{
    ui->setupUi(this);
    // A unit of the server's longer than its place ends in "…", whole in its tip.
    ui->label_unit->setFitsText(true);
    // Whole machines only, at least one; the server takes at most 99.
    acceptDigits(ui->lineEdit_count, 2);
    // A mobile number or a landline with its area code.
    acceptLandline(ui->lineEdit_phone);
    // The server keeps these many characters, a rare character as one.
    limitText(ui->lineEdit_name, kNameChars, QStringLiteral("联系人"));
    limitText(ui->lineEdit_address, kAddressChars, QStringLiteral("配送地址"));
    // ▲ stops at the most the field takes, ▼ at one machine.
    stepWithin(ui->lineEdit_count, ui->pushButton_up, ui->pushButton_down, 1);
    // Also fires for text set by code, so the count that setPackData() restores updates the price
    // just as typing does.
    connect(ui->lineEdit_count, &QLineEdit::textChanged, this, &WatchMachinePurchaseConfigWidget::countTxtChange);
    connect(ui->comboBox_config, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &WatchMachinePurchaseConfigWidget::comboboxIndex);
    connect(ui->submitButton, &QPushButton::clicked, this, &WatchMachinePurchaseConfigWidget::submitClick);
}

WatchMachinePurchaseConfigWidget::~WatchMachinePurchaseConfigWidget() = default;

// Empty or unreadable text counts as 0, which shows a price of zero and is refused on submit; "12"
// gives 12.
int WatchMachinePurchaseConfigWidget::quantity() const
{
    bool ok = false;
    const int count = ui->lineEdit_count->text().toInt(&ok);
    return ok ? count : 0;
}

void WatchMachinePurchaseConfigWidget::setPackData(const QList<CompanyBuyAppList_Model::PackItem> &packs,
                                                   const CompanyBuyAppList_Model::PackItem &chosen)
{
    // Stored before the box is filled, because filling can change the current index and
    // comboboxIndex() then reads packList.
    packList = packs;
    CloudHousePurchaseConfigWidget::fillPackBox(ui->comboBox_config, packs, chosen);
    // A packCode of 0 means there is no earlier choice to restore, so the contact is fetched
    // instead and the count is left as it is.
    if (chosen.packCode != 0) {
        ui->lineEdit_count->setText(QString::number(chosen.count));
        ui->lineEdit_name->setText(chosen.sname);
        ui->lineEdit_phone->setText(chosen.sphone);
        ui->lineEdit_address->setText(chosen.saddress);
    } else {
        download_lastAddress();
    }
}

void WatchMachinePurchaseConfigWidget::download_lastAddress()
{
    // The request is deleted after loadFinish, so repeated calls do not pile up; as a child of the
    // page it also goes when the page does.
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadSuccess, this, &WatchMachinePurchaseConfigWidget::dealLastAddressData);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::softpack_lastaddress, FormBody());
}

void WatchMachinePurchaseConfigWidget::dealLastAddressData(QJsonValue value)
{
    // A reply that is not an object, such as null or a list, leaves the fields untouched.
    if (!value.isObject())
        return;
    const QJsonObject address = jsonfields::record(value);
    // Shown whole, as stored: a text past a field's limit is refused when the
    // order is sent, never cut where the user cannot see it.
    ui->lineEdit_name->setText(jsonfields::text(address.value(QStringLiteral("name"))));
    ui->lineEdit_phone->setText(jsonfields::text(address.value(QStringLiteral("phone"))));
    ui->lineEdit_address->setText(jsonfields::text(address.value(QStringLiteral("address"))));
}

void WatchMachinePurchaseConfigWidget::comboboxIndex(int index)
{
    // The box reports -1 when nothing is selected, for example after it was cleared.
    if (index < 0 || index >= packList.size())
        return;
    ui->textBrowser->setHtml(packList.at(index).describe);
    ui->label_unit->setOmitText(packList.at(index).unit);
    // The count's text has not changed here, so no textChanged would refresh the price for the new
    // package.
    countTxtChange();
}

void WatchMachinePurchaseConfigWidget::countTxtChange()
{
    const int index = ui->comboBox_config->currentIndex();
    if (index < 0 || index >= packList.size())
        return;
    // Computed in cents: 129900 cents for each of 3 machines makes 389700 cents, which is 3897
    // yuan.
    ui->label_price->setText(QStringLiteral("¥ %1").arg(money::shortText(packList.at(index).priceCents * quantity())));
}

// Returns at the first problem, so the user is sent to one field at a time; an empty FieldRefusal
// means the order can go out. Emptiness is tested before length and format, so a blank field gets
// the request to fill it in.
FieldRefusal WatchMachinePurchaseConfigWidget::refusal(const QString &name, const QString &phone,
                                                       const QString &address) const
{
    if (quantity() < 1)
        return fieldRefusal(ui->lineEdit_count, QStringLiteral("请填写购买数量"));
    if (name.isEmpty())
        return fieldRefusal(ui->lineEdit_name, QStringLiteral("请填写联系人姓名"));
    // Counts characters, not QString units: a rare character takes two units in size() but one of
    // the 30 here.
    if (fieldrules::characterCount(name) > kNameChars)
        return fieldRefusal(ui->lineEdit_name, textLimitHint(QStringLiteral("联系人"), kNameChars));
    if (phone.isEmpty())
        return fieldRefusal(ui->lineEdit_phone, QStringLiteral("请填写联系人电话号码"));
    const QString phoneProblem = fieldrules::telephoneProblem(QStringLiteral("联系电话"), phone);
    if (!phoneProblem.isEmpty())
        return fieldRefusal(ui->lineEdit_phone, phoneProblem);
    if (address.isEmpty())
        return fieldRefusal(ui->lineEdit_address, QStringLiteral("请填写联系人地址信息"));
    if (fieldrules::characterCount(address) > kAddressChars)
        return fieldRefusal(ui->lineEdit_address, textLimitHint(QStringLiteral("配送地址"), kAddressChars));
    return {};
}

void WatchMachinePurchaseConfigWidget::submitClick()
{
    // FormSender is given the address of this flag below, so a second click during the post is
    // ignored.
    if (saving)
        return;
    // Name and address are trimmed before the check, so a field of spaces counts as empty and the
    // text checked is the text sent. The phone is taken as typed.
    const QString name = ui->lineEdit_name->text().trimmed();
    const QString phone = ui->lineEdit_phone->text();
    const QString address = ui->lineEdit_address->text().trimmed();
    if (refuse(refusal(name, phone, address)))
        return;
    const int index = ui->comboBox_config->currentIndex();
    if (index < 0 || index >= packList.size())
        return;
    // Works on a copy, so the entry in packList keeps its own count and contact.
    CompanyBuyAppList_Model::PackItem pack = packList.at(index);
    pack.count = quantity();
    pack.sname = name;
    pack.sphone = phone;
    pack.saddress = address;
    // The address is kept for the next order; the choice does not wait on it.
    auto *request = FormSender(this, &saving).post(
        api::softpack_addaddress,
        FormBody().add(QStringLiteral("name"), name).add(QStringLiteral("phone"), phone).add(QStringLiteral("address"), address));
    // Without a request there is no loadFinish to wait for and nothing is emitted. The pack is
    // captured by value because the local is gone when the signal arrives.
    if (request)
        connect(request, &NetRequestObjecet::loadFinish, this, [this, pack] { emit chooseConfig(pack); });
}
