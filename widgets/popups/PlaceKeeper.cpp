#include "PlaceKeeper.h"

#include "platform/ShownPlace.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

class PlaceKeeper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Move && event->spontaneous() && watched->isWidgetType()) {
            auto *window = static_cast<QWidget *>(watched);
            if (window->isWindow() && (window->windowFlags() & Qt::FramelessWindowHint))
                checkLater(window);
        }
        return false;
    }

private:
    // After the move has been taken in: the widget's geometry and the
    // server's answer are then read at the same moment.
    static void checkLater(QWidget *window)
    {
        const QPointer<QWidget> guard(window);
        QMetaObject::invokeMethod(
            window,
            [guard] {
                if (!guard || !guard->isVisible() || !guard->testAttribute(Qt::WA_WState_Created))
                    return;
                const std::optional<QPoint> shown = shownTopLeft(guard->winId());
                // Moving it where it already shows changes nothing on screen
                // and gives Qt the place back.
                if (shown && *shown != guard->geometry().topLeft())
                    guard->move(*shown);
            },
            Qt::QueuedConnection);
    }
};

} // namespace

void installPlaceKeeper()
{
    static QPointer<PlaceKeeper> keeper;
    if (!qApp || keeper)
        return;
    keeper = new PlaceKeeper(qApp);
    qApp->installEventFilter(keeper);
}
