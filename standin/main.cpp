#include "standin/DemoCompany.h"
#include "standin/StandinServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>

#include <csignal>
#include <memory>
#include <cstdio>
#include <pthread.h>

int main(int argc, char *argv[])
{
    // Blocked before any thread starts, so that only sigwait() below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    QCoreApplication app(argc, argv);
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
    parser.addOption(portOption);
    parser.addOption(hostOption);
    parser.addOption(demoOption);
    parser.addOption(fileOption);
    parser.addOption(listingsOption);
    parser.addOption(dbOption);
    parser.process(app);

    bool portOk = false;
    const int port = parser.value(portOption).toInt(&portOk);
    if (!portOk || port < 0 || port > 65535) {
        std::fprintf(stderr, "invalid port: %s\n", qPrintable(parser.value(portOption)));
        return 2;
    }
    const QString host = parser.value(hostOption);

    std::unique_ptr<standin::DemoCompany> company;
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
        if (QFileInfo(dbPath).isFile())
            company = standin::DemoCompany::open(dbPath, &error);
        // A company of another asked size is made anew.
        if (company && parser.isSet(listingsOption) && company->options().listings != options.listings)
            company.reset();
        if (!company) {
            std::printf("making the demo company in %s ...\n", qPrintable(QDir::toNativeSeparators(dbPath)));
            std::fflush(stdout);
            QElapsedTimer timer;
            timer.start();
            company = standin::DemoCompany::create(dbPath, options, &error);
            if (!company) {
                std::fprintf(stderr, "cannot make the demo company: %s\n", qPrintable(error));
                return 1;
            }
            std::printf("made in %.1f s\n", double(timer.elapsed()) / 1000);
        }
        const standin::DemoAccount account = company->demoAccount();
        std::printf("demo company: %s, %d listings, %d estates (%s)\n", qPrintable(company->companyName()),
                    company->listingCount(), company->estateCount(),
                    qPrintable(QDir::toNativeSeparators(dbPath)));
        std::printf("demo account: %s / %s (%s)\n", qPrintable(account.phone), qPrintable(account.password),
                    qPrintable(account.name));
        if (parser.isSet(fileOption) && !company->setOfferCompanyFile(true, &error)) {
            std::fprintf(stderr, "cannot make the company file: %s\n", qPrintable(error));
            return 1;
        }
    }

    standin::StandinServer server;
    if (company)
        company->install(server);
    if (!server.start(host, port)) {
        std::fprintf(stderr, "cannot listen on %s:%d\n", qPrintable(host), port);
        return 1;
    }
    std::printf("standin listening on %s\n", server.rootUrl().toUtf8().constData());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
    return 0;
}
