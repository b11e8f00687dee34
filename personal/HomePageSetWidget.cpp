#include "HomePageSetWidget.h"
#include "ui_HomePageSetWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/kit/LatestRequest.h"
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
    connect(m_load, &LatestRequest::failed, this, [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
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

void HomePageSetWidget::downloadData()
{
    m_load->post(api::account_getpagesetting, FormBody());
}

void HomePageSetWidget::deal_data(const QJsonValue &data)
{
    // A record of the wrong shape is told and leaves the grid as it was.
    const QJsonValue list = data.toObject().value(QStringLiteral("showitem"));
    if (!list.isArray()) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    QList<QVariantMap> items;
    for (const QJsonValue &value : list.toArray()) {
        if (value.isObject())
            items.append(value.toObject().toVariantMap());
    }
    m_sort->setItems(items, 6);
}

void HomePageSetWidget::sureButtonClick()
{
    if (m_sort->noneChosen()) {
        showWarning(QStringLiteral("请至少选择一个类目项显示"));
        return;
    }
    if (m_save->isWaiting())
        return;
    QJsonArray list;
    for (const QVariantMap &item : m_sort->getItemList())
        list.append(QJsonObject::fromVariantMap(item));
    m_save->post(api::account_pagesetting,
                 FormBody().add(QStringLiteral("showitem"),
                                QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact))));
}
