#pragma once

#include "widgets/kit/AlertWidget.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QtTest>

// Collects the alert boxes that would run modally, so a test can answer
// them with clicks. Closes whatever is still open when it goes.
class ScriptedAlerts
{
public:
    ScriptedAlerts()
    {
        AlertWidget::setTestHook([this](AlertWidget *box) { shown.append(box); });
    }

    ~ScriptedAlerts()
    {
        AlertWidget::setTestHook({});
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            if (auto *box = qobject_cast<AlertWidget *>(window))
                box->closeWidget();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The index-th box that came up, once it is up; null after the time-out.
    AlertWidget *waitForBox(int index = 0, int timeout = 2000)
    {
        if (!QTest::qWaitFor([&] { return shown.size() > index; }, timeout))
            return nullptr;
        return shown.at(index).data();
    }

    QList<QPointer<AlertWidget>> shown;
};
