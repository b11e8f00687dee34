#include "UpdateRules.h"

#include <QHostAddress>
#include <QStringList>

const QString completionMarkerName = QStringLiteral("download_end.txt");

namespace {

bool isHexDigest(const QByteArray &text, int length)
{
    if (text.size() != length)
        return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

// The digest of one member, lower-case; nullopt when it is present but not
// a digest of that length.
std::optional<QByteArray> digestMember(const QVariantMap &entry, const QString &key, int length)
{
    const QByteArray text = entry.value(key).toString().trimmed().toLatin1().toLower();
    if (text.isEmpty())
        return QByteArray();
    if (!isHexDigest(text, length))
        return std::nullopt;
    return text;
}

std::optional<UpdateFilePlan> refuse(QString *why, const QString &reason)
{
    if (why)
        *why = reason;
    return std::nullopt;
}

} // namespace

QUrl UpdateRules::fetchAddress(const QString &text)
{
    QString address = text;
    address.remove(QLatin1Char(' '));
    if (address.isEmpty())
        return QUrl();
    if (!address.contains(QLatin1String("://")))
        address.prepend(QLatin1String("https://"));
    const QUrl url(address);
    if (!url.isValid() || url.host().isEmpty())
        return QUrl();
    if (url.scheme() == QLatin1String("https"))
        return url;
    if (url.scheme() == QLatin1String("http") && isLoopbackHost(url.host()))
        return url;
    return QUrl();
}

bool UpdateRules::isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool UpdateRules::isUpdaterItself(const QString &name)
{
    // The Windows image name, and the names the updater has on Linux.
    return name == QLatin1String("dm_backupdata.exe") || name == QLatin1String("dm_backupdata")
        || name == QLatin1String("dm_updata");
}

QString UpdateRules::entryFileName(const QVariantMap &entry)
{
    const QString name = entry.value(QStringLiteral("name")).toString();
    if (!name.isEmpty())
        return name;
    const QString urlText = entry.value(QStringLiteral("url")).toString();
    const QUrl address = fetchAddress(urlText);
    if (!address.isEmpty())
        return address.fileName();
    QString text = urlText;
    text.remove(QLatin1Char(' '));
    return QUrl(text).fileName();
}

bool UpdateRules::isSafeFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20
            || c.unicode() == 0x7f || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

bool UpdateRules::isSafeSaveFolder(const QString &save)
{
    if (save.isEmpty())
        return true;
    // The folder is appended to the update folder, so it starts with the separator.
    if (!save.startsWith(QLatin1Char('/')))
        return false;
    QStringList parts = save.mid(1).split(QLatin1Char('/'));
    if (parts.size() > 1 && parts.constLast().isEmpty())
        parts.removeLast();
    for (const QString &part : qAsConst(parts)) {
        if (!isSafeFileName(part))
            return false;
    }
    return true;
}

std::optional<UpdateFilePlan> UpdateRules::planFile(const QVariantMap &entry, QString *why)
{
    const QString urlText = entry.value(QStringLiteral("url")).toString();
    const QString save = entry.value(QStringLiteral("save")).toString();

    UpdateFilePlan plan;
    plan.address = fetchAddress(urlText);
    if (plan.address.isEmpty())
        return refuse(why, QStringLiteral("address: ") + urlText);
    const QString name = entryFileName(entry);
    if (!isSafeFileName(name))
        return refuse(why, QStringLiteral("name: ") + name);
    if (!isSafeSaveFolder(save))
        return refuse(why, QStringLiteral("save: ") + save);

    QString folder = save.mid(1);
    if (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    if (folder.isEmpty() && name == completionMarkerName)
        return refuse(why, QStringLiteral("name: ") + name);
    plan.relativePath = folder.isEmpty() ? name : folder + QLatin1Char('/') + name;

    const std::optional<QByteArray> sha256 = digestMember(entry, QStringLiteral("sha256"), 64);
    const std::optional<QByteArray> md5 = digestMember(entry, QStringLiteral("md5"), 32);
    if (!sha256 || !md5)
        return refuse(why, QStringLiteral("digest of ") + plan.relativePath);
    plan.sha256Hex = *sha256;
    plan.md5Hex = *md5;
    return plan;
}
