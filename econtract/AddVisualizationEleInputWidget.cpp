#include "econtract/AddVisualizationEleInputWidget.h"

#include "econtract/AddElectronicContractWidget.h"
#include "econtract/EleAreaViews.h"
#include "econtract/EleChoiceViews.h"
#include "econtract/EleComboboxAndWindowsView.h"
#include "econtract/EleDateViews.h"
#include "econtract/EleDongHaoAndRoomNumView.h"
#include "econtract/EleMoreChooseWidget.h"
#include "econtract/EleTextViews.h"
#include "econtract/PrintCommonObject.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString inputText(const QVariantMap &map, const QString &key)
{
    return map.value(key).toString();
}

// The raw content of the view shown and which collection rule it follows.
enum class ViewKind { None, Line, Combo, TwoPart, Date, ComboSub, Text, Choice };

ViewKind contentOfView(QWidget *view, QString *content)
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
    *content = item.value(QStringLiteral("content")).toString();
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
{
    setObjectName(QStringLiteral("addVisualizationEleInputWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(450, 250);
    auto *gridLayout = new QGridLayout(this);
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    gridLayout->addWidget(widget, 0, 0);
    auto *verticalLayout = new QVBoxLayout(widget);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    auto *titleWidget = new QWidget(widget);
    titleWidget->setObjectName(QStringLiteral("titleWidget"));
    titleWidget->setFixedHeight(45);
    titleWidget->setAttribute(Qt::WA_StyledBackground);
    titleWidget->setStyleSheet(QStringLiteral(
        "QWidget#titleWidget{background:#f4f5f6;border-bottom:1px solid rgb(221,221,221);}"
        // Pages around the pop-up give their own buttons and boxes a white
        // ground; on the grey bar its parts stay see-through.
        "QWidget#titleWidget QWidget{background:transparent;}"));
    auto *horizontalLayout_2 = new QHBoxLayout(titleWidget);
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(0, 0, 10, 1);
    auto *widget_3 = new QWidget(titleWidget);
    widget_3->setObjectName(QStringLiteral("widget_3"));
    widget_3->setFixedSize(20, 20);
    horizontalLayout_2->addWidget(widget_3);
    horizontalLayout_2->addStretch(1);
    const QString arrowStyle = QStringLiteral("QPushButton{border:none;image:url(%1);}");
    pushButton_last = new QPushButton(titleWidget);
    pushButton_last->setObjectName(QStringLiteral("pushButton_last"));
    pushButton_last->setFixedSize(24, 24);
    pushButton_last->setStyleSheet(arrowStyle.arg(QStringLiteral(":/res/ele_left.png")));
    pushButton_last->setCursor(Qt::PointingHandCursor);
    titleLabel = new QLabel(QStringLiteral("1/1"), titleWidget);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setMinimumWidth(60);
    titleLabel->setStyleSheet(QStringLiteral("font:15px \"微软雅黑\";color:rgb(140,140,140);border:none;"));
    pushButton_next = new QPushButton(titleWidget);
    pushButton_next->setObjectName(QStringLiteral("pushButton_next"));
    pushButton_next->setFixedSize(24, 24);
    pushButton_next->setStyleSheet(arrowStyle.arg(QStringLiteral(":/res/ele_right.png")));
    pushButton_next->setCursor(Qt::PointingHandCursor);
    horizontalLayout_2->addWidget(pushButton_last);
    horizontalLayout_2->addWidget(titleLabel);
    horizontalLayout_2->addWidget(pushButton_next);
    horizontalLayout_2->addStretch(1);
    closeBtn = new QPushButton(titleWidget);
    closeBtn->setObjectName(QStringLiteral("closeBtn"));
    closeBtn->setFixedSize(20, 20);
    closeBtn->setCursor(Qt::PointingHandCursor);
    closeBtn->setStyleSheet(QStringLiteral("QPushButton{border:none;image:url(:/res/icon_close.png);}"
                                           "QPushButton:hover{image:url(:/res/icon_main_window_close_pressed.png);}"));
    horizontalLayout_2->addWidget(closeBtn);
    verticalLayout->addWidget(titleWidget);

    auto *widget_content = new QWidget(widget);
    widget_content->setObjectName(QStringLiteral("widget_content"));
    widget_content->setAttribute(Qt::WA_StyledBackground);
    widget_content->setStyleSheet(QStringLiteral("QWidget#widget_content{background:white;border:none;}"));
    verticalLayout_content = new QVBoxLayout(widget_content);
    verticalLayout_content->setObjectName(QStringLiteral("verticalLayout_content"));
    verticalLayout_content->setSpacing(0);
    verticalLayout_content->setContentsMargins(15, 5, 15, 5);
    verticalLayout->addWidget(widget_content, 1);

    auto *widget_4 = new QWidget(widget);
    widget_4->setObjectName(QStringLiteral("widget_4"));
    widget_4->setFixedHeight(45);
    widget_4->setAttribute(Qt::WA_StyledBackground);
    widget_4->setStyleSheet(QStringLiteral(
        "QWidget#widget_4{background:rgb(250,250,250);font:14px \"微软雅黑\";}"
        "QPushButton{color:black;padding:0px 7px;border:1px solid rgb(212,212,212);background:white;border-radius:2px;"
        "font:14px \"微软雅黑\";}"));
    auto *horizontalLayout = new QHBoxLayout(widget_4);
    horizontalLayout->setSpacing(10);
    horizontalLayout->setContentsMargins(0, 0, 20, 0);
    horizontalLayout->addStretch(1);
    pushButton_continue = new QPushButton(QStringLiteral("继续(Enter)"), widget_4);
    pushButton_continue->setObjectName(QStringLiteral("pushButton_continue"));
    pushButton_continue->setMaximumHeight(30);
    pushButton_continue->setMinimumHeight(28);
    pushButton_continue->setCursor(Qt::PointingHandCursor);
    pushButton_sure = new QPushButton(QStringLiteral("确定"), widget_4);
    pushButton_sure->setObjectName(QStringLiteral("pushButton_sure"));
    pushButton_sure->setMinimumWidth(60);
    pushButton_sure->setMaximumHeight(30);
    pushButton_sure->setMinimumHeight(28);
    pushButton_sure->setCursor(Qt::PointingHandCursor);
    horizontalLayout->addWidget(pushButton_continue);
    horizontalLayout->addWidget(pushButton_sure);
    verticalLayout->addWidget(widget_4);

    connect(closeBtn, &QPushButton::clicked, this, &addVisualizationEleInputWidget::closeWidget);
    connect(pushButton_last, &QPushButton::clicked, this, &addVisualizationEleInputWidget::lastInput);
    connect(pushButton_next, &QPushButton::clicked, this, &addVisualizationEleInputWidget::nextInput);
    connect(pushButton_continue, &QPushButton::clicked, this, &addVisualizationEleInputWidget::nextInput);
    connect(pushButton_sure, &QPushButton::clicked, this, &addVisualizationEleInputWidget::sureInput);
}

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
        connect(line, &EleLineEditView::enterClick, this, &addVisualizationEleInputWidget::nextInput);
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
        connect(v, &EleDongHaoAndRoomNumView::enterClick, this, &addVisualizationEleInputWidget::nextInput);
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
    view = shown;
    if (line)
        line->focusInput();
}

void addVisualizationEleInputWidget::getInputValue()
{
    if (!view || index < 0 || index >= fields.size())
        return;
    CustomEleContractData_Model::AddContent tool = fields.at(index).addcontent;
    QString content;
    const ViewKind kind = contentOfView(view, &content);
    if (kind == ViewKind::None)
        return;
    QVariantMap &map = values;
    const QString editKey = tool.key + QStringLiteral("_editdata");
    const QVariantMap parts = CustomEleContractData_Model::jsonToMap(content);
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
            map[tool.key + QStringLiteral("_add")] = inputText(parts, QStringLiteral("extra_add"));
            map[tool.key + QStringLiteral("_choose_fill")] = inputText(parts, QStringLiteral("choose_fill"));
        }
        map[tool.key] = inputText(parts, QStringLiteral("normal"));
        break;
    case ViewKind::TwoPart:
        map[tool.key_1 + QStringLiteral("_") + tool.key_2 + QStringLiteral("_editdata")] = content;
        map[tool.key_1] = qobject_cast<EleDongHaoAndRoomNumView *>(view)
                              ? PrintCommonObject::buildingText(inputText(parts, QStringLiteral("first_value")))
                              : inputText(parts, QStringLiteral("first_value"));
        map[tool.key_2] = inputText(parts, QStringLiteral("second_value"));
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
        map[tool.key] = inputText(parts, QStringLiteral("value"));
        const QVariantMap sub = tool.type_1.value(inputText(parts, QStringLiteral("son_key"))).toMap();
        QString subValue = inputText(parts, QStringLiteral("son_value"));
        if (sub.value(QStringLiteral("unit")).toInt() == 10000)
            subValue = AddElectronicContractWidget::wanToYuan(subValue);
        const QString subKey = inputText(sub, QStringLiteral("key"));
        map[subKey] = subValue;
        if (sub.value(QStringLiteral("money")).toBool())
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
            map[it.key()] = it.value().toString();
        break;
    case ViewKind::None:
        break;
    }
    tool.content = content;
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
