// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Framemargins.h"

#include "platform/Windowframe.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace kel {

QMargins FrameMargins(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    if (handle == nullptr || handle->handle() == nullptr)
        return {};
    void* connection = nullptr;
#ifndef _WIN32
    // On X11, through Qt's own connection; elsewhere (Wayland) there is none.
    if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        connection = x11->connection();
#endif
    const std::optional<TFrameMargins> frame =
        SystemFrame(static_cast<std::uintptr_t>(window->internalWinId()), connection, handle->devicePixelRatio());
    if (!frame)
        return handle->frameMargins();
    return QMargins(frame->Left, frame->Top, frame->Right, frame->Bottom);
}

}  // namespace kel
