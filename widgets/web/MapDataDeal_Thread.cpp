#include "MapDataDeal_Thread.h"

#include "storage/HouseMessage_DataSqlTable.h"

#include <QThread>

MapDataDeal_Thread::MapDataDeal_Thread(QObject *parent)
    : QObject(parent)
{
}

MapDataDeal_Thread *MapDataDeal_Thread::launch()
{
    auto *worker = new MapDataDeal_Thread;
    auto *thread = new QThread;
    worker->moveToThread(thread);
    connect(thread, &QThread::started, worker, &MapDataDeal_Thread::start_deal);
    connect(worker, &MapDataDeal_Thread::resultMap, thread, &QThread::quit);
    connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // The caller connects to resultMap before control returns to its event
    // loop; the thread starts only then.
    QMetaObject::invokeMethod(thread, [thread] { thread->start(); }, Qt::QueuedConnection);
    return worker;
}

void MapDataDeal_Thread::start_deal()
{
    auto *table = new HouseMessage_DataSqlTable(this);
    // The figures and the estates' buildings; the page asks for a building's
    // listings when it opens an estate.
    const QString text = table->buildMapOverviewData();
    delete table;
    emit resultMap(text);
}
