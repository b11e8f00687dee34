#pragma once

#include <QJsonObject>

// Inside the demo company: shared by its sources and the accounts beside it.

#include "standin/base/DemoCompany.h"
#include "standin/server/DemoSql.h"
#include "core/StaffRights.h"

#include <QHash>
#include <QJsonArray>
#include <QPair>
#include <QSet>
#include <QTemporaryDir>
#include <QVariantMap>
#include <QVector>

#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>

namespace standin {
namespace detail {

enum Kind { ListingKind = 0, EstateKind = 1 };

// How one column travels in a reply.
struct ReplyColumn
{
    // Role and Progress: a listing's role holders (JSON object texts) and its
    // progress, which travel nested in the listing's "xiezuo" object.
    enum Form { Int, Real, Text, Time, JsonArray, Role, Progress };
    QString key;
    Form form;
    QByteArray jsonKey;   // "\"key\":"
};

QVector<ReplyColumn> houseReplyColumns();
QVector<ReplyColumn> communityReplyColumns();

Reply notSignedIn();
Reply failed(const QString &message);
// A request refused with the server's warning code, and one done.
Reply refused(const QString &message);
Reply done(const QJsonValue &data = QJsonValue(QJsonValue::Null), const QString &message = QString());

// Whether the signed-in staff member (a row of staffByPhone) may do what
// right item guards: a manager may do all, anyone else by his job's rights.
bool hasRight(DemoConnection &connection, const QVariantMap &user, int item);
// The same, and the right's sub-items name section (a new-house project's
// "楼盘详情", "楼盘相册" ...).
bool hasRightWithSection(DemoConnection &connection, const QVariantMap &user, int item, const QString &section);
// What the job holds of its rights, for weighing it against another (no
// wider, core/StaffRights.h): its ticked items with their ranges where the
// catalogue gives the item one, every right for the administrator's job,
// unknown for a job the company lacks. Items in unlisted are left out.
staffrights::JobReach jobReach(DemoConnection &connection, qint64 company, qint64 jobId,
                               const QSet<int> &unlisted = QSet<int>());
// Whether the one-time step key has been done, and marking it done: the
// demo's parts are written once per database.
bool metaSet(DemoConnection &connection, const char *key);
bool setMeta(DemoConnection &connection, const char *key, QString *error);
// Writes a one-time part: nothing when key is set, else work and the mark in
// one transaction, kept only when both succeed.
bool writeOnce(DemoConnection &connection, const char *key, QString *error, const std::function<bool()> &work);
// The condition on a staff row (columns prefixed by alias, "staff." or
// "s." or none) of a colleague: not deleted and, when the company invited
// him, his invitation accepted ("已加入"). Colleague lists, heirs, approvers
// and counts take these only.
QString joinedStaff(const QString &alias = QStringLiteral("staff."));
// The company's day: the date its clock was fixed at when the demo was made
// (meta "now"), today when it has none. Nothing of the demo lies after it.
QDate companyDay(DemoConnection &connection);
// Its clock: the time of meta "now" in demo seconds; the one-time parts are
// written with the clock held there.
qint64 companySeconds(DemoConnection &connection);
// The request's field name as a positive id, read whole in 64 bits as the
// server keeps them; 0 when it is none.
qint64 positiveId(const Request &request, const QString &name);
// The same for routes whose records the stand-in still passes on as int: 0
// past an int as well, so such an id names no record rather than another.
int positiveIntId(const Request &request, const QString &name);
// Whether each of the fields names that the request sends (and not empty)
// is a whole number of 0 or more in 64 bits. "12.5", "abc", "-3" name no
// record: a route refuses them rather than read them as 0, which names
// "none" or "the whole company" to some of them.
bool idFieldsWellFormed(const Request &request, std::initializer_list<const char *> names);
// The refusal of a request whose id field is no id.
Reply malformedId();
// Who may change a listing's photos: the rule the photo page offers its
// buttons by, so that neither a press it offers is refused nor one it
// withholds is stored. A manager; the listing's own agent with item 8;
// anyone with item 10 unless the listing is private; the listing's
// surveying agent.
bool listingPhotosEditable(DemoConnection &connection, const QVariantMap &user, int houseId);
// A viewing's reminder as a request asks for it ("tixing" 1 with
// "startdate", "starthour", "startminute" and "tixinguserid", of a listing or
// of a customer): empty when it is a real time and a colleague of
// companyId to remind, the time then in *remindTime ("yyyy-MM-dd HH:mm");
// else the refusal's text.
QString viewingReminderProblem(DemoConnection &connection, const Request &request, int companyId, QString *remindTime);
// The page a list request asks for: "pageindex" from 1 and "pagesize"
// (size when it is not sent or no positive number, at most largest). A
// request that sends neither asks for the whole list, as the server
// answers it: every row that matches, on one page.
struct ListPage
{
    int index = 1;
    int size = 20;
    bool whole = false;
    qint64 offset() const { return qint64(index - 1) * size; }
    bool holds(qint64 row) const { return row >= offset() && row - offset() < size; }
};
ListPage listPageOf(const Request &request, int size = 20, int largest = 200);
// The rows of the page, in order.
QJsonArray rowsOf(const QJsonArray &rows, const ListPage &page);
// The stores of an area manager's area (the staff row's "quyustore").
QList<int> areaStores(const QVariantMap &user);
// A stored address with the mark "{root}" for the stand-in's own address,
// given as the host the request came to (a client may reach the stand-in
// under another name than it listens on); a host that is no plain host name
// or address gives 127.0.0.1.
QString withRequestRoot(const QString &stored, const Request &request);
// The way back, for every write that keeps a picture or file address or a
// text that may hold one (JSON contents, rich text, a notice): the request's
// own root becomes "{root}" wherever it stands (one address, a comma-joined
// list, a JSON array or text, slashes escaped or not), and so does the root
// of an earlier run that a client still held, so the address still leads to
// the file after a restart on another port.
QString storedAddress(const QString &sent, const Request &request);
// The stand-in's own addresses under an earlier run's root
// ("http://127.0.0.1:<port>/files/…", any port) as "{root}…".
QString earlierRootsMarked(const QString &text);
// A file kept in the company's database (a picture, a video, a document),
// so it outlives the stand-in as the company's records do; its address
// under the mark "{root}" ("files/estatephoto.<suffix>?id=…&key=…"), empty
// with the reason in error when it could not be kept.
QString keepFile(DemoConnection &connection, const QByteArray &data, const QString &contentType,
                 const QString &suffix, QString *error = nullptr);
// withRequestRoot for every text reply of the company's routes at once, so
// that no stored address goes out with the mark.
void answerAddressesOf(const Request &request, Reply &reply);
// That root alone, "http://host/", and the host in it.
QString requestRoot(const Request &request);
QString requestHost(const Request &request);
// A tray prompt now and then: adds a prompt of type for the staff member
// unless one of that type is still unread or the last is younger than ten
// minutes. False when none was added (not due, or the write failed).
bool addPromptNowAndThen(DemoConnection &connection, int staffId, int type, const QString &tag,
                         const QString &colour, const QString &text, int targetId);

// seconds of a tone of pitch Hz as 8 kHz mono 16-bit WAV: the demo's call
// recordings.
QByteArray toneWav(double pitch, int seconds);

} // namespace detail

struct DemoCompany::Private
{
    using Kind = detail::Kind;
    using ReplyColumn = detail::ReplyColumn;

