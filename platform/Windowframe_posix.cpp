// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// On X11 the window manager draws the frame, and tells it in the window's
// _NET_FRAME_EXTENTS property, which it sets when it takes the window in:
// after the window is mapped, too late to place it without a jump. A window
// not yet mapped asks for it with _NET_REQUEST_FRAME_EXTENTS (EWMH), which
// managers that support it answer by setting the property at once.
#include "Windowframe.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>

namespace kel {

namespace {

template <typename Reply>
using TReply = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t AtomNamed(xcb_connection_t* connection, const char* name)
{
    const TReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The four cardinals of _NET_FRAME_EXTENTS: left, right, top, bottom.
std::optional<TFrameMargins> FrameExtents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents)
{
    const TReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4),
                               nullptr),
        &std::free);
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    const auto* value = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return TFrameMargins{static_cast<int>(value[0]), static_cast<int>(value[2]), static_cast<int>(value[1]),
                         static_cast<int>(value[3])};
}

// Whether a window manager that answers the request runs on root.
bool ManagerAnswers(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t request)
{
    const xcb_atom_t supported = AtomNamed(connection, "_NET_SUPPORTED");
    const TReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 4096),
                               nullptr),
        &std::free);
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, request) != atoms + count;
}

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window)
{
    const TReply<xcb_query_tree_reply_t> reply(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free);
    return reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
}

}  // namespace

std::optional<TFrameMargins> SystemFrame(std::uintptr_t window, void* x11, double)
{
    auto* const connection = static_cast<xcb_connection_t*>(x11);
    if (connection == nullptr)
        return std::nullopt;  // Wayland's compositor, or no screen at all
    const auto id = static_cast<xcb_window_t>(window);
    const xcb_atom_t extents = AtomNamed(connection, "_NET_FRAME_EXTENTS");
    if (const std::optional<TFrameMargins> known = FrameExtents(connection, id, extents))
        return *known;
    const xcb_window_t root = RootOf(connection, id);
    const xcb_atom_t request = AtomNamed(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (root == XCB_WINDOW_NONE || !ManagerAnswers(connection, root, request))
        return std::nullopt;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    // The manager answers within a round trip or two; one that does not
    // leaves the window placed by its client area.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
    do {
        if (const std::optional<TFrameMargins> answered = FrameExtents(connection, id, extents))
            return *answered;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

}  // namespace kel
