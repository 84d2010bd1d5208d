// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// One libFuzzer target per body: the build names the body in KEL_FUZZ_BODY.
#include "Editor_fuzz_bodies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kel::fuzz::KEL_FUZZ_BODY(data, size);
    return 0;
}