    QString path;                              // as the caller gave it
    QString target;                            // the file, or a shared in-memory URI
    std::unique_ptr<DemoConnection> anchor;    // keeps an in-memory database alive
    // Held by withDb, and by a route for the whole of its handler.
    mutable std::recursive_mutex mutex;

    DemoOptions options;
    int companyId = 0;
    int cityId = 0;
    QString companyName;
    QString shortName;
    QString servicePhone;
    QString companyTel;
    QVector<ReplyColumn> houseColumns = detail::houseReplyColumns();
    QVector<ReplyColumn> communityColumns = detail::communityReplyColumns();

    int pageSize = 500;
    bool offerFile = false;
    // Right items no job's rights list names, as a server whose lists
    // predate them answers.
    QSet<int> unlistedRights;
    qint64 idsFrom = 1;         // the wire's first id (WireIds)
    std::function<QString(const Request &)> resolver;
    qint64 lastStamp = 0;       // newest change time handed out
    // The whole-file snapshot. It is made when the offer is switched on and
    // stays as it is: a client that receives an older snapshot pages on from
    // the snapshot's own `lastupdatatime`, so it still ends up complete.
    std::unique_ptr<QTemporaryDir> fileDir;
    // Where page n of a run ended, per kind and `lasttime`: the next page
    // continues after that row instead of skipping n pages of rows again, and
    // a row changed during the run moves behind the cursor, so no row is lost.
    QHash<QString, QPair<QString, qint64>> cursors;
    // Rows of the pickers that the database does not hold, made on first use.
    QJsonArray newHouseProjects;
    QJsonArray entrustContracts;

