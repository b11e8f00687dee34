#include "HomePageSetWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/kit/LatestRequest.h"
#include "widgets/lists/SortWidget.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

HomePageSetWidget::HomePageSetWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HomePageSetWidget"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#HomePageSetWidget{background:white;font:14px \"微软雅黑\";}"));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("数据统计显示(拖动排序)："), this);
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);
    label->setFixedWidth(100);
    m_sort = new SortWidget(this);
    m_sort->setObjectName(QStringLiteral("tongjiSortWidget"));
    row->addWidget(label, 0, Qt::AlignTop);
    row->addWidget(m_sort, 1);
    layout->addLayout(row);
    layout->addStretch();

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("widget_sure"));
    bar->setFixedHeight(60);
    auto *buttons = new QHBoxLayout(bar);
    const QString style = QStringLiteral("QPushButton{min-width:60px;max-height:30px;font:14px \"微软雅黑\";"
                                         "border:1px solid rgb(221, 221, 221);color:rgb(58, 59, 51);border-radius:3px;"
                                         "padding:4px;}");
    auto *cancel = new QPushButton(QStringLiteral("取消"), bar);
    cancel->setObjectName(QStringLiteral("pushButton_cancle"));
    auto *sure = new QPushButton(QStringLiteral("应用"), bar);
    sure->setObjectName(QStringLiteral("pushButton_sure"));
    for (QPushButton *b : {cancel, sure}) {
        b->setStyleSheet(style);
        b->setCursor(Qt::PointingHandCursor);
    }
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(sure);
    layout->addWidget(bar);
    connect(cancel, &QPushButton::clicked, this, &HomePageSetWidget::closeWidget);
    connect(sure, &QPushButton::clicked, this, &HomePageSetWidget::sureButtonClick);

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
