// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration store: escaped text, the element tree and its file.
// Include this one header; Kelcfg_file.h shows a whole small program, and
// Kelcfg_tree.h says who owns which node and what each call raises.
#pragma once

#include "Kelcfg_file.h"
#include "Sysutils.h"
#include "Kelcfg_text.h"
#include "Kelcfg_tree.h"
