#pragma once

// Registers the phone-call service Ringlet (app 3).
void registerCallServiceApp();
