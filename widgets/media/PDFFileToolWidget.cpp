/*
 * Shows the pages of a PDF as a scrolling column of pictures and prints the whole document. The
 * constructor builds the widgets, loads the document and calls renderPages(); each zoom step that
 * is taken changes scale and renders the view again from scratch. View and printing share only the
 * document: the view renders at 72 dpi times scale under page and pixel limits, while printing
 * takes its images from printImage() at printDpi. A null document is the one sign of a failed
 * load, and the methods that need pages test for it first.
 */
#include "widgets/media/PDFFileToolWidget.h"

#include "storage/BaseSqlObject.h"
#include "widgets/popups/AlertWidget.h"

#include <poppler-qt5.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The view keeps every page it shows as a picture: beyond so many pages, or
// so many pixels in all, it shows the first ones and says so, so that a file
// of thousands of pages or a zoom of 350% cannot make it allocate without
// limit. Printing holds one page at a time and prints them all.
constexpr int kMaxPages = PDFFileToolWidget::maxShownPages;
constexpr double kMaxShownPixels = PDFFileToolWidget::maxShownPixels;
// Longest side of a page picture in the view; a print image may have three times as much, 18000.
// An A4 page, 842 points long, reaches only 2947 pixels at 350%, so just unusually large pages are
// scaled down.
constexpr double kMaxPagePixels = 6000.0;

// One question shared by all viewers of the process. It is returned by reference so that
// setPrinterQuestion() can assign to it; while it is empty, printPdf() opens the system dialog.
PDFFileToolWidget::PrinterQuestion &viewerPrinterQuestion()
{
    static PDFFileToolWidget::PrinterQuestion question;
    return question;
}

} // namespace

