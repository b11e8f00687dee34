#include "widgets/listing/HouseBookDetailModifyHistoryWidget.h"
#include "ui_HouseBookDetailModifyHistoryWidget.h"

#include "core/JsonFields.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kModifyPageSize = 15;
} // namespace

HouseBookDetailModifyHistoryWidget::HouseBookDetailModifyHistoryWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HouseBookDetailModifyHistoryWidget)
{
    ui->setupUi(this);
    modifyHistoryWidget = ui->modifyHistoryWidget;
    pushButton_lastPage = ui->pushButton_lastPage;
    pushButton_nextPage = ui->pushButton_nextPage;
    pushButton_lastPage->hide();
    pushButton_nextPage->hide();
    connect(pushButton_lastPage, &QPushButton::clicked, this, &HouseBookDetailModifyHistoryWidget::lastPage);
    connect(pushButton_nextPage, &QPushButton::clicked, this, &HouseBookDetailModifyHistoryWidget::nextPage);
}

HouseBookDetailModifyHistoryWidget::~HouseBookDetailModifyHistoryWidget()
{
    delete ui;
}

void HouseBookDetailModifyHistoryWidget::setHouseData(RecordId id, int kind)
{
    // Another object's changes never stay under this one, not even while its
    // own are loading or when they come back broken.
    if (id != houseId || kind != type) {
        dataList.clear();
        showModifyList();
        pushButton_lastPage->hide();
        pushButton_nextPage->hide();
    }
    houseId = id;
    type = kind;
    pages.show(1);
    download_modifyHistory();
}

void HouseBookDetailModifyHistoryWidget::download_modifyHistory()
{
    loadPage(pages.shown());
}

void HouseBookDetailModifyHistoryWidget::loadPage(int page)
{
    auto *request = new NetRequestObjecet(this);
    tellLoadFailureOn(this, request);
    QProgressIndicator *overlay = QProgressIndicator::showWaitOverlay(this, false, QString());
    connect(request, &NetRequestObjecet::loadFinish, overlay, &QProgressIndicator::stopAnimation);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    // Of several loads out, only the newest one's reply is shown.
    const int asked = pages.ask(page);
    const int load = pages.newest();
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, load](const QJsonValue &value) {
        if (load == pages.newest())
            deal_modifyHistoryList(value);
    });
    request->download(api::app_modifyrecord, FormBody()
                                                 .add(QStringLiteral("id"), houseId)
                                                 .add(QStringLiteral("type"), type)
                                                 .add(QStringLiteral("pageindex"), asked)
                                                 .add(QStringLiteral("pagesize"), kModifyPageSize));
}

void HouseBookDetailModifyHistoryWidget::deal_modifyHistoryList(QJsonValue resultValue)
{
    // A page of the wrong shape or longer than asked for is a failure: the
    // records shown stay.
    if (!replyshape::isRowList(resultValue, kModifyPageSize)) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    pages.accept();
    dataList.clear();
    for (const QJsonValue &element : resultValue.toArray()) {
        if (element.isObject())
            dataList << element.toObject().toVariantMap();
    }
    const bool paging = !(pages.shown() == 1 && dataList.size() < kModifyPageSize);
    pushButton_lastPage->setVisible(paging);
    pushButton_nextPage->setVisible(paging);
    showModifyList();
}

void HouseBookDetailModifyHistoryWidget::showModifyList()
{
    modifyHistoryWidget->clearItems();
    for (int i = 0; i < dataList.size(); ++i) {
        const QVariantMap &row = dataList.at(i);
        auto *label = new QLabel(this);
        // Names and contents come from users: shown as plain text.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setStyleSheet(QStringLiteral("font: 13px \"微软雅黑\";color:rgb(80,80,80);border-bottom:1px solid "
                                            "rgb(221,221,221);padding:5px 0px 5px 0px;"));
        label->setText(QStringLiteral("%1(%2)：%3")
                           .arg(jsonfields::text(row.value(QStringLiteral("name"))),
                                jsonfields::text(row.value(QStringLiteral("time"))),
                                jsonfields::text(row.value(QStringLiteral("content")))));
        modifyHistoryWidget->addItem(i, label);
    }
}

void HouseBookDetailModifyHistoryWidget::lastPage()
{
    if (pages.shown() <= 1) {
        showWarning(QStringLiteral("当前已经是第一页了，无法向上翻页了！"));
        return;
    }
    loadPage(pages.shown() - 1);
}

void HouseBookDetailModifyHistoryWidget::nextPage()
{
    if (dataList.size() < kModifyPageSize) {
        showWarning(QStringLiteral("当前已经是最后一页了，无法向下翻页了！"));
        return;
    }
    loadPage(pages.shown() + 1);
}
