#pragma once

// Hands memory the program no longer uses back to the system. The C library
// keeps what was freed in its per-thread pools for later use; after a burst
// of work on worker threads (a synchronisation, decoding a page full of
// photos) those pools hold tens of megabytes that nothing needs until the
// next burst. Where the C library offers no way to return them, nothing
// happens.
namespace MemoryRelief {

// Before the first thread starts: the web views and the drawing of the
// program need no OpenGL, and on a machine without a GPU the GL driver
// brings a software renderer of some 45 MB. A setting made in the
// environment is left as it stands.
void preferSoftwareDrawing();

// Before the first thread starts: fixed bounds for the C library's pools.
// By default each pool raises them after freeing a large block, up to
// keeping 64 MB of free memory at the top of a thread's pool, which no later
// release can return (it only returns what lies between blocks in use).
// Now blocks of 1 MB and more come straight from the system and go back when
// freed, and a pool keeps at most 4 MB free at its top.
void boundPools();

// Returns freed memory a moment later, once; calls in between share it. Call
// from the thread of the application object. The first call also starts a
// watch: whenever the program has grown by some megabytes since the last
// release, or has freed some megabytes it held then, the C library's pools
// and the font pages are returned again within seconds (without the added
// steps).
void releaseSoon();

// Returns freed memory now: what each step added by addStep drops, the
// pages of font files the program has mapped in (they stay in the system's
// file cache), then the C library's pools.
void releaseNow();

// A step of releaseNow for memory the C library does not see: a library's
// own caches and allocator (the web engine's). Added once; called on the
// thread of the application object.
void addStep(void (*step)());

} // namespace MemoryRelief
