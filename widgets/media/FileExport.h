#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>

class QWidget;

// Saves a list of web addresses into one folder the user chose, a few at a
// time. Every file keeps the last "/" segment of its address's path as its
// name (no query, no fragment), made safe for the folder; a name that exists
// already, on disk or earlier in the same export, gets a free "name (2).ext",
// so no file is overwritten and two addresses with the same last segment both
// arrive. All names are claimed when the export starts (for the whole
// process: an export or download started meanwhile takes other names), so plannedFiles()
// tells where each address will land. One export counts its own files:
// finished() comes once, after the last one, and tells how many arrived.
class FileExport : public QObject
{
    Q_OBJECT

public:
    using FolderChooser = std::function<QString(QWidget *)>;

    explicit FileExport(QObject *parent = nullptr);
    ~FileExport() override;

    // Starts the export; an export runs once.
    void start(const QString &folder, const QStringList &addresses, int parallel = 3);

    int total() const { return m_addresses.size(); }
    int arrived() const { return m_arrived; }
    QStringList savedFiles() const { return m_saved; }
    // The full path each address is saved under, in the order given.
    QStringList plannedFiles() const;

    // The name a new file would take in folder, given names already claimed.
    static QString claimName(const QString &folder, const QString &address, QSet<QString> &claimed);
    // The full paths a batch of addresses would take in folder, as start() plans them.
    static QStringList plannedFiles(const QString &folder, const QStringList &addresses);

    // Asks the user for the folder downloads go to ("存储位置"), starting on
    // the desktop; empty when the user cancels. Tests replace the dialog.
    static QString chooseFolder(QWidget *parent);
    // The folder dialog itself, opened on start (the desktop, else the home
    // folder, when not given or gone); empty when the user cancels.
    static QString askFolder(QWidget *parent);
    static QString askFolder(QWidget *parent, const QString &start);
    // Tells the user how a picture download ended: a tip when every picture
    // arrived, a warning with the number that failed otherwise.
    static void tellOutcome(int arrived, int total);
    // Starts an export owned by owner that deletes itself when it ends,
    // calls ended (when given) and then tells the user the outcome.
    static FileExport *startTelling(QObject *owner, const QString &folder, const QStringList &addresses,
                                    std::function<void(int, int)> ended = {});
    static void setFolderChooser(FolderChooser chooser);

signals:
    void finished(int arrived, int total);

private:
    void startNext();

    QString m_folder;
    QStringList m_addresses;
    QStringList m_names;
    QStringList m_saved;
    // Paths claimed for downloads that have not ended yet.
    QSet<QString> m_claimed;
    int m_next = 0;
    int m_running = 0;
    int m_done = 0;
    int m_arrived = 0;
};
