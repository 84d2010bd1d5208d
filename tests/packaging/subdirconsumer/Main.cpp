#include <cstdio>
#include <string>

std::string CatalogueText();

int main()
{
    std::fputs(CatalogueText().c_str(), stdout);
    return 0;
}
