/*
 * Shows a web map and feeds it from the local listing store. Each finished load starts a worker
 * thread whose result goes to the page as a script call; searches and opened estates come in
 * through the bridge as JSON text, are answered from the store on the spot and go back the same
 * way. A refresh notice reloads the page, which runs the whole load path again. A clicked listing
 * opens in a popup whose content comes from a factory shared by all these widgets.
 */
#include "MapSearchHouseWidget.h"
#include "core/GlobalHelpers.h"
#include "core/JsonFields.h"
#include "core/ReplyShape.h"

#include "widgets/popups/AlertWidget.h"
#include "Bridge.h"
#include "widgets/popups/CommonAddWidget.h"
#include "MapDataDeal_Thread.h"
#include "MyWeb.h"
#include "core/ApiPaths.h"
#include "core/LocalSocketServerObject.h"
#include "storage/HouseQuerySupport.h"
#include "storage/SearchParamValue.h"
#include "storage/UserMessage_DataSqlTable.h"

#include <QGridLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Built on first use, so a factory can be set before any map widget exists. It starts empty, which
// openHouseDetail() tests for.
MapSearchHouseWidget::DetailFactory &detailFactory()
{
    static MapSearchHouseWidget::DetailFactory factory;
    return factory;
}

int integerIn(const QJsonValue &value)
{
    return jsonfields::number(value);
}

} // namespace

