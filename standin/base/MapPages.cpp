#include "standin/base/MapPages.h"

#include <QtGlobal>

// Resources of a static library are registered only when asked for by name,
// and only from outside any namespace.
static void registerMapPages()
{
    Q_INIT_RESOURCE(www);
}

QString standin::mapPagesFolder()
{
    static const bool registered = (registerMapPages(), true);
    Q_UNUSED(registered)
    return QStringLiteral(":/standin/www/map");
}
