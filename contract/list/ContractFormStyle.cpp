/*
 * Builds the shared parts of the contract forms: style sheet, captions, inputs, the
 * caption-and-field pair and the submit button. The builders hand back widgets owned by the given
 * parent, and group then takes its two parts over as its own children.
 */
#include "contract/list/ContractFormStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace contractform {

QString formStyle(const QString &objectName)
{
    return QStringLiteral("#%1{background:white;}"
                          "QLabel{font: 13px \"微软雅黑\";color: rgb(60,60,60);}"
                          "QLineEdit{border:1px solid rgb(221,221,221);font: 13px \"微软雅黑\";color: rgb(60,60,60);"
                          "padding-left:4px;}")
        .arg(objectName);
}

QLabel *fieldLabel(const QString &text, bool required, QWidget *parent)
{
    auto *label = new QLabel(parent);
    if (required) {
        // Rich text is needed for the red star, so the caption is escaped. The other branch sets
        // plain text, where a "<" shows as it is.
        label->setTextFormat(Qt::RichText);
        label->setText(QStringLiteral("<span style=\"font-size:13px;\">%1</span>"
                                      "<span style=\"font-size:11pt;color:#ff0000;\">*</span>")
                           .arg(text.toHtmlEscaped()));
    } else {
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
    }
    // 90 pixels, or wider where the caption needs it: a cut-off star would
    // make a required field look optional.
    label->ensurePolished();
    label->setFixedWidth(qMax(90, label->sizeHint().width()));
    return label;
}

QLineEdit *lineEdit(const QString &objectName, const QString &placeholder, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setPlaceholderText(placeholder);
    edit->setMaximumHeight(35);
    edit->setMinimumHeight(30);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    return edit;
}

// Label and field change their parent to the new box, whatever they were created under. The field
// alone stretches, so the label keeps its fixed width.
QWidget *group(const QString &objectName, QLabel *label, QWidget *field, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(objectName);
    auto *layout = new QHBoxLayout(box);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    label->setParent(box);
    field->setParent(box);
    layout->addWidget(label);
    layout->addWidget(field, 1);
    return box;
}

QPushButton *submitButton(QWidget *parent)
{
    auto *button = new QPushButton(QStringLiteral("提交"), parent);
    button->setObjectName(QStringLiteral("submitButton"));
    button->setFixedHeight(40);
    button->setMaximumWidth(210);
    button->setMinimumWidth(210);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton{color:white;font-size:16px;background: rgb(12,145,235);"
                                         "border:0px;border-radius:20px;}"));
    return button;
}

// The position is relative to the picker's parent. A picker 300 wide in a form 762 wide lands at x
// = 231; one wider than the form starts at 0, so its left edge stays visible. Raising puts it
// above its siblings.
void showCentred(QWidget *picker, QWidget *form)
{
    picker->move(qMax(0, (form->width() - picker->width()) / 2), qMax(0, (form->height() - picker->height()) / 2));
    picker->show();
    picker->raise();
}

} // namespace contractform
