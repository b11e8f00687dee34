/*
 * Writes PDF files on the spot, opens them in PDFFileToolWidget and checks what it shows: one
 * pdfPage label per page, or a pdfMessage label for a file that cannot be opened. The child
 * widgets are found by object name, so renaming one breaks these tests.
 */
#include "widgets/PDFFileToolWidget.h"

#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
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

private:
    QTemporaryDir dir;
};

void TestPdfViewer::showsEveryPageAndZoomsInSteps()
{
    const QString path = dir.filePath(QStringLiteral("two.pdf"));
    {
        // The block ends the painter and then the writer, as locals go in reverse order, so the
        // file is complete before the viewer opens it.
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        painter.drawText(200, 200, QStringLiteral("第一页"));
        writer.newPage();
        painter.drawText(200, 200, QStringLiteral("第二页"));
    }
    // Made with new because closing the viewer deletes it, which the QPointer shows by turning
    // null. The viewers on the stack further on are never closed by hand for the same reason.
    auto *viewer = new PDFFileToolWidget(path, false);
    QPointer<PDFFileToolWidget> alive(viewer);
    viewer->show();
    QVERIFY(viewer->isLoaded());
    QCOMPARE(viewer->pageCount(), 2);
    QCOMPARE(viewer->windowTitle(), QStringLiteral("PDF浏览"));
    QCOMPARE(viewer->findChildren<QLabel *>(QStringLiteral("pdfPage")).size(), 2);
    QVERIFY(!viewer->findChild<QPushButton *>(QStringLiteral("printButton"))->isVisible());
    const int width = viewer->findChildren<QLabel *>(QStringLiteral("pdfPage")).first()->pixmap(Qt::ReturnByValue).width();
    // Twenty steps go past the bound, so the zoom has to stop exactly at maxZoom.
    for (int i = 0; i < 20; ++i)
        viewer->zoomIn();
    QCOMPARE(viewer->zoom(), PDFFileToolWidget::maxZoom);
    // The labels are fetched again instead of keeping pointers across the zoom.
    QVERIFY(viewer->findChildren<QLabel *>(QStringLiteral("pdfPage")).first()->pixmap(Qt::ReturnByValue).width() > 3 * width);
    QCOMPARE(viewer->findChildren<QLabel *>(QStringLiteral("pdfPage")).size(), 2);
    for (int i = 0; i < 20; ++i)
        viewer->zoomOut();
    QCOMPARE(viewer->zoom(), PDFFileToolWidget::minZoom);
    viewer->close();
    QTRY_VERIFY(!alive);

    PDFFileToolWidget printable(path, true);
    printable.show();
    QVERIFY(printable.findChild<QPushButton *>(QStringLiteral("printButton"))->isVisible());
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
    // The rows share one file name, so the old content has to be cut off; the empty row relies on
    // it.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    PDFFileToolWidget viewer(path, false);
    viewer.show();
    // A damaged file may be refused outright or open with no pages; either way the message must
    // show.
    QVERIFY(!viewer.isLoaded() || viewer.pageCount() == 0);
    QVERIFY(viewer.findChildren<QLabel *>(QStringLiteral("pdfPage")).isEmpty());
    auto *message = viewer.findChild<QLabel *>(QStringLiteral("pdfMessage"));
    QVERIFY(message && message->isVisible());
    QVERIFY(message->text().contains(QStringLiteral("无法打开")));
    viewer.zoomIn();   // nothing to draw, nothing breaks
    QVERIFY(message->isVisible());
}

QTEST_MAIN(TestPdfViewer)
#include "tst_pdfviewer.moc"
