/*
 * Loads the site's tiles from the server, lays them out in a grid and opens what a clicked tile
 * stands for. A reply is checked as a whole before the shown tiles are touched, so a bad one
 * leaves the old grid in place. A good one replaces the list, gets the local tiles appended and is
 * rebuilt into widgets. Clicks carry a copy of the tile's data to appItemClick(), which opens an
 * editor, a pop-up page or a web address, or emits a signal for the owner to handle.
 */
#include "microsite/home/MicroWebsiteMainPageWidget.h"

#include "ui_MicroWebsiteMainPageWidget.h"

#include "microsite/MicroSiteKit.h"
#include "microsite/adverts/MicroWebsiteScrollAdsWidget.h"
#include "microsite/home/ItemButtonWidget.h"
#include "microsite/jobs/JoinUsListWidget.h"
#include "microsite/profile/CompanyProfileWidget.h"
#include "microsite/settings/MircroWebSiteAddCustomAppWidget.h"

#include "core/ApiPaths.h"
#include "core/JsonFields.h"
#include "core/ReplyShape.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/web/MyWeb.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

namespace {

constexpr int kTilesPerRow = 6;
// With nine custom apps the add tile is still offered, so a tenth can be made; with ten it goes
// away.
constexpr int kMaxCustomAppsWithAddTile = 9;

} // namespace

