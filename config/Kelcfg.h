// The configuration store: escaped text, the element tree and its file.
#pragma once

#include "Kelcfg_file.h"
#include "Sysutils.h"
#include "Kelcfg_text.h"
#include "Kelcfg_tree.h"
