#pragma once

// Process-wide flags that the shell sets and app pages read. GUI thread only.

// Raised by the tray's prompt poll when alerts of these kinds are pending;
// the page that shows them marks its notice button and clears the flag when
// its notice page is shown. The poll only ever raises them.
extern bool houseNoticePending;   // listing alerts of the house book
extern bool cloudNoticePending;   // alerts of the cloud-collected listings and buyer requests
extern bool cityNoticePending;    // alerts of the city public listings

// The signed-in user is a manager: set at sign-in from "ismanager" of the
// user's initial data, cleared whenever the start window is built.
extern bool isManager;
