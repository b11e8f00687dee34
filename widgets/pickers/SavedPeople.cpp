#include "widgets/pickers/SavedPeople.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/JsonFields.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "widgets/requests/LatestRequest.h"

#include <QHash>

namespace {

// More members than any company has is no member list.
constexpr int kMaxMembers = 100000;

QString idOf(const QVariantMap &person)
{
    return QString::number(jsonfields::number(person.value(QStringLiteral("id"))));
}

} // namespace

SavedPeople::SavedPeople(QObject *parent)
    : QObject(parent)
{
}

void SavedPeople::setSavedIds(const QStringList &ids)
{
    saved = ids;
    members.clear();
    membersKnown = false;
    membersSettled = ids.isEmpty();
    if (!ids.isEmpty())
        askMembers();
    else
        settle();
}

void SavedPeople::setVisibleStaff(const QList<QVariantMap> &staff)
{
    visible = staff;
    staffKnown = true;
    settle();
}

void SavedPeople::askMembers()
{
    const int ask = ++asked;
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, ask](const QJsonValue &value) {
        if (ask != asked)
            return;
        // A list of another shape names no one as gone.
        membersKnown = replyshape::isRowList(value, kMaxMembers, {QStringLiteral("id")});
        if (membersKnown)
            members = jsonfields::maps(value);
    });
    connect(request, &NetRequestObjecet::loadFinish, this, [this, request, ask] {
        request->deleteLater();
        if (ask != asked)
            return;
        membersSettled = true;
        settle();
    });
    request->download(api::workcenter_stafflist, FormBody().toUtf8());
}

void SavedPeople::settle()
{
    if (ready())
        emit peopleReady();
}

QList<QVariantMap> SavedPeople::people() const
{
    QHash<QString, QVariantMap> seen;
    for (const QVariantMap &person : visible)
        seen.insert(idOf(person), person);
    QHash<QString, QVariantMap> member;
    for (const QVariantMap &person : members)
        member.insert(idOf(person), person);
    QList<QVariantMap> people;
    for (const QString &id : saved) {
        if (seen.contains(id))
            people << seen.value(id);
        else if (member.contains(id))
            people << member.value(id);
        else if (!membersKnown)
            people << QVariantMap{{QStringLiteral("id"), id.toInt()}};
    }
    return people;
}
