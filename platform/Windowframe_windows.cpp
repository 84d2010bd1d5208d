// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Windows gives a window its frame when the window is created, from its
// style: the frame is there, around the client area, before the window is
// first shown. It is read back from the window itself as GetWindowRect has
// it, the rectangle the user sees and Windows' own placement goes by. Qt's
// estimate at that point leaves out what it takes for the invisible resize
// borders of newer Windows, which this window does not have.
#include "Windowframe.h"

#include <windows.h>

#include <cmath>

namespace kel {

std::optional<TFrameMargins> SystemFrame(std::uintptr_t window, void*, double ratio)
{
    const auto hwnd = reinterpret_cast<HWND>(window);
    RECT frame{};
    RECT client{};
    POINT origin{0, 0};
    if (!::GetWindowRect(hwnd, &frame) || !::GetClientRect(hwnd, &client) || !::ClientToScreen(hwnd, &origin))
        return std::nullopt;
    const auto scaled = [ratio](long pixels) { return static_cast<int>(std::lround(pixels / ratio)); };
    return TFrameMargins{scaled(origin.x - frame.left), scaled(origin.y - frame.top),
                         scaled(frame.right - (origin.x + client.right)),
                         scaled(frame.bottom - (origin.y + client.bottom))};
}

}  // namespace kel
