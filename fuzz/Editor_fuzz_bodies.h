// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz inputs for what the editor reads from its data folder, each checked
// against what must hold whatever the bytes (it aborts otherwise). Shared by
// the fuzzers and the corpus replay in the test suite.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kel::fuzz {

// A recovery file: decoded only when the encoder wrote it; what decodes,
// and the same with a checksum made to hold, is restored into an editor,
// which finishes or changes nothing, and whose undo leads back to the files.
void RunJournalInput(const std::uint8_t* data, std::size_t size);
// A run's catalogue from its bytes, restored with a save whose slots the
// bytes give: as the journal's.
void RunCatalogueInput(const std::uint8_t* data, std::size_t size);
// A folder listing of kept versions (names one to a line; a zero byte
// starts the file's own folder): listed newest first, each a name listed,
// and every one that is not there says so.
void RunKeptListingInput(const std::uint8_t* data, std::size_t size);
// Names (a zero byte between them): a version's name is read only as it is
// written, an earlier release's stem fits, and no two save captions show alike.
void RunNamesInput(const std::uint8_t* data, std::size_t size);

}  // namespace kel::fuzz
