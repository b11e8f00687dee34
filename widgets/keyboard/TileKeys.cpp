/*
 * Lets tiles be worked by keys through event filters that are children of the tile they watch and
 * go with it. One filter turns key presses into the callbacks it was given, the other turns plain
 * arrows into a step to the nearest like tile, judged by positions in the window. Properties set
 * on the widgets link the parts: tileBeside considers only tiles marked for arrows, and
 * actsOnOneKey reads the marks left by the functions that set up a tile or control.
 */
#include "TileKeys.h"

#include "FocusMark.h"
#include "TabChain.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QWidget>

namespace {

// A key is taken only when its callback is set, so one tile can carry a filter for pressing and
// another for removing, each passing on the other's keys.
class TileKeys : public QObject
{
public:
    TileKeys(QWidget *tile, std::function<void()> press, std::function<void(const QPoint &)> menu,
             std::function<void()> remove = {})
        : QObject(tile)
        , m_tile(tile)
        , m_press(std::move(press))
        , m_menu(std::move(menu))
        , m_remove(std::move(remove))
    {
        tile->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // Keys of the number pad carry a modifier of their own; dropped here, Delete from there
        // counts as plain Delete.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        const int code = key->key();
        const bool press = m_press && isPressKey(key);
        const bool menu = m_menu
                          && ((code == Qt::Key_Menu && mods == Qt::NoModifier)
                              || (code == Qt::Key_F10 && mods == Qt::ShiftModifier));
        const bool remove = m_remove && code == Qt::Key_Delete && mods == Qt::NoModifier;
        if (!press && !menu && !remove)
            return false;
        // Repeats of a held key do nothing but are still consumed, so they reach neither the tile
        // nor the widgets around it.
        if (!key->isAutoRepeat()) {
            if (press)
                m_press();
            else if (menu)
                m_menu(m_tile->mapToGlobal(m_tile->rect().center()));
            else
                m_remove();
        }
        return true;
    }

private:
    QWidget *m_tile;
    std::function<void()> m_press;
    std::function<void(const QPoint &)> m_menu;
    std::function<void()> m_remove;
};

const char kArrowTile[] = "stepsByArrows";

// The tile that way from tile (dx, dy one of -1, 0, 1), or null.
QWidget *tileBeside(QWidget *tile, int dx, int dy)
{
    // Window coordinates make tiles with different parents comparable.
    QWidget *window = tile->window();
    const QRect from(tile->mapTo(window, QPoint(0, 0)), tile->size());
    QWidget *best = nullptr;
    qint64 bestScore = 0;
    for (QWidget *other : window->findChildren<QWidget *>()) {
        // The same meta-object stands for the same kind of tile.
        if (other == tile || !other->property(kArrowTile).toBool() || !other->isVisible() || !other->isEnabled()
            || !(other->focusPolicy() & Qt::TabFocus) || other->metaObject() != tile->metaObject())
            continue;
        // Multiplying by the direction makes along positive that way: from centre x 300 to 100 is
        // 200 for Left and -200 for Right, which the next test drops.
        const QRect to(other->mapTo(window, QPoint(0, 0)), other->size());
        // How far that way, and how far off the line.
        const int along = dx ? (to.center().x() - from.center().x()) * dx : (to.center().y() - from.center().y()) * dy;
        const int across = dx ? qAbs(to.center().y() - from.center().y()) : qAbs(to.center().x() - from.center().x());
        // Beyond the tile itself: a neighbour of its own row a pixel lower is
        // no row below.
        if (along <= (dx ? from.width() : from.height()) / 2)
            continue;
        // Half the tile's own size across the direction: for a tile 40 high, Left and Right accept
        // centres up to 20 higher or lower.
        const int line = dx ? from.height() / 2 : from.width() / 2;
        // Along a row only what stands in it; up and down the next row first.
        if (dx && across > line)
            continue;
        const qint64 score = dx ? along : qint64(along) * 100000 + across;
        if (!best || score < bestScore) {
            best = other;
            bestScore = score;
        }
    }
    return best;
}

class ArrowSteps : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // Arrows with Ctrl, Shift or Alt pass on untouched.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        int dx = 0;
        int dy = 0;
        switch (key->key()) {
        case Qt::Key_Left: dx = -1; break;
        case Qt::Key_Right: dx = 1; break;
        case Qt::Key_Up: dy = -1; break;
        case Qt::Key_Down: dy = 1; break;
        default: return false;
        }
        auto *tile = qobject_cast<QWidget *>(watched);
        if (tile)
            stepKeyboardTo(tileBeside(tile, dx, dy));
        // Consumed even at an edge, where tileBeside gives null and stepKeyboardTo does nothing;
        // otherwise the arrow could go on to a scroll area around the tile and scroll it.
        return true;
    }
};

} // namespace

void stepAmongTilesByArrows(QWidget *tile)
{
    // The property that makes the tile a target also keeps a second call from adding another
    // filter.
    if (!tile || tile->property(kArrowTile).toBool())
        return;
    tile->setProperty(kArrowTile, true);
    tile->installEventFilter(new ArrowSteps(tile));
}

void pressTileByKeys(QWidget *tile, std::function<void()> press, std::function<void(const QPoint &global)> menu)
{
    if (!tile || !press)
        return;
    tile->setFocusPolicy(Qt::TabFocus);
    markFocusOf(tile);
    // Read by the pop-up frame (actsOnOneKey): a pop-up opens in its first
    // field, passing over a tile that acts as it passes over a button.
    tile->setProperty("actsWhenPressed", true);
    // Not kept in a variable because the tile owns it. Qt asks the filter installed last first, so
    // after a second call the newer press takes the key.
    new TileKeys(tile, std::move(press), std::move(menu));
}

void removeTileByKeys(QWidget *tile, std::function<void()> remove)
{
    if (!tile || !remove)
        return;
    // After pressTileByKeys the tile already takes Tab, so its policy and focus mark are not set
    // again.
    if (!(tile->focusPolicy() & Qt::TabFocus)) {
        tile->setFocusPolicy(Qt::TabFocus);
        markFocusOf(tile);
    }
    tile->setProperty("actsWhenPressed", true);
    new TileKeys(tile, {}, {}, std::move(remove));
}

void markActsOnOneKey(QWidget *control)
{
    if (control)
        control->setProperty("actsOnOneKey", true);
}

bool actsOnOneKey(const QWidget *control)
{
    return control
           && (control->property("actsOnOneKey").toBool() || control->property("actsWhenPressed").toBool()
               || control->property("pictureToChoose").toBool());
}

QPoint menuPointFor(const QWidget *owner)
{
    const QPoint pointer = QCursor::pos();
    QWidget *focus = QApplication::focusWidget();
    // Without the keyboard inside owner there is no control to show the menu at, so the pointer
    // decides.
    if (!owner || !focus || !(focus == owner || owner->isAncestorOf(focus)))
        return pointer;
    if (owner->rect().contains(owner->mapFromGlobal(pointer)))
        return pointer;
    return focus->mapToGlobal(focus->rect().center());
}
