/*
 * Lets the user pick follow-up steps out of sale contracts on two pages of one stack. The stack
 * owns the choice: the contract page gets a copy to mark the chosen contracts, the step page gets
 * the names of one contract. A click on a contract stores it in currentContract and opens its
 * steps; OK there returns the names, dealData merges them, and the contract page comes back with
 * new marks and counts. OK on the contract page hands out the whole choice. Both pages load from
 * the server and draw their rows from the lists they keep.
 */
#include "ContractStepChooser.h"
#include "core/JsonFields.h"
#include "ui_ContractStepChooseFirstPageWidget.h"
#include "ui_ContractStepChooseSecondPageWidget.h"
#include "ui_ContractStepChooseStackWidget.h"
#include "ui_ContractStepItemView.h"

#include "DayWorkHouseChooseItemView.h"
#include "DayWorkPeople.h"
#include "DayWorkServerChooseWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/JoinedList.h"
#include "core/ReplyShape.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/kit/ListCut.h"
#include "widgets/keyboard/TypedWork.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// The contracts a search shows and the steps a contract holds at most; more
// contracts are cut and the page says how many.
const int kMaxRows = 1000;

// For display only: the names that are compared, emitted and stored are read with jsonfields::text
// alone, so whatever replyshape::shown does to a text stays out of the choice.
QString stepText(const QVariantMap &map, const char *key)
{
    return replyshape::shown(jsonfields::text(map.value(QLatin1String(key))));
}

} // namespace

