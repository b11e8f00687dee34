#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariantMap>

// The people a saved record names (a notice's recipients, ...), as an editor
// who sees only part of the company's staff edits it. Those he sees come as
// his staff list has them; those he cannot see stay as they were, named as
// the company's member list names them; only ids that are no longer members
// of the company are dropped. The member list is asked afresh when the ids
// are set; while it cannot be had (refused, a dead server, a reply of another
// shape) nobody is dropped: the server names who is gone.
class SavedPeople : public QObject
{
    Q_OBJECT

public:
    explicit SavedPeople(QObject *parent = nullptr);

    // The record's ids (decimal text), in its order. Asks for the members
    // unless there are no ids.
    void setSavedIds(const QStringList &ids);
    const QStringList &savedIds() const { return saved; }
    // The staff the editor may choose from, as his staff list has them.
    void setVisibleStaff(const QList<QVariantMap> &staff);

    // Both lists are in (the member list, or its failure): people() holds
    // the record's people.
    bool ready() const { return staffKnown && membersSettled; }
    // In the record's order: the staff maps of those the editor sees, the
    // member maps of the others (an id alone while the members are unknown);
    // former members left out.
    QList<QVariantMap> people() const;

signals:
    // ready() has become true, or a list came again while it was.
    void peopleReady();

private:
    void askMembers();
    void settle();

    QStringList saved;
    QList<QVariantMap> visible;
    QList<QVariantMap> members;
    bool staffKnown = false;
    bool membersSettled = false;
    bool membersKnown = false;
    int asked = 0;
};
