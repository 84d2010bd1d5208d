// What the components ask of the application they live in: its standard
// exception box and its plain modal message box. An application installs its
// own; the defaults use Qt's message boxes.
#pragma once

#include "components/Kelcomponents_export.h"

#include <QString>

#include <exception>
#include <functional>

class QWidget;

namespace kel::components {

using TExceptionHandler = std::function<void(std::exception_ptr)>;
using TMessageHandler = std::function<void(QWidget* parent, const QString& caption, const QString& text)>;

KELCOMPONENTS_EXPORT void SetExceptionHandler(TExceptionHandler handler);
KELCOMPONENTS_EXPORT void HandleException(std::exception_ptr error);

KELCOMPONENTS_EXPORT void SetMessageHandler(TMessageHandler handler);
// An OK button and no icon.
KELCOMPONENTS_EXPORT void ShowMessage(QWidget* parent, const QString& caption, const QString& text);

// Text for the boxes from an exception's message bytes (Shift-JIS).
KELCOMPONENTS_EXPORT QString ExceptionText(const std::exception& error);

}  // namespace kel::components
