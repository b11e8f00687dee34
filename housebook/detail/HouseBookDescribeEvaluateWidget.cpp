/*
 * Lists the evaluations of one listing and lets the user add or delete them. setHouseId starts
 * downloadData, deal_listData checks the reply and keeps it in evaluationList, and showListView
 * and dealHouseData turn that list into rows. Adding and deleting do not touch the list
 * themselves: on success they download it again, so the rows come from a reply of the server.
 */
#include "HouseBookDescribeEvaluateWidget.h"
#include "core/FieldRules.h"
#include "core/JsonFields.h"

#include "DetailRights.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/requests/LatestRequest.h"
#include "core/ReplyShape.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/requests/FormSender.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/listing/DayWorkFollowItemView.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// Most evaluations laid out as rows; a list of more says how many it left out.
constexpr int kMaxEvaluationsShown = 500;
} // namespace

// Elements that are no objects are skipped without a trace, but an object without a readable id is
// still appended and clears m_everyRowHasItsId for the whole list. A caller therefore has to ask
// everyRowHasItsId() before it uses list().
HouseDescribeList_Model::HouseDescribeList_Model(const QJsonValue &data, QObject *parent)
    : QObject(parent)
{
    for (const QJsonValue &element : jsonfields::list(data)) {
        if (!element.isObject())
            continue;
        const QJsonObject o = element.toObject();
        ListData item;
        if (!RecordId::read(o.value(QStringLiteral("id")), &item.id))
            m_everyRowHasItsId = false;
        item.userface = jsonfields::text(o.value(QStringLiteral("userface")));
        item.username = jsonfields::text(o.value(QStringLiteral("username")));
        item.time = jsonfields::text(o.value(QStringLiteral("time")));
        item.content = jsonfields::text(o.value(QStringLiteral("content")));
        m_list << item;
    }
}

HouseBookDescribeEvaluateWidget::HouseBookDescribeEvaluateWidget(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Form"));
    resize(334, 586);
    setObjectName(QStringLiteral("HouseBookDescribeEvaluateWidget"));
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_3"));
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    // The first rule names the widget by its object name, so the white background stays on it
    // alone; the second matches by type and gives the font to the widgets inside it as well.
    // Renaming the object would lose the background.
    widget->setStyleSheet(QStringLiteral("QWidget#widget{background-color:white;} QWidget{font:14px \"微软雅黑\";}"));
    outer->addWidget(widget);
    auto *layout = new QVBoxLayout(widget);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    contentScrollView = new ScrollListWidget(widget);
    contentScrollView->setObjectName(QStringLiteral("contentScrollView"));
    layout->addWidget(contentScrollView, 1);
    widget_add = new QWidget(widget);
    widget_add->setObjectName(QStringLiteral("widget_add"));
    widget_add->setMaximumHeight(130);
    auto *addLayout = new QVBoxLayout(widget_add);
    addLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    addLayout->setContentsMargins(0, 0, 0, 0);
    textEdit = new QTextEdit(widget_add);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    // Pasted formatting is dropped on entry, so what the user sees is what submitData reads with
    // toPlainText().
    textEdit->setAcceptRichText(false);
    textEdit->setPlaceholderText(QStringLiteral("请添加房源评价"));
    limitText(textEdit, 500, QStringLiteral("评价内容"));
    textEdit->setStyleSheet(QStringLiteral("border:1px solid rgb(221, 221, 221);"));
    addLayout->addWidget(textEdit);
    auto *widget_5 = new QWidget(widget_add);
    widget_5->setObjectName(QStringLiteral("widget_5"));
    widget_5->setMinimumHeight(30);
    auto *row = new QHBoxLayout(widget_5);
    row->setObjectName(QStringLiteral("horizontalLayout_2"));
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    pushButton_send = new QPushButton(QStringLiteral("发送"), widget_5);
    pushButton_send->setObjectName(QStringLiteral("pushButton_send"));
    pushButton_send->setMinimumWidth(50);
    pushButton_send->setCursor(Qt::PointingHandCursor);
    pushButton_send->setStyleSheet(QStringLiteral("border:1px solid rgb(12, 147, 240);color: rgb(12, 147, 240);"));
    row->addWidget(pushButton_send);
    addLayout->addWidget(widget_5);
    layout->addWidget(widget_add);
    connect(pushButton_send, &QPushButton::clicked, this, &HouseBookDescribeEvaluateWidget::submitData);
}

// Given the same id again, the rows stay on show while the list is reloaded. canEvaluate governs
// only the entry field; the evaluations are listed either way.
void HouseBookDescribeEvaluateWidget::setHouseId(RecordId id, bool canEvaluate)
{
    // Another listing's evaluations never stay under this one, not even
    // while its own load or fail.
    if (id != houseId) {
        evaluationList.clear();
        contentScrollView->clearItems();
    }
    houseId = id;
    widget_add->setVisible(canEvaluate);
    downloadData();
}

