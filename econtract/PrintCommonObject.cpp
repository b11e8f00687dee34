/*
 * Turns contract template HTML with embedded field records into an editor preview, filled HTML or
 * a document ready to print. replaceMarkers cuts out each JSON record, renderValue computes its
 * text from the member map values, and buildPrintDocument adds the QR picture, cached pictures,
 * fonts and letter spacing. The map is shared state: entry points that take a map store it first,
 * and the helpers read whatever was stored last. PrintTextDocument loads pictures from compiled-in
 * resources or from paths allowed beforehand, so allowing must come before loading. Further
 * helpers restore editor states and write amounts in words.
 */
#include "econtract/PrintCommonObject.h"
#include "econtract/ContractFonts.h"

#include "core/QRCodeEncoder.h"
#include "core/NumberText.h"
#include "core/PictureBounds.h"
#include "platform/AppPaths.h"
#include "widgets/media/CustomTextEdit.h"
#include "widgets/media/ImageShowLabel.h"
#include "core/JsonFields.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QThread>
#include <QUrl>

#include <cmath>
#include <memory>

namespace {

// Operators inside a field's key. Additions are split first, so a<subtraction>b<addition>c is
// worked out as (a - b) + c.
const QString kAddition = QStringLiteral("<addition>");
const QString kSubtraction = QStringLiteral("<subtraction>");

// A term's number: its value in the map read as a base-10 whole number,
// else 0. Read as 64 bits: yuan amounts of a house pass int's range, where
// a 32-bit reading counted them as 0.
qint64 termNumber(const QVariantMap &values, const QString &key)
{
    return jsonfields::whole64(values.value(key));
}

// Text of a template snippet as it will print (markup removed).
QString plainOfMarkup(const QString &markup)
{
    // Text without a tag or an entity skips the HTML parser. That saves building a fragment and
    // also keeps runs of blanks, which the parser would fold.
    if (!markup.contains(QLatin1Char('<')) && !markup.contains(QLatin1Char('&')))
        return markup;
    return QTextDocumentFragment::fromHtml(markup).toPlainText();
}

// A typed value as rich text that shows exactly those characters: escaped,
// and runs of blanks kept (HTML would fold them into one).
QString typedTextAsHtml(const QString &text)
{
    QString html = text.toHtmlEscaped();
    if (!html.contains(QLatin1Char(' ')))
        return html;
    QString kept;
    kept.reserve(html.size() + 16);
    for (int i = 0; i < html.size(); ++i) {
        const QChar c = html.at(i);
        // A blank is protected at either end of the text and after another blank or a newline. "a
        // b" becomes "a &nbsp;b": the first blank stays ordinary, so the line can still break
        // there. Testing i == 0 first keeps at(i - 1) from reading before the start.
        const bool edge = i == 0 || i == html.size() - 1 || html.at(i - 1) == QLatin1Char(' ')
                          || html.at(i - 1) == QLatin1Char('\n');
        if (c == QLatin1Char(' ') && edge)
            kept += QStringLiteral("&nbsp;");
        else
            kept += c;
    }
    return kept;
}

// A picture the document cannot load would be drawn as Qt's missing-image
// icon stretched over the picture's box: such pictures are taken out.
void dropUnloadablePictures(QTextDocument *document)
{
    // Positions are collected first and removed afterwards, because editing the document during
    // the walk would upset the block and fragment iterators.
    QList<int> positions;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isImageFormat())
                continue;
            const QString name = fragment.charFormat().toImageFormat().name();
            // Asking for the resource runs the document's own loadResource, so a picture that
            // PrintTextDocument refuses counts as unloadable here.
            if (document->resource(QTextDocument::ImageResource, QUrl(name)).isNull()) {
                // One picture is one character; a fragment may hold several.
                for (int i = 0; i < fragment.length(); ++i)
                    positions << fragment.position() + i;
            }
        }
    }
    QTextCursor cursor(document);
    // Back to front, so that a removal does not shift the positions still to come: with pictures
    // at 5 and 9, taking out 9 first leaves 5 correct.
    for (int i = positions.size() - 1; i >= 0; --i) {
        cursor.setPosition(positions.at(i));
        cursor.setPosition(positions.at(i) + 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
}

// Indexed by the digit's value, by the place within a group of four, and by the number of the
// group. In 50000 the 5 stands at place 4, so it takes kPlaces[0] and kGroups[1], giving 伍万.
const char *const kDigits[] = {"零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"};
const char *const kPlaces[] = {"", "拾", "佰", "仟"};
const char *const kGroups[] = {"个", "万", "亿", "兆", "京", "垓", "秭", "穰", "沟", "涧",
                               "正", "载", "极", "归", "僧", "那", "思", "猴", "格"};
// Taken from the table's size, so the length limit in coreTranslateInteger follows when a group is
// added.
constexpr int kGroupCount = int(sizeof(kGroups) / sizeof(kGroups[0]));

} // namespace

