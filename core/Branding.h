#pragma once

#include <QString>

// Where a picture downloaded from an address is kept in a cache folder, and
// the company's branding pictures as files the widgets can show.

// The copy folder keeps of url's picture (PictureCache), stale or fresh; the
// empty text when it keeps none. A text that is not a network picture
// address comes back unchanged.
QString cachedPicturePath(const QString &url, const QString &folder);
// The usual cache file name of url: its last folder and file name. Two
// addresses may share it, so only PictureCache names files by it.
QString pictureCacheName(const QString &url);
// The address a picture download requests: url without spaces, with the
// server root's scheme in front when it names none.
QString pictureDownloadAddress(const QString &url);
bool isNetworkPictureAddress(const QString &text);

// The company logo (setting "logo") from the picture cache, or the built-in
// "://res/icon_logo.png".
QString companyLogoFile();
// cached, when it is a branding picture the window icons and style sheets
// may load as it is; otherwise builtIn. Branding pictures are loaded whole on
// the GUI thread, so one larger than a screen is never used.
QString brandingPictureOr(const QString &cached, const QString &builtIn);
