#include "TileKeys.h"

#include "FocusMark.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

class TileKeys : public QObject
{
public:
    TileKeys(QWidget *tile, std::function<void()> press, std::function<void(const QPoint &)> menu)
        : QObject(tile)
        , m_tile(tile)
        , m_press(std::move(press))
        , m_menu(std::move(menu))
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
        const bool press = isPressKey(key);
        const bool menu = m_menu
                          && ((code == Qt::Key_Menu && mods == Qt::NoModifier)
                              || (code == Qt::Key_F10 && mods == Qt::ShiftModifier));
        if (!press && !menu)
            return false;
        if (!key->isAutoRepeat()) {
            if (press)
                m_press();
            else
                m_menu(m_tile->mapToGlobal(m_tile->rect().center()));
        }
        return true;
    }

private:
    QWidget *m_tile;
    std::function<void()> m_press;
    std::function<void(const QPoint &)> m_menu;
};

} // namespace

void pressTileByKeys(QWidget *tile, std::function<void()> press, std::function<void(const QPoint &global)> menu)
{
    if (!tile || !press)
        return;
    tile->setFocusPolicy(Qt::TabFocus);
    markFocusOf(tile);
    // Read by the pop-up frame: a pop-up opens in its first field, passing
    // over a tile that acts as it passes over a button.
    tile->setProperty("actsWhenPressed", true);
    new TileKeys(tile, std::move(press), std::move(menu));
}
