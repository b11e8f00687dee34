#include "FileExport.h"

#include "core/FileNames.h"
#include "core/NetRequestObjecet.h"

#include <QDir>
#include <QFileInfo>

FileExport::FileExport(QObject *parent)
    : QObject(parent)
{
}

QString FileExport::claimName(const QString &folder, const QString &address, QSet<QString> &claimed)
{
    QString trimmed = address;
    trimmed.remove(QLatin1Char(' '));
    const QString last = trimmed.mid(trimmed.lastIndexOf(QLatin1Char('/')) + 1);
    const QString name = safeFileName(last);
    const QFileInfo info(name);
    const QString stem = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString candidate = name;
    for (int n = 2; claimed.contains(candidate.toLower()) || QFileInfo::exists(QDir(folder).filePath(candidate)); ++n)
        candidate = safeFileName(QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(suffix));
    claimed.insert(candidate.toLower());
    return candidate;
}

void FileExport::start(const QString &folder, const QStringList &addresses, int parallel)
{
    if (!m_addresses.isEmpty() || m_next > 0)
        return;
    m_folder = folder;
    m_addresses = addresses;
    if (m_addresses.isEmpty()) {
        emit finished(0, 0);
        return;
    }
    for (int i = 0; i < qMax(1, parallel); ++i)
        startNext();
}

void FileExport::startNext()
{
    if (m_next >= m_addresses.size())
        return;
    QString address = m_addresses.at(m_next++);
    QString name = claimName(m_folder, address, m_claimed);
    ++m_running;
    auto *request = new NetRequestObjecet(this);
    request->disableAlerts();
    connect(request, &NetRequestObjecet::downloadFileSuccess, this, [this](const QString &path) {
        ++m_arrived;
        m_saved << path;
    });
    connect(request, &NetRequestObjecet::loadFinish, this, [this, request] {
        request->deleteLater();
        --m_running;
        ++m_done;
        if (m_done == m_addresses.size())
            emit finished(m_arrived, m_addresses.size());
        else
            startNext();
    });
    request->downloadFile(m_folder, address, name);
}
