#include "LoadGate.h"

#include "widgets/kit/StyleSheets.h"
#include "widgets/popups/AlertWidget.h"
#include "LatestRequest.h"

#include <QAbstractButton>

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
    // Save buttons carry their own colours in their style sheets: a held
    // button would look ready.
    giveDisabledLook(button);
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
    m_open = false;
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
    if (!was)
        emit opened();
    return true;
}
