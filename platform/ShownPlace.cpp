/*
 * Asks the X server where a window's client area lies on the screen, over one connection opened at
 * first use and kept for later calls. Each request waits for its reply, and an unanswered one
 * gives an empty result.
 */
#include "ShownPlace.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// A connection of our own: Qt's is internal to its platform plugin, and one
// round trip on a second connection reads the same server state.
xcb_connection_t *connection()
{
    static xcb_connection_t *const own = [] {
        xcb_connection_t *opened = xcb_connect(nullptr, nullptr);
        // xcb_connect returns an object even when it fails, and that object must be disconnected
        // too.
        if (opened && xcb_connection_has_error(opened)) {
            xcb_disconnect(opened);
            return static_cast<xcb_connection_t *>(nullptr);
        }
        return opened;
    }();
    return own;
}

} // namespace

std::optional<QPoint> shownTopLeft(quintptr nativeWindow)
{
    if (!nativeWindow || QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    xcb_connection_t *const server = connection();
    if (!server)
        return std::nullopt;
    const auto window = static_cast<xcb_window_t>(nativeWindow);
    xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(server, xcb_get_geometry(server, window), nullptr);
    if (!geometry)
        return std::nullopt;
    const xcb_window_t root = geometry->root;
    std::free(geometry);
    // The window's own 0,0 is translated to the root because the geometry's x and y are relative
    // to the parent, which may be a window manager's frame.
    xcb_translate_coordinates_reply_t *place
        = xcb_translate_coordinates_reply(server, xcb_translate_coordinates(server, window, root, 0, 0), nullptr);
    if (!place)
        return std::nullopt;
    const QPoint topLeft(place->dst_x, place->dst_y);
    std::free(place);
    return topLeft;
}
