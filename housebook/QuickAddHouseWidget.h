#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;

// The quick entry of listings: from a listing web page (page 1), from an
// outside listing service (2) or from an owner-data spreadsheet (3). None of
// the three is available in this program yet: each page says so, and the
// dialog never reports an import; it only closes.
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
    QStackedWidget *pages = nullptr;
    QList<QPushButton *> pageButtons;
};
