/*
 * Shows an estate's buildings on a small web map and, on request, on a full-screen one.
 * setCommunityData keeps the record and loads the page a little later; when the page has loaded,
 * the building tree is read from local storage, kept in m_tree and passed to the page's script.
 * Clicks come back through the web bridge and are looked up in that same tree, so nothing can be
 * opened before the small map has loaded. Users with the editing right get an editable big map,
 * whose edits are checked, posted and followed by a fresh download of the stored estates.
 */
#include "CommunityMapRightShowWidget.h"
#include "core/JsonFields.h"
#include "EstateBuildingTable.h"

#include "EstateMapPages.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "storage/BaseSqlObject.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/web/Bridge.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/web/MyWeb.h"
#include "widgets/web/MyWebWidget.h"
#include "widgets/requests/LatestRequest.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

// An id as the map page's JSON number: whole (an id is below 2^53, which a
// JSON number holds exactly), 0 for none.
QJsonValue mapId(const QVariant &value)
{
    return double(RecordId::of(value).value());
}

} // namespace

CommunityMapRightShowWidget::CommunityMapRightShowWidget(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Form"));
    resize(325, 680);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    m_right = new QWidget(this);
    // The object name is what the #rightWidget selector in the style sheet refers to; without it
    // the border line on the right would not be drawn.
    m_right->setObjectName(QStringLiteral("rightWidget"));
    m_right->setStyleSheet(QStringLiteral("QWidget{background-color:white;}#rightWidget{border-right:1px solid rgb(200,200,200);}"));
    grid->addWidget(m_right);
    m_web = new MyWebWidget(m_right);
    m_web->setObjectName(QStringLiteral("webView"));
    m_web->setWindowFlags(Qt::Widget);
    // The strip is a child of the web widget and belongs to no layout, so it lies over the map.
    // Its place and size come from resizeEvent; the alpha of 80 out of 255 lets the map show
    // through.
    m_webSee = new QWidget(m_web);
    m_webSee->setObjectName(QStringLiteral("widget_webSee"));
    m_webSee->setStyleSheet(QStringLiteral("background-color:rgba(150,150,150,80);"));
    auto *row = new QHBoxLayout(m_webSee);
    row->setContentsMargins(0, 0, 15, 0);
    row->addStretch(1);
    m_see = new QPushButton(QStringLiteral("查看"), m_webSee);
    m_see->setObjectName(QStringLiteral("pushButton_seeBigMap"));
    m_see->setMinimumWidth(45);
    m_see->setMaximumSize(50, 25);
    m_see->setCursor(Qt::PointingHandCursor);
    m_see->setStyleSheet(QStringLiteral("border:1px solid rgb(12,145,235);color:rgb(12,145,235);border-radius:3px;"));
    row->addWidget(m_see);

    connect(m_web->webView(), &QWebView::loadFinished, this, [this] { smallMapLoaded(); });
    connect(m_web->webView()->bridge(), &Bridge::backValueFromWeb, this, &CommunityMapRightShowWidget::clickBuilding);
    connect(m_see, &QPushButton::clicked, this, &CommunityMapRightShowWidget::showBigMap);
}

CommunityMapRightShowWidget::~CommunityMapRightShowWidget()
{
    // The map page reports its end while the child widgets go; by then
    // there is no page left to hand anything to.
    disconnect(m_web->webView(), nullptr, this, nullptr);
    disconnect(m_web->webView()->bridge(), nullptr, this, nullptr);
}

bool CommunityMapRightShowWidget::mayEditMap()
{
    // The rights are read anew on each call and not kept, so a later call sees what the user table
    // says at that moment. showBigMap asks before choosing the page, modifyLouDongMsg asks again
    // before sending.
    UserMessage_DataSqlTable user;
    return user.getUserMessage().userinfo.ismanager || user.getAuthSelected(19);
}

void CommunityMapRightShowWidget::setCommunityData(const QVariantMap &record)
{
    m_data = record;
    // The record is stored at once but the page loads 100 ms later. Two calls within that time
    // both end in showMap with the newer record, and the timer does nothing if this widget is
    // destroyed first.
    QTimer::singleShot(100, this, &CommunityMapRightShowWidget::showMap);
}

