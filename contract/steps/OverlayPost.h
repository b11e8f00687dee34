#pragma once

#include <QByteArray>
#include <QString>

class NetRequestObjecet;
class QWidget;

// Posts body to url with the page blocked until the answer: a busy overlay
// over the page, and *busy set while the request runs. Returns null, and
// sends nothing, while an earlier post of the same flag still runs, so a
// double click sends once. The caller connects loadSuccess of the request,
// which is a child of the page.
//
//   if (auto *request = postUnderOverlay(this, &saving, true, QString(), api::app_x, body))
//       connect(request, &NetRequestObjecet::loadSuccess, this, &Page::saved);
NetRequestObjecet *postUnderOverlay(QWidget *page, bool *busy, bool dim, const QString &text, const QString &url,
                                    const QByteArray &body);