// The request object is made on the first call and kept, so its signals are connected once and a
// reply is handled once. Posting again through the same object is what lets a newer request
// supersede an older one.
void HouseBookDescribeEvaluateWidget::downloadData()
{
    if (!listRequest) {
        listRequest = new LatestRequest(this);
        connect(listRequest, &LatestRequest::failed, this,
                [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
        connect(listRequest, &LatestRequest::succeeded, this, &HouseBookDescribeEvaluateWidget::deal_listData);
    }
    listRequest->post(api::app_housepjposts, FormBody().add(QStringLiteral("id"), houseId));
}

void HouseBookDescribeEvaluateWidget::deal_listData(const QJsonValue &value)
{
    // A listing nobody has evaluated yet may come back with no list at all
    // (its data null, which arrives as an empty text): it has none. A list
    // of the wrong shape, or one so long that only the client's memory is
    // at stake, is a failure: the evaluations shown stay. More than the page
    // lays out are cut when shown.
    constexpr int maxEvaluationsKept = 20000;
    const bool none = value.isNull() || value.isUndefined() || (value.isString() && value.toString().isEmpty());
    if (!none && !replyshape::isRowList(value, maxEvaluationsKept)) {
        tellWrongShapeOn(this);
        return;
    }
    const HouseDescribeList_Model model(value);
    // One evaluation without an id refuses the whole reply, since its delete button would have no
    // record to name. evaluationList is assigned only after this check, so it still matches the
    // rows on show.
    if (!model.everyRowHasItsId()) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    evaluationList = model.list();
    showListView();
}

// The evaluations carry nothing about the listing's owner, so the listing is read from its table
// for the storeid and userphone that decide the delete right.
void HouseBookDescribeEvaluateWidget::showListView()
{
    HouseMessage_DataSqlTable store;
    dealHouseData(store.getHouse(houseId, true));
}

void HouseBookDescribeEvaluateWidget::dealHouseData(const HouseMessage_DataSqlTable::HouseMessageData &model)
{
    // The right depends on the listing and not on who wrote an evaluation, so it is worked out
    // once and holds for each row alike.
    const bool canDelete = detailrights::coversListing(84, model.storeid, model.userphone);
    contentScrollView->clearItems();
    const int shown = qMin(evaluationList.size(), kMaxEvaluationsShown);
    for (int i = 0; i < shown; ++i) {
        const HouseDescribeList_Model::ListData &item = evaluationList.at(i);
        auto *row = new DayWorkFollowItemView(this);
        // The id is copied for the lambda: item refers into evaluationList, which the next reply
        // replaces while the row may still be clicked.
        const RecordId id = item.id;
        connect(row, &DayWorkFollowItemView::deleteItemClick, this, [this, id] { deleteEvaluate(id); });
        if (canDelete)
            row->showDeleteButton();
        contentScrollView->addItem(i, row);
        row->setHeaderPhoto(item.userface);
        row->setName(item.username);
        row->setTime(item.time);
        row->setContent(item.content);
    }
    // With 620 evaluations, rows 0 to 499 are laid out and the notice takes position 500,
    // reporting 120 left out. With exactly 500, shown equals the size and no notice is added.
    if (evaluationList.size() > shown) {
        auto *notice = new QLabel(QStringLiteral("另有%1条评价未显示").arg(evaluationList.size() - shown), this);
        notice->setObjectName(QStringLiteral("label_leftOut"));
        notice->setAlignment(Qt::AlignCenter);
        notice->setStyleSheet(QStringLiteral("color:#999999;"));
        contentScrollView->addItem(shown, notice);
    }
}

void HouseBookDescribeEvaluateWidget::submitData()
{
    const QString text = textEdit->toPlainText();
    if (fieldrules::isBlank(text)) {
        warnAt(textEdit, QStringLiteral("请添加评价内容后再提交！"));
        return;
    }
    auto *request = FormSender(this).once().post(
        api::app_housepjadd, FormBody().add(QStringLiteral("id"), houseId).add(QStringLiteral("content"), text));
    // Without a request there is nothing to connect to, and the typed text stays in the field.
    if (!request)
        return;
    // The field is emptied only once the server has accepted the text, so a failed send leaves it
    // there to be sent again.
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
        downloadData();
        textEdit->clear();
    });
}

// Nothing is posted until the question is confirmed. The box has no parent, but the connection has
// this widget as its context, so it ends with the widget and a late confirmation cannot reach a
// deleted object.
void HouseBookDescribeEvaluateWidget::deleteEvaluate(RecordId id)
{
    auto *box = new AlertWidget(nullptr);
    connect(box, &AlertWidget::sureClick, this, [this, id] {
        auto *request = FormSender(this).once().post(api::app_housepjdel, FormBody().add(QStringLiteral("id"), id));
        if (!request)
            return;
        connect(request, &NetRequestObjecet::loadSuccess, this, &HouseBookDescribeEvaluateWidget::downloadData);
    });
    box->showMessage(QStringLiteral("您确定要删除该条评价吗？"), 2, 1);
}
