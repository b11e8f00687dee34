#pragma once

#include <QString>

class QVBoxLayout;
class QWidget;

// The body of a one-module rights page: a white, borderless scroll area
// filling page, in the pages' check-box look plus extraStyle. Returns the
// layout the rows go into; *contents is the widget that holds them.
QVBoxLayout *buildRightsRows(QWidget *page, const QString &extraStyle, QWidget **contents);

// The range boxes of the rights pages: a framed white box with its arrow in
// a 20-pixel drop-down area and a thin scroll bar in its list. A page whose
// own style sheet reaches its boxes needs this, or they lose their frame.
extern const char kRightsComboStyle[];
