#pragma once

#include "apphost/AppHost.h"
#include "apphost/AppPages.h"

#include <QList>
#include <QStringList>
#include <QtTest>

// A host that records what app pages asked of the main window: the apps
// opened (app, index, second index) and the other requests by name.
class RecordingAppHost : public AppHost
{
public:
    QList<QList<int>> opened;
    QStringList asked;

    void openApp(int app, int index, int secondIndex) override { opened << QList<int>{app, index, secondIndex}; }
    void checkVersion() override { asked << QStringLiteral("checkVersion"); }
    void refreshHeadPhoto() override { asked << QStringLiteral("refreshHeadPhoto"); }
    void moreWidget_Distribute(QString choice) override { asked << choice; }
    void againLogin() override { asked << QStringLiteral("againLogin"); }
    void lock() override { asked << QStringLiteral("lock"); }
};

// One row ("app N", its column "app") for every app page the program
// registers: the table of a test that opens every page.
inline void addAppPageRows()
{
    QTest::addColumn<int>("app");
    for (int app = 0; app < 64; ++app) {
        if (appPageFactory(app).create)
            QTest::newRow(qPrintable(QStringLiteral("app %1").arg(app))) << app;
    }
}
