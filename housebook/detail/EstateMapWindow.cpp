/*
 * Shows where a listing's estate stands, on a web page in its own window. The estate is read from
 * the community table by the listing's mycommunityid. Its coordinates travel in the page's
 * address, while its buildings follow by a script call once the page reports a finished load.
 */
#include "EstateMapWindow.h"

#include "core/JsonFields.h"
#include "core/ApiPaths.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/web/MyWeb.h"
#include "widgets/web/MyWebWidget.h"

#include <QUrl>
#include <QUrlQuery>

namespace estatemapwindow {

QString treeScript(const QVariantMap &estate)
{
    return MyWeb::scriptCall(QStringLiteral("setData"), CommunityMessage_DataSqlTable().getBuildingTree(estate));
}

MyWebWidget *open(const HouseMessage_DataSqlTable::HouseMessageData &house)
{
    auto *window = new MyWebWidget;
    window->show();
    const QVariantMap estate = CommunityMessage_DataSqlTable().getCommunity(house.mycommunityid);
    QString lng = jsonfields::text(estate.value(QStringLiteral("lng")));
    QString lat = jsonfields::text(estate.value(QStringLiteral("lat")));
    if (lng.isEmpty() || lat.isEmpty()) {
        const UserMessage_DataSqlTable::UserMessageData user = UserMessage_DataSqlTable().getUserMessage();
        if (lng.isEmpty())
            lng = user.citylng;
        if (lat.isEmpty())
            lat = user.citylat;
    }
    // The call is built as text here and copied into the lambda, because estate is a local that is
    // gone when the load finishes. Connecting ahead of loadUrl leaves no finished load unheard.
    const QString call = treeScript(estate);
    QObject::connect(window, &MyWebWidget::webLoadFinshed, window, [window, call] { window->runJsFunction(call); });
    QUrl url(pageRootUrl + QStringLiteral("map/residence.html"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("lng"), lng);
    query.addQueryItem(QStringLiteral("lat"), lat);
    url.setQuery(query);
    window->loadUrl(url.toString(QUrl::FullyEncoded));
    window->setTitle(QStringLiteral("%1-%2-%3-%4").arg(house.district, house.area, house.address, house.name));
    return window;
}

} // namespace estatemapwindow
