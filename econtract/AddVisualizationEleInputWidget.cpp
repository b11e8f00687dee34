#include "econtract/AddVisualizationEleInputWidget.h"
#include "ui_AddVisualizationEleInputWidget.h"

#include "econtract/AddElectronicContractWidget.h"
#include "econtract/EleAreaViews.h"
#include "econtract/EleChoiceViews.h"
#include "econtract/EleComboboxAndWindowsView.h"
#include "econtract/EleDateViews.h"
#include "econtract/EleDongHaoAndRoomNumView.h"
#include "econtract/EleMoreChooseWidget.h"
#include "econtract/EleTextViews.h"
#include "econtract/PrintCommonObject.h"
#include "core/JsonFields.h"
#include "widgets/keyboard/ReturnPresses.h"
#include "widgets/keyboard/TabChain.h"

#include <QAbstractButton>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The raw content of the view shown and which collection rule it follows.
enum class ViewKind { None, Line, Combo, TwoPart, Date, ComboSub, Text, Choice };

ViewKind contentOfView(QWidget *view, QString *content, QString *refusedAmount = nullptr)
{
    QVariantMap item;
    ViewKind kind = ViewKind::None;
    if (auto *line = qobject_cast<EleLineEditView *>(view)) {
        item = line->getData();
        kind = ViewKind::Line;
    } else if (auto *combo = qobject_cast<EleComboboxView *>(view)) {
        item = combo->getData();
        kind = ViewKind::Combo;
    } else if (auto *area = qobject_cast<ElePianQuChooseWidget *>(view)) {
        item = area->getChooseValue();
        kind = ViewKind::TwoPart;
    } else if (auto *room = qobject_cast<EleDongHaoAndRoomNumView *>(view)) {
        item = room->getData();
        kind = ViewKind::TwoPart;
    } else if (auto *date = qobject_cast<EleDateChooseView *>(view)) {
        item = date->getData();
        kind = ViewKind::Date;
    } else if (auto *sub = qobject_cast<EleComboboxAndWindowsView *>(view)) {
        item = sub->getData();
        kind = ViewKind::ComboSub;
    } else if (auto *text = qobject_cast<EleTextEditView *>(view)) {
        item = text->getData();
        kind = ViewKind::Text;
    } else if (auto *choice = qobject_cast<EleMoreChooseWidget *>(view)) {
        item = choice->getValue();
        kind = ViewKind::Choice;
    }
    *content = jsonfields::text(item.value(QStringLiteral("content")));
    if (refusedAmount)
        *refusedAmount = jsonfields::text(item.value(QStringLiteral("refused_amount")));
    return kind;
}

// The amount forms of a money value: in 万 and in capital numerals.
void writeMoneyForms(QVariantMap &map, const QString &key, const QString &yuan)
{
    map[key + QStringLiteral("_wan")] = PrintCommonObject::yuanToWan(yuan);
    map[key + QStringLiteral("_word")] = PrintCommonObject::coreTranslateInteger(yuan);
}

} // namespace

addVisualizationEleInputWidget::addVisualizationEleInputWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::addVisualizationEleInputWidget>())
{
    ui->setupUi(this);
    // Return carries on from every kind of field, a date's button too.
    takeReturnFromParts(this);
    titleLabel = ui->titleLabel;
    verticalLayout_content = ui->verticalLayout_content;
    pushButton_last = ui->pushButton_last;
    pushButton_next = ui->pushButton_next;
    pushButton_continue = ui->pushButton_continue;
    pushButton_sure = ui->pushButton_sure;
    closeBtn = ui->closeBtn;

    connect(closeBtn, &QPushButton::clicked, this, &addVisualizationEleInputWidget::closeWidget);
    connect(pushButton_last, &QPushButton::clicked, this, &addVisualizationEleInputWidget::lastInput);
    connect(pushButton_next, &QPushButton::clicked, this, &addVisualizationEleInputWidget::nextInput);
    connect(pushButton_continue, &QPushButton::clicked, this, &addVisualizationEleInputWidget::nextInput);
    connect(pushButton_sure, &QPushButton::clicked, this, &addVisualizationEleInputWidget::sureInput);
}

addVisualizationEleInputWidget::~addVisualizationEleInputWidget() = default;

void addVisualizationEleInputWidget::setInputModes(QList<CustomEleContractData_Model::Data> list, int at,
                                                   QVariantMap intputMap, bool editing)
{
    if (at < 0 || at >= list.size())
        return;
    index = at;
    fields = list;
    values = intputMap;
    edit = editing;
    showInputView();
}

