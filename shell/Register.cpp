/*
 * Runs the registration form from filling the location boxes to the server's answer. Showing the
 * page loads the city entries; a province choice narrows them to provinceCities, a city choice
 * picks currentCity from those, and that city supplies the districts. Each box is filled by the
 * choice before it, so the order province, city, district is fixed. Edits hide the tip line, while
 * failed checks and refused requests fill it through showTip. Submitting checks the fields in
 * order and hands the body to postAccountForm; success and leaving both emit display and empty the
 * page.
 */
#include "Register.h"
#include "AccountForm.h"
#include "CodeCountdown.h"
#include "ui_Register.h"

#include "widgets/controls/NumberInput.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/HttpRequestObject.h"
#include "widgets/pickers/CityMessage_Model.h"
#include "widgets/pickers/Province_Model.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/keyboard/ReturnPresses.h"

#include <QFile>
#include <QGraphicsDropShadowEffect>
#include <QTimer>

namespace {

// loadCityList writes the city maps under these keys and the lookups below read them back. A key
// that differs between the two would give an invalid QVariant, hence 0 or an empty text, and no
// error.
const QString pidKey = QStringLiteral("pid");
const QString cityIdKey = QStringLiteral("cityid");
const QString nameKey = QStringLiteral("name");
const QString districtKey = QStringLiteral("district");

// Leaves the box with one entry, the prompt, at index 0. That is why the handlers and the final
// check treat index 0 as nothing chosen and real entries start at 1.
void resetCombo(QComboBox *box, const QString &first)
{
    box->clear();
    box->addItem(first);
    box->setCurrentIndex(0);
}

} // namespace

