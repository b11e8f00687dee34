#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The client's own sources, line by line, for the checks that hold every
// place of the program to one shared piece. DOMORA_SOURCE_DIR names the tree.
namespace sourcelines {

// The folders of the client: every family, the shared kit, the shell and the
// layers below. The stand-in and the tests read their own data.
QStringList clientFolders();

// Hands take every line of the client's sources but those of skipped, with
// its file (relative to the tree) and line number; gives the number of
// files read, 0 when one could not be opened.
int readSources(const QStringList &skipped, const std::function<void(const QString &, int, const QString &)> &take);

} // namespace sourcelines
