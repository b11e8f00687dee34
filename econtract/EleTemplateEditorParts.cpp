/*
 * Provides two helper widgets for editing contract templates. The debug window links its two text
 * panes one way: a change in the after pane is converted and written to the before pane, and the
 * button emits the before text through changeHTML. The style form keeps a copy of one template
 * field in record; openModify fills the inputs from it, submit emits that copy with the typed
 * values put in, and modify emits the copy as it was opened.
 */
#include "econtract/EleTemplateEditorParts.h"

#include "econtract/PrintCommonObject.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

EleContractTemplateDebugWidget::EleContractTemplateDebugWidget(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("模板调试"));
    resize(1000, 600);
    auto *layout = new QVBoxLayout(this);
    auto *panes = new QHBoxLayout;
    before = new QPlainTextEdit(this);
    before->setObjectName(QStringLiteral("beforePane"));
    after = new QPlainTextEdit(this);
    after->setObjectName(QStringLiteral("afterPane"));
    panes->addWidget(before);
    panes->addWidget(after);
    layout->addLayout(panes, 1);
    auto *button = new QPushButton(QStringLiteral("应用到模板"), this);
    button->setObjectName(QStringLiteral("pushButton_apply"));
    layout->addWidget(button);
    // A change in the before pane is not carried back, so the two panes cannot trigger each other;
    // text edited there by hand is replaced at the next change in the after pane.
    connect(after, &QPlainTextEdit::textChanged, this,
            [this] { before->setPlainText(PrintCommonObject::changeEditHtmlToReal(after->toPlainText())); });
    connect(button, &QPushButton::clicked, this, [this] { emit changeHTML(before->toPlainText()); });
}

// Call this after setAfterHTML when the given text is to stay: a change in the after pane makes
// the constructor's handler overwrite the before pane with its own conversion.
void EleContractTemplateDebugWidget::setBeforeHTML(const QString &html)
{
    before->setPlainText(html);
}

void EleContractTemplateDebugWidget::setAfterHTML(const QString &html)
{
    after->setPlainText(html);
}

EleTemplate_HTMLStyle_Widget::EleTemplate_HTMLStyle_Widget(QWidget *parent) : QWidget(parent)
{
    // A QWidget subclass paints its style sheet background only with this attribute. The sheet
    // selects by class name and object name, so renaming the class or the two buttons drops their
    // look.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("EleTemplate_HTMLStyle_Widget{background:white;} QWidget{font:14px \"微软雅黑\";}"
                                 "QLineEdit{min-height:30px;}"
                                 "#pushButton_submit{background:rgb(12,145,235);color:white;border-radius:18px;min-height:36px;}"
                                 "#pushButton_modify{background:white;color:rgb(12,145,235);border:1px solid rgb(12,145,235);"
                                 "border-radius:18px;min-height:36px;}"));
    auto *form = new QFormLayout(this);
    form->setContentsMargins(30, 20, 30, 20);
    // edit is a reference to the member pointer, so a call creates the input and also stores it in
    // the member. The object name doubles as the key by which field finds it.
    auto line = [this, form](QLineEdit *&edit, const QString &name, const QString &label, const QString &hint) {
        edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setPlaceholderText(hint);
        form->addRow(label, edit);
    };
    line(lineEdit_name, QStringLiteral("lineEdit_name"), QStringLiteral("自定义标题   "), QStringLiteral("不填写则使用组件名称"));
    line(lineEdit_replace, QStringLiteral("lineEdit_replace"), QStringLiteral("空值替换   "), QStringLiteral("值为空时打印的内容"));
    line(lineEdit_compare, QStringLiteral("lineEdit_compare"), QStringLiteral("比较值   "), QStringLiteral("多个值以#cp#分隔"));
    line(lineEdit_check, QStringLiteral("lineEdit_check"), QStringLiteral("相等时替换   "), QString());
    line(lineEdit_uncheck, QStringLiteral("lineEdit_uncheck"), QStringLiteral("不等时替换   "), QString());
    line(lineEdit_before, QStringLiteral("lineEdit_before"), QStringLiteral("前缀   "), QString());
    line(lineEdit_extra, QStringLiteral("lineEdit_extra"), QStringLiteral("后缀   "), QString());
    checkBox_three_four = new QCheckBox(QStringLiteral("只显示前三位和后四位"), this);
    checkBox_three_four->setObjectName(QStringLiteral("checkBox_three_four"));
    form->addRow(QStringLiteral("隐藏   "), checkBox_three_four);
    auto *buttons = new QHBoxLayout;
    pushButton_modify = new QPushButton(QStringLiteral("修改组件"), this);
    pushButton_modify->setObjectName(QStringLiteral("pushButton_modify"));
    pushButton_submit = new QPushButton(QStringLiteral("提交"), this);
    pushButton_submit->setObjectName(QStringLiteral("pushButton_submit"));
    buttons->addWidget(pushButton_modify);
    buttons->addWidget(pushButton_submit);
    form->addRow(buttons);
    connect(pushButton_submit, &QPushButton::clicked, this, [this] { emit backModifyModel(edited()); });
    // Sends record as openModify received it; text typed since then is not included.
    connect(pushButton_modify, &QPushButton::clicked, this, [this] { emit modifyToolData(record); });
}

// Searches the children by object name and returns nullptr when no line edit has that name.
QLineEdit *EleTemplate_HTMLStyle_Widget::field(const QString &name) const
{
    return findChild<QLineEdit *>(name);
}

void EleTemplate_HTMLStyle_Widget::openModify(const CustomEleContractData_Model::Data &model)
{
    record = model;
    lineEdit_name->setText(model.name);
    lineEdit_replace->setText(model.replace);
    lineEdit_compare->setText(model.compare);
    lineEdit_check->setText(model.check_style);
    lineEdit_uncheck->setText(model.uncheck_style);
    lineEdit_before->setText(model.before_extra);
    lineEdit_extra->setText(model.extra);
    checkBox_three_four->setChecked(model.three_four);
}

// Starts from a copy of record, so members without an input here keep the values openModify
// received. record itself stays unchanged, even after a submit.
CustomEleContractData_Model::Data EleTemplate_HTMLStyle_Widget::edited() const
{
    CustomEleContractData_Model::Data out = record;
    out.name = lineEdit_name->text();
    out.replace = lineEdit_replace->text();
    out.compare = lineEdit_compare->text();
    out.check_style = lineEdit_check->text();
    out.uncheck_style = lineEdit_uncheck->text();
    out.before_extra = lineEdit_before->text();
    out.extra = lineEdit_extra->text();
    out.three_four = checkBox_three_four->isChecked();
    return out;
}
