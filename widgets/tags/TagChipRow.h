#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QGridLayout;
class QLabel;
class QSpacerItem;
class QWidget;

// The coloured tag chips of the detail pages: one plain-text label a tag,
// six to a row of the page's grid, in six colours by position, and a spacer
// after the first row that keeps the chips packed to the left. A tag too
// long for a sixth of the row is cut with "…" and shows whole in its tip.
// Each fill replaces the chips and the spacer of the last one.
class TagChipRow : public QObject
{
    Q_OBJECT

public:
    // chipParent: the widget the chips are children of (the grid's widget or
    // the page).
    TagChipRow(QGridLayout *grid, QWidget *chipParent, QObject *parent = nullptr);

    // Empty tags are skipped.
    void setTags(const QStringList &tags);
    const QList<QLabel *> &chips() const { return m_chips; }
    static QString colour(int index);

private:
    void clear();

    QGridLayout *m_grid;
    QWidget *m_chipParent;
    QList<QLabel *> m_chips;
    QSpacerItem *m_spacer = nullptr;
};
