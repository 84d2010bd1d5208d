// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Errors of the pointer list.
#pragma once

#include "config/Kelconfig_export.h"

#include "Sysutils.h"

namespace kel {

// An index outside a list, or an item not in it; of kind Rule.
class KELCONFIG_EXPORT EListError : public Exception {
public:
    using Exception::Exception;
    explicit EListError(std::string message) : Exception(TErrorKind::Rule, std::move(message)) {}
};

}  // namespace kel
