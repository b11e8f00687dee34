#include "market/ownerdata/ImportExcelDataObjecet.h"
#include "core/NumberText.h"

#include "market/ownerdata/OwnerDataRules.h"
#include "core/FieldRules.h"
#include "platform/SpreadsheetReader.h"

#include <QLocale>
#include <QPair>

#include <cmath>
#include <limits>

namespace {

using Cell = SpreadsheetReader::Cell;

// Sheet rows 1-3 are headings.
constexpr int firstRecordRow = 4;
// Columns A..U; A is not read.
constexpr int columnCount = 21;
// Columns of the fields, 0-based (A is 0).
enum Col {
    ColName = 1, ColBuildingNo, ColUnitNo, ColRoomNo, ColDistrict, ColArea, ColAddress, ColRoom, ColHall,
    ColHuxingwei, ColRenovation, ColFloors, ColAllfloors, ColBuiltuparea, ColPrice, ColProperty, ColHousetype,
    ColContactsName, ColContactsPhone, ColRemark
};

// The contacts' separator, U+FF0C in UTF-8.
const char fullwidthComma[] = "\xEF\xBC\x8C";
constexpr int fullwidthCommaSize = 3;

void appendDigits(QByteArray &out, qint64 value)
{
    char digits[24];
    int n = 0;
    quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    do {
        digits[n++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (value < 0)
        out.append('-');
    while (n)
        out.append(digits[--n]);
}

// UTF-16 as UTF-8; a lone surrogate keeps its three-byte form, so that the
// JSON writer can escape it as "\uXXXX" as Qt's own writer does.
void appendUtf8(QByteArray &out, QStringView text)
{
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        uint u = text.at(i).unicode();
        if (u < 0x80) {
            out.append(char(u));
            continue;
        }
        if (u < 0x800) {
            out.append(char(0xC0 | (u >> 6)));
        } else {
            if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
                u = QChar::surrogateToUcs4(ushort(u), text.at(++i).unicode());
                out.append(char(0xF0 | (u >> 18)));
                out.append(char(0x80 | ((u >> 12) & 0x3F)));
            } else {
                out.append(char(0xE0 | (u >> 12)));
            }
            out.append(char(0x80 | ((u >> 6) & 0x3F)));
        }
        out.append(char(0x80 | (u & 0x3F)));
    }
}

// Whether the bytes are UTF-8 that QString::fromUtf8 takes over unchanged:
// well formed, no surrogates, no byte order mark in front.
bool plainUtf8(const char *text, int size)
{
    const auto *p = reinterpret_cast<const uchar *>(text);
    const uchar *end = p + size;
    if (size >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
        return false;
    while (p < end) {
        const uchar b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        int more = 0;
        uint u = 0;
        uint least = 0;
        if ((b & 0xE0) == 0xC0)
            more = 1, u = b & 0x1F, least = 0x80;
        else if ((b & 0xF0) == 0xE0)
            more = 2, u = b & 0x0F, least = 0x800;
        else if ((b & 0xF8) == 0xF0)
            more = 3, u = b & 0x07, least = 0x10000;
        else
            return false;
        if (end - p <= more)
            return false;
        for (int k = 1; k <= more; ++k) {
            if ((p[k] & 0xC0) != 0x80)
                return false;
            u = (u << 6) | (p[k] & 0x3F);
        }
        if (u < least || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF))
            return false;
        p += more + 1;
    }
    return true;
}

QString cellString(const Cell &cell)
{
    return cell.utf8 ? QString::fromUtf8(cell.utf8, cell.utf8Size) : cell.text.toString();
}

// The cell as text, appended as UTF-8.
void appendCellText(QByteArray &out, const Cell &cell)
{
    switch (cell.type) {
    case Cell::Empty:
        return;
    case Cell::Bool:
        out.append(cell.number != 0 ? "true" : "false");
        return;
    case Cell::Number: {
        const double d = cell.number;
        // A phone or a building number typed as a number reads as its digits.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            appendDigits(out, qint64(d));
        else
            appendUtf8(out, QString::number(d, 'g', QLocale::FloatingPointShortest));
        return;
    }
    case Cell::Text:
        if (!cell.utf8)
            appendUtf8(out, cell.text);
        else if (plainUtf8(cell.utf8, cell.utf8Size))
            out.append(cell.utf8, cell.utf8Size);
        else
            appendUtf8(out, QString::fromUtf8(cell.utf8, cell.utf8Size));
        return;
    }
}

// The cell as an int; 0 when empty or not a number (then *notNumber is set
// when the cell held something).
int cellInteger(const Cell &cell, bool *notNumber)
{
    *notNumber = false;
    double d = 0;
    switch (cell.type) {
    case Cell::Empty:
        return 0;
    case Cell::Bool:
        return cell.number != 0 ? 1 : 0;
    case Cell::Number:
        d = cell.number;
        break;
    case Cell::Text: {
        const QString text = cellString(cell).trimmed();
        if (text.isEmpty())
            return 0;
        bool ok = false;
        const int whole = text.toInt(&ok);
        if (ok)
            return whole;
        ok = numbertext::read(text, &d);
        if (!ok) {
            *notNumber = true;
            return 0;
        }
        break;
    }
    }
    if (!std::isfinite(d) || d >= double(std::numeric_limits<int>::max()) + 0.5
        || d <= double(std::numeric_limits<int>::min()) - 0.5) {
        *notNumber = true;
        return 0;
    }
    return int(std::lround(d));
}

// Floor areas and prices keep the four decimals the forms accept: six
// significant digits would turn a price of 12345.67 into 12345.7. An empty
// cell is 0; *refused is set for a cell the entry form would not take.
double cellNumber(const Cell &cell, bool *refused)
{
    bool ok = false;
    double d = 0;
    const bool empty = cell.type == Cell::Empty || (cell.type == Cell::Text && cellString(cell).trimmed().isEmpty());
    if (cell.type == Cell::Number)
        d = cell.number, ok = true;
    else if (cell.type == Cell::Text)
        ok = numbertext::read(cellString(cell), &d);
    *refused = !empty && !(ok && fieldrules::fitsUnsignedDecimal(std::round(d * 10000.0) / 10000.0));
    if (!ok || !std::isfinite(d))
        return 0;
    // To four decimals without a round trip through text: the scaled value
    // is whole for every number of four decimals or fewer, and the division
    // gives the double nearest to that decimal.
    const double scaled = std::round(d * 10000.0);
    return std::isfinite(scaled) ? scaled / 10000.0 : d;
}

// UTF-8 text as the body of a JSON string, escaped as Qt's JSON writer
// escapes it; with dropSpaces, U+0020 spaces are left out on the way.
void appendJsonString(QByteArray &out, const char *text, int size, bool dropSpaces = false)
{
    static const char hex[] = "0123456789abcdef";
    const auto *p = reinterpret_cast<const uchar *>(text);
    const uchar *end = p + size;
    while (p < end) {
        const uchar b = *p;
        if (b >= 0x20 && b != '"' && b != '\\' && b != 0xED) {
            if (b != ' ' || !dropSpaces)
                out.append(char(b));
            ++p;
            continue;
        }
        if (b == 0xED && end - p >= 3 && p[1] >= 0xA0) {
            // A lone surrogate (see appendUtf8).
            const uint u = 0xD000 | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
            const char escaped[] = {'\\', 'u', hex[u >> 12], hex[(u >> 8) & 0xF], hex[(u >> 4) & 0xF], hex[u & 0xF]};
            out.append(escaped, 6);
            p += 3;
            continue;
        }
        ++p;
        switch (b) {
        case 0xED:
            out.append(char(b));
            break;
        case '"':
            out.append("\\\"", 2);
            break;
        case '\\':
            out.append("\\\\", 2);
            break;
        case '\b':
            out.append("\\b", 2);
            break;
        case '\f':
            out.append("\\f", 2);
            break;
        case '\n':
            out.append("\\n", 2);
            break;
        case '\r':
            out.append("\\r", 2);
            break;
        case '\t':
            out.append("\\t", 2);
            break;
        default: {
            const char escaped[] = {'\\', 'u', '0', '0', hex[b >> 4], hex[b & 0xF]};
            out.append(escaped, 6);
            break;
        }
        }
    }
}

// A double as Qt's JSON writer gives it: whole values in plain digits,
// others in the shortest form that reads back the same.
void appendJsonNumber(QByteArray &out, double d)
{
    if (!std::isfinite(d)) {
        out.append("null");
        return;
    }
    const double magnitude = std::fabs(d);
    const bool whole = magnitude < 18446744073709551616.0 && magnitude == std::floor(magnitude);
    out.append(QByteArray::number(d, whole ? 'f' : 'g', QLocale::FloatingPointShortest));
}

// The next piece of text up to a fullwidth comma, or to the end; *from is
// moved past the comma (past the end when there was none).
QPair<int, int> nextPart(const QByteArray &text, int *from)
{
    const int begin = *from;
    const int comma = text.indexOf(fullwidthComma, begin);
    const int end = comma < 0 ? text.size() : comma;
    *from = comma < 0 ? text.size() + 1 : comma + fullwidthCommaSize;
    return {begin, end - begin};
}

} // namespace

