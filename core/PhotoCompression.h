#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QVariant>

#include <atomic>
#include <functional>
#include <memory>

class QThread;

// Shrinks a picture file that is larger than a byte limit: the picture is
// fitted into a 1920 x 1080 box divided by the scale divisor and written as a
// JPEG, at lower qualities and then smaller sizes until the file fits (or the
// divisor has passed 5). The output goes to the target path, or to a freshly
// numbered "N.jpg" in the temporary cache folder that no other compression
// uses. Every file is replaced in one step, so a reader never sees half of it.
//
// One object serves one picture: setTask() and then startCompression() on a
// thread of its own (or startInThread(), which does the wiring), or
// compressPhoto() on the calling thread.
class PhotoCompression : public QObject
{
    Q_OBJECT

public:
    explicit PhotoCompression(QObject *parent = nullptr);

    void setTask(const QString &sourcePath, const QVariant &value, qint64 sizeLimit, const QString &targetPath,
                 double scaleDivisor);
    // The same work on the calling thread, letting the event loop run before
    // it and between attempts. Returns the file to use.
    QString compressPhoto(const QString &sourcePath, qint64 sizeLimit, const QString &targetPath,
                          double scaleDivisor);
    // The divisor the last run reached.
    double scaleDivisor() const { return m_divisor; }

    // The 1920 x 1080 box fitted to a picture of this size (an empty size
    // gives the whole box).
    static QSize fittingBox(const QSize &picture);

    using ResultHandler = std::function<void(const QString &address, const QVariant &value)>;
    // Runs a task on a new thread tied to owner: the handler runs on owner's
    // thread unless owner is gone by then; owner's destruction and the
    // application's end stop the work; worker and thread free themselves.
    // Returns the thread (watch it with a QPointer: it deletes itself).
    static QThread *startInThread(QObject *owner, const QString &sourcePath, const QVariant &value, qint64 sizeLimit,
                              const QString &targetPath, double scaleDivisor, ResultHandler handler);

public slots:
    // Emits compression_address exactly once.
    void startCompression();
    // Safe from any thread. Through a direct connection it stops a running
    // compression at its next step; a queued one only reaches the worker's
    // thread once the work is over.
    void stopCompresssion();

signals:
    void compression_address(QString address, QVariant value);

private:
    QString compress(bool onCallerThread);
    QImage scaledPicture(const QImage &decoded, const QSize &box) const;
    bool stopped() const { return m_stop->load(); }

    QString m_source;
    QVariant m_value;
    qint64 m_limit = 153600;
    QString m_target;
    double m_divisor = 4.0;
    // Shared so that a stop request never has to reach into a worker that
    // another thread may be deleting.
    std::shared_ptr<std::atomic_bool> m_stop = std::make_shared<std::atomic_bool>(false);
};
