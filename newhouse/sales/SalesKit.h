#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

class NetRequestObjecet;
class QObject;

// What the sales-information pages of a project (building marks, policy,
// introduction, news) share: the section rights, their requests, the change
// notice to the project lists and the small value rules of their bodies.
namespace salesinfo {

// Whether the signed-in user passes a section's check: a manager always;
// anyone else when right item is selected and its sub-items (split at ",",
// compared whole) hold section.
bool sectionRight(QObject *parent, int item, const QString &section);
// Whether the signed-in user is a manager.
bool isManager(QObject *parent);

// A request made as parent's child that goes when it has finished. Failures
// the request does not show itself (a dead network, a server error without a
// refusal text) are shown as a warning, so none passes silently.
NetRequestObjecet *request(QObject *parent);

// Downloads body from url for owner, whose generation counter marks the
// newest download: a reply to an older one (a project paged away from, a
// page left) is dropped, so a late reply never overwrites a newer one.
void downloadLatest(QObject *owner, quint64 &generation, const QString &url, const QByteArray &body,
                    std::function<void(const QJsonValue &)> handle);

// Asks "question" before a delete; yes runs only while owner lives.
void askDelete(QObject *owner, const QString &question, std::function<void()> yes);

// The style sheet of the context menus of these pages.
QString itemMenuStyle();

// A borderless white scroll area with the slim grey 8 px bar of these pages.
QString scrollAreaStyle();

// Tells the project lists of this user (here and on the LAN) to reload.
void announceChange(QObject *parent);

// The reporting rule: how many leading and trailing digits of a reported
// buyer's phone are shown; together 1 to 11.
bool reportRuleHolds(int before, int after);
// The number a digit box holds: 0 when empty or beyond a signed 32-bit value.
int digitValue(const QString &text);

// A position rate as the mark bodies carry it: six significant digits.
QString rateText(double rate);
// A mark's place read from its text: a share of the plan, 0 to 1. Anything
// else ("inf", "-0.3", 1.5) is no place: 0, the plan's corner, with ok false.
double markRate(const QString &text, bool *ok = nullptr);

// The photo form of an introduction: the objects of a JSON array; an
// empty list for any other text (the text form).
QList<QVariantMap> photoEntries(const QString &content);
// The photo form written back: a compact JSON array, keys in order.
QString photoContent(const QList<QVariantMap> &entries);

// The fixed height that keeps a w x ? picture of size's proportions.
int fittedHeight(int width, int pictureWidth, int pictureHeight);

} // namespace salesinfo
