#pragma once

#include "core/RecordId.h"
#include "core/ReplyShape.h"

#include <QJsonValue>
#include <QList>
#include <QSize>
#include <QString>
#include <QVariantMap>

class CommonAddWidget;
class QHBoxLayout;
class QWidget;

// Small pieces the new-house and kiosk pages build alike.
namespace newhousekit {

// Most rows an unpaged list (a kind's photos, a project's buildings, a
// company's tags) may hold. No project comes near it (an album grows twenty
// photos an upload): it only keeps a reply of a hundred thousand rows from
// building as many widgets. Up to it every row is shown, as the server puts
// no cap of its own on these lists.
constexpr int maxUnpagedRows = 20000;

// For a page whose rows came in value: true with *rows set when value is a
// list of at most maxRows records, their numbers as isRowList judges them
// (a row whose record key names no record refuses the list), or nothing (no
// rows yet: *rows emptied); otherwise the wrong shape is told in a warning,
// *rows is left as it was (what is shown stays) and false.
bool takeRows(const QJsonValue &value, int maxRows, QList<QVariantMap> *rows, const replyshape::NumberKeys &numbers = {});

// Shows content in a new shaded pop-up over parent (black shade of alpha 30,
// a click on the shade shakes it, centred on the main window); the pop-up
// deletes itself with its content when it closes.
CommonAddWidget *openShadedPopup(QWidget *parent, const QSize &size, const QString &title, QWidget *content);

// The white panel "widget" that fills owner edge to edge (owner gets a grid
// layout without margins), its own style sheet rules after the white
// background; the caller lays the panel out.
QWidget *whitePanel(QWidget *owner, const QString &rules);

// The look of the new-house forms' drop-downs: grey 13 px text in a thin
// frame, the small arrow, and a framed list with the slim scroll bar.
QString comboStyle(int leftPadding);

// The header bar "navWidget" of a page, at least 44 high, on background
// with a 1 px bottom line; *row is its layout (spacing 10, bottom margin 1).
QWidget *navBar(QWidget *parent, const QString &background, QHBoxLayout **row);

} // namespace newhousekit
