/*
 * Reads the first worksheet of an .xls or .xlsx workbook row by row, choosing the format by the
 * file's first bytes. open() comes first: it sets up a FreeXL handle or an XlsxParts, and
 * readCells picks its way by which one is there. The .xls way asks FreeXL for each cell, while the
 * .xlsx way streams the sheet's XML out of the zip. Both refill one row of cells whose texts point
 * into other storage, so a handler must copy what it keeps; readFirstSheet makes such copies as
 * QVariants. Failures leave their reason in error.
 */
#include "platform/SpreadsheetReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>

#include <freexl.h>

#include <cmath>

// What an .xlsx needs between open() and reading: the archive, the sheet's
// entry and the shared strings (the only part kept whole).
struct SpreadsheetReader::XlsxParts
{
    QuaZip zip;
    // Resolved and checked once by openXlsx; readXlsx selects it again for each reading, since the
    // archive's current entry may have changed meanwhile.
    QString sheetEntry;
    QStringList sharedStrings;
    explicit XlsxParts(const QString &path) : zip(path) {}
};

namespace {

const QByteArray oleMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
const QByteArray zipMagic("PK\x03\x04", 4);

// The whole entry when it reads completely and its checksum holds.
bool readEntry(QuaZip &zip, const QString &name, QByteArray *out)
{
    if (!zip.setCurrentFile(name, QuaZip::csInsensitive))
        return false;
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *out = file.readAll();
    // The checksum is compared when the entry is closed, so the errors are asked for only
    // afterwards. *out is already filled by then, even when the result is false.
    file.close();
    return file.getZipError() == UNZ_OK && zip.getZipError() == UNZ_OK;
}

// The text of the current element's "t" pieces (a shared string or an inline
// string, plain or in runs), without phonetic guides; leaves the reader at
// the element's end.
QString readRichText(QXmlStreamReader &xml)
{
    QString text;
    int phoneticDepth = 0;
    // The reader stands on the element's own start tag, which counts as level 1; the loop ends
    // when its end tag brings the count to 0.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (xml.name() == QLatin1String("rPh"))
                ++phoneticDepth;
            else if (xml.name() == QLatin1String("t") && phoneticDepth == 0) {
                text += xml.readElementText();
                // readElementText has already consumed the end tag of "t", so its level is taken
                // back here. For si > r > t the depth goes 1, 2, 3, back to 2 here, then 1 and 0.
                // Without this the loop would run on past the element and swallow the following
                // strings.
                --depth;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            if (xml.name() == QLatin1String("rPh"))
                --phoneticDepth;
            break;
        // Characters outside a "t" end up here and are dropped, as are those of a "t" inside
        // "rPh", which is not read with readElementText.
        default:
            break;
        }
    }
    return text;
}

// The id attribute in the relationships namespace ("r:id"), whatever prefix it has.
QString relationshipId(const QXmlStreamAttributes &attributes)
{
    for (const QXmlStreamAttribute &a : attributes) {
        // An attribute without a prefix has no namespace, so a plain "id" is passed over.
        if (a.name() == QLatin1String("id") && !a.namespaceUri().isEmpty())
            return a.value().toString();
    }
    return QString();
}

struct Relationship
{
    QString type;
    QString target;
};

// False when the entry cannot be read or its XML is malformed; relationships parsed before the
// error stay in *out. Of two with the same Id the later one wins.
bool readRelationships(QuaZip &zip, const QString &name, QHash<QString, Relationship> *out)
{
    QByteArray data;
    if (!readEntry(zip, name, &data))
        return false;
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("Relationship")) {
            const QXmlStreamAttributes a = xml.attributes();
            out->insert(a.value(QLatin1String("Id")).toString(),
                        {a.value(QLatin1String("Type")).toString(), a.value(QLatin1String("Target")).toString()});
        }
    }
    return !xml.hasError();
}

