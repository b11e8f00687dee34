#pragma once

#include "core/RecordId.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <memory>

// Whether a visitor's lead was taken over into the customer or house book:
// one "一键保存" makes one record. While its form is open a second press
// opens no second form, and once the form has saved, a press says the lead
// is taken over and opens nothing. The table that opens the lead's detail
// keeps the leads taken over with its own LeadTakeOver::Taken, so a detail
// opened again knows too.
class LeadTakeOver : public QObject
{
    Q_OBJECT

public:
    // The ids of the leads of one table taken over in this session, shared
    // with the details it opened (a detail may outlive its table).
    using Taken = std::shared_ptr<QSet<RecordId>>;

    LeadTakeOver(QString takenTip, QObject *parent);

    // The lead shown and the table's record of what was taken over (none:
    // the detail alone remembers).
    void setLead(RecordId id, Taken taken);
    bool isTaken() const;
    // False (with the tip when taken over) when no form may be opened.
    bool mayOpen() const;
    // The form's pop-up, open until it closes.
    void opened(QWidget *form) { m_form = form; }
    // The form saved the record.
    void saved();

private:
    QString m_takenTip;
    QPointer<QWidget> m_form;
    Taken m_taken = std::make_shared<QSet<RecordId>>();
    RecordId m_lead;
};
