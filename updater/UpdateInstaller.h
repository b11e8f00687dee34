#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Puts the files of a complete download over the installation, all or
// nothing. Every file is first copied into a staging folder inside the
// installation (so the final step is a rename on one file system); then,
// file by file, the installed file is moved into a backup folder and the
// staged one renamed into its place. When any step fails, every replaced
// file is moved back, new files and the folders made for them are removed,
// and the installation is as it was. Should a replaced file not go back,
// the backup folder is kept and put back by the next install.
//
// Installed are the regular files of the update folder and its sub-folders,
// in name order without regard to case; hidden entries, links and the
// completion marker are not. A replaced file keeps its permissions, so an
// updated program stays executable.
class UpdateInstaller
{
public:
    UpdateInstaller(const QString &updateDir, const QString &installDir);

    bool install();

    // The files put in place by the last successful install, relative to the
    // installation folder.
    QStringList installedFiles() const { return m_files; }
    // What went wrong in the last failed install.
    QString errorText() const { return m_error; }

    // The working folders inside the installation (installStagingFolderName,
    // installBackupFolderName) are gone after every install, successful or
    // not. A backup folder found at the start (the updater was stopped in the
    // middle of an install) is first put back, so those files are the old
    // ones again.

private:
    struct Step
    {
        QString relativePath;
        bool movedOld = false;
        bool placedNew = false;
    };

    bool collect(const QString &folder, const QString &relative, int depth);
    bool stage();
    bool commit();
    bool ensureInstallFolder(const QString &relativeFolder);
    bool recoverCutOffInstall();
    // Whether every replaced file is back in place.
    bool rollBack();
    bool fail(const QString &text);

    QString m_updateDir;
    QString m_installDir;
    QString m_stagingDir;
    QString m_backupDir;
    QStringList m_files;
    QList<Step> m_steps;
    QStringList m_createdFolders;
    QString m_error;
};
