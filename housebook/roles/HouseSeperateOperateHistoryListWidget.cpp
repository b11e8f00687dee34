#include "housebook/roles/HouseSeperateOperateHistoryListWidget.h"

#include "ui_HouseSeperateOperateHistoryListWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/kit/LatestRequest.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/kit/QProgressIndicator.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>

HouseSeperateOperateHistoryListWidget::HouseSeperateOperateHistoryListWidget(int id, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HouseSeperateOperateHistoryListWidget)
    , itemId(id)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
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
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadFail, this, [this, request](int code) {
        showRequestFailureOn(this, requestFailureReason(code, request->lastMessage()));
    });
    QProgressIndicator *overlay = QProgressIndicator::showWaitOverlay(this, false, QString());
    connect(request, &NetRequestObjecet::loadFinish, overlay, &QProgressIndicator::stopAnimation);
    connect(request, &NetRequestObjecet::loadSuccess, this, &HouseSeperateOperateHistoryListWidget::deal_historyList);
    request->download(api::fd_fendanrecord, FormBody()
                                                .add(QStringLiteral("id"), itemId)
                                                .add(QStringLiteral("pageindex"), pageIndex),
                      true);
}

void HouseSeperateOperateHistoryListWidget::deal_historyList(QJsonValue resultValue)
{
    dataList.clear();
    if (resultValue.isArray()) {
        for (const QJsonValue &element : resultValue.toArray()) {
            if (element.isObject())
                dataList << element.toObject().toVariantMap();
        }
    }
    const bool paging = !(pageIndex == 1 && dataList.size() < pageSize);
    ui->pushButton_lastPage->setVisible(paging);
    ui->pushButton_nextPage->setVisible(paging);
    showModifyList();
}

void HouseSeperateOperateHistoryListWidget::showModifyList()
{
    ui->listWidget->clearItems();
    for (int i = 0; i < dataList.size(); ++i) {
        const QVariantMap &row = dataList.at(i);
        auto *label = new QLabel(this);
        // Names and contents come from users: shown as plain text.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setStyleSheet(QStringLiteral("font: 13px \"微软雅黑\";color:rgb(80,80,80);border-bottom:1px solid "
                                            "rgb(221,221,221);padding:5px 0px 5px 0px;"));
        label->setText(QStringLiteral("%1：%2%3")
                           .arg(row.value(QStringLiteral("time")).toString(),
                                row.value(QStringLiteral("author")).toString(),
                                row.value(QStringLiteral("content")).toString()));
        ui->listWidget->addItem(i, label);
    }
}

void HouseSeperateOperateHistoryListWidget::lastPage()
{
    if (pageIndex <= 1) {
        showWarning(QStringLiteral("当前已经是第一页了，无法向上翻页了！"));
        return;
    }
    --pageIndex;
    download_history();
}

void HouseSeperateOperateHistoryListWidget::nextPage()
{
    if (dataList.size() < pageSize) {
        showWarning(QStringLiteral("当前已经是最后一页了，无法向下翻页了！"));
        return;
    }
    ++pageIndex;
    download_history();
}
