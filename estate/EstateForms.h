#pragma once

// Installs the estate family's form openers (archive form, estate detail
// window, estate settings) for the other families to open.
void registerEstateForms();