    template<typename F>
    auto withDb(F work) const
    {
        std::lock_guard<std::recursive_mutex> lock(mutex);
        if (routeConnection)
            return work(*routeConnection);
        if (DemoConnection *kept = threadConnection())
            return work(*kept);
        DemoConnection connection(target);
        return work(connection);
    }
    // The connection a server thread keeps to this company while it lives:
    // a client's pages come one after another over one keep-alive
    // connection, and a fresh database connection for each would read the
    // file's pages anew. Null on the application's own thread, whose
    // connections must not outlive the application.
    DemoConnection *threadConnection() const;
    // Runs a route's handler as one change of the company: every withDb of
    // it on one connection, in one transaction that a refusal (a code other
    // than 200) rolls back, so that a refused request leaves the company as
    // it was, however far its handler got before it refused.
    Reply runRoute(const Request &request, const Handler &handler);
    // The shared rights check of every route (DemoWriteRights.cpp): before
    // its handler, a write a job right guards alone, refused to a member
    // without the right and to a caller of no company; after it, what a
    // caller of no company wrote into the company, undone. True with the
    // refusal in *refusal.
    bool refusedBeforeRoute(DemoConnection &connection, const Request &request, Reply *refusal) const;
    // Tells server the rule of every route that writes (DemoWriteRights.cpp):
    // the writes a right guards alone, the caller's own account, and what
    // each other write route checks of the record it writes.
    void stateRouteRules(StandinServer &server) const;
    bool refusedWrites(DemoConnection &connection, const Request &request, Reply *refusal) const;
    // What the running route wrote stands even if it refuses: a sign-in
    // refused on an unknown computer still puts the computer up for binding.
    void keepWritesOfRefusal() const;
    // The running route's connection while mutex is held for it.
    mutable DemoConnection *routeConnection = nullptr;
    mutable bool keepRefused = false;
    const quint64 instance = nextInstance();
    static quint64 nextInstance();

    bool load(QString *error);
    // Adds what accounts of more than one company need to a database made
    // before there were any.
    bool upgradeSchema(DemoConnection &connection, QString *error);
    // Texts of a database kept by an earlier stand-in that still name the
    // stand-in's files under that run's port take the mark instead, once.
    bool markEarlierAddresses(DemoConnection &connection, QString *error);
    bool markEarlierAddresses(DemoConnection &connection, const char *key, QString *error);
    qint64 nextStamp();
    bool writeSnapshot(DemoConnection &connection, QString *error);
    QString companyFileName() const { return QStringLiteral("files/company_%1.db").arg(companyId); }

    // Server paths.
    Reply syncPage(const Request &request);
    Reply backfill(const Request &request);
    Reply checkCompanyFile(const Request &request);
    Reply companyFile(const Request &request);
    Reply storedSetting(const Request &request, const QString &path);
    Reply districts(const Request &request);
    Reply cloudDistricts(const Request &request);
    Reply jobs(const Request &request);
    Reply stores(const Request &request);
    Reply staffList(const Request &request);
    Reply initialize(const Request &request);
    Reply rights(const Request &request);
    // The rights of a job, module by module, every item of the catalogue
    // with what the job holds of it.
    bool jobRights(DemoConnection &connection, qint64 jobId, QJsonArray *list, QString *error) const;

    // Pickers.
    Reply storePosts(const Request &request);
    Reply newHousePosts(const Request &request);
    Reply contractPosts(const Request &request);

