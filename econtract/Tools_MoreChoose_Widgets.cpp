/*
 * Shows the rows of a choice group and edits them in three forms: fixed text (kind 0), typed input
 * (kind 2) and a date with a delay in days (kind 5). A form's setData stores the whole record and
 * fills the controls; a click on submit copies that record, writes the kind, the title and the
 * form's own fields into the copy, and emits it. A record without a key gets one from makeToolKey
 * at that moment. Each form's constructor adds its rows first and calls finishForm after them,
 * which puts the submit button at the bottom.
 */
#include "econtract/Tools_MoreChoose_Widgets.h"
#include "widgets/controls/LiteralText.h"

#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "core/FieldRules.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

QString makeToolKey(QObject *parent)
{
    auto *table = new UserMessage_DataSqlTable(parent);
    const UserMessage_DataSqlTable::UserMessageData user = table->getUserMessage();
    // The user data was copied out above, so the table can go once the event loop runs again,
    // without waiting for the parent's end.
    table->deleteLater();
    // A template finds a row's value by its key, and an author adds rows and
    // saves the group within one second: every key handed out carries a
    // second of its own, the next free one when this one is taken.
    static qint64 lastSecond = 0;
    // If the last key used second 1000 and the clock still says 1000, this one gets 1001, and a
    // third gets 1002. The numbers keep rising by one until the clock overtakes them, also when
    // the clock is set back.
    lastSecond = qMax(QDateTime::currentSecsSinceEpoch(), lastSecond + 1);
    return QStringLiteral("%1_%2_%3").arg(user.companyid.toString()).arg(user.userinfo.userid.toString()).arg(lastSecond);
}

// ------------------------------------------------------------------ row

Tools_MoreChoose_ItemView::Tools_MoreChoose_ItemView(QWidget *parent) : QWidget(parent)
{
    setMaximumHeight(35);
    // A plain QWidget subclass paints the background of its style sheet only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("Tools_MoreChoose_ItemView{background:white;border:none;}"
                                 "QPushButton{border:none;background:transparent;text-align:left;}"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 0, 5, 0);
    pushButton_title = new QPushButton(this);
    pushButton_title->setObjectName(QStringLiteral("pushButton_title"));
    pushButton_title->setCursor(Qt::PointingHandCursor);
    pushButton_delete = new QPushButton(this);
    pushButton_delete->setObjectName(QStringLiteral("pushButton_delete"));
    pushButton_delete->setIcon(QIcon(QStringLiteral(":/res/delete_customer.png")));
    pushButton_delete->setMinimumSize(30, 30);
    pushButton_delete->setCursor(Qt::PointingHandCursor);
    layout->addWidget(pushButton_title, 1);
    layout->addWidget(pushButton_delete);
    // The row does nothing itself on a click: both buttons are passed on as signals, and the
    // receiver reads the record through getData.
    connect(pushButton_title, &QPushButton::clicked, this, &Tools_MoreChoose_ItemView::modifyItem);
    connect(pushButton_delete, &QPushButton::clicked, this, &Tools_MoreChoose_ItemView::deleteItem);
}

// The tag is only for display: the record keeps the bare name, so getData returns it as it was
// given. The types tested are the kinds of the three editors, and a row of another type shows its
// name alone.
void Tools_MoreChoose_ItemView::setData(const CustomEleContractData_Model::AddContent &content)
{
    record = content;
    QString tag;
    if (content.type == 0)
        tag = QStringLiteral("【固定项】");
    else if (content.type == 2)
        tag = QStringLiteral("【输入项】");
    else if (content.type == 5)
        tag = QStringLiteral("【时间选择项】");
    setLiteralText(pushButton_title, content.name + tag);
}

// -------------------------------------------------------------- editors

Tools_MoreChoose_EditorBase::Tools_MoreChoose_EditorBase(int kind, QWidget *parent) : QWidget(parent), kindCode(kind)
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("Tools_MoreChoose_EditorBase,QWidget{font:14px \"微软雅黑\";}"
                                 "QRadioButton{min-height:40px;}"
                                 "#pushButton_submit{background:rgb(12,145,235);color:white;font:16px \"微软雅黑\";"
                                 "border-radius:20px;min-height:40px;}"));
    auto *form = new QFormLayout(this);
    form->setContentsMargins(30, 20, 30, 20);
    form->setVerticalSpacing(6);
    lineEdit_name = new QLineEdit(this);
    lineEdit_name->setObjectName(QStringLiteral("lineEdit_name"));
    lineEdit_name->setPlaceholderText(QStringLiteral("请输入标题名"));
    lineEdit_name->setMinimumHeight(34);
    addRow(QStringLiteral("标题   "), lineEdit_name);
    // Created here but not yet in the form, because the rows of the derived class have to come
    // above it.
    pushButton_submit = new QPushButton(QStringLiteral("提交"), this);
    pushButton_submit->setObjectName(QStringLiteral("pushButton_submit"));
    pushButton_submit->setCursor(Qt::PointingHandCursor);
    connect(pushButton_submit, &QPushButton::clicked, this, &Tools_MoreChoose_EditorBase::sureButtonClick);
}

