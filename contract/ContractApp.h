#pragma once

// Registers the contract book (app 15: sale and rent contracts) and installs
// the contract detail pager that other families open through apphost.
void registerContractApp();
