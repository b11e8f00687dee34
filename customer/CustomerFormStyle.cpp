/*
 * Makes the small controls of the customer book's forms, each with its object name, size and style
 * sheet already set. The makers hand the new widget to the given parent, which owns it as usual in
 * Qt; placing it in a layout and connecting its signals is left to the caller.
 */
#include "customer/CustomerFormStyle.h"

#include "widgets/controls/NumberInput.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace customerform {

QLineEdit *makeLine(QWidget *parent, const QString &name, const QString &placeholder, int width)
{
    auto *line = new QLineEdit(parent);
    line->setObjectName(name);
    line->setPlaceholderText(placeholder);
    line->setFixedHeight(30);
    // With a width of 0 only the height is fixed, and the layout decides how wide the line gets.
    if (width > 0)
        line->setFixedWidth(width);
    line->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);padding-left:5px;"));
    return line;
}

QString tickBoxStyle(int size)
{
    // arg() replaces every occurrence of %1, so size 20 gives an indicator 20px wide and 20px
    // high.
    return QStringLiteral("QCheckBox::indicator{width:%1px;height:%1px;}"
                          "QCheckBox::indicator:unchecked{image:url(:/res/icon_tag_unchecked.png);}"
                          "QCheckBox::indicator:checked{image:url(:/res/icon_tag_checked.png);}")
        .arg(size);
}

QCheckBox *makeSexBox(QWidget *parent, const QString &name, const QString &text)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setMaximumWidth(80);
    box->setCursor(Qt::PointingHandCursor);
    box->setStyleSheet(tickBoxStyle(20));
    return box;
}

QLabel *makeRowLabel(QWidget *parent, const QString &name, const QString &text, int width)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    if (width > 0)
        label->setFixedWidth(width);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QPushButton *makeBlueButton(QWidget *parent, const QString &name, const QString &text, int height)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFixedHeight(height);
    button->setMaximumWidth(210);
    button->setMinimumWidth(150);
    button->setCursor(Qt::PointingHandCursor);
    // The radius is half the height, which rounds the ends fully: height 40 gives 20px, and an odd
    // 35 gives 17px by integer division.
    button->setStyleSheet(QStringLiteral("QPushButton{border:0px;color:white;background-color:rgb(12, 145, 235);"
                                         "border-radius:%1px;font: 15px \"微软雅黑\";}"
                                         "QPushButton:disabled{background-color:rgb(180, 200, 220);}")
                              .arg(height / 2));
    return button;
}

QPushButton *makePlainButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFixedHeight(30);
    // Only a minimum width is set, so a longer text can widen the button.
    button->setMinimumWidth(60);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton{background-color:white;border:1px solid rgb(221,221,221);"
                                         "border-radius:3px;padding:0px 8px;}"
                                         "QPushButton:hover{background-color:rgb(250,250,250);"
                                         "border-color:rgb(12,137,240);color:rgb(12,137,240);}"
                                         "QPushButton:disabled{color:rgb(180,180,180);}"));
    return button;
}

// The leading :: in the call picks the global function; without it the name would resolve to this
// one, which would call itself without end.
void acceptPhone(QLineEdit *edit)
{
    ::acceptPhone(edit);
}

} // namespace customerform
