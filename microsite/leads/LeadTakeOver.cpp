/*
 * Blocks a second save of a lead: mayOpen() refuses while the form lives or after saved() has
 * recorded its id.
 */
#include "microsite/leads/LeadTakeOver.h"

#include "widgets/popups/AlertWidget.h"

#include <utility>

LeadTakeOver::LeadTakeOver(QString takenTip, QObject *parent)
    : QObject(parent)
    , m_takenTip(std::move(takenTip))
{
}

// A null taken keeps the set already held, so m_taken is never null.
void LeadTakeOver::setLead(RecordId id, Taken taken)
{
    m_lead = id;
    if (taken)
        m_taken = std::move(taken);
}

bool LeadTakeOver::isTaken() const
{
    return m_lead.isValid() && m_taken->contains(m_lead);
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
    if (m_lead.isValid())
        m_taken->insert(m_lead);
}
