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

void NewHouseProjectPendingPage::setProductId(int id)
{
    m_id = id;
}

NewHouseProductBuildingMessageWidget::NewHouseProductBuildingMessageWidget(QWidget *parent)
    : NewHouseProjectPendingPage(parent, QStringLiteral("NewHouseProductBuildingMessageWidget"), QStringLiteral("沙盘销控"))
{
}

void NewHouseProductBuildingMessageWidget::setProductId(int id)
{
    if (id > 0)
        NewHouseProjectPendingPage::setProductId(id);
}

NewHouseProductSalePolicyWidget::NewHouseProductSalePolicyWidget(QWidget *parent)
    : NewHouseProjectPendingPage(parent, QStringLiteral("NewHouseProductSalePolicyWidget"), QStringLiteral("销售政策"))
{
}

void NewHouseProductSalePolicyWidget::setProductId(int id)
{
    if (id > 0)
        NewHouseProjectPendingPage::setProductId(id);
}

NewHouseProductSaleDynamicWidget::NewHouseProductSaleDynamicWidget(QWidget *parent)
    : NewHouseProjectPendingPage(parent, QStringLiteral("NewHouseProductSaleDynamicWidget"), QStringLiteral("楼盘动态"))
{
}

void NewHouseProductSaleDynamicWidget::setProductId(int id)
{
    if (id > 0)
        NewHouseProjectPendingPage::setProductId(id);
}

NewHouseProductSalePointWidget::NewHouseProductSalePointWidget(QWidget *parent)
    : NewHouseProjectPendingPage(parent, QStringLiteral("NewHouseProductSalePointWidget"), QStringLiteral("楼盘介绍"))
{
}

void NewHouseProductSalePointWidget::setProductId(int id)
{
    if (id > 0)
        NewHouseProjectPendingPage::setProductId(id);
}

NewHouseProductQuestionWidget::NewHouseProductQuestionWidget(QWidget *parent)
    : NewHouseProjectPendingPage(parent, QStringLiteral("NewHouseProductQuestionWidget"), QStringLiteral("常见问题"))
{
}
