#pragma once

// Registers the estate archive (app 23) and installs the estate openers
// (chooser, chooser row, merge dialog, building map panel) that other
// families' pages host.
void registerEstateApp();
