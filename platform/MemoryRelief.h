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

// Returns freed memory a moment later, once; calls in between share it. Call
// from the thread of the application object.
void releaseSoon();

// Returns freed memory now.
void releaseNow();

} // namespace MemoryRelief
