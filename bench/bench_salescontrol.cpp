// Speed of the sales control's rebuild: a building of 6 units with 42
// floors of 8 rooms each (2,016 rooms) is shown, one room's state changes,
// and the page shows every unit again from the new unit list, as it does after
// every change. The baseline builds the same number of plain labels in one
// layout in the same run. For comparison it also times a change that adds a
// floor to one unit (that unit is built anew) and the first showing of the
// building (every unit built). A program to run by hand, not a test.

#include "newhouse/NewHouseXiaoKongWidget.h"

#include "apphost/AppFlags.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QStandardPaths>
#include <QTextStream>

#include <algorithm>

namespace {

constexpr int kUnits = 6;
constexpr int kFloors = 42;
constexpr int kRooms = 8;
constexpr int kRuns = 5;
constexpr double kBound = 3.0;

QJsonArray building(int changedState, int extraFloors = 0)
{
    QJsonArray units;
    int id = 1;
    for (int u = 1; u <= kUnits; ++u) {
        QJsonArray floors;
        for (int f = kFloors + (u == 1 ? extraFloors : 0); f >= 1; --f) {
            QJsonArray rooms;
            for (int r = 1; r <= kRooms; ++r, ++id) {
                const int state = id == 1 ? changedState : id % 9;
                rooms.append(QJsonObject{{"id", id}, {"name", QString::number(f * 100 + r)}, {"state", state},
                                         {"huxingid", 0}, {"tags", ""}, {"saleid", 0}, {"rentid", 0}});
            }
            floors.append(QJsonObject{{"id", u * 1000 + f}, {"name", QString::number(f)}, {"rooms", rooms}});
        }
        units.append(QJsonObject{{"id", u}, {"name", QString::number(u)}, {"unit", "单元"}, {"floors", floors}});
    }
    return units;
}

// Lets deleted widgets go and lays the window out, as the next paint would.
void settle(QWidget &window)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents();
    if (window.layout())
        window.layout()->activate();
}

double labelsMs(QWidget &window)
{
    QElapsedTimer timer;
    timer.start();
    auto *box = new QWidget(&window);
    auto *grid = new QGridLayout(box);
    for (int i = 0; i < kUnits * kFloors * kRooms; ++i)
        grid->addWidget(new QLabel(QString::number(i), box), i / (kRooms * kUnits), i % (kRooms * kUnits));
    window.layout()->addWidget(box);
    box->show();
    settle(window);
    const double ms = timer.nsecsElapsed() / 1e6;
    delete box;
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // The page reads the user record for its right: keep it out of the real one.
    QStandardPaths::setTestModeEnabled(true);
    isManager = true;
    QTextStream out(stdout);

    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    window.resize(1600, 1000);
    window.show();
    QList<double> baseline;
    for (int run = 0; run < kRuns; ++run)
        baseline << labelsMs(window);

    NewHouseXiaoKongWidget page;
    page.resize(1600, 1000);
    page.show();
    page.deal_unitData(building(1));
    settle(page);
    QList<double> ours;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        page.deal_unitData(building(2 + run % 5));
        settle(page);
        ours << timer.nsecsElapsed() / 1e6;
    }
    QList<double> floorAdded;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        page.deal_unitData(building(2, run % 2 == 0 ? 1 : 0));
        settle(page);
        floorAdded << timer.nsecsElapsed() / 1e6;
    }
    QList<double> firstShown;
    for (int run = 0; run < kRuns; ++run) {
        NewHouseXiaoKongWidget fresh;
        fresh.resize(1600, 1000);
        fresh.show();
        settle(fresh);
        QElapsedTimer timer;
        timer.start();
        fresh.deal_unitData(building(2));
        settle(fresh);
        firstShown << timer.nsecsElapsed() / 1e6;
    }
    Q_UNUSED(layout);
    const double best = *std::min_element(ours.cbegin(), ours.cend());
    const double base = *std::min_element(baseline.cbegin(), baseline.cend());
    const double floorBest = *std::min_element(floorAdded.cbegin(), floorAdded.cend());
    const double firstBest = *std::min_element(firstShown.cbegin(), firstShown.cend());
    out << QStringLiteral("rooms: %1\n").arg(kUnits * kFloors * kRooms);
    out << QStringLiteral("plain labels, one layout: %1 ms (best of %2)\n").arg(base, 0, 'f', 1).arg(kRuns);
    out << QStringLiteral("sales control rebuild after a one-room change: %1 ms (best of %2)\n").arg(best, 0, 'f', 1).arg(kRuns);
    out << QStringLiteral("after a floor added to one unit: %1 ms (%2x)\n").arg(floorBest, 0, 'f', 1).arg(floorBest / base, 0, 'f', 2);
    out << QStringLiteral("first showing, every unit built: %1 ms (%2x)\n").arg(firstBest, 0, 'f', 1).arg(firstBest / base, 0, 'f', 2);
    out << QStringLiteral("ratio: %1 (bound %2)\n").arg(best / base, 0, 'f', 2).arg(kBound);
    out.flush();
    return best / base <= kBound ? 0 : 2;
}