ContractStepItemView::ContractStepItemView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ContractStepItemView)
{
    // Has to come first: the findChildren loop below reaches only labels that exist by then.
    ui->setupUi(this);
    ui->widget->setAttribute(Qt::WA_StyledBackground);
    ui->label_hulue->hide();
    // Presses on the texts belong to the row, which toggles the box.
    for (QWidget *label : findChildren<QLabel *>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(ui->checkBox, &QCheckBox::stateChanged, this, [this](int state) {
        // Before setItemData there is no step and so no name to report; a toggle then stays
        // silent.
        if (stepData.isEmpty())
            return;
        const QString name = jsonfields::text(stepData.value(QStringLiteral("stepname")));
        if (state == Qt::Checked)
            emit chooseStep(name);
        else
            emit removeStep(name);
    });
}

ContractStepItemView::~ContractStepItemView() = default;

QCheckBox *ContractStepItemView::tickBox() const
{
    return ui->checkBox;
}

void ContractStepItemView::setItemData(const QVariantMap &step, bool ticked)
{
    // The order matters: stateShow and fillContent read stepData, and a preset tick runs through
    // stateChanged, which takes the name from it. That tick emits chooseStep like one by hand, so
    // the owner connects only after this call.
    stepData = step;
    stateShow();
    fillContent();
    ui->checkBox->setChecked(ticked);
}

// Chooses between the details and the note. State 0 hides the details and shows no note, state 3
// shows only the ignored note, state 2 without an address only the completed note; state 2 with an
// address, like other states, keeps the details. Nothing here brings the details back or hides the
// note again, so a row takes its data once and showContentList makes new rows for new data.
void ContractStepItemView::stateShow()
{
    const int state = jsonfields::number(stepData.value(QStringLiteral("state")));
    const QString clerk = stepText(stepData, "appointuser");
    if (state == 0) {
        ui->widget_message->hide();
    } else if (state == 2 && jsonfields::text(stepData.value(QStringLiteral("address"))).isEmpty()) {
        ui->widget_message->hide();
        ui->label_hulue->show();
        ui->label_hulue->setOmitText(QStringLiteral("此步骤已完成(%1)").arg(clerk), QString());
    } else if (state == 3) {
        ui->widget_message->hide();
        ui->label_hulue->show();
        ui->label_hulue->setOmitText(QStringLiteral("此步骤已忽略(%1)").arg(clerk), QString());
    }
}

void ContractStepItemView::fillContent()
{
    ui->label_title->setText(stepText(stepData, "stepname") + stepText(stepData, "stepcount"));
    ui->label_time->setText(stepText(stepData, "overtime"));
    ui->label_people->setOmitText(QStringLiteral("办证员：") + stepText(stepData, "appointuser"), QString());
    ui->label_yuYueTime->setOmitText(QStringLiteral("预约：") + stepText(stepData, "appointtime"), QString());
    ui->label_address->setOmitText(QStringLiteral("地址：") + stepText(stepData, "address"), QString());
    ui->label_remark->setText(QStringLiteral("备注：") + stepText(stepData, "remark"));
}

// isHidden() tells whether the box itself was hidden, so the answer also holds before the window
// is on screen, where isVisible() would be false.
bool ContractStepItemView::detailsShown() const
{
    return !ui->widget_message->isHidden();
}

QString ContractStepItemView::noteText() const
{
    return ui->label_hulue->isHidden() ? QString() : ui->label_hulue->fullText();
}

QString ContractStepItemView::titleText() const
{
    return ui->label_title->text();
}

// Whichever mouse button is pressed, the box toggles, and stateChanged then emits chooseStep or
// removeStep just as a click on the box would. The base handler leaves the press to the parent
// widget.
void ContractStepItemView::mousePressEvent(QMouseEvent *event)
{
    ui->checkBox->toggle();
    QWidget::mousePressEvent(event);
}

ContractStepChooseSecondPageWidget::ContractStepChooseSecondPageWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ContractStepChooseSecondPageWidget)
{
    ui->setupUi(this);
    ui->widget->setAttribute(Qt::WA_StyledBackground);
    request = new LatestRequest(this);
    connect(request, &LatestRequest::succeeded, this, &ContractStepChooseSecondPageWidget::deal_contractStep);
    connect(request, &LatestRequest::failed, this, [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    connect(ui->submitButton, &QPushButton::clicked, this, &ContractStepChooseSecondPageWidget::saveClick);
}

ContractStepChooseSecondPageWidget::~ContractStepChooseSecondPageWidget() = default;

QPushButton *ContractStepChooseSecondPageWidget::submitButton() const
{
    return ui->submitButton;
}

// Turns the page to a contract and the names already chosen for it. The page is reused between
// contracts, so the id, the names and the button text are replaced before the load starts; the
// rows of the answer are then ticked from these names.
void ContractStepChooseSecondPageWidget::setChooseData(RecordId id, const QStringList &names)
{
    // Another contract's steps never stand under this one while it loads.
    if (id != contractId) {
        ui->contentScrollView->clearItems();
        stepList.clear();
    }
    contractId = id;
    chooseStepList = names;
    updateButton();
    download_contractStep();
}

void ContractStepChooseSecondPageWidget::updateButton()
{
    ui->submitButton->setText(QStringLiteral("确定(选择跟单%1步)").arg(chooseStepList.size()));
}

void ContractStepChooseSecondPageWidget::download_contractStep()
{
    // The rows shown stay until the answer comes: a failed load keeps them.
    // The steps of a contract left meanwhile never replace these.
    request->post(api::app_scontractstepposts, FormBody().add(QStringLiteral("contractid"), contractId));
}

// An answer of nothing is accepted beside a list of rows. One of the wrong shape only brings the
// message: the earlier rows and the chosen names stay. A list longer than kMaxRows is refused
// here, not cut as the contracts are.
void ContractStepChooseSecondPageWidget::deal_contractStep(const QJsonValue &resultValue)
{
    if (!replyshape::isNothing(resultValue) && !replyshape::isRowList(resultValue, kMaxRows, {QStringLiteral("state")})) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    stepList.clear();
    stepList.append(jsonfields::maps(resultValue));
    showContentList();
}

QList<ContractStepItemView *> ContractStepChooseSecondPageWidget::rows() const
{
    return daywork::rowsOf<ContractStepItemView>(ui->contentScrollView);
}

// Rebuilds the rows from stepList and ticks those whose name is in chooseStepList. Steps are told
// apart by name alone, so two steps of the same name are both ticked here and count as one.
void ContractStepChooseSecondPageWidget::showContentList()
{
    ui->contentScrollView->clearItems();
    for (int i = 0; i < stepList.size(); ++i) {
        auto *row = new ContractStepItemView(this);
        ui->contentScrollView->addItem(i, row);
        row->setItemData(stepList.at(i), chooseStepList.contains(jsonfields::text(stepList.at(i).value(QStringLiteral("stepname")))));
        // Connected after setItemData, so that a preset tick does not come back as a new choice.
        // The contains() test keeps a name from entering the list twice.
        connect(row, &ContractStepItemView::chooseStep, this, [this](const QString &name) {
            if (chooseStepList.contains(name))
                return;
            chooseStepList.append(name);
            updateButton();
        });
        // The button text is renewed only if a name really left the list.
        connect(row, &ContractStepItemView::removeStep, this, [this](const QString &name) {
            if (chooseStepList.removeAll(name) > 0)
                updateButton();
        });
    }
    emit rowsShown();
}

// An empty list is handed back too; dealData takes it as dropping the contract from the choice.
void ContractStepChooseSecondPageWidget::saveClick()
{
    emit backList(chooseStepList);
}

ContractStepChooseFirstPageWidget::ContractStepChooseFirstPageWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ContractStepChooseFirstPageWidget)
{
    ui->setupUi(this);
    ui->widget->setAttribute(Qt::WA_StyledBackground);
    request = new LatestRequest(this);
    connect(request, &LatestRequest::succeeded, this, &ContractStepChooseFirstPageWidget::deal_ContractList);
    connect(request, &LatestRequest::failed, this, [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    connect(ui->submitButton, &QPushButton::clicked, this, &ContractStepChooseFirstPageWidget::submitClick);
    // Each change of the text sends a search at once, without waiting for Return.
    connect(ui->lineEdit, &QLineEdit::textChanged, this, &ContractStepChooseFirstPageWidget::downloadContract);
    // The search only finds the contract to choose: no work of its own.
    markAsFilter(ui->lineEdit);
    // Down and Up in the search mark a contract, Return opens its steps.
    DayWorkHouseChooseItemView::pressByKeys(ui->lineEdit, ui->contentScrollView);
    // Comes last, when the request and its handlers are in place: the first load asks for
    // contracts without a search word.
    downloadContract(QString());
}

ContractStepChooseFirstPageWidget::~ContractStepChooseFirstPageWidget() = default;

QLineEdit *ContractStepChooseFirstPageWidget::searchLine() const
{
    return ui->lineEdit;
}

QPushButton *ContractStepChooseFirstPageWidget::submitButton() const
{
    return ui->submitButton;
}

// Adds up the names held in choose_step. Two contracts with 2 and 3 steps give 5, and the button
// reads 确定(购房合同2笔 合同跟单5步).
int ContractStepChooseFirstPageWidget::stepCount(const QList<QVariantMap> &entries)
{
    int steps = 0;
    for (const QVariantMap &entry : entries)
        steps += joinedlist::splitWhole(jsonfields::text(entry.value(QStringLiteral("choose_step")))).size();
    return steps;
}

// The list is stored before showList, which asks judgeHouseIsChoose for the marks. The rows are
// drawn from the contracts already loaded; no request is sent, so coming back from the step page
// only redraws them.
void ContractStepChooseFirstPageWidget::setChooseList(const QList<QVariantMap> &list)
{
    chooseList = list;
    showList();
    ui->submitButton->setText(QStringLiteral("确定(购房合同%1笔 合同跟单%2步)").arg(chooseList.size()).arg(stepCount(chooseList)));
}

void ContractStepChooseFirstPageWidget::downloadContract(const QString &text)
{
    // The rows shown stay until the answer comes, as on the contract chooser.
    FormBody body;
    // With an empty search the field is left out of the request altogether, not sent empty.
    if (!text.isEmpty())
        body.add(QStringLiteral("xiaoqu"), text);
    request->post(api::app_scontractposts, body);
}

// Accepts three shapes: nothing, an empty page, and a page whose rows carry an id. Anything else
// leaves the rows as they are and only shows the message.
void ContractStepChooseFirstPageWidget::deal_ContractList(const QJsonValue &value)
{
    // Nothing at all: the user has no contract yet.
    if (!replyshape::isNothing(value) && !replyshape::isPageOfNothing(value)
        && !replyshape::isPagedList(value, listcut::maxRowsRead, {QStringLiteral("id")})) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    int leftOut = 0;
    // Only the rows shown are read into records.
    const QJsonArray rows = jsonfields::list(jsonfields::record(value).value(QStringLiteral("data")));
    // With 1200 rows in an accepted answer and kMaxRows at 1000, the first 1000 become contracts
    // and leftOut holds 200 for the notice.
    contractList = jsonfields::maps(QJsonValue(listcut::firstOf(rows, kMaxRows, &leftOut)));
    showList();
    listcut::tellLeftOut(this, leftOut);
}

QList<DayWorkHouseChooseItemView *> ContractStepChooseFirstPageWidget::rows() const
{
    return daywork::rowsOf<DayWorkHouseChooseItemView>(ui->contentScrollView);
}

// Gives the place in chooseList, or -1 for a contract not chosen. Place 0 is a hit, so the result
// has to be compared with -1 and not used as a truth value.
int ContractStepChooseFirstPageWidget::judgeHouseIsChoose(RecordId id)
{
    for (int i = 0; i < chooseList.size(); ++i) {
        if (RecordId::of(chooseList.at(i).value(QStringLiteral("id"))) == id)
            return i;
    }
    return -1;
}

void ContractStepChooseFirstPageWidget::showList()
{
    ui->contentScrollView->clearItems();
    for (int i = 0; i < contractList.size(); ++i) {
        const QVariantMap contract = contractList.at(i);
        const RecordId id = RecordId::of(contract.value(QStringLiteral("id")));
        auto *row = new DayWorkHouseChooseItemView(this);
        row->disableChoose();
        ui->contentScrollView->addItem(i, row);
        // The address is escaped, so a "<" in it arrives as text and not as the start of a tag.
        row->setItemData(id, replyshape::shown(jsonfields::text(contract.value(QStringLiteral("houseaddress")))).toHtmlEscaped(),
                         DayWorkContractChooseWidget::signerLine(contract), judgeHouseIsChoose(id) != -1);
        // The lambda holds its own copy of the contract, so the row opens the one it shows,
        // whatever contractList holds by then.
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
    , ui(new Ui::ContractStepChooseStackWidget)
{
    ui->setupUi(this);
    ui->widget->setAttribute(Qt::WA_StyledBackground);
    // Makes the contract page right away, which also starts its load. From here on firstPage is
    // set, which is why setChooseData uses it without a test.
    goToContractList();
}

ContractStepChooseStackWidget::~ContractStepChooseStackWidget() = default;

QWidget *ContractStepChooseStackWidget::currentPage() const
{
    return ui->stackedWidget->currentWidget();
}

void ContractStepChooseStackWidget::setChooseData(const QList<QVariantMap> &list)
{
    chooseList = list;
    firstPage->setChooseList(chooseList);
}

// Also the way back from the step page. The contract page is made once and kept with its search
// text and its rows' data; only the choice is handed over again, since dealData may have changed
// it.
void ContractStepChooseStackWidget::goToContractList()
{
    if (!firstPage) {
        firstPage = new ContractStepChooseFirstPageWidget(this);
        connect(firstPage, &ContractStepChooseFirstPageWidget::gotoDetail, this, [this](const QVariantMap &contract) {
            // Stored before goToStepList, which reads the contract from this member.
            currentContract = contract;
            goToStepList();
        });
        connect(firstPage, &ContractStepChooseFirstPageWidget::submitResult, this, [this](const QList<QVariantMap> &list) {
            // Closing is announced before the list is handed over, so a receiver must not take
            // closeWidget() for a cancelled choice.
            emit closeWidget();
            emit submitChooseList(list);
        });
    }
    firstPage->setChooseList(chooseList);
    if (ui->stackedWidget->indexOf(firstPage) < 0)
        ui->stackedWidget->addWidget(firstPage);
    ui->stackedWidget->setCurrentWidget(firstPage);
}

void ContractStepChooseStackWidget::goToStepList()
{
    if (!secondPage) {
        secondPage = new ContractStepChooseSecondPageWidget(this);
        // Connected once for whichever contract is open: currentContract is read when OK is
        // pressed, so the names go to the contract clicked last.
        connect(secondPage, &ContractStepChooseSecondPageWidget::backList, this, [this](const QStringList &names) {
            dealData(currentContract, names);
            goToContractList();
        });
    }
    const RecordId id = RecordId::of(currentContract.value(QStringLiteral("id")));
    secondPage->setChooseData(id, hasChooseStep(id));
    if (ui->stackedWidget->indexOf(secondPage) < 0)
        ui->stackedWidget->addWidget(secondPage);
    ui->stackedWidget->setCurrentWidget(secondPage);
}

// The first entry with this id decides, and a contract not in the choice gives an empty list.
// dealData appends only ids it did not find, so it adds no second entry for a contract.
QStringList ContractStepChooseStackWidget::hasChooseStep(RecordId id)
{
    for (const QVariantMap &entry : qAsConst(chooseList)) {
        if (RecordId::of(entry.value(QStringLiteral("id"))) == id)
            return joinedlist::splitWhole(jsonfields::text(entry.value(QStringLiteral("choose_step"))));
    }
    return QStringList();
}

// Merges the names of one contract into the choice, matched by id. Without names its entry goes; a
// known contract is replaced in its place, a new one is put at the end. With contracts 5 and 7
// chosen, other names for 5 keep the order 5, 7, and no names for 5 leave only 7. The contract
// comes by value, so the two keys added below do not get into currentContract.
void ContractStepChooseStackWidget::dealData(QVariantMap contract, const QStringList &names)
{
    const RecordId id = RecordId::of(contract.value(QStringLiteral("id")));
    int at = -1;
    for (int i = 0; i < chooseList.size() && at < 0; ++i) {
        if (RecordId::of(chooseList.at(i).value(QStringLiteral("id"))) == id)
            at = i;
    }
    if (names.isEmpty()) {
        if (at >= 0)
            chooseList.removeAt(at);
        // Reached as well when the contract had no entry: opening its steps and choosing none
        // changes nothing.
        return;
    }
    // Kept whole: a step named "甲,乙" comes back as the one step it is. The
    // title only shows the names.
    contract.insert(QStringLiteral("choose_step"), joinedlist::joinWhole(names));
    // In one pass: an address holding "%1" stays as it is.
    contract.insert(QStringLiteral("post_title"), QStringLiteral("%1(%2)").arg(jsonfields::text(contract.value(QStringLiteral("houseaddress"))),
                                                                           names.join(QLatin1Char(','))));
    if (at < 0)
        chooseList.append(contract);
    else
        chooseList[at] = contract;
}
