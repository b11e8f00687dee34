/*
 * Turns the server's invitations into questions and posts the user's answers. isInvitationList()
 * judges a reply's shape and invitationsFromReply() reads its rows; offerInvitation() takes one
 * row, builds the alert and sends either answer with that row's company. Answers and callbacks run
 * later, from signals, so the lambdas hold copies of the row and the callbacks.
 */
#include "widgets/kit/CompanyInvitations.h"

#include "core/JsonFields.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/GlobalHelpers.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/WidgetRequestUi.h"

#include <QJsonArray>
#include <QJsonObject>

QList<QVariantMap> invitationsFromReply(const QJsonValue &value)
{
    QList<QVariantMap> invitations;
    // toArray() gives an empty array for null, an object or text, so such a reply yields an empty
    // list.
    const QJsonArray array = value.toArray();
    for (const QJsonValue &element : array) {
        if (element.isObject())
            invitations.append(element.toObject().toVariantMap());
    }
    return invitations;
}

bool isInvitationList(const QJsonValue &value)
{
    // A user is invited by a handful of companies; a list past this is garbled.
    constexpr int mostInvitations = 1000;
    if (replyshape::isNothing(value))
        return true;
    return replyshape::isRowList(value, mostInvitations, {replyshape::recordKey(QStringLiteral("companyid"))});
}

RecordId invitationCompany(const QVariantMap &invitation)
{
    return RecordId::of(invitation.value(QStringLiteral("companyid")));
}

QString invitationMessage(const QVariantMap &invitation)
{
    // One pass, so a name holding "%2" stays as it is.
    return QStringLiteral("%1于%2邀请您加入他的门店(%3)，是否同意加入？(同意后会自动退出帐号，需重新登录！)")
        .arg(jsonfields::text(invitation.value(QStringLiteral("iname"))),
             formatTimestamp(jsonfields::text(invitation.value(QStringLiteral("time"))), 1),
             jsonfields::text(invitation.value(QStringLiteral("store"))));
}

QByteArray invitationAnswerBody(const QVariantMap &invitation)
{
    return FormBody().add(QStringLiteral("companyid"), invitationCompany(invitation)).toUtf8();
}

AlertWidget *offerInvitation(QWidget *window, const QVariantMap &invitation, const std::function<void()> &joined,
                             const std::function<void()> &refused)
{
    // Tested before the alert is made, since both of its buttons send this company.
    if (!invitationCompany(invitation).isValid()) {
        showWarning(replyshape::wrongShapeText());
        return nullptr;
    }
    auto *alert = new AlertWidget(window);
    alert->setSureText(QStringLiteral("同意"));
    alert->setCancelText(QStringLiteral("拒绝"));
    // With window as the connection's context, the lambda does not run once window is destroyed,
    // so the pointer it captures is still good when used.
    QObject::connect(alert, &AlertWidget::cancleClick, window, [window, invitation, refused] {
        // A refusal is sent with no widget to cover, unlike the joining below.
        auto *request = FormSender(window).once().coverOn(nullptr).post(api::workcenter_refusecompany,
                                                                       invitationAnswerBody(invitation));
        // Without a request there is no reply to wait for, and refused is not called.
        if (!request)
            return;
        // Only loadSuccess is connected, so a failed request does not call refused. The test
        // inside is needed because calling an empty std::function throws.
        QObject::connect(request, &NetRequestObjecet::loadSuccess, window, [refused] {
            if (refused)
                refused();
        });
    });
    QObject::connect(alert, &AlertWidget::sureClick, window, [window, invitation, joined] {
        auto *request = FormSender(window).once().post(api::workcenter_joincompany, invitationAnswerBody(invitation));
        // As for a refusal: no request, no call of joined.
        if (!request)
            return;
        QObject::connect(request, &NetRequestObjecet::loadSuccess, window, [joined] {
            if (joined)
                joined();
        });
    });
    // Names and store come from the server: escaped, never taken as markup.
    alert->showMessage(WidgetRequestUi::plainTextAsHtml(invitationMessage(invitation)), 2, 1);
    return alert;
}
