/*
 * Defines three process-wide flags, each false until some code sets it.
 */
#include "NoticeFlags.h"

bool houseNoticePending = false;
bool cloudNoticePending = false;
bool cityNoticePending = false;
