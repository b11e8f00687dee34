#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QObject>
#include <QString>

#include "TestSupport.h"
#include "standin/server/StandinServer.h"

class AlertWidget;

// What the step and settings tests start from: the databases of a signed-in
// user with contract rights, and the company's jobs.
namespace StepsFixture {

// A test's own folders, the request alerts recorded, a scripted server the
// client talks to, and the user and company databases open; all undone when
// it goes.
class Session
{
public:
    Session();
    ~Session();
    bool started() const { return m_started; }

    TempAppRoot root;
    RecordingRequestUi ui;
    standin::StandinServer server;

private:
    bool m_started = false;
};

// Opens the user and company databases in the test's folder.
bool openDatabases();
// Stores the signed-in user (store 1) with the contract module's items
// selected, each as (item id, range).
void signInAs(bool manager, const QList<QPair<int, int>> &rights = {});
// Stores the company's job dictionary.
void storeJobs(const QJsonArray &jobs);
// The message of an alert box; empty without one.
QString alertText(AlertWidget *box);

// The child of parent of that class made last, or null.
template <typename T>
T *newestChild(QObject *parent)
{
    const QList<T *> all = parent->findChildren<T *>();
    return all.isEmpty() ? nullptr : all.last();
}

} // namespace StepsFixture
