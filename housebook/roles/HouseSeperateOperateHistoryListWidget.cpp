/*
 * Lists the operations on one role record page by page, starting with a load from the constructor.
 * loadPage registers the wanted page with pages and sends the request; deal_historyList accepts
 * that page, replaces dataList and redraws the rows. A failed or misshapen reply reaches neither
 * accept nor dataList, so the rows on screen and the state used for turning pages stay together.
 */
#include "housebook/roles/HouseSeperateOperateHistoryListWidget.h"

#include "ui_HouseSeperateOperateHistoryListWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "core/JsonFields.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>

HouseSeperateOperateHistoryListWidget::HouseSeperateOperateHistoryListWidget(RecordId id, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HouseSeperateOperateHistoryListWidget)
    , itemId(id)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    // Both buttons stay hidden until the first reply tells whether there is anything to turn to.
    ui->pushButton_lastPage->hide();
    ui->pushButton_nextPage->hide();
    connect(ui->pushButton_lastPage, &QPushButton::clicked, this, &HouseSeperateOperateHistoryListWidget::lastPage);
    connect(ui->pushButton_nextPage, &QPushButton::clicked, this, &HouseSeperateOperateHistoryListWidget::nextPage);
    download_history();
}

HouseSeperateOperateHistoryListWidget::~HouseSeperateOperateHistoryListWidget()
{
    delete ui;
}

void HouseSeperateOperateHistoryListWidget::download_history()
{
    // Loads the page on display again, so a reload does not send the user back to the first one.
    loadPage(pages.shown());
}

void HouseSeperateOperateHistoryListWidget::loadPage(int page)
{
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadFail, this, [this, request](int code) {
        showRequestFailureOn(this, requestFailureReason(code, request->lastMessage()));
    });
    QProgressIndicator *overlay = QProgressIndicator::showWaitOverlay(this, false, QString());
    connect(request, &NetRequestObjecet::loadFinish, overlay, &QProgressIndicator::stopAnimation);
    // Of several loads out, only the newest one's reply is shown.
    const int asked = pages.ask(page);
    // Has to be read after ask, as it identifies the load just registered. The handler compares
    // this captured number with the one current when the reply arrives.
    const int load = pages.newest();
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, load](const QJsonValue &value) {
        if (load == pages.newest())
            deal_historyList(value);
    });
    request->download(api::fd_fendanrecord, FormBody()
                                                .add(QStringLiteral("id"), itemId)
                                                .add(QStringLiteral("pageindex"), asked),
                      true);
}

void HouseSeperateOperateHistoryListWidget::deal_historyList(QJsonValue resultValue)
{
    // A reply of the wrong shape is told; the page and its rows stay.
    if (!replyshape::isRowList(resultValue, pageSize)) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    // accept comes before the paging test below, which relies on shown() being the page of this
    // reply.
    pages.accept();
    dataList.clear();
    dataList = jsonfields::maps(resultValue);
    // Only a short first page hides the buttons: 7 rows on page 1 hide them, while 20 rows on page
    // 1 or 3 rows on page 2 keep them.
    const bool paging = !(pages.shown() == 1 && dataList.size() < pageSize);
    ui->pushButton_lastPage->setVisible(paging);
    ui->pushButton_nextPage->setVisible(paging);
    showModifyList();
}

void HouseSeperateOperateHistoryListWidget::showModifyList()
{
    // The old rows go first, since the loop numbers the new ones from 0 again.
    ui->listWidget->clearItems();
    for (int i = 0; i < dataList.size(); ++i) {
        const QVariantMap &row = dataList.at(i);
        auto *label = new QLabel(this);
        // Names and contents come from users: shown as plain text.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setStyleSheet(QStringLiteral("font: 13px \"微软雅黑\";color:rgb(80,80,80);border-bottom:1px solid "
                                            "rgb(221,221,221);padding:5px 0px 5px 0px;"));
        // One arg call fills all three places in a single pass, so a "%1" typed by a user stays as
        // typed.
        label->setText(QStringLiteral("%1：%2%3")
                           .arg(jsonfields::text(row.value(QStringLiteral("time"))),
                                jsonfields::text(row.value(QStringLiteral("author"))),
                                jsonfields::text(row.value(QStringLiteral("content")))));
        ui->listWidget->addItem(i, label);
    }
}

void HouseSeperateOperateHistoryListWidget::lastPage()
{
    if (pages.shown() <= 1) {
        showWarning(QStringLiteral("当前已经是第一页了，无法向上翻页了！"));
        return;
    }
    loadPage(pages.shown() - 1);
}

void HouseSeperateOperateHistoryListWidget::nextPage()
{
    // A page with fewer than 20 rows counts as the last. With exactly 20 operations in all, page 2
    // can still be requested.
    if (dataList.size() < pageSize) {
        showWarning(QStringLiteral("当前已经是最后一页了，无法向下翻页了！"));
        return;
    }
    loadPage(pages.shown() + 1);
}
