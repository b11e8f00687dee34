/*
 * Builds the sale contract form with the row and field helpers of ContractEntryForm and adds what
 * a sale needs: certificate and transfer dates, loan fields and required agency fees. The
 * constructor makes the widgets and ends with finishSetup(). loadDefalutData() puts a record into
 * the fields, refusal() finds the first field that stops the contract, and getAllData() turns the
 * fields into pairs to send. The payment way runs through all of these, because a one-off payment
 * hides and empties the loan fields.
 */
#include "contract/AddContractWidget.h"
#include "core/JsonFields.h"

#include "core/FormBody.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/NumberInput.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// The box's entry, payWayChange() and refusal() have to agree on this exact text, so it is written
// once. It is UTF-8 and needs fromUtf8(); a change here also changes what getAllData() sends as
// fukuantype.
const char kOneOff[] = "一次性付款";

} // namespace

AddContractWidget::AddContractWidget(QWidget *parent, const QVariantMap &data, int edit)
    : ContractEntryForm(data, edit != 0, true, parent)
{
    resize(780, 614);
    addLeadingRows(QStringLiteral("产证地址:"));
    lineEdit_chanQuanNum = makeEdit(QStringLiteral("lineEdit_chanQuanNum"), QStringLiteral("请输入产权证号"));
    makeRow(QStringLiteral("widget_6"),
            {dateGroup(QStringLiteral("widget_chanZhenDate"), QStringLiteral("产证日期:"), pushButton_chanZhenDate,
                       pushButton_chanZhenDate_right, QStringLiteral("pushButton_chanZhenDate")),
             dateGroup(QStringLiteral("widget_guoHuDate"), QStringLiteral("过户日期:"), pushButton_guoHuDate,
                       pushButton_guoHuDate_right, QStringLiteral("pushButton_guoHuDate")),
             fieldGroup(QStringLiteral("widget_chanQuan"), QStringLiteral("产权证号："), false, lineEdit_chanQuanNum)});
    lineEdit_size = makeEdit(QStringLiteral("lineEdit_size"), QStringLiteral("请输入产证面积(㎡)"));
    lineEdit_price = makeEdit(QStringLiteral("lineEdit_price"), QStringLiteral("请输入成交价格(万)"));
    lineEdit_shouFuMoney = makeEdit(QStringLiteral("lineEdit_shouFuMoney"), QStringLiteral("请输入托管资金(万)"));
    makeRow(QStringLiteral("widget_7"),
            {fieldGroup(QStringLiteral("widget_size"), QStringLiteral("面积(㎡):"), true, lineEdit_size),
             fieldGroup(QStringLiteral("widget_price"), QStringLiteral("成交价格(万):"), true, lineEdit_price),
             fieldGroup(QStringLiteral("widget_shouFu"), QStringLiteral("首付款(万):"), true, lineEdit_shouFuMoney)});
    lineEdit_heJia = makeEdit(QStringLiteral("lineEdit_heJia"), QStringLiteral("请输入核价价格(万)"));
    comboBox_loanWay = makeCombo(QStringLiteral("comboBox_loanWay"),
                                 {QStringLiteral("商业贷款"), QString::fromUtf8(kOneOff), QStringLiteral("省直公积金"),
                                  QStringLiteral("市直公积金"), QStringLiteral("组合贷款")});
    lineEdit_loanMoney = makeEdit(QStringLiteral("lineEdit_loanMoney"), QStringLiteral("请输入贷款金额(万)"));
    // The whole group is kept besides its edit, so that payWayChange() can hide the caption
    // together with the box.
    widget_loadMoney = fieldGroup(QStringLiteral("widget_loadMoney"), QStringLiteral("贷款金额(万)："), true, lineEdit_loanMoney);
    makeRow(QStringLiteral("widget_8"),
            {fieldGroup(QStringLiteral("widget_heJia"), QStringLiteral("核价(万):"), true, lineEdit_heJia),
             fieldGroup(QStringLiteral("widget_loanWay"), QStringLiteral("付款方式:"), true, comboBox_loanWay),
             widget_loadMoney});
    lineEdit_loanServiceMoney = makeEdit(QStringLiteral("lineEdit_loanServiceMoney"), QStringLiteral("请输入贷款服务费(元)"));
    widget_loanServiceMoney = fieldGroup(QStringLiteral("widget_loanServiceMoney"), QStringLiteral("贷款服务费(元):"),
                                         false, lineEdit_loanServiceMoney);
    lineEdit_partyAService = makeEdit(QStringLiteral("lineEdit_partyAService"), QStringLiteral("请输入中介费"));
    lineEdit_partyBService = makeEdit(QStringLiteral("lineEdit_partyBService"), QStringLiteral("请输入中介费"));
    makeRow(QStringLiteral("widget_10"),
            {widget_loanServiceMoney,
             fieldGroup(QStringLiteral("widget_aService"), QStringLiteral("甲方中介费(元):"), true, lineEdit_partyAService),
             fieldGroup(QStringLiteral("widget_bService"), QStringLiteral("乙方中介费(元):"), true, lineEdit_partyBService)});
    widget_party_a = partyRow(QStringLiteral("widget_party_a"), QStringLiteral("A"), QStringLiteral("请输入卖方姓名"));
    widget_party_b = partyRow(QStringLiteral("widget_party_b"), QStringLiteral("B"), QStringLiteral("请输入买方姓名"));
    widget_tag = chipRow(QStringLiteral("widget_tag"), toolbutton_tag, QStringLiteral("toolbutton_tag"),
                         QStringLiteral("添加标签"), tagWidget, QStringLiteral("tagWidget"), QStringLiteral("widget_25"));
    // An amount in 万 counts ten thousand yuan, so 123.4567 means 1,234,567 yuan: two decimals,
    // enough for the fees below, would be too coarse here.
    for (QLineEdit *edit : {lineEdit_size, lineEdit_shouFuMoney, lineEdit_price, lineEdit_heJia, lineEdit_loanMoney})
        acceptUnsignedDecimals(edit);
    // Fees in yuan are money: to the cent, never cut to whole yuan.
    for (QLineEdit *edit : {lineEdit_loanServiceMoney, lineEdit_partyAService, lineEdit_partyBService})
        acceptMoney(edit);
    // Stays last, because overrides such as connectOwnFields() use the widgets made above. The
    // base constructor could not do this step: virtual calls made there do not reach this class,
    // whose members do not exist yet.
    finishSetup();
}

