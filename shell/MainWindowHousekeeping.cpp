#include "shell/MainWindow.h"
#include "shell/Enter.h"

#include "core/AppGlobals.h"
#include "core/ConfigStore.h"
#include "core/FileNames.h"
#include "platform/AppPaths.h"
#include "platform/DesktopShortcut.h"
#include "platform/MemoryRelief.h"
#include "storage/BaseSqlObject.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

namespace {

const QString shortcutSuffix = QStringLiteral(".desktop");

// A launcher name read back from the settings: only a plain file name of a
// launcher is ever deleted, inside the desktop folder.
QString storedShortcutPath(const QString &storedName)
{
    if (!storedName.endsWith(shortcutSuffix))
        return QString();
    return filePathInside(AppPaths::desktopDir(), storedName);
}

} // namespace

void MainWindow::createIcon()
{
    BaseSqlObject sql;
    // Where the company has no name the product's stands, with the edition's
    // word: an early-access launcher is told apart from the normal one's.
    const QString product = Enter::earlyAccessEdition() ? QStringLiteral("Domora尝鲜版") : QStringLiteral("Domora");
    const QString companyName =
        readConfig(QStringLiteral("company_name")).isEmpty() ? product : sql.getCompanyName(true);
    const QString icon = sql.getDestopIcoPhoto();
    if (companyName.isEmpty() || icon.isEmpty())
        return;

    const QString fileName = safeFileName(companyName + shortcutSuffix);
    const QString path = filePathInside(AppPaths::desktopDir(), fileName);

    QString storedName = readConfig(QStringLiteral("last_destop_name"));
    if (storedName.isEmpty())
        storedName = product + shortcutSuffix;
    const QString storedIcon = readConfig(QStringLiteral("last_destop_ico"));
    if (storedName == fileName && storedIcon == icon)
        return;

    const QString oldPath = storedShortcutPath(storedName);
    if (!oldPath.isEmpty() && oldPath != path && QFileInfo::exists(oldPath))
        QFile::remove(oldPath);

    if (!CreateLinkFile(QCoreApplication::applicationFilePath(), QCoreApplication::applicationDirPath(), path, icon))
        return;
    writeConfig(QStringLiteral("last_destop_name"), fileName);
    writeConfig(QStringLiteral("last_destop_ico"), icon);
}

bool MainWindow::CreateLinkFile(const QString &exe_path, const QString &exe_dir, const QString &lnk_path,
                                const QString &lnk_icon)
{
    const QString name = QFileInfo(lnk_path).completeBaseName();
    return DesktopShortcut::write(lnk_path, name, exe_path, exe_dir, lnk_icon);
}

void MainWindow::dealCacheFile()
{
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &MainWindow::cleanCaches);
    connect(timer, &QTimer::timeout, timer, &QObject::deleteLater);
    timer->start(1000);
}

void MainWindow::cleanCaches()
{
    QPointer<MainWindow> self(this);
    clearFolder(AppPaths::cacheTemporaryDir(), 0, false);
    if (!self)
        return;
    clearFolder(AppPaths::cacheEleTemporaryDir(), 0, false);
    if (!self)
        return;
    if (directorySize(AppPaths::cacheImgDir()) > quint64(imageCacheLimit))
        clearFolder(AppPaths::cacheImgDir(), 0, true);
}

void MainWindow::clearFolder(QString folderFullPath, int maxDay)
{
    clearFolder(folderFullPath, maxDay, false);
}

void MainWindow::clearFolder(QString folderFullPath, int maxDay, bool deleteSmall)
{
    const QFileInfoList entries = QDir(folderFullPath).entryInfoList(
        QDir::Dirs | QDir::Files | QDir::Readable | QDir::Writable | QDir::Hidden | QDir::NoDotAndDotDot,
        QDir::Name);
    // Older than maxDay "days" of 1,440,000 ms each; every caller passes 0,
    // so every file written before the pass qualifies.
    const QDateTime limit = QDateTime::currentDateTime().addMSecs(-qint64(maxDay) * 1440000);
    QPointer<MainWindow> self(this);
    for (int i = entries.size() - 1; i >= 0; --i) {
        // A long pass keeps the window responsive.
        QCoreApplication::processEvents();
        if (!self)
            return;
        const QFileInfo &entry = entries.at(i);
        if (!entry.isFile())
            continue;
        // Small pictures of the image cache are cheap to keep and likely to
        // be shown again; they are passed over and the pass goes on.
        if (deleteSmall && entry.size() <= 10240)
            continue;
        if (entry.lastModified() < limit && !QFile::remove(entry.absoluteFilePath()))
            return;
    }
}

void MainWindow::start_tim()
{
    if (!m_idleTimer || m_idleTimer->isActive())
        return;
    m_idleCount = 0;
    m_idleTimer->start();
}

void MainWindow::stop_tim()
{
    if (!m_idleTimer) {
        m_idleCount = 0;
        return;
    }
    if (m_idleCount >= 1)
        refreshLocalSql();
    m_idleCount = 0;
    if (m_idleTimer->isActive())
        m_idleTimer->stop();
}

void MainWindow::timeRun()
{
    ++m_idleCount;
}

void MainWindow::refreshLocalSql()
{
    if (currentWindowName != QLatin1String("Main"))
        return;
    auto *sql = new BaseSqlObject;
    connect(sql, &BaseSqlObject::loadDataFinish, sql, &QObject::deleteLater);
    connect(sql, &BaseSqlObject::loadDataFinish, sql, &MemoryRelief::releaseSoon);
    sql->download_house(true, false);
}
