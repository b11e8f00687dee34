/*
 * Loads the company's quick bar, lets the user choose and sort its apps, and sends the whole list
 * back. The gate ties the two halves together: it watches the download, and sureButtonClick does
 * nothing until deal_data has passed it a readable list. Without it, an early click could replace
 * the stored bar with an empty one.
 */
#include "AppListCenterSetWidget.h"
#include "ui_AppListCenterSetWidget.h"

#include "AppItemLists.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/LoadGate.h"

AppListCenterSetWidget::AppListCenterSetWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::AppListCenterSetWidget>())
{
    ui->setupUi(this);
    connect(ui->pushButton_cancle, &QPushButton::clicked, this, &AppListCenterSetWidget::closeWidget);
    connect(ui->pushButton_sure, &QPushButton::clicked, this, &AppListCenterSetWidget::sureButtonClick);
    // "应用" replaces the company's quick bar: it waits for it.
    gate = new LoadGate(this, {ui->pushButton_sure});
    // Must come after the gate is made, since download_data uses it at once.
    download_data();
}

AppListCenterSetWidget::~AppListCenterSetWidget() = default;

SortWidget *AppListCenterSetWidget::sortWidget() const
{
    return ui->widget_chooseAndSort_app;
}

void AppListCenterSetWidget::download_data()
{
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    gate->watch(request);
    connect(request, &NetRequestObjecet::loadSuccess, this, &AppListCenterSetWidget::deal_data);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::softpack_getappconfig, FormBody());
}

void AppListCenterSetWidget::deal_data(QJsonValue value)
{
    QList<QVariantMap> items;
    // The gate is told the result either way; on an unreadable answer the widget keeps what it
    // showed.
    if (!gate->take(appItemsOfReply(value, &items)))
        return;
    ui->widget_chooseAndSort_app->setItems(items, 5);
}

void AppListCenterSetWidget::sureButtonClick()
{
    // The slot is public and can be called without the button, so the gate is asked here as well.
    if (saving || !gate->isOpen())
        return;
    if (ui->widget_chooseAndSort_app->noneChosen()) {
        showWarning(QStringLiteral("请至少选择一个类目项显示"));
        return;
    }
    const QByteArray body =
        FormBody().add(QStringLiteral("appitem"), appItemsText(ui->widget_chooseAndSort_app->getItemList()));
    if (auto *request = FormSender(this, &saving).post(api::softpack_appconfig, body)) {
        connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
            // The owner is asked to close first, then the success goes up through the settings
            // window to the app centre, which reloads its grid if that tab is in front.
            emit closeWidget();
            emit setSuccess();
        });
    }
}
