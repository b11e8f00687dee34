/*
 * Draws a rounded text button with a delete button over its corner and keeps one chosen flag that
 * decides how both behave. The mouse entering or leaving restyles the chip only while it is
 * unchosen; a click flips the flag and tells the owner, while setSelected() and setTagSize() set
 * it silently. Looks go through applyLook(), which writes the current radius into the style, so
 * the radius has to be set first.
 */
#include "widgets/tags/TagButton.h"
#include "widgets/controls/LiteralText.h"

#include <QPushButton>

TagButton::TagButton(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TagButton"));
    setWindowTitle(QStringLiteral("Form"));
    resize(78, 28);
    // A QWidget subclass with its own meta-object paints a style sheet background only with this
    // attribute set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    textBtn = new QPushButton(m_text, this);
    textBtn->setObjectName(QStringLiteral("textBtn"));
    textBtn->setGeometry(0, 8, 70, 20);
    // Made after textBtn, so it lies above it where the two overlap and takes the click there.
    deleteBtn = new QPushButton(this);
    deleteBtn->setObjectName(QStringLiteral("deleteBtn"));
    deleteBtn->setGeometry(62, 0, 16, 16);
    deleteBtn->setCursor(Qt::PointingHandCursor);
    deleteBtn->setStyleSheet(QStringLiteral("border-image: url(:/res/icon_deleteTag.png);"));
    deleteBtn->hide();
    applyLook(Look::Plain);
    connect(textBtn, &QPushButton::clicked, this, &TagButton::clickDeal);
    connect(deleteBtn, &QPushButton::clicked, this, &TagButton::clickDelete);
}

TagButton::~TagButton() = default;

void TagButton::setText(const QString &text)
{
    m_text = text;
    fitText();
}

QString TagButton::text() const
{
    return m_text;
}

void TagButton::fitText()
{
    // A tag longer than its chip ends in "…" inside the round ends: the text
    // is centred, so it needs only a few pixels' clearance from them, not a
    // radius. The chip's button has no padding; setFittedText keeps a flat
    // button's margin of 8, which is given back here.
    constexpr int kFlatButtonMargin = 8;
    constexpr int kEndClearance = 4;
    setFittedText(textBtn, m_text, textBtn->width() - kEndClearance + kFlatButtonMargin);
}

void TagButton::setTagSize(int width, int height, bool chosen)
{
    // With 70 x 20 the margin is 9: the chip becomes 79 x 29, the text button starts at y 9, and
    // the 18 pixel delete button starts at x 61 and ends flush at 79.
    const int margin = (height - 2) / 2;
    resize(width + margin, height + margin);
    textBtn->resize(width, height);
    textBtn->move(0, margin);
    radius = height / 2;
    isChoose = chosen;
    applyLook(chosen ? Look::Chosen : Look::Plain);
    // Reads the button's new width, hence after the resize; a text set earlier is cut anew here.
    fitText();
    deleteBtn->resize(height - 2, height - 2);
    deleteBtn->move(width - margin, 0);
    deleteBtn->setStyleSheet(
        QStringLiteral("border-image: url(:/res/icon_deleteTag.png);border-radius:%1px;").arg(margin));
}

void TagButton::setSelected(bool chosen)
{
    isChoose = chosen;
    if (chosen)
        deleteBtn->hide();
    applyLook(chosen ? Look::Chosen : Look::Plain);
}

void TagButton::clickDeal()
{
    if (isChoose) {
        isChoose = false;
        applyLook(Look::Plain);
    } else {
        isChoose = true;
        applyLook(Look::Chosen);
        deleteBtn->hide();
    }
    // The flag is already flipped, so a receiver reading isSelected() gets the new state.
    emit chooseClick();
}

void TagButton::enterEvent(QEvent *event)
{
    if (!isChoose) {
        deleteBtn->show();
        applyLook(Look::Hover);
    }
    QWidget::enterEvent(event);
}

void TagButton::leaveEvent(QEvent *event)
{
    // A chip chosen while hovered keeps its chosen look when the mouse goes.
    if (!isChoose) {
        deleteBtn->hide();
        applyLook(Look::Plain);
    }
    QWidget::leaveEvent(event);
}

void TagButton::applyLook(Look look)
{
    QString border = QStringLiteral("border:0px;");
    QString background = QStringLiteral("rgb(233, 234, 233)");
    QString colour = QStringLiteral("rgb(80, 80, 80)");
    if (look == Look::Hover) {
        border = QStringLiteral("border:1px solid rgb(80, 80, 80);");
    } else if (look == Look::Chosen) {
        border = QStringLiteral("border:1px solid rgb(12, 145, 235);");
        background = QStringLiteral("rgb(255, 255, 255)");
        colour = QStringLiteral("rgb(12, 145, 235)");
    }
    // The three-text arg() fills %1 to %3 in one pass and leaves %4 to the radius.
    textBtn->setStyleSheet(QStringLiteral("%1background-color:%2;color:%3;font: 13px \"微软雅黑\";border-radius:%4px;")
                               .arg(border, background, colour)
                               .arg(radius));
}
