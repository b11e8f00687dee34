#include "contract/steps/EditContractStepWidget.h"

#include "contract/steps/EditContractStepItemView.h"
#include "core/JsonFields.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/keyboard/TypedWork.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/LoadGate.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// More steps than any contract lists: only a reply that would swamp the
// editor is refused, never cut, as "确定" sends the whole list back.
constexpr int kMaxContractSteps = 20000;

// The contract's steps whole: a list of step records, each with its number
// id, its name a text and its tick a flag as the readers take them. "确定"
// sends the ticked names as the contract's whole list, so a list read short
// would drop its steps. An answer of nothing is a company that keeps no
// steps yet: there are none to choose.
bool readableContractSteps(const QJsonValue &value)
{
    if (replyshape::isNothing(value))
        return true;
    if (!replyshape::isRowList(value, kMaxContractSteps, {QStringLiteral("id")}))
        return false;
    for (const QJsonValue &entry : value.toArray()) {
        const QJsonObject step = entry.toObject();
        const QJsonValue name = step.value(QStringLiteral("name"));
        const QJsonValue choose = step.value(QStringLiteral("choose"));
        if (!entry.isObject() || (!name.isUndefined() && !jsonfields::readText(name, nullptr))
            || (!choose.isUndefined() && !jsonfields::readFlag(choose, nullptr)))
            return false;
    }
    return true;
}

} // namespace

EditContractStepWidget::EditContractStepWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EditContractStepWidget"));
    resize(550, 460);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#EditContractStepWidget{background:white;} QWidget{font: 13px \"微软雅黑\";}"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 10);
    column->setSpacing(0);
    auto *bar = new QWidget(this);
    bar->setFixedHeight(45);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(15, 0, 15, 0);
    barRow->addWidget(new QLabel(QStringLiteral("快速选择："), bar));
    comboBox_model = new CustomComboBox(bar);
    comboBox_model->setObjectName(QStringLiteral("comboBox_model"));
    comboBox_model->setMinimumWidth(120);
    comboBox_model->setMaximumHeight(35);
    comboBox_model->setStyleSheet(QStringLiteral(
        "QComboBox{color: rgb(60, 60, 60);border:1px solid rgb(221, 221, 221);padding-left:15px;}"));
    comboBox_model->addItem(QStringLiteral("暂未选择"));
    barRow->addWidget(comboBox_model);
    barRow->addStretch();
    column->addWidget(bar);
    listView = new ScrollListWidget(this);
    listView->setObjectName(QStringLiteral("listView"));
    column->addWidget(listView, 1);
    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 10, 0, 0);
    toolButton = new QToolButton(this);
    toolButton->setObjectName(QStringLiteral("toolButton"));
    toolButton->setText(QStringLiteral("保存 "));
    toolButton->setMinimumWidth(200);
    toolButton->setFixedHeight(36);
    toolButton->setCursor(Qt::PointingHandCursor);
    toolButton->setStyleSheet(QStringLiteral(
        "border-radius:18px;background-color: rgb(14, 145, 235);color: white;font-size:14px;"));
    bottom->addStretch();
    bottom->addWidget(toolButton);
    bottom->addStretch();
    column->addLayout(bottom);

    connect(toolButton, &QToolButton::clicked, this, &EditContractStepWidget::submitClick);
    gate = new LoadGate(this, {toolButton});
    connect(comboBox_model, QOverload<int>::of(&QComboBox::activated), this, &EditContractStepWidget::clickCombobox);
    downloadData();
}

QList<EditContractStepItemView *> EditContractStepWidget::rows() const
{
    QList<EditContractStepItemView *> result;
    for (QWidget *item : listView->items()) {
        if (auto *row = qobject_cast<EditContractStepItemView *>(item))
            result << row;
    }
    return result;
}

void EditContractStepWidget::setContractId(RecordId id)
{
    contractId = id;
    download_defalutStep();
}

void EditContractStepWidget::downloadData()
{
    // No warning of its own: the contract's step load, sent with it, tells
    // of a server that does not answer.
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, &EditContractStepWidget::deal_contractSet);
    request->download(api::app_scontractstepsetting, QByteArray());
}

