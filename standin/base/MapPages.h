#pragma once

#include <QString>

namespace standin {

// The folder of the stand-in's own map pages ("map/index.html" and the other
// pages under "map/"), compiled into the library.
QString mapPagesFolder();

} // namespace standin
