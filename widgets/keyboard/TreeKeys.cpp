#include "TreeKeys.h"

#include <QEvent>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Marks the current item's changes that a key of the tree made: only those
// choose, never the program's own setCurrentItem nor a press of the mouse.
class KeyMoves : public QObject
{
public:
    explicit KeyMoves(QTreeWidget *tree)
        : QObject(tree)
    {
        tree->installEventFilter(this);
    }

    // Whether the change under way comes from a key; asked once.
    bool take()
    {
        const bool was = moving;
        moving = false;
        return was;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            moving = true;
            // A key that moved nothing leaves no mark for a later change.
            QTimer::singleShot(0, this, [this] { moving = false; });
        }
        return false;
    }

private:
    bool moving = false;
};

} // namespace

void chooseTreeItemsByKeys(QTreeWidget *tree, QObject *context,
                           std::function<void(QTreeWidgetItem *item, bool byReturn)> choose)
{
    if (!tree || !choose)
        return;
    if (!(tree->focusPolicy() & Qt::TabFocus))
        tree->setFocusPolicy(Qt::TabFocus);
    auto *keys = new KeyMoves(tree);
    QObject::connect(tree, &QTreeWidget::currentItemChanged, context, [choose, keys](QTreeWidgetItem *item) {
        if (keys->take() && item)
            choose(item, false);
    });
    // Return; a double click is two clicks already.
    QObject::connect(tree, &QTreeWidget::itemActivated, context, [choose, keys](QTreeWidgetItem *item, int) {
        if (keys->take() && item)
            choose(item, true);
    });
}
