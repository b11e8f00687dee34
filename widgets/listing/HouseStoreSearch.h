#pragma once

#include "storage/HouseMessage_DataSqlTable.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <functional>

// Searches the local listing store while the user types, off the GUI
// thread: every search() hands the text to a read on the search's own worker
// thread, whose store connections stay open while the search lives (what a
// connection has read of the word index serves the next text), at most one
// read runs at a time and a
// text typed meanwhile waits for it, only the newest; only the answer to the
// newest text is delivered. Answers to older texts are dropped, so a slow
// early read never overwrites a newer one.
//
//   auto *search = new HouseStoreSearch([](const QString &key) { ...read the store... }, this);
//   connect(line, &QLineEdit::textChanged, search, &HouseStoreSearch::search);
//   connect(search, &HouseStoreSearch::found, this, &Page::showHouses);
class HouseStoreSearch : public QObject
{
    Q_OBJECT

public:
    using Houses = QList<HouseMessage_DataSqlTable::HouseMessageData>;
    // Runs on a worker thread; it must read the store only through its own
    // objects and bind every value.
    using Query = std::function<Houses(const QString &key)>;

    explicit HouseStoreSearch(Query query, QObject *parent = nullptr);
    // Waits for a read still running; its answer is dropped.
    ~HouseStoreSearch() override;

    // The read of the texts searched from now on.
    void setQuery(Query query) { m_query = std::move(query); }
    // Whether the newest text still waits for its answer.
    bool isWaiting() const { return m_running || m_pending; }

public slots:
    void search(const QString &key);
    // Drops what is pending; nothing more is delivered for earlier texts.
    void cancel();

signals:
    void found(QString key, HouseStoreSearch::Houses houses);

private:
    void start(const QString &key);
    void finished(quint64 generation, const QString &key, const Houses &houses);

    Query m_query;
    // One thread that never expires: its connections are kept between reads
    // and closed when the search goes.
    QThreadPool m_worker;
    QFuture<void> m_read;
    quint64 m_generation = 0;
    bool m_running = false;
    bool m_pending = false;
    QString m_pendingKey;
};
