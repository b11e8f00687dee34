#pragma once

#include <QMetaObject>
#include <QObject>
#include <QRecursiveMutex>
#include <QSqlDatabase>
#include <QString>

#include <memory>

class QSqlQuery;
class QTimer;
class CPQt_DatabaseConnectNode;

// A pool of Qt SQL connections to one database for programs that query it
// from several threads. A Qt connection may only be used by the thread that
// made it, so each thread gets a connection of its own, opened on first use
// and removed, on that thread, when the thread ends; the pool carries on for
// the other threads. Queries can be spaced by a minimum gap, and a connection
// left idle for the auto-close delay is closed by its own thread's event loop
// (a thread without one keeps it open until it ends).
//
//   CPQt_Database pool({"QSQLITE", "reports", "/path/reports.db"}, {});
//   auto handle = pool.query();
//   handle->exec("select count(*) from rows");
class CPQt_Database
{
public:
    using ConnectNode = CPQt_DatabaseConnectNode;

    struct ConnectSettings
    {
        int type = 0;   // 0 a file database, 1 a database server
        QString driver;
        QString connectionName;
        QString fileName;   // type 0
        QString hostName;   // type 1 from here on
        QString databaseName;
        QString userName;
        QString password;
        // Driver options, e.g. "QSQLITE_BUSY_TIMEOUT=5000" so that the
        // threads' SQLite connections wait for each other's writes.
        QString connectOptions;

        ConnectSettings() = default;
        ConnectSettings(const QString &driver, const QString &connectionName, const QString &fileName);
        ConnectSettings(const QString &driver, const QString &connectionName, const QString &hostName,
                        const QString &databaseName, const QString &userName, const QString &password);
    };

    struct ControlSettings
    {
        int autoCloseMs = 0;  // 0: never closed by time
        int mode = 0;         // 0 and 1: a connection per thread; 2: one connection for every thread
        int queryGapMs = -1;  // -1: 0 for "QMYSQL" and "QODBC", 5 for other drivers

        ControlSettings(int autoCloseMs = 0, int mode = 0, int queryGapMs = -1)
            : autoCloseMs(autoCloseMs), mode(mode), queryGapMs(queryGapMs)
        {
        }
    };

    // A query on the calling thread's connection. While the handle lives its
    // connection stays locked to it and is neither closed nor removed.
    class QueryHandle
    {
    public:
        QueryHandle() = default;
        QueryHandle(QueryHandle &&other) noexcept;
        QueryHandle &operator=(QueryHandle &&other) noexcept;
        QueryHandle(const QueryHandle &) = delete;
        QueryHandle &operator=(const QueryHandle &) = delete;
        ~QueryHandle();

        // False when the connection could not be opened.
        bool isValid() const;
        QSqlQuery *query() const { return m_query.get(); }
        QSqlQuery *operator->() const { return m_query.get(); }
        QSqlQuery &operator*() const { return *m_query; }
        QString connectionName() const;
        // Deletes the query and frees the connection; the handle is empty after.
        void release();

    private:
        friend class CPQt_Database;
        ConnectNode *m_node = nullptr;
        std::unique_ptr<QSqlQuery> m_query;
    };

    CPQt_Database(const ConnectSettings &connectSettings, const ControlSettings &controlSettings = ControlSettings());
    ~CPQt_Database();
    CPQt_Database(const CPQt_Database &) = delete;
    CPQt_Database &operator=(const CPQt_Database &) = delete;

    QueryHandle query();
    // Removes the connections that no handle holds; they are added again on
    // their thread's next query.
    void removeAll();

    int mode() const { return m_control.mode; }
    int queryGap() const { return m_control.queryGapMs; }
    // Threads that hold a connection of the pool right now.
    int connectionCount() const;

private:
    struct Shared;
    ConnectNode *nodeOfThisThread();
    void waitForGap();

    ConnectSettings m_connect;
    ControlSettings m_control;
    std::shared_ptr<Shared> m_shared;
};

// One connection of the pool, made on and belonging to one thread.
class CPQt_DatabaseConnectNode : public QObject
{
    Q_OBJECT
public:
    CPQt_DatabaseConnectNode(const CPQt_Database::ConnectSettings &settings, int autoCloseMs,
                             const QString &threadIdentity);
    ~CPQt_DatabaseConnectNode() override;

    QString connectionName() const { return m_name; }
    bool isOpen();

    // For QueryHandle: the node's lock is held from begin to end.
    std::unique_ptr<QSqlQuery> beginQuery();
    void endQuery();
    // removeDataBase() unless another thread holds the connection right now.
    void removeIfIdle();

    // Run when the node's thread ends; cut when the pool lets the node go first.
    QMetaObject::Connection threadEndHook;

signals:
    void controlStartAutoClose();
    void controlStopAutoClose();

public slots:
    bool addDataBase();
    void removeDataBase();
    bool open();
    // Closes the connection unless a handle holds it; then it tries again
    // after the delay.
    void close();

private:
    CPQt_Database::ConnectSettings m_settings;
    int m_autoCloseMs = 0;
    QString m_name;
    QSqlDatabase m_db;
    bool m_added = false;
    QRecursiveMutex m_mutex;
    int m_activeQueries = 0;
    QTimer *m_timer = nullptr;
};
