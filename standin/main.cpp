#include "core/ConfigStore.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/ReplySpellings.h"
#include "standin/server/StandinServer.h"
#include "standin/server/UpdatePackage.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>

#include <csignal>
#include <memory>
#include <cstdio>
#include <pthread.h>

namespace {

// Writes settings into the client's own settings store, which lives under
// the client's names; returns whether each reads back.
bool writeClientSettings(const QList<QPair<QString, QString>> &settings)
{
    // The two names are global to the process, so they are kept here and put back before
    // returning. Code that derives a path from them in between would land in the client's folders.
    const QString organisation = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    QCoreApplication::setOrganizationName(QStringLiteral("Domora"));
    QCoreApplication::setApplicationName(QStringLiteral("Domora"));
    bool written = true;
    for (const auto &setting : settings) {
        writeConfig(setting.first, setting.second);
        // The read-back stands before "written", and the write has a line of its own, so each
        // setting is still written and checked after an earlier one failed. One failure leaves the
        // result false for good.
        written = readConfig(setting.first) == setting.second && written;
    }
    QCoreApplication::setOrganizationName(organisation);
    QCoreApplication::setApplicationName(application);
    return written;
}

bool writeClientSetting(const QString &key, const QString &value)
{
    return writeClientSettings({{key, value}});
}

// The client's "server_root" and "app_icon_root" (where the workbench's app
// icons come from).
bool writeClientSettings(const QString &rootUrl)
{
    // The icon root is the server root with "appicon/" put directly behind it, so the root has to
    // end in a slash already. Both settings go through one call, and one that does not read back
    // makes the whole call fail.
    return writeClientSettings(
        {{QStringLiteral("server_root"), rootUrl}, {QStringLiteral("app_icon_root"), rootUrl + QStringLiteral("appicon/")}});
}

} // namespace

