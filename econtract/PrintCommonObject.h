#pragma once

#include "econtract/CustomEleContractData_Model.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <QVariantMap>

#include <QFontMetricsF>

#include <functional>
#include <map>
#include <memory>

class QTextEdit;
class QWidget;

// The e-contract template engine. A template is HTML whose fillable fields
// stand as "<dm_ele_start>" + field JSON + "<dm_ele_end>"; the engine lists
// them, renders them for display (links the visual filling clicks) and for
// print, puts saved editor states back into the tool records, and builds the
// print document.
//
// A contract prints exactly what was typed: every value that comes from the
// print value map is HTML-escaped before it enters the document, while the
// template's own texts (styles, options, prefixes, suffixes, placeholders)
// stay markup. The print document loads no picture but our resources, the
// contract's QR file and pictures already in the picture cache, so nothing a
// template names on this machine ends up in a printed or uploaded file; a
// picture it cannot load is left out, never drawn as Qt's missing-image icon.
// Callers fetch the template's web pictures first (fetchPicturesOf).
//
// Make one as a child of the calling object for one job. Everything but the
// screen's dpi works on values, documents and images, so the PDF thread may
// use it after setLogicalDpi() and setCachedPictures().
class PrintCommonObject : public QObject
{
    Q_OBJECT
public:
    using Data = CustomEleContractData_Model::Data;
    using AddContent = CustomEleContractData_Model::AddContent;

    explicit PrintCommonObject(QObject *parent = nullptr);

    static const QString startMarker; // "<dm_ele_start>"
    static const QString endMarker;   // "<dm_ele_end>"

    // The document builder: the template filled from printMap, the QR
    // picture written when "two_code" is set, letter spacing applied.
    std::unique_ptr<QTextDocument> buildPrintDocument(const QString &html, const QVariantMap &printMap);

    // Key expressions: keys joined by "<addition>" and "<subtraction>".
    QString evaluateKeyExpression(const QString &expression, const Data &model) const;

    // Screen dpi for getPxFromPt off the GUI thread (0: ask the screen).
    void setLogicalDpi(double dpi) { logicalDpi = dpi; }
    // Web picture address → its file in the picture cache, taken on the GUI
    // thread beforehand; without it the builder asks the cache itself (GUI
    // thread only).
    void setCachedPictures(const QHash<QString, QString> &pictures);
    // The cached files of the web pictures of html (GUI thread).
    static QHash<QString, QString> cachedPicturesOf(const QString &html);
    // Fetches into the picture cache the web pictures of html it lacks (GUI
    // thread). done runs once, while owner lives, with the addresses that
    // could not be fetched; at once when none was missing.
    static void fetchPicturesOf(const QString &html, QWidget *owner,
                                const std::function<void(const QStringList &failed)> &done);

    // The file the builder writes the QR picture of twoCode to.
    static QString qrFilePath(const QString &twoCode);

    QVariantMap valueMap() const { return values; }

public slots:
    QList<CustomEleContractData_Model::Data> getAllInputFromHTML(const QString &html,
                                                                 const QList<CustomEleContractData_Model::Data> &defaluList);
    QList<CustomEleContractData_Model::Data> getAllInputFromHTML(const QString &html);
    static QStringList getMiddleTxt(const QString &content, const QString &before, const QString &after,
                                    bool complete = true);

    QString removeCodeHtmlContent(const QString &html, const QVariantMap &data_map, const QString &keying);
    QString removeCodeHtmlContent(const QString &html, const QVariantMap &data_map);
    QString removeCodeHtmlContent(const QString &html);
    QString dealHtmlContent(const QString &html);
    QString dealValueData(const CustomEleContractData_Model::Data &model);

    QVariantMap getModelByPrintMap(const CustomEleContractData_Model::AddContent &model);
    QList<CustomEleContractData_Model::Data> FillHaveEditDataToHTML(const QList<CustomEleContractData_Model::Data> &list,
                                                                    const QVariantMap &data_map);
    QString getEditModelContent(const QString &base_content, const QVariantMap &data_map);

    int getPxFromPt(int pt) const;
    static void letterSpacing(double w, QTextEdit *textEdit);

    static QString coreTranslateInteger(const QString &arabiaintegernumber);
    // A building as contracts print it: a value that already says what it is
    // ("1栋", "5号楼", "A座", "3幢") stays as typed, a bare one ("1", "5A")
    // gets "栋"; templates print the value without a word of their own.
    static QString buildingText(const QString &building);
    static QString yuanToWan(const QString &yuan);

    // Template HTML and the template editor's edit HTML, where every field
    // block is an anchor whose href is the block in Base64 (no "=") and whose
    // content is a picture of the field.
    static QString getItemPhoto(const CustomEleContractData_Model::Data &field, const QString &span);
    static QString getEditHtmlModelContent(const QString &html);
    static QString changeEditHtmlToReal(const QString &html);
    static QString toBase64Text(const QString &text);
    static QString fromBase64Text(QString base64);

    // The editor-state key of a tool record ("" for kinds without one).
    static QString editDataKey(const CustomEleContractData_Model::AddContent &model);

private:
    struct Rendered
    {
        QString html;
        QString plain;
    };
    Rendered renderValue(const Data &model) const;
    const QFontMetricsF &paddingMetrics(const QString &family, int pixelSize) const;
    // Replaces every field marker of html by render(record, marker JSON).
    template<typename Render>
    QString replaceMarkers(const QString &html, Render render) const;

    QVariantMap values;
    double logicalDpi = 0;
    bool picturesGiven = false;
    QHash<QString, QString> pictures;
    mutable std::map<QString, QFontMetricsF> metricsCache;
};

// The print document: it loads only the pictures it was allowed.
class PrintTextDocument : public QTextDocument
{
    Q_OBJECT
public:
    explicit PrintTextDocument(QObject *parent = nullptr);
    void allowPicture(const QString &path);

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    QSet<QString> allowed;
};
