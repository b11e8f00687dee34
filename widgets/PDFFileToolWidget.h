#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace Poppler {
class Document;
}

// A window that shows every page of one PDF file, zoomed in steps of 0.25
// between 0.5 and 3.5. The files come from outside (contracts downloaded
// from the server): a file Poppler refuses shows a message instead of pages,
// and pages are rendered at a bounded size.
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

signals:
    // The print button was pressed (shown only for printable files).
    void printRequested(const QString &filePath);

public slots:
    void zoomIn();
    void zoomOut();

private:
    void renderPages();

    QString path;
    std::unique_ptr<Poppler::Document> document;
    double scale = 1.0;
    QLabel *zoomLabel = nullptr;
    QLabel *message = nullptr;
    QWidget *pagesHost = nullptr;
    QVBoxLayout *pagesLayout = nullptr;
    QPushButton *printButton = nullptr;
};