void CommunityMapRightShowWidget::showMap()
{
    if (m_data.isEmpty())
        return;
    // Only the centre of the map goes into the address. The buildings follow in smallMapLoaded,
    // because the page's script has to be there before a function in it can be called.
    QString lng, lat;
    estatemap::smallMapCentre(m_data, &lng, &lat);
    m_web->loadUrl(estatemap::pageAddress(QStringLiteral("map/residence.html"), lng, lat));
}

void CommunityMapRightShowWidget::smallMapLoaded()
{
    if (m_data.isEmpty())
        return;
    auto *table = new CommunityMessage_DataSqlTable(this);
    // The tree is kept as text because it serves three times: for this page, for finding a clicked
    // building, and for the read-only big map. An empty tree means nothing is sent here, and
    // showBigMap will not open.
    m_tree = table->getBuildingTree(m_data);
    table->deleteLater();
    if (!m_tree.isEmpty())
        m_web->runJsFunction(estatemap::setDataCall(m_tree));
}

void CommunityMapRightShowWidget::clickBuilding(QString msg)
{
    openBuildingFrom(this, msg);
}

void CommunityMapRightShowWidget::openBuildingFrom(QWidget *opener, const QString &msg)
{
    // The page's message is used for its id alone; names and the other values come from our own
    // tree. With children 11, 12 and 13 and a click on 12, all three go into items with their
    // titles and selected becomes 1. A building named 3 gets the title "3栋精耕".
    BaseSqlObject json;
    const QVariantList children = jsonfields::list(json.jsonToVariantMap(m_tree).value(QStringLiteral("children")));
    if (children.isEmpty())
        return;
    const RecordId clicked = RecordId::of(json.jsonToVariantMap(msg).value(QStringLiteral("id")));
    QList<QVariantMap> items;
    int selected = -1;
    for (int i = 0; i < children.size(); ++i) {
        QVariantMap child = children.at(i).toMap();
        child.insert(QStringLiteral("title"), QStringLiteral("%1栋精耕").arg(jsonfields::text(child.value(QStringLiteral("name")))));
        if (RecordId::of(child.value(QStringLiteral("id"))) == clicked)
            selected = i;
        items << child;
    }
    // An id that is not among the estate's buildings opens nothing, so a message from the page
    // cannot lead to a building of another estate.
    if (selected < 0)
        return;
    // Finding a match is not enough: the clicked id and the estate's own id must both be valid, as
    // the table is opened with the two of them.
    const RecordId estateId = RecordId::of(m_data.value(QStringLiteral("id")));
    if (!clicked.isValid() || !estateId.isValid())
        return;
    // Over the window the click came from: a table under the small map's
    // window would sit beneath the full-screen map while its shade greys it.
    openBuildingTable(opener, estateId, clicked, items);
}

void CommunityMapRightShowWidget::showBigMap()
{
    // m_tree is filled when the small map has loaded, so until then the button has no effect.
    if (m_data.isEmpty() || m_tree.isEmpty())
        return;
    const bool editable = mayEditMap();
    auto *popup = new CommonAddWidget(this, true);
    // Without a primary screen the popup keeps its default size.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        popup->resize(screen->availableGeometry().size());
    popup->showWidget(QStringLiteral("小区<%1>精耕").arg(jsonfields::text(m_data.value(QStringLiteral("name")))), nullptr,
                      QColor(0, 0, 0, 30), 1, true);
    auto *web = new MyWebWidget(this);
    web->setWindowFlags(Qt::Widget);
    // The click handler belongs to this widget and not to the popup, so it can be called when the
    // popup is gone. The QPointer is null by then and the click is ignored.
    QPointer<CommonAddWidget> bigWindow(popup);
    connect(web->webView()->bridge(), &Bridge::backValueFromWeb, this, [this, bigWindow](const QString &msg) {
        if (bigWindow)
            openBuildingFrom(bigWindow, msg);
    });
    QString lng, lat;
    estatemap::bigMapCentre(m_data, &lng, &lat);
    // The load handlers below may likewise run while the map widget is being torn down; the guard
    // keeps them from calling into it.
    QPointer<MyWebWidget> guard(web);
    // Users without the right get the same page and tree as the small map. Editors get the other
    // page, fed by getLoadJs with the listing counts, and only there is big_annotateData
    // connected, so the read-only map has no way to hand in an edit.
    if (!editable) {
        connect(web->webView(), &QWebView::loadFinished, this, [this, guard] {
            if (guard)
                guard->runJsFunction(estatemap::setDataCall(m_tree));
        });
        web->loadUrl(estatemap::pageAddress(QStringLiteral("map/residence.html"), lng, lat));
    } else {
        // Set in the editable case alone, so the refresh after a saved edit reaches a map that
        // expects the data of getLoadJs.
        m_bigMap = web;
        connect(web->webView()->bridge(), &Bridge::big_annotateData, this, &CommunityMapRightShowWidget::modifyLouDongMsg);
        connect(web->webView(), &QWebView::loadFinished, this, [this, guard] {
            if (guard)
                guard->runJsFunction(estatemap::setDataCall(getLoadJs()));
        });
        web->loadUrl(estatemap::pageAddress(QStringLiteral("map/residencebig.html"), lng, lat));
    }
    popup->insertContent(0, web);
    popup->show();
}

