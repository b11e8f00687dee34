#include "MainWindow.h"

#include "widgets/kit/CompanyInvitations.h"

#include "core/ApiPaths.h"
#include "core/NetRequestObjecet.h"

void MainWindow::askInvitations()
{
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, &MainWindow::deal_InviteMessage);
    request->download(api::workcenter_companyInviteInfo, QByteArray(), false, 0);
}

void MainWindow::deal_InviteMessage(QJsonValue resultValue)
{
    const QList<QVariantMap> invitations = invitationsFromReply(resultValue);
    // Only the first is offered; the others come again with the next main window.
    if (invitations.isEmpty())
        return;
    offerInvitation(this, invitations.first(), [this] { againLogin(); });
}
