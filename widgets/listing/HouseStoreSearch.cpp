/*
 * Runs store reads one at a time on a single-thread pool and brings each result back to the
 * object's own thread by a queued call. While a read runs, search() only replaces the pending
 * text, and finished() later starts that text or delivers the answer. The generation counter,
 * raised by each search and cancel, tells a current answer from an outdated one.
 */
#include "HouseStoreSearch.h"

#include "storage/HouseQuerySupport.h"

#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

HouseStoreSearch::HouseStoreSearch(Query query, QObject *parent)
    : QObject(parent)
    , m_query(std::move(query))
{
    qRegisterMetaType<HouseStoreSearch::Houses>("HouseStoreSearch::Houses");
    m_worker.setMaxThreadCount(1);
    m_worker.setExpiryTimeout(-1);
}

HouseStoreSearch::~HouseStoreSearch()
{
    ++m_generation;
    m_read.waitForFinished();
    // Closed on their own thread before the search goes: a thread's end
    // comes after the pool has stopped waiting for it.
    QtConcurrent::run(&m_worker, [] { HouseQuery::releaseThreadConnections(); }).waitForFinished();
}

void HouseStoreSearch::search(const QString &key)
{
    ++m_generation;
    if (m_running) {
        // The read under way is superseded; this text follows it.
        m_pending = true;
        m_pendingKey = key;
        return;
    }
    start(key);
}

void HouseStoreSearch::cancel()
{
    ++m_generation;
    m_pending = false;
    m_pendingKey.clear();
}

void HouseStoreSearch::start(const QString &key)
{
    m_running = true;
    const quint64 generation = m_generation;
    // Copied on the calling thread, so a later setQuery() does not touch the read under way.
    const Query query = m_query;
    QPointer<HouseStoreSearch> self(this);
    m_read = QtConcurrent::run(&m_worker, [self, query, generation, key] {
        HouseQuery::keepThreadConnections();
        const Houses houses = query(key);
        HouseQuery::endThreadReads();
        if (!self)
            return;
        QMetaObject::invokeMethod(self.data(), [self, generation, key, houses] {
            if (self)
                self->finished(generation, key, houses);
        }, Qt::QueuedConnection);
    });
}

void HouseStoreSearch::finished(quint64 generation, const QString &key, const Houses &houses)
{
    m_running = false;
    // With "a" being read, typing "ab" and then "abc" leaves only "abc" pending: the answer for
    // "a" is dropped here and "abc" starts under the current generation.
    if (m_pending) {
        m_pending = false;
        start(m_pendingKey);
        return;
    }
    if (generation == m_generation)
        emit found(key, houses);
}
