/*
 * Maps each kind of detail, by its enum value, to the factory last registered for it.
 */
#include "apphost/NoticeDetails.h"

#include <QHash>

namespace {

QHash<int, NoticeDetailFactory> &factories()
{
    static QHash<int, NoticeDetailFactory> registered;
    return registered;
}

} // namespace

void registerNoticeDetail(NoticeDetail detail, NoticeDetailFactory factory)
{
    if (factory)
        factories().insert(int(detail), std::move(factory));
    else
        factories().remove(int(detail));
}

NoticeDetailFactory noticeDetailFactory(NoticeDetail detail)
{
    // value() gives an empty function for an absent key and, unlike operator[], inserts nothing.
    return factories().value(int(detail));
}
