#include "microsite/leads/LeadTakeOver.h"

#include "widgets/popups/AlertWidget.h"

#include <utility>

LeadTakeOver::LeadTakeOver(QString takenTip, QObject *parent)
    : QObject(parent)
    , m_takenTip(std::move(takenTip))
{
}

void LeadTakeOver::setLead(qint64 id, Taken taken)
{
    m_id = id;
    if (taken)
        m_taken = std::move(taken);
}

bool LeadTakeOver::isTaken() const
{
    return m_id > 0 && m_taken->contains(m_id);
}

bool LeadTakeOver::mayOpen() const
{
    if (isTaken()) {
        showTip(m_takenTip);
        return false;
    }
    return !m_form;
}

void LeadTakeOver::saved()
{
    if (m_id > 0)
        m_taken->insert(m_id);
}