const QString PrintCommonObject::startMarker = QStringLiteral("<dm_ele_start>");
const QString PrintCommonObject::endMarker = QStringLiteral("<dm_ele_end>");

PrintCommonObject::PrintCommonObject(QObject *parent)
    : QObject(parent)
{
}

// ---------------------------------------------------------------- extraction

QList<CustomEleContractData_Model::Data>
PrintCommonObject::getAllInputFromHTML(const QString &html, const QList<CustomEleContractData_Model::Data> &defaluList)
{
    // The given records come first in the result, and new ones are checked against the growing
    // list, so a record already given or found earlier is not added again.
    QList<Data> fields = defaluList;
    const QStringList pieces = html.split(startMarker);
    // Piece 0 is the text before the first start marker and holds no record, hence the start at 1.
    for (int i = 1; i < pieces.size(); ++i) {
        const int end = pieces.at(i).indexOf(endMarker);
        if (end < 0)
            continue;
        const Data record = CustomEleContractData_Model::parseJsonTxt(pieces.at(i).left(end));
        if (record.auto_entry || record.isInList(fields))
            continue;
        fields << record;
    }
    return fields;
}

QList<CustomEleContractData_Model::Data> PrintCommonObject::getAllInputFromHTML(const QString &html)
{
    return getAllInputFromHTML(html, {});
}

QStringList PrintCommonObject::getMiddleTxt(const QString &content, const QString &before, const QString &after,
                                            bool complete)
{
    return CustomTextEdit::middleTexts(content, before, after, complete);
}

// Calls render(record, json) for each distinct marker and puts the result in its place. "A", start
// marker, JSON, end marker, "B" becomes "A" + result + "B".
template<typename Render>
QString PrintCommonObject::replaceMarkers(const QString &html, Render render) const
{
    // One pass over the text: each marker is rendered once however often it
    // stands, and what a field renders to is never scanned again.
    const QStringList pieces = html.split(startMarker);
    if (pieces.size() < 2)
        return html;
    QHash<QString, QString> done;
    QString out;
    out.reserve(html.size());
    out += pieces.first();
    for (int i = 1; i < pieces.size(); ++i) {
        const QString &piece = pieces.at(i);
        const int end = piece.indexOf(endMarker);
        // A start marker without an end is no field: the marker that split() removed is put back,
        // so this text comes out unchanged.
        if (end < 0) {
            out += startMarker;
            out += piece;
            continue;
        }
        const QString json = piece.left(end);
        // The exact JSON text is the cache key. The cache lives for one call, since the next call
        // may render with other values.
        auto found = done.constFind(json);
        if (found == done.constEnd())
            found = done.insert(json, render(CustomEleContractData_Model::parseJsonTxt(json), json));
        out += *found;
        out += piece.midRef(end + endMarker.size());
    }
    return out;
}

// ------------------------------------------------------------------ values

