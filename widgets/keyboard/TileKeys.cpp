#include "TileKeys.h"

#include "FocusMark.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QWidget>

namespace {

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
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        const int code = key->key();
        const bool press = m_press && isPressKey(key);
        const bool menu = m_menu
                          && ((code == Qt::Key_Menu && mods == Qt::NoModifier)
                              || (code == Qt::Key_F10 && mods == Qt::ShiftModifier));
        const bool remove = m_remove && code == Qt::Key_Delete && mods == Qt::NoModifier;
        if (!press && !menu && !remove)
            return false;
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

} // namespace

void pressTileByKeys(QWidget *tile, std::function<void()> press, std::function<void(const QPoint &global)> menu)
{
    if (!tile || !press)
        return;
    tile->setFocusPolicy(Qt::TabFocus);
    markFocusOf(tile);
    // Read by the pop-up frame (actsOnOneKey): a pop-up opens in its first
    // field, passing over a tile that acts as it passes over a button.
    tile->setProperty("actsWhenPressed", true);
    new TileKeys(tile, std::move(press), std::move(menu));
}

void removeTileByKeys(QWidget *tile, std::function<void()> remove)
{
    if (!tile || !remove)
        return;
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
    if (!owner || !focus || !(focus == owner || owner->isAncestorOf(focus)))
        return pointer;
    if (owner->rect().contains(owner->mapFromGlobal(pointer)))
        return pointer;
    return focus->mapToGlobal(focus->rect().center());
}