void AddContractWidget::connectOwnFields()
{
    connect(comboBox_loanWay, &QComboBox::currentTextChanged, this, &AddContractWidget::payWayChange);
    comboBox_loanWay->makeComboEditable();
    comboBox_loanWay->setComboItemHeight(30);
}

// The numbers depend on the form: 2 is the certificate date here but the end of the contract in
// the rent form. Null means that this form has no such date.
QPushButton *AddContractWidget::dateButton(int type) const
{
    switch (type) {
    case 1: return pushButton_signDate;
    case 2: return pushButton_chanZhenDate;
    case 3: return pushButton_guoHuDate;
    default: return nullptr;
    }
}

// Runs when the box changes and also straight from loadDefalutData(). A loan of 80 typed before
// the one-off payment is chosen is emptied as well as hidden, so getAllData() sends "0" for it.
// Going back to a loan shows empty boxes; the 80 is not restored.
void AddContractWidget::payWayChange(const QString &text)
{
    const bool oneOff = text == QString::fromUtf8(kOneOff);
    widget_loadMoney->setVisible(!oneOff);
    widget_loanServiceMoney->setVisible(!oneOff);
    if (oneOff) {
        lineEdit_loanMoney->clear();
        lineEdit_loanServiceMoney->clear();
    }
}

