// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a small catalogue with the installed store, reads it back and
// prints what a test can compare; a load that fails must reach this
// program's handler as the store's own exception type.
#include "config/Kelcfg.h"
#include "config/Kelconfig_version.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string fileName = std::string(argv[1]) + "/Factory.cfg";
    kel::TKELConfigFile written;
    written.GetTop()->AddElement("Item")->WriteInteger("Count", 42);
    written.SaveToFile(fileName, true);

    kel::TKELConfigFile read;
    read.LoadFromFile(fileName);
    std::printf("Count %d\n", read.GetTop()->FindElement("Item")->ReadInteger("Count"));
    try {
        read.LoadFromFile(fileName + ".missing");
    } catch (const kel::Exception&) {
        std::printf("kel::Exception caught\n");
    }
    std::printf("KelConfig %s %d\n", KELCONFIG_VERSION_STRING, KELCONFIG_VERSION_MAJOR);
    return 0;
}
