#pragma once

#include <QString>

// A file path as a quoted style-sheet string, for url(): folders may hold
// spaces or parentheses, which end an unquoted url().
QString quotedStylePath(QString path);