QByteArray OwnerDataRows::json() const
{
    QByteArray out;
    out.reserve(int(qMin<qint64>(store.size() + qint64(records.size()) * 320 + 2, 1 << 30)));
    out.append('[');
    auto text = [&](const char *key, const Piece &piece) {
        out.append(key);
        out.append('"');
        appendJsonString(out, store.constData() + piece.begin, piece.size);
        out.append('"');
    };
    auto integer = [&](const char *key, int value) {
        out.append(key);
        appendDigits(out, value);
    };
    auto number = [&](const char *key, double value) {
        out.append(key);
        appendJsonNumber(out, value);
    };
    for (int i = 0; i < records.size(); ++i) {
        const Record &r = records.at(i);
        if (i)
            out.append(',');
        // The keys in the order of a JSON object's, as the server has always
        // received them.
        text("{\"address\":", r.texts[Address]);
        integer(",\"allfloors\":", r.allfloors);
        text(",\"area\":", r.texts[Area]);
        text(",\"buildingNo\":", r.texts[BuildingNo]);
        number(",\"builtuparea\":", r.builtuparea);
        text(",\"contacts\":", r.texts[Contacts]);
        text(",\"district\":", r.texts[District]);
        integer(",\"floors\":", r.floors);
        integer(",\"hall\":", r.hall);
        text(",\"housetype\":", r.texts[HouseType]);
        integer(",\"huxingwei\":", r.huxingwei);
        text(",\"name\":", r.texts[Name]);
        number(",\"price\":", r.price);
        text(",\"property\":", r.texts[Property]);
        text(",\"remark\":", r.texts[Remark]);
        text(",\"renovation\":", r.texts[Renovation]);
        integer(",\"room\":", r.room);
        text(",\"roomNo\":", r.texts[RoomNo]);
        out.append(",\"unitNo\":\"");
        appendDigits(out, r.unitNo);
        out.append("\"}");
    }
    out.append(']');
    return out;
}

