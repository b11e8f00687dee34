#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// What the main program shares with the updater: the version file
// ("updata.dll" in the data folder, a JSON object) and the download folder.

// The argument with which the updater starts the main program again after a
// run that did not bring the new version; the argument after it says why.
extern const QString updateFailedArgument;   // "--update-failed"

// The version file's object: empty for a missing file or content that is not
// a JSON object, nothing when the file exists but cannot be read.
std::optional<QJsonObject> readVersionFile();

// Sets one key of the version file; every other key stays. Same rules as
// recordProgramVersion().
bool recordVersionKey(const QString &key, const QString &version);

// Sets the key "dm" of the version file to version; every other key stays.
// A missing file or one that is not a JSON object is written afresh; a file
// that exists but cannot be read is left alone, so the updater's own keys
// are never lost. The file is replaced in one step. Returns whether the
// version was recorded.
bool recordProgramVersion(const QString &version);

// The updater's run is recorded while it works (its process id in a file
// beside the version file), so that a run that was cut off, killed or lost
// with the machine, is told to the user at the next start of the program.
bool recordUpdaterRun(qint64 pid);
void clearUpdaterRun();
// The process id of a recorded run whose process no longer runs; the record
// is then removed. Nothing while the recorded updater still runs or another
// is at work, or when no run is recorded.
std::optional<qint64> takeCutOffUpdaterRun();

// One updater works on an installation at a time: it holds the lock on this
// file (beside the version file) for the whole run (RunLock).
QString updaterLockFile();
// Whether an updater of this installation is at work: one holds the lock,
// or the recorded run's process, other than exceptPid, still runs (an
// updater of an older build records its run without the lock).
bool updaterAtWork(qint64 exceptPid = 0);

// The working folders an install makes inside the program folder: the new
// files wait in the staging folder until each takes its place, the replaced
// ones in the backup folder until the install is done.
extern const QString installStagingFolderName;   // ".dm_update_staging"
extern const QString installBackupFolderName;    // ".dm_update_backup"
// Puts back what an install stopped in the middle left in installDir: every
// file of the backup folder goes back to its place, then both working
// folders go. Returns whether all of it was put back; *failedPath names the
// first file that could not be (its backup is then kept for a later try).
bool restoreCutOffInstall(const QString &installDir, QString *failedPath = nullptr);
// The folders of relativeFolder below root, made where missing; a link on
// the way is never followed and anything else in a folder's place fails.
// Each folder made is added to *made.
bool makeFoldersBelow(const QString &root, const QString &relativeFolder, QStringList *made = nullptr);
// Where the updater's files wait until each has arrived whole: beside the
// update folder ("update.partial").
QString partialDownloadDir();
// After a cut-off run: restores installDir as above and removes the files the
// run was still downloading. The download in the update folder stays: a
// complete one waits to be installed, and the next download replaces an
// incomplete one. Nothing is done while an updater is at work.
bool clearAfterCutOffRun(const QString &installDir);

// Deletes the folder with everything in it, deepest entries first. Links are
// removed themselves, never followed, so nothing outside the folder is
// touched. Entries that cannot be deleted are left with the folders that hold
// them, and the call still ends. A link given as path is removed as a link.
// Returns whether nothing of the folder is left (true for a missing folder).
bool removeFolder(const QString &path);