MicroWebsiteMainPageWidget::MicroWebsiteMainPageWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::MicroWebsiteMainPageWidget)
{
    ui->setupUi(this);
    // One request object serves every load, which is what lets a newer post replace an older one.
    request = new LatestRequest(this);
    connect(request, &LatestRequest::succeeded, this, &MicroWebsiteMainPageWidget::deal_appList);
    connect(request, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    // busy is a QPointer and reads null once the overlay is deleted, hence the test.
    connect(request, &LatestRequest::finished, this, [this] {
        if (busy)
            busy->stopAnimation();
    });
    // The first load starts from the event loop, after the constructor has returned and the owner
    // could connect its signals. The timer is bound to this page and does not fire if the page is
    // destroyed sooner.
    QTimer::singleShot(50, this, &MicroWebsiteMainPageWidget::downloadMainData);
}

MicroWebsiteMainPageWidget::~MicroWebsiteMainPageWidget() = default;

void MicroWebsiteMainPageWidget::downloadMainData()
{
    // An overlay that still exists is kept, so quick reloads do not stack several.
    if (!busy)
        busy = QProgressIndicator::showWaitOverlay(ui->widget_app, false, QString());
    // A reload while one runs drops the older answer.
    request->post(api::mtore_appposts, QByteArray());
}

void MicroWebsiteMainPageWidget::deal_appList(QJsonValue value)
{
    // The list may come as the text of a JSON list, as the program's other
    // lists do; it reads as the list. An answer of nothing, or anything else,
    // is of the wrong shape and keeps the tiles shown.
    bool isList = false;
    // For an answer of nothing, list() is not called and isList stays false, so the test below
    // refuses it.
    const QJsonArray tiles = replyshape::isNothing(value) ? QJsonArray() : jsonfields::list(value, &isList);
    if (!isList || !replyshape::isRowList(tiles, microsite::kMostRows, {QStringLiteral("id"), QStringLiteral("itemid"),
                                                             QStringLiteral("type")})) {
        tellWrongShapeOn(this);
        return;
    }
    // A built-in tile opens its page by its code; a custom app is edited by
    // its id, and one without would be added again.
    for (const QJsonValue &tile : tiles) {
        // One custom app (type 1) without a valid id refuses the whole answer, not just its own
        // row.
        const QJsonObject row = tile.toObject();
        if (jsonfields::number(row.value(QStringLiteral("type"))) == 1 && !RecordId::of(row.value(QStringLiteral("id"))).isValid()) {
            tellWrongShapeOn(this);
            return;
        }
    }
    clearRequestFailureOn(this);
    // The model is used only to parse: its list is copied out and the model is then dropped.
    // Replacing appList also removes the local tiles that the last fillAppTiles() appended.
    auto *model = new MircroWebsiteOperateList_Model(tiles, this);
    appList = model->appList;
    model->deleteLater();
    fillAppTiles();
}

// Expects appList to hold just the server's tiles, since the local ones are appended to it here. A
// second call on the same list would append them again.
void MicroWebsiteMainPageWidget::fillAppTiles()
{
    // deleteLater() keeps an old tile alive until control is back in the event loop, so a signal
    // it is still emitting can finish.
    for (ItemButtonWidget *tile : qAsConst(appButtons)) {
        ui->gridLayout_app->removeWidget(tile);
        tile->deleteLater();
    }
    appButtons.clear();

    MircroWebsiteOperateList_Model::ListData adverts;
    // The code that the switch in appItemClick() answers with the adverts page.
    adverts.page = -1;
    adverts.marker = MircroWebsiteOperateList_Model::ListData::Marker::Adverts;
    adverts.title = QStringLiteral("轮播广告");
    adverts.url = QStringLiteral("://res/mircro_website_11_press.png");
    appList.append(adverts);
    int customApps = 0;
    // Counted before the add tile is appended, because that tile also has type 1 and would count
    // itself.
    for (const auto &app : qAsConst(appList))
        customApps += app.type == 1 ? 1 : 0;
    if (customApps <= kMaxCustomAppsWithAddTile) {
        MircroWebsiteOperateList_Model::ListData add;
        add.marker = MircroWebsiteOperateList_Model::ListData::Marker::AddApp;
        add.type = 1;
        add.title = QStringLiteral("自定义应用");
        add.url = QStringLiteral("://res/mircro_website_add.png");
        appList.append(add);
    }
    for (int i = 0; i < appList.size(); ++i) {
        // Copied so that the click handler keeps its own data when appList is replaced.
        const MircroWebsiteOperateList_Model::ListData item = appList.at(i);
        auto *tile = new ItemButtonWidget(this);
        tile->setData(replyshape::shown(item.title), item.url);
        // Fills row by row: the eighth tile, i = 7, goes to row 1, column 1, both counted from 0.
        ui->gridLayout_app->addWidget(tile, i / kTilesPerRow, i % kTilesPerRow);
        connect(tile, &ItemButtonWidget::clickItem, this, [this, item] { appItemClick(item); });
        appButtons.append(tile);
    }
    // Rounds up, so 13 tiles need (13 + 5) / 6 = 3 rows and a minimum height of 110 * 3 - 10 =
    // 320. The adverts tile is always there, so there is at least one row.
    const int rows = (appList.size() + kTilesPerRow - 1) / kTilesPerRow;
    if (110 * rows - 10 > 0)
        ui->widget_app->setMinimumHeight(110 * rows - 10);
}

void MicroWebsiteMainPageWidget::appItemClick(MircroWebsiteOperateList_Model::ListData item)
{
    // Type 1 is settled before the page code is looked at, so the switch below never sees a custom
    // app or the add tile.
    if (item.type == 1) {
        if (!microsite::isManager()) {
            showWarning(QStringLiteral("您当前没有权利操作，请联系管理员！"));
            return;
        }
        // A custom app's tile edits it by its id; the add tile adds one.
        const bool adding = item.marker == MircroWebsiteOperateList_Model::ListData::Marker::AddApp;
        CommonAddWidget *popup = microsite::openPopup(
            this, QSize(577, 762), adding ? QStringLiteral("添加自定义应用") : QStringLiteral("编辑自定义应用"));
        auto *editor = new MircroWebSiteAddCustomAppWidget(this);
        // A save closes the pop-up and fetches the list again; the grid changes only when that
        // answer arrives.
        connect(editor, &MircroWebSiteAddCustomAppWidget::setSuccess, popup, &CommonAddWidget::closeWidget);
        connect(editor, &MircroWebSiteAddCustomAppWidget::setSuccess, this,
                &MicroWebsiteMainPageWidget::downloadMainData);
        // Only an existing app is loaded into the editor; for a new one setData() is not called,
        // so no id is passed.
        if (!adding) {
            MircroWebsiteStyleSet_Model::APP app;
            app.id = item.id;
            app.type = 1;
            app.title = item.title;
            app.url = item.url;
            app.content = item.content;
            editor->setData(app);
        }
        popup->insertContent(0, editor);
        popup->show();
        return;
    }
    QWidget *page = nullptr;
    QString title;
    // Codes 9, 10 and -1 make a page for the shared pop-up below the switch. The other branches
    // return by themselves, so page is never null there.
    switch (item.page) {
    case 9:
        page = new CompanyProfileWidget(this);
        title = QStringLiteral("公司介绍");
        break;
    case 10:
        page = new JoinUsListWidget(this);
        title = QStringLiteral("加入我们");
        break;
    case -1:
        page = new MicroWebsiteScrollAdsWidget(this);
        title = QStringLiteral("轮播广告");
        break;
    case -3: {
        if (item.content.isEmpty())
            return;
        // Only web addresses leave the program: another scheme could start
        // any handler of the system.
        const QUrl url(item.content, QUrl::StrictMode);
        // The scheme alone is not enough: "http:page" has an accepted scheme but no host and is
        // refused by the last test.
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
            || url.host().isEmpty()) {
            showWarning(QStringLiteral("该应用的网址无效，只能打开 http 或 https 网址！"));
            return;
        }
        MyWeb::openExternally(url);   // tells the user when no browser takes it
        return;
    }
    default:
        // The site's stack widget takes this signal and turns the code into one of its tabs.
        emit openModulePage(item.page, item.title);
        return;
    }
    CommonAddWidget *popup = microsite::openPopup(this, QSize(862, 712), title);
    popup->insertContent(0, page);
    popup->show();
}
