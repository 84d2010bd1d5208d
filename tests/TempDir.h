// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include "platform/Pathbytes.h"

#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

namespace kel::test {

class TempDir {
public:
    TempDir()
    {
        // A name nobody else has, made by create_directory, which fails on
        // one already there.
        std::random_device random;
        for (int attempt = 0;; ++attempt) {
            char name[32];
            std::snprintf(name, sizeof name, "kel-test-%08x", random());
            Root = std::filesystem::temp_directory_path() / name;
            if (std::filesystem::create_directory(Root))
                break;
            if (attempt == 100)
                throw std::runtime_error("no fresh temporary folder");
        }
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::permissions(Root, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(Root, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // name and the result are bytes: UTF-8 on Windows, as the file system
    // takes them there.
    std::string Path(const std::string& name) const { return BytesOfPath(Root / PathOfBytes(name)); }
    const std::filesystem::path& GetRoot() const { return Root; }

private:
    std::filesystem::path Root;
};

}  // namespace kel::test
