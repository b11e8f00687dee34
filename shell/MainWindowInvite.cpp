#include "MainWindow.h"

#include "widgets/kit/CompanyInvitations.h"
#include "widgets/popups/AlertWidget.h"

#include "core/ApiPaths.h"
#include "core/NetRequestObjecet.h"
#include "widgets/requests/LatestRequest.h"

void MainWindow::askInvitations()
{
    if (m_invitation)
        return;
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, &MainWindow::deal_InviteMessage);
    request->download(api::workcenter_companyInviteInfo, QByteArray(), false, 0);
}

void MainWindow::deal_InviteMessage(QJsonValue resultValue)
{
    // A garbled list, or an invitation that names no company, is told and
    // offered not at all: 同意 would join another company or none.
    if (!isInvitationList(resultValue)) {
        tellWrongShapeOn(this);
        return;
    }
    const QList<QVariantMap> invitations = invitationsFromReply(resultValue);
    // Only the first is offered; the others come again with the next main window.
    if (invitations.isEmpty())
        return;
    if (!m_invitation)
        m_invitation = offerInvitation(this, invitations.first(), [this] { againLogin(); });
}
