/*
 * Builds the rent contract form on ContractEntryForm, with rent, deposit, end date, both parties,
 * facilities and tags. The constructor makes the widgets and ends with finishSetup(), while
 * connectOwnFields() adds the payment ways to their box. The chosen facilities are held as chips
 * in peiTaoWidget: deal_addPeiTao() hands them to a picker and writes the new choice back, and
 * getAllData() sends their titles. loadDefalutData() fills the fields from a record, and refusal()
 * finds the first field that stops the contract.
 */
#include "contract/AddRentHouseContractWidget.h"
#include "core/JsonFields.h"
#include "contract/list/ContractFormStyle.h"

#include "core/FormBody.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/HouseBookCatalogue.h"
#include "widgets/tags/AddTagWidget.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/NumberInput.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

AddRentHouseContractWidget::AddRentHouseContractWidget(const QVariantMap &data, int edit, QWidget *parent)
    : ContractEntryForm(data, edit != 0, false, parent)
{
    resize(800, 600);
    addLeadingRows(QStringLiteral("房屋地址:"));
    comboBox_payWay = makeCombo(QStringLiteral("comboBox_payWay"));
    lineEdit_size = makeEdit(QStringLiteral("lineEdit_size"), QStringLiteral("请输入房屋面积(㎡)"));
    lineEdit_price = makeEdit(QStringLiteral("lineEdit_price"), QStringLiteral("请输入月租价格(元/月)"));
    makeRow(QStringLiteral("widget_6"),
            {fieldGroup(QStringLiteral("widget_payWay"), QStringLiteral("付款方式:"), true, comboBox_payWay),
             fieldGroup(QStringLiteral("widget_size"), QStringLiteral("房屋面积(㎡):"), true, lineEdit_size),
             fieldGroup(QStringLiteral("widget_price"), QStringLiteral("月租(元/月):"), true, lineEdit_price)});
    lineEdit_equipment = makeEdit(QStringLiteral("lineEdit_equipment"), QStringLiteral("请输入押金金额(元)"));
    lineEdit_partyAService = makeEdit(QStringLiteral("lineEdit_partyAService"), QStringLiteral("请输入中介费(选填)"));
    makeRow(QStringLiteral("widget_7"),
            {fieldGroup(QStringLiteral("widget_equipment"), QStringLiteral("房屋押金(元):"), true, lineEdit_equipment),
             dateGroup(QStringLiteral("widget_daoQiDate"), QStringLiteral("合同到期:"), pushButton_daoQiDate,
                       pushButton_daoQiDate_right, QStringLiteral("pushButton_daoQiDate")),
             fieldGroup(QStringLiteral("widget_aService"), QStringLiteral("甲方中介费(元)："), false, lineEdit_partyAService)});
    lineEdit_partyBService = makeEdit(QStringLiteral("lineEdit_partyBService"), QStringLiteral("请输入中介费(选填)"));
    // This row has a single field; the two empty widgets take the other two places of the three
    // that the rows above fill.
    makeRow(QStringLiteral("widget_20"),
            {fieldGroup(QStringLiteral("widget_bService"), QStringLiteral("乙方中介费(元)："), false, lineEdit_partyBService),
             new QWidget(this), new QWidget(this)});
    // The two fee captions are longer than their label: they wrap.
    for (const char *group : {"widget_aService", "widget_bService"}) {
        // The groups are looked up by the names given to fieldGroup() above and used at once, so a
        // name changed there has to be changed here too.
        if (auto *caption = findChild<QWidget *>(QLatin1String(group))->findChild<QLabel *>())
            caption->setWordWrap(true);
    }
    widget_party_a = partyRow(QStringLiteral("widget_party_a"), QStringLiteral("A"), QStringLiteral("请输入出租方姓名"));
    widget_party_b = partyRow(QStringLiteral("widget_party_b"), QStringLiteral("B"), QStringLiteral("请输入承租方姓名"));
    widget_peitao = chipRow(QStringLiteral("widget_peitao"), peiTaoToolButton, QStringLiteral("peiTaoToolButton"),
                            QStringLiteral(" 配套 "), peiTaoWidget, QStringLiteral("peiTaoWidget"), QStringLiteral("widget_17"));
    widget_tag = chipRow(QStringLiteral("widget_tag"), toolbutton_tag, QStringLiteral("toolbutton_tag"),
                         QStringLiteral("添加标签"), tagWidget, QStringLiteral("tagWidget"), QStringLiteral("widget_25"));
    // The rent, the deposit and the fees are yuan to the cent.
    for (QLineEdit *edit : {lineEdit_price, lineEdit_equipment, lineEdit_partyAService, lineEdit_partyBService})
        acceptMoney(edit);
    // An area is not money, so it is kept out of the rule for cents.
    acceptUnsignedDecimals(lineEdit_size);
    finishSetup();
}

QStringList AddRentHouseContractWidget::facilityList()
{
    return HouseBookCatalogue::facilities();
}

