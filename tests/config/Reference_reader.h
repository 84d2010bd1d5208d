// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration reader and writer as they were before they were made
// fast: one byte at a time through a virtual stream, every node added under
// the temporary name first, and a CR LF stage after the writer. The
// differential tests hold the store's reader and writer to these. Two
// things changed since, here as in the store: a node that really has the
// temporary key no longer stops its later siblings from loading, and a lead
// byte without its trail byte is written with a backslash.
#pragma once

#include "config/Kelcfg.h"

#include <memory>
#include <string>

namespace kel::reference {

// Reads source into top, as TKELConfigFile::LoadFromStream did: top is
// replaced once the first block has arrived; unfinished follows the
// innermost element being read and is null after a load that completed.
void LoadFromStream(TBlockSource& source, TRootElement& top,
                    TKELConfigElement*& unfinished);

// The text the writer gave its sink (line feeds alone).
std::string SaveToText(const TKELConfigElement& top, bool formatted);
// The bytes the file form stored (every line feed as CR LF).
std::string SaveToFileBytes(const TKELConfigElement& top, bool formatted);

std::string EscapeText(std::string_view text, std::string_view specials, bool doubleByteAware);

}  // namespace kel::reference
