/*
 * Turns one listing's key/value map into a HouseMessageData record. A Reader first places pointers
 * to the map's values in numbered slots; houseFromJson() then asks it for each member by key. The
 * numbers live in a per-thread table that outlasts the readers and grows as keys are first asked
 * for, so the first listing on a thread is read by map lookup and later ones by array index. The
 * Reader points into the map, which must stay alive and unchanged meanwhile.
 */
#include "HouseMessage_DataSqlTable.h"
#include "core/JsonFields.h"
#include "core/NumberText.h"

#include <QHash>
#include <QPair>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVarLengthArray>

#include <algorithm>

namespace {
using Record = HouseMessage_DataSqlTable::HouseMessageData;
using Role = HouseMessage_DataSqlTable::XieZuoItemData;

// Reads the members present in one map; absent keys keep their defaults.
class Reader
{
public:
    // The number of slots is fixed here, before this reader is asked for a key. For a thread's
    // first reader it is 0, and find() goes to the map for everything.
    explicit Reader(const QVariantMap &map) : m_map(map), m_known(keySlots().byName.size()), m_slots(m_known)
    {
        KeySlots &keys = keySlots();
        // QVarLengthArray leaves plain pointers uninitialised, and null is what find() returns for
        // an absent key.
        std::fill(m_slots.begin(), m_slots.end(), nullptr);
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            // A key not yet asked for has slot -1 and is passed over; should it be asked for
            // later, its new slot lies beyond the known ones and find() takes it from the map.
            const int slot = keys.slotOfText(it.key());
            if (slot >= 0 && slot < m_known)
                m_slots[slot] = &it.value();
        }
    }

    // A present value overwrites the member even when it holds no number: the text "abc" gives 0,
    // while an absent key keeps the default.
    void integer(const char *key, int &member) const
    {
        const QVariant *it = find(key);
        if (it)
            member = it->toInt();
    }
    void id(const char *key, RecordId &member) const
    {
        const QVariant *it = find(key);
        if (it)
            member = RecordId::of(*it);
    }
    void real(const char *key, double &member) const
    {
        const QVariant *it = find(key);
        if (it)
            member = numbertext::valueOr(*it);
    }
    void text(const char *key, QString &member) const
    {
        const QVariant *it = find(key);
        if (it)
            member = textOf(*it);
    }
    // "a,,b," gives a and b. Spaces are not trimmed, and a value that is itself a list empties the
    // member, since textOf() has no text for it.
    void list(const char *key, QStringList &member) const
    {
        const QVariant *it = find(key);
        if (it)
            member = textOf(*it).split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    void pictures(const char *key, QList<PictureItem> &member) const
    {
        const QVariant *it = find(key);
        if (!it)
            return;
        member.clear();
        // The stored text of the list, or the list itself where a row held it so.
        for (const QVariantMap &object : jsonfields::maps(*it)) {
            PictureItem picture;
            picture.frist = jsonfields::flag(object.value(QStringLiteral("frist")));
            picture.url = jsonfields::text(object.value(QStringLiteral("url")));
            member << picture;
        }
    }
    // With the key present the three fields are written together; one that the object lacks is
    // converted from an invalid QVariant, not left as it was.
    void role(const char *key, Role &member) const
    {
        const QVariant *it = find(key);
        if (!it)
            return;
        const QVariantMap object = jsonfields::record(*it);
        member.name = jsonfields::text(object.value(QStringLiteral("name")));
        member.phone = jsonfields::text(object.value(QStringLiteral("phone")));
        member.review = jsonfields::flag(object.value(QStringLiteral("review")));
    }

private:
    // The value of key; null when the map lacks it. A list page reads some
    // eighty keys of every row: the map's entries are placed in slots once,
    // and each key finds its slot by the address of its name.
    const QVariant *find(const char *key) const
    {
        // Below m_known a null slot is a final answer, as the constructor has already placed the
        // map's entries for those keys.
        const int slot = slotOf(key);
        if (slot < m_known)
            return m_slots[slot];
        const auto it = m_map.constFind(QString::fromLatin1(key));
        return it == m_map.cend() ? nullptr : &*it;
    }

    struct KeySlots
    {
        // Needs keys whose address keeps its text, such as string literals: a reused buffer would
        // find the slot of its former text.
        QHash<const char *, int> byAddress;
        // Its size is the next free slot, so names must not be removed; the numbers a living
        // reader relies on stay right.
        QHash<QString, int> byName;
        // The rows of a page share their key texts: after the first row a
        // key is found by the address of its text. The kept copy holds the
        // text, so no other text can take that address.
        QHash<const QChar *, QPair<QString, int>> byText;

        int slotOfText(const QString &key)
        {
            const auto known = byText.constFind(key.constData());
            if (known != byText.cend() && known->second >= 0)
                return known->second;
            const int slot = byName.value(key, -1);
            // A key without a slot yet may get one later: looked up again.
            if (slot >= 0) {
                // Rows that bring their own copies of the key texts would add entries without end.
                // Clearing frees the kept copies along with their addresses and costs just a new
                // lookup by name.
                if (byText.size() > 1024)
                    byText.clear();
                byText.insert(key.constData(), qMakePair(key, slot));
            }
            return slot;
        }
    };
    static KeySlots &keySlots()
    {
        // One table per thread needs no lock, but slot numbers can differ between threads, so a
        // Reader must be used on the thread that made it.
        thread_local KeySlots keys;
        return keys;
    }
    static int slotOf(const char *key)
    {
        // With an empty table houseFromJson() gives "id" slot 0, "types" 1 and "userphone" 2. The
        // same text at another address finds its number through byName.
        KeySlots &keys = keySlots();
        const auto known = keys.byAddress.constFind(key);
        if (known != keys.byAddress.cend())
            return *known;
        const QString name = QString::fromLatin1(key);
        int slot = keys.byName.value(name, -1);
        if (slot < 0) {
            slot = keys.byName.size();
            keys.byName.insert(name, slot);
        }
        keys.byAddress.insert(key, slot);
        return slot;
    }

    // Lists, objects and nulls have no text.
    static QString textOf(const QVariant &value)
    {
        switch (value.userType()) {
        case QMetaType::QVariantList:
        case QMetaType::QStringList:
        case QMetaType::QVariantMap:
        case QMetaType::QVariantHash:
            return QString();
        default:
            return value.toString();
        }
    }

    const QVariantMap &m_map;
    // Keys with a slot when the reader was made, and the map's value in each.
    const int m_known;
    // Declared after m_known, which sizes it: members are initialised in this order. Up to 128
    // slots need no heap allocation; more still work.
    QVarLengthArray<const QVariant *, 128> m_slots;
};
} // namespace

