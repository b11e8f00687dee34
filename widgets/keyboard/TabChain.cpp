#include "widgets/keyboard/TabChain.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLayout>
#include <QList>
#include <QScrollArea>
#include <QSet>
#include <QWidget>

namespace {

bool takesTab(const QWidget *w)
{
    return w->focusPolicy() & Qt::TabFocus;
}

// The inner field of an editable drop-down hands its focus to the box, and
// Qt's setTabOrder then places what follows the box after that field, which
// stands in the chain where it was made (often after the form's last
// button). While second is placed, the inner fields of both count as none.
QWidget *placeAfter(QWidget *first, QWidget *second)
{
    QList<QWidget *> lifted;
    for (QWidget *owner : {first, second}) {
        for (QObject *child : owner->children()) {
            auto *inner = qobject_cast<QWidget *>(child);
            if (inner && inner->focusProxy() == owner) {
                inner->setFocusProxy(nullptr);
                lifted << inner;
            }
        }
    }
    // first may be such an inner field itself (the last one placed): while
    // it orders, it stands for itself.
    QWidget *firstProxy = first->focusProxy();
    const Qt::FocusPolicy firstPolicy = first->focusPolicy();
    if (firstProxy) {
        first->setFocusProxy(nullptr);
        if (firstPolicy == Qt::NoFocus)
            first->setFocusPolicy(Qt::StrongFocus);
    }
    QWidget::setTabOrder(first, second);
    if (firstProxy) {
        first->setFocusPolicy(firstPolicy);
        first->setFocusProxy(firstProxy);
    }
    // The inner fields of second go with it. Left where they were made,
    // Shift+Tab, which takes the last stop before the keyboard's round the
    // chain, would stop on such a field there and hand the keyboard to its
    // box out of turn. Qt orders stops only: each is one while it moves.
    QWidget *previous = second;
    for (QWidget *inner : qAsConst(lifted)) {
        if (inner->parentWidget() != second)
            continue;
        const Qt::FocusPolicy policy = inner->focusPolicy();
        inner->setFocusPolicy(Qt::StrongFocus);
        QWidget::setTabOrder(previous, inner);
        inner->setFocusPolicy(policy);
        previous = inner;
    }
    for (QWidget *inner : qAsConst(lifted))
        inner->setFocusProxy(inner->parentWidget());
    return previous;
}

const char kKeptStop[] = "scrollAreaKeptAsStop";
const char kPassesOver[] = "passesOverScrollAreas";

void passOver(QScrollArea *area)
{
    if (!area->property(kKeptStop).toBool())
        area->setFocusPolicy(Qt::NoFocus);
}

// A page laid into the form after the pass (a stack's page made with what
// the form loads, a module's rights) brings scroll areas of its own: each
// is passed over as it first shows within such a form.
class LaterAreas : public QObject
{
public:
    // Every scroll area shown, not only those inside a form that asked.
    static bool s_everywhere;

    static void watch()
    {
        static LaterAreas *areas = [] {
            auto *made = new LaterAreas(qApp);
            qApp->installEventFilter(made);
            return made;
        }();
        Q_UNUSED(areas)
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && watched->isWidgetType())
                showInItsAreas(static_cast<QWidget *>(watched));
            return false;
        }
        if (event->type() != QEvent::Show || event->spontaneous())
            return false;
        auto *area = qobject_cast<QScrollArea *>(watched);
        if (!area || !(area->focusPolicy() & Qt::TabFocus))
            return false;
        if (s_everywhere) {
            passOver(area);
            return false;
        }
        for (QWidget *w = area->parentWidget(); w; w = w->parentWidget()) {
            if (w->property(kPassesOver).toBool()) {
                passOver(area);
                break;
            }
            if (w->isWindow())
                break;
        }
        return false;
    }

private:
    using QObject::QObject;

    // A scroll area scrolls to a stop that Tab reaches from a stop inside
    // it; Tab or Shift+Tab into it from outside (编辑流程 below the steps, the
    // filters above a list scrolled down) left the stop reached out of sight.
    static void showInItsAreas(QWidget *stop)
    {
        for (QWidget *above = stop->parentWidget(); above && !above->isWindow(); above = above->parentWidget()) {
            if (auto *area = qobject_cast<QScrollArea *>(above)) {
                if (area->widget() && area->widget()->isAncestorOf(stop))
                    area->ensureWidgetVisible(stop);
            }
        }
    }
};

bool LaterAreas::s_everywhere = false;

} // namespace

void passOverScrollAreas(QWidget *form)
{
    if (!form)
        return;
    for (QScrollArea *area : form->findChildren<QScrollArea *>())
        passOver(area);
    form->setProperty(kPassesOver, true);
    LaterAreas::watch();
}

void passOverEveryScrollArea()
{
    LaterAreas::s_everywhere = true;
    LaterAreas::watch();
    // The areas shown before: a page already open when the keeper came.
    for (QWidget *w : QApplication::allWidgets()) {
        if (auto *area = qobject_cast<QScrollArea *>(w))
            passOver(area);
    }
}

