#include "contract/settings/ContractStepModelSetWidget.h"
#include "core/JsonFields.h"
#include "widgets/requests/FormSender.h"

#include "contract/settings/ContractBaseSetItemView.h"
#include "contract/settings/ContractStepGroupAddOrEditWidget.h"
#include "contract/settings/ContractStepGroupItemView.h"
#include "contract/settings/ListEntryPopup.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "storage/BaseSqlObject.h"
#include "widgets/keyboard/RowPlace.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/lists/RowPressHold.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/LoadGate.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// More steps or templates than any company keeps: only a reply that would
// swamp the page is refused. Fewer are never cut, as a rename or a move
// sends the whole list back.
constexpr int kMaxStepRows = 20000;

// Steps and templates whole: every entry a record with its whole-number id,
// each list the list itself or its JSON text, as the step model reads them.
// A template whose steps are no list has none (ContractStepSet_Model). An
// answer of nothing is a company that never kept steps or templates: it has
// none, and the manager may add the first.
bool readableSteps(const QJsonValue &value)
{
    if (replyshape::isNothing(value))
        return true;
    if (!replyshape::isRecord(value))
        return false;
    const QJsonObject reply = value.toObject();
    for (const QString &key : {QStringLiteral("stepinfo"), QStringLiteral("stepgroup")}) {
        const QJsonValue entries = reply.value(key);
        if (entries.isUndefined() || entries.isNull())
            continue;
        bool isList = false;
        const QJsonArray list = jsonfields::list(entries, &isList);
        if (!isList || list.size() > kMaxStepRows)
            return false;
        for (const QJsonValue &entry : list) {
            if (!entry.isObject() || !RecordId::read(entry.toObject().value(QStringLiteral("id")), nullptr))
                return false;
            if (jsonfields::list(entry.toObject().value(QStringLiteral("step"))).size() > kMaxStepRows)
                return false;
        }
    }
    return true;
}

int stepRowOf(const QList<ContractStepSet_Model::StepInfo> &steps, RecordId id)
{
    for (int i = 0; i < steps.size(); ++i) {
        if (steps.at(i).id == id)
            return i;
    }
    return -1;
}

QPushButton *templatePageButton(QWidget *parent, const QString &name, const QString &text, const QString &style)
{
    auto *push = new QPushButton(text, parent);
    push->setObjectName(name);
    push->setCursor(Qt::PointingHandCursor);
    push->setStyleSheet(style);
    return push;
}

} // namespace

ContractStepModelSetWidget::ContractStepModelSetWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ContractStepModelSetWidget"));
    resize(690, 663);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("widget_panel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("QWidget#widget_panel{background:white;} QWidget{font: 14px \"微软雅黑\";}"));
    outer->addWidget(panel);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(20, 10, 10, 0);
    auto *scroll = new QScrollArea(panel);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *content = new QWidget(scroll);
    content->setStyleSheet(QStringLiteral("background:white;"));
    // The steps and templates are laid anew after each move or delete: the
    // presses on their rows are held until the new rows are on screen.
    new RowPressHold(content);
    contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(5);
    auto *line = new QWidget(content);
    line->setFixedHeight(1);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background-color: rgb(212, 212, 212);"));
    contentColumn->addWidget(line);
    auto *header = new QWidget(content);
    header->setMaximumHeight(30);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->addWidget(new QLabel(QStringLiteral("合同步骤："), header));
    const QString link = QStringLiteral("border:0px;color: rgb(12, 145, 235);");
    pushButton_addStep = templatePageButton(header, QStringLiteral("pushButton_addStep"), QStringLiteral("添加步骤>"), link);
    pushButton_addModel =
        templatePageButton(header, QStringLiteral("pushButton_addModel"), QStringLiteral("添加步骤模板>"), link);
    headerRow->addWidget(pushButton_addStep);
    headerRow->addWidget(pushButton_addModel);
    headerRow->addStretch();
    contentColumn->addWidget(header);
    stepArea = new QWidget(content);
    stepColumn = new QVBoxLayout(stepArea);
    stepColumn->setContentsMargins(0, 0, 0, 0);
    stepColumn->setSpacing(0);
    contentColumn->addWidget(stepArea);
    contentColumn->addStretch();
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    auto *bar = new QWidget(panel);
    bar->setFixedHeight(60);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(0, 0, 5, 0);
    barRow->setSpacing(20);
    barRow->addStretch();
    const QString plain = QStringLiteral(
        "min-width:60px;max-height:30px;min-height:30px;border:1px solid rgb(221, 221, 221);color: rgb(58, 59, 51);"
        "border-radius:3px;");
    pushButton_cancel = templatePageButton(bar, QStringLiteral("pushButton_cancel"), QStringLiteral("取消"), plain);
    pushButton_apply = templatePageButton(bar, QStringLiteral("pushButton_apply"), QStringLiteral("应用"), plain);
    barRow->addWidget(pushButton_cancel);
    barRow->addWidget(pushButton_apply);
    column->addWidget(bar);

    connect(pushButton_addStep, &QPushButton::clicked, this, &ContractStepModelSetWidget::addNewSteps);
    connect(pushButton_addModel, &QPushButton::clicked, this, &ContractStepModelSetWidget::addStepModel);
    // Every change is already stored: "应用" only confirms.
    connect(pushButton_apply, &QPushButton::clicked, this, [] { showTip(QStringLiteral("设置成功！")); });
    connect(pushButton_cancel, &QPushButton::clicked, this, &ContractStepModelSetWidget::closeWidget);
    // A rename or move sends the whole step list back, a template is made of
    // the steps loaded: neither before the steps arrived whole.
    gate = new LoadGate(this);
    downloadData();
}

