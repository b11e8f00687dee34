#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace Ui {
class Tip;
}

// A notice panel drawn inside a page: the alert box's title bar, tip icon and
// message with one "我知道了" button. It blocks nothing and stays until the
// user closes it; closing only hides it, the parent keeps it. While it shows
// it has the keyboard: Return and Escape close it (neither reaches the window
// beneath), and the keyboard goes back to where it was.
class Tip : public QWidget
{
    Q_OBJECT

public:
    explicit Tip(QWidget *parent = nullptr);
    ~Tip() override;

    // Shown as plain text: toasts may carry names typed by users.
    void setText(const QString &text);
    QString text() const;

private slots:
    void on_knowButton_clicked();
    void on_closeBtn_clicked();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    std::unique_ptr<Ui::Tip> ui;
    bool dragging = false;
    QPoint dragOffset;
    QPointer<QWidget> previousFocus;
};

// Puts a 240-pixel-wide Tip with text in the middle of widget and shows it.
void showToastOn(QWidget *widget, const QString &text);
