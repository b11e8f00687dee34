#include "FileNames.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

namespace {
// Leaves room for a " (N)" suffix under the usual 255-byte limit.
constexpr int kMaxNameBytes = 200;

// The files running downloads will write, as keys of claimKey().
QMutex claimsLock;
QSet<QString> &claims()
{
    static QSet<QString> held;
    return held;
}

// One key per file, whatever the spelling of its path; case is ignored, as
// the folders of most users' systems do.
QString claimKey(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath()).toLower();
}

bool takenPath(const QString &path)
{
    return QFileInfo::exists(path) || isFilePathClaimed(path);
}
} // namespace

bool claimFilePath(const QString &path)
{
    const QMutexLocker lock(&claimsLock);
    const QString key = claimKey(path);
    if (claims().contains(key))
        return false;
    claims().insert(key);
    return true;
}

void releaseFilePath(const QString &path)
{
    const QMutexLocker lock(&claimsLock);
    claims().remove(claimKey(path));
}

bool isFilePathClaimed(const QString &path)
{
    const QMutexLocker lock(&claimsLock);
    return claims().contains(claimKey(path));
}

QString claimFreeFilePathInside(const QString &folder, const QString &name)
{
    // Found free and claimed in two steps: another thread may claim between
    // them, then the next free name is taken.
    for (;;) {
        const QString path = freeFilePathInside(folder, name);
        if (claimFilePath(path))
            return path;
    }
}

QString safeFileName(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.category() == QChar::Other_Control
            || c.category() == QChar::Other_Format || c == QChar(0))
            out.append(QLatin1Char('_'));
        else
            out.append(c);
    }
    out = out.trimmed();
    // Hidden or relative names are not for downloaded files.
    while (out.startsWith(QLatin1Char('.')))
        out.remove(0, 1);
    if (out.toUtf8().size() > kMaxNameBytes) {
        // Keep a short extension, shorten the stem.
        const int dot = out.lastIndexOf(QLatin1Char('.'));
        const QString suffix = (dot > 0 && out.size() - dot <= 10) ? out.mid(dot) : QString();
        QString stem = out.left(out.size() - suffix.size()).left(kMaxNameBytes);
        while (!stem.isEmpty() && (stem + suffix).toUtf8().size() > kMaxNameBytes)
            stem.chop(1);
        if (!stem.isEmpty() && stem.at(stem.size() - 1).isHighSurrogate())
            stem.chop(1);
        out = stem + suffix;
    }
    if (out.isEmpty())
        out = QStringLiteral("file");
    return out;
}

QString filePathInside(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(safeFileName(name));
}

QString freeFilePathInside(const QString &folder, const QString &name)
{
    const QString first = filePathInside(folder, name);
    if (!takenPath(first))
        return first;
    const QFileInfo info(first);
    const QString stem = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 2;; ++n) {
        // Joined, not filled in: a "%1" in the user's file name stays as typed.
        const QString candidate = QDir(folder).filePath(stem + QStringLiteral(" (%1)").arg(n) + suffix);
        if (!takenPath(candidate))
            return candidate;
    }
}