// A relationship target as an entry name: absolute ("/xl/...") from the
// archive's root, otherwise from the folder of the part that names it.
QString resolveTarget(const QString &baseFolder, const QString &target)
{
    if (target.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(target.mid(1));
    // From "xl", the target "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml" and
    // "../a.xml" becomes "a.xml". Entry names in the archive have no such steps, so they must be
    // resolved before the lookup.
    return QDir::cleanPath(baseFolder.isEmpty() ? target : baseFolder + QLatin1Char('/') + target);
}

// "xl/workbook.xml" gives "xl"; an entry at the archive's root gives an empty string, which
// resolveTarget takes as the root.
QString folderOf(const QString &entry)
{
    const int slash = entry.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : entry.left(slash);
}

} // namespace

SpreadsheetReader::SpreadsheetReader(const QString &path) : filePath(path) {}

SpreadsheetReader::~SpreadsheetReader()
{
    // This also cleans up after a refused open(): openXlsx leaves its XlsxParts allocated on
    // failure, and openXls keeps the handle of an encrypted or empty workbook.
    if (xlsHandle)
        freexl_close(xlsHandle);
    if (xlsx) {
        xlsx->zip.close();
        delete xlsx;
    }
}

namespace {

// The 0-based column of a reference's letters (-1 without letters), the
// letters' end in *end; false when the letters run past any sheet's width.
bool referenceColumn(QStringView reference, int *column, int *end)
{
    int value = 0;
    int i = 0;
    for (; i < reference.size(); ++i) {
        const QChar c = reference.at(i).toUpper();
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            break;
        // Checked before multiplying, so the value stays below about 2.6 million and a long run of
        // letters cannot overflow the int.
        if (value > 100000)
            return false;
        // Letters are digits from 1 to 26 in base 26. For "AB12", A gives 1 and B gives 1 * 26 + 2
        // = 28, so the column is 27 and *end is 2, where the row number starts. Without letters
        // the value stays 0 and the column becomes -1.
        value = value * 26 + (c.unicode() - 'A' + 1);
    }
    *column = value - 1;
    *end = i;
    return true;
}

} // namespace

// "AB12" returns 27 with *row 12. A missing or unreadable row number gives *row 0, while letters
// that run too far return -1 and leave *row untouched.
int SpreadsheetReader::columnOfReference(const QString &reference, int *row)
{
    int column = -1;
    int end = 0;
    if (!referenceColumn(reference, &column, &end))
        return -1;
    if (row) {
        bool ok = false;
        const int r = reference.mid(end).toInt(&ok);
        *row = ok ? r : 0;
    }
    return column;
}

SpreadsheetReader::OpenResult SpreadsheetReader::open()
{
    error.clear();
    QFile file(filePath);
    const QFileInfo info(filePath);
    if (filePath.isEmpty() || !info.isFile() || !file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot open %1").arg(filePath);
        return CannotOpen;
    }
    // Eight bytes cover the longer of the two marks; a file too short for a mark does not match
    // it. The file name's extension plays no part.
    const QByteArray head = file.read(8);
    file.close();
    if (head.startsWith(oleMagic)) {
        fileFormat = Xls;
        return openXls();
    }
    if (head.startsWith(zipMagic)) {
        fileFormat = Xlsx;
        return openXlsx();
    }
    error = QStringLiteral("not a workbook");
    return NotWorkbook;
}

