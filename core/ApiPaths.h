#pragma once

#include <QString>
#include <QStringList>

// The server's addresses: two roots and one constant per server path,
// each the root followed directly by the path ("app/synchousebook").
// initApiPaths() builds them once at start, before any window opens; the
// identifiers are the paths with "/" turned into "_" (api::app_synchousebook).

// Root of every server path, ending in "/".
extern QString serverRootUrl;
// Root of the server's web pages ("%1map/index.html"); same scheme and host as
// serverRootUrl, so the login cookies never travel in clear.
extern QString pageRootUrl;

namespace api {
#define DOMORA_API_PATH(id, path) extern QString id;
#include "ApiPathList.h"
#undef DOMORA_API_PATH

// Every path of the table (without root), in table order.
QStringList allPaths();
} // namespace api

// The root used when the setting "server_root" is empty.
extern const QString defaultServerRoot;

// Builds both roots and every path constant from root ("host", "https://host",
// "http://127.0.0.1:8080/"): a missing scheme becomes https and a missing
// trailing "/" is added.
void initApiPaths(const QString &root);
// The root from the settings store ("server_root"), else defaultServerRoot.
QString configuredServerRoot();
// Normalised form of a root as initApiPaths() uses it.
QString normalizedServerRoot(const QString &root);
// An address as the server gives it (a picture, a file): one that names no
// "http://" or "https://" gets the scheme of serverRootUrl, so what comes
// from an https server is fetched over https too.
QString withServerScheme(const QString &address);
// The scheme that addresses without one take: "http://" for a plain http
// root (the local stand-in), "https://" for any other root or none yet.
QString serverSchemePrefix();