QString PrintCommonObject::evaluateKeyExpression(const QString &expression, const Data &model) const
{
    // Without an operator the whole expression is one key, and its value is returned as text, even
    // for a field set to date calculation.
    const bool adds = expression.contains(kAddition);
    const bool subtracts = expression.contains(kSubtraction);
    if (!adds && !subtracts)
        return jsonfields::text(values.value(expression));

    // Works out one run of subtractions from left to right: terms worth 10, 3 and 2 give 5. Date
    // mode takes exactly two dates and gives an empty text for any other number of terms.
    auto difference = [this, &model](const QString &part) -> QString {
        const QStringList terms = part.split(kSubtraction);
        if (model.key_calculate == QStringLiteral("日期计算")) {
            if (terms.size() != 2)
                return QString();
            const QDate first = QDate::fromString(jsonfields::text(values.value(terms.at(0))), QStringLiteral("yyyy-MM-dd"));
            const QDate second = QDate::fromString(jsonfields::text(values.value(terms.at(1))), QStringLiteral("yyyy-MM-dd"));
            // Counts from the second date to the first, so a later first date gives a positive
            // number. An unreadable date makes it 0 days.
            const qint64 days = first.isValid() && second.isValid() ? second.daysTo(first) : 0;
            if (model.key_calculate_result != QStringLiteral("年月"))
                return QString();
            // Uses years of 365 and months of 30 days: 2024-03-01 minus 2022-01-01 is 790 days, so
            // 2 years with 60 days left, which is 2 months.
            return QStringLiteral("%1年%2个月").arg(days / 365).arg((days % 365) / 30);
        }
        qint64 result = termNumber(values, terms.first());
        for (int i = 1; i < terms.size(); ++i)
            result -= termNumber(values, terms.at(i));
        return QString::number(result);
    };

    if (!adds)
        return difference(expression);
    qint64 sum = 0;
    const QStringList terms = expression.split(kAddition);
    for (const QString &term : terms) {
        if (term.contains(kSubtraction)) {
            bool ok = false;
            // A term may come back as a text that is no number, such as a date difference; it then
            // adds 0 to the sum.
            const qint64 number = difference(term).toLongLong(&ok, 10);
            sum += ok ? number : 0;
        } else {
            sum += termNumber(values, term);
        }
    }
    return QString::number(sum);
}

// Metrics are kept per family and size, because padding asks for them field after field. The
// method is const, so the cache has to be a mutable member.
const QFontMetricsF &PrintCommonObject::paddingMetrics(const QString &family, int pixelSize) const
{
    const QString key = family + QLatin1Char('/') + QString::number(pixelSize);
    auto found = metricsCache.find(key);
    if (found == metricsCache.end()) {
        QFont font;
        font.setFamily(family);
        // Qt rejects pixel sizes below 1, and a size text that is no number arrives here as 0.
        font.setPixelSize(qMax(1, pixelSize));
        found = metricsCache.emplace(key, QFontMetricsF(font)).first;
    }
    return found->second;
}

