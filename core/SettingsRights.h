#pragma once

#include <QString>

// Who may change the settings the whole company shares and no job right
// covers (the cloud collection's interval and areas, the city listings'
// columns and search fields), one rule for the settings pages that offer
// 应用 and for the server's routes that take it: a page shows them read-only
// to the user the server would refuse, and says why in the server's words.
namespace settingsrights {

// The company's administrator alone.
bool mayChangeCompanySettings(bool manager);

// The refusals, in the program's words.
QString cloudRefusal();
QString cityRefusal();

} // namespace settingsrights
