#pragma once

#include <QString>
#include <QUrl>

// The vendor's web site (home page, update log, help articles): the setting
// "vendor_site", else a built-in address.
QString vendorSiteRoot();
// The root followed by path ("/Home/Log/index").
QString vendorSiteUrl(const QString &path);

// Opens address in the system's web browser when it is an http or https
// address; anything else (local files, other programs' schemes) is refused.
// Returns whether it was handed to the browser.
bool openWebAddress(const QString &address);
