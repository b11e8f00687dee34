/*
 * Stacks one outlined label per tag in a narrow window with no frame. The constructor builds the
 * layout that setTags() appends to, and chipColor() picks each label's colour from its position
 * alone.
 */
#include "MoreTableHouseTagView.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

MoreTableHouseTagView::MoreTableHouseTagView(QWidget *parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MoreTableHouseTagView"));
    setWindowTitle(QStringLiteral("Form"));
    resize(174, 53);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    auto *gridLayout = new QGridLayout(this);
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    gridLayout->addWidget(widget, 0, 0);
    verticalLayout = new QVBoxLayout(widget);
    verticalLayout->setSpacing(2);
    verticalLayout->setContentsMargins(0, 2, 0, 2);
}

QString MoreTableHouseTagView::chipColor(int index)
{
    static const char *const colours[] = {"#00B1FF", "#49C8A6", "#A060BC", "#F9933F", "#F94283", "#FDB800"};
    // The colours repeat after six, so index 6 gives #00B1FF again. The index must not be
    // negative, since its remainder could be too.
    return QString::fromLatin1(colours[index % 6]);
}

// Appends below the labels already there and removes none; colours start again from the first at
// each call.
void MoreTableHouseTagView::setTags(const QStringList &tags)
{
    for (int i = 0; i < tags.size(); ++i) {
        auto *label = new QLabel(this);
        // Without this, a tag that looks like HTML would be rendered as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setText(tags.at(i));
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumHeight(18);
        label->setMaximumHeight(18);
        label->setStyleSheet(QStringLiteral("color:%1;border-radius:3px;border:1px solid %2;font: 14px \"微软雅黑\";text-align:center;")
                                 .arg(chipColor(i), chipColor(i)));
        verticalLayout->addWidget(label);
    }
}
