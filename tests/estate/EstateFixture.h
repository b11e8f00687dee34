#pragma once

// Set-up shared by the estate tests: local databases for a signed-in user
// with or without the manager flag and right items, and small picture files.

#include <QList>
#include <QString>

namespace EstateFixture {

// Opens fresh user and company databases for phone of company and stores
// the user's record: manager flag, store and the selected right items.
bool openDatabases(const QString &phone, int company, bool manager, const QList<int> &rights = {});
// Writes a PNG of width x height with noise (so it compresses poorly) to
// path; false when it could not be written.
bool writePicture(const QString &path, int width, int height);

} // namespace EstateFixture