    // Each family's routes, installed from its folder through one call
    // (standin/<family>/<Family>Routes.cpp): the family's parts below.
    void installHouseBookRoutes(StandinServer &server);
    void installEstateRoutes(StandinServer &server);
    void installCustomerRoutes(StandinServer &server);
    void installContractRoutes(StandinServer &server);
    void installEContractRoutes(StandinServer &server);
    void installNewHouseRoutes(StandinServer &server);
    void installMarketRoutes(StandinServer &server);
    void installCallServiceRoutes(StandinServer &server);
    void installMicroSiteRoutes(StandinServer &server);
    void installAppCenterRoutes(StandinServer &server);
    void installCompanyRoutes(StandinServer &server);
    void installCompanyAdminRoutes(StandinServer &server);
    void installPersonalRoutes(StandinServer &server);
    void installPersonalStatsRoutes(StandinServer &server);
    // The indexes of the home pages' figures.
    bool preparePersonalFigures(DemoConnection &connection, QString *error);
    // The home pages' block settings, invitations and outings (with the
    // demo's own, once).
    bool preparePersonalPages(DemoConnection &connection, QString *error);
    // The daily work reports (standin/personal/DemoDayWork.cpp).
    // prepareDayWork adds their tables and the demo reports once, after the
    // demo contracts they name.
    bool prepareDayWork(DemoConnection &connection, QString *error);
    void installDayWorkRoutes(StandinServer &server);

    // The workbench (DemoWorkbench.cpp): the left app bar, the message
    // centre, invitations, the tray's prompts and the district picker.
    // prepareWorkbench adds its tables and first rows to a database that
    // has none yet.
    bool prepareWorkbench(DemoConnection &connection, QString *error);
    void installWorkbench(StandinServer &server);

    // The house book (DemoHouseBook.cpp): the row menu's changes, the browse
    // history and the new-listing alert settings. prepareHouseBook adds the
    // alert table and marks demo listings in a database that has none yet,
    // and gives the stored house book settings of an older database the
    // owner-data tab and the collaboration column once.
    bool prepareHouseBook(DemoConnection &connection, QString *error);
    void installHouseBook(StandinServer &server);
    Reply houseAttribute(const Request &request);
    Reply houseState(const Request &request);
    Reply houseDelete(const Request &request);
    Reply clearHistory(const Request &request);
    Reply addView(const Request &request);
    Reply alertSetting(const Request &request);
    // The ids of the company's listings that meet the user's house book
    // alert setting, newest first, joined with ","; empty without a setting.
    QString alertListings(DemoConnection &connection, const QVariantMap &user) const;
    Reply saveAlertSetting(const Request &request);

    // The listing detail (DemoHouseDetail.cpp): evaluations, description,
    // channels, survey photos and video, uploads and the estate page.
    void installHouseDetail(StandinServer &server);
    // The listing's record takes its photo tab's photos again after they
    // changed, so the detail's counts and the list's picture follow.
    void recordPhotos(DemoConnection &connection, int houseId);

