// Windows gives a window its frame when it is created, from its style, and
// Qt reads it then: it is known before the window first shows.
#include "app/windows/Windowframe.h"

#include <QWidget>
#include <QWindow>

namespace kel {

QMargins FrameMargins(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle != nullptr ? handle->frameMargins() : QMargins();
}

}  // namespace kel
