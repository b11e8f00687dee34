#include "CityHouseSetWidget.h"
#include "ui_CityHouseSetWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "storage/CityHouseSet_DataSqlTable.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/kit/FormSender.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

CityHouseSetWidget::CityHouseSetWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CityHouseSetWidget)
{
    ui->setupUi(this);
    connect(ui->surePushButton, &QPushButton::clicked, this, &CityHouseSetWidget::sureClick);
    connect(ui->canclePushButton, &QPushButton::clicked, this, &CityHouseSetWidget::closeWidget);
    CityHouseSet_DataSqlTable set;
    ui->showSortWidget->setItems(set.loadShowColumns(false), 6);
    ui->searchSortWidget->setItems(set.loadSearchItems(false), 6);
}

CityHouseSetWidget::~CityHouseSetWidget() = default;

QString CityHouseSetWidget::storedText(const QList<QVariantMap> &items)
{
    QJsonArray list;
    for (const QVariantMap &item : items) {
        QJsonObject object;
        object.insert(QStringLiteral("choose"), item.value(QStringLiteral("choose")).toBool());
        object.insert(QStringLiteral("id"), item.value(QStringLiteral("id")).toInt());
        list.append(object);
    }
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

void CityHouseSetWidget::sureClick()
{
    if (ui->showSortWidget->noneChosen()) {
        showWarning(QStringLiteral("请至少选择一项显示"));
        return;
    }
    if (ui->searchSortWidget->noneChosen()) {
        showWarning(QStringLiteral("请至少选择一项搜索条件"));
        return;
    }
    const QString showText = storedText(ui->showSortWidget->getItemList());
    const QString searchText = storedText(ui->searchSortWidget->getItemList());
    // Encoded like every form body, so the JSON reaches the server whole.
    const QByteArray body = FormBody().add(QStringLiteral("showsort"), showText).add(QStringLiteral("search"), searchText);
    auto *request = FormSender(this, &saving).post(api::app_publicofferconfig, body);
    if (!request)
        return;
    QPointer<CityHouseSetWidget> page(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, [page, showText, searchText] {
        CityHouseSet_DataSqlTable set;
        set.updateValue(QStringLiteral("showsort"), showText);
        set.updateValue(QStringLiteral("searchsort"), searchText);
        if (!page)
            return;
        auto *alert = new AlertWidget(page);
        alert->setKnowText(QStringLiteral("我知道了"));
        connect(alert, &AlertWidget::hasClosed, page, &CityHouseSetWidget::setSuccess);
        alert->showMessage(QStringLiteral("城市公盘设置成功！"), 2, 0);
    });
}
