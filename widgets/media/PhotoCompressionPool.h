#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QVariant>

#include <memory>

// Compresses chosen photos on a small pool of worker threads: a few run at a
// time, the rest wait their turn. Results arrive on the owner's thread
// through compressed(). Destroying the pool stops the running compressions,
// drops the waiting ones and waits for the workers, so nothing outlives the
// form that owns it.
class PhotoCompressionPool : public QObject
{
    Q_OBJECT

public:
    explicit PhotoCompressionPool(QObject *parent = nullptr, int threads = 2);
    ~PhotoCompressionPool() override;

    // Queues source for compression within sizeLimit bytes; value comes back
    // with the result.
    void compress(const QString &source, const QVariant &value, qint64 sizeLimit, double scale);
    // Stops everything now and waits for the workers; later results are dropped.
    void stop();
    // With true, a compressed copy whose result is dropped (by stop() or the
    // pool's end) is deleted, so copies of sensitive papers never stay.
    void setRemoveDroppedCopies(bool remove);
    int maxThreads() const { return pool.maxThreadCount(); }
    // Compressions running or waiting in every pool of the process.
    static int busyTasks();
    // Deletes path when it is a compressed copy in the temporary cache
    // folder; a file the user chose is never touched. True when one went.
    static bool removeCompressedCopy(const QString &path);

signals:
    void compressed(QString address, QVariant value);

private:
    struct Shared;
    std::shared_ptr<Shared> shared;
    QThreadPool pool;
};
