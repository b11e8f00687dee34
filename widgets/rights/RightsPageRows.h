#pragma once

#include <QString>

class QVBoxLayout;
class QWidget;

// The body of a one-module rights page: a white, borderless scroll area
// filling page, in the pages' check-box look plus extraStyle. Returns the
// layout the rows go into; *contents is the widget that holds them.
QVBoxLayout *buildRightsRows(QWidget *page, const QString &extraStyle, QWidget **contents);
