/*
 * Makes small PDF files in a temporary folder, opens them in PDFFileToolWidget and checks what the
 * widget then holds: its page labels, messages, zoom and print button. Pages are found as child
 * labels by object name, so those names are part of what the tests rely on. Printing runs without
 * a real dialog or printer: a replaceable question sets the QPrinter to write a PDF, and that file
 * is opened in a second viewer to count its pages. The question is static, so a test that sets it
 * has to clear it again.
 */
#include "widgets/media/PDFFileToolWidget.h"
#include "../ScriptedAlerts.h"

#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// The PDF viewer with files made here: pages, zoom bounds, print button, and
// files Poppler refuses.
class TestPdfViewer : public QObject
{
    Q_OBJECT

private slots:
    void showsEveryPageAndZoomsInSteps();
    void refusedFilesShowAMessage_data();
    void refusedFilesShowAMessage();
    void zoomStepsStopAtTheBounds();
    void printsEveryPageOneImageAtATime();
    void cancelledPrintReportsNothing();
    void printsPastWhatTheViewShows();
    void failedPrintIsToldNotCounted();

private:
    // One folder serves all the tests and goes with the test object, so each test uses file names
    // of its own.
    QTemporaryDir dir;
};

// Covers the heap-made viewer that deletes itself on close, and the effect of the second
// constructor argument on the print button.
void TestPdfViewer::showsEveryPageAndZoomsInSteps()
{
    const QString path = dir.filePath(QStringLiteral("two.pdf"));
    {
        // The inner block matters: the PDF is complete only once the painter and then the writer
        // are destroyed, and the viewer must not read it before that.
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        painter.drawText(200, 200, QStringLiteral("第一页"));
        writer.newPage();
        painter.drawText(200, 200, QStringLiteral("第二页"));
    }
    auto *viewer = new PDFFileToolWidget(path, false);
    // Closing deletes the viewer, so only this guarded pointer may be looked at after close().
    QPointer<PDFFileToolWidget> alive(viewer);
    viewer->show();
    QVERIFY(viewer->isLoaded());
    QCOMPARE(viewer->pageCount(), 2);
    QCOMPARE(viewer->windowTitle(), QStringLiteral("PDF浏览"));
    QCOMPARE(viewer->findChildren<QLabel *>(QStringLiteral("pdfPage")).size(), 2);
    // The button exists even when printing is off; it is only not visible. Hence the check on
    // isVisible() and not on a null child.
    QVERIFY(!viewer->findChild<QPushButton *>(QStringLiteral("pushButton_print"))->isVisible());
    const int width = viewer->findChildren<QLabel *>(QStringLiteral("pdfPage")).first()->pixmap(Qt::ReturnByValue).width();
    // More steps than the range holds, so the zoom has to stop at the bound and not run past it.
    for (int i = 0; i < 20; ++i)
        viewer->big_show();
    QCOMPARE(viewer->zoom(), PDFFileToolWidget::maxZoom);
    // The top zoom is 3.5, so a page 595 pixels wide grows to about 2082; asking for more than 3 ×
    // 595 = 1785 leaves room for rounding.
    QVERIFY(viewer->findChildren<QLabel *>(QStringLiteral("pdfPage")).first()->pixmap(Qt::ReturnByValue).width() > 3 * width);
    QCOMPARE(viewer->findChildren<QLabel *>(QStringLiteral("pdfPage")).size(), 2);
    for (int i = 0; i < 20; ++i)
        viewer->small_show();
    QCOMPARE(viewer->zoom(), PDFFileToolWidget::minZoom);
    viewer->close();
    // The deletion may come only with a later turn of the event loop, which QTRY_VERIFY keeps
    // running while it waits.
    QTRY_VERIFY(!alive);

    // This viewer lives on the stack and must not be closed here, since closing deletes the
    // widget.
    PDFFileToolWidget printable(path, true);
    printable.show();
    QVERIFY(printable.findChild<QPushButton *>(QStringLiteral("pushButton_print"))->isVisible());
}

void TestPdfViewer::refusedFilesShowAMessage_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not a pdf") << QByteArray("<html>not a pdf</html>");
    QTest::newRow("cut header") << QByteArray("%PDF-1.4\n1 0 obj <<");
    QTest::newRow("empty") << QByteArray();
}

