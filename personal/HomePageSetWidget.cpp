#include "HomePageSetWidget.h"
#include "ui_HomePageSetWidget.h"

#include "core/JsonFields.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/ReplyShape.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/LoadGate.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/lists/SortWidget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>

HomePageSetWidget::HomePageSetWidget(QWidget *parent) : QWidget(parent), ui(new Ui::HomePageSetWidget)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    m_sort = ui->tongjiSortWidget;
    connect(ui->pushButton_cancle, &QPushButton::clicked, this, &HomePageSetWidget::closeWidget);
    connect(ui->pushButton_sure, &QPushButton::clicked, this, &HomePageSetWidget::sureButtonClick);

    m_load = new LatestRequest(this);
    connect(m_load, &LatestRequest::succeeded, this, &HomePageSetWidget::deal_data);
    // "应用" replaces the stored blocks: it waits for them.
    m_gate = new LoadGate(this, {ui->pushButton_sure});
    m_gate->watch(m_load);
    m_save = new LatestRequest(this);
    connect(m_save, &LatestRequest::succeeded, this, [this] {
        emit closeWidget();
        emit setSuccess();
    });
    connect(m_save, &LatestRequest::failed, this, [](int, const QString &reason) {
        if (!reason.isEmpty())
            showWarning(reason);
    });
    downloadData();
}

HomePageSetWidget::~HomePageSetWidget() = default;

// The page is covered while its load and its save are out, so nothing is
// ticked or dragged that the answer would overwrite or the save leave out.
void HomePageSetWidget::cover(LatestRequest *request)
{
    QProgressIndicator *busy = QProgressIndicator::showWaitOverlay(this, true, QString());
    connect(request, &LatestRequest::finished, busy, &QProgressIndicator::stopAnimation);
}

void HomePageSetWidget::downloadData()
{
    cover(m_load);
    m_load->post(api::account_getpagesetting, FormBody());
}

void HomePageSetWidget::deal_data(const QJsonValue &data)
{
    // A record of the wrong shape is told and leaves the grid as it was.
    // The items may come as their list's JSON text.
    bool isList = false;
    const QJsonArray list = jsonfields::list(jsonfields::record(data).value(QStringLiteral("showitem")), &isList);
    if (!m_gate->take(isList && replyshape::isRowList(list, 100, {QStringLiteral("id")})))
        return;
    QList<QVariantMap> items;
    items.append(jsonfields::maps(QJsonValue(list)));
    m_sort->setItems(items, 6);
}

void HomePageSetWidget::sureButtonClick()
{
    if (!m_gate->isOpen())
        return;
    if (m_sort->noneChosen()) {
        showWarning(QStringLiteral("请至少选择一个类目项显示"));
        return;
    }
    if (m_save->isWaiting())
        return;
    QJsonArray list;
    for (const QVariantMap &item : m_sort->getItemList())
        list.append(QJsonObject::fromVariantMap(item));
    cover(m_save);
    m_save->post(api::account_pagesetting,
                 FormBody().add(QStringLiteral("showitem"),
                                QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact))));
}
