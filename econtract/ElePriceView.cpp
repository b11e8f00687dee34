/*
 * Edits a sale price in one of two modes: typed directly, or worked out from a checked price and a
 * decoration fee. fillSale holds the mode; fillSalePrice and fillHejiaPrice set it together with
 * the visible rows, the height, the focus and the inputs to clear, so a mode change has to go
 * through them. The drop-downs reach them through comboxChoose, and setData through the saved
 * isFillSale. getData lets fillSale decide which keys to write and puts them into the record that
 * setData stored, so the record's other keys are returned only after a setData.
 */
#include "econtract/ElePriceView.h"
#include "core/NumberText.h"


#include "econtract/CustomEleContractData_Model.h"
#include "econtract/EleFieldFrame.h"
#include "econtract/ElePartyViews.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/NumberInput.h"
#include "core/JsonFields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The caption goes into the markup unescaped, so it has to be free of characters such as < and &.
// QLabel recognises the tags by itself and draws the red star.
QString starredCaption(const QString &text)
{
    return QStringLiteral("<span style=\" font-size:14px;\">%1</span><span style=\" font-size:16px; color:#ff0000;\">*</span>")
        .arg(text);
}

// One half-row field: caption, amount input and optionally a mode drop-down.
QWidget *priceField(QWidget *parent, const QString &labelName, const QString &caption, const QString &inputName,
                    const QString &placeholder, QLineEdit **input, QHBoxLayout **rowOut)
{
    auto *field = new QWidget(parent);
    auto *row = new QHBoxLayout(field);
    row->setContentsMargins(5, 1, 10, 1);
    row->setSpacing(5);
    auto *label = new QLabel(starredCaption(caption), field);
    label->setObjectName(labelName);
    label->setFixedWidth(100);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    *input = new QLineEdit(field);
    (*input)->setObjectName(inputName);
    (*input)->setPlaceholderText(placeholder);
    (*input)->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);"));
    acceptDecimals(*input);
    row->addWidget(label);
    row->addWidget(*input);
    // The row is handed out so that the caller can append a drop-down after the input; the fee
    // field passes nullptr because it has none.
    if (rowOut)
        *rowOut = row;
    return field;
}

CustomComboBox *modeChoice(QWidget *parent, const QString &name, const QStringList &modes)
{
    auto *combo = new CustomComboBox(parent);
    combo->setObjectName(name);
    combo->setFixedWidth(55);
    combo->setStyleSheet(elefield::comboStyle(5));
    combo->addItems(modes);
    combo->setComboItemHeight(40);
    combo->makeComboEditable();
    return combo;
}

// Both halves get stretch 1, and a missing right half is replaced by an empty widget, so a lone
// field still takes half the width. addWidget also makes the halves children of the row, which is
// why hiding the row hides its inputs.
QWidget *halfRow(QWidget *parent, const QString &name, QWidget *left, QWidget *right)
{
    auto *row = new QWidget(parent);
    row->setObjectName(name);
    row->setFixedHeight(40);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(left, 1);
    layout->addWidget(right ? right : new QWidget(row), 1);
    return row;
}

} // namespace

ElePriceView::ElePriceView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ElePriceView"));
    setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);font: 14px \"微软雅黑\";"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    QHBoxLayout *priceRow = nullptr;
    QWidget *price = priceField(this, QStringLiteral("titleLabel"), QStringLiteral("售价(万):"), QStringLiteral("lineEdit_price"),
                                QStringLiteral("请输入售价(万)"), &lineEdit_price, &priceRow);
    // Item 0 of each drop-down names the mode in which its own row is visible: 通用 here, 合规 in
    // comboBox_2. resetChoices relies on this order.
    comboBox_1 = modeChoice(price, QStringLiteral("comboBox_1"), {QStringLiteral("通用"), QStringLiteral("合规")});
    priceRow->addWidget(comboBox_1);
    widget_salePrice = halfRow(this, QStringLiteral("widget_salePrice"), price, nullptr);

    QHBoxLayout *hejiaRow = nullptr;
    QWidget *hejia = priceField(this, QStringLiteral("titleLabel_2"), QStringLiteral("核价(万):"), QStringLiteral("lineEdit_hejia"),
                                QStringLiteral("请输入核价(万)"), &lineEdit_hejia, &hejiaRow);
    comboBox_2 = modeChoice(hejia, QStringLiteral("comboBox_2"), {QStringLiteral("合规"), QStringLiteral("通用")});
    hejiaRow->addWidget(comboBox_2);
    widget_hejia = halfRow(this, QStringLiteral("widget_hejia"), hejia, nullptr);

    QWidget *fee = priceField(this, QStringLiteral("titleLabel_5"), QStringLiteral("装修费(万):"), QStringLiteral("lineEdit_zhuangXiu"),
                              QStringLiteral("请输入装修费用(万)"), &lineEdit_zhuangXiu, nullptr);
    auto *receiver = new QWidget(this);
    auto *receiverRow = new QHBoxLayout(receiver);
    receiverRow->setContentsMargins(5, 1, 10, 1);
    receiverRow->setSpacing(5);
    auto *who = new QLabel(QStringLiteral("装修费给谁："), receiver);
    who->setObjectName(QStringLiteral("titleLabel_4"));
    who->setFixedWidth(100);
    who->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    radioButton_chanQuan = new QRadioButton(QStringLiteral("产权人"), receiver);
    radioButton_chanQuan->setObjectName(QStringLiteral("radioButton_chanQuan"));
    radioButton_maiShou = new QRadioButton(QStringLiteral("买受人"), receiver);
    radioButton_maiShou->setObjectName(QStringLiteral("radioButton_maiShou"));
    // Both buttons share the parent receiver, so Qt keeps them exclusive and checking one clears
    // the other. A mode change does not touch the choice.
    radioButton_chanQuan->setChecked(true);
    receiverRow->addWidget(who);
    receiverRow->addWidget(radioButton_chanQuan);
    receiverRow->addWidget(radioButton_maiShou);
    receiverRow->addStretch();
    widget_zhuangXiu = halfRow(this, QStringLiteral("widget_zhuangXiu"), fee, receiver);

    column->addWidget(widget_salePrice);
    column->addWidget(widget_hejia);
    column->addWidget(widget_zhuangXiu);
    // The same state as fillSalePrice sets up, to match the initial fillSale = true: one row of
    // 40, the other two hidden.
    widget_hejia->hide();
    widget_zhuangXiu->hide();
    setFixedHeight(40);
    // textActivated fires only on a user's choice, so the index changes in resetChoices do not
    // call comboxChoose again.
    connect(comboBox_1, &QComboBox::textActivated, this, &ElePriceView::comboxChoose);
    connect(comboBox_2, &QComboBox::textActivated, this, &ElePriceView::comboxChoose);
}

