/*
 * Builds two form views that each edit one item of a contract: the way of payment, and a garage or
 * side room. setData keeps the whole item and unpacks the JSON text under its "content" into the
 * inputs; getData packs the inputs into that key again and returns the item with its other keys as
 * they came. In both views the drop-down decides how much is seen: 90 pixels with both rows, 40
 * with the top row alone. The drop-down signals they connect to report a user's pick only, so
 * setData has to call comboboxIndex itself to open the inputs for a saved choice.
 */
#include "econtract/EleLoanAndCarViews.h"

#include "econtract/CustomEleContractData_Model.h"
#include "core/AppGlobals.h"
#include "econtract/EleChoiceViews.h"
#include "econtract/EleFieldFrame.h"
#include "econtract/ElePartyViews.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/NumberInput.h"
#include "core/JsonFields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// One white cell: a 100-pixel label and an input or drop-down.
QWidget *detailCell(QWidget *parent, const QString &name, const QString &caption, const QString &labelName,
                    QWidget **labelOut = nullptr)
{
    // The parent given here is provisional: pairRow puts the cell into its own layout, and Qt then
    // makes the row the cell's parent.
    auto *cell = new QWidget(parent);
    cell->setObjectName(name);
    cell->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);font: 14px \"微软雅黑\";"));
    auto *row = new QHBoxLayout(cell);
    row->setSpacing(5);
    row->setContentsMargins(5, 1, 10, 1);
    auto *label = new QLabel(caption, cell);
    label->setObjectName(labelName);
    label->setFixedWidth(100);
    // The width is fixed at 100 pixels, so a long caption breaks into a second line instead of
    // pushing the input aside.
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(label);
    // The label goes out as a plain QWidget; a caller that wants to set its text or format casts
    // it back to QLabel.
    if (labelOut)
        *labelOut = label;
    return cell;
}

// The input rule of a detail input: free text, an amount or a count.
enum class Input { Text, Amount, Count, Yuan };

QLineEdit *detailInput(QWidget *cell, const QString &name, const QString &placeholder, Input rule)
{
    auto *edit = new QLineEdit(cell);
    edit->setObjectName(name);
    edit->setPlaceholderText(placeholder);
    edit->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);"));
    // Input::Text matches none of the branches, so such an input takes whatever is typed.
    if (rule == Input::Amount)
        acceptDecimals(edit);
    else if (rule == Input::Count)
        acceptCounts(edit);
    else if (rule == Input::Yuan)
        elefield::acceptWholeYuan(edit);
    // The cell must come from detailCell: its row layout already holds the label, and the input
    // lands to the right of it. A widget without a layout would give a null pointer here.
    cell->layout()->addWidget(edit);
    return edit;
}

// Sets two cells side by side with equal stretch. When one of them is hidden, the layout skips it
// and the other takes the whole width, which is how the top row looks while its right cell is
// folded away.
QWidget *pairRow(QWidget *parent, const QString &name, QWidget *left, QWidget *right)
{
    auto *row = new QWidget(parent);
    row->setObjectName(name);
    row->setFixedHeight(40);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(left, 1);
    layout->addWidget(right, 1);
    return row;
}

// Both bounds get the same value, so the surrounding layout can neither stretch nor squeeze the
// view. Raising or lowering only one of them would leave the old height in force as the other
// limit.
void fixHeight(QWidget *view, int height)
{
    view->setMinimumHeight(height);
    view->setMaximumHeight(height);
}

} // namespace

// Hands out the shared list by reference, not a copy. comboboxIndex folds the view for exactly the
// ways it contains.
const QStringList &EleLoanWayWidget::noLoanWays()
{
    return noLoanPayWays;
}

