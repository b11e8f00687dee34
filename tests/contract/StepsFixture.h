#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

// What the step and settings tests start from: the databases of a signed-in
// user with contract rights, and the company's jobs.
namespace StepsFixture {

// Opens the user and company databases in the test's folder.
bool openDatabases();
// Stores the signed-in user (store 1) with the contract module's items
// selected, each as (item id, range).
void signInAs(bool manager, const QList<QPair<int, int>> &rights = {});
// Stores the company's job dictionary.
void storeJobs(const QJsonArray &jobs);

} // namespace StepsFixture
