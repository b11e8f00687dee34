/*
 * Clears the server's record of opened city listings on request and, once that succeeds, reloads
 * the list from page one through resetSearch.
 */
#include "CityHouseHistoryWidget.h"
#include "ui_CityHouseHistoryWidget.h"

#include "CityHouseListWidget.h"
#include "CityHouseRules.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/requests/FormSender.h"

CityHouseHistoryWidget::CityHouseHistoryWidget(QWidget *parent)
    : CityHouseSidePage(parent)
    , ui(std::make_unique<Ui::CityHouseHistoryWidget>())
{
    ui->setupUi(this);
    useForm(cityhouse::HistoryList, ui->backButton, ui->refreshPushButton, ui->stackedWidget);
    connect(ui->clearHistoryPushButton, &QPushButton::clicked, this, &CityHouseHistoryWidget::clearHistory);
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
CityHouseHistoryWidget::~CityHouseHistoryWidget() = default;

void CityHouseHistoryWidget::clearHistory()
{
    auto *request = FormSender(this).once().clearCover().coverOn(nullptr).post(
        api::app_clearhistory, FormBody().add(QStringLiteral("type"), cityhouse::kCityKind));
    // No request may come back; then nothing is connected and the list stays as it is.
    if (request) {
        connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
            if (list)
                list->resetSearch();
        });
    }
}
