/*
 * Loads the transfer history of one customer and shows it as a scrolling column of text labels.
 * Setting the customer posts a request; a successful answer is checked, copied into historyList
 * and then drawn from there, and listShown tells that the rows are in place. A failed request or
 * an answer of the wrong shape leaves both historyList and the visible rows as they were.
 */
#include "customer/CustomerBookLiuZhuanHistoryWidget.h"
#include "core/JsonFields.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "widgets/requests/LatestRequest.h"
#include "core/ReplyShape.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QVBoxLayout>

CustomerBookLiuZhuanHistoryWidget::CustomerBookLiuZhuanHistoryWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CustomerBookLiuZhuanHistoryWidget"));
    resize(475, 618);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->setSpacing(0);
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setAttribute(Qt::WA_StyledBackground);
    widget->setStyleSheet(QStringLiteral("QWidget#widget{background-color:white;}"));
    auto *verticalLayout_2 = new QVBoxLayout(widget);
    verticalLayout_2->setContentsMargins(0, 10, 0, 10);
    verticalLayout_2->setSpacing(0);
    modifyHistoryWidget = new ScrollListWidget(widget);
    modifyHistoryWidget->setObjectName(QStringLiteral("modifyHistoryWidget"));
    verticalLayout_2->addWidget(modifyHistoryWidget);
    verticalLayout->addWidget(widget);
    request = new LatestRequest(this);
    // A list that cannot load says so on the page and keeps what it showed.
    connect(request, &LatestRequest::failed, this, [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    // Connected before the handler below, because Qt runs slots in the order of their connection:
    // the old failure notice is cleared first, and one that the handler raises for a wrong shape
    // then stays visible.
    connect(request, &LatestRequest::succeeded, this, [this] { clearRequestFailureOn(this); });
    connect(request, &LatestRequest::succeeded, this, &CustomerBookLiuZhuanHistoryWidget::deal_modifyHistoryList);
}

CustomerBookLiuZhuanHistoryWidget::~CustomerBookLiuZhuanHistoryWidget() = default;

QList<QWidget *> CustomerBookLiuZhuanHistoryWidget::rows() const
{
    return modifyHistoryWidget->items();
}

// The id is stored first because the request body is built from customerId. Each call posts again,
// even for the customer already shown, so it also serves as a reload.
void CustomerBookLiuZhuanHistoryWidget::setCustomerId(RecordId id)
{
    customerId = id;
    download_houseModifyHistory();
}

void CustomerBookLiuZhuanHistoryWidget::download_houseModifyHistory()
{
    request->post(api::app_clientchagerposts, FormBody().add(QStringLiteral("id"), customerId));
}

void CustomerBookLiuZhuanHistoryWidget::deal_modifyHistoryList(const QJsonValue &resultValue)
{
    // The transfers come whole, however many a customer gathered, so no row
    // bound: only a list of the wrong shape is a failure, and the transfers
    // shown stay.
    if (!replyshape::isRowList(resultValue, -1)) {
        tellWrongShapeOn(this);
        return;
    }
    // Emptied only after the shape check, so the early return above loses nothing.
    historyList.clear();
    for (const QJsonValue &element : jsonfields::list(resultValue)) {
        if (element.isObject())
            historyList << jsonfields::record(element).toVariantMap();
    }
    showModifyList();
}

void CustomerBookLiuZhuanHistoryWidget::showModifyList()
{
    // Rebuilds all labels from historyList instead of adding to them, so calling it twice does not
    // double the rows. An empty history leaves an empty list.
    modifyHistoryWidget->clearItems();
    for (int i = 0; i < historyList.size(); ++i) {
        const QVariantMap &entry = historyList.at(i);
        auto *label = new QLabel(this);
        label->setWordWrap(true);
        // Plain text keeps a label from reading markup in the content: "<b>" appears as typed.
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(QStringLiteral("font: 13px \"微软雅黑\";color: rgb(80, 80, 80);"
                                            "border-bottom:1px solid rgb(221, 221, 221);padding:5px 0px;"));
        // Both values go into one arg() call, which fills the places in a single pass. With
        // chained calls a "%2" inside the time text would be taken for the second place.
        label->setText(QStringLiteral("%1：%2").arg(jsonfields::text(entry.value(QStringLiteral("time"))),
                                                   jsonfields::text(entry.value(QStringLiteral("content")))));
        modifyHistoryWidget->addItem(i, label);
    }
    emit listShown();
}
