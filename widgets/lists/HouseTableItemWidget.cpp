/*
 * Fills one list-table cell with a text, tag icons on both sides of it, a red pending mark and a
 * read badge, and shortens the text to what the cell leaves it. setContent splits one string into
 * those pieces, measures the whole text and builds the icons. fitText then cuts the text, and runs
 * again on every resize. It starts from the stored full text each time, so a cell that grows gets
 * its text back. The icon boxes' maximum widths are the shared measure: addIcons sets them and the
 * width sums read them.
 */
#include "HouseTableItemWidget.h"

#include "widgets/controls/HoverTip.h"
#include "widgets/controls/LiteralText.h"

#include <QCursor>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QToolTip>
#include <QVector>

namespace {
// Whoever builds the cell string must use exactly these separators, as the split is case
// sensitive. The first parts the four fields, the second the tag words inside a field.
const QString partSeparator = QStringLiteral("<HouseTableItemWidget>");
const QString tagSeparator = QStringLiteral("<HouseTableTagSplit>");

struct TagIcon
{
    const char *word;
    const char *icon;
};

// Words are matched whole against this table, and several may share a picture. A word without a
// row here shows no icon.
const TagIcon tagIcons[] = {
    {"中介冒充", "://res/zjmc.png"},      {"有图", "://res/tu.png"},
    {"收费收齐", "://res/feeComplete.png"}, {"有钥匙", "://res/yaos.png"},
    {"置顶", "://res/zhid.png"},           {"锁盘", "://res/suo.png"},
    {"封盘", "://res/feng.png"},           {"私房", "://res/sifang.png"},
    {"新", "://res/house_xx.png"},         {"刷新", "://res/house_sx.png"},
    {"私客", "://res/sifang.png"},         {"有车库", "://res/haveCar.png"},
    {"客户成交", "://res/feeComplete.png"}, {"代理", "://res/hc_dl.png"},
    {"包销", "://res/hc_bx.png"},          {"房主", "://res/hc_fz.png"},
    {"视频房源", "://res/house_sp.png"},   {"独家", "://res/house_du.png"},
};
} // namespace

QWidget *createReadMark(QWidget *cell)
{
    auto *mark = new QWidget(cell);
    mark->setObjectName(QStringLiteral("readMark"));
    mark->setFixedSize(kReadMarkWidth, 15);
    mark->setAttribute(Qt::WA_StyledBackground);
    mark->setStyleSheet(QStringLiteral("border-image: url(:/res/hasread.png);"));
    mark->move(cell->width() - kReadMarkWidth, 0);
    // A child made after its parent is on screen stays hidden until shown, and raise puts the
    // badge above siblings made earlier.
    mark->show();
    mark->raise();
    return mark;
}

HouseTableItemWidget::HouseTableItemWidget(QWidget *parent)
    : TableRowCellWidget(0, parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HouseTableItemWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(190, 43);
    // A QWidget subclass paints a style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));

    auto *horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(1, 1, 1, 1);
    widget_3 = new QWidget(this);
    widget_3->setObjectName(QStringLiteral("widget_3"));
    horizontalLayout->addWidget(widget_3);

    auto *horizontalLayout_2 = new QHBoxLayout(widget_3);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(2);
    horizontalLayout_2->setContentsMargins(4, 0, 0, 0);
    widget_leftTag = new QWidget(widget_3);
    widget_leftTag->setObjectName(QStringLiteral("widget_leftTag"));
    horizontalLayout_lefttag = new QHBoxLayout(widget_leftTag);
    horizontalLayout_lefttag->setObjectName(QStringLiteral("horizontalLayout_lefttag"));
    horizontalLayout_lefttag->setSpacing(3);
    horizontalLayout_lefttag->setContentsMargins(0, 0, 0, 0);
    label = new QLabel(widget_3);
    label->setObjectName(QStringLiteral("label"));
    label->setStyleSheet(QStringLiteral("font: 14px \"微软雅黑\";"));
    widget_rightTag = new QWidget(widget_3);
    widget_rightTag->setObjectName(QStringLiteral("widget_rightTag"));
    horizontalLayout_righttag = new QHBoxLayout(widget_rightTag);
    horizontalLayout_righttag->setObjectName(QStringLiteral("horizontalLayout_righttag"));
    horizontalLayout_righttag->setSpacing(3);
    horizontalLayout_righttag->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_2->addWidget(widget_leftTag);
    horizontalLayout_2->addWidget(label);
    horizontalLayout_2->addWidget(widget_rightTag);
    // The expanding spacer takes the spare width, so the marks after the text stand right beside
    // it and not at the cell's far end.
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    // Both boxes start at no width and only addIcons widens them, so a side without icons takes
    // just the layout's gaps.
    widget_leftTag->setMaximumWidth(0);
    widget_rightTag->setMaximumWidth(0);
    m_readMark = createReadMark(this);
}

