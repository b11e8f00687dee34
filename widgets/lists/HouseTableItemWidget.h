#pragma once

#include "TableRowCellWidget.h"

#include <QString>
#include <QStringList>

class QHBoxLayout;
class QLabel;

// The text cell of the list tables: icons before the text, the text with a
// red pending mark and red search words, icons after it, and the read mark in
// the top right corner. Filled once: setHighlightWords, then setContent.
class HouseTableItemWidget : public TableRowCellWidget
{
    Q_OBJECT

public:
    explicit HouseTableItemWidget(QWidget *parent = nullptr);

    void setHighlightWords(const QStringList &words);
    // content: the four-part string of HoverTableWidget::houseTableCellText;
    // anything else is shown as plain text.
    void setContent(const QString &content, int row, bool showReadMark);
    // The text never gives way to the icons after it: in a cell too narrow
    // for both, the icons after the text are left out (amounts that must
    // read whole); a text wider than the cell alone still ends in "…".
    // Call after setContent.
    void keepTextWhole();
    // The marks before and after the text always show: in a cell too narrow
    // for all of it, the text is cut with "…" (the tooltip shows it whole).
    // What a cell of text and marks does unless it keeps its text whole.
    // Call after setContent.
    void elideTextBetweenMarks();

    QString text() const { return m_text; }
    bool isPending() const { return m_pending; }
    QStringList leftIcons() const { return m_leftIcons; }
    QStringList rightIcons() const { return m_rightIcons; }
    QWidget *readMark() const { return m_readMark; }
    // The width that shows the text whole with the icons before it: the
    // cell's margins, those icons and the text, not the icons after it.
    int wholeTextWidth() const;

    // The icon of a tag word; empty for a word without one.
    static QString tagIcon(const QString &word);
    // text escaped, every occurrence of each word (found in the plain text)
    // wrapped in red once.
    static QString highlightedHtml(const QString &text, const QStringList &words);

protected:
    void enterEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void addIcons(const QStringList &icons, QWidget *box, QHBoxLayout *layout);
    void fitRightIcons();
    void fitText();
    // The cell's width besides its text: margins, marks and gaps.
    int widthBesideText(bool marksAfter) const;
    void showText(const QString &text);

    QWidget *m_readMark = nullptr;
    QStringList m_leftIcons;
    QString m_text;
    bool m_pending = false;
    bool m_keepTextWhole = false;
    bool m_elideText = false;
    int m_wholeLabelWidth = 0;
    bool m_plain = false;   // content of no marks: shown as plain text
    QStringList m_rightIcons;
    QStringList m_highlightWords;

    QWidget *widget_3 = nullptr;
    QWidget *widget_leftTag = nullptr;
    QWidget *widget_rightTag = nullptr;
    QHBoxLayout *horizontalLayout_lefttag = nullptr;
    QHBoxLayout *horizontalLayout_righttag = nullptr;
    QLabel *label = nullptr;
};

// The read mark of the table cells: a 25 by 15 badge kept in the top right
// corner by the cell's resize handling.
constexpr int kReadMarkWidth = 25;
QWidget *createReadMark(QWidget *cell);