QString CommunityMapRightShowWidget::getLoadJs()
{
    QVariantMap map{{QStringLiteral("id"), RecordId::of(m_data.value(QStringLiteral("id"))).value()},
                    {QStringLiteral("name"), jsonfields::text(m_data.value(QStringLiteral("name")))},
                    {QStringLiteral("lng"), jsonfields::text(m_data.value(QStringLiteral("lng")))},
                    {QStringLiteral("lat"), jsonfields::text(m_data.value(QStringLiteral("lat")))}};
    // The buildings as JSON text (the estate store) or as a list: the same.
    QList<QVariantMap> buildings;
    for (const QVariant &entry : jsonfields::list(m_data.value(QStringLiteral("building")))) {
        // Entries that are not maps are skipped, so the code below can rely on named fields.
        if (entry.userType() == QMetaType::QVariantMap)
            buildings << entry.toMap();
    }
    auto *houses = new HouseMessage_DataSqlTable(this);
    const RecordId estate = RecordId::of(m_data.value(QStringLiteral("id")));
    QStringList names;
    for (const QVariantMap &building : buildings)
        names << jsonfields::text(building.value(QStringLiteral("name")));
    // Valid listings of each building, on bound conditions, in one read.
    const QHash<QString, QPair<int, int>> counts = houses->countHousesByBuilding(estate, names, true);
    QVariantList list;
    // The loop works on copies, so the counts are added to what the page gets while m_data stays
    // as it was. The first number is sale, the second lease: a pair (2, 5) gives sale 2 and lease
    // 5. A building missing from the result gets the default pair, 0 and 0.
    for (QVariantMap building : buildings) {
        const QPair<int, int> count = counts.value(jsonfields::text(building.value(QStringLiteral("name"))));
        building.insert(QStringLiteral("sale"), count.first);
        building.insert(QStringLiteral("lease"), count.second);
        list << building;
    }
    houses->deleteLater();
    map.insert(QStringLiteral("buildingData"), list);
    return appendBuildMessage(map);
}

