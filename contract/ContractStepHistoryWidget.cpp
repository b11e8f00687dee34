#include "contract/ContractStepHistoryWidget.h"

#include "contract/ContractRights.h"
#include "contract/steps/AddStepAppointWidget.h"
#include "contract/steps/EditContractStepWidget.h"
#include "contract/steps/StepItemView.h"
#include "core/JsonFields.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "core/ReplyShape.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/lists/RowPressHold.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/keyboard/RowPlace.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

ContractStepHistoryWidget::ContractStepHistoryWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ContractStepHistoryWidget"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#ContractStepHistoryWidget{background:white;}*{font: 13px \"微软雅黑\";}"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    listView = new ScrollListWidget(this);
    listView->setObjectName(QStringLiteral("listView"));
    column->addWidget(listView, 1);
    auto *line = new QWidget(this);
    line->setFixedHeight(1);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background-color: rgb(200, 200, 200);"));
    column->addWidget(line);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(10, 8, 10, 8);
    toolButton_editStep = new QToolButton(this);
    toolButton_editStep->setObjectName(QStringLiteral("toolButton_editStep"));
    toolButton_editStep->setText(QStringLiteral("  编辑流程  "));
    toolButton_editStep->setMaximumHeight(25);
    toolButton_editStep->setCursor(Qt::PointingHandCursor);
    toolButton_editStep->setStyleSheet(
        QStringLiteral("background-color: rgb(14, 145, 235);color: white;border-radius:3px;"));
    bar->addWidget(toolButton_editStep);
    bar->addStretch();
    column->addLayout(bar);

    // Only the reply for the contract now shown may fill the rows: the detail
    // pager can move on while a load still runs.
    loadRequest = new LatestRequest(this);
    connect(loadRequest, &LatestRequest::succeeded, this, &ContractStepHistoryWidget::deal_contractStep);
    connect(loadRequest, &LatestRequest::failed, this, [this](int, const QString &reason) {
        if (!reason.isEmpty())
            showWarning(reason);
    });
    connect(loadRequest, &LatestRequest::finished, this, [this] {
        if (loadOverlay)
            loadOverlay->stopAnimation();
    });
    connect(toolButton_editStep, &QToolButton::clicked, this, &ContractStepHistoryWidget::startEditStep);
}

QList<StepItemView *> ContractStepHistoryWidget::rows() const
{
    QList<StepItemView *> result;
    for (QWidget *item : listView->items()) {
        if (auto *row = qobject_cast<StepItemView *>(item))
            result << row;
    }
    return result;
}

RowPressHold *ContractStepHistoryWidget::presses() const
{
    return RowPressHold::of(listView);
}

void ContractStepHistoryWidget::setContractId(RecordId id)
{
    contractId = id;
    download_contractStep();
}

void ContractStepHistoryWidget::setEditable(bool value)
{
    editable = value;
    toolButton_editStep->setVisible(value);
    for (StepItemView *row : rows())
        row->setEditable(value);
}

void ContractStepHistoryWidget::download_contractStep()
{
    // The steps shown stay until a reply replaces them. A superseded load
    // reports nothing: its overlay stays for the newer one.
    if (!loadOverlay)
        loadOverlay = QProgressIndicator::showWaitOverlay(this, false, QString());
    loadRequest->post(api::app_scontractstepposts, FormBody().add(QStringLiteral("contractid"), contractId));
}

void ContractStepHistoryWidget::deal_contractStep(QJsonValue resultValue)
{
    // A list of the wrong shape is a failure, and the steps shown stay; so is
    // one far beyond any contract's steps, which only guards memory. A
    // longer list than the page shows is cut (showContentList). An answer of
    // nothing is a contract without steps yet: its list is empty, and its
    // steps may be chosen.
    constexpr int maxSteps = 10000;
    const bool none = replyshape::isNothing(resultValue);
    if (!none && !replyshape::isRowList(resultValue, maxSteps, {QStringLiteral("id"), QStringLiteral("state")})) {
        showWarning(replyshape::wrongShapeText());
        return;
    }
    // Only the steps the page shows are kept; the rest are counted.
    constexpr int shownSteps = 200;
    stepList.clear();
    leftOut = 0;
    for (const QJsonValue &element : resultValue.toArray()) {
        if (!element.isObject())
            continue;
        if (stepList.size() < shownSteps)
            stepList.append(element.toObject().toVariantMap());
        else
            ++leftOut;
    }
    showContentList();
}