// Builds two forms side by side: html goes into the page, while plain is the same content without
// tags and serves to measure its width. A step that changes one must change the other, or the
// padding comes out wrong.
PrintCommonObject::Rendered PrintCommonObject::renderValue(const Data &model) const
{
    // value/markup: what the field shows so far; markup tells whether it is
    // template text (already HTML) or a value from the map (plain text).
    QString value = evaluateKeyExpression(model.key, model);
    bool markup = false;
    // Zero counts as no value. It is cleared before the choice steps, so they too see an empty
    // value, and an ordinary field falls back to its replace text.
    if (value == QStringLiteral("0"))
        value.clear();
    // This key ignores the map: the number comes from the record's own value, converted from
    // points to pixels.
    if (model.key == QStringLiteral("px_pt"))
        value = QString::number(getPxFromPt(model.value.toInt()));

    if (!model.check_style.isEmpty() || !model.compare.isEmpty()) {
        QStringList options = model.choose_list.split(QLatin1Char(','));
        // Blank entries are dropped, so an empty value cannot match an option and ticks the last
        // one. With the list "A,B" and the value "A" the result is check_style, A, uncheck_style,
        // B.
        options.removeAll(QStringLiteral(" "));
        options.removeAll(QString());
        if (!options.isEmpty()) {
            // Every option that equals the value is ticked (a list may name
            // one twice); a value that is none of them ticks the last.
            const bool noneMatches = !options.contains(value);
            QString joined;
            for (int i = 0; i < options.size(); ++i) {
                const bool chosen = noneMatches ? i == options.size() - 1 : options.at(i) == value;
                joined += (chosen ? model.check_style : model.uncheck_style) + options.at(i);
            }
            value = joined;
            markup = true;
        } else {
            // Without options the field shows one of two texts. A non-empty value is enough for a
            // match unless compare is set; then the value must equal compare or one of its parts,
            // so "A#cp#B" accepts A as well as B.
            bool matches = !value.isEmpty();
            if (!model.compare.isEmpty()) {
                matches = value == model.compare || model.compare.split(QStringLiteral("#cp#")).contains(value);
                if (model.change_key) {
                    // With change_key the two styles are key expressions, not texts to show. Their
                    // result comes from the map, so markup stays false and it will be escaped.
                    value = evaluateKeyExpression(matches ? model.check_style : model.uncheck_style, model);
                } else {
                    value = matches ? model.check_style : model.uncheck_style;
                    markup = true;
                }
            } else if (matches && model.change_key) {
                // Without compare, change_key applies to a match alone; an empty value shows
                // uncheck_style as markup in the next branch.
                value = evaluateKeyExpression(model.check_style, model);
            } else {
                value = matches ? model.check_style : model.uncheck_style;
                markup = true;
            }
        }
    }

    // The print map's co-owner tables and the fee-split clause are built as
    // markup (from escaped cells and shares) by the fill-in form; every other
    // value is typed text.
    static const QStringList markupKeys = {QStringLiteral("chanquan_common_table"), QStringLiteral("chanquan_common_table_2"),
                                           QStringLiteral("maishou_common_table"), QStringLiteral("maishou_common_table_2"),
                                           QStringLiteral("shuifee_fendan")};
    if (!markup && markupKeys.contains(model.key))
        markup = true;

    Rendered out;
    if (model.three_four) {
        const QString plain = markup ? plainOfMarkup(value) : value;
        // Keeps the first three and last four characters: "ABCDEFGHIJK" becomes "ABC****HIJK".
        // With seven or fewer, those two ends would cover the whole text, so it is left as it is.
        if (plain.size() > 7) {
            value = plain.left(3) + QStringLiteral("****") + plain.right(4);
            // The masked text was cut from the plain form, so it has to be escaped again like a
            // typed value.
            markup = false;
        }
    }
    out.plain = markup ? plainOfMarkup(value) : value;
    out.html = markup ? value : typedTextAsHtml(value);

    // The surrounding snippets belong to a value; an empty field gets its replace text without
    // them.
    if (!out.plain.isEmpty() || !out.html.isEmpty()) {
        if (!model.extra.isEmpty()) {
            out.html += model.extra;
            out.plain += plainOfMarkup(model.extra);
        }
        if (!model.before_extra.isEmpty()) {
            out.html.prepend(model.before_extra);
            out.plain.prepend(plainOfMarkup(model.before_extra));
        }
    }

    if (out.html.isEmpty()) {
        out.html = model.replace;
        out.plain = plainOfMarkup(model.replace);
    } else if (!model.length.isEmpty()) {
        const QFontMetricsF &metrics = paddingMetrics(model.family, model.size.toInt());
        // Pads a short value up to the width of the replace text. With replace 100 wide, the value
        // 40 and one length snippet 8, (100 - 40) / 8 is cut to 7 copies. A value that is already
        // wider gives a count of 0 or less, and the loop adds nothing.
        const double unit = metrics.horizontalAdvance(plainOfMarkup(model.length));
        // A snippet without any width would otherwise lead to a division by zero.
        if (unit > 0) {
            const int n = int((metrics.horizontalAdvance(plainOfMarkup(model.replace))
                               - metrics.horizontalAdvance(out.plain)) / unit);
            for (int i = 0; i < n; ++i) {
                out.html += model.length;
                out.plain += plainOfMarkup(model.length);
            }
        }
    }
    // Done last, so that newlines from snippets and the replace text become line breaks too.
    out.html.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    return out;
}

// Reads the member map, so a call that stores the map has to come first.
QString PrintCommonObject::dealValueData(const CustomEleContractData_Model::Data &model)
{
    return renderValue(model).html;
}

// --------------------------------------------------------------- renderings

