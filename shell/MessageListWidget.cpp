/*
 * Shows one server page of messages as rows to tick, open, mark as read and page through. Loads go
 * through loadPage(), which notes the page and queues sendLoad() for the next turn of the event
 * loop; the reply goes to deal_MessageListData(), which checks its shape before showList()
 * rebuilds the rows from dataList. viewList keeps the rows in the order of dataList. messageType
 * and isHistory are read when the request is built, so a caller may still set them after asking,
 * within the same turn.
 */
#include "shell/MessageListWidget.h"

#include "core/JsonFields.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "shell/MessageCenter_listView.h"
#include "shell/MessageCentreForms.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/keyboard/TabChain.h"
#include "widgets/keyboard/RowKeys.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

MessageListWidget::MessageListWidget(QWidget *parent)
    : QWidget(parent)
{
    buildForm();
    // The box drives the rows one way: a state other than Qt::Checked, a partial one included,
    // unticks them all.
    connect(checkAllBox, &QCheckBox::stateChanged, this, [this](int state) {
        for (MessageCenter_listView *row : qAsConst(viewList))
            row->setCheckState(state == Qt::Checked ? Qt::Checked : Qt::Unchecked);
    });
    connect(hasReadBtn, &QPushButton::clicked, this, &MessageListWidget::deal_hasRead);
    connect(lastPageButton, &QPushButton::clicked, this, &MessageListWidget::lastPageClick);
    connect(nextPageButton, &QPushButton::clicked, this, &MessageListWidget::nextPageClick);
    // Tab reaches the rows: Down and Up mark one, Return opens it as a click
    // does, Space ticks it.
    openRowsByKeys(customListWidget, [this](int row) { openRow(viewList.value(row)); });
}

void MessageListWidget::buildForm()
{
    setObjectName(QStringLiteral("MessageListWidget"));
    resize(774, 802);
    setStyleSheet(QStringLiteral("border:0px;"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(20, 25, 15, 20);

    QWidget *head = messageforms::headRow(this, QStringLiteral("消息列表"), &titleLabel, &hasReadBtn);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    layout->addWidget(head);
    layout->addSpacing(10);
    layout->addWidget(messageforms::columnHead(
        this, {QStringLiteral("标题"), QStringLiteral("类型"), QStringLiteral("状态"), QStringLiteral("发布人"), QStringLiteral("发布时间")},
        {4, 2, 2, 2, 3}, &checkAllBox));
    customListWidget = new ScrollListWidget(this);
    customListWidget->setObjectName(QStringLiteral("customListWidget"));
    layout->addWidget(customListWidget, 1);
    layout->addWidget(messageforms::pagingRow(this, &lastPageButton, &nextPageButton));
}

void MessageListWidget::setMessageType(int type)
{
    messageType = type;
    // Queued, not sent, so the title below changes before the request goes out. A type outside 0
    // to 3 still loads but keeps the title it finds.
    loadPage(1);
    switch (type) {
    case 0: titleLabel->setText(QStringLiteral("消息列表")); break;
    case 1: titleLabel->setText(QStringLiteral("系统消息")); break;
    case 2: titleLabel->setText(QStringLiteral("公告")); break;
    case 3: titleLabel->setText(QStringLiteral("留言板")); break;
    default: break;
    }
}

void MessageListWidget::downloadData()
{
    loadPage(pages.shown());
}

void MessageListWidget::loadPage(int page)
{
    // Asks made in one go (an opening sets the section, then the kind, each
    // of which asks) go out as one request, for the last page asked and the
    // kind then shown.
    m_queuedPage = page;
    // A send is already waiting and will read m_queuedPage when it runs: asking for page 1 and
    // then page 3 in one turn sends a single request, for page 3.
    if (m_loadQueued)
        return;
    m_loadQueued = true;
    QTimer::singleShot(0, this, &MessageListWidget::sendLoad);
}

void MessageListWidget::sendLoad()
{
    // Cleared first, so that an ask made from here on queues a send of its own.
    m_loadQueued = false;
    FormBody body;
    // The server counts kinds from 0 without an entry for all of them: notices, 2 here, go out as
    // type 1, and for all kinds the field is left out.
    if (messageType != 0)
        body.add(QStringLiteral("type"), messageType - 1);
    body.add(QStringLiteral("pageindex"), pages.ask(m_queuedPage));
    // Nothing in this class shows the button again, so a widget once loaded as history stays
    // without mark-read.
    if (isHistory) {
        body.add(QStringLiteral("history"), 1);
        hasReadBtn->hide();
    }
    auto *request = new NetRequestObjecet(this);
    QProgressIndicator *overlay = QProgressIndicator::showWaitOverlay(this, false, QString());
    if (overlay)
        connect(request, &NetRequestObjecet::loadFinish, overlay, &QProgressIndicator::stopAnimation);
    tellLoadFailureOn(this, request);
    // Of several loads out, only the newest one's reply is shown.
    const int load = pages.newest();
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, load](const QJsonValue &value) {
        if (load == pages.newest())
            deal_MessageListData(value);
    });
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::workcenter_infoposts, body);
}

