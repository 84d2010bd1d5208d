// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/Kelcfg.h"

#include <string>

// Builds a one-item catalogue and gives its text.
__attribute__((visibility("default"))) std::string CatalogueText()
{
    kel::TKELConfigFile file;
    file.GetTop()->AddElement("Item")->WriteInteger("Count", 7);
    return file.SaveToBytes(false);
}
