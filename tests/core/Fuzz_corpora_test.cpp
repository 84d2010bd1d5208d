// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Replays the committed corpora of the fuzzers over what the editor reads
// from its data folder: every input runs cleanly (a body aborts otherwise).
#include "../config/Treeutil.h"
#include "fuzz/Editor_fuzz_bodies.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kel {
namespace {

TEST(EditorFuzzCorpora, EveryInputRunsCleanly)
{
    const struct {
        const char* corpus;
        void (*run)(const std::uint8_t*, std::size_t);
    } corpora[] = {
        {"corpus-journal", fuzz::RunJournalInput},
        {"corpus-catalogue", fuzz::RunCatalogueInput},
        {"corpus-kept", fuzz::RunKeptListingInput},
        {"corpus-names", fuzz::RunNamesInput},
    };
    for (const auto& c : corpora) {
        SCOPED_TRACE(c.corpus);
        int inputs = 0;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KEL_FUZZ_DIR) / c.corpus)) {
            const std::string bytes = test::ReadFileBytes(entry.path().string());
            SCOPED_TRACE(entry.path().filename().string());
            c.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++inputs;
        }
        EXPECT_GT(inputs, 0) << "the corpus is missing";
    }
}

}  // namespace
}  // namespace kel