void addVisualizationEleInputWidget::showInputView()
{
    if (view) {
        verticalLayout_content->removeWidget(view);
        view->hide();
        view->deleteLater();
        view = nullptr;
    }
    titleLabel->setText(QStringLiteral("%1/%2").arg(index + 1).arg(fields.size()));
    if (index < 0 || index >= fields.size())
        return;
    const QVariantMap item = fields.at(index).addcontent.toMap();
    QWidget *shown = nullptr;
    EleLineEditView *line = nullptr;
    switch (fields.at(index).addcontent.type) {
    case 2:
        line = new EleLineEditView(this);
        connect(line, &EleLineEditView::enterClick, this, &addVisualizationEleInputWidget::continueOnFieldReturn);
        line->setData(item);
        shown = line;
        break;
    case 3: {
        auto *v = new EleComboboxView(this);
        v->setData(item);
        shown = v;
        break;
    }
    case 5: {
        auto *v = new EleDateChooseView(this);
        v->setData(item, edit);
        shown = v;
        break;
    }
    case 8: {
        auto *v = new EleTextEditView(this);
        v->setData(item);
        shown = v;
        break;
    }
    case 14: {
        // The view looks an option's sub-field up by its key in the item
        // map; a visual field keeps its sub-fields in type_1.
        QVariantMap withSubFields = item;
        const QVariantMap subFields = fields.at(index).addcontent.type_1;
        for (auto it = subFields.cbegin(); it != subFields.cend(); ++it) {
            if (!withSubFields.contains(it.key()))
                withSubFields.insert(it.key(), it.value());
        }
        auto *v = new EleComboboxAndWindowsView(this);
        v->setData(withSubFields);
        shown = v;
        break;
    }
    case 17: {
        auto *v = new EleDongHaoAndRoomNumView(this);
        connect(v, &EleDongHaoAndRoomNumView::enterClick, this, &addVisualizationEleInputWidget::continueOnFieldReturn);
        v->setData(item);
        shown = v;
        break;
    }
    case 18: {
        auto *v = new ElePianQuChooseWidget(this);
        v->setChooseData(item);
        shown = v;
        break;
    }
    case 19: {
        auto *v = new EleMoreChooseWidget(this);
        v->setData(item, edit);
        shown = v;
        break;
    }
    default:
        break;
    }
    if (!shown)
        return;
    verticalLayout_content->addWidget(shown);
    // Shown at once, not when the layout comes to it: a refusal on 保存 hands
    // the keyboard to the field as the panel opens.
    shown->show();
    // Made after the panel's buttons, the field would come last in the Tab
    // chain (Tab from it went round to <): it stands between the arrows and
    // 继续, as it shows.
    chainWhereItStands(shown);
    view = shown;
    if (line) {
        line->focusInput();
        return;
    }
    // The keyboard goes to the field shown, or, where it takes no keys (a
    // caption box), to 继续 so that Return carries on as its caption says.
    QWidget *first = nullptr;
    for (QWidget *child : shown->findChildren<QWidget *>()) {
        if (child->isVisibleTo(shown) && child->isEnabled() && (child->focusPolicy() & Qt::TabFocus)) {
            first = child;
            break;
        }
    }
    (first ? first : static_cast<QWidget *>(pushButton_continue))->setFocus(Qt::OtherFocusReason);
}

void addVisualizationEleInputWidget::continueOnFieldReturn()
{
    // The field's line edit leaves its Return to its parents, so the same
    // key reaches keyPressEvent next; the mark lives until then only.
    fieldStepped = true;
    QTimer::singleShot(0, this, [this] { fieldStepped = false; });
    nextInput();
}

void addVisualizationEleInputWidget::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Return reaches the panel from every field that does not use it itself
    // (a multi-line text keeps it for its new lines): it continues, as
    // "继续(Enter)" says. The line and room fields have acted on their own
    // Return already.
    event->accept();
    if (event->isAutoRepeat())
        return;
    // The line field's own Return moved on already (this is that key, come
    // up from the field); the line and room fields answer Return in their
    // boxes themselves.
    if (fieldStepped) {
        fieldStepped = false;
        return;
    }
    QWidget *focused = focusWidget();
    if ((qobject_cast<EleLineEditView *>(view) || qobject_cast<EleDongHaoAndRoomNumView *>(view))
        && qobject_cast<QLineEdit *>(focused))
        return;
    // A button of the panel itself (<, >, 继续, 确定, the close button) is
    // pressed; one of the field (the date box) opens with Space, as Return
    // carries on from the field.
    auto *button = qobject_cast<QAbstractButton *>(focused);
    if (button && isAncestorOf(button) && !(view && view->isAncestorOf(button))) {
        button->click();
        return;
    }
    nextInput();
}

