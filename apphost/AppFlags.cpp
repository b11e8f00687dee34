/*
 * Defines the process-wide flags, all false until other code raises them.
 */
#include "apphost/AppFlags.h"

bool houseNoticePending = false;
bool cloudNoticePending = false;
bool cityNoticePending = false;
bool isManager = false;