    // The estates' building tables (DemoBuildings.cpp): units, floors and
    // rooms of buildings under refined management. prepareBuildings adds
    // their tables and the demo buildings to a database that has none yet.
    bool prepareBuildings(DemoConnection &connection, QString *error);
    // The listing forms (DemoListingForms.cpp): add, modify, duplicate check.
    void installListingForms(StandinServer &server);
    Reply addListing(const Request &request);
    Reply modifyListing(const Request &request);
    Reply checkListing(const Request &request);
    void installBuildings(StandinServer &server);
    // Company settings kept for managers (DemoJobRights.cpp): the rights of
    // each job, the house book's option lists and the collaboration rules.
    // Writes come only from a manager of the company.
    void installJobRights(StandinServer &server);
    Reply jobAuthInfo(const Request &request);
    Reply jobEdit(const Request &request);
    Reply setHouseBookCategory(const Request &request);
    Reply splitRules(const Request &request);
    Reply saveSplitRules(const Request &request);
    // The estate archive (DemoEstates.cpp): the base catalogue and its
    // imports, merges, building edits, the chooser's search and history.
    // prepareEstates adds the catalogue and history tables once.
    bool prepareEstates(DemoConnection &connection, QString *error);
    void installEstates(StandinServer &server);
    Reply cataloguePage(const Request &request);
    Reply catalogueDetail(const Request &request);
    Reply importEstates(const Request &request, const QString &field);
    Reply duplicateCounts(const Request &request);
    Reply deleteEstate(const Request &request);
    Reply modifyBuildings(const Request &request);
    Reply searchEstates(const Request &request, bool history);
    // The customer book (DemoCustomers.cpp): one page of a category, a
    // customer's detail and the actions on it. prepareCustomers adds the
    // customer table and the demo customers to a database that has none yet.
    bool prepareCustomers(DemoConnection &connection, QString *error);
    void installCustomers(StandinServer &server);
    Reply customerPosts(const Request &request);
    Reply customerDetails(const Request &request);
    Reply customerAction(const Request &request, const QString &action);
    // The search panel (DemoSearch.cpp): estate names matching a key.
    void installSearch(StandinServer &server);
    Reply estateNames(const Request &request);
    // The estate archive form and the floor plans (DemoEstateForms.cpp):
    // estate add and edit, photo uploads, the floor-plan tags and the floor
    // plans of each estate. prepareEstateForms adds their tables and demo
    // floor plans to a database that has none yet.
    bool prepareEstateForms(DemoConnection &connection, QString *error);
    void installEstateForms(StandinServer &server);
    // The listing detail's lower pages (DemoHouseDetailPages.cpp): follow-ups,
    // their tags and recordings, viewings and customers, change history and
    // the reveal log. prepareHouseDetailPages adds their tables and demo rows.
    bool prepareHouseDetailPages(DemoConnection &connection, QString *error);
    // Once: every listing's follow-up columns tell of its latest follow-up.
    bool agreeListingFollows(DemoConnection &connection, QString *error);
    void installHouseDetailPages(StandinServer &server);
    // The role records filed from a listing's roles tab (DemoRoleRecords.cpp).
    // prepareRoleRecords adds their tables, operations and reports.
    bool prepareRoleRecords(DemoConnection &connection, QString *error);
    void installRoleRecords(StandinServer &server);
    // The entrust, exclusive, deal and survey photo records (DemoRoleEditors.cpp),
    // prepared and installed with the other role records.
    bool prepareRoleEditors(DemoConnection &connection, QString *error);
    void installRoleEditors(StandinServer &server);
    // The house book settings (DemoHouseBookSettings.cpp): the company's
    // configuration with each user's own choices over it, and what the
    // settings pages save.
    // Its table of each user's own choices, made at the start, so that a
    // first read of the settings writes nothing.
    bool prepareHouseBookSettings(DemoConnection &connection, QString *error);
    void installHouseBookSettings(StandinServer &server);
    Reply houseBookConfig(const Request &request);
    Reply saveHouseBookConfig(const Request &request);

