// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The frame a top-level window gets from the window system: its caption and
// borders around the client area. A window system gives a window its frame
// only once the window exists, so it is asked for when the window exists
// and before it is drawn.
#pragma once

#include <cstdint>
#include <optional>

namespace kel {

struct TFrameMargins {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// The frame around the native window's client area, as its window system
// tells it: window is an X11 window on the xcb connection, or a Windows
// HWND (connection unused). In the pixels of the window's toolkit, which
// has ratio device pixels to one of its own where the system counts device
// pixels (Windows). Nothing where the system tells none (no X11 connection,
// a window manager that does not answer).
std::optional<TFrameMargins> SystemFrame(std::uintptr_t window, void* connection, double ratio);

}  // namespace kel
