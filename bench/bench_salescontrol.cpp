// Speed of the sales control's rebuild with the nine sales states (see
// GridRebuildBench.h). A program to run by hand, not a test.

#include "bench/GridRebuildBench.h"
#include "newhouse/NewHouseXiaoKongWidget.h"

#include "apphost/AppFlags.h"

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // The page reads the user record for its right: keep it out of the real one.
    QStandardPaths::setTestModeEnabled(true);
    isManager = true;
    return runGridRebuildBench(QStringLiteral("sales control"), 9,
                               [] { return std::unique_ptr<BuildingGridPage>(new NewHouseXiaoKongWidget); });
}
