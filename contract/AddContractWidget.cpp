#include "contract/AddContractWidget.h"

// Placeholder until the entry form lands.
AddContractWidget::AddContractWidget(QWidget *parent, const QVariantMap &data, int edit)
    : QWidget(parent), m_data(data), m_edit(edit)
{
}