MapSearchHouseWidget::MapSearchHouseWidget(QWidget *parent)
    : QWidget(parent)
    , m_webView(new MyWeb(this))
    , m_notices(new LocalSocketServerObject(HouseMsg, this))
{
    setObjectName(QStringLiteral("MapSearchHouseWidget"));
    resize(719, 578);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    m_webView->setObjectName(QStringLiteral("webView"));
    // The page lives as long as this widget, not until it is closed.
    m_webView->setAttribute(Qt::WA_DeleteOnClose, false);
    grid->addWidget(m_webView, 0, 0);

    connect(m_notices, &LocalSocketServerObject::reviceMsg, this, &MapSearchHouseWidget::dealMsg);
    // Bound only after dealMsg() is connected, so that no notice arrives unheard.
    m_notices->startBind();

    connect(m_webView, &QWebView::loadFinished, this, &MapSearchHouseWidget::pageFinish);
    connect(m_webView->bridge(), &Bridge::gohouse, this, &MapSearchHouseWidget::openHouseDetail);
    connect(m_webView->bridge(), &Bridge::searchKey, this, &MapSearchHouseWidget::searchDeal);
    connect(m_webView->bridge(), &Bridge::residenceKey, this, &MapSearchHouseWidget::residenceDeal);

    // The user's stored city coordinates go to the page as its lng and lat query items.
    const UserMessage_DataSqlTable::UserMessageData user = UserMessage_DataSqlTable(this).getUserMessage();
    QUrl url(pageRootUrl + QStringLiteral("map/index.html"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("lng"), user.citylng);
    query.addQueryItem(QStringLiteral("lat"), user.citylat);
    url.setQuery(query);
    // Loading comes last: loadFinished and the bridge's signals have their receivers by then.
    m_webView->load(url);
}

MapSearchHouseWidget::~MapSearchHouseWidget()
{
    m_webView->stop();
    m_webView->close();
    // Without a parent the view is no longer deleted along with this widget's children;
    // deleteLater() removes it once control is back in the event loop.
    m_webView->setParent(nullptr);
    m_webView->deleteLater();
}

MyWeb *MapSearchHouseWidget::webView() const
{
    return m_webView;
}

void MapSearchHouseWidget::setDetailFactory(DetailFactory factory)
{
    detailFactory() = std::move(factory);
}

QJsonObject MapSearchHouseWidget::mapItem(const HouseMessage_DataSqlTable::HouseMessageData &house)
{
    // Counts of 3, 2 and 1 give "3室2厅1卫". The stored type text stands in only when all three are
    // below 1; 1, 0 and 0 still give "1室0厅0卫".
    QString houseType = QStringLiteral("%1室%2厅%3卫").arg(house.room).arg(house.hall).arg(house.huxingwei);
    if (house.room < 1 && house.hall < 1 && house.huxingwei < 1)
        houseType = house.hutype;
    QString img = house.photo;
    // An empty photo stays empty, so the page gets no address made of a scheme alone.
    if (!img.isEmpty())
        img = withServerScheme(img);
    return QJsonObject{
        {"id", house.id.value()},
        {"residenceName", house.name},
        {"buildingNum", house.buildingNo},
        {"roomNum", house.roomNo},
        {"isTop", house.istop == 1},
        {"isKey", house.havekeys == 1},
        {"isLock", false},
        {"areaName", house.district},
        {"houseType", houseType},
        {"floorNum", QStringLiteral("%1/%2层").arg(house.floors).arg(house.allfloors)},
        {"acreage", plainDecimal(house.builtuparea)},
        {"price", QString::number(house.unitprice)},
        {"total", plainDecimal(house.price)},
        {"time", house.lasttime},
        {"img", img},
        {"type", house.types != 0 ? QStringLiteral("lease") : QStringLiteral("sale")},
    };
}

QString MapSearchHouseWidget::searchResult(const QString &key)
{
    // Text that is no JSON object parses to an empty one, and the keyword is then empty.
    const QJsonObject request = QJsonDocument::fromJson(key.toUtf8()).object();
    const bool lease = integerIn(request.value(QStringLiteral("type"))) == 1;
    SearchParamValue param;
    param.keyword = request.value(QStringLiteral("content")).toString();

    HouseMessage_DataSqlTable store;
    const auto houses = store.getHouseList(lease ? 6 : 5, 0, true, 1, 100, param, QStringLiteral("id"), true,
                                           QStringList());
    QJsonArray items;
    for (const auto &house : houses)
        items.append(mapItem(house));
    // This type repeats what was asked for; each item carries its own, taken from its record.
    const QJsonObject result{{"type", lease ? QStringLiteral("lease") : QStringLiteral("sale")}, {"data", items}};
    return QString::fromUtf8(QJsonDocument(result).toJson(QJsonDocument::Compact));
}

QString MapSearchHouseWidget::residenceResult(const QString &key)
{
    const QJsonObject request = QJsonDocument::fromJson(key.toUtf8()).object();
    const RecordId residence = RecordId::of(request.value(QStringLiteral("residence")));
    // The buildings are JSON already: put in as they stand.
    return QStringLiteral("{\"residence\":%1,\"data\":%2}")
        .arg(residence.toString())
        .arg(HouseMessage_DataSqlTable().buildEstateMapData(residence));
}

void MapSearchHouseWidget::dealMsg(QVariant v)
{
    // The reload ends in loadFinished, so pageFinish() computes the map data afresh; other notices
    // are ignored.
    if (v.toString() == QLatin1String("refresh_house"))
        m_webView->reload();
}

void MapSearchHouseWidget::pageFinish()
{
    // The thread starts from a queued call, so connecting after launch() still comes before the
    // result. The worker lives on another thread, so getMapData() runs queued on this widget's
    // thread; if the widget goes first, Qt drops the connection.
    MapDataDeal_Thread *worker = MapDataDeal_Thread::launch();
    connect(worker, &MapDataDeal_Thread::resultMap, this, &MapSearchHouseWidget::getMapData);
}

void MapSearchHouseWidget::getMapData(QString text)
{
    m_webView->runJsFunction(MyWeb::scriptCall(QStringLiteral("setData"), text));
}

void MapSearchHouseWidget::searchDeal(QString key)
{
    m_webView->runJsFunction(MyWeb::scriptCall(QStringLiteral("getSearchData"), searchResult(key)));
}

void MapSearchHouseWidget::residenceDeal(QString key)
{
    m_webView->runJsFunction(MyWeb::scriptCall(QStringLiteral("getResidenceData"), residenceResult(key)));
}

void MapSearchHouseWidget::openHouseDetail(RecordId id, int type)
{
    Q_UNUSED(type)
    if (!id.isValid()) {
        // The page named no listing: nothing to open, and never listing 0.
        showWarning(replyshape::wrongShapeText());
        return;
    }
    if (!detailFactory()) {
        // The map offers listings to click before the house book is there.
        showTip(QStringLiteral("房源详情暂未开放，敬请期待！"));
        return;
    }
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(912, 692);
    popup->showWidget(QString(), nullptr, QColor(0, 0, 0, 30), 1, true);
    popup->hideHeadWidget();
    // The popup is already up when the factory runs, so a null detail has to close it again.
    QWidget *detail = detailFactory()(id);
    if (!detail) {
        popup->closeWidget();
        return;
    }
    popup->insertContent(0, detail);
    popup->show();
    // The factory returns a plain QWidget, so the signal is looked up by name at run time: a
    // detail needs a closeWidget() signal of its own to close the popup, and the compiler does not
    // check for it.
    connect(detail, SIGNAL(closeWidget()), popup, SLOT(closeWidget()));
}
