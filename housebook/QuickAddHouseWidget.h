#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;

// The quick entry of listings: from a listing web page (page 1), from an
// outside listing service (2) or from an owner-data spreadsheet (3). The
// first two are not available in this program yet and say so; the third is
// the owner-data family's import page (apphost/MaterialPages.h), made the
// first time its tab opens, and reports each import it sent.
class QuickAddHouseWidget : public QWidget
{
    Q_OBJECT

public:
    // startPage 1 to 3; any other value opens page 1.
    QuickAddHouseWidget(QWidget *parent, int startPage);

    int currentPageNumber() const;

signals:
    void importSuccess(QString text);
    void importMaterialSuccess(QString text);
    void closeWidget();

public slots:
    void showPage(int page);

private:
    void ensureImportPage();

    QStackedWidget *pages = nullptr;
    QWidget *importPage = nullptr;
    QList<QPushButton *> pageButtons;
};