void Tools_MoreChoose_EditorBase::addRow(const QString &label, QWidget *field)
{
    // The cast holds because the constructor installed a QFormLayout; another kind of layout there
    // would break this method and finishForm.
    static_cast<QFormLayout *>(layout())->addRow(label, field);
}

// Call it once, after the last addRow. Without a label the button spans both columns.
void Tools_MoreChoose_EditorBase::finishForm()
{
    static_cast<QFormLayout *>(layout())->addRow(pushButton_submit);
}

// Nothing is emitted while the title is blank. Otherwise the title goes out as typed, and the
// stored record itself is left unchanged.
void Tools_MoreChoose_EditorBase::sureButtonClick()
{
    const QString name = lineEdit_name->text();
    if (fieldrules::isBlank(name)) {
        warnAt(lineEdit_name, QStringLiteral("请填写标题"));
        return;
    }
    // Starting from the stored record carries along the fields this form does not show.
    CustomEleContractData_Model::AddContent content = record;
    content.type = kindCode;
    content.name = name;
    // Has to follow the copy, which would otherwise overwrite the form's values. The fixed kind
    // has no fields of its own and uses the empty base version.
    fillOwnFields(content);
    // An edited row keeps its key, so templates that already refer to it still find its value.
    if (content.key.isEmpty())
        content.key = makeToolKey(this);
    emit submit(content);
}

Tools_MoreChoose_NoInput_Widget::Tools_MoreChoose_NoInput_Widget(QWidget *parent) : Tools_MoreChoose_EditorBase(0, parent)
{
    // There are no rows besides the title, so the form is closed at once.
    finishForm();
}

void Tools_MoreChoose_NoInput_Widget::setData(const CustomEleContractData_Model::AddContent &content)
{
    record = content;
    lineEdit_name->setText(content.name);
}

namespace {

// Puts two or more radio buttons in a box of their own with their own group, so a choice in one
// set does not clear another: picking the money option leaves the unit alone. The box takes
// ownership of the buttons and the group.
QWidget *radioPair(QWidget *parent, const QList<QRadioButton *> &buttons)
{
    auto *box = new QWidget(parent);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *group = new QButtonGroup(box);
    for (QRadioButton *button : buttons) {
        button->setParent(box);
        button->setCursor(Qt::PointingHandCursor);
        group->addButton(button);
        layout->addWidget(button);
    }
    layout->addStretch(1);
    return box;
}

// The button has no parent yet; it must be handed to radioPair, which gives it one.
QRadioButton *namedRadio(const QString &name, const QString &text)
{
    auto *button = new QRadioButton(text);
    button->setObjectName(name);
    return button;
}

} // namespace

Tools_MoreChoose_InputTextEdit_Widget::Tools_MoreChoose_InputTextEdit_Widget(QWidget *parent)
    : Tools_MoreChoose_EditorBase(2, parent)
{
    lineEdit_plaholder = new QLineEdit(this);
    lineEdit_plaholder->setObjectName(QStringLiteral("lineEdit_plaholder"));
    lineEdit_plaholder->setPlaceholderText(QStringLiteral("请输入输入框内提示语"));
    lineEdit_plaholder->setMinimumHeight(34);
    addRow(QStringLiteral("输入框提示语   "), lineEdit_plaholder);
    radioButton_money_false = namedRadio(QStringLiteral("radioButton_money_false"), QStringLiteral("否"));
    radioButton_money_ture = namedRadio(QStringLiteral("radioButton_money_ture"), QStringLiteral("是"));
    addRow(QStringLiteral("是否金钱   "), radioPair(this, {radioButton_money_false, radioButton_money_ture}));
    radioButton_unit_yuan = namedRadio(QStringLiteral("radioButton_unit_yuan"), QStringLiteral("元"));
    radioButton_unit_wan = namedRadio(QStringLiteral("radioButton_unit_wan"), QStringLiteral("万元"));
    // Label and buttons share one widget, so a single call shows or hides the whole unit row.
    widget_unit = new QWidget(this);
    widget_unit->setObjectName(QStringLiteral("widget_unit"));
    auto *unitLayout = new QHBoxLayout(widget_unit);
    unitLayout->setContentsMargins(0, 0, 0, 0);
    unitLayout->addWidget(new QLabel(QStringLiteral("金钱单位   "), widget_unit));
    unitLayout->addWidget(radioPair(widget_unit, {radioButton_unit_yuan, radioButton_unit_wan}), 1);
    static_cast<QFormLayout *>(layout())->addRow(widget_unit);
    radioButton_input_none = namedRadio(QStringLiteral("radioButton_input_none"), QStringLiteral("无限制"));
    radioButton_input_int = namedRadio(QStringLiteral("radioButton_input_int"), QStringLiteral("整数"));
    radioButton_input_double = namedRadio(QStringLiteral("radioButton_input_double"), QStringLiteral("整数和小数"));
    addRow(QStringLiteral("输入限制   "), radioPair(this, {radioButton_input_none, radioButton_input_int, radioButton_input_double}));
    finishForm();
    radioButton_money_false->setChecked(true);
    radioButton_unit_yuan->setChecked(true);
    radioButton_input_none->setChecked(true);
    // setChecked does not send clicked, so moneySwitch has not run and the row must be hidden here
    // to match the unchecked money option.
    widget_unit->hide();
    connect(radioButton_money_ture, &QRadioButton::clicked, this, &Tools_MoreChoose_InputTextEdit_Widget::moneySwitch);
    connect(radioButton_money_false, &QRadioButton::clicked, this, &Tools_MoreChoose_InputTextEdit_Widget::moneySwitch);
}

