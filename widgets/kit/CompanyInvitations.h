#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

class QWidget;

// Invitations of a company to join one of its stores, as the server lists
// them for the signed-in user.

// The object elements of an array reply, in order; anything else is no invitation.
QList<QVariantMap> invitationsFromReply(const QJsonValue &value);
// The question put to the user: who invited, when and to which store.
QString invitationMessage(const QVariantMap &invitation);
// companyid=<the invitation's company, 0 when missing>.
QByteArray invitationAnswerBody(const QVariantMap &invitation);

// Offers invitation in an alert over window: "同意" joins the company (window
// dimmed until the reply; joined() runs on success, which signs the user out),
// "拒绝" turns it down (refused() runs once the server took the answer).
// Closing the alert answers nothing. A failure the request does not show
// itself is shown as a warning.
void offerInvitation(QWidget *window, const QVariantMap &invitation, const std::function<void()> &joined,
                     const std::function<void()> &refused = {});