SpreadsheetReader::OpenResult SpreadsheetReader::openXls()
{
    // An encrypted .xlsx is also an OLE file; FreeXL finds no workbook
    // stream in it and refuses it like any other damaged file.
    const QByteArray path = QFile::encodeName(filePath);
    int rc = freexl_open(path.constData(), &xlsHandle);
    if (rc != FREEXL_OK) {
        // A failed open may still leave a handle. It is closed and cleared so that neither
        // readCells nor the destructor uses it again.
        if (xlsHandle)
            freexl_close(xlsHandle);
        xlsHandle = nullptr;
        error = QStringLiteral("xls: open failed (%1)").arg(rc);
        return NotWorkbook;
    }
    unsigned int password = 0;
    unsigned int sheets = 0;
    if (freexl_get_info(xlsHandle, FREEXL_BIFF_PASSWORD, &password) != FREEXL_OK
        || password != FREEXL_BIFF_PLAIN) {
        error = QStringLiteral("xls: encrypted");
        return NotWorkbook;
    }
    if (freexl_get_info(xlsHandle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0) {
        error = QStringLiteral("xls: no worksheet");
        return NotWorkbook;
    }
    return Opened;
}

SpreadsheetReader::OpenResult SpreadsheetReader::openXlsx()
{
    xlsx = new XlsxParts(filePath);
    if (!xlsx->zip.open(QuaZip::mdUnzip)) {
        error = QStringLiteral("xlsx: not a readable zip");
        return NotWorkbook;
    }

    // The workbook part as the package names it, the usual place otherwise.
    QString workbook = QStringLiteral("xl/workbook.xml");
    QHash<QString, Relationship> rootRels;
    // A failure here is not an error: the usual workbook name stands, and the package is refused
    // only if that entry is missing too.
    if (readRelationships(xlsx->zip, QStringLiteral("_rels/.rels"), &rootRels)) {
        for (const Relationship &r : qAsConst(rootRels)) {
            // Only the end of the type is compared, because the transitional and strict forms of
            // the format put different addresses before it.
            if (r.type.endsWith(QLatin1String("/officeDocument"))) {
                workbook = resolveTarget(QString(), r.target);
                break;
            }
        }
    }
    const QString base = folderOf(workbook);
    QByteArray workbookXml;
    QHash<QString, Relationship> rels;
    // A part's relationships lie in a "_rels" folder beside it: "xl/workbook.xml" has
    // "xl/_rels/workbook.xml.rels", and a workbook at the root has "_rels/workbook.xml.rels".
    const QString relsName = (base.isEmpty() ? QString() : base + QLatin1Char('/')) + QStringLiteral("_rels/")
        + workbook.mid(workbook.lastIndexOf(QLatin1Char('/')) + 1) + QStringLiteral(".rels");
    if (!readEntry(xlsx->zip, workbook, &workbookXml) || !readRelationships(xlsx->zip, relsName, &rels)) {
        error = QStringLiteral("xlsx: no workbook");
        return NotWorkbook;
    }

    // The first worksheet in the workbook's order, not the first file in the
    // archive; a chart sheet before it holds no cells and is passed over.
    QString firstSheetId;
    {
        QXmlStreamReader xml(workbookXml);
        // Parsing ends at the first sheet that is not a chart sheet. With a chart sheet listed
        // first and a worksheet second, the second one's id is taken.
        while (!xml.atEnd() && firstSheetId.isEmpty()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("sheet"))
                continue;
            const QString id = relationshipId(xml.attributes());
            const auto rel = rels.constFind(id);
            if (rel == rels.constEnd())
                break; // a sheet without its part: a damaged workbook
            if (!rel->type.endsWith(QLatin1String("/chartsheet")))
                firstSheetId = id;
        }
        if (xml.hasError() || firstSheetId.isEmpty()) {
            error = QStringLiteral("xlsx: no first sheet");
            return NotWorkbook;
        }
    }
    xlsx->sheetEntry = resolveTarget(base, rels.value(firstSheetId).target);

    // A workbook without this part is accepted and the table stays empty; it may hold only numbers
    // and inline texts. A cell that still refers to a shared string then fails in readXlsx.
    for (const Relationship &r : qAsConst(rels)) {
        if (!r.type.endsWith(QLatin1String("/sharedStrings")))
            continue;
        QByteArray data;
        if (!readEntry(xlsx->zip, resolveTarget(base, r.target), &data)) {
            error = QStringLiteral("xlsx: shared strings unreadable");
            return NotWorkbook;
        }
        QXmlStreamReader xml(data);
        while (!xml.atEnd()) {
            // Cells refer to these strings by position, so each "si" must add exactly one entry,
            // an empty one included; skipping any would shift all later texts.
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
                xlsx->sharedStrings.append(readRichText(xml));
        }
        if (xml.hasError()) {
            error = QStringLiteral("xlsx: shared strings damaged");
            return NotWorkbook;
        }
        break;
    }
    // Looked up already here so that a missing sheet makes open() fail rather than the first
    // reading.
    if (!xlsx->zip.setCurrentFile(xlsx->sheetEntry, QuaZip::csInsensitive)) {
        error = QStringLiteral("xlsx: sheet missing");
        return NotWorkbook;
    }
    return Opened;
}