void addVisualizationEleInputWidget::getInputValue()
{
    if (!view || index < 0 || index >= fields.size())
        return;
    CustomEleContractData_Model::AddContent tool = fields.at(index).addcontent;
    QString content;
    QString refusedAmount;
    const ViewKind kind = contentOfView(view, &content, &refusedAmount);
    if (kind == ViewKind::None)
        return;
    QVariantMap &map = values;
    const QString editKey = tool.key + QStringLiteral("_editdata");
    const QVariantMap parts = CustomEleContractData_Model::jsonToMap(content);
    // The input map holds the contract's stored values: what the field writes
    // only with some values (the sub-field of another option, a choice's own
    // key) is emptied first, as the fill-in form's save does, so that it does
    // not print from the stored map.
    QVariantMap definition = tool.toMap();
    for (auto it = tool.type_1.cbegin(); it != tool.type_1.cend(); ++it) {
        if (!definition.contains(it.key()))
            definition.insert(it.key(), it.value());
    }
    for (const QString &key : AddElectronicContractWidget::keysWrittenOnlyAtTimes(definition))
        map[key] = QString();
    switch (kind) {
    case ViewKind::Line: {
        map[editKey] = content;
        const QString value = tool.unit == 10000 ? AddElectronicContractWidget::wanToYuan(content) : content;
        map[tool.key] = value;
        if (tool.money)
            writeMoneyForms(map, tool.key, value);
        break;
    }
    case ViewKind::Combo:
        map[editKey] = content;
        if (tool.last_add) {
            map[tool.key + QStringLiteral("_add")] = jsonfields::text(parts.value(QStringLiteral("extra_add")));
            map[tool.key + QStringLiteral("_choose_fill")] = jsonfields::text(parts.value(QStringLiteral("choose_fill")));
        }
        map[tool.key] = jsonfields::text(parts.value(QStringLiteral("normal")));
        break;
    case ViewKind::TwoPart:
        map[tool.key_1 + QStringLiteral("_") + tool.key_2 + QStringLiteral("_editdata")] = content;
        map[tool.key_1] = qobject_cast<EleDongHaoAndRoomNumView *>(view)
                              ? PrintCommonObject::buildingText(jsonfields::text(parts.value(QStringLiteral("first_value"))))
                              : jsonfields::text(parts.value(QStringLiteral("first_value")));
        map[tool.key_2] = jsonfields::text(parts.value(QStringLiteral("second_value")));
        break;
    case ViewKind::Date: {
        map[editKey] = content;
        const QDate date = QDate::fromString(content, QStringLiteral("yyyy-MM-dd"));
        map[tool.key + QStringLiteral("_word")] = date.isValid() ? date.toString(QStringLiteral("yyyy年MM月dd日")) : QString();
        map[tool.key] = content;
        break;
    }
    case ViewKind::ComboSub: {
        map[editKey] = content;
        map[tool.key] = jsonfields::text(parts.value(QStringLiteral("value")));
        const QVariantMap sub = jsonfields::record(tool.type_1.value(jsonfields::text(parts.value(QStringLiteral("son_key")))));
        QString subValue = jsonfields::text(parts.value(QStringLiteral("son_value")));
        if (jsonfields::number(sub.value(QStringLiteral("unit"))) == 10000)
            subValue = AddElectronicContractWidget::wanToYuan(subValue);
        const QString subKey = jsonfields::text(sub.value(QStringLiteral("key")));
        // An option without a sub-field writes nothing more: an entry without
        // a name is no print key (the fill-in form writes none either).
        if (subKey.isEmpty())
            break;
        map[subKey] = subValue;
        if (jsonfields::flag(sub.value(QStringLiteral("money"))))
            writeMoneyForms(map, subKey, subValue);
        break;
    }
    case ViewKind::Text:
        map[editKey] = content;
        map[tool.key] = content;
        break;
    case ViewKind::Choice:
        map[editKey] = content;
        for (auto it = parts.constBegin(); it != parts.constEnd(); ++it)
            map[it.key()] = jsonfields::text(it.value());
        break;
    case ViewKind::None:
        break;
    }
    tool.content = content;
    // A choice's amount typed in 万 that holds no number is stored as 0 by
    // its view; the save refuses it by name as it does one typed in yuan.
    tool.refusedAmount = refusedAmount;
    fields[index].addcontent = tool;
}

void addVisualizationEleInputWidget::nextInput()
{
    getInputValue();
    if (index + 1 < fields.size()) {
        ++index;
        showInputView();
        emit updateScrollIndex(index);
    }
    emit updateData(values, fields);
}

void addVisualizationEleInputWidget::lastInput()
{
    getInputValue();
    if (index > 0) {
        --index;
        showInputView();
        emit updateScrollIndex(index);
    }
    emit updateData(values, fields);
}

void addVisualizationEleInputWidget::sureInput()
{
    getInputValue();
    emit updateData(values, fields);
    emit closeWidget();
}
