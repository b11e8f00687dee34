#include "ContractStepChooser.h"

#include "DayWorkHouseChooseItemView.h"
#include "DayWorkPeople.h"
#include "DayWorkServerChooseWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/ReplyShape.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/kit/LatestRequest.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const int kMaxRows = 1000;

QPushButton *okButton(QWidget *parent, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QStringLiteral("submitButton"));
    button->setFixedHeight(34);
    button->setMaximumWidth(300);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("background-color: rgb(12, 145, 235);\ncolor: rgb(255, 255, 255);\nborder:0px;\n"
                                         "font: 15px \"微软雅黑\";\nborder-radius:17px;"));
    return button;
}

// A white page of a list with its OK button beneath.
QVBoxLayout *pageFrame(QWidget *page, QPushButton *ok, ScrollListWidget **list)
{
    page->setAttribute(Qt::WA_StyledBackground);
    page->setStyleSheet(QStringLiteral("QWidget#%1{background-color: rgb(255, 255, 255);}").arg(page->objectName()));
    auto *layout = new QVBoxLayout(page);
    layout->setSpacing(1);
    layout->setContentsMargins(0, 0, 0, 10);
    *list = new ScrollListWidget(page);
    (*list)->setObjectName(QStringLiteral("contentScrollView"));
    layout->addWidget(*list, 1);
    layout->addSpacing(10);
    auto *band = new QHBoxLayout;
    band->setContentsMargins(10, 0, 10, 0);
    band->addWidget(ok);
    layout->addLayout(band);
    return layout;
}

QString stepText(const QVariantMap &map, const char *key)
{
    return replyshape::shown(map.value(QLatin1String(key)).toString());
}

} // namespace

