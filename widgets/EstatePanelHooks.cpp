#include "EstatePanelHooks.h"

EstatePanelHooks &estatePanelHooks()
{
    static EstatePanelHooks hooks;
    return hooks;
}

namespace {

EstateDetailPageFactory &estateDetailPageFactoryRef()
{
    static EstateDetailPageFactory factory;
    return factory;
}

} // namespace

void setEstateDetailPageFactory(EstateDetailPageFactory factory)
{
    estateDetailPageFactoryRef() = std::move(factory);
}

EstateDetailPageFactory estateDetailPageFactory()
{
    return estateDetailPageFactoryRef();
}
