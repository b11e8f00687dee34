#pragma once

#include "econtract/EleContractList_Model.h"

#include <QThread>
#include <QVariantMap>

#include <atomic>

// Builds the PDF of one document of a contract in the temporary cache, off
// the GUI thread, painted like the print preview, and reports its path.
// It touches no widget, pixmap or database: the print value map and the
// screen dpi are taken on the GUI thread before the start.
//
// A build can be cancelled: it stops before the next page, removes its
// unfinished file and reports nothing. Builds still running when the
// application object goes are cancelled and waited for, so that no build
// paints with fonts and screens that are being torn down.
class UploadElePdfThread : public QThread
{
    Q_OBJECT
public:
    explicit UploadElePdfThread(QObject *parent = nullptr);
    ~UploadElePdfThread() override;

    void setData(const EleContractList_Model::ListData &record, const QVariantMap &templateMap,
                 const QVariantMap &printValueMap, int screenDpi,
                 const QHash<QString, QString> &cachedPictures = QHash<QString, QString>());

    // The file the run writes: cache/temporary/<name>_<contract number>.pdf,
    // the name made safe as one file name.
    QString outputPath() const;

    // Asks the build to stop; safe from any thread, also before start().
    void cancel() { stopping = true; }
    bool isCancelled() const { return stopping; }

    // Cancels every build of the process and waits for each (GUI thread).
    static void cancelAll();
    // Builds of the process whose thread is still running.
    static int runningCount();

signals:
    // Emitted once at the end: the path when the file was written, else an
    // empty path; then the contract's id and the document's.
    void pdfAddress(const QString &path, RecordId contract, RecordId document);

protected:
    void run() override;

private:
    EleContractList_Model::ListData record;
    QVariantMap templateMap;
    QVariantMap printValues;
    int dpi = 96;
    QHash<QString, QString> pictures;
    std::atomic_bool stopping{false};
};
