// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a catalogue, prints each item's count (1 where it has none), adds
// one to every count and writes the file back. Catalogue_boost.cpp does the
// same with Boost.PropertyTree, to compare the two.
//
//     catalogue_store Factory.cfg
#include <config/Kelcfg.h>

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: catalogue_store FILE\n";
        return 2;
    }
    try {
        kel::TKELConfigFile file;
        file.LoadFromFile(argv[1]);
        for (kel::TKELConfigElement* item : file.GetTop()->Elements()) {
            const int count = item->ReadInteger("Count", 1);
            std::cout << item->GetCaption() << ": " << count << '\n';
            item->WriteInteger("Count", count + 1);
        }
        // Replaces the file only by a whole new version.
        file.SaveToFile(argv[1], true);
    } catch (const kel::Exception& error) {
        std::cerr << error.GetUtf8Message() << '\n';
        return 1;
    }
}
