// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Windows gives a window its frame when the window is created, from its
// style: the frame is there, around the client area, before the window is
// first shown. It is read back from the window itself as GetWindowRect has
// it, the rectangle the user sees and Windows' own placement goes by. Qt's
// estimate at that point leaves out what it takes for the invisible resize
// borders of newer Windows, which this window does not have.
#include "app/windows/Windowframe.h"

#include <QWidget>
#include <QWindow>

#include <windows.h>

#include <cmath>

namespace kel {

QMargins FrameMargins(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    if (handle == nullptr || handle->handle() == nullptr)
        return {};
    const auto hwnd = reinterpret_cast<HWND>(window->internalWinId());
    RECT frame{};
    RECT client{};
    POINT origin{0, 0};
    if (!::GetWindowRect(hwnd, &frame) || !::GetClientRect(hwnd, &client) || !::ClientToScreen(hwnd, &origin))
        return handle->frameMargins();
    // Qt's geometry is in device-independent pixels.
    const qreal ratio = handle->devicePixelRatio();
    const auto scaled = [ratio](long pixels) { return static_cast<int>(std::lround(pixels / ratio)); };
    return QMargins(scaled(origin.x - frame.left), scaled(origin.y - frame.top),
                    scaled(frame.right - (origin.x + client.right)), scaled(frame.bottom - (origin.y + client.bottom)));
}

}  // namespace kel
