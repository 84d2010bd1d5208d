// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests see of the editor beyond what the window asks of it.
#pragma once

#include "app/core/Boxeditor.h"

#include <string>
#include <vector>

namespace kel {

struct TItemBoxEditorProbe {
    static const TItemBoxFile& ItemBox(const TItemBoxEditor& editor) { return editor.ItemBox; }
    static const TKELConfigElement& Catalogue(const TItemBoxEditor& editor) { return editor.Items(); }
    static std::vector<std::string> FactoryCaptions(const TItemBoxEditor& editor)
    {
        std::vector<std::string> captions;
        for (int row = 0; row < editor.GetItemCount(); ++row)
            captions.push_back(editor.GetFactoryCaption(row));
        return captions;
    }
};

}  // namespace kel
