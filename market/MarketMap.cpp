/*
 * Turns a place name into a map page address, using the city and coordinates stored for the user,
 * and shows an address in a separate web window.
 */
#include "MarketMap.h"

#include "housecircle/HouseCircleRules.h"

#include "core/ApiPaths.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/web/MyWebWidget.h"

namespace market {

QString placeMapUrl(const QString &place)
{
    UserMessage_DataSqlTable users;
    const auto user = users.getUserMessage();
    return housecircle::mapUrl(pageRootUrl, user.citylng, user.citylat, place, user.cityname);
}

void openMapWindow(const QString &place, const QString &url)
{
    // With no parent, no other widget will delete this window, so WA_DeleteOnClose is what frees
    // it.
    auto *web = new MyWebWidget(nullptr);
    web->setAttribute(Qt::WA_DeleteOnClose);
    web->show();
    web->setTitle(place);
    web->loadUrl(url);
}

} // namespace market
