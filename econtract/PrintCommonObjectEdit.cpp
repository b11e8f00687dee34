// The template editor's side of the engine: field pictures and the two
// forms of a template's HTML.
#include "econtract/PrintCommonObject.h"
#include "core/NumberText.h"

#include "platform/AppPaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

namespace {

// No template sets a font larger than a page could hold.
constexpr double kLargestPoints = 500.0;

// The value of one declaration of a style ("font-size:" → "12pt").
QString styleValue(const QString &style, const QString &name)
{
    // Only the first match counts, and the value runs to the next semicolon or double quote, so it
    // also ends where the style attribute closes. From "font-size:12pt;color:red" it takes "12pt".
    // Single quotes around a font family are kept here and stripped by the caller.
    const QRegularExpression re(QRegularExpression::escape(name) + QStringLiteral("\\s*([^;\"]*)"));
    const QRegularExpressionMatch m = re.match(style);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

} // namespace

// The padding is dropped because it carries no data: fromBase64Text works it out again from the
// length. "a" encodes to "YQ==" and is stored as "YQ".
QString PrintCommonObject::toBase64Text(const QString &text)
{
    QByteArray encoded = text.toUtf8().toBase64();
    while (encoded.endsWith('='))
        encoded.chop(1);
    return QString::fromLatin1(encoded);
}

QString PrintCommonObject::fromBase64Text(QString base64)
{
    base64 = base64.trimmed();
    // A length that is not a multiple of 4 shows how many "=" were cut: "YQ" gets two back, "YWI"
    // gets one.
    while (base64.size() % 4 != 0)
        base64 += QLatin1Char('=');
    return QString::fromUtf8(QByteArray::fromBase64(base64.toLatin1()));
}

// Draws the field's label in the font of the span around it and returns the path of the picture
// file. The label is the record's name, else the name of its tool, else a fixed word, so the
// picture is never without text.
QString PrintCommonObject::getItemPhoto(const CustomEleContractData_Model::Data &field, const QString &span)
{
    QString label = field.name;
    if (label.isEmpty())
        label = field.addcontent.name;
    if (label.isEmpty())
        label = QStringLiteral("录入项");
    QString family = styleValue(span, QStringLiteral("font-family:"));
    family.remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
    if (family.isEmpty())
        family = QStringLiteral("新宋体");
    const QString size = styleValue(span, QStringLiteral("font-size:"));
    // A missing size, or one in a unit other than pt and px, leaves 12 points. Pixels are scaled
    // by 0.75, so 16px gives the same 12 points.
    double points = 12;
    if (size.endsWith(QStringLiteral("pt")))
        points = numbertext::valueOr(size.chopped(2), 12, kLargestPoints);
    else if (size.endsWith(QStringLiteral("px")))
        points = numbertext::valueOr(size.chopped(2), 16, kLargestPoints) * 0.75;
    // QFont accepts only point sizes above zero.
    if (points <= 0)
        points = 12;
    const QString weight = styleValue(span, QStringLiteral("font-weight:"));
    const bool bold = weight == QStringLiteral("600") || weight == QStringLiteral("bold") || weight.toInt() > 500;
    const bool underline = styleValue(span, QStringLiteral("text-decoration:")).contains(QStringLiteral("underline"));

    // The file name is a hash of the label and every font property used below, so fields that look
    // alike share one picture. The colours, the margins and the brackets are not part of it: after
    // a change to those, pictures already on disk would still be returned. The five texts go into
    // one arg call, so a "%2" inside a label is not taken for a placeholder.
    const QString name = QString::fromLatin1(QCryptographicHash::hash(
                                                 QStringLiteral("%1|%2|%3|%4|%5")
                                                     .arg(label, family, QString::number(points, 'g', QLocale::FloatingPointShortest), QString::number(bold),
                                                          QString::number(underline))
                                                     .toUtf8(),
                                                 QCryptographicHash::Md5)
                                                 .toHex())
                         + QStringLiteral(".png");
    const QString path = QDir(AppPaths::ensureDir(AppPaths::cacheEleTemporaryDir())).filePath(name);
    if (QFile::exists(path))
        return path;
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setUnderline(underline);
    const QFontMetrics metrics(font);
    const QString shown = QStringLiteral("【%1】").arg(label);
    // With the text centred, this leaves about 3 pixels at each side and 2 above and below.
    const QSize box(metrics.horizontalAdvance(shown) + 6, metrics.height() + 4);
    QImage image(box, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the fill has to come before the text.
    image.fill(QColor(232, 243, 253));
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor(12, 137, 240));
    painter.drawText(QRect(QPoint(0, 0), box), Qt::AlignCenter, shown);
    painter.end();
    image.save(path, "PNG");
    return path;
}

// Walks the template from marker to marker, copying the text between blocks unchanged and putting
// an anchor in place of each block. A start marker without an end marker stops the walk, and the
// rest is copied as it stands.
QString PrintCommonObject::getEditHtmlModelContent(const QString &html)
{
    QString out;
    int from = 0;
    while (true) {
        const int start = html.indexOf(startMarker, from);
        if (start < 0)
            break;
        const int end = html.indexOf(endMarker, start + startMarker.size());
        if (end < 0)
            break;
        const QString json = html.mid(start + startMarker.size(), end - start - startMarker.size());
        int blockStart = start;
        int blockEnd = end + endMarker.size();
        QString span;
        // The span that opens right before the markers and closes right after.
        const int spanStart = html.lastIndexOf(QStringLiteral("<span"), start);
        // The span must begin after the previous block, or text already written would be taken
        // twice.
        if (spanStart >= from && html.midRef(blockEnd, 7) == QLatin1String("</span>")) {
            const QString opening = html.mid(spanStart, start - spanStart);
            // One ">" at the very end means that nothing stands between the opening tag and the
            // marker. "<span style=..>" passes, while "<span ..>text" and "<span ..><b>" do not;
            // then only the markers and their JSON form the block.
            if (opening.endsWith(QLatin1Char('>')) && opening.count(QLatin1Char('>')) == 1) {
                span = opening;
                blockStart = spanStart;
                blockEnd += 7;
            }
        }
        const QString block = html.mid(blockStart, blockEnd - blockStart);
        const CustomEleContractData_Model::Data record = CustomEleContractData_Model::parseJsonTxt(json);
        out += html.mid(from, blockStart - from);
        // The whole block, with its span if it has one, travels in the href, which is what lets
        // changeEditHtmlToReal restore it exactly. Base64 and the escaped key contain neither a
        // double quote nor ">", so they cannot end the attribute or the tag early.
        out += QStringLiteral("<a href=\"%1\" name=\"%2\" style=\"color:black;\"><img src=\"%3\" /></a>")
                   .arg(toBase64Text(block), record.key.toHtmlEscaped(), getItemPhoto(record, span).toHtmlEscaped());
        from = blockEnd;
    }
    out += html.mid(from);
    return out;
}

QString PrintCommonObject::changeEditHtmlToReal(const QString &html)
{
    // The word boundary keeps tags such as "<abbr" out, and the lazy match ends at the nearest
    // closing tag, so neighbouring anchors stay apart.
    static const QRegularExpression anchor(QStringLiteral("<a\\b([^>]*)>(.*?)</a>"),
                                           QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression href(QStringLiteral("\\bhref\\s*=\\s*\"([^\"]*)\""), QRegularExpression::CaseInsensitiveOption);
    QString out;
    int from = 0;
    QRegularExpressionMatchIterator it = anchor.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += html.mid(from, m.capturedStart() - from);
        QRegularExpressionMatchIterator hrefs = href.globalMatch(m.captured(1));
        QStringList found;
        while (hrefs.hasNext())
            found << hrefs.next().captured(1);
        // The anchor's picture is always dropped. An anchor without exactly one href leaves
        // nothing in the output.
        if (found.size() == 1)
            out += fromBase64Text(found.first());
        from = m.capturedEnd();
    }
    out += html.mid(from);
    // Runs after the anchors are decoded, so it also reaches addresses inside restored blocks.
    // Only the address is replaced: an image tag around it stays and gets the field marker as its
    // source.
    out.replace(QStringLiteral("://res/auto_entry_code.png"),
                startMarker + QStringLiteral("{\"key\":\"two_code_path\",\"replace\":\"\",\"auto_entry\":true}") + endMarker);
    out.remove(QStringLiteral("<span style=\" font-size:17px;\">\t\t</span>"));
    out.remove(QStringLiteral("<span style=\" font-size:17px;\"> </span>"));
    return out;
}
