#pragma once

#include <QString>

// Who may hide a call recording and show it again, one rule for the call
// lists and the listing detail that offer 隐藏 and for the server's routes
// that take it, so that the button shows only where the press is taken.
namespace recordingrights {

// The company's administrator alone.
bool mayHide(bool manager);
QString hideRefusal();

} // namespace recordingrights