    // The new-house projects (DemoNewHouses.cpp): the project list and its
    // order, detail, entry and edits, collect marks, the project tags and the
    // visitor leads. prepareNewHouses adds their tables and the demo projects
    // to a database that has none yet and fills newHouseProjects, which the
    // project pickers and the customer book read.
    bool prepareNewHouses(DemoConnection &connection, QString *error);
    void installNewHouses(StandinServer &server);
    // The sales control of the projects' buildings (DemoSalesControl.cpp):
    // units, floors and rooms with their sales states and house types.
    // prepareSalesControl writes those of the demo's buildings once.
    bool prepareSalesControl(DemoConnection &connection, QString *error);
    void installSalesControl(StandinServer &server);
    // The albums and house types of the projects (DemoNewHouseAlbums.cpp).
    // prepareNewHouseAlbums writes those of the demo's projects once.
    bool prepareNewHouseAlbums(DemoConnection &connection, QString *error);
    void installNewHouseAlbums(StandinServer &server);
    // The customer reports to new-house projects (DemoReports.cpp), with
    // their follow-ups; prepareReports adds their table and demo reports.
    bool prepareReports(DemoConnection &connection, QString *error);
    void installReports(StandinServer &server);
    // The house circle (standin/market/DemoHouseCircle.cpp): listings the
    // agencies share; prepareHouseCircle adds its tables and demo listings.
    bool prepareHouseCircle(DemoConnection &connection, QString *error);
    void installHouseCircle(StandinServer &server);
    // The cloud collection (standin/market/DemoCloud.cpp): collected outside
    // listings and requests with the company's refresh and area settings.
    bool prepareCloud(DemoConnection &connection, QString *error);
    void installCloud(StandinServer &server);
    // The city's public listings (standin/market/DemoCity.cpp): their
    // tables, demo listings and paths.
    bool prepareCityListings(DemoConnection &connection, QString *error);
    void installCityListings(StandinServer &server);
    // The owner data records (standin/market/DemoOwnerData.cpp): their
    // tables, demo records, import batches and the zb/ paths.
    bool prepareOwnerData(DemoConnection &connection, QString *error);
    // The app centre (standin/appcenter/AppCenterRoutes.cpp): purchases,
    // their items, payment records, the quick bar's apps and the branding.
    bool prepareAppCenter(DemoConnection &connection, QString *error);
    // Company administration (standin/company/CompanyData.cpp): management
    // areas, the stores' areas and managers, the authorised computers and
    // the jobs' descriptions.
    bool prepareCompanyAdmin(DemoConnection &connection, QString *error);
    // Its payments (standin/appcenter/DemoPayments.cpp): orders, the
    // provider's notices and the balance.
    bool preparePayments(DemoConnection &connection, QString *error);
    void installPayments(StandinServer &server);
    void installOwnerData(StandinServer &server);
    // The listing portal's verified listings (standin/market/DemoPortal.cpp):
    // published listings, claims, deals, estates, tags and account bindings.
    bool preparePortal(DemoConnection &connection, QString *error);
    void installPortal(StandinServer &server);
    // The phone-call service (standin/callservice/DemoCalls.cpp): call
    // records, recordings, the package, numbers and service accounts.
    bool prepareCallService(DemoConnection &connection, QString *error);
    void installCalls(StandinServer &server);
    // Why the user may get no safe number (his service account is not
    // joined); empty when he may.
    QString safeNumberRefusal(DemoConnection &connection, const QVariantMap &user) const;
    QJsonArray newHouseProjectRows(DemoConnection &connection) const;
    // One page of the projects for the list's filters ("district", "area",
    // "name", "priceone", "pricetwo", "searchtype") or a picker's ("key",
    // "wstore").
    Reply newHouseProjectPage(DemoConnection &connection, const QVariantMap &user, const Request &request);

    // The sales information of the new-house projects (DemoNewHouseSales.cpp):
    // site plans and building marks, sales policies with the reporting rule
    // (table nhpolicy), introductions, news and coupons.
    bool prepareNewHouseSales(DemoConnection &connection, QString *error);
    void installNewHouseSales(StandinServer &server);

    // The customer book's forms (DemoCustomerForms.cpp): customers entered
    // and edited, viewings, transfer history, the assignment staff list and
    // the customer book settings. prepareCustomerForms adds their tables.
    bool prepareCustomerForms(DemoConnection &connection, QString *error);
    void installCustomerForms(StandinServer &server);

    // The contract book (DemoContracts.cpp, DemoContractSteps.cpp): sale and
    // rent contracts with their lists, entry, detail, status marks, parties'
    // protected numbers and pictures; steps, step templates, the address book,
    // receipts and the contract settings. prepareContracts adds their tables
    // to a database that has none yet.
    bool prepareContracts(DemoConnection &connection, QString *error);
    // The demo contracts, made with the company (once per database).
    bool seedContractDemo(DemoConnection &connection, QString *error);
    bool writeContractDemo(DemoConnection &connection, QString *error);
    void installContracts(StandinServer &server);
    void installContractSteps(StandinServer &server);
    Reply contractList(const Request &request, int kind);
    Reply contractSave(const Request &request, int kind, bool edit);
    Reply contractDetail(const Request &request, int kind);
    Reply contractStatus(const Request &request, int kind);
    Reply contractDelete(const Request &request, int kind);
    Reply contractPhone(const Request &request);
    // Why the user may not see the certificate photos of a contract (addtype
    // 1 sale, 2 rent: the contract book's own check); empty when allowed.
    QString contractVisibleRefusal(DemoConnection &connection, const QVariantMap &user, int id, int addtype);
    // Why the user may not add a follow-up to contract id (target type 10
    // sale, 11 rent); empty when he may.
    QString contractFollowRefusal(DemoConnection &connection, const QVariantMap &user, int id, int type);

