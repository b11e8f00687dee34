/*
 * Downloads a list of addresses into one folder, under names not yet taken there. start() plans
 * and claims all the names first and then begins a few downloads; each one that ends calls
 * startNext() again, so the queue keeps itself moving until the list is used up. The address list
 * and the name list share their indexes, and the count of ended downloads decides when finished()
 * is sent. The folder chooser and the path claims are shared by the whole process, while the
 * counters belong to one export.
 */
#include "FileExport.h"

#include "core/FileNames.h"
#include "core/NetRequestObjecet.h"
#include "widgets/popups/AlertWidget.h"
#include "platform/AppPaths.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QListView>
#include <QScrollBar>
#include <QSplitter>
#include <QUrl>

namespace {

// One chooser for the process, empty until setFolderChooser() fills it; while it is empty,
// chooseFolder() opens the real dialog.
FileExport::FolderChooser &exportFolderChooser()
{
    static FileExport::FolderChooser chooser;
    return chooser;
}

// Qt's own folder dialog (where the desktop offers none) opens at its
// designed size, its places sidebar too narrow for a home folder's name: the
// dialog grows a little and the sidebar takes the width of its widest place.
void widenPlaces(QFileDialog *dialog)
{
    auto *sidebar = dialog->findChild<QListView *>(QStringLiteral("sidebar"));
    auto *splitter = dialog->findChild<QSplitter *>(QStringLiteral("splitter"));
    if (!sidebar || !splitter || !sidebar->model())
        return;
    dialog->resize(qMax(dialog->width(), 800), qMax(dialog->height(), 480));
    int widest = 0;
    for (int row = 0; row < sidebar->model()->rowCount(); ++row)
        widest = qMax(widest, sidebar->sizeHintForIndex(sidebar->model()->index(row, 0)).width());
    const int wanted = widest + 2 * sidebar->frameWidth() + sidebar->verticalScrollBar()->sizeHint().width() + 8;
    // The minimum stops at a third of the dialog, 266 of 800 pixels, so a very long place name
    // cannot hold the folder list out of view.
    sidebar->setMinimumWidth(qMin(wanted, dialog->width() / 3));
    splitter->setSizes({wanted, qMax(1, dialog->width() - wanted)});
}

// The last segment of the address's path, decoded: a query or a fragment
// never becomes part of the file name.
QString lastAddressSegment(const QString &address)
{
    QString trimmed = address;
    trimmed.remove(QLatin1Char(' '));
    const QUrl url(trimmed);
    // path() comes back percent-decoded: "/a/b%20c.jpg?w=9" ends as "b c.jpg". Without a slash
    // lastIndexOf() gives -1 and the whole text is kept; a trailing slash gives an empty segment.
    const QString path = url.isValid() ? url.path() : trimmed;
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

FileExport::FileExport(QObject *parent)
    : QObject(parent)
{
}

FileExport::~FileExport()
{
    // What is left here belongs to downloads that have not ended; still claimed, these paths would
    // make later exports avoid names nobody uses.
    for (const QString &path : qAsConst(m_claimed))
        releaseFilePath(path);
}

// Only adds the name to the caller's set; the claim for the whole process is made by start(). The
// number goes before the last suffix: "a.b.jpg" becomes "a.b (2).jpg", then "a.b (3).jpg".
QString FileExport::claimName(const QString &folder, const QString &address, QSet<QString> &claimed)
{
    const QString name = safeFileName(lastAddressSegment(address));
    const QFileInfo info(name);
    const QString stem = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString candidate = name;
    const auto taken = [&folder, &claimed](const QString &file) {
        const QString path = QDir(folder).filePath(file);
        // Compared in lower case, so "A.jpg" and "a.jpg" in one batch do not meet on a file system
        // that ignores case.
        return claimed.contains(file.toLower()) || QFileInfo::exists(path) || isFilePathClaimed(path);
    };
    for (int n = 2; taken(candidate); ++n)
        candidate = safeFileName(stem + QStringLiteral(" (%1)").arg(n) + suffix); // a "%1" in the name stays as typed
    claimed.insert(candidate.toLower());
    return candidate;
}

// A forecast that holds nothing: files or claims that appear before start() can still change the
// names.
QStringList FileExport::plannedFiles(const QString &folder, const QStringList &addresses)
{
    QSet<QString> claimed;
    QStringList paths;
    for (const QString &address : addresses)
        paths << QDir(folder).filePath(claimName(folder, address, claimed));
    return paths;
}

QStringList FileExport::plannedFiles() const
{
    QStringList paths;
    for (const QString &name : m_names)
        paths << QDir(m_folder).filePath(name);
    return paths;
}

QString FileExport::chooseFolder(QWidget *parent)
{
    if (exportFolderChooser())
        return exportFolderChooser()(parent);
    return askFolder(parent);
}

QString FileExport::askFolder(QWidget *parent)
{
    return askFolder(parent, AppPaths::pickerStartDir());
}

QString FileExport::askFolder(QWidget *parent, const QString &start)
{
    QFileDialog dialog(parent, QObject::tr("存储位置"), AppPaths::existingOrHome(start));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    widenPlaces(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

void FileExport::tellOutcome(int arrived, int total)
{
    if (arrived == total)
        showTip(QStringLiteral("已下载%1张图片。").arg(total));
    else
        showWarning(QStringLiteral("已下载%1张图片，%2张下载失败。").arg(arrived).arg(total - arrived));
}

FileExport *FileExport::startTelling(QObject *owner, const QString &folder, const QStringList &addresses,
                                     std::function<void(int, int)> ended)
{
    auto *job = new FileExport(owner);
    // Connected before start(), which sends finished() at once for an empty list. deleteLater()
    // keeps the job alive through this call and the return below.
    connect(job, &FileExport::finished, owner, [job, ended](int arrived, int total) {
        job->deleteLater();
        if (ended)
            ended(arrived, total);
        tellOutcome(arrived, total);
    });
    job->start(folder, addresses);
    return job;
}

void FileExport::setFolderChooser(FolderChooser chooser)
{
    exportFolderChooser() = std::move(chooser);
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
    QSet<QString> claimed;
    for (const QString &address : m_addresses) {
        m_names << claimName(m_folder, address, claimed);
        // Held until its download ends, so that another export (or any
        // download) started meanwhile picks another name.
        const QString path = QDir(m_folder).filePath(m_names.last());
        // Only claims that succeeded are remembered, so this export never releases a path another
        // one holds.
        if (claimFilePath(path))
            m_claimed.insert(path);
    }
    // With five addresses and parallel 3, the first three start here and the others follow as
    // downloads end. Zero or less still starts one.
    for (int i = 0; i < qMax(1, parallel); ++i)
        startNext();
}

void FileExport::startNext()
{
    if (m_next >= m_addresses.size())
        return;
    const int index = m_next++;
    QString address = m_addresses.at(index);
    QString name = m_names.at(index);
    ++m_running;
    auto *request = new NetRequestObjecet(this);
    request->disableAlerts();
    connect(request, &NetRequestObjecet::downloadFileSuccess, this, [this](const QString &path) {
        ++m_arrived;
        m_saved << path;
    });
    const QString path = QDir(m_folder).filePath(name);
    // The queue moves on loadFinish alone: a request has to send it once, arrived or not, or
    // finished() never comes. A success counts in the total only if it is reported before it.
    connect(request, &NetRequestObjecet::loadFinish, this, [this, request, path] {
        request->deleteLater();
        if (m_claimed.remove(path))
            releaseFilePath(path);
        --m_running;
        ++m_done;
        if (m_done == m_addresses.size())
            emit finished(m_arrived, m_addresses.size());
        else
            startNext();
    });
    request->downloadFile(m_folder, address, name);
}