void ContractStepModelSetWidget::downloadData()
{
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadSuccess, this, &ContractStepModelSetWidget::deal_contractSet);
    request->download(api::app_scontractstepsetting, QByteArray());
}

void ContractStepModelSetWidget::deal_contractSet(QJsonValue value)
{
    if (!gate->take(readableSteps(value)))
        return;
    auto *model = new ContractStepSet_Model(value, this);
    stepInfoList = model->stepInfoList;
    stepGroupList = model->stepGroupList;
    model->deleteLater();
    showStepsContent();
}

void ContractStepModelSetWidget::showStepsContent()
{
    for (QWidget *row : qAsConst(rowWidgets))
        row->deleteLater();
    rowWidgets.clear();
    for (int i = 0; i < stepInfoList.size(); ++i) {
        const RecordId id = stepInfoList.at(i).id;
        auto *row = new ContractBaseSetItemView(stepArea);
        // A rename or move makes the rows anew: the keyboard goes to the
        // step's new row.
        setRowPlace(row, i);
        setRowRecord(row, id);
        stepColumn->addWidget(row);
        rowWidgets << row;
        row->setContent(i + 1, stepInfoList.at(i).name);
        connect(row, &ContractBaseSetItemView::txtEndChange, this, [this, id](const QString &txt) { renameStep(id, txt); });
        connect(row, &ContractBaseSetItemView::upMove, this, [this, id] { moveStep(id, -1); });
        connect(row, &ContractBaseSetItemView::downMove, this, [this, id] { moveStep(id, 1); });
        connect(row, &ContractBaseSetItemView::deleteStep, this, [this, id] { deleteStep(id); });
    }
    for (const ContractStepSet_Model::StepGroup &group : qAsConst(stepGroupList)) {
        auto *row = new ContractStepGroupItemView(this);
        connect(row, &ContractStepGroupItemView::editClick, this, [this, group] { editStepModel(group); });
        const RecordId id = group.id;
        connect(row, &ContractStepGroupItemView::deleteClick, this, [this, id] { deleteStepModel(id); });
        contentColumn->insertWidget(0, row);
        rowWidgets << row;
        row->setName(group.name);
        // The chain follows the company's step order; names are escaped, as
        // the label shows rich text.
        QStringList chain;
        for (const ContractStepSet_Model::StepInfo &step : qAsConst(stepInfoList)) {
            if (group.stepIds.contains(step.id))
                chain << QStringLiteral("<span style=\"color: green;\">%1</span>").arg(step.name.toHtmlEscaped());
        }
        row->setSteps(QStringLiteral("步骤：") + chain.join(QStringLiteral("==&gt;")));
    }
}

void ContractStepModelSetWidget::addNewSteps()
{
    auto add = [this](const QString &text) {
        if (auto *request = FormSender(this).once().post(api::app_scontractstepadd,
                                                           FormBody().add(QStringLiteral("name"), text)))
            connect(request, &NetRequestObjecet::loadSuccess, this, &ContractStepModelSetWidget::addNewStepsSuccess);
    };
    // A contract's chosen steps travel as names joined by ",".
    askForListEntry(this, QStringLiteral("添加合同步骤"), QStringLiteral("请输入新的合同步骤"),
                    QStringLiteral("合同步骤不能包含\",\""), add);
}

void ContractStepModelSetWidget::addNewStepsSuccess()
{
    showTip(QStringLiteral("添加步骤成功"));
    downloadData();
}

void ContractStepModelSetWidget::deleteStep(RecordId id)
{
    if (auto *request = FormSender(this).once().post(api::app_scontractstepdel, FormBody().add(QStringLiteral("id"), id)))
        connect(request, &NetRequestObjecet::loadSuccess, this, &ContractStepModelSetWidget::downloadData);
}

