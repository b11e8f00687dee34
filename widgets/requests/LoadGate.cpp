#include "LoadGate.h"

#include "widgets/popups/AlertWidget.h"
#include "LatestRequest.h"

#include <QAbstractButton>
#include <QRegularExpression>

namespace {

const char kHeldLookProperty[] = "domoraHeldLook";

// Save buttons carry their own colours in their style sheets, and a sheet's
// colours stay when the button is disabled: a held button would look ready.
// The rule goes into the button's own sheet, which outranks the page's.
void giveDisabledLook(QAbstractButton *button)
{
    if (button->property(kHeldLookProperty).toBool())
        return;
    button->setProperty(kHeldLookProperty, true);
    QString sheet = button->styleSheet().trimmed();
    // Bare declarations are read as a rule for every widget; keep them so
    // beside a rule of our own.
    if (!sheet.isEmpty() && !sheet.contains(QLatin1Char('{')))
        sheet = QStringLiteral("*{%1}").arg(sheet);
    const QString name = button->objectName();
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // As specific as any rule of the button's own sheet may be.
    const QString selector = !plainName.match(name).hasMatch() ? QStringLiteral("QAbstractButton:disabled")
                                            : QStringLiteral("QAbstractButton#%1:disabled").arg(name);
    sheet += QStringLiteral("\n%1{color:rgb(187,187,187);background-color:rgb(242,242,242);"
                            "border-color:rgb(221,221,221);}")
                 .arg(selector);
    button->setStyleSheet(sheet);
}

} // namespace

LoadGate::LoadGate(QWidget *page, const QList<QAbstractButton *> &saves)
    : QObject(page)
    , m_page(page)
{
    for (QAbstractButton *button : saves)
        addSave(button);
}

void LoadGate::addSave(QAbstractButton *button)
{
    if (!button)
        return;
    m_saves.append(button);
    giveDisabledLook(button);
    button->setEnabled(m_open);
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
    m_open = false;
    for (const QPointer<QAbstractButton> &button : qAsConst(m_saves)) {
        if (button)
            button->setEnabled(false);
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
    const bool was = m_open;
    m_open = true;
    for (const QPointer<QAbstractButton> &button : qAsConst(m_saves)) {
        if (button)
            button->setEnabled(true);
    }
    if (!was)
        emit opened();
    return true;
}