QString HouseTableItemWidget::tagIcon(const QString &word)
{
    for (const TagIcon &entry : tagIcons) {
        if (word == QString::fromUtf8(entry.word))
            return QString::fromUtf8(entry.icon);
    }
    return QString();
}

// Marks characters first and builds the markup afterwards, so overlapping words merge: "ab" and
// "bc" in "abcd" give one red run "abc", then a plain "d".
QString HouseTableItemWidget::highlightedHtml(const QString &text, const QStringList &words)
{
    // Matches are found in the plain text, then each run is escaped and
    // wrapped once, so a word can never match markup or an entity.
    QVector<bool> marked(text.size(), false);
    for (const QString &word : words) {
        // An empty word matches at every position without moving the search on, so the loop below
        // would not end.
        if (word.isEmpty())
            continue;
        int from = 0;
        while (true) {
            const int at = text.indexOf(word, from, Qt::CaseSensitive);
            if (at < 0)
                break;
            for (int i = at; i < at + word.size(); ++i)
                marked[i] = true;
            from = at + word.size();
        }
    }
    QString html;
    int i = 0;
    while (i < text.size()) {
        int j = i;
        while (j < text.size() && marked[j] == marked[i])
            ++j;
        const QString run = text.mid(i, j - i).toHtmlEscaped();
        html += marked[i] ? QStringLiteral("<span style=\"color:red;\">%1</span>").arg(run) : run;
        i = j;
    }
    return html;
}

void HouseTableItemWidget::setHighlightWords(const QStringList &words)
{
    m_highlightWords = words;
}

void HouseTableItemWidget::setContent(const QString &content, int row, bool showReadMark)
{
    setRow(row);
    m_readMark->setVisible(showReadMark);

    // Empty parts must count, or a cell without tags would not come to four. A first part "待处理", a
    // text, "新" and an empty last part give a pending cell with one icon before the text and none
    // after.
    const QStringList parts = content.split(partSeparator, Qt::KeepEmptyParts, Qt::CaseSensitive);
    m_elideText = true;
    if (parts.size() != 4) {
        m_plain = true;
        m_pending = false;
        m_text = content;
        // Plain text format keeps any markup in the content from being interpreted.
        label->setTextFormat(Qt::PlainText);
        label->setText(content);
        label->ensurePolished();
        // Taken while the label still holds the whole text; fitText below may shorten it, and
        // wholeTextWidth needs the uncut width.
        m_wholeLabelWidth = label->sizeHint().width();
        fitText();
        return;
    }
    m_plain = false;
    m_pending = parts.at(0).contains(QStringLiteral("待处理"));
    m_text = parts.at(1);
    QStringList left;
    for (const QString &word : parts.at(2).split(tagSeparator)) {
        const QString icon = tagIcon(word);
        if (!icon.isEmpty())
            left << icon;
    }
    QStringList right;
    for (const QString &word : parts.at(3).split(tagSeparator)) {
        const QString icon = tagIcon(word);
        if (!icon.isEmpty())
            right << icon;
    }
    m_leftIcons = left;
    m_rightIcons = right;

    showText(m_text);
    label->ensurePolished();
    m_wholeLabelWidth = label->sizeHint().width();
    // The icons come before fitText, which reads the box widths set here.
    addIcons(m_leftIcons, widget_leftTag, horizontalLayout_lefttag);
    addIcons(m_rightIcons, widget_rightTag, horizontalLayout_righttag);
    fitText();
}

// Search words are looked up in the text as shown, so one cut through by the "…" loses its red.
void HouseTableItemWidget::showText(const QString &text)
{
    const QString prefix = m_pending
        ? QStringLiteral("<span style=\"font-size:14px;font-family:微软雅黑;color:red;\">(待处理)</span>")
        : QString();
    label->setTextFormat(Qt::RichText);
    label->setText(QStringLiteral("<html><head/><body><p><span style=\" font-size:14px;font-family:微软雅黑;\">%1</span></p></body></html>")
                       .arg(prefix + highlightedHtml(text, m_highlightWords)));
}

void HouseTableItemWidget::keepTextWhole()
{
    m_keepTextWhole = true;
    fitRightIcons();
    fitText();
}

