#pragma once

#include <QString>

// Where the program reads and writes its files on this system.
//
// Read-only files that ship with the program (translations, the city list,
// the icon, media plug-ins) sit beside the executable. Everything the program
// writes lives in the per-user data folder; the settings store and the
// company databases live in the per-user config folder. Tests point the whole
// set at a temporary folder with setRootForTests().
class AppPaths
{
public:
    // Folder of the running executable: read-only program files.
    static QString programDir();
    // Per-user writable data: "sql", "cache/...", "photo".
    static QString dataDir();
    // The part of dataDir() that belongs to one installation: its downloads
    // and its version file. Each program folder has its own, so two
    // installations of one user never meet each other's update.
    static QString installationDataDir(const QString &programFolder);
    // The name of one installation: the first 16 hex digits of the sha256 of
    // its program folder's canonical path.
    static QString installationId(const QString &programFolder);
    // Per-user configuration: the settings store and the company database folder.
    static QString configDir();

    static QString settingsFile();        // configDir()/configdata
    static QString userDbDir();           // dataDir()/sql
    static QString companyDbDir();        // configDir()/sql
    static QString cacheImgDir();         // dataDir()/cache/img
    static QString cacheTemporaryDir();   // dataDir()/cache/temporary
    static QString cacheEleTemporaryDir();// dataDir()/cache/ele_temporary
    static QString photoDir();            // dataDir()/photo
    static QString updateDir();           // installationDataDir(programDir())/update
    static QString versionFile();         // installationDataDir(programDir())/updata.dll
    static QString protectorKeyFile();    // configDir()/.domora-key
    // The user's desktop folder (desktop launchers).
    static QString desktopDir();
    // Where file and folder choosers open: the desktop, or the home folder
    // on a system without a desktop folder (a chooser told a missing folder
    // would open above it with its name typed in).
    static QString pickerStartDir();
    // folder when it exists, else the home folder.
    static QString existingOrHome(const QString &folder);

    // Creates the folder with its parents when missing; returns the path.
    static QString ensureDir(const QString &path);

    // Every folder above becomes a subfolder of root ("program", "data",
    // "config", "desktop"); an empty root restores the real locations.
    static void setRootForTests(const QString &root);
};
