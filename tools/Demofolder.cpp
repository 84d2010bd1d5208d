// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Prepares a folder where a newcomer sees a working editor at once: a sample
// save of our own making and a small catalogue. Leaves existing files alone.
#include "app/core/Itembox.h"
#include "app/core/Catalogue.h"
#include "app/core/Savenames.h"

#include "config/Kelcfg.h"
#include "config/Sysutils.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct TSampleItem {
    const char* name;
    kel::TItemCodes codes;
};

const TSampleItem Catalogue[] = {
    {"回復の薬", {1, 0, 0}},
    {"魔法の薬", {1, 1, 0}},
    {"ロングソード", {36, 2, 0}},
    {"鋼の盾", {48, 0, 1}},
    {"表示の巻物", {72, 5, 0}},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    try {
        const fs::path folder = argv[1];
        fs::create_directories(folder);
        const fs::path factory = folder / kel::FactoryFileName;
        if (!fs::exists(factory)) {
            kel::TKELConfigFile file;
            for (const auto& item : Catalogue)
                kel::AddCatalogueItem(*file.GetTop(), kel::Sjis(item.name), item.codes);
            file.SaveToFile(factory.string(), true);
        }
        const fs::path save = folder / kel::TargetFileName("SAMPLE");
        if (!fs::exists(save)) {
            kel::TItemBoxFile box;
            box.FillSlot(0, 1, 12, 0, 0);     // 回復の薬 x12
            box.FillSlot(1, 36, 1, 2, 0);     // ロングソード
            box.FillSlot(2, 1, 3, 1, 0);      // 魔法の薬 x3
            box.FillSlot(4, 48, 1, 0, 1);     // 鋼の盾
            box.FillSlot(7, 200, 5, 9, 9);    // not in the catalogue
            box.Save(save.string());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "could not prepare the demo folder: %s\n", e.what());
        return 1;
    }
    return 0;
}
