#pragma once

#include <QMenu>

// A pop-up menu drawn by its style sheet with semi-transparent colours: with
// translucent set its window is frameless, with a translucent background
// where the desktop composes windows (applyTranslucentFrame).
//
//   auto *menu = new CustomMenuView(this, true);
//   menu->setStyleSheet(...);
//   menu->addAction(QStringLiteral("删除"));
//   menu->exec(QCursor::pos());
class CustomMenuView : public QMenu
{
    Q_OBJECT

public:
    explicit CustomMenuView(QWidget *parent = nullptr, bool translucent = false);

protected:
    bool event(QEvent *event) override;
};