QString PrintCommonObject::removeCodeHtmlContent(const QString &html, const QVariantMap &data_map, const QString &keying)
{
    values = data_map;
    return replaceMarkers(html, [this, &keying](const Data &record, const QString &json) {
        // These two keys yield a bare number and a bare picture path without the link around them,
        // so the result can stand inside a tag's attribute.
        if (record.key == QStringLiteral("px_pt"))
            return QString::number(getPxFromPt(record.value.toInt()));
        if (record.key == QStringLiteral("two_code_path"))
            return QStringLiteral("://res/auto_entry_code.png");
        // The link carries the whole record. Base64 contains no quote or angle bracket, so the
        // JSON cannot end the href attribute early.
        QString link = QString::fromLatin1(json.toUtf8().toBase64(QByteArray::OmitTrailingEquals));
        const QString name = record.key.toHtmlEscaped();
        if (record.auto_entry)
            return QStringLiteral("<a href=\"%1\" name=\"%2\" style=\"color:white;background-color:blue;\">%3</a>")
                .arg(link, name, QStringLiteral("【自动填充】"));
        QString text = dealValueData(record);
        if (text.isEmpty())
            text = record.replace;
        // A link without text would leave nothing to see or click.
        if (text.isEmpty())
            text = QStringLiteral("_________");
        if (!keying.isEmpty() && record.key == keying)
            return QStringLiteral("<a href=\"%1\" name=\"%2\" style=\"color:white;background:rgb(241,80,68);\"> %3 </a>")
                .arg(link, name, text);
        // The three-argument arg() fills all places in one pass, so a "%1" inside a value stays
        // text. Chained calls would take it for a place to fill.
        return QStringLiteral("<a href=\"%1\" name=\"%2\" style=\"color:black;\">%3</a>").arg(link, name, text);
    });
}

QString PrintCommonObject::removeCodeHtmlContent(const QString &html, const QVariantMap &data_map)
{
    return removeCodeHtmlContent(html, data_map, QString());
}

QString PrintCommonObject::removeCodeHtmlContent(const QString &html)
{
    // The empty map also replaces the values left by an earlier call.
    return removeCodeHtmlContent(html, QVariantMap(), QString());
}

// Takes no map of its own: it fills the markers from the one stored last, which buildPrintDocument
// sets just before.
QString PrintCommonObject::dealHtmlContent(const QString &html)
{
    return replaceMarkers(html, [this](const Data &record, const QString &) { return dealValueData(record); });
}

// ---------------------------------------------------------- document builder

