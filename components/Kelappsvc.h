// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// What the components ask of the application they live in: its standard
// exception box and its plain modal message box.
//
// An exception that leaves a component's event (a drop, the graph's function)
// goes to HandleException; the drop panel's design-time message goes to
// ShowMessage. Without a handler of its own, the defaults use Qt's message
// boxes; an application installs its own to show them its way, a test to
// record them. The handlers are copied and kept for the whole process; an
// empty one brings the default back.
//
// Example:
//
//     SetExceptionHandler([](std::exception_ptr error) { MyErrorBox(error); });
//
// Every call belongs to the GUI thread.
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

// Text for the boxes from an exception's message bytes: UTF-8 when they are
// valid UTF-8, Shift-JIS otherwise.
KELCOMPONENTS_EXPORT QString ExceptionText(const std::exception& error);

}  // namespace kel::components
