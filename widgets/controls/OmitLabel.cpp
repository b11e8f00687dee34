#include "OmitLabel.h"

#include "HoverTip.h"

#include "core/ReplyShape.h"

#include <QCursor>
#include <QFontMetrics>
#include <QPointer>
#include <QStringList>
#include <QTextDocument>
#include <QTextOption>
#include <QtMath>
#include <QToolTip>

namespace {

// Laid out as a label lays out a wrapped plain text of font to width.
void layOutWrapped(QTextDocument &document, const QFont &font, int width)
{
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    document.setDefaultTextOption(option);
    document.setTextWidth(qMax(1, width));
}

} // namespace

OmitLabel::OmitLabel(QWidget *parent)
    : QLabel(parent)
{
    // With the policy it is made with, it asks for no width of its own
    // (sizeHint) and takes what its layout gives. Not by an ignored size
    // hint: a layout then counts a label of a set width as none wide and
    // places it past its row's end or over its neighbour.
    m_ownPolicy = sizePolicy();
    // Names and addresses from the server must never turn into markup.
    setTextFormat(Qt::PlainText);
}

void OmitLabel::setOmitText(const QString &text, const QString &tip)
{
    // The tip made for the text before is that text's, not this one's.
    if (text != m_fullText || tip != m_askedTip)
        m_textTip.clear();
    m_fullText = text;
    m_askedTip = tip;
    showFullText();
}

QString OmitLabel::cutToRoom(const QString &bounded, bool *cut) const
{
    *cut = false;
    // A fitting label not yet placed by its layout has no width to cut to:
    // it shows the whole text until its first resize.
    const bool placed = !m_fitsText || testAttribute(Qt::WA_Resized);
    if (!placed)
        return bounded;
    // The text's room: inside a style's border and padding and the margin.
    const int room = contentsRect().width() - 2 * margin();
    if (m_wrapsToHeight) {
        const QString shown = wrappedToFit(bounded, room, contentsRect().height() - 2 * margin());
        *cut = shown != bounded;
        return shown;
    }
    const QFontMetrics metrics(font());
    // A text too wide is cut, one character too wide for its "…" too (it
    // shows as it is, cut by the label's edge).
    *cut = metrics.horizontalAdvance(bounded) > room;
    return *cut ? metrics.elidedText(bounded, Qt::ElideRight, room) : bounded;
}

void OmitLabel::showFullText()
{
    // Server text of megabytes is cut before it is measured.
    const QString bounded = replyshape::shown(m_fullText);
    bool cut = false;
    const QString shown = cutToRoom(bounded, &cut);
    // Once made, the cut text's tip stays while that text is shown, a
    // label widened again included.
    if (cut && m_textTip.isEmpty())
        m_textTip = m_askedTip.isEmpty() ? bounded : replyshape::shown(m_askedTip);
    setText(shown);
    m_shown = shown;
    if (m_fitsText)
        updateGeometry();
}

void OmitLabel::takeTextSetAsLabel()
{
    if (text() == m_shown)
        return;
    m_fullText = text();
    m_askedTip.clear();
    m_textTip.clear();
}

QString OmitLabel::tipText() const
{
    if (!m_ownTip.isEmpty())
        return m_ownTip;
    // A text set as a plain label's since: the tip it makes once it is cut.
    if (text() != m_shown) {
        const QString bounded = replyshape::shown(text());
        bool cut = false;
        cutToRoom(bounded, &cut);
        return cut ? bounded : QString();
    }
    return m_textTip;
}

void OmitLabel::setFitsText(bool fits)
{
    m_fitsText = fits;
    setSizePolicy(fits ? QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred) : m_ownPolicy);
    updateGeometry();
}

void OmitLabel::setWrapsToHeight(bool wraps)
{
    m_wrapsToHeight = wraps;
    if (wraps)
        setWordWrap(true);
    takeTextSetAsLabel();
    showFullText();
}

int OmitLabel::heightForWidth(int width) const
{
    if (!m_wrapsToHeight)
        return QLabel::heightForWidth(width);
    // The whole text's height: the layout gives what it can, the text is cut to that.
    const int sides = frameAndMargins();
    const int frame = height() - contentsRect().height() + 2 * margin();
    QTextDocument document;
    layOutWrapped(document, font(), width - sides);
    document.setPlainText(replyshape::shown(m_fullText));
    return qCeil(document.size().height()) + frame;
}