bool SpreadsheetReader::readFirstSheet(int columnLimit, const RowHandler &onRow)
{
    // Kept outside the callback so that its storage is reused; each row overwrites the values of
    // the row before.
    QVector<QVariant> values;
    return readCells(columnLimit, [&](int row, const Cell *cells, int count) {
        values.resize(count);
        for (int c = 0; c < count; ++c) {
            const Cell &cell = cells[c];
            switch (cell.type) {
            case Cell::Empty:
                values[c] = QVariant();
                break;
            case Cell::Number:
                values[c] = cell.number;
                break;
            case Cell::Bool:
                values[c] = cell.number != 0;
                break;
            case Cell::Text:
                // A set utf8 pointer marks a text from FreeXL; otherwise the text is a view into
                // the .xlsx buffers. fromUtf8 and toString both make a copy that outlives the row.
                values[c] = cell.utf8 ? QString::fromUtf8(cell.utf8, cell.utf8Size) : cell.text.toString();
                break;
            }
        }
        return onRow(row, values);
    });
}

bool SpreadsheetReader::readCells(int columnLimit, const CellRowHandler &onRow)
{
    if (xlsHandle)
        return readXls(columnLimit, onRow);
    if (xlsx && xlsx->zip.isOpen())
        return readXlsx(columnLimit, onRow);
    error = QStringLiteral("not open");
    return false;
}

bool SpreadsheetReader::readXls(int columnLimit, const CellRowHandler &onRow)
{
    unsigned int rows = 0;
    unsigned short columns = 0;
    // The dimensions and cell values that FreeXL gives are those of the selected worksheet, so the
    // selection has to come first.
    if (freexl_select_active_worksheet(xlsHandle, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(xlsHandle, &rows, &columns) != FREEXL_OK) {
        error = QStringLiteral("xls: first sheet unreadable");
        return false;
    }
    // With 12 columns in the sheet, a limit of 5 gives 5 and a limit of 20 gives 12, so a handler
    // may get fewer cells than it asked for. A negative limit counts as 0, and then no row is
    // handed over.
    const int width = qMin<int>(columns, qMax(0, columnLimit));
    QVector<Cell> cells(width);
    // FreeXL keeps the sheet's texts until the workbook closes, so a cell
    // points at its text instead of copying it.
    static const char noText[] = "";
    for (unsigned int r = 0; r < rows; ++r) {
        bool any = false;
        for (int c = 0; c < width; ++c) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(xlsHandle, r, static_cast<unsigned short>(c), &value) != FREEXL_OK) {
                error = QStringLiteral("xls: cell %1,%2 unreadable").arg(r).arg(c);
                return false;
            }
            // The cell still holds the previous row's values. Every branch below sets the type,
            // which decides which of the other fields count.
            Cell &cell = cells[c];
            switch (value.type) {
            case FREEXL_CELL_INT:
                cell.type = Cell::Number;
                cell.number = double(value.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                cell.type = Cell::Number;
                cell.number = value.value.double_value;
                break;
            // FreeXL delivers dates and times as formatted text, so they arrive as Text and not as
            // Number.
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                cell.type = Cell::Text;
                // A null pointer must not be passed on: readFirstSheet would take it as a sign to
                // use the cell's view instead.
                cell.utf8 = value.value.text_value ? value.value.text_value : noText;
                cell.utf8Size = int(qstrlen(cell.utf8));
                break;
            default:
                cell.type = Cell::Empty;
                break;
            }
            any = any || cell.type != Cell::Empty;
        }
        // Rows count from 0 in FreeXL and from 1 for the handler, as in .xlsx. Empty rows are left
        // out, so the numbers can jump. A handler that returns false ends the reading early, which
        // still counts as success.
        if (any && !onRow(int(r) + 1, cells.constData(), width))
            return true;
    }
    return true;
}

