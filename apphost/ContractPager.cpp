/*
 * Keeps the pager factory in one static slot, which registering overwrites and reading returns as
 * a copy.
 */
#include "apphost/ContractPager.h"

namespace {

ContractPagerFactory &contractPagerSlot()
{
    static ContractPagerFactory factory;
    return factory;
}

} // namespace

void registerContractPager(ContractPagerFactory factory)
{
    contractPagerSlot() = std::move(factory);
}

ContractPagerFactory contractPagerFactory()
{
    return contractPagerSlot();
}
