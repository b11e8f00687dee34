/*
 * Joins a record's ids with two lists that arrive independently: the editor's visible staff,
 * handed in by setVisibleStaff(), and the company's members, fetched by askMembers() each time
 * non-empty ids are set. Both ends run through settle(), which emits peopleReady() once ready()
 * holds, whichever list came last. people() stores no result: it joins the lists afresh at each
 * call, so before ready() it gives only what is known so far.
 */
#include "widgets/pickers/SavedPeople.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/JsonFields.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "core/RecordId.h"
#include "widgets/requests/LatestRequest.h"

#include <QHash>

namespace {

// More members than any company has is no member list.
constexpr int kMaxMembers = 100000;

// The person's id as the record spells its ids; none for one who names no
// staff record, who is then nobody the record names.
QString idOf(const QVariantMap &person)
{
    // The number or text in the map goes through RecordId, as the saved ids do in people(), so
    // that both sides compare in one spelling.
    const RecordId id = RecordId::of(person.value(QStringLiteral("id")));
    return id.isValid() ? id.toString() : QString();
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
    // No ids leave nobody to look up, so the member list counts as settled without a request.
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
    // Numbers the request: when ids are set twice quickly, the reply to ask 1 finds asked at 2 and
    // is ignored, so it can't settle the newer ids.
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
        // Stands before the check, so that an outdated request is deleted too.
        request->deleteLater();
        if (ask != asked)
            return;
        // Settles on failure as well; membersKnown then stays false, and people() keeps the ids it
        // can't name.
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
    // People without a valid id share the empty key, which is harmless because invalid saved ids
    // are skipped before the lookup.
    QHash<QString, QVariantMap> seen;
    for (const QVariantMap &person : visible)
        seen.insert(idOf(person), person);
    QHash<QString, QVariantMap> member;
    for (const QVariantMap &person : members)
        member.insert(idOf(person), person);
    QList<QVariantMap> people;
    // With 3, 5 and 7 saved, 3 visible and 3 and 5 members, 3 comes from the staff, 5 from the
    // members and 7 is dropped; with the members unknown, 5 and 7 come as bare ids.
    for (const QString &text : saved) {
        const RecordId id = RecordId::of(text);
        if (!id.isValid())
            continue;
        if (seen.contains(id.toString()))
            people << seen.value(id.toString());
        else if (member.contains(id.toString()))
            people << member.value(id.toString());
        else if (!membersKnown)
            people << QVariantMap{{QStringLiteral("id"), id.toString()}};
    }
    return people;
}
