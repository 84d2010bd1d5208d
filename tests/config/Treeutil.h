// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Test helpers for configuration trees.
#pragma once

#include "../Testfiles.h"

#include "config/Kelcfg.h"

#include <sstream>
#include <string>

namespace kel::test {

// A readable, exact picture of a tree for comparing and for failure output.
inline void DescribeTree(const TKELConfigElement& e, std::ostringstream& out, int depth = 0)
{
    out << std::string(depth * 2, ' ') << '[' << e.GetCaption() << "]\n";
    for (int i = 0; i < e.GetValueCount(); ++i)
        out << std::string(depth * 2 + 2, ' ') << '<' << e.GetValues(i)->GetName() << "> {"
            << e.GetValues(i)->GetText() << "}\n";
    for (int i = 0; i < e.GetElementCount(); ++i)
        DescribeTree(*e.GetElements(i), out, depth + 1);
}

inline std::string DescribeTree(const TKELConfigElement& e)
{
    std::ostringstream out;
    DescribeTree(e, out);
    return out.str();
}

}  // namespace kel::test