ContractStepItemView::ContractStepItemView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ContractStepItemView"));
    setMinimumHeight(40);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("widget"));
    body->setAttribute(Qt::WA_StyledBackground);
    body->setStyleSheet(QStringLiteral("QWidget#widget{background-color: rgb(255, 255, 255);border-bottom:1px solid rgb(221,221,221);}"
                                       "QWidget{font: 13px \"微软雅黑\";}"));
    outer->addWidget(body);
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(10, 5, 5, 6);
    checkBox = new QCheckBox(body);
    checkBox->setObjectName(QStringLiteral("checkBox"));
    checkBox->setMaximumSize(30, 20);
    checkBox->setCursor(Qt::PointingHandCursor);
    checkBox->setStyleSheet(QStringLiteral("QCheckBox::indicator{width:30px;height:30px;}"
                                           "QCheckBox::indicator:unchecked{image:url(:/res/icon_tag_unchecked.png);}"
                                           "QCheckBox::indicator:checked{image:url(:/res/icon_tag_checked.png);}"));
    row->addWidget(checkBox, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(5);
    auto *head = new QHBoxLayout;
    label_title = new QLabel(body);
    label_title->setObjectName(QStringLiteral("label_title"));
    label_title->setTextFormat(Qt::PlainText);
    label_title->setStyleSheet(QStringLiteral("color: rgb(12, 145, 235);"));
    label_time = new QLabel(body);
    label_time->setObjectName(QStringLiteral("label_time"));
    label_time->setTextFormat(Qt::PlainText);
    label_time->setStyleSheet(QStringLiteral("font-size:12px;color: rgb(120, 120, 120);"));
    head->addWidget(label_title);
    head->addStretch();
    head->addWidget(label_time);
    texts->addLayout(head);
    widget_message = new QWidget(body);
    widget_message->setObjectName(QStringLiteral("widget_message"));
    auto *message = new QVBoxLayout(widget_message);
    message->setSpacing(2);
    message->setContentsMargins(0, 0, 0, 0);
    const QString grey = QStringLiteral("color: rgb(80, 80, 80);");
    for (OmitLabel **label : {&label_people, &label_yuYueTime, &label_address}) {
        *label = new OmitLabel(widget_message);
        (*label)->setStyleSheet(grey);
        message->addWidget(*label);
    }
    label_people->setObjectName(QStringLiteral("label_people"));
    label_yuYueTime->setObjectName(QStringLiteral("label_yuYueTime"));
    label_address->setObjectName(QStringLiteral("label_address"));
    label_remark = new QLabel(widget_message);
    label_remark->setObjectName(QStringLiteral("label_remark"));
    label_remark->setTextFormat(Qt::PlainText);
    label_remark->setWordWrap(true);
    label_remark->setStyleSheet(grey);
    message->addWidget(label_remark);
    texts->addWidget(widget_message);
    label_hulue = new OmitLabel(body);
    label_hulue->setObjectName(QStringLiteral("label_hulue"));
    label_hulue->setMaximumHeight(30);
    label_hulue->setStyleSheet(grey);
    label_hulue->hide();
    texts->addWidget(label_hulue);
    row->addLayout(texts, 1);
    for (QWidget *label : findChildren<QLabel *>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(checkBox, &QCheckBox::stateChanged, this, [this](int state) {
        if (stepData.isEmpty())
            return;
        const QString name = stepData.value(QStringLiteral("stepname")).toString();
        if (state == Qt::Checked)
            emit chooseStep(name);
        else
            emit removeStep(name);
    });
}

void ContractStepItemView::setItemData(const QVariantMap &step, bool ticked)
{
    stepData = step;
    stateShow();
    fillContent();
    checkBox->setChecked(ticked);
}

void ContractStepItemView::stateShow()
{
    const int state = stepData.value(QStringLiteral("state")).toInt();
    const QString clerk = stepText(stepData, "appointuser");
    if (state == 0) {
        widget_message->hide();
    } else if (state == 2 && stepData.value(QStringLiteral("address")).toString().isEmpty()) {
        widget_message->hide();
        label_hulue->show();
        label_hulue->setOmitText(QStringLiteral("此步骤已完成(%1)").arg(clerk), QString());
    } else if (state == 3) {
        widget_message->hide();
        label_hulue->show();
        label_hulue->setOmitText(QStringLiteral("此步骤已忽略(%1)").arg(clerk), QString());
    }
}

void ContractStepItemView::fillContent()
{
    label_title->setText(stepText(stepData, "stepname") + stepText(stepData, "stepcount"));
    label_time->setText(stepText(stepData, "overtime"));
    label_people->setOmitText(QStringLiteral("办证员：") + stepText(stepData, "appointuser"), QString());
    label_yuYueTime->setOmitText(QStringLiteral("预约：") + stepText(stepData, "appointtime"), QString());
    label_address->setOmitText(QStringLiteral("地址：") + stepText(stepData, "address"), QString());
    label_remark->setText(QStringLiteral("备注：") + stepText(stepData, "remark"));
}

bool ContractStepItemView::detailsShown() const
{
    return !widget_message->isHidden();
}

QString ContractStepItemView::noteText() const
{
    return label_hulue->isHidden() ? QString() : label_hulue->fullText();
}

QString ContractStepItemView::titleText() const
{
    return label_title->text();
}

void ContractStepItemView::mousePressEvent(QMouseEvent *event)
{
    checkBox->toggle();
    QWidget::mousePressEvent(event);
}

ContractStepChooseSecondPageWidget::ContractStepChooseSecondPageWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ContractStepChooseSecondPageWidget"));
    m_submit = okButton(this, QStringLiteral("确定(选择跟单0步)"));
    pageFrame(this, m_submit, &contentScrollView);
    request = new LatestRequest(this);
    connect(request, &LatestRequest::succeeded, this, &ContractStepChooseSecondPageWidget::deal_contractStep);
    connect(request, &LatestRequest::failed, this, [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    connect(m_submit, &QPushButton::clicked, this, &ContractStepChooseSecondPageWidget::saveClick);
}

void ContractStepChooseSecondPageWidget::setChooseData(int id, const QStringList &names)
{
    // Another contract's steps never stand under this one while it loads.
    if (id != contractId) {
        contentScrollView->clearItems();
        stepList.clear();
    }
    contractId = id;
    chooseStepList = names;
    updateButton();
    download_contractStep();
}

void ContractStepChooseSecondPageWidget::updateButton()
{
    m_submit->setText(QStringLiteral("确定(选择跟单%1步)").arg(chooseStepList.size()));
}

void ContractStepChooseSecondPageWidget::download_contractStep()
{
    // The rows shown stay until the answer comes: a failed load keeps them.
    // The steps of a contract left meanwhile never replace these.
    request->post(api::app_scontractstepposts, FormBody().add(QStringLiteral("contractid"), contractId));
}

void ContractStepChooseSecondPageWidget::deal_contractStep(const QJsonValue &resultValue)
{
    if (!replyshape::isRowList(resultValue, kMaxRows, {QStringLiteral("state")})) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    stepList.clear();
    for (const QJsonValue &step : resultValue.toArray()) {
        if (step.isObject())
            stepList.append(step.toObject().toVariantMap());
    }
    showContentList();
}

QList<ContractStepItemView *> ContractStepChooseSecondPageWidget::rows() const
{
    return daywork::rowsOf<ContractStepItemView>(contentScrollView);
}

void ContractStepChooseSecondPageWidget::showContentList()
{
    contentScrollView->clearItems();
    for (int i = 0; i < stepList.size(); ++i) {
        auto *row = new ContractStepItemView(this);
        contentScrollView->addItem(i, row);
        row->setItemData(stepList.at(i), chooseStepList.contains(stepList.at(i).value(QStringLiteral("stepname")).toString()));
        connect(row, &ContractStepItemView::chooseStep, this, [this](const QString &name) {
            if (chooseStepList.contains(name))
                return;
            chooseStepList.append(name);
            updateButton();
        });
        connect(row, &ContractStepItemView::removeStep, this, [this](const QString &name) {
            if (chooseStepList.removeAll(name) > 0)
                updateButton();
        });
    }
    emit rowsShown();
}

void ContractStepChooseSecondPageWidget::saveClick()
{
    emit backList(chooseStepList);
}

ContractStepChooseFirstPageWidget::ContractStepChooseFirstPageWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ContractStepChooseFirstPageWidget"));
    m_submit = okButton(this, QStringLiteral("确定(购房合同0笔 合同跟单0步)"));
    QVBoxLayout *layout = pageFrame(this, m_submit, &contentScrollView);
    lineEdit = new QLineEdit(this);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setFixedHeight(35);
    lineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    lineEdit->setStyleSheet(QStringLiteral("border:0px;\nborder-bottom:1px solid rgb(221,221,221);\npadding-left:10px;\nfont: 14px \"微软雅黑\";\n"
                                           "background-color: rgb(255, 255, 255);\n"));
    lineEdit->setPlaceholderText(QStringLiteral("请输入楼盘名称搜索"));
    layout->insertWidget(0, lineEdit);
    request = new LatestRequest(this);
    connect(request, &LatestRequest::succeeded, this, &ContractStepChooseFirstPageWidget::deal_ContractList);
    connect(request, &LatestRequest::failed, this, [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    connect(m_submit, &QPushButton::clicked, this, &ContractStepChooseFirstPageWidget::submitClick);
    connect(lineEdit, &QLineEdit::textChanged, this, &ContractStepChooseFirstPageWidget::downloadContract);
    downloadContract(QString());
}

int ContractStepChooseFirstPageWidget::stepCount(const QList<QVariantMap> &entries)
{
    int steps = 0;
    for (const QVariantMap &entry : entries)
        steps += entry.value(QStringLiteral("choose_step")).toString().split(QLatin1Char(',')).size();
    return steps;
}

void ContractStepChooseFirstPageWidget::setChooseList(const QList<QVariantMap> &list)
{
    chooseList = list;
    showList();
    m_submit->setText(QStringLiteral("确定(购房合同%1笔 合同跟单%2步)").arg(chooseList.size()).arg(stepCount(chooseList)));
}

void ContractStepChooseFirstPageWidget::downloadContract(const QString &text)
{
    // The rows shown stay until the answer comes, as on the contract chooser.
    FormBody body;
    if (!text.isEmpty())
        body.add(QStringLiteral("xiaoqu"), text);
    request->post(api::app_scontractposts, body);
}

void ContractStepChooseFirstPageWidget::deal_ContractList(const QJsonValue &value)
{
    if (!replyshape::isPagedList(value, kMaxRows, {QStringLiteral("id")})) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    contractList.clear();
    for (const QJsonValue &row : value.toObject().value(QStringLiteral("data")).toArray()) {
        if (row.isObject())
            contractList.append(row.toObject().toVariantMap());
    }
    showList();
}

QList<DayWorkHouseChooseItemView *> ContractStepChooseFirstPageWidget::rows() const
{
    return daywork::rowsOf<DayWorkHouseChooseItemView>(contentScrollView);
}

int ContractStepChooseFirstPageWidget::judgeHouseIsChoose(int id)
{
    for (int i = 0; i < chooseList.size(); ++i) {
        if (chooseList.at(i).value(QStringLiteral("id")).toInt() == id)
            return i;
    }
    return -1;
}

void ContractStepChooseFirstPageWidget::showList()
{
    contentScrollView->clearItems();
    for (int i = 0; i < contractList.size(); ++i) {
        const QVariantMap contract = contractList.at(i);
        const int id = contract.value(QStringLiteral("id")).toInt();
        auto *row = new DayWorkHouseChooseItemView(this);
        row->disableChoose();
        contentScrollView->addItem(i, row);
        row->setItemData(id, replyshape::shown(contract.value(QStringLiteral("houseaddress")).toString()).toHtmlEscaped(),
                         DayWorkContractChooseWidget::signerLine(contract), judgeHouseIsChoose(id) != -1);
        connect(row, &DayWorkHouseChooseItemView::clickItem, this, [this, contract] { emit gotoDetail(contract); });
    }
    emit rowsShown();
}

void ContractStepChooseFirstPageWidget::submitClick()
{
    emit submitResult(chooseList);
}

ContractStepChooseStackWidget::ContractStepChooseStackWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ContractStepChooseStackWidget"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#ContractStepChooseStackWidget{background-color: rgb(255, 255, 255);font: 14px \"微软雅黑\";}"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    layout->addWidget(stackedWidget);
    goToContractList();
}

QWidget *ContractStepChooseStackWidget::currentPage() const
{
    return stackedWidget->currentWidget();
}

void ContractStepChooseStackWidget::setChooseData(const QList<QVariantMap> &list)
{
    chooseList = list;
    firstPage->setChooseList(chooseList);
}

void ContractStepChooseStackWidget::goToContractList()
{
    if (!firstPage) {
        firstPage = new ContractStepChooseFirstPageWidget(this);
        connect(firstPage, &ContractStepChooseFirstPageWidget::gotoDetail, this, [this](const QVariantMap &contract) {
            currentContract = contract;
            goToStepList();
        });
        connect(firstPage, &ContractStepChooseFirstPageWidget::submitResult, this, [this](const QList<QVariantMap> &list) {
            emit closeWidget();
            emit submitChooseList(list);
        });
    }
    firstPage->setChooseList(chooseList);
    if (stackedWidget->indexOf(firstPage) < 0)
        stackedWidget->addWidget(firstPage);
    stackedWidget->setCurrentWidget(firstPage);
}

void ContractStepChooseStackWidget::goToStepList()
{
    if (!secondPage) {
        secondPage = new ContractStepChooseSecondPageWidget(this);
        connect(secondPage, &ContractStepChooseSecondPageWidget::backList, this, [this](const QStringList &names) {
            dealData(currentContract, names);
            goToContractList();
        });
    }
    const int id = currentContract.value(QStringLiteral("id")).toInt();
    secondPage->setChooseData(id, hasChooseStep(id));
    if (stackedWidget->indexOf(secondPage) < 0)
        stackedWidget->addWidget(secondPage);
    stackedWidget->setCurrentWidget(secondPage);
}

QStringList ContractStepChooseStackWidget::hasChooseStep(int id)
{
    for (const QVariantMap &entry : qAsConst(chooseList)) {
        if (entry.value(QStringLiteral("id")).toInt() == id)
            return entry.value(QStringLiteral("choose_step")).toString().split(QLatin1Char(','));
    }
    return QStringList();
}

void ContractStepChooseStackWidget::dealData(QVariantMap contract, const QStringList &names)
{
    const int id = contract.value(QStringLiteral("id")).toInt();
    int at = -1;
    for (int i = 0; i < chooseList.size() && at < 0; ++i) {
        if (chooseList.at(i).value(QStringLiteral("id")).toInt() == id)
            at = i;
    }
    if (names.isEmpty()) {
        if (at >= 0)
            chooseList.removeAt(at);
        return;
    }
    contract.insert(QStringLiteral("choose_step"), names.join(QLatin1Char(',')));
    // In one pass: an address holding "%1" stays as it is.
    contract.insert(QStringLiteral("post_title"), QStringLiteral("%1(%2)").arg(contract.value(QStringLiteral("houseaddress")).toString(),
                                                                           contract.value(QStringLiteral("choose_step")).toString()));
    if (at < 0)
        chooseList.append(contract);
    else
        chooseList[at] = contract;
}
