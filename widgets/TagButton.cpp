/*
 * Builds a chip from two flat buttons: one fills the widget and carries the text, the other sits
 * in its top right corner. The selected flag decides the look: setTagSize() and setSelected()
 * store it and then call applyStyle(), which writes colour and rounding into the text button's
 * style sheet. The enter event shows the corner on an unselected chip and the leave event hides
 * it.
 */
#include "widgets/TagButton.h"

#include <QPushButton>

TagButton::TagButton(QWidget *parent)
    : QWidget(parent)
{
    textButton = new QPushButton(this);
    textButton->setCursor(Qt::PointingHandCursor);
    textButton->setFlat(true);
    deleteButton = new QPushButton(QStringLiteral("×"), this);
    deleteButton->setObjectName(QStringLiteral("tagDeleteButton"));
    deleteButton->setCursor(Qt::PointingHandCursor);
    deleteButton->setFixedSize(14, 14);
    deleteButton->setStyleSheet(QStringLiteral("border:0px;border-radius:7px;color:white;"
                                               "background-color: rgb(241, 80, 68);font: 10px \"微软雅黑\";"));
    deleteButton->hide();
    // The state flips before the signal goes out, so a slot of chooseClick() that asks
    // isSelected() gets the new value.
    connect(textButton, &QPushButton::clicked, this, [this] {
        setSelected(!selected);
        emit chooseClick();
    });
    connect(deleteButton, &QPushButton::clicked, this, &TagButton::clickDelete);
    setTagSize(56, 18, false);
}

void TagButton::setTagSize(int width, int height, bool on)
{
    // For a height of 18, grow is 8 and radius (18 + 8) / 2 = 13, half the chip's height. The
    // radius has to be set before applyStyle(), which writes it into the style text.
    const int grow = (height - 2) / 2;
    resize(width + grow, height + grow);
    radius = (height + grow) / 2;
    selected = on;
    applyStyle();
}

void TagButton::setText(const QString &text)
{
    textButton->setText(text);
}

QString TagButton::text() const
{
    return textButton->text();
}

void TagButton::setSelected(bool on)
{
    selected = on;
    // Deselecting does not bring the corner back; the next enterEvent() does.
    if (selected)
        deleteButton->hide();
    applyStyle();
}

void TagButton::applyStyle()
{
    const QString colour = selected ? QStringLiteral("rgb(12, 145, 235)") : QStringLiteral("rgb(160, 160, 160)");
    textButton->setStyleSheet(QStringLiteral("border:1px solid %1;color:%1;border-radius:%2px;"
                                             "background-color: white;font: 12px \"微软雅黑\";")
                                  .arg(colour)
                                  .arg(radius));
}

void TagButton::enterEvent(QEvent *event)
{
    if (!selected) {
        deleteButton->show();
        deleteButton->raise();
    }
    QWidget::enterEvent(event);
}

void TagButton::leaveEvent(QEvent *event)
{
    deleteButton->hide();
    QWidget::leaveEvent(event);
}

void TagButton::resizeEvent(QResizeEvent *event)
{
    textButton->setGeometry(0, 0, width(), height());
    deleteButton->move(width() - deleteButton->width(), 0);
    QWidget::resizeEvent(event);
}
