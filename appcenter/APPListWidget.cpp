/*
 * Loads the app catalogue and shows it as two grids of tiles. The start timer or refreshData sends
 * the request, deal_APPData checks the answer, splits it into two lists and cuts them, and
 * showAppList rebuilds both grids from these lists. A failed or unreadable answer leaves the lists
 * and tiles as they were.
 */
#include "APPListWidget.h"
#include "ui_APPListWidget.h"

#include "AppListItemView.h"

#include "apphost/AppHost.h"
#include "apphost/AppNames.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/ReplyShape.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/kit/ListCut.h"
#include "widgets/requests/QProgressIndicator.h"

#include <QTimer>

namespace {
// The tiles a grid shows; more are cut and the page says how many.
constexpr int kMaxTiles = 500;
} // namespace

APPListWidget::APPListWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::APPListWidget>())
{
    ui->setupUi(this);
    request = new LatestRequest(this);
    connect(request, &LatestRequest::succeeded, this, [this](QJsonValue value) {
        clearRequestFailureOn(this);
        deal_APPData(value);
    });
    connect(request, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    connect(request, &LatestRequest::finished, this, [this] {
        if (busy)
            busy->stopAnimation();
    });
    // The first request leaves once the page is shown.
    QTimer::singleShot(50, this, &APPListWidget::downloadAppList);
}

APPListWidget::~APPListWidget() = default;

void APPListWidget::downloadAppList()
{
    // busy is overwritten next and is the only handle kept here to an earlier overlay, which the
    // finished handler could then no longer stop.
    if (busy)
        busy->stopAnimation();
    busy = QProgressIndicator::showWaitOverlay(this, false, QString());
    request->post(api::softpack_pcappposts, FormBody());
}

void APPListWidget::refreshData()
{
    downloadAppList();
}

void APPListWidget::deal_APPData(QJsonValue value)
{
    if (!replyshape::isRowList(value, listcut::maxRowsRead)) {
        tellWrongShapeOn(this);
        return;
    }
    auto *model = new AppList_Model(value, this);
    int leftOut = 0;
    // The limit holds for each list on its own, so the page can show up to 1000 tiles in all.
    softwareApps = listcut::firstOf(model->softwareApps, kMaxTiles, &leftOut);
    serviceApps = listcut::firstOf(model->serviceApps, kMaxTiles, &leftOut);
    model->deleteLater();
    loaded = true;
    showAppList();
    listcut::tellLeftOut(this, leftOut);
}

void APPListWidget::showAppList()
{
    fillGrid(ui->gridLayout_app_up, softwareApps, &upTiles);
    fillGrid(ui->gridLayout_app_down, serviceApps, &downTiles);
}

void APPListWidget::fillGrid(QGridLayout *grid, const QList<AppList_Model::ListData> &records,
                             QList<AppListItemView *> *tiles)
{
    // deleteLater waits for the event loop, so an old tile is taken out of the layout and hidden
    // first; otherwise it could be seen among the new ones.
    for (AppListItemView *tile : qAsConst(*tiles)) {
        grid->removeWidget(tile);
        tile->hide();
        tile->deleteLater();
    }
    tiles->clear();
    for (int i = 0; i < records.size(); ++i) {
        const AppList_Model::ListData record = records.at(i);
        auto *tile = new AppListItemView(this);
        // The record is captured by value, as the local one ends with this turn of the loop, long
        // before a click.
        connect(tile, &AppListItemView::clickItem, this, [record] {
            // The workbench maps the server id to its page; one it does not
            // know gets its not-supported alert.
            openApp(serverIdToAppName(record.id), 0, 0);
        });
        tile->setData(record);
        // Filled row by row: i = 7 goes to row 2, column 1.
        grid->addWidget(tile, i / 3, i % 3);
        tiles->append(tile);
    }
}
