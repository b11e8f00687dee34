/*
 * Draws a clickable head with a title and fold arrow above a column of role labels. Unfolding
 * creates the labels and folding destroys them, so the names, the fold state and the marked index
 * live in members from which setSonTrees rebuilds everything. A mouse click and a key press run
 * the same handler, headClicked or lineClicked. Text fitting is kept apart from building, because
 * the usable width is known only once the widget is visible and changes with each resize.
 */
#include "CustomTreeWidget.h"
#include "widgets/controls/LiteralText.h"

#include <QResizeEvent>

#include "widgets/keyboard/TileKeys.h"
#include "widgets/media/ImageShowLabel.h"

#include <QVBoxLayout>

namespace {
const int lineHeight = 40;
const QString selectedStyle =
    QStringLiteral("background-color: rgb(255, 255, 255);border:0px;color: rgb(80, 80, 80);");
const QString plainStyle = QStringLiteral("border:0px;color: rgb(80, 80, 80);");

// The label renders rich text, so the title is escaped: "A<B" would otherwise start a tag. Both
// values go into a single arg call, so a "%2" inside the title stays as typed.
QString headText(const QString &title, const QString &picture)
{
    return QStringLiteral("<html><head/><body><p>%1 <img src=\":/res/icon_%2_1.png\"/></p></body></html>")
        .arg(title.toHtmlEscaped(), picture);
}
} // namespace

CustomTreeWidget::CustomTreeWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CustomTreeWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(145, lineHeight);
    setMinimumHeight(lineHeight);
    setMaximumHeight(lineHeight);
    setStyleSheet(QString());

    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    label_title = new ImageShowLabel(this);
    label_title->setObjectName(QStringLiteral("label_title"));
    label_title->setStyleSheet(QStringLiteral("padding:0px 0px 0px 13px;"));
    label_title->setAlignment(Qt::AlignCenter);
    label_title->setTextFormat(Qt::RichText);
    verticalLayout->addWidget(label_title);

    m_title = QStringLiteral("角色设置");
    // One rule in every settings window from the start: the folded head
    // shows the folded arrow.
    updateUI();
    connect(label_title, &ImageShowLabel::clickLabel, this, &CustomTreeWidget::headClicked);
    // A job's rights open by keyboard too: the head and each line are Tab
    // stops, framed, and Space or Return press them as a click does.
    label_title->setCursor(Qt::PointingHandCursor);
    pressTileByKeys(label_title, [this] { headClicked(); });
}

CustomTreeWidget::~CustomTreeWidget() = default;

QList<QWidget *> CustomTreeWidget::roleLines() const
{
    QList<QWidget *> lines;
    for (const QPointer<QWidget> &line : m_lines) {
        // The lines are held by guarded pointers; one already destroyed is skipped, so positions
        // in the result then no longer match role indexes.
        if (line)
            lines.append(line.data());
    }
    return lines;
}

void CustomTreeWidget::setTitle(const QString &title)
{
    m_title = title;
    updateUI();
}

// Rebuilds all lines, even for an unchanged list. The marked index is not reset: it styles
// whichever new line has that position, or none if the list is now shorter.
void CustomTreeWidget::setSonTrees(const QStringList &list, bool exp)
{
    m_list = list;
    m_unfolded = exp;
    for (const QPointer<QWidget> &line : qAsConst(m_lines)) {
        if (!line)
            continue;
        verticalLayout->removeWidget(line);
        // deleteLater leaves the label alive until control returns to the event loop, which
        // matters when a rebuild starts from that label's own click. Until then it has to be
        // hidden, as it is out of the layout but still a child here.
        line->hide();
        line->deleteLater();
    }
    m_lines.clear();

    if (m_unfolded) {
        // Lines made after the window's other controls would come last in
        // its Tab chain: they follow the head, in their order.
        QWidget *previous = label_title;
        for (int i = 0; i < m_list.size(); ++i) {
            auto *line = new ImageShowLabel(this);
            // The position is captured, not the name, so two roles with the same name still report
            // different indexes.
            connect(line, &ImageShowLabel::clickLabel, this, [this, i] { lineClicked(i); });
            pressTileByKeys(line, [this, i] { lineClicked(i); });
            QWidget::setTabOrder(previous, line);
            previous = line;
            line->setCursor(Qt::PointingHandCursor);
            line->setAlignment(Qt::AlignCenter);
            line->setTextFormat(Qt::PlainText);
            line->setStyleSheet(i == m_chosenIndex ? selectedStyle : plainStyle);
            // With an ignored horizontal policy the label's text width has no say in the layout,
            // so a long name cannot push the column wider.
            line->setSizePolicy(QSizePolicy::Ignored, line->sizePolicy().verticalPolicy());
            verticalLayout->addWidget(line);
            m_lines.append(line);
        }
        fitLines();
    }
    // Counts the lines built, not the names: three roles give 160 unfolded and 40 folded.
    const int height = lineHeight * m_lines.size() + lineHeight;
    setMinimumHeight(height);
    setMaximumHeight(height);
}

void CustomTreeWidget::setSonTrees(const QStringList &list)
{
    setSonTrees(list, false);
}

void CustomTreeWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitLines();
}

void CustomTreeWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fitLines();
}

void CustomTreeWidget::fitLines()
{
    for (int i = 0; i < m_lines.size() && i < m_list.size(); ++i) {
        auto *line = qobject_cast<QLabel *>(m_lines.at(i).data());
        if (!line)
            continue;
        const QString &name = m_list.at(i);
        // Until the column is on screen its width says nothing yet.
        if (!isVisible()) {
            line->setText(name);
            continue;
        }
        // Applies the style sheet first, so the metrics below measure the font that will be drawn.
        line->ensurePolished();
        // Measures this widget rather than the line, which may not be laid out yet just after a
        // rebuild. A width of 145 leaves 133, and a very narrow column gives 0 instead of a
        // negative room.
        const int room = qMax(0, width() - 12);
        const QString shown = line->fontMetrics().elidedText(name, Qt::ElideRight, room);
        line->setText(shown);
        // An empty tooltip clears the one left from a narrower width.
        setLiteralToolTip(line, shown == name ? QString() : name);
    }
}

// Works while folded too: the index is kept and applied when the lines are next built.
void CustomTreeWidget::chooseIndex(int index)
{
    m_chosenIndex = index;
    updataChooseUI();
}

void CustomTreeWidget::updateUI()
{
    label_title->setText(headText(m_title, m_unfolded ? QStringLiteral("payDown") : QStringLiteral("payUp")));
}

void CustomTreeWidget::updataChooseUI()
{
    for (int i = 0; i < m_lines.size(); ++i) {
        if (m_lines.at(i))
            m_lines.at(i)->setStyleSheet(i == m_chosenIndex ? selectedStyle : plainStyle);
    }
}

void CustomTreeWidget::headClicked()
{
    // The flag flips first because both calls below depend on it, for the arrow and for whether
    // lines are built.
    m_unfolded = !m_unfolded;
    updateUI();
    setSonTrees(m_list, m_unfolded);
}

void CustomTreeWidget::lineClicked(int index)
{
    m_chosenIndex = index;
    // Receivers run before the restyling, so if one calls chooseIndex or replaces the list, the
    // marks drawn afterwards follow the state it left.
    emit clickIndex(index);
    updataChooseUI();
}
