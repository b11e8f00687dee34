#pragma once

#include <QLabel>

// A label whose text is cut at the right with an ellipsis to the label's
// width inside its style's border and padding, again on every resize (a text
// a designer form set is cut too); hovering shows the full text as a tooltip
// once it had to be cut. Texts are shown as plain text. It asks its layout
// for no width and takes what it is given, at least a width set on it; a
// size policy set on it (a form's) asks for the text's width as a label's.
// A tip set on purpose (setTipText) stays whatever the label shows; a tip
// made from a cut text belongs to that text, and goes with it when the label
// is given another (a detail reused for the next record).
// A label that wraps its words to its height (setWrapsToHeight) keeps as
// many lines as its height holds, the last ending in "…".
//
//   label->setOmitText(address, QString());
class OmitLabel : public QLabel
{
    Q_OBJECT

public:
    explicit OmitLabel(QWidget *parent = nullptr);

    // tip: the tooltip to use once text is cut; empty means text itself.
    // The tip of the text shown before goes.
    void setOmitText(const QString &text, const QString &tip = QString());
    // A tip of its own, shown whatever text the label is given, until it is
    // set again; an empty one leaves the tips of cut texts.
    void setTipText(const QString &tip);
    // For a label in a row with room to spare after it (a stretch): the label
    // asks its layout for the full text's width and, where the row is
    // narrower, takes less and cuts the text, instead of pushing the row
    // wider or being cut off at the row's edge. Off by default: the label
    // then asks for no width and takes what its layout gives it, at least
    // the width set on it.
    void setFitsText(bool fits);
    // Wraps the text and keeps the lines the label's height holds, the last
    // cut with "…" (a title in a row of fixed height); the label asks its
    // layout for the whole text's height.
    void setWrapsToHeight(bool wraps);
    // The height that holds lines lines of wrapped text in the label's font,
    // its frame and margins included: for the fixed row of such a label.
    int heightOfLines(int lines) const;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Kept for callers that style the tooltip; the tooltip shows in the
    // system's look.
    void setTipStyleSheet(const QString &style);

    QString fullText() const { return m_fullText; }
    // The tip hovering shows: the one set on purpose, else the cut text's.
    QString tipText() const;
    QString tipStyleSheet() const { return m_tipStyle; }

    // The tooltip shown for tip: broken into lines of 24, then 21 characters
    // with "<br>", the text itself escaped.
    static QString tipMarkup(const QString &tip);

signals:
    void click();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Shows the full text whole or cut to the label's room; a cut text
    // makes its tip once.
    void showFullText();
    // bounded as the label's room shows it: whole, or cut with "…" (cut
    // then true).
    QString cutToRoom(const QString &bounded, bool *cut) const;
    // A text given by setText (a designer form's, or a page's) in place of
    // the one last shown becomes the text to cut, with tips of its own.
    void takeTextSetAsLabel();
    // text, or the longest start of it followed by "…", wrapped to width
    // within height.
    QString wrappedToFit(const QString &text, int width, int height) const;
    // The width around the text: frame, style padding, contents margins, margin.
    int frameAndMargins() const;
    // Whether the label keeps the size policy it was made with, which asks
    // for no width of its own.
    bool asksNoWidth() const;

    QString m_fullText;
    QString m_shown;
    // The tip set on purpose, and the one made for the text shown.
    QString m_ownTip;
    QString m_textTip;
    QString m_askedTip;
    QString m_tipStyle;
    QSizePolicy m_ownPolicy;
    bool m_fitsText = false;
    bool m_wrapsToHeight = false;
};
