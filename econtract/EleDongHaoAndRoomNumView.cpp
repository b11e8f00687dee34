/*
 * Two inputs share one form field, and their texts travel together as one JSON text in the field's
 * "content". setData stores the map, sets up both inputs and fills them from the saved text;
 * getData packs the inputs again and returns that stored map, so setData has to come first. Enter
 * leads from the first input to the second and from there to the enterClick signal.
 */
#include "econtract/EleDongHaoAndRoomNumView.h"

#include "econtract/CustomEleContractData_Model.h"
#include "econtract/EleFieldFrame.h"
#include "core/JsonFields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

// The input has no border of its own, since the box around both inputs draws the only frame.
QLineEdit *roomInput(QWidget *parent, const QString &name, const QString &placeholder)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(placeholder);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setStyleSheet(QStringLiteral("border:0px;background-color: white;color: rgb(60, 60, 60);"
                                       "font-family:\"微软雅黑\";font-weight:normal;"));
    return edit;
}

} // namespace

EleDongHaoAndRoomNumView::EleDongHaoAndRoomNumView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EleDongHaoAndRoomNumView"));
    QHBoxLayout *row = elefield::buildFrame(this, 40);
    titleLabel = elefield::addCaptionLabel(row);
    auto *box = new QWidget(row->parentWidget());
    box->setObjectName(QStringLiteral("widget"));
    // buildFrame gives its inner widget the name "widget" too, but a style sheet reaches only the
    // widget it is set on and its children, so just this box gets the border.
    box->setStyleSheet(QStringLiteral("QWidget#widget{border:1px solid rgb(221,221,221);}"));
    auto *boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(1, 1, 1, 1);
    boxRow->setSpacing(0);
    firstLineEdit = roomInput(box, QStringLiteral("firstLineEdit"), QStringLiteral("楼栋号"));
    auto *dash = new QLabel(QStringLiteral("-"), box);
    dash->setObjectName(QStringLiteral("label"));
    dash->setMinimumWidth(15);
    dash->setMaximumWidth(20);
    dash->setAlignment(Qt::AlignCenter);
    dash->setStyleSheet(QStringLiteral("background-color: rgb(238, 238, 238);border-radius:0px;"
                                       "border-left:1px solid rgb(221,221,221);border-right:1px solid rgb(221,221,221);"));
    secondLineEdit = roomInput(box, QStringLiteral("secondLineEdit"), QStringLiteral("房号/室号"));
    boxRow->addWidget(firstLineEdit);
    boxRow->addWidget(dash);
    boxRow->addWidget(secondLineEdit);
    row->addWidget(box);
    // Enter moves on: from the building to the room, then out of the field.
    connect(firstLineEdit, &QLineEdit::returnPressed, secondLineEdit, [this] { secondLineEdit->setFocus(); });
    // Signal to signal: the view passes the key on and leaves it to its owner to move on.
    // QLineEdit holds returnPressed back while a validator set on it does not accept the text.
    connect(secondLineEdit, &QLineEdit::returnPressed, this, &EleDongHaoAndRoomNumView::enterClick);
}

void EleDongHaoAndRoomNumView::setData(const QVariantMap &map)
{
    item = map;
    elefield::showCaption(titleLabel, item);
    firstLineEdit->setPlaceholderText(jsonfields::text(item.value(QStringLiteral("placehoder_1"))));
    secondLineEdit->setPlaceholderText(jsonfields::text(item.value(QStringLiteral("placehoder_2"))));
    // The field has a single "input" rule, which applies to both inputs alike.
    for (QLineEdit *edit : {firstLineEdit, secondLineEdit})
        elefield::applyInputRule(edit, jsonfields::text(item.value(QStringLiteral("input"))));
    const QString content = jsonfields::text(item.value(QStringLiteral("content")));
    // Returning here, or below when the saved text yields an empty map, leaves the texts already
    // in the inputs as they are.
    if (content.isEmpty())
        return;
    const QVariantMap saved = CustomEleContractData_Model::jsonToMap(content);
    if (saved.isEmpty())
        return;
    firstLineEdit->setText(jsonfields::text(saved.value(QStringLiteral("first_value"))));
    secondLineEdit->setText(jsonfields::text(saved.value(QStringLiteral("second_value"))));
}

QVariantMap EleDongHaoAndRoomNumView::getData()
{
    // Both keys are written even when nothing was typed, so the map turned into text is never
    // empty.
    const QVariantMap value{{QStringLiteral("first_value"), firstLineEdit->text()},
                            {QStringLiteral("second_value"), secondLineEdit->text()}};
    item.insert(QStringLiteral("content"), CustomEleContractData_Model::mapToJsonText(value));
    return item;
}