void AddContractWidget::loadDefalutData(QVariantMap map)
{
    loadLeadingData(map);
    lineEdit_size->setText(jsonfields::text(map.value(QStringLiteral("builtuparea"))));
    lineEdit_price->setText(jsonfields::text(map.value(QStringLiteral("price"))));
    // Both loan amounts have to be set before the payment way is handled below. In the other order
    // a one-off record with a paydkvalue of 50 would keep the 50 in a hidden box, and it would be
    // sent.
    lineEdit_loanMoney->setText(jsonfields::text(map.value(QStringLiteral("paydkvalue"))));
    lineEdit_shouFuMoney->setText(jsonfields::text(map.value(QStringLiteral("tuoguanvalue"))));
    lineEdit_heJia->setText(jsonfields::text(map.value(QStringLiteral("heprice"))));
    lineEdit_loanServiceMoney->setText(jsonfields::text(map.value(QStringLiteral("daikanfei"))));
    const QString payWay = jsonfields::text(map.value(QStringLiteral("fukuantype")));
    if (!payWay.isEmpty()) {
        comboBox_loanWay->setCurrentText(payWay);
        // Called directly as well, since currentTextChanged stays silent when the record's payment
        // way is the one already in the box.
        payWayChange(payWay);
    }
    pushButton_chanZhenDate->setText(jsonfields::text(map.value(QStringLiteral("propertytime"))));
    pushButton_guoHuDate->setText(jsonfields::text(map.value(QStringLiteral("guohutime"))));
    lineEdit_bianHao->setText(jsonfields::text(map.value(QStringLiteral("contractno"))));
    lineEdit_chanQuanNum->setText(jsonfields::text(map.value(QStringLiteral("chanquanzhenghao"))));
    loadSides(map);
    showChips(tagWidget, jsonfields::text(map.value(QStringLiteral("tags"))));
}

// partyProblem() gives a number, 0 for a complete list. Only yes or no is kept here, while the
// rent form's method of the same name passes the number on.
bool AddContractWidget::isCompleteContact(const QString &info)
{
    return partyProblem(info) == 0;
}

QList<QPair<QString, QString>> AddContractWidget::getAllData() const
{
    // Both may be empty after refusal() has passed the form, the loan with a one-off payment and
    // its fee with any payment way, so each is sent as "0" then.
    const QString loan = lineEdit_loanMoney->text();
    const QString loanFee = lineEdit_loanServiceMoney->text();
    return leadingValues()
        + Values{{QStringLiteral("heprice"), lineEdit_heJia->text()},
                 {QStringLiteral("propertytime"), pushButton_chanZhenDate->text()},
                 {QStringLiteral("guohutime"), pushButton_guoHuDate->text()}}
        + partyValues()
        + Values{{QStringLiteral("fukuantype"), comboBox_loanWay->currentText()},
                 {QStringLiteral("paydkvalue"), loan.isEmpty() ? QStringLiteral("0") : loan},
                 {QStringLiteral("tuoguanvalue"), lineEdit_shouFuMoney->text()},
                 {QStringLiteral("daikanfei"), loanFee.isEmpty() ? QStringLiteral("0") : loanFee},
                 {QStringLiteral("chanquanzhenghao"), lineEdit_chanQuanNum->text()}};
}

// Stops at the first problem, so the order of the checks decides which message the user sees. A
// FieldRefusal tests as true when it holds a problem, which is what the conditions with a
// declaration rely on.
FieldRefusal AddContractWidget::refusal()
{
    if (const FieldRefusal leading = leadingRefusal(QStringLiteral("请填写产证地址"), QStringLiteral("请填写产证面积"),
                                                    QStringLiteral("请填写成交价格")))
        return leading;
    // With a one-off payment the loan box is hidden and empty, so it must not be asked for; any
    // other payment way needs an amount.
    if (lineEdit_loanMoney->text().isEmpty() && comboBox_loanWay->currentText() != QString::fromUtf8(kOneOff))
        return fieldRefusal(lineEdit_loanMoney, QStringLiteral("请填写贷款金额"));
    if (lineEdit_shouFuMoney->text().isEmpty())
        return fieldRefusal(lineEdit_shouFuMoney, QStringLiteral("请填写首付金额"));
    if (lineEdit_heJia->text().isEmpty())
        return fieldRefusal(lineEdit_heJia, QStringLiteral("请填写核价"));
    if (lineEdit_partyAService->text().isEmpty())
        return fieldRefusal(lineEdit_partyAService, QStringLiteral("请填写甲方中介费"));
    if (lineEdit_partyBService->text().isEmpty())
        return fieldRefusal(lineEdit_partyBService, QStringLiteral("请填写乙方中介费"));
    if (const FieldRefusal a = partyRefusal(QStringLiteral("A"), QStringLiteral("请填写完整甲方的信息"),
                                            QStringLiteral("请填写完整甲方的信息")))
        return a;
    return partyRefusal(QStringLiteral("B"), QStringLiteral("请填写完整的乙方信息"), QStringLiteral("请填写完整的乙方信息"));
}
