#include "econtract/EleContractSetStackWidget.h"

#include "econtract/EleContractSetWidget.h"

EleContractSetStackWidget::EleContractSetStackWidget(QWidget *parent)
    : AppSettingsStack({{QStringLiteral("pushButton_1"), QStringLiteral("基本设置"),
                         [](QWidget *owner) -> QWidget * { return new EleContractSetWidget(owner); }}},
                       {}, true, parent)
{
    setObjectName(QStringLiteral("EleContractSetStackWidget"));
}

EleContractSetWidget *EleContractSetStackWidget::settingsPage() const
{
    return qobject_cast<EleContractSetWidget *>(AppSettingsStack::settingsPage(1));
}
