#pragma once

#include "econtract/EleContractList_Model.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class CustomPrintDialog;
class ScrollListWidget;
class UploadElePdfThread;

// The print chooser of one e-contract: the documents of its print box, one
// row each with copies and the buttons preview, print and download. Without
// a window (PDF mode) it builds the PDF of every document off the GUI thread
// and uploads each, then releases itself.
class EleChoosePrintContractTypeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit EleChoosePrintContractTypeWidget(QWidget *parent = nullptr);
    ~EleChoosePrintContractTypeWidget() override;

    void setPrintFlags(bool mayPrint, bool mayDownload);
    void setContractListData(const EleContractList_Model::ListData &record);
    // PDF mode: build and upload the PDF of every document.
    void setContractData(const EleContractList_Model::ListData &record);

    QList<QVariantMap> documents() const { return documentList; }
    ScrollListWidget *listWidget() const { return customListWidget; }

    static bool isClientFirmDocument(const QVariantMap &document);
    static int documentKind(const QVariantMap &document);
    // An address from the server as a web address: blanks removed, and the
    // server root's scheme put in front when it has none.
    static QString webAddress(const QString &address);

    // PDF builds that run at once; the others wait for a free place.
    static constexpr int maxParallelPdfBuilds = 2;

    // Replaceable for tests and for hosts that place the dialogs themselves.
    using FolderQuestion = std::function<QString(QWidget *parent)>;
    using PreviewShower = std::function<void(CustomPrintDialog *dialog)>;
    static void setFolderQuestion(const FolderQuestion &question);
    static void setPreviewShower(const PreviewShower &shower);

signals:
    void closeWidget();
    // PDF mode: every build has ended and every upload was answered; the
    // names of documents whose PDF could not be built or sent.
    void pdfUploadsFinished(const QStringList &failed);

public slots:
    QVariantMap addOtherPrintValue(const EleContractList_Model::ListData &record, const QVariantMap &document);

    void downloadEleTemplateList();
    void choosePrintIndex(const QJsonValue &value);
    void showListView();
    void printIndex(int index, int copyCount);
    void watchIndex(int index, int copyCount);
    void startPrint(const QVariantMap &map, const QString &html, const QVariantMap &printMap, int copyCount = 1);
    void directPrint(const QVariantMap &map, const QString &html, const QVariantMap &printMap, int copyCount = 1);
    void createPdf();
    void uploadPdfFile(const QString &path, RecordId contract, RecordId document);
    void downloadPdf(int index);
    QString createPDFFile(const QString &dir, const QString &filename, const QVariantMap &dataMap);
    void downloadElePdfFile(const QString &dir, const QString &pdf);
    void watchPdf(int index, const QString &path, bool canPrint);
    void printCount(int index);
    void againOpenPrint(int index);

private:
    bool validIndex(int index) const { return index >= 0 && index < documentList.size(); }
    void prepareDialog(CustomPrintDialog *dialog, const QVariantMap &document, const QVariantMap &printMap,
                       bool forPrint, int copyCount);
    // Runs then once the web pictures of html are in the picture cache, the
    // busy cover shown while they are fetched; one that cannot be fetched is
    // told, and the documents leave its space empty.
    void withPicturesOf(const QString &html, const std::function<void()> &then);
    void printWithPictures(int index, int copyCount);
    void startNextPdfBuilds();
    void pdfBuildEnded(const QString &path, RecordId contract, RecordId document, const QString &name);
    void finishPdfModeIfDone();

    EleContractList_Model::ListData record;
    QList<QVariantMap> documentList;
    bool pdfMode = false;
    bool printAllowed = true;
    bool downloadAllowed = true;
    ScrollListWidget *customListWidget = nullptr;

    // PDF mode bookkeeping.
    QList<int> pendingBuilds;
    int runningBuilds = 0;
    int pendingUploads = 0;
    QStringList failedDocuments;
    bool pdfModeDone = false;
};
