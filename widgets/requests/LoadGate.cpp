/*
 * Keeps a page's form and save buttons disabled until take() is given a readable answer. The
 * constructor registers the saves, then walks the form with holdForm(), and the page's Show event
 * repeats that walk while the gate is shut. The walk goes down only into containers that hold
 * something live and notes in m_held what it disabled, so that free() enables just those parts
 * again. Saves and added inputs are kept in lists of their own and follow m_open directly. shut()
 * starts the cycle anew for another record.
 */
#include "LoadGate.h"

#include "widgets/kit/StyleSheets.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/Tip.h"
#include "LatestRequest.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

namespace {

// A button that leaves or asks again, by the names and texts the forms give
// them: it must work while the load is out, most of all when it failed.
bool leavesOrRetries(const QAbstractButton *button)
{
    // A checkable button is an input of the form, whatever its name or text says.
    if (button->isCheckable())
        return false;
    // Names match on a part of them: "pushButton_cancle" passes through "cancle".
    const QString name = button->objectName().toLower();
    for (const char *word : {"cancel", "cancle", "close", "back", "return", "retry", "reload"}) {
        if (name.contains(QLatin1String(word)))
            return true;
    }
    // Texts must match whole, so a longer caption that merely begins with "取消" is not taken for a
    // cancel button.
    const QString text = button->text().trimmed();
    for (const char *word : {"取消", "关闭", "返回", "重试", "重新加载", "刷新"}) {
        if (text == QString::fromUtf8(word))
            return true;
    }
    return false;
}

// A plain text label fills no field and takes no click: greying it says nothing.
bool plainLabel(const QWidget *widget)
{
    // The exact class is compared, so a subclass of QLabel, which may take clicks or show loaded
    // data, is held like other parts.
    return widget->metaObject() == &QLabel::staticMetaObject && widget->children().isEmpty();
}

} // namespace

LoadGate::LoadGate(QWidget *page, const QList<QAbstractButton *> &saves, QWidget *form)
    : QObject(page)
    , m_page(page)
    , m_form(form ? form : page)
{
    for (QAbstractButton *button : saves)
        addSave(button);
    // Runs after the saves are registered, because staysLive() has to pass them over: they must
    // not end up in m_held, from which leaveFormFree() would enable them.
    holdForm();
    // Parts a page builds after its gate are held when it is first shown.
    if (m_page)
        m_page->installEventFilter(this);
}

bool LoadGate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_page && event->type() == QEvent::Show && !m_open)
        holdForm();
    return QObject::eventFilter(watched, event);
}

void LoadGate::keepLive(QWidget *control)
{
    if (!control)
        return;
    m_live.append(control);
    if (!m_open) {
        // The control may sit in a container that was disabled whole, and Qt keeps a child
        // disabled under a disabled parent. Freeing everything and walking again makes holdsLive()
        // find the control and hold only what is around it.
        free();
        holdForm();
    }
}

void LoadGate::leaveFormFree()
{
    // This flag is not reset, so holdForm() does nothing from here on, after shut() as well.
    m_formFree = true;
    free();
}

bool LoadGate::staysLive(QWidget *widget) const
{
    for (const QPointer<QWidget> &live : m_live) {
        if (live == widget)
            return true;
    }
    for (const QPointer<QAbstractButton> &save : m_saves) {
        if (save == widget)
            return true;
    }
    if (qobject_cast<QTabBar *>(widget) || qobject_cast<Tip *>(widget))
        return true;
    // The form scrolls while it waits; a text box's own bars go with it.
    if (qobject_cast<QScrollBar *>(widget) && widget->parentWidget()
        && qobject_cast<QScrollArea *>(widget->parentWidget()->parentWidget()))
        return true;
    auto *button = qobject_cast<QAbstractButton *>(widget);
    return button && leavesOrRetries(button);
}

