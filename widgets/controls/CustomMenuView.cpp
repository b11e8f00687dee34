#include "CustomMenuView.h"
#include "widgets/popups/Translucency.h"

CustomMenuView::CustomMenuView(QWidget *parent, bool translucent)
    : QMenu(parent)
{
    if (translucent) {
        setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
        applyTranslucentFrame(this);
    }
}

bool CustomMenuView::event(QEvent *event)
{
    // Windows draws a class-wide drop shadow under menu windows that has to
    // be switched off once per run; there is no such shadow on this
    // platform. The menu's own handling (keys, hovering) always runs.
    return QMenu::event(event);
}
