/*
 * Compresses photos on worker threads and hands each result back to the pool's own thread as a
 * queued call that emits compressed(). What tasks and owner both touch sits in Shared, which each
 * task keeps alive and whose mutex guards it. stop() sets the flag, interrupts running workers,
 * waits for the threads and then settles results not yet delivered; compress() does nothing from
 * then on.
 */
#include "widgets/media/PhotoCompressionPool.h"

#include "core/PhotoCompression.h"
#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QRunnable>
#include <QSet>

#include <atomic>
#include <mutex>

namespace {

// One counter for all pools of the process. It rises when a task is queued and falls once on
// whichever path the task ends.
std::atomic_int &compressionPoolBusyTasks()
{
    static std::atomic_int count{0};
    return count;
}

} // namespace

struct PhotoCompressionPool::Shared
{
    std::mutex mutex;
    bool stopped = false;
    bool removeDropped = false;
    // Workers live on their task's stack, so a pointer here is valid only while it is in the set
    // and the mutex is held.
    QSet<PhotoCompression *> running;
    // Results on their way to the owner's thread.
    QSet<QString> undelivered;
};

PhotoCompressionPool::PhotoCompressionPool(QObject *parent, int threads)
    : QObject(parent)
    , shared(std::make_shared<Shared>())
{
    pool.setMaxThreadCount(qMax(1, threads));
}

PhotoCompressionPool::~PhotoCompressionPool()
{
    stop();
}

void PhotoCompressionPool::compress(const QString &source, const QVariant &value, qint64 sizeLimit, double scale)
{
    {
        std::lock_guard<std::mutex> lock(shared->mutex);
        if (shared->stopped)
            return;
    }
    ++compressionPoolBusyTasks();
    const std::shared_ptr<Shared> state = shared;
    PhotoCompressionPool *self = this;
    QRunnable *task = QRunnable::create([state, self, source, value, sizeLimit, scale] {
        PhotoCompression worker;
        worker.setTask(source, value, sizeLimit, QString(), scale);
        QString address;
        // A direct connection stores the result in the emitting thread and needs no event loop,
        // which a pool thread does not run.
        QObject::connect(&worker, &PhotoCompression::compression_address, &worker,
                         [&address](const QString &result, const QVariant &) { address = result; },
                         Qt::DirectConnection);
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            // Checked and registered under one lock: either the task sees the flag, or stop()
            // finds the worker in the set.
            if (state->stopped) {
                --compressionPoolBusyTasks();
                return;
            }
            state->running.insert(&worker);
        }
        worker.startCompression();
        std::lock_guard<std::mutex> lock(state->mutex);
        state->running.remove(&worker);
        --compressionPoolBusyTasks();
        if (state->stopped) {
            // An address equal to source is the original photo, not a copy, and must stay.
            if (state->removeDropped && address != source)
                removeCompressedCopy(address);
            return;
        }
        // Recorded under the same lock as the check above, so stop() cannot miss a result that is
        // about to be posted.
        state->undelivered.insert(address);
        // Delivered on the pool owner's thread, and dropped there when the
        // pool is gone by then; stop() waits for this task, so self is alive.
        QMetaObject::invokeMethod(
            self,
            [self, state, address, value] {
                {
                    std::lock_guard<std::mutex> delivered(state->mutex);
                    // stop() empties the set, so a call still queued at that time finds nothing
                    // and emits nothing.
                    if (!state->undelivered.remove(address) && state->stopped)
                        return;
                }
                // Emitted with the mutex released, because a slot may call compress() or stop(),
                // which lock it again.
                emit self->compressed(address, value);
            },
            Qt::QueuedConnection);
    });
    pool.start(task);
}

void PhotoCompressionPool::stop()
{
    {
        // Held only for this block: tasks need the mutex to finish, so waiting with it locked
        // would never end.
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->stopped = true;
        for (PhotoCompression *worker : qAsConst(shared->running))
            worker->stopCompresssion();
    }
    // Waiting tasks still start, see the stop and end at once.
    pool.waitForDone();
    std::lock_guard<std::mutex> lock(shared->mutex);
    if (shared->removeDropped) {
        for (const QString &address : qAsConst(shared->undelivered))
            removeCompressedCopy(address);
    }
    shared->undelivered.clear();
}

void PhotoCompressionPool::setRemoveDroppedCopies(bool remove)
{
    std::lock_guard<std::mutex> lock(shared->mutex);
    shared->removeDropped = remove;
}

int PhotoCompressionPool::busyTasks()
{
    return compressionPoolBusyTasks().load();
}

bool PhotoCompressionPool::removeCompressedCopy(const QString &path)
{
    if (path.isEmpty())
        return false;
    // Canonical paths resolve links and "..", so real folders are compared, and only files
    // directly in the folder match. The path is empty when the folder does not exist, which
    // refuses the deletion.
    const QString folder = QDir(AppPaths::cacheTemporaryDir()).canonicalPath();
    const QFileInfo file(path);
    if (folder.isEmpty() || !file.exists() || QDir(file.absolutePath()).canonicalPath() != folder)
        return false;
    return QFile::remove(file.absoluteFilePath());
}
