/*
 * Sends an invitation built from a city, a name and a phone number. Choosing a province requests
 * its cities, and the answer fills cityList and the city box together. On sending, the name in the
 * box is looked up in cityList to find the id to post, so both must come from the same answer.
 */
#include "personal/InviteUserDialog.h"
#include "core/JsonFields.h"
#include "ui_InviteUserDialog.h"

#include "core/ApiPaths.h"
#include "core/FieldRules.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// More than any province has: a longer list is no answer to this question.
constexpr int maxCities = 1000;

} // namespace

InviteUserDialog::InviteUserDialog(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::InviteUserDialog>())
{
    ui->setupUi(this);
    limitText(ui->lineEdit_name, 20, QStringLiteral("对方称呼"));
    // The invited user's mobile number: digits only, eleven at most.
    acceptPhone(ui->lineEdit_tel);
    ui->label_instruction->setUncheckedStyleSheet(QStringLiteral("color: rgb(56,173, 255)"));
    ui->label_instruction->setCheckedStyleSheet(QStringLiteral("color: rgb(0, 140, 238)"));
    ui->comboBox_province->setComboItemHeight(30);
    // Code 1 belongs to the first entry of the province box, by the same rule as in
    // choose_provice, and is what the first request below sends.
    province = 1;
    cityRequest = new LatestRequest(this);
    connect(cityRequest, &LatestRequest::succeeded, this, &InviteUserDialog::deal_cityList);
    connect(cityRequest, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    // activated reports the user's choice, also of the entry already chosen, so picking the same
    // province again reloads its cities. Changes made by code do not raise it.
    connect(ui->comboBox_province, QOverload<int>::of(&QComboBox::activated), this,
            &InviteUserDialog::choose_provice);
    connect(ui->pushButton, &QPushButton::clicked, this, &InviteUserDialog::deal_sureButtonClick);
    downloadCityList();
}

InviteUserDialog::~InviteUserDialog() = default;

// The code is the entry's position plus one: index 0 sends pid 1, index 4 sends pid 5. The order
// of the entries in the form is therefore part of the protocol, and moving one would fetch another
// province's cities.
void InviteUserDialog::choose_provice(int index)
{
    province = index + 1;
    downloadCityList();
}

void InviteUserDialog::downloadCityList()
{
    clearRequestFailureOn(this);
    cityRequest->post(api::publics_cityposts, FormBody().add(QStringLiteral("pid"), province));
}

void InviteUserDialog::deal_cityList(QJsonValue resultValue)
{
    // A garbled answer is told and the cities shown before stay.
    if (!replyshape::isRowList(resultValue, maxCities)) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    cityList.clear();
    QStringList names;
    const QJsonArray array = jsonfields::list(resultValue);
    for (const QJsonValue &element : array) {
        // An element that is no object is left out of both lists, so the names in the box and the
        // records in cityList keep the same order and length.
        if (!element.isObject())
            continue;
        const QJsonObject city = element.toObject();
        cityList.append(city.toVariantMap());
        // The lookup on sending compares through the same shown(text()) pair; changing how the
        // name is made here alone would leave no city found.
        names << replyshape::shown(jsonfields::text(city.value(QStringLiteral("name"))));
    }
    ui->comboBox_area->clear();
    ui->comboBox_area->addItems(names);
    ui->comboBox_area->setComboItemHeight(30);
}

void InviteUserDialog::deal_sureButtonClick()
{
    // While the flag is set a further click does nothing, so one invitation is not posted twice.
    // FormSender is given its address below.
    if (sending)
        return;
    if (!ui->checkBox->isChecked()) {
        warnAt(ui->checkBox, QStringLiteral("请勾选复选框！"));
        return;
    }
    const QString name = ui->lineEdit_name->text();
    const QString phone = ui->lineEdit_tel->text();
    const QString cityName = ui->comboBox_area->currentText();
    // 0 stands for no city found. It stays 0 when the list is empty or no name matches, and a city
    // whose own id reads as 0 is refused as well. Of two cities with the same name the first one's
    // id is taken.
    qint64 cityCode = 0;
    for (const QVariantMap &city : qAsConst(cityList)) {
        if (replyshape::shown(jsonfields::text(city.value(QStringLiteral("name")))) == cityName) {
            cityCode = jsonfields::number(city.value(QStringLiteral("id")));
            break;
        }
    }
    if (cityList.isEmpty() || cityCode == 0) {
        warnAt(ui->comboBox_area, QStringLiteral("请选择城市！"));
        return;
    }
    // The test does not change the text: the name is posted as typed, with any spaces around it.
    if (fieldrules::isBlank(name)) {
        warnAt(ui->lineEdit_name, QStringLiteral("请填写对方称呼！"));
        return;
    }
    if (!fieldrules::isMobileNumber(phone)) {
        warnAt(ui->lineEdit_tel, QStringLiteral("请填写对方正确位数的手机号码！"));
        return;
    }
    auto *request = FormSender(this, &sending).post(api::workcenter_inviteadd, FormBody()
                                                                              .add(QStringLiteral("city"), cityCode)
                                                                              .add(QStringLiteral("name"), name)
                                                                              .add(QStringLiteral("phone"), phone));
    // post can give null, and then there is nothing to connect to. With this page as the context,
    // no tip appears once the page is gone.
    if (request)
        connect(request, &NetRequestObjecet::loadSuccess, this, [] { showTip(QStringLiteral("发送邀请成功！")); });
}
