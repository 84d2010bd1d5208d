// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// For the Designer plugin only, not installed: the drop panel's design mode,
// in which a drop lists the names in a message box instead of firing.
#pragma once

#include "Fdroppnl.h"

namespace kel::components {

class TFileDropPanelDesign {
public:
    static bool GetDesigning(const TFileDropPanel& panel) { return panel.Designing; }
    static void SetDesigning(TFileDropPanel& panel, bool value) { panel.Designing = value; }
};

}  // namespace kel::components
