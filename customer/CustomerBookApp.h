#pragma once

// Registers the customer book (app 17; the index selects the category) and
// installs the customer detail pages the tray's prompts open.
void registerCustomerBookApp();