void EditContractStepWidget::deal_contractSet(QJsonValue value)
{
    auto *model = new ContractStepSet_Model(value, this);
    stepGroupList = model->stepGroupList;
    model->deleteLater();
    comboBox_model->clear();
    comboBox_model->addItem(QStringLiteral("暂未处理"));
    for (const ContractStepSet_Model::StepGroup &group : qAsConst(stepGroupList))
        comboBox_model->addItem(group.name);
    comboBox_model->setComboItemHeight(30);
}

void EditContractStepWidget::download_defalutStep()
{
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    QProgressIndicator *overlay = QProgressIndicator::showWaitOverlay(this, false, QString());
    connect(request, &NetRequestObjecet::loadFinish, overlay, &QProgressIndicator::stopAnimation);
    connect(request, &NetRequestObjecet::loadSuccess, this, &EditContractStepWidget::deal_stepData);
    request->download(api::app_scontractstepconfig, FormBody().add(QStringLiteral("contractid"), contractId));
}

void EditContractStepWidget::deal_stepData(QJsonValue resultValue)
{
    if (!gate->take(readableContractSteps(resultValue)))
        return;
    stepList.clear();
    for (const QJsonValue &element : resultValue.toArray())
        stepList.append(element.toObject().toVariantMap());
    showList();
}

void EditContractStepWidget::showList()
{
    listView->clearItems();
    for (int i = 0; i < stepList.size(); ++i) {
        auto *row = new EditContractStepItemView(this);
        row->setProperty("id", RecordId::of(stepList.at(i).value(QStringLiteral("id"))).toVariant());
        row->setData(stepList.at(i));
        listView->addItem(i, row);
        connect(row, &EditContractStepItemView::chooseItem, this, [this, i](const QVariantMap &map) {
            if (i < stepList.size())
                stepList[i] = map;
            noteSteps();
        });
        connect(row, &EditContractStepItemView::upMove, this, [this, i] {
            if (i > 0 && i < stepList.size())
                moveStep(i, i - 1);
        });
        connect(row, &EditContractStepItemView::downMove, this, [this, i] {
            if (i < stepList.size() - 1)
                moveStep(i, i + 1);
        });
    }
    noteSteps();
}

void EditContractStepWidget::noteSteps()
{
    // The steps ticked and their order are what "保存 " stores: a tick and a
    // move are work together, although the move lays every row anew.
    QStringList steps;
    for (const QVariantMap &record : qAsConst(stepList))
        steps << QStringLiteral("%1:%2").arg(RecordId::of(record.value(QStringLiteral("id"))).toString())
                     .arg(jsonfields::flag(record.value(QStringLiteral("choose"))) ? 1 : 0);
    noteListValue(listView, steps.join(QLatin1Char(',')));
}

void EditContractStepWidget::moveStep(int from, int to)
{
    stepList.move(from, to);
    // The rows are made anew: the keyboard stays with the step moved.
    listView->noteMove();
    showList();
    listView->showMoved(listView->items().value(to));
}

void EditContractStepWidget::clickCombobox(int index)
{
    if (index < 1 || index > stepGroupList.size())
        return;
    const RecordIds ids = stepGroupList.at(index - 1).stepIds;
    for (EditContractStepItemView *row : rows())
        row->setChecked(ids.contains(RecordId::of(row->property("id"))));
}

void EditContractStepWidget::submitClick()
{
    if (!gate->isOpen())
        return;
    QStringList names;
    for (const QVariantMap &record : qAsConst(stepList)) {
        const QString name = jsonfields::text(record.value(QStringLiteral("name")));
        if (jsonfields::flag(record.value(QStringLiteral("choose"))) && !name.isEmpty())
            names << name;
    }
    // The server takes the names joined by ","; the body builder encodes the rest.
    const QByteArray body = FormBody()
                                .add(QStringLiteral("contractid"), contractId)
                                .add(QStringLiteral("steps"), names.join(QLatin1Char(',')));
    auto *request = FormSender(this, &saving).keepRequest().post(api::app_scontractstepupdate, body);
    if (request)
        connect(request, &NetRequestObjecet::loadSuccess, this, &EditContractStepWidget::setSuccess);
}
