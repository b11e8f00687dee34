/*
 * Times how long a building page takes to show new unit data, against a baseline of plain labels,
 * one per room, in a single grid layout. The page comes from the caller's maker and is fed
 * generated JSON through deal_unitData(), then settled so that pending deletes and layout count as
 * well. Each case runs several times and its fastest run is reported. Only the one-room rebuild
 * decides the exit code.
 */
#include "GridRebuildBench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTextStream>

#include <algorithm>

namespace {

constexpr int kUnits = 6;
constexpr int kFloors = 42;
constexpr int kRooms = 8;
// Must stay at least 1, because the minima are read from lists with one entry per run.
constexpr int kRuns = 5;
constexpr double kBound = 3.0;

// Builds the units as JSON, with the same result for the same arguments. Rooms are numbered from 1
// across the whole building, and only room 1 takes changedState; the others get id % stateCount,
// so stateCount must not be 0. Two calls that differ only in changedState thus differ in one room.
QJsonArray building(int changedState, int stateCount, int extraFloors = 0)
{
    QJsonArray units;
    int id = 1;
    for (int u = 1; u <= kUnits; ++u) {
        QJsonArray floors;
        // Floors run from the top down, and only unit 1 gets extra ones. With one extra, floor 43
        // takes ids 1 to 8 and every later room id moves up by 8.
        for (int f = kFloors + (u == 1 ? extraFloors : 0); f >= 1; --f) {
            QJsonArray rooms;
            for (int r = 1; r <= kRooms; ++r, ++id) {
                const int state = id == 1 ? changedState : id % stateCount;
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
    // Deferred deletes are requested by type, because the plain call below can leave them queued
    // while no event loop runs.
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
    // One row holds a floor across all units, 8 * 6 = 48 columns: label 100 lands in row 2, column
    // 4.
    for (int i = 0; i < kUnits * kFloors * kRooms; ++i)
        grid->addWidget(new QLabel(QString::number(i), box), i / (kRooms * kUnits), i % (kRooms * kUnits));
    window.layout()->addWidget(box);
    box->show();
    settle(window);
    const double ms = timer.nsecsElapsed() / 1e6;
    // Deleted after the time is taken, so teardown is not counted and the next run starts with an
    // empty window.
    delete box;
    return ms;
}

} // namespace

int runGridRebuildBench(const QString &what, int stateCount, const GridPageMaker &make)
{
    QTextStream out(stdout);

    QWidget window;
    // labelsMs() adds its box to this layout, so it must exist before the first baseline run.
    new QHBoxLayout(&window);
    window.resize(1600, 1000);
    window.show();
    QList<double> baseline;
    for (int run = 0; run < kRuns; ++run)
        baseline << labelsMs(window);

    std::unique_ptr<BuildingGridPage> made = make();
    BuildingGridPage &page = *made;
    page.resize(1600, 1000);
    page.show();
    // The first fill stays outside the timer, so the runs below measure updates of a page already
    // filled.
    page.deal_unitData(building(1, stateCount));
    settle(page);
    QList<double> ours;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        // Room 1 goes through states 2 to 6, so each run differs from the data before it in that
        // one room. Building the JSON is inside the timed span.
        page.deal_unitData(building(2 + run % 5, stateCount));
        settle(page);
        ours << timer.nsecsElapsed() / 1e6;
    }
    QList<double> floorAdded;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        // Even runs give unit 1 a 43rd floor and odd runs take it away again, so the structure
        // changes every time.
        page.deal_unitData(building(2, stateCount, run % 2 == 0 ? 1 : 0));
        settle(page);
        floorAdded << timer.nsecsElapsed() / 1e6;
    }
    QList<double> firstShown;
    for (int run = 0; run < kRuns; ++run) {
        std::unique_ptr<BuildingGridPage> freshMade = make();
        BuildingGridPage &fresh = *freshMade;
        fresh.resize(1600, 1000);
        fresh.show();
        // Showing and settling the empty page first keeps its creation out of the measured time.
        settle(fresh);
        QElapsedTimer timer;
        timer.start();
        fresh.deal_unitData(building(2, stateCount));
        settle(fresh);
        firstShown << timer.nsecsElapsed() / 1e6;
    }
    // The minimum is the run least disturbed by other load on the machine.
    const double best = *std::min_element(ours.cbegin(), ours.cend());
    const double base = *std::min_element(baseline.cbegin(), baseline.cend());
    const double floorBest = *std::min_element(floorAdded.cbegin(), floorAdded.cend());
    const double firstBest = *std::min_element(firstShown.cbegin(), firstShown.cend());
    out << QStringLiteral("rooms: %1\n").arg(kUnits * kFloors * kRooms);
    out << QStringLiteral("plain labels, one layout: %1 ms (best of %2)\n").arg(base, 0, 'f', 1).arg(kRuns);
    out << QStringLiteral("%1 rebuild after a one-room change: %2 ms (best of %3)\n").arg(what).arg(best, 0, 'f', 1).arg(kRuns);
    out << QStringLiteral("after a floor added to one unit: %1 ms (%2x)\n").arg(floorBest, 0, 'f', 1).arg(floorBest / base, 0, 'f', 2);
    out << QStringLiteral("first showing, every unit built: %1 ms (%2x)\n").arg(firstBest, 0, 'f', 1).arg(firstBest / base, 0, 'f', 2);
    out << QStringLiteral("ratio: %1 (bound %2)\n").arg(best / base, 0, 'f', 2).arg(kBound);
    out.flush();
    // With a base of 10 ms, a best rebuild of 25 ms gives 2.5 and returns 0, while 31 ms gives 3.1
    // and returns 2.
    return best / base <= kBound ? 0 : 2;
}
