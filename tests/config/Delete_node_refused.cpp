// Must not compile: a node the tree owns is destroyed through its owner only.
#include "config/Kelcfg_tree.h"

void DeleteChild(kel::TKELConfigElement* child)
{
    delete child;
}