bool SpreadsheetReader::readXlsx(int columnLimit, const CellRowHandler &onRow)
{
    if (!xlsx->zip.setCurrentFile(xlsx->sheetEntry, QuaZip::csInsensitive)) {
        error = QStringLiteral("xlsx: sheet missing");
        return false;
    }
    QuaZipFile file(&xlsx->zip);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("xlsx: sheet unreadable");
        return false;
    }
    // Unlike in readXls, the sheet's own width is not known beforehand, so each row has
    // columnLimit cells and those the sheet lacks stay Empty.
    const int width = qMax(0, columnLimit);
    QVector<Cell> cells(width);
    // The row's own texts; shared strings are handed over as views of the table.
    QVector<QString> texts(width);
    QString raw;
    // The parser pulls from the zip entry as it goes, so the sheet is never held in memory whole.
    QXmlStreamReader xml(&file);
    int rowNumber = 0;
    int column = -1;
    bool inRow = false;
    bool any = false;
    bool stopped = false;
    bool badCell = false;

    while (!xml.atEnd() && !stopped && !badCell) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const auto name = xml.name();
            if (name == QLatin1String("row")) {
                // Rows and cells go by their reference; one without a
                // reference follows the one before it.
                const QStringRef r = xml.attributes().value(QLatin1String("r"));
                bool ok = false;
                const int n = r.toInt(&ok);
                // A zero, negative or unreadable number counts as no reference: after row 5 such a
                // row becomes 6.
                rowNumber = ok && n > 0 ? n : rowNumber + 1;
                column = -1;
                inRow = true;
                any = false;
                // Empty cells may be absent from the XML, so without this reset the previous row's
                // values would show through.
                for (Cell &cell : cells)
                    cell.type = Cell::Empty;
            } else if (name == QLatin1String("c") && inRow) {
                // Cells without a "t" attribute, or with one not listed below, keep NumberValue.
                enum { NumberValue, SharedValue, TextValue, BoolValue } kind = NumberValue;
                {
                    const QXmlStreamAttributes a = xml.attributes();
                    const QStringRef ref = a.value(QLatin1String("r"));
                    int c = -1;
                    int end = 0;
                    if (!ref.isEmpty() && !referenceColumn(ref, &c, &end))
                        c = -1;
                    // The column moves on even for a cell that turns out to have no value, since
                    // the next cell without a reference counts from it: after B2 (column 1) it
                    // becomes 2.
                    column = c >= 0 ? c : column + 1;
                    const QStringRef type = a.value(QLatin1String("t"));
                    if (type == QLatin1String("s"))
                        kind = SharedValue;
                    else if (type == QLatin1String("b"))
                        kind = BoolValue;
                    else if (type == QLatin1String("inlineStr") || type == QLatin1String("str")
                             || type == QLatin1String("e") || type == QLatin1String("d"))
                        kind = TextValue;
                }
                bool haveValue = false;
                // The cell's children: the value, an inline string, a formula.
                while (!xml.atEnd()) {
                    const QXmlStreamReader::TokenType t = xml.readNext();
                    if (t == QXmlStreamReader::StartElement) {
                        if (xml.name() == QLatin1String("v")) {
                            // The value's text into the one buffer, not a new
                            // string per cell.
                            raw.resize(0);
                            while (!xml.atEnd()) {
                                const QXmlStreamReader::TokenType vt = xml.readNext();
                                if (vt == QXmlStreamReader::Characters || vt == QXmlStreamReader::EntityReference)
                                    raw.append(xml.text());
                                else if (vt == QXmlStreamReader::EndElement)
                                    break;
                                else if (vt == QXmlStreamReader::StartElement)
                                    xml.raiseError(QStringLiteral("Expected character data."));
                            }
                            haveValue = true;
                        } else if (xml.name() == QLatin1String("is")) {
                            raw = readRichText(xml);
                            haveValue = true;
                            kind = TextValue;
                        } else {
                            // This passes over a formula with all its content, so its text is not
                            // mistaken for the value.
                            xml.skipCurrentElement();
                        }
                    } else if (t == QXmlStreamReader::EndElement) {
                        // Each child is consumed up to its own end tag, so the first end tag seen
                        // here belongs to the cell.
                        break; // </c>
                    }
                }
                // A cell with only a style stays Empty. One beyond the limit had to be parsed to
                // move the reader on, but must not be stored, as cells and texts end at width.
                if (!haveValue || column >= width)
                    continue;
                Cell &cell = cells[column];
                // Text is the starting point; the Bool and Number branches replace it.
                cell.type = Cell::Text;
                if (kind == TextValue) {
                    // The text moves to its column; the buffer takes the
                    // column's old one, so both keep their capacity.
                    std::swap(texts[column], raw);
                    // The view stays good until this column is filled again, and therefore through
                    // the onRow call of this row.
                    cell.text = texts.at(column);
                } else if (kind == SharedValue) {
                    bool ok = false;
                    // The index counts from 0, so "3" means the fourth shared string.
                    const int index = raw.toInt(&ok);
                    if (!ok || index < 0 || index >= xlsx->sharedStrings.size()) {
                        badCell = true;
                        error = QStringLiteral("xlsx: shared string %1 missing").arg(raw);
                        // Leaves the loop over the whole sheet; the row in progress is not handed
                        // over.
                        break;
                    }
                    cell.text = xlsx->sharedStrings.at(index);
                } else if (kind == BoolValue) {
                    cell.type = Cell::Bool;
                    cell.number = raw.trimmed() == QLatin1String("1") ? 1 : 0;
                } else {
                    bool ok = false;
                    const double d = raw.toDouble(&ok);
                    if (ok) {
                        cell.type = Cell::Number;
                        cell.number = d;
                    } else {
                        std::swap(texts[column], raw);
                        cell.text = texts.at(column);
                    }
                }
                // Set only once a value was stored, so a row whose cells are all empty or beyond
                // the limit is not reported.
                any = true;
            }
        } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("row") && inRow) {
            inRow = false;
            if (any && !onRow(rowNumber, cells.constData(), width))
                stopped = true;
        }
    }
    if (badCell)
        return false;
    // A stop asked for by the handler is a success; the rest of the sheet and its checksum are not
    // looked at.
    if (stopped)
        return true;
    // Covers XML that breaks off early as well as malformed XML. Rows before the damage have
    // already reached the handler, so it must be ready to discard them when the result is false.
    if (xml.hasError()) {
        error = QStringLiteral("xlsx: sheet damaged: %1").arg(xml.errorString());
        return false;
    }
    // The sheet's end is only trusted when the entry's checksum holds, so
    // the rest of the entry is read out before closing it.
    char sink[16384];
    while (file.read(sink, sizeof sink) > 0) {
    }
    file.close();
    // As in readEntry, a checksum mismatch shows only after close().
    if (file.getZipError() != UNZ_OK) {
        error = QStringLiteral("xlsx: sheet damaged (zip error %1)").arg(file.getZipError());
        return false;
    }
    return true;
}