QString PrintCommonObject::qrFilePath(const QString &twoCode)
{
    // Named by a hash: the contract number comes from the server and must
    // not choose where the file goes.
    const QByteArray hash = QCryptographicHash::hash(twoCode.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(AppPaths::cacheTemporaryDir()).filePath(QStringLiteral("qr_%1.png").arg(QString::fromLatin1(hash)));
}

// From here on buildPrintDocument uses this map and no longer searches the cache itself. The flag
// stays set, so later builds on the same object use these pictures until others are given. A build
// off the GUI thread depends on this call, because the search is skipped there.
void PrintCommonObject::setCachedPictures(const QHash<QString, QString> &given)
{
    pictures = given;
    picturesGiven = true;
}

// Creates widgets to parse the HTML and to ask the cache, so it must run on the GUI thread. An
// address without a cached file is left out of the result.
QHash<QString, QString> PrintCommonObject::cachedPicturesOf(const QString &html)
{
    QHash<QString, QString> found;
    CustomTextEdit finder;
    ImageShowLabel cache;
    const QStringList addresses = finder.getHtmlPhotos(html);
    for (const QString &address : addresses) {
        const QString path = cache.getPath(address);
        if (!path.isEmpty())
            found.insert(address, path);
    }
    return found;
}

// Downloads the pictures that are not cached yet, then calls done once with the addresses that
// failed. When nothing is missing, done runs before this method returns, so a caller must be ready
// for that.
void PrintCommonObject::fetchPicturesOf(const QString &html, QWidget *owner,
                                        const std::function<void(const QStringList &failed)> &done)
{
    QStringList missing;
    {
        CustomTextEdit finder;
        ImageShowLabel cache;
        const QStringList addresses = finder.getHtmlPhotos(html);
        for (const QString &address : addresses) {
            // An address used several times on the page is fetched once.
            if (cache.getPath(address).isEmpty() && !missing.contains(address))
                missing << address;
        }
    }
    if (missing.isEmpty()) {
        done({});
        return;
    }
    struct Fetch
    {
        int pending = 0;
        QStringList failed;
    };
    auto fetch = std::make_shared<Fetch>();
    // Set to the full count before the first download starts, so an early finish cannot bring it
    // to 0 while others have yet to begin.
    fetch->pending = missing.size();
    for (const QString &address : qAsConst(missing)) {
        // The label belongs to owner and is also the context of both connections. If owner is
        // destroyed first, its labels and their connections go with it, and done is no longer
        // called.
        auto *label = new ImageShowLabel(owner);
        label->hide();
        auto arrived = std::make_shared<bool>(false);
        QObject::connect(label, &ImageShowLabel::downloadPicSuccess, label, [arrived] { *arrived = true; });
        // Finish arrives for failures as well; the flag set by the success signal tells them
        // apart, so success has to be signalled first. The label is sending this signal, hence
        // deleteLater() instead of delete. With three downloads, pending goes 2, 1, 0 and the
        // third calls done.
        QObject::connect(label, &ImageShowLabel::downloadPicFinish, label, [label, arrived, address, fetch, done] {
            label->deleteLater();
            if (!*arrived)
                fetch->failed << address;
            if (--fetch->pending == 0)
                done(fetch->failed);
        });
        label->downloadPic(address);
    }
}

std::unique_ptr<QTextDocument> PrintCommonObject::buildPrintDocument(const QString &html, const QVariantMap &printMap)
{
    values = printMap;
    auto document = std::make_unique<PrintTextDocument>();

    const QString twoCode = jsonfields::text(values.value(QStringLiteral("two_code")));
    if (!twoCode.isEmpty()) {
        const QString path = qrFilePath(twoCode);
        // Named by its content's hash: a picture written whole before is the
        // same picture. It is written through a temporary file, so a build
        // cut short never leaves half a picture under the name.
        if (QFileInfo(path).size() <= 0) {
            AppPaths::ensureDir(QFileInfo(path).absolutePath());
            const QImage picture = GetQRCodeObject::contractQRImage(twoCode, 180);
            QSaveFile file(path);
            // Without commit(), QSaveFile drops its temporary file and the final name stays
            // untouched.
            if (!picture.isNull() && file.open(QIODevice::WriteOnly) && picture.save(&file, "PNG"))
                file.commit();
        }
        // Has to be in the map before the markers are filled, since the template gets the
        // picture's path from this key.
        values.insert(QStringLiteral("two_code_path"), path);
    }
    const QString qrPath = jsonfields::text(values.value(QStringLiteral("two_code_path")));
    // With an empty two_code the path can come from the print map itself. It is allowed if it
    // equals the name derived from two_code; another path is not added to the list here.
    if (!qrPath.isEmpty() && qrPath == qrFilePath(twoCode))
        document->allowPicture(qrPath);

    // Filled before the picture search, so addresses that come in with field values are found as
    // well.
    QString filled = dealHtmlContent(html);

    // The search needs widgets, so another thread works with the pictures given beforehand, or
    // with none.
    if (!picturesGiven && QThread::currentThread() == qApp->thread())
        setCachedPictures(cachedPicturesOf(filled));
    for (auto it = pictures.constBegin(); it != pictures.constEnd(); ++it) {
        // Matching the whole quoted attribute keeps an address from hitting a longer one that
        // begins the same way: src="a/1" does not match src="a/10".
        filled.replace(QStringLiteral("src=\"%1\"").arg(it.key()), QStringLiteral("src=\"%1\"").arg(it.value().toHtmlEscaped()));
        document->allowPicture(it.value());
    }

    document->setHtml(filled);
    // Runs after all pictures are allowed; one allowed later would already have been taken out of
    // the document.
    dropUnloadablePictures(document.get());
    unifyContractFonts(document.get());

    const QList<QPair<QString, double>> spaced = {
        {QStringLiteral("%1市房地产管理局").arg(jsonfields::text(values.value(QStringLiteral("cityname")))), 3.0},
        {QStringLiteral("经纪机构名称："), 3.5},
        {QStringLiteral("网签合同编号："), 3.5},
    };
    // Searching the document is a walk over all of it: only texts it holds.
    const QString text = document->toPlainText();
    for (const auto &entry : spaced) {
        // Ignores case because find() does so by default; a stricter test here would skip texts
        // that find() can locate.
        if (!text.contains(entry.first, Qt::CaseInsensitive))
            continue;
        // Searches from the start, so the first occurrence alone is spaced. Merging the format
        // leaves its font and size as they are.
        QTextCursor cursor = document->find(entry.first, 0);
        if (cursor.isNull())
            continue;
        QTextCharFormat format;
        format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        format.setFontLetterSpacing(entry.second);
        cursor.mergeCharFormat(format);
    }
    return document;
}

// ------------------------------------------------------------ editor states

QString PrintCommonObject::editDataKey(const CustomEleContractData_Model::AddContent &model)
{
    switch (model.type) {
    case 2: case 3: case 5: case 6: case 7: case 8: case 12: case 14: case 19:
        return model.key + QStringLiteral("_editdata");
    case 4: return QStringLiteral("cityname_quyu_editdata");
    case 9: return QStringLiteral("chanquanpeople_editdata");
    case 10: return QStringLiteral("maishoupeople_editdata");
    case 11: return QStringLiteral("shuifeefendan_editdata");
    case 13: return QStringLiteral("saleprice_editdata");
    case 15: return QStringLiteral("loanmoney_editdata");
    case 16: return QStringLiteral("carroom_editdata");
    case 17: case 18:
        return model.key_1 + QLatin1Char('_') + model.key_2 + QStringLiteral("_editdata");
    default:
        return QString();
    }
}

QVariantMap PrintCommonObject::getModelByPrintMap(const CustomEleContractData_Model::AddContent &model)
{
    AddContent tool = model;
    const QString key = editDataKey(model);
    // Replaces the content the tool came with. A tool without an entry name keeps its own content.
    if (!key.isEmpty())
        tool.content = jsonfields::text(values.value(key));
    return tool.toMap();
}

// Returns a changed copy, leaving the caller's list as it was. The map is stored first because
// getModelByPrintMap reads the member.
QList<CustomEleContractData_Model::Data>
PrintCommonObject::FillHaveEditDataToHTML(const QList<CustomEleContractData_Model::Data> &list, const QVariantMap &data_map)
{
    values = data_map;
    QList<Data> filled = list;
    for (Data &record : filled)
        record.addcontent = CustomEleContractData_Model::mapToAddContent(getModelByPrintMap(record.addcontent));
    return filled;
}

// Does the same for a tool list held as JSON text: it is parsed, each tool gets its saved state,
// and the list is written back as JSON.
QString PrintCommonObject::getEditModelContent(const QString &base_content, const QVariantMap &data_map)
{
    values = data_map;
    QList<QVariantMap> maps;
    const QList<AddContent> tools = CustomEleContractData_Model::jsonToAddContentList(base_content);
    for (const AddContent &tool : tools)
        maps << getModelByPrintMap(tool);
    return CustomEleContractData_Model::mapsToJsonText(maps);
}

// -------------------------------------------------------------------- units

int PrintCommonObject::getPxFromPt(int pt) const
{
    // A positive logicalDpi decides. Otherwise the primary screen is asked, which happens on the
    // GUI thread alone; elsewhere 96 is used, so a worker may get other sizes than the screen
    // unless logicalDpi is set.
    double dpi = logicalDpi;
    if (dpi <= 0) {
        const QScreen *screen = qGuiApp && QThread::currentThread() == qApp->thread() ? QGuiApplication::primaryScreen()
                                                                                       : nullptr;
        dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    }
    // Fractions are cut, not rounded: at 96 dpi, 12 pt gives 16 px and 10 pt gives 13.
    return int(std::trunc(pt * dpi / 72.0));
}

void PrintCommonObject::letterSpacing(double w, QTextEdit *textEdit)
{
    if (!textEdit)
        return;
    // textCursor() returns a copy, so selecting the word below does not change the selection the
    // user sees.
    QTextCursor cursor = textEdit->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    QTextCharFormat format;
    format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    format.setFontLetterSpacing(w);
    cursor.mergeCharFormat(format);
    // Also sets the spacing for text typed next at the cursor.
    textEdit->mergeCurrentCharFormat(format);
}

// ------------------------------------------------------------------ amounts

QString PrintCommonObject::buildingText(const QString &building)
{
    const QString bare = building.trimmed();
    if (bare.isEmpty())
        return building;
    for (const QString &word : {QStringLiteral("栋"), QStringLiteral("号楼"), QStringLiteral("座"), QStringLiteral("幢")}) {
        if (bare.endsWith(word))
            return building;
    }
    return bare + QStringLiteral("栋");
}

QString PrintCommonObject::coreTranslateInteger(const QString &arabiaintegernumber)
{
    // A text that is no amount (among them "inf", "nan", a negative amount
    // and one too large to hold every yuan exactly) is written as 0 is: not
    // at all, never as the capitals of some other amount.
    double amount = 0;
    if (!numbertext::readAmount(arabiaintegernumber, &amount))
        return QString();
    // Rounds to whole yuan, so fractions do not reach the digits.
    QString digits = QString::number(amount, 'f', 0);
    const int n = digits.size();
    if (n > kGroupCount * 4)
        return QString();
    QString text;
    // Runs up to the digit before the last one, because each step looks at the next digit; the
    // last is added after the loop. For 100500 the text grows 壹拾, 万, 零, 伍佰.
    for (int i = 0; i + 1 < n; ++i) {
        const int p = n - 1 - i;
        const int digit = digits.at(i).digitValue();
        const bool groupEnd = p % 4 == 0;
        // A run of zeros is written once, at its last zero, and not at all when no other digit
        // follows.
        const bool zeroBeforeDigit = digit == 0 && digits.at(i + 1) != QLatin1Char('0');
        if (digit != 0) {
            text += QString::fromUtf8(kDigits[digit]);
            text += QString::fromUtf8(kPlaces[p % 4]);
        } else if (zeroBeforeDigit && !groupEnd) {
            text += QString::fromUtf8(kDigits[0]);
        }
        if (groupEnd) {
            // A group of four zeros gets no group name: 100000005 is 壹亿零伍元整, without 万. A leading
            // group with fewer than four digits starts with a digit other than 0, so it always
            // keeps its name.
            bool wholeGroupZero = i >= 3;
            for (int j = qMax(0, i - 3); j <= i && wholeGroupZero; ++j)
                wholeGroupZero = digits.at(j) == QLatin1Char('0');
            if (!wholeGroupZero)
                text += QString::fromUtf8(kGroups[p / 4]);
            // At the end of a group the zero goes after the group's name: 105000 reads 壹拾万零伍仟元整.
            if (zeroBeforeDigit)
                text += QString::fromUtf8(kDigits[0]);
        }
    }
    const int last = digits.at(n - 1).digitValue();
    // A single 0 is written here so that the test below recognises it and returns an empty text.
    if (last != 0 || n == 1)
        text += QString::fromUtf8(kDigits[last]);
    if (text == QString::fromUtf8(kDigits[0]))
        return QString();
    return text + QStringLiteral("元整");
}

QString PrintCommonObject::yuanToWan(const QString &yuan)
{
    double amount = 0;
    if (!numbertext::readAmount(yuan, &amount))
        amount = 0;
    // Two decimals are always written, so the endings tested below are decimals: 1200000 gives
    // "120.00" and then "120", 125000 gives "12.50" and then "12.5". An unreadable amount gives
    // "0".
    QString text = QString::number(amount / 10000.0, 'f', 2);
    if (text.endsWith(QStringLiteral("00")))
        text.chop(3);
    else if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text == QStringLiteral("-0"))
        text = QStringLiteral("0");
    return text;
}

