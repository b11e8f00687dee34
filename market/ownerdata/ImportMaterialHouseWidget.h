#pragma once

#include "core/RecordId.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class ImportMaterialHouseWidget;
class ImportMaterialHouseHistoryListView;
}

class QProgressIndicator;

// One earlier import batch: its text and its view range, which the user
// changes in place.
class ImportMaterialHouseHistoryListView : public QWidget
{
    Q_OBJECT

public:
    explicit ImportMaterialHouseHistoryListView(QWidget *parent = nullptr);
    ~ImportMaterialHouseHistoryListView() override;

    void setData(const QString &text, int fanwei);
    QString text() const;
    int range() const;

signals:
    void changeToState(int state);

public slots:
    void clickCombobox(int index);

private:
    std::unique_ptr<Ui::ImportMaterialHouseHistoryListView> ui;
};

// The quick entry's spreadsheet import of owner data records: a workbook
// (.xls or .xlsx) is read on a worker thread of its own and its accepted rows
// go to the server as one batch with the chosen view range; the second tab
// lists the earlier batches, each with its range.
class ImportMaterialHouseWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ImportMaterialHouseWidget(QWidget *parent = nullptr);
    ~ImportMaterialHouseWidget() override;

    // The chosen workbook, as the file dialog sets it.
    void setFilePath(const QString &path);
    QString filePath() const { return excelPath; }
    QList<QVariantMap> batches() const { return batchList; }
    // What the last run must still tell the user after its batch was taken
    // (rows whose unit was no number, rows left out for a refused cell);
    // empty when nothing.
    QString importNote() const { return note; }
    // The address behind the model link: the setting "ownerdata_model_url",
    // else the model workbook on this server's pages.
    static QString modelAddress();

signals:
    void importHouseSuccess();

public slots:
    void downloadModelExcel(const QString &link);
    void choosePath();
    void importHouse();
    void getExcelData(const QString &json);
    void getExcelDataError(const QString &text);
    void downloadHistory();
    void dealHistoryListData(const QJsonValue &value);
    void loadHistoryList();
    void changeNewState(RecordId id, int state);

private:
    // Sends batch id's new view range from sender (its row, or the page).
    static void sendRange(QWidget *sender, RecordId id, int state);
    // The same from a history row; a pick made while one is out follows it.
    static void sendRowRange(ImportMaterialHouseHistoryListView *row, RecordId id, int state);
    void setCurrentTab(int tab);
    void postBatch(const QByteArray &body, int rowCount);
    void nameTextUnits(const QList<int> &rows);
    void nameRefusedCells(const QStringList &cells);

    std::unique_ptr<Ui::ImportMaterialHouseWidget> ui;
    QString excelPath;
    QPointer<QProgressIndicator> busy;
    QList<QVariantMap> batchList;
    QString note;
    QByteArray pendingBody;
    int pendingCount = 0;
    bool importing = false;
};