QString CommunityMapRightShowWidget::appendBuildMessage(QVariantMap buildingMap)
{
    // The object is built field by field, so keys not named here never reach the page. Ids and
    // counts go out as numbers, names and coordinates as text. Compact output keeps the whole JSON
    // on one line.
    QJsonObject object{{QStringLiteral("id"), mapId(buildingMap.value(QStringLiteral("id")))},
                       {QStringLiteral("name"), jsonfields::text(buildingMap.value(QStringLiteral("name")))},
                       {QStringLiteral("lng"), jsonfields::text(buildingMap.value(QStringLiteral("lng")))},
                       {QStringLiteral("lat"), jsonfields::text(buildingMap.value(QStringLiteral("lat")))}};
    QJsonArray array;
    const QVariantList buildings = jsonfields::list(buildingMap.value(QStringLiteral("buildingData")));
    for (const QVariant &entry : buildings) {
        const QVariantMap b = entry.toMap();
        array.append(QJsonObject{{QStringLiteral("id"), mapId(b.value(QStringLiteral("id")))},
                                 {QStringLiteral("name"), jsonfields::text(b.value(QStringLiteral("name")))},
                                 {QStringLiteral("lng"), jsonfields::text(b.value(QStringLiteral("lng")))},
                                 {QStringLiteral("lat"), jsonfields::text(b.value(QStringLiteral("lat")))},
                                 {QStringLiteral("unit"), jsonfields::text(b.value(QStringLiteral("unit")))},
                                 {QStringLiteral("sale"), jsonfields::number(b.value(QStringLiteral("sale")))},
                                 {QStringLiteral("lease"), jsonfields::number(b.value(QStringLiteral("lease")))}});
    }
    object.insert(QStringLiteral("buildingData"), array);
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

void CommunityMapRightShowWidget::modifyLouDongMsg(QString text)
{
    // The page's answer is checked here, and the right again: a page (or a
    // script in it) cannot change the estate beyond what the editable map
    // offers, nor for a user who may not edit it.
    if (!mayEditMap()) {
        const QString reason = QStringLiteral("您当前职位不支持编辑小区楼栋权限！");
        emit editRefused(reason);
        showWarning(reason);
        return;
    }
    QString error;
    // An empty map means the edit was refused, with the reason in error. The estate's own id can
    // also be invalid while the edit itself is fine; error is then empty and the general text is
    // used.
    const QVariantMap edited = estatemap::acceptEditedEstate(text, &error);
    const RecordId estateId = RecordId::of(m_data.value(QStringLiteral("id")));
    if (edited.isEmpty() || !estateId.isValid()) {
        if (error.isEmpty())
            error = QStringLiteral("没有可修改的小区，未提交修改！");
        emit editRefused(error);
        showWarning(error);
        return;
    }
    // An edit that arrives while an earlier one is still being sent is ignored. FormSender gets
    // the same flag below.
    if (m_sending)
        return;
    // The buildings are copied once more with just the fields to be saved. The sale and lease
    // counts were added for display and are left out here.
    QJsonArray buildings;
    for (const QVariant &entry : jsonfields::list(edited.value(QStringLiteral("buildingData")))) {
        const QVariantMap b = entry.toMap();
        buildings.append(QJsonObject{{QStringLiteral("id"), mapId(b.value(QStringLiteral("id")))},
                                     {QStringLiteral("name"), jsonfields::text(b.value(QStringLiteral("name")))},
                                     {QStringLiteral("lng"), jsonfields::text(b.value(QStringLiteral("lng")))},
                                     {QStringLiteral("lat"), jsonfields::text(b.value(QStringLiteral("lat")))},
                                     {QStringLiteral("unit"), jsonfields::text(b.value(QStringLiteral("unit")))}});
    }
    QMap<QString, QString> fields;
    // The id comes from the record held here and not from the page's answer, so an edit cannot be
    // directed at a different estate.
    fields.insert(QStringLiteral("id"), estateId.toString());
    fields.insert(QStringLiteral("building"), QString::fromUtf8(QJsonDocument(buildings).toJson(QJsonDocument::Compact)));
    fields.insert(QStringLiteral("name"), jsonfields::text(edited.value(QStringLiteral("name"))));
    fields.insert(QStringLiteral("lng"), jsonfields::text(edited.value(QStringLiteral("lng"))));
    fields.insert(QStringLiteral("lat"), jsonfields::text(edited.value(QStringLiteral("lat"))));
    auto *request = FormSender(this, &m_sending).post(api::app_buildingModify, FormBody::fromMap(fields));
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
        // The store has no parent, so the download goes on if this widget is closed meanwhile, and
        // it deletes itself when the data has arrived. The second connection is bound to this
        // widget and disappears with it. Both are made before the download starts so that its end
        // is not missed.
        auto *store = new BaseSqlObject(nullptr);
        connect(store, &BaseSqlObject::loadDataFinish, store, &QObject::deleteLater);
        connect(store, &BaseSqlObject::loadDataFinish, this, [this] {
            // The signal goes first: a receiver that answers it directly with setCommunityData
            // replaces m_data before getLoadJs reads it for the big map.
            emit refreshBaseMsg();
            if (m_bigMap)
                m_bigMap->runJsFunction(estatemap::setDataCall(getLoadJs()));
        });
        store->download_house(true, false);
    });
}

void CommunityMapRightShowWidget::resizeEvent(QResizeEvent *event)
{
    // The layout has already given m_right its new size when this handler runs. The map and the
    // strip are in no layout and are placed by hand: at a height of 680 the map fills everything
    // and the strip covers the lowest 40 pixels, from 640 down.
    const int w = m_right->width();
    const int h = m_right->height();
    m_web->setGeometry(0, 0, w, h);
    m_webSee->setGeometry(0, h - 40, w, 40);
    QWidget::resizeEvent(event);
}
