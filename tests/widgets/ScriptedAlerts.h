#pragma once

#include "widgets/popups/AlertWidget.h"

#include <QApplication>
#include <QLabel>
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
    AlertWidget *waitForBox(int index = 0, int timeout = 20000)
    {
        if (!QTest::qWaitFor([&] { return shown.size() > index; }, timeout))
            return nullptr;
        return shown.at(index).data();
    }

    // The message a box shows; empty for none.
    static QString textOf(AlertWidget *box)
    {
        auto *label = box ? box->findChild<QLabel *>(QStringLiteral("contentLabel")) : nullptr;
        return label ? label->text() : QString();
    }

    // The last box up with text, once one is; null after the time-out.
    AlertWidget *boxWith(const QString &text, int timeout = 20000)
    {
        AlertWidget *found = nullptr;
        (void)QTest::qWaitFor([&] {
            for (const QPointer<AlertWidget> &box : shown) {
                if (box && textOf(box) == text)
                    found = box;
            }
            return found != nullptr;
        }, timeout);
        return found;
    }

    QList<QPointer<AlertWidget>> shown;
};
