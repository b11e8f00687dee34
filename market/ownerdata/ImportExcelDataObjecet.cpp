#include "market/ownerdata/ImportExcelDataObjecet.h"

#include "market/ownerdata/OwnerDataRules.h"
#include "platform/SpreadsheetReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace {

// Sheet rows 1-3 are headings.
constexpr int firstRecordRow = 4;
// Columns A..U; A is not read.
constexpr int columnCount = 21;

enum class Kind { Text, Integer, Unit, Number };

struct Column
{
    const char *key;
    Kind kind;
};

// Columns B..U, in sheet order.
const Column columns[columnCount - 1] = {
    {"name", Kind::Text},          {"buildingNo", Kind::Text},   {"unitNo", Kind::Unit},
    {"roomNo", Kind::Text},        {"district", Kind::Text},     {"area", Kind::Text},
    {"address", Kind::Text},       {"room", Kind::Integer},      {"hall", Kind::Integer},
    {"huxingwei", Kind::Integer},  {"renovation", Kind::Text},   {"floors", Kind::Integer},
    {"allfloors", Kind::Integer},  {"builtuparea", Kind::Number}, {"price", Kind::Number},
    {"property", Kind::Text},      {"housetype", Kind::Text},    {"contacts_name", Kind::Text},
    {"contacts_phone", Kind::Text}, {"remark", Kind::Text},
};

QString compactJson(const QList<QVariantMap> &list)
{
    QJsonArray array;
    for (const QVariantMap &map : list)
        array.append(QJsonObject::fromVariantMap(map));
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QString cellText(const QVariant &cell)
{
    if (!cell.isValid())
        return QString();
    if (cell.type() == QVariant::Double) {
        const double d = cell.toDouble();
        // A phone or a building number typed as a number reads as its digits.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    return cell.toString();
}

// The cell as an int; 0 when empty or not a number (then *notNumber is set
// when the cell held something).
int cellInteger(const QVariant &cell, bool *notNumber)
{
    *notNumber = false;
    if (!cell.isValid())
        return 0;
    double d = 0;
    if (cell.type() == QVariant::Double) {
        d = cell.toDouble();
    } else if (cell.type() == QVariant::Bool) {
        return cell.toBool() ? 1 : 0;
    } else {
        const QString text = cell.toString().trimmed();
        if (text.isEmpty())
            return 0;
        bool ok = false;
        const int whole = text.toInt(&ok);
        if (ok)
            return whole;
        d = text.toDouble(&ok);
        if (!ok) {
            *notNumber = true;
            return 0;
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
// significant digits would turn a price of 12345.67 into 12345.7.
double cellNumber(const QVariant &cell)
{
    bool ok = false;
    double d = 0;
    if (cell.type() == QVariant::Double)
        d = cell.toDouble(), ok = true;
    else if (cell.isValid() && cell.type() != QVariant::Bool)
        d = cell.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return 0;
    // To four decimals without a round trip through text: the scaled value
    // is whole for every number of four decimals or fewer, and the division
    // gives the double nearest to that decimal.
    const double scaled = std::round(d * 10000.0);
    return std::isfinite(scaled) ? scaled / 10000.0 : d;
}

QString withoutSpaces(QString text)
{
    return text.remove(QLatin1Char(' '));
}

} // namespace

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
    const QList<QVariantMap> rows = excel_import(excelPath);
    const QString json = compactJson(rows);
    if (!rows.isEmpty() && !batchName.isEmpty())
        emit batchBody(ownerdata::importBody(batchName, json, rows.size(), batchRange), rows.size());
    emit excelData(json);
}

QList<QVariantMap> ImportExcelDataObjecet::excel_import(QString path)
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

    const QString fullwidthComma(QChar(0xFF0C));
    const QString level = QStringLiteral("先生");
    QList<QVariantMap> accepted;
    QList<int> unitNotNumber;

    // The keys once, not a new text per cell.
    QVector<QString> keys(columnCount - 1);
    for (int i = 0; i < columnCount - 1; ++i)
        keys[i] = QLatin1String(columns[i].key);
    const bool whole = reader.readFirstSheet(columnCount, [&](int rowNumber, const QVector<QVariant> &cells) {
        if (rowNumber < firstRecordRow)
            return true;
        // The phone decides first, so that a skipped row costs no map.
        const QString phones = cellText(cells.value(19));
        if (phones.isEmpty() || phones == QLatin1String("0"))
            return true;

        QVariantMap row;
        bool unitIsText = false;
        for (int i = 1; i < columnCount; ++i) {
            const Column &column = columns[i - 1];
            const QString &key = keys.at(i - 1);
            const QVariant &cell = cells.at(i);
            bool notNumber = false;
            switch (column.kind) {
            case Kind::Text:
                row.insert(key, cellText(cell));
                break;
            case Kind::Integer:
                row.insert(key, cellInteger(cell, &notNumber));
                break;
            case Kind::Unit:
                row.insert(key, QString::number(cellInteger(cell, &notNumber)));
                unitIsText = notNumber;
                break;
            case Kind::Number:
                row.insert(key, cellNumber(cell));
                break;
            }
        }

        const QStringList phoneList = phones.split(fullwidthComma);
        const QStringList nameList = row.value(QStringLiteral("contacts_name")).toString().split(fullwidthComma);
        QJsonArray contacts;
        for (int i = 0; i < phoneList.size(); ++i) {
            contacts.append(QJsonObject{{QStringLiteral("level"), level},
                                        {QStringLiteral("name"), withoutSpaces(nameList.value(i))},
                                        {QStringLiteral("phone"), withoutSpaces(phoneList.at(i))}});
        }
        row.remove(QStringLiteral("contacts_name"));
        row.remove(QStringLiteral("contacts_phone"));
        row.insert(QStringLiteral("contacts"), QString::fromUtf8(QJsonDocument(contacts).toJson(QJsonDocument::Compact)));
        accepted.append(row);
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
    if (accepted.isEmpty()) {
        emit errorTxt(noDataText());
        return {};
    }
    if (!unitNotNumber.isEmpty())
        emit unitNotNumberRows(unitNotNumber);
    return accepted;
}
