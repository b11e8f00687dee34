#pragma once

#include <functional>

class QWidget;

// The content of the two settings pop-ups of the main window's "more" menu.
// The families that build them register a factory each; until then the
// system settings show the shell's own window and the company settings the
// coming-soon page. The content may offer the signals closeWidget() (the
// pop-up closes) and modifyCompany() (the company settings open instead).

// The system settings opened on page (1 personal information, 2 hot keys,
// 3 feedback, 4 customer service, 5 about), a child of parent.
using SystemSettingsFactory = std::function<QWidget *(QWidget *parent, int page)>;
// The company settings, a child of parent.
using CompanySettingsFactory = std::function<QWidget *(QWidget *parent)>;

// Register (or, with an empty factory, remove) the factory.
void registerSystemSettings(SystemSettingsFactory factory);
void registerCompanySettings(CompanySettingsFactory factory);
// The registered factories; empty when none is registered.
SystemSettingsFactory systemSettingsFactory();
CompanySettingsFactory companySettingsFactory();
