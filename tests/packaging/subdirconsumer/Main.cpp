// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <string>

std::string CatalogueText();

int main()
{
    std::fputs(CatalogueText().c_str(), stdout);
    return 0;
}