ImportExcelDataObjecet::ImportExcelDataObjecet(QObject *parent) : QObject(parent)
{
    // The page receives the rows on the GUI thread, a queued connection.
    qRegisterMetaType<QList<int>>("QList<int>");
}

void ImportExcelDataObjecet::setBatch(QString fileName, int fangwei)
{
    batchName = fileName;
    batchRange = fangwei;
}

QString ImportExcelDataObjecet::pathErrorText()
{
    return QStringLiteral("无法读取Excel表数据，请检查文件路径是否正确！");
}

QString ImportExcelDataObjecet::formatErrorText()
{
    return QStringLiteral("无法读取Excel表数据，请检查Excel表格式是否正确！");
}

QString ImportExcelDataObjecet::noDataText()
{
    return QStringLiteral("Excel没有数据，请填充数据至Excel表中！");
}

void ImportExcelDataObjecet::setExcelPath(QString path)
{
    excelPath = path;
}

void ImportExcelDataObjecet::startGetData()
{
    const OwnerDataRows rows = excel_import(excelPath);
    const QString json = QString::fromUtf8(rows.json());
    if (!rows.isEmpty() && !batchName.isEmpty())
        emit batchBody(ownerdata::importBody(batchName, json, rows.size(), batchRange), rows.size());
    emit excelData(json);
}

