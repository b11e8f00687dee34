#pragma once

#include <QObject>
#include <QPair>
#include <QPointer>
#include <QWindow>

// A modal window that closes with the pointer over it is withdrawn by the
// window manager, which destroys the frame it had put around it. Qt then
// walks the X windows under the pointer down through that frame to tell the
// window beneath that the pointer is over it again, and a frame destroyed
// between two steps of that walk ends in a BadWindow error on the console.
// This filter lets the window be plain (not modal) for the last step of its
// closing, after Qt has already released the windows it blocked and before
// the window leaves the screen, so Qt does not walk: the X server itself
// tells the window beneath, as the one under the pointer goes away. The
// window is modal again once hidden, ready for its next showing.
class ModalCloseFilter : public QObject
{
    Q_OBJECT

public:
    explicit ModalCloseFilter(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void releaseClosingModals();

    QList<QPair<QPointer<QWindow>, Qt::WindowModality>> m_released;
};

// Installs the process-wide filter (called once by main()).
void installModalCloseFilter();
