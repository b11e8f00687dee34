#pragma once

#include "widgets/rights/AppSettingsStack.h"

class EleContractSetWidget;

// The settings window of the e-contract app: the e-contract settings under
// "基本设置", made on the first visit and kept. Until the e-contract rights
// page exists the window offers no role tree.
class EleContractSetStackWidget : public AppSettingsStack
{
    Q_OBJECT
public:
    explicit EleContractSetStackWidget(QWidget *parent = nullptr);

    EleContractSetWidget *settingsPage() const;

public slots:
    void showSettings() { switchPage(1); }
};