// ------------------------------------------------------------ print document

PrintTextDocument::PrintTextDocument(QObject *parent)
    : QTextDocument(parent)
{
}

void PrintTextDocument::allowPicture(const QString &path)
{
    // Stored as an absolute path, the same form loadResource compares, so a relative and an
    // absolute spelling of one file match.
    if (!path.isEmpty())
        allowed.insert(QFileInfo(path).absoluteFilePath());
}

// Decides for each resource whether the document gets it. An empty QVariant means no, which
// dropUnloadablePictures relies on to find the pictures it takes out.
QVariant PrintTextDocument::loadResource(int type, const QUrl &name)
{
    if (type != QTextDocument::ImageResource)
        return QVariant();
    QString path = name.isLocalFile() ? name.toLocalFile() : name.toString();
    // Turns "qrc:/res/a.png" into ":/res/a.png", the form QImage opens. This comes before the
    // scheme test below, which would turn qrc away.
    if (name.scheme() == QStringLiteral("qrc"))
        path = QLatin1Char(':') + name.path();
    if (path.startsWith(QStringLiteral(":/"))) {
        // Only our own compiled-in pictures.
        const QImage image(path);
        return image.isNull() ? QVariant() : QVariant(image);
    }
    // Web addresses end here, so drawing the document does not start a download.
    if (!name.scheme().isEmpty() && !name.isLocalFile())
        return QVariant();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!allowed.contains(absolute))
        return QVariant();
    // Cached server pictures: decoded within the bounds, a bomb not at all.
    const QImage image = PictureBounds::read(absolute);
    return image.isNull() ? QVariant() : QVariant(image);
}
