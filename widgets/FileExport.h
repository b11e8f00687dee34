#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>

// Saves a list of web addresses into one folder the user chose, a few at a
// time. Every file keeps the last "/" segment of its address as its name,
// made safe for the folder; a name that exists already, on disk or earlier in
// the same export, gets a free "name (2).ext", so no file is overwritten and
// two addresses with the same last segment both arrive. One export counts
// its own files: finished() comes once, after the last one, and tells how
// many arrived.
class FileExport : public QObject
{
    Q_OBJECT

public:
    explicit FileExport(QObject *parent = nullptr);

    // Starts the export; an export runs once.
    void start(const QString &folder, const QStringList &addresses, int parallel = 3);

    int total() const { return m_addresses.size(); }
    int arrived() const { return m_arrived; }
    QStringList savedFiles() const { return m_saved; }

    // The name a new file would take in folder, given names already claimed.
    static QString claimName(const QString &folder, const QString &address, QSet<QString> &claimed);

signals:
    void finished(int arrived, int total);

private:
    void startNext();

    QString m_folder;
    QStringList m_addresses;
    QSet<QString> m_claimed;
    QStringList m_saved;
    int m_next = 0;
    int m_running = 0;
    int m_done = 0;
    int m_arrived = 0;
};
