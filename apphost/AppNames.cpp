/*
 * Translates between app values and server ids by searching one table in either direction.
 */
#include "apphost/AppNames.h"

namespace {

struct AppRow
{
    int app;
    int serverId;
};

// Every value of the enumeration with its server id (-1: none).
const AppRow appRows[] = {
    {0, 35},  {1, 34},  {2, 32},  {3, 31},  {4, 30},  {5, 29},  {6, 26},  {7, 24},  {8, 23},
    {9, 1},   {10, 22}, {11, 21}, {12, 20}, {13, 4},  {14, 3},  {15, 13}, {17, 2},  {18, -1},
    {19, 33}, {20, 17}, {21, -1}, {22, 9},  {23, 18}, {24, 16}, {25, 15}, {26, 999},
};

const int noApp = 27;

} // namespace

int serverIdToAppName(int id)
{
    for (const AppRow &row : appRows) {
        // The test for -1 keeps an incoming id of -1 from matching the rows of 18 and 21; it gets
        // 27 instead.
        if (row.serverId == id && row.serverId != -1)
            return row.app;
    }
    return noApp;
}

int appNameToServerId(int app)
{
    for (const AppRow &row : appRows) {
        if (row.app == app)
            return row.serverId;
    }
    return -1;
}
