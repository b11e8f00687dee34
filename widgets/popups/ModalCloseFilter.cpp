#include "ModalCloseFilter.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>

ModalCloseFilter::ModalCloseFilter(QObject *parent)
    : QObject(parent)
{
}

bool ModalCloseFilter::eventFilter(QObject *watched, QEvent *event)
{
    // A window is told it is no longer blocked while the modal one that
    // blocked it is mid-way through hiding: still on screen, no longer
    // visible to Qt.
    if (event->type() == QEvent::WindowUnblocked && watched->isWindowType()) {
        releaseClosingModals();
    } else if (event->type() == QEvent::Hide && watched->isWindowType()) {
        for (int i = m_released.size() - 1; i >= 0; --i) {
            QWindow *window = m_released.at(i).first;
            if (!window || window == watched) {
                if (window)
                    window->setModality(m_released.at(i).second);
                m_released.removeAt(i);
            }
        }
    }
    return false;
}

void ModalCloseFilter::releaseClosingModals()
{
    const auto windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        if (!window->isModal() || window->isVisible() || !window->isExposed())
            continue;
        if (!window->frameGeometry().contains(QCursor::pos(window->screen())))
            continue;
        m_released.append({window, window->modality()});
        window->setModality(Qt::NonModal);
    }
}

void installModalCloseFilter()
{
    static ModalCloseFilter *filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new ModalCloseFilter(qApp);
    qApp->installEventFilter(filter);
}
