// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// One fuzz input: read as a configuration file and as tokens, then written
// back and read again, which must give the same tree (it aborts otherwise).
// Shared by the fuzzer and the corpus replay in the test suite.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kel::fuzz {
void RunConfigInput(const std::uint8_t* data, std::size_t size);
}
