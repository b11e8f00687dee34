#include "widgets/kit/CompanyInvitations.h"

#include "core/JsonFields.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/GlobalHelpers.h"
#include "core/NetRequestObjecet.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/WidgetRequestUi.h"

#include <QJsonArray>
#include <QJsonObject>

QList<QVariantMap> invitationsFromReply(const QJsonValue &value)
{
    QList<QVariantMap> invitations;
    const QJsonArray array = value.toArray();
    for (const QJsonValue &element : array) {
        if (element.isObject())
            invitations.append(element.toObject().toVariantMap());
    }
    return invitations;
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
    bool ok = false;
    qint64 company = invitation.value(QStringLiteral("companyid")).toLongLong(&ok);
    if (!ok)
        company = 0;
    return FormBody().add(QStringLiteral("companyid"), company).toUtf8();
}

void offerInvitation(QWidget *window, const QVariantMap &invitation, const std::function<void()> &joined,
                     const std::function<void()> &refused)
{
    auto *alert = new AlertWidget(window);
    alert->setSureText(QStringLiteral("同意"));
    alert->setCancelText(QStringLiteral("拒绝"));
    QObject::connect(alert, &AlertWidget::cancleClick, window, [window, invitation, refused] {
        auto *request = FormSender(window).once().coverOn(nullptr).post(api::workcenter_refusecompany,
                                                                       invitationAnswerBody(invitation));
        if (!request)
            return;
        QObject::connect(request, &NetRequestObjecet::loadSuccess, window, [refused] {
            if (refused)
                refused();
        });
    });
    QObject::connect(alert, &AlertWidget::sureClick, window, [window, invitation, joined] {
        auto *request = FormSender(window).once().post(api::workcenter_joincompany, invitationAnswerBody(invitation));
        if (!request)
            return;
        QObject::connect(request, &NetRequestObjecet::loadSuccess, window, [joined] {
            if (joined)
                joined();
        });
    });
    // Names and store come from the server: escaped, never taken as markup.
    alert->showMessage(WidgetRequestUi::plainTextAsHtml(invitationMessage(invitation)), 2, 1);
}
