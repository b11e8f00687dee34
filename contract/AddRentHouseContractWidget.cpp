#include "contract/AddRentHouseContractWidget.h"

// Placeholder until the entry form lands.
AddRentHouseContractWidget::AddRentHouseContractWidget(const QVariantMap &data, int edit, QWidget *parent)
    : QWidget(parent), m_data(data), m_edit(edit)
{
}
