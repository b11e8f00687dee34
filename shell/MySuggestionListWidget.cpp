#include "shell/MySuggestionListWidget.h"

#include "core/JsonFields.h"
#include "core/ApiPaths.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "shell/MessageCenter_listView.h"
#include "shell/MessageCentreForms.h"
#include "shell/MySuggestionListItem.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/keyboard/TabChain.h"
#include "widgets/keyboard/RowKeys.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

MySuggestionListWidget::MySuggestionListWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MySuggestionListWidget"));
    resize(769, 784);
    setStyleSheet(QStringLiteral("border:0px;"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(20, 25, 15, 20);
    // No server operation marks suggestions read or pages them, so the
    // mark-read button, the ticks and the paging buttons stay hidden.
    QLabel *title = nullptr;
    QPushButton *hasReadBtn = nullptr;
    layout->addWidget(messageforms::headRow(this, QStringLiteral("反馈列表"), &title, &hasReadBtn));
    hasReadBtn->hide();
    layout->addSpacing(10);
    QCheckBox *checkAllBox = nullptr;
    layout->addWidget(messageforms::columnHead(
        this, {QStringLiteral("反馈内容"), QStringLiteral("提交时间"), QStringLiteral("状态"), QStringLiteral("回复内容"), QStringLiteral("回复时间")},
        {1, 1, 1, 1, 1}, &checkAllBox));
    checkAllBox->setEnabled(false);
    customListWidget = new ScrollListWidget(this);
    customListWidget->setObjectName(QStringLiteral("customListWidget"));
    layout->addWidget(customListWidget, 1);
    QPushButton *last = nullptr;
    QPushButton *next = nullptr;
    QWidget *paging = messageforms::pagingRow(this, &last, &next);
    paging->hide();
    layout->addWidget(paging);
    // Tab reaches the rows: Down and Up mark one, Return opens it as a click
    // does.
    openRowsByKeys(customListWidget, [this](int row) {
        if (row >= 0 && row < dataList.size())
            emit enterDetailPage(dataList.at(row));
    });

    downloadSuggestionData();
}

void MySuggestionListWidget::downloadSuggestionData()
{
    auto *request = new NetRequestObjecet(this);
    QProgressIndicator *overlay = QProgressIndicator::showWaitOverlay(this, false, QString());
    if (overlay)
        connect(request, &NetRequestObjecet::loadFinish, overlay, &QProgressIndicator::stopAnimation);
    connect(request, &NetRequestObjecet::loadSuccess, this, &MySuggestionListWidget::deal_suggestionData);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::workcenter_feedbackposts, QByteArray());
}

void MySuggestionListWidget::deal_suggestionData(QJsonValue resultValue)
{
    // A reply of the wrong shape is told; the suggestions shown stay.
    if (!replyshape::isRowList(resultValue, -1)) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    dataList.clear();
    dataList = jsonfields::maps(resultValue);
    fillList();
}

void MySuggestionListWidget::fillList()
{
    for (MySuggestionListItem *row : qAsConst(viewList))
        customListWidget->removeItem(row);
    viewList.clear();
    for (int i = 0; i < dataList.size(); ++i) {
        const QVariantMap record = dataList.at(i);
        auto *row = new MySuggestionListItem(this);
        const auto text = [&record](const char *key) { return jsonfields::text(record.value(QLatin1String(key))); };
        row->setData(text("content"), text("time"), jsonfields::flag(record.value(QStringLiteral("status"))),
                     text("recontent"), text("retime"));
        customListWidget->addItem(i, row);
        chainWhereItStands(row);
        viewList << row;
        connect(row, &MySuggestionListItem::click, this, [this, record]() { emit enterDetailPage(record); });
    }
}