EleLoanWayWidget::EleLoanWayWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EleLoanWayWidget"));
    resize(697, 90);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    QWidget *titleLabel = nullptr;
    QWidget *way = detailCell(this, QStringLiteral("widget_payWay"), QString(), QStringLiteral("titleLabel"), &titleLabel);
    // The caption comes from the shared helper, with a small item made up on the spot, so that the
    // required mark looks as it does in the other field views.
    static_cast<QLabel *>(titleLabel)->setText(elefield::caption(
        {{QStringLiteral("name"), QStringLiteral("付款方式")}, {QStringLiteral("required"), true}}));
    combo = new CustomComboBox(way);
    combo->setObjectName(QStringLiteral("comboBox"));
    combo->setStyleSheet(elefield::comboStyle());
    // These ways stand only until setData, which replaces them with the options of the item.
    combo->addItems({QStringLiteral("商业贷款"), QStringLiteral("一次性付款"), QStringLiteral("省直公积金"),
                     QStringLiteral("市直公积金"), QStringLiteral("组合贷款")});
    way->layout()->addWidget(combo);
    widget_loanMuch = detailCell(this, QStringLiteral("widget_loanMuch"), QStringLiteral("贷款金额(万元):"), QStringLiteral("titleLabel_2"));
    lineEdit_money = detailInput(widget_loanMuch, QStringLiteral("lineEdit_money"), QStringLiteral("请输入贷款金额(万元)"),
                                 Input::Amount);
    QWidget *date = detailCell(this, QStringLiteral("widget_loanDate"), QStringLiteral("抵押时间:"), QStringLiteral("titleLabel_4"));
    // A number of days: letters would print into the contract as they stand.
    lineEdit_payTime = detailInput(date, QStringLiteral("lineEdit_payTime"), QStringLiteral("请输入出证后几日办理抵押(天)"),
                                   Input::Count);
    QWidget *fee = detailCell(this, QStringLiteral("widget_serviceFee"), QStringLiteral("贷款服务费(元):"), QStringLiteral("titleLabel_3"));
    lineEdit_serviceFee = detailInput(fee, QStringLiteral("lineEdit_serviceFee"), QStringLiteral("请输入贷款服务费(元)"),
                                      Input::Yuan);
    column->addWidget(pairRow(this, QStringLiteral("widget_top"), way, widget_loanMuch));
    // The bottom row is kept as a member because it is hidden as a whole. Of the top row only the
    // loan amount cell is hidden, as the drop-down beside it must stay in reach.
    widget_bottom = pairRow(this, QStringLiteral("widget_bottom"), date, fee);
    column->addWidget(widget_bottom);
    fixHeight(this, 90);
    combo->makeComboEditable();
    combo->setComboItemHeight(40);
    // textActivated is sent when the user picks an entry, not when the code changes the current
    // text, so filling the list above and in setData does not run the slot.
    connect(combo, &QComboBox::textActivated, this, &EleLoanWayWidget::comboboxIndex);
}

void EleLoanWayWidget::comboboxIndex(const QString &text)
{
    if (noLoanWays().contains(text)) {
        widget_bottom->hide();
        widget_loanMuch->hide();
        // 40 is the height of the top row alone; the 90 of the other branch is two rows of 40 and
        // the column's spacing of 10.
        fixHeight(this, 40);
        // Hiding an input does not empty it, and getData reads all three whether they are seen or
        // not. Without the clearing, an amount typed for a loan would be saved along with a way
        // that has none.
        lineEdit_payTime->clear();
        lineEdit_money->clear();
        lineEdit_serviceFee->clear();
    } else {
        widget_bottom->show();
        widget_loanMuch->show();
        fixHeight(this, 90);
    }
}

void EleLoanWayWidget::setData(const QVariantMap &map)
{
    // The item is kept whole, since getData returns it with nothing but "content" replaced.
    item = map;
    const QStringList options = elefield::options(item);
    combo->clear();
    combo->addItems(options);
    combo->makeComboEditable();
    combo->setComboItemHeight(40);
    // A refilled list stands at its first entry without any signal, so the slot is called by hand
    // to fit the rows and height to that entry. An item without content stays in this state.
    comboboxIndex(options.first());
    const QString content = jsonfields::text(item.value(QStringLiteral("content")));
    if (content.isEmpty())
        return;
    const QVariantMap saved = CustomEleContractData_Model::jsonToMap(content);
    const QString way = jsonfields::text(saved.value(QStringLiteral("way")));
    combo->setCurrentText(way);
    comboboxIndex(way);
    // The inputs are filled after comboboxIndex, because that call may clear them. In the other
    // order a way without a loan would wipe the values just set.
    lineEdit_money->setText(jsonfields::text(saved.value(QStringLiteral("loan_much"))));
    lineEdit_payTime->setText(jsonfields::text(saved.value(QStringLiteral("loan_paytime"))));
    lineEdit_serviceFee->setText(jsonfields::text(saved.value(QStringLiteral("loan_serviceFee"))));
}

QVariantMap EleLoanWayWidget::getData()
{
    const QVariantMap value{{QStringLiteral("way"), combo->currentText()},
                            {QStringLiteral("loan_much"), lineEdit_money->text()},
                            {QStringLiteral("loan_paytime"), lineEdit_payTime->text()},
                            {QStringLiteral("loan_serviceFee"), lineEdit_serviceFee->text()}};
    // The values are stored as JSON text, not as a nested map, because setData reads "content"
    // back through jsonToMap.
    item.insert(QStringLiteral("content"), CustomEleContractData_Model::mapToJsonText(value));
    return item;
}

