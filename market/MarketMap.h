#pragma once

#include <QString>

namespace market {

// The address of the map page showing place in the signed-in user's city: on
// this server's own page root, every value encoded, so a name with "&" or
// "#" arrives whole.
QString placeMapUrl(const QString &place);

// Opens url in a window of its own, titled place, that deletes itself when
// closed.
void openMapWindow(const QString &place, const QString &url);

} // namespace market