int OmitLabel::heightOfLines(int lines) const
{
    // Laid out as the text is, each line with a Chinese character and a Latin
    // letter: the fallback font of either may stand taller than the label's.
    QTextDocument document;
    layOutWrapped(document, font(), QWIDGETSIZE_MAX);
    QStringList sample;
    for (int line = 0; line < qMax(1, lines); ++line)
        sample << QStringLiteral("中X");
    document.setPlainText(sample.join(QLatin1Char('\n')));
    return qCeil(document.size().height()) + height() - contentsRect().height() + 2 * margin();
}

QSize OmitLabel::sizeHint() const
{
    QSize size = QLabel::sizeHint();
    if (m_fitsText)
        size.setWidth(QFontMetrics(font()).horizontalAdvance(m_fullText) + frameAndMargins());
    else if (asksNoWidth())
        size.setWidth(0);
    return size;
}

QSize OmitLabel::minimumSizeHint() const
{
    QSize size = QLabel::minimumSizeHint();
    if (m_fitsText)
        size.setWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("…")) + frameAndMargins());
    else if (asksNoWidth())
        size.setWidth(0);
    return size;
}

bool OmitLabel::asksNoWidth() const
{
    // A policy a form or page set asks for the text's width as a label does;
    // wrapping words only marks the label's own as giving its height for a width.
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(m_ownPolicy.hasHeightForWidth());
    return policy == m_ownPolicy;
}

QString OmitLabel::wrappedToFit(const QString &text, int width, int height) const
{
    QTextDocument document;
    layOutWrapped(document, font(), width);
    const auto fits = [&](const QString &candidate) {
        document.setPlainText(candidate);
        return document.size().height() <= height + 0.5;
    };
    if (text.isEmpty() || fits(text))
        return text;
    // The longest start of the text that fits with "…" after it.
    int low = 0;
    int high = text.size() - 1;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (fits(text.left(middle) + QStringLiteral("…")))
            low = middle;
        else
            high = middle - 1;
    }
    // A surrogate pair is never split.
    if (low > 0 && text.at(low - 1).isHighSurrogate())
        --low;
    return text.left(low) + QStringLiteral("…");
}

int OmitLabel::frameAndMargins() const
{
    return width() - contentsRect().width() + 2 * margin();
}

void OmitLabel::setTipText(const QString &tip)
{
    m_ownTip = tip;
}

void OmitLabel::setTipStyleSheet(const QString &style)
{
    m_tipStyle = style;
}

QString OmitLabel::tipMarkup(const QString &tip)
{
    // Breaks before the 25th, 46th, 67th ... character: the first line holds
    // 24 characters, every further one 21.
    QStringList lines;
    int start = 0;
    for (int multiple = 25; multiple < tip.size(); multiple += 25) {
        // "<br>" takes four of the 25 positions after the first line.
        const int length = lines.isEmpty() ? 24 : 21;
        lines.append(tip.mid(start, length));
        start += length;
    }
    lines.append(tip.mid(start));
    if (lines.size() == 1 && !Qt::mightBeRichText(tip))
        return tip;
    for (QString &line : lines)
        line = line.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
    // <qt> keeps a single escaped line from being shown as plain text, entities and all.
    return QStringLiteral("<qt>") + lines.join(QLatin1String("<br>")) + QStringLiteral("</qt>");
}

void OmitLabel::mousePressEvent(QMouseEvent *event)
{
    // A page may delete the label from its slot.
    const QPointer<OmitLabel> alive(this);
    emit click();
    if (alive)
        QLabel::mousePressEvent(event);
}

void OmitLabel::enterEvent(QEvent *event)
{
    // A text a page set as a plain label's is cut, and tipped, as its own.
    if (text() != m_shown) {
        takeTextSetAsLabel();
        showFullText();
    }
    const QString tip = tipText();
    if (!tip.isEmpty())
        hovertip::show(this, tipMarkup(tip));
    QLabel::enterEvent(event);
}

void OmitLabel::resizeEvent(QResizeEvent *event)
{
    // A text set as a plain label's (a designer form's) is the text to cut.
    takeTextSetAsLabel();
    showFullText();
    QLabel::resizeEvent(event);
}
