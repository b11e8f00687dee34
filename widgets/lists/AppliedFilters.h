#pragma once

#include "core/FormBody.h"

#include <QList>
#include <QPair>
#include <QString>

// The filters a list's rows answer: what its search fields held when 搜索
// last took them. Every other load of the list (a page turned, a reload
// after a move, a delete or a change heard from elsewhere) asks with these,
// not with what has been typed since and not searched, so the rows keep
// answering the search the user made.
//
//   applied.apply(fieldsNowTyped());      // in the search only
//   applied.addTo(body);                  // in every load
class AppliedFilters
{
public:
    using Fields = QList<QPair<QString, QString>>;

    void apply(const Fields &fields) { m_fields = fields; }
    // A filter the list can no longer offer (a choice the company dropped).
    void drop(const QString &key)
    {
        for (int i = m_fields.size() - 1; i >= 0; --i) {
            if (m_fields.at(i).first == key)
                m_fields.removeAt(i);
        }
    }
    const Fields &fields() const { return m_fields; }
    void addTo(FormBody &body) const
    {
        for (const auto &field : m_fields)
            body.add(field.first, field.second);
    }

private:
    Fields m_fields;
};
