#pragma once

#include <QList>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

// Pieces of form shared by the message centre's list pages.
namespace messageforms {

// Icon, bold title and the blue "标记已读" button (widget_4).
QWidget *headRow(QWidget *parent, const QString &title, QLabel **titleLabel, QPushButton **hasReadBtn);
// The grey column head (widget_5): select-all box and centred titles parted by lines.
QWidget *columnHead(QWidget *parent, const QStringList &titles, const QList<int> &stretches,
                    QCheckBox **checkAllBox);
// "上一页" and "下一页" at the right (widget_7).
QWidget *pagingRow(QWidget *parent, QPushButton **lastPageButton, QPushButton **nextPageButton);
// "<返回", a centred bold title and a balancing space named balanceName
// (widget_4 with widget_2 / widget_top with widget_3).
QWidget *backRow(QWidget *parent, const QString &name, QPushButton **backBtn, const QString &balanceName);

} // namespace messageforms
