#include "CPQt_Database.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace {
// A number of the calling thread that no other thread ever gets, unlike the
// address of its QThread, which a later thread may reuse.
quint64 threadSerial()
{
    static std::atomic<quint64> next{0};
    thread_local const quint64 serial = ++next;
    return serial;
}

QString threadIdentity()
{
    return QString::number(threadSerial(), 16);
}
} // namespace

struct CPQt_Database::Shared
{
    QMutex mutex;
    QHash<quint64, ConnectNode *> nodes;
    ConnectNode *single = nullptr;

    QMutex gapMutex;
    QElapsedTimer gapClock;
};

CPQt_Database::ConnectSettings::ConnectSettings(const QString &driver, const QString &connectionName,
                                                const QString &fileName)
    : type(0), driver(driver), connectionName(connectionName), fileName(fileName)
{
}

CPQt_Database::ConnectSettings::ConnectSettings(const QString &driver, const QString &connectionName,
                                                const QString &hostName, const QString &databaseName,
                                                const QString &userName, const QString &password)
    : type(1)
    , driver(driver)
    , connectionName(connectionName)
    , hostName(hostName)
    , databaseName(databaseName)
    , userName(userName)
    , password(password)
{
}

// --- QueryHandle -----------------------------------------------------------

CPQt_Database::QueryHandle::QueryHandle(QueryHandle &&other) noexcept
    : m_node(other.m_node)
    , m_query(std::move(other.m_query))
{
    other.m_node = nullptr;
}

CPQt_Database::QueryHandle &CPQt_Database::QueryHandle::operator=(QueryHandle &&other) noexcept
{
    if (this != &other) {
        release();
        m_node = other.m_node;
        m_query = std::move(other.m_query);
        other.m_node = nullptr;
    }
    return *this;
}

CPQt_Database::QueryHandle::~QueryHandle()
{
    release();
}

bool CPQt_Database::QueryHandle::isValid() const
{
    return m_node && m_query && m_node->isOpen();
}

QString CPQt_Database::QueryHandle::connectionName() const
{
    return m_node ? m_node->connectionName() : QString();
}

void CPQt_Database::QueryHandle::release()
{
    m_query.reset();
    if (m_node) {
        m_node->endQuery();
        m_node = nullptr;
    }
}

// --- CPQt_Database ---------------------------------------------------------

CPQt_Database::CPQt_Database(const ConnectSettings &connectSettings, const ControlSettings &controlSettings)
    : m_connect(connectSettings)
    , m_control(controlSettings)
    , m_shared(std::make_shared<Shared>())
{
    const bool serverDriver =
        m_connect.driver == QLatin1String("QMYSQL") || m_connect.driver == QLatin1String("QODBC");
    // A shared connection only when asked for: Qt ties a connection to the
    // thread that made it.
    if (m_control.mode != 2)
        m_control.mode = 1;
    if (m_control.queryGapMs < 0)
        m_control.queryGapMs = serverDriver ? 0 : 5;
    if (m_control.queryGapMs > 0)
        m_shared->gapClock.start();
    if (m_control.mode == 2)
        m_shared->single = new ConnectNode(m_connect, m_control.autoCloseMs, threadIdentity());
}

CPQt_Database::~CPQt_Database()
{
    QList<ConnectNode *> nodes;
    {
        QMutexLocker locker(&m_shared->mutex);
        nodes = m_shared->nodes.values();
        m_shared->nodes.clear();
        if (m_shared->single)
            nodes << m_shared->single;
        m_shared->single = nullptr;
    }
    for (ConnectNode *node : qAsConst(nodes)) {
        QObject::disconnect(node->threadEndHook);
        // A connection is removed on its own thread: at once for this one,
        // from the event loop (or at its end) for the others.
        if (node->thread() == QThread::currentThread())
            delete node;
        else
            node->deleteLater();
    }
}

int CPQt_Database::connectionCount() const
{
    QMutexLocker locker(&m_shared->mutex);
    return m_shared->nodes.size() + (m_shared->single ? 1 : 0);
}

void CPQt_Database::waitForGap()
{
    if (m_control.queryGapMs <= 0)
        return;
    QMutexLocker locker(&m_shared->gapMutex);
    const qint64 left = m_control.queryGapMs - m_shared->gapClock.elapsed();
    if (left > 0)
        QThread::msleep(static_cast<unsigned long>(left));
    m_shared->gapClock.restart();
}

CPQt_Database::ConnectNode *CPQt_Database::nodeOfThisThread()
{
    const quint64 key = threadSerial();
    {
        QMutexLocker locker(&m_shared->mutex);
        if (ConnectNode *node = m_shared->nodes.value(key))
            return node;
    }
    // Only this thread makes its own node, so nobody races for the key.
    auto *node = new ConnectNode(m_connect, m_control.autoCloseMs, threadIdentity());
    const std::weak_ptr<Shared> weak = m_shared;
    node->threadEndHook = QObject::connect(QThread::currentThread(), &QThread::finished, [weak, key] {
        // Runs on the ending thread itself, the one the connection belongs to.
        const std::shared_ptr<Shared> shared = weak.lock();
        if (!shared)
            return;
        ConnectNode *ended = nullptr;
        {
            QMutexLocker locker(&shared->mutex);
            ended = shared->nodes.take(key);
        }
        delete ended;
    });
    QMutexLocker locker(&m_shared->mutex);
    m_shared->nodes.insert(key, node);
    return node;
}

