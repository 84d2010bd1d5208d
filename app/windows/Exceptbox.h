// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The standard exception box: an error that leaves an event handler is shown
// with its message and the program goes on.
#pragma once

#include <exception>

class QString;
class QWidget;

namespace kel {

// Over owner, or over the active window without one.
void ShowException(std::exception_ptr error, QWidget* owner = nullptr);
// The same box for an error the window words itself.
void ShowError(const QString& text, QWidget* owner = nullptr);

// Runs handler; an exception it raises goes to the exception box.
template <typename F>
void Guarded(F&& handler)
{
    try {
        handler();
    } catch (...) {
        ShowException(std::current_exception());
    }
}

}  // namespace kel
