#pragma once

#include "core/RecordId.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

class AlertWidget;
class QWidget;

// Invitations of a company to join one of its stores, as the server lists
// them for the signed-in user.

// The object elements of an array reply, in order; anything else is no invitation.
QList<QVariantMap> invitationsFromReply(const QJsonValue &value);
// Whether value is the server's answer of invitations: nothing, or a list of
// rows each of which names the inviting company (invitationCompany).
bool isInvitationList(const QJsonValue &value);
// The company an invitation names; none for one that names none (missing,
// 0, -5, 12.5, past what a JSON number holds), which is never answered: its
// answer would join another company or none.
RecordId invitationCompany(const QVariantMap &invitation);
// The question put to the user: who invited, when and to which store.
QString invitationMessage(const QVariantMap &invitation);
// companyid=<the invitation's company, whole>.
QByteArray invitationAnswerBody(const QVariantMap &invitation);

// Offers invitation in an alert over window: "同意" joins the company (window
// dimmed until the reply; joined() runs on success, which signs the user out),
// "拒绝" turns it down (refused() runs once the server took the answer).
// Closing the alert answers nothing. A failure the request does not show
// itself is shown as a warning. An invitation that names no company is not
// offered: the warning tells it came in the wrong shape. Returns the alert
// (null when none was offered).
AlertWidget *offerInvitation(QWidget *window, const QVariantMap &invitation, const std::function<void()> &joined,
                     const std::function<void()> &refused = {});