int HouseTableItemWidget::widthBesideText(bool marksAfter) const
{
    // The margins of the cell's rows, the marks before (and after) the text
    // and the gaps between them, the text and the spacer.
    const int before = m_leftIcons.isEmpty() ? 0 : widget_leftTag->maximumWidth();
    // The maximum width is known as soon as the icons are added, while the actual width waits for
    // the layout.
    const int after = marksAfter ? widget_rightTag->maximumWidth() : 0;
    const int gaps = 3 * widget_3->layout()->spacing();
    // The constants repeat the constructor's margins: 1 at each end outside, 4 on the left inside.
    // Boxes of 35 and 16 with gaps of 2 give 1 + 4 + 35 + 16 + 6 + 1 = 63.
    return 1 + 4 + before + after + gaps + 1;
}

int HouseTableItemWidget::wholeTextWidth() const
{
    // What fitText keeps beside the text, and the text whole: the label's
    // width for it, at least its advance with the pending mark, so that a
    // cell this wide never cuts it. The read badge is the caller's to add.
    label->ensurePolished();
    const QFontMetrics metrics(label->font());
    const int pending = m_pending ? metrics.horizontalAdvance(QStringLiteral("(待处理)")) : 0;
    return widthBesideText(false) + qMax(m_wholeLabelWidth, pending + metrics.horizontalAdvance(m_text));
}

void HouseTableItemWidget::fitRightIcons()
{
    if (!m_keepTextWhole || m_rightIcons.isEmpty())
        return;
    // The text whole with the icons before it, then the icons after.
    const int need = wholeTextWidth() + 2 + widget_rightTag->maximumWidth();
    // With no icons before it, a label 100 wide needs 112; icons of 35 after it make that 149, so
    // at 148 they are hidden.
    widget_rightTag->setVisible(width() >= need);
}

void HouseTableItemWidget::elideTextBetweenMarks()
{
    // This leaves keepTextWhole in force if it was called.
    m_elideText = true;
    fitText();
}

void HouseTableItemWidget::fitText()
{
    if (!m_elideText || m_text.isEmpty())
        return;
    // The room the cell leaves the text: its margins and spacings and the
    // marks before and after it, which always show whole (the marks after
    // give way to a text kept whole). A text past it ends in "…", whole in
    // the cell's tip.
    const bool marksAfter = !m_rightIcons.isEmpty() && !(m_keepTextWhole && widget_rightTag->isHidden());
    // The font comes from the label's style sheet, so it must be applied before the metrics are
    // taken.
    label->ensurePolished();
    const QFontMetrics metrics(label->font());
    const int pending = m_pending ? metrics.horizontalAdvance(QStringLiteral("(待处理)")) : 0;
    // The read badge covers the cell's right end: the text stops before it.
    const int badge = m_readMark->isHidden() ? 0 : kReadMarkWidth;
    // A cell 190 wide with the badge but no icons or pending mark leaves 190 - 12 - 25 = 153. The
    // pending mark is subtracted apart because it is never cut.
    const int room = qMax(0, width() - widthBesideText(marksAfter) - pending - badge);
    const QString shown = metrics.elidedText(m_text, Qt::ElideRight, room);
    if (m_plain)
        label->setText(shown);
    else
        showText(shown);
    // The cap stops the label's own size hint from claiming more than this room.
    label->setMaximumWidth(room + pending);
}

void HouseTableItemWidget::addIcons(const QStringList &icons, QWidget *box, QHBoxLayout *layout)
{
    int sum = 0;
    for (const QString &path : icons) {
        const QPixmap picture(path);
        auto *icon = new QWidget(box);
        icon->setMinimumSize(picture.size());
        icon->setMaximumSize(picture.size());
        icon->setAttribute(Qt::WA_StyledBackground);
        icon->setStyleSheet(QStringLiteral("border-image:url(%1);").arg(path));
        layout->addWidget(icon);
        sum += picture.width();
    }
    // Adds the gaps of 3 between icons: two of 16 give 6 + 32 - 3 = 35.
    if (!icons.isEmpty())
        box->setMaximumWidth(icons.size() * 3 + sum - 3);
}

void HouseTableItemWidget::enterEvent(QEvent *event)
{
    TableRowCellWidget::enterEvent(event);
    // The tip takes the full text, not the shortened one on the label.
    if (!m_text.isEmpty())
        hovertip::show(this, literalToolTip(m_text));
}

void HouseTableItemWidget::resizeEvent(QResizeEvent *event)
{
    m_readMark->move(width() - kReadMarkWidth, 0);
    // The icons are settled first, because fitText gives the text their room when they are hidden.
    fitRightIcons();
    fitText();
    TableRowCellWidget::resizeEvent(event);
}
