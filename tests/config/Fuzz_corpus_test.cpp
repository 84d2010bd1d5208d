// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Treeutil.h"
#include "fuzz/Config_fuzz_body.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kel {
namespace {

TEST(FuzzCorpus, EveryInputRunsCleanly)
{
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(KEL_FUZZ_CORPUS_DIR)) {
        const std::string bytes = test::ReadFileBytes(entry.path().string());
        SCOPED_TRACE(entry.path().filename().string());
        fuzz::RunConfigInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        ++inputs;
    }
    EXPECT_GT(inputs, 0) << "the corpus is missing";
}

}  // namespace
}  // namespace kel
