#pragma once

#include "core/RecordId.h"

#include <QDialog>
#include <QPointer>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>

class QLineEdit;
class QPagedPaintDevice;
class QPainter;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;
class QTextDocument;
class QWidget;
class QGridLayout;

// The print preview of one e-contract document, and the page painting that
// the preview, the direct print, the PDF export and the PDF thread share:
// the text, a tiled text watermark (ordinary documents) or the client firm's
// header and picture watermark, the seal on its page, and the footer
// "第n页/共m页" with the print date.
class CustomPrintDialog : public QDialog
{
    Q_OBJECT
public:
    struct ZhangData
    {
        int page = 0;
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        QString photo;
        QString key;
    };

    // What the painting needs, as plain values (no widget), so it may run on
    // the PDF thread too.
    struct PageSettings
    {
        int kind = 0;           // 0 ordinary, 1 client firm, 2 client-firm template 12
        QString waterText;
        ZhangData seal;         // used when page > 0 and photo is set
        double screenDpi = 96;  // logical vertical dpi of the screen
        QString slogan;         // the client firm's slogan line (kind 1)
        int fromPage = 0;       // the printer's page range; 0, 0 for all
        int toPage = 0;
        // Copies the painting makes itself, for a device that makes none of
        // its own (a PDF file): collated, each copy whole in turn (1 2 3 1 2
        // 3), else each page as often as there are copies (1 1 2 2 3 3).
        int copies = 1;
        bool collate = true;
        // Asked before each page; true ends the painting early (the build
        // on the PDF thread is being cancelled).
        std::function<bool()> stopRequested;
    };

    explicit CustomPrintDialog(int kind, QWidget *parent = nullptr);
    ~CustomPrintDialog() override;

    void setZhangData(const ZhangData &data);
    void setWaterText(const QString &text);
    void setPrintCountData(RecordId contractId, RecordId templateId);
    // Runs counted once the server has counted a print, as long as context
    // lives: unlike jiShuSuccess it also arrives when the dialog has closed
    // before the answer did.
    void whenCounted(QObject *context, const std::function<void()> &counted);
    void hidePrintButton();
    void initPreview(QTextDocument *doc);
    // Writes doc as a PDF to dir/name (name used as one file name inside
    // dir) and returns that path; exportSucceeded() tells whether a page was
    // painted into it.
    QString exportPdf(const QString &dir, const QString &name, QTextDocument *doc);
    bool exportSucceeded() const { return lastExportOk; }
    // The system print dialog on the printer, then the count and the print.
    void directPrint(QTextDocument *doc);

    QPrinter *printer() const { return m_printer; }
    PageSettings pageSettings() const;
    int kind() const { return documentKind; }

    // Prints doc page by page onto device; false when no painter could be
    // opened on it.
    static bool printTextDocument(QTextDocument *doc, QPagedPaintDevice *device, const PageSettings &settings);
    // The pages painted, in order, for the range from..to and the copies.
    static QList<int> pageOrder(int from, int to, int copies, bool collate);
    // Pages painted by printTextDocument in this process, on any thread: how
    // far a build went after it was asked to stop.
    static int paintedPageCount();
    static void paintPage(int pageCount, int index, QPainter *painter, QTextDocument *doc, const QRectF &body,
                          const QPointF &footerPos, const PageSettings &settings);
    static QImage makeWaterPixmap(const QString &text);
    static int pxFromPt(int pt, double screenDpi);

    // The client firm's artwork, drawn by the program.
    static QImage clientFirmLogo();
    static QImage clientFirmWatermark();

    // Asks the user for the printer's settings; the system print dialog
    // unless replaced (tests print to PDF files without asking).
    using PrinterQuestion = std::function<bool(QPrinter *, QWidget *)>;
    static void setPrinterQuestion(const PrinterQuestion &question);

signals:
    void closeWidget();
    void jiShuSuccess();

public slots:
    int getPxFromPt(int pt);
    void printDocument(QPrinter *printer);
    void printClick();
    void showRealSize();
    void againSetWater();
    void againSetZhang();
    void printCount();

private:
    static bool askPrinter(QPrinter *printer, QWidget *parent);

    QPrintPreviewWidget *preview = nullptr;
    QPrinter *m_printer = nullptr;
    QTextDocument *document = nullptr;
    QString waterText;
    ZhangData seal;
    RecordId contractId;
    RecordId templateId;
    QPointer<QObject> countedContext;
    std::function<void()> countedAction;
    int documentKind = 0;
    bool lastExportOk = false;
    // True while a confirmed print paints: the preview's own rendering shows
    // the document once, whatever the copies.
    bool printing = false;

    QWidget *widget_btn = nullptr;
    QWidget *widget_water = nullptr;
    QWidget *widget_zhang = nullptr;
    QLineEdit *lineEdit = nullptr;
    QLineEdit *lineEdit_page = nullptr;
    QLineEdit *lineEdit_x = nullptr;
    QLineEdit *lineEdit_y = nullptr;
    QLineEdit *lineEdit_w = nullptr;
    QLineEdit *lineEdit_h = nullptr;
    QPushButton *pushButton_adjust = nullptr;
    QPushButton *pushButton_realSize = nullptr;
    QPushButton *pushButton_water = nullptr;
    QPushButton *pushButton_zhang = nullptr;
    QPushButton *pushButton_print = nullptr;
    QGridLayout *gridLayout_content = nullptr;
};

namespace eleseal {

// The seal of a document by its name: "zhang_buy", "zhang_sale",
// "zhang_material", or "" for no seal.
QString sealKeyForName(const QString &documentName);
// The settings key under which a seal placement is kept. The settings store
// is shared by every company signed in on this machine, so the placement is
// kept per company.
QString settingsKey(const QString &sealKey);
// The stored placement of a seal (an empty record when none is stored).
CustomPrintDialog::ZhangData readSeal(const QString &sealKey);
void writeSeal(const CustomPrintDialog::ZhangData &seal);

} // namespace eleseal
