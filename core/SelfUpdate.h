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
// is then removed. Nothing while the recorded updater still runs, or when no
// run is recorded.
std::optional<qint64> takeCutOffUpdaterRun();

// Deletes the folder with everything in it, deepest entries first. Links are
// removed themselves, never followed, so nothing outside the folder is
// touched. Entries that cannot be deleted are left with the folders that hold
// them, and the call still ends. A link given as path is removed as a link.
// Returns whether nothing of the folder is left (true for a missing folder).
bool removeFolder(const QString &path);
