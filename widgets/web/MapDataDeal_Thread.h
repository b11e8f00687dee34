#pragma once

#include <QObject>
#include <QString>

// Computes the map data of the listing store on a thread of its own. It reads
// through database connections that only its thread uses and reports by
// resultMap alone.
class MapDataDeal_Thread : public QObject
{
    Q_OBJECT

public:
    explicit MapDataDeal_Thread(QObject *parent = nullptr);

    // Starts one computation on a new thread; the worker and its thread
    // delete themselves when it is done. Connect to resultMap of the result
    // (queued to the receiver's thread).
    static MapDataDeal_Thread *launch();

public slots:
    void start_deal();

signals:
    void resultMap(QString txt);
};
