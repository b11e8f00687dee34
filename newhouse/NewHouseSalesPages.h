#pragma once

#include "core/RecordId.h"
#include <QWidget>

// The sales-information pages (building marks, policy, news, introduction,
// questions) live in sales/.
#include "newhouse/sales/NewHouseBuildingMarks.h"
#include "newhouse/sales/NewHouseSalesIntro.h"
#include "newhouse/sales/NewHouseSalesNews.h"
#include "newhouse/sales/NewHouseSalesPolicy.h"

class QLabel;

// The album, sand-table and sales sub-pages of a project. Until their own
// pages arrive each shows a notice; setProductId is their only entry and
// keeps the project it is given, as the real pages will.
class NewHouseProjectPendingPage : public QWidget
{
    Q_OBJECT

public:
    NewHouseProjectPendingPage(QWidget *parent, const QString &objectName, const QString &title);
    void setProductId(RecordId id);
    RecordId productId() const { return m_id; }

private:
    QLabel *m_label = nullptr;
    RecordId m_id;
};