int main(int argc, char *argv[])
{
    // Blocked before any thread starts, so that only sigwait() below receives them.
    sigset_t stopSignals;
    // sigwait() needs its signals blocked, and a new thread inherits the mask of the thread that
    // starts it. Were this done later, a thread already running could take the signal and the
    // process would end without server.stop(). A Ctrl+C pressed while the database is being made
    // stays pending and takes effect once sigwait() is reached.
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    QCoreApplication app(argc, argv);
    // The default database folder below comes from QStandardPaths, which builds it from this name.
    // Changing the name makes the next start look for its database in another folder.
    QCoreApplication::setApplicationName(QStringLiteral("domora-standin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in application server for Domora."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port to listen on; 0 takes a free one."),
                                        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption hostOption(QStringLiteral("host"),
                                        QStringLiteral("Address to listen on."),
                                        QStringLiteral("HOST"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption demoOption(QStringLiteral("demo"),
                                        QStringLiteral("Serve the demo company."));
    const QCommandLineOption listingsOption(QStringLiteral("listings"),
                                            QStringLiteral("Listings of a newly made demo company."),
                                            QStringLiteral("N"));
    const QCommandLineOption dbOption(QStringLiteral("db"),
                                      QStringLiteral("Database of the demo company; made on first start."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption fileOption(QStringLiteral("offer-company-file"),
                                        QStringLiteral("Offer the whole company database to clients that sync."));
    const QCommandLineOption limitOption(QStringLiteral("login-limit"),
                                         QStringLiteral("Refuse sign-ins of this demo account with a login limit."),
                                         QStringLiteral("PHONE"));
    const QCommandLineOption versionOption(QStringLiteral("current-version"),
                                           QStringLiteral("Version the version check offers, with its prompt "
                                                          "(default: 2.10.0.0, offered without a prompt)."),
                                           QStringLiteral("VERSION"));
    const QCommandLineOption wayOption(
        QStringLiteral("upgrade-way"),
        QStringLiteral("How the offered version is to be taken: quiet (no prompt), prompt (the new-version "
                       "pop-up), must (a forced upgrade at start), background (the updater downloads it at "
                       "start and the next start offers to install it). Default: quiet without "
                       "--current-version, prompt with it."),
        QStringLiteral("WAY"));
    const QCommandLineOption postponedOption(
        QStringLiteral("postponed"),
        QStringLiteral("Set Domora's count of updates put off (its setting notice_update_count) to N: from 4, "
                       "取消 in the new-version pop-up asks once more; from 10 a background offer shows the "
                       "pop-up instead."),
        QStringLiteral("N"));
    const QCommandLineOption stallOption(
        QStringLiteral("stall-update-files"),
        QStringLiteral("Never answer the update package's files, as a download that stalls: the updater "
                       "gives up after its time-out and Domora tells why."));
    const QCommandLineOption packageOption(QStringLiteral("update-from"),
                                           QStringLiteral("Program folder the update package is made from, which the "
                                                          "offered version installs (default: the built Domora, "
                                                          "../shell beside this program)."),
                                           QStringLiteral("FOLDER"));
    const QCommandLineOption clientOption(QStringLiteral("write-client-config"),
                                          QStringLiteral("Point Domora at this server (its setting server_root)."));
    parser.addOption(portOption);
    parser.addOption(hostOption);
    parser.addOption(demoOption);
    parser.addOption(fileOption);
    parser.addOption(listingsOption);
    parser.addOption(dbOption);
    parser.addOption(limitOption);
    parser.addOption(versionOption);
    parser.addOption(wayOption);
    parser.addOption(postponedOption);
    parser.addOption(stallOption);
    parser.addOption(packageOption);
    const QCommandLineOption spellOption(
        QStringLiteral("spell"),
        QStringLiteral("Answer every reply spelt the other ways the client reads: numbers as text, flags as 1, "
                       "flags as \"1\", lists of records as JSON text, or every text people read "
                       "ending in \"&<b>%1\" (a comma list of numbers, flags, flags-text, lists, texts)."),
        QStringLiteral("SPELLINGS"));
    const QCommandLineOption logOption(QStringLiteral("log-requests"),
                                       QStringLiteral("Print the path and the reply's code of every request answered."));
    const QCommandLineOption unlistedOption(
        QStringLiteral("rights-without"),
        QStringLiteral("Leave these right items (a comma list of ids) out of every job's rights list, as a server "
                       "whose lists predate them."),
        QStringLiteral("IDS"));
    parser.addOption(unlistedOption);
    const QCommandLineOption idsOption(
        QStringLiteral("ids-from"),
        QStringLiteral("Give the demo company's records ids from N on as clients see them (3000000000: ids past "
                       "what an int holds); every reference follows, and a request naming an id below N is "
                       "refused as one naming a missing record. The database keeps its ids from 1."),
        QStringLiteral("N"));
    parser.addOption(idsOption);
    parser.addOption(clientOption);
    parser.addOption(spellOption);
    parser.addOption(logOption);
    // process() ends the program by itself on --help or an unknown option. An option must
    // therefore be added above this line to be accepted, and none of the values read below come
    // from a command line with unknown options.
    parser.process(app);

    bool portOk = false;
    // toInt() returns 0 for text that is no number, and 0 is also the valid request for a free
    // port, so only portOk tells "abc" from "0".
    const int port = parser.value(portOption).toInt(&portOk);
    if (!portOk || port < 0 || port > 65535) {
        std::fprintf(stderr, "invalid port: %s\n", qPrintable(parser.value(portOption)));
        return 2;
    }
    const QString host = parser.value(hostOption);
    QList<standin::spelling::Spelling> spellings;
    if (parser.isSet(spellOption) && !standin::spelling::parseSpellings(parser.value(spellOption), &spellings)) {
        std::fprintf(stderr, "invalid spellings: %s\n", qPrintable(parser.value(spellOption)));
        return 2;
    }

    // Ids may start past what an int holds, such as 3000000000, hence 64 bits here and
    // toLongLong() below. The default of 1 is where the database's own ids start.
    qint64 idsFrom = 1;
    if (parser.isSet(idsOption)) {
        bool ok = false;
        idsFrom = parser.value(idsOption).toLongLong(&ok);
        if (!ok || idsFrom < 1 || idsFrom > standin::WireIds::mostFrom) {
            std::fprintf(stderr, "invalid first id: %s (a whole number from 1 to %lld)\n",
                         qPrintable(parser.value(idsOption)), static_cast<long long>(standin::WireIds::mostFrom));
            return 2;
        }
    }

    // Both pointers live outside the --demo block because the server uses them until the end, and
    // both stay null without --demo. The accounts are built on a reference to the company, so the
    // company is declared first and thereby destroyed after them.
    std::unique_ptr<standin::DemoCompany> company;
    std::unique_ptr<standin::DemoAccounts> accounts;
    if (parser.isSet(demoOption)) {
        standin::DemoOptions options;
        if (parser.isSet(listingsOption)) {
            bool ok = false;
            options.listings = parser.value(listingsOption).toInt(&ok);
            if (!ok || options.listings < 0) {
                std::fprintf(stderr, "invalid listing count: %s\n", qPrintable(parser.value(listingsOption)));
                return 2;
            }
        }
        const QString dbPath = parser.isSet(dbOption)
                                   ? parser.value(dbOption)
                                   : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                         + QStringLiteral("/demo-company.sqlite");
        QString error;
        QElapsedTimer timer;
        timer.start();
        bool made = false;
        // Whether --listings was given is passed beside the count, since the count alone cannot be
        // told from the default in DemoOptions. "made" reports whether the database is new, and
        // only then is the time taken printed.
        company = standin::DemoCompany::openOrCreate(dbPath, options, parser.isSet(listingsOption), &made, &error);
        if (!company) {
            std::fprintf(stderr, "cannot make the demo company in %s: %s\n", qPrintable(QDir::toNativeSeparators(dbPath)),
                         qPrintable(error));
            return 1;
        }
        if (made) {
            std::printf("made the demo company in %s in %.1f s\n", qPrintable(QDir::toNativeSeparators(dbPath)),
                        double(timer.elapsed()) / 1000);
        }
        std::printf("demo company: %s, %d listings, %d estates (%s)\n", qPrintable(company->companyName()),
                    company->listingCount(), company->estateCount(),
                    qPrintable(QDir::toNativeSeparators(dbPath)));
        for (const QString &line : company->accountNotes())
            std::printf("%s\n", line.toUtf8().constData());
        // Before the company file is made: it carries the ids as the wire does.
        company->setIdsFrom(idsFrom);
        if (idsFrom > 1)
            std::printf("record ids from %lld on\n", static_cast<long long>(idsFrom));
        if (parser.isSet(fileOption) && !company->setOfferCompanyFile(true, &error)) {
            std::fprintf(stderr, "cannot make the company file: %s\n", qPrintable(error));
            return 1;
        }
        if (parser.isSet(unlistedOption)) {
            QList<int> items;
            for (const QString &part : parser.value(unlistedOption).split(QLatin1Char(','))) {
                bool ok = false;
                // Empty parts are kept by split(), so "12,15," yields a last part that is no
                // number and ends the program with 2, as 0 and negative ids do. The number is
                // appended before the check, which is why the check looks at items.last().
                items << part.trimmed().toInt(&ok);
                if (!ok || items.last() <= 0) {
                    std::fprintf(stderr, "invalid right items: %s\n", qPrintable(parser.value(unlistedOption)));
                    return 2;
                }
            }
            company->setUnlistedRights(items);
        }
        accounts = std::make_unique<standin::DemoAccounts>(*company);
        // values() returns every use of the option, so --login-limit can be repeated to limit
        // several accounts.
        for (const QString &phone : parser.values(limitOption)) {
            accounts->setLoginLimit(phone, QStringLiteral("该账号所在公司的登录名额已满，请联系公司管理员，"
                                                          "或退出该公司后重新登录。"));
        }
        // A version named with --current-version keeps the upgrade way that VersionOffer starts
        // with. The built-in version sets the quiet way itself.
        standin::VersionOffer offer;
        if (parser.isSet(versionOption)) {
            offer.version = parser.value(versionOption);
        } else {
            // The demo offers a newer version quietly: no prompt at start-up,
            // the main window's new-version mark and the about page's check
            // show it.
            offer.version = QStringLiteral("2.10.0.0");
            offer.upgradeWay = QStringLiteral("no_alert");
        }
        // This has to follow the choice of version above, so that a way given on the command line
        // replaces either default. An unknown name yields no value and ends the program.
        if (parser.isSet(wayOption)) {
            const std::optional<QString> way = standin::VersionOffer::upgradeWayNamed(parser.value(wayOption));
            if (!way) {
                std::fprintf(stderr, "invalid upgrade way: %s (quiet, prompt, must or background)\n",
                             qPrintable(parser.value(wayOption)));
                return 2;
            }
            offer.upgradeWay = *way;
        }
        // Filled in only now, as the text carries the version chosen above.
        offer.description = QStringLiteral("有新的版本 %1 可以更新。").arg(offer.version);
        accounts->setVersionOffer(offer);
    } else if (parser.isSet(limitOption) || parser.isSet(versionOption) || parser.isSet(packageOption)
               || parser.isSet(wayOption) || parser.isSet(idsOption)) {
        // Only the options tested in this branch stop a start without --demo. Others that belong
        // to the demo company, such as --db and --listings, are read inside the branch above and
        // have no effect here.
        std::fprintf(stderr, "--login-limit, --current-version, --upgrade-way, --update-from and --ids-from need --demo\n");
        return 2;
    }
    // -1 means the option was not given. 0 cannot serve for that, because it is a count the user
    // may ask for, to set the client's counter back.
    int postponed = -1;
    if (parser.isSet(postponedOption)) {
        bool ok = false;
        postponed = parser.value(postponedOption).toInt(&ok);
        if (!ok || postponed < 0) {
            std::fprintf(stderr, "invalid count: %s\n", qPrintable(parser.value(postponedOption)));
            return 2;
        }
    }

    // What the updater downloads once the version check offers a newer version.
    std::unique_ptr<standin::UpdatePackage> package;
    if (company) {
        // The default folder is taken relative to the program's own folder, not the current one,
        // so it does not depend on where the program is started from.
        const QString folder = parser.isSet(packageOption)
                                   ? parser.value(packageOption)
                                   : QCoreApplication::applicationDirPath() + QStringLiteral("/../shell");
        QString error;
        package = standin::UpdatePackage::make(folder, &error);
        // A package that cannot be made is an error only when the folder was named with
        // --update-from. With the default folder the server goes on without a package, and nothing
        // is printed about it.
        if (package) {
            std::printf("update package: %d files from %s\n", int(package->files().size()),
                        qPrintable(QDir::toNativeSeparators(package->sourceFolder())));
        } else if (parser.isSet(packageOption)) {
            std::fprintf(stderr, "cannot make the update package: %s\n", qPrintable(error));
            return 1;
        }
    }

    // Declared after the company and the accounts, so it stops before they go.
    standin::StandinServer server;
    if (company)
        company->install(server);
    if (accounts)
        accounts->install(server);
    if (package) {
        package->install(server);
        // Each file of the package gets a scripted reply marked noAnswer under the path
        // "update/files/" plus its name. Without a package there are no such files, and the option
        // changes nothing.
        if (parser.isSet(stallOption)) {
            standin::Reply stalled;
            stalled.noAnswer = true;
            for (const QString &file : package->files())
                server.script(QStringLiteral("update/files/") + file, stalled);
        }
    }
    if (parser.isSet(logOption)) {
        // The server holds one reply filter, so a new one must call the one it replaces or that
        // one is lost. The spelling filter further down wraps this one in the same way. With both
        // options set, the log therefore shows the body as it was before it is spelt differently.
        const auto before = server.replyFilter();
        server.setReplyFilter([before](const standin::Request &request, standin::Reply &reply) {
            if (before)
                before(request, reply);
            // left() counts bytes, so the line shows at most 120 bytes of the body and may end
            // inside a Chinese character. The flush brings each line out at once even when the
            // output goes to a file or a pipe.
            std::printf("%s %s -> %d %s\n", request.method.constData(), qPrintable(request.path), reply.status,
                        reply.body.left(120).constData());
            std::fflush(stdout);
        });
    }
    if (!spellings.isEmpty()) {
        const auto before = server.replyFilter();
        server.setReplyFilter([spellings, before](const standin::Request &request, standin::Reply &reply) {
            if (before)
                before(request, reply);
            // The spellings apply in the order of the list, each to the result of the one before.
            // An empty result leaves the body as it stands, so a spelling that yields nothing
            // cannot wipe out the reply.
            for (standin::spelling::Spelling spelling : spellings) {
                const QByteArray body = standin::spelling::speltBody(spelling, reply.body);
                if (!body.isEmpty())
                    reply.body = body;
            }
        });
    }
    // Handlers, scripted replies and filters are all in place by now, so the very first request
    // already meets the complete server.
    if (!server.start(host, port)) {
        std::fprintf(stderr, "cannot listen on %s:%d\n", qPrintable(host), port);
        return 1;
    }
    // This waits for the start because with port 0 the port is known only once the server listens.
    // A failed start also leaves the client's settings untouched.
    if (parser.isSet(clientOption)) {
        if (!writeClientSettings(server.rootUrl())) {
            std::fprintf(stderr, "cannot write the client's settings server_root and app_icon_root\n");
            return 1;
        }
        std::printf("Domora 的服务器地址（server_root）已设为 %s\n", server.rootUrl().toUtf8().constData());
    }
    if (postponed >= 0) {
        if (!writeClientSetting(QStringLiteral("notice_update_count"), QString::number(postponed))) {
            std::fprintf(stderr, "cannot write the client's setting notice_update_count\n");
            return 1;
        }
        std::printf("Domora 推迟升级的次数（notice_update_count）已设为 %d\n", postponed);
    }
    // Printed after the client's settings are written and flushed at once, so whoever waits for
    // this line can start the client straight away.
    std::printf("standin listening on %s\n", server.rootUrl().toUtf8().constData());
    std::fflush(stdout);

    int signal = 0;
    // The main thread runs no event loop and sleeps here until one of the two blocked signals
    // arrives. The server is then stopped explicitly, and the local objects go in reverse order of
    // their declaration: server, package, accounts, company.
    sigwait(&stopSignals, &signal);
    server.stop();
    return 0;
}