OwnerDataRows ImportExcelDataObjecet::excel_import(QString path)
{
    SpreadsheetReader reader(path);
    switch (reader.open()) {
    case SpreadsheetReader::CannotOpen:
        emit errorTxt(pathErrorText());
        return {};
    case SpreadsheetReader::NotWorkbook:
        emit errorTxt(formatErrorText());
        emit errorTxt(noDataText());
        return {};
    case SpreadsheetReader::Opened:
        break;
    }

    OwnerDataRows accepted;
    QList<int> unitNotNumber;
    QStringList refused;
    // The row's phones and names, kept between rows for their capacity.
    QByteArray phones;
    QByteArray names;
    QByteArray &store = accepted.store;

    const bool whole = reader.readCells(columnCount, [&](int rowNumber, const Cell *cells, int count) {
        if (rowNumber < firstRecordRow)
            return true;
        static const Cell none;
        auto cell = [&](int column) -> const Cell & { return column < count ? cells[column] : none; };
        // The phone decides first, so that a skipped row costs nothing.
        phones.resize(0);
        appendCellText(phones, cell(ColContactsPhone));
        if (phones.isEmpty() || phones == "0")
            return true;

        OwnerDataRows::Record record;
        auto text = [&](OwnerDataRows::Text field, int column) {
            OwnerDataRows::Piece &piece = record.texts[field];
            piece.begin = store.size();
            appendCellText(store, cell(column));
            piece.size = store.size() - piece.begin;
        };
        text(OwnerDataRows::Name, ColName);
        text(OwnerDataRows::BuildingNo, ColBuildingNo);
        text(OwnerDataRows::RoomNo, ColRoomNo);
        text(OwnerDataRows::District, ColDistrict);
        text(OwnerDataRows::Area, ColArea);
        text(OwnerDataRows::Address, ColAddress);
        text(OwnerDataRows::Renovation, ColRenovation);
        text(OwnerDataRows::Property, ColProperty);
        text(OwnerDataRows::HouseType, ColHousetype);
        text(OwnerDataRows::Remark, ColRemark);
        bool unitIsText = false;
        bool notNumber = false;
        record.unitNo = cellInteger(cell(ColUnitNo), &unitIsText);
        record.room = cellInteger(cell(ColRoom), &notNumber);
        record.hall = cellInteger(cell(ColHall), &notNumber);
        record.huxingwei = cellInteger(cell(ColHuxingwei), &notNumber);
        record.floors = cellInteger(cell(ColFloors), &notNumber);
        record.allfloors = cellInteger(cell(ColAllfloors), &notNumber);
        // What the entry form refuses the import refuses too: the row is
        // left out and its cell named.
        bool areaRefused = false;
        bool priceRefused = false;
        record.builtuparea = cellNumber(cell(ColBuiltuparea), &areaRefused);
        record.price = cellNumber(cell(ColPrice), &priceRefused);
        if (areaRefused || priceRefused) {
            if (areaRefused)
                refused << QStringLiteral("第%1行O列（面积）").arg(rowNumber);
            if (priceRefused)
                refused << QStringLiteral("第%1行P列（价格）").arg(rowNumber);
            store.truncate(record.texts[OwnerDataRows::Name].begin);
            return true;
        }

        // One contact per phone, the names paired by position; only the
        // fullwidth comma separates, and U+0020 spaces go.
        names.resize(0);
        appendCellText(names, cell(ColContactsName));
        OwnerDataRows::Piece &contacts = record.texts[OwnerDataRows::Contacts];
        contacts.begin = store.size();
        store.append('[');
        int phoneFrom = 0;
        int nameFrom = 0;
        while (phoneFrom <= phones.size()) {
            const QPair<int, int> phone = nextPart(phones, &phoneFrom);
            const QPair<int, int> name = nameFrom <= names.size() ? nextPart(names, &nameFrom) : QPair<int, int>(0, 0);
            if (store.size() > contacts.begin + 1)
                store.append(',');
            store.append("{\"level\":\"\xE5\x85\x88\xE7\x94\x9F\",\"name\":\""); // 先生
            appendJsonString(store, names.constData() + name.first, name.second, true);
            store.append("\",\"phone\":\"");
            appendJsonString(store, phones.constData() + phone.first, phone.second, true);
            store.append("\"}");
        }
        store.append(']');
        contacts.size = store.size() - contacts.begin;

        accepted.records.append(record);
        if (unitIsText)
            unitNotNumber.append(rowNumber);
        return true;
    });

    if (!whole) {
        // Rows read before the damage came from a broken file: none of them
        // is imported, so that a retried import does not double them.
        qWarning("ImportExcelDataObjecet: %s", qPrintable(reader.errorString()));
        emit errorTxt(formatErrorText());
        emit errorTxt(noDataText());
        return {};
    }
    if (!refused.isEmpty())
        emit refusedCells(refused);
    if (accepted.isEmpty()) {
        if (refused.isEmpty())
            emit errorTxt(noDataText());
        return {};
    }
    if (!unitNotNumber.isEmpty())
        emit unitNotNumberRows(unitNotNumber);
    return accepted;
}