    // The printing side of the e-contracts (DemoEContracts.cpp): the
    // e-contract list, print boxes, print counts, reopening, sealing and the
    // uploaded PDFs. prepareEContracts adds the templates, demo contracts and
    // print tables once.
    bool prepareEContracts(DemoConnection &connection, QString *error);
    void installEContracts(StandinServer &server);
    // Certificate photos of every kind of contract and the template
    // packages' number rules (DemoEContractPhotos.cpp).
    // prepareEContractPhotos files the demo contracts' sample photos once.
    bool prepareEContractPhotos(DemoConnection &connection, QString *error);
    void installEContractPhotos(StandinServer &server);
    QString contractPictureRefusal(DemoConnection &connection, const QVariantMap &user, int addtype, int contract);
    // A contract a user makes starts without the demo's sample photos.
    bool fileWithoutDemoPhotos(DemoConnection &connection, int company, int addtype, int contract);
    // The package's number rule (the company's own, else the demo's), or an
    // empty object; the next contract number that rule gives today.
    QJsonObject contractNumberRule(DemoConnection &connection, int company, int box);
    QString nextContractNumber(DemoConnection &connection, int company, int box);
    // The filling side (DemoEContractForms.cpp): a template's field list,
    // storing new and edited contracts, and the template editor's tool
    // groups. prepareEContractForms adds the tool tables once.
    bool prepareEContractForms(DemoConnection &connection, QString *error);
    void installEContractForms(StandinServer &server);
    // The field list (JSON array text) of the templates of box.
    QString econtractFieldList(int box);

    // standin/microsite/: the home tiles and apps, profile, postings,
    // adverts and settings of the micro website.
    bool prepareMicroSite(DemoConnection &connection, QString *error);
    void installMicroSite(StandinServer &server);
    // DemoSiteLeads.cpp: the site's listings and its visitors' entrusts and requests.
    bool prepareSiteLeads(DemoConnection &connection, QString *error);
    void installSiteLeads(StandinServer &server);
    // standin/microsite/DemoFinance.cpp: the loan products.
    bool prepareFinance(DemoConnection &connection, QString *error);
    void installFinance(StandinServer &server);

    // The active staff member with that phone: the staff columns, "storename",
    // "jobname", "ismanager" and, for a member of a company, "companyname",
    // "shortname" and "companycity". Empty when there is none.
    QVariantMap staffRecord(DemoConnection &connection, const QString &phone) const;
    QVariantMap userOf(DemoConnection &connection, const Request &request) const;
    // The id sequence of every table with ids (newRecordId), each begun at
    // its table's last id the first time a start meets it.
    bool seedRecordIds(DemoConnection &connection, QString *error);
    // Whether user is a member of the generated company, whose listings the
    // database holds; other companies start empty.
    bool inDemoCompany(const QVariantMap &user) const;
    // Runs work for a signed-in member of this company; anyone else is
    // answered without it.
    using MemberWork = std::function<Reply(DemoConnection &, const QVariantMap &)>;
    Reply asCompanyMember(const Request &request, const MemberWork &work) const;
    // Serves path with work, for members of this company only.
    using MemberRoute = std::function<Reply(DemoConnection &, const QVariantMap &, const Request &)>;
    void memberRoute(StandinServer &server, const char *path, MemberRoute work) const;
    // The same for a member of any company, registered ones too: for the
    // routes that keep every record under the caller's own company (its
    // administration), so a new company is worked as the demo company is.
    Reply asAnyCompanyMember(const Request &request, const MemberWork &work) const;
    void companyRoute(StandinServer &server, const char *path, MemberRoute work) const;
    // Both: the members of this company, or with anyCompany of any.
    Reply asMemberOf(const Request &request, bool anyCompany, const MemberWork &work) const;
    void routeOfMembers(StandinServer &server, const char *path, bool anyCompany, MemberRoute work) const;
    // Whether id is one of this company's new-house projects.
    bool ownsProject(DemoConnection &connection, int id) const;
    // Appends the page's rows of kind to rows as a JSON array.
    void page(QByteArray &rows, DemoConnection &connection, Kind kind, const QString &since, int pageIndex, bool &more);
    QString deletedSince(DemoConnection &connection, Kind kind, const QString &since) const;
    QVariantMap row(DemoConnection &connection, Kind kind, int id) const;
    bool change(Kind kind, int id, const QVariantMap &values);
    bool remove(Kind kind, int id);
};

} // namespace standin