void Tools_MoreChoose_InputTextEdit_Widget::moneySwitch()
{
    widget_unit->setVisible(radioButton_money_ture->isChecked());
}

void Tools_MoreChoose_InputTextEdit_Widget::setData(const CustomEleContractData_Model::AddContent &content)
{
    record = content;
    lineEdit_name->setText(content.name);
    lineEdit_plaholder->setText(content.placehoder);
    // Set directly for the same reason: checking the buttons from code does not call moneySwitch.
    widget_unit->setVisible(content.money);
    (content.money ? radioButton_money_ture : radioButton_money_false)->setChecked(true);
    // A text other than "int" and "double" counts as no limit, and is submitted again as an empty
    // string.
    if (content.input == QStringLiteral("int"))
        radioButton_input_int->setChecked(true);
    else if (content.input == QStringLiteral("double"))
        radioButton_input_double->setChecked(true);
    else
        radioButton_input_none->setChecked(true);
    (content.unit == 10000 ? radioButton_unit_wan : radioButton_unit_yuan)->setChecked(true);
}

void Tools_MoreChoose_InputTextEdit_Widget::fillOwnFields(CustomEleContractData_Model::AddContent &content) const
{
    content.placehoder = lineEdit_plaholder->text();
    content.money = radioButton_money_ture->isChecked();
    // The unit button keeps its state while the row is hidden, so the row is asked too: with 10000
    // chosen and money then switched off, the unit is 1, and switching money on again brings the
    // choice back. isHidden is used because isVisible is also false while the window around the
    // form is not shown.
    content.unit = !widget_unit->isHidden() && radioButton_unit_wan->isChecked() ? 10000 : 1;
    content.input = radioButton_input_int->isChecked()      ? QStringLiteral("int")
                    : radioButton_input_double->isChecked() ? QStringLiteral("double")
                                                            : QString();
}

Tools_MoreChoose_DateChoose_Widget::Tools_MoreChoose_DateChoose_Widget(QWidget *parent) : Tools_MoreChoose_EditorBase(5, parent)
{
    lineEdit_days = new QLineEdit(this);
    lineEdit_days->setObjectName(QStringLiteral("lineEdit_days"));
    lineEdit_days->setPlaceholderText(QStringLiteral("请输入默认延后天数"));
    lineEdit_days->setMinimumHeight(34);
    addRow(QStringLiteral("延后天数   "), lineEdit_days);
    finishForm();
}

// The days are shown as stored; they are checked only on submission.
void Tools_MoreChoose_DateChoose_Widget::setData(const CustomEleContractData_Model::AddContent &content)
{
    record = content;
    lineEdit_name->setText(content.name);
    lineEdit_days->setText(content.default_data);
}

void Tools_MoreChoose_DateChoose_Widget::fillOwnFields(CustomEleContractData_Model::AddContent &content) const
{
    bool ok = false;
    // Text that is not a whole number in int range counts as 0: an empty field, "abc" and "2.5"
    // all give "0". A valid number is written in plain form, so "007" becomes "7", and a negative
    // one is kept.
    const int days = lineEdit_days->text().toInt(&ok);
    content.default_data = QString::number(ok ? days : 0);
}
