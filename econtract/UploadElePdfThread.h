#pragma once

#include "econtract/EleContractList_Model.h"

#include <QThread>
#include <QVariantMap>

// Builds the PDF of one document of a contract in the temporary cache, off
// the GUI thread, painted like the print preview, and reports its path.
// It touches no widget, pixmap or database: the print value map and the
// screen dpi are taken on the GUI thread before the start.
class UploadElePdfThread : public QThread
{
    Q_OBJECT
public:
    explicit UploadElePdfThread(QObject *parent = nullptr);

    void setData(const EleContractList_Model::ListData &record, const QVariantMap &templateMap,
                 const QVariantMap &printValueMap, int screenDpi,
                 const QHash<QString, QString> &cachedPictures = QHash<QString, QString>());

    // The file the run writes: cache/temporary/<name>_<contract number>.pdf,
    // the name made safe as one file name.
    QString outputPath() const;

signals:
    // Emitted once at the end: the path when the file was written, else an
    // empty path; then the record id and the template id.
    void pdfAddress(const QString &path, int ele_id, int file_id);

protected:
    void run() override;

private:
    EleContractList_Model::ListData record;
    QVariantMap templateMap;
    QVariantMap printValues;
    int dpi = 96;
    QHash<QString, QString> pictures;
};