void keepAsStop(QWidget *scrollArea)
{
    if (scrollArea)
        scrollArea->setProperty(kKeptStop, true);
}

void confirmLastInTabChain(QWidget *form, QWidget *confirm)
{
    if (!form || !confirm)
        return;
    QWidget *lastField = nullptr;
    for (QWidget *w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain()) {
        if (w != confirm && !confirm->isAncestorOf(w) && form->isAncestorOf(w) && takesTab(w) && !w->focusProxy())
            lastField = w;
    }
    if (lastField)
        placeAfter(lastField, confirm);
}

QWidget *chainAfter(QWidget *after, QWidget *part)
{
    if (!after || !part || after == part || part->isAncestorOf(after))
        return after;
    // The part's controls in the order Tab walks them now; the inner field of
    // an editable box goes with its box.
    QList<QWidget *> controls;
    // A part that is a stop itself (a row pressed as a tile) goes first.
    if (takesTab(part) && !part->focusProxy())
        controls << part;
    for (QWidget *w = part->nextInFocusChain(); w && w != part; w = w->nextInFocusChain()) {
        if (part->isAncestorOf(w) && takesTab(w) && !w->focusProxy() && !controls.contains(w))
            controls << w;
    }
    QWidget *previous = after;
    for (QWidget *control : qAsConst(controls)) {
        previous = placeAfter(previous, control);
    }
    return previous;
}

namespace {

// The stop of w (w or a control inside it) that Tab reaches last.
QWidget *lastStopOf(QWidget *w)
{
    QSet<QWidget *> own;
    if (takesTab(w) && !w->focusProxy())
        own.insert(w);
    for (QWidget *child : w->findChildren<QWidget *>()) {
        if (takesTab(child) && !child->focusProxy())
            own.insert(child);
    }
    if (own.isEmpty())
        return nullptr;
    QWidget *window = w->window();
    QWidget *last = nullptr;
    for (QWidget *x = window->nextInFocusChain(); x && x != window; x = x->nextInFocusChain()) {
        if (own.contains(x))
            last = x;
    }
    return last;
}

QWidget *lastStopBefore(QLayout *layout, int index)
{
    for (int i = index - 1; i >= 0; --i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QWidget *w = item->widget()) {
            if (QWidget *stop = lastStopOf(w))
                return stop;
        } else if (QLayout *inner = item->layout()) {
            if (QWidget *stop = lastStopBefore(inner, inner->count()))
                return stop;
        }
    }
    return nullptr;
}

QLayout *holding(QLayout *layout, QWidget *w)
{
    if (!layout)
        return nullptr;
    if (layout->indexOf(w) >= 0)
        return layout;
    for (int i = 0; i < layout->count(); ++i) {
        if (QLayout *found = holding(layout->itemAt(i)->layout(), w))
            return found;
    }
    return nullptr;
}

// The widgets of layout from index on, in order, those of inner layouts too.
void widgetsFrom(QLayout *layout, int index, QList<QWidget *> &widgets)
{
    for (int i = index; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QWidget *w = item->widget())
            widgets << w;
        else if (QLayout *inner = item->layout())
            widgetsFrom(inner, 0, widgets);
    }
}

// Walks the layouts that hold part, from part outwards: visit(layout, index)
// for each, where index is that of what holds part; stops once it answers true.
template<typename Visit>
void walkOutwards(QWidget *part, Visit visit)
{
    for (QWidget *w = part; w && !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        QLayout *layout = holding(w->parentWidget()->layout(), w);
        if (!layout)
            continue;
        int index = layout->indexOf(w);
        // Up through the layouts inside this widget, then to the next widget.
        while (layout) {
            if (visit(layout, index))
                return;
            auto *outer = qobject_cast<QLayout *>(layout->parent());
            if (!outer)
                break;
            index = outer->indexOf(layout);
            layout = outer;
        }
    }
}

} // namespace

void chainWhereItStands(QWidget *part)
{
    if (!part)
        return;
    bool placed = false;
    walkOutwards(part, [&](QLayout *layout, int index) {
        if (QWidget *stop = lastStopBefore(layout, index)) {
            chainAfter(stop, part);
            placed = true;
        }
        return placed;
    });
    if (placed)
        return;
    // Nothing before it takes Tab: what stands after it follows it instead.
    QWidget *last = lastStopOf(part);
    if (!last)
        return;
    QList<QWidget *> after;
    walkOutwards(part, [&](QLayout *layout, int index) {
        widgetsFrom(layout, index + 1, after);
        return false;
    });
    for (QWidget *w : qAsConst(after))
        last = chainAfter(last, w);
}

void stepKeyboardTo(QWidget *target)
{
    if (!target)
        return;
    target->setFocus(Qt::TabFocusReason);
    for (QWidget *above = target->parentWidget(); above && !above->isWindow(); above = above->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(above)) {
            if (area->widget() && area->widget()->isAncestorOf(target))
                area->ensureWidgetVisible(target, 0, 0);
        }
    }
}
