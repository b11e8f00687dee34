#pragma once

// The personal family: the home page (app 11) with the agent's and the
// manager's dashboards. The daily work pages join this family later.
void registerPersonalApp();