void TestPdfViewer::refusedFilesShowAMessage()
{
    QFETCH(QByteArray, content);
    const QString path = dir.filePath(QStringLiteral("bad.pdf"));
    QFile file(path);
    // All rows write the same path, so the bytes of the row before have to be dropped.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    // The content must be on disk before the viewer opens the file.
    file.close();
    PDFFileToolWidget viewer(path, false);
    viewer.show();
    // Either outcome counts as refused: the file does not load at all, or it loads without a page.
    QVERIFY(!viewer.isLoaded() || viewer.pageCount() == 0);
    QVERIFY(viewer.findChildren<QLabel *>(QStringLiteral("pdfPage")).isEmpty());
    auto *message = viewer.findChild<QLabel *>(QStringLiteral("pdfMessage"));
    QVERIFY(message && message->isVisible());
    QVERIFY(message->text().contains(QStringLiteral("无法打开")));
    viewer.big_show();   // nothing to draw, nothing breaks
    QVERIFY(message->isVisible());
}

namespace {

// Writes a PDF with the given number of pages, each with its number as text, and returns the path
// so that the call can stand inside a viewer's constructor. The file is complete on return,
// because the painter and the writer end with the function.
QString writePages(const QString &path, int pages, const QPageSize &size = QPageSize(QPageSize::A4))
{
    QPdfWriter writer(path);
    writer.setPageSize(size);
    // At 72 dpi one painter unit is one point, so the text position does not depend on the
    // writer's default resolution.
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int i = 0; i < pages; ++i) {
        // The painter starts on a first page of its own, so three pages need two newPage() calls;
        // one more would leave an empty page.
        if (i > 0)
            writer.newPage();
        painter.drawText(100, 100, QStringLiteral("第%1页").arg(i + 1));
    }
    return path;
}

// Presses 打印 with the print dialog answered by a PDF file; how often
// printSuccess came.
int printThroughDialog(PDFFileToolWidget &viewer, const QString &file, int *asked = nullptr)
{
    // Returning true stands for the user accepting the dialog, false for cancelling it.
    PDFFileToolWidget::setPrinterQuestion([&](QPrinter *printer, QWidget *) {
        if (asked)
            ++*asked;
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file);
        return true;
    });
    // The count is read straight after printPdf() with no wait, so this relies on the signal
    // coming before that call returns.
    QSignalSpy printedSpy(&viewer, &PDFFileToolWidget::printSuccess);
    viewer.printPdf();
    // The question outlives this call but refers to its arguments, so it must be cleared before
    // returning.
    PDFFileToolWidget::setPrinterQuestion({});
    return printedSpy.count();
}

} // namespace

void TestPdfViewer::zoomStepsStopAtTheBounds()
{
    PDFFileToolWidget viewer(writePages(dir.filePath(QStringLiteral("zoom.pdf")), 1), false);
    QCOMPARE(viewer.zoom(), 1.0);
    // An A4 page is 595 × 842 points, one pixel per point at zoom 1.
    const QPixmap page = viewer.findChildren<QLabel *>(QStringLiteral("pdfPage")).first()->pixmap(Qt::ReturnByValue);
    QVERIFY(qAbs(page.width() - 595) <= 1 && qAbs(page.height() - 842) <= 1);
    // Ten steps of 0.25 lead from 1.0 to 3.5, and twelve lead back down by 3.0 to 0.5. The extra
    // step in between must change nothing.
    for (int i = 0; i < 10; ++i)
        viewer.big_show();
    QCOMPARE(viewer.zoom(), 3.5);
    viewer.big_show();
    QCOMPARE(viewer.zoom(), 3.5);
    for (int i = 0; i < 12; ++i)
        viewer.small_show();
    QCOMPARE(viewer.zoom(), 0.5);
}

void TestPdfViewer::printsEveryPageOneImageAtATime()
{
    const QString source = writePages(dir.filePath(QStringLiteral("forty.pdf")), 40);
    PDFFileToolWidget viewer(source, true);
    QCOMPARE(viewer.pageCount(), 40);
    // A page prints from an image at 360 dpi: 5 pixels per point.
    const QImage first = viewer.printImage(0);
    QVERIFY(qAbs(first.width() - 2975) <= 5 && qAbs(first.height() - 4210) <= 5);
    // Pages count from 0, so 39 is the last one and 40 gives a null image.
    QVERIFY(viewer.printImage(40).isNull());

    const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
    int asked = 0;
    // One signal for the whole job of 40 pages, not one for each page.
    QCOMPARE(printThroughDialog(viewer, printed, &asked), 1);
    QCOMPARE(asked, 1);
    PDFFileToolWidget result(printed, false);
    QCOMPARE(result.pageCount(), 40);
    QVERIFY(viewer.findChild<QPushButton *>(QStringLiteral("pushButton_print"))->isEnabled());

    // One page prints as one page, without an empty one after it.
    const QString single = dir.filePath(QStringLiteral("single_printed.pdf"));
    PDFFileToolWidget one(writePages(dir.filePath(QStringLiteral("single.pdf")), 1), true);
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(single);
    QCOMPARE(one.printTo(&printer), 1);
    // The printer object is still alive here, so printTo() itself must have ended the job for this
    // file to be readable.
    QCOMPARE(PDFFileToolWidget(single, false).pageCount(), 1);
}

