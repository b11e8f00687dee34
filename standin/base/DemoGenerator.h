#pragma once

#include "standin/base/DemoCompany.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace standin {

class DemoConnection;

// Writes a demo company into an empty database: the schema of the demo
// database and every row, deterministically from the options, in one
// transaction with the rows bound straight through SQLite.
//
// Tables: meta (key, value), city, district, area, store, job, jobright,
// staff, userlist, setting (server path, reply data as JSON text), house and
// community (the client's column lists, plain values, times fixed-width),
// deleted (kind 0 listing / 1 estate, id, deltime), housephoto, houseeval and
// housechannel (the listing detail's photos, evaluations and channels).
class DemoGenerator
{
public:
    // Raised whenever a company made earlier no longer fits the code that
    // serves it (its rights catalogue, say); such a company is made anew.
    static constexpr int kVersion = 5;
    static constexpr int kDemoStaffId = 1001;
    static const char *const kDemoPhone;
    static const char *const kDemoPassword;

    static bool generate(DemoConnection &connection, const DemoOptions &options, QString *error);
    // Adds count listings from firstId on, created and changed at `at`
    // (wall seconds), drawn like the generated ones from the stored estates
    // and staff; the seed keeps additions reproducible.
    static bool addListings(DemoConnection &connection, quint64 seed, int firstId, int count, qint64 at,
                            QString *error);
    // The demo's pictures of rooms and its listing video: a few files that
    // the listing detail's routes draw, named in the records ("{root}..."),
    // so that listings and estates carry them from the start; seeds of one
    // listing give addresses of their own.
    static constexpr int kRoomPictures = 16;
    static QString roomPictureAddress(int seed);
    static QString videoAddress();
    // The demo city's districts, each with its areas, in the order the
    // district and area tables hold them.
    struct CityDistrict
    {
        QString name;
        QStringList areas;
    };
    static QList<CityDistrict> cityDistricts();
    // Salted hash of a password, as the staff table keeps it.
    static QString passwordHash(const QString &salt, const QString &password);
};

} // namespace standin
