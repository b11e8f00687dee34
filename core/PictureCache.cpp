#include "PictureCache.h"

#include "Branding.h"
#include "FileNames.h"
#include "JsonFields.h"
#include "PictureBounds.h"
#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QHash>
#include <QSet>

namespace {

const QString kRecordFolder = QStringLiteral(".addresses");
// Names of its own an address may take before the cache gives up on it:
// more than a few would mean digests of different addresses agree.
constexpr int kOwnNames = 8;
// A stem cut to leave room for the digest within the sanitiser's limit.
constexpr int kStemBytes = 150;

// Claims and records are read, changed and written in one step.
QMutex &recordLock()
{
    static QMutex lock;
    return lock;
}

std::function<QDateTime()> &replacedClock()
{
    static std::function<QDateTime()> now;
    return now;
}

QDateTime now()
{
    const std::function<QDateTime()> &replaced = replacedClock();
    return replaced ? replaced() : QDateTime::currentDateTimeUtc();
}

// Names given to addresses whose first download is under way: the record is
// written only once the picture is stored, so a failed download leaves
// nothing behind, while two downloads that start together still get two
// names. Kept for the process; one per address asked for.
QHash<QString, QString> &claimedNames()
{
    static QHash<QString, QString> claimed;
    return claimed;
}

QSet<QString> &foldersInUse()
{
    static QSet<QString> folders;
    return folders;
}

struct Record
{
    QString address;
    // When the server last sent or confirmed the copy.
    qint64 stored = 0;
    bool stale = false;
    PictureCache::Said said;
    QByteArray digest;
};

QByteArray digestOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QString recordPath(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(kRecordFolder + QLatin1Char('/') + name + QStringLiteral(".json"));
}

bool readRecord(const QString &folder, const QString &name, Record *record)
{
    QFile file(recordPath(folder, name));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject object = QJsonDocument::fromJson(file.read(64 * 1024)).object();
    // A record that does not read whole names no address.
    if (!jsonfields::readText(object.value(QStringLiteral("address")), &record->address) || record->address.isEmpty()
        || !jsonfields::readWhole64(object.value(QStringLiteral("stored")), &record->stored)
        || !jsonfields::readWhole64(object.value(QStringLiteral("maxAge")), &record->said.maxAge))
        return false;
    record->stale = jsonfields::flag(object.value(QStringLiteral("stale")));
    record->said.etag = jsonfields::text(object.value(QStringLiteral("etag"))).toLatin1();
    record->said.lastModified = jsonfields::text(object.value(QStringLiteral("modified"))).toLatin1();
    record->digest = jsonfields::text(object.value(QStringLiteral("digest"))).toLatin1();
    return true;
}

bool writeRecord(const QString &folder, const QString &name, const Record &record)
{
    const QString path = recordPath(folder, name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QJsonObject object{{QStringLiteral("address"), record.address},
                             {QStringLiteral("stored"), double(record.stored)},
                             {QStringLiteral("stale"), record.stale},
                             {QStringLiteral("etag"), QString::fromLatin1(record.said.etag)},
                             {QStringLiteral("modified"), QString::fromLatin1(record.said.lastModified)},
                             {QStringLiteral("maxAge"), double(record.said.maxAge)},
                             {QStringLiteral("digest"), QString::fromLatin1(record.digest)}};
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(object).toJson(QJsonDocument::Compact));
    return file.commit();
}

bool writeWhole(const QString &path, const QByteArray &bytes)
{
    // Written whole or not at all: a cut transfer or a full disk never
    // leaves half a picture behind.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

// The names an address may be kept under, in the order they are given out:
// the usual name, then names of its own.
QString candidateName(const QString &url, int index)
{
    const QString usual = pictureCacheName(url);
    if (index == 0)
        return usual;
    const int dot = usual.lastIndexOf(QLatin1Char('.'));
    const QString suffix = (dot > 0 && usual.size() - dot <= 10) ? usual.mid(dot) : QString();
    QString stem = usual.left(usual.size() - suffix.size());
    while (stem.toUtf8().size() > kStemBytes)
        stem.chop(1);
    if (!stem.isEmpty() && stem.at(stem.size() - 1).isHighSurrogate())
        stem.chop(1);
    const QByteArray digest =
        QCryptographicHash::hash(pictureDownloadAddress(url).toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    QString name = stem + QLatin1Char('-') + QString::fromLatin1(digest);
    if (index > 1)
        name += QLatin1Char('-') + QString::number(index);
    return safeFileName(name + suffix);
}

// The name of the other suffix a picture that does not decode is moved to;
// the name itself when it has neither.
QString otherSuffixName(const QString &name)
{
    QStringList parts = name.split(QLatin1Char('.'));
    if (parts.size() < 2)
        return name;
    const QString suffix = parts.takeLast();
    if (suffix.contains(QLatin1String("png")))
        return safeFileName(parts.join(QLatin1Char('.')) + QLatin1String(".jpg"));
    if (suffix.contains(QLatin1String("jpg")))
        return safeFileName(parts.join(QLatin1Char('.')) + QLatin1String(".png"));
    return name;
}

bool isFresh(const Record &record)
{
    if (record.stale || record.stored <= 0)
        return false;
    const qint64 age = record.said.maxAge < 0 ? PictureCache::usualMaxAge : record.said.maxAge;
    return now().toMSecsSinceEpoch() < record.stored + age * 1000;
}

} // namespace

PictureCache::PictureCache(const QString &folder)
    : cacheFolder(folder)
{
    QMutexLocker locker(&recordLock());
    foldersInUse().insert(QDir::cleanPath(folder));
}

QString PictureCache::claim(const QString &url) const
{
    const QString address = pictureDownloadAddress(url);
    QMutexLocker locker(&recordLock());
    // A name the address holds already, wherever it stands among its names
    // (one before it may have been freed since).
    for (int index = 0; index <= kOwnNames; ++index) {
        const QString name = candidateName(url, index);
        Record record;
        if (readRecord(cacheFolder, name, &record) && record.address == address)
            return QDir::cleanPath(QDir(cacheFolder).filePath(name));
    }
    for (int index = 0; index <= kOwnNames; ++index) {
        const QString name = candidateName(url, index);
        const QString path = QDir::cleanPath(QDir(cacheFolder).filePath(name));
        Record record;
        if (readRecord(cacheFolder, name, &record))
            continue;
        // A file of that name without a record is no address's: this
        // address takes the name and its download replaces the file.
        const auto claimed = claimedNames().constFind(path);
        if (claimed == claimedNames().constEnd()) {
            claimedNames().insert(path, address);
            return path;
        }
        if (claimed.value() == address)
            return path;
    }
    // Never reached in practice; the last name then serves, unrecorded.
    return QDir(cacheFolder).filePath(candidateName(url, kOwnNames));
}

PictureCache::Copy PictureCache::find(const QString &url, bool mendSuffix) const
{
    const QString address = pictureDownloadAddress(url);
    const QDir folder(cacheFolder);
    for (int index = 0; index <= kOwnNames; ++index) {
        const QString name = candidateName(url, index);
        Record record;
        {
            QMutexLocker locker(&recordLock());
            if (!readRecord(cacheFolder, name, &record) || record.address != address)
                continue;
        }
        const QString own = folder.filePath(name);
        QString shown = mendSuffix ? settle(own) : own;
        Record shownRecord = record;
        if (shown != own) {
            // Read from the other suffix only when the file there is this
            // address's.
            QMutexLocker locker(&recordLock());
            if (!readRecord(cacheFolder, QFileInfo(shown).fileName(), &shownRecord) || shownRecord.address != address) {
                shown = own;
                shownRecord = record;
            }
        }
        if (shownRecord.stored <= 0 || !QFileInfo::exists(shown))
            return Copy();
        Copy copy;
        copy.path = shown;
        copy.fresh = isFresh(shownRecord);
        copy.said = shownRecord.said;
        return copy;
    }
    return Copy();
}

bool PictureCache::store(const QString &url, const QString &path, const QByteArray &bytes, const Said &said) const
{
    if (!writeWhole(path, bytes))
        return false;
    Record record;
    record.address = pictureDownloadAddress(url);
    record.stored = now().toMSecsSinceEpoch();
    record.said = said;
    record.digest = digestOf(bytes);
    QMutexLocker locker(&recordLock());
    return writeRecord(cacheFolder, QFileInfo(path).fileName(), record);
}

bool PictureCache::rewrite(const QString &path, const QByteArray &bytes) const
{
    return writeWhole(path, bytes);
}

void PictureCache::confirm(const QString &url, const QString &path, const Said &said) const
{
    const QString name = QFileInfo(path).fileName();
    QMutexLocker locker(&recordLock());
    Record record;
    if (!readRecord(cacheFolder, name, &record) || record.address != pictureDownloadAddress(url))
        return;
    record.stored = now().toMSecsSinceEpoch();
    record.stale = false;
    // A "not modified" answer may leave out what the first answer said.
    if (!said.etag.isEmpty())
        record.said.etag = said.etag;
    if (!said.lastModified.isEmpty())
        record.said.lastModified = said.lastModified;
    record.said.maxAge = said.maxAge;
    writeRecord(cacheFolder, name, record);
}

bool PictureCache::holdsSame(const QString &path, const QByteArray &bytes) const
{
    Record record;
    QMutexLocker locker(&recordLock());
    return readRecord(cacheFolder, QFileInfo(path).fileName(), &record) && !record.digest.isEmpty()
           && record.digest == digestOf(bytes);
}

QString PictureCache::settle(const QString &path) const
{
    // The header tells whether the file is a picture; nothing is decoded.
    // Only a file seen there and no picture is moved: one not there yet may
    // be stored whole by a download between the look and the move (a cache
    // file is written at once or not at all), and a picture moved to the
    // other suffix is one that the address no longer finds.
    const bool there = QFileInfo::exists(path);
    if (there) {
        const QSize size = PictureBounds::factsOf(path).size;
        if (size.isValid() && !size.isEmpty())
            return path;
    }
    const QFileInfo info(path);
    const QString oldName = safeFileName(info.fileName());
    const QString newName = otherSuffixName(oldName);
    // Both names are plain file names in the folder of the picture; the move
    // never replaces a file, nor takes a name another address holds.
    const QDir folder(info.absolutePath());
    const QString newPath = folder.filePath(newName);
    if (there && newName != oldName && !QFileInfo::exists(newPath)) {
        QMutexLocker locker(&recordLock());
        Record moved;
        Record holder;
        const bool recorded = readRecord(folder.path(), oldName, &moved);
        const bool held = readRecord(folder.path(), newName, &holder);
        if (!held || (recorded && holder.address == moved.address)) {
            if (QFile::rename(folder.filePath(oldName), newPath) && recorded)
                writeRecord(folder.path(), newName, moved);
        }
    }
    return newPath;
}

void PictureCache::askIfChanged(QNetworkRequest &request, const Copy &copy)
{
    if (!copy.said.etag.isEmpty())
        request.setRawHeader("If-None-Match", copy.said.etag);
    if (!copy.said.lastModified.isEmpty())
        request.setRawHeader("If-Modified-Since", copy.said.lastModified);
}

PictureCache::Said PictureCache::saidBy(QNetworkReply *reply)
{
    Said said;
    said.etag = reply->rawHeader("ETag").left(256);
    said.lastModified = reply->rawHeader("Last-Modified").left(64);
    const QString control = QString::fromLatin1(reply->rawHeader("Cache-Control")).toLower();
    static const QRegularExpression maxAge(QStringLiteral("(?:^|[,\\s])max-age\\s*=\\s*\"?(\\d{1,12})"));
    if (control.contains(QLatin1String("no-cache")) || control.contains(QLatin1String("no-store"))) {
        said.maxAge = 0;
    } else {
        const QRegularExpressionMatch match = maxAge.match(control);
        if (match.hasMatch())
            said.maxAge = qMin(match.captured(1).toLongLong(), usualMaxAge);
    }
    return said;
}

void PictureCache::changedAtServer(const QString &url)
{
    if (url.isEmpty() || !isNetworkPictureAddress(url))
        return;
    const QString address = pictureDownloadAddress(url);
    QSet<QString> folders;
    {
        QMutexLocker locker(&recordLock());
        folders = foldersInUse();
    }
    for (const QString &folder : {AppPaths::cacheImgDir(), AppPaths::cacheTemporaryDir(), AppPaths::photoDir(),
                                  AppPaths::dataDir()})
        folders.insert(QDir::cleanPath(folder));
    for (const QString &folder : qAsConst(folders)) {
        QMutexLocker locker(&recordLock());
        for (int index = 0; index <= kOwnNames; ++index) {
            const QString name = candidateName(url, index);
            Record record;
            if (!readRecord(folder, name, &record) || record.address != address)
                continue;
            for (const QString &held : {name, otherSuffixName(name)}) {
                Record copy;
                if (readRecord(folder, held, &copy) && copy.address == address && !copy.stale) {
                    copy.stale = true;
                    writeRecord(folder, held, copy);
                }
            }
            break;
        }
    }
    announceChanged(url);
}

void PictureCache::announceChanged(const QString &url)
{
    auto *notifier = static_cast<PictureCacheNotices *>(notices());
    if (notifier)
        emit notifier->pictureChanged(pictureDownloadAddress(url));
}

QObject *PictureCache::notices()
{
    // Owned by the application, so it goes with it.
    static QPointer<PictureCacheNotices> notifier;
    if (!notifier && QCoreApplication::instance())
        notifier = new PictureCacheNotices(QCoreApplication::instance());
    return notifier;
}

void PictureCache::setClock(std::function<QDateTime()> replacement)
{
    replacedClock() = std::move(replacement);
}