EleCarRoomView::EleCarRoomView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EleCarRoomView"));
    resize(711, 90);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    QWidget *title = nullptr;
    QWidget *have = detailCell(this, QStringLiteral("widget_5"), QStringLiteral("车库及其他:"), QStringLiteral("titleLabel"), &title);
    static_cast<QLabel *>(title)->setTextFormat(Qt::PlainText);
    comboBox_have = new CustomComboBox(have);
    comboBox_have->setObjectName(QStringLiteral("comboBox_have"));
    comboBox_have->setStyleSheet(elefield::comboStyle());
    // The order matters: comboboxIndex takes entry 0 as "no room" and any other index as "there is
    // one".
    comboBox_have->addItems({QStringLiteral("无"), QStringLiteral("有")});
    have->layout()->addWidget(comboBox_have);
    widget_zhuangHao = detailCell(this, QStringLiteral("widget_zhuangHao"), QStringLiteral("幢号:"), QStringLiteral("titleLabel_2"));
    lineEdit_zhuangHao = detailInput(widget_zhuangHao, QStringLiteral("lineEdit_zhuangHao"),
                                     QStringLiteral("请输入车库及其他的幢号"), Input::Text);
    QWidget *room = detailCell(this, QStringLiteral("widget_7"), QStringLiteral("室号:"), QStringLiteral("titleLabel_3"));
    lineEdit_roomHao = detailInput(room, QStringLiteral("lineEdit_roomHao"), QStringLiteral("请输入车库及其他的室号"), Input::Text);
    QWidget *size = detailCell(this, QStringLiteral("widget_10"), QStringLiteral("建筑面积(㎡):"), QStringLiteral("titleLabel_6"));
    lineEdit_size = detailInput(size, QStringLiteral("lineEdit_size"), QStringLiteral("请输入车库及其他的建筑面积"),
                                Input::Amount);
    column->addWidget(pairRow(this, QStringLiteral("widget_top"), have, widget_zhuangHao));
    widget_middle = pairRow(this, QStringLiteral("widget_middle"), room, size);
    column->addWidget(widget_middle);
    comboBox_have->makeComboEditable();
    comboBox_have->setComboItemHeight(40);
    // The list starts at its first entry, "无", and no signal is sent for it, so the folded state
    // is set here by hand.
    widget_zhuangHao->hide();
    widget_middle->hide();
    fixHeight(this, 40);
    // In Qt 5 activated exists with an int and with a text argument; QOverload picks the one that
    // fits the slot.
    connect(comboBox_have, QOverload<int>::of(&QComboBox::activated), this, &EleCarRoomView::comboboxIndex);
}

void EleCarRoomView::comboboxIndex(int index)
{
    // Index 1 shows both parts at 90 pixels, index 0 folds the view to 40. The inputs keep their
    // text while hidden, so going back to "有" brings the typed values up again; getData leaves
    // them out in the meantime.
    const bool shown = index != 0;
    widget_zhuangHao->setVisible(shown);
    widget_middle->setVisible(shown);
    fixHeight(this, shown ? 90 : 40);
}

void EleCarRoomView::setData(const QVariantMap &map)
{
    item = map;
    const QString content = jsonfields::text(item.value(QStringLiteral("content")));
    if (content.isEmpty())
        return;
    const QVariantMap saved = CustomEleContractData_Model::jsonToMap(content);
    const QString car = jsonfields::text(saved.value(QStringLiteral("car")));
    comboBox_have->setCurrentText(car);
    // The saved text, not an index, decides here. The call with 1 stands in for the user's pick,
    // which setCurrentText does not report.
    if (car == QStringLiteral("有")) {
        comboboxIndex(1);
        lineEdit_zhuangHao->setText(jsonfields::text(saved.value(QStringLiteral("car_zhuanghao"))));
        lineEdit_roomHao->setText(jsonfields::text(saved.value(QStringLiteral("car_roomhao"))));
        lineEdit_size->setText(jsonfields::text(saved.value(QStringLiteral("car_size"))));
    }
}

QVariantMap EleCarRoomView::getData()
{
    const QString car = comboBox_have->currentText();
    // With "无" the saved object holds the key "car" and nothing else, whatever text the hidden
    // inputs still have.
    QVariantMap value{{QStringLiteral("car"), car}};
    if (car == QStringLiteral("有")) {
        value.insert(QStringLiteral("car_zhuanghao"), lineEdit_zhuangHao->text());
        value.insert(QStringLiteral("car_roomhao"), lineEdit_roomHao->text());
        // The use and the structure have no input in the view: the same two texts are written for
        // each room, and setData does not read them back.
        value.insert(QStringLiteral("car_use"), QStringLiteral("车库"));
        value.insert(QStringLiteral("car_struct"), QStringLiteral("钢筋混凝土结构"));
        value.insert(QStringLiteral("car_size"), lineEdit_size->text());
    }
    item.insert(QStringLiteral("content"), CustomEleContractData_Model::mapToJsonText(value));
    return item;
}
