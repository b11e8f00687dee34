#pragma once

#include <QString>

// The tab buttons of the home pages: the chosen one blue over a 3 px blue
// underline, the others grey over an underline in the colour of the bar.
inline QString homeTabStyle(bool chosen, int fontPx, const char *barColour = "white")
{
    return chosen ? QStringLiteral("color: rgb(12, 145, 235);border: 3px solid rgb(12, 145, 235);border-left: 0px;"
                                   "border-top: 0px;border-right: 0px;border-radius:0px;font:%1px \"微软雅黑\";")
                        .arg(fontPx)
                  : QStringLiteral("color: rgb(140, 140, 140);border: 3px solid %1;border-left: 0px;border-top: 0px;"
                                   "border-right: 0px;border-radius:0px;font:%2px \"微软雅黑\";")
                        .arg(QLatin1String(barColour))
                        .arg(fontPx);
}
