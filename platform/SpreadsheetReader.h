#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>
#include <QVector>

#include <functional>

// Reads the first worksheet of a workbook, .xls (BIFF, through FreeXL) or
// .xlsx (our own reading of the zip and its XML), and hands its cells over
// row by row. The format is told by the file's first bytes, not its name.
// The .xlsx sheet is streamed: only the row being handed over and the shared
// strings are held, so a large sheet costs what its caller keeps.
//
//   SpreadsheetReader reader(path);
//   if (reader.open() == SpreadsheetReader::Opened)
//       reader.readFirstSheet(21, [&](int row, const QVector<QVariant> &cells) { ...; return true; });
class SpreadsheetReader
{
public:
    enum OpenResult {
        Opened,
        CannotOpen,   // missing, unreadable, not a regular file
        NotWorkbook,  // empty, another kind of file, encrypted or damaged
    };

    explicit SpreadsheetReader(const QString &path);
    ~SpreadsheetReader();
    SpreadsheetReader(const SpreadsheetReader &) = delete;
    SpreadsheetReader &operator=(const SpreadsheetReader &) = delete;

    OpenResult open();

    // One sheet row: its 1-based number and its cells from column A, at most
    // columnLimit of them. A cell is a QString, a double or a bool; an empty
    // cell is an invalid QVariant. Rows come in ascending order; rows with no
    // cell at all may be left out. Returning false from onRow stops reading.
    using RowHandler = std::function<bool(int row, const QVector<QVariant> &cells)>;

    // False when the file turned out damaged on the way (rows handed over
    // before that point came from a broken file); true at the sheet's end or
    // when onRow stopped the reading.
    bool readFirstSheet(int columnLimit, const RowHandler &onRow);

    // The same rows without a QVariant or a copy per cell, for callers that
    // read large sheets: a text is UTF-8 straight from an .xls or a view of
    // the .xlsx's text, valid only during the call that hands it over.
    struct Cell
    {
        enum Type : unsigned char { Empty, Number, Bool, Text };
        Type type = Empty;
        double number = 0;          // Number; Bool as 1 or 0
        const char *utf8 = nullptr; // Text from an .xls (never null there)
        int utf8Size = 0;
        QStringView text;           // Text from an .xlsx
    };
    using CellRowHandler = std::function<bool(int row, const Cell *cells, int count)>;
    bool readCells(int columnLimit, const CellRowHandler &onRow);

    enum Format { Unknown, Xls, Xlsx };
    Format format() const { return fileFormat; }

    // What went wrong, for logs; empty after success.
    QString errorString() const { return error; }

    // 0-based column of a cell reference such as "B4" or "AA10"; -1 when it
    // has no letters. Row number in *row when given (0 when absent).
    static int columnOfReference(const QString &reference, int *row = nullptr);

private:
    OpenResult openXls();
    OpenResult openXlsx();
    bool readXls(int columnLimit, const CellRowHandler &onRow);
    bool readXlsx(int columnLimit, const CellRowHandler &onRow);

    QString filePath;
    Format fileFormat = Unknown;
    QString error;
    struct XlsxParts;
    XlsxParts *xlsx = nullptr;
    const void *xlsHandle = nullptr;
};
