#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QPushButton;
class QVBoxLayout;

namespace Poppler {
class Document;
}

// A window that shows the pages of one PDF file, zoomed in steps of 0.25
// between 0.5 and 3.5, and prints every page when the caller allows. The
// files come from outside (contracts downloaded from the server): a file
// Poppler refuses or a locked one shows a message instead of pages, pages are
// rendered at a bounded size, the view shows at most maxShownPages pages
// (fewer when zoomed in) and says so beside the zoom, and printing renders one page image at a time (a
// page at 360 dpi is tens of megabytes).
class PDFFileToolWidget : public QWidget
{
    Q_OBJECT
public:
    PDFFileToolWidget(const QString &filePath, bool printable, QWidget *parent = nullptr);
    ~PDFFileToolWidget() override;

    bool isLoaded() const;
    int pageCount() const;
    double zoom() const { return scale; }

    static constexpr double minZoom = 0.5;
    static constexpr double maxZoom = 3.5;
    static constexpr double zoomStep = 0.25;

    // The most pages the view shows at once, and the most pixels they hold
    // in all (each page is a picture in memory: 300 A4 pages at 100%, some
    // 640 MB); past either it shows the first pages and says how many.
    static constexpr int maxShownPages = 300;
    static constexpr double maxShownPixels = 160e6;

    // Resolution of the print images.
    static constexpr double printDpi = 360.0;

    // The image of one page as it is printed; null for a page that cannot be had.
    QImage printImage(int page) const;
    // Prints every page onto printer, one image at a time, a new page between
    // them; returns the number of pages printed. 0 when the whole file could
    // not be printed: a page that does not render (then *failedPage names
    // it, from 1; else it is 0), a printer that refuses to start, a page or
    // the end. The job is then dropped where the printer allows it.
    int printTo(QPrinter *printer, int *failedPage = nullptr);

    // Asks the user for the printer's settings: the system print dialog
    // unless replaced (tests print to PDF files).
    using PrinterQuestion = std::function<bool(QPrinter *, QWidget *)>;
    static void setPrinterQuestion(const PrinterQuestion &question);

signals:
    // Every page was sent to a printer.
    void printSuccess();

public slots:
    void big_show();
    void small_show();
    // The print button: the system print dialog, then every page.
    void printPdf();

private:
    void renderPages();

    QString path;
    std::unique_ptr<Poppler::Document> document;
    double scale = 1.0;
    QLabel *zoomLabel = nullptr;
    QLabel *pageNote = nullptr;
    QLabel *message = nullptr;
    QWidget *pagesHost = nullptr;
    QVBoxLayout *pagesLayout = nullptr;
    QPushButton *printButton = nullptr;
};
