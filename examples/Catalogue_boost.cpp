// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Catalogue_store.cpp's task with Boost.PropertyTree and its INFO format:
// read, print each item's count (1 where it has none), add one to every
// count, write back.
//
//     catalogue_boost catalogue.info
#include <boost/property_tree/info_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <iostream>

int main(int argc, char** argv)
{
    namespace pt = boost::property_tree;
    if (argc != 2) {
        std::cerr << "usage: catalogue_boost FILE\n";
        return 2;
    }
    try {
        pt::ptree tree;
        pt::read_info(argv[1], tree);
        for (auto& [caption, item] : tree.get_child("TOP")) {
            const int count = item.get("Count", 1);
            std::cout << caption << ": " << count << '\n';
            item.put("Count", count + 1);
        }
        // Writes over the file in place: a failure part way leaves it cut.
        pt::write_info(argv[1], tree);
    } catch (const pt::ptree_error& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
