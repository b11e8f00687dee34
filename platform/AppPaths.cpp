/*
 * Derives the program's paths from four base folders: program, data, config and desktop. Each base
 * asks for the test root first and takes the system's location only when there is none. The file
 * and folder getters then join a fixed name to a base and do not create that entry, so whoever
 * writes there calls ensureDir. Downloads and the version file are further split by a hash of the
 * program folder.
 */
#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <mutex>

namespace {

// Worker threads read the paths while a test may swap the root, so the
// override is only touched under the lock and handed out as a copy.
struct RootOverride
{
    std::mutex mutex;
    QString root;
};

RootOverride &rootOverride()
{
    // Built on the first call, which the language makes thread-safe, so it does not depend on the
    // order in which statics are set up.
    static RootOverride instance;
    return instance;
}

QString testRoot()
{
    RootOverride &o = rootOverride();
    std::lock_guard<std::mutex> lock(o.mutex);
    return o.root;
}

// A base folder under the test root; made on first use so that tests can
// write into it without preparing the tree.
QString underTestRoot(const QString &root, const QString &name)
{
    return AppPaths::ensureDir(root + QLatin1Char('/') + name);
}

QString join(const QString &base, const char *relative)
{
    return base + QLatin1Char('/') + QLatin1String(relative);
}

} // namespace

QString AppPaths::programDir()
{
    // Read once into a local, so the test and the use below see the same root even if another
    // thread swaps it in between.
    const QString root = testRoot();
    if (!root.isEmpty())
        return underTestRoot(root, QStringLiteral("program"));
    // applicationDirPath() needs the application object; before that exists, the /proc link names
    // the executable.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return QFileInfo(exe).absolutePath();
}

QString AppPaths::dataDir()
{
    const QString root = testRoot();
    if (!root.isEmpty())
        return underTestRoot(root, QStringLiteral("data"));
    // Qt builds this path from the organisation and application names, so they must be set before
    // the first call or the folder differs.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString AppPaths::configDir()
{
    const QString root = testRoot();
    if (!root.isEmpty())
        return underTestRoot(root, QStringLiteral("config"));
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString AppPaths::desktopDir()
{
    const QString root = testRoot();
    if (!root.isEmpty())
        return underTestRoot(root, QStringLiteral("desktop"));
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString AppPaths::pickerStartDir()
{
    return existingOrHome(desktopDir());
}

QString AppPaths::existingOrHome(const QString &folder)
{
    // A path that names a file gives the home folder too, as isDir() is false for it.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

QString AppPaths::settingsFile()         { return join(configDir(), "configdata"); }
QString AppPaths::userDbDir()            { return join(dataDir(), "sql"); }
QString AppPaths::companyDbDir()         { return join(configDir(), "sql"); }
QString AppPaths::cacheImgDir()          { return join(dataDir(), "cache/img"); }
QString AppPaths::cacheTemporaryDir()    { return join(dataDir(), "cache/temporary"); }
QString AppPaths::cacheEleTemporaryDir() { return join(dataDir(), "cache/ele_temporary"); }
QString AppPaths::photoDir()             { return join(dataDir(), "photo"); }
// Under a test root programDir() is root/program, so the installation id follows the root as well.
QString AppPaths::updateDir()            { return join(installationDataDir(programDir()), "update"); }
QString AppPaths::versionFile()          { return join(installationDataDir(programDir()), "updata.dll"); }

QString AppPaths::installationDataDir(const QString &programFolder)
{
    return dataDir() + QStringLiteral("/installations/") + installationId(programFolder);
}

QString AppPaths::installationId(const QString &programFolder)
{
    // Named by the folder as the file system resolves it, so a link to an
    // installation meets the same downloads as the installation itself.
    QString folder = QFileInfo(programFolder).canonicalFilePath();
    // canonicalFilePath() is empty for a folder that does not exist; the cleaned absolute path
    // still gives a repeatable id, with "/opt/a/../b" read as "/opt/b".
    if (folder.isEmpty())
        folder = QDir::cleanPath(QFileInfo(programFolder).absoluteFilePath());
    const QByteArray digest = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex();
    // The digest has 64 hex digits; the first 16 keep the folder name short.
    return QString::fromLatin1(digest.left(16));
}
QString AppPaths::protectorKeyFile()     { return join(configDir(), ".domora-key"); }

QString AppPaths::ensureDir(const QString &path)
{
    // An empty path creates nothing. The result of mkpath is not passed on, so a returned path
    // does not prove that the folder exists.
    if (!path.isEmpty())
        QDir().mkpath(path);
    return path;
}

void AppPaths::setRootForTests(const QString &root)
{
    RootOverride &o = rootOverride();
    std::lock_guard<std::mutex> lock(o.mutex);
    // Made absolute so that a later change of working directory does not move the tree. Empty
    // stays empty, because QDir of an empty path means the current directory and would set a root
    // instead of clearing it.
    o.root = root.isEmpty() ? QString() : QDir::cleanPath(QDir(root).absolutePath());
}
