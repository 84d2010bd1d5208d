// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Must not compile: a node the tree owns is destroyed through its owner only.
#include "config/Kelcfg_tree.h"

void DeleteChild(kel::TKELConfigElement* child)
{
    delete child;
}
