#pragma once

#include "widgets/ScriptedAlerts.h"

#include <QLabel>

// The text of the index-th alert box that came up, after closing it; empty
// when none came within the time-out.
inline QString takeAlertText(ScriptedAlerts &alerts, int index = 0, int timeout = 20000)
{
    AlertWidget *box = alerts.waitForBox(index, timeout);
    if (!box)
        return QString();
    const QString text = box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text();
    box->closeWidget();
    return text;
}