void AddRentHouseContractWidget::connectOwnFields()
{
    connect(peiTaoToolButton, &QToolButton::clicked, this, [this](bool) { deal_addPeiTao(); });
    connect(peiTaoWidget, &ApplicationItemChooseView::click, this, &AddRentHouseContractWidget::deal_addPeiTao);
    peiTaoWidget->setPickerButton(peiTaoToolButton);
    // Needed for this one call only: although it has a parent, the object is a local and is gone
    // when the method ends. Nothing is read from row afterwards; it is there because the call
    // takes an argument.
    BaseMessage_SqlTable dictionary(this);
    QVariantMap row;
    comboBox_payWay->addItems(dictionary.getPayWayList(row));
    comboBox_payWay->makeComboEditable();
    comboBox_payWay->setComboItemHeight(30);
}

// Apart from 1, the signing date, the numbers differ from the sale form's: 2 is the end of the
// contract here, and there is no 3.
QPushButton *AddRentHouseContractWidget::dateButton(int type) const
{
    switch (type) {
    case 1: return pushButton_signDate;
    case 2: return pushButton_daoQiDate;
    default: return nullptr;
    }
}

void AddRentHouseContractWidget::deal_addPeiTao()
{
    // The titles now shown as chips go to the picker as already chosen, so it opens on the present
    // state.
    QStringList chosen;
    for (const QVariantMap &chip : peiTaoWidget->getItemList())
        chosen << chip.value(QStringLiteral("title")).toString();
    auto *picker = new AddTagWidget(this);
    picker->setTagList(facilityList(), chosen, 5);
    picker->setTitle(QStringLiteral("选择配套"));
    contractform::showCentred(picker, this);
    // The choice comes later, by signal, when the chip view may already be gone. The QPointer is
    // null then and the choice is dropped, where a plain pointer would dangle. Having this form as
    // the receiver also ends the connection when the form is destroyed.
    QPointer<ApplicationItemChooseView> target = peiTaoWidget;
    connect(picker, &AddTagWidget::backChooseValue, this, [target](const QStringList &list) {
        if (!target)
            return;
        // Each title is wrapped in a map under the key title, the same key that is read from the
        // chips above: two chosen facilities give two maps, none gives an empty list.
        QList<QVariantMap> chips;
        for (const QString &title : list)
            chips << QVariantMap{{QStringLiteral("title"), title}};
        target->setAddHousePeiTao(chips, 4);
    });
}

// Two keys do not hold what their words suggest: equipment is the deposit money and deposit the
// facility titles, here and in getAllData() alike. The payment way and the end date are read as
// fukuantype and endtime but sent as paytype and endtimes, so keys cannot be carried over from one
// method to the other.
void AddRentHouseContractWidget::loadDefalutData(QVariantMap map)
{
    loadLeadingData(map);
    const QString payWay = jsonfields::text(map.value(QStringLiteral("fukuantype")));
    if (!payWay.isEmpty())
        comboBox_payWay->setCurrentText(payWay);
    lineEdit_size->setText(jsonfields::text(map.value(QStringLiteral("builtuparea"))));
    lineEdit_price->setText(jsonfields::text(map.value(QStringLiteral("price"))));
    lineEdit_equipment->setText(jsonfields::text(map.value(QStringLiteral("equipment"))));
    pushButton_daoQiDate->setText(jsonfields::text(map.value(QStringLiteral("endtime"))));
    lineEdit_bianHao->setText(jsonfields::text(map.value(QStringLiteral("contractno"))));
    loadSides(map);
    showChips(peiTaoWidget, jsonfields::text(map.value(QStringLiteral("deposit"))));
    showChips(tagWidget, jsonfields::text(map.value(QStringLiteral("tags"))));
}

// 0 means complete here, as the number comes straight from partyProblem(). Used as a condition, it
// reads the other way round from the sale form's method, which is true for a complete list.
int AddRentHouseContractWidget::isCompleteContact(const QString &info)
{
    return partyProblem(info);
}

QList<QPair<QString, QString>> AddRentHouseContractWidget::getAllData() const
{
    return leadingValues()
        + Values{{QStringLiteral("paytype"), comboBox_payWay->currentText()},
                 {QStringLiteral("deposit"), chipTitles(peiTaoWidget)},
                 {QStringLiteral("equipment"), lineEdit_equipment->text()}}
        + partyValues() + Values{{QStringLiteral("endtimes"), pushButton_daoQiDate->text()}};
}

// Gives the first problem only. The agency fees are marked as optional in their hints and are
// passed over here, whereas the sale form requires them.
FieldRefusal AddRentHouseContractWidget::refusal()
{
    if (const FieldRefusal leading = leadingRefusal(QStringLiteral("请填写房屋地址"), QStringLiteral("请填写房屋面积"),
                                                    QStringLiteral("请填写月租")))
        return leading;
    if (lineEdit_equipment->text().isEmpty())
        return fieldRefusal(lineEdit_equipment, QStringLiteral("请填写押金"));
    // The two texts differ here, one for the party's name and one for the phone number; the sale
    // form uses a single text for both.
    if (const FieldRefusal a = partyRefusal(QStringLiteral("A"), QStringLiteral("请填写完整甲方的姓名"),
                                            QStringLiteral("请填写完整甲方的电话号码")))
        return a;
    return partyRefusal(QStringLiteral("B"), QStringLiteral("请填写完整乙方的姓名"), QStringLiteral("请填写完整乙方的电话号码"));
}