bool LoadGate::holdsLive(QWidget *widget) const
{
    // Looks through the whole subtree. A group box with a retry button deep inside gives true, so
    // holdUnder() enters it and holds the button's neighbours one by one; a group without one is
    // disabled in one call.
    for (QObject *child : widget->children()) {
        auto *part = qobject_cast<QWidget *>(child);
        if (part && !part->isWindow() && (staysLive(part) || holdsLive(part)))
            return true;
    }
    return false;
}

void LoadGate::hold(QWidget *part)
{
    // isEnabledTo() the direct parent tells the part's own state, not one inherited from a
    // disabled ancestor. A part already in m_held is disabled by the gate, not by the page, and so
    // passes.
    if (!part->isEnabledTo(part->parentWidget()) && !m_held.contains(part))
        return;   // disabled by the page itself: it stays so
    if (!m_held.contains(part))
        m_held.append(part);
    part->setEnabled(false);
}

void LoadGate::holdUnder(QWidget *node)
{
    for (QObject *child : node->children()) {
        auto *part = qobject_cast<QWidget *>(child);
        if (!part || part->isWindow() || staysLive(part) || plainLabel(part))
            continue;
        if (holdsLive(part))
            holdUnder(part);
        else
            hold(part);
    }
}

void LoadGate::holdForm()
{
    if (m_formFree || m_open || !m_form)
        return;
    // A separate form with nothing live in it is disabled as one piece. The page itself is not
    // disabled, only parts under it.
    if (m_form != m_page && !staysLive(m_form) && !holdsLive(m_form))
        hold(m_form);
    else
        holdUnder(m_form);
}

void LoadGate::free()
{
    for (const QPointer<QWidget> &part : qAsConst(m_held)) {
        if (part)
            part->setEnabled(true);
    }
    m_held.clear();
}

void LoadGate::addSave(QAbstractButton *button)
{
    if (!button)
        return;
    m_saves.append(button);
    // Save buttons carry their own colours in their style sheets: a held
    // button would look ready.
    giveDisabledLook(button);
    // A button added after the load came is usable at once.
    button->setEnabled(m_open);
}

void LoadGate::addInput(QWidget *part)
{
    if (!part)
        return;
    m_inputs.append(part);
    part->setEnabled(m_open);
}

void LoadGate::watch(LatestRequest *request)
{
    if (!request)
        return;
    connect(request, &LatestRequest::failed, this, [this](int, const QString &reason) {
        if (m_page)
            showRequestFailureOn(m_page, reason);
    });
}

void LoadGate::watch(NetRequestObjecet *request)
{
    if (m_page)
        tellLoadFailureOn(m_page, request);
}

void LoadGate::shut()
{
    // Must be cleared before holdForm(), which returns early while the gate is open.
    m_open = false;
    holdForm();
    for (const QPointer<QAbstractButton> &button : qAsConst(m_saves)) {
        if (button)
            button->setEnabled(false);
    }
    for (const QPointer<QWidget> &part : qAsConst(m_inputs)) {
        if (part)
            part->setEnabled(false);
    }
}

bool LoadGate::take(bool readable, const QString &unreadable)
{
    if (!readable) {
        if (!unreadable.isEmpty())
            showWarning(unreadable);
        else
            tellWrongShapeOn(m_page);
        return false;
    }
    if (m_page)
        clearRequestFailureOn(m_page);
    // Kept so that opened() marks the change from shut to open: a reload on an open gate emits
    // nothing, the first readable load after shut() emits again.
    const bool was = m_open;
    m_open = true;
    for (const QPointer<QAbstractButton> &button : qAsConst(m_saves)) {
        if (button)
            button->setEnabled(true);
    }
    for (const QPointer<QWidget> &part : qAsConst(m_inputs)) {
        if (part)
            part->setEnabled(true);
    }
    free();
    // Emitted last, so a slot finds isOpen() true and the parts enabled, and whatever it disables
    // itself stays disabled.
    if (!was)
        emit opened();
    return true;
}