void MessageListWidget::deal_MessageListData(QJsonValue resultValue)
{
    // A reply of the wrong shape is told; the page and its messages stay.
    // So is a message that names no record: it could neither be opened nor
    // marked read.
    if (!replyshape::isRowList(resultValue, pageSize, {replyshape::recordKey()})) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    // Only a reply that passed the check moves the page on show; a failed or malformed one leaves
    // paging where it was.
    pages.accept();
    dataList = jsonfields::maps(resultValue);
    showList();
}

void MessageListWidget::showList()
{
    for (MessageCenter_listView *row : qAsConst(viewList))
        customListWidget->removeItem(row);
    viewList.clear();
    for (int i = 0; i < dataList.size(); ++i) {
        const QVariantMap record = dataList.at(i);
        auto *row = new MessageCenter_listView(this);
        row->setData(record);
        customListWidget->addItem(i, row);
        // The rows' ticks follow the select-all box, not the paging buttons
        // made before them.
        chainWhereItStands(row);
        viewList << row;
        // The guard turns null if the row is destroyed, and openRow() ignores null. That also
        // covers the keys' path, where viewList.value() gives null for an index out of range.
        QPointer<MessageCenter_listView> guard(row);
        connect(row, &MessageCenter_listView::click, this, [this, guard]() { openRow(guard); });
    }
}

void MessageListWidget::openRow(MessageCenter_listView *row)
{
    if (!row)
        return;
    // The row is marked before the signal, without waiting for the server or a reload.
    row->setHasRead();
    emit itemClick(row->messageId());
}

void MessageListWidget::deal_hasRead()
{
    RecordIds ids;
    for (MessageCenter_listView *row : qAsConst(viewList)) {
        const RecordId id = row->selectedId();
        if (id.isValid())
            ids << id;
    }
    if (ids.isEmpty()) {
        showWarning(QStringLiteral("请选择消息后再标记已读！"));
        return;
    }
    auto *request = FormSender(this).once().coverOn(nullptr).post(
        api::workcenter_clearread, FormBody().add(QStringLiteral("ids"), ids));
    // No request was made, so there is no reply to wait for.
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this](QJsonValue) {
        // The shown page is asked for again, so the read states come from the server rather than
        // from the ticks.
        downloadData();
        showTip(QStringLiteral("勾选项标记已读成功！"));
    });
}

void MessageListWidget::lastPageClick()
{
    if (pages.shown() <= 1) {
        showWarning(QStringLiteral("当前已是第一页，无法向前翻页了！"));
        return;
    }
    loadPage(pages.shown() - 1);
}

void MessageListWidget::nextPageClick()
{
    // A page that is not full is taken as the last. With 45 messages page 3 holds 5 and stops
    // here; with exactly 40, page 2 is full and page 3 is still asked for.
    if (dataList.size() < pageSize) {
        showWarning(QStringLiteral("当前已是最后一页！"));
        return;
    }
    loadPage(pages.shown() + 1);
}