Register::Register(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::Register)
{
    // Besides building the widgets, setupUi connects the on_<object>_<signal> slots by name.
    // Renaming a widget in the form or one of those slots breaks the link without a compile error.
    ui->setupUi(this);
    // The title bar's buttons take no focus: the start window would give
    // the keyboard to the first of them. The page's own way back does ×'s work.
    setKeyboardWay(ui->tb_close, QStringLiteral("the page's way back does the same"), ui->toolButton_2);
    countdown = new CodeCountdown(ui->toolButton_send, this);
    setAttribute(Qt::WA_TranslucentBackground);

    auto *shadow = new QGraphicsDropShadowEffect(ui->widget);
    shadow->setOffset(0, 0);
    shadow->setColor(Qt::black);
    shadow->setBlurRadius(5);
    // The widget takes ownership of the effect. The zero offset spreads the shadow evenly on all
    // four sides.
    ui->widget->setGraphicsEffect(shadow);

    const auto provinces = (new Province_Model(this))->provinceList();
    // A province's position in the box is later compared with the pid of the cities, so the order
    // here matters. A name already in the box is skipped; a second copy would move the provinces
    // after it one position on.
    for (const Province_Model::ProvinceItem &province : provinces) {
        if (ui->comboBox_province->findText(province.name, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            ui->comboBox_province->addItem(province.name);
    }

    acceptSignInPhone(ui->le_register_tel_num);
    acceptSmsCode(ui->lineEdit_mobile_code);
    keepTipLinePlace(ui->widget_tip);
    ui->widget_tip->hide();

    connect(ui->toolButton_send, &QToolButton::clicked, this, &Register::sendCode);
    // activated is emitted when the user picks an entry, not on setCurrentIndex, so clearPage can
    // put the boxes back to 0 without running these two handlers.
    connect(ui->comboBox_city, QOverload<int>::of(&QComboBox::activated), this, &Register::cityComboboxChoose);
    connect(ui->comboBox_province, QOverload<int>::of(&QComboBox::activated), this,
            &Register::provinceComboboxChoose);
    // Return in any text field registers as 注册 does, as on 找回密码.
    pressOnReturn({ui->lineEdit_address, ui->lineEdit_company, ui->le_register_tel_num, ui->lineEdit_mobile_code,
                   ui->le_register_password, ui->le_register_password_make_true},
                  ui->toolButton);
}

Register::~Register()
{
    // Frees just the struct of pointers; the widgets are children of the page and go with the
    // QWidget base.
    delete ui;
}

QList<QVariantMap> Register::loadCityList(const QString &path)
{
    QList<QVariantMap> list;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return list;
    const auto cities = CityMessage_Model::parseCityList(file.readAll());
    for (const CityMessage_Model::CityItem &city : cities) {
        list << QVariantMap{{pidKey, city.pid},
                            {cityIdKey, city.cityid},
                            {nameKey, city.name},
                            {districtKey, city.district}};
    }
    return list;
}

// The list is read when the page is shown, not when it is built, and is kept for later shows. If
// reading gave nothing, the next show tries again.
void Register::showEvent(QShowEvent *event)
{
    if (cityList.isEmpty())
        cityList = loadCityList(cityJsonPath());
    QWidget::showEvent(event);
    openInFirstField(ui->comboBox_province);
}

// province is the index in the province box, matched against pid: index 3 returns the entries
// whose pid is 3. An entry without a numeric pid reads as 0 and is not found, as the caller passes
// indexes above 0.
QList<QVariantMap> Register::citiesOfProvince(int province) const
{
    QList<QVariantMap> list;
    for (const QVariantMap &city : cityList) {
        if (city.value(pidKey).toInt() == province)
            list << city;
    }
    return list;
}

// Collects the districts of every entry of the chosen province that shares the city's id, so a
// city spread over several entries gets all of them, in list order and with repeats kept.
QStringList Register::districtsOfCity(const QVariantMap &city) const
{
    const int cityCode = city.value(cityIdKey).toInt();
    QStringList districts;
    for (const QVariantMap &entry : provinceCities) {
        if (entry.value(cityIdKey).toInt() == cityCode)
            districts << entry.value(districtKey).toStringList();
    }
    return districts;
}

// An empty message hides the line, which is how the edit slots withdraw an old tip. It is also the
// slot for the failure signals of sendCode.
void Register::showTip(const QString &msg)
{
    if (msg.isEmpty()) {
        ui->widget_tip->hide();
        return;
    }
    ui->label_tip->setText(msg);
    ui->widget_tip->show();
}

// Both dependent boxes go back to their prompts, since a city or district of the former province
// must not stay selectable. With index 0 provinceCities keeps its old content, but the city box
// then offers no entry that could refer to it.
void Register::provinceComboboxChoose(int index)
{
    showTip(QString());
    if (index < 0)
        return;
    resetCombo(ui->comboBox_city, QStringLiteral("城市"));
    if (index > 0) {
        provinceCities = citiesOfProvince(index);
        for (const QVariantMap &city : qAsConst(provinceCities)) {
            const QString name = city.value(nameKey).toString();
            if (!name.isEmpty())
                ui->comboBox_city->addItem(name);
        }
        ui->comboBox_city->setCurrentIndex(0);
    }
    resetCombo(ui->comboBox_area, QStringLiteral("区域"));
}

void Register::cityComboboxChoose(int index)
{
    showTip(QString());
    if (index < 0)
        return;
    if (index > 0) {
        // The box skips nameless entries, so its n-th city is the n-th named one.
        int named = 0;
        for (const QVariantMap &city : qAsConst(provinceCities)) {
            if (city.value(nameKey).toString().isEmpty())
                continue;
            // With entries A, nameless, B the box shows the prompt, A, B. Index 2 counts A as 1,
            // passes over the nameless entry and stops at B, which becomes currentCity.
            if (++named == index) {
                currentCity = city;
                break;
            }
        }
    }
    resetCombo(ui->comboBox_area, QStringLiteral("区域"));
    if (index > 0) {
        ui->comboBox_area->addItems(districtsOfCity(currentCity));
        ui->comboBox_area->setCurrentIndex(0);
    }
}

void Register::on_tb_min_released()
{
    emit minWindow();
}

void Register::on_tb_close_released()
{
    leavePage();
}

void Register::on_toolButton_2_released()
{
    leavePage();
}

void Register::on_comboBox_area_currentTextChanged()
{
    showTip(QString());
}

void Register::on_lineEdit_address_textChanged()
{
    showTip(QString());
}

void Register::on_lineEdit_company_textChanged()
{
    showTip(QString());
}

void Register::on_le_register_tel_num_textChanged()
{
    showTip(QString());
}

void Register::on_lineEdit_mobile_code_textChanged()
{
    showTip(QString());
}

void Register::on_le_register_password_textChanged()
{
    showTip(QString());
}

void Register::on_le_register_password_make_true_textChanged()
{
    showTip(QString());
}

// Without a phone number nothing is sent and no countdown starts. The signals are connected before
// post, so no outcome can be missed.
void Register::sendCode()
{
    const QString phone = ui->le_register_tel_num->text();
    if (phone.isEmpty())
        return;
    const QByteArray body = FormBody().add(QStringLiteral("phone"), phone).add(QStringLiteral("type"), 0);
    countdown->start();

    auto *request = new HttpRequestObject(this);
    connect(request, &HttpRequestObject::loadFail, this, &Register::showTip);
    connect(request, &HttpRequestObject::loginLimit, this, &Register::showTip);
    // Whichever outcome arrives, the request removes itself. deleteLater waits for the event loop,
    // because the object is still emitting when the slot runs.
    for (auto signal : {&HttpRequestObject::loadFail, &HttpRequestObject::loginLimit})
        connect(request, signal, request, &QObject::deleteLater);
    connect(request, &HttpRequestObject::loadSuccess, request, &QObject::deleteLater);
    request->post(api::userinfo_getphonecode, body);
}

void Register::on_toolButton_released()
{
    // A registration is on its way.
    if (!ui->toolButton->isEnabled())
        return;
    struct Check
    {
        bool failed;
        QWidget *focus;
        QString message;
    };
    QLineEdit *phone = ui->le_register_tel_num;
    QLineEdit *code = ui->lineEdit_mobile_code;
    QLineEdit *password = ui->le_register_password;
    QLineEdit *confirm = ui->le_register_password_make_true;
    // All conditions are evaluated here, but the first failed row decides the message and the
    // focus, so the rows follow the order of filling in. An empty password fails both its empty
    // row and the length row and gets the placeholder; "abc" gets the length message even if the
    // confirmation differs too. Address and company have no row and may be empty.
    const Check checks[] = {
        {ui->comboBox_province->currentIndex() <= 0, ui->comboBox_province, QStringLiteral("请选择省份")},
        {ui->comboBox_city->currentIndex() <= 0, ui->comboBox_city, QStringLiteral("请选择城市")},
        {ui->comboBox_area->currentIndex() <= 0, ui->comboBox_area, QStringLiteral("请选择区域")},
        {phone->text().isEmpty(), phone, phone->placeholderText()},
        {code->text().isEmpty(), code, code->placeholderText()},
        {password->text().isEmpty(), password, password->placeholderText()},
        {password->text().size() < 6, password, QStringLiteral("密码长度不应低于6位")},
        {confirm->text().isEmpty(), confirm, confirm->placeholderText()},
        {confirm->text() != password->text(), confirm, QStringLiteral("密码确认错误")},
    };
    for (const Check &check : checks) {
        if (check.failed) {
            check.focus->setFocus();
            showTip(check.message);
            return;
        }
    }

    // The city goes out as the id of currentCity, not as the box's text. The city check above
    // ensures that an entry was chosen, which is when cityComboboxChoose sets it.
    const QByteArray body = FormBody()
                                .add(QStringLiteral("city"), currentCity.value(cityIdKey).toInt())
                                .add(QStringLiteral("area"), ui->comboBox_area->currentText())
                                .add(QStringLiteral("phone"), phone->text())
                                .add(QStringLiteral("phonecode"), code->text())
                                .add(QStringLiteral("password"), password->text())
                                .add(QStringLiteral("address"), ui->lineEdit_address->text())
                                .add(QStringLiteral("company"), ui->lineEdit_company->text());
    // A refusal of the server gives the keyboard to the field it is about.
    const auto told = [this, phone, code, password](const QString &msg) {
        showTip(msg);
        // When the message matches none of the three fields the result is null and the focus stays
        // where it is.
        if (QWidget *field = refusedFieldOf(msg, phone, code, password))
            field->setFocus(Qt::OtherFocusReason);
    };
    postAccountForm(this, ui->toolButton, api::userinfo_register, body, QStringLiteral("注册成功,请前去登陆"), told,
                    [this] {
                        emit display(pos());
                        clearPage();
                    });
}

// display is emitted first, while the page is still open, with its position for the receiver.
// Clearing after close keeps the emptying out of sight and leaves no password in the fields for
// the next opening.
void Register::leavePage()
{
    emit display(pos());
    close();
    clearPage();
    countdown->stop();
}

// cityList is left alone, so the next show needs no second reading of the file.
void Register::clearPage()
{
    ui->comboBox_province->setCurrentIndex(0);
    ui->comboBox_city->setCurrentIndex(0);
    ui->comboBox_area->setCurrentIndex(0);
    ui->lineEdit_company->clear();
    ui->lineEdit_address->clear();
    ui->le_register_tel_num->clear();
    ui->lineEdit_mobile_code->clear();
    ui->le_register_password->clear();
    ui->le_register_password_make_true->clear();
    showTip(QString());
}
