#pragma once

#include <QWidget>

namespace Ui {
class NoticeBannerWidget;
}

// The notice shown where the desktop has no tray to carry a balloon: a small
// frameless window at the bottom right of the screen that stays on top until
// it is closed. The tray object places its message pop-up above it. It
// deletes itself when closed.
class NoticeBannerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NoticeBannerWidget(QWidget *parent = nullptr);
    ~NoticeBannerWidget() override;

    void setMessage(const QString &title, const QString &text);
    QString title() const;
    QString text() const;
    // Moves to the bottom right of the primary screen's available area.
    void placeAtCorner();

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    Ui::NoticeBannerWidget *ui;
};
