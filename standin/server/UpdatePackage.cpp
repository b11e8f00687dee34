/*
 * Picks the files of a program folder, copies them to a temporary folder and offers those copies
 * through a StandinServer. make() hashes the copies rather than the originals and fills m_files
 * and m_sha256 in the same order, because fileList() pairs them by index. install() then has the
 * server serve the copy folder and builds the list anew for each request.
 */
#include "standin/server/UpdatePackage.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>

namespace standin {

namespace {

const char *const packageFiles[] = {"Domora", "dm_backupdata", "city.json"};
const char *const packageFolders[] = {"translations", "vlc"};
const QString filesPrefix = QStringLiteral("update/files");

bool refuse(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// An empty result means the file could not be read: even a file without content has a digest of 64
// hex digits.
QByteArray sha256Of(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return QByteArray();
    return hash.result().toHex();
}

} // namespace

// Defined here because the header only declares QTemporaryDir, and deleting m_copy needs the full
// type. With it the copied files go from the disk.
UpdatePackage::~UpdatePackage() = default;

std::unique_ptr<UpdatePackage> UpdatePackage::make(const QString &programFolder, QString *error)
{
    const QString source = QDir(programFolder).absolutePath();
    QStringList files;
    for (const char *name : packageFiles) {
        const QFileInfo info(source + QLatin1Char('/') + QLatin1String(name));
        if (info.isFile() && !info.isSymLink())
            files << QLatin1String(name);
    }
    if (!files.contains(QLatin1String("Domora"))) {
        refuse(error, QStringLiteral("no Domora in %1").arg(source));
        return nullptr;
    }
    for (const char *name : packageFolders) {
        const QString folder = source + QLatin1Char('/') + QLatin1String(name);
        if (QFileInfo(folder).isSymLink())
            continue;
        // A missing folder yields no files and is no error. Without the Hidden and FollowSymlinks
        // flags the iterator skips hidden entries and does not enter linked folders.
        QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            // With source "/opt/app", "/opt/app/vlc/a.so" is kept as "vlc/a.so".
            if (!it.fileInfo().isSymLink())
                files << it.filePath().mid(source.size() + 1);
        }
    }
    files.sort();

    // The constructor is private, so std::make_unique cannot be used.
    std::unique_ptr<UpdatePackage> package(new UpdatePackage);
    package->m_source = source;
    package->m_copy = std::make_unique<QTemporaryDir>();
    if (!package->m_copy->isValid()) {
        refuse(error, QStringLiteral("no temporary folder for the package"));
        return nullptr;
    }
    const QString copy = package->m_copy->path();
    for (const QString &file : qAsConst(files)) {
        const QString target = copy + QLatin1Char('/') + file;
        // QFile::copy creates no folders, so the target's folder has to exist first. Returning
        // early drops the package and its half-filled temporary folder.
        if (!QDir().mkpath(QFileInfo(target).absolutePath())
            || !QFile::copy(source + QLatin1Char('/') + file, target)) {
            refuse(error, QStringLiteral("cannot copy %1").arg(file));
            return nullptr;
        }
        const QByteArray digest = sha256Of(target);
        if (digest.isEmpty()) {
            refuse(error, QStringLiteral("cannot read %1").arg(file));
            return nullptr;
        }
        package->m_sha256 << QString::fromLatin1(digest);
    }
    package->m_files = files;
    return package;
}

QJsonArray UpdatePackage::fileList(const QString &rootUrl) const
{
    QJsonArray list;
    for (int i = 0; i < m_files.size(); ++i) {
        const QString &file = m_files.at(i);
        // "vlc/plugins/a.so" gives the name "a.so" and the folder "/vlc/plugins"; "Domora" has no
        // slash, so lastIndexOf gives -1, mid(0) keeps the whole name and the folder is empty.
        const int slash = file.lastIndexOf(QLatin1Char('/'));
        const QString folder = slash < 0 ? QString() : QLatin1Char('/') + file.left(slash);
        const QString url = rootUrl + filesPrefix + QLatin1Char('/')
            + QString::fromLatin1(QUrl::toPercentEncoding(file, "/"));
        list.append(QJsonObject{{QStringLiteral("name"), file.mid(slash + 1)},
                                {QStringLiteral("save"), folder},
                                {QStringLiteral("url"), url},
                                {QStringLiteral("sha256"), m_sha256.at(i)}});
    }
    return list;
}

void UpdatePackage::install(StandinServer &server)
{
    server.serveFiles(filesPrefix, m_copy->path());
    StandinServer *host = &server;
    // rootUrl() is asked at each request, so the addresses carry the port in use at that time.
    server.setHandler(QStringLiteral("publics/updateinfo"), [this, host](const Request &) {
        return Reply::envelope(200, fileList(host->rootUrl()));
    });
}

} // namespace standin