void ContractStepModelSetWidget::renameStep(RecordId id, const QString &name)
{
    QList<ContractStepSet_Model::StepInfo> list = stepInfoList;
    const int index = stepRowOf(list, id);
    // A field left with the name the step has changes nothing: its end (the
    // keyboard leaving it for a warning, a click elsewhere) sends nothing,
    // and the rows are not made anew under the user.
    if (index < 0 || list.at(index).name == name)
        return;
    list[index].name = name;
    sendSteps(list, rowWidgets.value(stepRowOf(stepInfoList, id)));
}

void ContractStepModelSetWidget::moveStep(RecordId id, int by)
{
    QList<ContractStepSet_Model::StepInfo> list = stepInfoList;
    const int index = stepRowOf(list, id);
    const int target = index + by;
    if (index < 0 || target < 0 || target >= list.size())
        return;
    list.move(index, target);
    sendSteps(list);
}

void ContractStepModelSetWidget::stepModify()
{
    sendSteps(stepInfoList);
}

void ContractStepModelSetWidget::sendSteps(const QList<ContractStepSet_Model::StepInfo> &list, QWidget *renamed)
{
    // The shown list changes only once the server took the change: after a
    // failed request rows and list still agree, and the next change starts
    // from what the user sees.
    QList<QVariantMap> maps;
    for (const ContractStepSet_Model::StepInfo &step : list)
        maps << QVariantMap{{QStringLiteral("id"), step.id.value()}, {QStringLiteral("name"), step.name}};
    if (!gate->isOpen())
        return;
    // A second change while one is out would start from the same old list.
    // A name refused is told at its row, which is open for editing again
    // with the keyboard in it, not on whatever came after it.
    QPointer<ContractBaseSetItemView> row = qobject_cast<ContractBaseSetItemView *>(renamed);
    FormSender sender(this);
    if (row)
        sender.refusedAt(row->nameEdit(), {QStringLiteral("请输入新的合同步骤"), QStringLiteral("步骤名称不能包含逗号")});
    auto *request = sender.once().post(
        api::app_scontractstepmodify, FormBody().add(QStringLiteral("content"), BaseSqlObject().mapVectorToJson(maps)));
    if (!request) {
        showStepNames();
        return;
    }
    // The list the server took is the one the next change starts from, also
    // before the reload has come: a change made meanwhile from the list
    // before would undo this one.
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, list] {
        stepInfoList = list;
        showStepsContent();
        downloadData();
    });
    // A refused change (a step renamed to nothing) leaves every row with the
    // name it has, not what was typed.
    connect(request, &NetRequestObjecet::loadFail, this, &ContractStepModelSetWidget::showStepNames);
    if (row) {
        connect(request, &NetRequestObjecet::loadFail, row, [row](int code) {
            if (code == 405 && row)
                row->startEditName();
        });
    }
}

void ContractStepModelSetWidget::showStepNames()
{
    for (int i = 0; i < stepInfoList.size() && i < rowWidgets.size(); ++i) {
        if (auto *row = qobject_cast<ContractBaseSetItemView *>(rowWidgets.at(i)))
            row->setContent(i + 1, stepInfoList.at(i).name);
    }
}

void ContractStepModelSetWidget::addStepModel()
{
    openTemplate(QStringLiteral("添加合同步骤模板"), ContractStepSet_Model::StepGroup());
}

void ContractStepModelSetWidget::editStepModel(ContractStepSet_Model::StepGroup model)
{
    openTemplate(QStringLiteral("编辑合同步骤模板"), model);
}

void ContractStepModelSetWidget::openTemplate(const QString &title, const ContractStepSet_Model::StepGroup &model)
{
    if (!gate->isOpen())
        return;
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(400, 650);
    popup->showWidget(title, nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *form = new ContractStepGroupAddOrEditWidget(this);
    popup->insertContent(0, form);
    form->setData(stepInfoList, model);
    popup->show();
    connect(form, &ContractStepGroupAddOrEditWidget::operatesSuccess, popup, &CommonAddWidget::closeWidget);
    connect(form, &ContractStepGroupAddOrEditWidget::operatesSuccess, this, &ContractStepModelSetWidget::downloadData);
}

void ContractStepModelSetWidget::deleteStepModel(RecordId id)
{
    if (auto *request = FormSender(this).once().post(api::app_scontractstepmoddel, FormBody().add(QStringLiteral("id"), id)))
        connect(request, &NetRequestObjecet::loadSuccess, this, &ContractStepModelSetWidget::downloadData);
}
