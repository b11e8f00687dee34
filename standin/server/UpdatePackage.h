#pragma once

#include "standin/server/StandinServer.h"

#include <QJsonArray>
#include <QString>
#include <QStringList>

#include <memory>

class QTemporaryDir;

namespace standin {

// An update package made from an installed (or built) program folder, as the
// application server offers one after its version check: the main program,
// the updater and the read-only files that ship beside them. The files are
// copied aside when the package is made, so what the file list promises
// (with the sha256 of every file) is what is served, even while the folder
// is rebuilt.
//
// install() answers "publics/updateinfo" with the file list and serves the
// files under "update/files/" on the same server; which version the check
// offers is the accounts' business (VersionOffer).
class UpdatePackage
{
public:
    ~UpdatePackage();
    UpdatePackage(const UpdatePackage &) = delete;
    UpdatePackage &operator=(const UpdatePackage &) = delete;

    // Files taken from programFolder: the main program ("Domora", required),
    // the updater ("dm_backupdata"), "city.json", and every file below
    // "translations" and "vlc"; links and hidden entries are left out.
    // Nothing when the main program is missing or a copy fails; *error says why.
    static std::unique_ptr<UpdatePackage> make(const QString &programFolder, QString *error = nullptr);

    // Relative to the program folder, "/"-separated, sorted.
    QStringList files() const { return m_files; }
    QString sourceFolder() const { return m_source; }

    // The server must outlive its handlers; so must this package.
    void install(StandinServer &server);

    // The "data" array of the file list for a server at rootUrl: one object
    // per file with "name", "save" ("" or "/folder"), "url" and "sha256".
    QJsonArray fileList(const QString &rootUrl) const;

private:
    UpdatePackage() = default;

    QString m_source;
    std::unique_ptr<QTemporaryDir> m_copy;
    QStringList m_files;
    QStringList m_sha256;
};

} // namespace standin
