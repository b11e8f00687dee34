#pragma once

#include <QString>
#include <QUrl>

// The vendor's web site (home page, update log, help articles): the setting
// "vendor_site", else a built-in address.
QString vendorSiteRoot();
// The root followed by path ("/Home/Log/index").
QString vendorSiteUrl(const QString &path);

// Whether url is a web page the browser can be given: http or https, with a host.
bool isWebAddress(const QUrl &url);

// The address of path under root, the one rule for every address made of a
// setting's root and a fixed path: the root names a folder whether or not
// it ends in "/" ("https://a.cn/school" and "https://a.cn/school/" both give
// "https://a.cn/school/Home/x" for "Home/x" or "/Home/x"), and a root
// without a scheme is taken as https. An empty address (isEmpty()) where the
// root makes no web address, so that the caller can say so.
QUrl addressUnder(const QString &root, const QString &path);

// Opens address in the system's web browser when it is an http or https
// address; anything else (local files, other programs' schemes) is refused.
// Returns whether it was handed to the browser; when no browser takes it, a
// tip gives the user the address to open by hand.
bool openWebAddress(const QString &address);
bool openWebAddress(const QUrl &url);
// Opens a QQ chat link (scheme "tencent") in the chat program; any other
// link is refused. When no program takes it, a tip gives the number to add
// by hand.
bool openQqChat(const QUrl &link, const QString &number);