void ContractStepHistoryWidget::showContentList()
{
    listView->clearItems();
    const int shown = stepList.size();
    for (int i = 0; i < shown; ++i) {
        const QVariantMap record = stepList.at(i);
        auto *row = new StepItemView(this);
        // Every change reloads the steps: the keyboard goes to the step's new
        // row (its new 点击完成 after 预约办理).
        setRowRecord(row, RecordId::of(record.value(QStringLiteral("id"))));
        listView->addItem(i, row);
        row->setData(record);
        connect(row, &StepItemView::btnClick, this, [this, record](const QString &text) { dispatch(record, text); });
        connect(row, &StepItemView::cancleClick, this, &ContractStepHistoryWidget::cancleClick);
    }
    if (leftOut > 0) {
        auto *notice = new QLabel(QStringLiteral("另有%1条未显示").arg(leftOut), this);
        notice->setObjectName(QStringLiteral("label_leftOut"));
        notice->setAlignment(Qt::AlignCenter);
        notice->setMinimumHeight(30);
        notice->setStyleSheet(QStringLiteral("color: rgb(140, 140, 140);font: 13px \"微软雅黑\";"));
        listView->addItem(shown, notice);
    }
    setEditable(editable);
}

void ContractStepHistoryWidget::dispatch(const QVariantMap &record, const QString &text)
{
    if (text.contains(QStringLiteral("预约办理")) || text.contains(QStringLiteral("重新预约"))) {
        // "预约办理" is tested first, so a text holding both books as well.
        addAppoint(jsonfields::text(record.value(QStringLiteral("stepname"))));
    } else if (text.contains(QStringLiteral("点击完成"))) {
        changeState(record, 2);
    } else if (text.contains(QStringLiteral("忽略此步"))) {
        changeState(record, 3);
    }
}

void ContractStepHistoryWidget::changeState(QVariantMap map, int state)
{
    RecordId step;
    if (!RecordId::read(map.value(QStringLiteral("id")), &step)) {
        tellWrongShapeOn(this);
        return;
    }
    const QByteArray body = FormBody()
                                .add(QStringLiteral("stepname"), jsonfields::text(map.value(QStringLiteral("stepname"))))
                                .add(QStringLiteral("id"), step)
                                .add(QStringLiteral("state"), state)
                                .add(QStringLiteral("contractid"), contractId);
    // The reload's rows take the place of these: the list holds the presses
    // on its rows until they are on screen.
    auto *request = FormSender(this, &changing).keepRequest().post(api::app_scontractstepsate, body);
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, &ContractStepHistoryWidget::download_contractStep);
}

void ContractStepHistoryWidget::cancleClick(RecordId id)
{
    if (!id.isValid()) {
        tellWrongShapeOn(this);
        return;
    }
    auto *box = new AlertWidget(this);
    box->setSureText(QStringLiteral("撤回"));
    box->showMessage(QStringLiteral("您确定要撤回该步骤上一步操作吗？"), 2, 1);
    connect(box, &AlertWidget::sureClick, this, [this, id] {
        auto *request = FormSender(this, &changing).keepRequest().post(
            api::app_scontractstepcx, FormBody().add(QStringLiteral("id"), id));
        // The step may have changed whatever the answer: reload either way.
        if (!request)
            return;
        connect(request, &NetRequestObjecet::loadFinish, this, &ContractStepHistoryWidget::download_contractStep);
    });
}

void ContractStepHistoryWidget::addAppoint(QString title)
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(550, 450);
    popup->showWidget(QStringLiteral("预约办理(%1)").arg(title), nullptr, QColor(0, 0, 0, 30), 1, true);
    popup->show();
    auto *form = new AddStepAppointWidget(this);
    popup->insertContent(0, form);
    form->setContractStep(contractId, title);
    connect(form, &AddStepAppointWidget::addSuccess, popup, &CommonAddWidget::closeWidget);
    connect(form, &AddStepAppointWidget::addSuccess, this, &ContractStepHistoryWidget::download_contractStep);
}

void ContractStepHistoryWidget::startEditStep()
{
    if (!ContractViewer::current().has(ContractViewer::EditSteps)) {
        showWarning(QStringLiteral("您当前没有权限编辑合同步骤，请联系管理员！"));
        return;
    }
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(550, 500);
    popup->showWidget(QStringLiteral("编辑流程"), nullptr, QColor(0, 0, 0, 30), 1, true);
    popup->show();
    auto *page = new EditContractStepWidget(this);
    popup->insertContent(0, page);
    page->setContractId(contractId);
    QPointer<CommonAddWidget> frame = popup;
    connect(page, &EditContractStepWidget::setSuccess, this, [this, frame] {
        if (frame)
            frame->closeWidget();
        download_contractStep();
    });
}