void ElePriceView::comboxChoose(const QString &text)
{
    if (text == QStringLiteral("通用"))
        fillSalePrice();
    else if (text == QStringLiteral("合规"))
        fillHejiaPrice();
}

// Picking the other mode leaves the drop-down just used on its second item. Both go back to item 0
// so that whichever row is shown next displays its own mode.
void ElePriceView::resetChoices()
{
    for (CustomComboBox *combo : {comboBox_1, comboBox_2}) {
        combo->setCurrentIndex(0);
        combo->setCurrentText(combo->itemText(0));
    }
}

void ElePriceView::fillSalePrice()
{
    fillSale = true;
    widget_salePrice->show();
    widget_hejia->hide();
    widget_zhuangXiu->hide();
    setFixedHeight(40);
    lineEdit_hejia->clear();
    lineEdit_zhuangXiu->clear();
    lineEdit_price->setFocus();
    resetChoices();
}

void ElePriceView::fillHejiaPrice()
{
    fillSale = false;
    widget_salePrice->hide();
    widget_hejia->show();
    widget_zhuangXiu->show();
    // Two rows of 40 and the column spacing of 10 make 90; the hidden row takes no space in the
    // layout.
    setFixedHeight(90);
    lineEdit_price->clear();
    lineEdit_hejia->setFocus();
    resetChoices();
}

void ElePriceView::setData(const QVariantMap &map)
{
    item = map;
    const QString content = jsonfields::text(item.value(QStringLiteral("content")));
    // Empty content leaves the mode and the inputs as they are, though the record has already been
    // replaced.
    if (content.isEmpty())
        return;
    const QVariantMap saved = CustomEleContractData_Model::jsonToMap(content);
    if (jsonfields::flag(saved.value(QStringLiteral("isFillSale")))) {
        fillSalePrice();
        lineEdit_price->setText(jsonfields::text(saved.value(QStringLiteral("sale_price"))));
    } else {
        fillHejiaPrice();
        lineEdit_hejia->setText(jsonfields::text(saved.value(QStringLiteral("hejia"))));
        lineEdit_zhuangXiu->setText(jsonfields::text(saved.value(QStringLiteral("zhuangxiu"))));
        if (jsonfields::flag(saved.value(QStringLiteral("zhuangxiu_topeople"))))
            radioButton_chanQuan->setChecked(true);
        else
            radioButton_maiShou->setChecked(true);
    }
}

// The fee is added for the owner and subtracted for the buyer: 100 and 5 give 105.00 or 95.00. The
// result is not clamped, so a fee above the checked price gives a negative number.
QString ElePriceView::derivedPrice(const QString &hejia, const QString &zhuangxiu, bool toOwner)
{
    const double checked = numbertext::valueOr(hejia);
    const double fee = numbertext::valueOr(zhuangxiu);
    return QString::number(toOwner ? checked + fee : checked - fee, 'f', 2);
}

QVariantMap ElePriceView::getData()
{
    QVariantMap value;
    if (fillSale) {
        value.insert(QStringLiteral("sale_price"), lineEdit_price->text());
    } else {
        value.insert(QStringLiteral("hejia"), lineEdit_hejia->text());
        value.insert(QStringLiteral("zhuangxiu"), lineEdit_zhuangXiu->text());
        // sale_price is written in both modes, so a reader of content finds the price under one
        // key. In this mode setData does not read it back but restores the amounts it was derived
        // from.
        value.insert(QStringLiteral("sale_price"),
                     derivedPrice(lineEdit_hejia->text(), lineEdit_zhuangXiu->text(), radioButton_chanQuan->isChecked()));
        value.insert(QStringLiteral("zhuangxiu_topeople"), radioButton_chanQuan->isChecked());
    }
    value.insert(QStringLiteral("isFillSale"), fillSale);
    item.insert(QStringLiteral("content"), CustomEleContractData_Model::mapToJsonText(value));
    return item;
}
