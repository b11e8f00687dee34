#include "FileNames.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Leaves room for a " (N)" suffix under the usual 255-byte limit.
constexpr int kMaxNameBytes = 200;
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
    if (!QFileInfo::exists(first))
        return first;
    const QFileInfo info(first);
    const QString stem = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 2;; ++n) {
        // Joined, not filled in: a "%1" in the user's file name stays as typed.
        const QString candidate = QDir(folder).filePath(stem + QStringLiteral(" (%1)").arg(n) + suffix);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}
