/*
 * Holds two independent factory slots, one for the system and one for the company settings.
 * Registering moves a factory into its slot over the earlier one, and the getters hand out copies,
 * so the caller tests for empty before calling.
 */
#include "apphost/SettingsFactories.h"

namespace {

SystemSettingsFactory &systemSettings()
{
    static SystemSettingsFactory factory;
    return factory;
}

CompanySettingsFactory &companySettings()
{
    static CompanySettingsFactory factory;
    return factory;
}

} // namespace

void registerSystemSettings(SystemSettingsFactory factory)
{
    systemSettings() = std::move(factory);
}

void registerCompanySettings(CompanySettingsFactory factory)
{
    companySettings() = std::move(factory);
}

SystemSettingsFactory systemSettingsFactory()
{
    return systemSettings();
}

CompanySettingsFactory companySettingsFactory()
{
    return companySettings();
}