CPQt_Database::QueryHandle CPQt_Database::query()
{
    waitForGap();
    ConnectNode *node = m_control.mode == 2 ? m_shared->single : nodeOfThisThread();
    QueryHandle handle;
    handle.m_query = node->beginQuery();
    handle.m_node = node;
    return handle;
}

void CPQt_Database::removeAll()
{
    QMutexLocker locker(&m_shared->mutex);
    QList<ConnectNode *> nodes = m_shared->nodes.values();
    if (m_shared->single)
        nodes << m_shared->single;
    // Never waits for a handle on another thread: that thread may need the
    // pool's lock before it lets its handle go.
    for (ConnectNode *node : qAsConst(nodes))
        node->removeIfIdle();
}

// --- ConnectNode -----------------------------------------------------------

CPQt_DatabaseConnectNode::CPQt_DatabaseConnectNode(const CPQt_Database::ConnectSettings &settings, int autoCloseMs,
                                                   const QString &threadIdentity)
    : m_settings(settings)
    , m_autoCloseMs(autoCloseMs)
    , m_name(QStringLiteral("%1(%2)").arg(settings.connectionName, threadIdentity))
{
    if (m_autoCloseMs > 0) {
        // The node's child, so the timer runs on the connection's own thread.
        m_timer = new QTimer(this);
        m_timer->setSingleShot(true);
        m_timer->setInterval(m_autoCloseMs);
        connect(m_timer, &QTimer::timeout, this, &CPQt_DatabaseConnectNode::close);
        connect(this, &CPQt_DatabaseConnectNode::controlStartAutoClose, m_timer, QOverload<>::of(&QTimer::start));
        connect(this, &CPQt_DatabaseConnectNode::controlStopAutoClose, m_timer, &QTimer::stop);
    }
    addDataBase();
}

CPQt_DatabaseConnectNode::~CPQt_DatabaseConnectNode()
{
    QMutexLocker locker(&m_mutex);
    if (m_timer)
        m_timer->stop();
    m_activeQueries = 0;
    removeDataBase();
}

bool CPQt_DatabaseConnectNode::isOpen()
{
    QMutexLocker locker(&m_mutex);
    return m_added && m_db.isOpen();
}

bool CPQt_DatabaseConnectNode::addDataBase()
{
    {
        QMutexLocker locker(&m_mutex);
        if (m_activeQueries > 0)
            return m_db.isOpen();
        removeDataBase();
        if (m_settings.type != 0 && m_settings.type != 1)
            return false;
        m_db = QSqlDatabase::addDatabase(m_settings.driver, m_name);
        m_added = true;
        if (m_settings.type == 0) {
            m_db.setDatabaseName(m_settings.fileName);
        } else {
            m_db.setHostName(m_settings.hostName);
            m_db.setDatabaseName(m_settings.databaseName);
            m_db.setUserName(m_settings.userName);
            m_db.setPassword(m_settings.password);
        }
        m_db.setConnectOptions(m_settings.connectOptions);
    }
    return open();
}

void CPQt_DatabaseConnectNode::removeDataBase()
{
    QMutexLocker locker(&m_mutex);
    // A handle still holds the connection; it goes when asked next time.
    if (!m_added || m_activeQueries > 0)
        return;
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
    m_added = false;
}

void CPQt_DatabaseConnectNode::removeIfIdle()
{
    if (!m_mutex.tryLock())
        return;
    removeDataBase();
    m_mutex.unlock();
}

bool CPQt_DatabaseConnectNode::open()
{
    if (!m_added && !addDataBase())
        return false;
    QMutexLocker locker(&m_mutex);
    emit controlStartAutoClose();
    return m_db.isOpen() || m_db.open();
}

void CPQt_DatabaseConnectNode::close()
{
    if (!m_mutex.tryLock()) {
        emit controlStartAutoClose();
        return;
    }
    if (m_activeQueries > 0) {
        m_mutex.unlock();
        emit controlStartAutoClose();
        return;
    }
    emit controlStopAutoClose();
    if (m_added)
        m_db.close();
    m_mutex.unlock();
}

std::unique_ptr<QSqlQuery> CPQt_DatabaseConnectNode::beginQuery()
{
    m_mutex.lock();
    if (!m_added)
        addDataBase();
    else if (!m_db.isOpen())
        m_db.open();
    ++m_activeQueries;
    emit controlStartAutoClose();
    return std::make_unique<QSqlQuery>(m_db);
}

void CPQt_DatabaseConnectNode::endQuery()
{
    --m_activeQueries;
    // Idle from now: the delay counts from the last use.
    emit controlStartAutoClose();
    m_mutex.unlock();
}
