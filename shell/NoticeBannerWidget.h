#pragma once

#include <QWidget>

class QTimer;

namespace Ui {
class NoticeBannerWidget;
}

// The notice shown where the desktop has no tray to carry a balloon: a small
// frameless window over the main window where it covers none of the page's
// controls, else at the top right of the screen below the main window's
// title bar. Like a balloon it goes by itself once its time is up (later while
// the mouse rests on it), or at once by its close button. The tray object
// places its message pop-up below it. It deletes itself when closed.
class NoticeBannerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NoticeBannerWidget(QWidget *parent = nullptr);
    ~NoticeBannerWidget() override;

    void setMessage(const QString &title, const QString &text);
    QString title() const;
    QString text() const;
    // Moves to the top right of the primary screen's available area, its top
    // no higher than top (a global y; the bottom of the main window's title
    // bar) when that lies on the screen.
    void placeAtTop(int top);
    // Moves over window where it covers none of its controls (buttons,
    // fields, lists, texts): the highest such place, and on one height the
    // one furthest right. False, and not moved, when window is not shown or
    // has no such place.
    bool placeClearOf(const QWidget *window);
    // Shows the notice for ms milliseconds; a second call starts the time anew.
    void showFor(int ms);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    Ui::NoticeBannerWidget *ui;
    QTimer *m_closeTimer = nullptr;
};
