#pragma once

#include "standin/server/StandinServer.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace standin {

// How big a demo company to make. The same options (seed and `now`
// included) always give the same company.
struct DemoOptions
{
    quint64 seed = 20240601;
    int listings = 3000;
    // 0: one estate for about every 25 listings, at least 40 and at most 6000.
    int estates = 0;
    int stores = 6;
    int staffPerStore = 8;        // a store manager and agents
    // End of the two years the listing times spread over; invalid means
    // today at 00:00, so a company made twice on one day is the same.
    QDateTime now;
};

// The account a new user signs in with.
struct DemoAccount
{
    int staffId = 0;
    QString name;
    QString phone;
    QString password;
};

// A staff member as sign-in sees them.
struct DemoStaff
{
    int id = 0;                 // 0: no such active staff member
    QString name;
    QString phone;
    int companyId = 0;          // 0: the account belongs to no company (it left)
    QString companyName;
    int storeId = 0;
    QString storeName;
    int jobId = 0;
    bool manager = false;
};

// What a new company's registration gives.
struct DemoRegistration
{
    QString phone;
    QString password;
    QString companyName;        // may be empty
    int cityId = 0;
    QString district;
    QString address;
};

// A demo company in its own SQLite database: a city with districts and street
// areas, estates with their buildings, listings for sale and for rent, stores,
// staff with jobs and rights, the dictionaries and the settings of the
// modules. install() lets a StandinServer answer the client's synchronisation
// and download paths from it; the mutation helpers change it the way agents
// would, so a test can watch a second synchronisation fetch only the change.
//
// Every method may be called from any thread; calls are serialised. The
// server's handlers use the company, so it must outlive them: stop the server
// before the company goes.
class DemoCompany
{
public:
    // Builds a new company into path (replacing what is there), or into a
    // private in-memory database for ":memory:". Null on failure.
    static std::unique_ptr<DemoCompany> create(const QString &path, const DemoOptions &options = DemoOptions(),
                                               QString *error = nullptr);
    // Opens a company made earlier by create(). Null when path holds none,
    // or one an older stand-in made.
    static std::unique_ptr<DemoCompany> open(const QString &path, QString *error = nullptr);
    // The company that a start serves: the one in path with what was saved
    // in it, or a new one made there (made set) when path holds none, holds
    // one an older stand-in made (its records are not what this one makes)
    // or, with sizeAsked, one of another listing count than options.
    static std::unique_ptr<DemoCompany> openOrCreate(const QString &path, const DemoOptions &options, bool sizeAsked,
                                                     bool *made, QString *error = nullptr);
    ~DemoCompany();
    DemoCompany(const DemoCompany &) = delete;
    DemoCompany &operator=(const DemoCompany &) = delete;

    // Answers the company's paths on server (see the .cpp for the list).
    void install(StandinServer &server);
    // The ids the company's records carry on the wire from install() on:
    // from on (default 1, as the database keeps them), every reference with
    // them, and an id below from names no record (WireIds).
    void setIdsFrom(qint64 from);
    qint64 idsFrom() const;
    // A stored id (companyId(), a staff id, a listing id) as a client of the
    // installed server sees it, and back; what a test compares with the
    // client's own state or posts itself.
    qint64 wireId(qint64 stored) const;
    qint64 storedId(qint64 wire) const;

    DemoOptions options() const;
    int companyId() const;
    QString companyName() const;
    DemoAccount demoAccount() const;
    // The second demo account: an agent of no company, whom the demo
    // company has invited to join one of its stores.
    DemoAccount invitedAccount() const;
    // The lines the console shows a new user about the two demo accounts, as
    // they stand now: the password only while it is still the demo's, the
    // invitation only while it waits for an answer.
    QStringList accountNotes() const;
    bool checkPassword(const QString &phone, const QString &password) const;
    // Why the account may not sign in from the computer mac (its computer
    // sign-in locked, a store that admits bound computers only); empty when
    // it may. A refused computer is put up for binding.
    QString signInRefusal(const QString &phone, const QString &mac);

    // Accounts. Every account is an active staff member; registered
    // companies live beside the generated one in the same database and start
    // without listings.
    DemoStaff staff(const QString &phone) const;
    // A new company with one store and phone as its general manager; its id,
    // or 0 with the reason (phone taken, password too short).
    int registerCompany(const DemoRegistration &registration, QString *error = nullptr);
    bool setPassword(const QString &phone, const QString &password);
    // The account stays and can sign in, belonging to no company. False when
    // it belongs to none already.
    bool leaveCompany(const QString &phone);

    int listingCount() const;
    int estateCount() const;
    QList<int> listingIds() const;   // ascending
    QList<int> estateIds() const;
    // Plain values under the column keys; times in "yyyy/MM/dd HH:mm:ss".
    // Empty for an unknown id.
    QVariantMap listing(int id) const;
    QVariantMap estate(int id) const;
    // The newest `lasttime` of all listings and estates, "yyyy/MM/dd HH:mm:ss":
    // what a client that holds everything sends as its `lasttime`.
    QString newestLastTime() const;

    // Rows per synchronisation page for listings and for estates (default 500).
    void setPageSize(int rows);
    // Whether the database check offers the whole company database file
    // (default false: the client pages through the changes). Switching it on
    // makes the file now, from the company as it is (about 7 s for 100,000
    // listings); later changes reach the client by paging from the file's
    // own synchronisation time.
    bool setOfferCompanyFile(bool offer, QString *error = nullptr);
    // Leaves these right items out of every job's rights list, as a server
    // whose lists were made before the items existed (default none).
    void setUnlistedRights(const QList<int> &itemIds);
    // The company as the client stores it: tables "house", "community" and
    // "company_config" in the client's own format.
    bool writeCompanyFile(const QString &path, QString *error = nullptr) const;
    // A digest of everything the company's database holds, its schema and
    // every row of every table: two companies that hold the same give the
    // same digest.
    QByteArray contentDigest() const;
    // Which staff member a request comes from, by phone (empty: nobody);
    // without a resolver every request is the demo account's.
    void setUserResolver(std::function<QString(const Request &)> resolver);

    // Changes as agents make them. Every change gets a `lasttime` later than
    // any before, so a synchronisation from the newest time the client holds
    // fetches exactly the changed rows. values: column key to plain value;
    // keys that are no column, `id` and `lasttime` are refused (false).
    bool changeListing(int id, const QVariantMap &values = QVariantMap());
    bool changeEstate(int id, const QVariantMap &values = QVariantMap());
    // Removes the row and records the deletion for the next synchronisation.
    bool deleteListing(int id);
    bool deleteEstate(int id);
    // New listings like the generated ones; returns their ids.
    QList<int> addListings(int count);
    // The favourites, browse history and new-listing notices of a staff
    // member, as comma-separated listing ids.
    bool setUserLists(const QString &phone, const QString &collection, const QString &history,
                      const QString &newRemind);

private:
    struct Private;
    explicit DemoCompany(std::unique_ptr<Private> d);
    std::unique_ptr<Private> d;
};

} // namespace standin
