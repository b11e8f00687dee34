/*
 * Keeps one process-wide slot for each kind of estate opener, a function-local static reached
 * through an accessor private to this file. An install function moves its argument into the slot
 * and replaces what was there, so the last install wins and an empty function clears it. The
 * matching getter returns a copy, which a later install does not change.
 */
#include "apphost/EstateFormOpeners.h"

namespace {

EstateArchiveFormOpener &archiveFormOpener()
{
    // Built on the first call, so code that installs during static initialisation still finds a
    // constructed slot.
    static EstateArchiveFormOpener opener;
    return opener;
}

EstateDetailOpener &detailOpener()
{
    static EstateDetailOpener opener;
    return opener;
}

EstateSettingsOpener &settingsOpener()
{
    static EstateSettingsOpener opener;
    return opener;
}

EstateArchivePageFactory &archivePageFactory()
{
    static EstateArchivePageFactory factory;
    return factory;
}

} // namespace

void installEstateArchiveFormOpener(EstateArchiveFormOpener opener)
{
    archiveFormOpener() = std::move(opener);
}

EstateArchiveFormOpener estateArchiveFormOpener()
{
    return archiveFormOpener();
}

void installEstateDetailOpener(EstateDetailOpener opener)
{
    detailOpener() = std::move(opener);
}

EstateDetailOpener estateDetailOpener()
{
    return detailOpener();
}

void installEstateSettingsOpener(EstateSettingsOpener opener)
{
    settingsOpener() = std::move(opener);
}

EstateSettingsOpener estateSettingsOpener()
{
    return settingsOpener();
}

void installEstateArchivePageFactory(EstateArchivePageFactory factory)
{
    archivePageFactory() = std::move(factory);
}

EstateArchivePageFactory estateArchivePageFactory()
{
    return archivePageFactory();
}

namespace {

EstateMergeOpener &mergeOpener()
{
    static EstateMergeOpener opener;
    return opener;
}

} // namespace

void installEstateMergeOpener(EstateMergeOpener opener)
{
    mergeOpener() = std::move(opener);
}

EstateMergeOpener estateMergeOpener()
{
    return mergeOpener();
}
