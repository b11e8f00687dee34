/*
 * Builds the rows that message pages have in common, as free functions without shared state. Each
 * creates one row widget under the given parent and hands back, through out pointers, the controls
 * the page has to wire. Nothing is connected here and the row is not put into a layout of the
 * parent; both are left to the caller. The out pointers are written without a test, so each must
 * point at a real variable.
 */
#include "shell/MessageCentreForms.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace messageforms {

QWidget *headRow(QWidget *parent, const QString &title, QLabel **titleLabel, QPushButton **hasReadBtn)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("widget_4"));
    row->setMaximumHeight(35);
    auto *layout = new QHBoxLayout(row);
    layout->setSpacing(10);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *icon = new QLabel(row);
    icon->setObjectName(QStringLiteral("label_2"));
    icon->setFixedSize(25, 25);
    icon->setStyleSheet(QStringLiteral("\nimage: url(:/res/icon_people.png);"));
    layout->addWidget(icon);
    auto *label = new QLabel(title, row);
    label->setObjectName(QStringLiteral("label_3"));
    label->setStyleSheet(QStringLiteral("font: 15px \"微软雅黑\";\nfont-weight:bold;"));
    // The stretch gives the title all spare width, which keeps the fixed 80-pixel button at the
    // right edge.
    layout->addWidget(label, 1);
    auto *button = new QPushButton(QStringLiteral("标记已读"), row);
    button->setObjectName(QStringLiteral("hasReadBtn"));
    button->setMinimumSize(80, 30);
    button->setMaximumSize(80, 30);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("background-color: rgb(68, 153, 255);\ncolor: rgb(255, 255, 255);\nfont: 14px \"微软雅黑\";"));
    layout->addWidget(button);
    *titleLabel = label;
    *hasReadBtn = button;
    return row;
}

// The left margin of 15 and the tick box limit of 20 are the same as in MessageCenter_listView.
// With the stretches that row uses (4, 2, 2, 2, 3) the titles stand over its columns, so change
// both places together.
QWidget *columnHead(QWidget *parent, const QStringList &titles, const QList<int> &stretches, QCheckBox **checkAllBox)
{
    static const char *const labelNames[] = {"label_4", "label_5", "label_6", "label_8", "label_9"};
    static const char *const lineNames[] = {"line_2", "line_3", "line_4", "line_6", "line_5"};
    auto *head = new QWidget(parent);
    head->setObjectName(QStringLiteral("widget_5"));
    head->setMinimumHeight(30);
    head->setMaximumHeight(45);
    head->setStyleSheet(QStringLiteral("background-color: rgb(244, 246, 248);\nfont: 14px \"微软雅黑\";\nfont-weight:bold;\n"));
    auto *layout = new QHBoxLayout(head);
    layout->setSpacing(0);
    layout->setContentsMargins(15, 0, 0, 0);
    auto *box = new QCheckBox(head);
    box->setObjectName(QStringLiteral("checkAllBox"));
    box->setMaximumWidth(20);
    layout->addWidget(box);
    // The bound of 5 is the length of the two name arrays; a sixth title would be dropped. A title
    // without a stretch of its own gets 1: three titles with stretches 4 and 2 are laid out 4, 2,
    // 1. Each line comes before its title, so the first one parts the tick box from the first
    // column.
    for (int i = 0; i < titles.size() && i < 5; ++i) {
        auto *line = new QFrame(head);
        line->setObjectName(QLatin1String(lineNames[i]));
        line->setFrameShape(QFrame::VLine);
        line->setMaximumSize(1, 18);
        line->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 0);"));
        layout->addWidget(line);
        auto *label = new QLabel(titles.at(i), head);
        label->setObjectName(QLatin1String(labelNames[i]));
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label, stretches.value(i, 1));
    }
    *checkAllBox = box;
    return head;
}

QWidget *pagingRow(QWidget *parent, QPushButton **lastPageButton, QPushButton **nextPageButton)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("widget_7"));
    row->setMaximumHeight(45);
    row->setStyleSheet(QStringLiteral("font: 13px;"));
    auto *layout = new QHBoxLayout(row);
    layout->setSpacing(10);
    layout->setContentsMargins(0, 10, 0, 0);
    // Put in before the buttons, the stretch takes the free width and pushes them to the right.
    layout->addStretch();
    // Appends to the layout on each call, so the order of the two calls below is the order on
    // screen.
    const auto pageButton = [row, layout](const QString &text, const char *name) {
        auto *button = new QPushButton(text, row);
        button->setObjectName(QLatin1String(name));
        button->setMinimumWidth(65);
        button->setMaximumHeight(30);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("border:1px solid rgb(221, 221, 221);\ncolor: rgb(58, 59, 51);\nborder-radius:3px;"));
        layout->addWidget(button);
        return button;
    };
    *lastPageButton = pageButton(QStringLiteral("上一页"), "lastPageButton");
    *nextPageButton = pageButton(QStringLiteral("下一页"), "nextPageButton");
    return row;
}

// name becomes the row's object name, which a caller's style sheet can select:
// MessageDetailLookWidegt passes "widget_top" and draws its bottom line through that selector.
QWidget *backRow(QWidget *parent, const QString &name, QPushButton **backBtn, const QString &balanceName)
{
    auto *row = new QWidget(parent);
    row->setObjectName(name);
    row->setMaximumHeight(35);
    auto *layout = new QHBoxLayout(row);
    layout->setSpacing(10);
    layout->setContentsMargins(0, 0, 0, 1);
    auto *button = new QPushButton(QStringLiteral("<返回"), row);
    button->setObjectName(QStringLiteral("backBtn"));
    button->setMaximumWidth(40);
    button->setCursor(Qt::PointingHandCursor);
    layout->addWidget(button);
    auto *title = new QLabel(QStringLiteral("消息详情"), row);
    title->setObjectName(QStringLiteral("label_3"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font:bold 15px \"微软雅黑\";"));
    layout->addWidget(title, 1);
    // An empty widget as wide as the back button's limit of 40. Without it the title would be
    // centred in the space right of the button, not in the row.
    auto *balance = new QWidget(row);
    balance->setObjectName(balanceName);
    balance->setMaximumWidth(40);
    balance->setMinimumWidth(40);
    layout->addWidget(balance);
    *backBtn = button;
    return row;
}

} // namespace messageforms
