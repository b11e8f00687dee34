#pragma once

// Writes small .xlsx workbooks for the tests, part by part, so that a test
// can leave out what a reader must not rely on (the dimension element, cell
// references) or order the archive against the workbook.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

namespace xlsxfixture {

using Entries = QList<QPair<QString, QByteArray>>;

// stored: entries are written without compression, so that a test can
// change a byte of a part's text in the file.
inline bool writeZip(const QString &path, const Entries &entries, bool stored = false)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const auto &entry : entries) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry.first), nullptr, 0, stored ? 0 : 8,
                       stored ? 0 : -1))
            return false;
        if (file.write(entry.second) != entry.second.size())
            return false;
        file.close();
        if (file.getZipError() != 0)
            return false;
    }
    zip.close();
    return zip.getZipError() == 0;
}

inline QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// One sheet's rows, built cell by cell.
class Sheet
{
public:
    explicit Sheet(const QString &name) : sheetName(name) {}

    // A row element; number 0 leaves its "r" out.
    Sheet &row(int number)
    {
        closeRow();
        body += number > 0 ? QStringLiteral("<row r=\"%1\">").arg(number) : QStringLiteral("<row>");
        open = true;
        return *this;
    }
    // A cell: QString as a shared string (inline when asInline), double as a
    // number, bool as a boolean. An empty reference leaves its "r" out.
    Sheet &cell(const QString &ref, const QVariant &value, bool asInline = false)
    {
        const QString r = ref.isEmpty() ? QString() : QStringLiteral(" r=\"%1\"").arg(ref);
        if (value.type() == QVariant::Bool) {
            body += QStringLiteral("<c%1 t=\"b\"><v>%2</v></c>").arg(r, value.toBool() ? "1" : "0");
        } else if (value.type() == QVariant::Double || value.type() == QVariant::Int
                   || value.type() == QVariant::LongLong) {
            body += QStringLiteral("<c%1><v>%2</v></c>").arg(r, QString::number(value.toDouble(), 'g', 17));
        } else if (asInline) {
            body += QStringLiteral("<c%1 t=\"inlineStr\"><is><t xml:space=\"preserve\">%2</t></is></c>")
                        .arg(r, escaped(value.toString()));
        } else {
            pendingShared.append(value.toString());
            body += QStringLiteral("<c%1 t=\"s\"><v>@%2@</v></c>").arg(r).arg(pendingShared.size() - 1);
        }
        return *this;
    }
    // Text placed as it is inside the current row (for odd cells).
    Sheet &raw(const QString &xml)
    {
        body += xml;
        return *this;
    }

    QString name() const { return sheetName; }
    QString rowsXml()
    {
        closeRow();
        return body;
    }
    QStringList shared() const { return pendingShared; }

private:
    void closeRow()
    {
        if (open)
            body += QStringLiteral("</row>");
        open = false;
    }
    QString sheetName;
    QString body;
    QStringList pendingShared;
    bool open = false;
};

// The parts of a workbook whose sheets come in the given (workbook) order.
// The archive holds the sheet files in reverse order and names them against
// that order, so only the workbook tells which sheet is first.
inline Entries workbookEntries(QList<Sheet> sheets, bool withDimension = false)
{
    QStringList shared;
    QStringList sheetXml;
    for (Sheet &sheet : sheets) {
        QString rows = sheet.rowsXml();
        const QStringList own = sheet.shared();
        for (int i = 0; i < own.size(); ++i) {
            rows.replace(QStringLiteral("@%1@").arg(i), QString::number(shared.size()));
            shared.append(own.at(i));
        }
        const QString dimension = withDimension ? QStringLiteral("<dimension ref=\"A1:B2\"/>") : QString();
        sheetXml.append(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                                       "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                       "%1<sheetData>%2</sheetData></worksheet>")
                            .arg(dimension, rows));
    }
    const int n = sheets.size();
    QString sheetList;
    QString rels;
    for (int i = 0; i < n; ++i) {
        // Sheet i of the workbook lives in sheet<n-i>.xml under id rId<n-i>.
        sheetList += QStringLiteral("<sheet name=\"%1\" sheetId=\"%2\" r:id=\"rId%3\"/>")
                         .arg(escaped(sheets[i].name()))
                         .arg(i + 1)
                         .arg(n - i);
        rels += QStringLiteral("<Relationship Id=\"rId%1\" "
                               "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                               "Target=\"worksheets/sheet%1.xml\"/>")
                    .arg(n - i);
    }
    rels += QStringLiteral("<Relationship Id=\"rIdS\" "
                           "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
                           "Target=\"/xl/sharedStrings.xml\"/>");
    QString sst;
    for (const QString &s : qAsConst(shared))
        sst += QStringLiteral("<si><t xml:space=\"preserve\">%1</t></si>").arg(escaped(s));

    Entries entries;
    entries.append({QStringLiteral("[Content_Types].xml"),
                    QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                               "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                               "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>")});
    entries.append({QStringLiteral("_rels/.rels"),
                    QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                               "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                               "<Relationship Id=\"rId1\" "
                               "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                               "Target=\"xl/workbook.xml\"/></Relationships>")});
    for (int i = n - 1; i >= 0; --i)
        entries.append({QStringLiteral("xl/worksheets/sheet%1.xml").arg(n - i), sheetXml.at(i).toUtf8()});
    entries.append({QStringLiteral("xl/workbook.xml"),
                    QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                   "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                                   "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                                   "<sheets>%1</sheets></workbook>")
                        .arg(sheetList)
                        .toUtf8()});
    entries.append({QStringLiteral("xl/_rels/workbook.xml.rels"),
                    QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                   "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                   "%1</Relationships>")
                        .arg(rels)
                        .toUtf8()});
    entries.append({QStringLiteral("xl/sharedStrings.xml"),
                    QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                   "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"%1\" "
                                   "uniqueCount=\"%1\">%2</sst>")
                        .arg(shared.size())
                        .arg(sst)
                        .toUtf8()});
    return entries;
}

} // namespace xlsxfixture