PDFFileToolWidget::PDFFileToolWidget(const QString &filePath, bool printable, QWidget *parent)
    : QWidget(parent)
    , path(filePath)
{
    // The window deletes itself when closed, so it must be created with new, and a pointer to it
    // is invalid after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("PDF浏览"));
    {
        // The company's own logo where it has one.
        BaseSqlObject base;
        setWindowIcon(QIcon(base.getCompanyLogo()));
    }
    resize(900, 700);
    setStyleSheet(QStringLiteral("PDFFileToolWidget{background-color: rgb(240, 240, 240);}"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("widget"));
    bar->setFixedHeight(45);
    // The object name in the selector keeps the white background and bottom border on the bar
    // itself; a bare QWidget rule would also reach the buttons and labels in it.
    bar->setStyleSheet(QStringLiteral("QWidget#widget{background-color: white;border-bottom:1px solid rgb(221,221,221);}"
                                      "QPushButton{border:1px solid rgb(212,212,212);border-radius:3px;padding:2px 10px;"
                                      "font: 14px \"微软雅黑\";color: rgb(80,80,80);}"
                                      "QLabel{font: 14px \"微软雅黑\";color: rgb(80,80,80);}"));
    auto *row = new QHBoxLayout(bar);
    row->setSpacing(10);
    row->setContentsMargins(10, 0, 15, 0);
    auto *out = new QPushButton(QStringLiteral("缩小"), bar);
    out->setObjectName(QStringLiteral("pushButton_small"));
    auto *in = new QPushButton(QStringLiteral("放大"), bar);
    in->setObjectName(QStringLiteral("pushButton_big"));
    zoomLabel = new QLabel(bar);
    zoomLabel->setObjectName(QStringLiteral("zoomLabel"));
    pageNote = new QLabel(bar);
    pageNote->setObjectName(QStringLiteral("pageNote"));
    printButton = new QPushButton(QStringLiteral("打印"), bar);
    printButton->setObjectName(QStringLiteral("pushButton_print"));
    // The button is created in either case, so printPdf() can enable and disable it without a null
    // check.
    printButton->setVisible(printable);
    for (QPushButton *button : {out, in, printButton}) {
        button->setMaximumHeight(35);
        button->setCursor(Qt::PointingHandCursor);
    }
    row->addWidget(out);
    row->addWidget(zoomLabel);
    row->addWidget(in);
    row->addSpacing(10);
    row->addWidget(pageNote);
    row->addStretch();
    row->addWidget(printButton);
    column->addWidget(bar);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{border:0px;}"));
    pagesHost = new QWidget(scroll);
    pagesHost->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    pagesLayout = new QVBoxLayout(pagesHost);
    pagesLayout->setContentsMargins(20, 20, 20, 20);
    pagesLayout->setSpacing(15);
    pagesLayout->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll->setWidget(pagesHost);
    column->addWidget(scroll, 1);

    // A child of pagesHost from the start, but it enters the layout only when renderPages() has no
    // page to show. Its object name must differ from "pdfPage", or the cleanup there would delete
    // it.
    message = new QLabel(pagesHost);
    message->setObjectName(QStringLiteral("pdfMessage"));
    message->setStyleSheet(QStringLiteral("font: 14px \"微软雅黑\";color: rgb(120,120,120);"));
    message->hide();

    connect(in, &QPushButton::clicked, this, &PDFFileToolWidget::big_show);
    connect(out, &QPushButton::clicked, this, &PDFFileToolWidget::small_show);
    connect(printButton, &QPushButton::clicked, this, &PDFFileToolWidget::printPdf);

    // load() returns a pointer the caller owns, or null when the file cannot be opened.
    document.reset(Poppler::Document::load(filePath));
    // A document that needs a password still loads as an object. Dropping it makes isLoaded()
    // false and pageCount() 0, so it takes the same path as a broken file.
    if (document && document->isLocked())
        document.reset();
    if (document) {
        document->setRenderHint(Poppler::Document::Antialiasing);
        document->setRenderHint(Poppler::Document::TextAntialiasing);
    }
    // Comes last because it needs the labels, the layout and the document with its render hints
    // already set.
    renderPages();
}

// Defined here, where Poppler::Document is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
PDFFileToolWidget::~PDFFileToolWidget() = default;

bool PDFFileToolWidget::isLoaded() const
{
    return document != nullptr;
}

int PDFFileToolWidget::pageCount() const
{
    return document ? document->numPages() : 0;
}

void PDFFileToolWidget::big_show()
{
    // The small margin lets the step onto the limit itself pass despite rounding: from 3.25 the
    // sum is 3.5 and is taken, from 3.5 it would be 3.75 and nothing is rendered.
    if (scale + zoomStep > maxZoom + 1e-9)
        return;
    scale += zoomStep;
    renderPages();
}

void PDFFileToolWidget::small_show()
{
    if (scale - zoomStep < minZoom - 1e-9)
        return;
    scale -= zoomStep;
    renderPages();
}

void PDFFileToolWidget::renderPages()
{
    zoomLabel->setText(QStringLiteral("%1%").arg(qRound(scale * 100)));
    // Old pages are found by object name, so every page label must carry it. They are deleted at
    // once rather than later, which frees their pictures before the new ones are made.
    const auto old = pagesHost->findChildren<QLabel *>(QStringLiteral("pdfPage"));
    for (QLabel *page : old)
        delete page;
    if (!document || document->numPages() <= 0) {
        message->setText(QStringLiteral("该文件无法打开，可能已损坏或不是PDF文件。"));
        message->show();
        pagesLayout->addWidget(message);
        return;
    }
    message->hide();
    const int pages = qMin(document->numPages(), kMaxPages);
    double pixels = 0;
    int shown = 0;
    // shown is the page index in the loop and the number of pages covered after it, which the note
    // below reports.
    for (; shown < pages; ++shown) {
        std::unique_ptr<Poppler::Page> page(document->page(shown));
        if (!page)
            continue;
        const QSizeF points = page->pageSizeF();
        // PDF sizes are in points, 72 to the inch, so at 100% one point is one pixel and A4 is
        // about 595 x 842.
        double dpi = 72.0 * scale;
        const double longest = qMax(points.width(), points.height()) / 72.0 * dpi;
        // A page 7200 points long at 100% would be 7200 pixels; dpi drops from 72 to 60 and the
        // side becomes 6000.
        if (longest > kMaxPagePixels)
            dpi *= kMaxPagePixels / longest;
        // Computed from the reduced dpi and before rendering, so the limit is checked before any
        // memory is taken. A4 at 200% is about 2 million pixels, so 79 such pages fit.
        const double area = points.width() * points.height() * (dpi / 72.0) * (dpi / 72.0);
        if (shown > 0 && pixels + area > kMaxShownPixels)
            break;
        pixels += area;
        const QImage image = page->renderToImage(dpi, dpi);
        auto *label = new QLabel(pagesHost);
        label->setObjectName(QStringLiteral("pdfPage"));
        label->setStyleSheet(QStringLiteral("background-color: white;border:1px solid rgb(221,221,221);"));
        // A page that fails to render keeps an empty framed label, so the failure does not end the
        // loop.
        if (!image.isNull())
            label->setPixmap(QPixmap::fromImage(image));
        pagesLayout->addWidget(label);
    }
    pageNote->setText(shown < document->numPages()
                          ? QStringLiteral("共%1页，显示前%2页，打印时打印全部%1页").arg(document->numPages()).arg(shown)
                          : QStringLiteral("共%1页").arg(document->numPages()));
}

void PDFFileToolWidget::setPrinterQuestion(const PrinterQuestion &question)
{
    viewerPrinterQuestion() = question;
}

QImage PDFFileToolWidget::printImage(int index) const
{
    if (!document || index < 0 || index >= document->numPages())
        return {};
    std::unique_ptr<Poppler::Page> page(document->page(index));
    if (!page)
        return {};
    const QSizeF points = page->pageSizeF();
    // An A4 page gives 4210 pixels on its long side. The limit of 18000 is met at 50 inches; a
    // page of 100 inches is rendered at 180 dpi instead of 360.
    double dpi = printDpi;
    // A hostile page size must not make one image unbounded.
    const double longest = qMax(points.width(), points.height()) / 72.0 * dpi;
    if (longest > 3 * kMaxPagePixels)
        dpi *= 3 * kMaxPagePixels / longest;
    return page->renderToImage(dpi, dpi);
}

int PDFFileToolWidget::printTo(QPrinter *printer, int *failedPage)
{
    if (failedPage)
        *failedPage = 0;
    if (!document || !printer || document->numPages() <= 0)
        return 0;
    QPainter painter;
    const int pages = document->numPages();
    // The image is made before the printer is touched, so a document whose first page fails never
    // starts a job.
    for (int i = 0; i < pages; ++i) {
        // One page image alive at a time.
        const QImage image = printImage(i);
        // Set only when the page itself failed. A printer that refuses leaves it 0, and printPdf()
        // chooses its warning by that.
        if (image.isNull() && failedPage)
            *failedPage = i + 1;
        // begin() already opens the first sheet, so newPage() is called only from the second on:
        // three pages take one begin() and two newPage() calls.
        if (image.isNull() || (i == 0 ? !painter.begin(printer) : !printer->newPage())) {
            // Part of the document is no print of it: the job is dropped
            // where the printer can drop it, and never told as printed.
            if (painter.isActive()) {
                // Abort has to come before end(), which would otherwise finish the job normally.
                printer->abort();
                painter.end();
            }
            return 0;
        }
        const QRect viewport = painter.viewport();
        // Largest size with the image's proportions that fits the sheet: 3000 x 4000 on a viewport
        // of 900 x 1000 becomes 750 x 1000, placed at the left edge.
        const QSize fitted = image.size().scaled(viewport.size(), Qt::KeepAspectRatio);
        // Without save and restore the next page would read the narrowed viewport as its sheet and
        // shrink further.
        painter.save();
        painter.setViewport(viewport.x(), viewport.y(), fitted.width(), fitted.height());
        painter.setWindow(image.rect());
        painter.drawImage(0, 0, image);
        painter.restore();
    }
    // Some printer errors show only when the job is closed, so success is reported after both
    // checks.
    if (!painter.end() || printer->printerState() == QPrinter::Error)
        return 0;
    return pages;
}

void PDFFileToolWidget::printPdf()
{
    printButton->setEnabled(false);
    if (!document || document->numPages() <= 0)
        return;
    QPrinter printer(QPrinter::ScreenResolution);
    bool accepted = false;
    if (viewerPrinterQuestion()) {
        // The replacement sets up the printer and returns whether to go on; false is treated like
        // a cancelled dialog, with neither signal nor warning.
        accepted = viewerPrinterQuestion()(&printer, this);
    } else {
        QPrintDialog dialog(&printer, this);
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (accepted) {
        int failedPage = 0;
        if (printTo(&printer, &failedPage) > 0)
            emit printSuccess();
        else if (failedPage > 0)
            showWarning(QStringLiteral("打印未完成：第%1页无法生成，打印已停止。").arg(failedPage));
        else
            showWarning(QStringLiteral("打印失败：打印机未能完成打印，请检查打印机后重试。"));
    }
    printButton->setEnabled(true);
}