void TestPdfViewer::cancelledPrintReportsNothing()
{
    PDFFileToolWidget viewer(writePages(dir.filePath(QStringLiteral("cancel.pdf")), 2), true);
    PDFFileToolWidget::setPrinterQuestion([](QPrinter *, QWidget *) { return false; });
    QSignalSpy printedSpy(&viewer, &PDFFileToolWidget::printSuccess);
    viewer.printPdf();
    PDFFileToolWidget::setPrinterQuestion({});
    QCOMPARE(printedSpy.count(), 0);
    QVERIFY(viewer.findChild<QPushButton *>(QStringLiteral("pushButton_print"))->isEnabled());

    // A file that cannot be shown prints nothing and keeps the button off.
    const QString bad = dir.filePath(QStringLiteral("bad_print.pdf"));
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a pdf");
    file.close();
    PDFFileToolWidget broken(bad, true);
    int asked = 0;
    // This question would accept, so a count of 0 shows that the viewer never asked, not that the
    // user cancelled.
    PDFFileToolWidget::setPrinterQuestion([&asked](QPrinter *, QWidget *) { ++asked; return true; });
    broken.printPdf();
    PDFFileToolWidget::setPrinterQuestion({});
    QCOMPARE(asked, 0);
    QVERIFY(!broken.findChild<QPushButton *>(QStringLiteral("pushButton_print"))->isEnabled());
}

// A file longer than the view holds: the view shows its first pages and
// says how many there are; the print holds every page, and only then counts.
void TestPdfViewer::printsPastWhatTheViewShows()
{
    const int pages = PDFFileToolWidget::maxShownPages + 1;
    // Small pages keep the 360 dpi images and the test quick.
    const QString source = writePages(dir.filePath(QStringLiteral("long.pdf")), pages,
                                      QPageSize(QSizeF(120, 160), QPageSize::Point));
    PDFFileToolWidget viewer(source, true);
    // pageCount() tells the pages of the file, not the labels drawn, which stop at maxShownPages.
    QCOMPARE(viewer.pageCount(), pages);

    const QString printed = dir.filePath(QStringLiteral("long_printed.pdf"));
    QCOMPARE(printThroughDialog(viewer, printed), 1);
    PDFFileToolWidget result(printed, false);
    QCOMPARE(result.pageCount(), pages);

    QCOMPARE(viewer.findChildren<QLabel *>(QStringLiteral("pdfPage")).size(), PDFFileToolWidget::maxShownPages);
    auto *note = viewer.findChild<QLabel *>(QStringLiteral("pageNote"));
    QVERIFY(note);
    // The numbers are written out for a limit of 300, so a change of maxShownPages has to be
    // followed here.
    QCOMPARE(note->text(), QStringLiteral("共301页，显示前300页，打印时打印全部301页"));
    PDFFileToolWidget two(writePages(dir.filePath(QStringLiteral("note.pdf")), 2), false);
    QCOMPARE(two.findChild<QLabel *>(QStringLiteral("pageNote"))->text(), QStringLiteral("共2页"));

    // Large pages fill the view's pictures sooner: it shows fewer, and says so.
    PDFFileToolWidget large(writePages(dir.filePath(QStringLiteral("large.pdf")), 25, QPageSize(QPageSize::A0)), false);
    const int shown = large.findChildren<QLabel *>(QStringLiteral("pdfPage")).size();
    QVERIFY2(shown > 0 && shown < 25, qPrintable(QString::number(shown)));
    QCOMPARE(large.findChild<QLabel *>(QStringLiteral("pageNote"))->text(),
             QStringLiteral("共25页，显示前%1页，打印时打印全部25页").arg(shown));
}

// A printer that cannot take the job: the user is told, and no print is
// counted.
void TestPdfViewer::failedPrintIsToldNotCounted()
{
    // Has to be in place before the print, as the message comes up during it.
    ScriptedAlerts alerts;
    PDFFileToolWidget viewer(writePages(dir.filePath(QStringLiteral("refused.pdf")), 2), true);
    // The dialog is accepted here, but the folder does not exist and the output cannot be opened:
    // a failure, not a cancel.
    QCOMPARE(printThroughDialog(viewer, dir.filePath(QStringLiteral("no such folder/out.pdf"))), 0);
    QVERIFY(alerts.boxWith(QStringLiteral("打印失败：打印机未能完成打印，请检查打印机后重试。")));
    QVERIFY(viewer.findChild<QPushButton *>(QStringLiteral("pushButton_print"))->isEnabled());
}

QTEST_MAIN(TestPdfViewer)
#include "tst_pdfviewer.moc"
