#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

// The accepted rows of one read as plain records: numbers as numbers and
// texts as UTF-8 pieces of one shared store, so that a sheet of many thousand
// rows costs no allocation per row or cell. json() writes the batch's text
// straight from them, each row an object with its keys in order.
struct OwnerDataRows
{
    struct Piece
    {
        int begin = 0;
        int size = 0;
    };
    // The text fields; contacts holds the contacts' own JSON text.
    enum Text { Name, BuildingNo, RoomNo, District, Area, Address, Renovation, Property, HouseType, Remark, Contacts,
                TextCount };
    struct Record
    {
        Piece texts[TextCount];
        int unitNo = 0;
        int room = 0, hall = 0, huxingwei = 0, floors = 0, allfloors = 0;
        double builtuparea = 0, price = 0;
    };

    QByteArray store;
    QVector<Record> records;

    int size() const { return records.size(); }
    bool isEmpty() const { return records.isEmpty(); }
    // The compact JSON array ("[]" for none).
    QByteArray json() const;
};

// Reads an owner data workbook on the worker thread it is moved to and hands
// the accepted rows back as one compact JSON array text.
//
// Layout: rows 1-3 are headings, records start in row 4; column A is not
// read; columns B..U hold the twenty fields; later columns are ignored. A row
// is taken only when its phone cell is neither empty nor "0".
//
// Every run ends with exactly one excelData(), after its errorTxt()s; a
// failure carries "[]". Rows are kept only once accepted, and a file that
// turns out damaged part-way gives none of them: an import is all or nothing.
class ImportExcelDataObjecet : public QObject
{
    Q_OBJECT
public:
    explicit ImportExcelDataObjecet(QObject *parent = nullptr);

    static QString pathErrorText();     // "无法读取Excel表数据，请检查文件路径是否正确！"
    static QString formatErrorText();   // "无法读取Excel表数据，请检查Excel表格式是否正确！"
    static QString noDataText();        // "Excel没有数据，请填充数据至Excel表中！"

public slots:
    void setExcelPath(QString path);
    // The batch the accepted rows go to the server in: with a file name set,
    // a run that accepts rows also hands over the whole zb/exceladd body,
    // made here on the worker, so that the page never encodes a large sheet
    // on the GUI thread.
    void setBatch(QString fileName, int fangwei);
    // One whole read of the stored path; ends with excelData().
    void startGetData();
    // Reads the workbook at path and returns its accepted rows (none after a
    // failure, which it reports through errorTxt); never emits excelData().
    OwnerDataRows excel_import(QString path);

signals:
    void excelData(QString json);
    void errorTxt(QString text);
    // Accepted rows whose unit cell held a text that is not a number: they
    // are imported with unit "0", and the page names them so that nobody
    // takes that "0" for what the sheet said. Sheet row numbers, ascending;
    // sent before excelData(), only when rows are imported.
    void unitNotNumberRows(QList<int> rows);
    // Cells the entry form would refuse (an area or a price that is no
    // number, negative, or of more than six whole digits), each as
    // "第7行P列（价格）" in sheet order: their rows are not imported. Sent
    // before excelData(), in place of the no-data message when no row is
    // left.
    void refusedCells(QStringList cells);
    // The zb/exceladd body of the accepted rows and their number; sent
    // before excelData(), only when rows were accepted and a batch was set.
    void batchBody(QByteArray body, int rowCount);

private:
    QString excelPath;
    QString batchName;
    int batchRange = 0;
};
