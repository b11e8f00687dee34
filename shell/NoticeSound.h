#pragma once

#include <functional>

// Plays the short notice sound of the tray once. Where the system has no audio
// output, or the sound cannot be played, nothing is heard and nothing is
// reported.
void playNoticeSound();

// Tests: called instead of playing; an empty hook restores the sound.
void setNoticeSoundHook(std::function<void()> hook);
