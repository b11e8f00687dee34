#pragma once

#include <QDialog>
#include <QPoint>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace Ui {
class AlertWidget;
}

// The program's message box: a frameless modal window with a type icon and
// a message, or a prompt with an input line, and up to three buttons. It
// deletes itself when it closes. showMessage() shows it modally and returns at
// once; the modal run starts from the event loop, so connections made after
// the call still count.
class AlertWidget : public QDialog
{
    Q_OBJECT

public:
    explicit AlertWidget(QWidget *parent = nullptr);
    ~AlertWidget() override;

    void setTitle(const QString &title);
    void setKnowText(const QString &text);
    void setSureText(const QString &text);
    void setCancelText(const QString &text);
    void setSubText(const QString &text);
    // A prompt with an input line: what the user types there is work, and
    // Escape asks "内容尚未保存，确定要关闭吗？" before it drops it.
    void setInputMode(const QString &prompt, const QString &placeholder, const QString &text);
    // Shows the message as plain text: for messages that carry names or other
    // texts from outside, which must never be read as markup.
    void setPlainMessage();
    QString inputText() const;

    // type: 0 warning, 1 error, 2 tip (an error that asks shows as a tip).
    // mode: 0 acknowledge button, 1 sure and cancel, 2 all three.
    void showMessage(const QString &text, int type, int mode);

    // Tests: when a hook is set, the box stays shown modally without a
    // nested event loop, and the hook is called with it from the event loop.
    using TestHook = std::function<void(AlertWidget *)>;
    static void setTestHook(TestHook hook);

signals:
    void knowClick();
    void sureClick();
    void cancleClick();
    void hasClosed();

public slots:
    void closeWidget();
    // Escape and the window manager's close end the box like the title-bar
    // close button, so hasClosed() is never skipped.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void runModal();
    void placeOverWindow();
    void keepButton(QPushButton *button, void (AlertWidget::*signal)());
    void resizeForLabel(QLabel *label, int width, int limit, int extra);

    bool closeOnClick = true;
    std::unique_ptr<Ui::AlertWidget> ui;
    bool dragging = false;
    QPoint dragOffset;
    // Where placeOverWindow() put the box; elsewhere, its caller moved it.
    QPoint placedAt{-1, -1};
    bool titleSet = false;
    bool closed = false;
};

// Whether a question (its text with its sure button's) asks to destroy: to
// delete, void, clear, unbind, force… Such a box opens on 取消.
bool questionDestroys(const QString &question);

void showWarning(const QString &text);
// A warning about one field the user must mend (an empty follow-up, a key
// number not given): the field has the keyboard when the box closes, as on
// the sign-in page, not the button that was pressed. Gives the box, for a
// form that shows no second one while it is up; a null field warns of none.
AlertWidget *warnAt(QWidget *field, const QString &text);
void showError(const QString &text);
void showTip(const QString &text);