HouseMessage_DataSqlTable::HouseMessageData HouseMessage_DataSqlTable::houseFromJson(const QVariantMap &map)
{
    Record r;
    const Reader in(map);
    // The order of the reads decides the slot numbers on a thread's first listing, not the content
    // of the record.
    in.id("id", r.id);
    in.integer("types", r.types);
    in.text("userphone", r.userphone);
    in.id("mycommunityid", r.mycommunityid);
    in.text("name", r.name);
    in.text("buildingNo", r.buildingNo);
    in.id("roomid", r.roomid);
    in.id("dongid", r.dongid);
    in.id("unitid", r.unitid);
    in.text("roomNo", r.roomNo);
    in.text("district", r.district);
    in.text("area", r.area);
    in.text("address", r.address);
    in.text("author", r.author);
    in.integer("room", r.room);
    in.integer("hall", r.hall);
    in.integer("huxingwei", r.huxingwei);
    in.integer("floors", r.floors);
    in.integer("allfloors", r.allfloors);
    in.real("price", r.price);
    in.integer("unitprice", r.unitprice);
    in.real("builtuparea", r.builtuparea);
    in.text("primaryschool", r.primaryschool);
    in.text("middleschool", r.middleschool);
    in.text("contacts", r.contacts);
    in.text("renovation", r.renovation);
    in.text("property", r.property);
    in.text("housetype", r.housetype);
    in.text("remark", r.remark);
    in.integer("remarkshow", r.remarkshow);
    in.list("tags", r.tags);
    in.text("follows", r.follows);
    in.text("followtime", r.followtime);
    in.text("toward", r.toward);
    in.integer("havekeys", r.havekeys);
    in.text("keys", r.keys);
    in.text("seetime", r.seetime);
    in.text("ruzhutime", r.ruzhutime);
    in.text("source", r.source);
    in.text("payway", r.payway);
    in.text("rentway", r.rentway);
    in.text("peitao", r.peitao);
    in.text("traffic", r.traffic);
    in.text("createtime", r.createtime);
    in.text("lasttime", r.lasttime);
    in.text("photo", r.photo);
    in.text("attribute", r.attribute);
    in.integer("havegarage", r.havegarage);
    in.text("garage", r.garage);
    in.integer("islike", r.islike);
    in.integer("isread", r.isread);
    in.text("propertyquan", r.propertyquan);
    in.text("newstate", r.newstate);
    in.text("hutype", r.hutype);
    in.id("companyid", r.companyid);
    in.integer("sf", r.sf);
    in.integer("stype", r.stype);
    in.integer("housestatus", r.housestatus);
    in.text("unitNo", r.unitNo);
    in.id("storeid", r.storeid);
    in.text("storename", r.storename);
    in.text("vrurl", r.vrurl);
    in.text("zuunit", r.zuunit);
    in.text("tongbu", r.tongbu);
    in.text("title", r.title);
    in.text("describes", r.describes);
    in.pictures("describespicture", r.describespicture);
    in.text("quanjing", r.quanjing);
    in.integer("istop", r.istop);
    in.integer("suopan", r.suopan);
    in.integer("fengpan", r.fengpan);
    in.integer("hbdujia", r.hbdujia);
    in.integer("jindu", r.jindu);
    in.role("lururen", r.lururen);
    in.role("weihuren", r.weihuren);
    in.role("weituoren", r.weituoren);
    in.role("shikanren", r.shikanren);
    in.role("yaoshiren", r.yaoshiren);
    in.role("dujiaren", r.dujiaren);
    in.role("chengjiaoren", r.chengjiaoren);
    // Read through an int, as Reader has no method for a bool member: 1 alone gives true, while 2
    // or an absent key gives false.
    int video = 0;
    in.integer("havevideo", video);
    r.havevideo = video == 1;
    return r;
}
