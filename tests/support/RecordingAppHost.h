#pragma once

#include "apphost/AppHost.h"

#include <QList>
#include <QStringList>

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
