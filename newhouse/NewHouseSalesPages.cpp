/*
 * Builds a placeholder page whose single centred label shows the given title above a fixed line,
 * and remembers a project id without loading anything.
 */
#include "NewHouseSalesPages.h"

#include <QLabel>
#include <QVBoxLayout>

NewHouseProjectPendingPage::NewHouseProjectPendingPage(QWidget *parent, const QString &objectName, const QString &title)
    : QWidget(parent)
{
    setObjectName(objectName);
    auto *layout = new QVBoxLayout(this);
    m_label = new QLabel(QStringLiteral("%1\n即将开放，敬请期待").arg(title), this);
    m_label->setObjectName(QStringLiteral("pendingLabel"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setStyleSheet(QStringLiteral("font:14px \"微软雅黑\";color:rgb(140,140,140);"));
    layout->addWidget(m_label);
}

void NewHouseProjectPendingPage::setProductId(RecordId id)
{
    // The label does not depend on the project, so nothing is redrawn.
    m_id = id;
}

